/*
 * Builds a graphical resource manager under the game's pool settings before each test and takes it
 * down afterwards, failing the test if a reference to it is left.
 */
#include "XrmFixture.h"

#include "XBase/Zelmo.h"
#include "XS/XSIds.h"

namespace XrmTest {

const ZelSettingPair kGameSettings[] = {
    {"GRM.MaxBitmaps", "256"},    {"GRM.MaxMeshes", "256"}, {"GRM.MaxCustom", "320"},
    {"GRM.MaxSpriteSets", "512"}, {"GRM.MaxText", "512"},   {"GRM.MaxNulls", "1024"},
    {nullptr, nullptr},
};

void ManagerTest::SetUp() {
  const ZelSettingPair* saved = ZelGetSettingsTable();
  // The table is needed only while Grm() runs, and the saved one is back before an assertion can
  // leave early.
  ZelSetSettingsTable(kGameSettings);
  grm = Grm();
  ZelSetSettingsTable(saved);
  ASSERT_TRUE(grm);
  ZelIUnknown* made = ZelCreateInstance(CLSID_XCullSortAction);
  ASSERT_NE(made, nullptr);
  cullSort = static_cast<XCullSortAction*>(static_cast<IXCullSortAction*>(made));
}

void ManagerTest::TearDown() {
  // The manager goes with its last reference; every instance must be back in its pool first.
  grm->Shutdown();
  grm.Reset();
  // The fixture's own reference has to be gone by now, or the service would still count as used.
  Zelmo::GetInstance()->ReleaseServiceIfUnused(CLSID_XGraphicalResourceManager);
  EXPECT_EQ(XGraphicalResourceManager::GetCurrent(), nullptr) << "a reference to the manager was left";
}

void ManagerTest::Initialize() { ASSERT_EQ(grm->Initialize(cullSort.Get()), ZEL_OK); }

ZelPtr<IXResourceInstance> ManagerTest::Create(const char* name, uint8_t scene, uint8_t realtime) {
  IXResourceInstance* out = nullptr;
  ZelPtr<IXResourceInstance> held;
  // Attach takes over the reference CreateInstance gave, without adding one.
  if (grm->CreateInstance(name, &out, scene, realtime) == ZEL_OK) held.Attach(out);
  return held;
}

}  // namespace XrmTest
