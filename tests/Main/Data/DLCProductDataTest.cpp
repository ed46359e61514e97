// The content-pack table: its rows, the key look-up, what each row grants, and the country
// packs' hats and gravestones against the customisation catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "VunksVUD/Data/DLCProductData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"

namespace {

// Checks the table row by row: the power-up at index 0, five country packs spelled out in full,
// then the rules that hold for each whole group. A row added in the middle would shift the groups
// and fail here.
TEST(DLCProductData, RowsHoldThePacksFieldsAsStored) {
  const DLCProductData::DLCProductInfo* donkey = DLCProductData::GetRow(kDLCProduct_GoldenDonkey);
  ASSERT_NE(donkey, nullptr);
  EXPECT_STREQ(donkey->Key.c_str(), "kDLCProduct_GoldenDonkey");
  EXPECT_STREQ(donkey->DisplayName.c_str(), "Zozodo Vavozu");
  EXPECT_EQ(donkey->Type, 0);
  EXPECT_EQ(donkey->Country, 0);
  EXPECT_STREQ(donkey->Icon.c_str(), "GoldenDonkeyIcon");
  EXPECT_STREQ(donkey->Hat.c_str(), "Hat009");
  EXPECT_TRUE(donkey->Image.IsEmpty() && donkey->Gravestone.IsEmpty() && donkey->PreviewHat.IsEmpty() &&
              donkey->Contents.IsEmpty());

  struct Case {
    eDLCProduct index;
    const char* key;
    const char* name;
    const char* image;
    const char* hat;
    const char* gravestone;
  };
  // Sample rows compared as literal text, since the image paths follow no rule from which they
  // could be computed.
  const Case cases[] = {
      {kDLCProduct_UK, "kDLCProduct_UK", "UK Dorivaz Pack", "common:/DorivazPackImages/DorivazPackBritan", "Hat040",
       "G14"},
      {kDLCProduct_Russian, "kDLCProduct_Russian", "Russian Dorivaz Pack",
       "common:/DorivazPackImages/DorivazPackRussia", "Hat059", "G17"},
      {kDLCProduct_Spain, "kDLCProduct_Spain", "Spain Dorivaz Pack", "common:/DorivazPackImages/DorivazPackSpanish",
       "Hat094", "G30"},
      {kDLCProduct_Turkey, "kDLCProduct_Turkey", "Turkey Dorivaz Pack", "common:/DorivazPackImages/DorivazPacTurkey",
       "Hat097", "G32"},
      {kDLCProduct_China, "kDLCProduct_China", "China Dorivaz Pack", "common:/DorivazPackImages/DorivazPackChina",
       "Hat099", "G33"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const DLCProductData::DLCProductInfo* info = DLCProductData::GetRow(c.index);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->Key.c_str(), c.key);
    EXPECT_STREQ(info->DisplayName.c_str(), c.name);
    EXPECT_STREQ(info->Image.c_str(), c.image);
    EXPECT_STREQ(info->Hat.c_str(), c.hat);
    EXPECT_STREQ(info->Gravestone.c_str(), c.gravestone);
  }
  // Every country pack: type 1, its country number, its hat as the preview hat, no icon.
  for (int32_t i = kDLCProduct_UK; i <= kDLCProduct_China; ++i) {
    const DLCProductData::DLCProductInfo* info = DLCProductData::GetRow(i);
    EXPECT_EQ(info->Type, 1) << i;
    EXPECT_EQ(info->Country, i) << i;
    EXPECT_TRUE(info->PreviewHat == info->Hat) << i;
    EXPECT_TRUE(info->Icon.IsEmpty() && info->Contents.IsEmpty()) << i;
    EXPECT_TRUE(info->Image.StartsWith("common:/DorivazPackImages/")) << i;
  }
  const char* bundleNames[] = {"Bumper Pack1", "Booster Pack1", "Booster Pack2", "Booster Pack3", "Booster Pack4"};
  for (int32_t i = kDLCProduct_BumperPack; i < kNumDLCProducts; ++i) {
    const DLCProductData::DLCProductInfo* info = DLCProductData::GetRow(i);
    // The names are picked by distance from the first bundle, so their order must follow the
    // enum's.
    EXPECT_STREQ(info->DisplayName.c_str(), bundleNames[i - kDLCProduct_BumperPack]);
    EXPECT_EQ(info->Type, 2) << i;
    // Bundles belong to no country and store -1, because 0 is already used by the power-up.
    EXPECT_EQ(info->Country, -1) << i;
    EXPECT_TRUE(info->Icon.IsEmpty() && info->Image.IsEmpty() && info->Hat.IsEmpty() && info->Gravestone.IsEmpty() &&
                info->PreviewHat.IsEmpty())
        << i;
  }
  // One step outside either end gives a null pointer; valid rows are 0 to 25.
  EXPECT_EQ(DLCProductData::GetRow(-1), nullptr);
  EXPECT_EQ(DLCProductData::GetRow(26), nullptr);
}

TEST(DLCProductData, KeysAreFoundExactly) {
  // The match is on the whole key and its case: neither lower case nor the shorter
  // "kDLCProduct_US" finds the USA row.
  EXPECT_EQ(DLCProductData::FindByKey("kDLCProduct_USA"), 2);
  EXPECT_EQ(DLCProductData::FindByKey("kdlcproduct_usa"), -1);
  EXPECT_EQ(DLCProductData::FindByKey("kDLCProduct_US"), -1);
  EXPECT_EQ(DLCProductData::FindByKey(""), -1);
  EXPECT_EQ(DLCProductData::FindByKey("kDLCProduct_BoosterPack4"), kDLCProduct_BoosterPack4);
  // Looking each row's own key up again also proves the keys unique, since with a duplicate one of
  // the two rows would come back with the other's index.
  for (int32_t i = 0; i < kNumDLCProducts; ++i) EXPECT_EQ(DLCProductData::FindByKey(DLCProductData::GetRow(i)->Key), i);
}

TEST(DLCProductData, ComponentsWalkWhatARowGrants) {
  // Collects components until the -1 that ends a list. The cap of 64 keeps a list without an end
  // from looping for ever.
  auto components = [](int32_t index) {
    std::vector<int32_t> out;
    for (uint32_t n = 0; n < 64; ++n) {
      const int32_t c = DLCProductData::GetComponent(index, n);
      if (c == -1) break;
      out.push_back(c);
    }
    return out;
  };
  EXPECT_EQ(components(DLCProductData::FindByKey("kDLCProduct_BoosterPack3")),
            (std::vector<int32_t>{3, 20, 10, 15, 11}));
  // The bundle has five components at positions 0 to 4, so position 5 is the first to give -1.
  EXPECT_EQ(DLCProductData::GetComponent(kDLCProduct_BoosterPack3, 5), -1);
  std::vector<int32_t> all;
  for (int32_t i = 1; i <= 20; ++i) all.push_back(i);
  EXPECT_EQ(components(kDLCProduct_BumperPack), all);
  // A row that is not a bundle grants itself as its only component, so callers can walk packs and
  // bundles in the same way.
  EXPECT_EQ(DLCProductData::GetComponent(kDLCProduct_Italy, 0), kDLCProduct_Italy);
  EXPECT_EQ(DLCProductData::GetComponent(kDLCProduct_Italy, 1), -1);
  // 0 is a real component here, the power-up's own row, which is why a list ends with -1 and not
  // with 0.
  EXPECT_EQ(DLCProductData::GetComponent(kDLCProduct_GoldenDonkey, 0), 0);
  for (int32_t index : {26, -1})
    for (uint32_t n : {0u, 1u}) EXPECT_EQ(DLCProductData::GetComponent(index, n), -1) << index << " " << n;

  // Each country pack is in exactly one booster bundle, and in the bumper bundle.
  for (int32_t pack = kDLCProduct_UK; pack <= kDLCProduct_China; ++pack) {
    int32_t boosters = 0;
    for (int32_t bundle = kDLCProduct_BoosterPack1; bundle <= kDLCProduct_BoosterPack4; ++bundle)
      for (int32_t c : components(bundle)) boosters += c == pack ? 1 : 0;
    // Adds up hits over all four booster bundles, so both a pack left out and a pack sold twice
    // fail.
    EXPECT_EQ(boosters, 1) << pack;
    const std::vector<int32_t> bumper = components(kDLCProduct_BumperPack);
    EXPECT_EQ(std::count(bumper.begin(), bumper.end(), pack), 1) << pack;
  }
}

TEST(DLCProductData, HatsAndGravestonesAreNamesOfTheCatalogue) {
  // A set drops repeats, so its final size tells whether two rows share a hat.
  std::set<std::string> hats;
  for (int32_t i = 0; i < kNumDLCProducts; ++i) {
    const DLCProductData::DLCProductInfo* info = DLCProductData::GetRow(i);
    // An empty name means that the row has no such item, as with the bundles, and is not looked
    // up.
    if (!info->Hat.IsEmpty()) {
      EXPECT_GE(FindHatIndex(info->Hat), 0) << info->Hat.c_str();
      hats.insert(info->Hat.c_str());
    }
    if (!info->PreviewHat.IsEmpty()) {
      // Checked against the catalogue but not added to the set, because country packs repeat their
      // hat here.
      EXPECT_GE(FindHatIndex(info->PreviewHat), 0) << info->PreviewHat.c_str();
    }
    if (!info->Gravestone.IsEmpty()) {
      EXPECT_GE(FindGravestoneIndex(info->Gravestone), 0) << info->Gravestone.c_str();
    }
  }
  // Twenty country hats and the power-up's "Hat009", every one a different hat.
  EXPECT_EQ(hats.size(), 21u);
  EXPECT_EQ(hats.count("Hat009"), 1u);
}

}  // namespace
