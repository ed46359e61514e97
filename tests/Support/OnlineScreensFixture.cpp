/*
 * Drives front-end screens against scripted online services, with the save, the styles and the web
 * replies supplied by the test. WithOnlineScreens builds an OnlineScreens inside a front-end world
 * and runs the test body on it. A test then works in turns: a screen's action sends a request,
 * Answer replies to the oldest one pending and runs frames so that the screen can react, and Sent,
 * PopUp and the pop-up text getters show the outcome.
 */
#include "Support/OnlineScreensFixture.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "Support/MadeServerMan.h"

namespace OnlineScreensTest {

namespace {

// The weapon entries a style holds, one per weapon id.
constexpr uint32_t kWeaponEntries = 48;

// The observer is a plain function with no context argument, so the events live in one list shared
// by every RecordedAnalytics; making or destroying one empties it for all.
std::vector<std::string>& RecordedEvents() {
  static std::vector<std::string> events;
  return events;
}

void RecordEvent(const char* category, const char* action, const char* label, bool) {
  RecordedEvents().push_back(std::string(category ? category : "") + "|" + (action ? action : "") + "|" +
                             (label ? label : ""));
}

// The friends service's completion, counted.
struct Completion {
  int runs = 0;
  void Done(const char*) { ++runs; }
};

}  // namespace

ZelPtr<SchemeData> MakeScheme(const Style& style) {
  ZelPtr<SchemeData> scheme = NewData<SchemeData>();
  ZelPtr<StringName> name = NewData<StringName>();
  name->SetName(XString(style.name.c_str()));
  scheme->SetSchemeName(name.Get());
  scheme->SetReadOnly(style.builtIn);
  scheme->SetGameType(style.gameType);
  scheme->SetLockedLevel(style.lockedLevel);
  scheme->SetTurnTime(45.0f);
  scheme->SetRetreatTime(3.0f);
  for (uint32_t w = 0; w < kWeaponEntries; ++w) {
    ZelPtr<WeaponSchemeData> entry = NewData<WeaponSchemeData>();
    // Amounts differ between neighbours and repeat every ten: weapon 3 gets 3, weapon 13 also 3,
    // weapon 47 gets 7.
    entry->SetAmmo(w % 10);
    ZelAppendMFCtr(scheme.Get(), DataFieldOffset(scheme.Get(), &scheme->m_WeaponData), entry.Get());
  }
  return scheme;
}

std::vector<Style> NewSaveStyles() {
  return {{"FEText.Easy", true, 0, 0},        {"FEText.Normal", true, 0, 0},        {"FEText.Pro", true, 0, 0},
          {"FEText.BnG", true, 0, 0},         {"FEText.FortsScheme", true, 1, 0}, {"FEText.FortsProScheme", true, 1, 0}};
}

std::string UserListPayload(const std::vector<Player>& players) {
  // Player g1 named Ann with avatars 1, 2, 3 gives "0^g1^Ann", a zero byte, then "1^2^3^". The
  // zero is added as a one-character string because a "\0" literal would append nothing.
  std::string out = "0^";
  for (const Player& p : players) {
    // The name ends at its zero; the three avatar ids follow.
    out += p.guid + "^" + p.name + std::string(1, '\0') + std::to_string(p.avatar[0]) + "^" +
           std::to_string(p.avatar[1]) + "^" + std::to_string(p.avatar[2]) + "^";
  }
  return out;
}

RecordedAnalytics::RecordedAnalytics() {
  RecordedEvents().clear();
  Analytics::SetObserver(&RecordEvent);
}
RecordedAnalytics::~RecordedAnalytics() {
  Analytics::SetObserver(nullptr);
  RecordedEvents().clear();
}
const std::vector<std::string>& RecordedAnalytics::Events() const { return RecordedEvents(); }
std::vector<std::string> RecordedAnalytics::Events(const std::string& category) const {
  std::vector<std::string> out;
  // The bar is part of the comparison, so "Menu" does not also pick the events of "MenuExtra".
  for (const std::string& e : RecordedEvents())
    if (e.compare(0, category.size() + 1, category + "|") == 0) out.push_back(e);
  return out;
}
void RecordedAnalytics::Clear() { RecordedEvents().clear(); }

OnlineScreens::OnlineScreens(FrontEndTest::World& world, OnlineOptions options)
    : OnlineWorld(world, options.texts), online(options.deliverAtOnce), server(VunksTest::NewServerMan()) {
  EXPECT_TRUE(saves.IsMade());
  // Set before DeleteFiles, and put back after it in the destructor, so that both deletions happen
  // while the test's folder is the save root.
  SaveManager::SetSaveRoot(saves.Path().c_str());
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) store->DeleteFiles();
  // SetStyles makes the save that SetLockFlags writes through, so it has to come first.
  SetStyles(options.styles);
  SetLockFlags(options.lockFlags[0], options.lockFlags[1], options.lockFlags[2]);
  match.Initialize();
  friends.ResetCallbacks();
  ui.SetFrameService(server.Get());
  ui.SetFrameTick([this] { match.Update(); });
}

OnlineScreens::~OnlineScreens() {
  // The screens go first: their clean-up still reaches the services they used.
  w.frontEnd->DestroyCurrentScreen();
  w.frontEnd->ClearScreenStack();
  w.frontEnd->ClearBackStack();
  // The tick holds this object, so it is removed before the match it updates is cleaned up.
  ui.SetFrameTick({});
  ui.SetFrameService(nullptr);
  friends.CleanUp();
  match.CleanUp();
  if (server) server->CancelAllRequests();
  data.SetSaveGameData(nullptr);
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) store->DeleteFiles();
  SaveManager::SetSaveRoot(nullptr);
}

void OnlineScreens::SignIn(const char* name, const char* guid, uint8_t avatar) {
  ServerAccountRecord record{};
  std::snprintf(record.UserName, sizeof record.UserName, "%s", name);
  std::snprintf(record.Email, sizeof record.Email, "%s@example.org", name);
  std::snprintf(record.Guid, sizeof record.Guid, "%s", guid);
  // The sign-in token the service handed out.
  std::snprintf(record.Password, sizeof record.Password, "%s", "0123456789abcdef0123456789abcd");
  // The record starts zeroed, so avatar ids other than this first one stay 0.
  record.Avatar[0] = avatar;
  ScriptedOnline::SignIn(*server, record);
}

bool OnlineScreens::GiveFriends(const std::vector<Player>& friendsList, const std::vector<Player>& blocked) {
  Completion done;
  friends.ResetCallbacks();
  friends.Refresh(GenericCallback::ParamId<Completion>::Make(&Completion::Done, &done));
  // The payloads do not say which list they are, so the order matters: friends first, then
  // blocked. The result is also false when the completion has not run within 20 more frames or the
  // friend count differs from the list given.
  if (!AnswerEnciphered(UserListPayload(friendsList))) return false;
  if (!AnswerEnciphered(UserListPayload(blocked))) return false;
  return Until([&] { return done.runs > 0; }, 20) && friends.GetFriendCount() == static_cast<int32_t>(friendsList.size());
}

void OnlineScreens::SetStyles(const std::vector<Style>& styles) {
  ZelPtr<SaveGameData> made = NewData<SaveGameData>();
  // The whole save is replaced, so lock flags set earlier are carried over when there is one.
  // Scheme pointers taken before belong to the replaced save.
  if (save) {
    made->SetnLockFlags1(save->GetnLockFlags1());
    made->SetnLockFlags2(save->GetnLockFlags2());
    made->SetnLockFlags3(save->GetnLockFlags3());
  }
  for (const Style& style : styles) {
    ZelPtr<SchemeData> scheme = MakeScheme(style);
    ZelAppendMFCtr(made.Get(), DataFieldOffset(made.Get(), &made->m_Scheme), scheme.Get());
  }
  save = made;
  data.SetSaveGameData(save.Get());
}

SchemeData* OnlineScreens::Scheme(uint32_t index) const { return DataElement<SchemeData>(save->m_Scheme, index); }

void OnlineScreens::SetLockFlags(uint32_t first, uint32_t second, uint32_t third) {
  save->SetnLockFlags1(first);
  save->SetnLockFlags2(second);
  save->SetnLockFlags3(third);
}

std::vector<ScriptedOnline::Request> OnlineScreens::Sent(const std::string& endpoint, const std::string& op) const {
  std::vector<ScriptedOnline::Request> out;
  for (const ScriptedOnline::Request& r : online.Sent())
    if ((endpoint.empty() || r.endpoint == endpoint) && (op.empty() || r.Param("op") == op)) out.push_back(r);
  return out;
}

std::vector<std::string> OnlineScreens::Endpoints() const {
  std::vector<std::string> out;
  for (const ScriptedOnline::Request& r : online.Sent()) out.push_back(r.endpoint);
  return out;
}

bool OnlineScreens::Answer(const ScriptedReply& reply, int frames) {
  // A screen may send its request a little after the action, so up to 5 frames run while none is
  // pending; no frame passes here when one already waits.
  for (int i = 0; i < 5 && online.connector.Pending() == 0; ++i) ui.Frames(1);
  if (!online.connector.AnswerOldest(reply)) return false;
  ui.Frames(frames);
  return true;
}

bool OnlineScreens::AnswerEnciphered(const std::string& payload, int frames) {
  return Answer(ScriptedReply::Text(ScriptedOnline::Enciphered(payload)), frames);
}

bool OnlineScreens::Until(const std::function<bool()>& condition, int bound) {
  // The condition is tested before each frame and again after the last: a bound of 20 gives at
  // most 20 frames and 21 tests, a bound of 0 one test and no frame.
  for (int i = 0; i < bound; ++i) {
    if (condition()) return true;
    ui.Frame();
  }
  return condition();
}

Q7_PopUpPanel* OnlineScreens::PopUp() const {
  BaseScreen* s = Current();
  // Pop-ups are looked up by number from 0, the counter being one past the newest: a counter of 2
  // finds "PopUp1". A missing panel, or one of another type, gives null.
  if (!s || w.frontEnd->GetPopUpCounter() == 0) return nullptr;
  return dynamic_cast<Q7_PopUpPanel*>(
      s->FindPanelByName(("PopUp" + std::to_string(w.frontEnd->GetPopUpCounter() - 1)).c_str()));
}

void OnlineScreens::Type(Q7_TextEntry* entry, const std::string& text) {
  // The entry's 250 ms move for the keyboard, and some.
  constexpr int kSettle = 20;
  // A failed ASSERT returns from this helper only; the calling test goes on unless it checks for
  // the failure itself.
  ASSERT_NE(entry, nullptr);
  entry->BeginEditing();
  ui.Frames(kSettle);
  OSXKeyboard::GetInstance()->SetText(text.c_str(), false);
  ui.Frames(3);
  entry->EndEditing();
  ui.Frames(kSettle);
}

void OnlineScreens::PressPopUp(uint32_t button) {
  // A pop-up's slide, and some.
  constexpr int kSettle = 20;
  Q7_PopUpPanel* popUp = PopUp();
  ASSERT_NE(popUp, nullptr);
  ui.Frames(kSettle);
  ASSERT_NE(popUp->GetButton(button), nullptr);
  ui.Click(FrontEndHarness::UiWorld::Info(popUp->GetButton(button)));
  ui.Frames(kSettle);
}

std::string OnlineScreens::PopUpButtonText(uint32_t button) const {
  Q7_PopUpPanel* popUp = PopUp();
  Q7_StaticText* text = popUp ? popUp->GetButton(button) : nullptr;
  // "(none)" tells a missing button from one with empty text; PopUpMessage gives "" in both cases.
  return text ? text->GetText().c_str() : "(none)";
}

std::string OnlineScreens::PopUpMessage() const {
  Q7_PopUpPanel* popUp = PopUp();
  Q7_StaticText* message = popUp ? popUp->GetMessage() : nullptr;
  return message ? message->GetText().c_str() : "";
}

void WithOnlineScreens(const std::function<void(OnlineScreens&)>& body, OnlineOptions options) {
  FrontEndTest::WithFrontEnd(
      [&](FrontEndTest::World& world) {
        // A local of the callback, so its destructor runs while the front end's world still
        // exists, also when the body returns early.
        OnlineScreens online(world, options);
        body(online);
      },
      &RegisterDataClasses);
}

}  // namespace OnlineScreensTest
