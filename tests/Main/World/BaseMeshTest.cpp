// The mesh entity: its snapshot block, the clip clock (looping, ending, the idle clip), the
// themed variants and the restore, over mesh instances of the graphical resource manager.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "WorldFixture.h"
#include "XInput/DisplayMetrics.h"
#include "XS/XGroup.h"
#include "XS/XShape.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "XSAnim/XPaperClipInstance.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmMeshContent.h"
#include "XrmBundleWriter.h"
#include "Xrm/XMeshInstance.h"

namespace {

using WorldTest::MakeTask;
using WorldTest::PutF32;
using WorldTest::PutFill;
using WorldTest::PutU32;
using WorldTest::Snapshot;

void AddMesh(const char* name, std::vector<XMeshClip> clips, std::vector<XMeshLocator> locators = {}) {
  // A mesh added again replaces the one before (its bundle goes first).
  GrmUnloadBundle(name);
  XrmTest::SizePools(VunksGetSettingsTable());
  ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name);
  XrmTest::SetMeshContent(d.Get(), clips, locators);
  XrmTest::LoadDescriptors(name, {d.Get()});
}

class BaseMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddMesh("Probe", {{XString("Walk"), 2.0f}, {XString("Jump"), 1.0f}, {XString("Breathe"), 3.0f}},
            {{XString("HatLocator"), {0.0f, 4.0f, 0.0f}}});
    mesh = MakeTask<BaseMesh>(CLSID_BaseMesh);
    mesh->SetMeshName("Probe");
    mesh->LoadMesh(255);
    ASSERT_NE(mesh->GetMeshInstance(), nullptr);
  }
  XMeshInstance& Instance() { return *mesh->GetMeshInstance(); }
  // "Probe" is a cut-out mesh: the clip its paper clip instance shows, and at which time.
  uint32_t ShownClip() { return Instance().GetPaperClipInstance()->GetCurrentClip(); }
  float ShownTime() { return Instance().GetPaperClipInstance()->GetLocalTime(); }

  ZelPtr<BaseMesh> mesh;
};

TEST_F(BaseMeshTest, TheSnapshotBlockByteForByte) {
  ZelPtr<BaseMesh> m = MakeTask<BaseMesh>(CLSID_BaseMesh);
  const std::string longName(70, 'x');
  m->SetMeshName(longName.c_str());
  EXPECT_EQ(std::strlen(m->GetMeshName()), 63u);
  std::vector<uint8_t> expected;
  PutU32(expected, 1);           // named, not loaded
  PutU32(expected, 0);           // play mode
  PutU32(expected, 0xFFFFFFFF);  // no clip
  PutF32(expected, 0);
  PutF32(expected, 0);
  PutF32(expected, 0);
  PutU32(expected, 0);
  expected.push_back(0);  // looped
  expected.push_back(0);  // tick clock
  expected.insert(expected.end(), 63, 'x');
  expected.push_back(0);
  PutFill(expected, 2);  // never written
  PutU32(expected, 0xFFFFFFFF);  // idle clip not looked up
  PutF32(expected, 1.0f);
  expected.push_back(1);  // paused until loaded
  EXPECT_EQ(m->GetDataSize(), 105u);
  EXPECT_EQ(Snapshot(*m), expected);

  // A short name leaves the allocator's fill behind its terminator.
  ZelPtr<BaseMesh> s = MakeTask<BaseMesh>(CLSID_BaseMesh);
  s->SetMeshName("Bazooka");
  const std::vector<uint8_t> bytes = Snapshot(*s);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[30]), 8), std::string("Bazooka\0", 8));
  for (int i = 38; i < 94; ++i) EXPECT_EQ(bytes[i], 0xFA) << i;

  // A restored block gives the same bytes back; a restored name always ends in its field.
  std::vector<uint8_t> restored = expected;
  restored[30 + 63] = 'y';
  ZelPtr<BaseMesh> r = MakeTask<BaseMesh>(CLSID_BaseMesh);
  EXPECT_EQ(r->RestoreFrom(restored.data()), 105u);
  EXPECT_EQ(Snapshot(*r), expected);
}

// With no clip to run a mesh in the tree is left out of the logic pass; its block still reads
// the time of the last pass, as if each pass had run it, and a clip played then runs from that
// time. Paused or out of the tree, it keeps the time it stands at.
TEST_F(BaseMeshTest, AMeshWithoutAClipLeftOutOfTheLogicPassKeepsThePassesTime) {
  const WorldTest::OneChildTree<BaseMesh> tree = WorldTest::MakeOneChildTree<BaseMesh>(CLSID_BaseMesh, mesh.Get());
  ASSERT_TRUE(tree.tasks);
  TaskMan* tasks = tree.tasks.Get();
  const auto blockTime = [this] { return WorldTest::SnapshotU32(*mesh, 24); };
  for (int i = 0; i < 5; ++i) tasks->LogicUpdate(0);
  EXPECT_EQ(blockTime(), 100u);

  // A clip played runs from the pass before: one pass on, it stands 20 ms in.
  const int32_t walk = mesh->FindAnimation("Walk");
  mesh->PlayAnimation(walk, true, 1.0f, 0.0f);
  tasks->LogicUpdate(0);
  EXPECT_EQ(blockTime(), 120u);
  EXPECT_FLOAT_EQ(mesh->GetAnimationTime(), 0.02f);

  // Stopped, it goes idle again after its next updates (the replaced clip's own first).
  mesh->StopAnimation(false);
  for (int i = 0; i < 4; ++i) tasks->LogicUpdate(0);
  EXPECT_EQ(blockTime(), 200u);
  // Released it is paused: its time stays; loaded again its clock starts at the game's time.
  mesh->UnloadMesh();
  for (int i = 0; i < 3; ++i) tasks->LogicUpdate(0);
  EXPECT_EQ(blockTime(), 200u);
  mesh->LoadMesh(255);
  for (int i = 0; i < 3; ++i) tasks->LogicUpdate(0);
  EXPECT_EQ(blockTime(), 320u);
  tasks->RemoveChild(tree.root.Get(), mesh.Get());
  for (int i = 0; i < 3; ++i) tasks->LogicUpdate(0);
  EXPECT_EQ(blockTime(), 320u);
  tasks->KillTree();
}

TEST_F(BaseMeshTest, ALoopingClipWrapsAndTellsItOnce) {
  const int32_t walk = mesh->FindAnimation("Walk");
  ASSERT_EQ(walk, 0);
  mesh->LogicUpdate(1000);
  mesh->PlayAnimation(walk, true, 1.0f, 0.0f);
  mesh->LogicUpdate(6000);  // 2.5 lengths of 2 s
  EXPECT_FLOAT_EQ(mesh->GetAnimationTime(), 1.0f);
  EXPECT_EQ(ShownClip(), 0u);
  EXPECT_FLOAT_EQ(ShownTime(), 1.0f);
  EXPECT_TRUE(mesh->HasLooped());
  EXPECT_FALSE(mesh->HasLooped());
  mesh->LogicUpdate(6500);
  EXPECT_FLOAT_EQ(mesh->GetAnimationTime(), 1.5f);
  EXPECT_FALSE(mesh->HasLooped());
  // Held: the speed is 0 and the time stands.
  mesh->SetAnimationTime(0.25f, true);
  mesh->LogicUpdate(9000);
  EXPECT_FLOAT_EQ(mesh->GetAnimationTime(), 0.25f);
}

TEST_F(BaseMeshTest, AClipThatDoesNotLoopEndsOnItsLastFrame) {
  const int32_t jump = mesh->FindAnimation("Jump");
  mesh->LogicUpdate(0);
  mesh->PlayAnimation(jump, false, 1.0f, 0.0f);
  mesh->LogicUpdate(500);
  EXPECT_FLOAT_EQ(mesh->GetAnimationTimeLeft(), 0.5f);
  mesh->LogicUpdate(1500);
  EXPECT_EQ(mesh->GetCurrentAnimation(), -1);
  EXPECT_FALSE(mesh->HasLooped());
  EXPECT_EQ(ShownClip(), static_cast<uint32_t>(jump));
  EXPECT_FLOAT_EQ(ShownTime(), 1.0f);
  // The pose stays on the last frame.
  mesh->LogicUpdate(1520);
  EXPECT_EQ(ShownClip(), static_cast<uint32_t>(jump));
  EXPECT_FLOAT_EQ(ShownTime(), 1.0f);
}

TEST_F(BaseMeshTest, AReplacedClipStopsAtTheNextUpdate) {
  const int32_t walk = mesh->FindAnimation("Walk");
  const int32_t jump = mesh->FindAnimation("Jump");
  mesh->PlayAnimation(walk, true, 1.0f, 0.0f);
  mesh->LogicUpdate(20);
  mesh->PlayAnimation(jump, false, 1.0f, 0.0f);
  EXPECT_EQ(ShownClip(), static_cast<uint32_t>(walk));
  mesh->LogicUpdate(40);
  EXPECT_EQ(ShownClip(), static_cast<uint32_t>(jump));
  // Clips a mesh does not have, and -1, are ignored.
  mesh->PlayAnimation(-1, false, 1.0f, 0.0f);
  EXPECT_EQ(mesh->GetCurrentAnimation(), jump);
  EXPECT_EQ(mesh->FindAnimation("Dance"), -1);
  mesh->PlayAnimation(17, true, 1.0f, 0.0f);  // no such clip: no length, the instance refuses it
  mesh->LogicUpdate(60);
  EXPECT_EQ(mesh->GetAnimationTime(), 0.0f);
}

// A clip replaced before the update that takes it out of the pose (one that has just ended, or
// one started and replaced at once) is taken out all the same: the clips do not pile up poses.
TEST_F(BaseMeshTest, AReplacedClipLeavesThePoseEvenWhenItHadJustEnded) {
  const int32_t walk = mesh->FindAnimation("Walk");
  const int32_t jump = mesh->FindAnimation("Jump");
  const int32_t breathe = mesh->FindAnimation("Breathe");
  XPaperClipInstance* paper = Instance().GetPaperClipInstance();
  struct Case {
    const char* what;
    bool endFirst;  // jump ends (its last frame posed) before walk is played
    bool replaceAtOnce;  // walk is replaced by breathe before any update
  };
  for (const Case& c : {Case{"a clip that has just ended, then another", true, false},
                        Case{"a clip that has just ended, then two at once", true, true},
                        Case{"a playing clip replaced twice at once", false, true}}) {
    mesh->StopAnimation(false);
    mesh->LogicUpdate(0);
    for (int32_t clip : {walk, jump, breathe}) Instance().SetAnimWeight(static_cast<uint32_t>(clip), 0.0f);
    mesh->PlayAnimation(jump, false, 1.0f, 0.0f);
    mesh->LogicUpdate(500);
    if (c.endFirst) mesh->LogicUpdate(1500);  // jump ends: its last frame stays posed
    mesh->GraphicUpdate(0);
    ASSERT_EQ(paper->GetPosedClipCount(), 1u) << c.what;
    mesh->PlayAnimation(walk, true, 1.0f, 0.0f);
    if (c.replaceAtOnce) mesh->PlayAnimation(breathe, true, 1.0f, 0.0f);
    mesh->LogicUpdate(1520);
    mesh->LogicUpdate(1540);
    mesh->GraphicUpdate(0);
    EXPECT_EQ(paper->GetPosedClipCount(), 1u) << c.what << ": only the clip playing is posed";
    EXPECT_EQ(ShownClip(), static_cast<uint32_t>(c.replaceAtOnce ? breathe : walk)) << c.what;
  }
}

// The logic update leaves the instance's pose for the moment the instance is used or drawn: an
// instance held from before shows what it showed until the mesh's graphic update, or
// GetMeshInstance, poses it at its clip's latest time.
TEST_F(BaseMeshTest, TheInstanceIsPosedWhenItIsUsedOrDrawnAtTheClipsLatestTime) {
  const int32_t walk = mesh->FindAnimation("Walk");
  XPaperClipInstance* paper = Instance().GetPaperClipInstance();
  const uint32_t idle = paper->GetCurrentClip();
  ASSERT_NE(idle, static_cast<uint32_t>(walk));
  mesh->LogicUpdate(0);
  mesh->PlayAnimation(walk, true, 1.0f, 0.0f);
  mesh->LogicUpdate(500);
  mesh->LogicUpdate(750);
  EXPECT_EQ(paper->GetCurrentClip(), idle);
  mesh->GraphicUpdate(0);
  EXPECT_EQ(paper->GetCurrentClip(), static_cast<uint32_t>(walk));
  EXPECT_FLOAT_EQ(paper->GetLocalTime(), 0.75f);
  mesh->LogicUpdate(1000);
  EXPECT_FLOAT_EQ(paper->GetLocalTime(), 0.75f);
  EXPECT_FLOAT_EQ(ShownTime(), 1.0f);
}

// A record's empty animation name means none: -1, and no look-up the content tests count as
// failed; an unknown name is one.
TEST_F(BaseMeshTest, AnEmptyClipNameIsNoneAndNoFailedLookUp) {
  XMeshInstance::ResetFailedLookups();
  EXPECT_EQ(mesh->FindAnimation(""), -1);
  EXPECT_EQ(mesh->FindAnimation(nullptr), -1);
  EXPECT_EQ(XMeshInstance::GetFailedLookupCount(), 0u);
  EXPECT_EQ(mesh->FindAnimation("Dance"), -1);
  EXPECT_EQ(XMeshInstance::GetFailedLookupCount(), 1u);
  EXPECT_EQ(XMeshInstance::GetFailedLookups(), std::vector<std::string>{"Probe clip Dance"});
  XMeshInstance::ResetFailedLookups();
}

TEST_F(BaseMeshTest, TheIdleClipIsLookedUpOncePerName) {
  EXPECT_EQ(mesh->GetIdleAnimation(), 2);  // "Breathe"
  EXPECT_EQ(ShownClip(), 2u);
  EXPECT_TRUE(Instance().IsAnimPlaying(0));
  AddMesh("Still", {{XString("Walk"), 1.0f}});
  ZelPtr<BaseMesh> m = MakeTask<BaseMesh>(CLSID_BaseMesh);
  m->SetMeshName("Still");
  m->LoadMesh(255);
  EXPECT_EQ(m->GetIdleAnimation(), BaseMesh::kNoIdleClip);
  // The mesh gets a "Base" clip, but only a new name looks again.
  AddMesh("Still", {{XString("Walk"), 1.0f}, {XString("Base"), 1.0f}});
  m->UnloadMesh();
  m->LoadMesh(255);
  EXPECT_EQ(m->GetIdleAnimation(), BaseMesh::kNoIdleClip);
  m->SetMeshName("Still");
  m->LoadMesh(255);
  EXPECT_EQ(m->GetIdleAnimation(), 1);
}

TEST_F(BaseMeshTest, LoadingAndUnloading) {
  EXPECT_TRUE(mesh->IsLoaded());
  EXPECT_FALSE(mesh->IsPaused());
  // Bin 255 is the resource's own scene, 0 while the bundle string tables bind none.
  EXPECT_EQ(Instance().GetSceneIndex(), 0);
  XMatrix43 hat;
  ASSERT_EQ(Instance().GetLocatorTransform("HatLocator", &hat), ZEL_OK);
  EXPECT_FLOAT_EQ(hat.m42, 4.0f);
  mesh->SetScale(2.0f);
  Instance().SetPosition(1.0f, 1.0f, 0.0f, false);
  ASSERT_EQ(Instance().GetLocatorTransform("HatLocator", &hat), ZEL_OK);
  EXPECT_FLOAT_EQ(hat.m41, 1.0f);
  EXPECT_FLOAT_EQ(hat.m42, 9.0f);
  EXPECT_EQ(Instance().GetLocatorTransform("Nowhere", &hat), ZEL_E_FAIL);
  // The root group holds the model graph and the cut-out shape.
  ASSERT_NE(Instance().GetRoot(), nullptr);
  EXPECT_EQ(Instance().GetRoot()->m_Children.GetCount(), 2u);
  mesh->UnloadMesh();
  EXPECT_FALSE(mesh->IsLoaded());
  EXPECT_TRUE(mesh->IsPaused());
  EXPECT_EQ(mesh->GetMeshInstance(), nullptr);
  // A mesh nobody provides stays unloaded, with a word.
  ZelPtr<BaseMesh> m = MakeTask<BaseMesh>(CLSID_BaseMesh);
  m->SetMeshName("Nothing");
  testing::internal::CaptureStdout();
  m->LoadMesh(255);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("\"Nothing\" cannot be created"), std::string::npos);
  EXPECT_FALSE(m->IsLoaded());
}

TEST_F(BaseMeshTest, ThemedMeshesHaveVariantsForLowGraphics) {
  AddMesh("Medieval", {});
  AddMesh("MedievalLite", {});
  AddMesh("MedievalHiFi", {});
  AddMesh("Sport", {});
  AddMesh("Probe2", {});
  struct Case {
    const char* name;
    bool low;
    bool highEnd;
    const char* loaded;
  };
  for (Case c : {Case{"Medieval", true, false, "MedievalLite"}, Case{"Medieval", true, true, "MedievalHiFi"},
                 Case{"Medieval", false, false, "Medieval"}, Case{"Sport", true, false, "Sport"},
                 Case{"Probe2", true, true, "Probe2"}}) {
    ZelPtr<XMeshInstance> instance;
    instance.Attach(BaseMesh::CreateMeshInstance(c.name, 255, c.low, c.highEnd));
    ASSERT_TRUE(instance) << c.name;
    EXPECT_STREQ(instance->GetResourceName().c_str(), c.loaded) << c.name << " " << c.low << c.highEnd;
  }
  EXPECT_EQ(BaseMesh::CreateMeshInstance("Manhattan", 255, true, true), nullptr);
  // This device is high-end: with the low-graphics setting on, "Medieval" is the HiFi mesh.
  SaveDictionaryStore::GetInstance()->SetBool(SaveDictionaryStore::kSettingsDictionary, "bLowGFX", true, false);
  ZelPtr<BaseMesh> m = MakeTask<BaseMesh>(CLSID_BaseMesh);
  m->SetMeshName("Medieval");
  m->LoadMesh(255);
  ASSERT_NE(m->GetMeshInstance(), nullptr);
  EXPECT_STREQ(m->GetMeshInstance()->GetResourceName().c_str(), "MedievalHiFi");
  SaveDictionaryStore::GetInstance()->SetBool(SaveDictionaryStore::kSettingsDictionary, "bLowGFX", false, false);
}

// A scale that is a fraction of the display's height: the block keeps the fraction (and the flag
// that says so), the same on every display, and the instance is drawn at the fraction of the
// height the display has when it is made; a plain scale or a new name ends it.
TEST_F(BaseMeshTest, AScaleToTheDisplaysHeightIsKeptAsAFractionAndDrawnAtTheHeight) {
  const float height = GetDisplayHeight(), previous = GetPreviousDisplayHeight();
  const bool changed = HasDisplaySizeChanged();
  SetDisplayHeight(768.0f);
  mesh->SetScaleToDisplayHeight(0.02f);
  EXPECT_FLOAT_EQ(mesh->GetScale(), 0.02f);
  EXPECT_FLOAT_EQ(Instance().GetScale()->x, 0.02f * 768.0f);
  EXPECT_FLOAT_EQ(Instance().GetScale()->z, 0.02f * 768.0f);
  const std::vector<uint8_t> small = Snapshot(*mesh);
  float kept = 0.0f;
  std::memcpy(&kept, &small[100], 4);
  EXPECT_FLOAT_EQ(kept, 0.02f);
  EXPECT_NE(small[0] & BaseMesh::kFlagDisplayHeightScale, 0);

  SetDisplayHeight(800.0f);
  EXPECT_EQ(Snapshot(*mesh), small);
  mesh->UnloadMesh();
  mesh->LoadMesh(255);
  EXPECT_FLOAT_EQ(Instance().GetScale()->x, 0.02f * 800.0f);
  EXPECT_FLOAT_EQ(mesh->GetDrawnScale(), 0.02f * 800.0f);

  mesh->SetScale(3.0f);
  EXPECT_FLOAT_EQ(Instance().GetScale()->x, 3.0f);
  EXPECT_FLOAT_EQ(mesh->GetDrawnScale(), 3.0f);
  EXPECT_EQ(mesh->GetFlags() & BaseMesh::kFlagDisplayHeightScale, 0u);
  mesh->SetScaleToDisplayHeight(0.5f);
  mesh->SetMeshName("Probe");
  EXPECT_EQ(mesh->GetFlags() & BaseMesh::kFlagDisplayHeightScale, 0u);
  EXPECT_FLOAT_EQ(mesh->GetDrawnScale(), 1.0f);

  SetDisplayHeight(previous);
  SetDisplayHeight(height);
  if (!changed) ClearDisplaySizeChanged();
}

TEST_F(BaseMeshTest, ARestoreMakesOrDropsTheInstance) {
  const std::vector<uint8_t> loaded = Snapshot(*mesh);
  mesh->UnloadMesh();
  const std::vector<uint8_t> unloaded = Snapshot(*mesh);
  // Loaded in the snapshot, not now: the instance is made again, with the sounds muted.
  mesh->PreRestoreSnapshot();
  mesh->RestoreFrom(loaded.data());
  mesh->PostRestoreSnapshot();
  EXPECT_TRUE(mesh->IsLoaded());
  EXPECT_NE(mesh->GetMeshInstance(), nullptr);
  EXPECT_FALSE(mesh->IsPaused());
  EXPECT_FALSE(SoundBankMan::IsSoundMuted());
  // Loaded now, not in the snapshot: it goes.
  mesh->PreRestoreSnapshot();
  mesh->RestoreFrom(unloaded.data());
  mesh->PostRestoreSnapshot();
  EXPECT_FALSE(mesh->IsLoaded());
  EXPECT_EQ(mesh->GetMeshInstance(), nullptr);
  // Loaded in both: the instance stays, whatever name was restored.
  mesh->LoadMesh(255);
  XMeshInstance* kept = mesh->GetMeshInstance();
  std::vector<uint8_t> renamed = loaded;
  std::memcpy(&renamed[30], "Other", 6);
  mesh->PreRestoreSnapshot();
  mesh->RestoreFrom(renamed.data());
  mesh->PostRestoreSnapshot();
  EXPECT_EQ(mesh->GetMeshInstance(), kept);
  EXPECT_STREQ(mesh->GetMeshName(), "Other");
}

TEST_F(BaseMeshTest, ALoopingClipWithoutLengthDoesNotSpin) {
  AddMesh("Flat", {{XString("Zero"), 0.0f}});
  ZelPtr<BaseMesh> m = MakeTask<BaseMesh>(CLSID_BaseMesh);
  m->SetMeshName("Flat");
  m->LoadMesh(255);
  m->LogicUpdate(0);
  m->PlayAnimation(0, true, 1.0f, 0.0f);
  m->LogicUpdate(20);
  EXPECT_EQ(m->GetAnimationTime(), 0.0f);
  EXPECT_TRUE(m->HasLooped());
  // A time far past the length, as a restored block may carry, wraps in bounded steps.
  mesh->LogicUpdate(0);
  mesh->PlayAnimation(mesh->FindAnimation("Walk"), true, 1.0f, 0.0f);
  std::vector<uint8_t> block = Snapshot(*mesh);
  const float far = 1.0e30f;
  std::memcpy(&block[12], &far, 4);  // the clip time
  mesh->RestoreFrom(block.data());
  mesh->LogicUpdate(20);
  EXPECT_GE(mesh->GetAnimationTime(), 0.0f);
  EXPECT_LT(mesh->GetAnimationTime(), 2.0f);
}

}  // namespace

// A mesh on the tick clock (the replay emblem, the backdrop's props) snapshots no time of that
// clock, which runs from the program's start: the same game gives the same block whatever ran
// before it. Restored, its clip goes on from the moment of the restore without a jump.
TEST_F(BaseMeshTest, AMeshOnTheTickClockSnapshotsNoTimeOfItAndGoesOnFromTheRestore) {
  ZelIUnknown* made = ZelCreateInstance(CLSID_TaskMan);
  ASSERT_NE(made, nullptr);
  ZelPtr<TaskMan> held;
  held.Attach(static_cast<TaskMan*>(static_cast<IXSerializable*>(made)));
  TaskMan* tasks = held.Get();
  ASSERT_EQ(TaskMan::GetInstance(), tasks);
  mesh->SetTickClock(true);
  mesh->LogicUpdate(0);
  mesh->PlayAnimation(mesh->FindAnimation("Breathe"), true, 1.0f, 0.0f);
  const std::vector<uint8_t> early = Snapshot(*mesh);
  for (int i = 0; i < 50; ++i) tasks->LogicUpdate(0);  // a second of the tick clock
  mesh->LogicUpdate(0);
  ASSERT_NEAR(mesh->GetAnimationTime(), 1.0f, 1e-3f);
  mesh->SetAnimationTime(0.0f, false);
  EXPECT_EQ(Snapshot(*mesh), early);  // the same state, a second later on the clock

  mesh->RestoreFrom(early.data());
  mesh->LogicUpdate(0);
  EXPECT_FLOAT_EQ(mesh->GetAnimationTime(), 0.0f);
  tasks->LogicUpdate(0);
  mesh->LogicUpdate(0);
  EXPECT_NEAR(mesh->GetAnimationTime(), 0.02f, 1e-4f);

  // Loaded again later, the clip starts from the tick clock's time, not the game's.
  mesh->UnloadMesh();
  tasks->Pause();
  for (int i = 0; i < 10; ++i) tasks->LogicUpdate(0);
  mesh->LoadMesh(255);
  mesh->PlayAnimation(mesh->FindAnimation("Breathe"), true, 1.0f, 0.0f);
  mesh->LogicUpdate(0);
  EXPECT_FLOAT_EQ(mesh->GetAnimationTime(), 0.0f);
  tasks->Resume();
}
