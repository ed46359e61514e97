// The particle-effect entity: its snapshot block, the layer starts, the release of its
// emitters, the custom-instance pool and the restore, over the particle service's emitters.
#include <gtest/gtest.h>

#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/EffectData.h"
#include "WorldFixture.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XParticleEmitter.h"
#include "XXml/ZelXmlObjectFile.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "XrmBundleWriter.h"

namespace {

// The drawing resource of the layers below: every emitter takes a place of the custom pool.
constexpr const char* kSprite = "LayerSprite";

// A layer's template: a basic emitter in world space, drawn with kSprite, bearing 50
// particles a second (5 at most) that live 0.5 s each, for 2 s.
void PutLayer(WorldTest::Particles& particles, const std::string& file) {
  ZelPtr<XBasicEmitter> e(static_cast<XBasicEmitter*>(XBasicEmitter::StaticClass()->CreateInstance()));
  e->SetName(XString(file.c_str()));
  e->SetMaxParticles(5);
  e->SetRate(50.0f);
  e->SetLifeSpan(2.0f);
  e->SetInitialEnergy(0.5f);
  e->SetInitialSize(1.0f);
  e->SetInitialAlpha(1.0f);
  e->SetEmitterUsesWorldSpace(true);
  e->SetGraphicalResource(XString(kSprite));
  particles.Folder().Put("common/Particles/" + file, "");
  EXPECT_GE(ZelWriteXmlObjectFile(("common:/Particles/" + file).c_str(), e.Get()), 0) << file;
}

using WorldTest::MakeTask;
using WorldTest::Particles;
using WorldTest::PutF32;
using WorldTest::PutFill;
using WorldTest::PutU32;
using WorldTest::Snapshot;

class BaseParticleEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XrmTest::SizePools(VunksGetSettingsTable());  // every emitter takes a custom instance
    ZelPtr<XCustomDescriptor> sprite = XrmTest::MakeDescriptor<XCustomDescriptor>(kSprite);
    ASSERT_EQ(XrmTest::LoadDescriptors("LayerSprites", {sprite.Get()}), ZEL_OK);
    for (const char* f : {"A.xml", "B.xml", "C.xml"}) PutLayer(particles, f);
    particles.Put("ParticleList.txt", "Three.txt\nNone.txt\n");
    particles.Put("Three.txt", "File = A.xml\nDelay = 0\nFile = B.xml\nDelay = 0.5\nFile = C.xml\nDelay = 1\n");
    particles.Put("None.txt", "");
    particles.Load();
    effect = MakeTask<BaseParticleEffect>(CLSID_BaseParticleEffect);
    effect->SetEffect("Three");
  }
  void TearDown() override { GrmUnloadBundle("LayerSprites"); }
  // Runs the service for ms more of its clock, 20 ms a pass.
  void RunService(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 20) service.AdvanceClock(20);
  }
  // The layers whose emitters are emitting.
  std::vector<bool> Emitting() const {
    std::vector<bool> out;
    for (uint32_t k = 0; k < 3; ++k) out.push_back(effect->GetEmitter(k) && effect->GetEmitter(k)->IsActive());
    return out;
  }

  Particles particles;
  ParticleService service;
  ZelPtr<BaseParticleEffect> effect;
};

TEST_F(BaseParticleEffectTest, TheSnapshotBlockByteForByte) {
  std::vector<uint8_t> expected;
  PutFill(expected, 40);  // no layer scheduled yet
  PutU32(expected, 1);    // current time
  for (int i = 0; i < 6; ++i) PutF32(expected, 0.0f);
  PutFill(expected, 12);  // the wind vector is set only by SetWindVector
  PutU32(expected, BaseParticleEffect::kFlagEffectSet | BaseParticleEffect::kFlagRelease | BaseParticleEffect::kFlagOwner);
  expected.push_back(0);
  EXPECT_EQ(effect->GetDataSize(), 85u);
  EXPECT_EQ(Snapshot(*effect), expected);
  // Replay snapshots only.
  EXPECT_EQ(effect->GetSnapshotMask(), kSnapshotGroupTurn);
  std::vector<uint8_t> changed = expected;
  changed[40] = 7;
  EXPECT_EQ(effect->RestoreFrom(changed.data()), 85u);
  EXPECT_EQ(Snapshot(*effect), changed);
}

// Neither started nor armed, an effect in the tree is left out of the logic pass; its block and
// its layer starts still see the time of the last pass, as if each pass had run it, and leaving
// the tree it keeps the time it stands at.
TEST_F(BaseParticleEffectTest, AnIdleEffectLeftOutOfTheLogicPassKeepsThePassesTime) {
  const WorldTest::OneChildTree<BaseParticleEffect> tree =
      WorldTest::MakeOneChildTree<BaseParticleEffect>(CLSID_BaseParticleEffect, effect.Get());
  ASSERT_TRUE(tree.tasks);
  TaskMan* tasks = tree.tasks.Get();
  const auto blockTime = [this] { return WorldTest::SnapshotU32(*effect, 40); };
  for (int i = 0; i < 5; ++i) tasks->LogicUpdate(0);
  EXPECT_EQ(blockTime(), 100u);
  EXPECT_EQ(effect->GetCurrentTime(), 100u);

  // Armed and started, it runs again from the time it stood at: its first layer at once, the
  // second 0.5 s on.
  effect->Start(true, false);
  EXPECT_EQ(effect->GetLayerStartTime(1), 600u);
  tasks->LogicUpdate(0);
  EXPECT_EQ(blockTime(), 120u);
  EXPECT_EQ(Emitting(), (std::vector<bool>{true, false, false}));

  // Stopped, it is idle again after its next update; out of the tree, its time stays.
  effect->Stop(true, false);
  for (int i = 0; i < 3; ++i) tasks->LogicUpdate(0);
  EXPECT_EQ(blockTime(), 180u);
  tasks->RemoveChild(tree.root.Get(), effect.Get());
  for (int i = 0; i < 3; ++i) tasks->LogicUpdate(0);
  EXPECT_EQ(blockTime(), 180u);
  tasks->KillTree();
}

TEST_F(BaseParticleEffectTest, LayersStartAfterTheirDelaysAndAreReleasedWhenDone) {
  effect->SetCurrentTime(10000);
  effect->Start(true, false);
  EXPECT_EQ(effect->GetLayerStartTime(0), 10000u);
  EXPECT_EQ(effect->GetLayerStartTime(1), 10500u);
  EXPECT_EQ(effect->GetLayerStartTime(2), 11000u);
  EXPECT_EQ(effect->GetLayerStartTime(3), 0u);
  EXPECT_EQ(service.GetEmitterCount(), 3u);
  EXPECT_EQ(Emitting(), (std::vector<bool>{false, false, false}));
  struct Step {
    uint32_t now;
    std::vector<bool> emitting;
  };
  for (Step s : {Step{10000, {true, false, false}}, Step{10480, {true, false, false}}, Step{10500, {true, true, false}},
                 Step{10980, {true, true, false}}, Step{11000, {true, true, true}}}) {
    effect->LogicUpdate(s.now);
    EXPECT_EQ(Emitting(), s.emitting) << s.now;
  }
  // The layers bear particles, then stop emitting while their particles live on.
  RunService(200);
  EXPECT_GT(effect->GetEmitter(1)->GetParticleCount(), 0u);
  for (uint32_t k = 0; k < 3; ++k) effect->GetEmitter(k)->SetLifeSpan(0.0f);
  RunService(20);
  EXPECT_EQ(Emitting(), (std::vector<bool>{false, false, false}));
  EXPECT_GT(effect->GetEmitter(1)->GetParticleCount(), 0u);
  effect->LogicUpdate(11020);
  EXPECT_TRUE(effect->IsActive());
  EXPECT_NE(effect->GetEmitter(0), nullptr);
  // The last particles die and the layers' lives are over: the emitters are let go.
  RunService(600);
  effect->LogicUpdate(13600);
  EXPECT_FALSE(effect->IsActive());
  for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(effect->GetEmitter(k), nullptr);
  EXPECT_EQ(effect->GetFlags() & (BaseParticleEffect::kFlagStarted | BaseParticleEffect::kFlagArmed), 0u);
  service.Update(0);
  EXPECT_EQ(service.GetEmitterCount(), 0u);
}

TEST_F(BaseParticleEffectTest, AnOwnerCanKeepTheEmitters) {
  effect->SetFlags(effect->GetFlags() & ~BaseParticleEffect::kFlagRelease);
  effect->Start(true, false);
  effect->LogicUpdate(3000);  // every layer started
  for (uint32_t k = 0; k < 3; ++k) effect->GetEmitter(k)->SetLifeSpan(0.0f);
  RunService(20);
  // The effect's game life runs to 3000 + 2000 ms of life + 500 ms of particle energy, whatever
  // the emitters did meanwhile.
  effect->LogicUpdate(5480);
  EXPECT_NE(effect->GetFlags() & BaseParticleEffect::kFlagArmed, 0u);
  effect->LogicUpdate(5500);
  EXPECT_NE(effect->GetEmitter(0), nullptr);
  EXPECT_EQ(effect->GetFlags() & BaseParticleEffect::kFlagArmed, 0u);
  EXPECT_NE(effect->GetFlags() & BaseParticleEffect::kFlagStarted, 0u);
}

TEST_F(BaseParticleEffectTest, ArmedBeforeItsFirstUpdateALayerStartsAtOnce) {
  effect->Start(true, false);  // the current time is still 1
  EXPECT_EQ(effect->GetLayerStartTime(0), 1u);
  EXPECT_EQ(effect->GetLayerStartTime(1), 501u);
  effect->LogicUpdate(20);
  EXPECT_EQ(Emitting(), (std::vector<bool>{true, false, false}));
  // Armed at game time 0, a layer due at once is still scheduled.
  ZelPtr<BaseParticleEffect> other = MakeTask<BaseParticleEffect>(CLSID_BaseParticleEffect);
  other->SetEffect("Three");
  other->LogicUpdate(0);
  other->Start(true, false);
  EXPECT_EQ(other->GetLayerStartTime(0), 1u);
}

TEST_F(BaseParticleEffectTest, AFullCustomInstancePoolLeavesLayersWithoutEmitters) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  // All but two places of the custom pool taken.
  ZelPtr<XCustomDescriptor> filler = XrmTest::MakeDescriptor<XCustomDescriptor>("Filler");
  std::vector<ZelPtr<IXResourceInstance>> taken;
  while (grm->GetNumFreeInstances(kResourceTypeCustom) > 2) {
    IXResourceInstance* made = nullptr;
    ASSERT_EQ(filler->CreateInstance(&made, 0, 0), ZEL_OK);
    taken.emplace_back().Attach(made);
  }
  effect->Start(false, false);
  EXPECT_NE(effect->GetEmitter(0), nullptr);
  EXPECT_NE(effect->GetEmitter(1), nullptr);
  EXPECT_EQ(effect->GetEmitter(2), nullptr);
  EXPECT_EQ(grm->GetNumFreeInstances(kResourceTypeCustom), 0u);
  effect->Stop(true, true);
  service.Update(0);
  // The emitters gave their places back.
  EXPECT_EQ(grm->GetNumFreeInstances(kResourceTypeCustom), 2u);
}

TEST_F(BaseParticleEffectTest, StoppingAndWind) {
  effect->Stop(false, false);  // never started: nothing
  EXPECT_EQ(service.GetEmitterCount(), 0u);
  effect->Start(true, false);
  effect->Start(true, false);  // started: ignored without restart
  EXPECT_EQ(service.GetEmitterCount(), 3u);
  const XVector3 wind{1.0f, 2.0f, 0.0f};
  effect->SetWindVector(wind);
  EXPECT_EQ(effect->GetEmitter(2)->GetEmitter()->GetWindVector()->y, 2.0f);
  effect->SetPosition(XVector3{5.0f, 6.0f, 1.0f});
  effect->LogicUpdate(20);
  EXPECT_FLOAT_EQ(effect->GetEmitter(2)->GetPosition().z, 1.2f);  // each layer a little in front
  EXPECT_FLOAT_EQ(effect->GetEmitter(0)->GetPosition().x, 5.0f);
  // Gently: the emitters stop emitting and die with their particles.
  XEmitterEntity* first = effect->GetEmitter(0);
  first->AddRef();
  effect->Stop(false, false);
  RunService(20);  // the life span of 0 ends emission; no particle is left, so the state finishes
  EXPECT_FALSE(first->IsActive());
  EXPECT_FALSE(first->IsKilled());
  EXPECT_FALSE(first->IsFinished());
  RunService(20);  // and the entity one update later
  EXPECT_TRUE(first->IsFinished());
  first->Release();
  // At once: started and armed are always cleared.
  effect->Start(true, false);
  effect->Stop(true, true);
  EXPECT_EQ(effect->GetFlags() & (BaseParticleEffect::kFlagStarted | BaseParticleEffect::kFlagArmed), 0u);
  RunService(40);  // the killed entities are dropped, and their entries go at the next pass
  EXPECT_EQ(service.GetEmitterCount(), 0u);
  // An effect of no layers, and one nobody has, start nothing.
  effect->SetEffect("None");
  effect->Start(true, false);
  effect->SetEffect("Nowhere");
  EXPECT_EQ(effect->GetEffectData(), nullptr);
  effect->Start(true, false);
  EXPECT_EQ(service.GetEmitterCount(), 0u);
}

TEST_F(BaseParticleEffectTest, ARestoreRemakesTheEmitters) {
  effect->SetCurrentTime(100);
  effect->Start(true, false);
  effect->LogicUpdate(100);  // layer 0 on, layers 1 and 2 pending
  const std::vector<uint8_t> block = Snapshot(*effect);
  effect->Stop(true, true);
  effect->RestoreFrom(block.data());
  effect->PostRestoreSnapshot();
  EXPECT_EQ(Emitting(), (std::vector<bool>{true, false, false}));
  EXPECT_NE(effect->GetEmitter(2), nullptr);
  RunService(40);
  EXPECT_EQ(service.GetEmitterCount(), 3u);
  // Not started in the snapshot: no emitters.
  effect->Stop(true, true);
  const std::vector<uint8_t> stopped = Snapshot(*effect);
  effect->Start(true, false);
  effect->RestoreFrom(stopped.data());
  effect->PostRestoreSnapshot();
  EXPECT_EQ(effect->GetEmitter(0), nullptr);
  effect->CleanUp();
  RunService(40);
  EXPECT_EQ(service.GetEmitterCount(), 0u);
}

}  // namespace
