// The options screen's account page: the e-mail address and the phone number, the password
// panel, the log-out, the block list, and the one account update that carries every edit to
// the web service before the screen goes anywhere.
#include <cstring>

#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Q7_OptionsScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

using Self = Q7_OptionsScreen;
using Zero = GenericCallback::ZeroParam<Self>;
using Target = GenericCallback::OneParam<Self, uint32_t>;

constexpr const char* kPhoneCharacters = "0123456789+#*";
constexpr const char* kPhoneNoticeKey = "bPhonePopUpShown";
constexpr uint32_t kEntryWhichCurrent = 2, kEntryWhichNew = 1, kEntryWhichConfirm = 0;
// The reply code of a pooled request whose reply was never parsed.
constexpr int32_t kNoReplyCode = -127;
constexpr uint32_t kColourTextButton = 2, kColourAlertTitle = 17, kColourEntry = 13, kColourEntryInvalid = 14;
[[maybe_unused]] constexpr uint32_t kLoginStateLoggedIn = 11;

// Whether the text fits a field of that many bytes with its terminator.
bool Fits(const XString& text, size_t fieldBytes) { return text.GetLength() < fieldBytes; }

// The text into the field, zero-filled; the caller has checked that it fits whole.
void CopyField(char* field, size_t fieldBytes, const XString& text) {
  std::memset(field, 0, fieldBytes);
  if (Fits(text, fieldBytes)) std::memcpy(field, text.c_str(), text.GetLength());
}

Q7_TextEntry* Entry(Self& screen, const char* name) { return Q7_TextEntry::Cast(screen.GetControl(name)); }

}  // namespace

bool Q7_OptionsScreen::IsValidEmail(const char* text) {
  if (!text || !*text) return false;
  const char* at = std::strchr(text, '@');
  return at && at != text && at[1] != '\0';
}

const char* Q7_OptionsScreen::AccountErrorMessage(uint8_t replyCode) {
  switch (replyCode) {
    case 252:
      return "FEText.ErrorDuplicatePhoneNum";
    case 253:
      return "FEText.ErrorDuplicateUsername";
    case 254:
      return "FEText.ErrorDuplicateEmail";
    default:
      return "FEText.ErrorAccountUpdate";
  }
}

void Q7_OptionsScreen::ShowAccountPage() {
  if (!BeginPage(kSectionAccount)) return;
  ServerMan* server = ServerMan::GetInstance();
  ServerMan::AccountRecord& copy = GetAccountCopy();
  if (!(copy.Valid != 0 && server && server->GetLoginState() != 0 && server->IsLoggedIn())) {
    if (m_Syncing) return;
    if (m_AccountChanged) {
      SendAccountUpdate(kTargetSignIn);
      ShowConnectingPanel();
    } else {
      Q7_AccountLoginScreen2::ScreenStackPush();
    }
    return;
  }
  const XString email(std::string(copy.Email, strnlen(copy.Email, sizeof copy.Email)).c_str());
  const XString phone(std::string(copy.Phone, strnlen(copy.Phone, sizeof copy.Phone)).c_str());

  ScreenControlStruct_TextEntry mail;
  mail.name = "Email";
  mail.initialText = email.c_str();
  mail.placeholder = "FEText.Login.EmailEntry";
  mail.placeholderIsKey = 1;
  mail.textSizeEdge = "MediumFont";
  mail.options = 112;
  mail.sceneBin = 28;
  mail.changeCallback = Zero::Make(&Self::ValidateEmailEntry, this);
  mail.doneCallback = Zero::Make(&Self::OnEmailEntryFinished, this);
  const bool hasEmail = static_cast<bool>(AddOnSlot(mail, 42));

  (void)AddPageText("PasswordButton", 46, "FEText.ChangePassword", true, 6, 28,
                    Zero::Make(&Self::OpenPasswordPanel, this));

  ScreenControlStruct_TextEntry tel;
  tel.name = "Phone";
  tel.initialText = phone.c_str();
  tel.placeholder = "FEText.Account.PhoneEntry";
  tel.placeholderIsKey = 1;
  tel.allowed = kPhoneCharacters;
  tel.options = 40;
  tel.textSizeEdge = "MediumFont";
  tel.sceneBin = 28;
  tel.changeCallback = Zero::Make(&Self::ValidatePhoneEntry, this);
  tel.doneCallback = Zero::Make(&Self::OnPhoneEntryFinished, this);
  tel.firstUseKey = kPhoneNoticeKey;
  tel.firstUseCallback = Zero::Make(&Self::ShowPhoneNotice, this);
  (void)AddOnSlot(tel, 50);

  (void)AddPageText("LogOut", 55, "FEText.Logout", true, 6, 28, Zero::Make(&Self::OnLogOut, this));
  const bool blockList =
      static_cast<bool>(AddPageText("BlockList", 57, "FEText.BlockList", true, 6, 28,
                                    Target::Make(&Self::OnRedirectButton, this, uint32_t{kTargetBlockList})));
  SetEnabled("BlockList", false);
  if (blockList)
    if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance())
      friends->Refresh(Zero::Make(&Self::OnBlockListLoaded, this));
  SetFocus(hasEmail ? "Email" : "LogOut");
}

// ---- The entries -------------------------------------------------------------------------------

void Q7_OptionsScreen::ValidateEmailEntry() {
  Q7_TextEntry* entry = Entry(*this, "Email");
  if (!entry) return;
  // An address that does not fit the account's field is refused, not cut.
  entry->SetValid(IsValidEmail(entry->GetText().c_str()) && Fits(entry->GetText(), ServerMan::kEmailBytes));
}

void Q7_OptionsScreen::OnEmailEntryFinished() {
  Q7_TextEntry* entry = Entry(*this, "Email");
  if (!entry || entry->HasInvalidLook() || !Fits(entry->GetText(), ServerMan::kEmailBytes)) return;
  m_AccountChanged = true;
  ServerMan::AccountRecord& copy = GetAccountCopy();
  CopyField(copy.Email, sizeof copy.Email, entry->GetText());
}

void Q7_OptionsScreen::ValidatePhoneEntry() {
  if (Q7_TextEntry* entry = Entry(*this, "Phone")) entry->SetValid(Fits(entry->GetText(), ServerMan::kPhoneBytes));
}

void Q7_OptionsScreen::OnPhoneEntryFinished() {
  Q7_TextEntry* entry = Entry(*this, "Phone");
  if (!entry || entry->HasInvalidLook() || !Fits(entry->GetText(), ServerMan::kPhoneBytes)) return;
  m_AccountChanged = true;
  ServerMan::AccountRecord& copy = GetAccountCopy();
  CopyField(copy.Phone, sizeof copy.Phone, entry->GetText());
}

void Q7_OptionsScreen::ShowPhoneNotice() { PopUp("FEText.AddCellyNumber", "FEText.Accept", {}, nullptr, {}); }

// ---- The password panel ------------------------------------------------------------------------

void Q7_OptionsScreen::OpenPasswordPanel() {
  constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
  Edge("PasswordChangeRight", "LEFT", "LEFT", "RIGHT", 0.75f, 0.0f, kH);
  Edge("PasswordChangeLeft", "PasswordChangeRight", "LEFT", "RIGHT", -0.5f, 1.0f, kH);
  Edge("PasswordChangeTop", "TOP", "TOP", "BOTTOM", -0.125f, 1.0f, kV);
  Edge("PasswordChangeBottom", "BOTTOM", "TOP", "BOTTOM", 0.125f, 1.0f, kV);
  BasePanelStruct record;
  PanelDefaults(record, "PasswordChangePanel", "PasswordChangeTop", "PasswordChangeBottom", "PasswordChangeLeft",
                "PasswordChangeRight", "PasswordChangeRight", 150);
  m_PasswordPanel = AddPanelToScreen<BasePanel>(record);
  if (m_PasswordPanel == kScreenIndex_None) return;

  const char* M = "MarginHeight";
  Edge("PasswordChangeConfirmLeft", "PasswordChangeLeft", "PasswordChangeLeft", "PasswordChangeRight", 0.3f, 1.0f, kH);
  Edge("PasswordChangeConfirmRight", "PasswordChangeRight", "PasswordChangeLeft", "PasswordChangeRight", -0.3f, 1.0f,
       kH);
  Edge("PasswordChangeConfirmBottom", "PasswordChangeBottom", M, nullptr, 1.0f, 1.0f, kV);
  Edge("PasswordChangeConfirmTop", "PasswordChangeConfirmBottom", "PasswordChangeLeft", "PasswordChangeRight", 0.2f,
       1.0f, kV);
  Edge("PasswordChangePasswordLeft", "PasswordChangeLeft", "PasswordChangeLeft", "PasswordChangeRight", 0.125f, 1.0f,
       kH);
  Edge("PasswordChangePasswordRight", "PasswordChangeRight", "PasswordChangeLeft", "PasswordChangeRight", -0.125f, 1.0f,
       kH);
  // Three pairs of a title and an entry share the room above the confirm button: the current
  // password, the new one and its confirmation.
  struct Pair {
    const char *textTop, *textBottom, *top, *bottom;
  };
  static constexpr Pair kPairs[3] = {{"PsswrdChngeCrrntPsswrdTxtTop", "PsswrdChngeCrrntPsswrdTxtBottom",
                                      "PsswrdChngeCrrntPsswrdTop", "PsswrdChngeCrrntPsswrdBottom"},
                                     {"PasswordChangePasswordTextTop", "PasswordChangePasswordTextBottom",
                                      "PasswordChangePasswordTop", "PasswordChangePasswordBottom"},
                                     {"PsswrdChngeCnfrmPsswrdTxtTop", "PsswrdChngeCnfrmPsswrdTxtBottom",
                                      "PsswrdChngeCnfrmPsswrdTop", "PsswrdChngeCnfrmPsswrdBottom"}};
  const char* above = "PasswordChangeTop";
  for (const Pair& p : kPairs) {
    Edge(p.textTop, above, M, nullptr, -1.0f, 1.0f, kV);
    Edge(p.textBottom, p.textTop, "PasswordChangeTop", "PasswordChangeBottom", -0.07f, 1.0f, kV);
    Edge(p.top, p.textBottom, M, nullptr, -1.0f, 1.0f, kV);
    Edge(p.bottom, p.top, "PasswordChangeTop", "PasswordChangeBottom", -0.13f, 1.0f, kV);
    above = p.bottom;
  }

  (void)AddPanelBackButton(m_PasswordPanel, "ChangePasswordBack", Zero::Make(&Self::ClosePasswordPanel, this));

  struct Field {
    const char *titleName, *title, *entryName;
    uint32_t options, which;
  };
  static constexpr Field kFields[3] = {
      {"CurrentPasswordTitle", "FEText.Account.CurrentPassword", "CurrentPassword", 97, kEntryWhichCurrent},
      {"PasswordTitle", "FEText.Login.Password", "Password", 99, kEntryWhichNew},
      {"ConfirmPasswordTitle", "FEText.Account.ConfirmPassword", "ConfirmPassword", 97, kEntryWhichConfirm}};
  for (uint32_t i = 0; i < 3; ++i) {
    const Field& f = kFields[i];
    ScreenControlStruct_StaticText title;
    title.name = f.titleName;
    title.screenIndex = m_PasswordPanel;
    title.topEdge = kPairs[i].textTop;
    title.bottomEdge = kPairs[i].textBottom;
    title.leftEdge = "PasswordChangePasswordLeft";
    title.rightEdge = "PasswordChangePasswordRight";
    title.text = f.title;
    title.lookUp = 1;
    title.textSizeEdge = "MediumFont";
    title.boxStyle = 0;
    title.sceneBin = 28;
    (void)AddControl(&title);

    ScreenControlStruct_TextEntry entry;
    entry.name = f.entryName;
    entry.screenIndex = m_PasswordPanel;
    entry.topEdge = kPairs[i].top;
    entry.bottomEdge = kPairs[i].bottom;
    entry.leftEdge = "PasswordChangePasswordLeft";
    entry.rightEdge = "PasswordChangePasswordRight";
    entry.placeholder = "FEText.Login.PasswordEntry";
    entry.placeholderIsKey = 1;
    entry.textSizeEdge = "MediumFont";
    entry.options = f.options;
    entry.minLength = 1;
    entry.sceneBin = 28;
    entry.changeCallback = GenericCallback::OneParam<Self, uint32_t>::Make(&Self::ValidatePasswordEntry, this, f.which);
    entry.doneCallback = Zero::Make(&Self::OnPasswordEntryFinished, this);
    (void)AddControl(&entry);
  }

  ScreenControlStruct_StaticText confirm;
  confirm.name = "ConfirmChange";
  confirm.screenIndex = m_PasswordPanel;
  confirm.topEdge = "PasswordChangeConfirmTop";
  confirm.bottomEdge = "PasswordChangeConfirmBottom";
  confirm.leftEdge = "PasswordChangeConfirmLeft";
  confirm.rightEdge = "PasswordChangeConfirmRight";
  confirm.text = "FEText.Confirm";
  confirm.lookUp = 1;
  confirm.textSizeEdge = "MediumFont";
  confirm.boxStyle = 6;
  confirm.sceneBin = 28;
  confirm.callback = Zero::Make(&Self::ConfirmPasswordChange, this);
  (void)AddControl(&confirm);
  SetEnabled("ConfirmChange", false);

  if (BasePanel* panel = GetPanel(m_PasswordPanel)) {
    ControlNavigationMap& nav = panel->GetNavigation();
    for (const char* name : {"CurrentPassword", "Password", "ConfirmPassword", "ConfirmChange", "ChangePasswordBack"})
      nav.AddEntry(name);
    nav.SetLinks("CurrentPassword", "LDDDD", "ChangePasswordBack", "Password", "ConfirmPassword", "ConfirmChange",
                 "ChangePasswordBack");
    nav.SetLinks("Password", "LUDDD", "ChangePasswordBack", "CurrentPassword", "ConfirmPassword", "ConfirmChange",
                 "ChangePasswordBack");
    nav.SetLinks("ConfirmPassword", "LUDD", "ChangePasswordBack", "Password", "ConfirmChange", "ChangePasswordBack");
    nav.SetLinks("ConfirmChange", "LUUUD", "ChangePasswordBack", "ConfirmPassword", "Password", "CurrentPassword",
                 "ChangePasswordBack");
    nav.SetLinks("ChangePasswordBack", "UUUURR", "ConfirmChange", "ConfirmPassword", "Password", "CurrentPassword",
                 "ConfirmChange", "CurrentPassword");
    nav.SetSelected("CurrentPassword");
  }
  ShowPanel(m_PasswordPanel);
  FrontendMan* man = FrontendMan::GetInstance();
  m_PasswordBackHandler = man ? man->PushBackHandler(Zero::Make(&Self::ClosePasswordPanel, this)) : -1;
}

void Q7_OptionsScreen::ClosePasswordPanel() {
  if (m_PasswordPanel != kScreenIndex_None) {
    HidePanel(m_PasswordPanel);
    m_PasswordPanel = kScreenIndex_None;
  }
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    if (m_PasswordBackHandler >= 0) man->RemoveBackHandler(static_cast<uint32_t>(m_PasswordBackHandler));
    m_PasswordBackHandler = -1;
  }
}

namespace {
// A password the account can hold: given, and within the field with its terminator.
bool IsUsablePassword(const Q7_TextEntry* entry) {
  return entry && !entry->GetText().IsEmpty() && Fits(entry->GetText(), ServerMan::kPasswordBytes);
}
}  // namespace

void Q7_OptionsScreen::ValidatePasswordEntry(uint32_t which) {
  const char* name = which == kEntryWhichCurrent ? "CurrentPassword"
                     : which == kEntryWhichNew   ? "Password"
                                                 : "ConfirmPassword";
  if (Q7_TextEntry* entry = Entry(*this, name)) entry->SetValid(IsUsablePassword(entry));
  OnPasswordEntryFinished();
}

void Q7_OptionsScreen::OnPasswordEntryFinished() {
  Q7_TextEntry* current = Entry(*this, "CurrentPassword");
  Q7_TextEntry* first = Entry(*this, "Password");
  Q7_TextEntry* second = Entry(*this, "ConfirmPassword");
  BaseWindow* confirm = GetControl("ConfirmChange");
  BaseWindow* title = GetControl("ConfirmPasswordTitle");
  if (!current || !first || !second || !confirm || !title) return;
  const bool equal = first->GetText() == second->GetText();
  title->SetColourSet(static_cast<int32_t>(equal ? kColourTextButton : kColourAlertTitle));
  second->SetColourSet(static_cast<int32_t>(equal ? kColourEntry : kColourEntryInvalid));
  // Two equal empty entries would set an empty password, and the web service needs the
  // current one to take a new one.
  const bool usable = equal && IsUsablePassword(first) && IsUsablePassword(current);
  confirm->SetFlag(BaseWindow::kFlagDisabled, !usable);
}

void Q7_OptionsScreen::ConfirmPasswordChange() {
  Q7_TextEntry* current = Entry(*this, "CurrentPassword");
  Q7_TextEntry* first = Entry(*this, "Password");
  Q7_TextEntry* second = Entry(*this, "ConfirmPassword");
  if (!current || !first || !second || !IsUsablePassword(first) || !IsUsablePassword(current) ||
      !(first->GetText() == second->GetText()))
    return;
  m_AccountChanged = true;
  ServerMan::AccountRecord& copy = GetAccountCopy();
  CopyField(copy.Password, sizeof copy.Password, first->GetText());
  CopyField(m_CurrentPassword, sizeof m_CurrentPassword, current->GetText());
  ClosePasswordPanel();
}

// ---- Log-out -----------------------------------------------------------------------------------

void Q7_OptionsScreen::OnLogOut() {
  PopUp("FEText.LogOutConfirm", "FEText.Yes", Zero::Make(&Self::ConfirmLogOut, this), "FEText.No", {});
}

void Q7_OptionsScreen::ConfirmLogOut() {
  SaveAudioSettings();
  if (m_AccountChanged) {
    SendAccountUpdate(kTargetLogOutContinue);
    ShowConnectingPanel();
    return;
  }
  ContinueLogOut();
}

void Q7_OptionsScreen::ContinueLogOut() {
  CloudFileMan* cloud = CloudFileMan::GetInstance();
  if (cloud && cloud->GetSyncMode() != 0) {
    CompleteLogOut();
    return;
  }
  m_AccountRequestSlot = -1;
  m_Syncing = true;
  if (!cloud) {
    OnLogOutSyncDone(kTargetCompleteLogOut);
    return;
  }
  const uint32_t generation = m_Generation;
  cloud->Sync(
      [generation](const char*, int32_t) {
        if (Self* live = LiveScreen(generation)) live->OnLogOutSyncDone(kTargetCompleteLogOut);
      },
      false);
}

void Q7_OptionsScreen::OnLogOutSyncDone(uint32_t target) {
  m_Syncing = false;
  const CloudFileMan* cloud = CloudFileMan::GetInstance();
  const int32_t result =
      cloud ? static_cast<int32_t>(cloud->GetResult()) : static_cast<int32_t>(CloudFileMan::kResultNotStarted);
  if (result == 1 || result == 6 || result == 7) {
    OnRedirectButton(target);
    return;
  }
  // The player learns that the last save may not have reached the web service; the log-out
  // completes anyway.
  CloseConnectingPanel();
  PopUp("FEText.ConnectionLost.Message", "FEText.Exit", Target::Make(&Self::OnRedirectButton, this, target), nullptr,
        {});
}

void Q7_OptionsScreen::CompleteLogOut() {
  if (ServerMan* server = ServerMan::GetInstance()) server->SignOut();
  ServerMan::AccountRecord& copy = GetAccountCopy();
  ServerMan::Wipe(&copy, sizeof copy);
  SelectSection(kSectionLoggedOut);
  ClearPage();
  SetPageBase();
  SetRowEnabled(kSectionAvatar, false);
  SetRowEnabled(kSectionCloud, false);
  SetFocus("GnrcScrnRightPanel");
}

void Q7_OptionsScreen::OnBlockListLoaded() {
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  SetEnabled("BlockList", friends && friends->GetErrorState() == 0 && friends->GetBlockedCount() != 0);
}

// ---- The update --------------------------------------------------------------------------------

void Q7_OptionsScreen::SendAccountUpdate(uint32_t target) {
  if (!m_AccountChanged) return;
  m_AccountChanged = false;
  ZelPtr<FrontEndCallback> reply = Target::Make(&Self::OnAccountUpdateReply, this, target);
  ServerMan* server = ServerMan::GetInstance();
  ServerMan::AccountRecord& copy = GetAccountCopy();
  // "set_all" of every field of the copy; the current password goes with a new one as "oldpwd".
  m_AccountRequestSlot = server ? server->RequestUserData(copy, m_CurrentPassword, reply) : -1;
  // The request has taken the passwords: no copy of them stays behind.
  ServerMan::Wipe(copy.Password, sizeof copy.Password);
  ServerMan::Wipe(m_CurrentPassword, sizeof m_CurrentPassword);
  // A refused request never answers: it ends as a failed one, once the connecting panel is up.
  if (m_AccountRequestSlot < 0 && reply) reply->Queue("Q7_OptionsScreen", -1);
}

void Q7_OptionsScreen::OnAccountUpdateReply(uint32_t target) {
  ServerMan* server = ServerMan::GetInstance();
  const int32_t slot = m_AccountRequestSlot;
  // The update's own slot tells how it went; a refused request counts as failed.
  const int32_t result = server && slot >= 0 ? server->GetRequestResult(slot) : ServerMan::kPooledFailed;
  // The reply code as a byte: bit 7 marks a failure, and a reply never parsed (-127) gives 129.
  const uint8_t code = static_cast<uint8_t>(server && slot >= 0 ? server->GetRequestReplyCode(slot) : kNoReplyCode);
  m_AccountRequestSlot = -1;
  if (result != ServerMan::kPooledSucceeded) {
    CloseConnectingPanel();
    PopUp("FEText.ConnectionLost.Message", "FEText.Exit", Target::Make(&Self::OnRedirectButton, this, target), nullptr,
          {});
    return;
  }
  if ((code & 0x80) == 0) {
    OnRedirectButton(target);
    return;
  }
  CloseConnectingPanel();
  PopUp(AccountErrorMessage(code), "FEText.Exit", Target::Make(&Self::OnRedirectButton, this, target), nullptr, {});
}

void Q7_OptionsScreen::ShowConnectingPanel() {
  constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
  Edge("OptionsConnectingTop", "BOTTOM", "TOP", "BOTTOM", 0.6f, 0.0f, kV);
  Edge("OptionsConnectingBottom", "OptionsConnectingTop", "TOP", "BOTTOM", -0.2f, 1.0f, kV);
  Edge("OptionsConnectingLeft", "LEFT", "RIGHT", "LEFT", 0.25f, 1.0f, kH);
  Edge("OptionsConnectingRight", "RIGHT", "RIGHT", "LEFT", -0.25f, 1.0f, kH);
  Edge("OptionsConnectingTextTop", "OptionsConnectingTop", "OptionsConnectingTop", "OptionsConnectingBottom", -0.05f,
       1.0f, kV);
  Edge("OptionsConnectingTextBottom", "OptionsConnectingBottom", "OptionsConnectingTop", "OptionsConnectingBottom",
       0.05f, 1.0f, kV);
  Edge("OptionsConnectingTextLeft", "OptionsConnectingLeft", "OptionsConnectingTop", "OptionsConnectingBottom", 0.05f,
       1.0f, kH);
  Edge("OptionsConnectingTextRight", "OptionsConnectingRight", "OptionsConnectingTop", "OptionsConnectingBottom",
       -0.05f, 1.0f, kH);
  BasePanelStruct record;
  PanelDefaults(record, "OptionsConnectingPanel", "OptionsConnectingTop", "OptionsConnectingBottom",
                "OptionsConnectingLeft", "OptionsConnectingRight", "OptionsConnectingTop", 0);
  m_ConnectingPanel = AddPanelToScreen<BasePanel>(record);
  if (m_ConnectingPanel == kScreenIndex_None) return;
  ScreenControlStruct_IconTextButton text;
  text.name = "OptionsConnectingText";
  text.screenIndex = m_ConnectingPanel;
  text.topEdge = "OptionsConnectingTextTop";
  text.bottomEdge = "OptionsConnectingTextBottom";
  text.leftEdge = "OptionsConnectingTextLeft";
  text.rightEdge = "OptionsConnectingTextRight";
  text.text = "FEText.ContactingServer";
  text.lookUp = 1;
  text.textSizeEdge = "SmallFont";
  text.iconGraphicId = -1;
  text.boxStyle = 0;
  text.colourSet = kColourTextButton;
  text.sceneBin = 28;
  (void)AddControl(&text);
  ShowPanel(m_ConnectingPanel);
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    if (m_ConnectingBackHandler >= 0) man->RemoveBackHandler(static_cast<uint32_t>(m_ConnectingBackHandler));
    // The back key does nothing while the web service is asked.
    m_ConnectingBackHandler = man->PushBackHandler(Zero::Make(&Self::Empty, this));
  } else {
    m_ConnectingBackHandler = -1;
  }
}

void Q7_OptionsScreen::CloseConnectingPanel() {
  if (m_ConnectingPanel == kScreenIndex_None) return;
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    if (m_ConnectingBackHandler >= 0) man->RemoveBackHandler(static_cast<uint32_t>(m_ConnectingBackHandler));
    m_ConnectingBackHandler = -1;
  }
  HidePanel(m_ConnectingPanel);
  m_ConnectingPanel = kScreenIndex_None;
}
