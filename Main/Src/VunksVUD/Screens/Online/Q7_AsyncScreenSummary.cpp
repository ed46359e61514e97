// The games screen's offer after a finished match: a modal panel with the result for the player,
// the last opponent's name, avatar and creature, and a button each to block the opponent or add
// them as a friend. It comes once per finished match, after the previous games and both friends
// lists have arrived, and never for an opponent who already is a friend.
#include <cstring>
#include <vector>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "XBase/XRandom.h"

namespace {

using Self = Q7_AsyncScreen;

constexpr const char* kPanelName = "GameSummeryPanel";
// The three outcomes of a match; ShowGameSummaryPanel picks exactly one of them for the title.
constexpr const char* kWonKey = "FEText.YouJustWon";
constexpr const char* kLostKey = "FEText.YouJustLost";
constexpr const char* kDrawnKey = "FEText.YouJustDrawn";
constexpr const char* kBlockUserKey = "FEText.BlockUser";
constexpr const char* kAddFriendKey = "FEText.AddFriend";
constexpr uint32_t kTextColourSet = 2;  // kColourSet_TextButton
constexpr uint32_t kIconColourSet = 9;  // kColourSet_StandardIcon
// A match summary is two halves of this size laid end to end, one for each player, so adding it to
// an offset in the first half reaches the same field of the second.
constexpr size_t kHalfBytes = TurnBasedMatchHelper::kSummaryTeamBytes;

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

// Reads a text field of fixed size. The field may be filled to its last byte without a terminating
// zero, so the length is bounded by the field: in a 16-byte field, 5 characters and a zero give a
// length of 5, and 16 characters without a zero give 16.
XString Field(const char* text, size_t bytes) { return XString(text, static_cast<uint32_t>(strnlen(text, bytes))); }
XString Field(const uint8_t* text, size_t bytes) { return Field(reinterpret_cast<const char*>(text), bytes); }

// Whether the team name id is that of one of the player's saved teams.
bool IsSavedTeam(const XString& teamNameId) {
  // An empty id never matches, not even a saved team whose own id is empty; otherwise a half
  // without a team would count as the player's.
  if (teamNameId.IsEmpty()) return false;
  const CommonGameData* data = CommonGameData::GetInstance();
  // Without the game data or a save no team can be matched, so both halves look foreign and
  // OpponentHalf falls back to the second one.
  const SaveGameData* save = data ? const_cast<CommonGameData*>(data)->ReadSaveGameData() : nullptr;
  if (!save) return false;
  for (uint32_t i = 0; i < save->m_Team.GetCount(); ++i) {
    // An element that cannot be had as a TeamData is passed over, and the search goes on with the
    // next.
    const TeamData* team = DataElement<TeamData>(save->m_Team, i);
    if (team && team->GetTeamNameId() == teamNameId) return true;
  }
  return false;
}

// The half of the summary that is the opponent's: the one whose team is not one of the player's
// saved teams; player 2's when that does not tell them apart.
const uint8_t* OpponentHalf(const uint8_t* summary) {
  // The team name id takes 38 bytes from offset 116 of each half.
  const bool firstMine = IsSavedTeam(Field(summary + 116, 38));
  const bool secondMine = IsSavedTeam(Field(summary + kHalfBytes + 116, 38));
  // The first half is the opponent's only when the second team alone is a saved one. The other
  // three cases, first alone, both or neither, give the second half. The result points into the
  // given summary and is valid only as long as that is.
  return firstMine != secondMine && secondMine ? summary : summary + kHalfBytes;
}

// The named edges of the panel, held while its controls are made (the controls then hold those
// they are bound to).
class PanelEdges {
 public:
  void Add(const char* name, const char* base, const char* from, const char* to, float fraction, uint32_t axis) {
    // The new edge lies the given fraction of the distance between two edges away from its base.
    // Keeping the returned id holds the edge until this object goes out of scope.
    m_Held.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis));
  }

 private:
  std::vector<EdgeId> m_Held;
};

// Fills in what every control of the panel needs. The panel's index goes into screenIndex, which
// ties the control to the panel and not to the screen itself.
void Place(BaseScreenControlStruct& desc, int32_t panel, const char* name, const char* top, const char* bottom,
           const char* left, const char* right) {
  desc.name = name;
  desc.screenIndex = panel;
  desc.SetEdges(top, bottom, left, right);
}

}  // namespace

void Q7_AsyncScreen::CollectSummaryTextKeys(std::vector<std::string>& keys) {
  // A text key that the panel begins to use has to be added here as well, because this list is
  // built separately from the controls.
  for (const char* key : {kWonKey, kLostKey, kDrawnKey, kBlockUserKey, kAddFriendKey}) keys.emplace_back(key);
}

// Runs in three stages: it decides whether there is an opponent to offer, makes the panel with its
// edges and controls, and shows it last, when all its controls have been added. The early returns
// before the panel is added leave nothing to undo.
void Q7_AsyncScreen::ShowGameSummaryPanel() {
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  const ServerMan* server = ServerMan::GetInstance();
  const PreviousGamesList* list = nullptr;
  // An error in the friends lists ends this too, since the friend and blocked tests below would
  // then rest on incomplete lists.
  if (!friends || friends->GetErrorState() != 0 || !server || !server->GetPreviousGames(&list) || !list ||
      list->count <= 0)
    return;
  // Only the first entry of the list is looked at, and the count test above makes sure that it
  // exists.
  const PreviousGameEntry& entry = list->entries[0];
  // This one id serves the friend test, the blocked test and the callbacks of both buttons.
  const XString opponent = Field(entry.player2Guid, kGameGuidBytes);
  if (friends->IsFriend(opponent.c_str())) return;

  // The panel over slot 0, a little narrower.
  using Edges = ScreenEdgeManager;
  const Slot& slot = GetSlot(0);
  // The names are kept in local strings because the pointers taken from them below are used until
  // the last edge and control are made.
  const XString slotTop(Edges::GetEdgeName(slot.top.Get())), slotBottom(Edges::GetEdgeName(slot.bottom.Get()));
  const XString slotLeft(Edges::GetEdgeName(slot.left.Get())), slotRight(Edges::GetEdgeName(slot.right.Get()));
  PanelEdges edges;
  constexpr uint32_t kH = kEdgeAxis_Horizontal, kV = kEdgeAxis_Vertical;
  // Both sides move inwards by 8 percent of the slot's width, so the panel keeps 84 percent of it.
  edges.Add("PanelLeft", slotLeft.c_str(), slotLeft.c_str(), slotRight.c_str(), 0.08f, kH);
  edges.Add("PanelRight", slotRight.c_str(), slotLeft.c_str(), slotRight.c_str(), -0.08f, kH);

  BasePanelStruct record;
  record.name = kPanelName;
  record.SetSides(slotTop.c_str(), slotBottom.c_str(), "PanelLeft", "PanelRight", slotLeft.c_str());
  record.transitionMs = 0;
  record.modal = 1;
  record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = 0;
  record.fadeColour[3] = 230;
  record.boxStyle = 3;
  // OnSummaryClose only hides the panel; this flag asks for its removal at that moment.
  record.removeWhenHidden = 1;
  m_SummaryPanelIndex = AddPanelToScreen<BasePanel>(record);
  // The controls below all carry this index, so without a panel none of them is made.
  if (m_SummaryPanelIndex == kScreenIndex_None) return;

  const char* top = slotTop.c_str();
  const char* bottom = slotBottom.c_str();
  const char* left = "PanelLeft";
  const char* right = "PanelRight";
  // Each edge is added after the edges it is measured from, so a new one has to come below its
  // base. On the vertical axis a positive fraction goes up. The close button starts 0.045 of the
  // screen height above the panel's top and ends 0.09 lower, which centres it on that edge.
  edges.Add("closeButtonTop", top, "TOP", "BOTTOM", 0.045f, kV);
  edges.Add("closeButtonBot", "closeButtonTop", "TOP", "BOTTOM", -0.09f, kV);
  // The horizontal offset is also measured from TOP to BOTTOM, in screen heights and not widths,
  // so the button is 0.09 by 0.09 and stays square at any aspect ratio.
  edges.Add("CloseButtonLeft", left, "TOP", "BOTTOM", -0.045f, kH);
  edges.Add("closeButtonRight", "CloseButtonLeft", "TOP", "BOTTOM", 0.09f, kH);
  edges.Add("panelTitleTop", top, "TOP", "BOTTOM", -0.05f, kV);
  edges.Add("panelTitleBottom", "panelTitleTop", "TOP", "BOTTOM", -0.05f, kV);
  edges.Add("panelLeftTextBox", "closeButtonRight", "TOP", "BOTTOM", 0.0125f, kH);
  edges.Add("panelRightTextBox", right, "TOP", "BOTTOM", -0.1f, kH);
  edges.Add("userNameBotEdge", "panelTitleBottom", "TOP", "BOTTOM", -0.24f, kV);
  edges.Add("userNameLeft", left, "TOP", "BOTTOM", 0.1f, kH);
  // The middle of the panel, from which the two lower buttons keep a gap: block spans 0.01 to 0.49
  // of the panel's width and add friend 0.51 to 0.99.
  edges.Add("panelCenterVert", left, left, right, 0.5f, kH);
  edges.Add("panelCancelLeft", left, left, right, 0.01f, kH);
  edges.Add("panelCanceRight", "panelCenterVert", left, right, -0.01f, kH);
  // The button row reaches a tenth of the panel's height above its bottom edge and as far below
  // it, so the buttons straddle that edge.
  edges.Add("panelCancelTop", bottom, top, bottom, 0.1f, kV);
  edges.Add("panelCancelBottom", bottom, top, bottom, -0.1f, kV);
  edges.Add("panelAcceptLeft", "panelCenterVert", left, right, 0.01f, kH);
  edges.Add("panelAcceptRight", right, left, right, -0.01f, kH);
  edges.Add("centerHorizontal", "LEFT", "LEFT", "RIGHT", 0.5f, kH);
  edges.Add("rankTextLeft", "centerHorizontal", "TOP", "BOTTOM", -0.165f, kH);
  // Half way down from the name to the button row. The avatar and the creature both hang from this
  // line, so they stay level with each other when the panel's height changes.
  edges.Add("avatarVertCentre", "userNameBotEdge", "userNameBotEdge", "panelCancelTop", -0.5f, kV);
  edges.Add("avatarTop", "avatarVertCentre", "TOP", "BOTTOM", 0.075f, kV);
  edges.Add("avatarBot", "avatarTop", "TOP", "BOTTOM", 0.15f, kV);
  edges.Add("avatarHorizCentre", left, left, "rankTextLeft", 0.9f, kH);
  edges.Add("avatarRight", "avatarHorizCentre", "TOP", "BOTTOM", 0.075f, kH);
  // The creature's box is a square of 0.25 screen heights, placed from the right side inwards.
  // Vertically it starts 0.125 above the common centre line and ends 0.125 below it.
  edges.Add("vunkRight", right, "TOP", "BOTTOM", -0.072f, kH);
  edges.Add("vunkLeft", "vunkRight", "TOP", "BOTTOM", -0.25f, kH);
  edges.Add("vunkTop", "avatarVertCentre", "TOP", "BOTTOM", 0.125f, kV);
  edges.Add("vunkBot", "vunkTop", "TOP", "BOTTOM", -0.25f, kV);

  const int32_t panel = m_SummaryPanelIndex;
  // Sets what all the panel's texts share; justification, box style and callback are left to the
  // caller. With isKey false the text is shown literally, which the opponent's name needs.
  auto text = [panel](ScreenControlStruct_StaticText& desc, const char* name, const char* t, const char* b,
                      const char* l, const char* r, const char* shown, bool isKey) {
    Place(desc, panel, name, t, b, l, r);
    desc.text = shown;
    desc.lookUp = isKey ? 1 : 0;
    desc.colourSet = kTextColourSet;
    desc.sceneBin = 27;
    desc.textSizeEdge = "SmallFont";
  };

  ScreenControlStruct_StaticGraphic close;
  Place(close, panel, "closeButtonGraphic", "closeButtonTop", "closeButtonBot", "CloseButtonLeft", "closeButtonRight");
  // The control description holds only a pointer to this array, so the array has to outlive the
  // AddControl call.
  const int32_t cross[1] = {kCrossGraphic};
  close.graphicIds = cross;
  close.graphicCount = 1;
  close.alignment = 0;
  close.colourSet = kIconColourSet;
  close.sceneBin = 32;
  close.callback = On(&Self::OnSummaryClose, this);
  (void)AddControl(&close);

  // The result for the player by the winner's GUID; none won a draw.
  const XString winner = Field(entry.player1Guid, kGameGuidBytes);
  // The test for an empty id comes first, so that a draw is never taken for a loss: an id that is
  // there but is not the player's own means that the other side won.
  const char* result = winner.IsEmpty() ? kDrawnKey : IsUserGuid(winner.c_str()) ? kWonKey : kLostKey;
  ScreenControlStruct_StaticText title;
  text(title, "SearchPanelTitle", "panelTitleTop", "panelTitleBottom", "panelLeftTextBox", "panelRightTextBox", result,
       true);
  title.justification = 4;
  (void)AddControl(&title);

  // The opponent's name is their own text: shown as it stands, never as a key.
  const XString name = Q7_AsyncMatchSettingsScreen::ShownName(Field(entry.userName, kGameUserNameBytes).c_str());
  ScreenControlStruct_StaticText nameText;
  // The description points into the local name string, which has to stay alive until AddControl
  // has run.
  text(nameText, "SearchPanelTitle", "panelTitleBottom", "userNameBotEdge", "userNameLeft", "panelRightTextBox",
       name.c_str(), false);
  nameText.justification = 0;
  (void)AddControl(&nameText);

  ScreenControlStruct_StaticText block;
  text(block, "NewStylePanelCancel", "panelCancelTop", "panelCancelBottom", "panelCancelLeft", "panelCanceRight",
       kBlockUserKey, true);
  block.justification = 0;
  block.boxStyle = 8;
  // The id is bound into the callback, so the handler does not have to look it up in the games
  // list again, whose first entry may be another match by then.
  block.callback = FE::Bind1P(&Self::OnSummaryBlockUser, this, opponent);
  m_SummaryBlockButton = AddControl(&block);
  // Someone who is blocked already cannot be blocked again, but can still be added as a friend.
  if (m_SummaryBlockButton && friends->IsBlocked(opponent.c_str()))
    m_SummaryBlockButton->SetFlag(BaseWindow::kFlagDisabled, true);

  ScreenControlStruct_StaticText add;
  text(add, "RulesPanelAccept", "panelCancelTop", "panelCancelBottom", "panelAcceptLeft", "panelAcceptRight",
       kAddFriendKey, true);
  add.justification = 0;
  add.boxStyle = 8;
  add.callback = FE::Bind1P(&Self::OnSummaryAddFriend, this, opponent);
  m_SummaryAddFriendButton = AddControl(&add);
  // A friend never gets this far, so the button always starts out enabled.
  if (m_SummaryAddFriendButton) m_SummaryAddFriendButton->SetFlag(BaseWindow::kFlagDisabled, false);

  // An avatar id the table lacks gives index -1: the table's no-avatar pictures.
  const uint32_t row = static_cast<uint32_t>(FindAvatarIndex(entry.avatar[0]));
  ScreenControlStruct_Avatar avatar;
  Place(avatar, panel, "Avatar", "avatarTop", "avatarBot", "closeButtonRight", "avatarRight");
  SetAvatarLayers(avatar, row);
  avatar.sceneBin = 30;
  avatar.rotation = 0.45f;
  avatar.boxStyle = 2;
  const ZelPtr<BaseWindow> madeAvatar = AddControl(&avatar);
  // The member becomes null when the control was not made or is of another type, so its users have
  // to test it.
  m_SummaryAvatar = ZelPtr<Q7_AvatarIcon>(dynamic_cast<Q7_AvatarIcon*>(madeAvatar.Get()));

  // The opponent's creature in their own accessories; its class is only for show, from the
  // local generator.
  const uint8_t* half = OpponentHalf(entry.block);
  // Three neighbouring fields of 16 bytes each, at offsets 32, 48 and 64 of the opponent's half.
  const XString hat = Field(half + 32, 16), glasses = Field(half + 48, 16), moustache = Field(half + 64, 16);
  // ValidateTeamLook takes its arguments by reference and may change them, so it works on copies.
  // Its return value is ignored: whatever it leaves in the copies is shown. The skin goes in
  // empty, and the preview below is given none.
  XString checkedHat = hat, checkedGlasses = glasses, checkedMoustache = moustache, noSkin;
  uint8_t anyClass = 0;
  (void)ValidateTeamLook(checkedHat, checkedGlasses, checkedMoustache, noSkin, anyClass);
  ScreenControlStruct_Vunk vunk;
  Place(vunk, panel, "vunkAvartar", "vunkTop", "vunkBot", "vunkLeft", "vunkRight");
  vunk.sceneBin = 32;
  vunk.shown = 1;
  // The remainder keeps the class between 0 and 3.
  vunk.vunkClass = ZelLocalRand() % 4;
  // These pointers belong to the local copies, which live until the control has been made.
  vunk.accessories[0] = checkedHat.c_str();
  vunk.accessories[1] = checkedGlasses.c_str();
  vunk.accessories[2] = checkedMoustache.c_str();
  vunk.accessories[3] = nullptr;
  const ZelPtr<BaseWindow> madeVunk = AddControl(&vunk);
  m_SummaryVunkPreview = ZelPtr<Q7_VunkControl>(dynamic_cast<Q7_VunkControl*>(madeVunk.Get()));

  (void)ShowPanel(m_SummaryPanelIndex, false);
}

void Q7_AsyncScreen::OnSummaryClose() { (void)HidePanel(m_SummaryPanelIndex); }

void Q7_AsyncScreen::OnSummaryBlockUser(XString guid) {
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends || friends->GetErrorState() != 0) return;
  // Nothing changes on the panel yet: the buttons switch only when OnSummaryUserBlocked is called
  // and finds no error.
  friends->BlockPlayer(guid.c_str(), On(&Self::OnSummaryUserBlocked, this));
}

void Q7_AsyncScreen::OnSummaryAddFriend(XString guid) {
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance())
    friends->AddFriend(guid.c_str(), On(&Self::OnSummaryFriendAdded, this));
}

// After a success the two buttons trade places: add friend is disabled and block becomes usable,
// even if the player was blocked before. On an error both stay as they are, so the player can try
// again.
void Q7_AsyncScreen::OnSummaryFriendAdded() {
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends || friends->GetErrorState() != 0) return;
  if (m_SummaryAddFriendButton) m_SummaryAddFriendButton->SetFlag(BaseWindow::kFlagDisabled, true);
  if (m_SummaryBlockButton) m_SummaryBlockButton->SetFlag(BaseWindow::kFlagDisabled, false);
}

// The mirror image of OnSummaryFriendAdded: after a successful block only add friend is left
// usable, so the player can change their mind without leaving the panel.
void Q7_AsyncScreen::OnSummaryUserBlocked() {
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends || friends->GetErrorState() != 0) return;
  if (m_SummaryBlockButton) m_SummaryBlockButton->SetFlag(BaseWindow::kFlagDisabled, true);
  if (m_SummaryAddFriendButton) m_SummaryAddFriendButton->SetFlag(BaseWindow::kFlagDisabled, false);
}
