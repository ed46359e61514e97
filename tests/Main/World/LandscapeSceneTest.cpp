// The landscape's scene side: the "NewLandscape" resource's two creators, the image node that
// Create hangs into the landscape scene group with one strip per tile, its renewal and removal,
// the draw callback the renderer calls for the image node, and the view the callback works out
// from the camera's matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Landscape/ILandscapeTextureUploader.h"
#include "Landscape/iPhoneLandscape.h"
#include "LiquidTestSupport.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "XCtr/XActionBase.h"
#include "XMath/XBoundSphere.h"
#include "XMath/XMatrix4.h"
#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XConstColorSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XDrawAction.h"
#include "XS/XGroup.h"
#include "XS/XInteriorNode.h"
#include "XS/XSEnums.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTransform.h"
#include "XS/XTriangleStripSet.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XCustomInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmBundleWriter.h"

namespace {

constexpr const char* kBundle = "bundles:/LandscapeScene.bdl";

// Records what the draw asks of the renderer, in order, into the draw's log.
class LoggingUploader : public ILandscapeTextureUploader {
 public:
  void BeginTiles(float, float, float) override { LiquidTest::RecordingDraw::log().push_back("begin"); }
  uint32_t GenerateTexture() override { return ++names; }
  void UploadTile(uint32_t name, const uint8_t*) override {
    LiquidTest::RecordingDraw::log().push_back("upload " + std::to_string(name));
  }
  void BindTexture(uint32_t name) override { LiquidTest::RecordingDraw::log().push_back("bind " + std::to_string(name)); }
  void DrawTile(uint32_t, float, float, float, float) override {}
  void EndTiles() override { LiquidTest::RecordingDraw::log().push_back("end"); }
  uint32_t names = 0;
};

TEST(LandscapeSceneTest, TheCreatorsTakeOnlyCustomResources) {
  ZelPtr<XMeshDescriptor> mesh = XrmTest::MakeDescriptor<XMeshDescriptor>("NotCustom");
  EXPECT_EQ(iPhoneLandscape::BuildDescriptorGraph(nullptr), ZEL_E_INVALIDARG);
  EXPECT_EQ(iPhoneLandscape::BuildDescriptorGraph(mesh.Get()), ZEL_E_INVALIDARG);
  EXPECT_EQ(iPhoneLandscape::BuildInstanceGraph(nullptr), ZEL_E_INVALIDARG);
  EXPECT_EQ(iPhoneLandscape::GetSceneGroup(), nullptr) << "a refused instance makes no group";
  ZelPtr<XCustomDescriptor> custom = XrmTest::MakeDescriptor<XCustomDescriptor>("Custom");
  ASSERT_EQ(iPhoneLandscape::BuildDescriptorGraph(custom.Get()), ZEL_OK);
  ASSERT_NE(custom->GetTemplate(), nullptr);
  EXPECT_EQ(custom->GetTemplate()->GetClass(), XInteriorNode::StaticClass());
}

// The "NewLandscape" resource loaded with the two creators bound, as the application binds them.
class LandscapeScene : public ::testing::Test {
 protected:
  void SetUp() override {
    XrmTest::SizePools(VunksGetSettingsTable());
    XrmTest::StringTables tables;
    tables.callbacks = {"LandscapeCreate", "LandscapeInstance"};
    ASSERT_EQ(XrmTest::LoadStringTables(tables), ZEL_OK);
    XGraphicalResourceManager* grm = XrmTest::Grm();
    grm->SetCallbackFunction("LandscapeCreate", &iPhoneLandscape::BuildDescriptorGraph);
    grm->SetCallbackFunction("LandscapeInstance", &iPhoneLandscape::BuildInstanceGraph);
    ZelPtr<XCustomDescriptor> d = XrmTest::MakeDescriptor<XCustomDescriptor>("NewLandscape");
    d->SetInitCallbackIndex(0);
    d->SetInitInstCallbackIndex(1);
    ASSERT_EQ(XrmTest::LoadBundle(kBundle, {d.Get()}), ZEL_OK);
    land = std::make_unique<iPhoneLandscape>();
    land->SetScale(BaseLandscape::kMatchScale);
  }
  void TearDown() override {
    land.reset();
    iPhoneLandscape::SetTextureUploader(nullptr);
    EXPECT_EQ(XrmTest::Grm()->UnloadBundle(kBundle), ZEL_OK);
  }
  // How often the node is a child of the landscape scene group.
  static uint32_t TimesInGroup(XContainer* node) {
    XGroup* group = iPhoneLandscape::GetSceneGroup();
    uint32_t n = 0;
    for (uint32_t i = 0; group && i < group->m_Children.GetCount(); ++i) n += group->m_Children[i] == node ? 1 : 0;
    return n;
  }
  static XTriangleStripSet* Strip(XPCBitmapLandscape* node, uint32_t tile) {
    return static_cast<XTriangleStripSet*>(node->m_GeometryChunks[tile]);
  }

  std::unique_ptr<iPhoneLandscape> land;
};

TEST_F(LandscapeScene, CreateHangsTheImageNodeIntoTheSceneGroupWithOneStripPerTile) {
  ASSERT_TRUE(land->Create(256, 256, true));  // 2 x 2 tiles
  auto* resource = dynamic_cast<XCustomInstance*>(land->GetLevelResource());
  ASSERT_NE(resource, nullptr);
  XGroup* group = iPhoneLandscape::GetSceneGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(resource->GetContent(), group) << "the instance shows the landscape scene group";
  EXPECT_EQ(group->GetCore(), iPhoneLandscape::GetSceneTransform());
  XPCBitmapLandscape* node = land->GetImageNode();
  EXPECT_EQ(group->m_Children.GetCount(), 1u);
  EXPECT_EQ(TimesInGroup(node), 1u);
  // Bounds around the box of +-1e8, kept as they are, so that the land is never culled.
  EXPECT_NEAR(node->GetBounds()->Radius, 1.0e8f * std::sqrt(3.0f), 1.0e3f);
  EXPECT_EQ(node->GetBoundMode(), kUpdateModeStatic);

  // Row by row from the top: tile 1 is the top right one, tile 2 the bottom left one.
  ASSERT_EQ(node->m_GeometryChunks.GetCount(), 4u);
  const float t = 128.0f * land->GetWorldPerPixelX(), top = land->GetWorldHeight();
  const struct {
    uint32_t tile;
    float x0, yB, x1, yT;
  } tiles[] = {{0, 0, top - t, t, top}, {1, t, top - t, 2 * t, top}, {2, 0, top - 2 * t, t, top - t},
               {3, t, top - 2 * t, 2 * t, top - t}};
  const XCoord2f uvs[6] = {{0, 1}, {0, 1}, {0, 0}, {1, 1}, {1, 0}, {1, 1}};
  for (const auto& c : tiles) {
    XTriangleStripSet* strip = Strip(node, c.tile);
    ASSERT_EQ(strip->GetPrimitiveCount(), 1u);
    ASSERT_EQ(strip->m_StripLength.GetCount(), 1u);
    EXPECT_EQ(strip->m_StripLength[0], 6u);
    const XCoord3f* v = static_cast<XCoord3fSet*>(strip->GetCoordSet())->m_Coord.GetData();
    ASSERT_EQ(static_cast<XCoord3fSet*>(strip->GetCoordSet())->m_Coord.GetCount(), 6u);
    const XCoord3f want[6] = {{c.x0, c.yB, 0}, {c.x0, c.yB, 0}, {c.x0, c.yT, 0},
                              {c.x1, c.yB, 0}, {c.x1, c.yT, 0}, {c.x1, c.yT, 0}};
    for (int i = 0; i < 6; ++i) {
      EXPECT_FLOAT_EQ(v[i].x, want[i].x) << c.tile << " " << i;
      EXPECT_FLOAT_EQ(v[i].y, want[i].y) << c.tile << " " << i;
      EXPECT_EQ(v[i].z, 0.0f);
    }
    // One texture-coordinate set and one white colour shared by every strip.
    EXPECT_EQ(strip->GetTexCoordSet(), Strip(node, 0)->GetTexCoordSet());
    EXPECT_EQ(strip->GetColorSet(), Strip(node, 0)->GetColorSet());
  }
  const auto* uvSet = static_cast<XTexCoord2fSet*>(Strip(node, 0)->GetTexCoordSet());
  ASSERT_EQ(uvSet->m_TexCoord.GetCount(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(uvSet->m_TexCoord[i].x, uvs[i].x) << i;
    EXPECT_EQ(uvSet->m_TexCoord[i].y, uvs[i].y) << i;
  }
  const XColor4f* white = static_cast<XConstColorSet*>(Strip(node, 0)->GetColorSet())->GetColor();
  EXPECT_EQ(white->r + white->g + white->b + white->a, 4.0f);
  // The tiles' render state: source-alpha blending, alpha test greater than 0.1.
  ASSERT_NE(land->GetGeometryShape(), nullptr);
  auto* shader = static_cast<XSimpleShader*>(land->GetGeometryShape()->GetShader());
  ASSERT_NE(shader, nullptr);
  const uint32_t b = shader->FindAttribute(XBlendModeGL::StaticClass());
  const uint32_t a = shader->FindAttribute(XAlphaTest::StaticClass());
  ASSERT_LT(b, shader->m_Attributes.GetCount());
  ASSERT_LT(a, shader->m_Attributes.GetCount());
  auto* blend = static_cast<XBlendModeGL*>(shader->m_Attributes[b]);
  auto* alpha = static_cast<XAlphaTest*>(shader->m_Attributes[a]);
  EXPECT_EQ(blend->GetSourceFactor(), kBlendFactorSrcAlpha);
  EXPECT_EQ(blend->GetDestFactor(), kBlendFactorOneMinusSrcAlpha);
  EXPECT_TRUE(alpha->GetEnable());
  EXPECT_EQ(alpha->GetCompareFunction(), kCompareFunctionGreater);
  EXPECT_FLOAT_EQ(alpha->GetRefValue(), 0.1f);
}

TEST_F(LandscapeScene, ARecreatedLandReplacesItsNodeInTheGroupAndTheEndLetsTheGroupGo) {
  ASSERT_TRUE(land->Create(256, 128, true));
  IXResourceInstance* resource = land->GetLevelResource();
  XPCBitmapLandscape* first = land->GetImageNode();
  ZelPtr<XPCBitmapLandscape> keep(first);
  // The same size again reuses everything.
  ASSERT_TRUE(land->Create(256, 128, false));
  EXPECT_EQ(land->GetImageNode(), first);
  EXPECT_EQ(TimesInGroup(first), 1u);
  EXPECT_EQ(first->m_GeometryChunks.GetCount(), 2u);
  // Another size: the old node leaves the group, the new one is in it once, the level
  // resource stays.
  ASSERT_TRUE(land->Create(128, 128, true));
  EXPECT_EQ(land->GetLevelResource(), resource);
  EXPECT_EQ(TimesInGroup(first), 0u);
  EXPECT_EQ(TimesInGroup(land->GetImageNode()), 1u);
  EXPECT_EQ(iPhoneLandscape::GetSceneGroup()->m_Children.GetCount(), 1u);
  EXPECT_EQ(land->GetImageNode()->m_GeometryChunks.GetCount(), 1u);
  land->FreeAll();
  EXPECT_EQ(iPhoneLandscape::GetSceneGroup()->m_Children.GetCount(), 0u);
  land.reset();
  EXPECT_EQ(iPhoneLandscape::GetSceneGroup(), nullptr);
  EXPECT_EQ(iPhoneLandscape::GetSceneTransform(), nullptr);
}

TEST_F(LandscapeScene, WithoutTheResourceTheLandStillWorksUndrawn) {
  ASSERT_EQ(XrmTest::Grm()->UnloadBundle(kBundle), ZEL_OK);
  ASSERT_TRUE(land->Create(256, 128, true));
  EXPECT_EQ(land->GetLevelResource(), nullptr);
  EXPECT_EQ(iPhoneLandscape::GetSceneGroup(), nullptr);
  EXPECT_TRUE(land->HasMask());
  EXPECT_EQ(land->GetImageNode()->m_GeometryChunks.GetCount(), 2u);
  land->FillRect(0, 64, 256, 64, 0xFF406080u);
  land->RebuildMask(false);
  EXPECT_TRUE(land->IsLandAtPixel(10, 100));
  land.reset();
  ZelPtr<XCustomDescriptor> d = XrmTest::MakeDescriptor<XCustomDescriptor>("NewLandscape");
  d->SetInitCallbackIndex(0);
  d->SetInitInstCallbackIndex(1);
  ASSERT_EQ(XrmTest::LoadBundle(kBundle, {d.Get()}), ZEL_OK);
}

// The renderer reaches the land through the handler bound to the image node's class: the
// transform goes to the origin at scale 1, the render state comes first, then every tile's
// texture (uploaded when new or changed, bound otherwise) and its strip.
TEST_F(LandscapeScene, TheDrawActionCallsTheLandBackForItsImageNode) {
  ASSERT_TRUE(land->Create(256, 128, true));
  LoggingUploader uploader;
  iPhoneLandscape::SetTextureUploader(&uploader);
  LiquidTest::RecordingDraw draw;
  XActionBase* action = draw.Action();
  XPCBitmapLandscape* node = land->GetImageNode();
  draw.Name(land->GetGeometryShape(), "state");
  draw.Name(Strip(node, 0), "tile0");
  draw.Name(Strip(node, 1), "tile1");
  ASSERT_EQ(iPhoneLandscape::RegisterDrawNode(dynamic_cast<IXDrawAction*>(action)), ZEL_OK);
  ASSERT_EQ(iPhoneLandscape::RegisterDrawNode(dynamic_cast<IXDrawAction*>(action)), ZEL_OK) << "bound again";
  EXPECT_EQ(iPhoneLandscape::RegisterDrawNode(nullptr), ZEL_E_INVALIDARG);
  action->RefreshHandlerTable();
  const XVector3 two{2.0f, 2.0f, 2.0f};
  iPhoneLandscape::GetSceneTransform()->SetScale(&two);

  ASSERT_EQ(action->CallHandler(node), ZEL_OK);
  EXPECT_EQ(draw.Take(), (std::vector<std::string>{"apply state", "begin", "upload 1", "draw tile0", "upload 2",
                                                    "draw tile1", "end"}));
  EXPECT_EQ(iPhoneLandscape::GetSceneTransform()->GetScale()->x, 1.0f);
  EXPECT_EQ(iPhoneLandscape::GetSceneTransform()->GetTranslate()->x, 0.0f);
  // Unchanged tiles are only bound; a changed one is uploaded again into its own texture.
  land->SetImagePixel(200, 5, 0xFF00FF00u);
  ASSERT_EQ(action->CallHandler(node), ZEL_OK);
  EXPECT_EQ(draw.Take(), (std::vector<std::string>{"apply state", "begin", "bind 1", "draw tile0", "upload 2",
                                                    "draw tile1", "end"}));
  // Another landscape's node (one no longer current) draws nothing.
  ZelPtr<XPCBitmapLandscape> stranger(
      static_cast<XPCBitmapLandscape*>(XPCBitmapLandscape::StaticClass()->CreateInstance()));
  ASSERT_EQ(action->CallHandler(stranger.Get()), ZEL_OK);
  EXPECT_EQ(draw.Take(), std::vector<std::string>{});
  // Hidden after its first draw: nothing.
  land->SetVisible(false);
  ASSERT_EQ(action->CallHandler(node), ZEL_OK);
  EXPECT_EQ(draw.Take(), std::vector<std::string>{});
}

// A camera at (cx, cy, d) looking down the z axis; an orthographic or a perspective projection
// (row vectors, as the engine keeps them). The view is the part of z = 0 it shows.
XMatrix4 ViewProjection(float cx, float cy, float d, bool perspective, float rx, float ry, float n, float f) {
  XMatrix4 view, projection{}, out;
  view.FromTranslation(-cx, -cy, -d);
  if (perspective) {
    projection.m11 = n / rx, projection.m22 = n / ry;
    projection.m33 = -(f + n) / (f - n), projection.m34 = -1.0f, projection.m43 = -2.0f * f * n / (f - n);
  } else {
    projection.m11 = 1.0f / rx, projection.m22 = 1.0f / ry;
    projection.m33 = -2.0f / (f - n), projection.m43 = -(f + n) / (f - n), projection.m44 = 1.0f;
  }
  out.Multiply(view, projection);
  return out;
}

TEST(LandscapeViewTest, TheViewIsWhereTheScreensCornersMeetTheLandsPlane) {
  const struct {
    const char* what;
    XMatrix4 m;
    bool found;
    iPhoneLandscape::ViewRect rect;
  } cases[] = {
      {"orthographic", ViewProjection(300, 200, 160, false, 100, 75, 1, 1000), true, {200, 125, 400, 275}},
      // Half the width and height at the near plane, times the distance over the near plane.
      {"perspective", ViewProjection(300, 200, 160, true, 0.5f, 0.375f, 1, 1000), true, {220, 140, 380, 260}},
      {"the plane behind the far plane", ViewProjection(300, 200, 2000, true, 0.5f, 0.375f, 1, 1000), false, {}},
      {"no inverse", XMatrix4{}, false, {}},
  };
  for (const auto& c : cases) {
    iPhoneLandscape::ViewRect r{};
    ASSERT_EQ(iPhoneLandscape::ViewRectFromMatrix(c.m, r), c.found) << c.what;
    if (!c.found) continue;
    EXPECT_NEAR(r.left, c.rect.left, 0.05f) << c.what;
    EXPECT_NEAR(r.bottom, c.rect.bottom, 0.05f) << c.what;
    EXPECT_NEAR(r.right, c.rect.right, 0.05f) << c.what;
    EXPECT_NEAR(r.top, c.rect.top, 0.05f) << c.what;
  }
}

}  // namespace
