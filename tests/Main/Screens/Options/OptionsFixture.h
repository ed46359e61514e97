// The settings screen's world on the front end's harness (480 x 320, frames of 20 ms): the
// screen and the classes it opens registered, the toolkit's resources, a save with both sound
// switches on, the null audio manager recording the switches, the render manager's mode list,
// the window's size and the view's resize scripted, and the web service's stand-in with a
// request sender that holds each pooled request until the test answers it. A test screen lies
// below.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Main/Screens/TeamEditor/TeamEditorFixture.h"
#include "Main/Ui/LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "Support/NullAudioMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Screens/Q7_OptionsScreen.h"
#include "VunksVUD/Screens/Q7_PlayerHubScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/KeyboardControlsPanel.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksiPhoneZIZ/Classes/ApplicationRequests.h"

namespace Options {

// The pooled requests the web service was handed, by slot.
struct SentRequest {
  int32_t slot;
  ServerMan::PooledRequest request;
};
inline std::vector<SentRequest>& Sent() {
  static std::vector<SentRequest> sent;
  return sent;
}
inline bool HoldRequest(ServerMan&, int32_t slot, const ServerMan::PooledRequest& request) {
  Sent().push_back({slot, request});
  return true;
}

inline std::vector<std::pair<uint32_t, uint32_t>>& Modes() {
  static std::vector<std::pair<uint32_t, uint32_t>> modes;
  return modes;
}
inline std::vector<std::pair<uint32_t, uint32_t>> ScriptedModes() { return Modes(); }
inline std::pair<uint32_t, uint32_t>& Window() {
  static std::pair<uint32_t, uint32_t> size{1024, 768};
  return size;
}
inline std::pair<uint32_t, uint32_t> ScriptedWindow() { return Window(); }
inline std::vector<ContentResizeRect>& Resizes() {
  static std::vector<ContentResizeRect> resizes;
  return resizes;
}
inline void RecordResize(const ContentResizeRect& frame) { Resizes().push_back(frame); }

// The mode list the display tests use, in the render manager's order.
inline std::vector<std::pair<uint32_t, uint32_t>> StandardModes() {
  return {{2560, 1080}, {2520, 1080}, {1920, 1080}, {1680, 1050}, {1366, 768}, {1280, 1024}, {1024, 768}, {1024, 600}};
}

constexpr uint32_t kKeyUp = 0, kKeyDown = 1, kKeyRight = 2, kKeyLeft = 3, kKeySelect = 4;

struct OptionsWorld {
  explicit OptionsWorld(FrontEndTest::World& world, bool withServer = true) : w(world), ui(world) {
    EXPECT_TRUE(resources.loaded);
    w.frontEnd->ClearScreenStack();
    FrontEndTest::ReplaceClass(CLSID_Q7_OptionsScreen, Q7_OptionsScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_KeyboardControlsPanel, KeyboardControlsPanel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AvatarSelectionPanel, Q7_AvatarSelectionPanel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_CreditsScreen, Q7_CreditsScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen2, Q7_AccountLoginScreen2::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_PlayerHubScreen, Q7_PlayerHubScreen::StaticClass());
    SaveDictionaryStore::GetInstance()->DeleteFiles();
    save = TeamEditorTest::MakeData<SaveGameData>();
    data.SetSaveGameData(save.Get());
    if (withServer) server = std::make_unique<ServerMan>();
    ServerMan::SetRequestSender(&HoldRequest);
    Sent().clear();
    Modes() = StandardModes();
    Window() = {1024, 768};
    Resizes().clear();
    Q7_OptionsScreen::SetDisplayModeSource(&ScriptedModes);
    Q7_OptionsScreen::SetWindowSizeSource(&ScriptedWindow);
    SetContentResizeHandler(&RecordResize);
    Q7_OptionsScreen::ForgetAccountCopy();
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("TestScreenA", FrontEndTest::CLSID_TestScreenA));
    w.frontEnd->ShowTopScreen();
    ui.Frames(2);
  }
  ~OptionsWorld() {
    w.frontEnd->DestroyCurrentScreen();
    data.SetSaveGameData(nullptr);
    ServerMan::SetRequestSender(nullptr);
    Q7_OptionsScreen::SetDisplayModeSource(nullptr);
    Q7_OptionsScreen::SetWindowSizeSource(nullptr);
    SetContentResizeHandler(nullptr);
    Q7_OptionsScreen::ForgetAccountCopy();
    SaveDictionaryStore::GetInstance()->DeleteFiles();
  }

  // Signed in as an account with that GUID and e-mail address.
  void SignIn(const char* guid = "00000000-0000-0000-0000-000000000001", const char* email = "old@mail",
              uint8_t avatar = 1, const char* name = "Player") {
    ServerMan::AccountRecord record;
    record.valid = 1;
    std::snprintf(record.email, sizeof record.email, "%s", email);
    std::snprintf(record.userName, sizeof record.userName, "%s", name);
    std::snprintf(record.phone, sizeof record.phone, "%s", "0123");
    std::snprintf(record.password, sizeof record.password, "%s", "stored-secret");
    std::snprintf(record.guid, sizeof record.guid, "%s", guid);
    record.avatarIds[0] = avatar;
    server->SetAccountRecord(record);
    server->SetLoginState(11);
  }
  Q7_OptionsScreen* Open() {
    Q7_OptionsScreen::ScreenStackPush(true);
    ui.Frames(3);
    return Screen();
  }
  Q7_OptionsScreen* Screen() const { return dynamic_cast<Q7_OptionsScreen*>(w.frontEnd->GetCurrentScreen()); }
  std::string Shown() const {
    BaseScreen* s = w.frontEnd->GetCurrentScreen();
    return s ? s->GetClass()->GetName() : "";
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < w.frontEnd->GetScreenStackDepth(); ++i)
      names.emplace_back(w.frontEnd->GetScreenStackEntry(i)->GetName().c_str());
    return names;
  }
  FrontEndHarness::WindowInfo Find(const char* name) const {
    Q7_OptionsScreen* s = Screen();
    FrontEndHarness::WindowInfo info = FrontEndHarness::UiWorld::Find(s ? s->GetRootWindow() : nullptr, name);
    if (!info.window && s) info = FrontEndHarness::UiWorld::Find(s->GetPanelParentWindow(), name);
    return info;
  }
  BaseGridItem* Row(uint32_t id) const {
    Q7_OptionsScreen* s = Screen();
    GridList* list = s ? s->GetRightPanel() : nullptr;
    return list ? list->FindItemById(id) : nullptr;
  }
  bool RowEnabled(uint32_t id) const {
    BaseGridItem* row = Row(id);
    return row && !row->HasFlag(BaseWindow::kFlagDisabled, false);
  }
  // A row chosen as a press of it does.
  void Choose(uint32_t id, int frames = 3) {
    BaseGridItem* row = Row(id);
    ASSERT_NE(row, nullptr);
    row->Activate();
    ui.Frames(frames);
  }
  void Press(const char* name, int frames = 3) {
    Q7_OptionsScreen* s = Screen();
    BaseWindow* control = s ? s->GetControl(name) : nullptr;
    ASSERT_NE(control, nullptr) << name;
    control->Activate();
    ui.Frames(frames);
  }
  std::string Text(const char* name) const {
    Q7_OptionsScreen* s = Screen();
    Q7_StaticText* t = Q7_StaticText::Cast(s ? s->GetControl(name) : nullptr);
    return t ? t->GetText().c_str() : "(none)";
  }
  uint32_t BoxStyle(const char* name) const {
    Q7_OptionsScreen* s = Screen();
    Q7_StaticText* t = Q7_StaticText::Cast(s ? s->GetControl(name) : nullptr);
    return t ? t->GetBoxStyle() : 9999;
  }
  bool Enabled(const char* name) const {
    Q7_OptionsScreen* s = Screen();
    BaseWindow* c = s ? s->GetControl(name) : nullptr;
    return c && !c->HasFlag(BaseWindow::kFlagDisabled, false);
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
  // Presses a button of the newest pop-up (0 the rightmost, the first given).
  void AnswerPopUp(uint32_t button, int frames = 20) {
    Q7_PopUpPanel* p = PopUp();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->GetButton(button), nullptr);
    p->GetButton(button)->Activate();
    ui.Frames(frames);
  }
  void Key(uint32_t key, int frames = 3) {
    FrontEndHarness::ScriptedPad::RaiseKey(key);
    ui.Frames(frames);
  }
  void Back(int frames = 5) {
    w.frontEnd->RequestBack();
    ui.Frames(frames);
  }
  std::string Focus() const {
    BaseScreen* s = w.frontEnd->GetCurrentScreen();
    return s ? s->GetNavigation().GetSelected().c_str() : "";
  }
  NullAudioMan& Audio() const { return audio.Audio(); }

  FrontEndTest::World& w;
  FrontEndHarness::UiWorld ui;
  FrontEndTest::LegacyResources resources{"OptionsTest"};
  TeamEditorTest::AudioApp audio;
  CommonGameData data;
  ZelPtr<SaveGameData> save;
  std::unique_ptr<ServerMan> server;
  Q7_FriendsMan friends;
};

}  // namespace Options
