// The colour sets answer by set, colour and state, with set 2 for numbers out of range; the
// palette holds the colours the screens read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "VunksVUD/Ui/ColourSets.h"

namespace {

// Eight digits and the terminating null fill the nine characters exactly, since a colour byte
// takes two digits at most.
std::string Hex(const XColor4ub& c) {
  char text[9];
  std::snprintf(text, sizeof(text), "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return text;
}

TEST(ColourSets, EachSetAnswersItsColourForTheState) {
  // Numbers on both sides of the range, 45, 1000 and -1, all give the colour of set 2. In set 0
  // the selected state swaps the two colours: D632EA and FB7F06 change places between colour 0 and
  // colour 1. Set 15's background is opaque only when disabled and not selected.
  const struct {
    int32_t set, colour;
    bool enabled, pressed, selected;
    const char* rgba;
  } cases[] = {
      {45, 0, true, false, false, "F0F0FFFF"},
      {1000, 0, true, false, false, "F0F0FFFF"},
      {-1, 0, true, false, false, "F0F0FFFF"},
      {0, 0, true, false, false, "D632EAFF"},
      {0, 0, true, false, true, "FB7F06FF"},
      {0, 0, false, false, true, "B15E0CC8"},
      {0, 1, true, false, true, "D632EAFF"},
      {0, 1, true, false, false, "FB7F06FF"},
      {17, 0, false, true, false, "787800C8"},  // disabled wins over pressed
      {17, 0, true, true, false, "C81E1EFF"},
      {0, 2, true, false, false, "D632EAFF"},  // any other colour: the foreground
      {15, 1, true, false, false, "00000000"},
      {15, 1, false, false, false, "000000FF"},
      {15, 1, false, false, true, "00000000"},
      {5, 0, false, false, false, "F0F0FFFF"},
      {3, 0, true, true, true, "F5FFFFFF"},
      {8, 0, false, false, true, "BF4F00C8"},
      {43, 0, true, true, false, "FEFFBBFF"},
      {44, 0, true, false, false, "F0F0FFFF"},  // reserved: set 2's colours
      {44, 1, true, false, false, "000000FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    const XColor4ub* colour = GetColourSetColour(c.set, c.colour, c.enabled, c.pressed, c.selected);
    ASSERT_NE(colour, nullptr);
    // The trace names just the set, so the message adds the colour and the three state flags to
    // tell rows of one set apart.
    EXPECT_EQ(Hex(*colour), c.rgba) << c.colour << c.enabled << c.pressed << c.selected;
  }
}

TEST(ColourSets, TheTableIsNumberedByPositionAndTheAllianceSetsAreItsAllyColours) {
  for (int32_t i = 0; i < kColourSetCount; ++i) {
    // The lookup goes by position, so a row added or dropped in the middle would shift all later
    // sets; the id check catches that.
    EXPECT_EQ(GetColourSetEntry(i)->id, i);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(std::string(GetColourSetEntry(i)->name).rfind("kColourSet_", 0), 0u) << i;
  }
  EXPECT_STREQ(GetColourSetEntry(kColourSet_Reserved)->name, "kColourSet_Reserved");
  // Adding the group to kColourSet_AllyRed works only while the four sets stand together in this
  // order: group 2 gives set 22, the green one.
  const char* allies[] = {"kColourSet_AllyRed", "kColourSet_AllyBlue", "kColourSet_AllyGreen", "kColourSet_AllyYellow"};
  // The game data's alliance groups 0..3 give sets 20..23.
  for (int32_t group = 0; group < 4; ++group)
    EXPECT_STREQ(GetColourSetEntry(kColourSet_AllyRed + group)->name, allies[group]) << group;
}

TEST(ColourSets, ThePaletteHoldsTheColoursTheScreensRead) {
  // Alpha is compared too: position 3 has the same red, green and blue as position 0 but the alpha
  // BE.
  const struct {
    int32_t position;
    const char* rgba;
  } cases[] = {
      {0, "329CFDFF"},  {1, "0E2EFBFF"},  {2, "42D6FFFF"},  {3, "329CFDBE"},  {4, "000000FF"},
      {13, "005028FF"}, {14, "FFFFFFFF"}, {15, "14E064FF"}, {17, "000000FF"}, {21, "00000000"},
      {46, "0C4584FF"}, {47, "072A4FFF"}, {48, "D642E1FF"}, {49, "072A4FFF"}, {50, "0C4584FF"},
      {51, "00000000"}, {54, "183667FF"}, {55, "2679FCFF"}, {56, "00000000"},
      // Positions nobody reads: opaque black.
      {5, "000000FF"},  {69, "000000FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(FrontEndPalette(c.position)), c.rgba) << c.position;
}

}  // namespace
