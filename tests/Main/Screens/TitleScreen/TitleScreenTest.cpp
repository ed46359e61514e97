// The title screen on the front end's harness (a 480 x 320 display, frames of 20 ms) with the
// save prompts, the sounds, the game flow's permission and the shutdown scripted through the
// toolkit's hooks: its layout, what its entry sets, the load and the wait, the release that
// leads to the main menu with the sign-in screen over it, the controller prompt, and the seed
// of its clean-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/TempFolder.h"
#include "Support/NullAudioMan.h"
#include "ZelHelp/ZelTaskAppBase.h"
#include "Support/ScriptedControllers.h"
#include "Support/TestFontImp.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/TextMan.h"
#include "Xrm/XDataResourceManager.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/AttractScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/Q7_Logo.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"
#include "XApp/InputMessages.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmTemplates.h"
#include "Support/MadeServerMan.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// The scripted game around the screen.
struct Script {
  bool promptsIdle = false;
  bool shuttingDown = false;
  uint32_t flowRequest = 0;
  std::vector<uint32_t> sounds;
  std::vector<std::string> saveRequests;
  std::vector<bool> demoPermissions;
  int quitHoldCleared = 0;
  BaseWindow* saveWindow = nullptr;
};
Script* g_Script = nullptr;

bool PromptFlag(uint32_t bit) { return bit == 0 && g_Script->promptsIdle; }
void Sound(uint32_t index) { g_Script->sounds.push_back(index); }
void SaveRequest(BaseWindow* window, uint32_t kind, bool messages) {
  g_Script->saveWindow = window;
  g_Script->saveRequests.push_back(std::to_string(kind) + (messages ? " messages" : ""));
}
void DemoPermission(bool allowed) { g_Script->demoPermissions.push_back(allowed); }
void QuitHold(bool hold) {
  if (!hold) ++g_Script->quitHoldCleared;
}
bool ShuttingDown() { return g_Script->shuttingDown; }
uint32_t FlowRequest() { return g_Script->flowRequest; }

using VunksTest::ScriptedControllers;

// An application holding the audio manager the front end's sounds go to.
class AudioApp : public ZelHelp::ZelTaskAppBase {
 public:
  explicit AudioApp(IXAudioMan* audio) { m_AudioManager = audio; }
};

// The title's world: the screen classes, the resources the controls make by name, a game set-up,
// the input translator, and the hooks scripted.
struct Title {
  explicit Title(World& world) : w(world), ui(world) {
    input.LogicUpdate(0);
    // The game set-up's containers (its feedback record among them).
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    FrontEndTest::ReplaceClass(CLSID_AttractScreen, AttractScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_MainMenuScreen, Q7_MainMenuScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen2, Q7_AccountLoginScreen2::StaticClass());
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
    loaded = XrmTest::LoadDescriptors("TitleScreenTest", {null.Get(), font.Get()}) == ZEL_OK;
    XFontManager::GetInstance()->SetImplementation(&glyphs);
    g_Script = &script;
    UiHooks hooks = GetUiHooks();
    hooks.testSavePromptFlag = &PromptFlag;
    hooks.playMiscSound = &Sound;
    hooks.requestSaveSequence = &SaveRequest;
    hooks.setDemoGamesAllowed = &DemoPermission;
    hooks.setGameFlowQuitHold = &QuitHold;
    hooks.isApplicationShuttingDown = &ShuttingDown;
    hooks.getGameFlowRequest = &FlowRequest;
    SetUiHooks(hooks);
    // The main menu's first question is answered already.
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    store->SetBool(0, Q7_MainMenuScreen::kFirstRunKey, true, false);
    JovAdServerClient::GetInstance()->ResetForTests();
    data.SetPlayerCountry(0);
  }
  ~Title() {
    SetUiHooks({});
    g_Script = nullptr;
    JovAdServerClient::GetInstance()->ResetForTests();
    XFontManager::GetInstance()->SetImplementation(nullptr);
    GrmUnloadBundle("TitleScreenTest");
  }

  // The front end opened as the game flow opens it after the start (the feedback's return
  // screen the title screen's).
  AttractScreen* Open() {
    w.frontEnd->OpenFrontEndScreens();
    return Attract();
  }
  // Frames as the program runs them: the translator's one-update flags cleared first.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Tick();
      ui.Frame();
    }
  }
  // Up to state 4: the prompts idle, one frame.
  AttractScreen* OpenAndLoad() {
    if (!Open()) return nullptr;
    script.promptsIdle = true;
    Frames(1);
    return Attract();
  }
  AttractScreen* Attract() const { return dynamic_cast<AttractScreen*>(w.frontEnd->GetCurrentScreen()); }
  std::string Current() const {
    BaseScreen* s = w.frontEnd->GetCurrentScreen();
    return s ? s->GetClass()->GetName() : "";
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < w.frontEnd->GetScreenStackDepth(); ++i)
      names.emplace_back(w.frontEnd->GetScreenStackEntry(i)->GetName().c_str());
    return names;
  }
  // A key let go, as the keyboard reports it to the translator, then one frame.
  void Release() {
    const KeyboardMessage up(40, 0, 0);
    Tick();
    input.HandleMessage(&up);
    ui.Frame();
  }
  // The translator's tick: its one-update flags cleared.
  void Tick() { input.LogicUpdate(0); }

  World& w;
  UiWorld ui;
  CommonGameData data;
  RawInputTranslator input;
  Script script;
  VunksTest::TestFontImp glyphs;
  bool loaded = false;
};

TEST(TitleScreenLayout, TheLogoAndThePromptStandOnTheirEdgesWithTheirDebugColours) {
  WithFrontEnd([](World& w) {
    Title t(w);
    ASSERT_TRUE(t.loaded);
    AttractScreen* screen = t.Open();
    ASSERT_TRUE(screen);
    t.Frames(2);
    EXPECT_EQ(t.Stack(), std::vector<std::string>{"AttractScreen"});
    const struct {
      const char* name;
      float at;
      uint32_t colour;
    } edges[] = {
        {"AttractLogo_Top", 127.2f, AttractScreen::kLogoEdgeColour},
        {"AttractLogo_Bottom", -63.6f, AttractScreen::kLogoEdgeColour},
        {"AttractLogo_Left", -215.1f, AttractScreen::kLogoEdgeColour},
        {"AttractLogo_Right", 215.1f, AttractScreen::kLogoEdgeColour},
        {"AttractText_Top", -79.5f, AttractScreen::kTextEdgeColour},
        {"AttractText_Bottom", -111.3f, AttractScreen::kTextEdgeColour},
        {"AttractText_Left", -215.1f, AttractScreen::kTextEdgeColour},
        {"AttractText_Right", 215.1f, AttractScreen::kTextEdgeColour},
    };
    for (const auto& e : edges) {
      bool found = false;
      EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition(e.name, &found), e.at, 0.01f) << e.name;
      EXPECT_TRUE(found) << e.name;
      const ScreenEdge* edge = ScreenEdgeManager::GetEdge(ScreenEdgeManager::FindEdge(e.name));
      ASSERT_TRUE(edge) << e.name;
      EXPECT_EQ(edge->debugColour, e.colour) << e.name;
    }
    const struct {
      const char* name;
      float left, right, top, bottom;
    } controls[] = {
        {"Logo", -215.1f, 215.1f, 127.2f, -63.6f},
        {"TouchToContinueText", -215.1f, 215.1f, -79.5f, -111.3f},
    };
    for (const auto& c : controls) {
      const WindowInfo info = UiWorld::Find(screen->GetRootWindow(), c.name);
      ASSERT_TRUE(info.window) << c.name;
      EXPECT_NEAR(info.left, c.left, 0.02f) << c.name;
      EXPECT_NEAR(info.right, c.right, 0.02f) << c.name;
      EXPECT_NEAR(info.top, c.top, 0.02f) << c.name;
      EXPECT_NEAR(info.bottom, c.bottom, 0.02f) << c.name;
      EXPECT_TRUE(info.visible) << c.name;
    }
    ASSERT_TRUE(screen->GetLogo());
    EXPECT_EQ(screen->GetLogo()->GetCountry(), 0);
    ASSERT_TRUE(screen->GetPrompt());
    EXPECT_STREQ(screen->GetPromptKey(), AttractScreen::kBeginKey);
    EXPECT_FALSE(screen->GetRootWindow()->IsFocusable());
  });
}

TEST(TitleScreenEntry, TheEntrySetsTheReturnScreenScoresAdvertDemoAndAccountAndPlaysTheLogoTwice) {
  WithFrontEnd([](World& w) {
    Title t(w);
    ASSERT_TRUE(t.loaded);
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    constexpr uint32_t settings = SaveDictionaryStore::kSettingsDictionary;
    for (int i = 0; i < 7; ++i) store->SetInt(settings, ("Survival" + std::to_string(i) + "CurrentScore").c_str(), 100 + i, false);
    t.data.SetUIReturnScreen(kSplashScreen);
    // A saved account in a save folder of the test's own; the entry's account load reads it.
    VunksTest::TempFolder folder("vunks-title-account");
    SaveManager::SetSaveRoot(folder.Path().c_str());
    ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
    const char* guid = "0123abcd-0123-abcd-0123-0123456789ab";
    ServerAccountRecord& account = GetChannelAccount();
    std::memset(&account, 0, sizeof account);
    account.Valid = 1;
    std::snprintf(account.Guid, sizeof account.Guid, "%s", guid);
    std::snprintf(account.UserName, sizeof account.UserName, "%s", "player");
    ASSERT_TRUE(SaveAccountRecord());
    std::memset(&account, 0, sizeof account);
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    AttractScreen* screen = t.Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetState(), AttractScreen::kStateLoading);
    EXPECT_EQ(t.script.sounds, std::vector<uint32_t>{AttractScreen::kLogoSound}) << "at entry";
    EXPECT_EQ(t.script.saveRequests, std::vector<std::string>{"1 messages"});
    EXPECT_EQ(t.script.saveWindow, static_cast<BaseWindow*>(screen->GetRootWindow())) << "on the title screen";
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(store->GetInt(settings, ("Survival" + std::to_string(i) + "CurrentScore").c_str()), 0) << i;
    EXPECT_EQ(t.data.GetUIReturnScreen(), static_cast<uint32_t>(kMainMenu));
    EXPECT_EQ(JovAdServerClient::GetInstance()->GetRequestLocation(), AttractScreen::kAdvertLocation);
    EXPECT_TRUE(t.data.GetDemoMode());
    EXPECT_EQ(t.script.demoPermissions, std::vector<bool>{false});
    EXPECT_TRUE(server->IsSavedAccountLoaded());
    EXPECT_EQ(GetChannelAccount().Valid, 1);
    EXPECT_STREQ(GetChannelAccount().Guid, guid);
    EXPECT_GE(GetSignInSlot(), 0) << "the sign-in slot reserved";
    EXPECT_EQ(server->GetAccountVersion(), 0);

    // The load goes on while the prompts are busy; their first idle graphic pass ends it.
    t.Frames(3);
    EXPECT_EQ(screen->GetState(), AttractScreen::kStateLoading);
    EXPECT_EQ(t.script.sounds.size(), 1u);
    t.script.promptsIdle = true;
    t.Frames(1);
    EXPECT_EQ(screen->GetState(), AttractScreen::kStateWaiting);
    EXPECT_EQ(t.script.sounds, (std::vector<uint32_t>{AttractScreen::kLogoSound, AttractScreen::kLogoSound}));
    t.Frames(3);
    EXPECT_EQ(t.script.sounds.size(), 2u) << "only when the load ends";
    EXPECT_TRUE(t.data.GetDemoMode());

    // A second entry loads the account no more.
    screen->CleanUp();
    EXPECT_FALSE(t.data.GetDemoMode()) << "off at clean-up";
    // (A second load would read the saved account into the record again.)
    const int32_t signInSlot = GetSignInSlot();
    std::memset(&GetChannelAccount(), 0, sizeof(ServerAccountRecord));
    server->SetAccountVersion(7);
    AttractScreen::ScreenStackPush();
    ASSERT_TRUE(t.Attract());
    EXPECT_EQ(GetChannelAccount().Valid, 0) << "not loaded again";
    EXPECT_EQ(GetSignInSlot(), signInSlot);
    EXPECT_EQ(server->GetAccountVersion(), 7);
    SaveManager::SetSaveRoot(nullptr);
  });
  // Without a server the entry stands all the same.
  WithFrontEnd([](World& w) {
    Title t(w);
    AttractScreen* screen = t.OpenAndLoad();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetState(), AttractScreen::kStateWaiting);
  });
}

// The default teams' names are their keys' texts after the entry; a team of the player's keeps
// its own.
TEST(TitleScreenEntry, TheDefaultTeamsTakeTheTextsOfTheirNameKeys) {
  WithFrontEnd([](World& w) {
    Title t(w);
    VunksTest::TextStoreGuard store;
    ZelPtr<TextMan> texts = CreateByClassId<TextMan>(CLSID_TextMan);
    ASSERT_TRUE(texts);
    constexpr uint8_t kTextSection = 79;
    ASSERT_GE(GetDataResourceManager()->AddResource("Team.Name.0", "The Reds", kTextSection,
                                                    XDataResourceManager::kFlagAllowChange),
              0);
    ZelPtr<SaveGameData> save = NewData<SaveGameData>();
    ASSERT_TRUE(save);
    const struct {
      const char *name, *key;
      bool builtIn;
    } teams[] = {{"Old name", "Team.Name.0", true}, {"Mine", "Team.Name.0", false}};
    for (const auto& c : teams) {
      ZelPtr<TeamData> team = NewData<TeamData>();
      ASSERT_TRUE(team);
      team->SetTeamName(XString(c.name));
      team->SetTeamNameId(XString(c.key));
      team->SetDefaultTeam(c.builtIn);
      ZelAppendMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Team), team.Get());
    }
    t.data.SetSaveGameData(save.Get());
    ASSERT_TRUE(t.Open());
    EXPECT_EQ(DataElement<TeamData>(save->m_Team, 0)->GetTeamName(), XString("The Reds"));
    EXPECT_EQ(DataElement<TeamData>(save->m_Team, 1)->GetTeamName(), XString("Mine"));
    t.Attract()->CleanUp();
    texts.Reset();
  });
}

TEST(TitleScreenInput, AReleaseAfterTheLoadLeadsToTheMainMenuWithTheSignInOverItOnce) {
  WithFrontEnd([](World& w) {
    Title t(w);
    ASSERT_TRUE(t.loaded);
    AttractScreen* screen = t.Open();
    ASSERT_TRUE(screen);
    t.Frames(1);
    // While the save loads: nothing, and the release is not remembered.
    t.Release();
    EXPECT_EQ(t.Current(), "AttractScreen");
    t.Tick();
    t.script.promptsIdle = true;
    t.Frames(3);
    EXPECT_EQ(t.Current(), "AttractScreen");
    ASSERT_EQ(t.Attract()->GetState(), AttractScreen::kStateWaiting);

    // A panel showing: ignored.
    BasePanelStruct record;
    record.name = "SaveGameUI";
    record.topEdge = "TOP", record.bottomEdge = "BOTTOM", record.leftEdge = "LEFT", record.rightEdge = "RIGHT";
    record.slideEdge = "TOP_OFF";
    const int32_t panel = t.Attract()->AddPanelToScreen<BasePanel>(record);
    ASSERT_NE(panel, 99999);
    ASSERT_EQ(t.Attract()->ShowPanel(panel, true), ZEL_OK);
    t.Frames(2);
    EXPECT_NE(t.Attract()->GetPanelInputState(), 0u);
    EXPECT_FALSE(t.Attract()->IsInputEnabled());
    t.Release();
    EXPECT_EQ(t.Current(), "AttractScreen");
    t.Tick();
    t.Attract()->HidePanel(panel);
    for (int i = 0; i < 60 && !t.Attract()->IsInputEnabled(); ++i) t.Frames(1);
    ASSERT_TRUE(t.Attract()->IsInputEnabled());
    t.Frames(1);
    EXPECT_EQ(t.Current(), "AttractScreen");

    // The release: the main menu and the sign-in screen over it, in the same input pass.
    AudioApp app(static_cast<IXAudioMan*>(NullAudioMan::StaticClass()->CreateInstance()));
    auto& audio = static_cast<NullAudioMan&>(*app.GetAudioManager());
    t.Release();
    EXPECT_EQ(t.Current(), "Q7_AccountLoginScreen2");
    EXPECT_EQ(t.Stack(), (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_AccountLoginScreen2"}));
    EXPECT_EQ(AttractScreen::StaticClass()->GetInstanceCount(), 0u) << "the title screen is gone";
    ASSERT_FALSE(audio.GetCreatedSounds().empty());
    EXPECT_EQ(audio.GetCreatedSounds().front(), "Misc/cursorselect");
    // A second release pushes no second main menu.
    t.Tick();
    t.Release();
    t.Frames(2);
    EXPECT_EQ(t.Stack(), (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_AccountLoginScreen2"}));
    // The back key closes the sign-in screen and brings the main menu up.
    ASSERT_TRUE(t.w.frontEnd->GetCurrentScreen());
    t.w.frontEnd->RequestBack();
    t.Frames(3);
    EXPECT_EQ(t.Current(), "Q7_MainMenuScreen");
    EXPECT_EQ(t.Stack(), std::vector<std::string>{"Q7_MainMenuScreen"});
  });
}

TEST(TitleScreenInput, AConnectedControllerChangesThePromptOnTheNextTick) {
  WithFrontEnd([](World& w) {
    ScriptedControllers controllers;
    ExternalControllerInterface::SetInstance(&controllers);
    ExternalPads::GetInstance()->Update(1000);
    {
      Title t(w);
      ASSERT_TRUE(t.loaded);
      AttractScreen* screen = t.OpenAndLoad();
      ASSERT_TRUE(screen);
      EXPECT_STREQ(screen->GetPromptKey(), AttractScreen::kBeginKey);
      controllers.connected[1] = true;
      ExternalPads::GetInstance()->Update(1020);
      t.Frames(1);
      EXPECT_STREQ(screen->GetPromptKey(), AttractScreen::kControllerKey);
      controllers.connected[1] = false;
      ExternalPads::GetInstance()->Update(1040);
      t.Frames(1);
      EXPECT_STREQ(screen->GetPromptKey(), AttractScreen::kBeginKey);
    }
    ExternalControllerInterface::SetInstance(nullptr);
    ExternalPads::GetInstance()->Update(1060);
  });
}

uint64_t g_ClockMs = 0;
uint64_t FixedClock() { return g_ClockMs; }

// Left alone at shutdown, and when the front end goes for a match set up before (2: the game
// asked for), whose draws must not depend on the clock.
TEST(TitleScreenCleanUp, TheGameStateGeneratorIsSeededFromTheClockExceptAtShutdownOrForAMatch) {
  enum Case { kToTheMenus, kShutdown, kMatch };
  for (const Case c : {kToTheMenus, kShutdown, kMatch}) {
    WithFrontEnd([c](World& w) {
      Title t(w);
      AttractScreen* screen = t.OpenAndLoad();
      ASSERT_TRUE(screen);
      g_ClockMs = 987654;
      ZelSetClockOverride(&FixedClock);
      ZelRandSeed(12345);
      const XRandom::State_t fixed = *ZelRandGetState();
      t.script.shuttingDown = c == kShutdown;
      t.script.flowRequest = c == kMatch ? 2 : 0;
      screen->CleanUp();
      const XRandom::State_t seen = *ZelRandGetState();
      ZelRandSeed(ZelGetTimeMs());
      const XRandom::State_t fromClock = *ZelRandGetState();
      ZelSetClockOverride(nullptr);
      EXPECT_EQ(std::memcmp(&seen, c == kToTheMenus ? &fromClock : &fixed, sizeof seen), 0) << c;
      EXPECT_NE(std::memcmp(&fixed, &fromClock, sizeof fixed), 0);
    });
  }
}

}  // namespace
