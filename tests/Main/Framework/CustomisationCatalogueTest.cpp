// The catalogue's look-ups of gravestones and forts by name and by index, inside and outside
// the catalogue.
#include <gtest/gtest.h>

#include <string>

#include "VunksVUD/Framework/CustomisationCatalogue.h"

namespace {

TEST(CustomisationCatalogue, AFortsGraphicsAre39AndThe44ThOnwardsAndNoneOutsideTheCatalogue) {
  ASSERT_GE(GetFortCount(), 1u);
  for (uint32_t i = 0; i < GetFortCount(); ++i) {
    const int32_t index = FindFortIndex(GetFortName(i));
    EXPECT_EQ(index, static_cast<int32_t>(i));
    EXPECT_EQ(GetFortGraphicId(index), 39 + index);
    EXPECT_EQ(GetFortMirroredGraphicId(index), 44 + index);
  }
  const int32_t outside[] = {-1, static_cast<int32_t>(GetFortCount()), 5, 1000};
  for (int32_t i : outside) {
    EXPECT_EQ(GetFortGraphicId(i), -1) << i;
    EXPECT_EQ(GetFortMirroredGraphicId(i), -1) << i;
  }
  for (const char* name : {"", "NoSuchFort", "fort_castle"}) EXPECT_EQ(FindFortIndex(name), -1) << name;
  EXPECT_EQ(FindFortIndex(nullptr), -1);
  // An unknown name gives no graphic.
  EXPECT_EQ(GetFortGraphicId(FindFortIndex("NoSuchFort")), -1);
}

TEST(CustomisationCatalogue, AGravestoneIsFoundByNameAndGivesItsModelAndScale) {
  ASSERT_GE(GetGraveStoneCount(), 1u);
  for (uint32_t i = 0; i < GetGraveStoneCount(); ++i) {
    const std::string name = GetGravestoneName(i);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(FindGravestoneIndex(name.c_str()), static_cast<int32_t>(i));
    EXPECT_GT(GetGravestoneScale(static_cast<int32_t>(i)), 0.0f);
  }
  EXPECT_STREQ(GetGravestoneName(GetGraveStoneCount()), "");
  EXPECT_FLOAT_EQ(GetGravestoneScale(-1), 1.0f);
  EXPECT_FLOAT_EQ(GetGravestoneScale(static_cast<int32_t>(GetGraveStoneCount())), 1.0f);
  EXPECT_EQ(FindGravestoneIndex("NoSuchGrave"), -1);
  EXPECT_EQ(FindGravestoneIndex(""), -1);
  EXPECT_EQ(FindGravestoneIndex(nullptr), -1);
}

}  // namespace
