// The background particle emitters: where particles start, the wrap round the view's sides
// with perspective, the fades that follow vertical travel only, the sinking line of water and
// lava, the cap of 256 live particles and of the emission an update, the entries of the theme,
// and the manager's lists and nodes.
#include <gtest/gtest.h>

#include <cmath>

#include "LiquidTestSupport.h"
#include "MatchFixture.h"
#include "VunksVUD/Data/XCustomDraw.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/World/MiniEmitterMan.h"
#include "XS/XCamera.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

using MatchTest::MatchWorld;

class EmitterTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    LiquidTest::AddResources();
    LiquidTest::AddLavaTheme(M().themes);
    M().water->SetWaterLevel(45.0f);
    engine = ZelPtr<XCamera>(static_cast<XCamera*>(static_cast<IXTypedObject*>(ZelCreateInstance(CLSID_XCamera))));
    ASSERT_TRUE(engine);
    M().cameras->SetCamera(engine.Get());
    const XVector3 at{320.0f, 300.0f, 500.0f};
    engine->SetPosition(&at);
    emitter.resourceName = XString("Spark");
    emitter.Start();
    ASSERT_NE(emitter.GetSprites(), nullptr);
    // The cases emit by hand; the clock starts where the steps do.
    emitter.emitPeriod = 1.0e9f;
    emitter.previousTime = clock;
  }
  // One particle of the emitter, set as the case needs.
  MiniEmitter::Particle& One() {
    emitter.EmitParticle();
    MiniEmitter::Particle& p = emitter.EditParticles()[emitter.GetCount() - 1];
    p.ax = p.ay = p.vx = p.vy = 0.0f;
    return p;
  }
  void Step(float seconds) {
    clock += seconds;
    emitter.Update(static_cast<uint32_t>(std::lround(clock * 1000.0f)));
  }
  ZelPtr<XCamera> engine;
  MiniEmitter emitter;
  float clock = 100.0f;
};

TEST_F(EmitterTest, StartHeightZeroPutsParticlesOnTheWaterLineAsTheCameraSeesIt) {
  emitter.zMin = -300.0f;
  emitter.zMax = 100.0f;
  emitter.halfSize = 3.0f;
  for (int i = 0; i < 20; ++i) emitter.EmitParticle();
  ASSERT_EQ(emitter.GetCount(), 20u);
  for (uint32_t i = 0; i < 20; ++i) {
    const MiniEmitter::Particle& p = emitter.GetParticles()[i];
    // On the line from the camera (y 300, z 500) through the water line (45 + 4) at depth 0.
    EXPECT_NEAR(p.y, (300.0f - 49.0f) / 500.0f * p.z + 49.0f - 3.0f, 1e-3f) << p.z;
    EXPECT_TRUE(p.x >= 0.0f && p.x <= 640.0f);
    EXPECT_EQ(p.size, 3.0f);
  }
  emitter.startHeight = 250.0f;
  EXPECT_EQ(One().y, 250.0f);
  EXPECT_EQ(emitter.GetSprites()->GetSizes()[5].x, 2.0f) << "every sprite sized to the half size at the start";
}

TEST_F(EmitterTest, OnlyAParticleMovingOutwardsWrapsToTheOtherSideAtItsDepth) {
  const float z = 100.0f;  // in front of the land: the edges lie inside the view
  const float kL = (320.0f + 100.0f) / 500.0f, kR = (320.0f - 740.0f) / 500.0f;
  struct Case {
    float x, vx, expected;
  };
  const Case cases[] = {
      {kL * z - 100.0f - 1.0f, -1.0f, kR * z + 740.0f},  // out on the left, moving left: to the right edge
      {kL * z - 100.0f - 1.0f, 1.0f, kL * z - 100.0f - 1.0f + 0.01f},  // moving back in: left alone
      {kR * z + 740.0f + 1.0f, 1.0f, kL * z - 100.0f},  // out on the right, moving right
      {kR * z + 740.0f + 1.0f, -1.0f, kR * z + 740.0f + 1.0f - 0.01f}};
  for (const Case& c : cases) {
    MiniEmitter::Particle& p = One();
    p.x = c.x;
    p.vx = c.vx;
    p.y = 300.0f;
    p.z = z;
  }
  Step(0.01f);
  ASSERT_EQ(emitter.GetCount(), 4u);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_NEAR(emitter.GetParticles()[i].x, cases[i].expected, 1e-3f) << i;
}

TEST_F(EmitterTest, FadesFollowVerticalTravelOnly) {
  emitter.alphaSpeed = 1.0f;
  emitter.colourSpeed = 1.0f;
  emitter.initialColour = XColor4ub{200, 100, 0, 255};
  emitter.finalColour = XColor4ub{0, 100, 200, 0};
  MiniEmitter::Particle& sideways = One();
  sideways.x = 300.0f;
  sideways.y = 300.0f;
  sideways.vx = 5.0f;
  MiniEmitter::Particle& rising = One();
  rising.x = 300.0f;
  rising.y = 300.0f;
  rising.vy = 0.5f;
  for (int i = 0; i < 50; ++i) Step(0.02f);
  ASSERT_EQ(emitter.GetCount(), 2u);
  EXPECT_EQ(emitter.GetParticles()[0].alphaFade, 0.0f);
  EXPECT_EQ(emitter.GetParticles()[0].colourFade, 0.0f);
  const XColor4ub c0 = emitter.GetSprites()->GetColors()[0];
  EXPECT_EQ(c0.r, 200);
  EXPECT_EQ(c0.a, 255);
  // 0.5 units a second for a second: half faded.
  EXPECT_NEAR(emitter.GetParticles()[1].alphaFade, 0.5f, 1e-3f);
  const XColor4ub c1 = emitter.GetSprites()->GetColors()[1];
  EXPECT_NEAR(c1.r, 100, 1);
  EXPECT_NEAR(c1.b, 100, 1);
  EXPECT_NEAR(c1.a, 127, 1);
  EXPECT_EQ(emitter.GetSprites()->GetEnables()[1], 1);
  EXPECT_EQ(emitter.GetSprites()->GetEnables()[2], 0);
}

TEST_F(EmitterTest, LavaSinksParticlesOneHundredUnitsLowerThanWater) {
  for (const char* theme : {"Island", "Lava"}) {
    M().game->SetThemeName(XString(theme));
    while (emitter.GetCount()) {
      emitter.EditParticles()[0].alphaFade = 2.0f;
      Step(0.0f);
    }
    MiniEmitter::Particle& p = One();
    p.x = 320.0f;
    p.z = 0.0f;
    p.y = 0.0f;  // under the water line (49), above the lava's (-51)
    p.vy = -1.0f;
    Step(0.01f);
    EXPECT_EQ(emitter.GetCount(), std::string(theme) == "Lava" ? 1u : 0u) << theme;
  }
}

TEST_F(EmitterTest, AtMost256LiveParticlesAndAFullSetOfEmissionsAnUpdate) {
  ThemeMan::EmitterInfo entry;
  entry.emitRate = 0.0f;  // would never finish the emission loop
  entry.stoke = 1.0e6f;
  entry.maxY = 600.0f;
  std::snprintf(entry.resourceName, sizeof entry.resourceName, "Spark");
  MiniEmitter fast;
  testing::internal::CaptureStdout();
  fast.Configure(entry, XVector3{0.0f, 0.0f, 0.0f});
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(fast.emitPeriod, MiniEmitter::kMinEmitPeriod);
  EXPECT_NE(log.find("emit period"), std::string::npos) << log;
  fast.Start();
  fast.previousTime = 0.0f;
  fast.Update(10);
  EXPECT_EQ(fast.GetCount(), 256u);
  EXPECT_LT(fast.emitClock, fast.emitPeriod) << "what is owed beyond a full set is dropped";
  fast.Update(20);
  EXPECT_EQ(fast.GetCount(), 256u);
}

TEST_F(EmitterTest, AThemeEntryConfiguresTheEmitterWithTheLocatorOffset) {
  ThemeMan::EmitterInfo entry;
  entry.emitRate = 0.25f;
  entry.stoke = 1.5f;
  entry.scene = 3;
  entry.initialX[0] = -10.0f;
  entry.initialX[1] = 10.0f;
  entry.initialZ[0] = -5.0f;
  entry.initialZ[1] = 5.0f;
  entry.initialY = 2.0f;
  entry.scatter = 90.0f;
  entry.halfSize = 4.0f;
  entry.maxY = 500.0f;
  MiniEmitter e;
  e.Configure(entry, XVector3{100.0f, 200.0f, -30.0f});
  EXPECT_EQ(e.emitPeriod, 0.25f);
  EXPECT_EQ(e.emitClock, 1.5f);
  EXPECT_EQ(e.sceneBin, 3);
  EXPECT_EQ(e.xMin, 90.0f);
  EXPECT_EQ(e.xMax, 110.0f);
  EXPECT_EQ(e.zMin, -35.0f);
  EXPECT_EQ(e.zMax, -25.0f);
  EXPECT_EQ(e.startHeight, 202.0f);
  EXPECT_NEAR(e.scatter, 3.14159265f / 2.0f, 1e-6f);
  EXPECT_EQ(e.top, 500.0f);
}

TEST_F(EmitterTest, TheManagerKeepsThreeListsByBinWithANodeEach) {
  LiquidTest::CustomDrawResource custom;
  auto* man = static_cast<MiniEmitterMan*>(
      TaskMan::CreateChildTask(M().root.Get(), CLSID_MiniEmitterMan, "MiniEmitterMan", "Test"));
  ASSERT_NE(man, nullptr);
  for (uint32_t l = 0; l < 3; ++l) {
    ASSERT_NE(man->GetNode(l), nullptr);
    const uint32_t bins[3] = {12, 2, 3};
    EXPECT_EQ(man->GetNode(l)->GetUserId(), bins[l]);
  }
  const struct {
    uint8_t bin;
    uint32_t list;
  } cases[] = {{3, 2}, {2, 1}, {12, 0}, {0, 0}, {40, 0}};
  for (const auto& c : cases) {
    MiniEmitter* e = man->AddEmitter(c.bin);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(man->GetEmitter(c.list, man->GetCount(c.list) - 1), e) << int(c.bin);
    EXPECT_EQ(e->emitPeriod, 0.1f);
    EXPECT_EQ(e->xMax, 640.0f);
  }
  while (man->AddEmitter(2)) {
  }
  EXPECT_EQ(man->GetCount(1), 8u);
  man->CleanUp();
  EXPECT_EQ(man->GetCount(0), 0u);
  EXPECT_EQ(man->GetNode(0), nullptr);
}

}  // namespace
