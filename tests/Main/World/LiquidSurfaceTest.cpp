// The water and lava surfaces: the value noise, the wave model's wind, the strip geometry of
// the body and the surface band, the rebuild after a restore, and what each surface draws, in
// which order, through the draw action.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LiquidTestSupport.h"
#include "MatchFixture.h"
#include "Landscape/RandomLandscape.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/XCustomDraw.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/World/PCLava.h"
#include "VunksVUD/World/PCWater.h"
#include "VunksVUD/World/ValueNoise1D.h"
#include "XS/XBlendModeGL.h"
#include "XS/XDepthTest.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTriangleStripSet.h"
#include "XS/XZBufferWriteEnable.h"

namespace {

using MatchTest::MatchWorld;

TEST(ValueNoiseTest, IntegersGiveTheHashAndFractionsTheCosineBlend) {
  const struct {
    float u, expected, tolerance;
  } cases[] = {{0.0f, -0.28179f, 1e-5f}, {1.0f, -0.22637f, 1e-5f}, {2.0f, 0.29363f, 1e-5f},
               // The polynomial cosine, not the exact one (which would give -0.27367).
               {0.25f, -0.27369f, 2e-6f},
               // Half-way the blend is even; past it the mirrored polynomial holds.
               {0.5f, (-0.28179f + -0.22637f) / 2.0f, 2e-5f}};
  for (const auto& c : cases) EXPECT_NEAR(ValueNoise1D(c.u), c.expected, c.tolerance) << c.u;
  EXPECT_NEAR(ValueNoise1D(0.999999f), ValueNoise1D(1.0f), 1e-4f) << "continuous at an integer";
  // Out of the integers' range or not a number: no undefined conversion, a plain value.
  EXPECT_EQ(ValueNoise1D(std::nanf("")), ValueNoise1D(0.0f));
  EXPECT_EQ(ValueNoise1D(1.0e12f), ValueNoise1D(0.0f));
}

class SurfaceTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    LiquidTest::AddResources();
    LiquidTest::AddLavaTheme(M().themes);
    M().water->SetWaterLevel(45.0f);
  }
  template <class T>
  T* Make(const _ZELGUID& clsid, const char* theme) {
    M().game->SetThemeName(XString(theme));
    return static_cast<T*>(TaskMan::CreateChildTask(M().water.Get(), clsid, "Surface", "Test"));
  }
  LiquidTest::CustomDrawResource custom;
};

TEST_F(SurfaceTest, CalmWaterStillMovesAndTheDriftFollowsTheWindGradually) {
  PCWater* water = Make<PCWater>(CLSID_PCWater, "Island");
  ASSERT_NE(water, nullptr);
  // The wind the waves use is at least 0.4 strong, positive at exactly 0.
  const struct {
    float wind, used;
  } cases[] = {{0.0f, 0.4f}, {0.1f, 0.4f}, {-0.1f, -0.4f}, {-0.39f, -0.4f}, {0.9f, 0.9f}, {-1.0f, -1.0f}};
  for (const auto& c : cases) {
    M().logic.SetWindSpeed(c.wind);
    const float before = BaseWater::GetSmoothedWind();
    water->UpdateWaves(0.02f);
    EXPECT_FLOAT_EQ(BaseWater::GetSmoothedWind(), 0.995f * before + 0.005f * c.used) << c.wind;
  }
  // From one direction to the other the drift turns over hundreds of updates, not at once.
  M().logic.SetWindSpeed(1.0f);
  for (int i = 0; i < 2000; ++i) water->UpdateWaves(0.02f);
  EXPECT_GT(BaseWater::GetSmoothedWind(), 0.99f);
  M().logic.SetWindSpeed(-1.0f);
  int updates = 0;
  while (BaseWater::GetSmoothedWind() > 0.0f && updates < 10000) {
    water->UpdateWaves(0.02f);
    ++updates;
  }
  EXPECT_GT(updates, 100);
  EXPECT_LT(updates, 200);  // ln 2 / 0.005 ~ 139
  // With wind the heights move from update to update.
  const float h0 = water->GetHeights()[10];
  water->GraphicUpdate(1000);
  water->GraphicUpdate(1100);
  EXPECT_NE(water->GetHeights()[10], h0);
}

TEST_F(SurfaceTest, TheWaterStripsFollowTheLevel) {
  PCWater* water = Make<PCWater>(CLSID_PCWater, "Island");
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(BaseWater::GetInstance(), water);
  ASSERT_NE(water->GetNode(), nullptr);
  EXPECT_EQ(water->GetNode()->GetUserId(), 0u);
  EXPECT_EQ(water->GetUpdateType(), 4u);
  EXPECT_EQ(BaseWater::GetSideMargin(), 100.0f);

  const LiquidSurface::StripGeometry& surface = water->GetSurface();
  ASSERT_EQ(surface.GetCount(), 130u);
  EXPECT_EQ(surface.Get()->GetPrimitiveCount(), 1u);
  EXPECT_EQ(surface.Get()->m_StripLength[0], 129u);
  const XCoord3f* s = surface.GetCoords();
  const XCoord2f* st = surface.GetTexCoords();
  const float* h = water->GetHeights();
  EXPECT_EQ(s[0].x, -100.0f);
  EXPECT_EQ(s[1].y, 45.0f);
  EXPECT_FLOAT_EQ(s[2].y, 45.0f + 4.0f + h[0]);
  EXPECT_FLOAT_EQ(st[0].y, 0.5f - 0.125f * h[0]);
  EXPECT_EQ(st[2].y, 1.0f);
  // Column c: bottom then top at x = -100 + 13.333333 c + its side offset, u = c / 63.
  EXPECT_FLOAT_EQ(s[3].x, -100.0f + 13.333333f + water->GetSideOffsets()[1]);
  EXPECT_FLOAT_EQ(s[4].y, 45.0f + 4.0f + h[1]);
  EXPECT_NEAR(st[127].x, 1.0f, 1e-5f);
  EXPECT_EQ(s[129].x, s[128].x);  // the repeated last vertex
  EXPECT_EQ(s[129].y, s[128].y);

  const LiquidSurface::StripGeometry& body = water->GetBody();
  ASSERT_EQ(body.GetCount(), 12u);
  EXPECT_EQ(body.Get()->m_StripLength[0], 11u);
  const float x[12] = {-100, -100, -100, 740, 740, 740, -100, -100, -100, 740, 740, 740};
  const float y[12] = {0, 0, 22.5f, 0, 22.5f, 22.5f, 22.5f, 22.5f, 45, 22.5f, 45, 45};
  for (uint32_t i = 0; i < 12; ++i) {
    EXPECT_EQ(body.GetCoords()[i].x, x[i]) << i;
    EXPECT_EQ(body.GetCoords()[i].y, y[i]) << i;
    EXPECT_EQ(body.GetTexCoords()[i].x, x[i] < 0 ? 0.0f : 1.0f) << i;
    EXPECT_EQ(body.GetTexCoords()[i].y, y[i] / 45.0f) << i;
  }

  // Level 0: a flat body, the band above it still there.
  M().water->SetWaterLevel(0.0f);
  water->BuildBodyStrip();
  water->BuildSurfaceStrip();
  for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(body.GetCoords()[i].y, 0.0f) << i;
  EXPECT_FLOAT_EQ(surface.GetCoords()[2].y, 4.0f + water->GetHeights()[0]);
  EXPECT_GT(surface.GetCoords()[2].y, surface.GetCoords()[1].y);

  // A restore draws the restored level at once; a rise rebuilds it each tick.
  M().water->SetWaterLevel(30.0f);
  water->PostRestoreSnapshot();
  EXPECT_EQ(body.GetCoords()[10].y, 30.0f);
  M().water->RaiseWater(1, 10.0f);
  M().Tick();
  EXPECT_EQ(body.GetCoords()[10].y, M().water->GetWaterLevel());
  EXPECT_GT(body.GetCoords()[10].y, 30.0f);
}

TEST_F(SurfaceTest, TheLavaStripsScrollTheirTexture) {
  PCLava* lava = Make<PCLava>(CLSID_PCLava, "Lava");
  ASSERT_NE(lava, nullptr);
  ASSERT_NE(lava->GetNode(), nullptr);
  EXPECT_EQ(lava->GetNode()->GetUserId(), 1u);
  lava->GraphicUpdate(5000);
  lava->GraphicUpdate(5500);  // 0.5 s: the scroll goes down by 0.01, wrapped into [0, 1)
  const float u0 = lava->GetTextureScroll();
  EXPECT_GE(u0, 0.0f);
  EXPECT_LT(u0, 1.0f);
  const LiquidSurface::StripGeometry& surface = lava->GetSurface();
  ASSERT_EQ(surface.GetCount(), 514u);
  EXPECT_EQ(surface.Get()->m_StripLength[0], 513u);
  const XCoord2f* st = surface.GetTexCoords();
  EXPECT_EQ(st[0].x, u0);
  EXPECT_EQ(st[2].y, 1.0f);
  EXPECT_FLOAT_EQ(st[3].x, u0 + 1.0f / 127.5f);
  EXPECT_EQ(st[3].y, 0.0f);
  EXPECT_FLOAT_EQ(surface.GetCoords()[4].y, 45.0f + 4.0f + lava->GetHeights()[1]);
  EXPECT_EQ(surface.GetCoords()[513].x, surface.GetCoords()[512].x);

  const LiquidSurface::StripGeometry& body = lava->GetBody();
  ASSERT_EQ(body.GetCount(), 528u);
  EXPECT_EQ(body.Get()->m_StripLength[0], 527u);
  const XCoord3f* b = body.GetCoords();
  const XCoord2f* bt = body.GetTexCoords();
  for (uint32_t j = 0; j < 8; ++j) {
    const uint32_t v = 66 * j;
    EXPECT_FLOAT_EQ(b[v].y, 45.0f * j / 8.0f) << j;
    EXPECT_FLOAT_EQ(b[v + 2].y, 45.0f * (j + 1) / 8.0f) << j;
    EXPECT_FLOAT_EQ(bt[v + 2].y, (j + 1) / 8.0f) << j;
    EXPECT_EQ(bt[v].x, u0);
    EXPECT_FLOAT_EQ(b[v + 3].x, -100.0f + 27.096775f);
    EXPECT_FLOAT_EQ(bt[v + 3].x, u0 + 0.06451613f);
    EXPECT_FLOAT_EQ(b[v + 63].x, -100.0f + 27.096775f * 31);  // the last column, top
    EXPECT_EQ(b[v + 65].y, b[v + 64].y);                      // the repeat
    EXPECT_EQ(b[v + 65].x, b[v + 64].x);
  }
}

// A graphic update shapes the waves only when they are read: a draw (through the strips held
// from before the update) or an accessor sees the update's shape, at the level of the update;
// a direct rebuild takes the level of now.
TEST_F(SurfaceTest, TheWavesOfAGraphicUpdateAreWhatTheNextDrawShowsAtTheUpdatesLevel) {
  M().logic.SetWindSpeed(1.0f);
  LiquidTest::RecordingDraw draw;
  {
    PCWater* water = Make<PCWater>(CLSID_PCWater, "Island");
    ASSERT_NE(water, nullptr);
    const LiquidSurface::StripGeometry& surface = water->GetSurface();
    const float before = surface.GetCoords()[4].y;
    water->GraphicUpdate(1000);
    water->GraphicUpdate(1100);
    M().water->SetWaterLevel(30.0f);
    CustomDraw::DrawNode(draw.Action(), water->GetNode());
    const XCoord3f* s = surface.GetCoords();
    EXPECT_NE(s[4].y, before) << "the draw shaped the update's waves";
    EXPECT_EQ(s[1].y, 45.0f) << "at the level of the update";
    EXPECT_EQ(s[4].y, 45.0f + 4.0f + water->GetHeights()[1]);
    EXPECT_EQ(s[3].x, -100.0f + 13.333333f + water->GetSideOffsets()[1]);
    water->BuildSurfaceStrip();
    EXPECT_EQ(s[1].y, 30.0f);
    EXPECT_EQ(s[4].y, 30.0f + 4.0f + water->GetHeights()[1]);
    // A read before any draw sees the newest update's waves too.
    const float drawn = water->GetHeights()[1];
    water->GraphicUpdate(1200);
    water->GraphicUpdate(1300);
    EXPECT_NE(water->GetHeights()[1], drawn);
    EXPECT_EQ(s[4].y, 30.0f + 4.0f + water->GetHeights()[1]);
    M().tasks->RemoveChild(M().water.Get(), water);
  }
  M().water->SetWaterLevel(45.0f);
  {
    PCLava* lava = Make<PCLava>(CLSID_PCLava, "Lava");
    ASSERT_NE(lava, nullptr);
    const LiquidSurface::StripGeometry& surface = lava->GetSurface();
    const LiquidSurface::StripGeometry& body = lava->GetBody();
    const float before = surface.GetCoords()[4].y;
    lava->GraphicUpdate(5000);
    lava->GraphicUpdate(5500);
    M().water->SetWaterLevel(30.0f);
    lava->Draw(draw.Action(), lava->GetNode());
    const float u0 = lava->GetTextureScroll();
    EXPECT_NE(surface.GetCoords()[4].y, before);
    EXPECT_EQ(surface.GetCoords()[4].y, 45.0f + 4.0f + lava->GetHeights()[1]);
    EXPECT_EQ(surface.GetTexCoords()[0].x, u0);
    EXPECT_EQ(body.GetCoords()[66 * 7 + 2].y, 45.0f) << "the top band at the level of the update";
    EXPECT_EQ(body.GetTexCoords()[0].x, u0);
    lava->BuildBodyStrip();
    EXPECT_EQ(body.GetCoords()[66 * 7 + 2].y, 30.0f);
    M().tasks->RemoveChild(M().water.Get(), lava);
  }
}

// The shape table: blend factors and the address mode of every surface shape.
TEST_F(SurfaceTest, EachShapeHasItsBlendFactorsAndAddressMode) {
  PCWater* water = Make<PCWater>(CLSID_PCWater, "Island");
  PCLava* lava = Make<PCLava>(CLSID_PCLava, "Lava");
  ASSERT_TRUE(water && lava);
  const struct {
    const LiquidSurface::SurfaceShape* shape;
    BlendFactor source, dest;
    AddressMode address;
  } cases[] = {
      {&water->GetShape(PCWater::kWaterFront), kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha, kAddressModeClamp},
      {&water->GetShape(PCWater::kWaterBack), kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha, kAddressModeClamp},
      {&water->GetShape(PCWater::kWaterTop1), kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha, kAddressModeClamp},
      {&water->GetShape(PCWater::kWaterMultiply), kBlendFactorZero, kBlendFactorSrcColor, kAddressModeClamp},
      {&lava->GetShape(PCLava::kLavaBase), kBlendFactorOne, kBlendFactorZero, kAddressModeRepeat},
      {&lava->GetShape(PCLava::kLavaGradientTop), kBlendFactorOne, kBlendFactorZero, kAddressModeRepeat}};
  for (const auto& c : cases) {
    ASSERT_TRUE(c.shape->IsMade()) << c.shape->GetName();
    auto* shader = XSCast<XSimpleShader>(c.shape->Get()->GetShader());
    ASSERT_NE(shader, nullptr);
    auto* blend = static_cast<XBlendModeGL*>(shader->m_Attributes[shader->FindAttribute(XBlendModeGL::StaticClass())]);
    EXPECT_EQ(blend->GetSourceFactor(), c.source) << c.shape->GetName();
    EXPECT_EQ(blend->GetDestFactor(), c.dest) << c.shape->GetName();
    auto* write =
        static_cast<XZBufferWriteEnable*>(shader->m_Attributes[shader->FindAttribute(XZBufferWriteEnable::StaticClass())]);
    auto* test = static_cast<XDepthTest*>(shader->m_Attributes[shader->FindAttribute(XDepthTest::StaticClass())]);
    EXPECT_FALSE(write->GetEnable());
    EXPECT_FALSE(test->GetEnable());
    auto* texture = XSCast<XOglTextureMap>(shader->m_TextureStages[0]);
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->GetTexture(), nullptr) << "the bitmap's image";
    EXPECT_TRUE(texture->GetEnable()) << c.shape->GetName() << ": a stage switched off draws the surface untextured";
    EXPECT_EQ(texture->GetAddressModeS(), c.address);
    EXPECT_EQ(texture->GetAddressModeT(), c.address);
  }
}

TEST_F(SurfaceTest, TheWaterDrawsFrontAndBackWithBlendingOffOnImageFileLandscapesOnly) {
  PCWater* water = Make<PCWater>(CLSID_PCWater, "Island");
  ASSERT_NE(water, nullptr);
  LiquidTest::RecordingDraw draw;
  draw.Name(water->GetShape(PCWater::kWaterFront).Get(), "WaterFront");
  draw.Name(water->GetShape(PCWater::kWaterBack).Get(), "WaterBack");
  draw.Name(water->GetShape(PCWater::kWaterTop1).Get(), "WaterTop1");
  draw.Name(water->GetShape(PCWater::kWaterMultiply).Get(), "WaterMultiply");
  draw.Name(water->GetBody().Get(), "body");
  draw.Name(water->GetSurface().Get(), "surface");
  // The node handler resets the state with a plain shape first; then the water draws.
  const struct {
    LandRefType type;
    std::vector<std::string> front;
  } cases[] = {
      {kLandRefType_FixedRand, {"apply plain", "apply WaterFront", "draw body", "apply WaterTop1", "draw surface"}},
      {kLandRefType_ImageFile,
       {"apply plain", "apply WaterFront", "blend off", "draw body", "apply WaterTop1", "blend off", "draw surface"}}};
  ZelPtr<LandRefData> land(static_cast<LandRefData*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_LandRefData))));
  M().game->SetLandRef(land.Get());
  for (const auto& c : cases) {
    land->SetLandscapeType(c.type);
    CustomDraw::DrawNode(draw.Action(), water->GetNode());
    EXPECT_EQ(draw.Take(), c.front) << c.type;
  }
  // Any other node is the back.
  water->Draw(draw.Action(), nullptr);
  EXPECT_EQ(draw.Take(), (std::vector<std::string>{"apply WaterBack", "draw body"}));
}

TEST_F(SurfaceTest, TheLavaDrawsNothingOnAHighEndDeviceUntilTheLandIsMade) {
  PCLava* lava = Make<PCLava>(CLSID_PCLava, "Lava");
  ASSERT_NE(lava, nullptr);
  LiquidTest::RecordingDraw draw;
  draw.Name(lava->GetShape(PCLava::kLavaBase).Get(), "LavaBase");
  draw.Name(lava->GetShape(PCLava::kLavaGradientTop).Get(), "LavaGradientTop");
  draw.Name(lava->GetBody().Get(), "body");
  draw.Name(lava->GetSurface().Get(), "surface");
  const std::vector<std::string> all = {"apply LavaBase", "draw body", "apply LavaGradientTop", "draw surface"};
  // Without a generator it draws (after the node handler's reset).
  CustomDraw::DrawNode(draw.Action(), lava->GetNode());
  std::vector<std::string> viaNode = {"apply plain"};
  viaNode.insert(viaNode.end(), all.begin(), all.end());
  EXPECT_EQ(draw.Take(), viaNode);
  // A generator still at work: a high-end device waits for the land before it draws lava.
  {
    RandomLandscape generator;
    ASSERT_NE(generator.GetState(), static_cast<uint32_t>(RandomLandscape::kFinished));
    lava->Draw(draw.Action(), lava->GetNode());
    EXPECT_EQ(draw.Take(), CommonGameData::IsHighEndDevice() ? std::vector<std::string>{} : all);
  }
  lava->Draw(draw.Action(), lava->GetNode());
  EXPECT_EQ(draw.Take(), all);
}

TEST_F(SurfaceTest, AMissingBitmapLeavesItsPartUndrawnAndAnUnknownThemeNamesNone) {
  // "Medieval" has no water bitmaps here; a theme the list does not know names nothing.
  for (const char* theme : {"Medieval", "../../Island"}) {
    PCWater* water = Make<PCWater>(CLSID_PCWater, theme);
    ASSERT_NE(water, nullptr);
    EXPECT_FALSE(water->GetShape(PCWater::kWaterFront).IsMade()) << theme;
    LiquidTest::RecordingDraw draw;
    water->RenderWaterFront(draw.Action());
    water->RenderWaterBack(draw.Action());
    EXPECT_TRUE(draw.Take().empty()) << theme;
    EXPECT_EQ(water->GetSurface().GetCount(), 130u) << "the waves still move";
    M().tasks->RemoveChild(M().water.Get(), water);
  }
}

}  // namespace
