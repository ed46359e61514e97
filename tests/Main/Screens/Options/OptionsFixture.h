// The settings screen's world on the front end's harness (480 x 320, frames of 20 ms): the
// screen and the classes it opens registered, the toolkit's resources, a save with both sound
// switches on, the null audio manager recording the switches, the render manager's mode list,
// the window's size and the view's resize scripted, the save area in a folder of the test's own,
// and the online service manager on the scripted connection: each request it sends waits until
// the test answers it with the text the web service would send. A test screen lies below.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Main/Screens/TeamEditor/TeamEditorFixture.h"
#include "Main/Ui/LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "Support/NullAudioMan.h"
#include "Support/ScriptedOnline.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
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
#include "Support/MadeServerMan.h"

namespace Options {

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
    SaveManager::SetSaveRoot(saves.Path().c_str());
    EXPECT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
    if (withServer) server = VunksTest::NewServerMan();
    ui.SetFrameService(server.Get());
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
    ui.SetFrameService(nullptr);
    Q7_OptionsScreen::SetDisplayModeSource(nullptr);
    Q7_OptionsScreen::SetWindowSizeSource(nullptr);
    SetContentResizeHandler(nullptr);
    Q7_OptionsScreen::ForgetAccountCopy();
    SaveDictionaryStore::GetInstance()->DeleteFiles();
    SaveManager::SetSaveRoot(nullptr);
  }

  // Signed in as an account with that GUID and e-mail address; the record's Password holds the
  // sign-in token, as after a sign-in.
  void SignIn(const char* guid = "00000000-0000-0000-0000-000000000001", const char* email = "old@mail",
              uint8_t avatar = 1, const char* name = "Player") {
    ServerMan::AccountRecord record{};
    std::snprintf(record.Email, sizeof record.Email, "%s", email);
    std::snprintf(record.UserName, sizeof record.UserName, "%s", name);
    std::snprintf(record.Phone, sizeof record.Phone, "%s", "0123");
    std::snprintf(record.Password, sizeof record.Password, "%s", "0123456789abcdef0123456789abcd");
    std::snprintf(record.Guid, sizeof record.Guid, "%s", guid);
    record.Avatar[0] = avatar;
    ScriptedOnline::SignIn(*server, record);
  }
  // The requests the web service was sent with that "op", in order.
  std::vector<ScriptedOnline::Request> SentOp(const char* op) const {
    std::vector<ScriptedOnline::Request> out;
    for (const ScriptedOnline::Request& r : online.Sent())
      if (r.Param("op") == op) out.push_back(r);
    return out;
  }
  std::vector<ScriptedOnline::Request> Updates() const { return SentOp("set_all"); }
  // Answers the oldest request waiting at the web service with reply (once the manager has sent
  // what it started), then frames for its callback; false when none waited.
  bool Answer(const ScriptedReply& reply, int frames = 3) {
    for (int i = 0; i < 5 && online.connector.Pending() == 0; ++i) ui.Frames(1);
    if (!online.connector.AnswerOldest(reply)) return false;
    ui.Frames(frames);
    return true;
  }
  // The same with a payload enciphered as the web service sends it.
  bool AnswerEnciphered(const std::string& payload, int frames = 3) {
    return Answer(ScriptedReply::Text(ScriptedOnline::Enciphered(payload)), frames);
  }
  // Every attempt of every waiting request fails, its retries too, until none is left.
  void FailAll() {
    for (int i = 0, quiet = 0; i < 60 && quiet < 3; ++i) {
      quiet = online.connector.Pending() == 0 ? quiet + 1 : 0;
      while (online.connector.AnswerOldest(ScriptedReply::Failure())) {
      }
      ui.Frames(1);
    }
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
  VunksTest::TempFolder saves{"vunks-options"};
  ScriptedOnline::World online;
  ZelPtr<ServerMan> server;
  Q7_FriendsMan friends;
};

}  // namespace Options
