/*
 * Builds the test worlds in which creature previews are made, stepped and clicked, and holds the
 * main function that registers the engine's units and classes and runs all the tests.
 * CreatureWorld first swaps in a storage that maps "bundles", then files its meshes, fixes the
 * clock and the random seed, and starts the screen last; its tear-down stops the screen first and
 * puts the shared services back. BuiltContentWorld runs that same set-up, then exchanges the
 * fixture meshes for loaded bundles. Two times run side by side: g_Now, which the engine's clock
 * returns, and m_Time, which is handed to the frame and input passes.
 */
#include "VunkControlsFixture.h"

#include <algorithm>

#include "Support/EngineTest.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UserPictureCache.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkBox.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/Vunks/Q7_VunkGridItem.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XResourceManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSound/XSoundUnit.h"
#include "XrmTemplates.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XrmUnit.h"

namespace ControlsTest {
// Filled by main before the first test and released after the last, so every test shares the one
// task manager.
extern ZelPtr<TaskMan> g_Tasks;
}

namespace VunkControlTest {

namespace {
// SetUp puts this back to 1000 for each test and only Frames moves it, so the engine's clock
// stands still during a Click.
uint64_t g_Now = 1000;
uint64_t TestClock() { return g_Now; }
}  // namespace

std::vector<std::string> IdleClipNames() {
  std::vector<std::string> names;
  for (uint32_t r = 0; r < Q7_VunkControl::kNumRows; ++r) {
    const std::string name = Q7_VunkControl::GetAnimationRow(r).name;
    // A name can stand in several rows; the search keeps its first place in the table and drops
    // the repeats, so a mesh built from the list gets each clip once.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

std::vector<ControlsTest::FixtureMesh> ClassMeshes(const std::vector<std::vector<std::string>>& leave) {
  std::vector<ControlsTest::FixtureMesh> meshes;
  const std::vector<XMeshLocator> body = {{XString("HatLocator"), {0.5f, 7.0f, 0.0f}},
                                          {XString("GlassesLocator"), {0.8f, 6.0f, 0.0f}},
                                          {XString("MouthLocator"), {1.0f, 5.0f, 0.0f}},
                                          {XString("mainlocator"), {0.0f, 0.0f, 0.0f}},
                                          {XString("head"), {0.0f, 0.0f, 0.0f}}};
  for (uint32_t c = 0; c < 4; ++c) {
    std::vector<XMeshClip> clips = {{XString("Base"), 1.0f}};
    for (const std::string& name : IdleClipNames()) {
      // The size is tested first because leave may be shorter than four: with {{}, {"A"}} class 1
      // loses clip "A", while classes 0, 2 and 3 keep everything. "Base" is added before this loop
      // and can't be left out.
      const bool left = c < leave.size() && std::find(leave[c].begin(), leave[c].end(), name) != leave[c].end();
      if (!left) clips.push_back({XString(name.c_str()), 0.1f});
    }
    meshes.push_back({BaseVunkMesh::GetClassMeshName(c), clips, false, body});
  }
  return meshes;
}

void CreatureWorld::LoadCreatures(const std::vector<std::vector<std::string>>& leave) {
  static std::vector<std::string> s_Names;  // the meshes' names outlive the records
  std::vector<ControlsTest::FixtureMesh> meshes = ControlsTest::BoxMeshes();
  for (ControlsTest::FixtureMesh& m : ClassMeshes(leave)) meshes.push_back(m);
  s_Names.clear();
  // A slight over-estimate, since the counts include row 0 of each table: with 3, 2 and 2 rows it
  // reserves 28 places for 16 names.
  s_Names.reserve(4 * (GetHatCount() + GetGlassesCount() + GetMoustacheCount()));
  for (const char* suffix : {"_SD", "_SC", "_SI", "_HV"}) {
    // Row 0 of each accessory table is no item.
    for (int32_t i = 1; i < GetHatCount(); ++i) s_Names.push_back(std::string(GetHatName(i).c_str()) + suffix);
    for (int32_t i = 1; i < GetGlassesCount(); ++i) s_Names.push_back(std::string(GetGlassesName(i).c_str()) + suffix);
    for (int32_t i = 1; i < GetMoustacheCount(); ++i)
      s_Names.push_back(std::string(GetMoustacheName(i).c_str()) + suffix);
  }
  // Pointers into the strings are taken only once the list is complete, as a vector that grows
  // moves its strings and would leave earlier pointers dangling.
  for (const std::string& name : s_Names) meshes.push_back({name.c_str(), {{XString("Go"), 1.0f}}});
  std::vector<ZelPtr<XBaseResourceDescriptor>> extra;
  for (int32_t i = 0; i < UserPictureCache::kSlots; ++i)
    extra.emplace_back(XrmTest::MakeBitmap(UserPictureCache::SlotPlaceholderName(i).c_str(), 128, 128, 5).Get());
  ControlsTest::LoadResources(meshes, true, extra);
  // The idle table is static and shared by all previews, so it is dropped here to keep nothing
  // from the meshes filed before, whose clips may have differed.
  Q7_VunkControl::ForgetAnimationTable();
}

void CreatureWorld::SetUp() {
  // Must be read before the new default is set below, or TearDown would have nothing to put back.
  m_Storage = GetDefaultStorage();
  // The accessories' pictures of the runtime tree under "bundles:", as the program mounts them.
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  multi->InsertStorage(XIPhoneStorage::CreateInstance());
  multi->InsertMappedPath("bundles", VUNKS_RUNTIME_TREE "/Contents/Resources/Bundles/", nullptr);
  SetDefaultStorage(multi);
  LoadCreatures();
  g_Now = 1000;
  ZelSetClockOverride(&TestClock);
  // With the seed and the clock both fixed, a test meets the same random picks on each run.
  ZelLocalRandSeed(12345);
  XFontManager::GetInstance()->SetImplementation(&m_Font);
  m_Texts = CreateByClassId<TextMan>(CLSID_TextMan);
  // A fatal failure leaves SetUp at once, so the world is not started and googletest skips the
  // test's body.
  ASSERT_TRUE(m_Texts);
  m_World.Start();
}

void CreatureWorld::TearDown() {
  m_World.Stop();
  m_Texts.Reset();
  XFontManager::GetInstance()->SetImplementation(nullptr);
  // The real clock has to be back before the next line, which takes its seed from the time.
  ZelSetClockOverride(nullptr);
  ZelLocalRandSeed(static_cast<uint32_t>(ZelGetTimeMs()));  // as the program starts it
  Q7_VunkControl::ForgetAnimationTable();
  ControlsTest::UnloadResources();
  SetDefaultStorage(m_Storage.Get());
  m_Storage.Reset();
  XResourceManager::GetService()->Purge(true);
}

BaseWindow* CreatureWorld::Root() const { return m_World.screen->GetRootWindow(); }

ZelPtr<Q7_VunkControl> CreatureWorld::Make(ScreenControlStruct_Vunk& desc) {
  desc.parent = Root();
  ZelPtr<Q7_VunkControl> preview;
  // A failed creation is recorded but does not stop the test; the caller gets the pointer as
  // Create left it. The caller's record keeps the root window as its parent.
  EXPECT_TRUE(Q7_VunkControl::Create(preview, desc));
  return preview;
}

ZelPtr<Q7_VunkControl> CreatureWorld::MakeShown(uint32_t vunkClass, float w, float h) {
  ScreenControlStruct_Vunk desc;
  desc.name = "Preview";
  desc.width = w;
  desc.height = h;
  desc.vunkClass = vunkClass;
  desc.facing = 1;
  desc.placement = Q7_VunkControl::kPlaceBottom;
  desc.shown = 1;
  desc.introType = 0;
  return Make(desc);
}

void CreatureWorld::Frames(uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    // The engine's clock moves before the frame runs, so the frame already sees the new time:
    // after Frames(3) from the start g_Now is 1060.
    g_Now += 20;
    ControlsTest::RunFrames(m_Time, 1);
  }
}

void CreatureWorld::Click() {
  ControlsTest::SetPointer(0, 0);
  // The pass with the button up comes first so that the next one is a change to pressed and the
  // third a change to released. The queue then runs at the release's time, 60 ms after the start.
  m_World.Input(m_Time += 20, false);
  m_World.Input(m_Time += 20, true);
  m_World.Input(m_Time += 20, false);
  m_World.frontEnd->LogicUpdate(m_Time);
}

std::vector<Play> CreatureWorld::RecordPlays(Q7_VunkControl& preview, uint32_t frames) {
  std::vector<Play> plays;
  for (uint32_t i = 0; i < frames; ++i) {
    Frames(1);
    const Play now{preview.GetMesh()->GetCurrentAnimation(), preview.GetPlayCount()};
    // The play count tells a repeat from a clip still running: samples (3,1), (3,1), (3,2), (5,1)
    // give three entries. Frames with no clip (-1) are skipped. Sampling every 20 ms is fine
    // enough for the fixture's 0.1 s clips, which last five frames. The preview must already have
    // its mesh.
    if (now.clip != -1 && (plays.empty() || !(plays.back() == now))) plays.push_back(now);
  }
  return plays;
}

namespace {
constexpr const char* kFrontEndBundles[] = {
    "bundles:/Startup.bdl",     "bundles:/Lang_EU.bdl",         "bundles:/NormalSuper.bdl",
    "bundles:/SuperBundle.bdl", "bundles:/DorivazSuper.bdl",    "bundles:/GameBundle.bdl",
    "bundles:/DorivazGame.bdl", "bundles:/SwapAtChristmas.bdl", "bundles:/NormalFrontend.bdl",
    "bundles:/DorivazFE.bdl",   "bundles:/FrontEndBundle.bdl"};
}  // namespace

void BuiltContentWorld::SetUp() {
  CreatureWorld::SetUp();
  // The screen is stopped before the resources go and started again only when every bundle is in,
  // so no control is alive while the meshes change.
  m_World.Stop();
  ControlsTest::UnloadResources();  // the fixture's meshes give way to the built ones
  // The paths resolve through the "bundles" mapping that the base set-up installed, so this can't
  // come before it.
  for (const char* bundle : kFrontEndBundles) ASSERT_EQ(GrmLoadBundle(bundle), ZEL_OK) << bundle;
  m_World.Start();
}

void BuiltContentWorld::TearDown() {
  // The base goes first because it stops the screen, and with it whatever draws from the bundles
  // unloaded next.
  CreatureWorld::TearDown();
  for (const char* bundle : kFrontEndBundles) GrmUnloadBundle(bundle);
}

}  // namespace VunkControlTest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXCtrUnit,
                          &RegisterXMathUnit, &RegisterXrmUnit, &RegisterXSUnit, &RegisterXSAnimUnit,
                          &RegisterXSoundUnit, &RegisterVunksVUDUnit, &RegisterXBaseClasses, &RegisterXAppClasses,
                          &RegisterXInputClasses, &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterXrmClasses,
                          &RegisterXSClasses, &RegisterXSAnimClasses, &RegisterXSoundClasses,
                          &RegisterFrameworkClasses, &RegisterDataClasses, &RegisterFrontEndClasses, [] {
                            ZelRegisterClass(BaseMesh::StaticClass());
                            ZelRegisterClass(BaseVunkMesh::StaticClass());
                            ZelRegisterClass(Q7_VunkControl::StaticClass());
                            ZelRegisterClass(Q7_VunkGridItem::StaticClass());
                            ZelRegisterClass(Q7_VunkBox::StaticClass());
                          }});
  ControlsTest::g_Tasks = CreateByClassId<TaskMan>(CLSID_TaskMan);
  // The callbacks' pool, ready as the task birth leaves it.
  ZelPtr<CallbackPool> pool = CreateByClassId<CallbackPool>(CLSID_CallbackPool);
  TaskBirthMessage birth(1);
  // Without a working callback pool no test is run, and the non-zero exit code reports the run as
  // failed.
  if (!pool || pool->HandleMessage(&birth) != 0) return 1;
  const int result = RUN_ALL_TESTS();
  // Both are released by hand before main returns; the global task manager would otherwise live on
  // into the destruction of static objects.
  pool.Reset();
  ControlsTest::g_Tasks.Reset();
  return result;
}
