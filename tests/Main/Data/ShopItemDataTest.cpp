// The shop's catalogue: its rows, the two forms of every lookup and the counts by type and
// section.
#include <gtest/gtest.h>

#include "VunksVUD/Data/ShopItemData.h"

namespace {

constexpr enumContentType kNoSuchType = static_cast<enumContentType>(3);

TEST(ShopItemData, RowsFollowTheirTypeAndSectionBlocks) {
  struct Block {
    int32_t first;
    int32_t count;
    enumContentType type;
    int32_t section;
    int32_t kind;
    int32_t icons[3];
  };
  const Block blocks[] = {
      {0, 12, kContentCardPack, 3, 0, {162, 162, 162}}, {12, 20, kContentDorivazPack, 2, 1, {14, 14, 14}},
      {32, 7, kContentHat, 2, 1, {14, 14, 14}},         {39, 1, kContentPowerUp, 1, 1, {19, 14, 14}},
      {40, 1, kContentPowerUp, 1, 1, {0, 14, 14}},
  };
  int32_t rows = 0;
  for (const Block& block : blocks) {
    for (int32_t row = block.first; row < block.first + block.count; ++row, ++rows) {
      SCOPED_TRACE(row);
      const ShopItemData::ShopItemInfo* info = ShopItemData::GetRow(row);
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(info->Row, row);
      EXPECT_EQ(info->ContentType, block.type);
      EXPECT_EQ(info->Section, block.section);
      EXPECT_EQ(info->Kind, block.kind);
      EXPECT_EQ(ShopItemData::GetKind(row), block.kind);
      for (int32_t slot = 0; slot < 3; ++slot) EXPECT_EQ(ShopItemData::GetIconGraphic(row, slot), block.icons[slot]);
      EXPECT_EQ(ShopItemData::GetExtraGraphic(row), 209);
      EXPECT_EQ(ShopItemData::GetContentType(row), block.type);
      // The first form finds the same row.
      EXPECT_EQ(ShopItemData::FindRow(block.type, info->TypeIndex), row);
      EXPECT_TRUE(ShopItemData::GetItemId(block.type, info->TypeIndex) == ShopItemData::GetItemId(row));
      EXPECT_EQ(ShopItemData::GetContentType(block.type, info->TypeIndex), block.type);
    }
  }
  EXPECT_EQ(rows, ShopItemData::kNumRows);
  // Type indexes count from 0 inside each type.
  EXPECT_EQ(ShopItemData::GetRow(11)->TypeIndex, 11);
  EXPECT_EQ(ShopItemData::GetRow(31)->TypeIndex, 19);
  EXPECT_EQ(ShopItemData::GetRow(32)->TypeIndex, 0);
  EXPECT_EQ(ShopItemData::GetRow(40)->TypeIndex, 1);
}

TEST(ShopItemData, TextsOfTheRowsAreTheCatalogueData) {
  struct Case {
    int32_t row;
    const char* itemId;
    const char* extraText;
    const char* nameKey;
    const char* descKey;
    const char* hat;
  };
  const Case cases[] = {
      {0, "CardPackBronze", "", "FEText.BronzePackName", "FEText.BronzePackDesc", ""},
      {4, "CardPackJoker", "", "FEText.JokerPackName", "FEText.JokerPackDesc", ""},
      {6, "CardPackMagician", "", "FEText.MagicPackName", "FEText.MagicPackDesc", ""},
      {11, "CardPackFireFighter", "", "FEText.FFightPackName", "FEText.FFightPackDesc", ""},
      {12, "DorivazPackUK", "", "FEText.DorivazPackName1", "FEText.DorivazPackDesc1", "Hat009"},
      {13, "DorivazPackUSA", "", "FEText.DorivazPackName2", "FEText.DorivazPackDesc2", "Hat011"},
      {17, "DorivazPackFrance", "", "FEText.DorivazPackName6", "FEText.DorivazPackDesc6", "Hat010"},
      {21, "DorivazPackNetherlands", "", "FEText.DorivazPackName10", "FEText.DorivazPackDesc10", "Hat015"},
      {31, "DorivazPackChina", "", "FEText.DorivazPackName20", "FEText.DorivazPackDesc20", "Hat015"},
      {32, "Hat1", "", "FEText.HatName1", "FEText.HatDesc1", "Hat001"},
      {38, "Hat7", "", "FEText.HatName7", "FEText.HatDesc7", "Hat007"},
      {39, "FEText.PowerUpName1", "FEText.PowerUpDesc1", "Zozodo Vavozu", "", ""},
      {40, "FEText.PowerUpName2", "FEText.PowerUpDesc2", "Shield", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_STREQ(ShopItemData::GetItemId(c.row).c_str(), c.itemId);
    EXPECT_STREQ(ShopItemData::GetRow(c.row)->ExtraText.c_str(), c.extraText);
    EXPECT_STREQ(ShopItemData::GetNameKey(c.row).c_str(), c.nameKey);
    EXPECT_STREQ(ShopItemData::GetDescKey(c.row).c_str(), c.descKey);
    EXPECT_STREQ(ShopItemData::GetHatGraphic(c.row).c_str(), c.hat);
  }
  // The content type 5 with index 6 is the last hat.
  EXPECT_EQ(ShopItemData::FindRow(kContentHat, 6), 38);
  EXPECT_STREQ(ShopItemData::GetItemId(kContentHat, 6).c_str(), "Hat7");
  EXPECT_STREQ(ShopItemData::GetHatGraphic(kContentHat, 6).c_str(), "Hat007");
  EXPECT_STREQ(ShopItemData::GetNameKey(kContentDorivazPack, 0).c_str(), "FEText.DorivazPackName1");
  EXPECT_STREQ(ShopItemData::GetDescKey(kContentCardPack, 2).c_str(), "FEText.GoldPackDesc");
  EXPECT_EQ(ShopItemData::GetIconGraphic(kContentPowerUp, 0, 0), 19);
  EXPECT_EQ(ShopItemData::GetKind(kContentCardPack, 3), 0);
  EXPECT_EQ(ShopItemData::GetExtraGraphic(kContentHat, 0), 209);
}

TEST(ShopItemData, LookupsOutsideTheTableGiveTheirNotFoundResults) {
  for (int32_t row : {-1, 41, -2147483647 - 1, 2147483647}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(ShopItemData::GetRow(row), nullptr);
    EXPECT_TRUE(ShopItemData::GetItemId(row).IsEmpty());
    EXPECT_TRUE(ShopItemData::GetNameKey(row).IsEmpty());
    EXPECT_TRUE(ShopItemData::GetDescKey(row).IsEmpty());
    EXPECT_TRUE(ShopItemData::GetHatGraphic(row).IsEmpty());
    EXPECT_EQ(ShopItemData::GetKind(row), 0);
    EXPECT_EQ(ShopItemData::GetIconGraphic(row, 0), -1);
    EXPECT_EQ(ShopItemData::GetExtraGraphic(row), -1);
    EXPECT_EQ(ShopItemData::GetContentType(row), -1);
  }
  struct Pair {
    enumContentType type;
    int32_t typeIndex;
  };
  for (const Pair& p : {Pair{kContentDorivazPack, 20}, Pair{kContentCardPack, -1}, Pair{kNoSuchType, 0},
                        Pair{kContentPowerUp, 2}}) {
    SCOPED_TRACE(p.typeIndex);
    EXPECT_EQ(ShopItemData::FindRow(p.type, p.typeIndex), -1);
    EXPECT_TRUE(ShopItemData::GetItemId(p.type, p.typeIndex).IsEmpty());
    EXPECT_TRUE(ShopItemData::GetNameKey(p.type, p.typeIndex).IsEmpty());
    EXPECT_TRUE(ShopItemData::GetDescKey(p.type, p.typeIndex).IsEmpty());
    EXPECT_TRUE(ShopItemData::GetHatGraphic(p.type, p.typeIndex).IsEmpty());
    EXPECT_EQ(ShopItemData::GetKind(p.type, p.typeIndex), 0);
    EXPECT_EQ(ShopItemData::GetIconGraphic(p.type, p.typeIndex, 0), -1);
    EXPECT_EQ(ShopItemData::GetExtraGraphic(p.type, p.typeIndex), -1);
    EXPECT_EQ(ShopItemData::GetContentType(p.type, p.typeIndex), -1);
  }
  // Only slots 0 to 2 hold a picture.
  EXPECT_EQ(ShopItemData::GetIconGraphic(39, 3), -1);
  EXPECT_EQ(ShopItemData::GetIconGraphic(39, -1), -1);
  EXPECT_EQ(ShopItemData::GetIconGraphic(kContentPowerUp, 0, 3), -1);
}

TEST(ShopItemData, CountsByTypeAndSection) {
  struct TypeCount {
    enumContentType type;
    int32_t count;
  };
  for (const TypeCount& c : {TypeCount{kContentCardPack, 12}, TypeCount{kContentDorivazPack, 20},
                             TypeCount{kContentPowerUp, 2}, TypeCount{kContentHat, 7}, TypeCount{kNoSuchType, 0}})
    EXPECT_EQ(ShopItemData::CountItemsOfType(c.type), c.count) << c.type;
  struct SectionCount {
    int32_t section;
    int32_t count;
  };
  for (const SectionCount& c : {SectionCount{0, 0}, SectionCount{1, 1}, SectionCount{2, 2}, SectionCount{3, 1},
                                SectionCount{4, 0}})
    EXPECT_EQ(ShopItemData::CountContentTypesInSection(c.section), c.count) << c.section;
  struct InSection {
    int32_t section;
    int32_t n;
    int32_t type;
  };
  for (const InSection& c : {InSection{2, 0, 1}, InSection{2, 1, 5}, InSection{2, 2, -1}, InSection{2, -1, -1},
                             InSection{1, 0, 2}, InSection{1, 1, -1}, InSection{3, 0, 0}, InSection{4, 0, -1}})
    EXPECT_EQ(ShopItemData::GetContentTypeInSection(c.section, c.n), c.type) << c.section << " " << c.n;
}

}  // namespace
