// The player hub's world on the front end's harness (480 x 320, frames of 20 ms): the hub, its
// message panels and the avatar picker registered, the toolkit's resources, a save with a coin
// balance, the null audio manager, and the web service, the friends service, the transport's
// reach and the game service's alerts scripted; a test screen below the hub.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Main/Screens/TeamEditor/TeamEditorFixture.h"
#include "Main/Ui/LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "Support/NullAudioMan.h"
#include "Support/ScriptedGameCenter.h"
#include "Support/ScriptedOnline.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/GameCenterMan.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Messages/SendMessagePanel.h"
#include "VunksVUD/Screens/Messages/ViewMessagePanel.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_PlayerHubScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/GameCenterManager.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "Xrm/XDataResourceManager.h"
#include "Support/MadeServerMan.h"

namespace PlayerHub {

struct Alert {
  std::string title, text, button;
};
inline std::vector<Alert>& Alerts() {
  static std::vector<Alert> alerts;
  return alerts;
}
inline void RecordAlert(const char* title, const char* text, const char* button) {
  Alerts().push_back({title, text, button});
}

inline TransportReach g_Reach = TransportReach::kReachable;
inline TransportReach Reach() { return g_Reach; }

constexpr uint8_t kTextSection = 78;  // the tests' own; the guard takes its texts away


// What a type 1 notice shows: the key's text with each "name,value" pair of its arguments put
// in, as the game's hooks to the text manager do it.
inline std::string NoticeText(const char* key) {
  TextMan* texts = TextMan::GetInstance();
  return texts ? std::string(texts->GetText(key).c_str()) : std::string(key ? key : "");
}
inline std::string NoticeToken(const std::string& text, const char* name, const char* value) {
  return TextMan::ReplaceToken(text.c_str(), name, value).c_str();
}

// The keys of the notice kinds 1 to 8.
inline const char* KindKey(int32_t kind) {
  static const char* const keys[] = {"Notify.NewTurn",          "Notify.InactivePlayer", "Notify.GameTimeoutWin",
                                     "Notify.GameTimeoutLose",  "Notify.GameTimeoutEmpty", "Notify.PlayerRetired",
                                     "Notify.NewFriendlyGame", "Notify.NudgePlayer"};
  return kind >= 1 && kind <= 8 ? keys[kind - 1] : "";
}

// Sender GUIDs of the service's form.
constexpr const char* kGuid1 = "a1a1a1a1-0000-4000-8000-00000000000a";
constexpr const char* kGuid2 = "b2b2b2b2-0000-4000-8000-00000000000b";
constexpr const char* kGuid3 = "c3c3c3c3-0000-4000-8000-00000000000c";

// One entry of the web service's notification list as its get3 reply carries it.
struct Note {
  int32_t type = 2;
  std::string key, arguments;
  int64_t time = 1767225600;
  int32_t gameId = -1;
  int32_t flag = 0;
  int32_t id = 0;
};
// A notice of a game: kinds 1 to 8 as the service sends them (type 1, the kind's key, the line
// in the test texts' "%line%"), any other kind as a type 2 entry showing its key.
inline Note Notice(int32_t kind, int32_t gameId, const char* text, int64_t time = 1767225600) {
  Note n;
  n.gameId = gameId;
  n.time = time;
  if (kind >= 1 && kind <= 8) {
    n.type = 1;
    n.key = KindKey(kind);
    n.arguments = std::string("line,") + text;
  } else {
    n.key = text;
  }
  return n;
}
// A player's message as the service writes it: the text as the key, the sender's GUID then name
// as the arguments.
inline Note MessageEntry(int32_t id, const char* sender, const char* name, const char* text, bool isNew = true) {
  Note n;
  n.type = 3;
  n.key = text;
  n.arguments = std::string(sender) + name;
  n.flag = isNew ? 1 : 0;
  n.id = id;
  return n;
}
// The get3 reply's payload: "code^", then each entry "type^key^args", a zero byte,
// "numB^numA^flag^id^".
inline std::string ListReply(const std::vector<Note>& notes, int32_t code = 0) {
  std::string text = std::to_string(code) + "^";
  for (const Note& n : notes) {
    text += std::to_string(n.type) + "^" + n.key + "^" + n.arguments;
    text.push_back('\0');
    text += std::to_string(n.time) + "^" + std::to_string(n.gameId) + "^" + std::to_string(n.flag) + "^" +
            std::to_string(n.id) + "^";
  }
  return text;
}

// The texts a case reads back as themselves, in the tests' own section.
struct Texts {
  Texts() {
    texts = ZelPtr<TextMan>(static_cast<TextMan*>(
        static_cast<IXSerializable*>(ZelCreateInstance(CLSID_TextMan))));
    Add("FEText.NumCoins", "%NumCoins% coins");
    Add("FEText.MessageNotification", "Message from %user%");
    Add("Menu.Hub.Notifications", "Notifications");
    for (int32_t kind = 1; kind <= 8; ++kind) Add(KindKey(kind), "%line%");
  }
  ~Texts() { texts.Reset(); }
  static void Add(const char* key, const char* text) {
    EXPECT_GE(GetDataResourceManager()->AddResource(key, text, kTextSection, XDataResourceManager::kFlagAllowChange), 0);
  }
  VunksTest::TextStoreGuard store;
  ZelPtr<TextMan> texts;
};

struct HubWorld {
  explicit HubWorld(FrontEndTest::World& world, uint32_t coins = 0) : w(world), ui(world) {
    EXPECT_TRUE(resources.loaded);
    ui.SetFrameService(server.Get());
    w.frontEnd->ClearScreenStack();
    FrontEndTest::ReplaceClass(CLSID_Q7_PlayerHubScreen, Q7_PlayerHubScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_ViewMessagePanel, ViewMessagePanel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_SendMessagePanel, SendMessagePanel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AvatarSelectionPanel, Q7_AvatarSelectionPanel::StaticClass());
    SaveDictionaryStore::GetInstance()->DeleteFiles();
    save = TeamEditorTest::MakeData<SaveGameData>();
    if (save) save->SetCoins(coins);
    data.SetSaveGameData(save.Get());
    g_Reach = TransportReach::kReachable;
    SetTransportReachQuery(&Reach);
    GameCenterMan::SetAlertFunction(&RecordAlert);
    Alerts().clear();
    LocalNotifications::SetHubNotice(false);
    LocalNotifications::SetHooks({nullptr, &NoticeText, &NoticeToken, nullptr});
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("TestScreenA", FrontEndTest::CLSID_TestScreenA));
    w.frontEnd->ShowTopScreen();
    ui.Frames(2);
  }
  ~HubWorld() {
    w.frontEnd->DestroyCurrentScreen();
    ui.SetFrameService(nullptr);
    data.SetSaveGameData(nullptr);
    SetTransportReachQuery(nullptr);
    GameCenterMan::SetAlertFunction(nullptr);
    GameCenterManager::SetService(nullptr);
    GameCenterMan::Reset();
    LocalNotifications::SetHubNotice(false);
    LocalNotifications::SetHooks({});
    SaveDictionaryStore::GetInstance()->DeleteFiles();
  }

  // The web service's answers to the next fetch of the list: the get3 reply, then the
  // acknowledgement's (sent only after a list of at least one entry was read).
  void QueueList(const std::vector<Note>& notes, int32_t code = 0) {
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(ListReply(notes, code))));
    if (code >= 0 && !notes.empty()) online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
  }
  // How many times the list was asked for.
  size_t Fetches() const {
    size_t n = 0;
    for (const ScriptedOnline::Request& r : online.Sent())
      n += r.endpoint == "notifications.php" && r.Param("op") == "get3" ? 1 : 0;
    return n;
  }
  // A fetch of the hub's own, answered with that list, then frames.
  void Fetch(Q7_PlayerHubScreen* hub, const std::vector<Note>& notes) {
    QueueList(notes);
    server->RequestNotifications(
        GenericCallback::ZeroParam<Q7_PlayerHubScreen>::Make(&Q7_PlayerHubScreen::OnNotificationsReceived, hub));
    ui.Frames(4);
  }
  // The ids of the deletions the web service was asked for, in order.
  std::vector<int32_t> DeleteRequests() const {
    std::vector<int32_t> ids;
    for (const ScriptedOnline::Request& r : online.Sent())
      if (r.endpoint == "notifications.php" && r.Param("op") == "delete") ids.push_back(std::stoi(r.Param("id")));
    return ids;
  }

  void SignIn() { ScriptedOnline::SignIn(*server); }
  // The hub pushed with the name of the entry it returns to, then frames.
  Q7_PlayerHubScreen* Open(const char* cameFrom = "TestScreenA") {
    Q7_PlayerHubScreen::ScreenStackPush(cameFrom);
    ui.Frames(3);
    return Hub();
  }
  Q7_PlayerHubScreen* Hub() const { return dynamic_cast<Q7_PlayerHubScreen*>(w.frontEnd->GetCurrentScreen()); }
  std::string Shown() const {
    BaseScreen* s = w.frontEnd->GetCurrentScreen();
    return s ? s->GetClass()->GetName() : "";
  }
  FrontEndHarness::WindowInfo Find(const char* name) const {
    BaseScreen* s = w.frontEnd->GetCurrentScreen();
    return FrontEndHarness::UiWorld::Find(s ? s->GetRootWindow() : nullptr, name);
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < w.frontEnd->GetScreenStackDepth(); ++i)
      names.emplace_back(w.frontEnd->GetScreenStackEntry(i)->GetName().c_str());
    return names;
  }
  // The newest pop-up of the current screen, while it is there.
  Q7_PopUpPanel* PopUp() const {
    BaseScreen* s = w.frontEnd->GetCurrentScreen();
    if (!s || w.frontEnd->GetPopUpCounter() == 0) return nullptr;
    return dynamic_cast<Q7_PopUpPanel*>(
        s->FindPanelByName(("PopUp" + std::to_string(w.frontEnd->GetPopUpCounter() - 1)).c_str()));
  }
  std::string PopUpMessage() const {
    Q7_PopUpPanel* p = PopUp();
    return p && p->GetMessage() ? p->GetMessage()->GetText().c_str() : "";
  }
  void Key(uint32_t key, int frames = 3) {
    FrontEndHarness::ScriptedPad::RaiseKey(key);
    ui.Frames(frames);
  }
  std::string Focus() const {
    BaseScreen* s = w.frontEnd->GetCurrentScreen();
    return s ? s->GetNavigation().GetSelected().c_str() : "";
  }
  NullAudioMan& Audio() const { return audio.Audio(); }
  // The sounds made since the last call.
  std::vector<std::string> TakeSounds() {
    const std::vector<std::string>& all = Audio().GetCreatedSounds();
    std::vector<std::string> fresh(all.begin() + static_cast<long>(m_SoundsSeen), all.end());
    m_SoundsSeen = all.size();
    return fresh;
  }

  FrontEndTest::World& w;
  FrontEndHarness::UiWorld ui;
  FrontEndTest::LegacyResources resources{"PlayerHubTest"};
  TeamEditorTest::AudioApp audio;
  CommonGameData data;
  ZelPtr<SaveGameData> save;
  // The online service manager on the scripted connection, updated at the start of every frame.
  ScriptedOnline::World online{true};
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
  Q7_FriendsMan friends;

 private:
  size_t m_SoundsSeen = 0;
};

constexpr uint32_t kKeyUp = 0, kKeyDown = 1, kKeyRight = 2, kKeyLeft = 3, kKeySelect = 4;

}  // namespace PlayerHub
