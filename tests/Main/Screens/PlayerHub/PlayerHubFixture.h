// The player hub's world on the front end's harness (480 x 320, frames of 20 ms): the hub, its
// message panels and the avatar picker registered, the toolkit's resources, a save with a coin
// balance, the null audio manager, and the web service, the friends service, the transport's
// reach and the game service's alerts scripted; a test screen below the hub.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Screens/TeamEditor/TeamEditorFixture.h"
#include "Main/Ui/LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "Support/NullAudioMan.h"
#include "Support/ScriptedOnline.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/GameIds.h"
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

// The texts a case reads back as themselves, in the tests' own section.
struct Texts {
  Texts() {
    texts = ZelPtr<TextMan>(static_cast<TextMan*>(
        static_cast<IXSerializable*>(ZelCreateInstance(CLSID_TextMan))));
    Add("FEText.NumCoins", "%NumCoins% coins");
    Add("FEText.MessageNotification", "Message from %user%");
    Add("Menu.Hub.Notifications", "Notifications");
  }
  ~Texts() { texts.Reset(); }
  static void Add(const char* key, const char* text) {
    EXPECT_GE(GetDataResourceManager()->AddResource(key, text, kTextSection, XDataResourceManager::kFlagAllowChange), 0);
  }
  VunksTest::TextStoreGuard store;
  ZelPtr<TextMan> texts;
};

// An entry of the scripted list.
inline ServerMan::NotificationEntry Notice(int32_t kind, int32_t gameId, const char* text, int64_t time = 1767225600) {
  ServerMan::NotificationEntry e;
  e.kind = kind;
  e.gameId = gameId;
  e.timeStamp = time;
  e.gameNotice = kind >= 1 && kind <= 8 ? 1 : 0;
  e.idOffset = kind == ServerMan::kNotifyNudge ? ServerMan::kNudgeIdOffset : 0;
  std::snprintf(e.displayText, sizeof e.displayText, "%s", text);
  return e;
}
inline ServerMan::NotificationEntry MessageEntry(int32_t id, const char* sender, const char* name, const char* text,
                                            bool isNew = true) {
  ServerMan::NotificationEntry e = Notice(ServerMan::kNotifyMessage, -1, text);
  e.messageId = id;
  e.isNew = isNew ? 1 : 0;
  std::snprintf(e.senderId, sizeof e.senderId, "%s", sender);
  std::snprintf(e.senderName, sizeof e.senderName, "%s", name);
  return e;
}
inline ServerMan::NotificationList List(const std::vector<ServerMan::NotificationEntry>& entries) {
  ServerMan::NotificationList list;
  list.count = static_cast<uint32_t>(entries.size());
  for (size_t i = 0; i < entries.size() && i < ServerMan::kMaxNotifications; ++i) list.entries[i] = entries[i];
  return list;
}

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
    GameCenterMan::SetHooks({nullptr, nullptr, nullptr});
    LocalNotifications::SetHubNotice(false);
    SaveDictionaryStore::GetInstance()->DeleteFiles();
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
