// The manager as built and once initialised: the scene bins, the rendered range, the pools the
// settings size, the cull/sort bins it configures and the limits it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XS/XBinSelector.h"
#include "XS/XInteriorNode.h"
#include "XS/XSFieldRecords.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmFixture.h"

namespace XrmTest {
namespace {

using XrmManagerTest = ManagerTest;

TEST_F(XrmManagerTest, ConstructionBuildsTheSceneBinsTheRangeAndThePoolsOfTheSettings) {
  // Scene s owns bins 2s and 2s + 1, so the last scene, 90, ends the pairs at 180 and 181. The
  // name check uses the same number, which ties the bin at an index to its own node and not to a
  // neighbour's.
  for (uint8_t s = 0; s < 91; ++s) {
    XBinSelector* bin = grm->GetSceneBin(s);
    ASSERT_NE(bin, nullptr);
    ASSERT_EQ(bin->m_Children.GetCount(), 1u);
    auto* node = XSCast<XInteriorNode>(bin->m_Children[0]);
    ASSERT_NE(node, nullptr);
    std::string name = "Scene Bin ";
    name += std::to_string(s);
    EXPECT_STREQ(node->GetName().c_str(), name.c_str());
    EXPECT_EQ(XGraphicalResourceManager::GetSceneBinNode(s), node);
    EXPECT_EQ(bin->GetOpaqueBin(), 2 * s);
    EXPECT_EQ(bin->GetTransparentBin(), 2 * s + 1);
    EXPECT_EQ(grm->GetSceneCulling(s), 1);
  }
  EXPECT_EQ(grm->GetSceneBin(91), nullptr);
  EXPECT_EQ(grm->GetFirstRenderedScene(), 0);
  EXPECT_EQ(grm->GetLastRenderedScene(), 90);
  EXPECT_EQ(grm->SetRenderedRange(20, 90), ZEL_OK);
  // Scene 91 is one past the last. The refused call must leave the earlier range whole, so the two
  // reads below still give 20 and 90, not 0 or a clamped value.
  EXPECT_EQ(grm->SetRenderedRange(0, 91), ZEL_E_FAIL);
  EXPECT_EQ(grm->GetFirstRenderedScene(), 20);
  EXPECT_EQ(grm->GetLastRenderedScene(), 90);
  EXPECT_EQ(grm->SetRenderedRange(50, 10), ZEL_OK);  // first may be above last

  // No "GRM.MaxParticleSets" in the game's table: that pool stays empty.
  const uint16_t pools[] = {256, 256, 320, 512, 0, 512, 1024};
  for (uint32_t type = 0; type < 7; ++type) {
    // Nothing has been created yet, so the free count equals the full size for each type,
    // including the pool of size 0.
    EXPECT_EQ(grm->GetMaxInstances(type), pools[type]) << type;
    EXPECT_EQ(grm->GetNumFreeInstances(type), pools[type]) << type;
  }
  // Types run from 0 to 6. A type past the end reports a size of 0 and needs no check by the
  // caller.
  EXPECT_EQ(grm->GetMaxInstances(7), 0);
  EXPECT_EQ(grm->GetMaxScenes(), 91u);
  EXPECT_EQ(grm->GetMaxSections(), 200u);
  EXPECT_EQ(grm->GetMaxResources(), 1920u);
  // 2 x 91 = 182, the first bin after the scenes' pairs.
  EXPECT_EQ(grm->GetHiddenBin(), 182);
  // Before Initialize the call fails outright; once initialised it answers ZEL_E_NOTIMPL instead,
  // as the next test checks.
  EXPECT_EQ(grm->Reinitialize(), ZEL_E_FAIL);
}

TEST_F(XrmManagerTest, InitializeConfiguresTheCullSortBinsAndSortingCanBeSwitchedOff) {
  Initialize();
  // Two bins for each of 91 scenes plus the hidden one: 182 + 1 = 183.
  EXPECT_EQ(cullSort->GetBinCount(), 183u);
  EXPECT_EQ(cullSort->GetDefaultBin(0), 0);
  EXPECT_EQ(cullSort->GetDefaultBin(1), 1);
  // Even bins take opaque geometry and start in mode 0, odd bins take transparent geometry and
  // start in mode 1.
  for (uint32_t bin = 0; bin < 182; ++bin) EXPECT_EQ(cullSort->GetBinSortMode(bin), bin % 2) << bin;
  EXPECT_EQ(cullSort->GetBinSortMode(182), XCullSortAction::kSortDisabled);
  EXPECT_TRUE(grm->IsSceneSorted(7));
  EXPECT_EQ(grm->Reinitialize(), ZEL_E_NOTIMPL);

  // With sorting off, scene 7 sends transparent geometry to its opaque bin, 14, and both of its
  // bins stop sorting. Switching it on again must restore bin 15 and its back-to-front mode, since
  // the pair is derived from the scene number.
  EXPECT_EQ(grm->SetSceneSorted(7, false), ZEL_OK);
  EXPECT_FALSE(grm->IsSceneSorted(7));
  EXPECT_EQ(grm->GetSceneBin(7)->GetOpaqueBin(), 14);
  EXPECT_EQ(grm->GetSceneBin(7)->GetTransparentBin(), 14);
  EXPECT_EQ(cullSort->GetBinSortMode(14), XCullSortAction::kSortNone);
  EXPECT_EQ(cullSort->GetBinSortMode(15), XCullSortAction::kSortNone);
  EXPECT_EQ(grm->SetSceneSorted(7, true), ZEL_OK);
  EXPECT_EQ(grm->GetSceneBin(7)->GetTransparentBin(), 15);
  EXPECT_EQ(cullSort->GetBinSortMode(15), XCullSortAction::kSortBackToFront);
}

TEST_F(XrmManagerTest, PoolsAreResizedOnlyWhileNotInitialisedAndEmpty) {
  EXPECT_EQ(grm->SetMaxInstances(7, 4), ZEL_E_FAIL);
  ASSERT_EQ(grm->SetMaxInstances(kResourceTypeNull, 4), ZEL_OK);
  ZelPtr<XNullDescriptor> d = MakeDescriptor<XNullDescriptor>("Marker");
  ASSERT_EQ(LoadBundle("Markers", {d.Get()}), ZEL_OK);
  {
    // The inner scope drops this reference before Initialize, so the refusal at the end comes from
    // the initialised state and not from a live instance.
    ZelPtr<IXResourceInstance> live = Create("Marker");
    ASSERT_TRUE(live);
    EXPECT_EQ(grm->SetMaxInstances(kResourceTypeNull, 8), ZEL_E_FAIL);
    EXPECT_EQ(grm->GetMaxInstances(kResourceTypeNull), 4);
  }
  Initialize();
  EXPECT_EQ(grm->SetMaxInstances(kResourceTypeNull, 8), ZEL_E_FAIL);
}

TEST_F(XrmManagerTest, TheDescriptorTableFillsUpAndRefusesTheNextWithoutEndlessProbing) {
  std::vector<ZelPtr<XNullDescriptor>> made;
  bool isNew = false;
  // 1920 is the table's whole capacity, the value GetMaxResources reports. Each name is different,
  // so each add must report a new entry.
  for (uint32_t i = 0; i < 1920; ++i) {
    made.push_back(MakeDescriptor<XNullDescriptor>(("Table" + std::to_string(i)).c_str()));
    ASSERT_EQ(grm->AddToDescriptorTable(made.back().Get(), &isNew), ZEL_OK) << i;
    EXPECT_TRUE(isNew);
  }
  // The name is already in the full table, yet a second descriptor that carries it is refused and
  // the count stays at 1920.
  ZelPtr<XNullDescriptor> again = MakeDescriptor<XNullDescriptor>("Table7");
  EXPECT_EQ(grm->AddToDescriptorTable(again.Get()), ZEL_E_FAIL);
  EXPECT_EQ(grm->GetDescriptorCount(), 1920u);
  EXPECT_GE(grm->FindSlotByName("Table1234"), 0);
  EXPECT_EQ(grm->FindSlotByName("Absent"), -1);  // every position probed once
  // A name found in the table gives ZEL_E_NOTIMPL and an unknown one ZEL_E_FAIL, so neither answer
  // is ZEL_OK. The same name is asked again after the release below.
  EXPECT_EQ(grm->CheckResourceName("Table5"), ZEL_E_NOTIMPL);
  uint32_t cursor = 0;
  IXBaseResourceDescriptor* next = nullptr;
  uint32_t seen = 0;
  while (grm->GetNextDescriptor(&cursor, &next)) ++seen;
  EXPECT_EQ(seen, 1920u);
  // A cursor equal to the table size is already past the last slot and must end the walk without
  // reading there.
  cursor = 1920;
  EXPECT_FALSE(grm->GetNextDescriptor(&cursor, &next));
  EXPECT_EQ(grm->ReleaseAllDescriptors(), ZEL_OK);
  EXPECT_EQ(grm->GetDescriptorCount(), 0u);
  EXPECT_EQ(grm->CheckResourceName("Table5"), ZEL_E_FAIL);
}

TEST_F(XrmManagerTest, TheBundleDirectoryEndsInASeparator) {
  struct Case {
    const char* given;
    const char* stored;
  };
  // A slash is added only when the text ends in neither kind of separator, so a trailing backslash
  // is kept as it is. The empty text also gains one and becomes "/".
  for (const Case& c : {Case{"Data", "Data/"}, Case{"Data/", "Data/"}, Case{"Data\\", "Data\\"}, Case{"", "/"}}) {
    ASSERT_EQ(grm->SetBundleDirectory(c.given), ZEL_OK);
    EXPECT_STREQ(grm->GetBundleDirectory().c_str(), c.stored) << c.given;
  }
  EXPECT_EQ(grm->SetBundleDirectory(nullptr), ZEL_E_FAIL);
}

}  // namespace
}  // namespace XrmTest
