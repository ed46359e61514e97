/*
 * Builds the nation choice on top of the generic set-up screen and prints the result when Go is
 * pressed. Initialize lets the base make the title, slots, panel and Go button, then adds the
 * player band and sets the starting choice to the random nation. BuildContentList fills the
 * right-hand list; a tap on a cell runs OnCountrySelected with that cell's nation number. That
 * number, kept in m_Nation, is the one piece of state the handlers share, and StartGame turns it
 * into the printed line.
 */
#include "VunksVUD/Screens/Online/Q7_AsyncGlobalConquestScreen.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(Q7_AsyncGlobalConquestScreen, "Q7_AsyncGlobalConquestScreen", CLSID_Q7_AsyncGlobalConquestScreen,
                 &g_VunksVUDUnit, 0);
XEntityClass Q7_AsyncGlobalConquestScreen::s_Class(&s_Q7_AsyncGlobalConquestScreen_Record,
                                                   Q7_GenericGameScreen::StaticClass(),
                                                   &ZelFactory<Q7_AsyncGlobalConquestScreen>);

namespace {

using Self = Q7_AsyncGlobalConquestScreen;
// H places left and right edges, V top and bottom ones.
constexpr uint32_t H = kEdgeAxis_Horizontal, V = kEdgeAxis_Vertical;

// An unnamed edge gives an empty text, since the callers build a std::string from the result and a
// null pointer there would be undefined behaviour.
const char* NameOf(const EdgeId& edge) {
  const char* name = ScreenEdgeManager::GetEdgeName(edge.Get());
  return name ? name : "";
}

// 0 means no nation, or no game data to ask. Initialize then leaves Go as the base set it, and
// BuildContentList leaves no nation out.
uint32_t PlayerCountry() {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->GetPlayerCountry(false) : 0;
}

}  // namespace

Q7_AsyncGlobalConquestScreen::Q7_AsyncGlobalConquestScreen() = default;
Q7_AsyncGlobalConquestScreen::~Q7_AsyncGlobalConquestScreen() = default;

void Q7_AsyncGlobalConquestScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_AsyncGlobalConquestScreen>(CLSID_Q7_AsyncGlobalConquestScreen, kName, true);
}

// The nations' names are not among these keys, because GetCountryNameText supplies them.
void Q7_AsyncGlobalConquestScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {kTitleKey, kRandomKey, kLeaderboardsKey});
}

std::string Q7_AsyncGlobalConquestScreen::StartLine(uint32_t nation) {
  if (nation == 0) return "Start match with random nation\n";
  return "Start match with " + std::string(CommonGameData::GetCountryNameText(nation).c_str()) + "\n";
}

void Q7_AsyncGlobalConquestScreen::Initialize() {
  Q7_GenericGameScreen::Initialize();
  SetTitleText(kTitleKey, true);
  CreatePlayerBand();
  // The conquest plays with cards: the toggle shows on and cannot be changed. Only the toggle
  // is set, so that the player's own choice, written back when the screen goes, stays.
  if (Q7_IconToggleButton* toggle = GetPlayCardsToggle()) {
    toggle->SetState(1);
    toggle->SetFlag(BaseWindow::kFlagDisabled, true);
  }
  // Cell 0 is the random nation, so the marked cell agrees with the m_Nation set below.
  if (GridList* list = GetRightPanel()) {
    list->MarkSelectedById(0);
    list->SelectItemById(0);
  }
  m_Nation = 0;
  // Go needs only a nation of the player's own: the conquest plays no team of the save's.
  if (PlayerCountry() != 0)
    if (Q7_IconTextButton* go = GetGoButton()) go->SetFlag(BaseWindow::kFlagDisabled, false);
}

// Needs the base's slots, so it runs after the base Initialize. The edges come first because the
// controls refer to them by name.
void Q7_AsyncGlobalConquestScreen::CreatePlayerBand() {
  const Slot& first = GetSlot(kFirstSlot);
  const Slot& last = GetSlot(kLastSlot);
  // Copies of the names, because the edge and control structures below only receive pointers to
  // their characters.
  const std::string firstBottom = NameOf(first.bottom), lastTop = NameOf(last.top);
  const std::string firstLeft = NameOf(first.left), firstRight = NameOf(first.right);
  // The player band: the middle 40 % of the gap between the column's first and last slots.
  m_InfoTop = MakeEdge({"GCPlayerInfoTop", V, firstBottom.c_str(), firstBottom.c_str(), lastTop.c_str(), -0.3f});
  // The two offsets have opposite signs, so both edges move inwards: 30 % off either end of the
  // gap leaves 40 %. In a gap of 100 units the band is 40 high.
  m_InfoBottom = MakeEdge({"GCPlayerInfoBottom", V, lastTop.c_str(), firstBottom.c_str(), lastTop.c_str(), 0.3f});
  // The name button takes the first 75 % of the slot's width and the nationality button starts at
  // 80 %. In a slot 200 units wide they meet the gap at 150 and 160, which leaves 10 units between
  // them.
  m_PlayerRight =
      MakeEdge({"GCLocalPlayerButton_Right", H, firstLeft.c_str(), firstLeft.c_str(), firstRight.c_str(), 0.75f});
  m_NationalityLeft =
      MakeEdge({"GCNationalityButton_Left", H, firstLeft.c_str(), firstLeft.c_str(), firstRight.c_str(), 0.8f});

  ServerAccountRecord account{};
  // Without an account record no name button is made and m_LocalPlayer stays empty. The length is
  // bounded by the field's size, so a user name that fills the field needs no terminator.
  if (::GetAccountRecord(account)) {
    // The user name is the player's own text: shown as it stands.
    const XString name = TextMan::EscapeMarkup(
        XString(account.UserName, static_cast<uint32_t>(strnlen(account.UserName, sizeof account.UserName))).c_str());
    ScreenControlStruct_IconTextButton player;
    player.name = kLocalPlayerName;
    player.screenIndex = kScreenIndex_Root;
    player.SetEdges("GCPlayerInfoTop", "GCPlayerInfoBottom", firstLeft.c_str(), "GCLocalPlayerButton_Right");
    player.text = name.c_str();
    player.lookUp = 0;
    player.textSizeEdge = "SmallFont";
    player.iconGraphicId = GetAvatarLayerGraphic(static_cast<uint32_t>(FindAvatarIndex(account.Avatar[0])), 0);
    player.iconRotation = kPlayerIconRotation;
    player.colourSet = kPlayerColours;
    player.boxStyle = kPlayerBoxStyle;
    player.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnLocalPlayerButton, this);
    m_LocalPlayer = AddControl(&player);
    // The button only shows the name: its handler is empty.
    if (m_LocalPlayer) m_LocalPlayer->SetFlag(BaseWindow::kFlagDisabled, true);
  }
  // Runs whether or not the record was read, and after the last use of its fields.
  ServerMan::Wipe(&account, sizeof account);

  ScreenControlStruct_IconTextButton nationality;
  nationality.name = kNationalityName;
  nationality.screenIndex = kScreenIndex_Root;
  // From 80 % of the slot to its right edge: the last fifth of the width.
  nationality.SetEdges("GCPlayerInfoTop", "GCPlayerInfoBottom", "GCNationalityButton_Left", firstRight.c_str());
  nationality.text = "";
  nationality.lookUp = 0;
  nationality.textSizeEdge = "MediumFont";
  nationality.iconGraphicId = 0;  // kGraphicID_WIP
  nationality.iconSize = 0.9f;
  nationality.iconPlacement = 5;
  nationality.boxStyle = 1;
  nationality.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnNationalityButton, this);
  m_Nationality = AddControl(&nationality);

  // The last slot is also the lower limit the band was measured from, so this button lies below
  // the band.
  m_Leaderboards = AddIconTextButton(kLeaderboardsKey, kBoardsGraphic, kLastSlot, 1,
                                     GenericCallback::ZeroParam<Self>::Make(&Self::OnConquestLeaderboards, this), true);
}

uint32_t Q7_AsyncGlobalConquestScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericGameScreen::LogicUpdate(timeMs);
  // The base's own return value is dropped.
  return 20;
}

void Q7_AsyncGlobalConquestScreen::CleanUp() {
  // The three references are let go before the base clean-up. m_Nation is left as it is, since
  // Initialize sets it again.
  m_LocalPlayer.Reset();
  m_Nationality.Reset();
  m_Leaderboards.Reset();
  Q7_GenericGameScreen::CleanUp();
}

// Makes the random cell and then one cell per nation, leaving out the player's own: 21 cells
// without a known nation, otherwise 20. Ids are nation numbers, not positions. With own nation 5,
// the cell at position 5 has id 6, which is why selection elsewhere goes by id.
void Q7_AsyncGlobalConquestScreen::BuildContentList() {
  GridList* list = GetRightPanel();
  if (!list) return;
  const uint32_t own = PlayerCountry();
  const std::string random = LookUp(kRandomKey);
  for (uint32_t n = 0; n <= kNations; ++n) {
    if (n != 0 && n == own) continue;
    // The names come from the language file, already translated: no second look-up.
    const XString text = n == 0 ? XString(random.empty() ? kRandomKey : random.c_str())
                                : CommonGameData::GetCountryNameText(n);
    // The cell borrows the characters of text, which lives until CreateItem has run.
    GridItemStruct_IconText cell;
    cell.name = kCellName;
    cell.itemId = n;
    cell.text = text.c_str();
    cell.lookUp = 0;
    cell.textSizeEdge = "SmallFont";
    cell.placement = 0;
    cell.iconGraphicId = 0;
    // The nation number is bound into the callback, so one handler serves every cell.
    cell.tapCallback = GenericCallback::OneParam<Self, uint32_t>::Make(&Self::OnCountrySelected, this, n);
    (void)list->CreateItem(&cell, GridList::kAppend);
  }
}

void Q7_AsyncGlobalConquestScreen::OnCountrySelected(uint32_t nation) {
  if (GridList* list = GetRightPanel()) {
    list->MarkSelectedById(nation);
    list->SelectItemById(nation);
  }
  // Stored even when there is no list to mark, because StartGame reads this number and not the
  // list's selection.
  m_Nation = nation;
}

void Q7_AsyncGlobalConquestScreen::StartGame() {
  // The name is an argument, never the format.
  std::fputs(StartLine(m_Nation).c_str(), stdout);
  // Standard output may be buffered; the flush sends the line out at once.
  std::fflush(stdout);
}

// Goes by screen name and class id, so this code does not depend on the leaderboard's class.
void Q7_AsyncGlobalConquestScreen::OnConquestLeaderboards() {
  OnlineScreenParts::PushScreenIfBuilt(kBoardScreenName, CLSID_Q7_GCleaderboardScreen);
}
