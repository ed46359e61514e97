// The application's set-up, the start-up sequence and the game flow, followed through the
// probes' log and the headless render, resource and audio stand-ins.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GameStartFixture.h"
#include "Landscape/iPhoneLandscape.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "Support/EngineTest.h"
#include "Support/ScriptedOnline.h"
#include "Support/TempFolder.h"
#include "Landscape/ThemeMan.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/SaveGameUI.h"
#include "VunksVUD/App/GameLogic.h"
#include "VunksVUD/App/StartUp.h"
#include "VunksVUD/Data/AsyncMatchRecord.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XS/XSUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XBase/XBaseUnit.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/LoadMan.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "Xrm/XDataResourceManager.h"
#include "Main/Network/NetGameFixture.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "XApp/Message.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/Data/XCustomDraw.h"
#include "VunksVUD/World/CustomDraw.h"
#include "XS/XGroup.h"
#include "XS/XInteriorNode.h"
#include "XS/XTransform.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XCustomInstance.h"
#include "XRender/IXRenderManager.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "VunksiPhoneZIZ/Classes/JovAdServerClientImpl.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "Support/NullAudioMan.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/World/BaseSound.h"
#include "XSound/SoundInstance.h"
#include "XApp/TaskManager.h"
#include "XBase/IXStorage.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"
#include "XS/XCamera.h"
#include "XRender/XRecordingRenderManager.h"
#include "XSOglRecorder.h"
#include "XSOglSupport.h"
#include "XSPx/ParticleService.h"
#include "XS/XCullSortAction.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "XrmBundleWriter.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Support/MadeServerMan.h"
#include "Support/ScriptedAsyncGames.h"

namespace {

using Strings = std::vector<std::string>;

XGraphicalResourceManager* Grm() { return GetGraphicalResourceManager(); }
XRecordingRenderManager* Renderer() { return XRecordingRenderManager::GetLastInstance(); }
NullAudioMan* Audio(VunksVUDApp& app) { return static_cast<NullAudioMan*>(app.GetAudioManager()); }

// Bundle loads (+) and unloads (-) from the n-th event on.
Strings BundleEvents(size_t from = 0) {
  Strings out;
  const auto& events = BundleRequests();
  for (size_t i = from; i < events.size(); ++i) {
    out.emplace_back(1, events[i].load ? '+' : '-');
    out.back().append(events[i].name);
  }
  return out;
}

TEST(VunksVUDAppTest, InitializeMountsBindsScenesRegistersCreatorsAndAddsStartUp) {
  WithGame([](VunksVUDApp& app) {
    // The eight storage names, each below the bundle path.
    IXStorage* storage = GetDefaultStorage();
    const std::string root = AppBundlePath();
    const std::pair<const char*, std::string> mounts[] = {
        {"ROOT:/x", "/Contents/Resources/x"},     {"common:/x", "/Contents/Resources/x"},
        {"data:/x", "/Contents/Resources/x"},     {"update:/x", "/Contents/Resources/x"},
        {"bundles:/x.bdl", "/Contents/Resources/Bundles/x.bdl"},
        {"preload:/x.bdl", "/Contents/Resources/Bundles/x.bdl"},
        {"audio:/x", "/Contents/Resources/Audio/x"}, {"video:/x", "/Contents/Resources/Movie/x"}};
    for (const auto& [name, below] : mounts) {
      XString path;
      storage->MapPath(name, path, nullptr);
      EXPECT_EQ(std::string(path.c_str()), root + below) << name;
    }
    // Level pictures are looked for in the bundle's resources.
    EXPECT_EQ(std::string(iPhoneLandscape::GetResourcePath().c_str()), root + "/Contents/Resources/");

    // No bundle string tables in this runtime tree: the bindings fail and the start goes on.
    // Every bin's culling is off; 91 scenes.
    EXPECT_EQ(Grm()->GetBundleStringTables(), nullptr);
    for (uint8_t bin = 0; bin < 91; ++bin) EXPECT_EQ(Grm()->GetSceneCulling(bin), 0) << int(bin);
    EXPECT_EQ(Renderer()->GetSceneCount(), 91);

    // Both cameras: bins 0-17 perspective, 18-90 the orthographic 2-D camera.
    XCamera* perspective = app.GetCamera();
    XCamera* flat = app.Get2DCamera();
    ASSERT_NE(perspective, nullptr);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(Renderer()->GetSceneCamera(0), perspective);
    EXPECT_EQ(Renderer()->GetSceneCamera(17), perspective);
    EXPECT_EQ(Renderer()->GetSceneCamera(18), flat);
    EXPECT_EQ(Renderer()->GetSceneCamera(90), flat);
    const XCameraFrustum& p = *perspective->GetFrustum();
    EXPECT_FLOAT_EQ(p.right, 0.64f);
    EXPECT_FLOAT_EQ(p.left, -0.64f);
    EXPECT_FLOAT_EQ(p.top, 0.48f);
    EXPECT_FLOAT_EQ(p.nearPlane, 20.0f);
    EXPECT_FLOAT_EQ(p.farPlane, 21000.0f);
    EXPECT_FALSE(p.orthographic);
    const XCameraFrustum& q = *flat->GetFrustum();
    EXPECT_FLOAT_EQ(q.right, 1024.0f);
    EXPECT_FLOAT_EQ(q.top, 768.0f);
    EXPECT_FLOAT_EQ(q.nearPlane, 10.0f);
    EXPECT_FLOAT_EQ(q.farPlane, 1000.0f);
    EXPECT_TRUE(q.orthographic);
    EXPECT_FLOAT_EQ(flat->GetPosition()->z, 700.0f);
    EXPECT_FLOAT_EQ(app.GetHalfViewWidth(), 0.64f);

    // The pre-load bundle, StartUp under the root, and the volumes.
    const Strings loads = BundleEvents();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loads[0] == "+preload:/IPadPreLoad.bdl" || loads[0] == "+preload:/NormalPreLoad.bdl");
    ASSERT_NE(app.GetStartUp(), nullptr);
    EXPECT_EQ(TaskManager::GetParentTaskId(app.GetStartUp()->GetTaskId()), kRootTaskId);
    EXPECT_FLOAT_EQ(Audio(app)->GetMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(Audio(app)->GetEffectsVolume(), 1.0f);
    EXPECT_EQ(std::string(Audio(app)->GetDataPath().c_str()), "Data/Audio/");
  });
}

TEST(VunksVUDAppTest, ProjectionOnA4To3Display) {
  WithGame([](VunksVUDApp& app) {
    const XVector3 eye = {100, 50, 200};
    app.GetCamera()->SetPosition(&eye);
    const float centre[3] = {100, 50, 0};
    float out[3];
    app.WorldToScreen(centre, out);
    EXPECT_FLOAT_EQ(out[0], 512);
    EXPECT_FLOAT_EQ(out[1], 384);
    // A point that lands exactly on x = W is on screen; a little further it is not.
    const float edgeX = 100 + 200 * 0.64f;
    const float edge[3] = {edgeX, 50, 0};
    app.WorldToScreen(edge, out);
    EXPECT_NEAR(out[0], 1024, 1e-3);
    float xs[1] = {out[0]};
    app.ScreenToWorldX(xs, 1);
    EXPECT_NEAR(xs[0], edgeX, 1e-3);
    const float beyond[3] = {edgeX + 1, 50, 0};
    EXPECT_FALSE(app.IsOnScreen(beyond));
    const float inside[3] = {edgeX - 0.01f, 50, 0};
    EXPECT_TRUE(app.IsOnScreen(inside));
  });
}

TEST(VunksVUDAppTest, PlaySoundPlaysAMiscSoundAndSoundsPanByTheProjection) {
  WithGame([](VunksVUDApp& app) {
    NullAudioMan* audio = Audio(app);
    ASSERT_NE(audio, nullptr);
    const uint32_t before = audio->GetSoundCreateCount();
    app.PlaySound(audio->FindBank("Misc"), 18);
    app.PlaySound(0, 185);  // no such sound: nothing is made
    EXPECT_EQ(audio->GetSoundCreateCount(), before + 1);
    // The hooks the start-up installs project a followed entity through the game camera.
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    const XVector3 eye{100, 50, 200};
    app.GetCamera()->SetPosition(&eye);
    EntityIdRecord followed;
    const uint32_t id = EntityIdTable::Register(&followed);
    const float centre[3] = {100, 50, 0};
    std::memcpy(followed.data, centre, sizeof(centre));
    BaseSound* sound = nullptr;
    ASSERT_EQ(BaseSound::Create(&sound, 45, 0, true, nullptr), ZEL_OK);
    ZelPtr<BaseSound> held;
    held.Attach(sound);
    sound->SetFollowEntity(static_cast<int32_t>(id));
    sound->GetInstance()->SetPan(-1.0f);
    sound->Play();
    sound->LogicUpdate(20);
    EXPECT_NEAR(sound->GetInstance()->GetPan(), 0.0f, 1e-5);  // the middle of the screen
  });
}

// The callbacks the start-up binds, in the order it binds them.
const char* const kStartCallbacks[] = {"ConvertMesh",       "LandscapeCreate",           "LandscapeInstance",
                                       "CustomDrawCreate",  "CustomDrawInstance",        "Create1x1Particle",
                                       "Create1x1AdditiveParticle", "Create2x2Particle", "Create2x2AdditiveParticle",
                                       "Create4x4Particle", "Create4x4AdditiveParticle"};

TEST(VunksVUDAppTest, WithBundleStringTablesEverySceneAndCallbackOfTheStartBinds) {
  uint32_t count = 0;
  const VunksVUDApp::SceneName* names = VunksVUDApp::GetSceneNames(count);
  XrmTest::StringTables tables;
  for (uint32_t i = 0; i < count; ++i) tables.scenes.push_back(names[i].name);
  tables.callbacks.assign(std::begin(kStartCallbacks), std::end(kStartCallbacks));
  SetGameBundleStrings(&tables);
  WithGame([&](VunksVUDApp&) {
    ASSERT_NE(Grm()->GetBundleStringTables(), nullptr);
    bool named[91] = {};
    for (uint32_t i = 0; i < count; ++i) {
      EXPECT_EQ(Grm()->GetSceneNumber(i), names[i].bin) << names[i].name;
      named[names[i].bin] = true;
    }
    for (int bin = 0; bin < 91; ++bin) EXPECT_TRUE(named[bin]) << bin;
    for (uint32_t i = 0; i < std::size(kStartCallbacks); ++i) {
      XCallbackFunction fn = nullptr;
      EXPECT_EQ(Grm()->GetCallbackFunction(i, &fn), ZEL_OK);
      EXPECT_NE(fn, nullptr) << kStartCallbacks[i];
      // Each name binds once: the start-up's binding holds.
      EXPECT_EQ(Grm()->SetCallbackFunction(kStartCallbacks[i], XResourceCallback([] { return ZEL_OK; })), ZEL_E_FAIL);
    }
  });
  SetGameBundleStrings(nullptr);
}

// The "CustomDraw" resource of a bundle is built by the custom-draw creators the start-up
// binds: its template an empty interior node, each instance a group over a unit transform,
// handed over to the entity that asked; nothing is refused.
TEST(VunksVUDAppTest, TheCustomDrawResourceIsBuiltByItsCreators) {
  XrmTest::StringTables tables;
  tables.callbacks.assign(std::begin(kStartCallbacks), std::end(kStartCallbacks));
  SetGameBundleStrings(&tables);
  WithGame([&](VunksVUDApp&) {
    ZelPtr<XCustomDescriptor> d = XrmTest::MakeDescriptor<XCustomDescriptor>("CustomDraw");
    d->SetInitCallbackIndex(3);      // "CustomDrawCreate"
    d->SetInitInstCallbackIndex(4);  // "CustomDrawInstance"
    testing::internal::CaptureStdout();
    ASSERT_EQ(XrmTest::LoadBundle("bundles:/CustomDraw.bdl", {d.Get()}), ZEL_OK);
    IXResourceInstance* made = nullptr;
    const ZelResult created = Grm()->CreateInstance("CustomDraw", &made, 15, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("needs a creator that is not built yet"), std::string::npos) << out;
    ASSERT_EQ(created, ZEL_OK);
    ASSERT_NE(made, nullptr);
    auto* loaded = dynamic_cast<XCustomDescriptor*>(Grm()->FindDescriptor("CustomDraw"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetTemplate()->GetClass(), XInteriorNode::StaticClass());
    ZelPtr<XGroup> group = CustomDraw::TakeHandedOverGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(CustomDraw::TakeHandedOverGroup().Get(), nullptr);  // handed over once
    EXPECT_EQ(static_cast<XCustomInstance*>(made)->GetContent(), group.Get());
    ASSERT_NE(group->GetCore(), nullptr);
    EXPECT_EQ(group->GetCore()->GetClass(), XTransform::StaticClass());
    made->Release();
    group.Reset();
    EXPECT_EQ(Grm()->UnloadBundle("bundles:/CustomDraw.bdl"), ZEL_OK);
  });
  SetGameBundleStrings(nullptr);
}

// An entity that records the nodes the renderer asked it to draw.
class DrawRecorder : public CustomDraw {
 public:
  void Draw(XActionBase*, XCustomDraw* node) override { drawn.push_back(node->GetUserId()); }
  std::vector<uint32_t> drawn;
};

// The start-up binds the node handler in the draw action of render target 0, which a headless
// manager does not have (and the start goes on). Bound in an OpenGL draw action, drawing the
// group of a custom-draw instance calls the node's entity back; a node whose entity was removed
// is still visited and draws nothing. The draw action a display change makes is bound through
// the hook the start-up installs.
TEST(VunksVUDAppTest, ADrawActionDrawsACustomDrawNodeThroughItsEntity) {
  XrmTest::StringTables tables;
  tables.callbacks.assign(std::begin(kStartCallbacks), std::end(kStartCallbacks));
  SetGameBundleStrings(&tables);
  WithGame([&](VunksVUDApp&) {
    EXPECT_EQ(Renderer()->GetRenderTargetDrawAction(0), nullptr) << "headless: nothing to bind in";
    ZelPtr<XCustomDescriptor> d = XrmTest::MakeDescriptor<XCustomDescriptor>("CustomDraw");
    d->SetInitCallbackIndex(3);      // "CustomDrawCreate"
    d->SetInitInstCallbackIndex(4);  // "CustomDrawInstance"
    ASSERT_EQ(XrmTest::LoadBundle("bundles:/CustomDraw.bdl", {d.Get()}), ZEL_OK);
    ZelPtr<DrawRecorder> entity(static_cast<DrawRecorder*>(
        static_cast<IXSerializable*>(ZelFactory<DrawRecorder>(CustomDraw::StaticClass()))));
    ZelPtr<IXResourceInstance> holder;
    XCustomDraw* node = CustomDraw::AddCustomDrawNode(entity.Get(), holder, 15, 7);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(holder);

    XSOglTest::Recorder gl;
    ZelPtr<XOglDrawAction> draw = XSOglTest::MakeObject<XOglDrawAction>();
    ASSERT_TRUE(draw);
    ASSERT_EQ(CustomDraw::RegisterDrawNode(draw.Get()), ZEL_OK);
    ASSERT_EQ(CustomDraw::RegisterDrawNode(draw.Get()), ZEL_OK);  // again: still one binding
    EXPECT_EQ(CustomDraw::RegisterDrawNode(nullptr), ZEL_E_INVALIDARG);
    ZelPtr<XDisplayList> list = XSOglTest::ListOf({node});
    ASSERT_EQ(draw->Apply(list.Get(), nullptr, nullptr), ZEL_OK);
    EXPECT_EQ(entity->drawn, std::vector<uint32_t>{7});
    // A display change makes a new draw action, bound through the hook the start-up installed.
    ZelPtr<XOglDrawAction> rebuilt = XSOglTest::MakeObject<XOglDrawAction>();
    ASSERT_TRUE(rebuilt);
    ASSERT_EQ(rebuilt->Apply(list.Get(), nullptr, nullptr), ZEL_OK);
    EXPECT_EQ(entity->drawn.size(), 1u) << "a new action knows no custom-draw nodes";
    ASSERT_NE(GetDrawActionCreatedHook(), nullptr);
    GetDrawActionCreatedHook()(rebuilt.Get());
    ASSERT_EQ(rebuilt->Apply(list.Get(), nullptr, nullptr), ZEL_OK);
    EXPECT_EQ(entity->drawn, (std::vector<uint32_t>{7, 7}));
    CustomDraw::RemoveCustomDrawNode(entity.Get(), node);
    ASSERT_EQ(draw->Apply(list.Get(), nullptr, nullptr), ZEL_OK);
    EXPECT_EQ(entity->drawn.size(), 2u);
    holder.Reset();
    entity.Reset();
    EXPECT_EQ(Grm()->UnloadBundle("bundles:/CustomDraw.bdl"), ZEL_OK);
  });
  SetGameBundleStrings(nullptr);
}

TEST(VunksVUDAppTest, RenderPassesSplitTheBinsAndPass2RendersZeroWhilePaused) {
  WithGame([](VunksVUDApp& app) {
    // The null render manager initialised the resource manager and renders its range.
    EXPECT_TRUE(Grm()->IsInitialized());
    EXPECT_EQ(Grm()->GetCullSortAction(), Renderer()->GetCullSortAction());
    app.AppRenderPass1(20);
    EXPECT_EQ(Renderer()->GetFirstRenderedScene(), 0);
    EXPECT_EQ(Renderer()->GetLastRenderedScene(), 19);
    EXPECT_TRUE(Renderer()->IsClearColorOn());
    EXPECT_FLOAT_EQ(Renderer()->GetClearColor()[3], 1.0f);
    EXPECT_EQ(Grm()->GetFirstRenderedScene(), 0);
    EXPECT_EQ(Grm()->GetLastRenderedScene(), 19);
    app.AppRenderPass2(400);  // no 150 ms clamp
    EXPECT_FALSE(Renderer()->IsClearColorOn());
    EXPECT_TRUE(Renderer()->IsClearDepthOn());
    EXPECT_EQ(Grm()->GetFirstRenderedScene(), 20);
    EXPECT_EQ(Grm()->GetLastRenderedScene(), 90);
    EXPECT_EQ(Renderer()->GetRenderSteps().back(), 400u);
    app.GetTaskManager()->SetPaused(true);
    app.AppLogicUpdate(20);  // the pause takes effect at the next update
    app.AppRenderPass2(20);
    EXPECT_EQ(Renderer()->GetRenderSteps().back(), 0u);
  });
}

TEST(StartUpTest, LoadsOnTick25AndCreatesTheServicesOnTick30) {
  WithGame([](VunksVUDApp& app) {
    StartUp* startUp = app.GetStartUp();
    ASSERT_NE(startUp->GetLogo(), nullptr);
    // 1024 x 768, texture 2:1: 0.4 H = 307.2 high, 614.4 wide; the sprite is half that.
    XSpriteSetInstance* logo = startUp->GetLogo();
    ASSERT_EQ(logo->GetNumSprites(), 1u);
    EXPECT_NEAR(logo->GetSizes()[0].x, 307.2f, 1e-3);
    EXPECT_NEAR(logo->GetSizes()[0].y, 153.6f, 1e-3);
    EXPECT_FLOAT_EQ(logo->GetPositions()[0].x, 512);
    EXPECT_NEAR(logo->GetPositions()[0].y, 460.8f, 1e-3);
    EXPECT_EQ(logo->GetEnables()[0], 0);
    ASSERT_EQ(logo->GetNumFrames(), 1u);
    EXPECT_EQ(logo->GetFrameSizes()[0].x, 1.0f);
    EXPECT_FLOAT_EQ(Renderer()->GetDebugLineCenter()[0], 512);

    const size_t preload = BundleRequests().size();
    ASSERT_TRUE(TickUntilStartUpTick(app, 25));  // ticks 0-24 only count
    EXPECT_EQ(BundleEvents(preload).size(), 0u);
    EXPECT_TRUE(GameLog().empty());
    EXPECT_EQ(logo->GetEnables()[0], 0);
    const size_t framesBefore = Renderer()->GetRenderSteps().size();
    app.AppLogicUpdate(20);  // tick 25
    EXPECT_EQ(startUp->GetTickCount(), 26u);
    EXPECT_EQ(BundleEvents(preload), (Strings{"+bundles:/Startup.bdl", "+bundles:/Lang_EU.bdl"}));
    EXPECT_EQ(GameLog(), (Strings{"new:LoadMan", "add:LoadMan", "new:TextMan", "add:TextMan"}));
    EXPECT_EQ(Renderer()->GetRenderSteps().size(), framesBefore + 1);  // the frame at once
    EXPECT_EQ(Renderer()->GetRenderSteps().back(), 0u);
    EXPECT_EQ(logo->GetEnables()[0], 1);
    EXPECT_NE(startUp->GetLegalTextStart(), 0u);
    EXPECT_EQ(TaskMan::GetInstance(), nullptr);

    GameLog().clear();
    ASSERT_TRUE(TickUntilStartUpTick(app, 30));  // ticks 26-29 only count
    EXPECT_TRUE(GameLog().empty());
    app.AppLogicUpdate(20);  // tick 30
    const Strings order = {"TaskMan", "RawInputTranslator", "ParserMan", "ParticleMan", "NetworkMan",
                           "ParticleService", "SoundBankMan", "CallbackPool", "SaveGameUI", "AutoSaveMan",
                           "RandomLandscape", "FadeMan", "ServerMan", "CloudFileMan", "Q7_FriendsMan",
                           "LeaderboardsMan", "Q7_ExternalControlsManager", "ScreenEdgeManageriPhone"};
    Strings added = GameLogged("add:");
    added.insert(added.begin(), "TaskMan");  // the real TaskMan logs nothing
    EXPECT_EQ(added, order);
    ASSERT_NE(TaskMan::GetInstance(), nullptr);
    EXPECT_EQ(TaskManager::GetParentTaskId(TaskMan::GetInstance()->GetTaskId()), startUp->GetTaskId());
    ASSERT_NE(GameFlow::GetInstance(), nullptr);
    EXPECT_EQ(TaskMan::GetInstance()->GetRoot(), GameFlow::GetInstance());
    EXPECT_EQ(startUp->GetCommonGameData().GetOptionLoadCount(), 1u);
    EXPECT_EQ(startUp->GetCommonGameData().GetChallengeLoadCount(), 1u);
  });
}

TEST(StartUpTest, WithoutTheLogoResourceTheStartUpStillRuns) {
  WithGame(
      [](VunksVUDApp& app) {
        EXPECT_EQ(app.GetStartUp()->GetLogo(), nullptr);
        ASSERT_TRUE(TickUntilStartUpTick(app, 31));
        EXPECT_EQ(GameLogIndex("new:LoadMan"), 0);
        EXPECT_NE(GameFlow::GetInstance(), nullptr);
        EXPECT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
      },
      1024, 768, /*logo=*/false);
}

TEST(StartUpTest, AWideLogoIsScaledToHalfTheDisplayWidth) {
  WithGame(
      [](VunksVUDApp& app) {
        // 200 x 300: 0.4 H = 120 high would be 240 wide, more than the display.
        const XVector2f* size = app.GetStartUp()->GetLogo()->GetSizes();
        EXPECT_FLOAT_EQ(size[0].x, 200.0f / 4);
        EXPECT_FLOAT_EQ(size[0].y, 200.0f / 8);
      },
      200, 300);
}

TEST(GameFlowTest, BootWaitsForTheLegalTextThenBuildsTheFrontEnd) {
  WithGame([](VunksVUDApp& app) {
    ASSERT_TRUE(TickUntilStartUpTick(app, 30));
    EXPECT_EQ(GameFlow::GetInstance(), nullptr);
    const size_t before = BundleRequests().size();
    // StartUp makes GameFlow the root; GameFlow boots on its first tick, in the same update.
    Tick(app, 1);
    GameFlow* flow = GameFlow::GetInstance();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->GetState(), GameFlow::kStateWaitFrontEnd);
    const Strings boot = BundleEvents(before);
    ASSERT_EQ(boot.size(), 6u);
    EXPECT_EQ(Strings(boot.begin() + 1, boot.end()),
              (Strings{"+bundles:/SuperBundle.bdl", "+bundles:/DorivazSuper.bdl", "+bundles:/GameBundle.bdl",
                       "+bundles:/DorivazGame.bdl", "+bundles:/SwapAtChristmas.bdl"}));

    // The legal text started on tick 25; the front end waits for its 5000 ms of engine time.
    StartUp* startUp = app.GetStartUp();
    const uint32_t legalStart = startUp->GetLegalTextStart();
    uint32_t ticks = 0;
    while (flow->GetState() == GameFlow::kStateWaitFrontEnd && ticks < 1000) {
      EXPECT_FALSE(startUp->IsFinished());
      Tick(app, 1);
      ++ticks;
    }
    EXPECT_EQ(flow->GetState(), GameFlow::kStateFrontEnd);
    EXPECT_TRUE(startUp->IsLegalTextDone());
    EXPECT_TRUE(startUp->IsFinished());
    EXPECT_EQ(startUp->GetLogo(), nullptr);
    EXPECT_GE(app.GetTaskTime(), legalStart + 5000);
    EXPECT_LE(app.GetTaskTime(), legalStart + 5000 + 60);

    EXPECT_EQ(GameLogged("new:").size() >= 6, true);
    const Strings built = {"PlayerMan", "FrontendBackground", "FrontEndParserMan", "CardPackParserMan",
                           "AchievementsMan", "FrontendMan"};
    int last = -1;
    for (const std::string& name : built) {
      const int at = GameLogIndex("post:" + name);
      EXPECT_GT(at, last) << name;
      last = at;
    }
    EXPECT_NE(flow->GetFrontEnd(), nullptr);
    EXPECT_EQ(std::string(Audio(app)->GetMusicTrackName().c_str()), "frontend");
    EXPECT_TRUE(Audio(app)->IsMusicPlaying());
    // The save's "bMusic" and "bSFX" (both on in a fresh save) reach the player's switches:
    // the music flag alone, and the effects switch.
    EXPECT_EQ(Audio(app)->GetMusicFlagSwitch(), 1);
    EXPECT_EQ(Audio(app)->GetSfxEnabledSwitch(), 1);
    EXPECT_EQ(Audio(app)->GetMusicEnabledSwitch(), -1);
    EXPECT_FLOAT_EQ(app.GetCamera()->GetPosition()->z, 59.0f);
    EXPECT_TRUE(Renderer()->IsSwapBuffersOn());
  });
}

TEST(GameFlowTest, GameAndBackWithPendingRequestsAndBundleBits) {
  WithGame([](VunksVUDApp& app) {
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateWaitFrontEnd));
    GameFlow* flow = GameFlow::GetInstance();
    // A request 2 while the front end is still being built waits: every tick tries it again
    // (and resets the time scale), and the tick that brings the front end up carries it out.
    flow->RequestTransition(GameFlow::kRequestGame);
    Tick(app, 2);
    EXPECT_EQ(flow->GetState(), GameFlow::kStateWaitFrontEnd);
    EXPECT_EQ(flow->GetRequest(), static_cast<uint32_t>(GameFlow::kRequestGame));
    app.SetTimeScale(3.0f);
    Tick(app, 1);
    EXPECT_FLOAT_EQ(app.GetTimeScale(), 1.0f);
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateWaitGame));
    EXPECT_GE(GameLogIndex("post:FrontendMan"), 0);
    EXPECT_EQ(flow->GetRequest(), 0u);
    EXPECT_EQ(flow->GetFrontEnd(), nullptr);
    EXPECT_GE(GameLogIndex("clean:FrontendMan"), 0);
    EXPECT_FALSE(Audio(app)->IsMusicPlaying());
    EXPECT_EQ(flow->GetLoadedBundles() & (GameFlow::kBundleFrontEnd | GameFlow::kBundleDorivazFE), 0u);

    // The game's seed seeds the generator when the game is built.
    ZelPtr<GameData> game;
    game = static_cast<GameData*>(static_cast<IXTypedObject*>(ZelCreateInstance(CLSID_GameData)));
    ASSERT_TRUE(game);
    game->SetRandomSeed(4242);
    app.GetStartUp()->GetCommonGameData().SetGameData(game.Get());
    ZelRandSeed(4242);
    const uint32_t expected = ZelRandRange(1000000);
    ZelRandSeed(1);
    GameLog().clear();
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateInGame));
    EXPECT_EQ(ZelRandRange(1000000), expected);
    EXPECT_EQ(GameLogged("post:"), (Strings{"ReplayMan", "PlayerMan", "FrontendMan", "GameLogic",
                                            "ScreenGloomMan", "AchievementsMan"}));
    EXPECT_NE(flow->GetGameLogic(), nullptr);
    EXPECT_LE(TaskMan::GetInstance()->GetGameTime(), 40u);  // reset when the game was built

    // Request 1 during the front end would wait; in the game it returns and unloads.
    const size_t before = BundleRequests().size();
    flow->RequestTransition(GameFlow::kRequestFrontEnd);
    Tick(app, 1);
    EXPECT_EQ(flow->GetState(), GameFlow::kStateWaitFrontEnd);
    const Strings back = BundleEvents(before);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0] == "-bundles:/IPadGame.bdl" || back[0] == "-bundles:/NormalGame.bdl");
    EXPECT_EQ(flow->GetGameLogic(), nullptr);
    EXPECT_GE(GameLogIndex("clean:GameLogic"), 0);
    // Neither half's tasks were pointed at while their subtree was cleaned up.
    EXPECT_EQ(GameLogged("held:"), Strings{});
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    // The front end's bundles come back; the game's resident ones are not loaded twice.
    size_t gameBundleLoads = 0;
    for (const std::string& e : BundleEvents())
      if (e == "+bundles:/GameBundle.bdl") ++gameBundleLoads;
    EXPECT_EQ(gameBundleLoads, 1u);

    // Request 1 in the front end stays pending.
    flow->RequestTransition(GameFlow::kRequestFrontEnd);
    Tick(app, 3);
    EXPECT_EQ(flow->GetState(), GameFlow::kStateFrontEnd);
    EXPECT_EQ(flow->GetRequest(), static_cast<uint32_t>(GameFlow::kRequestFrontEnd));
  });
}

// The front end opens on the screens of the return screen: the title screen after a fresh
// start; after a game left with the next mission to play, none, but that mission set up and
// the game asked for again through the game flow.
TEST(GameFlowTest, TheFrontEndOpensOnTheReturnScreenOrGoesStraightOnToTheNextMission) {
  WithGame([](VunksVUDApp& app) {
    // The game's front-end managers are probes here: a real one takes their calls.
    FrontendMan real;
    FrontendMan* frontEnd = &real;
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    GameFlow* flow = GameFlow::GetInstance();
    EXPECT_STREQ(frontEnd->GetTopScreenName(), "AttractScreen");
    EXPECT_EQ(frontEnd->GetScreenStackDepth(), 1u);

    CommonGameData& common = app.GetStartUp()->GetCommonGameData();
    flow->RequestTransition(GameFlow::kRequestGame);
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateInGame));
    // The results screen's next mission after tutorial 1.
    common.GetGameData()->SetCurrentChallenge(1);
    common.SetUIReturnScreen(kNextChallenge);
    common.CopyReturnScreenToFeedback();
    real.ClearScreenStack();
    flow->RequestTransition(GameFlow::kRequestFrontEnd);
    Tick(app, 1);
    ASSERT_EQ(flow->GetState(), GameFlow::kStateWaitFrontEnd);
    // The tick that builds the front end carries the request for the game out at once.
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateWaitGame));
    EXPECT_EQ(frontEnd->GetScreenStackDepth(), 0u) << "no screen";
    EXPECT_EQ(common.GetGameData()->GetCurrentChallenge(), 2u);
    EXPECT_EQ(common.GetGameData()->GetLogicType(), kLogicTypeTutorial);
    real.DestroyCurrentScreen();
  });
}

TEST(GameFlowTest, QuitIsFinalAndTheHoldDelaysIt) {
  WithGame([](VunksVUDApp& app) {
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    GameFlow* flow = GameFlow::GetInstance();
    flow->SetQuitHold(true);
    EXPECT_TRUE(flow->GetQuitHold());
    flow->RequestTransition(GameFlow::kRequestQuit);
    flow->RequestTransition(GameFlow::kRequestGame);  // ignored after a quit
    EXPECT_EQ(flow->GetRequest(), static_cast<uint32_t>(GameFlow::kRequestQuit));
    Tick(app, 3);
    EXPECT_EQ(flow->GetState(), GameFlow::kStateExiting);
    EXPECT_TRUE(app.GetRunFlags() & 0x01);  // held
    flow->SetQuitHold(true);  // no change while held
    flow->SetQuitHold(false);
    flow->SetQuitHold(true);  // refused in the exit state
    EXPECT_FALSE(flow->GetQuitHold());
    Tick(app, 1);
    EXPECT_FALSE(app.GetRunFlags() & 0x01);
  });
}

int g_CleanUpRequests = 0;
int g_CleanUpUpdates = 0;
int g_CleanUpNeeded = 0;

TEST(GameFlowTest, ExitRunsOneNetworkCleanUpUpdatePerTickWithATimeOut) {
  const std::pair<int, bool> cases[] = {{3, true}, {1000000, false}};  // updates needed, finishes
  for (const auto& [needed, finishes] : cases) {
    WithGame([needed = needed, finishes = finishes](VunksVUDApp& app) {
      g_CleanUpRequests = g_CleanUpUpdates = 0;
      g_CleanUpNeeded = needed;
      GameFlow::NetworkCleanUp hooks;
      hooks.request = [] { ++g_CleanUpRequests; };
      hooks.update = [] { ++g_CleanUpUpdates; };
      hooks.isDone = [] { return g_CleanUpUpdates >= g_CleanUpNeeded; };
      GameFlow::SetNetworkCleanUp(hooks);
      ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
      GameFlow* flow = GameFlow::GetInstance();
      flow->RequestTransition(GameFlow::kRequestQuit);
      uint32_t ticks = 0;
      while ((app.GetRunFlags() & 0x01) && ticks < 1000) {
        const int updatesBefore = g_CleanUpUpdates;
        Tick(app, 1);
        EXPECT_LE(g_CleanUpUpdates - updatesBefore, 1);
        ++ticks;
      }
      EXPECT_FALSE(app.GetRunFlags() & 0x01);
      EXPECT_EQ(g_CleanUpRequests, 1);
      EXPECT_EQ(g_CleanUpUpdates, finishes ? needed : static_cast<int>(GameFlow::kNetworkCleanUpTicks));
    });
  }
}

TEST(GameFlowTest, NestedPauseAndTheInputPass) {
  WithGame([](VunksVUDApp& app) {
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    GameFlow* flow = GameFlow::GetInstance();
    // Outside a game the pause only counts.
    flow->PauseGame(false);
    EXPECT_EQ(flow->GetPauseCount(), 1);
    EXPECT_EQ(TaskMan::GetInstance()->GetPauseCounter(), 0);
    flow->ResumeGame();
    flow->ResumeGame();  // one too many: ignored
    EXPECT_EQ(flow->GetPauseCount(), 0);

    flow->RequestTransition(GameFlow::kRequestGame);
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateInGame));
    TaskObject* logic = flow->GetGameLogic();
    ASSERT_NE(logic, nullptr);
    // Soft first, then full: only the first pause acts, and it is the soft one.
    flow->PauseGame(true);
    flow->PauseGame(false);
    EXPECT_FALSE(logic->IsPaused());
    EXPECT_EQ(TaskMan::GetInstance()->GetPauseCounter(), 1);
    EXPECT_TRUE(Audio(app)->GetPauseMenuState());
    flow->ResumeGame();
    EXPECT_EQ(TaskMan::GetInstance()->GetPauseCounter(), 1);
    flow->ResumeGame();
    EXPECT_EQ(TaskMan::GetInstance()->GetPauseCounter(), 0);
    EXPECT_FALSE(Audio(app)->GetPauseMenuState());
    flow->PauseGame(false);
    EXPECT_TRUE(logic->IsPaused());
    flow->ResumeGame();
    EXPECT_FALSE(logic->IsPaused());

    // With an overlay the game logic gets flag 2, the front end does not.
    flow->SetOverlayCount(1);
    GameLog().clear();
    flow->InputUpdate(0, 0, 0);
    EXPECT_EQ(GameLogged("in:"), (Strings{"FrontendMan:0", "GameLogic:2"}));
  });
}

TEST(GameFlowTest, DemoClockSeedFileRankTypePlayersAndReplaySpeed) {
  WithGame([](VunksVUDApp& app) {
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    GameFlow* flow = GameFlow::GetInstance();
    const std::string seed = std::string(SaveManager::GetInstance()->GetSavePath()) + "/seeddata";
    auto writeSeed = [&] { std::ofstream(seed, std::ios::binary) << std::string(8, '\x01'); };
    // Switching demo play on moves the next demo game 30 s past the game flow's clock.
    app.GetStartUp()->GetCommonGameData().SetDemoMode(true);
    EXPECT_EQ(flow->GetWaitUntil(), flow->GetNow() + GameFlow::kDemoWaitMs);
    app.GetStartUp()->GetCommonGameData().SetDemoMode(false);

    // The players, the replay and the front end of a game (the game tree has probes under
    // their class ids; the test owns these).
    PlayerMan players;
    players.Initialize();
    ReplayMan replayMan;
    FrontendMan frontEndMan;

    // One human and one computer team.
    CommonGameData& common = app.GetStartUp()->GetCommonGameData();
    ZelPtr<GameData> game(static_cast<GameData*>(static_cast<IXTypedObject*>(ZelCreateInstance(CLSID_GameData))));
    ASSERT_TRUE(game);
    for (uint32_t control : {0u, 3u}) {
      TeamData* team = common.MakeTeam(control, 0);
      ASSERT_NE(team, nullptr);
      team->SetControl(control);
      team->AddRef();
      const uint32_t n = game->m_Team.GetCount();
      game->m_Team.Edit(n + 1)[n] = team;
    }
    common.SetGameData(game.Get());

    // A game that does not resume starts without the seed file of the last one.
    writeSeed();
    flow->RequestTransition(GameFlow::kRequestGame);
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateInGame));
    EXPECT_FALSE(std::filesystem::exists(seed));
    EXPECT_EQ(common.GetRankType(), 0u);  // a computer team plays
    EXPECT_EQ(players.GetGamePlayer(0)->inputKind, Player::kInputLocal);
    EXPECT_EQ(players.GetGamePlayer(1)->inputKind, Player::kInputComputer);

    // A replay plays at 0.6 with the pitch at 0.3; a pause runs it
    // at normal speed and pauses the replay; the resume gives both back.
    ReplayMan* replay = &replayMan;
    replay->StartPlayback();
    flow->PauseGame(false);
    EXPECT_FLOAT_EQ(app.GetTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(ReplayMan::GetPlaybackPitch(), 1.0f);
    EXPECT_TRUE(replay->IsPaused());
    flow->ResumeGame();
    EXPECT_FALSE(replay->IsPaused());
    EXPECT_FLOAT_EQ(app.GetTimeScale(), 0.6f);
    EXPECT_FLOAT_EQ(ReplayMan::GetPlaybackPitch(), 0.3f);

    // The pause key during the replay asks to skip it (one touch) and opens no pause screen;
    // once the replay is over it opens the pause screen.
    FrontendMan* frontEnd = &frontEndMan;
    const auto pauseAskedFor = [frontEnd] { return frontEnd->RemoveScreen(FrontendMan::kPauseScreenName); };
    (void)pauseAskedFor();
    flow->OnBackButton();
    EXPECT_EQ(PlatformTouchList::GetActiveTouchCount(), 1u);
    EXPECT_FALSE(pauseAskedFor());
    PlatformTouchList::Clear();
    replay->EndPlayback();
    flow->OnBackButton();
    EXPECT_EQ(PlatformTouchList::GetActiveTouchCount(), 0u);
    EXPECT_TRUE(pauseAskedFor());
    // In an asynchronous match the pause key opens the pause screen, even during a replay.
    {
      TurnBasedMatchHelper matches;
      VunksTest::ScriptedAsyncGames matchesGames{matches};
      matchesGames.SetMatchRunning(true);
      replay->StartPlayback();
      flow->OnBackButton();
      EXPECT_EQ(PlatformTouchList::GetActiveTouchCount(), 0u);
      EXPECT_TRUE(pauseAskedFor());
      replay->EndPlayback();
    }

    // Asking for the front end drops the seed file and its fallback at once.
    writeSeed();
    SaveData::SetSeedFallback(77);
    flow->RequestTransition(GameFlow::kRequestFrontEnd);
    EXPECT_FALSE(std::filesystem::exists(seed));
    EXPECT_EQ(SaveData::GetSeedFallback(), 0u);
  });
}

TEST(GameFlowTest, TheFrameworkServicesServeTheStartAndBothHalves) {
  WithGame(
      [](VunksVUDApp& app) {
        ASSERT_TRUE(TickUntilStartUpTick(app, 26));
        // The language is loaded right after the language bundle.
        ASSERT_NE(TextMan::GetInstance(), nullptr);
        EXPECT_TRUE(TextMan::GetInstance()->HasText("Prompt.Ok"));
        // The main table in section 0, the front-end table in section 1.
        for (const auto& [key, section] : {std::pair<const char*, uint8_t>{"Text.ButtonX", 0},
                                           std::pair<const char*, uint8_t>{"Prompt.Ok", 1}}) {
          ZelPtr<XDataResourceDescriptor> text;
          ASSERT_EQ(GetDataResourceManager()->FindResource(key, &text), ZEL_OK) << key;
          EXPECT_EQ(text->GetSection(), section) << key;
          EXPECT_EQ(text->GetResourceType(), XDataResourceManager::kTypeString) << key;
        }
        ASSERT_TRUE(TickUntilStartUpTick(app, 31));
        ASSERT_NE(SaveGameUI::GetInstance(), nullptr);
        EXPECT_EQ(SaveGameUI::GetInstance()->GetFlags() & SaveGameUI::kResetFlags, SaveGameUI::kResetFlags);

        ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
        GameFlow* flow = GameFlow::GetInstance();
        // The front end's card-pack definitions come from the packed text files.
        ASSERT_NE(CardPackParserMan::GetInstance(), nullptr);
        EXPECT_EQ(CardPackParserMan::GetInstance()->GetNumPacks(), 12u);
        // The boot held the loading screen over the super bundles, then hid it.
        LoadMan* load = LoadMan::GetInstance();
        ASSERT_NE(load, nullptr);
        EXPECT_FALSE(load->IsHeld());
        EXPECT_EQ(load->GetState(), LoadMan::kStateHidden);
        // "Misc" stays held from GameFlow's initialisation on, through a game and back.
        SoundBankMan* banks = SoundBankMan::GetInstance();
        ASSERT_NE(banks, nullptr);
        const int32_t misc = flow->GetMiscBankSlot();
        ASSERT_GE(misc, 0);
        EXPECT_STREQ(banks->GetBankName(misc), "Misc");
        flow->RequestTransition(GameFlow::kRequestGame);
        ASSERT_TRUE(TickUntilState(app, GameFlow::kStateInGame));
        flow->RequestTransition(GameFlow::kRequestFrontEnd);
        ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
        EXPECT_EQ(load->GetState(), LoadMan::kStateHidden);
        ASSERT_NE(CardPackParserMan::GetInstance(), nullptr);
        EXPECT_EQ(CardPackParserMan::GetInstance()->GetNumPacks(), 12u);
        EXPECT_STREQ(banks->GetBankName(misc), "Misc");
        EXPECT_EQ(banks->GetNumBanks(), 1u);
      },
      1024, 768, /*logo=*/true, /*realServices=*/true);
}

// The settings reach the disk: the frame after the game flow starts records that the reset
// prompt was shown and saves them, and leaving the game saves them again; a second start reads
// back what the first one wrote.
TEST(GameFlowTest, TheSettingsDictionariesAreSavedAndReadBackByTheNextStart) {
  const VunksTest::TempFolder saves("vunks-settings");
  ASSERT_TRUE(saves.IsMade());
  SetGameSaveFolder(saves.Path());
  WithGame(
      [](VunksVUDApp& app) {
        ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
        SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
        EXPECT_TRUE(store->GetBool(SaveDictionaryStore::kSettingsDictionary, kShownResetPromptKey));
        // Set after the last save before leaving: only the save on leaving writes it.
        store->SetUInt(SaveDictionaryStore::kSettingsDictionary, "TestRunMark", 4711, false);
      },
      1024, 768, /*logo=*/true, /*realServices=*/true);
  for (const char* file : SaveDictionaryStore::kFileNames)
    EXPECT_TRUE(std::filesystem::exists(saves.Path() + "/Vunks/" + file)) << file;
  WithGame(
      [](VunksVUDApp& app) {
        Tick(app, 1);
        SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
        const uint32_t settings = SaveDictionaryStore::kSettingsDictionary;
        EXPECT_TRUE(store->GetBool(settings, kShownResetPromptKey));
        EXPECT_EQ(store->GetUInt(settings, "TestRunMark"), 4711u);
        EXPECT_TRUE(store->GetBool(settings, "bMusic"));  // a default the first start wrote
        uint32_t resolution = 0;
        EXPECT_TRUE(store->TryGetUInt(SaveDictionaryStore::kDisplayDictionary, "ResolutionWidth", &resolution));
        EXPECT_EQ(resolution, 1024u);
      },
      1024, 768, /*logo=*/true, /*realServices=*/true);
  SetGameSaveFolder("");
}

// A fresh game data made current in the common game data.
ZelPtr<GameData> UseNewGameData(CommonGameData& common) {
  ZelPtr<GameData> game(static_cast<GameData*>(static_cast<IXTypedObject*>(ZelCreateInstance(CLSID_GameData))));
  if (game) common.SetGameData(game.Get());
  return game;
}

// Ticks the front end until the game flow's clock has passed the demo wait.
void TickPastTheDemoWait(VunksVUDApp& app, GameFlow* flow) {
  for (uint32_t i = 0; i < 5000 && flow->GetNow() < flow->GetWaitUntil() + 40; ++i) Tick(app, 1);
}

TEST(GameFlowTest, DemoGamesFromAnIdleFrontEndAndWhatTheFrontEndBuildResets) {
  WithGame([](VunksVUDApp& app) {
    TurnBasedMatchHelper matches;
    VunksTest::ScriptedAsyncGames matchesGames{matches};
    matchesGames.SetMatchRunning(true);
    // Signed in, with the web service scripted. The refreshes of the list of games are counted
    // as they are sent or wait in the manager's ring.
    ScriptedOnline::World online(true);
    online.connector.SetDefault(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
    VunksTest::SaveLoadedScope loaded;
    ASSERT_NE(ServerMan::GetInstance(), nullptr);
    ServerMan& server = *ServerMan::GetInstance();
    ScriptedOnline::SignIn(server);
    const auto listRequests = [&online, &server] {
      size_t n = 0;
      for (const ScriptedOnline::Request& r : online.Sent()) n += r.Param("type") == "current";
      for (uint32_t i = 0; i < server.GetQueuedCount(); ++i)
        n += server.GetQueuedRecord(server.GetHeadIndex() + i).operation == ServerMan::kOpCurrentGames;
      return n;
    };
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    GameFlow* flow = GameFlow::GetInstance();
    // The front end ends any asynchronous match and refreshes the list of games.
    EXPECT_FALSE(matches.IsInAsyncMatch());
    EXPECT_EQ(listRequests(), 1u);
    // A push notification in the front end refreshes the list through the match object's step
    // in the game flow's tick.
    server.OnPushNotification(1, "Your turn", "");
    server.LogicUpdate(0);  // the manager takes it (this one is not in the game's tree)
    Tick(app, 1);
    const size_t refreshed = listRequests();
    EXPECT_EQ(refreshed, 2u);
    server.LogicUpdate(0);  // and clears it

    CommonGameData& common = app.GetStartUp()->GetCommonGameData();
    ZelPtr<GameData> game = UseNewGameData(common);
    ASSERT_TRUE(game);
    common.SetDemoMode(true);
    const uint32_t optionLoads = common.GetOptionLoadCount();

    // Past the wait, no demo game starts unless allowed and fewer than ten have been played.
    struct Case {
      bool allowed;
      uint32_t played;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 10}}) {
      flow->SetDemoGamesAllowed(c.allowed);
      flow->SetDemoGamesPlayed(c.played);
      TickPastTheDemoWait(app, flow);
      Tick(app, 1);
      EXPECT_EQ(flow->GetState(), GameFlow::kStateFrontEnd) << c.allowed << " " << c.played;
      EXPECT_EQ(flow->GetRequest(), 0u);
      EXPECT_FALSE(common.GetDemoGameRunning());
    }

    // The ninth or earlier starts: a game of two to four computer teams, on the tick the
    // draw is made, with the game's return screen 1.
    flow->SetDemoGamesPlayed(9);
    const uint32_t seed = 31337;
    for (uint32_t i = 0; i < 10 && flow->GetState() == GameFlow::kStateFrontEnd; ++i) {
      ZelRandSeed(seed);
      Tick(app, 1);
    }
    EXPECT_EQ(flow->GetState(), GameFlow::kStateWaitGame);
    EXPECT_EQ(flow->GetRequest(), 0u);  // request 2 was made and carried out
    ZelRandSeed(seed);
    const uint32_t teams = 2 + ZelRandRange(3);
    ASSERT_EQ(game->m_Team.GetCount(), teams);
    for (uint32_t i = 0; i < teams; ++i) {
      TeamData* team = DataCast<TeamData>(game->m_Team[i]);
      ASSERT_NE(team, nullptr);
      EXPECT_NE(team->GetControl(), 0u) << i;  // no human team
    }
    EXPECT_TRUE(common.GetDemoGameRunning());
    EXPECT_EQ(common.GetOptionLoadCount(), optionLoads + 1);
    EXPECT_EQ(common.GetUIReturnScreen(), 1u);
    EXPECT_EQ(common.GetFeedbackReturnScreen(), 1u);
    EXPECT_EQ(flow->GetDemoGamesPlayed(), 9u);

    // The game's tree is built while the build is reported, and the report ends with it.
    GameLog().clear();
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateInGame));
    EXPECT_EQ(GameLogged("building:"), (Strings{"ReplayMan", "PlayerMan", "FrontendMan", "GameLogic",
                                                "ScreenGloomMan", "AchievementsMan"}));
    EXPECT_FALSE(common.GetGameBuildPending());

    // Back in the front end the demo game is over and the count starts again.
    flow->RequestTransition(GameFlow::kRequestFrontEnd);
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    EXPECT_FALSE(common.GetDemoGameRunning());
    EXPECT_EQ(flow->GetDemoGamesPlayed(), 0u);
    Tick(app, 4);
    EXPECT_EQ(listRequests(), refreshed + 1);

    // The soak test plays the campaign's missions one after the other from the idle front
    // end, without waiting and without demo games: its cheat and its count go on through each
    // game and front end, and after mission 32 comes mission 0 again.
    ASSERT_TRUE(common.SetCheatMask(1u << GameFlow::kSoakCheatBit));
    for (uint32_t mission : {0u, 1u, 32u, 0u}) {
      SCOPED_TRACE(mission);
      if (mission == 32) flow->SetDemoGamesPlayed(32);
      ASSERT_TRUE(TickUntilState(app, GameFlow::kStateInGame));
      ASSERT_NE(common.GetGameData(), nullptr);
      EXPECT_EQ(common.GetGameData()->GetCurrentChallenge(), mission + CommonGameData::kNumTutorials);
      EXPECT_EQ(common.GetGameData()->GetLogicType(), kLogicTypeChallenge);
      EXPECT_TRUE(common.IsCheatEnabled(GameFlow::kSoakCheatBit));
      EXPECT_EQ(flow->GetDemoGamesPlayed(), mission + 1);
      EXPECT_FALSE(common.GetDemoGameRunning());
      flow->RequestTransition(GameFlow::kRequestFrontEnd);
      ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
      EXPECT_EQ(flow->GetDemoGamesPlayed(), mission + 1);
    }
    // Never in a network game.
    {
      NetworkMan net;
      net.SetFlags(true, NetworkMan::kFlagGameRunning, NetworkMan::kFlagEnd);
      Tick(app, 10);
      EXPECT_EQ(flow->GetState(), GameFlow::kStateFrontEnd);
      EXPECT_EQ(flow->GetDemoGamesPlayed(), 1u);
      net.SetFlags(false, NetworkMan::kFlagGameRunning, NetworkMan::kFlagEnd);
    }
  });
}

// The front end of these games is a probe: what the online services ask of it stands in here.
// It runs, and the callbacks queued to it wait until the test runs them.
std::vector<ZelPtr<FrontEndCallback>>& FrontEndQueue() {
  static std::vector<ZelPtr<FrontEndCallback>> queue;
  return queue;
}
void TakeFrontEndCallback(FrontEndCallback* callback) { FrontEndQueue().push_back(callback); }
bool FrontEndRuns() { return true; }

// Building the front end starts a cloud sync of the save files (no callback, no panel),
// unless the front end only passes on to the next challenge (return screen 12).
TEST(GameFlowTest, BuildingTheFrontEndStartsACloudSyncUnlessItPassesOnToTheNextChallenge) {
  WithGame([](VunksVUDApp& app) {
    // The online service manager signed in, its requests on the scripted connection; the web
    // service answers that cloud saving is disabled, which ends each sync.
    ScriptedOnline::World online(true);
    online.connector.SetDefault(ScriptedReply::Text(ScriptedOnline::CloudFileReplyText(CloudSaveReply::kStatusDisabled)));
    FrontEndCallback::SetQueueHandler(&TakeFrontEndCallback);
    OnlineFrontEnd::SetRunningQuery(&FrontEndRuns);
    // The callbacks come from a pool of the test's own (the game's is a probe here).
    ZelPtr<CallbackPool> callbacks(static_cast<CallbackPool*>(CallbackPool::StaticClass()->CreateInstance()));
    TaskBirthMessage birth(1);
    ASSERT_EQ(callbacks->HandleMessage(&birth), 0);
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    ScriptedOnline::SignIn(*server);
    // The manager's updates until its requests are answered, and the front end's queue run.
    const auto serve = [&server] {
      for (int i = 0; i < 4; ++i) {
        server->LogicUpdate(0);
        std::vector<ZelPtr<FrontEndCallback>> taken = std::move(FrontEndQueue());
        FrontEndQueue().clear();
        for (ZelPtr<FrontEndCallback>& callback : taken) callback->execute();
      }
    };
    ZelPtr<CloudFileMan> cloud(
        static_cast<CloudFileMan*>(static_cast<IXSerializable*>(
            ZelFactory<CloudFileMan>(CloudFileMan::StaticClass()))));
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    EXPECT_EQ(server->GetQueuedCount() + online.connector.AttemptCount(), 1u);
    EXPECT_EQ(cloud->GetState(), CloudFileMan::kStateWaitingForRecord);
    EXPECT_EQ(cloud->GetPanelIndex(), CloudFileMan::kNoPanel);
    serve();
    EXPECT_EQ(online.connector.AttemptCount(), 1u);
    EXPECT_EQ(cloud->GetResult(), CloudFileMan::kResultDisabledByServer);
    GameFlow* flow = GameFlow::GetInstance();
    CommonGameData& common = app.GetStartUp()->GetCommonGameData();
    for (uint32_t screen : {CloudFileMan::kReturnScreenNextChallenge, 1u}) {
      SCOPED_TRACE(screen);
      const size_t requests = online.connector.AttemptCount();
      flow->RequestTransition(GameFlow::kRequestGame);
      ASSERT_TRUE(TickUntilState(app, GameFlow::kStateInGame));
      common.SetUIReturnScreen(screen);
      common.CopyReturnScreenToFeedback();
      flow->RequestTransition(GameFlow::kRequestFrontEnd);
      ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
      serve();
      EXPECT_EQ(online.connector.AttemptCount(),
                requests + (screen == CloudFileMan::kReturnScreenNextChallenge ? 0u : 1u));
    }
    server->CancelAllRequests();
    FrontEndQueue().clear();
    OnlineFrontEnd::SetRunningQuery(nullptr);
    FrontEndCallback::SetQueueHandler(nullptr);
  });
}

TEST(GameFlowTest, TransitionsStopTheParticleEffectsAndOnlyAGamePausesThemAndShowsTheCursor) {
  WithGame([](VunksVUDApp& app) {
    ParticleService particles;
    ZelPtr<XEmitterEntity> emitter;
    emitter.Attach(particles.CreateEmitter(nullptr));
    OSXMouse* mouse = OSXMouse::GetInstance();
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    GameFlow* flow = GameFlow::GetInstance();
    EXPECT_TRUE(mouse->IsCursorVisible());  // the front end shows it
    EXPECT_EQ(particles.GetStopAllCount(), 0u);

    // Outside a game the pause leaves the cursor and the particles' pause flag alone.
    mouse->HideCursor();
    particles.SetPaused(true);
    flow->PauseGame(false);
    flow->ResumeGame();
    EXPECT_TRUE(particles.IsPaused());
    EXPECT_FALSE(mouse->IsCursorVisible());
    particles.SetPaused(false);

    // To the game: the emitters are stopped and updated once.
    flow->RequestTransition(GameFlow::kRequestGame);
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateWaitGame));
    EXPECT_EQ(particles.GetStopAllCount(), 1u);
    EXPECT_EQ(particles.GetUpdateCount(), 1u);
    EXPECT_TRUE(emitter->IsFinished());
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateInGame));

    // In the game: the full pause shows the cursor and stops the effects; the resume hides
    // the cursor unless the turn logic wants it (bit 0 of its flags).
    for (const uint32_t turnFlags : {0u, 1u}) {
      BaseTurnLogic turn;
      if (turnFlags & 1u) turn.OpenWeaponPanel();
      mouse->HideCursor();
      flow->PauseGame(false);
      EXPECT_TRUE(mouse->IsCursorVisible());
      EXPECT_TRUE(particles.IsPaused());
      flow->ResumeGame();
      EXPECT_EQ(mouse->IsCursorVisible(), turnFlags == 1u);
      EXPECT_FALSE(particles.IsPaused());
    }
    // The soft pause leaves the effects running.
    flow->PauseGame(true);
    EXPECT_FALSE(particles.IsPaused());
    flow->ResumeGame();

    // Back to the front end: stopped and updated by 0 ms on the way out and by the tear-down.
    flow->RequestTransition(GameFlow::kRequestFrontEnd);
    Tick(app, 1);
    EXPECT_EQ(flow->GetState(), GameFlow::kStateWaitFrontEnd);
    EXPECT_EQ(particles.GetStopAllCount(), 3u);
    EXPECT_EQ(particles.GetUpdateCount(), 3u);
    EXPECT_EQ(particles.GetLastUpdateMs(), 0u);
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));

    // The quit stops them without an update.
    flow->RequestTransition(GameFlow::kRequestQuit);
    Tick(app, 1);
    EXPECT_EQ(flow->GetState(), GameFlow::kStateExiting);
    EXPECT_GE(particles.GetStopAllCount(), 4u);
    EXPECT_EQ(particles.GetUpdateCount(), 3u);
  });
}

TEST(GameFlowTest, ExitLeavesTheNetworkGameThroughNetworkMan) {
  // A network game on the bus that has to be left (done once its clean-up has ended) and none
  // (done at once).
  for (const bool gameRunning : {false, true}) {
    WithGame([gameRunning](VunksVUDApp& app) {
      SCOPED_TRACE(gameRunning ? "a network game" : "none");
      ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
      NetGameTest::NetGame net({"Ann", "Bob"});
      if (gameRunning) {
        ASSERT_TRUE(net.Open());
      }
      EXPECT_EQ(net.Net().IsFlagSet(NetworkMan::kFlagIdle), !gameRunning);
      GameFlow::GetInstance()->RequestTransition(GameFlow::kRequestQuit);
      uint32_t ticks = 0;
      while ((app.GetRunFlags() & 0x01) && ticks < 1000) {
        Tick(app, 1);
        // The clean-up's clock: its closing prompt stays a second.
        NetGameTest::NetGame::SetNow(NetGameTest::NetGame::Now() + 20);
        ++ticks;
      }
      EXPECT_FALSE(app.GetRunFlags() & 0x01);
      // Left as the clean-up ended: after its closing prompt's second, before the game flow
      // would give up on it.
      if (gameRunning) {
        EXPECT_GE(ticks, NetworkMan::kDisconnectingMs / 20);
        EXPECT_LT(ticks, GameFlow::kNetworkCleanUpTicks);
      }
      EXPECT_TRUE(net.Net().IsFlagSet(NetworkMan::kFlagIdle));
      EXPECT_FALSE(net.Net().IsFlagSet(NetworkMan::kFlagGameRunning));
      EXPECT_FALSE(net.Net().IsFlagSet(NetworkMan::kFlagErrorExit));
      EXPECT_EQ(net.Net().GetSession(), nullptr);
      // The other machine heard of this one's leaving.
      if (gameRunning) {
        net.Run(200);
        EXPECT_EQ(net.Other(1).set.FindByName("Ann"), nullptr);
      }
    });
  }
}

TEST(GameFlowTest, LandscapeBundlesFollowTheSelectedTheme) {
  WithGame([](VunksVUDApp& app) {
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    GameFlow* flow = GameFlow::GetInstance();
    ThemeMan& themes = app.GetStartUp()->GetThemeMan();
    const uint32_t first = themes.GetNumThemes();
    for (const char* name : {"Glacier", "Desert"}) {
      ThemeMan::LeadingFields lead;
      std::snprintf(lead.name, sizeof lead.name, "%s", name);
      const std::string file = std::string("bundles:/Theme") + name + ".bdl";
      themes.AddTheme(lead, nullptr, 0, nullptr, 0, nullptr, 0, file.c_str(), 0);
    }
    const int32_t glacier = static_cast<int32_t>(first), desert = glacier + 1;
    struct Step {
      const char* what;
      std::function<void()> run;
      Strings events;
      int32_t current, previous;
    };
    const Step steps[] = {
        {"select Glacier", [&] { flow->SelectLandscapeBundle("Glacier"); }, {"+bundles:/ThemeGlacier.bdl"}, glacier,
         -1},
        {"select Glacier again", [&] { flow->SelectLandscapeBundle("Glacier"); }, {}, glacier, -1},
        {"select Desert", [&] { flow->SelectLandscapeBundle("Desert"); },
         {"-bundles:/ThemeGlacier.bdl", "+bundles:/ThemeDesert.bdl"}, desert, glacier},
        {"unload the previous", [&] { flow->UnloadPreviousLandscapeBundle(); }, {}, desert, -1},
        // A name from elsewhere that is no theme selects none and loads nothing.
        {"select an unknown name", [&] { flow->SelectLandscapeBundle("../ThemeGlacier"); },
         {"-bundles:/ThemeDesert.bdl"}, -1, desert},
        {"select nothing", [&] { flow->SelectLandscapeBundle(nullptr); }, {}, -1, desert},
        {"load all", [&] { flow->LoadAllLandscapeBundles(); },
         {"+bundles:/ThemeGlacier.bdl", "+bundles:/ThemeDesert.bdl"}, -1, desert},
        {"select Desert, loaded", [&] { flow->SelectLandscapeBundle("Desert"); }, {}, desert, -1},
        {"unload all but Desert", [&] { flow->UnloadLandscapeBundlesExceptCurrent(); },
         {"-bundles:/ThemeGlacier.bdl"}, desert, -1},
    };
    for (const Step& step : steps) {
      const size_t before = BundleRequests().size();
      step.run();
      EXPECT_EQ(BundleEvents(before), step.events) << step.what;
      EXPECT_EQ(flow->GetCurrentLandscapeBundle(), step.current) << step.what;
      EXPECT_EQ(flow->GetPreviousLandscapeBundle(), step.previous) << step.what;
    }
  });
}

// An asynchronous match's teams start their round counters from the four rows the match
// record brought (the signed-in player's teams take them from row 0 on); the opponent's team,
// whose row the record has not brought, starts from zero, and nothing reads past the rows.
TEST(GameFlowTest, AnAsynchronousMatchsTeamsTakeTheirRoundCountersFromTheRecordsRows) {
  VunksTest::InFreshProcess([] {
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                            &RegisterXSUnit, &RegisterXSClasses, &RegisterVunksVUDUnit, &RegisterDataClasses});
    StartUp startUp;
    CommonGameData& common = startUp.GetCommonGameData();
    ZelPtr<GameData> game = UseNewGameData(common);
    ASSERT_TRUE(game);
    for (uint32_t i = 0; i < 3; ++i) {
      ZelPtr<TeamData> team(static_cast<TeamData*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_TeamData))));
      ZelAppendMFCtr(game.Get(), DataFieldOffset(game.Get(), &game->m_Team), team.Get());
    }
    AsyncTeamBlock record = {};
    record.vunksKilled = 11;
    record.vunksLost = 12;
    record.roundsPlayed = 13;
    record.roundsWon = 14;
    record.roundsDrawn = 15;
    ZelPtr<TeamData> made(common.MakeClashvalesTeams(0, record));
    GameLogic logic;
    for (uint32_t t = 0; t < GameLogic::kTeams; ++t)
      for (uint32_t& c : logic.EditTeamRecord(t).counters) c = 99;
    GameFlow flow;
    flow.CopyMatchTeamExtras();  // no asynchronous match: the records stay
    EXPECT_EQ(logic.GetTeamRecord(0).RoundsPlayed(), 99u);

    TurnBasedMatchHelper helper;
    VunksTest::ScriptedAsyncGames helperGames{helper};
    helperGames.SetMatchRunning(true);
    // Player 2 is the signed-in player: team 1, and team 2 with it (any team above 0 is player
    // 2's), take rows 0 and 1, of which only row 0 holds a record; team 0 takes row 4, empty.
    helperGames.SetLocalTeams(0x2);
    flow.CopyMatchTeamExtras();
    const GameLogic::TeamRecord& local = logic.GetTeamRecord(1);
    EXPECT_EQ(local.RoundsPlayed(), 13u);
    EXPECT_EQ(local.RoundsWon(), 14u);
    EXPECT_EQ(local.RoundsDrawn(), 15u);
    EXPECT_EQ(local.VunksKilled(), 11u);
    EXPECT_EQ(local.VunksLost(), 12u);
    for (uint32_t t : {0u, 2u})
      for (uint32_t c : logic.GetTeamRecord(t).counters) EXPECT_EQ(c, 0u) << "team " << t;
    EXPECT_EQ(logic.GetTeamRecord(3).RoundsPlayed(), 99u);  // no fourth team
  });
}

// The running game's logic update moves the advert client on: with a location asked for, its
// request reaches the advert server's socket (here one the test holds on loopback) in the next
// tick, and every request the client sends goes out from there.
TEST(GameFlowTest, EachLogicUpdateRunsTheAdvertClientSoThatItsRequestGoesOut) {
  WithGame([](VunksVUDApp& app) {
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    JovAdServerClient* adverts = JovAdServerClient::GetInstance();
    adverts->ResetForTests("127.0.0.1", ntohs(address.sin_port));
    adverts->SetRequestLocation(JovAdServerClient::kLocationMainMenu);
    Tick(app, 1);
    uint8_t buffer[1024];
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    EXPECT_EQ(got, static_cast<ssize_t>(JovAdServerClientImpl::kRequestSize));
    if (got > 0) {
      EXPECT_EQ(std::memcmp(buffer, "JOVADSE ", 8), 0);
    }
    EXPECT_EQ(JovAdServerClientImpl::theInstance()->GetState(), JovAdServerClientImpl::eAdServerGetAdvert);
    adverts->ResetForTests("", 0);
    close(fd);
  });
}

}  // namespace
