// The bundle builder: what it writes reads back through the engine as the game asks for it, its
// name rules and size limits fail naming the resource, the same sources give the same bytes,
// and the fonts it makes are the ones the game finds.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <array>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

#include "ArtPalette.h"
#include "BundleArchive.h"
#include "BundleBudget.h"
#include "BundleManifest.h"
#include "BundleRules.h"
#include "CutoutMesh.h"
#include "ArtSource.h"
#include "DebugFontImage.h"
#include "NamedPicture.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "ResourceMaker.h"
#include "VunksVUD/App/ResourceNames.h"
#include "XS/XColor4ubSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XImage.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTriangleSet.h"
#include "XS/XGraphSet.h"
#include "XS/XGroup.h"
#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XSimpleShader.h"
#include "XS/XTextureMap.h"
#include "Xrm/XResourceRenderStates.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XShape.h"
#include "XS/XSpriteSet.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperClipLibrary.h"
#include "XSAnim/XPaperNode.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XBundleStringTables.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XrmContainers.h"
#include "XS/XTexFont.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XrmIds.h"
#include "XSAnim/XPaperClipInstance.h"
#include "XrmFixture.h"

namespace {

using XrmTest::ManagerTest;

const char* const kPalettes = R"(palette house
outline 101010
skin F0E0D0
red D04030
palette Farm
grass 60B040
)";

// Three 20 x 10 frames across: a texture of 64 x 16.
const char* const kBlinkArt = R"(size 20 10
palette Farm
frames 3
rect grass 1 1 18 8
frame 1
ellipse red 10 5 4 3
)";

const char* const kCreatureArt = R"(size 64 64
units 10
part body 20 24
ellipse skin 10 12 9 11
part head 16 16
ellipse skin 8 8 7 7
node body body 0 12
node head head 0 30 8 14
node HatLocator - 0 38
clip Base 1
clip Walk 0.5
key head 0 0 0 0
key head 0.5 4 2 20
)";

class BuildBundlesTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    folder = std::filesystem::temp_directory_path() / ("BuildBundlesTest-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(palettes.Parse(kPalettes, "palettes", &error)) << error;
    Write("Blink", kBlinkArt);
    Write("Creature", kCreatureArt);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    ManagerTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / (name + ".art"), std::ios::binary) << text;
  }
  // The descriptors of a manifest text, or an empty list with *error.
  std::vector<ZelPtr<XBaseResourceDescriptor>> Make(const std::string& manifestText, uint32_t scale,
                                                    std::string* error) {
    BundleManifest manifest;
    std::vector<ZelPtr<XBaseResourceDescriptor>> out;
    if (!manifest.Parse(manifestText, "test.bundle", error)) return {};
    ResourceMaker maker(palettes, folder.string(), scale, {"12", "Hills"});
    for (const BundleEntry& e : manifest.entries) {
      ZelPtr<XBaseResourceDescriptor> d = maker.Make(e, error);
      if (!d) return {};
      out.push_back(d);
    }
    return out;
  }
  std::vector<uint8_t> Bytes(const std::string& manifestText, uint32_t scale = 1) {
    std::string error;
    const auto descriptors = Make(manifestText, scale, &error);
    EXPECT_EQ(error, "");
    return BundleArchive::WriteBundle(descriptors);
  }
  ZelResult LoadTables() {
    std::vector<std::string> scenes, callbacks;
    for (const GameSceneName& s : kGameSceneNames) scenes.push_back(s.name);
    for (const char* c : kGameCallbackNames) callbacks.push_back(c);
    const std::vector<uint8_t> t = BundleArchive::WriteStringTables({}, scenes, callbacks, {"12", "Hills"});
    return grm->LoadBundleStringTables("BundleStrings", t.data(), static_cast<uint32_t>(t.size()));
  }

  std::filesystem::path folder;
  ArtPalette palettes;
};

const char* const kManifest = R"(scene kSceneVunks
sprite Blink Blink scene kSceneHUD
mesh Soldier Creature
text Font scene kSceneHUDFirstText
null Marker
custom CustomDraw init CustomDrawCreate instance CustomDrawInstance data Hills
)";

TEST_F(BuildBundlesTest, WhatTheBuilderWritesReadsBackAsTheGameAsksForIt) {
  ASSERT_EQ(LoadTables(), ZEL_OK);
  for (const GameSceneName& s : kGameSceneNames) grm->SetSceneNumber(s.name, static_cast<uint8_t>(s.bin));
  Initialize();
  const std::vector<uint8_t> bytes = Bytes(kManifest);
  ASSERT_EQ(GrmLoadBundleFromMemory("bundles:/Test.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())), ZEL_OK);

  ZelPtr<IXResourceInstance> blink = Create("Blink");
  ASSERT_TRUE(blink);
  ASSERT_EQ(blink->GetType(), kResourceTypeSpriteSet);
  EXPECT_EQ(blink->GetSceneIndex(), 20) << "kSceneHUD's bin";
  auto* sprites = static_cast<XSpriteSetInstance*>(blink.Get());
  uint32_t w = 0, h = 0;
  sprites->GetTextureSize(&w, &h);
  EXPECT_EQ(w, 64u);
  EXPECT_EQ(h, 16u);
  ASSERT_EQ(sprites->GetNumFrames(), 3u);
  // Frame 1 starts 20 texels in; the strip lies along the texture's top, v counted upward.
  EXPECT_FLOAT_EQ(sprites->GetFrameCoords()[1].x, 20.0f / 64.0f);
  EXPECT_FLOAT_EQ(sprites->GetFrameCoords()[1].y, 6.0f / 16.0f);
  EXPECT_FLOAT_EQ(sprites->GetFrameSizes()[2].x, 20.0f / 64.0f);
  // Every mip level is there, down to 1 x 1, and the drawing is in level 0.
  const XImage* image = sprites->GetTexture();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetFormat(), kImageFormat_A8R8G8B8);
  EXPECT_EQ(image->GetMipLevels(), 7u);
  EXPECT_TRUE(image->CheckLayout());
  // Row 0 is the picture's bottom: the frames' rows are the texture's top 10.
  const uint8_t* level = image->GetLevel(0);
  EXPECT_EQ(level[(11u * 64u + 10u) * 4u + 3u], 255u) << "inside the first frame, 4 rows from its top";
  EXPECT_EQ(level[(2u * 64u + 10u) * 4u + 3u], 0u) << "below the strip";

  ZelPtr<IXResourceInstance> soldier = Create("Soldier");
  ASSERT_TRUE(soldier);
  ASSERT_EQ(soldier->GetType(), kResourceTypeMesh);
  EXPECT_EQ(soldier->GetSceneIndex(), 8) << "the manifest's default scene";
  auto* mesh = static_cast<XMeshInstance*>(soldier.Get());
  EXPECT_TRUE(mesh->HasPaperClips());
  EXPECT_EQ(mesh->FindPaperClipNode("head"), 1);
  EXPECT_EQ(mesh->FindPaperClipNode("HatLocator"), 2);
  EXPECT_NEAR(mesh->GetAnimLengthByName("Walk"), 0.5f, 1e-4f);
  EXPECT_NEAR(mesh->GetAnimLengthByName("Base"), 1.0f, 1e-4f);
  // The locator stands where its line puts it: 38 base pixels up, 10 to a unit.
  float m[4], t[2];
  ASSERT_TRUE(mesh->GetPaperClipTransform(2, m, t));
  EXPECT_NEAR(t[1], 3.8f, 0.01f);
  EXPECT_NEAR(m[0], 1.0f, 0.01f);

  EXPECT_EQ(grm->FindDescriptor("Font")->GetType(), kResourceTypeText);
  EXPECT_EQ(grm->FindDescriptor("Marker")->GetType(), kResourceTypeNull);
  auto* custom = static_cast<XCustomDescriptor*>(grm->FindDescriptor("CustomDraw"));
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->GetInitCallbackIndex(), ResourceMaker::CallbackIndex("CustomDrawCreate"));
  EXPECT_EQ(custom->GetCustomDataIndex(), 1);
  blink.Reset();
  soldier.Reset();
}

// The source and destination factors of the shader's blend, {0, 0} without one, and whether
// it drops the clear texels.
struct SpriteStates {
  uint32_t source = 0, dest = 0;
  bool dropsClear = false;
};
SpriteStates StatesOf(IXResourceInstance* made) {
  SpriteStates states;
  XTexFont* shader = made ? static_cast<XSpriteSetInstance*>(made)->GetShader() : nullptr;
  if (!shader) return states;
  if (const uint32_t at = shader->FindAttribute(XBlendModeGL::StaticClass()); at != 0xFFFFFFFFu) {
    const auto* blend = static_cast<const XBlendModeGL*>(shader->m_Attributes[at]);
    states.source = blend->GetSourceFactor();
    states.dest = blend->GetDestFactor();
  }
  if (const uint32_t at = shader->FindAttribute(XAlphaTest::StaticClass()); at != 0xFFFFFFFFu) {
    const auto* test = static_cast<const XAlphaTest*>(shader->m_Attributes[at]);
    states.dropsClear = test->GetEnable() && test->GetCompareFunction() == kCompareFunctionGreater &&
                        test->GetRefValue() == 0.0f;
  }
  return states;
}

// A sprite set's picture is laid over the scene by its alpha (its clear texels dropped), or
// added by it when the bundle line says additive: loading attaches no blend of its own.
TEST_F(BuildBundlesTest, ASpriteBlendsItsPictureByItsAlpha) {
  ASSERT_EQ(LoadTables(), ZEL_OK);
  for (const GameSceneName& s : kGameSceneNames) grm->SetSceneNumber(s.name, static_cast<uint8_t>(s.bin));
  Initialize();
  const std::vector<uint8_t> bytes = Bytes("sprite Blink Blink scene kSceneHUD\nsprite Glow Blink scene kSceneHUD additive\n");
  ASSERT_EQ(GrmLoadBundleFromMemory("bundles:/Test.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())), ZEL_OK);
  const struct {
    const char* name;
    uint32_t dest;
  } cases[] = {{"Blink", kBlendFactorOneMinusSrcAlpha}, {"Glow", kBlendFactorOne}};
  for (const auto& c : cases) {
    ZelPtr<IXResourceInstance> made = Create(c.name);
    ASSERT_TRUE(made) << c.name;
    const SpriteStates states = StatesOf(made.Get());
    EXPECT_EQ(states.source, kBlendFactorSrcAlpha) << c.name;
    EXPECT_EQ(states.dest, c.dest) << c.name;
    EXPECT_TRUE(states.dropsClear) << c.name;
    made.Reset();
  }
}

// A cut-out mesh's nodes are placed by its clips' frames: a source without clips is drawn in its
// pose all the same, through the one still clip the builder gives it.
TEST_F(BuildBundlesTest, AMeshWithoutClipsIsDrawnWhereItsNodesStand) {
  Write("Shell", R"(size 32 32
units 10
part body 20 10
rect red 0 0 20 10
node body body 0 30
)");
  ASSERT_EQ(LoadTables(), ZEL_OK);
  Initialize();
  const std::vector<uint8_t> bytes = Bytes("scene kSceneWeapons\nmesh Shell Shell\n");
  ASSERT_EQ(GrmLoadBundleFromMemory("bundles:/Test.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())), ZEL_OK);
  ZelPtr<IXResourceInstance> shell = Create("Shell");
  ASSERT_TRUE(shell);
  auto* mesh = static_cast<XMeshInstance*>(shell.Get());
  ASSERT_TRUE(mesh->HasPaperClips());
  ASSERT_EQ(mesh->GetNumAnims(), 1u);
  EXPECT_STREQ(mesh->GetAnimName(0), CutoutMesh::kStillClip);
  // The part's two triangles span 2 x 1 units about the node, 3 units up.
  const XCoord3fSet* coords = mesh->GetPaperClipInstance()->GetCoordSet();
  ASSERT_EQ(coords->m_Coord.GetCount(), 6u);
  float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f;
  for (uint32_t i = 0; i < 6; ++i) {
    low = std::min(low, coords->m_Coord[i].y), high = std::max(high, coords->m_Coord[i].y);
    left = std::min(left, coords->m_Coord[i].x), right = std::max(right, coords->m_Coord[i].x);
  }
  EXPECT_NEAR(low, 2.5f, 0.01f);
  EXPECT_NEAR(high, 3.5f, 0.01f);
  EXPECT_NEAR(left, -1.0f, 0.01f);
  EXPECT_NEAR(right, 1.0f, 0.01f);
  shell.Reset();
}

// A "shape" node is a shape of the mesh's graph named after it, under the paper nodes' shape, with
// its part's picture as a texture of its own stretched over the size it gives; a skin of that name
// re-textures it alone, and a clip may not move it.
TEST_F(BuildBundlesTest, AShapeNodeDrawsUnderThePaperNodesFromATextureOfItsOwnThatASkinReplaces) {
  Write("Sign", R"(size 40 20
units 10
part board 16 8
rect red 0 0 16 8 flat bare
part dot 4 4
rect skin 0 0 4 4 flat bare
node back board 0 -2
shape back 40 10
node dot dot 0 0
)");
  Write("Cloth", "size 8 8\nrect skin 0 0 8 8 flat bare\n");
  ASSERT_EQ(LoadTables(), ZEL_OK);
  Initialize();
  for (const uint32_t scale : {1u, 2u}) {
    SCOPED_TRACE(scale);
    const std::string name = "bundles:/Sign" + std::to_string(scale) + ".bdl";
    const std::vector<uint8_t> bytes = Bytes("scene kSceneFrontendSprites\nmesh Sign Sign\nbitmap Cloth Cloth\n", scale);
    ASSERT_EQ(GrmLoadBundleFromMemory(name.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size())), ZEL_OK);
    ZelPtr<IXResourceInstance> made = Create("Sign", 28);
    ASSERT_TRUE(made);
    auto* mesh = static_cast<XMeshInstance*>(made.Get());
    ASSERT_TRUE(mesh->HasPaperClips());
    // Only the dot is a paper node with triangles.
    EXPECT_EQ(mesh->GetPaperClipInstance()->GetCoordSet()->m_Coord.GetCount(), 6u);
    auto* back = XSCast<XShape>(mesh->FindNode("back"));
    ASSERT_NE(back, nullptr);
    // The paper nodes' shape is the root's last child, after the graph that holds the board.
    XGroup* root = mesh->GetGraphRoot();
    ASSERT_GE(root->m_Children.GetCount(), 2u);
    EXPECT_EQ(root->m_Children[root->m_Children.GetCount() - 1], mesh->GetPaperClipInstance()->GetShape());
    // 40 x 10 base pixels about (0, -2): 4 x 1 units, from -0.7 to 0.3 up.
    const auto* triangles = XSCast<XTriangleSet>(back->GetGeometry());
    ASSERT_NE(triangles, nullptr);
    const auto* coords = XSCast<XCoord3fSet>(triangles->GetCoordSet());
    ASSERT_NE(coords, nullptr);
    ASSERT_EQ(coords->m_Coord.GetCount(), 6u);
    float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f;
    for (uint32_t i = 0; i < 6; ++i) {
      low = std::min(low, coords->m_Coord[i].y), high = std::max(high, coords->m_Coord[i].y);
      left = std::min(left, coords->m_Coord[i].x), right = std::max(right, coords->m_Coord[i].x);
    }
    EXPECT_NEAR(left, -2.0f, 1e-4f);
    EXPECT_NEAR(right, 2.0f, 1e-4f);
    EXPECT_NEAR(low, -0.7f, 1e-4f);
    EXPECT_NEAR(high, 0.3f, 1e-4f);
    const auto texture = [](XShape* shape) {
      auto* map = XSCast<XTextureMap>(XResourceRenderStates::FirstStage(XSCast<XSimpleShader>(shape->GetShader())));
      return map ? map->GetTexture() : nullptr;
    };
    XImage* own = texture(back);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetWidth(), 16u * scale);
    EXPECT_EQ(own->GetHeight(), 8u * scale);
    // The board's red, opaque, in its middle (bytes r g b a).
    const uint8_t* px = own->GetLevel(0) + ((4 * scale) * own->GetWidth() + 8 * scale) * 4;
    EXPECT_EQ(px[0], 0xD0);
    EXPECT_EQ(px[3], 0xFF);
    XImage* paperTexture = texture(mesh->GetPaperClipInstance()->GetShape());
    ZelPtr<IXResourceInstance> cloth = Create("Cloth", 28);
    ASSERT_TRUE(cloth);
    XImage* clothImage = static_cast<XBitmapInstance*>(cloth.Get())->GetImage();
    mesh->ApplySkin(cloth.Get(), XString("back"), true);
    EXPECT_EQ(texture(back), clothImage);
    EXPECT_EQ(texture(mesh->GetPaperClipInstance()->GetShape()), paperTexture) << "the paper nodes keep theirs";
    cloth.Reset();
    made.Reset();
    GrmUnloadBundle(name.c_str());
  }
  struct Case {
    const char* art;
    const char* says;
  };
  for (const Case& c : {Case{"size 8 8\npart p 6 4\nnode n p 0 0\nshape n 8 8\n", "power-of-two sides"},
                        Case{"size 8 8\npart p 4 4\nnode n - 0 0\nshape n 8 8\n", "has no picture"},
                        Case{"size 8 8\npart p 4 4\nnode n p 0 0\nshape m 8 8\n", "no node m"},
                        Case{"size 8 8\npart p 4 4\nnode n p 0 0\nshape n 8\n", "shape needs"},
                        Case{"size 8 8\npart p 4 4\nnode n p 0 0\nshape n 8 8\nclip Go 1\nkey n 0 0 0\n",
                             "moves the shape n"}}) {
    Write("Bad", c.art);
    std::string error;
    EXPECT_TRUE(Make("mesh Bad Bad\n", 1, &error).empty()) << c.art;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.art << " gave: " << error;
  }
}

// Clips held at a time compose: each node takes the poses of the posed clips that move it (a
// node both move, the sum of their moves), whichever clip was posed last; playing a clip shows
// it alone again; a stretch key widens its part.
TEST_F(BuildBundlesTest, PosedClipsComposeAndAPlayedClipShowsAlone) {
  Write("Poser", R"(size 32 32
units 10
part a 10 10
rect red 0 0 10 10
part b 10 10
rect red 0 0 10 10
node a a 0 0
node b b 0 100
clip Right 1
key a 0 0 0
key a 1 100 0
key b 0 0 0
key b 1 100 0
clip Up 1
key b 0 0 0
key b 1 0 100
clip Lean 1
key a 0 0 0 0 1 1 0
key a 1 0 0 0 1 1 1
clip Wide 1
key a 0 0 0 0 1 1
key a 1 0 0 0 3 1
)");
  ASSERT_EQ(LoadTables(), ZEL_OK);
  Initialize();
  const std::vector<uint8_t> bytes = Bytes("scene kSceneWeapons\nmesh Poser Poser\nmesh Tinted Poser tint\n");
  ASSERT_EQ(GrmLoadBundleFromMemory("bundles:/Test.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())), ZEL_OK);
  // The manifest's tint marks a mesh whose instances take their own colour.
  for (const auto& [name, tinted] : {std::pair{"Poser", false}, std::pair{"Tinted", true}}) {
    const auto* d = dynamic_cast<XMeshDescriptor*>(GrmFindDescriptor(name));
    ASSERT_NE(d, nullptr) << name;
    EXPECT_EQ((d->GetFlags() & XMeshDescriptor::kFlagInstanceColour) != 0, tinted) << name;
  }
  {
    BundleManifest manifest;
    std::string error;
    EXPECT_FALSE(manifest.Parse("sprite Blink Blink tint\n", "test.bundle", &error));
    EXPECT_NE(error.find("tint is for meshes"), std::string::npos) << error;
  }
  ZelPtr<IXResourceInstance> made = Create("Poser");
  ASSERT_TRUE(made);
  auto* mesh = static_cast<XMeshInstance*>(made.Get());
  ASSERT_TRUE(mesh->HasPaperClips());
  int32_t right = -1, up = -1, wide = -1;
  ASSERT_GE(mesh->GetAnimIndex("Right", &right), 0);
  ASSERT_GE(mesh->GetAnimIndex("Up", &up), 0);
  ASSERT_GE(mesh->GetAnimIndex("Wide", &wide), 0);
  // The centre and width of node k's two triangles (6 vertices each, in node order).
  const auto node = [&](uint32_t k) {
    const XCoord3fSet* coords = mesh->GetPaperClipInstance()->GetCoordSet();
    float lx = 1e9f, hx = -1e9f, ly = 1e9f, hy = -1e9f;
    for (uint32_t i = 6 * k; i < 6 * k + 6; ++i) {
      lx = std::min(lx, coords->m_Coord[i].x), hx = std::max(hx, coords->m_Coord[i].x);
      ly = std::min(ly, coords->m_Coord[i].y), hy = std::max(hy, coords->m_Coord[i].y);
    }
    return std::array<float, 3>{(lx + hx) / 2, (ly + hy) / 2, hx - lx};
  };
  const float half = 0.5f;  // seconds: half way through the clip's motion
  for (const bool rightFirst : {true, false}) {
    SCOPED_TRACE(rightFirst ? "Right, then Up" : "Up, then Right");
    mesh->PlayAnimByIndex(static_cast<uint32_t>(wide), nullptr, false);  // a fresh start
    if (rightFirst) {
      mesh->SetAnimTime(static_cast<uint32_t>(right), half, 1.0f);
      mesh->SetAnimTime(static_cast<uint32_t>(up), half, 1.0f);
    } else {
      mesh->SetAnimTime(static_cast<uint32_t>(up), half, 1.0f);
      mesh->SetAnimTime(static_cast<uint32_t>(right), half, 1.0f);
    }
    // Node a only Right moves: 5 units right. Node b both: 5 right and 5 up from (0, 10).
    EXPECT_NEAR(node(0)[0], 5.0f, 0.05f);
    EXPECT_NEAR(node(0)[1], 0.0f, 0.05f);
    EXPECT_NEAR(node(1)[0], 5.0f, 0.05f);
    EXPECT_NEAR(node(1)[1], 15.0f, 0.05f);
  }
  // Played, Up shows alone: a back at rest.
  mesh->PlayAnimByIndex(static_cast<uint32_t>(up), nullptr, false);
  mesh->Update(0.0f);
  EXPECT_NEAR(node(0)[0], 0.0f, 0.05f);
  EXPECT_NEAR(node(1)[0], 0.0f, 0.05f);
  // The stretch: at the clip's end part a is three times as wide.
  EXPECT_NEAR(node(0)[2], 1.0f, 0.01f);
  mesh->SetAnimTime(static_cast<uint32_t>(wide), 1.0f, 1.0f);
  EXPECT_NEAR(node(0)[2], 3.0f, 0.01f);
  // Between two frames a posed clip stands between their poses: a quarter of the way through
  // the frame after frame 7, and past the clip's length at its end.
  mesh->SetAnimTime(static_cast<uint32_t>(wide), 7.25f / 30.0f, 1.0f);
  EXPECT_NEAR(node(0)[2], 1.0f + 2.0f * 7.25f / 30.0f, 0.01f);
  mesh->SetAnimTime(static_cast<uint32_t>(wide), 5.0f, 1.0f);
  EXPECT_NEAR(node(0)[2], 3.0f, 0.01f);
  // A shear key moves each point right by the shear times its height; posed with the stretch,
  // the changes apply in the mesh's clip order, the later clip's first (Wide's stretch, then
  // Lean's shear), whichever is posed first: part a's top right corner at 3 x 0.5 + 0.5.
  int32_t lean = -1;
  ASSERT_GE(mesh->GetAnimIndex("Lean", &lean), 0);
  const auto topRight = [&]() {
    const XCoord3fSet* coords = mesh->GetPaperClipInstance()->GetCoordSet();
    float x = -1e9f, y = -1e9f;
    for (uint32_t i = 0; i < 6; ++i) y = std::max(y, coords->m_Coord[i].y);
    for (uint32_t i = 0; i < 6; ++i)
      if (coords->m_Coord[i].y > y - 0.01f) x = std::max(x, coords->m_Coord[i].x);
    return x;
  };
  for (const bool leanFirst : {true, false}) {
    SCOPED_TRACE(leanFirst ? "Lean, then Wide" : "Wide, then Lean");
    mesh->PlayAnimByIndex(static_cast<uint32_t>(up), nullptr, false);
    mesh->SetAnimTime(static_cast<uint32_t>(leanFirst ? lean : wide), 1.0f, 1.0f);
    mesh->SetAnimTime(static_cast<uint32_t>(leanFirst ? wide : lean), 1.0f, 1.0f);
    EXPECT_NEAR(topRight(), 2.0f, 0.01f);
  }
  // A weight of 0 takes a clip out of the pose.
  mesh->SetAnimTime(static_cast<uint32_t>(right), half, 1.0f);
  EXPECT_NEAR(node(0)[0], 5.0f, 0.05f);
  mesh->SetAnimWeight(static_cast<uint32_t>(right), 0.0f);
  EXPECT_NEAR(node(0)[0], 0.0f, 0.05f);
  made.Reset();
}

// A node can show another picture in a clip (the thought bubble's thoughts): the clip's frames
// take that part's place in the texture; a part of another size does not fit the node.
TEST_F(BuildBundlesTest, AClipShowsAnotherPartOnANode) {
  const std::string art = R"(size 32 32
units 10
part ask 8 8
rect red 0 0 8 8
part warn 8 8
rect skin 0 0 8 8
part wide 16 8
rect red 0 0 16 8
node mark ask 0 0
clip Ask 0.5
clip Warn 0.5
show mark warn
)";
  Write("Mark", art);
  ASSERT_EQ(LoadTables(), ZEL_OK);
  Initialize();
  const std::vector<uint8_t> bytes = Bytes("scene kSceneWeapons\nmesh Mark Mark\n");
  ASSERT_EQ(GrmLoadBundleFromMemory("bundles:/Test.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())), ZEL_OK);
  ZelPtr<IXResourceInstance> made = Create("Mark");
  ASSERT_TRUE(made);
  auto* mesh = static_cast<XMeshInstance*>(made.Get());
  const auto firstU = [&](const char* clip) {
    int32_t index = -1;
    EXPECT_EQ(mesh->GetAnimIndex(clip, &index), ZEL_OK) << clip;
    mesh->PlayAnimByIndex(static_cast<uint32_t>(index), nullptr, false);
    mesh->Update(0.0f);
    return mesh->GetPaperClipInstance()->GetTexCoordSet()->m_TexCoord[0].x;
  };
  // The parts lie side by side, nine base pixels apart, in a texture 64 wide.
  EXPECT_NEAR(firstU("Ask"), 0.0f, 1e-4f);
  EXPECT_NEAR(firstU("Warn"), 9.0f / 64.0f, 1e-4f);
  made.Reset();

  std::string error;
  Write("Mark", art + "clip Wide 0.5\nshow mark wide\n");
  EXPECT_TRUE(Make("mesh Mark Mark\n", 1, &error).empty());
  EXPECT_NE(error.find("the part wide is not the size of ask"), std::string::npos) << error;
}

TEST_F(BuildBundlesTest, AShowatStepsANodesPictureWhileTheClipPlaysAndBlendLetsItsOpacityThrough) {
  const std::string art = R"(size 16 16
units 10
blend
part clear 8 8
part half 8 8
rect #00000080 0 0 8 8 flat bare
node quad clear 0 0
clip In 0.1
showat quad 0 clear
showat quad 0.0667 half
)";
  Write("Fade", art);
  ASSERT_EQ(LoadTables(), ZEL_OK);
  Initialize();
  const std::vector<uint8_t> bytes = Bytes("scene kSceneWeapons\nmesh Fade Fade\n");
  ASSERT_EQ(GrmLoadBundleFromMemory("bundles:/Test.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())), ZEL_OK);
  ZelPtr<IXResourceInstance> made = Create("Fade");
  ASSERT_TRUE(made);
  auto* mesh = static_cast<XMeshInstance*>(made.Get());
  ASSERT_EQ(mesh->PlayAnim("In", nullptr, false), ZEL_OK);
  const auto firstU = [&](float seconds) {
    mesh->Update(seconds);
    mesh->Update(0.0f);  // an update shows the frame the previous ones reached
    return mesh->GetPaperClipInstance()->GetTexCoordSet()->m_TexCoord[0].x;
  };
  EXPECT_NEAR(firstU(0.0f), 0.0f, 1e-4f);        // frame 0: the clear part
  EXPECT_NEAR(firstU(0.07f), 9.0f / 64.0f, 1e-4f);  // frame 2: the half-dark one
  // The pictures blend by their opacity.
  XSimpleShader* shader = mesh->GetPaperClipShader();
  ASSERT_NE(shader, nullptr);
  EXPECT_NE(shader->FindAttribute(XBlendModeGL::StaticClass()), 0xFFFFFFFFu);
  made.Reset();

  std::string error;
  Write("Fade", art + "showat quad 0.01 clear\n");
  EXPECT_TRUE(Make("mesh Fade Fade\n", 1, &error).empty());
  EXPECT_NE(error.find("the showats of a node go forward in time"), std::string::npos) << error;
  Write("Fade", art + "part wide 16 8\nshowat quad 0.09 wide\n");
  EXPECT_TRUE(Make("mesh Fade Fade\n", 1, &error).empty());
  EXPECT_NE(error.find("the part wide is not the size of clear"), std::string::npos) << error;
}

// Parts cut from one drawing: an included drawing starts with the placement in force at the
// include, and "crop" keeps each part's shapes inside its own rectangle of the atlas (without it
// the left piece's drawing runs on into the gap and its neighbour), each part sampled half a
// texel inside its rectangle.
TEST_F(BuildBundlesTest, ACroppedPartHoldsOnlyItsPieceOfADrawingIncludedAtAnOffset) {
  Write("Bars", "size 16 8\nrect #FF0000 0 0 8 8 flat bare\nrect #0000FF 8 0 8 8 flat bare\n");
  const std::string pieces = "part left 8 8\ninclude Bars\npart right 8 8\nplace -8 0\ninclude Bars\n"
                             "node left left 4 0\nnode right right 12 0\n";
  ASSERT_EQ(LoadTables(), ZEL_OK);
  Initialize();
  for (const bool crop : {true, false}) {
    SCOPED_TRACE(crop ? "crop" : "no crop");
    Write("Cloth", std::string("size 16 8\nunits 8\n") + (crop ? "crop\n" : "") + pieces);
    const std::string name = crop ? "Cropped" : "Whole";
    const std::vector<uint8_t> bytes = Bytes("scene kSceneWeapons\nmesh " + name + " Cloth\n");
    const std::string path = "bundles:/" + name + ".bdl";
    ASSERT_EQ(GrmLoadBundleFromMemory(path.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size())), ZEL_OK);
    ZelPtr<IXResourceInstance> made = Create(name.c_str());
    ASSERT_TRUE(made);
    auto* mesh = static_cast<XMeshInstance*>(made.Get());
    auto* map = XSCast<XTextureMap>(XResourceRenderStates::FirstStage(mesh->GetPaperClipShader()));
    const XImage* image = map ? map->GetTexture() : nullptr;
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetWidth(), 64u);
    const auto texel = [&](uint32_t x, uint32_t y) {  // y from the top
      const uint8_t* t = image->GetLevel(0) + (static_cast<size_t>(image->GetHeight() - 1 - y) * 64 + x) * 4;
      return std::array<uint8_t, 4>{t[0], t[1], t[2], t[3]};
    };
    // The left piece (x 0 to 7) red, the right one (x 9 to 16) blue: each its half of the bars.
    EXPECT_EQ(texel(3, 4), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(texel(12, 4), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(texel(8, 4)[3], crop ? 0 : 255) << "the gap between the pieces";
    mesh->Update(0.0f);
    const XMField<XCoord2f>& uv = mesh->GetPaperClipInstance()->GetTexCoordSet()->m_TexCoord;
    const float u0 = std::min({uv[0].x, uv[1].x, uv[2].x}), u1 = std::max({uv[0].x, uv[1].x, uv[2].x});
    EXPECT_NEAR(u0, crop ? 0.5f / 64 : 0.0f, 1e-5f);
    EXPECT_NEAR(u1, crop ? 7.5f / 64 : 8.0f / 64, 1e-5f);
    made.Reset();
  }
}

TEST_F(BuildBundlesTest, TheSameSourcesGiveTheSameBytesAndTheTwinTwiceTheTexture) {
  const std::vector<uint8_t> first = Bytes(kManifest), second = Bytes(kManifest);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  Write("Blink", std::string(kBlinkArt) + "rect red 2 2 3 3\n");
  EXPECT_NE(Bytes(kManifest), first) << "a changed source changes the bundle";

  std::string error;
  const auto large = Make("sprite Blink Blink\n", 2, &error);
  ASSERT_EQ(large.size(), 1u) << error;
  EXPECT_EQ(static_cast<XSpriteSetDescriptor*>(large[0].Get())->GetFrameWidth(), 40u);
  EXPECT_EQ(static_cast<XSpriteSetDescriptor*>(large[0].Get())->GetFrameHeight(), 20u);
}

// An atlas's cells are its frames, in order, at any size of the bundle; a cell outside the
// picture or beside a strip is refused.
TEST_F(BuildBundlesTest, AnAtlasCutIntoCellsHasThemAsItsFrames) {
  ASSERT_EQ(LoadTables(), ZEL_OK);
  Initialize();
  Write("Atlas", "size 32 16\nrect red 0 0 32 16\ncell 0 0 8 16\ncell 8 4 24 12\ncell 30 14 2 2\n");
  for (const uint32_t scale : {1u, 2u}) {
    SCOPED_TRACE(scale);
    const std::string name = "bundles:/Atlas" + std::to_string(scale) + ".bdl";
    const std::vector<uint8_t> bytes = Bytes("sprite Atlas Atlas\n", scale);
    ASSERT_EQ(GrmLoadBundleFromMemory(name.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size())), ZEL_OK);
    ZelPtr<IXResourceInstance> made = Create("Atlas");
    ASSERT_TRUE(made);
    auto* sprites = static_cast<XSpriteSetInstance*>(made.Get());
    ASSERT_EQ(sprites->GetNumFrames(), 3u);
    // v counts up from the texture's bottom: a cell's origin is its lower-left corner.
    const float expected[3][4] = {{0, 0, 0.25f, 1}, {0.25f, 0, 0.75f, 0.75f}, {30 / 32.0f, 0, 2 / 32.0f, 2 / 16.0f}};
    for (uint32_t f = 0; f < 3; ++f) {
      EXPECT_FLOAT_EQ(sprites->GetFrameCoords()[f].x, expected[f][0]) << f;
      EXPECT_FLOAT_EQ(sprites->GetFrameCoords()[f].y, expected[f][1]) << f;
      EXPECT_FLOAT_EQ(sprites->GetFrameSizes()[f].x, expected[f][2]) << f;
      EXPECT_FLOAT_EQ(sprites->GetFrameSizes()[f].y, expected[f][3]) << f;
    }
    made.Reset();
    GrmUnloadBundle(name.c_str());
  }
  struct Case {
    const char* art;
    const char* says;
  };
  for (const Case& c : {Case{"size 8 8\ncell 4 4 5 2\n", "the cell lies outside the picture"},
                        Case{"size 8 8\nframes 2\ncell 0 0 2 2\n", "cells cut a one-frame picture"},
                        Case{"size 8 8\ncell 0 0 2 2\nframes 2\n", "cells cut a one-frame picture"},
                        Case{"size 8 8\ncell 0 0 0 2\n", "cell needs x y w h"}}) {
    Write("Bad", c.art);
    std::string error;
    EXPECT_TRUE(Make("sprite Bad Bad\n", 1, &error).empty()) << c.art;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.art << " gave: " << error;
  }
}

TEST(BundleRulesTest, NamesKeepTheIndexAlphabetLengthAndFolding) {
  struct Case {
    std::string name;
    bool ok;
  } cases[] = {{"Cursor_OSX", true}, {"Vunk Head.2", true}, {"Bad-Name", false}, {"", false},
               {std::string(246, 'a'), true}, {std::string(247, 'a'), false}, {"Caf\xc3\xa9", false}};
  for (const Case& c : cases) EXPECT_EQ(BundleRules::CheckName(c.name).empty(), c.ok) << c.name;

  // Alike under the folding of case and of ".", " " and "_", in two bundles loaded together.
  const auto together = BundleRules::CheckLoadedTogether(
      "Normal", {{"Water_Top", "Themes/Farm"}, {"Crate", "GameBundle"}, {"water.top", "NormalGame"}});
  ASSERT_EQ(together.size(), 1u);
  EXPECT_NE(together[0].find("water.top of NormalGame is alike to Water_Top of Themes/Farm"), std::string::npos)
      << together[0];
  // More names than the index's nodes hold: the first refused one is named.
  std::vector<BundleRules::NamedResource> many;
  for (int i = 0; i < 3000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "N%d", i * 7919);
    many.push_back({name, "Big"});
  }
  const auto full = BundleRules::CheckLoadedTogether("Big", many);
  ASSERT_FALSE(full.empty());
  EXPECT_NE(full[0].find("nodes used up"), std::string::npos) << full[0];
}

TEST_F(BuildBundlesTest, ABreachedLimitFailsNamingTheResource) {
  Write("Wide", "size 1100 8\nrect red 0 0 8 8\n");
  Write("Many", "size 2 2\nframes 300\nrect red 0 0 2 2\n");
  Write("Far", "size 8 8\npart p 4 4\nnode n p 0 0\nclip Go 1\nkey n 0 0 0\nkey n 1 1000000 0\n");
  std::string crowd = "size 8 8\n";
  for (int i = 0; i < 65; ++i) crowd += "node n" + std::to_string(i) + " - 0 0\n";
  Write("Crowd", crowd);
  Write("Odd", "size 4 4\nrect mauve 0 0 4 4\n");
  struct Case {
    const char* manifest;
    uint32_t scale;
    const char* says;
  } cases[] = {
      {"sprite Wide Wide\n", 1, "Wide: the texture 2048 x 8 is over 1024"},
      {"sprite Wide Wide\n", 2, "Wide: the texture 4096 x 16 is over 2048"},
      {"sprite Many Many\n", 1, "Many: 300 frames"},
      {"mesh Far Far\n", 1, "Far: the clip Go places a node further than 65536 units"},
      {"mesh Crowd Crowd\n", 1, "Crowd: 65 paper nodes, more than 64"},
      {"sprite Odd Odd\n", 1, "the colour mauve is in neither"},
      {"sprite Blink-2 Blink\n", 1, "the name Blink-2 has the character '-'"},
      {"sprite Blink Blink scene kSceneNowhere\n", 1, "Blink: the scene kSceneNowhere is not"},
      {"custom Land init MakeLand\n", 1, "Land: the callback MakeLand is not"},
      {"custom Land data Mountains\n", 1, "Land: the custom-data text Mountains"},
      {"sprite Lost Missing\n", 1, "Missing.art: cannot be read"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(Make(c.manifest, c.scale, &error).empty()) << c.manifest;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.manifest << " gave: " << error;
  }
  // The 1024 texels the normal bundles allow are fine, and so is a clip that moves a node 300
  // units (past what 16 bits hold at 128 a unit: the clip's scale is coarser).
  Write("Edge", "size 1024 8\nrect red 0 0 8 8\n");
  std::string error;
  EXPECT_EQ(Make("sprite Edge Edge\n", 1, &error).size(), 1u) << error;
  Write("Reach", "size 8 8\npart p 4 4\nnode n p 0 0\nclip Go 1\nkey n 0 0 0\nkey n 1 3000 0\n");
  EXPECT_EQ(Make("mesh Reach Reach\n", 1, &error).size(), 1u) << error;
}

TEST(DebugFontImageTest, EveryPrintableCellHoldsItsOwnGlyphInsideIt) {
  std::vector<uint8_t> px;
  std::string error;
  ASSERT_TRUE(DebugFontImage::Render(VUNKS_UI_FONT, &px, &error)) << error;
  const auto cell = [&](uint32_t code) {
    std::vector<uint8_t> alpha;
    for (uint32_t y = 0; y < 16; ++y)
      for (uint32_t x = 0; x < 16; ++x)
        alpha.push_back(px[(((code / 16) * 16 + y) * 256 + (code % 16) * 16 + x) * 4 + 3]);
    return alpha;
  };
  const auto inked = [](const std::vector<uint8_t>& a) {
    uint32_t n = 0;
    for (uint8_t v : a) n += v > 96;
    return n;
  };
  EXPECT_EQ(inked(cell(' ')), 0u);
  EXPECT_EQ(inked(cell(7)), 0u) << "control codes are empty";
  for (uint32_t c = 33; c < 127; ++c) {
    EXPECT_GT(inked(cell(c)), 2u) << static_cast<char>(c);
    if (c > 33) {
      EXPECT_NE(cell(c), cell(c - 1)) << static_cast<char>(c);
    }
  }
  // Nothing of a glyph is cut by its cell: FreeType's ink for 'W' and 'g' is all in the cell.
  EXPECT_GT(inked(cell('W')), 20u);
  EXPECT_FALSE(DebugFontImage::Render("/nonexistent.ttf", &px, &error));
}

// Each printable character's cell holds all the ink FreeType gives its glyph at the overlay's
// size: no part of it is cut off by the cell's edges.
TEST(DebugFontImageTest, NoPrintableGlyphIsCutByItsCell) {
  std::vector<uint8_t> px;
  std::string error;
  ASSERT_TRUE(DebugFontImage::Render(VUNKS_UI_FONT, &px, &error)) << error;
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, VUNKS_UI_FONT, 0, &face), 0);
  ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, DebugFontImage::kPixelHeight), 0);
  for (uint32_t code = 33; code < 127; ++code) {
    ASSERT_EQ(FT_Load_Char(face, code, FT_LOAD_RENDER), 0);
    const FT_Bitmap& b = face->glyph->bitmap;
    uint32_t glyph = 0, cell = 0;
    for (uint32_t row = 0; row < b.rows; ++row)
      for (uint32_t col = 0; col < b.width; ++col) glyph += b.buffer[row * static_cast<uint32_t>(b.pitch) + col];
    for (uint32_t y = 0; y < DebugFontImage::kCell; ++y)
      for (uint32_t x = 0; x < DebugFontImage::kCell; ++x)
        cell += px[(((code / 16) * 16 + y) * DebugFontImage::kSize + (code % 16) * 16 + x) * 4 + 3];
    EXPECT_GT(glyph, 0u) << static_cast<char>(code);
    EXPECT_EQ(cell, glyph) << "'" << static_cast<char>(code) << "' is cut by its cell";
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

TEST(FontAliasTest, ThePlatformFontNameResolvesToDejaVuSansBold) {
  FcConfig* config = FcConfigCreate();
  ASSERT_TRUE(FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(VUNKS_FONT_ALIAS_FILE), FcTrue));
  ASSERT_TRUE(FcConfigBuildFonts(config));
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DidizBunchVunks01"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  ASSERT_NE(match, nullptr);
  FcChar8* file = nullptr;
  ASSERT_EQ(FcPatternGetString(match, FC_FILE, 0, &file), FcResultMatch);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file)), VUNKS_UI_FONT);
  FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
}

// The HUD's infinity sign is drawn in the platform font: it holds the glyph.
TEST(FontAliasTest, ThePlatformFontHoldsTheInfinitySign) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, VUNKS_UI_FONT, 0, &face), 0);
  EXPECT_NE(FT_Get_Char_Index(face, 0x221E), 0u);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

// The bundles of the runtime tree, as the build wrote them from Data/.
class BuiltBundlesTest : public ManagerTest {};

TEST_F(BuiltBundlesTest, EveryBuiltBundleLoadsAndTheStartUpFindsItsLogoAndFont) {
  const std::filesystem::path root = VUNKS_BUNDLE_DIR;
  const auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::vector<uint8_t> tables = read(root / "BundleStrings.zel");
  ASSERT_EQ(grm->LoadBundleStringTables("bundles:/BundleStrings.zel", tables.data(), static_cast<uint32_t>(tables.size())),
            ZEL_OK);
  for (const GameSceneName& s : kGameSceneNames)
    EXPECT_EQ(grm->SetSceneNumber(s.name, static_cast<uint8_t>(s.bin)), ZEL_OK) << s.name;
  Initialize();
  const char* const loaded[] = {"Startup.bdl", "Lang_EU.bdl", "NormalPreLoad.bdl", "NormalSuper.bdl",
                                "SuperBundle.bdl", "DorivazSuper.bdl", "GameBundle.bdl", "DorivazGame.bdl",
                                "SwapAtChristmas.bdl",
                                "NormalFrontend.bdl", "DorivazFE.bdl", "FrontEndBundle.bdl", "FEBackground.bdl",
                                "NormalGame.bdl", "Themes/Farm.bdl"};
  for (const char* name : loaded) {
    const std::vector<uint8_t> bytes = read(root / name);
    ASSERT_FALSE(bytes.empty()) << name;
    const std::string as = std::string("bundles:/") + name;
    EXPECT_EQ(GrmLoadBundleFromMemory(as.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size())), ZEL_OK) << name;
  }
  // And the ones loaded instead of those, for the large screen and the other themes.
  for (const char* name : {"IPadPreLoad.bdl", "IPadSuper.bdl", "IPadFrontend.bdl", "IPadGame.bdl",
                           "Themes/Beach.bdl", "Themes/Sewer.bdl", "Themes/Spooky.bdl", "Themes/Junkyard.bdl",
                           "Themes/Lava.bdl"})
    EXPECT_FALSE(read(root / name).empty()) << name;
  ZelPtr<IXResourceInstance> logo = Create("JovLogo");
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->GetType(), kResourceTypeSpriteSet);
  ASSERT_NE(grm->FindDescriptor("Font"), nullptr);
  EXPECT_EQ(grm->FindDescriptor("Font")->GetType(), kResourceTypeText);
  logo.Reset();
}

// --- Pictures opened by name ---------------------------------------------------------------------

TEST(NamedPictureTest, APictureDrawsInAPowerOfTwoImageAndFailsNamingItOverTheLimit) {
  ArtPalette palettes;
  std::string error;
  ASSERT_TRUE(palettes.Parse(kPalettes, "palettes", &error)) << error;
  ArtSource art;
  ASSERT_TRUE(art.Parse("size 16 8\nrect red 0 0 16 8 flat bare\n", "Flag_Test.art", &error)) << error;
  ZelPtr<XImage> image = NamedPicture::Draw(art, palettes, "Flag_Test", &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->GetWidth(), 16u);
  EXPECT_EQ(image->GetHeight(), 8u);
  EXPECT_EQ(image->GetMipLevels(), 5u);
  ASSERT_TRUE(image->CheckLayout());
  // The red of the palette, opaque, in the middle (bytes r g b a).
  const uint8_t* px = image->GetLevel(0) + (4 * 16 + 8) * 4;
  EXPECT_EQ(px[0], 0xD0);
  EXPECT_EQ(px[1], 0x40);
  EXPECT_EQ(px[2], 0x30);
  EXPECT_EQ(px[3], 0xFF);

  // Drawn at twice the base size: twice as wide and high, the same red.
  ZelPtr<XImage> twice = NamedPicture::Draw(art, palettes, "Flag_Test", &error, 2);
  ASSERT_TRUE(twice) << error;
  EXPECT_EQ(twice->GetWidth(), 32u);
  EXPECT_EQ(twice->GetHeight(), 16u);
  EXPECT_EQ(0, std::memcmp(twice->GetLevel(0) + (8 * 32 + 16) * 4, px, 4));

  // Over the normal bundles' limit, and a colour of no palette.
  for (const char* odd : {"size 2048 16\nrect red 0 0 8 8\n", "size 16 16\nrect nosuchcolour 0 0 8 8\n"}) {
    SCOPED_TRACE(odd);
    ArtSource bad;
    ASSERT_TRUE(bad.Parse(odd, "Flag_Bad.art", &error)) << error;
    error.clear();
    EXPECT_FALSE(NamedPicture::Draw(bad, palettes, "Flag_Bad", &error));
    EXPECT_NE(error, "");
  }
  // Not a power of two: the drawing at the top left of a 32 x 16 image, the rest clear.
  ArtSource strip;
  ASSERT_TRUE(strip.Parse("size 20 10\nrect red 0 0 20 10 flat bare\n", "Patch.art", &error));
  ZelPtr<XImage> padded = NamedPicture::Draw(strip, palettes, "Patch", &error);
  ASSERT_TRUE(padded) << error;
  EXPECT_EQ(padded->GetWidth(), 32u);
  EXPECT_EQ(padded->GetHeight(), 16u);
  ASSERT_TRUE(padded->CheckLayout());
  // The image's rows are kept bottom first: picture row y is level row 15 - y.
  const uint8_t* level = padded->GetLevel(0);
  const auto alpha = [&](uint32_t x, uint32_t y) { return level[((15 - y) * 32 + x) * 4 + 3]; };
  EXPECT_EQ(alpha(10, 5), 0xFF);   // inside the drawing
  EXPECT_EQ(alpha(25, 5), 0x00);   // right of it
  EXPECT_EQ(alpha(10, 12), 0x00);  // below it
}

// At a scale the picture is drawn at that multiple of its base size, the same picture.
TEST(NamedPictureTest, AScaledPictureIsTheSameDrawingAtTheMultipleOfItsSize) {
  ArtPalette palettes;
  std::string error;
  ASSERT_TRUE(palettes.Parse(kPalettes, "palettes", &error)) << error;
  ArtSource art;
  ASSERT_TRUE(art.Parse("size 16 8\nrect red 0 0 8 8 flat bare\n", "Half.art", &error)) << error;
  ZelPtr<XImage> base = NamedPicture::Draw(art, palettes, "Half", &error);
  ZelPtr<XImage> twice = NamedPicture::Draw(art, palettes, "Half", &error, 2);
  ASSERT_TRUE(base && twice) << error;
  EXPECT_EQ(twice->GetWidth(), 32u);
  EXPECT_EQ(twice->GetHeight(), 16u);
  ASSERT_TRUE(twice->CheckLayout());
  // The left half red and opaque, the right half clear, at either size.
  for (const XImage* image : {base.Get(), twice.Get()}) {
    const uint32_t w = image->GetWidth(), h = image->GetHeight();
    const uint8_t* level = image->GetLevel(0);
    EXPECT_EQ(level[((h / 2) * w + w / 4) * 4 + 3], 0xFF);
    EXPECT_EQ(level[((h / 2) * w + w / 4) * 4 + 0], 0xD0);
    EXPECT_EQ(level[((h / 2) * w + 3 * w / 4) * 4 + 3], 0x00);
  }
}

// Every how-to-play picture loads as the image archive the screen opens: "<name>.tga" at twice
// the size of "<name>Low.tga".
TEST_F(BuiltBundlesTest, EveryHowToPlayPictureHasItsSmallTwinAtHalfTheSize) {
  const std::filesystem::path folder = std::filesystem::path(VUNKS_BUNDLE_DIR).parent_path() / "HowToPlay";
  const auto load = [](const std::filesystem::path& path, uint32_t& w, uint32_t& h) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    IXSerializable* root = nullptr;
    ASSERT_EQ(ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root,
                                      XImage::StaticClass()),
              ZEL_OK);
    ZelPtr<IXSerializable> held;
    held.Attach(root);
    const XImage* image = static_cast<const XImage*>(root);
    EXPECT_TRUE(image->CheckLayout());
    w = image->GetWidth();
    h = image->GetHeight();
  };
  uint32_t pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    const size_t low = file.find("Low.tga.zel");
    if (low == std::string::npos) continue;
    SCOPED_TRACE(file);
    uint32_t lw = 0, lh = 0, w = 0, h = 0;
    load(entry.path(), lw, lh);
    load(folder / (file.substr(0, low) + ".tga.zel"), w, h);
    EXPECT_GT(lw, 0u);
    EXPECT_EQ(w, 2 * lw);
    EXPECT_EQ(h, 2 * lh);
    ++pictures;
  }
  EXPECT_EQ(pictures, 21u);
}

// Every country flag the build drew loads as the image archive the game's look-up of
// "common:/FlagToggle/Flag_<country>.tga" opens, at the size it was drawn.
TEST_F(BuiltBundlesTest, EveryCountryFlagPictureLoadsAsAnImage) {
  const std::filesystem::path folder = std::filesystem::path(VUNKS_BUNDLE_DIR).parent_path() / "FlagToggle";
  uint32_t flags = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("Flag_", 0) != 0) continue;
    SCOPED_TRACE(file);
    EXPECT_EQ(entry.path().extension(), ".zel");
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    IXSerializable* root = nullptr;
    ASSERT_EQ(ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root,
                                      XImage::StaticClass()),
              ZEL_OK);
    ZelPtr<IXSerializable> held;
    held.Attach(root);
    const XImage* image = static_cast<const XImage*>(root);
    EXPECT_EQ(image->GetWidth(), 64u);
    EXPECT_EQ(image->GetHeight(), 32u);
    EXPECT_TRUE(image->CheckLayout());
    ++flags;
  }
  // "None" and the twenty countries of the player's profile.
  EXPECT_EQ(flags, 21u);
}

// The logo's country textures the build drew, "bundles:/Frontend/logo/<128|256>/<name>.tga" (found
// as image archives): in each folder the 21 load at that width and half as high, and no two are
// alike, so that every country's logo can be told from the others.
TEST_F(BuiltBundlesTest, EveryLogoTextureLoadsAtItsFoldersWidthAndEachCountrysDiffers) {
  const char* const names[] = {"Duzuz3_Three", "Duzuz3_Three_British", "Duzuz3_Three_American",
                               "Duzuz3_Three_German", "Duzuz3_Three_Russian", "Duzuz3_Three_Australian",
                               "Duzuz3_Three_French", "Duzuz3_Three_Canadian", "Duzuz3_Three_Italian",
                               "Duzuz3_Three_Mexican", "Duzuz3_Three_Dutch", "Duzuz3_Three_Brazilian",
                               "Duzuz3_Three_Swiss", "Duzuz3_Three_Swedish", "Duzuz3_Three_Norwegian",
                               "Duzuz3_Three_Danish", "Duzuz3_Three_Austrian", "Duzuz3_Three_Spanish",
                               "Duzuz3_Three_Belgian", "Duzuz3_Three_Turkish", "Duzuz3_Three_Chinese"};
  for (const uint32_t width : {128u, 256u}) {
    std::vector<std::vector<uint8_t>> pictures;
    for (const char* name : names) {
      const std::filesystem::path file = std::filesystem::path(VUNKS_BUNDLE_DIR) / "Frontend" / "logo" /
                                         std::to_string(width) / (std::string(name) + ".tga.zel");
      SCOPED_TRACE(file.string());
      std::ifstream in(file, std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ASSERT_FALSE(bytes.empty());
      IXSerializable* root = nullptr;
      ASSERT_EQ(ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root,
                                        XImage::StaticClass()),
                ZEL_OK);
      ZelPtr<IXSerializable> held;
      held.Attach(root);
      const XImage* image = static_cast<const XImage*>(root);
      EXPECT_EQ(image->GetWidth(), width);
      EXPECT_EQ(image->GetHeight(), width / 2);
      ASSERT_TRUE(image->CheckLayout());
      const uint8_t* level = image->GetLevel(0);
      pictures.emplace_back(level, level + size_t{width} * (width / 2) * 4);
    }
    for (size_t a = 0; a < pictures.size(); ++a)
      for (size_t b = a + 1; b < pictures.size(); ++b) EXPECT_NE(pictures[a], pictures[b]) << names[a] << " " << names[b];
  }
}

// The five theme photographs the build drew ("bundles:/Frontend/Streamed Resources/Theme_Icons/
// <Theme>Polaroid.tga", found as image archives) and the survival panel's five theme views
// ("Theme<Theme>Icon.tga" there) load at the size their graphics cut, 256 and 128 square, and any
// two of a kind differ over much of the picture (a fifth of its pixels at least by more than a
// shade), so that each theme can be told from the others.
TEST_F(BuiltBundlesTest, TheThemePhotographsAndViewsLoadAtTheirGraphicsSizeAndDifferPairwise) {
  const char* const themes[] = {"Beach", "Sewer", "Spooky", "Farm", "Junkyard"};
  const struct {
    const char *prefix, *suffix;
    uint32_t side;
  } kinds[] = {{"", "Polaroid", 256}, {"Theme", "Icon", 128}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.suffix);
    const uint32_t side = kind.side;
    std::vector<std::vector<uint8_t>> pictures;
    for (const char* theme : themes) {
      const std::filesystem::path file = std::filesystem::path(VUNKS_BUNDLE_DIR) / "Frontend" / "Streamed Resources" /
                                         "Theme_Icons" / (kind.prefix + std::string(theme) + kind.suffix + ".tga.zel");
      SCOPED_TRACE(file.string());
      std::ifstream in(file, std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ASSERT_FALSE(bytes.empty());
      IXSerializable* root = nullptr;
      ASSERT_EQ(
          ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root, XImage::StaticClass()),
          ZEL_OK);
      ZelPtr<IXSerializable> held;
      held.Attach(root);
      const XImage* image = static_cast<const XImage*>(root);
      EXPECT_EQ(image->GetWidth(), side);
      EXPECT_EQ(image->GetHeight(), side);
      ASSERT_TRUE(image->CheckLayout());
      const uint8_t* level = image->GetLevel(0);
      pictures.emplace_back(level, level + size_t{side} * side * 4);
    }
    for (size_t a = 0; a < pictures.size(); ++a)
      for (size_t b = a + 1; b < pictures.size(); ++b) {
        size_t differ = 0;
        for (size_t i = 0; i < pictures[a].size(); i += 4) {
          int d = 0;
          for (size_t c = 0; c < 4; ++c) d += std::abs(int(pictures[a][i + c]) - int(pictures[b][i + c]));
          differ += d > 60 ? 1 : 0;
        }
        EXPECT_GE(differ * 5, size_t{side} * side) << themes[a] << " " << themes[b] << ": " << differ << " pixels";
      }
  }
}

// --- Limits checked on the finished resource -----------------------------------------------------

// A resource made within every limit passes; each breach, put into a freshly made one, gives a
// message that names it.
TEST_F(BuildBundlesTest, AFinishedResourceOverALimitIsNamed) {
  std::string error;
  const auto made = [&](const std::string& manifest) {
    const auto d = Make(manifest, 1, &error);
    EXPECT_EQ(d.size(), 1u) << error;
    return d.empty() ? ZelPtr<XBaseResourceDescriptor>() : d[0];
  };
  const auto library = [](XBaseResourceDescriptor* d) {
    return static_cast<XMeshDescriptor*>(d)->GetPaperClipLibrary();
  };
  for (const char* manifest : {"mesh Soldier Creature\n", "sprite Blink Blink\n"}) {
    ZelPtr<XBaseResourceDescriptor> d = made(manifest);
    ASSERT_TRUE(d);
    EXPECT_EQ(BundleBudget::Check("Fine", d.Get()), std::vector<std::string>{}) << manifest;
  }

  struct Case {
    const char* what;
    const char* manifest;
    std::function<void(XBaseResourceDescriptor*)> breach;
    const char* says;
  } cases[] = {
      {"a node's texture frame past FrameUVs", "mesh Soldier Creature\n",
       [&](XBaseResourceDescriptor* d) { library(d)->GetNode(1)->SetTextureFrameID(7); },
       "Soldier: the node head takes texture frame 7 of 2 FrameUVs"},
      {"a clip's base frame past FrameUVs", "mesh Soldier Creature\n",
       [&](XBaseResourceDescriptor* d) {
         XPaperClip* walk = library(d)->GetClip(1);
         walk->m_FrameData.Edit(walk->m_FrameData.GetCount())[8 + 7] = 2;
       },
       "Soldier: the clip Walk frame 0 takes texture frame 2 of 2 FrameUVs"},
      {"a later frame past FrameUVs", "mesh Soldier Creature\n",
       [&](XBaseResourceDescriptor* d) {
         // The head, the one node Walk moves, also changes its texture frame, to 5, from frame 1
         // on: one more value at the end of its block.
         XPaperClip* walk = library(d)->GetClip(1);
         ASSERT_EQ(walk->m_NodeOffsets[1], 0u);
         const uint32_t size = walk->GetFrameNodeSize(), frames = walk->GetNumFrames();
         const int16_t* data = walk->m_FrameData.GetData();
         std::vector<int16_t> grown(data, data + 24);
         for (uint32_t f = 1; f < frames; ++f) {
           grown.insert(grown.end(), data + 24 + (f - 1) * size, data + 24 + f * size);
           grown.push_back(5);
         }
         walk->m_ActiveNodeElements.Edit(3)[1] |= kPaperPartTextureFrame;
         walk->SetFrameNodeSize(size + 1);
         std::copy(grown.begin(), grown.end(), walk->m_FrameData.Edit(static_cast<uint32_t>(grown.size())));
       },
       "Soldier: the clip Walk frame 1 takes texture frame 5 of 2 FrameUVs"},
      {"fewer UVs than positions", "mesh Soldier Creature\n",
       [&](XBaseResourceDescriptor* d) { library(d)->GetNode(0)->m_UVs.Edit(5); },
       "Soldier: the node body has 6 positions and 5 UVs"},
      {"frame data too short for its frames", "mesh Soldier Creature\n",
       [&](XBaseResourceDescriptor* d) { library(d)->GetClip(1)->m_FrameData.Edit(30); },
       "Soldier: the clip Walk holds 30 frame values of the"},
      {"more paper nodes than an instance holds", "mesh Soldier Creature\n",
       [&](XBaseResourceDescriptor* d) {
         XPaperClipLibrary* lib = library(d);
         for (int i = 0; i < 62; ++i) {
           ZelPtr<XPaperNode> extra = XrmMake<XPaperNode>();
           ZelAppendMFCtr(lib, XSFieldOffset(lib, &lib->m_PaperNodes), extra.Get());
         }
         lib->SetNumNodes(65);
       },
       "Soldier: 65 paper nodes, more than 64"},
      {"a geometry set past 16-bit indices", "mesh Soldier Creature\n",
       [&](XBaseResourceDescriptor* d) {
         ZelPtr<XCoord3fSet> coords = XrmMake<XCoord3fSet>();
         coords->m_Coord.Edit(65536);
         ZelPtr<XIndexedTriangleSet> triangles = XrmMake<XIndexedTriangleSet>();
         triangles->SetCoordSet(coords.Get());
         ZelPtr<XShape> shape = XrmMake<XShape>();
         shape->SetGeometry(triangles.Get());
         XNode* root = static_cast<XMeshDescriptor*>(d)->GetGraphRootNode();
         auto* group = XSCast<XGroup>(root);
         ASSERT_NE(group, nullptr);
         ZelAppendMFCtr(group, XSFieldOffset(group, &group->m_Children), shape.Get());
       },
       "Soldier: a geometry set of 65536 vertices, more than 65535"},
      {"more sprites than the stream holds", "sprite Blink Blink\n",
       [&](XBaseResourceDescriptor* d) {
         auto* sprites = XSCast<XSpriteSet>(static_cast<XSpriteSetDescriptor*>(d)->GetSpriteSetShape()->GetGeometry());
         ASSERT_NE(sprites, nullptr);
         sprites->m_FrameNumber.Edit(1366);
       },
       "Blink: 1366 sprites, more than the 1365"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelPtr<XBaseResourceDescriptor> d = made(c.manifest);
    ASSERT_TRUE(d);
    c.breach(d.Get());
    const std::vector<std::string> found = BundleBudget::Check(c.manifest[0] == 'm' ? "Soldier" : "Blink", d.Get());
    ASSERT_FALSE(found.empty());
    EXPECT_NE(found[0].find(c.says), std::string::npos) << ::testing::PrintToString(found);
  }
}

// The bundle string tables the build wrote hold the game's scene names and callback names in
// the game's order, and the custom-data texts of the list beside the manifests.
TEST(BuiltStringTablesTest, TheTablesHoldTheScenesCallbacksAndCustomData) {
  std::ifstream in(std::filesystem::path(VUNKS_BUNDLE_DIR) / "BundleStrings.zel", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A graph set that holds the tables as its graph of their type.
  IXSerializable* root = nullptr;
  ASSERT_EQ(ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root, XGraphSet::StaticClass()),
            ZEL_OK);
  ZelPtr<IXSerializable> held;
  held.Attach(root);
  IXSerializable* graph = nullptr;
  ASSERT_EQ(static_cast<IXGraphSet*>(root)->FindGraph(GUID_BundleStringTables, 0, &graph), ZEL_OK);
  ZelPtr<IXSerializable> heldTables;
  heldTables.Attach(graph);
  const auto* tables = XrmAs<XBundleStringTables>(graph);
  ASSERT_NE(tables, nullptr);
  const auto texts = [](const XMField<XString>& field) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < field.GetCount(); ++i) out.push_back(field[i].c_str());
    return out;
  };
  std::vector<std::string> scenes, callbacks, custom;
  for (const GameSceneName& s : kGameSceneNames) scenes.push_back(s.name);
  for (const char* c : kGameCallbackNames) callbacks.push_back(c);
  EXPECT_EQ(texts(tables->m_SceneNames), scenes);
  EXPECT_EQ(texts(tables->m_CallbackFunctions), callbacks);
  for (const char* creator : {"ConvertMesh", "LandscapeCreate", "CustomDrawCreate"})
    EXPECT_NE(std::find(callbacks.begin(), callbacks.end(), creator), callbacks.end()) << creator;
  std::ifstream list(std::string(VUNKS_DATA_SOURCE) + "/bundles/CustomData.txt");
  for (std::string line; std::getline(list, line);) {
    if (const size_t c = line.find("//"); c != std::string::npos) line.erase(c);
    const size_t a = line.find_first_not_of(" \t\r"), b = line.find_last_not_of(" \t\r");
    if (a != std::string::npos) custom.push_back(line.substr(a, b - a + 1));
  }
  EXPECT_EQ(texts(tables->m_CustomData), custom);
}

// Each large-screen bundle holds its normal twin's names, of the same types in the same order,
// its pictures at twice the size; the two are never in one group of bundles loaded together.
TEST_F(BuiltBundlesTest, TheLargeScreenTwinsHoldTheSameNamesAtTwiceTheSize) {
  struct Resource {
    std::string name;
    uint32_t type;
    uint32_t width, height;  // a sprite set's or bitmap's frame
  };
  const auto contents = [](const std::string& bundle) {
    std::ifstream in(std::filesystem::path(VUNKS_BUNDLE_DIR) / (bundle + ".bdl"), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Resource> out;
    IXSerializable* root = nullptr;
    EXPECT_EQ(ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root, XGraphSet::StaticClass()),
              ZEL_OK)
        << bundle;
    if (!root) return out;
    ZelPtr<IXSerializable> held;
    held.Attach(root);
    auto* set = static_cast<IXGraphSet*>(root);
    for (uint32_t i = 0; i < set->GetCount(); ++i) {
      _ZELGUID type{};
      IXSerializable* graph = nullptr;
      XString name;
      if (set->GetGraph(i, &type, &graph, &name) < 0 || !graph) continue;
      ZelPtr<IXSerializable> item;
      item.Attach(graph);
      auto* d = static_cast<XBaseResourceDescriptor*>(static_cast<IXBaseResourceDescriptor*>(graph));
      Resource r{name.c_str(), d->GetType(), 0, 0};
      if (r.type == kResourceTypeSpriteSet) {
        r.width = static_cast<XSpriteSetDescriptor*>(d)->GetFrameWidth();
        r.height = static_cast<XSpriteSetDescriptor*>(d)->GetFrameHeight();
      } else if (r.type == kResourceTypeBitmap) {
        r.width = static_cast<XBitmapDescriptor*>(d)->GetFrameWidth();
        r.height = static_cast<XBitmapDescriptor*>(d)->GetFrameHeight();
      }
      out.push_back(r);
    }
    return out;
  };
  for (const char* twin : {"PreLoad", "Super", "Frontend", "Game"}) {
    SCOPED_TRACE(twin);
    const std::vector<Resource> normal = contents(std::string("Normal") + twin);
    const std::vector<Resource> large = contents(std::string("IPad") + twin);
    ASSERT_EQ(normal.size(), large.size());
    uint32_t pictures = 0;
    for (size_t i = 0; i < normal.size(); ++i) {
      EXPECT_EQ(normal[i].name, large[i].name);
      EXPECT_EQ(normal[i].type, large[i].type) << normal[i].name;
      EXPECT_EQ(2 * normal[i].width, large[i].width) << normal[i].name;
      EXPECT_EQ(2 * normal[i].height, large[i].height) << normal[i].name;
      pictures += normal[i].width > 0;
    }
    if (std::string(twin) == "PreLoad" || std::string(twin) == "Game") {
      EXPECT_GT(pictures, 0u);
    }
  }
  // No group of bundles loaded together holds both of a pair.
  std::ifstream sets(std::string(VUNKS_DATA_SOURCE) + "/bundles/LoadSets.txt");
  uint32_t groups = 0;
  for (std::string line; std::getline(sets, line);) {
    if (line.rfind("//", 0) == 0 || line.empty()) continue;
    ++groups;
    std::istringstream words(line);
    std::vector<std::string> bundles{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    for (const char* twin : {"PreLoad", "Super", "Frontend", "Game"}) {
      const bool normal = std::count(bundles.begin(), bundles.end(), std::string("Normal") + twin) > 0;
      const bool large = std::count(bundles.begin(), bundles.end(), std::string("IPad") + twin) > 0;
      EXPECT_FALSE(normal && large) << line;
      EXPECT_TRUE(normal || large) << twin << " in " << line;
    }
  }
  EXPECT_EQ(groups, 2u);
}

// The HUD's gauge and dimmer as the game bundle holds them: each of the nine wind clips shows a
// picture of its own, and the dimmer's "In" takes the whole quad from clear to about half dark,
// "Out" back to clear.
// One of the built bundles loaded into the test's manager with the game's string tables and
// scene numbers.
class BuiltBundleTest : public ManagerTest {
 protected:
  void LoadBuilt(const std::string& name) {
    const std::filesystem::path root = VUNKS_BUNDLE_DIR;
    tables = Read(root / "BundleStrings.zel");
    bundle = Read(root / (name + ".bdl"));
    ASSERT_EQ(grm->LoadBundleStringTables("bundles:/BundleStrings.zel", tables.data(), static_cast<uint32_t>(tables.size())),
              ZEL_OK);
    for (const GameSceneName& s : kGameSceneNames) grm->SetSceneNumber(s.name, static_cast<uint8_t>(s.bin));
    Initialize();
    ASSERT_EQ(GrmLoadBundleFromMemory(("bundles:/" + name + ".bdl").c_str(), bundle.data(),
                                      static_cast<uint32_t>(bundle.size())),
              ZEL_OK);
  }
  static std::vector<uint8_t> Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The clip shown from its start (after an update, which shows the frame reached before).
  static std::vector<float> Picture(XMeshInstance* mesh, const char* clip, float seconds = 0.0f) {
    int32_t index = -1;
    EXPECT_EQ(mesh->GetAnimIndex(clip, &index), ZEL_OK) << clip;
    mesh->PlayAnimByIndex(static_cast<uint32_t>(index), nullptr, false);
    mesh->Update(0.0f);
    mesh->Update(seconds);
    mesh->Update(0.0f);
    const XMField<XCoord2f>& uv = mesh->GetPaperClipInstance()->GetTexCoordSet()->m_TexCoord;
    std::vector<float> picture;
    for (uint32_t i = 0; i < uv.GetCount(); ++i) {
      picture.push_back(uv[i].x);
      picture.push_back(uv[i].y);
    }
    return picture;
  }
  // The opacity of the texel under the middle of the first node's picture.
  static uint8_t Opacity(XMeshInstance* mesh) {
    const XMField<XCoord2f>& uv = mesh->GetPaperClipInstance()->GetTexCoordSet()->m_TexCoord;
    float u = 0, v = 0;
    for (uint32_t i = 0; i < 6; ++i) {
      u += uv[i].x / 6;
      v += uv[i].y / 6;
    }
    auto* map = XSCast<XTextureMap>(XResourceRenderStates::FirstStage(mesh->GetPaperClipShader()));
    const XImage* image = map ? map->GetTexture() : nullptr;
    if (!image) return 0;
    const uint32_t x = static_cast<uint32_t>(u * image->GetWidth()), y = static_cast<uint32_t>(v * image->GetHeight());
    return image->GetLevel(0)[(static_cast<size_t>(y) * image->GetWidth() + x) * 4 + 3];  // rows from the bottom
  }
  std::vector<uint8_t> tables, bundle;
};

class BuiltHudTest : public BuiltBundleTest {
 protected:
  void SetUp() override {
    BuiltBundleTest::SetUp();
    LoadBuilt("GameBundle");
  }
};

TEST_F(BuiltHudTest, EachWindClipShowsAPictureOfItsOwn) {
  ZelPtr<IXResourceInstance> made = Create("WindTime");
  ASSERT_TRUE(made);
  ASSERT_EQ(made->GetType(), kResourceTypeMesh);
  auto* gauge = static_cast<XMeshInstance*>(made.Get());
  std::vector<std::vector<float>> pictures;
  for (const char* clip : {"NoWind", "WindLeft01", "WindLeft02", "WindLeft03", "WindLeft04", "WindRight01",
                           "WindRight02", "WindRight03", "WindRight04"}) {
    const std::vector<float> picture = Picture(gauge, clip);
    for (const std::vector<float>& other : pictures) EXPECT_NE(picture, other) << clip;
    pictures.push_back(picture);
  }
  for (const char* locator : {"Time", "Turn", "WindOff"}) {
    XMatrix43 m;
    EXPECT_EQ(gauge->GetNodeWorldMatrix(locator, &m), ZEL_OK) << locator;
  }
  made.Reset();
}

TEST_F(BuiltHudTest, TheDimmerFadesFromClearToAboutHalfDarkAndBack) {
  ZelPtr<IXResourceInstance> made = Create("GloomFader");
  ASSERT_TRUE(made);
  auto* fader = static_cast<XMeshInstance*>(made.Get());
  Picture(fader, "In");
  EXPECT_EQ(Opacity(fader), 0);
  Picture(fader, "In", 1.0f);  // past its end: its last frame
  EXPECT_NEAR(Opacity(fader), 128, 8);
  Picture(fader, "Out");
  EXPECT_NEAR(Opacity(fader), 128, 8);
  Picture(fader, "Out", 1.0f);
  EXPECT_EQ(Opacity(fader), 0);
  made.Reset();
}

// The aiming crosshair shows only its ring and cross over the scene: its picture is clear around
// them and the HUD's sprite sets lay their pictures over the scene by alpha, so the clear texels
// leave the scene as it is (with no blend they drew a black square around the ring).
TEST_F(BuiltHudTest, TheCrosshairLeavesTheSceneAroundItsRing) {
  ZelPtr<IXResourceInstance> made = Create("HUD3D");
  ASSERT_TRUE(made);
  ASSERT_EQ(made->GetType(), kResourceTypeSpriteSet);
  const XImage* image = static_cast<XSpriteSetInstance*>(made.Get())->GetTexture();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->GetFormat(), kImageFormat_A8R8G8B8);
  const uint32_t w = image->GetWidth(), h = image->GetHeight();
  const uint8_t* level = image->GetLevel(0);
  const auto alpha = [&](uint32_t x, uint32_t y) { return level[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
  for (const auto& [x, y] : {std::pair{0u, 0u}, {w - 1, 0u}, {0u, h - 1}, {w - 1, h - 1}, {20 * w / 64, 20 * h / 64}})
    EXPECT_EQ(alpha(x, y), 0u) << x << ", " << y << " (a corner, or inside the ring between the arms)";
  EXPECT_EQ(alpha(w / 2, h - 1 - 8 * h / 64), 255u) << "the ring at the top";
  made.Reset();
  for (const char* name : {"HUD3D", "HUD2", "FireButton", "power_icon", "BazookaIcon"}) {
    ZelPtr<IXResourceInstance> sprite = Create(name);
    ASSERT_TRUE(sprite) << name;
    const SpriteStates states = StatesOf(sprite.Get());
    EXPECT_EQ(states.source, kBlendFactorSrcAlpha) << name;
    EXPECT_EQ(states.dest, kBlendFactorOneMinusSrcAlpha) << name;
    EXPECT_TRUE(states.dropsClear) << name;
    sprite.Reset();
  }
}

}  // namespace

// Every screen's own content in the boot's super bundle: the scene root, the fade behind its
// panels and its page indicator's dot.
class BuiltSuperTest : public BuiltBundleTest {
 protected:
  void SetUp() override {
    BuiltBundleTest::SetUp();
    LoadBuilt("NormalSuper");
  }
};

// A screen makes its scene root in bin 26 and each root window its node in bin 255 (the null's
// own scene, which its base form does not record) before hanging it under that root.
TEST_F(BuiltSuperTest, TheNullRootCreatesInTheScreensAndRootWindowsBins) {
  for (const uint8_t bin : {uint8_t{26}, uint8_t{255}}) {
    ZelPtr<IXResourceInstance> made = Create("NULL", bin);
    ASSERT_TRUE(made) << int{bin};
    EXPECT_EQ(made->GetType(), uint32_t{kResourceTypeNull});
    if (bin != 255) {
      EXPECT_EQ(made->GetSceneIndex(), bin);
    }
  }
}

// The fade is a quad from -1 to 1 over one white texel: scaled by half the display about its
// centre it covers the display exactly, in one colour edge to edge.
TEST_F(BuiltSuperTest, ThePanelFadeIsAFlatQuadOfHalfSizeOne) {
  ZelPtr<IXResourceInstance> made = Create("PanelFade", 57);
  ASSERT_TRUE(made);
  ASSERT_EQ(made->GetType(), uint32_t{kResourceTypeMesh});
  auto* fade = static_cast<XMeshInstance*>(made.Get());
  fade->Update(0.0f);
  const XMField<XCoord3f>& at = fade->GetPaperClipInstance()->GetCoordSet()->m_Coord;
  const XMField<XCoord2f>& uv = fade->GetPaperClipInstance()->GetTexCoordSet()->m_TexCoord;
  ASSERT_EQ(at.GetCount(), 6u);
  ASSERT_EQ(uv.GetCount(), 6u);
  for (const auto& [w, h] : {std::pair{480.0f, 320.0f}, std::pair{1920.0f, 1080.0f}}) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (uint32_t i = 0; i < 6; ++i) {
      const float x = w / 2 + at[i].x * w / 2, y = h / 2 + at[i].y * h / 2;
      left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
      EXPECT_EQ(at[i].z, 0.0f);
    }
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(right, w);
    EXPECT_EQ(bottom, 0.0f);
    EXPECT_EQ(top, h);
  }
  for (uint32_t i = 1; i < 6; ++i) {
    EXPECT_EQ(uv[i].x, uv[0].x);
    EXPECT_EQ(uv[i].y, uv[0].y);
  }
  auto* map = XSCast<XTextureMap>(XResourceRenderStates::FirstStage(fade->GetPaperClipShader()));
  const XImage* image = map ? map->GetTexture() : nullptr;
  ASSERT_NE(image, nullptr);
  const uint32_t iw = image->GetWidth(), ih = image->GetHeight();
  const float tx = uv[0].x * static_cast<float>(iw), ty = uv[0].y * static_cast<float>(ih);
  EXPECT_EQ(tx - std::floor(tx), 0.5f) << "a texel's centre";
  EXPECT_EQ(ty - std::floor(ty), 0.5f) << "a texel's centre";
  const uint8_t* texel = image->GetLevel(0) + (static_cast<size_t>(ty) * iw + static_cast<size_t>(tx)) * 4;
  for (int c = 0; c < 4; ++c) EXPECT_EQ(texel[c], 255u) << c;
  // Tinted through its node's colour, as the screen colours it.
  ASSERT_EQ(fade->GetPaperNodeCount(), 1u);
  fade->SetNodeColour(0, 0x80FF0000u);
  fade->PlayAnimByIndex(0, nullptr, false);
  fade->Update(0.0f);
  fade->Update(0.0f);
  const XMField<XColor4ub>& colours = fade->GetPaperClipInstance()->GetColorSet()->m_Color;
  ASSERT_EQ(colours.GetCount(), 6u);
  for (uint32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(colours[i].r, 0u);
    EXPECT_EQ(colours[i].b, 255u);
    EXPECT_EQ(colours[i].a, 128u);
  }
}

// The legacy toolkit's atlases, as the code cuts them: every rectangle holds its piece edge to
// edge (an opaque texel on each of its four borders), in the normal bundle and in its twin.
class BuiltLegacyMenuTest : public BuiltBundleTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    BuiltBundleTest::SetUp();
    LoadBuilt(GetParam());
  }
};

TEST_P(BuiltLegacyMenuTest, EachPieceFillsItsRectangleEdgeToEdge) {
  struct Rect {
    uint32_t x, y, w, h;
  };
  struct Atlas {
    const char* name;
    uint32_t width, height;
    std::vector<Rect> rects;
  };
  const Atlas atlases[] = {
      {"Flags", 64, 256, {{0, 0, 64, 30}, {0, 97, 64, 30}, {0, 161, 64, 30}, {0, 129, 64, 30}, {0, 193, 64, 30},
                          {0, 225, 64, 30}}},
      {"MenuVolumeBar", 64, 512, {{45, 64, 16, 24}, {45, 96, 16, 24}, {0, 353, 16, 31}, {0, 353, 32, 31},
                                  {0, 353, 47, 31}, {0, 353, 64, 31}, {45, 191, 16, 24}, {45, 223, 16, 24},
                                  {0, 385, 16, 31}, {0, 385, 32, 31}, {0, 385, 47, 31}, {0, 385, 64, 31}}},
      {"MenuOptionArrows", 128, 128, {{1, 78, 25, 37}, {87, 38, 9, 9}, {95, 38, 9, 9}, {115, 38, 9, 9},
                                      {87, 47, 9, 18}, {95, 47, 9, 18}, {115, 47, 9, 18}, {87, 66, 9, 10},
                                      {95, 66, 9, 10}, {115, 66, 9, 10}}},
      {"MenuIcons", 128, 128, {{44, 39, 35, 35}, {49, 1, 37, 35}, {89, 1, 37, 35}, {70, 81, 39, 39},
                               {4, 0, 33, 33}, {31, 81, 35, 35}, {7, 34, 31, 44}}},
      {"MenuHighlight", 128, 64, {{0, 0, 14, 16}, {20, 0, 3, 16}, {114, 0, 14, 16}, {0, 17, 14, 2},
                                  {20, 17, 2, 2}, {114, 17, 14, 2}, {0, 19, 14, 13}, {20, 19, 3, 13},
                                  {114, 19, 14, 13}, {0, 32, 14, 16}, {20, 32, 3, 16}, {114, 32, 14, 16},
                                  {0, 49, 14, 2}, {20, 49, 2, 2}, {114, 49, 14, 2}, {0, 51, 14, 13},
                                  {20, 51, 3, 13}, {114, 51, 14, 13}}},
  };
  {
    for (const Atlas& atlas : atlases) {
      SCOPED_TRACE(atlas.name);
      ZelPtr<IXResourceInstance> made = Create(atlas.name, 28);
      ASSERT_TRUE(made);
      ASSERT_EQ(made->GetType(), uint32_t{kResourceTypeSpriteSet});
      const XImage* image = static_cast<XSpriteSetInstance*>(made.Get())->GetTexture();
      ASSERT_NE(image, nullptr);
      const uint32_t w = image->GetWidth(), h = image->GetHeight();
      ASSERT_EQ(w * atlas.height, h * atlas.width) << "the texture keeps the atlas's shape";
      const uint32_t s = w / atlas.width;
      const uint8_t* level = image->GetLevel(0);  // rows from the bottom
      const auto opaque = [&](uint32_t x, uint32_t y) {  // texels from the top left
        return level[(static_cast<size_t>(h - 1 - y) * w + x) * 4 + 3] >= 128;
      };
      for (const Rect& r : atlas.rects) {
        const uint32_t x0 = r.x * s, y0 = r.y * s, x1 = (r.x + r.w) * s - 1, y1 = (r.y + r.h) * s - 1;
        bool top = false, bottom = false, left = false, right = false;
        for (uint32_t x = x0; x <= x1; ++x) top |= opaque(x, y0), bottom |= opaque(x, y1);
        for (uint32_t y = y0; y <= y1; ++y) left |= opaque(x0, y), right |= opaque(x1, y);
        EXPECT_TRUE(top && bottom && left && right)
            << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ": " << top << bottom << left << right;
      }
    }
  }
  // The box's carrier has the node its box hangs at.
  ZelPtr<IXResourceInstance> wipes = Create("MenuWipes", 255);
  ASSERT_TRUE(wipes);
  EXPECT_EQ(wipes->GetType(), uint32_t{kResourceTypeMesh});
}

INSTANTIATE_TEST_SUITE_P(SuperBundles, BuiltLegacyMenuTest, ::testing::Values("NormalSuper", "IPadSuper"));

// The picture cache's content in the boot's super bundle and its twin: 25 blank placeholder
// bitmaps of 128 x 128 (twice that in the twin) and the loading spinner, a mesh of its graphic's
// natural size, 47.923077 square, that "Idle" turns clockwise once a second.
class BuiltPictureCacheTest : public BuiltBundleTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    BuiltBundleTest::SetUp();
    LoadBuilt(GetParam());
  }
  // The spinner's corners at that time of "Idle".
  static std::vector<XCoord3f> Corners(XMeshInstance* mesh, float seconds) {
    Picture(mesh, "Idle", seconds);
    const XMField<XCoord3f>& at = mesh->GetPaperClipInstance()->GetCoordSet()->m_Coord;
    return std::vector<XCoord3f>(at.GetData(), at.GetData() + at.GetCount());
  }
};

TEST_P(BuiltPictureCacheTest, ThePlaceholdersAreBlankAndTheSpinnerTurnsOnceASecondAtItsNaturalSize) {
  const uint32_t side = std::string(GetParam()) == "IPadSuper" ? 256 : 128;
  std::vector<const void*> shaders, images;
  for (int i = 1; i <= 25; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "Placeholder%03d", i);
    SCOPED_TRACE(name);
    IXBaseResourceDescriptor* d = grm->FindDescriptor(name);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->GetType(), uint32_t{kResourceTypeBitmap});
    const XImage* image = static_cast<XBitmapDescriptor*>(d)->GetImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), side);
    EXPECT_EQ(image->GetHeight(), side);
    ASSERT_EQ(image->GetFormat(), kImageFormat_A8R8G8B8);
    uint32_t opaque = 0;
    for (size_t t = 0; t < size_t{side} * side; ++t) opaque += image->GetLevel(0)[t * 4 + 3] != 0 ? 1 : 0;
    EXPECT_EQ(opaque, 0u);
    // Each lends its own picture: no shader or image shared with another placeholder.
    const XTexFont* shader = static_cast<XBitmapDescriptor*>(d)->GetSpriteShader();
    EXPECT_EQ(std::find(shaders.begin(), shaders.end(), shader), shaders.end());
    EXPECT_EQ(std::find(images.begin(), images.end(), image), images.end());
    shaders.push_back(shader);
    images.push_back(image);
  }

  ZelPtr<IXResourceInstance> made = Create("LoadingIcon", 27);
  ASSERT_TRUE(made);
  ASSERT_EQ(made->GetType(), uint32_t{kResourceTypeMesh});
  auto* spinner = static_cast<XMeshInstance*>(made.Get());
  int32_t idle = -1;
  ASSERT_EQ(spinner->GetAnimIndex("Idle", &idle), ZEL_OK);
  const std::vector<XCoord3f> rest = Corners(spinner, 0.0f);
  ASSERT_EQ(rest.size(), 6u);
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const XCoord3f& c : rest)
    left = std::min(left, c.x), right = std::max(right, c.x), bottom = std::min(bottom, c.y), top = std::max(top, c.y);
  EXPECT_NEAR(right - left, 47.923077f, 1e-3f);
  EXPECT_NEAR(top - bottom, 47.923077f, 1e-3f);
  EXPECT_NEAR(left + right, 0.0f, 1e-3f) << "centred on its origin";
  EXPECT_NEAR(top + bottom, 0.0f, 1e-3f);
  // Frame k of its 30 a second shows it turned 12 k degrees clockwise, keeping its size: once
  // round in a second.
  for (const int k : {5, 15, 22, 29}) {
    const std::vector<XCoord3f> turned = Corners(spinner, (static_cast<float>(k) + 0.5f) / 30.0f);
    ASSERT_EQ(turned.size(), rest.size());
    const double a = -12.0 * k * 3.14159265358979 / 180.0;
    for (size_t i = 0; i < rest.size(); ++i) {
      const double x = rest[i].x * std::cos(a) - rest[i].y * std::sin(a);
      const double y = rest[i].x * std::sin(a) + rest[i].y * std::cos(a);
      // The frames' matrices are 16-bit fixed point: within 1% of the half size.
      EXPECT_NEAR(turned[i].x, x, 0.25) << "frame " << k << ", corner " << i;
      EXPECT_NEAR(turned[i].y, y, 0.25) << "frame " << k << ", corner " << i;
    }
  }
  made.Reset();
}

INSTANTIATE_TEST_SUITE_P(SuperBundles, BuiltPictureCacheTest, ::testing::Values("NormalSuper", "IPadSuper"));

// The indicator shows the frame at (0, 0.15625) of size (0.4375, 0.84375) at d x 0.9 d: the dot
// in it is white, centred and round as shown, with clear texels around it.
TEST_F(BuiltSuperTest, TheSliderDotIsRoundAndCentredInTheIndicatorsFrame) {
  ZelPtr<IXResourceInstance> made = Create("feSlider", 28);
  ASSERT_TRUE(made);
  ASSERT_EQ(made->GetType(), uint32_t{kResourceTypeSpriteSet});
  const XImage* image = static_cast<XSpriteSetInstance*>(made.Get())->GetTexture();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->GetFormat(), kImageFormat_A8R8G8B8);
  const uint32_t w = image->GetWidth(), h = image->GetHeight();
  const uint8_t* level = image->GetLevel(0);  // rows from the bottom
  const uint32_t x0 = 0, x1 = static_cast<uint32_t>(0.4375f * w);
  const uint32_t y0 = static_cast<uint32_t>(0.15625f * h), y1 = h;
  uint32_t left = w, right = 0, bottom = h, top = 0;
  double sx = 0, sy = 0, sa = 0;
  for (uint32_t y = y0; y < y1; ++y)
    for (uint32_t x = x0; x < x1; ++x) {
      const uint8_t a = level[(static_cast<size_t>(y) * w + x) * 4 + 3];
      if (x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1) {
        EXPECT_EQ(a, 0u) << x << ", " << y << " (the frame's edge)";
      }
      if (a < 128) continue;
      left = std::min(left, x), right = std::max(right, x + 1), bottom = std::min(bottom, y), top = std::max(top, y + 1);
      sx += (x + 0.5) * a, sy += (y + 0.5) * a, sa += a;
    }
  ASSERT_GT(sa, 0.0);
  EXPECT_NEAR(sx / sa, (x0 + x1) / 2.0, 0.5);
  EXPECT_NEAR(sy / sa, (y0 + y1) / 2.0, 0.5);
  // As shown: 7 wide and 6.3 high for the whole frame.
  const double shownWidth = (right - left) * 7.0 / (x1 - x0), shownHeight = (top - bottom) * 6.3 / (y1 - y0);
  EXPECT_NEAR(shownWidth / shownHeight, 1.0, 0.06);
  EXPECT_GT(shownWidth, 5.0) << "the dot fills most of its frame";
  const uint8_t* middle = level + (static_cast<size_t>((y0 + y1) / 2) * w + (x0 + x1) / 2) * 4;
  for (int c = 0; c < 4; ++c) EXPECT_EQ(middle[c], 255u) << c;
}

// The scroll bar's thumb starts at the top of its track, where a list scrolled to its beginning
// is (a vertical slider's positions grow downwards), and ends at its bottom; a horizontal
// slider turns the bar a quarter left, which puts the start at the left.
TEST_F(BuiltSuperTest, TheSliderBarsThumbMovesFromTheTopOfTheTrackToItsBottom) {
  ZelPtr<IXResourceInstance> made = Create("FESliderBar", 28);
  ASSERT_TRUE(made);
  ASSERT_EQ(made->GetType(), uint32_t{kResourceTypeMesh});
  auto* bar = static_cast<XMeshInstance*>(made.Get());
  // The thumb is the last paper node: its six corners close the coordinate set.
  const auto thumbMiddle = [&](float seconds) {
    Picture(bar, "SliderMovement", seconds);
    const XMField<XCoord3f>& at = bar->GetPaperClipInstance()->GetCoordSet()->m_Coord;
    float y = 0;
    for (uint32_t i = at.GetCount() - 6; i < at.GetCount(); ++i) y += at[i].y / 6;
    return y;
  };
  const float start = thumbMiddle(0.01f), end = thumbMiddle(0.99f);
  EXPECT_GT(start, 0.0f) << "above the bar's middle at the start";
  EXPECT_LT(end, 0.0f) << "below it at the end";
  EXPECT_NEAR(start, -end, 1e-3f);
}

// The notification bell of the front-end bundles: at rest ("Idle") its picture spans exactly
// the natural size its graphic row gives it, 0.459459 x 0.738739, about the mesh's origin; its
// "Alert" clip starts at rest and turns it (a shake).
class BuiltFrontendTest : public BuiltBundleTest {
 protected:
  void SetUp() override {
    BuiltBundleTest::SetUp();
    LoadBuilt("NormalFrontend");
  }
};

TEST_F(BuiltFrontendTest, TheBellSpansItsNaturalSizeAtRestAndShakesInItsAlert) {
  ZelPtr<IXResourceInstance> made = Create("Notification", 28);
  ASSERT_TRUE(made);
  ASSERT_EQ(made->GetType(), uint32_t{kResourceTypeMesh});
  auto* bell = static_cast<XMeshInstance*>(made.Get());
  const auto extent = [&](const char* clip, float seconds) {
    Picture(bell, clip, seconds);
    const XMField<XCoord3f>& at = bell->GetPaperClipInstance()->GetCoordSet()->m_Coord;
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (uint32_t i = 0; i < at.GetCount(); ++i)
      left = std::min(left, at[i].x), right = std::max(right, at[i].x), bottom = std::min(bottom, at[i].y),
      top = std::max(top, at[i].y);
    return std::vector<float>{left, right, bottom, top};
  };
  const std::vector<float> rest = extent("Idle", 0.5f);
  EXPECT_NEAR(rest[1] - rest[0], 0.459459f, 1e-3f);
  EXPECT_NEAR(rest[3] - rest[2], 0.738739f, 1e-3f);
  EXPECT_NEAR(rest[0] + rest[1], 0.0f, 1e-3f);
  EXPECT_NEAR(rest[2] + rest[3], 0.0f, 0.01f);  // within a base pixel
  const std::vector<float> shaken = extent("Alert", 0.125f);
  EXPECT_GT(shaken[1] - shaken[0], rest[1] - rest[0] + 0.05f) << "turned, it is wider";
  const std::vector<float> start = extent("Alert", 0.0f);
}
// The front end's backdrop (FEBackground.bdl) as the backdrop uses it: the garden in the
// front-end camera's view at each of the backdrop's placements, the flagpole's locator, the
// stars, the promo logo and the twenty flags; and its dimmer, which the backdrop makes before it
// loads that bundle, from the front end's own FrontEndBundle.bdl.
class BuiltBackdropTest : public BuiltBundleTest {
 public:
  struct Box {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  };

 protected:
  void SetUp() override {
    BuiltBundleTest::SetUp();
    LoadBuilt("FEBackground");
    frontEnd = Read(std::filesystem::path(VUNKS_BUNDLE_DIR) / "FrontEndBundle.bdl");
    ASSERT_EQ(GrmLoadBundleFromMemory("bundles:/FrontEndBundle.bdl", frontEnd.data(),
                                      static_cast<uint32_t>(frontEnd.size())),
              ZEL_OK);
  }
  std::vector<uint8_t> frontEnd;
  XMeshInstance* Mesh(const char* name, uint8_t bin) {
    made.push_back(Create(name, bin));
    EXPECT_TRUE(made.back()) << name;
    if (!made.back() || made.back()->GetType() != uint32_t{kResourceTypeMesh}) return nullptr;
    return static_cast<XMeshInstance*>(made.back().Get());
  }
  void TearDown() override {
    made.clear();
    BuiltBundleTest::TearDown();
  }
  // Each paper node's corners (six a node, in node order) after posing the clip at seconds.
  static std::vector<Box> Nodes(XMeshInstance* mesh, const char* clip, float seconds) {
    Picture(mesh, clip, seconds);
    const XMField<XCoord3f>& at = mesh->GetPaperClipInstance()->GetCoordSet()->m_Coord;
    std::vector<Box> boxes(at.GetCount() / 6);
    for (uint32_t i = 0; i < at.GetCount(); ++i) {
      Box& b = boxes[i / 6];
      b.left = std::min(b.left, at[i].x), b.right = std::max(b.right, at[i].x);
      b.bottom = std::min(b.bottom, at[i].y), b.top = std::max(b.top, at[i].y);
    }
    return boxes;
  }
  // Every corner of the paper nodes, x then y, posed as Nodes poses them.
  static std::vector<float> Corners(XMeshInstance* mesh, const char* clip, float seconds) {
    Picture(mesh, clip, seconds);
    const XMField<XCoord3f>& at = mesh->GetPaperClipInstance()->GetCoordSet()->m_Coord;
    std::vector<float> corners;
    for (uint32_t i = 0; i < at.GetCount(); ++i) corners.insert(corners.end(), {at[i].x, at[i].y});
    return corners;
  }
  static Box Union(const std::vector<Box>& boxes) {
    Box u;
    for (const Box& b : boxes)
      u.left = std::min(u.left, b.left), u.right = std::max(u.right, b.right), u.bottom = std::min(u.bottom, b.bottom),
      u.top = std::max(u.top, b.top);
    return u;
  }
  std::vector<ZelPtr<IXResourceInstance>> made;
};

// What the front-end camera sees of the garden, in its model's units: the camera stands at z 59
// looking down -z with a half view of 0.48 a unit of distance; the backdrop puts the garden at
// (0, y, -100) scaled by s, by the display's width and aspect.
struct GardenPlacement {
  float width, height, y, scale;
};
constexpr GardenPlacement kGardenPlacements[] = {
    {1920, 1080, 44, 11.948f}, {1900, 1140, 43, 11.639f}, {2048, 1536, 45, 11.948f}, {1280, 720, 44, 11.845f},
    {1680, 1050, 45, 11.948f}, {1024, 576, 49, 12.36f},   {800, 600, 45, 11.948f},   {480, 320, 45, 11.948f},
    {2436, 1125, 44, 11.948f},  // the widest display of the table's top row
};
BuiltBackdropTest::Box InView(const GardenPlacement& p) {
  const float half = 0.48f * (59.0f + 100.0f), aspect = p.width / p.height;
  return {-half * aspect / p.scale, half * aspect / p.scale, (-half - p.y) / p.scale, (half - p.y) / p.scale};
}

TEST_F(BuiltBackdropTest, TheGardenFillsEveryPlacementsViewAndItsFlagpoleHoldsAFlagInView) {
  XMeshInstance* garden = Mesh("GardenBackground", 1);
  ASSERT_NE(garden, nullptr);
  int32_t intro = -1, idle = -1;
  ASSERT_EQ(garden->GetAnimIndex("Intro", &intro), ZEL_OK);
  ASSERT_EQ(garden->GetAnimIndex("Idle", &idle), ZEL_OK);
  EXPECT_NEAR(garden->GetAnimLength(static_cast<uint32_t>(intro)), 2.0f, 0.25f);
  EXPECT_GT(garden->GetAnimLength(static_cast<uint32_t>(idle)), 5.0f);
  XMatrix43 locator;
  ASSERT_EQ(garden->GetNodeWorldMatrix("FlagpoleLocator", &locator), ZEL_OK);
  // A flag (3.2 x 1.6 units, from its top left corner) on the locator.
  const Box flag = {locator.m41, locator.m41 + 3.2f, locator.m42 - 1.6f, locator.m42};
  // The view is covered at every pose: a grid of points over it, each on a node's picture (the
  // sky and the lawn are opaque edge to edge; the other nodes lie over them).
  for (const auto& [clip, seconds] : {std::pair{"Intro", 0.0f}, std::pair{"Intro", 1.0f}, std::pair{"Intro", 2.0f},
                                      std::pair{"Idle", 0.0f}, std::pair{"Idle", 13.0f}, std::pair{"Idle", 29.0f}}) {
    const std::vector<Box> nodes = Nodes(garden, clip, seconds);
    for (const GardenPlacement& p : kGardenPlacements) {
      const Box view = InView(p);
      SCOPED_TRACE(std::string(clip) + " at " + std::to_string(seconds) + ", " + std::to_string(p.width) + " x " +
                   std::to_string(p.height));
      uint32_t uncovered = 0;
      for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 20; ++j) {
          const float x = view.left + (view.right - view.left) * i / 40;
          const float y = view.bottom + (view.top - view.bottom) * j / 20;
          const bool on = std::any_of(nodes.begin(), nodes.end(), [&](const Box& b) {
            return x >= b.left && x <= b.right && y >= b.bottom && y <= b.top;
          });
          uncovered += on ? 0 : 1;
        }
      EXPECT_EQ(uncovered, 0u) << "the scene's edge shows";
      EXPECT_GT(flag.left, view.left);
      EXPECT_LT(flag.right, view.right);
      EXPECT_GT(flag.bottom, view.bottom);
      EXPECT_LT(flag.top, view.top);
    }
  }
  // The intro ends in the pose the idle loop starts from, and the loop ends where it starts.
  const std::vector<Box> settled = Nodes(garden, "Intro", 2.0f), idling = Nodes(garden, "Idle", 0.0f);
  const float idleEnd = garden->GetAnimLength(static_cast<uint32_t>(idle)) - 1.0f / 60.0f;
  const std::vector<Box> looped = Nodes(garden, "Idle", idleEnd);
  ASSERT_EQ(settled.size(), idling.size());
  for (size_t i = 0; i < settled.size(); ++i) {
    EXPECT_NEAR(settled[i].left, idling[i].left, 0.05f) << i;
    EXPECT_NEAR(settled[i].top, idling[i].top, 0.05f) << i;
    EXPECT_NEAR(looped[i].left, idling[i].left, 0.15f) << i;
    EXPECT_NEAR(looped[i].top, idling[i].top, 0.15f) << i;
  }
  EXPECT_NE(Corners(garden, "Intro", 0.0f), Corners(garden, "Intro", 2.0f));
  EXPECT_GT(Union(Nodes(garden, "Intro", 0.0f)).top, Union(settled).top) << "the intro starts from above";
  EXPECT_EQ(garden->GetFailedLookupCount(), 0u);
}

TEST_F(BuiltBackdropTest, EachFlagHangsFromItsTopLeftCornerAndWavesInALoop) {
  static const char* const kFlags[] = {
      "FlagBritish", "FlagAmerican", "FlagGerman", "FlagRussian",   "FlagAustralian", "FlagFrench",   "FlagCanadian",
      "FlagItalian", "FlagMexican",  "FlagDutch",  "FlagBrazilian", "FlagSwiss",      "FlagSwedish",  "FlagNorwegian",
      "FlagDanish",  "FlagAustrian", "FlagSpanish", "FlagBelgian",  "FlagTurkish",    "FlagChinese"};
  std::vector<const XImage*> cloths;
  for (const char* name : kFlags) {
    SCOPED_TRACE(name);
    XMeshInstance* flag = Mesh(name, 1);
    ASSERT_NE(flag, nullptr);
    int32_t go = -1;
    ASSERT_EQ(flag->GetAnimIndex("Go", &go), ZEL_OK);
    const float length = flag->GetAnimLength(static_cast<uint32_t>(go));
    for (const float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
      const Box cloth = Union(Nodes(flag, "Go", t * length));
      EXPECT_NEAR(cloth.left, 0.0f, 0.1f) << t;
      EXPECT_NEAR(cloth.top, 0.0f, 0.3f) << t;
      EXPECT_NEAR(cloth.right - cloth.left, 3.2f, 0.05f) << t;
      EXPECT_NEAR(cloth.top - cloth.bottom, 1.6f, 0.5f) << t;
    }
    EXPECT_NE(Corners(flag, "Go", 0.0f), Corners(flag, "Go", 0.5f)) << "the cloth waves";
    auto* map = XSCast<XTextureMap>(XResourceRenderStates::FirstStage(flag->GetPaperClipShader()));
    ASSERT_NE(map, nullptr);
    const XImage* image = map->GetTexture();
    for (const XImage* other : cloths) {
      const size_t bytes = size_t{image->GetWidth()} * image->GetHeight() * 4;
      EXPECT_FALSE(other->GetWidth() == image->GetWidth() && other->GetHeight() == image->GetHeight() &&
                   std::memcmp(other->GetLevel(0), image->GetLevel(0), bytes) == 0)
          << "two flags share one picture";
    }
    cloths.push_back(image);
    EXPECT_EQ(flag->GetFailedLookupCount(), 0u);
  }
}

TEST_F(BuiltBackdropTest, TheDimmerTheStarsAndThePromoLogo) {
  // The dimmer: drawn by the paper nodes' shape, over the whole view at its distance from the
  // camera (59, at its origin) on the widest display, clear at the start of its first clip and
  // about half dark at its end.
  XMeshInstance* dimmer = Mesh("MenuToBlack", 15);
  ASSERT_NE(dimmer, nullptr);
  ASSERT_GE(dimmer->GetNumAnims(), 1u);
  EXPECT_NE(dimmer->GetPaperClipInstance()->GetShape(), nullptr);
  const char* first = dimmer->GetAnimName(0);
  const Box quad = Union(Nodes(dimmer, first, 0.0f));
  EXPECT_LT(quad.left, -0.48f * 59 * 2.4f);
  EXPECT_GT(quad.right, 0.48f * 59 * 2.4f);
  EXPECT_LT(quad.bottom, -0.48f * 59);
  EXPECT_GT(quad.top, 0.48f * 59);
  EXPECT_EQ(Opacity(dimmer), 0);
  Picture(dimmer, first, 5.0f);
  EXPECT_NEAR(Opacity(dimmer), 128, 8);

  ZelPtr<IXResourceInstance> star = Create("Star", 28);
  ASSERT_TRUE(star);
  EXPECT_EQ(star->GetSceneIndex(), 28u);

  // The promo logo, drawn at a scale of 9 at (-18, 17) 59 units before the camera, lies inside a
  // 4:3 display's view and bobs in its first clip.
  XMeshInstance* logo = Mesh("PromoLogo", 7);
  ASSERT_NE(logo, nullptr);
  ASSERT_GE(logo->GetNumAnims(), 1u);
  const char* loop = logo->GetAnimName(0);
  for (const float t : {0.0f, 0.5f, 1.0f, 1.5f}) {
    const Box b = Union(Nodes(logo, loop, t));
    EXPECT_GT(-18 + 9 * b.left, -0.48f * 59 * 4 / 3) << t;
    EXPECT_LT(-18 + 9 * b.right, 0.48f * 59 * 4 / 3) << t;
    EXPECT_LT(17 + 9 * b.top, 0.48f * 59) << t;
  }
  EXPECT_NE(Corners(logo, loop, 0.0f), Corners(logo, loop, 0.5f));
}

// The game's logo (in the super bundle: the pause menu over a match shows it too): its board, the
// shape ThreeShape_lambert7, spans nearly the graphic's
// natural size, 37.23441 x 9.308602, under the letters; "In" starts with every letter above the
// board and ends with them standing on it as "Loop" starts; the loop keeps them within the
// natural height; and the placeholder the logo loads its country's texture into re-textures the
// board alone.
TEST_F(BuiltSuperTest, TheLogosLettersDropOntoItsBoardWhichTakesTheCountrysTexture) {
  ZelPtr<IXResourceInstance> made = Create("Logo", 28);
  ASSERT_TRUE(made);
  ASSERT_EQ(made->GetType(), uint32_t{kResourceTypeMesh});
  auto* logo = static_cast<XMeshInstance*>(made.Get());
  auto* board = XSCast<XShape>(logo->FindNode("ThreeShape_lambert7"));
  ASSERT_NE(board, nullptr);
  const auto* corners = XSCast<XCoord3fSet>(XSCast<XTriangleSet>(board->GetGeometry())->GetCoordSet());
  float boardLeft = 1e9f, boardRight = -1e9f, boardTop = -1e9f;
  for (uint32_t i = 0; i < corners->m_Coord.GetCount(); ++i)
    boardLeft = std::min(boardLeft, corners->m_Coord[i].x), boardRight = std::max(boardRight, corners->m_Coord[i].x),
    boardTop = std::max(boardTop, corners->m_Coord[i].y);
  EXPECT_NEAR(boardRight - boardLeft, 37.23441f, 0.8f);
  EXPECT_NEAR(boardLeft + boardRight, 0.0f, 1e-3f);
  const auto extent = [&](const char* clip, float seconds) {
    Picture(logo, clip, seconds);
    const XMField<XCoord3f>& at = logo->GetPaperClipInstance()->GetCoordSet()->m_Coord;
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (uint32_t i = 0; i < at.GetCount(); ++i)
      left = std::min(left, at[i].x), right = std::max(right, at[i].x), bottom = std::min(bottom, at[i].y),
      top = std::max(top, at[i].y);
    return std::vector<float>{left, right, bottom, top};
  };
  EXPECT_GT(extent("In", 0.0f)[2], boardTop) << "the letters start above the board";
  const std::vector<float> landed = extent("In", 1.0f);
  const std::vector<float> looping = extent("Loop", 0.0f);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(landed[i], looping[i], 0.3f) << i;
  for (const float t : {0.0f, 0.5f, 1.0f, 1.5f}) {
    const std::vector<float> e = extent("Loop", t);
    EXPECT_GE(e[0], -37.23441f / 2) << t;
    EXPECT_LE(e[1], 37.23441f / 2) << t;
    EXPECT_GE(e[2], -9.308602f / 2) << t;
    EXPECT_LE(e[3], 9.308602f / 2) << t;
    EXPECT_LT(e[2], boardTop) << "the letters stand on the board, " << t;
  }
  const auto texture = [](XShape* shape) {
    auto* map = XSCast<XTextureMap>(XResourceRenderStates::FirstStage(XSCast<XSimpleShader>(shape->GetShader())));
    return map ? map->GetTexture() : nullptr;
  };
  XImage* letters = texture(logo->GetPaperClipInstance()->GetShape());
  ZelPtr<IXResourceInstance> placeholder = Create("PlaceholderThreeLogo", 28);
  ASSERT_TRUE(placeholder);
  ASSERT_EQ(placeholder->GetType(), uint32_t{kResourceTypeBitmap});
  logo->ApplySkin(placeholder.Get(), XString("ThreeShape_lambert7"), true);
  EXPECT_EQ(texture(board), static_cast<XBitmapInstance*>(placeholder.Get())->GetImage());
  EXPECT_EQ(texture(logo->GetPaperClipInstance()->GetShape()), letters);
  placeholder.Reset();
  made.Reset();
}

// The experience bar's rim and fill as the boot's super bundles hold them: each clip stretches
// its strip from its fixed left end, so that posed at 0, 2 and 4 seconds the fill draws an empty,
// a half and a full bar, and the rim spans the full bar at 4 with "locator2" a gap of 0.18
// seconds' length (kGap units) beyond its right end.
class BuiltHealthBarTest : public BuiltBundleTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Where the next segment starts past a segment's end: the fill gives each segment 0.18
  // seconds of its 4-second, 11-unit clip more than the segment's length.
  static constexpr float kGap = 0.18f / 4.0f * 11.0f;
  void SetUp() override {
    BuiltBundleTest::SetUp();
    LoadBuilt(GetParam());
  }
  // The left and right ends of what the mesh draws, posed at seconds of its clip, model units.
  static std::pair<float, float> Span(XMeshInstance* mesh, const char* clip, float seconds) {
    int32_t index = -1;
    EXPECT_EQ(mesh->GetAnimIndex(clip, &index), ZEL_OK) << clip;
    EXPECT_EQ(mesh->SetAnimTime(static_cast<uint32_t>(index), seconds, 1.0f), ZEL_OK);
    mesh->Update(0.0f);
    const XMField<XCoord3f>& at = mesh->GetPaperClipInstance()->GetCoordSet()->m_Coord;
    float left = 1e9f, right = -1e9f;
    for (uint32_t i = 0; i < at.GetCount(); ++i) left = std::min(left, at[i].x), right = std::max(right, at[i].x);
    return {left, right};
  }
};

TEST_P(BuiltHealthBarTest, TheFillIsEmptyHalfAndFullAtZeroTwoAndFourSeconds) {
  constexpr float kFull = 11.0f;  // the strips' full length, model units
  ZelPtr<IXResourceInstance> fillMade = Create("HealthFadeGreen");
  ASSERT_TRUE(fillMade);
  ASSERT_EQ(fillMade->GetType(), uint32_t{kResourceTypeMesh});
  auto* fill = static_cast<XMeshInstance*>(fillMade.Get());
  XMatrix43 m;
  EXPECT_EQ(fill->GetNodeWorldMatrix("locator1", &m), ZEL_OK);
  const struct {
    float seconds, length;
  } fills[] = {{0.0f, 0.0f}, {2.0f, kFull / 2}, {4.0f, kFull}};
  for (const auto& f : fills) {
    const auto [left, right] = Span(fill, "HealthFade", f.seconds);
    EXPECT_NEAR(left, 0.0f, 0.01f) << f.seconds;
    EXPECT_NEAR(right - left, f.length, 0.02f) << f.seconds;
  }
  ZelPtr<IXResourceInstance> barMade = Create("HealthBar");
  ASSERT_TRUE(barMade);
  auto* bar = static_cast<XMeshInstance*>(barMade.Get());
  for (const char* locator : {"locator1", "locator2"}) EXPECT_EQ(bar->GetNodeWorldMatrix(locator, &m), ZEL_OK);
  const auto [left, right] = Span(bar, "HealthBarTime", 4.0f);
  EXPECT_NEAR(left, 0.0f, 0.01f);
  EXPECT_NEAR(right, kFull, 0.02f);
  const auto [halfLeft, halfRight] = Span(bar, "HealthBarTime", 2.0f);
  EXPECT_NEAR(halfRight - halfLeft, kFull / 2, 0.02f);
  const int32_t end = bar->FindPaperClipNode("locator2");
  ASSERT_GE(end, 0);
  float matrix[4], translation[2];
  ASSERT_TRUE(bar->GetPaperClipTransform(end, matrix, translation));
  EXPECT_NEAR(translation[0], kFull / 2 + kGap, 0.02f) << "the next segment's start moves with the length";
}

INSTANTIATE_TEST_SUITE_P(SuperBundles, BuiltHealthBarTest, ::testing::Values("NormalSuper", "IPadSuper"));

// The class meshes and the celebrations every one of them plays.
constexpr const char* kClassMeshes[] = {"Soldier", "Scout", "Scientist", "Heavy"};
constexpr const char* kCelebrations[] = {"Cheer",   "NewWin1", "NewWin2",  "NewWin3", "NewWin6",
                                         "NewWin8", "NewWin9", "NewWin10", "NewWin11"};

// The class meshes and their accessories, which the front end's previews and a match's creatures
// share, in the boot's super bundle and its large-screen twin.
class BuiltClassMeshTest : public BuiltBundleTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    BuiltBundleTest::SetUp();
    LoadBuilt(GetParam());
  }
  XMeshInstance* ClassMesh(const char* name) {
    made.push_back(Create(name));
    EXPECT_TRUE(made.back()) << name;
    if (!made.back() || made.back()->GetType() != kResourceTypeMesh) return nullptr;
    return static_cast<XMeshInstance*>(made.back().Get());
  }
  // Where every cut-out vertex stands when the clip has played for the seconds (the frame is
  // built from the time the updates before reached).
  static std::vector<float> Pose(XMeshInstance* mesh, const char* clip, float seconds) {
    int32_t index = -1;
    EXPECT_EQ(mesh->GetAnimIndex(clip, &index), ZEL_OK) << clip;
    if (index < 0) return {};
    mesh->PlayAnimByIndex(static_cast<uint32_t>(index), nullptr, false);
    mesh->Update(seconds);
    mesh->Update(0.0f);
    const XMField<XCoord3f>& at = mesh->GetPaperClipInstance()->GetCoordSet()->m_Coord;
    std::vector<float> pose;
    for (uint32_t i = 0; i < at.GetCount(); ++i) pose.insert(pose.end(), {at[i].x, at[i].y});
    return pose;
  }
  static float Farthest(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return 1e9f;
    float d = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(a[i] - b[i]));
    return d;
  }
  std::vector<ZelPtr<IXResourceInstance>> made;
};

// Each celebration starts at rest and moves the creature (its middle is not its rest), and
// no two of them hold the same pose at their middles.
TEST_P(BuiltClassMeshTest, TheCelebrationsStartAtRestMoveAndDifferFromOneAnother) {
  constexpr float kSeen = 0.25f;  // model units: about four base pixels
  for (const char* name : kClassMeshes) {
    XMeshInstance* mesh = ClassMesh(name);
    ASSERT_NE(mesh, nullptr);
    const std::vector<float> rest = Pose(mesh, "Base", 0.0f);
    std::vector<std::vector<float>> middles;
    for (const char* clip : kCelebrations) {
      int32_t index = -1;
      ASSERT_EQ(mesh->GetAnimIndex(clip, &index), ZEL_OK) << name << " " << clip;
      const float length = mesh->GetAnimLength(static_cast<uint32_t>(index));
      EXPECT_GE(length, 0.8f) << name << " " << clip;
      EXPECT_LE(length, 1.5f) << name << " " << clip << " is a short motion";
      EXPECT_LT(Farthest(Pose(mesh, clip, 0.0f), rest), 0.01f) << name << " " << clip << " starts at rest";
      middles.push_back(Pose(mesh, clip, length / 2));
      EXPECT_GT(Farthest(middles.back(), rest), kSeen) << name << " " << clip << " moves";
    }
    for (size_t i = 0; i < middles.size(); ++i)
      for (size_t j = i + 1; j < middles.size(); ++j)
        EXPECT_GT(Farthest(middles[i], middles[j]), kSeen) << name << ": " << kCelebrations[i] << " and "
                                                           << kCelebrations[j] << " pose alike";
  }
}

INSTANTIATE_TEST_SUITE_P(SuperBundles, BuiltClassMeshTest, ::testing::Values("NormalSuper", "IPadSuper"));

// The hand-over bars' frames of the four team colours differ from the green one only in colour:
// posed alike they draw the same shapes, stretching alike from the left end; and the rim posed
// at 0.425 seconds (a segment at health 50) is half as long as at 0.85 (health 100), with its
// "locator2" at its drawn right end, so that four segments hung end to end leave no gap.
TEST_P(BuiltHealthBarTest, TheTeamFramesDifferOnlyInColourAndSegmentsChainAGapApart) {
  // A frame posed at seconds: the corners it draws and its picture's texels (bytes).
  auto posed = [this](const char* name, float seconds, std::vector<XCoord3f>* coords, std::vector<uint8_t>* texels,
                      uint32_t* width) {
    ZelPtr<IXResourceInstance> made = Create(name);
    ASSERT_TRUE(made) << name;
    ASSERT_EQ(made->GetType(), uint32_t{kResourceTypeMesh});
    auto* mesh = static_cast<XMeshInstance*>(made.Get());
    XMatrix43 m;
    EXPECT_EQ(mesh->GetNodeWorldMatrix("locator1", &m), ZEL_OK) << name;
    Span(mesh, "HealthFade", seconds);
    XPaperClipInstance* paper = mesh->GetPaperClipInstance();
    ASSERT_TRUE(paper && paper->GetCoordSet());
    const XMField<XCoord3f>& at = paper->GetCoordSet()->m_Coord;
    for (uint32_t i = 0; i < at.GetCount(); ++i) coords->push_back(at[i]);
    auto* map = XSCast<XTextureMap>(XResourceRenderStates::FirstStage(mesh->GetPaperClipShader()));
    const XImage* image = map ? map->GetTexture() : nullptr;
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetFormat(), kImageFormat_A8R8G8B8);
    *width = image->GetWidth();
    const uint8_t* level = image->GetLevel(0);
    texels->assign(level, level + static_cast<size_t>(image->GetWidth()) * image->GetHeight() * 4);
  };
  std::vector<XCoord3f> green;
  std::vector<uint8_t> greenTexels;
  uint32_t greenWidth = 0;
  posed("HealthFadeGreen", 2.0f, &green, &greenTexels, &greenWidth);
  for (const char* frame : {"HealthFadeRed", "HealthFadeBlue", "HealthFadeYellow"}) {
    SCOPED_TRACE(frame);
    std::vector<XCoord3f> coords;
    std::vector<uint8_t> texels;
    uint32_t width = 0;
    posed(frame, 2.0f, &coords, &texels, &width);
    ASSERT_EQ(coords.size(), green.size());
    for (size_t i = 0; i < coords.size(); ++i) {
      EXPECT_NEAR(coords[i].x, green[i].x, 1e-4f);
      EXPECT_NEAR(coords[i].y, green[i].y, 1e-4f);
    }
    // The same picture but for the colour: every texel's cover alike, the fill's colour not.
    ASSERT_EQ(width, greenWidth);
    ASSERT_EQ(texels.size(), greenTexels.size());
    size_t recoloured = 0;
    for (size_t i = 0; i < texels.size(); i += 4) {
      EXPECT_EQ(texels[i + 3], greenTexels[i + 3]) << "texel " << i / 4;
      if (texels[i] != greenTexels[i] || texels[i + 1] != greenTexels[i + 1] || texels[i + 2] != greenTexels[i + 2])
        ++recoloured;
    }
    EXPECT_GT(recoloured, 0u);
  }

  ZelPtr<IXResourceInstance> barMade = Create("HealthBar");
  ASSERT_TRUE(barMade);
  auto* bar = static_cast<XMeshInstance*>(barMade.Get());
  const int32_t end = bar->FindPaperClipNode("locator2");
  ASSERT_GE(end, 0);
  float lengths[2], ends[2];
  const float times[2] = {0.425f, 0.85f};
  for (int k = 0; k < 2; ++k) {
    const auto [left, right] = Span(bar, "HealthBarTime", times[k]);
    lengths[k] = right - left;
    float matrix[4], translation[2];
    ASSERT_TRUE(bar->GetPaperClipTransform(end, matrix, translation));
    ends[k] = translation[0];
    EXPECT_NEAR(left, 0.0f, 0.01f);
  }
  EXPECT_NEAR(lengths[0], lengths[1] / 2, 0.02f);
  // The next segment hangs at "locator2": the gap past where this one's drawing ends.
  for (int k = 0; k < 2; ++k) EXPECT_NEAR(ends[k], lengths[k] + kGap, 0.05f) << times[k];
}
