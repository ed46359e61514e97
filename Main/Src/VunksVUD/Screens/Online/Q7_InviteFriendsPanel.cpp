/*
 * A panel for one contact that slides in over its parent screen, showing the contact's name above
 * four actions. Create lays out the sliding edges, Setup takes the contact's id and name from the
 * record, and CreateControls builds the windows on the parent screen. Inviting hands the id to the
 * match settings panel; the other three actions go through StartChange to the friends service,
 * whose completion closes the panel. m_Watch spans that wait: StartChange begins it, LogicUpdate
 * updates it, and closing or CleanUp ends it.
 */
#include "VunksVUD/Screens/Online/Q7_InviteFriendsPanel.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/SetupScreens/Q7_MatchSettingsPanel.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(Q7_InviteFriendsPanel, "Q7_InviteFriendsPanel", CLSID_Q7_InviteFriendsPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_InviteFriendsPanel::s_Class(&s_Q7_InviteFriendsPanel_Record, BasePanel::StaticClass(),
                                            &ZelFactory<Q7_InviteFriendsPanel>);

namespace {

using Self = Q7_InviteFriendsPanel;
using TeamEditor::kHorizontal;
using TeamEditor::kVertical;
using TeamEditor::Relative;

constexpr const char* kFont = "MediumFont";
constexpr int32_t kCloseGraphic = 53;    // kGraphicID_CloseButton
constexpr int32_t kPictureGraphic = 0;   // kGraphicID_WIP
constexpr uint8_t kCloseLayer = 32, kPictureLayer = 30, kTextLayer = 29;
constexpr uint32_t kTextBoxStyle = 6;

using OnlineScreenParts::AspectRelative;

// A static text of the panel, its text shown as given (keys were looked up already).
ScreenControlStruct_StaticText PanelText(const char* name, int32_t screenIndex, const char* text, const char* top,
                                         const char* bottom, const char* left, const char* right) {
  ScreenControlStruct_StaticText t;
  t.name = name;
  t.screenIndex = screenIndex;
  t.text = text;
  // No lookup: callers pass finished text, and a contact's name that happened to equal a key must
  // not be translated.
  t.lookUp = 0;
  t.textSizeEdge = kFont;
  t.sceneBin = kTextLayer;
  t.justification = 0;
  t.boxStyle = kTextBoxStyle;
  t.SetEdges(top, bottom, left, right);
  return t;
}

}  // namespace

Q7_InviteFriendsPanel::Q7_InviteFriendsPanel() = default;

Q7_InviteFriendsPanel::~Q7_InviteFriendsPanel() = default;

// Returns an empty pointer for a null record or one of another panel type. The edges are made
// first because the record refers to them by name; the new panel then takes them over, and if none
// was made they are dropped on return.
ZelPtr<Q7_InviteFriendsPanel> Q7_InviteFriendsPanel::Create(BasePanelStruct* record) {
  if (!record || !record->IsOfType(kPanel_InviteFriend)) return {};
  std::vector<EdgeId> edges;
  // The bottom edge slides: hidden on "TOP_OFF", shown 0.95 screen heights below it.
  edges.push_back(Relative(kBottomEdge, "TOP_OFF", "TOP", "BOTTOM", -0.95f, kVertical, 0.0f));
  // The top hangs 0.9 screen heights above the bottom edge, so moving that one edge slides the
  // whole panel. Shown, it reaches from 0.05 to 0.95 screen heights below "TOP_OFF".
  edges.push_back(Relative(kTopEdge, kBottomEdge, "TOP", "BOTTOM", 0.9f, kVertical));
  // A quarter of the screen is left free on each side, so the panel is half the screen wide.
  edges.push_back(Relative(kLeftEdge, "LEFT", "LEFT", "RIGHT", 0.25f, kHorizontal));
  edges.push_back(Relative(kRightEdge, "RIGHT", "LEFT", "RIGHT", -0.25f, kHorizontal));
  // The bottom edge is passed twice: as a side, and last as the edge that slides.
  record->SetSides(kTopEdge, kBottomEdge, kLeftEdge, kRightEdge, kBottomEdge);
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_Q7_InviteFriendsPanel, kPanel_InviteFriend, *record);
  if (panel) panel->m_Edges = std::move(edges);
  return panel;
}

// Fails for a record that is not an invite record, or when the base's setup fails; the contact is
// stored only after both checks. A null id or name becomes an empty one.
ZelResult Q7_InviteFriendsPanel::Setup(const BasePanelStruct& record) {
  const auto* invite = dynamic_cast<const PanelStruct_InviteFriend*>(&record);
  if (!invite || !invite->IsOfType(kPanel_InviteFriend)) return ZEL_E_FAIL;
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  m_ContactGuid = invite->contactGuid ? invite->contactGuid : "";
  m_ContactName = invite->contactName ? invite->contactName : "";
  return ZEL_OK;
}

void Q7_InviteFriendsPanel::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTitleKey, kInviteKey, kAddKey, kRemoveKey, kBlockKey}) keys.emplace_back(key);
  // The failure message of a friends change can appear over this panel, so its two keys are
  // collected along with the panel's own.
  keys.emplace_back(FriendsActionWatch::kFailedMessageKey);
  keys.emplace_back(FriendsActionWatch::kFailedButtonKey);
}

void Q7_InviteFriendsPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  // Without a parent screen there is nothing to add controls to, and m_Actions stays empty.
  if (!screen) return;
  const char *top = kTopEdge, *bottom = kBottomEdge, *left = kLeftEdge, *right = kRightEdge;
  // Fractions of the panel's height (top to bottom) or of the screen's (TOP to BOTTOM).
  Keep(Relative("buttonRightInvite", left, top, bottom, m_CloseButtonSize, kHorizontal));
  Keep(Relative("buttonBottomInvite", top, top, bottom, -m_CloseButtonSize, kVertical));
  // Moves out past the panel's sides by the same amount left and right; the picture, the name and
  // the action rows are wider than the panel by that much.
  Keep(AspectRelative("overHangLeft2", left, "TOP", "BOTTOM", -m_Overhang, kHorizontal));
  Keep(AspectRelative("overHangRight2", right, "TOP", "BOTTOM", m_Overhang, kHorizontal));
  Keep(Relative("TitleTopInvite", top, "TOP", "BOTTOM", -0.0125f, kVertical));
  Keep(Relative("TitleBottomInvite", "TitleTopInvite", "TOP", "BOTTOM", -0.08f, kVertical));
  // Negative fractions go down. These are fractions of the panel's height, itself 0.9 of the
  // screen's, so the picture takes 0.4 * 0.9 = 0.36 screen heights.
  Keep(Relative("profilePicBottom", "TitleBottomInvite", top, bottom, -0.4f, kVertical));
  Keep(Relative("userNameBot", "profilePicBottom", top, bottom, -m_RowHeight, kVertical));
  // The action rows stack downwards below the name, a gap above each.
  static constexpr const char* kRows[kActionCount][2] = {{"inviteTogameTop", "inviteTogameBot"},
                                                         {"addToFriendsTop", "addToFriendsBot"},
                                                         {"removeFriendTop", "removeFriendBot"},
                                                         {"addToBlockTop", "addToBlockBot"}};
  const char* above = "userNameBot";
  // Each pass hangs a row under the previous bottom edge. With height H and gap G, the third row
  // starts 2 * (H + G) + G below the name, so a changed height or gap moves the rows beneath it
  // too.
  for (const auto& row : kRows) {
    Keep(Relative(row[0], above, top, bottom, -m_RowGap, kVertical));
    Keep(Relative(row[1], row[0], top, bottom, -m_RowHeight, kVertical));
    above = row[1];
  }

  const int32_t index = GetScreenIndex();
  // Static, because the record takes a pointer to the list.
  static const int32_t kCloseFrames[] = {kCloseGraphic};
  ScreenControlStruct_StaticGraphic close;
  close.name = "CloseButton";
  close.screenIndex = index;
  close.graphicIds = kCloseFrames;
  close.graphicCount = 1;
  close.sceneBin = kCloseLayer;
  close.SetEdges(top, "buttonBottomInvite", left, "buttonRightInvite");
  close.callback = GenericCallback::ZeroParam<Self>::Make(&Self::CloseInviteFriendsPanel, this);
  close.shown = 1;
  screen->AddControl(&close);

  // Resolved here since PanelText turns lookup off. The string stays a named local because the
  // record is given its characters, which must last until AddControl.
  const XString title = ControlParts::ResolveText(kTitleKey, true);
  ScreenControlStruct_StaticText titleText =
      PanelText("titleButton", index, title.c_str(), "TitleTopInvite", "TitleBottomInvite", left, right);
  screen->AddControl(&titleText);

  static const int32_t kPictureFrames[] = {kPictureGraphic};
  ScreenControlStruct_StaticGraphic picture;
  picture.name = "userPic";
  picture.screenIndex = index;
  picture.graphicIds = kPictureFrames;
  picture.graphicCount = 1;
  picture.sceneBin = kPictureLayer;
  picture.SetEdges("TitleBottomInvite", "profilePicBottom", "overHangLeft2", "overHangRight2");
  picture.shown = 1;
  screen->AddControl(&picture);

  // The contact's name is another player's text: never a key, its markup escaped.
  const XString name = Q7_Contact_GridItem::ShownName(m_ContactName.c_str());
  ScreenControlStruct_StaticText nameText =
      PanelText("userNameText", index, name.c_str(), "profilePicBottom", "userNameBot", "overHangLeft2", "overHangRight2");
  screen->AddControl(&nameText);

  // The three buttons above the block button share one window name; the panel has no keyboard
  // navigation of its own, so the names only tell the windows apart from the rest.
  struct Button {
    const char* name;
    const char* key;
    void (Self::*press)();
  };
  static constexpr Button kButtons[kActionCount] = {{"inviteToGame", kInviteKey, &Self::OnInviteToGame},
                                                    {"inviteToGame", kAddKey, &Self::OnAddToFriends},
                                                    {"inviteToGame", kRemoveKey, &Self::OnRemoveFromFriends},
                                                    {"block", kBlockKey, &Self::OnAddToBlockList}};
  // One index picks the button's text and handler, its row in kRows and its slot in m_Actions, so
  // the two tables must keep the same order.
  for (uint32_t i = 0; i < kActionCount; ++i) {
    const XString text = ControlParts::ResolveText(kButtons[i].key, true);
    ScreenControlStruct_StaticText button = PanelText(kButtons[i].name, index, text.c_str(), kRows[i][0], kRows[i][1],
                                                      "overHangLeft2", "overHangRight2");
    button.callback = GenericCallback::ZeroParam<Self>::Make(kButtons[i].press, this);
    m_Actions[i] = screen->AddControl(&button);
  }
}

uint32_t Q7_InviteFriendsPanel::LogicUpdate(uint32_t timeMs) {
  const uint32_t next = BasePanel::LogicUpdate(timeMs);
  // Runs on each logic update, with the parent screen at hand for the watch to work on.
  m_Watch.Update(GetParentScreen());
  return next;
}

void Q7_InviteFriendsPanel::CleanUp() {
  // The watch was given the action windows as plain pointers, so it ends before the references to
  // them are dropped.
  m_Watch.End();
  for (ZelPtr<BaseWindow>& action : m_Actions) action.Reset();
  m_Edges.clear();
  BasePanel::CleanUp();
}

// Serves both the close button and the completion of a friends change. The wait is finished first,
// and that happens even when there is no parent screen left to hide the panel on.
void Q7_InviteFriendsPanel::CloseInviteFriendsPanel() {
  m_Watch.Finish();
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
}

// Does nothing while a friends change is running. The invitation goes by the contact's id, not by
// the shown name.
void Q7_InviteFriendsPanel::OnInviteToGame() {
  if (m_Watch.IsWaiting()) return;
  Q7_MatchSettingsPanel::OpenInvitation(GetParentScreen(), m_ContactGuid.c_str());
}

void Q7_InviteFriendsPanel::OnAddToFriends() { StartChange(&Q7_FriendsMan::AddFriend); }
void Q7_InviteFriendsPanel::OnRemoveFromFriends() { StartChange(&Q7_FriendsMan::RemoveFriend); }
void Q7_InviteFriendsPanel::OnAddToBlockList() { StartChange(&Q7_FriendsMan::BlockPlayer); }

// The three friends actions differ only in the service method passed in here; the guards, the wait
// and the completion are shared.
void Q7_InviteFriendsPanel::StartChange(void (Q7_FriendsMan::*change)(const char*, const ZelPtr<FrontEndCallback>&)) {
  // One friends change at a time, and none while other online work holds the service.
  if (m_Watch.IsWaiting() || OnlineScreenParts::IsMatchRequestBlocked()) return;
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  // Must come before Begin: without a service no completion would arrive to finish the wait.
  if (!friends) return;
  // The wait begins before the service is called, so a completion that arrives during the call
  // finds it already running. The invite button is handed over too, although it starts no friends
  // change.
  m_Watch.Begin({m_Actions[kInvite].Get(), m_Actions[kAdd].Get(), m_Actions[kRemove].Get(), m_Actions[kBlock].Get()});
  (friends->*change)(m_ContactGuid.c_str(),
                     GenericCallback::ZeroParam<Self>::Make(&Self::CloseInviteFriendsPanel, this));
}
