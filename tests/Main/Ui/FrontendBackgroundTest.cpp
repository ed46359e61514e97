// The front end's backdrop on the front end's harness, over meshes made in memory: the garden's
// place on displays of several sizes, its bundle loaded before it and unloaded after, the intro
// followed by the idle loop, the dark layer's shapes drawn whatever the depth, the country's flag
// on the flagpole as the player's country changes, and the promo logo's slide in and out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Support/EdgeFixture.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XCtr/XAction.h"
#include "XS/XDepthTest.h"
#include "XS/XGroup.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XSAnim/XAnimScheduler.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XrmContainers.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmMeshContent.h"
#include "src/Xrm/XrmTemplates.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// What the bundle hooks saw: "load" or "unload", and for a load whether a garden stood already.
std::vector<std::string> g_BundleEvents;
void RecordLoad() {
  const FrontendBackground* backdrop = FrontendBackground::GetInstance();
  g_BundleEvents.push_back(backdrop && backdrop->GetGarden() ? "load after the garden" : "load");
}
void RecordUnload() { g_BundleEvents.push_back("unload"); }

XMeshInstance* Mesh(IXResourceInstance* i) {
  return i && i->GetType() == kResourceTypeMesh ? static_cast<XMeshInstance*>(i) : nullptr;
}

// The clips a mesh's scheduler has on, as "name" or "name (looped)".
std::vector<std::string> Scheduled(IXResourceInstance* instance) {
  std::vector<std::string> names;
  XMeshInstance* mesh = Mesh(instance);
  auto* scheduler = mesh ? dynamic_cast<XAnimScheduler*>(mesh->GetScheduler()) : nullptr;
  if (!scheduler) return names;
  for (const auto* list : {&scheduler->GetActiveClips(), &scheduler->GetPendingClips()})
    for (const ScheduledClipInfo& c : *list)
      names.push_back(std::string(mesh->GetAnimName(c.GetClip())) + (c.Loops() ? " (looped)" : ""));
  return names;
}

// The shapes of a graph, found as an action finds them.
std::vector<XShape*> g_Shapes;
ZelResult CollectShape(XActionBase*, XContainer* node) {
  g_Shapes.push_back(static_cast<XShape*>(node));
  return ZEL_OK;
}
std::vector<XShape*> ShapesOf(IXResourceInstance* instance) {
  g_Shapes.clear();
  XMeshInstance* mesh = Mesh(instance);
  ZelIUnknown* made = mesh && mesh->GetRoot() ? ZelCreateInstance(CLSID_XAction) : nullptr;
  if (!made) return {};
  ZelPtr<XAction> action(static_cast<XAction*>(static_cast<IXAction*>(made)));
  action->GetDispatchTable()->AddBinding(XShape::StaticClass(), &CollectShape, 0);
  action->Apply(mesh->GetRoot(), nullptr, nullptr);
  return g_Shapes;
}

// The backdrop's world: its resources (the dark layer with or without its clip), the bundle
// hooks recorded, a game set-up for the player's country, and the backdrop made as the game
// flow makes it.
struct Backdrop {
  explicit Backdrop(World& w, bool fadeClip = true, float width = 480, float height = 320)
      : world(w), ui(w, width, height) {
    XrmTest::SizePools(VunksGetSettingsTable());
    std::vector<ZelPtr<XBaseResourceDescriptor>> made;
    auto mesh = [&made](const char* name, std::vector<XMeshClip> clips, std::vector<XMeshLocator> locators = {}) {
      ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name);
      XrmTest::SetMeshContent(d.Get(), clips, locators, false);
      made.push_back(ZelPtr<XBaseResourceDescriptor>(d.Get()));
    };
    mesh("GardenBackground", {{XString("Intro"), 2.0f}, {XString("Idle"), 4.0f}},
         {{XString(FrontendBackground::kFlagpoleNode), {3, 10, 0}}});
    if (fadeClip)
      mesh("MenuToBlack", {{XString("Darken"), 1.0f}});
    else
      mesh("MenuToBlack", {});
    mesh("PromoLogo", {{XString("Spin"), 1.0f}});
    for (const char* flag : {"FlagGerman", "FlagAustralian"}) mesh(flag, {{XString("Go"), 1.0f}});
    made.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeDescriptor<XNullDescriptor>("Star").Get()));
    std::vector<XBaseResourceDescriptor*> list;
    for (auto& d : made) list.push_back(d.Get());
    loaded = XrmTest::LoadDescriptors("BackdropTest", list) == ZEL_OK;
    UiHooks hooks = GetUiHooks();
    hooks.loadFrontEndBackdropBundle = &RecordLoad;
    hooks.unloadFrontEndBackdropBundle = &RecordUnload;
    SetUiHooks(hooks);
    g_BundleEvents.clear();
    data.SetPlayerCountry(0);
  }
  ~Backdrop() {
    if (backdrop) {
      backdrop->CleanUp();
      backdrop.Reset();
    }
    UiHooks hooks = GetUiHooks();
    hooks.loadFrontEndBackdropBundle = nullptr;
    hooks.unloadFrontEndBackdropBundle = nullptr;
    SetUiHooks(hooks);
    GrmUnloadBundle("BackdropTest");
  }
  // Made by class id under the front-end manager's task, initialised.
  FrontendBackground* Make() {
    ZelIUnknown* made = FrontendBackground::StaticClass()->CreateInstance();
    backdrop = ZelPtr<FrontendBackground>(static_cast<FrontendBackground*>(static_cast<IXSerializable*>(made)));
    world.tasks->AddChild(world.frontEnd, backdrop.Get());
    backdrop->Initialize();
    backdrop->PostInitialize();
    return backdrop.Get();
  }
  // The flags attached to the garden, by resource name.
  std::vector<std::string> Attached() const {
    std::vector<std::string> names;
    IXResourceInstance* garden = backdrop ? backdrop->GetGarden() : nullptr;
    for (uint32_t i = 0; garden && i < garden->GetNumChildren(); ++i)
      if (XMeshInstance* m = Mesh(garden->GetChild(i))) names.emplace_back(m->GetResourceName().c_str());
    return names;
  }

  World& world;
  UiWorld ui;
  CommonGameData data;
  ZelPtr<FrontendBackground> backdrop;
  bool loaded = false;
};

TEST(FrontendBackgroundTest, TheGardenStandsWhereTheDisplaySizeAndAspectPutIt) {
  const struct {
    float w, h, y, scale;
  } cases[] = {
      {1920, 1080, 44, 11.948f}, {1900, 1140, 43, 11.639f}, {2048, 1536, 45, 11.948f}, {1280, 720, 44, 11.845f},
      {1680, 1050, 45, 11.948f}, {1024, 576, 49, 12.36f},   {800, 600, 45, 11.948f},
  };
  for (const auto& c : cases) {
    const FrontendBackground::Placement at = FrontendBackground::PlaceGarden(c.w, c.h);
    EXPECT_FLOAT_EQ(at.position.x, 0) << c.w << " x " << c.h;
    EXPECT_FLOAT_EQ(at.position.y, c.y) << c.w << " x " << c.h;
    EXPECT_FLOAT_EQ(at.position.z, -100) << c.w << " x " << c.h;
    EXPECT_FLOAT_EQ(at.scale, c.scale) << c.w << " x " << c.h;
  }
  // The garden itself, on a display of 1920 x 1080, and kept there frame after frame.
  WithFrontEnd([](World& w) {
    Backdrop b(w, true, 1920, 1080);
    ASSERT_TRUE(b.loaded);
    FrontendBackground* backdrop = b.Make();
    IXResourceInstance* garden = backdrop->GetGarden();
    ASSERT_TRUE(garden);
    garden->SetPosition(XVector3{5, 5, 5}, false);
    b.ui.Frame();
    const XVector3 p = *garden->GetPosition();
    const XVector3 s = *garden->GetScale();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 44);
    EXPECT_FLOAT_EQ(p.z, -100);
    EXPECT_FLOAT_EQ(s.x, 11.948f);
    EXPECT_FLOAT_EQ(s.y, 11.948f);
    EXPECT_FLOAT_EQ(s.z, 10.3f);
    EXPECT_EQ(garden->GetSceneIndex(), FrontendBackground::kGardenBin);
  });
}

TEST(FrontendBackgroundTest, TheBundleComesBeforeTheGardenWhichPlaysItsIntroThenItsIdleLoop) {
  WithFrontEnd([](World& w) {
    Backdrop b(w);
    ASSERT_TRUE(b.loaded);
    FrontendBackground* backdrop = b.Make();
    EXPECT_EQ(g_BundleEvents, std::vector<std::string>{"load"});
    IXResourceInstance* garden = backdrop->GetGarden();
    ASSERT_TRUE(garden);
    EXPECT_EQ(Scheduled(garden), std::vector<std::string>{"Intro"});
    EXPECT_TRUE(backdrop->IsIdlePending());
    b.ui.Frame();
    EXPECT_TRUE(backdrop->IsIdlePending()) << "the intro still plays";
    garden->Update(2.5f);
    b.ui.Frame();
    EXPECT_FALSE(backdrop->IsIdlePending());
    EXPECT_EQ(Scheduled(garden), std::vector<std::string>{"Idle (looped)"});
    // Three stars, always hidden, in their bin.
    for (uint32_t i = 0; i < FrontendBackground::kStarCount; ++i) {
      ASSERT_TRUE(backdrop->GetStar(i)) << i;
      EXPECT_FALSE(backdrop->GetStar(i)->GetVisibility()) << i;
      EXPECT_EQ(backdrop->GetStar(i)->GetSceneIndex(), FrontendBackground::kStarBin);
    }
    backdrop->CleanUp();
    EXPECT_EQ(backdrop->GetGarden(), nullptr);
    EXPECT_EQ(g_BundleEvents, (std::vector<std::string>{"load", "unload"}));
    b.backdrop.Reset();
  });
}

TEST(FrontendBackgroundTest, TheDarkLayerDrawsWhateverTheDepthAndPlaysItsClipOrSaysItHasNone) {
  for (const bool clip : {true, false}) {
    WithFrontEnd([clip](World& w) {
      Backdrop b(w, clip);
      ASSERT_TRUE(b.loaded);
      testing::internal::CaptureStdout();
      FrontendBackground* backdrop = b.Make();
      const std::string out = testing::internal::GetCapturedStdout();
      IXResourceInstance* fade = backdrop->GetFadeLayer();
      ASSERT_TRUE(fade);
      EXPECT_EQ(fade->GetSceneIndex(), FrontendBackground::kFadeBin);
      const std::vector<XShape*> shapes = ShapesOf(fade);
      ASSERT_FALSE(shapes.empty());
      for (XShape* s : shapes) {
        auto* shader = dynamic_cast<XSimpleShader*>(s->GetShader());
        ASSERT_TRUE(shader);
        const uint32_t at = shader->FindAttribute(XDepthTest::StaticClass());
        ASSERT_NE(at, 0xFFFFFFFFu);
        EXPECT_EQ(static_cast<XDepthTest*>(shader->m_Attributes[at])->GetCompareFunction(), kCompareFunctionAlways);
      }
      if (clip) {
        EXPECT_EQ(out.find("TryPlayAnimZero"), std::string::npos) << out;
        EXPECT_EQ(Scheduled(fade), std::vector<std::string>{"Darken"});
      } else {
        EXPECT_EQ(out, FrontendBackground::kNoFadeClipLine) << "once";
        EXPECT_TRUE(Scheduled(fade).empty());
      }
    });
  }
}

TEST(FrontendBackgroundTest, AShapeMadeToDrawAlwaysGetsACopyOfItsShaderAndLetsTheOldOneGo) {
  WithFrontEnd([](World&) {
    ZelPtr<XShape> shape = XrmMake<XShape>();
    ZelPtr<XSimpleShader> old = XrmMake<XSimpleShader>();
    ZelPtr<XDepthTest> lessEqual = XrmMake<XDepthTest>();
    ASSERT_TRUE(shape && old && lessEqual);
    old->SetName(XString("LayerShader"));
    old->SetAttribute(lessEqual.Get());
    shape->SetShader(old.Get());
    const uint32_t held = old->AddRef() - 1;
    old->Release();
    FrontendBackground::MakeShapeDrawAlways(shape.Get());
    auto* shader = dynamic_cast<XSimpleShader*>(shape->GetShader());
    ASSERT_TRUE(shader);
    EXPECT_NE(shader, old.Get());
    EXPECT_EQ(shader->GetName(), XString("LayerShader")) << "the old shader's fields copied";
    const uint32_t now = old->AddRef() - 1;
    old->Release();
    EXPECT_EQ(now, held - 1) << "the shape's reference on the old shader went";
    // One depth test, passing always; the old shader's own is left as it was.
    uint32_t tests = 0;
    for (uint32_t i = 0; i < shader->m_Attributes.GetCount(); ++i)
      if (auto* d = dynamic_cast<XDepthTest*>(shader->m_Attributes[i])) {
        ++tests;
        EXPECT_EQ(d->GetCompareFunction(), kCompareFunctionAlways);
      }
    EXPECT_EQ(tests, 1u);
    EXPECT_NE(lessEqual->GetCompareFunction(), kCompareFunctionAlways);
    // Made to draw always a second time (a layer whose graph an earlier one changed): still one.
    FrontendBackground::MakeShapeDrawAlways(shape.Get());
    shader = dynamic_cast<XSimpleShader*>(shape->GetShader());
    tests = 0;
    for (uint32_t i = 0; i < shader->m_Attributes.GetCount(); ++i)
      if (dynamic_cast<XDepthTest*>(shader->m_Attributes[i])) ++tests;
    EXPECT_EQ(tests, 1u);
  });
}

TEST(FrontendBackgroundTest, TheFlagFollowsThePlayersCountryAloneOnTheFlagpole) {
  WithFrontEnd([](World& w) {
    Backdrop b(w);
    ASSERT_TRUE(b.loaded);
    FrontendBackground* backdrop = b.Make();
    b.ui.Frames(2);
    EXPECT_EQ(backdrop->GetFlag(), nullptr) << "country 0 from the start";
    EXPECT_TRUE(b.Attached().empty());

    b.data.SetPlayerCountry(3);
    b.ui.Frame();
    ASSERT_TRUE(backdrop->GetFlag());
    EXPECT_EQ(b.Attached(), std::vector<std::string>{"FlagGerman"});
    EXPECT_EQ(backdrop->GetFlag()->GetParent(), backdrop->GetGarden());
    EXPECT_EQ(Scheduled(backdrop->GetFlag()), std::vector<std::string>{"Go (looped)"});

    b.data.SetPlayerCountry(5);
    b.ui.Frame();
    EXPECT_EQ(b.Attached(), std::vector<std::string>{"FlagAustralian"}) << "one flag on the flagpole";
    EXPECT_EQ(backdrop->GetShownCountry(), 5);
    EXPECT_STREQ(FrontendBackground::FlagName(21), "");
    EXPECT_STREQ(FrontendBackground::FlagName(20), "FlagChinese");

    // Back to none: the flag hidden, kept.
    IXResourceInstance* kept = backdrop->GetFlag();
    for (const uint32_t none : {0u, 21u}) {
      b.data.SetPlayerCountry(5);
      b.ui.Frame();
      // 21 as a settings file of another version can hold it.
      SaveDictionaryStore::GetInstance()->SetInt(SaveDictionaryStore::kSettingsDictionary, "PlayerCountry",
                                                 static_cast<int32_t>(none), false);
      CommonGameData::RefreshPlayerCountry();
      b.ui.Frame();
      EXPECT_EQ(backdrop->GetFlag(), kept) << none;
      ASSERT_TRUE(backdrop->GetFlag());
      EXPECT_FALSE(backdrop->GetFlag()->GetVisibility()) << none;
      EXPECT_EQ(b.Attached(), std::vector<std::string>{"FlagAustralian"}) << none;
    }
  });
}

TEST(FrontendBackgroundTest, ThePromoLogoSlidesInAndOutAndGoesOnTheWayOut) {
  WithFrontEnd([](World& w) {
    Backdrop b(w);
    ASSERT_TRUE(b.loaded);
    FrontendBackground* backdrop = b.Make();
    EXPECT_EQ(backdrop->GetPromoLogo(), nullptr);
    backdrop->ShowPromoLogo();
    IXResourceInstance* logo = backdrop->GetPromoLogo();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->GetSceneIndex(), FrontendBackground::kPromoBin);
    EXPECT_FLOAT_EQ(logo->GetPosition()->x, 130);
    EXPECT_FLOAT_EQ(logo->GetPosition()->y, 240);
    EXPECT_FLOAT_EQ(logo->GetScale()->x, 9);
    EXPECT_FLOAT_EQ(logo->GetScale()->z, 9);
    EXPECT_TRUE(logo->GetVisibility());
    EXPECT_FLOAT_EQ(backdrop->GetPromoHeight(), 200);
    EXPECT_FLOAT_EQ(backdrop->GetPromoTarget(), 17);
    // Each frame: placed at the height, then 10 % of the way closer to the target.
    float h = 200;
    for (int i = 0; i < 40; ++i) {
      b.ui.Frame();
      EXPECT_FLOAT_EQ(logo->GetPosition()->x, -18);
      EXPECT_FLOAT_EQ(logo->GetPosition()->y, h) << i;
      h = 0.9f * h + 0.1f * 17;
    }
    // Out: released on the first frame that finds it 130 or more from its rest.
    backdrop->SlidePromoLogoOut();
    EXPECT_FLOAT_EQ(backdrop->GetPromoTarget(), 200);
    int frames = 0;
    for (float g = h; std::fabs(g - 17) < 130; g = 0.9f * g + 0.1f * 200) ++frames;
    ASSERT_GT(frames, 3);
    b.ui.Frames(frames - 3);
    EXPECT_EQ(backdrop->GetPromoLogo(), logo);
    // Brought back before it has gone: the same logo.
    backdrop->ShowPromoLogo();
    EXPECT_EQ(backdrop->GetPromoLogo(), logo);
    b.ui.Frames(10);
    backdrop->SlidePromoLogoOut();
    for (int i = 0; i < 60 && backdrop->GetPromoLogo(); ++i) b.ui.Frame();
    EXPECT_EQ(backdrop->GetPromoLogo(), nullptr);
    EXPECT_GE(std::fabs(backdrop->GetPromoHeight() - 17), 130.0f);

    // Hide takes it at once, mid-slide, with the layer and the garden; Show brings those back.
    backdrop->ShowPromoLogo();
    b.ui.Frames(3);
    ASSERT_TRUE(backdrop->GetPromoLogo());
    backdrop->Hide();
    EXPECT_EQ(backdrop->GetPromoLogo(), nullptr);
    EXPECT_FALSE(backdrop->GetFadeLayer()->GetVisibility());
    EXPECT_FALSE(backdrop->GetGarden()->GetVisibility());
    backdrop->Show();
    EXPECT_TRUE(backdrop->GetFadeLayer()->GetVisibility());
    EXPECT_TRUE(backdrop->GetGarden()->GetVisibility());
    // What the front end's hook shows by default is this backdrop.
    backdrop->Hide();
    GetUiHooks().showFrontEndBackdrop();
    EXPECT_TRUE(backdrop->GetGarden()->GetVisibility());
  });
}

}  // namespace
