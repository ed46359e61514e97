/*
 * Runs a two-step password reset on one screen: all controls of both steps are built once in
 * BuildLayout, and m_State decides which of them RefreshForState shows and which request OnNext
 * sends. A request goes out with a completion from MakeCompletion; Started then stores its id,
 * gives the same id to the completion and shows the connecting panel. When the completion runs,
 * its id is compared with m_RequestId, so a replaced request is ignored, and the reply handler
 * changes step, shows a pop-up or leaves. CleanUp has to drop the server's callbacks because they
 * are bound to this screen.
 */
#include "VunksVUD/Screens/Account/Q7_ForgotPasswordScreen.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/AccountEntries.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_Logo.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(Q7_ForgotPasswordScreen, "Q7_ForgotPasswordScreen", CLSID_Q7_ForgotPasswordScreen, &g_VunksVUDUnit,
                 0);
// Ties the class record to its parent class and to the factory for this type; ScreenStackPush
// names the screen by the same class id as the record.
XEntityClass Q7_ForgotPasswordScreen::s_Class(&s_Q7_ForgotPasswordScreen_Record, BaseScreen::StaticClass(),
                                              &ZelFactory<Q7_ForgotPasswordScreen>);

namespace {

using Self = Q7_ForgotPasswordScreen;
using Zero = GenericCallback::ZeroParam<Self>;
using Completion = GenericCallback::OneParam<Self, int32_t>;

constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
constexpr const char* kFont = "SmallFont";
// Unlike kFont, this names a length edge that BuildLayout makes itself, so that edge has to exist
// before the title is added.
constexpr const char* kTitleFont = "Title_Font";
// The request result of an exchange that got a reply.
constexpr int32_t kReplied = 1;

// Binds a handler without parameters to the screen, in the form the control descriptors, the back
// stack and the pop-up take.
ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return Zero::Make(fn, screen); }

uint32_t CharCount(const XString& text) { return text.GetCharCount(); }

// A static text of the screen's root on four edges, its text a key looked up, in the small font.
ScreenControlStruct_StaticText Text(const char* name, const char* key, const char* top, const char* bottom,
                                    const char* left, const char* right, uint32_t justification) {
  ScreenControlStruct_StaticText t;
  t.name = name;
  t.screenIndex = kScreenIndex_Root;
  t.text = key;
  t.lookUp = 1;
  t.textSizeEdge = kFont;
  t.justification = justification;
  t.SetEdges(top, bottom, left, right);
  return t;
}

}  // namespace

Q7_ForgotPasswordScreen::Q7_ForgotPasswordScreen() = default;

// The control references go in the reverse order of their declaration. m_Edges is declared last,
// so left to the language it would be destroyed before them; resetting here lets go of the
// controls while the edges they are placed on are still held.
Q7_ForgotPasswordScreen::~Q7_ForgotPasswordScreen() {
  m_ResendButton.Reset();
  m_CodeEntry.Reset();
  m_CodeTitle.Reset();
  m_EmailEntry.Reset();
  m_EmailTitle.Reset();
  m_Title.Reset();
  m_NextButton.Reset();
  m_BackControl.Reset();
  m_Logo.Reset();
  m_CloseButton.Reset();
  m_BackingBox.Reset();
}

void Q7_ForgotPasswordScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_ForgotPasswordScreen>(CLSID_Q7_ForgotPasswordScreen, kName, true);
}

// Appends to keys without clearing it. A text key added to the header's list has to be added here
// as well, since nothing ties the two together.
void Q7_ForgotPasswordScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kEnterEmailKey, kEnterCodeKey, kCodeTitleKey, kResendKey, kNoEmailKey, kWrongCodeKey,
                          kEmailRefusedKey, kEmailTitleKey, kEmailPromptKey, kBackKey, kNextKey, kConnectionLostKey,
                          kContactingKey, kOkKey})
    keys.emplace_back(key);
}

// "a@b" passes; "ab", "@b", "a@" and "a@b@c" fail, as do null and an empty text. Nothing else
// about the address is checked, so spaces or a missing dot pass here.
bool Q7_ForgotPasswordScreen::IsWellFormedEmail(const char* text) {
  if (!text) return false;
  const char* at = nullptr;
  for (const char* c = text; *c; ++c) {
    if (*c != '@') continue;
    if (at) return false;  // a second one
    at = c;
  }
  // Reading at[1] stays inside the text: at points to an "@", so the next character is at worst
  // the terminator.
  return at && at != text && at[1] != '\0';
}

// Null when the control was not made or is of another type; callers test for it.
Q7_MultiLineText* Q7_ForgotPasswordScreen::GetTitle() const { return dynamic_cast<Q7_MultiLineText*>(m_Title.Get()); }
Q7_TextEntry* Q7_ForgotPasswordScreen::GetEmailEntry() const { return Q7_TextEntry::Cast(m_EmailEntry.Get()); }
Q7_TextEntry* Q7_ForgotPasswordScreen::GetCodeEntry() const { return Q7_TextEntry::Cast(m_CodeEntry.Get()); }

// m_ResendTime is computed from this clock and compared with LogicUpdate's timeMs, so the two have
// to share one time base.
uint32_t Q7_ForgotPasswordScreen::Clock() { return TaskMan::CurrentGameTime(); }

// ---- Task operations ---------------------------------------------------------------------------

void Q7_ForgotPasswordScreen::Initialize() {
  BaseScreen::Initialize();
  // The layout comes before the navigation, which refers to the controls by the names given here.
  BuildLayout();
  SetupNavigation();
}

uint32_t Q7_ForgotPasswordScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  // Enabled again exactly when OnResend would accept a press: with a resend time of 15000 it is
  // disabled at 14999 and enabled at 15000. The initial 0 is never above the clock, so Resend
  // starts enabled.
  if (m_ResendButton) m_ResendButton->SetFlag(BaseWindow::kFlagDisabled, m_ResendTime > timeMs);
  return 20;
}

void Q7_ForgotPasswordScreen::CleanUp() {
  // No completion may reach a screen that is going.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  // After Leave both ids are already -1 and this removes nothing; it does the work when the screen
  // goes by another way.
  RemoveBackHandlers();
  // What was typed goes with the screen, from the platform keyboard's buffer too when it still
  // holds it.
  AccountEntries::ClearTyped({GetEmailEntry(), GetCodeEntry()});
  BaseScreen::CleanUp();
}

void Q7_ForgotPasswordScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {kCloseName, kEmailEntryName, kBackName, kNextName}) nav.AddEntry(name);
  // Each letter of the direction string pairs with the name at the same position after it, so the
  // counts must match. A repeated letter lists a second target for that direction: Back's two U's
  // give the e-mail entry, then Close.
  nav.SetLinks(kCloseName, "RD", kEmailEntryName, kBackName);
  nav.SetLinks(kEmailEntryName, "LUDD", kCloseName, kCloseName, kBackName, kNextName);
  nav.SetLinks(kBackName, "LRUU", kCloseName, kNextName, kEmailEntryName, kCloseName);
  nav.SetLinks(kNextName, "LUU", kBackName, kEmailEntryName, kCloseName);
  nav.SetSelected(kEmailEntryName);
}

// ---- Layout ------------------------------------------------------------------------------------

// One edge, or one length edge, made as the account pages' tables make theirs.
void Q7_ForgotPasswordScreen::Edge(const char* name, const char* base, const char* from, const char* to,
                                   float fraction, uint32_t axis, float multiplier) {
  // A one-row table: the edge lies at base, moved by fraction of the distance between from and to.
  // m_Edges receives the made edge and holds it.
  const AccountLayout::EdgeRow row{name, base, from, to, fraction, axis, multiplier};
  AccountLayout::MakeEdges(&row, 1, m_Edges);
}

void Q7_ForgotPasswordScreen::Length(const char* name, const char* from, const char* to, float fraction) {
  // A length has no position, hence no base edge.
  const AccountLayout::EdgeRow row{name, nullptr, from, to, fraction, AccountLayout::kLength};
  AccountLayout::MakeEdges(&row, 1, m_Edges);
}

void Q7_ForgotPasswordScreen::BuildLayout() {
  // The box takes 1 - 0.12 - 0.08 = 0.80 of the screen's height. The side margins are fractions of
  // the height too, so they keep their size when the screen gets wider. The rows below name edges
  // made above them as base or span, so a row can't be moved ahead of those it refers to.
  Edge("Main_AS_Top", "TOP", "TOP", "BOTTOM", -0.12f, kV);
  Edge("Main_AS_Bottom", "BOTTOM", "TOP", "BOTTOM", 0.08f, kV);
  Edge("Main_AS_Left", "LEFT", "TOP", "BOTTOM", 0.08f, kH);
  Edge("Main_AS_Right", "RIGHT", "TOP", "BOTTOM", -0.08f, kH);
  // 0.03 of the screen's height, used on both axes so that horizontal and vertical gaps match. The
  // inner area is 0.80 - 0.03 - 0.075 = 0.695 of the height, with 1 padding off the top and 2.5
  // off the bottom.
  Length("Main_AS_Padding", "TOP", "BOTTOM", 0.03f);
  Edge("Main_AS_In_Top", "Main_AS_Top", "Main_AS_Padding", nullptr, -1.0f, kV);
  Edge("Main_AS_In_Bottom", "Main_AS_Bottom", "Main_AS_Padding", nullptr, 2.5f, kV);
  Edge("Main_AS_In_Left", "Main_AS_Left", "Main_AS_Padding", nullptr, 1.0f, kH);
  Edge("Main_AS_In_Right", "Main_AS_Right", "Main_AS_Padding", nullptr, -2.5f, kH);
  // Titles end at 0.35 of the inner width and the entries start two paddings further right.
  Edge("Main_AS_Text_Right", "Main_AS_In_Left", "Main_AS_In_Left", "Main_AS_In_Right", 0.35f, kH);
  Edge("Main_AS_Entry_Left", "Main_AS_Text_Right", "Main_AS_Padding", nullptr, 2.0f, kH);
  Edge("Main_AS_Buttons_Top", "Main_AS_In_Bottom", "Main_AS_In_Top", "Main_AS_In_Bottom", 0.15f, kV);
  // A square of four paddings, 0.12 of the screen's height, that sticks out of the box's top left
  // corner by one padding each way.
  Edge("Main_AS_Close_Top", "Main_AS_Top", "Main_AS_Padding", nullptr, 1.0f, kV);
  Edge("Main_AS_Close_Bottom", "Main_AS_Close_Top", "Main_AS_Padding", nullptr, -4.0f, kV);
  Edge("Main_AS_Close_Left", "Main_AS_Left", "Main_AS_Padding", nullptr, -1.0f, kH);
  Edge("Main_AS_Close_Right", "Main_AS_Close_Left", "Main_AS_Padding", nullptr, 4.0f, kH);
  // In parts of the inner height measured from its top, the title runs from 0.10 to 0.40 and the
  // e-mail row from 0.50 to 0.64. The code row runs from 0.42 to 0.56 and Resend from 0.61 to
  // 0.75. The buttons start at 0.85, which leaves 0.10 free. The e-mail and code rows overlap,
  // which works because they are never shown together.
  Edge("TitleText_Top", "Main_AS_In_Top", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.1f, kV);
  Edge("TitleText_Bottom", "TitleText_Top", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.3f, kV);
  Edge("TitleText_Left", "Main_AS_In_Left", "Main_AS_In_Right", "Main_AS_In_Left", 0.025f, kH);
  Edge("TitleText_Right", "Main_AS_In_Right", "Main_AS_In_Right", "Main_AS_In_Left", -0.025f, kH);
  Edge("Main_AS_eMail_Top", "TitleText_Bottom", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.1f, kV);
  Edge("Main_AS_eMail_Bottom", "Main_AS_eMail_Top", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.14f, kV);
  Edge("Confirmation_Top", "TitleText_Bottom", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.02f, kV);
  Edge("Confirmation_Bottom", "Confirmation_Top", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.14f, kV);
  // Given the wrong way round: it only sets the width of what starts at the entries' left edge.
  Edge("Confirmation_Right", "Main_AS_In_Left", "Main_AS_In_Left", "Main_AS_In_Right", -0.15f, kH);
  Edge("Resend_Top", "Confirmation_Bottom", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.05f, kV);
  Edge("Resend_Bottom", "Resend_Top", "Main_AS_In_Top", "Main_AS_In_Bottom", -0.14f, kV);
  // Back covers 0.175 to 0.45 of the inner width and Next, measured from the right, 0.55 to 0.825:
  // mirror images with 0.10 between them.
  Edge("Main_AS_Back_Left", "Main_AS_In_Left", "Main_AS_In_Left", "Main_AS_In_Right", 0.175f, kH);
  Edge("Main_AS_Back_Right", "Main_AS_In_Left", "Main_AS_In_Left", "Main_AS_In_Right", 0.45f, kH);
  Edge("Main_AS_Next_Left", "Main_AS_In_Right", "Main_AS_In_Left", "Main_AS_In_Right", -0.45f, kH);
  Edge("Main_AS_Next_Right", "Main_AS_In_Right", "Main_AS_In_Left", "Main_AS_In_Right", -0.175f, kH);

  ScreenControlStruct_Box box;
  box.name = kBackingBoxName;
  box.screenIndex = kScreenIndex_Root;
  box.SetEdges("Main_AS_Top", "Main_AS_Bottom", "Main_AS_Left", "Main_AS_Right");
  box.sceneBin = 26;
  m_BackingBox = AddControl(&box);

  // Static because the descriptor takes a pointer to the array, which so stays valid after this
  // function returns.
  static const int32_t kCloseFrames[] = {kCrossGraphic};
  ScreenControlStruct_StaticGraphic close;
  close.name = kCloseName;
  close.screenIndex = kScreenIndex_Root;
  close.SetEdges("Main_AS_Close_Top", "Main_AS_Close_Bottom", "Main_AS_Close_Left", "Main_AS_Close_Right");
  close.graphicIds = kCloseFrames;
  close.graphicCount = 1;
  close.alignment = 5;
  close.dropShadow = 1;
  close.callback = On(&Self::OnClose, this);
  m_CloseButton = AddControl(&close);

  // Five paddings above the inner top is four above the box, since the inner top lies one below
  // it. The logo is six paddings high, so it ends two paddings inside the box.
  Edge("Main_AS_Logo_Top", "Main_AS_In_Top", "Main_AS_Padding", nullptr, 5.0f, kV);
  Edge("Main_AS_Logo_Bottom", "Main_AS_Logo_Top", "Main_AS_Padding", nullptr, -6.0f, kV);
  Edge("Main_AS_Logo_Left", "Main_AS_In_Left", "Main_AS_Padding", nullptr, 6.0f, kH);
  Edge("Main_AS_Logo_Right", "Main_AS_In_Right", "Main_AS_Padding", nullptr, -6.0f, kH);
  ScreenControlStruct_Logo logo;
  logo.name = kLogoName;
  logo.screenIndex = kScreenIndex_Root;
  logo.SetEdges("Main_AS_Logo_Top", "Main_AS_Logo_Bottom", "Main_AS_Logo_Left", "Main_AS_Logo_Right");
  logo.sceneBin = 28;
  const CommonGameData* data = CommonGameData::GetInstance();
  logo.country = data ? static_cast<int32_t>(data->GetPlayerCountry(false)) : 0;
  m_Logo = AddControl(&logo);

  // The title's text size follows the box's height: its edges are the box's own.
  const char* boxTop = "Main_AS_Top";
  const char* boxBottom = "Main_AS_Bottom";
  // The names set above stand when no box was made.
  if (m_BackingBox) {
    boxTop = ScreenEdgeManager::GetEdgeName(m_BackingBox->m_Anchor.GetTopEdge());
    boxBottom = ScreenEdgeManager::GetEdgeName(m_BackingBox->m_Anchor.GetBottomEdge());
  }
  // 0.08 of the box's height, so 0.08 * 0.80 = 0.064 of the screen's. Made before the title, which
  // finds its text size by this name.
  Length(kTitleFont, boxTop, boxBottom, 0.08f);
  ScreenControlStruct_MultiLineText title;
  title.name = kTitleName;
  title.screenIndex = kScreenIndex_Root;
  title.SetEdges("TitleText_Top", "TitleText_Bottom", "TitleText_Left", "TitleText_Right");
  title.text = kEnterEmailKey;
  title.lookUp = 1;
  title.textSizeEdge = kTitleFont;
  title.sceneBin = 27;
  m_Title = AddControl(&title);

  ScreenControlStruct_StaticText emailTitle = Text(kEmailTitleName, kEmailTitleKey, "Main_AS_eMail_Top",
                                                   "Main_AS_eMail_Bottom", "Main_AS_In_Left", "Main_AS_Text_Right", 8);
  m_EmailTitle = AddControl(&emailTitle);

  ScreenControlStruct_TextEntry email;
  email.name = kEmailEntryName;
  email.screenIndex = kScreenIndex_Root;
  email.SetEdges("Main_AS_eMail_Top", "Main_AS_eMail_Bottom", "Main_AS_Entry_Left", "Main_AS_In_Right");
  email.initialText = "";
  email.placeholder = kEmailPromptKey;
  email.placeholderIsKey = 1;
  email.textSizeEdge = kFont;
  email.subTextSizeEdge = "XMinuteFont";
  email.justification = 4;
  email.options = kEmailOptions;
  // Three characters is also the shortest text IsWellFormedEmail accepts, as in "a@b".
  email.minLength = kEmailMinLength;
  email.maxLength = kMaxLength;
  email.doneCallback = On(&Self::OnEmailEdited, this);
  m_EmailEntry = AddControl(&email);

  ScreenControlStruct_StaticText codeTitle = Text(kCodeTitleName, kCodeTitleKey, "Confirmation_Top",
                                                  "Confirmation_Bottom", "Main_AS_In_Left", "Main_AS_Text_Right", 8);
  m_CodeTitle = AddControl(&codeTitle);

  ScreenControlStruct_TextEntry code;
  code.name = kCodeEntryName;
  code.screenIndex = kScreenIndex_Root;
  code.SetEdges("Confirmation_Top", "Confirmation_Bottom", "Main_AS_Entry_Left", "Confirmation_Right");
  code.initialText = nullptr;
  code.placeholder = nullptr;
  code.placeholderIsKey = 0;
  code.textSizeEdge = kFont;
  code.subTextSizeEdge = "XMinuteFont";
  code.justification = 4;
  code.options = kCodeOptions;
  code.minLength = kCodeMinLength;
  code.maxLength = kMaxLength;
  code.doneCallback = On(&Self::OnCodeEdited, this);
  m_CodeEntry = AddControl(&code);

  ScreenControlStruct_StaticText resend =
      Text(kResendName, kResendKey, "Resend_Top", "Resend_Bottom", "Main_AS_Entry_Left", "Confirmation_Right", 0);
  // The callback is what makes this static text act as a button; Back and Next are made the same
  // way.
  resend.callback = On(&Self::OnResend, this);
  m_ResendButton = AddControl(&resend);

  ScreenControlStruct_StaticText back = Text(kBackName, kBackKey, "Main_AS_Buttons_Top", "Main_AS_In_Bottom",
                                             "Main_AS_Back_Left", "Main_AS_Back_Right", 0);
  back.callback = On(&Self::OnBackButton, this);
  m_BackControl = AddControl(&back);

  ScreenControlStruct_StaticText next = Text(kNextName, kNextKey, "Main_AS_Buttons_Top", "Main_AS_In_Bottom",
                                             "Main_AS_Next_Left", "Main_AS_Next_Right", 0);
  next.callback = On(&Self::OnNext, this);
  m_NextButton = AddControl(&next);

  // The screen starts in the e-mail step. The code step's controls exist from now on, so changing
  // step only switches what is shown.
  for (BaseWindow* hidden : {m_CodeTitle.Get(), m_CodeEntry.Get(), m_ResendButton.Get()})
    if (hidden) hidden->SetShown(false);
  // Nothing has been typed yet; UpdateNext decides from the first finished edit on.
  SetNextEnabled(false);
  CreateConnectingPanel();
  // The returned id is what takes the handler off again. Without a front end it stays -1, which
  // the removals read as no handler.
  if (FrontendMan* man = FrontendMan::GetInstance()) m_BackHandler = man->PushBackHandler(On(&Self::OnBackKey, this));
}

void Q7_ForgotPasswordScreen::CreateConnectingPanel() {
  AccountLayout::MakeEdges(AccountLayout::kSignInConnectingEdges, m_Edges);
  // Placed on the edges made just above, so those have to come first.
  m_ConnectingPanel = AccountLayout::AddConnectingBox(*this, AccountLayout::kSignInConnectingEdges, 0);
  if (m_ConnectingPanel == kScreenIndex_None) return;

  ScreenControlStruct_StaticText text = Text(kPanelTextName, kContactingKey, "Main_Text_Top", "Main_Text_Bottom",
                                             "Main_Text_Left", "Main_Text_Right", 0);
  // Replaces the root index that Text sets, so that the text is shown and hidden with the panel.
  text.screenIndex = m_ConnectingPanel;
  text.sceneBin = 28;
  (void)AddControl(&text);
}

// ---- Showing the steps -------------------------------------------------------------------------

void Q7_ForgotPasswordScreen::RefreshForState() {
  ShowConnecting(false);
  Q7_MultiLineText* title = GetTitle();
  const bool code = m_State == kStateCode;
  if (code) {
    if (title) {
      TextMan* texts = TextMan::GetInstance();
      // Without a text manager the key itself serves as the body.
      const XString body = texts ? texts->GetText(kEnterCodeKey) : XString(kEnterCodeKey);
      // The address is the player's text: shown as typed, never as mark-up or a key.
      const Q7_TextEntry* email = GetEmailEntry();
      // Only the typed part is escaped, before it is put in: escaping the finished title would
      // alter mark-up in the looked-up body as well.
      const XString typed = TextMan::EscapeMarkup(email ? email->GetText().c_str() : "");
      title->SetText(TextMan::ReplaceToken(body.c_str(), kEmailToken, typed.c_str()).c_str(), true, false);
    }
  } else if (title) {
    // The last argument is true here because a key is passed; the code step passes false, its text
    // being looked up already.
    title->SetText(kEnterEmailKey, true, true);
  }
  // The hidden e-mail entry still has a use: the code step's title and Resend read the address
  // from it, and going back shows it again.
  for (BaseWindow* w : {m_EmailTitle.Get(), m_EmailEntry.Get()})
    if (w) w->SetShown(!code);
  for (BaseWindow* w : {m_CodeTitle.Get(), m_CodeEntry.Get(), m_ResendButton.Get()})
    if (w) w->SetShown(code);
  UpdateNext();
}

void Q7_ForgotPasswordScreen::ShowConnecting(bool show) {
  // Without a panel the back key is not blocked either, so it can still step back during a
  // request.
  if (m_ConnectingPanel == kScreenIndex_None) return;
  FrontendMan* man = FrontendMan::GetInstance();
  if (show) {
    if (man) {
      // Showing twice in a row would otherwise overwrite the first id and leave its handler on the
      // back stack for good.
      if (m_ConnectingBackHandler != -1) man->RemoveBackHandler(static_cast<uint32_t>(m_ConnectingBackHandler));
      // Pushed after the screen's own handler, so the back key reaches the empty IgnoreBackKey
      // instead of StepBack.
      m_ConnectingBackHandler = man->PushBackHandler(On(&Self::IgnoreBackKey, this));
    } else {
      m_ConnectingBackHandler = -1;
    }
    ShowPanel(m_ConnectingPanel);
    return;
  }
  // Hiding also runs when nothing is shown, as from a pop-up's button; the id is -1 then and no
  // handler is removed.
  if (man && m_ConnectingBackHandler != -1) man->RemoveBackHandler(static_cast<uint32_t>(m_ConnectingBackHandler));
  m_ConnectingBackHandler = -1;
  HidePanel(m_ConnectingPanel);
}

// ---- Checks ------------------------------------------------------------------------------------

void Q7_ForgotPasswordScreen::SetNextEnabled(bool enabled) {
  if (m_NextButton) m_NextButton->SetFlag(BaseWindow::kFlagDisabled, !enabled);
}

// Decides by m_State, not by which entry was edited, so any caller may run it at any time. A
// missing entry leaves Next disabled.
void Q7_ForgotPasswordScreen::UpdateNext() {
  if (m_State == kStateCode) {
    const Q7_TextEntry* code = GetCodeEntry();
    // Twelve characters leave Next disabled, thirteen enable it.
    SetNextEnabled(code && CharCount(code->GetText()) >= static_cast<uint32_t>(kCodeMinLength));
    return;
  }
  const Q7_TextEntry* email = GetEmailEntry();
  // No length test is needed, since a well-formed address has at least three characters. The
  // entry's own invalid look blocks Next as well.
  SetNextEnabled(email && IsWellFormedEmail(email->GetText().c_str()) && !email->HasInvalidLook());
}

// An edit that ends after its step has been left (its callback was queued before) checks the
// step that is shown now.
void Q7_ForgotPasswordScreen::OnEmailEdited() { UpdateNext(); }
void Q7_ForgotPasswordScreen::OnCodeEdited() { UpdateNext(); }

// ---- Requests ----------------------------------------------------------------------------------

ZelPtr<FrontEndCallback> Q7_ForgotPasswordScreen::MakeCompletion(void (Self::*onEnd)(int32_t)) {
  // -1 holds the place of the id: the callback has to exist before the request call that returns
  // the id, and Started fills it in.
  return Completion::Make(onEnd, this, -1);
}

bool Q7_ForgotPasswordScreen::Started(int32_t requestId, const ZelPtr<FrontEndCallback>& completion) {
  // Stored even when negative, so that a completion still on its way from an earlier request no
  // longer matches.
  m_RequestId = requestId;
  if (requestId < 0) {
    // Every request slot is taken: nothing was sent and no completion will come.
    PopUp(kConnectionLostKey);
    return false;
  }
  // The cast holds only for callbacks from MakeCompletion. The id is written after the server was
  // handed the callback, which works because completions run later from the front end's queue, not
  // inside the request call.
  if (completion) static_cast<Completion*>(completion.Get())->SetP1(requestId);
  ShowConnecting(true);
  return true;
}

void Q7_ForgotPasswordScreen::OnNext() {
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return;
  if (m_State == kStateCode) {
    const Q7_TextEntry* code = GetCodeEntry();
    // The same object goes to the server and to Started, so the id set there is the one the
    // completion reports.
    const ZelPtr<FrontEndCallback> done = MakeCompletion(&Self::OnResetPwdEnded);
    (void)Started(server->ResetPassword(code ? code->GetText().c_str() : "", done), done);
    return;
  }
  const Q7_TextEntry* email = GetEmailEntry();
  const ZelPtr<FrontEndCallback> done = MakeCompletion(&Self::OnConfCodeEnded);
  (void)Started(server->RequestConfirmationCode(email ? email->GetText().c_str() : "", done), done);
}

void Q7_ForgotPasswordScreen::OnResend() {
  const uint32_t now = Clock();
  // Tested here as well as through the disabled flag, because a press may already be queued when
  // the flag is set. A resend at 5000 sets 15000: a press at 14999 is dropped, one at 15000 is
  // sent.
  if (now < m_ResendTime) return;
  const Q7_TextEntry* email = GetEmailEntry();
  if (!email || email->GetText().IsEmpty()) {
    PopUp(kNoEmailKey);
    return;
  }
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return;
  // The completion is the one Next uses for the first code; OnConfCodeReply tells the two cases
  // apart by m_State.
  const ZelPtr<FrontEndCallback> done = MakeCompletion(&Self::OnConfCodeEnded);
  // Nothing sent (no free request slot) sets no guard: the player may try again at once.
  if (!Started(server->RequestConfirmationCode(email->GetText().c_str(), done), done)) return;
  // Only a resend starts the guard, not the first request from Next. It stays in force even if the
  // request fails later.
  m_ResendTime = now + kResendGuardMs;
  // Takes effect at once rather than at the next LogicUpdate, which keeps it up to date from then
  // on.
  if (m_ResendButton) m_ResendButton->SetFlag(BaseWindow::kFlagDisabled, true);
}

// A completion of a request that a later one has replaced is over: the later one's decides.
void Q7_ForgotPasswordScreen::OnConfCodeEnded(int32_t requestId) {
  if (requestId == m_RequestId) OnConfCodeReply();
}

void Q7_ForgotPasswordScreen::OnResetPwdEnded(int32_t requestId) {
  if (requestId == m_RequestId) OnResetPwdReply();
}

void Q7_ForgotPasswordScreen::OnConfCodeReply() {
  const ServerMan* server = ServerMan::GetInstance();
  // Without a server the result is 0, which is not kReplied, so the case ends in the
  // connection-lost pop-up.
  const int32_t result = server ? server->GetRequestResult(m_RequestId) : 0;
  const int32_t code = server ? server->GetRequestReplyCode(m_RequestId) : -1;
  ShowConnecting(false);
  SetNextEnabled(false);
  // The result is tested before the reply code, which says something only when a reply came.
  if (result != kReplied) {
    PopUp(kConnectionLostKey);
  } else if (code != kAccepted) {
    PopUp(kEmailRefusedKey);
  } else if (m_State != kStateCode) {
    m_State = kStateCode;
    RefreshForState();
  }
  // Undoes the disabling above when the shown step's text passes, so a failed request can be tried
  // again without another edit.
  UpdateNext();
}

void Q7_ForgotPasswordScreen::OnResetPwdReply() {
  const ServerMan* server = ServerMan::GetInstance();
  const int32_t result = server ? server->GetRequestResult(m_RequestId) : 0;
  const int32_t code = server ? server->GetRequestReplyCode(m_RequestId) : -1;
  ShowConnecting(false);
  SetNextEnabled(false);
  if (result != kReplied) {
    PopUp(kConnectionLostKey);
  } else if (code != kAccepted) {
    PopUp(kWrongCodeKey);
  } else {
    // Success returns without UpdateNext, as the screen is already being left. Failures go on to
    // it and stay in the code step with the typed code kept.
    Leave();
    return;
  }
  UpdateNext();
}

void Q7_ForgotPasswordScreen::PopUp(const char* messageKey) {
  // A pop-up never changes m_State, so its button brings back the step the request was sent from.
  ZelPtr<FrontEndCallback> ok = On(&Self::RefreshForState, this), none;
  FrontendMan::PopUpNotification(this, nullptr, messageKey, kOkKey, ok, nullptr, none, nullptr, nullptr, nullptr,
                                 true);
}

// ---- Leaving and going back --------------------------------------------------------------------

void Q7_ForgotPasswordScreen::RemoveBackHandlers() {
  FrontendMan* man = FrontendMan::GetInstance();
  // The connecting handler goes first, being the later one pushed. Each id becomes -1 even without
  // a front end, so a second call finds nothing to remove.
  for (int32_t* id : {&m_ConnectingBackHandler, &m_BackHandler}) {
    if (man && *id != -1) man->RemoveBackHandler(static_cast<uint32_t>(*id));
    *id = -1;
  }
}

void Q7_ForgotPasswordScreen::Leave() {
  // Taken off before the return, so that a back key pressed meanwhile can't run StepBack on a
  // screen that is being left.
  RemoveBackHandlers();
  ReturnToPreviousScreen();
}

// Leaves from either step, where Back in the code step only returns to the e-mail step.
void Q7_ForgotPasswordScreen::OnClose() { Leave(); }

void Q7_ForgotPasswordScreen::StepBack() {
  if (m_State == kStateCode) {
    // Neither the typed texts nor m_ResendTime are reset, so going back and forth does not get
    // round Resend's guard.
    m_State = kStateEmail;
    RefreshForState();
    return;
  }
  Leave();
}

// Button and key share one path, but only the key is silenced by IgnoreBackKey while the
// connecting panel shows.
void Q7_ForgotPasswordScreen::OnBackButton() { StepBack(); }
void Q7_ForgotPasswordScreen::OnBackKey() { StepBack(); }
