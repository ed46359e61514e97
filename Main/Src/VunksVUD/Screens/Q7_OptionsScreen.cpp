/*
 * Runs the options menu: a list of sections and, beside it, one page of controls at a time.
 * Initialize builds the frame once; a list row then calls its page method, which goes through
 * BeginPage to drop the previous page before adding its own controls. Rows that lead to other
 * screens, like the back button, go through OnRedirectButton, so changed account details are sent
 * before the player leaves. Those details sit in a file-wide copy that outlasts the screen object,
 * while the sound switches act at once and are stored in CleanUp.
 */
#include "VunksVUD/Screens/Q7_OptionsScreen.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Screens/Q7_PlayerHubScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/KeyboardControlsPanel.h"
#include "VunksVUD/Ui/Q7_NetworkIcon.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XSound/IXAudioMan.h"

ZEL_CLASS_RECORD(Q7_OptionsScreen, "Q7_OptionsScreen", CLSID_Q7_OptionsScreen, &g_VunksVUDUnit, 0);
// Names Q7_GenericScreen as the parent class and gives the factory that makes the screen, so
// ScreenStackPush needs only the class id and not a constructed object.
XEntityClass Q7_OptionsScreen::s_Class(&s_Q7_OptionsScreen_Record, Q7_GenericScreen::StaticClass(),
                                       &ZelFactory<Q7_OptionsScreen>);

namespace {

using Self = Q7_OptionsScreen;
using Zero = GenericCallback::ZeroParam<Self>;
using Target = GenericCallback::OneParam<Self, uint32_t>;

constexpr const char* kTitleKey = "Menu.Option.Options";
constexpr const char* kMusicKey = "FEText.Music";
constexpr const char* kSfxKey = "FEText.SFX";
constexpr const char* kOnKey = "FEText.On";
constexpr const char* kOffKey = "FEText.Off";
constexpr const char* kKeyboardKey = "FE.Text.Keyboard";
constexpr const char* kMouseKey = "FE.Text.MouseSensitivity";
// Box styles that go with the On and Off texts. A switch changes its text and its box together, in
// ShowAudioPage and in SetOnOff alike.
constexpr uint32_t kOnBox = 13, kOffBox = 16;

// One row of the section list. A row's index in kRows is its section id and also its index in
// m_SectionCallbacks, so the two tables must be reordered together.
struct Row {
  const char* text;
  int32_t icon;
};
// The section rows, by id.
constexpr Row kRows[Q7_OptionsScreen::kSectionCount] = {
    {"FEText.Options.GSE", 240},   {"FEText.Options.MSFX", 266}, {"FE.Text.Options.Controls", 356},
    {"FE.Text.Options.Dspl", 359}, {"FEText.Options.Acc", 38},   {"FEText.Options.Ava", 203},
    {"FEText.Options.Cloud", 363}, {"FEText.Options.Abo", 271}};
constexpr uint32_t kRowStyle = 1;
// LogicUpdate waits for this state before it reads the account again. It lies just above the range
// 1 to 10, during which the Account row is locked.
constexpr uint32_t kLoginStateLoggedIn = 11;

// The live options screen, found by its generation number (see m_Generation).
Self* g_LiveScreen = nullptr;
// Generation of g_LiveScreen. It keeps its last value after the screen is gone, so it means
// something only while g_LiveScreen is not null.
uint32_t g_LiveGeneration = 0;
// Counted up before use, so the first screen gets 1 and a caller still holding 0 matches no early
// screen.
uint32_t g_NextGeneration = 0;

// Kept outside the screen object because every visit makes a new one: changes to the account that
// are still on their way to the server survive leaving the menu and coming back.
ServerMan::AccountRecord g_AccountCopy;
bool g_AccountCopyTaken = false;

// The save data that holds the sound switches, or null while there is no game data; callers have
// to check.
SaveGameData* Save() {
  const CommonGameData* game = CommonGameData::GetInstance();
  return game ? game->ReadSaveGameData() : nullptr;
}

}  // namespace

// ---- The account copy --------------------------------------------------------------------------

ServerMan::AccountRecord& Q7_OptionsScreen::GetAccountCopy() { return g_AccountCopy; }
bool Q7_OptionsScreen::IsAccountCopyTaken() { return g_AccountCopyTaken; }
// Overwrites the copy as raw bytes, a newly typed password included. AccountRecord must therefore
// stay trivially copyable: a member such as std::string would be corrupted here.
void Q7_OptionsScreen::ForgetAccountCopy() {
  const ServerMan::AccountRecord empty{};
  std::memcpy(&g_AccountCopy, &empty, sizeof empty);
  g_AccountCopyTaken = false;
}

// Lets a late answer find out whether the screen it was meant for still exists. If screen 1 closes
// and screen 2 opens, LiveScreen(1) gives null even if the new object happens to lie at the old
// address, which a plain pointer comparison could not tell.
Q7_OptionsScreen* Q7_OptionsScreen::LiveScreen(uint32_t generation) {
  return g_LiveScreen && g_LiveGeneration == generation ? g_LiveScreen : nullptr;
}

// Replaces the whole record, so changes not yet sent are lost; Initialize therefore decides first
// whether the old copy must be kept. Without a service manager the copy and its flag stay as they
// are.
void Q7_OptionsScreen::TakeAccountCopy() {
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return;
  server->GetAccountRecord(g_AccountCopy);
  // The record's Password holds the sign-in token, which stays with the service manager. The
  // copy holds a password only once the player has typed a new one: the update then sends it,
  // and the web service keeps the password for an empty field.
  ServerMan::Wipe(g_AccountCopy.Password, sizeof g_AccountCopy.Password);
  g_AccountCopyTaken = true;
}

// ---- Creation ----------------------------------------------------------------------------------

Q7_OptionsScreen::Q7_OptionsScreen() {
  // Pages in section order. The loop below puts entry i at section i + 1, so ShowAudioPage goes to
  // section 1 and ShowCloudPage to section 6. A section inserted between them needs its page at
  // the matching place here.
  static constexpr void (Self::*kPages[])() = {&Self::ShowAudioPage,   &Self::ShowControlsPage, &Self::ShowDisplayPage,
                                               &Self::ShowAccountPage, &Self::ShowAvatarPage,   &Self::ShowCloudPage};
  // The first and the last row have no page of their own; they open other screens through
  // OnRedirectButton, with the target bound into the callback.
  m_SectionCallbacks[kSectionGameStyles] = Target::Make(&Self::OnRedirectButton, this, uint32_t{kTargetGameStyles});
  for (uint32_t i = 0; i < 6; ++i) m_SectionCallbacks[i + 1] = Zero::Make(kPages[i], this);
  m_SectionCallbacks[kSectionAbout] = Target::Make(&Self::OnRedirectButton, this, uint32_t{kTargetCredits});
}

Q7_OptionsScreen::~Q7_OptionsScreen() {
  // Only the screen that is registered may clear the pointer: a newer one may already have put
  // itself there. This and the wipe repeat what CleanUp does, for a screen destroyed without it.
  if (g_LiveScreen == this) g_LiveScreen = nullptr;
  ServerMan::Wipe(m_CurrentPassword, sizeof m_CurrentPassword);
}

void Q7_OptionsScreen::ScreenStackPush(bool show) {
  BaseScreen::ScreenStackPushT<Q7_OptionsScreen>(CLSID_Q7_OptionsScreen, kEntryName, show);
}

// Registers the screen as the live one before anything else, then settles the account copy, and
// only then builds the controls. The display settings are read before the resolution lists, and
// navigation is set up last.
void Q7_OptionsScreen::Initialize() {
  m_Generation = ++g_NextGeneration;
  g_LiveScreen = this;
  g_LiveGeneration = m_Generation;
  Q7_GenericScreen::Initialize();
  if (ServerMan* server = ServerMan::GetInstance()) {
    ServerMan::AccountRecord current{};
    server->GetAccountRecord(current);
    // A copy of another account is never kept: its edits would be written over this one.
    const bool sameAccount =
        g_AccountCopyTaken && std::strncmp(current.Guid, g_AccountCopy.Guid, sizeof current.Guid) == 0;
    // While the server is busy, an update of this same account may still be under way, so its copy
    // is kept and LogicUpdate may read the record later. A copy of another account is replaced
    // even then. With the server idle, a fresh copy is taken on every visit.
    if (server->IsBusy()) {
      m_WaitingForServer = true;
      if (!sameAccount) TakeAccountCopy();
    } else {
      m_WaitingForServer = false;
      TakeAccountCopy();
    }
    g_AccountCopyTaken = true;
  }
  m_ConnectingPanel = kScreenIndex_None;
  ReadDisplaySettings();
  BuildResolutionLists();
  CreateTitle();
  CreateSectionList();
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->ResetCallbacks();
  // Back and the notification button share OnRedirectButton with the list rows, so neither can
  // leave the screen past the check for changed account details.
  SetBackCallback(Target::Make(&Self::OnRedirectButton, this, uint32_t{kTargetBack}));
  SetNotificationCallback(Target::Make(&Self::OnRedirectButton, this, uint32_t{kTargetPlayerHub}));
  SetupNavigation();
}

void Q7_OptionsScreen::CreateTitle() {
  Q7_GenericScreen::CreateTitle(false);
  SetTitleText(kTitleKey, true);
}

// Adds the rows in id order, since SetRowEnabled and SelectSection later look them up by section
// id.
void Q7_OptionsScreen::CreateSectionList() {
  CreateRightPanel(false, 2, true, 0.135f, 0.5f);
  for (uint32_t i = 0; i < kSectionCount; ++i)
    (void)AddIconTextOption(kRows[i].text, kRows[i].icon, kRowStyle, m_SectionCallbacks[i], true);
  ServerMan* server = ServerMan::GetInstance();
  // Avatar and Cloud need a signed-in player. A missing service manager counts as signed out, and
  // the rows then stay disabled, because LogicUpdate refreshes them only when there is a manager.
  if (GetRightPanel() && !(server && server->IsLoggedIn())) {
    SetRowEnabled(kSectionAvatar, false);
    SetRowEnabled(kSectionCloud, false);
  }
}

// Does nothing when the list or the row does not exist, so LogicUpdate can call it every frame
// without checking.
void Q7_OptionsScreen::SetRowEnabled(uint32_t row, bool enabled) {
  GridList* list = GetRightPanel();
  BaseGridItem* item = list ? list->FindItemById(row) : nullptr;
  if (!item) return;
  if (enabled)
    item->Enable();
  else
    item->Disable();
}

// ---- The frame -----------------------------------------------------------------------------------

uint32_t Q7_OptionsScreen::LogicUpdate(uint32_t timeMs) {
  const uint32_t result = Q7_GenericScreen::LogicUpdate(timeMs);
  ServerMan* server = ServerMan::GetInstance();
  if (server) server->ShowQueuedPopup();
  // Reads the account again once a sign-in has finished while the screen is open. The Valid test
  // limits this to an empty copy: a filled one may hold the player's changes, which
  // TakeAccountCopy would overwrite.
  if ((Q7_NetworkIcon::HasStatusChanged() || m_WaitingForServer) && Q7_NetworkIcon::GetStatus() == 0 && server &&
      g_AccountCopy.Valid == 0 && server->GetLoginState() == kLoginStateLoggedIn) {
    // Cleared even if the record turns out to be still invalid; after that, only a change of
    // network status leads to another try.
    m_WaitingForServer = false;
    TakeAccountCopy();
    if (g_AccountCopy.Valid != 0) {
      SetRowEnabled(kSectionAvatar, true);
      SetRowEnabled(kSectionCloud, true);
    }
  }
  if (server) {
    const uint32_t state = server->GetLoginState();
    // Locks the Account row while the login state is between 1 and 10. State 0 and the logged-in
    // state 11 leave it usable, so a signed-out player can still open it.
    SetRowEnabled(kSectionAccount, !(state >= 1 && state <= 10));
    const bool in = server->IsLoggedIn();
    SetRowEnabled(kSectionAvatar, in);
    SetRowEnabled(kSectionCloud, in);
  }
  // The slider is polled rather than reporting its moves. m_MouseSlider is null unless the
  // controls page made one, and ClearPage resets it with the page.
  if (m_CurrentSection == kSectionControls && m_MouseSlider) {
    const float value = m_MouseSlider->GetSliderPosition();
    // An exact comparison is enough here: it only keeps an unmoved slider from setting the same
    // sensitivity again every frame.
    if (value != m_LastMouseSensitivity) {
      m_LastMouseSensitivity = value;
      OSXMouse::GetInstance()->SetSensitivity(value);
    }
  }
  return result;
}

// Cuts every tie that could outlive the screen: server callbacks, friends requests, back handlers
// and the live pointer. The sound switches are stored on the way, whichever route the player takes
// out.
void Q7_OptionsScreen::CleanUp() {
  Q7_GenericScreen::CleanUp();
  SaveAudioSettings();
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->Cancel();
  for (std::vector<Resolution>& list : m_Resolutions) list.clear();
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    // The connecting, password and picker panels each may have left a back handler registered.
    // Both a negative number and kScreenIndex_None stand for no handler, so both are skipped, and
    // -1 keeps a second CleanUp from removing one twice.
    for (int32_t* handler : {&m_ConnectingBackHandler, &m_PasswordBackHandler, &m_PickerBackHandler}) {
      if (*handler >= 0 && *handler != kScreenIndex_None) man->RemoveBackHandler(static_cast<uint32_t>(*handler));
      *handler = -1;
    }
  }
  m_MouseSlider.Reset();
  m_SyncButton.Reset();
  ServerMan::Wipe(m_CurrentPassword, sizeof m_CurrentPassword);
  if (g_LiveScreen == this) g_LiveScreen = nullptr;
}

// Stores the switches only if one was pressed during this visit; the flag is cleared at the end,
// so a second call does nothing.
void Q7_OptionsScreen::SaveAudioSettings() {
  if (!m_SettingsChanged) return;
  if (AutoSaveMan::GetInstance()) AutoSaveMan::RequestAutoSave();
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  const SaveGameData* save = Save();
  // The sound switches belong to the settings dictionary, whichever one is current now.
  const uint32_t current = store->GetCurrentIndex();
  // Selecting a dictionary changes the store for all its users, so the earlier choice is put back
  // after the two writes. With dictionary 3 current, the order is 0, write, write, 3.
  store->SelectDictionary(0);
  store->SetBool("bMusic", save ? save->GetbMusic() : false, false);
  store->SetBool("bSfx", save ? save->GetbSFX() : false, false);
  store->SelectDictionary(current);
  (void)store->Save();
  m_SettingsChanged = false;
}

// Opens a screen by class id, after making sure that the class is registered and really is a
// screen. Returns false and logs a warning otherwise, leaving this screen in place.
bool Q7_OptionsScreen::PushIfAvailable(const char* name, const _ZELGUID& clsid) {
  FrontendMan* man = FrontendMan::GetInstance();
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(clsid) : nullptr;
  // Showing an entry destroys this screen first: a screen that cannot be made would leave none.
  if (!man || !cls || !cls->IsKindOf(BaseScreen::StaticClass())) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Q7_OptionsScreen: %s is not available\n", name);
    return false;
  }
  man->PushAndShowScreen(name, clsid);
  return true;
}

// The one way out to other screens, also used for steps of logging out. While a sync runs, presses
// are dropped.
void Q7_OptionsScreen::OnRedirectButton(uint32_t target) {
  if (m_Syncing) return;
  // Changed account details go first. Back, for instance, calls SendAccountUpdate(kTargetBack) and
  // shows the connecting panel; ReturnToPreviousScreen is not reached in this call, and the target
  // travels with the update so that the wish is not lost.
  if (m_AccountChanged) {
    SendAccountUpdate(target);
    ShowConnectingPanel();
    return;
  }
  switch (target) {
    case kTargetBack:
      ReturnToPreviousScreen();
      break;
    case kTargetGameStyles: {
      Analytics* analytics = Analytics::GetInstance();
      if (analytics) analytics->LogEventDetails("Frontend", "Custom", "GameStyle", true);
      const bool pushed = PushIfAvailable("Q7_GameStyles_Main", CLSID_Q7_GameStyles_Main);
      if (analytics) analytics->LogEventDetails("Frontend", "Custom", "GameStyle", true);
      (void)pushed;
      break;
    }
    case kTargetCredits:
      Q7_CreditsScreen::ScreenStackPush();
      break;
    case kTargetSignIn:
      Q7_AccountLoginScreen2::ScreenStackPush();
      break;
    case kTargetBlockList:
      (void)PushIfAvailable("Q7_FriendsList", CLSID_Q7_FriendsList);
      break;
    // The panel is closed before the log-out is completed, while this screen is still there to own
    // it.
    case kTargetCompleteLogOut:
      CloseConnectingPanel();
      CompleteLogOut();
      break;
    case kTargetPlayerHub: {
      FrontendMan* man = FrontendMan::GetInstance();
      Q7_PlayerHubScreen::ScreenStackPush(man ? man->GetTopScreenName() : nullptr);
      break;
    }
    default:
      // A target without a case of its own. On the account page it carries on with logging out; on
      // other pages there is only the connecting panel to close.
      if (m_CurrentSection != kSectionAccount)
        CloseConnectingPanel();
      else
        ContinueLogOut();
      break;
  }
}

// Marks the row with this id, unmarks the others and records the section as current. A negative id
// leaves no page row marked.
void Q7_OptionsScreen::SelectSection(int32_t id) {
  GridList* list = GetRightPanel();
  if (list) {
    for (uint32_t i = 0; i < list->GetItemCount(); ++i)
      if (BaseGridItem* item = list->GetItem(i)) item->SetSelected(item->GetId() == id);
    // The check matters because of the cast: -1 would turn into 4294967295 and be looked up as a
    // row.
    if (id >= 0) list->SelectItemById(static_cast<uint32_t>(id));
  }
  m_CurrentSection = id;
}

// Removes the page's controls from the end of the root window, down to the last child of the
// frame. If the frame has 5 children, m_PageBase is 4; with 6 page controls added there are 11,
// and the loop stops at 5 again. This works only because pages append their controls after the
// frame's.
void Q7_OptionsScreen::ClearPage() {
  RootWindow* root = GetRootWindow();
  const int32_t count = root ? static_cast<int32_t>(root->GetChildCount()) : 0;
  // If children have gone in the meantime, the base is pulled back to the last one left, so that
  // it never points past the end.
  if (m_PageBase >= count) m_PageBase = count > 0 ? count - 1 : 0;
  // Before the first page every child is the frame's: there is no page to remove.
  if (root && m_PageBase >= 0)
    while (static_cast<int32_t>(root->GetChildCount()) > m_PageBase + 1) {
      BaseWindow* last = root->GetChild(root->GetChildCount() - 1);
      // Without a child to remove the count would not shrink and the loop would not end.
      if (!last) break;
      last->RemoveFromParent();
    }
  // These two point at controls of the page just removed. Left set, the slider would still be read
  // by LogicUpdate and its control kept alive.
  m_SyncButton.Reset();
  m_MouseSlider.Reset();
}

// Stores the index of the last child, not the count, which is why ClearPage compares against
// m_PageBase + 1. It must run before a page adds its first control, or that control would count as
// part of the frame and never be removed.
void Q7_OptionsScreen::SetPageBase() {
  RootWindow* root = GetRootWindow();
  const int32_t count = root ? static_cast<int32_t>(root->GetChildCount()) : 0;
  m_PageBase = count > 0 ? count - 1 : 0;
}

EdgeId Q7_OptionsScreen::Edge(const char* name, const char* base, const char* from, const char* to, float fraction,
                              float multiplier, uint32_t axis) {
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, multiplier, axis));
  return m_Edges.back();
}

// Opens a section's page. False means that the section is already showing, and the caller must
// then add nothing, or its controls would appear twice.
bool Q7_OptionsScreen::BeginPage(int32_t section) {
  if (m_CurrentSection == section) return false;
  SelectSection(section);
  // The order counts: ClearPage still needs the base of the old page, and SetPageBase may measure
  // only once the old controls are gone.
  ClearPage();
  SetPageBase();
  return true;
}

void Q7_OptionsScreen::SetFocus(const char* name) { GetNavigation().SetSelected(name); }

BaseWindow* Q7_OptionsScreen::GetControl(const char* name) {
  // The page's controls, then those of the panels over it.
  BaseWindow* found = GetRootWindow() ? GetRootWindow()->FindChild(name) : nullptr;
  if (!found && GetPanelParentWindow()) found = GetPanelParentWindow()->FindChild(name);
  return found;
}

// The window flag says disabled, hence the negation. A name that is not on the screen at present
// is ignored.
void Q7_OptionsScreen::SetEnabled(const char* name, bool enabled) {
  if (BaseWindow* w = GetControl(name)) w->SetFlag(BaseWindow::kFlagDisabled, !enabled);
}

void Q7_OptionsScreen::SetText(const char* name, const char* text, bool lookUp) {
  if (Q7_StaticText* t = Q7_StaticText::Cast(GetControl(name))) t->SetText(text, lookUp);
}

// Changes text and box style together, so a switch looks the same after a press as when its page
// is built afresh.
void Q7_OptionsScreen::SetOnOff(const char* name, bool on) {
  if (Q7_StaticText* t = Q7_StaticText::Cast(GetControl(name))) {
    t->SetText(on ? kOnKey : kOffKey, true);
    t->SetBoxStyle(on ? kOnBox : kOffBox);
  }
}

// Fills in the record's edges from a numbered slot of the page layout and adds the control. A slot
// of kSlotCount or more leaves the edges alone, for a caller that has set its own.
ZelPtr<BaseWindow> Q7_OptionsScreen::AddOnSlot(BaseScreenControlStruct& record, uint32_t slot) {
  if (slot < kSlotCount) GetSlotEdges(slot, &record);
  return AddControl(&record);
}

void Q7_OptionsScreen::AddPageBox(const char* name, uint32_t slot, uint32_t boxStyle, uint8_t layer) {
  ScreenControlStruct_Box box;
  box.name = name;
  box.boxStyle = boxStyle;
  box.sceneBin = layer;
  (void)AddOnSlot(box, slot);
}

ZelPtr<BaseWindow> Q7_OptionsScreen::AddPageText(const char* name, uint32_t slot, const char* text, bool lookUp,
                                                 uint32_t boxStyle, uint8_t layer,
                                                 const ZelPtr<FrontEndCallback>& press, const char* font) {
  ScreenControlStruct_StaticText record;
  record.name = name;
  record.text = text;
  record.lookUp = lookUp ? 1 : 0;
  record.textSizeEdge = font;
  record.justification = 0;
  record.boxStyle = boxStyle;
  record.sceneBin = layer;
  record.callback = press;
  return AddOnSlot(record, slot);
}

// Settings shared by the screen's panels. The last edge given to SetSides is the one for the
// slide, and slideMs is its duration in ms.
void Q7_OptionsScreen::PanelDefaults(BasePanelStruct& record, const char* name, const char* top, const char* bottom,
                                     const char* left, const char* right, const char* slide, uint32_t slideMs) {
  record.name = name;
  record.SetSides(top, bottom, left, right, slide);
  record.transitionMs = slideMs;
  record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = 0;
  record.fadeColour[3] = 230;
  record.boxStyle = 1;
  record.modal = 1;
  // A hidden panel is removed altogether, so opening it again means adding it again, as
  // OpenKeyboardPanel does on each press.
  record.removeWhenHidden = 1;
  record.typeCode = kPanel_Base;
}

void Q7_OptionsScreen::PopUp(const char* message, const char* first, const ZelPtr<FrontEndCallback>& firstCall,
                             const char* second, const ZelPtr<FrontEndCallback>& secondCall, const char* messageFont) {
  if (!FrontendMan::GetInstance()) return;
  // Copies are handed over, so the caller's callbacks stay as they were whatever the pop-up does
  // with its arguments.
  ZelPtr<FrontEndCallback> a = firstCall, b = secondCall;
  FrontendMan::PopUpNotification(this, nullptr, message, first, a, second, b, nullptr, messageFont, nullptr, true);
}

// ---- Sound ---------------------------------------------------------------------------------------

void Q7_OptionsScreen::ShowAudioPage() {
  const SaveGameData* save = Save();
  const bool music = save && save->GetbMusic();
  const bool sfx = save && save->GetbSFX();
  if (!BeginPage(kSectionAudio)) return;
  AddPageBox("MusicBG", 43, 6, 28);
  (void)AddPageText("MusicTxt", 43, kMusicKey, true, 0, 29, {});
  (void)AddPageText("MusicVal", 45, music ? kOnKey : kOffKey, true, music ? kOnBox : kOffBox, 29,
                    Zero::Make(&Self::ToggleMusic, this));
  AddPageBox("SFXBG", 47, 6, 28);
  (void)AddPageText("SFXTxt", 47, kSfxKey, true, 0, 29, {});
  (void)AddPageText("SFXVal", 49, sfx ? kOnKey : kOffKey, true, sfx ? kOnBox : kOffBox, 29,
                    Zero::Make(&Self::ToggleSfx, this));
  SetFocus("MusicVal");
}

// Both toggles share ToggleSwitch and differ only in the member functions and the control name
// they pass: getter and setter of the save data, and the audio manager's enable call.
void Q7_OptionsScreen::ToggleMusic() {
  ToggleSwitch(&SaveGameData::GetbMusic, &SaveGameData::SetbMusic, &IXAudioMan::SetOpenALSoundPlayerMusicEnabled,
               "MusicVal");
}

void Q7_OptionsScreen::ToggleSfx() {
  ToggleSwitch(&SaveGameData::GetbSFX, &SaveGameData::SetbSFX, &IXAudioMan::SetOpenALSoundPlayerSfxEnabled, "SFXVal");
}

// Flips the stored value and applies it. With music on, the getter gives true, so false goes to
// the save data and to the audio manager, and the control changes to Off with box 16. Without an
// audio manager the setting still changes.
void Q7_OptionsScreen::ToggleSwitch(bool (SaveGameData::*get)() const, void (SaveGameData::*set)(bool),
                                    ZelResult (IXAudioMan::*enable)(bool), const char* control) {
  SaveGameData* save = Save();
  // Heard at once; stored in the settings when the screen goes.
  const bool on = save ? !(save->*get)() : true;
  // Tells SaveAudioSettings that there is something to store; without it CleanUp would skip the
  // write.
  m_SettingsChanged = true;
  if (save) (save->*set)(on);
  if (IXAudioMan* audio = SoundBankMan::GetAudioManager()) (audio->*enable)(on);
  SetOnOff(control, on);
}

// ---- Controls ------------------------------------------------------------------------------------

void Q7_OptionsScreen::ShowControlsPage() {
  if (!BeginPage(kSectionControls)) return;
  ScreenControlStruct_IconTextButton keyboard;
  keyboard.name = "KeyboardText";
  keyboard.text = kKeyboardKey;
  keyboard.lookUp = 1;
  keyboard.textSizeEdge = "MediumFont";
  keyboard.iconGraphicId = 360;
  keyboard.boxStyle = 6;
  keyboard.rotationMin = keyboard.rotationMax = 0.0f;
  keyboard.sceneBin = 28;
  keyboard.callback = Zero::Make(&Self::OpenKeyboardPanel, this);
  (void)AddOnSlot(keyboard, 42);

  // Only a label for the slider below it: it gets no callback, unlike the keyboard button above.
  ScreenControlStruct_IconTextButton mouse;
  mouse.name = "MouseSensitivityText";
  mouse.text = kMouseKey;
  mouse.lookUp = 1;
  mouse.textSizeEdge = "MediumFont";
  mouse.iconGraphicId = 357;
  mouse.boxStyle = 1;
  mouse.rotationMin = mouse.rotationMax = 0.0f;
  mouse.sceneBin = 28;
  (void)AddOnSlot(mouse, 50);

  ScreenControlStruct_SliderControl slider;
  slider.name = "MouseSensitivitySlider";
  slider.colourSet = 7;
  slider.sceneBin = 28;
  // The cast gives null if the control could not be made or is not a slider; the page then works
  // without it, since LogicUpdate tests the pointer too.
  m_MouseSlider = ZelPtr<BaseSliderControl>(dynamic_cast<BaseSliderControl*>(AddOnSlot(slider, 54).Get()));
  if (m_MouseSlider) {
    m_MouseSlider->SetRange(kMaxMouseSensitivity);
    // Starts from the mouse's current sensitivity, so that merely opening the page does not alter
    // it.
    m_MouseSlider->SetPosition(OSXMouse::GetInstance()->GetSensitivity());
  }
  SetFocus("KeyboardText");
}

void Q7_OptionsScreen::OpenKeyboardPanel() {
  constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
  // The right edge comes first because the left one is measured from it by name.
  Edge("KeyboardPanelRight", "LEFT", "LEFT", "RIGHT", 0.8f, 0.0f, kH);
  Edge("KeyboardPanelLeft", "KeyboardPanelRight", "LEFT", "RIGHT", -0.6f, 1.0f, kH);
  Edge("KeyboardPanelTop", "TOP", "TOP", "BOTTOM", -0.1f, 1.0f, kV);
  Edge("KeyboardPanelBottom", "BOTTOM", "TOP", "BOTTOM", 0.15f, 1.0f, kV);
  BasePanelStruct record;
  PanelDefaults(record, "KeyboardChangePanel", "KeyboardPanelTop", "KeyboardPanelBottom", "KeyboardPanelLeft",
                "KeyboardPanelRight", "KeyboardPanelRight", 150);
  // The panel closes itself; a full panel table leaves it unshown.
  const int32_t slot = AddPanelToScreen<KeyboardControlsPanel>(record);
  if (slot != kScreenIndex_None) ShowPanel(slot);
}

// ---- Navigation ----------------------------------------------------------------------------------

void Q7_OptionsScreen::SetupNavigation() {
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {"NotificationButton",
                           "BackButton",
                           "GnrcScrnRightPanel",
                           "GnrcScrnPanelSlider",
                           "MusicVal",
                           "SFXVal",
                           "KeyboardText",
                           "MouseSensitivitySlider",
                           "FullScreenVal",
                           "AspectRatio",
                           "Resolution",
                           "ApplyDisplay",
                           "Email",
                           "PasswordButton",
                           "Phone",
                           "LogOut",
                           "BlockList",
                           "Avatar",
                           "ChangeAvatar",
                           "OptSyncButton",
                           "DeleteCloudSave",
                           "AboutCloudSave"})
    nav.AddEntry(name);
  // Each letter of the pattern belongs to the target at the same position, so both must have the
  // same length: here seven D and three R for ten names. One direction repeats because different
  // pages offer different neighbours; MusicVal and KeyboardText, for example, are never on screen
  // together.
  nav.SetLinks("NotificationButton", "DDDDDDDRRR", "OptSyncButton", "MusicVal", "KeyboardText", "FullScreenVal",
               "Email", "Avatar", "BackButton", "OptSyncButton", "AboutCloudSave", "GnrcScrnRightPanel");
  nav.SetLinks("BackButton", "UUUUUUUUUUR", "MouseSensitivitySlider", "KeyboardText", "DeleteCloudSave",
               "OptSyncButton", "SFXVal", "ApplyDisplay", "AspectRatio", "LogOut", "ChangeAvatar", "NotificationButton",
               "GnrcScrnRightPanel");
  nav.SetLinks("GnrcScrnRightPanel", "DLLLLLLLR", "BackButton", "MusicVal", "AboutCloudSave", "KeyboardText",
               "FullScreenVal", "Email", "Avatar", "BackButton", "GnrcScrnPanelSlider");
  nav.SetLinks("GnrcScrnPanelSlider", "L", "GnrcScrnRightPanel");
  nav.SetLinks("MusicVal", "UDR", "NotificationButton", "SFXVal", "GnrcScrnRightPanel");
  nav.SetLinks("SFXVal", "UDR", "MusicVal", "BackButton", "GnrcScrnRightPanel");
  nav.SetLinks("KeyboardText", "UDDR", "NotificationButton", "MouseSensitivitySlider", "BackButton",
               "GnrcScrnRightPanel");
  nav.SetLinks("MouseSensitivitySlider", "UDR", "KeyboardText", "BackButton", "GnrcScrnRightPanel");
  nav.SetLinks("FullScreenVal", "UDDDDR", "NotificationButton", "Resolution", "AspectRatio", "ApplyDisplay",
               "BackButton", "GnrcScrnRightPanel");
  nav.SetLinks("Resolution", "UDDLR", "FullScreenVal", "ApplyDisplay", "BackButton", "AspectRatio",
               "GnrcScrnRightPanel");
  nav.SetLinks("AspectRatio", "UDDRR", "FullScreenVal", "ApplyDisplay", "BackButton", "Resolution",
               "GnrcScrnRightPanel");
  nav.SetLinks("ApplyDisplay", "UUUDR", "AspectRatio", "Resolution", "FullScreenVal", "BackButton",
               "GnrcScrnRightPanel");
  nav.SetLinks("Email", "UDR", "NotificationButton", "PasswordButton", "GnrcScrnRightPanel");
  nav.SetLinks("PasswordButton", "UDDR", "Email", "Phone", "LogOut", "GnrcScrnRightPanel");
  nav.SetLinks("Phone", "UUDDR", "PasswordButton", "Email", "LogOut", "BlockList", "GnrcScrnRightPanel");
  nav.SetLinks("LogOut", "UUDRR", "Phone", "PasswordButton", "BackButton", "BlockList", "GnrcScrnRightPanel");
  nav.SetLinks("BlockList", "UUDLR", "Phone", "PasswordButton", "BackButton", "LogOut", "GnrcScrnRightPanel");
  nav.SetLinks("Avatar", "UDR", "NotificationButton", "ChangeAvatar", "GnrcScrnRightPanel");
  nav.SetLinks("ChangeAvatar", "UDR", "Avatar", "BackButton", "GnrcScrnRightPanel");
  nav.SetLinks("AboutCloudSave", "UDLR", "NotificationButton", "OptSyncButton", "NotificationButton",
               "GnrcScrnRightPanel");
  nav.SetLinks("OptSyncButton", "UUDDR", "AboutCloudSave", "NotificationButton", "DeleteCloudSave", "BackButton",
               "GnrcScrnRightPanel");
  nav.SetLinks("DeleteCloudSave", "UUUDR", "OptSyncButton", "AboutCloudSave", "NotificationButton", "BackButton",
               "GnrcScrnRightPanel");
  // The section list has the focus at first, as no page is open yet; the sound and controls pages
  // move it to their own first control.
  nav.SetSelected("GnrcScrnRightPanel");
  nav.SetShortcutButton("BackButton", 2);
}

// ---- Texts ---------------------------------------------------------------------------------------

void Q7_OptionsScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const Row& row : kRows) keys.emplace_back(row.text);
  keys.insert(keys.end(), {kTitleKey, kMusicKey, kSfxKey, kOnKey, kOffKey, kKeyboardKey, kMouseKey});
  KeyboardControlsPanel::CollectTextKeys(keys);
  keys.insert(keys.end(), {"FE.Text.Fullscreen",
                           "FE.Text.ApplyDisplay",
                           "FE.Text.ResolutionOther",
                           "FEText.ConfirmDisplayChange",
                           "FEText.Yes",
                           "FEText.No",
                           "FEText.Ok",
                           "FEText.Accept",
                           "FEText.ContactingServer",
                           "FEText.Login.EmailEntry",
                           "FEText.ChangePassword",
                           "FEText.Account.PhoneEntry",
                           "FEText.Logout",
                           "FEText.BlockList",
                           "FEText.Login.Password",
                           "FEText.Login.PasswordEntry",
                           "FEText.Account.CurrentPassword",
                           "FEText.Account.ConfirmPassword",
                           "FEText.Confirm",
                           "FEText.AddCellyNumber",
                           "FEText.LogOutConfirm",
                           "FEText.ConnectionLost.Message",
                           "FEText.Exit",
                           "FEText.ErrorDuplicatePhoneNum",
                           "FEText.ErrorDuplicateUsername",
                           "FEText.ErrorDuplicateEmail",
                           "FEText.ErrorAccountUpdate",
                           "FEText.Options.ChangeAvatar",
                           "FEText.Cloud.Delete",
                           "FEText.Cloud.LastSave",
                           "FEText.Cloud.None",
                           "FEText.Cloud.About",
                           "FEText.Cloud.ConfirmDelete",
                           "FEText.Cloud.DeleteSuccess",
                           "FEText.Cloud.DeleteError",
                           "FEText.Cloud.Sync",
                           "FEText.Cloud.failedSync"});
}
