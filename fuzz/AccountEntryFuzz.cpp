// Offers arbitrary bytes (valid and broken UTF-8, separators, blanks, texts past every limit)
// to the entries the account screens show (sign-in, new account, user name, the sign-in gate and
// its sign-up; the help page has none) as the platform keyboard and the screens' own code hand them over
// (AccountEntryInput.h), ends each edit, and checks what the screen copied into its account
// record and its confirmation text: every field ends inside itself, holds exactly the entry's
// text (valid UTF-8, so never cut inside a character), nothing of an earlier text stays after
// its end, and no byte outside the field changed. A masked entry's text never reaches the log:
// every text offered to one carries a marker that no other text can hold, and the marker is
// looked for in everything the log wrote.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AccountEntryInput.h"
#include "FrontEndFuzzSetup.h"
#include "OnlineFuzzSetup.h"
#include "Support/LogCapture.h"
#include "Support/MadeServerMan.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Account/AccountEntries.h"
#include "VunksVUD/Screens/Account/Q7_AccountEmailScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Account/Q7_AccountSignupScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountUsernameScreen.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/TextEntryKeyboard.h"
#include "XApp/Message.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSound/XSoundUnit.h"
#include "Xrm/XrmUnit.h"

namespace {

using OnlineFuzz::Check;
using AccountEntries::Field;

// What only a masked entry's texts hold: no other text is offered a "~", so that no other
// entry can ever hold the marker, not even pieced together from two steps.
constexpr char kMarker[] = "~Qv7MaskedZk";
constexpr size_t kMarkerBytes = sizeof kMarker - 1;

// One entry of a screen: its window and the field its text is copied into.
struct EntryKind {
  const char* window;
  Field field;
};

// One account screen: its push, its account record copy and confirmation text (null: none),
// and its entries.
struct ScreenKind {
  const char* name;
  void (*push)();
  const ServerAccountRecord* (*record)(BaseScreen* screen);
  const char* (*confirmation)(BaseScreen* screen);
  std::vector<EntryKind> entries;
};

template <class T>
T* As(BaseScreen* screen) {
  T* s = dynamic_cast<T*>(screen);
  Check(s != nullptr);
  return s;
}

const std::vector<ScreenKind>& Screens() {
  static const std::vector<ScreenKind> screens = {
      {"Q7_AccountLoginScreen2", [] { Q7_AccountLoginScreen2::ScreenStackPush(); },
       [](BaseScreen* s) { return &As<Q7_AccountLoginScreen2>(s)->GetAccount(); }, nullptr,
       {{Q7_AccountLoginScreen2::kEmailEntryName, Field::kEmail},
        {Q7_AccountLoginScreen2::kPasswordEntryName, Field::kPassword}}},
      {"Q7_AccountEmailScreen", &Q7_AccountEmailScreen::ScreenStackPush,
       [](BaseScreen* s) { return &As<Q7_AccountEmailScreen>(s)->GetRecord(); },
       [](BaseScreen* s) { return As<Q7_AccountEmailScreen>(s)->GetConfirmText(); },
       {{Q7_AccountEmailScreen::kUserEntryName, Field::kUserName},
        {Q7_AccountEmailScreen::kEmailEntryName, Field::kEmail},
        {Q7_AccountEmailScreen::kPasswordEntryName, Field::kPassword},
        {Q7_AccountEmailScreen::kConfirmEntryName, Field::kConfirmation}}},
      {"Q7_AccountUsernameScreen", &Q7_AccountUsernameScreen::ScreenStackPush,
       [](BaseScreen* s) { return &As<Q7_AccountUsernameScreen>(s)->GetRecord(); }, nullptr,
       {{Q7_AccountUsernameScreen::kUserEntryName, Field::kUserName}}},
      {"Q7_AccountLoginScreen", [] { Q7_AccountLoginScreen::ScreenStackPush(); },
       [](BaseScreen* s) { return &As<Q7_AccountLoginScreen>(s)->GetAccount(); }, nullptr,
       {{Q7_AccountLoginScreen::kEmailEntryName, Field::kEmail},
        {Q7_AccountLoginScreen::kPasswordEntryName, Field::kPassword}}},
      {"Q7_AccountSignupScreen", &Q7_AccountSignupScreen::ScreenStackPush,
       [](BaseScreen* s) { return &As<Q7_AccountSignupScreen>(s)->GetRecord(); },
       [](BaseScreen* s) { return As<Q7_AccountSignupScreen>(s)->GetConfirmText(); },
       {{Q7_AccountSignupScreen::kEmailEntryName, Field::kEmail},
        {Q7_AccountSignupScreen::kPasswordEntryName, Field::kPassword},
        {Q7_AccountSignupScreen::kConfirmEntryName, Field::kConfirmation},
        {Q7_AccountSignupScreen::kUserEntryName, Field::kUserName}}},
  };
  return screens;
}

struct World : FrontEndFuzz::Frame {
  ScriptedOnline::World* online = nullptr;
  ZelPtr<ServerMan> server;
  CommonGameData* data = nullptr;
  ZelPtr<SaveGameData> save;
  VunksTest::LogCapture* log = nullptr;
  uint32_t time = 1000;
};
World g;

void Frame(uint32_t ms = 20) {
  g.time += ms;
  g.server->LogicUpdate(g.time);
  g.tasks->LogicUpdate(g.time);
  ScreenEdgeManager::GetInstance()->GraphicUpdate(g.time);
  g.tasks->GraphicUpdate(g.time);
}

// The entry's move for the keyboard waited out: a frame, then one over the rest of the move.
void FramesOfMove() {
  Frame();
  Frame(Q7_TextEntry::kMoveMs);
  Frame();
}

// Searched byte by byte: the fuzzer learns nothing of the log's texts from the search.
bool Holds(const std::string& text, const char* needle, size_t n) {
  for (size_t i = 0; i + n <= text.size(); ++i) {
    size_t k = 0;
    while (k < n && text[i + k] == needle[k]) ++k;
    if (k == n) return true;
  }
  return false;
}

// The text with every "~" taken out, so that only masked entries are ever offered the marker.
std::string WithoutMarker(std::string text) {
  std::string out;
  for (const char c : text)
    if (c != kMarker[0]) out.push_back(c);
  return out;
}

bool IsMasked(Field field) { return field == Field::kPassword || field == Field::kConfirmation; }

// Where the field's text lies: in the record, or the confirmation text.
const char* FieldOf(const ScreenKind& kind, BaseScreen* screen, Field field) {
  const ServerAccountRecord* r = kind.record(screen);
  switch (field) {
    case Field::kEmail:
      return r->Email;
    case Field::kUserName:
      return r->UserName;
    case Field::kPassword:
      return r->Password;
    case Field::kConfirmation:
      Check(kind.confirmation != nullptr);
      return kind.confirmation(screen);
  }
  return r->Email;
}

// The record's bytes and the confirmation's, in one string.
std::string Snapshot(const ScreenKind& kind, BaseScreen* screen) {
  std::string bytes(reinterpret_cast<const char*>(kind.record(screen)), sizeof(ServerAccountRecord));
  if (kind.confirmation) bytes.append(kind.confirmation(screen), AccountEntries::kConfirmationBytes);
  return bytes;
}

// The offset of the field in the snapshot.
size_t OffsetOf(const ScreenKind& kind, BaseScreen* screen, Field field) {
  const char* at = FieldOf(kind, screen, field);
  if (field == Field::kConfirmation) return sizeof(ServerAccountRecord) + (at - kind.confirmation(screen));
  return static_cast<size_t>(at - reinterpret_cast<const char*>(kind.record(screen)));
}

void CheckField(const ScreenKind& kind, BaseScreen* screen, const EntryKind& entry, const Q7_TextEntry& control,
                const std::string& before) {
  const size_t size = AccountEntries::FieldBytes(entry.field);
  const char* field = FieldOf(kind, screen, entry.field);
  const void* end = std::memchr(field, 0, size);
  Check(end != nullptr);
  const size_t length = static_cast<size_t>(static_cast<const char*>(end) - field);
  // Exactly what the entry holds: the entry refused whatever would not have fitted.
  const XString& text = control.GetText();
  Check(length == text.GetLength() && std::memcmp(field, text.c_str(), length) == 0);
  Check(TextMan::ReplaceInvalidUtf8(std::string(field, length).c_str()) == XString(std::string(field, length).c_str()));
  for (size_t i = length; i < size; ++i) Check(field[i] == 0);
  // Nothing else changed.
  const std::string after = Snapshot(kind, screen);
  const size_t offset = OffsetOf(kind, screen, entry.field);
  Check(after.size() == before.size());
  Check(std::memcmp(after.data(), before.data(), offset) == 0);
  Check(std::memcmp(after.data() + offset + size, before.data() + offset + size, after.size() - offset - size) == 0);
  OnlineFuzz::CheckTextsTerminated(*kind.record(screen));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FrontEndFuzz::RegisterClasses({Q7_AccountLoginScreen2::StaticClass(), Q7_AccountEmailScreen::StaticClass(),
                                 Q7_AccountUsernameScreen::StaticClass(), Q7_AccountLoginScreen::StaticClass(),
                                 Q7_AccountSignupScreen::StaticClass(), Q7_AvatarSelectionPanel::StaticClass()});
  // Every line the log writes goes to the capture, none to the console.
  ZelSetLogLevel(kZelLogEverything);
  static VunksTest::LogCapture log;
  g.log = &log;
  FrontEndFuzz::StartFrontEnd(g, "AccountEntryFuzz");

  // The save folder and the settings store in a scratch folder; a save whose first lock flag
  // offers the avatars a new account draws from.
  OnlineFuzz::SetUp();
  g.data = new CommonGameData();
  g.save = NewData<SaveGameData>();
  Check(g.save);
  g.save->SetnLockFlags1(1);
  g.data->SetSaveGameData(g.save.Get());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const AccountEntryInput::Input in = AccountEntryInput::Read(bytes, size);
  const std::vector<ScreenKind>& screens = Screens();
  const ScreenKind& kind = screens[in.screen % screens.size()];
  g.log->Clear();

  // The web service scripted, the account an external one as the user-name screen finds it.
  g.online = new ScriptedOnline::World(false);
  g.server = ZelPtr<ServerMan>(VunksTest::NewServerMan());
  Check(g.server);
  g.server->LoadSavedAccount();
  ServerAccountRecord account{};
  std::snprintf(account.ExternalId, sizeof account.ExternalId, "%s", "4242");
  account.ExternalType = 1;
  std::snprintf(account.UserName, sizeof account.UserName, "%s", "Ann");
  g.server->SetAccountRecord(account);

  kind.push();
  for (int i = 0; i < 3; ++i) Frame();
  BaseScreen* screen = g.frontEnd->GetCurrentScreen();
  Check(screen != nullptr && std::strcmp(screen->GetClass()->GetName(), kind.name) == 0);

  OSXKeyboard* keyboard = OSXKeyboard::GetInstance();
  for (const AccountEntryInput::Step& step : in.steps) {
    const EntryKind& entry = kind.entries[step.entry % kind.entries.size()];
    Q7_TextEntry* control = Q7_TextEntry::Cast(screen->GetRootWindow()->FindChild(entry.window));
    Check(control != nullptr);
    // A player types only into an entry the screen shows: the sign-up screen's user name waits
    // on its second page, which only a filled first page opens. A step into an entry not shown
    // is skipped (set from code there, its text would reach the entry and never the record,
    // which takes a text when its editing is done).
    if (!control->IsVisible()) continue;
    const std::string before = Snapshot(kind, screen);
    const std::string text = IsMasked(entry.field) ? std::string(kMarker) + step.text : WithoutMarker(step.text);
    control->BeginEditing();
    FramesOfMove();
    switch (step.way) {
      case AccountEntryInput::kAppended:
        keyboard->AppendText(text.data(), text.size());
        break;
      case AccountEntryInput::kFromCode:
        control->SetText(text.c_str());
        break;
      default:
        keyboard->SetText(text.c_str(), false);
        break;
    }
    Frame();
    control->EndEditing();
    FramesOfMove();
    CheckField(kind, screen, entry, *control, before);
  }
  // No masked text in anything the log wrote.
  Check(!Holds(g.log->Text(), kMarker, kMarkerBytes));

  // Back to nothing: the screen gone, nothing in flight.
  g.frontEnd->DestroyCurrentScreen();
  g.frontEnd->ClearScreenStack();
  g.frontEnd->ClearBackStack();
  g.server->CancelAllRequests();
  TextEntryKeyboard::GetInstance()->Close();
  TextEntryKeyboard::GetInstance()->TakeDone();
  keyboard->SetText("", false);
  Frame();
  Check(!Holds(g.log->Text(), kMarker, kMarkerBytes));
  g.server.Reset();
  delete g.online;
  g.online = nullptr;
  return 0;
}
