// The online screens' world on the front end's harness (480 x 320, frames of 20 ms).
//
// OnlineWorld: the older toolkit's resources, the texts a case reads back, the game flow's
// open-prompt count, pause count and the "Misc" sounds scripted through the toolkit's hooks, and
// a test screen at the bottom of the stack for the pop-ups to cover.
//
// OnlineScreens adds the real online services over the scripted connection: the online service
// manager (its requests pumped every frame), the friends service, the match object (ticked
// every frame as the game's flow ticks it) and the settings store in a scratch save folder; a
// save with a chosen list of game styles and lock flags; a recording analytics observer; and
// the web service's side: every request held until the test answers it with a reply text, so
// that the real request builders and reply parsers run.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Main/Ui/LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "Support/ScriptedOnline.h"
#include "Support/TempFolder.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "Xrm/XDataResourceManager.h"

class Q7_PopUpPanel;
class Q7_TextEntry;

namespace OnlineScreensTest {

constexpr uint8_t kTextSection = 79;  // the tests' own; the guard takes its texts away
constexpr uint32_t kKeyUp = 0, kKeyDown = 1, kKeyRight = 2, kKeyLeft = 3, kKeySelect = 4;

// What the toolkit's hooks report of the game flow.
struct Flow {
  uint32_t state = 0, request = 0, prompts = 0, pauseCount = 0;
  std::vector<uint32_t> sounds;
};
inline Flow g_Flow;

struct OnlineWorld {
  explicit OnlineWorld(FrontEndTest::World& world, std::vector<std::pair<const char*, const char*>> texts = {})
      : w(world), ui(world) {
    EXPECT_TRUE(resources.loaded);
    g_Flow = {};
    UiHooks hooks = GetUiHooks();
    hooks.getGameFlowState = [] { return g_Flow.state; };
    hooks.getGameFlowRequest = [] { return g_Flow.request; };
    hooks.getOpenPromptCount = [] { return g_Flow.prompts; };
    hooks.setOpenPromptCount = [](uint32_t n) { g_Flow.prompts = n; };
    hooks.getPauseCount = [] { return g_Flow.pauseCount; };
    hooks.pauseGame = [] { ++g_Flow.pauseCount; };
    hooks.resumeGame = [] {
      if (g_Flow.pauseCount > 0) --g_Flow.pauseCount;
    };
    hooks.playMiscSound = [](uint32_t index) { g_Flow.sounds.push_back(index); };
    SetUiHooks(hooks);
    textMan = ZelPtr<TextMan>(static_cast<TextMan*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_TextMan))));
    for (const auto& [key, text] : texts) AddText(key, text);
    w.frontEnd->ClearScreenStack();
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("TestScreenA", FrontEndTest::CLSID_TestScreenA));
    w.frontEnd->ShowTopScreen();
    ui.Frames(2);
  }
  ~OnlineWorld() {
    w.frontEnd->DestroyCurrentScreen();
    w.frontEnd->ClearScreenStack();
    w.frontEnd->ClearBackStack();
    textMan.Reset();
    SetUiHooks({});
  }
  OnlineWorld(const OnlineWorld&) = delete;
  OnlineWorld& operator=(const OnlineWorld&) = delete;

  static void AddText(const char* key, const char* text) {
    EXPECT_GE(GetDataResourceManager()->AddResource(key, text, kTextSection, XDataResourceManager::kFlagAllowChange), 0);
  }

  BaseScreen* Current() const { return w.frontEnd->GetCurrentScreen(); }
  std::string Shown() const {
    BaseScreen* s = Current();
    return s ? s->GetClass()->GetName() : "";
  }
  // A window of the current screen by name: under its root, else under its panels.
  FrontEndHarness::WindowInfo Find(const char* name) const {
    BaseScreen* s = Current();
    if (!s) return {};
    const FrontEndHarness::WindowInfo at = FrontEndHarness::UiWorld::Find(s->GetRootWindow(), name);
    return at.window ? at : FrontEndHarness::UiWorld::Find(s->GetPanelParentWindow(), name);
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < w.frontEnd->GetScreenStackDepth(); ++i)
      names.emplace_back(w.frontEnd->GetScreenStackEntry(i)->GetName().c_str());
    return names;
  }
  void Key(uint32_t key, int frames = 3) {
    FrontEndHarness::ScriptedPad::RaiseKey(key);
    ui.Frames(frames);
  }
  void Back(int frames = 3) {
    w.frontEnd->RequestBack();
    ui.Frames(frames);
  }
  // A click through the pointer pass in the middle of the current screen's window of that name
  // (see Find); false when there is none.
  bool Click(const char* name) {
    const FrontEndHarness::WindowInfo at = Find(name);
    if (!at.window) return false;
    ui.Click(at);
    return true;
  }
  // The sounds played since the last call.
  std::vector<uint32_t> TakeSounds() { return std::exchange(g_Flow.sounds, {}); }

  FrontEndTest::World& w;
  FrontEndHarness::UiWorld ui;
  FrontEndTest::LegacyResources resources{"OnlineScreensTest"};
  VunksTest::TextStoreGuard store;
  ZelPtr<TextMan> textMan;
};

// ---- The save's game styles ------------------------------------------------------------------------

// One game style of the save: its name (a text key for the built-in ones), whether it is built
// in (read-only), its game type (0 deathmatch, 1 forts) and the lock flag that unlocks it (0:
// always unlocked).
struct Style {
  std::string name;
  bool builtIn = true;
  uint32_t gameType = 0;
  uint32_t lockedLevel = 0;
};
ZelPtr<SchemeData> MakeScheme(const Style& style);
// Six styles as a new save offers them: deathmatch ones and the two forts ones, all unlocked.
std::vector<Style> NewSaveStyles();

// ---- The web service's side --------------------------------------------------------------------

// A player of a users' list reply (a friends list): GUID, name and three avatar ids.
struct Player {
  std::string guid, name;
  uint8_t avatar[3] = {1, 0, 0};
};
// A list reply's payload as the service sends it ("0^" and one entry per player), before it is
// enciphered.
std::string UserListPayload(const std::vector<Player>& players);

// Every usage event logged while it lives, in order ("category|action|label").
class RecordedAnalytics {
 public:
  RecordedAnalytics();
  ~RecordedAnalytics();
  RecordedAnalytics(const RecordedAnalytics&) = delete;
  RecordedAnalytics& operator=(const RecordedAnalytics&) = delete;
  const std::vector<std::string>& Events() const;
  // Those of one category.
  std::vector<std::string> Events(const std::string& category) const;
  void Clear();
};

struct OnlineOptions {
  std::vector<std::pair<const char*, const char*>> texts;
  std::vector<Style> styles = NewSaveStyles();
  // The save's three lock-flag words (flag 0, as a new save has it).
  uint32_t lockFlags[3] = {1, 0, 0};
  // The web service answers at once from the queued replies (ScriptedOnline's connector)
  // rather than holding each request until Answer.
  bool deliverAtOnce = false;
};

class OnlineScreens : public OnlineWorld {
 public:
  explicit OnlineScreens(FrontEndTest::World& world, OnlineOptions options = {});
  ~OnlineScreens();

  // ---- The account and its friends
  // Signed in as a sign-in leaves the game, with that name, GUID and first avatar id.
  void SignIn(const char* name = "alice", const char* guid = ScriptedOnline::kTestGuid, uint8_t avatar = 1);
  // The friends service refreshed with these friends and blocked players, the two lists
  // answered by the web service; false when the refresh did not complete.
  bool GiveFriends(const std::vector<Player>& friendsList, const std::vector<Player>& blocked = {});

  // ---- The save
  void SetStyles(const std::vector<Style>& styles);
  SchemeData* Scheme(uint32_t index) const;
  void SetLockFlags(uint32_t first, uint32_t second = 0, uint32_t third = 0);

  // ---- The web service
  // The requests sent so far, deciphered, to that endpoint ("startGame.php"; every one when
  // empty) and, when given, with that "op".
  std::vector<ScriptedOnline::Request> Sent(const std::string& endpoint = "", const std::string& op = "") const;
  // The endpoints of every request, in order.
  std::vector<std::string> Endpoints() const;
  // Answers the oldest request still waiting (after up to five frames for one to start), then
  // runs frames for its callback; false when none waited.
  bool Answer(const ScriptedReply& reply, int frames = 3);
  // The same with the payload enciphered as the service sends it.
  bool AnswerEnciphered(const std::string& payload, int frames = 3);
  // The version file's plain text.
  bool AnswerVersion(const std::string& version, int frames = 3) { return Answer(ScriptedReply::Text(version), frames); }
  // Requests started and not yet answered.
  size_t Waiting() const { return online.connector.Pending(); }

  // ---- The front end
  // Frames until the condition holds, at most bound; whether it held.
  bool Until(const std::function<bool()>& condition, int bound = 200);
  // The newest pop-up of the current screen, while one is there.
  Q7_PopUpPanel* PopUp() const;
  // The text the newest pop-up's message shows ("" for none).
  std::string PopUpMessage() const;
  // Types text into the entry as the player does: editing begun, the keyboard's text set, editing
  // ended, with the frames the entry's move for the keyboard takes around each step.
  void Type(Q7_TextEntry* entry, const std::string& text);
  // Presses the button of the newest pop-up, with frames for its slide before and after.
  void PressPopUp(uint32_t button = 0);
  // The text of the newest pop-up's button ("(none)" without one).
  std::string PopUpButtonText(uint32_t button = 0) const;

  VunksTest::TempFolder saves{"vunks-online-screens"};
  ScriptedOnline::World online;
  ZelPtr<ServerMan> server;
  Q7_FriendsMan friends;
  TurnBasedMatchHelper match;
  CommonGameData data;
  ZelPtr<SaveGameData> save;
  RecordedAnalytics analytics;
};

// Runs body in a fresh process with the front end's world (the save's containers registered)
// and an OnlineScreens made with the options.
void WithOnlineScreens(const std::function<void(OnlineScreens&)>& body, OnlineOptions options = {});

}  // namespace OnlineScreensTest
