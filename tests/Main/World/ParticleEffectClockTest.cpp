// What the game sees of a particle effect runs on the game clock, from its layers' definitions:
// the particle service's emitters (dead at once, or emitting on a clock that stands still, or
// none at all) never change the effect's answers or its snapshot block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "WorldFixture.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XSPxIds.h"
#include "XXml/ZelXmlObjectFile.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "XrmBundleWriter.h"

namespace {

using WorldTest::MakeTask;
using WorldTest::Snapshot;

constexpr uint32_t kStart = 1000;  // the game time the effects are started at
constexpr uint32_t kArmed = BaseParticleEffect::kFlagArmed;

class ParticleEffectClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XrmTest::SizePools(VunksGetSettingsTable());  // every emitter takes a custom instance
    PutBasic("Short.xml", 1.0f, 0.5f, -0.25f);    // 1 s of emission, particles up to 0.75 s
    PutBasic("Forever.xml", -1.0f, 1.0f, 0.0f);
    PutBasic("Instant.xml", 0.0f, 0.0f, 0.0f);
    PutBasic("Tiny.xml", 0.0015f, 0.0f, 0.0f);
    PutBasic("Long.xml", 3.0f, 0.0f, 0.0f);
    std::string list;
    for (const char* name : {"Short", "Forever", "Instant", "Tiny"}) {
      list += std::string(name) + ".txt\n";
      particles.Put(std::string(name) + ".txt", std::string("File = ") + name + ".xml\nDelay = 0\n");
    }
    // The later layer outlives the first: 1000 + 3000 against 1000 + 2000 + 1750.
    particles.Put("Layers.txt", "File = Long.xml\nDelay = 0\nFile = Short.xml\nDelay = 2\n");
    particles.Put("ParticleList.txt", list + "Layers.txt\n");
    particles.Load();
  }

  void PutBasic(const std::string& file, float lifeSpan, float energy, float deviation) {
    ZelIUnknown* obj = ZelCreateInstance(CLSID_XBasicEmitter);
    ASSERT_NE(obj, nullptr);
    ZelPtr<XParticleEmitter> d(static_cast<XParticleEmitter*>(static_cast<IXSerializable*>(obj)));
    d->SetName(XString(file.c_str()));
    d->SetMaxParticles(50);
    d->SetRate(30.0f);
    d->SetLifeSpan(lifeSpan);
    d->SetInitialEnergy(energy);
    d->SetEnergyDeviation(deviation);
    particles.Put(file, "");
    ASSERT_GE(ZelWriteXmlObjectFile(("common:/Particles/" + file).c_str(), d.Get()), 0) << file;
  }

  static ZelPtr<BaseParticleEffect> NewEffect(const char* name) {
    ZelPtr<BaseParticleEffect> effect = MakeTask<BaseParticleEffect>(CLSID_BaseParticleEffect);
    effect->SetEffect(name);
    return effect;
  }

  static ZelPtr<BaseParticleEffect> StartedEffect(const char* name, uint32_t at = kStart) {
    ZelPtr<BaseParticleEffect> effect = NewEffect(name);
    effect->SetCurrentTime(at);
    effect->Start(true, false);
    return effect;
  }

  // The two ways the particle service can disagree with the game. Starved: the emitters are
  // killed and dropped at once, so no emitter emits and no particle lives. Held: the emitters
  // are left as the effect switched them on, on a particle clock that stands still, so they go
  // on emitting after the game has seen the effect end.
  enum class Particles { kStarved, kHeld };
  void Disagree(const BaseParticleEffect& effect, Particles how) {
    if (how == Particles::kStarved)
      for (uint32_t k = 0; k < BaseParticleEffect::kLayers; ++k)
        if (XEmitterEntity* e = effect.GetEmitter(k)) e->SetKill(true);
    service.Update(0);
  }

  WorldTest::Particles particles;
  ParticleService service;
};

TEST_F(ParticleEffectClockTest, ALayerLivesItsEmissionAndItsLongestParticleOnTheGameClock) {
  constexpr uint32_t kForever = 0xFFFFFFFFu;
  struct Case {
    const char* effect;
    uint32_t start;
    uint32_t lifeMs;  // kForever: until stopped
  } const cases[] = {
      {"Short", kStart, 1750},  // 1 s + 0.5 s + |-0.25| s
      {"Instant", kStart, 0},   // over in the tick that switched it on
      {"Tiny", kStart, 2},      // 1.5 ms, rounded up
      {"Forever", kStart, kForever},
      // Past the latest end the flags word can hold, an effect lives until stopped.
      {"Short", BaseParticleEffect::kEndForever - 1000, kForever},
  };
  for (const Case& c : cases) {
    for (Particles how : {Particles::kStarved, Particles::kHeld}) {
      SCOPED_TRACE(std::string(c.effect) + " from " + std::to_string(c.start) +
                   (how == Particles::kStarved ? ", starved" : ", held"));
      ZelPtr<BaseParticleEffect> effect = StartedEffect(c.effect, c.start);
      effect->LogicUpdate(c.start);  // switched on
      Disagree(*effect, how);
      EXPECT_EQ(effect->IsActive(), c.lifeMs != 0);
      EXPECT_NE(effect->GetFlags() & kArmed, 0u);  // a layer was pending in this tick
      if (c.lifeMs == kForever) {
        for (uint32_t now : {c.start + 20, c.start + 600000}) {
          effect->LogicUpdate(now);
          Disagree(*effect, how);
          EXPECT_TRUE(effect->IsActive()) << now;
        }
        effect->Stop(false, false);
        EXPECT_FALSE(effect->IsActive());
        continue;
      }
      const uint32_t end = c.start + c.lifeMs;
      if (c.lifeMs > 1) {
        effect->LogicUpdate(end - 1);
        Disagree(*effect, how);
        EXPECT_TRUE(effect->IsActive());
        EXPECT_NE(effect->GetFlags() & kArmed, 0u);
      }
      // Its end, whatever the emitters do: the effect is over and lets them go.
      effect->LogicUpdate(std::max(end, c.start + 20));
      EXPECT_FALSE(effect->IsActive());
      EXPECT_EQ(effect->GetFlags() & (kArmed | BaseParticleEffect::kFlagStarted), 0u);
      EXPECT_EQ(effect->GetEmitter(0), nullptr);
      Disagree(*effect, how);
    }
  }
}

TEST_F(ParticleEffectClockTest, TickByTickTheEmittersCannotMoveWhatTheGameSees) {
  // One effect whose emitters are killed at once, one whose emitters run on a particle clock
  // that stands still, and one started while the custom-instance pool was full (no emitters at
  // all): the same answers and the same snapshot blocks.
  ZelPtr<BaseParticleEffect> starved = StartedEffect("Layers");
  ZelPtr<BaseParticleEffect> held = StartedEffect("Layers");
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  ZelPtr<XCustomDescriptor> filler = XrmTest::MakeDescriptor<XCustomDescriptor>("Filler");
  std::vector<ZelPtr<IXResourceInstance>> taken;
  while (grm->GetNumFreeInstances(kResourceTypeCustom) > 0) {
    IXResourceInstance* made = nullptr;
    ASSERT_EQ(filler->CreateInstance(&made, 0, 0), ZEL_OK);
    taken.emplace_back().Attach(made);
  }
  ZelPtr<BaseParticleEffect> drawnNot = StartedEffect("Layers");
  ASSERT_EQ(drawnNot->GetEmitter(0), nullptr);
  taken.clear();
  EXPECT_EQ(Snapshot(*drawnNot), Snapshot(*held));
  Disagree(*starved, Particles::kStarved);

  constexpr uint32_t kEnd = kStart + 2000 + 1750;
  for (uint32_t now = kStart; now <= kEnd + 200; now += 10) {
    const bool expected = now < kEnd;
    for (BaseParticleEffect* e : {starved.Get(), held.Get(), drawnNot.Get()}) e->LogicUpdate(now);
    Disagree(*starved, Particles::kStarved);  // the layers switched on in this tick die at once
    ASSERT_EQ(starved->IsActive(), expected) << now;
    ASSERT_EQ(held->IsActive(), expected) << now;
    ASSERT_EQ(drawnNot->IsActive(), expected) << now;
    ASSERT_EQ(Snapshot(*starved), Snapshot(*held)) << now;
    ASSERT_EQ(Snapshot(*drawnNot), Snapshot(*held)) << now;
  }
  EXPECT_EQ(held->GetFlags() & kArmed, 0u);
}

TEST_F(ParticleEffectClockTest, DisarmedTheLayersLiveOnForTheirLastParticlesOnly) {
  struct Case {
    const char* effect;
    uint32_t disarmAt;
    uint32_t end;
  } const cases[] = {
      {"Short", kStart + 500, kStart + 500 + 750},  // its particles, well before its own end
      {"Short", kStart + 1500, kStart + 1750},      // no later than its own end
      {"Forever", kStart + 500, kStart + 500 + 1000},
      {"Layers", kStart + 500, kStart + 500},  // the pending layer never comes; the first bears none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.effect) + " disarmed at " + std::to_string(c.disarmAt));
    ZelPtr<BaseParticleEffect> effect = StartedEffect(c.effect);
    effect->LogicUpdate(kStart);
    effect->LogicUpdate(c.disarmAt);
    effect->DisarmLayerStarts();  // the emitters stop emitting at once
    Disagree(*effect, Particles::kHeld);
    EXPECT_EQ(effect->GetFlags() & kArmed, 0u);
    EXPECT_EQ(effect->GetLayerStartTime(1), 0u);
    if (c.end > c.disarmAt) {
      effect->LogicUpdate(c.end - 1);
      EXPECT_TRUE(effect->IsActive());
    }
    effect->LogicUpdate(c.end);
    EXPECT_FALSE(effect->IsActive());
    effect->LogicUpdate(c.end + 5000);  // not armed: nothing switches on again
    EXPECT_FALSE(effect->IsActive());
  }
}

TEST_F(ParticleEffectClockTest, ASnapshotRestoredIntoAFreshEffectPlaysOnTheSame) {
  // Taken while a layer is pending, and once every layer is on (only the end in the flags
  // word knows how long the effect has left).
  for (uint32_t takenAt : {kStart + 1500, kStart + 2600}) {
    for (Particles how : {Particles::kStarved, Particles::kHeld}) {
      SCOPED_TRACE("taken at " + std::to_string(takenAt) + (how == Particles::kStarved ? ", starved" : ", held"));
      ZelPtr<BaseParticleEffect> original = StartedEffect("Layers");
      for (uint32_t now = kStart; now <= takenAt; now += 20) original->LogicUpdate(now);
      const std::vector<uint8_t> block = Snapshot(*original);

      ZelPtr<BaseParticleEffect> restored = NewEffect("Layers");
      EXPECT_EQ(restored->RestoreFrom(block.data()), BaseParticleEffect::kDataSize);
      restored->PostRestoreSnapshot();
      EXPECT_NE(restored->GetEmitter(0), nullptr);  // remade for drawing
      EXPECT_EQ(Snapshot(*restored), block);
      EXPECT_EQ(restored->IsActive(), original->IsActive());

      // The original's emitters do the other thing.
      const Particles other = how == Particles::kStarved ? Particles::kHeld : Particles::kStarved;
      constexpr uint32_t kEnd = kStart + 2000 + 1750;
      for (uint32_t now = takenAt + 20; now <= kEnd + 100; now += 20) {
        original->LogicUpdate(now);
        restored->LogicUpdate(now);
        Disagree(*restored, how);
        Disagree(*original, other);
        ASSERT_EQ(restored->IsActive(), now < kEnd) << now;
        ASSERT_EQ(original->IsActive(), now < kEnd) << now;
        ASSERT_EQ(Snapshot(*restored), Snapshot(*original)) << now;
      }
      EXPECT_EQ(restored->GetFlags() & kArmed, 0u);
    }
  }
}

}  // namespace
