// The customisation catalogue as tables: counts and row order, the stored floats bit for bit,
// the answers outside the tables, the finds, the picture paths and the unlock hook.
#include "VunksVUD/Framework/CustomisationCatalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ServiceFixture.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Framework/FrameworkHooks.h"

namespace {

// Copies the representation with memcpy, since reading a float through a uint32_t pointer would
// break the aliasing rules. The result lets two floats be compared by their exact pattern.
uint32_t Bits(float f) {
  uint32_t b = 0;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

std::string Str(const XString& s) { return s.c_str(); }

// One table seen through its accessors.
struct Table {
  const char* what;
  int32_t (*count)();
  // Gives the row that holds the name, or -1 when the table has none.
  int32_t (*find)(const XString&);
  XString (*name)(uint32_t);
  bool (*unlocked)(uint32_t);
  // The expected size is written out here, so a row added to or lost from the catalogue fails the
  // count check.
  int32_t rows;
};
// The looping tests treat each table alike through these pointers. A new kind of item is not
// covered by them until it has a row here.
const Table kTables[] = {
    {"hats", &GetHatCount, &FindHatIndex, &GetHatName, &IsHatUnlocked, 95},
    {"glasses", &GetGlassesCount, &FindGlassesIndex, &GetGlassesName, &IsGlassesUnlocked, 41},
    {"moustaches", &GetMoustacheCount, &FindMoustacheIndex, &GetMoustacheName, &IsMoustacheUnlocked, 17},
    {"skins", &GetSkinCount, &FindSkinIndex, &GetSkinName, &IsSkinUnlocked, 10},
    {"speech banks", &GetSpeechBankCount, &FindSpeechBankIndex, &GetSpeechBankName, &IsSpeechBankUnlocked, 15},
    {"gravestones", &GetGravestoneCount, &FindGravestoneIndex, &GetGravestoneName, &IsGravestoneUnlocked, 33},
    {"victory dances", &GetVictoryDanceCount, &FindVictoryDanceIndex, &GetVictoryDanceName, &IsVictoryDanceUnlocked,
     13},
    {"forts", &GetFortCount, &FindFortIndex, &GetFortName, &IsFortUnlocked, 5},
};

TEST(CustomisationCatalogue, CountsNamesAndFindsOfEveryTable) {
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.what);
    ASSERT_EQ(t.count(), t.rows);
    for (int32_t i = 0; i < t.rows; ++i) {
      const XString name = t.name(static_cast<uint32_t>(i));
      // Each name is its own row's (the first that holds it), and no row repeats another's name.
      EXPECT_EQ(t.find(name), i) << name.c_str();
    }
    // The first index past the end, one far beyond it, and -1, which becomes 4294967295 as
    // unsigned. The last one would slip through a bounds check done on signed values, where -1 is
    // less than the row count.
    for (uint32_t outside : {static_cast<uint32_t>(t.rows), 1000u, static_cast<uint32_t>(-1)}) {
      EXPECT_TRUE(t.name(outside).IsEmpty()) << outside;
      EXPECT_FALSE(t.unlocked(outside)) << outside;
    }
    EXPECT_EQ(t.find(XString("NoSuchItem")), -1);
  }
  // The empty name is row 0 of the three accessory tables, and no row of the others.
  EXPECT_EQ(FindHatIndex(XString()), 0);
  EXPECT_EQ(FindGlassesIndex(XString("")), 0);
  EXPECT_EQ(FindMoustacheIndex(XString()), 0);
  EXPECT_EQ(FindSkinIndex(XString()), -1);
  EXPECT_EQ(FindSpeechBankIndex(XString()), -1);
  EXPECT_EQ(FindGravestoneIndex(XString()), -1);
  EXPECT_EQ(FindVictoryDanceIndex(XString()), -1);
  EXPECT_EQ(FindFortIndex(XString()), -1);
  // Names compare byte for byte.
  EXPECT_EQ(FindHatIndex(XString("hat001")), -1);
  // One trailing blank is enough to miss: the finds do not trim, so a caller has to pass the name
  // exactly as stored.
  EXPECT_EQ(FindHatIndex(XString("Hat001 ")), -1);
  EXPECT_EQ(FindSpeechBankIndex(XString("classic")), -1);
}

// Row numbers and the digits in names drift apart: Hat031 is row 27, and Glasses013 is row 17
// because Glasses017 to Glasses020 stand before it. Code that holds a name must look its row up
// rather than compute it, and sorting or inserting rows would change what an existing index means.
TEST(CustomisationCatalogue, RowsStandInTheirOrder) {
  const struct {
    XString (*name)(uint32_t);
    uint32_t row;
    const char* expected;
  } rows[] = {
      {&GetHatName, 0, ""},
      {&GetHatName, 1, "Hat001"},
      {&GetHatName, 26, "Hat026"},
      {&GetHatName, 27, "Hat031"},
      {&GetHatName, 35, "Hat040"},
      {&GetHatName, 92, "Hat099"},
      {&GetHatName, 94, "Hat091"},
      {&GetGlassesName, 12, "Glasses012"},
      {&GetGlassesName, 13, "Glasses017"},
      {&GetGlassesName, 14, "Glasses018"},
      {&GetGlassesName, 15, "Glasses019"},
      {&GetGlassesName, 16, "Glasses020"},
      {&GetGlassesName, 17, "Glasses013"},
      {&GetGlassesName, 18, "Glasses014"},
      {&GetGlassesName, 19, "Glasses015"},
      {&GetGlassesName, 20, "Glasses016"},
      {&GetGlassesName, 21, "Glasses025"},
      {&GetGlassesName, 40, "Glasses044"},
      {&GetMoustacheName, 8, "Moustache008"},
      {&GetMoustacheName, 9, "Moustache013"},
      {&GetMoustacheName, 12, "Moustache016"},
      {&GetMoustacheName, 13, "Moustache009"},
      {&GetMoustacheName, 16, "Moustache012"},
      {&GetSkinName, 0, "Skin001"},
      {&GetSkinName, 9, "Skin010"},
      {&GetSpeechBankName, 0, "Misc"},
      {&GetSpeechBankName, 1, "Classic"},
      {&GetSpeechBankName, 2, "Brickie"},
      {&GetSpeechBankName, 11, "CyberVunks"},
      {&GetSpeechBankName, 13, "Partner"},
      {&GetSpeechBankName, 14, "Russian"},
      {&GetGravestoneName, 0, "G1"},
      {&GetGravestoneName, 32, "G33"},
      {&GetVictoryDanceName, 0, "Win8"},
      {&GetVictoryDanceName, 1, "Win2"},
      {&GetVictoryDanceName, 7, "Win"},
      {&GetVictoryDanceName, 12, "NewWin5"},
      {&GetFortName, 0, "Fort01"},
      {&GetFortName, 4, "Fort05"},
  };
  for (const auto& r : rows) EXPECT_EQ(Str(r.name(r.row)), r.expected) << r.row;
  // Text keys are spelt independently of the bank names: row 2 is Brickie with the key
  // FEText.Brikie, row 11 is CyberVunks with FEText.Cybervunks. A key built from the name would
  // miss both. Row 15 is one past the end and gives an empty key.
  const struct {
    uint32_t row;
    const char* key;
  } keys[] = {{0, "FEText.Misc"}, {2, "FEText.Brikie"}, {11, "FEText.Cybervunks"}, {13, "FEText.Partner"}, {15, ""}};
  for (const auto& k : keys) EXPECT_EQ(Str(GetSpeechBankTextKey(k.row)), k.key) << k.row;
}

TEST(CustomisationCatalogue, FloatsAreTheStoredSinglePrecisionValues) {
  // Neighbouring decimals are different stored values: the patterns, not a tolerance.
  const struct {
    const char* what;
    float got;
    uint32_t bits;
  } values[] = {
      {"hat 0 depth", GetHatPlacement(0).depth, 0xBDCCCCCDu},         // -0.1
      {"hat 1 depth", GetHatPlacement(1).depth, 0xBDCCCCC8u},         // -0.099999964
      {"hat 2 depth", GetHatPlacement(2).depth, 0x3E99999Cu},         // 0.30000007
      {"hat 21 depth", GetHatPlacement(21).depth, 0x3F666668u},       // 0.9000001
      {"hat 92 x", GetHatPlacement(92).offsetX, 0xBDCCCCCDu},         // -0.1
      {"hat 92 y", GetHatPlacement(92).offsetY, 0x3D8F5C29u},         // 0.07
      {"hat 92 depth", GetHatPlacement(92).depth, 0x3E99999Cu},       // 0.30000007
      {"hat 44 y", GetHatPlacement(44).offsetY, 0xBEA8F5C3u},         // -0.33
      {"glasses 0 depth", GetGlassesPlacement(0).depth, 0xBCF5C28Fu},  // -0.03
      {"glasses 13 depth", GetGlassesPlacement(13).depth, 0x3DCCCCD0u},  // Glasses017 0.100000024
      {"glasses 14 depth", GetGlassesPlacement(14).depth, 0xBF333333u},  // Glasses018 -0.7
      {"glasses 17 depth", GetGlassesPlacement(17).depth, 0xBE999998u},  // Glasses013 -0.29999995
      {"moustache 0 depth", GetMoustachePlacement(0).depth, 0xBEFFFFFFu},  // -0.49999997
      {"moustache 10 depth", GetMoustachePlacement(10).depth, 0x3F333334u},  // 0.70000005
      {"gravestone 13 scale", GetGravestoneScale(13), 0x3E0F5C29u},       // 0.14
      {"gravestone 12 scale", GetGravestoneScale(12), 0x3E4CCCCDu},       // 0.2
  };
  // EXPECT_FLOAT_EQ accepts values up to four units in the last place apart, so 0x3E99999C would
  // pass as 0.3, which is 0x3E99999A. Comparing the integers tells the two apart.
  for (const auto& v : values) EXPECT_EQ(Bits(v.got), v.bits) << v.what;
  EXPECT_TRUE(IsHatPreviewMesh(92));
  EXPECT_TRUE(IsHatPreviewMesh(35));
  EXPECT_FALSE(IsHatPreviewMesh(1));
  // Row 95 is one past the last hat and answers false just as row 1 does, so false does not prove
  // that the row exists.
  EXPECT_FALSE(IsHatPreviewMesh(95));
  // Glasses are placed by depth alone: both offsets are exactly zero in each of the 41 rows, the
  // empty row 0 included.
  for (uint32_t row = 0; row < static_cast<uint32_t>(GetGlassesCount()); ++row) {
    EXPECT_EQ(GetGlassesPlacement(row).offsetX, 0.0f) << row;
    EXPECT_EQ(GetGlassesPlacement(row).offsetY, 0.0f) << row;
  }
}

TEST(CustomisationCatalogue, TheOtherColumnsAndTheirAnswersOutOfRange) {
  EXPECT_EQ(GetSkinColour(0), 0xFFFFFFFFu);
  EXPECT_EQ(GetSkinColour(1), 0xFFFF2EF5u);  // 245, 46, 255, 255: red in the low byte
  EXPECT_EQ(GetSkinColour(9), 0xFF0080FFu);  // 255, 128, 0, 255
  // Out of range the answer is opaque white, the same as for row 0, so the colour cannot be used
  // to detect a bad row.
  EXPECT_EQ(GetSkinColour(10), 0xFFFFFFFFu);
  EXPECT_EQ(GetFortGraphicId(0), 39);
  EXPECT_EQ(GetFortGraphicId(4), 43);
  EXPECT_EQ(GetFortGraphicId(5), -1);
  EXPECT_EQ(GetFortMirroredGraphicId(0), 44);
  // In both rows checked the mirrored id is the plain one plus 5, the number of forts: 39 and 44
  // for row 0, 43 and 48 for row 4.
  EXPECT_EQ(GetFortMirroredGraphicId(4), 48);
  EXPECT_EQ(GetFortMirroredGraphicId(static_cast<uint32_t>(-1)), -1);
  EXPECT_FLOAT_EQ(GetGravestoneScale(0), 0.2f);
  // The fallback scale is 1 while the fallback offsets are 0: a factor of 1 leaves a size as it
  // is, where 0 would collapse it.
  EXPECT_EQ(GetGravestoneScale(33), 1.0f);
  EXPECT_FLOAT_EQ(GetGravestoneOffset(12).x, 0.0f);
  EXPECT_FLOAT_EQ(GetGravestoneOffset(13).x, -0.1f);
  EXPECT_FLOAT_EQ(GetGravestoneOffset(13).y, -0.4f);
  EXPECT_EQ(GetGravestoneOffset(33).x, 0.0f);
  EXPECT_EQ(GetGravestoneOffset(33).y, 0.0f);
  EXPECT_FLOAT_EQ(GetVictoryDancePreviewOffset(5), 0.15f);
  EXPECT_EQ(GetVictoryDancePreviewOffset(13), 0.0f);
  // Each index here equals its table's row count, the smallest one that is out of range.
  for (AccessoryPlacement p : {GetHatPlacement(95), GetGlassesPlacement(41), GetMoustachePlacement(17)}) {
    EXPECT_EQ(p.offsetX, 0.0f);
    EXPECT_EQ(p.offsetY, 0.0f);
    EXPECT_EQ(p.depth, 0.0f);
  }
  EXPECT_TRUE(GetSpeechBankTextKey(static_cast<uint32_t>(-1)).IsEmpty());
}

TEST(CustomisationCatalogue, SponsorIconsAndTheSearchOverAllTables) {
  const struct {
    const char* name;
    int32_t id;
  } icons[] = {{"Hat021", 355}, {"Hat026", 355}, {"G9", 355},     {"G13", 355},       {"FEText.Partner", 355},
               {"Hat020", -1},  {"Hat027", -1},  {"G8", -1},      {"Partner", -1},    {"", -1}};
  // Hat021 and Hat026 carry the icon while their neighbours Hat020 and Hat027 do not. The speech
  // bank is matched by its text key, so its plain name, Partner, gives -1.
  for (const auto& i : icons) EXPECT_EQ(FindSponsorIconId(XString(i.name)), i.id) << i.name;

  // The empty name is row 0 of the hats, the glasses and the moustaches, so expecting the hats
  // fixes which table takes precedence.
  const struct {
    const char* name;
    CustomisationKind kind;
    int32_t row;
  } found[] = {{"", kCustomisationHats, 0},          {"Hat091", kCustomisationHats, 94},
               {"Glasses013", kCustomisationGlasses, 17}, {"Moustache009", kCustomisationMoustaches, 13},
               {"Skin004", kCustomisationSkins, 3},  {"Partner", kCustomisationSpeechBanks, 13},
               {"G33", kCustomisationGravestones, 32}, {"Win", kCustomisationVictoryDances, 7},
               {"Fort03", kCustomisationForts, 2}};
  for (const auto& f : found) {
    // -7 is neither a row nor the usual -1, and kNumCustomisationKinds is not one of the kinds
    // expected below, so a search that returns true without writing its outputs is noticed.
    int32_t row = -7;
    CustomisationKind kind = kNumCustomisationKinds;
    ASSERT_TRUE(FindCustomisationItem(XString(f.name), row, kind)) << f.name;
    EXPECT_EQ(kind, f.kind) << f.name;
    EXPECT_EQ(row, f.row) << f.name;
  }
  // Nothing found: the outputs stay as they were.
  for (const char* name : {"NoSuchItem", "win", "FEText.Partner"}) {
    int32_t row = -7;
    CustomisationKind kind = kCustomisationForts;
    EXPECT_FALSE(FindCustomisationItem(XString(name), row, kind)) << name;
    EXPECT_EQ(row, -7);
    EXPECT_EQ(kind, kCustomisationForts);
  }
}

TEST(CustomisationCatalogue, PicturePathsAreMadeOnlyFromTheCataloguesNames) {
  WithGameServices([] {
    // The kind is a plain number, so values such as 99 can be passed too. For 0 to 2 the name must
    // stand in that kind's own table: Glasses001 under 0 gives nothing. For the other kinds listed
    // a name from a different table will do, as 7 with Hat002 shows. The empty name is a valid
    // accessory row but has no picture, so it gives an empty path.
    const struct {
      uint32_t kind;
      const char* name;
      const char* path;
    } cases[] = {
        {0, "Hat001", "bundles:/Customisation/Hats/Hat001.tga"},
        {1, "Glasses044", "bundles:/Customisation/Glasses/Glasses044.tga"},
        {2, "Moustache009", "bundles:/Customisation/Moustaches/Moustache009.tga"},
        {1, "", ""},
        {0, "", ""},
        // Names from saves and other players' records: only a name of the kind's own table.
        {0, "../x", ""},
        {0, "Hat001/../../x", ""},
        {0, "hat001", ""},
        {0, "Glasses001", ""},
        {2, "Skin001", ""},
        // Other kinds: the bare file name, for a name some table holds.
        {3, "Skin001", "Skin001.tga"},
        {7, "Hat002", "Hat002.tga"},
        {99, "Fort05", "Fort05.tga"},
        {5, "../x", ""},
    };
    for (const auto& c : cases)
      EXPECT_EQ(Str(GetAccessoryPicturePath(c.kind, XString(c.name))), c.path) << c.kind << " " << c.name;

    VunksTest::LogCapture log;
    const XString odd("NoSuchHat_Logged");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(GetAccessoryPicturePath(0, odd).IsEmpty());
    // Three refusals leave one line, so a bad name asked for again and again does not flood the
    // log. The name is used nowhere else in this test, so no earlier case can have used up its one
    // report.
    EXPECT_EQ(log.Count("NoSuchHat_Logged"), 1u) << log.Text();
  });
}

TEST(CustomisationCatalogue, UnlocksAskTheSavesLockFlagsThroughTheHook) {
  WithGameServices([] {
    // The framework alone: nothing is unlocked.
    SetFrameworkHooks({});
    EXPECT_FALSE(IsUnlockBitSet(0));
    for (const Table& t : kTables) EXPECT_FALSE(t.unlocked(0)) << t.what;

    // Static, so the lambda below can read the flags without a capture and sees later changes to
    // them through the hook already set.
    static uint32_t s_Flags[3];
    s_Flags[0] = 1;  // a new save: bit 0 only
    s_Flags[1] = s_Flags[2] = 0;
    FrameworkHooks hooks{};
    // Three words hold 96 bits, and the bound keeps a higher bit from indexing past them. Bit 40
    // lies in word 40 / 32 = 1 at position 40 % 32 = 8, which is the bit set in s_Flags[1] further
    // down.
    hooks.isLockFlagSet = [](uint32_t bit) { return bit < 96 && ((s_Flags[bit / 32] >> (bit % 32)) & 1u) != 0; };
    SetFrameworkHooks(hooks);
    for (const Table& t : kTables) {
      SCOPED_TRACE(t.what);
      for (int32_t i = 0; i < t.rows; ++i) EXPECT_TRUE(t.unlocked(static_cast<uint32_t>(i))) << i;
      EXPECT_FALSE(t.unlocked(static_cast<uint32_t>(t.rows)));
    }
    EXPECT_TRUE(IsUnlockBitSet(0));
    EXPECT_FALSE(IsUnlockBitSet(40));
    s_Flags[1] = 1u << 8;
    EXPECT_TRUE(IsUnlockBitSet(40));
    s_Flags[0] = 0;  // every row carries bit 0
    // Bit 40 is still set here, so these refusals come from bit 0 alone. They also show that the
    // flags are asked at each call and no earlier answer is kept.
    for (const Table& t : kTables) EXPECT_FALSE(t.unlocked(0)) << t.what;
    SetFrameworkHooks({});
  });
}

}  // namespace
