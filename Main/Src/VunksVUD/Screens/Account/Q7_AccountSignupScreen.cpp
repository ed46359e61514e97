/*
 * Registers a new account through a form of two pages: e-mail, password and confirmation first,
 * then avatar and user name. The controls of both pages are made once, and RefreshControls shows
 * one page's, hides the other's and decides whether Next can be pressed. While the player types,
 * the change handlers set only an entry's look; the done handlers copy its text into m_Record or
 * m_Confirm, which are what is compared and sent. Next on the second page leads to Register, which
 * hands the record to ServerMan, and OnRegisterResult then leaves the screen or reports an error.
 * m_State admits one request at a time.
 */
#include "VunksVUD/Screens/Account/Q7_AccountSignupScreen.h"

#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/AccountEntries.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Screens/Account/Q7_AccountEmailScreen.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_Logo.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XString.h"

ZEL_CLASS_RECORD(Q7_AccountSignupScreen, "Q7_AccountSignupScreen", CLSID_Q7_AccountSignupScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_AccountSignupScreen::s_Class(&s_Q7_AccountSignupScreen_Record, BaseScreen::StaticClass(),
                                             &ZelFactory<Q7_AccountSignupScreen>);

namespace {

using Self = Q7_AccountSignupScreen;
using Zero = GenericCallback::ZeroParam<Self>;
using AccountEntries::Field;
using Row = AccountLayout::EdgeRow;

// In the table below each row refers only to the screen's edges and to rows above it; keep that
// order when adding one. Vertical offsets count upward, so a negative fraction moves an edge down
// from its base. On a screen 1000 units high the box starts 120 below the top and ends 80 above
// the bottom, which makes it 800 high, and the padding is 30. The padding row has no base, as it
// names a distance that other rows multiply. The avatar box takes its width from its own height,
// which keeps it square.
constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal, kL = AccountLayout::kLength;

// The callback is bound to the bare screen pointer, so whoever is given one for longer than the
// screen lives has to be told to drop it, as CleanUp does for the server and the back key.
ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return Zero::Make(fn, screen); }

// The box, its padding and inner edges, the rows of the credentials page, the two buttons
// across the bottom, the square avatar box with the user name under it, the close cross on the
// box's top-left corner and the logo straddling its top edge.
constexpr Row kLayoutEdges[] = {
    {"Main_AS_Top", "TOP", "TOP", "BOTTOM", -0.12f, kV},
    {"Main_AS_Bottom", "BOTTOM", "TOP", "BOTTOM", 0.08f, kV},
    {"Main_AS_Left", "LEFT", "TOP", "BOTTOM", 0.08f, kH},
    {"Main_AS_Right", "RIGHT", "TOP", "BOTTOM", -0.08f, kH},
    {"Main_AS_Padding", nullptr, "TOP", "BOTTOM", 0.03f, kL},
    {"Main_AS_In_Top", "Main_AS_Top", "Main_AS_Padding", nullptr, -1.0f, kV},
    {"Main_AS_In_Bottom", "Main_AS_Bottom", "Main_AS_Padding", nullptr, 1.0f, kV},
    {"Main_AS_In_Left", "Main_AS_Left", "Main_AS_Padding", nullptr, 1.0f, kH},
    {"Main_AS_In_Right", "Main_AS_Right", "Main_AS_Padding", nullptr, -1.0f, kH},
    {"Main_AS_Text_Right", "Main_AS_In_Left", "Main_AS_In_Left", "Main_AS_In_Right", 0.3f, kH},
    {"Main_AS_Entry_Left", "Main_AS_Text_Right", "Main_AS_Padding", nullptr, 1.0f, kH},
    {"Main_AS_Buttons_Top", "Main_AS_In_Bottom", "Main_AS_In_Top", "Main_AS_In_Bottom", 0.15f, kV},
    {"Main_AS_CenterX", "Main_AS_In_Left", "Main_AS_In_Left", "Main_AS_In_Right", 0.5f, kH},
    {"Main_AS_Close_Top", "Main_AS_Top", "Main_AS_Padding", nullptr, 1.0f, kV},
    {"Main_AS_Close_Bottom", "Main_AS_Close_Top", "Main_AS_Padding", nullptr, -4.0f, kV},
    {"Main_AS_Close_Left", "Main_AS_Left", "Main_AS_Padding", nullptr, -1.0f, kH},
    {"Main_AS_Close_Right", "Main_AS_Close_Left", "Main_AS_Padding", nullptr, 4.0f, kH},
    {"Main_AS_eMail_Top", "Main_AS_In_Top", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.1f, kV},
    {"Main_AS_eMail_Bottom", "Main_AS_eMail_Top", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.14f, kV},
    {"Main_AS_Password_Top", "Main_AS_eMail_Bottom", "Main_AS_Padding", nullptr, -1.0f, kV},
    {"Main_AS_Password_Bottom", "Main_AS_Password_Top", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.14f, kV},
    {"Main_AS_Confirm_Password_Top", "Main_AS_Password_Bottom", "Main_AS_Padding", nullptr, -1.0f, kV},
    {"Main_AS_Confirm_Password_Bottom", "Main_AS_Confirm_Password_Top", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.14f,
     kV},
    {"Main_AS_Back_Left", "Main_AS_In_Left", "Main_AS_In_Left", "Main_AS_In_Right", 0.175f, kH},
    {"Main_AS_Back_Right", "Main_AS_In_Left", "Main_AS_In_Left", "Main_AS_In_Right", 0.45f, kH},
    {"Main_AS_Next_Left", "Main_AS_In_Right", "Main_AS_In_Left", "Main_AS_In_Right", -0.45f, kH},
    {"Main_AS_Next_Right", "Main_AS_In_Right", "Main_AS_In_Left", "Main_AS_In_Right", -0.175f, kH},
    {"Main_AS_ProfileBox_Top", "Main_AS_In_Top", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.1f, kV},
    {"Main_AS_ProfileBox_Bottom", "Main_AS_ProfileBox_Top", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.5f, kV},
    {"Main_AS_ProfileBox_Left", "Main_AS_CenterX", "Main_AS_ProfileBox_Bottom", "Main_AS_ProfileBox_Top", -0.5f, kH},
    {"Main_AS_ProfileBox_Right", "Main_AS_CenterX", "Main_AS_ProfileBox_Bottom", "Main_AS_ProfileBox_Top", 0.5f, kH},
    {"Main_AS_Profile_Top", "Main_AS_ProfileBox_Top", "Main_AS_ProfileBox_Top", "Main_AS_ProfileBox_Bottom", -0.05f,
     kV},
    {"Main_AS_Profile_Bottom", "Main_AS_ProfileBox_Bottom", "Main_AS_ProfileBox_Top", "Main_AS_ProfileBox_Bottom",
     0.05f, kV},
    {"Main_AS_Profile_Left", "Main_AS_ProfileBox_Left", "Main_AS_ProfileBox_Left", "Main_AS_ProfileBox_Right", 0.05f,
     kH},
    {"Main_AS_Profile_Right", "Main_AS_ProfileBox_Right", "Main_AS_ProfileBox_Left", "Main_AS_ProfileBox_Right",
     -0.05f, kH},
    {"Main_AS_User_Left", "Main_AS_In_Left", "Main_AS_In_Left", "Main_AS_In_Right", 0.2f, kH},
    {"Main_AS_User_Right", "Main_AS_In_Right", "Main_AS_In_Left", "Main_AS_In_Right", -0.2f, kH},
    {"Main_AS_User_Top", "Main_AS_ProfileBox_Bottom", "Main_AS_ProfileBox_Bottom", "Main_AS_Buttons_Top", -0.25f, kV},
    {"Main_AS_User_Bottom", "Main_AS_Buttons_Top", "Main_AS_ProfileBox_Bottom", "Main_AS_Buttons_Top", 0.25f, kV},
    {"Main_AS_Logo_Top", "Main_AS_In_Top", "Main_AS_Padding", nullptr, 5.0f, kV},
    {"Main_AS_Logo_Bottom", "Main_AS_Logo_Top", "Main_AS_Padding", nullptr, -6.0f, kV},
    {"Main_AS_Logo_Left", "Main_AS_In_Left", "Main_AS_Padding", nullptr, 6.0f, kH},
    {"Main_AS_Logo_Right", "Main_AS_In_Right", "Main_AS_Padding", nullptr, -6.0f, kH},
};

ScreenControlStruct_StaticText Text(const char* name, const char* key, const char* top, const char* bottom,
                                    const char* left, const char* right) {
  return AccountLayout::FormText(name, key, top, bottom, left, right);
}

// The new-account entry in its own box style.
ScreenControlStruct_TextEntry Entry(const char* name, Field field, const char* top, const char* bottom,
                                    const char* left, const char* right, const char* hintKey, const char* initial,
                                    uint32_t options, int32_t minLength) {
  ScreenControlStruct_TextEntry e =
      AccountLayout::NewAccountEntry(name, field, top, bottom, left, right, hintKey, initial, options, minLength);
  e.boxStyle = 5;
  return e;
}

// A missing entry reads as empty text, so the done handlers need no null check of their own.
const char* TextOf(const Q7_TextEntry* entry) { return entry ? entry->GetText().c_str() : ""; }

// Shorter than its minimum, or marked invalid by its change handler.
bool IsInvalid(const Q7_TextEntry* entry) { return !entry || entry->HasInvalidLook(); }

// Characters, not bytes, of a field's text.
uint32_t CharsOf(const char* field, size_t size) {
  // strnlen stops at the field's size, so a field filled to its last byte is not read past its
  // end. A text of six characters of which one takes two bytes counts as 6, not 7.
  return XString(field, static_cast<uint32_t>(strnlen(field, size))).GetCharCount();
}

// A control that was not made is passed over, so RefreshControls can list the handles without
// testing them.
void Show(BaseWindow* window, bool shown) {
  if (window) window->SetShown(shown);
}

}  // namespace

Q7_AccountSignupScreen::Q7_AccountSignupScreen() = default;

// Lets go of the controls from the profile page back to the backing box, then overwrites the two
// places where this screen itself keeps secrets.
Q7_AccountSignupScreen::~Q7_AccountSignupScreen() {
  m_UserEntry.Reset();
  m_ProfileButton.Reset();
  m_ImageBox.Reset();
  m_ConfirmEntry.Reset();
  m_ConfirmTitle.Reset();
  m_PasswordEntry.Reset();
  m_PasswordTitle.Reset();
  m_EmailEntry.Reset();
  m_EmailTitle.Reset();
  m_NextButton.Reset();
  m_BackButton.Reset();
  m_Logo.Reset();
  m_CloseButton.Reset();
  m_BackingBox.Reset();
  // The copy may hold the typed password or the new account's token.
  ServerMan::Wipe(&m_Record, sizeof m_Record);
  // The confirmation lies outside the record, so the wipe of m_Record does not reach it.
  ServerMan::Wipe(m_Confirm, sizeof m_Confirm);
}

void Q7_AccountSignupScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_AccountSignupScreen>(CLSID_Q7_AccountSignupScreen, kName, true);
}

void Q7_AccountSignupScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kEmailTitleKey, kEmailHintKey, kPasswordTitleKey, kPasswordHintKey, kConfirmTitleKey,
                          kUserHintKey, kBackKey, kNextKey, kContactingKey, kEmptyEmailKey, kMismatchKey, kOkKey,
                          kExitKey})
    keys.emplace_back(key);
  // The error messages come from the e-mail screen's mapping, the same one that ShowRegisterError
  // asks, so the keys for these codes are not spelled out here a second time.
  for (int32_t code : {-3, -5, -6}) keys.emplace_back(Q7_AccountEmailScreen::ErrorKeyFor(code));
}

// Picks the page the player returns to after a failed registration. Replies -3 and -4 lead back to
// the credentials; any other code keeps the page: -5 on the profile page stays there, -3 on the
// profile page goes to the credentials.
int32_t Q7_AccountSignupScreen::PageAfterError(int32_t replyCode, int32_t page) {
  return replyCode == -3 || replyCode == -4 ? kPageCredentials : page;
}

// The handles hold plain windows, so the typed control is got by a cast at each use. The result
// can be null when the control was not made, and callers have to allow for that.
Q7_TextEntry* Q7_AccountSignupScreen::GetEmailEntry() const { return Q7_TextEntry::Cast(m_EmailEntry.Get()); }
Q7_TextEntry* Q7_AccountSignupScreen::GetPasswordEntry() const { return Q7_TextEntry::Cast(m_PasswordEntry.Get()); }
Q7_TextEntry* Q7_AccountSignupScreen::GetConfirmEntry() const { return Q7_TextEntry::Cast(m_ConfirmEntry.Get()); }
Q7_TextEntry* Q7_AccountSignupScreen::GetUserEntry() const { return Q7_TextEntry::Cast(m_UserEntry.Get()); }
Q7_AvatarIcon* Q7_AccountSignupScreen::GetProfileButton() const { return Q7_AvatarIcon::Cast(m_ProfileButton.Get()); }

// ---- Task operations ---------------------------------------------------------------------------

void Q7_AccountSignupScreen::Initialize() {
  // Register does nothing until the state is ready, so a control used while the screen is still
  // being built cannot start a request.
  m_State = kStateInitialising;
  BaseScreen::Initialize();
  // The result is ignored on purpose of the form: whatever e-mail and user name the record holds
  // serve as first texts, with or without a valid account. Without a server manager the record
  // keeps its initial contents.
  if (ServerMan::GetInstance()) (void)::GetAccountRecord(m_Record);
  // A saved token is no password: both password entries start empty.
  ServerMan::Wipe(m_Record.Password, sizeof m_Record.Password);
  // The record has to be filled and its password wiped before this, because the layout copies the
  // e-mail and user name into the entries and writes the drawn avatar back into the record.
  CreateScreenLayout();
  CreateConnectingPanel();
  m_State = kStateReady;
  SetupNavigation();
}

uint32_t Q7_AccountSignupScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_AccountSignupScreen::CleanUp() {
  // A registration still under way must not call back into a screen that is going.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  // Both handlers may have gone already through OnClose or a successful registration; this covers
  // a screen that is taken down in another way.
  AccountLayout::RemoveBackHandler(m_BlockingBackHandler);
  AccountLayout::RemoveBackHandler(m_ScreenBackHandler);
  // The typed texts are cleared before the base class cleans up, while the entries are still there
  // to be cleared.
  AccountEntries::ClearTyped({GetUserEntry(), GetEmailEntry(), GetPasswordEntry(), GetConfirmEntry()});
  BaseScreen::CleanUp();
}

void Q7_AccountSignupScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {kCloseName, kEmailEntryName, kPasswordEntryName, kConfirmEntryName, kBackName, kNextName,
                           kProfileName, kUserEntryName})
    nav.AddEntry(name);
  // Each letter is a direction and belongs to the target at the same place in the list, so letters
  // and targets must stay equal in number. A direction can have several targets because both pages
  // share one map: up from Next names the confirmation and password entries for the first page,
  // and the user name and avatar for the second.
  nav.SetLinks(kCloseName, "DDRR", kProfileName, kBackName, kEmailEntryName, kProfileName);
  nav.SetLinks(kEmailEntryName, "UDDDL", kCloseName, kPasswordEntryName, kConfirmEntryName, kBackName, kCloseName);
  nav.SetLinks(kPasswordEntryName, "UDL", kEmailEntryName, kConfirmEntryName, kCloseName);
  nav.SetLinks(kConfirmEntryName, "UUDDL", kPasswordEntryName, kEmailEntryName, kNextName, kBackName, kCloseName);
  nav.SetLinks(kBackName, "UUUUULR", kConfirmEntryName, kPasswordEntryName, kEmailEntryName, kUserEntryName,
               kProfileName, kCloseName, kNextName);
  nav.SetLinks(kNextName, "UUUUL", kConfirmEntryName, kPasswordEntryName, kUserEntryName, kProfileName, kBackName);
  nav.SetLinks(kProfileName, "UDDL", kCloseName, kUserEntryName, kBackName, kCloseName);
  nav.SetLinks(kUserEntryName, "UDDL", kProfileName, kNextName, kBackName, kCloseName);
  // The same first choice as in RefreshControls, which moves the selection on when the page
  // changes.
  nav.SetSelected(kEmailEntryName);
  nav.SetShortcutButton(kBackName, 2);
}

// ---- Layout ------------------------------------------------------------------------------------

void Q7_AccountSignupScreen::CreateScreenLayout() {
  // The edges come first, since the controls below are placed by their names. The connecting
  // panel's edges are added to the same list later.
  AccountLayout::MakeEdges(kLayoutEdges, m_Edges);

  ScreenControlStruct_Box box;
  box.name = kBackingBoxName;
  box.screenIndex = kScreenIndex_Root;
  box.SetEdges("Main_AS_Top", "Main_AS_Bottom", "Main_AS_Left", "Main_AS_Right");
  box.colourSet = kColourSet_Default;
  box.boxStyle = 1;
  box.sceneBin = 26;
  m_BackingBox = AddControl(&box);

  // The structure takes a pointer to the frame list and not the list itself; a static array keeps
  // that pointer good after this method returns.
  static const int32_t kCloseFrames[] = {kCrossGraphic};
  ScreenControlStruct_StaticGraphic close;
  close.name = kCloseName;
  close.screenIndex = kScreenIndex_Root;
  close.SetEdges("Main_AS_Close_Top", "Main_AS_Close_Bottom", "Main_AS_Close_Left", "Main_AS_Close_Right");
  close.colourSet = kStandardIconColours;
  close.graphicIds = kCloseFrames;
  close.graphicCount = 1;
  close.callback = On(&Self::OnClose, this);
  m_CloseButton = AddControl(&close);

  ScreenControlStruct_Logo logo;
  logo.name = kLogoName;
  logo.screenIndex = kScreenIndex_Root;
  logo.SetEdges("Main_AS_Logo_Top", "Main_AS_Logo_Bottom", "Main_AS_Logo_Left", "Main_AS_Logo_Right");
  logo.sceneBin = 28;
  const CommonGameData* data = CommonGameData::GetInstance();
  // Without game data the logo is made for country 0.
  logo.country = data ? static_cast<int32_t>(data->GetPlayerCountry(false)) : 0;
  m_Logo = AddControl(&logo);

  // The e-mail and the user name start with the record's, cut to whole characters.
  char email[sizeof m_Record.Email];
  (void)AccountEntries::CopyToField(email, sizeof email, m_Record.Email);
  // Both copies live until the end of the method, so the pointers to them in the entry structures
  // still hold when AddControl reads them.
  char userName[sizeof m_Record.UserName];
  (void)AccountEntries::CopyToField(userName, sizeof userName, m_Record.UserName);

  ScreenControlStruct_StaticText emailTitle = Text(kEmailTitleName, kEmailTitleKey, "Main_AS_eMail_Top",
                                                   "Main_AS_eMail_Bottom", "Main_AS_In_Left", "Main_AS_Text_Right");
  m_EmailTitle = AddControl(&emailTitle);
  ScreenControlStruct_TextEntry mail =
      Entry(kEmailEntryName, Field::kEmail, "Main_AS_eMail_Top", "Main_AS_eMail_Bottom", "Main_AS_Entry_Left",
            "Main_AS_In_Right", kEmailHintKey, email, kEmailOptions, kEmailMinLength);
  mail.changeCallback = On(&Self::OnEmailChanged, this);
  mail.doneCallback = On(&Self::OnEmailDone, this);
  m_EmailEntry = AddControl(&mail);

  ScreenControlStruct_StaticText passwordTitle =
      Text(kPasswordTitleName, kPasswordTitleKey, "Main_AS_Password_Top", "Main_AS_Password_Bottom", "Main_AS_In_Left",
           "Main_AS_Text_Right");
  m_PasswordTitle = AddControl(&passwordTitle);
  const int32_t kMinChars = static_cast<int32_t>(kMinPasswordChars);
  // Both password entries need as many characters as the web service does, so their look says
  // when a password is still too short.
  ScreenControlStruct_TextEntry password =
      Entry(kPasswordEntryName, Field::kPassword, "Main_AS_Password_Top", "Main_AS_Password_Bottom",
            "Main_AS_Entry_Left", "Main_AS_In_Right", kPasswordHintKey, "", kPasswordOptions, kMinChars);
  // One handler serves both password entries; the bound flag tells it which one changed, false for
  // the password and true for the confirmation.
  password.changeCallback = GenericCallback::OneParam<Self, bool>::Make(&Self::OnPasswordChanged, this, false);
  password.doneCallback = On(&Self::OnPasswordDone, this);
  m_PasswordEntry = AddControl(&password);

  ScreenControlStruct_StaticText confirmTitle =
      Text(kConfirmTitleName, kConfirmTitleKey, "Main_AS_Confirm_Password_Top", "Main_AS_Confirm_Password_Bottom",
           "Main_AS_In_Left", "Main_AS_Text_Right");
  m_ConfirmTitle = AddControl(&confirmTitle);
  ScreenControlStruct_TextEntry confirm =
      Entry(kConfirmEntryName, Field::kConfirmation, "Main_AS_Confirm_Password_Top", "Main_AS_Confirm_Password_Bottom",
            "Main_AS_Entry_Left", "Main_AS_In_Right", kPasswordHintKey, "", kConfirmOptions, kMinChars);
  confirm.changeCallback = GenericCallback::OneParam<Self, bool>::Make(&Self::OnPasswordChanged, this, true);
  confirm.doneCallback = On(&Self::OnConfirmPasswordDone, this);
  m_ConfirmEntry = AddControl(&confirm);

  ScreenControlStruct_StaticText back =
      Text(kBackName, kBackKey, "Main_AS_Buttons_Top", "Main_AS_In_Bottom", "Main_AS_Back_Left", "Main_AS_Back_Right");
  // Back and Next belong to both pages, so RefreshControls never hides them; their handlers look
  // at m_Page to decide what a press means.
  back.callback = On(&Self::OnBack, this);
  m_BackButton = AddControl(&back);
  ScreenControlStruct_StaticText next =
      Text(kNextName, kNextKey, "Main_AS_Buttons_Top", "Main_AS_In_Bottom", "Main_AS_Next_Left", "Main_AS_Next_Right");
  next.callback = On(&Self::OnNext, this);
  m_NextButton = AddControl(&next);

  ScreenControlStruct_Box imageBox;
  imageBox.name = kImageBoxName;
  imageBox.screenIndex = kScreenIndex_Root;
  imageBox.SetEdges("Main_AS_ProfileBox_Top", "Main_AS_ProfileBox_Bottom", "Main_AS_ProfileBox_Left",
                    "Main_AS_ProfileBox_Right");
  imageBox.boxStyle = 1;
  // One above the backing box's 26 and one below the avatar's 28, in the order in which the three
  // lie on one another.
  imageBox.sceneBin = 27;
  m_ImageBox = AddControl(&imageBox);

  // The avatar a new account starts with: an unlocked one drawn at random, in a bounded number
  // of draws (with no game data every avatar reads locked).
  m_Record.Avatar[0] = PickRandomAvatarId(kAvatarTag, GetAvatarCount());
  // The record holds an avatar's id, while the picture layers are found by its row in the avatar
  // table, so the id is turned into an index first.
  const uint32_t row = static_cast<uint32_t>(FindAvatarIndex(m_Record.Avatar[0]));
  ScreenControlStruct_Avatar avatar;
  avatar.name = kProfileName;
  avatar.screenIndex = kScreenIndex_Root;
  avatar.SetEdges("Main_AS_Profile_Top", "Main_AS_Profile_Bottom", "Main_AS_Profile_Left", "Main_AS_Profile_Right");
  SetAvatarLayers(avatar, row);
  avatar.sceneBin = 28;
  avatar.callback = On(&Self::OnProfileButton, this);
  m_ProfileButton = AddControl(&avatar);

  // With a minimum length of 0 an empty name does not count as too short for the entry itself;
  // RefreshControls tests for an empty name instead.
  ScreenControlStruct_TextEntry user =
      Entry(kUserEntryName, Field::kUserName, "Main_AS_User_Top", "Main_AS_User_Bottom", "Main_AS_User_Left",
            "Main_AS_User_Right", kUserHintKey, userName, kUserOptions, 0);
  user.sceneBin = 28;
  user.changeCallback = On(&Self::OnUserNameChanged, this);
  user.doneCallback = On(&Self::OnUserNameDone, this);
  m_UserEntry = AddControl(&user);

  // Has to wait until the controls of both pages exist, because it shows one set, hides the other
  // and sets the state of Next.
  RefreshControls();
  // The back key acts as "Back button".
  if (FrontendMan* man = FrontendMan::GetInstance()) m_ScreenBackHandler = man->PushBackHandler(On(&Self::OnBack, this));
}

void Q7_AccountSignupScreen::CreateConnectingPanel() {
  AccountLayout::MakeEdges(AccountLayout::kConnectingEdges, m_Edges);
  m_ConnectingPanel = AccountLayout::AddConnectingPanel(*this);
  // A panel that could not be made is noted as kNoPanel, the value that Register and OnErrorExit
  // test before they show or hide it. Registration then runs without a panel.
  if (m_ConnectingPanel == kScreenIndex_None) m_ConnectingPanel = kNoPanel;
}

// Brings the controls in line with m_Page and the stored fields, and has to be called after any
// change to either. It tests the text that the done handlers stored, not what is being typed, so a
// half-typed entry does not enable Next.
void Q7_AccountSignupScreen::RefreshControls() {
  const bool profile = m_Page == kPageProfile;
  for (BaseWindow* window : {m_EmailTitle.Get(), m_EmailEntry.Get(), m_PasswordTitle.Get(), m_PasswordEntry.Get(),
                             m_ConfirmTitle.Get(), m_ConfirmEntry.Get()})
    Show(window, !profile);
  for (BaseWindow* window : {m_ImageBox.Get(), m_ProfileButton.Get(), m_UserEntry.Get()}) Show(window, profile);

  bool ready = false;
  if (profile) {
    // The credentials are not looked at again on this page, which is why Register repeats the two
    // checks that matter before it sends.
    ready = m_Record.UserName[0] != '\0' && !IsInvalid(GetUserEntry());
  } else {
    const bool filled = m_Record.Email[0] != '\0' && m_Record.Password[0] != '\0' && m_Confirm[0] != '\0';
    // The comparison covers the whole of m_Confirm, the bytes behind the end of the text included.
    // Two fields with the same text are therefore equal only if the rest matches too. Both are
    // filled by CopyToField; anything else that writes to one of them has to leave the rest in the
    // same condition.
    const bool equal = std::memcmp(m_Record.Password, m_Confirm, sizeof m_Confirm) == 0;
    // The web service takes no shorter password: the form does not offer to send one.
    const bool longEnough = CharsOf(m_Record.Password, sizeof m_Record.Password) >= kMinPasswordChars;
    // An entry that was not made counts as invalid, so Next stays disabled when one of the three
    // is missing.
    ready = filled && equal && longEnough && !IsInvalid(GetEmailEntry()) && !IsInvalid(GetPasswordEntry()) &&
            !IsInvalid(GetConfirmEntry());
    // The alert waits until both fields hold text. With a password stored and no confirmation yet,
    // equal is false and Next is disabled, but nothing is coloured; a different confirmation then
    // colours its title and entry, and a matching one sets the normal colours again.
    const bool mismatch = m_Record.Password[0] != '\0' && m_Confirm[0] != '\0' && !equal;
    if (m_ConfirmTitle) m_ConfirmTitle->SetColourSet(mismatch ? kAlertTitleColours : kColourSet_TextButton);
    if (m_ConfirmEntry) m_ConfirmEntry->SetColourSet(mismatch ? kEditInvalidColours : kColourSet_TextEditNormal);
  }
  // OnNext turns the first page without checks of its own, so it rests on this flag to keep the
  // player from leaving unfinished credentials.
  if (m_NextButton) m_NextButton->SetFlag(BaseWindow::kFlagDisabled, !ready);

  ControlNavigationMap& nav = GetNavigation();
  // The control selected so far may belong to the page just hidden. The first name in the list
  // that can take the focus wins: the e-mail on the first page, the user name on the second, and
  // Back if neither can.
  for (const char* name : {kEmailEntryName, kUserEntryName, kBackName}) {
    BaseWindow* window = GetRootWindow() ? GetRootWindow()->FindChild(name) : nullptr;
    if (window && window->CanTakeFocus()) {
      nav.SetSelected(name);
      break;
    }
  }
}

// ---- The entries -------------------------------------------------------------------------------

void Q7_AccountSignupScreen::OnEmailChanged() {
  // Changes only the look, which RefreshControls later reads through IsInvalid; the record keeps
  // the former address until OnEmailDone.
  if (Q7_TextEntry* entry = GetEmailEntry()) entry->SetValid(Q7_AccountEmailScreen::HasEmailLook(TextOf(entry)));
}

void Q7_AccountSignupScreen::OnPasswordChanged(bool confirm) {
  // Any text counts as valid here. A password that is too short is left to the entry's minimum
  // length, and one that differs from the confirmation to RefreshControls.
  if (Q7_TextEntry* entry = confirm ? GetConfirmEntry() : GetPasswordEntry()) entry->SetValid(!entry->GetText().IsEmpty());
}

void Q7_AccountSignupScreen::OnUserNameChanged() {
  // No name is refused while it is being typed.
  if (Q7_TextEntry* entry = GetUserEntry()) entry->SetValid(true);
}

// From here on the typed address counts: RefreshControls and Register read the record and not the
// entry. The other done handlers work the same way for their fields.
void Q7_AccountSignupScreen::OnEmailDone() {
  (void)AccountEntries::CopyToField(m_Record.Email, sizeof m_Record.Email, TextOf(GetEmailEntry()));
  RefreshControls();
}

void Q7_AccountSignupScreen::OnPasswordDone() {
  (void)AccountEntries::CopyToField(m_Record.Password, sizeof m_Record.Password, TextOf(GetPasswordEntry()));
  RefreshControls();
}

// Ends in the same comparison as OnPasswordDone, so the two entries can be filled in either order,
// and changing the password afterwards brings the mismatch colours up again.
void Q7_AccountSignupScreen::OnConfirmPasswordDone() {
  (void)AccountEntries::CopyToField(m_Confirm, sizeof m_Confirm, TextOf(GetConfirmEntry()));
  RefreshControls();
}

// The name is what enables Next on the profile page, so the button changes only when the entry is
// finished.
void Q7_AccountSignupScreen::OnUserNameDone() {
  (void)AccountEntries::CopyToField(m_Record.UserName, sizeof m_Record.UserName, TextOf(GetUserEntry()));
  RefreshControls();
}

// ---- The buttons -------------------------------------------------------------------------------

void Q7_AccountSignupScreen::OnNext() {
  // The first page sends nothing; it only gives way to the second, and its texts stay in the
  // record and in the hidden entries.
  if (m_Page == kPageCredentials) {
    m_Page = kPageProfile;
    RefreshControls();
    return;
  }
  Register();
}

// Serves both the Back button and the back key. From the profile page it returns to the
// credentials with everything typed still in place; from the credentials it leaves the screen.
void Q7_AccountSignupScreen::OnBack() {
  if (m_Page == kPageProfile) {
    m_Page = kPageCredentials;
    RefreshControls();
    return;
  }
  OnClose();
}

// Leaves from either page. The back handlers go before the screen does, so the back key no longer
// leads to it.
void Q7_AccountSignupScreen::OnClose() {
  AccountLayout::RemoveBackHandler(m_ScreenBackHandler);
  AccountLayout::RemoveBackHandler(m_BlockingBackHandler);
  // A registration still under way calls nobody once the screen has gone.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  ReturnToPreviousScreen();
}

// ---- Registration ------------------------------------------------------------------------------

void Q7_AccountSignupScreen::PopUp(const char* messageKey) {
  // The empty callbacks make OK close the message and do nothing else. Register uses this for its
  // checks before it has changed any state, so the form needs no restoring afterwards.
  ZelPtr<FrontEndCallback> none, second;
  FrontendMan::PopUpNotification(this, nullptr, messageKey, kOkKey, none, nullptr, second, nullptr, nullptr, nullptr,
                                 true);
}

// Checks first, then clears the borrowed fields, then raises the panel and sends. The state
// changes before StartNewUser is called because OnRegisterResult drops any result that arrives in
// another state, even one that came at once.
void Q7_AccountSignupScreen::Register() {
  // A second press while a request runs does not start another.
  if (m_State != kStateReady) return;
  if (m_Record.Email[0] == '\0') {
    PopUp(kEmptyEmailKey);
    return;
  }
  if (std::memcmp(m_Record.Password, m_Confirm, sizeof m_Confirm) != 0) {
    PopUp(kMismatchKey);
    return;
  }
  // The record began as a copy of the current account's, so its phone number and external identity
  // are cleared here; otherwise the new account would be sent with those of the old one.
  std::memset(m_Record.Phone, 0, sizeof m_Record.Phone);
  std::memset(m_Record.ExternalId, 0, sizeof m_Record.ExternalId);
  m_Record.ExternalType = 0;
  // The new account is the game's own: the social network is signed out.
  if (VunksOSXFacebookWrapper* social = VunksOSXFacebookWrapper::GetInstance()) social->Disconnect();
  if (m_ConnectingPanel != kNoPanel) (void)ShowPanel(m_ConnectingPanel);
  m_State = kStateRegistering;
  FrontendMan* man = FrontendMan::GetInstance();
  // Pushing overwrites the stored id, so a handler left from an earlier attempt has to go first or
  // it could no longer be removed. The new one takes the back key away from OnBack while the
  // request runs.
  AccountLayout::RemoveBackHandler(m_BlockingBackHandler);
  if (man) m_BlockingBackHandler = man->PushBackHandler(On(&Self::OnBackWhileConnecting, this));
  ServerMan* server = ServerMan::GetInstance();
  if (!server || !server->StartNewUser(m_Record, On(&Self::OnRegisterResult, this))) {
    // Nothing went out: no completion will come.
    ShowRegisterError(kNoAccountResult);
  }
}

void Q7_AccountSignupScreen::OnRegisterResult() {
  // A result that comes when no request is running is dropped, so it can neither close the screen
  // nor put up an error.
  if (m_State != kStateRegistering) return;
  // Success replaces the typed data in m_Record with the new account's. On failure the reason is
  // read from the record's ResultCode.
  if (!::GetAccountRecord(m_Record)) {
    ShowRegisterError(m_Record.ResultCode);
    return;
  }
  // The online services' own copy is the new account too, so that the gate below, made anew,
  // signs it in by itself.
  if (ServerMan* server = ServerMan::GetInstance()) (void)server->TakeChannelAccount();
  // The new account has seen no cloud-save notice yet.
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) {
    store->SetBool(SaveDictionaryStore::kSettingsDictionary, kSeenCloudSaveKey, false, true);
    store->SetBool(SaveDictionaryStore::kSettingsDictionary, kSeenCloudSaveKey, false, false);
  }
  // Leaves as OnClose does, but without withdrawing the server's callback, since the one this
  // screen asked for is the one now running.
  AccountLayout::RemoveBackHandler(m_BlockingBackHandler);
  AccountLayout::RemoveBackHandler(m_ScreenBackHandler);
  ReturnToPreviousScreen();
}

// Sets the page to return to but does not show it yet. The state stays at registering and the
// panel stays up behind the message until the player presses its button. With reply -3 on the
// profile page, m_Page becomes the credentials page now, and its controls appear when OnErrorExit
// refreshes the form.
void Q7_AccountSignupScreen::ShowRegisterError(int32_t replyCode) {
  m_Page = PageAfterError(replyCode, m_Page);
  ZelPtr<FrontEndCallback> exit = On(&Self::OnErrorExit, this), none;
  FrontendMan::PopUpNotification(this, nullptr, Q7_AccountEmailScreen::ErrorKeyFor(replyCode), kExitKey, exit,
                                 nullptr, none, nullptr, nullptr, nullptr, true);
}

// Undoes what Register set up: the panel, the state and the blocking back handler. Failures that
// reach ShowRegisterError end here, whether the request never started or was refused.
void Q7_AccountSignupScreen::OnErrorExit() {
  if (m_ConnectingPanel != kNoPanel) (void)HidePanel(m_ConnectingPanel);
  // The record as the request left it keeps what was typed; the passwords stay the entries'.
  (void)AccountEntries::CopyToField(m_Record.Password, sizeof m_Record.Password, TextOf(GetPasswordEntry()));
  // Has to follow the copy above: the password in the record may no longer be the typed one, and
  // comparing that with m_Confirm would show a mismatch the player did not make.
  RefreshControls();
  m_State = kStateReady;
  // With the blocking handler gone, the back key reaches OnBack again through the handler pushed
  // with the layout.
  AccountLayout::RemoveBackHandler(m_BlockingBackHandler);
}

// ---- The avatar --------------------------------------------------------------------------------

void Q7_AccountSignupScreen::OnProfileButton() { OpenAvatarPanel(); }

void Q7_AccountSignupScreen::OpenAvatarPanel() {
  // The index doubles as the sign that a choice is open, so a second press opens nothing. Each way
  // of closing the panel has to end with kScreenIndex_None here, or the button would stay dead.
  if (m_AvatarPanel != kScreenIndex_None) return;
  m_AvatarPanel = AccountLayout::OpenAvatarChoice(*this, On(&Self::OnAvatarChosen, this),
                                                  On(&Self::OnAvatarPanelClosed, this));
}

// Hands over the record and the button together, so the avatar on show and the one that will be
// sent stay the same.
void Q7_AccountSignupScreen::SetAvatar(uint8_t id) { AccountLayout::ShowAvatar(m_Record, GetProfileButton(), id); }

void Q7_AccountSignupScreen::OnAvatarChosen() {
  // Stays at -1 when the panel has no choice to give. The test below must come before the cast,
  // which would turn -1 into the id 255.
  int32_t id = -1;
  if (!AccountLayout::ReadAvatarChoice(*this, m_AvatarPanel, id)) {
    // Already gone: the button opens a new one.
    m_AvatarPanel = kScreenIndex_None;
    return;
  }
  if (id >= 0) SetAvatar(static_cast<uint8_t>(id));
  AccountLayout::CloseAvatarChoice(*this, m_AvatarPanel);
  // The avatar plays no part in enabling Next; the refresh puts the selection back on the page's
  // first entry after the panel has closed.
  RefreshControls();
}

// Closing without a choice leaves the record's avatar as it was.
void Q7_AccountSignupScreen::OnAvatarPanelClosed() { AccountLayout::CloseAvatarChoice(*this, m_AvatarPanel); }
