/*
 * Shows the player's running turn-based matches and the details of the chosen one, with buttons to
 * play, nudge, refuse or give it up. Initialize builds the controls and, for a logged-in user,
 * GetAndUpdateGames enters a busy state and requests the list; the reply passes through
 * OnListReply to GamesListUpdated. OnViewGameButton finds the chosen match in ServerMan's list and
 * ShowGameDetails fills the rows, ending with CheckValidity, which may take buttons away again.
 * LogicUpdate runs the countdowns, refreshes the list and sets Go's disabled flag. Handlers and
 * countdowns share the selected game's id, the opponent's name and the seconds left.
 */
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/RequestAppVersion.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/AsyncGamesPanel.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_NetworkIcon.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/OptionsPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(Q7_AsyncScreen, "Q7_AsyncScreen", CLSID_Q7_AsyncScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_AsyncScreen::s_Class(&s_Q7_AsyncScreen_Record, Q7_GenericScreen::StaticClass(),
                                     &ZelFactory<Q7_AsyncScreen>);

// Static, so the tilts are shared between instances and drawn anew whenever a screen is
// constructed.
float Q7_AsyncScreen::s_TiltIndex[Q7_AsyncScreen::kTiltCount] = {};

namespace {

using Self = Q7_AsyncScreen;
constexpr uint32_t kVertical = kEdgeAxis_Vertical, kHorizontal = kEdgeAxis_Horizontal;
constexpr uint8_t kTextLayer = 30, kNudgeLayer = 30, kCrossLayer = 32, kAvatarLayer = 30;
constexpr const char* kFont = "SmallFont";
constexpr const char* kSecondFont = "TinyFont";
// What the detail rows show until the details are cleared.
constexpr const char* kPlaceholder = "-";

// A diagnostic line on standard output, naming the step.
void Trace(const char* line) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  // Flushed line by line, so the trace still ends at the last step reached if the program stops
  // abruptly.
  std::fflush(stdout);
}

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

// A text field of the server's record, up to its zero byte or its end.
XString Field(const char* text, size_t size) { return XString(text, static_cast<uint32_t>(strnlen(text, size))); }

// A count of seconds from the server, kept to what a count may be.
int32_t ClampSeconds(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, Q7_AsyncScreen::kMaxServerSeconds));
}

// A decimal text of at most size bytes as a count of seconds: text that is no number reads 0.
int32_t ReadSeconds(const char* text, size_t size) {
  if (!text) return 0;
  // The field need not end in a zero byte: strnlen stops at size, and the loops below stop at
  // length.
  const size_t length = strnlen(text, size);
  size_t at = 0;
  bool negative = false;
  if (at < length && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  // Covers an empty text, a lone sign and a text that starts with a letter or a space.
  if (at == length || text[at] < '0' || text[at] > '9') return 0;
  int64_t value = 0;
  for (; at < length && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    // Stopping at the first value over the limit keeps the 64-bit sum far from overflow, and
    // ClampSeconds then brings it down to the limit. "12abc" reads 12, while "-5" becomes -5 and
    // is clamped to 0.
    if (value > Q7_AsyncScreen::kMaxServerSeconds) break;  // no further digit can bring it back
  }
  return ClampSeconds(negative ? -value : value);
}

// A slot side without an edge has a negative id; the fixed text keeps the callers, which build
// strings from the result, supplied with a valid pointer.
const char* NameOf(int32_t id) { return id >= 0 ? ScreenEdgeManager::GetEdgeName(id) : "UNKNOWN"; }

void SetShown(BaseWindow* window, bool shown) {
  // The controls are kept as results of casts that may have given null, so the null check sits
  // here and in SetDisabled instead of at each call.
  if (window) window->SetShown(shown);
}
void SetDisabled(BaseWindow* window, bool disabled) {
  if (window) window->SetFlag(BaseWindow::kFlagDisabled, disabled);
}

SaveGameData* Save() {
  CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->ReadSaveGameData() : nullptr;
}

ScreenControlStruct_StaticText DetailText(const char* name, const char* text, bool lookUp, const char* top,
                                          const char* bottom, const char* left, const char* right,
                                          uint32_t justification, uint32_t fitMode) {
  // The descriptor stores the pointers it is given, so the strings passed in have to outlive the
  // AddControl call that uses it.
  ScreenControlStruct_StaticText t;
  t.name = name;
  t.text = text;
  t.lookUp = lookUp ? 1 : 0;
  t.textSizeEdge = kFont;
  t.subTextSizeEdge = kSecondFont;
  t.sceneBin = kTextLayer;
  t.justification = justification;
  t.fitMode = fitMode;
  t.boxRequested = 0;
  t.SetEdges(top, bottom, left, right);
  return t;
}

}  // namespace

// ---- The screen-stack entry that hands over a game id ------------------------------------------

namespace {

// Carries a game id to the screen through the stack entry. The id sits in the entry and not in the
// screen, so it is there again whenever the entry prepares a screen.
class GameEntry : public FrontendMan::ScreenStack {
 public:
  explicit GameEntry(uint32_t gameId) : ScreenStack(Q7_AsyncScreen::kName, CLSID_Q7_AsyncScreen), m_GameId(gameId) {}

 protected:
  void Prepare(BaseScreen* screen) override {
    // A screen that does not offer AsyncScreenArguments is left as it is, without an error.
    if (auto* async = dynamic_cast<AsyncScreenArguments*>(screen)) async->SetGameId(m_GameId);
  }

 private:
  uint32_t m_GameId;
};

}  // namespace

// ---- Class -------------------------------------------------------------------------------------

Q7_AsyncScreen::Q7_AsyncScreen() {
  m_SaveStore = SaveDictionaryStore::GetInstance();
  // The first game cells' tilts: a hundredth of a draw at most, either way.
  for (float& tilt : s_TiltIndex) {
    // The first draw gives the size and the second the sign: 0.5 and 0.7 make +0.005, 0.5 and 0.3
    // make -0.005.
    const float a = ZelRandFloat("Q7_AsyncScreen::Q7_AsyncScreen -- i[m_fTiltIndex] wonk 1");
    const float b = ZelRandFloat("Q7_AsyncScreen::Q7_AsyncScreen -- i[m_fTiltIndex] wonk 2");
    tilt = (a / 100.0f) * (b > 0.5f ? 1.0f : -1.0f);
  }
}

Q7_AsyncScreen::~Q7_AsyncScreen() {
  // The query goes first because its callbacks point at this screen. CleanUp drops it too; the
  // reset here serves a screen destroyed without a clean-up, and does nothing otherwise.
  m_AppVersionQuery.reset();
  m_SummaryAvatar.Reset();
  m_SummaryBlockButton.Reset();
  m_SummaryAddFriendButton.Reset();
  m_NewGameCell.Reset();
  m_SummaryVunkPreview.Reset();
  m_TeamButton.Reset();
  m_RefreshButton.Reset();
  m_WarningText.Reset();
  m_GoButton.Reset();
  m_StatusText.Reset();
  m_LastMoveText.Reset();
  m_TurnNumberText.Reset();
  m_TurnText.Reset();
  m_StandingText.Reset();
  m_VersusText.Reset();
  m_GameTypeText.Reset();
  m_NudgeButton.Reset();
  m_EndGameButton.Reset();
  m_AvatarIcon.Reset();
  m_LeftBox.Reset();
  // The layout edges go after the controls that are placed on them.
  m_LayoutEdges.clear();
}

void Q7_AsyncScreen::ScreenStackPush() { BaseScreen::ScreenStackPushT<Self>(CLSID_Q7_AsyncScreen, kName, true); }

void Q7_AsyncScreen::ScreenStackPush(unsigned int gameId) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // The entry is handed over as a raw pointer and not deleted here. It has to be on the stack
  // before ShowTopScreen, which shows whatever lies on top.
  man->PushScreenStack(new GameEntry(gameId));
  man->ShowTopScreen();
}

void Q7_AsyncScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key :
       {kTitleKey, kNextScreenKey, kSelectGameKey, kInvalidGameKey, kWarningNoTurnsKey,
        kContactingServerKey, kNoGamesKey, kNoMovesKey, kYourTurnKey, kTheirTurnKey, kFinalTurnKey, kGoKey,
        kVersusPlayerKey, kVersusKey, kWinningKey, kLosingKey, kTurnNumberKey, kRankedKey, kFriendlyKey, kDayKey,
        kDaysKey, kHourKey, kHoursKey, kMinuteKey, kMinutesKey})
    keys.emplace_back(key);
  CollectGamesTextKeys(keys);
  CollectSummaryTextKeys(keys);
}

// 7 stays 7, while 4294967295, which is what a caller's -1 turns into as an unsigned number,
// becomes -1 again.
void Q7_AsyncScreen::SetGameId(uint32_t gameId) {
  // Game ids are positive 32-bit numbers; anything else names no game to select.
  m_GameIdToSelect = gameId <= static_cast<uint32_t>(INT32_MAX) ? static_cast<int32_t>(gameId) : -1;
}

bool Q7_AsyncScreen::IsVersionQueryPending() const { return m_AppVersionQuery && m_AppVersionQuery->IsPending(); }

// ---- Pure rules --------------------------------------------------------------------------------

Q7_AsyncScreen::LastMove Q7_AsyncScreen::TimeSinceLastMove(const char* first, const char* second, size_t size) {
  // Both texts are ages in seconds, with 0 standing for no value, be it missing, unreadable or
  // negative.
  const int32_t a = ReadSeconds(first, size), b = ReadSeconds(second, size);
  LastMove shown;
  if (a == 0 && b == 0) return shown;
  // With both present the smaller age wins, as it belongs to the more recent move: 300 and 7200
  // give 300. With one at 0, the other is taken.
  const int32_t v = a != 0 && b != 0 ? std::min(a, b) : (a != 0 ? a : b);
  // In single precision, as the rows have always been worked out.
  const float seconds = static_cast<float>(v);
  // 100000 seconds make 1 day with 13600 left over, then 3 hours and 46 minutes. Only the largest
  // unit that is not zero is shown, so this reads as 1 day.
  const float days = std::floor(seconds / 60.0f / 60.0f / 24.0f);
  const float rest = seconds - days * 86400.0f;
  const float hours = std::floor(rest / 60.0f / 60.0f);
  const float minutes = std::floor((rest - hours * 3600.0f) / 60.0f);
  const auto count = [](float value) { return static_cast<int32_t>(value); };  // 0 .. 365 days
  // One and several use different text keys, so exactly 1 gets its own branch for days and hours.
  if (days == 1.0f) {
    shown = {kDayKey, 1};
  } else if (days != 0.0f) {
    shown = {kDaysKey, count(days)};
  } else if (hours == 1.0f) {
    shown = {kHourKey, 1};
  } else if (hours != 0.0f) {
    shown = {kHoursKey, count(hours)};
  } else if (minutes < 2.0f) {
    // Also taken for 0 minutes, so a move 40 seconds ago shows as 1 minute rather than 0, and a
    // count of 0 keeps its meaning of "no time known".
    shown = {kMinuteKey, 1};
  } else {
    shown = {kMinutesKey, count(minutes)};
  }
  return shown;
}

Q7_AsyncScreen::TeamLook Q7_AsyncScreen::ReadTeamLook(const uint8_t* half) {
  TeamLook look;
  // No block gives the default look. Otherwise at least 113 bytes must be readable, as the last
  // one used is at offset 112.
  if (!half) return look;
  const auto text = [half](size_t offset, size_t size) {
    return Field(reinterpret_cast<const char*>(half + offset), size);
  };
  // The fields lie at fixed offsets and may fill their whole width without a zero byte, which
  // Field allows for. Bytes 80 to 95 are not read here.
  look.teamName = text(0, 32);
  look.hat = text(32, 16);
  look.glasses = text(48, 16);
  look.moustache = text(64, 16);
  look.skin = text(96, 16);
  look.vunkClass = half[112];
  return look;
}

const CurrentGameEntry* Q7_AsyncScreen::FindListedGame(int32_t gameId) {
  const ServerMan* server = ServerMan::GetInstance();
  const CurrentGamesList* list = nullptr;
  if (!server || !server->GetCurrentGames(&list) || !list) return nullptr;
  // The count is clamped before the entries are indexed. The result points into the server's list
  // and is not a copy, so it should be used at once and not kept until a new list has come in.
  const int32_t count = std::clamp<int32_t>(list->count, 0, kMaxListedGames);
  for (int32_t i = 0; i < count; ++i)
    if (list->entries[i].gameId == gameId) return &list->entries[i];
  return nullptr;
}

// ---- Texts -------------------------------------------------------------------------------------

XString Q7_AsyncScreen::LookUp(const char* key) const {
  // Before Initialize has set m_TextMan, the static look-up is used instead.
  return m_TextMan ? m_TextMan->GetText(key) : TextMan::Localise(key);
}

XString Q7_AsyncScreen::TurnString(const char* key) const {
  const XString text = LookUp(key);
  // Of the turn texts, this one names the opponent, so m_OpponentName has to be set before the
  // call. The keys are compared by content, so a key from another buffer works too.
  if (std::strcmp(key, kTheirTurnKey) != 0) return text;
  const XString shown = Q7_AsyncMatchSettingsScreen::ShownName(m_OpponentName.c_str());
  return TextMan::ReplaceToken(text.c_str(), "player", shown.c_str());
}

void Q7_AsyncScreen::SetText(Q7_StaticText* control, const char* text, bool lookUp) {
  if (control) control->SetText(text, lookUp);
}

// ---- Initialize --------------------------------------------------------------------------------

void Q7_AsyncScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  Trace("***** initialize");
  m_TextMan = TextMan::GetInstance();

  CreateTitle(false);
  SetTitleText(kTitleKey, true);
  // The right panel has to exist before CreateLayout, which takes the lower end of the detail box
  // from it.
  CreateRightPanel(false, 2, true, kCellSize, 1.0f);

  m_GoButton = ZelPtr<Q7_IconTextButton>(Q7_IconTextButton::Cast(
      AddIconTextButton(kNextScreenKey, kBlankGraphic, kGoSlot, 1, On(&Self::OnGoButton, this), true).Get()));
  if (m_GoButton) {
    m_GoButton->SetIconPlacement(5);
    m_GoButton->SetStyleFlag(false);
    m_GoButton->SetIconAlignment(8);
  }

  // Without save data the index keeps the value it had.
  if (const SaveGameData* save = Save()) m_SelectedTeamIndex = static_cast<int32_t>(save->GetCurrentTeamIndex());

  CreateLayout();

  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->ResetCallbacks();

  // Removes the placeholder texts the rows were created with and hides the detail controls until a
  // match is chosen.
  ClearGameDetails();
  Trace("***** Initialize - DisableButtons");
  DisableButtons();

  ServerMan* server = ServerMan::GetInstance();
  // Without a login no list is requested here, and the status text stays empty.
  if (server && server->IsLoggedIn()) GetAndUpdateGames();

  ClearNewTurnFlag();
  SetupNavigation();
  // OnGoButton does nothing while this is null, so Go works from here until CleanUp drops the
  // query.
  m_AppVersionQuery = std::make_unique<RequestAppVersionHelper>();
}

void Q7_AsyncScreen::CreateLayout() {
  const auto keep = [this](const char* name, const char* base, const char* from, const char* to, float fraction,
                           uint32_t axis) {
    // Edges are found by name, and many of those below use an earlier one as their base, so the
    // order of the calls matters. The handle is stored so that the edge is held as long as the
    // screen needs it.
    EdgeId edge = EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis);
    m_LayoutEdges.push_back(edge);
    return edge;
  };
  const Slot& team = GetSlot(kTeamSlot);
  // Copied into strings of this function, so that the pointers given out below stay valid up to
  // its end.
  const std::string teamTop = NameOf(team.top), teamBottom = NameOf(team.bottom);
  const std::string teamLeft = NameOf(team.left), teamRight = NameOf(team.right);
  const Slot& refresh = GetSlot(kRefreshSlot);
  const Slot& go = GetSlot(kGoSlot);
  GridList* grid = GetRightPanel();
  // Without a grid the detail box runs down to the bottom of the screen.
  const std::string gridBottom = grid ? NameOf(grid->m_Anchor.GetBottomEdge()) : "BOTTOM";

  // The detail box hangs below the team button down to the grid's bottom; its inner margins.
  keep("tempEdge", teamBottom.c_str(), "MarginWidth", "NULL", -1.0f, kVertical);
  // This and tempEdge are the box's outer right and top sides; the inner margins and several of
  // the controls are measured from them.
  keep("tempRightEdge", teamRight.c_str(), "MarginWidth", "NULL", -1.0f, kHorizontal);
  m_TopMarginEdge = keep("topMargin", "tempEdge", "MarginHeight", "NULL", -1.0f, kVertical);
  m_BotMarginEdge = keep("botMargin", gridBottom.c_str(), "MarginHeight", "NULL", 1.0f, kVertical);
  m_LeftMarginEdge = keep("leftMargin", teamLeft.c_str(), "MarginWidth", "NULL", 1.0f, kHorizontal);
  m_RightMarginEdge = keep("rightMargin", "tempRightEdge", "MarginWidth", "NULL", -1.0f, kHorizontal);
  // The nudge graphic overhangs the box's lower right corner.
  keep("prodLeftEdge", "tempRightEdge", "BOTTOM", "TOP", -0.162f, kHorizontal);
  // Both axes measure in screen height, which keeps the graphic square: 0.162 inside the box plus
  // 0.018 outside make 0.18 each way.
  keep("prodRightEdge", "tempRightEdge", "BOTTOM", "TOP", 0.018f, kHorizontal);
  keep("prodTopEdge", gridBottom.c_str(), "BOTTOM", "TOP", 0.162f, kVertical);
  keep("prodBotEdge", gridBottom.c_str(), "BOTTOM", "TOP", -0.018f, kVertical);
  // The cross: a square in the upper left inner corner.
  keep("EndGameRight", "leftMargin", "BOTTOM", "TOP", 0.09f, kHorizontal);
  keep("EndGameBottom", "topMargin", "BOTTOM", "TOP", -0.09f, kVertical);
  // The avatar: a square in the upper right corner, set in from the box's top and right.
  keep("AvartarLeft", teamRight.c_str(), "BOTTOM", "TOP", -0.21f, kHorizontal);
  keep("AvartarBottom", teamBottom.c_str(), "BOTTOM", "TOP", -0.21f, kVertical);
  // Both insets are 0.18 of the same distance, from AvartarLeft to the box's right side, which
  // leaves 0.82 of it for the width as well as the height. Taking the inset at the top from a
  // vertical distance would tie the two sizes to different measures.
  keep("AvartarRight", "tempRightEdge", "AvartarLeft", "tempRightEdge", -0.18f, kHorizontal);
  keep("AvartarTop", "tempEdge", "AvartarLeft", "tempRightEdge", -0.18f, kVertical);
  // The refresh button: as wide as its slot is high, at the box's right.
  keep("refreshRight", "tempRightEdge", "MarginWidth", "NULL", 0.0f, kHorizontal);
  keep("refreshLeft", "refreshRight", NameOf(refresh.bottom), NameOf(refresh.top), -1.0f, kHorizontal);
  // The rows, from the top of the inner box.
  const float s = m_DetailHeaderShare, g = m_DetailGapShare, row = (1.0f - (s + g)) / 3.0f;
  // The two header rows take s/3 each, then comes the gap g and three rows of equal height, which
  // together use 1 - s/3 of the inner height. The s/3 left over is the last-move row, from
  // turnNumberBottom to botMargin. With s = 0.3 and g = 0.1, for example, the header rows are 0.1
  // each, the middle ones 0.2 and the last 0.1.
  keep("GameTypeBottom", "topMargin", "botMargin", "topMargin", -(s / 3.0f), kVertical);
  keep("VSTextBottom", "GameTypeBottom", "botMargin", "topMargin", -(s / 3.0f), kVertical);
  keep("centeralEdge", "VSTextBottom", "botMargin", "topMargin", -g, kVertical);
  keep("WinTextBottom", "centeralEdge", "botMargin", "topMargin", -row, kVertical);
  keep("turnTextBottom", "WinTextBottom", "botMargin", "topMargin", -row, kVertical);
  keep("turnNumberBottom", "turnTextBottom", "botMargin", "topMargin", -row, kVertical);

  // Controls, in the order they are made.
  m_TeamButton = ZelPtr<Q7_TeamButton>(
      dynamic_cast<Q7_TeamButton*>(AddTeamButton(ZelPtr<TeamData>(), kTeamSlot, 1,
                                                 On(&Self::OnTeamButton, this), 0)
                                       .Get()));
  // Stays disabled until ShowGameDetails finds a match in which the user has no team yet.
  SetDisabled(m_TeamButton.Get(), true);

  ScreenControlStruct_Box box;
  box.name = kLeftBoxName;
  box.SetEdges("tempEdge", gridBottom.c_str(), teamLeft.c_str(), "tempRightEdge");
  box.boxStyle = 17;
  box.skew = -0.09f;
  box.borderScale = 0.49f;
  box.rotationMin = box.rotationMax = 0.0f;
  box.shown = 1;
  m_LeftBox = ZelPtr<Q7_Box>(dynamic_cast<Q7_Box*>(AddControl(&box).Get()));

  // Static storage, because the descriptor refers to the array by pointer; this way the pointer
  // stays good after the function has returned. The cross frames are kept the same way.
  static const int32_t kNudgeFrames[] = {kNudgeGraphic};
  ScreenControlStruct_StaticGraphic nudge;
  nudge.name = kNudgeName;
  nudge.SetEdges("prodTopEdge", "prodBotEdge", "prodLeftEdge", "prodRightEdge");
  nudge.graphicIds = kNudgeFrames;
  nudge.graphicCount = 1;
  nudge.alignment = 10;
  nudge.sceneBin = kNudgeLayer;
  nudge.callback = On(&Self::OnNudge, this);
  nudge.shown = 1;
  m_NudgeButton = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(AddControl(&nudge).Get()));

  static const int32_t kCrossFrames[] = {kCrossGraphic};
  ScreenControlStruct_StaticGraphic cross;
  cross.name = kEndGameName;
  cross.SetEdges("topMargin", "EndGameBottom", "leftMargin", "EndGameRight");
  cross.graphicIds = kCrossFrames;
  cross.graphicCount = 1;
  cross.alignment = 0;
  cross.sceneBin = kCrossLayer;
  // A first binding only: once a match is shown, BindCross replaces it with deleting, refusing or
  // forfeiting that match.
  cross.callback = On(&Self::OnCross, this);
  cross.shown = 1;
  m_EndGameButton = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(AddControl(&cross).Get()));

  ScreenControlStruct_Avatar avatar;
  avatar.name = kAvatarName;
  avatar.SetEdges("AvartarTop", "AvartarBottom", "AvartarLeft", "AvartarRight");
  avatar.layerGraphics[0] = kCrossGraphic;
  avatar.layerGraphics[1] = kBlankGraphic;
  avatar.layerGraphics[2] = kBlankGraphic;
  avatar.rotation = -0.12f;
  avatar.boxStyle = 0;
  avatar.sceneBin = kAvatarLayer;
  avatar.shown = 1;
  m_AvatarIcon = ZelPtr<Q7_AvatarIcon>(Q7_AvatarIcon::Cast(AddControl(&avatar).Get()));

  m_RefreshButton = ZelPtr<Q7_IconTextButton>(Q7_IconTextButton::Cast(
      AddIconTextButton(" ", kRefreshGraphic, kRefreshSlot, 1, On(&Self::OnRefresh, this), true).Get()));
  if (m_RefreshButton) {
    m_RefreshButton->SetIconPlacement(5);
    // The slot gives the height, while the left and right sides are replaced by the edges that
    // make the button square at the box's right.
    m_RefreshButton->m_Anchor.SetLeftEdge("refreshLeft");
    m_RefreshButton->m_Anchor.SetRightEdge("refreshRight");
  }

  // Takes the descriptor by value, so that a temporary from DetailText has an address to hand to
  // AddControl.
  const auto text = [this](ScreenControlStruct_StaticText desc) {
    return ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&desc).Get()));
  };
  constexpr uint32_t kCentred = 0, kLeft = 4;
  m_GameTypeText = text(DetailText(kGameTypeName, kPlaceholder, false, "topMargin", "GameTypeBottom", "EndGameRight",
                                   "AvartarLeft", kCentred, 2));
  m_VersusText = text(DetailText(kVersusName, kPlaceholder, false, "GameTypeBottom", "VSTextBottom", "EndGameRight",
                                 "AvartarLeft", kCentred, 0));
  m_StandingText = text(DetailText(kStandingName, kPlaceholder, false, "centeralEdge", "WinTextBottom", "leftMargin",
                                   "prodLeftEdge", kLeft, 2));
  m_TurnText = text(DetailText(kTurnName, kPlaceholder, false, "WinTextBottom", "turnTextBottom", "leftMargin",
                               "prodLeftEdge", kLeft, 2));
  m_TurnNumberText = text(DetailText(kTurnNumberName, kPlaceholder, false, "turnTextBottom", "turnNumberBottom",
                                     "leftMargin", "prodLeftEdge", kLeft, 2));
  m_LastMoveText = text(DetailText(kTurnNumberName, kPlaceholder, false, "turnNumberBottom", "botMargin", "leftMargin",
                                   "prodLeftEdge", kLeft, 2));
  const std::string goTop = NameOf(go.top), goBottom = NameOf(go.bottom), goRight = NameOf(go.right);
  // Lies over the Go button's slot, because CheckValidity shows it in place of Go.
  m_WarningText = text(DetailText(kWarningName, kInvalidGameKey, true, goTop.c_str(), goBottom.c_str(),
                                  "LeftButtonGuideRight", goRight.c_str(), kCentred, 2));
  // Covers the whole inner box, the same area as the detail rows, so it has to be empty while
  // details are shown.
  m_StatusText = text(DetailText(kTurnNumberName, kSelectGameKey, true, "topMargin", "botMargin", "leftMargin",
                                 "rightMargin", kCentred, 2));
}

// ---- Details and the busy state ----------------------------------------------------------------

void Q7_AsyncScreen::ClearGameDetails() {
  // The status text is emptied but not hidden, since the busy and no-games messages are written to
  // it right afterwards. The warning text is treated the other way round: hidden, with its text
  // kept.
  for (Q7_StaticText* row : {m_VersusText.Get(), m_StandingText.Get(), m_TurnText.Get(), m_TurnNumberText.Get(),
                             m_LastMoveText.Get(), m_GameTypeText.Get(), m_StatusText.Get()})
    SetText(row, "", false);
  if (m_TeamButton) m_TeamButton->SetText("", false);
  for (BaseWindow* window :
       {static_cast<BaseWindow*>(m_VersusText.Get()), static_cast<BaseWindow*>(m_StandingText.Get()),
        static_cast<BaseWindow*>(m_TurnText.Get()), static_cast<BaseWindow*>(m_TurnNumberText.Get()),
        static_cast<BaseWindow*>(m_LastMoveText.Get()), static_cast<BaseWindow*>(m_GameTypeText.Get()),
        static_cast<BaseWindow*>(m_WarningText.Get()), static_cast<BaseWindow*>(m_AvatarIcon.Get()),
        static_cast<BaseWindow*>(m_EndGameButton.Get()), static_cast<BaseWindow*>(m_NudgeButton.Get())})
    SetShown(window, false);
}

void Q7_AsyncScreen::DisableButtons() {
  Trace("***** DisableButtons");
  SetDisabled(m_AvatarIcon.Get(), true);
  SetDisabled(m_EndGameButton.Get(), true);
  // Go is disabled but stays visible. The nudge and team buttons are not touched, as
  // ShowGameDetails decides on them for each match.
  SetDisabled(m_GoButton.Get(), true);
  SetShown(m_WarningText.Get(), false);
}

void Q7_AsyncScreen::EnableButtons() {
  Trace("***** EnableButtons");
  SetDisabled(m_AvatarIcon.Get(), false);
  SetDisabled(m_EndGameButton.Get(), false);
  SetDisabled(m_GoButton.Get(), false);
  // CheckValidity may have hidden Go for the match shown before, so enabling it alone would not
  // bring it back.
  SetShown(m_GoButton.Get(), true);
}

void Q7_AsyncScreen::GetAndUpdateGames() {
  Trace("***** GetAndUpdateGames");
  // Sent now, queued or (a full queue) dropped: the busy state stays until a list answers. A
  // dropped request still has its callback run, as a failure: that one is no list and does not
  // count as a failed one either.
  if (ServerMan* server = ServerMan::GetInstance()) {
    // The number travels with the callback, so that OnListReply can tell the answer to a dropped
    // request from a real one.
    const uint32_t number = m_NextListRequest++;
    // A refused request is noted after the call has returned, so the scheme relies on its failure
    // callback running later than that.
    if (!server->RequestCurrentGames(GenericCallback::OneParam<Self, uint32_t>::Make(&Self::OnListReply, this, number)))
      m_DroppedListRequests.push_back(number);
  }
  // Has to come before the contacting message is set, because it empties the status text as well.
  ClearGameDetails();
  Trace("***** GetAndUpdateGames - DisableButtons");
  DisableButtons();
  SetText(m_StatusText.Get(), LookUp(kContactingServerKey).c_str(), false);
}

void Q7_AsyncScreen::OnListReply(uint32_t requestNumber) {
  const auto dropped = std::find(m_DroppedListRequests.begin(), m_DroppedListRequests.end(), requestNumber);
  if (dropped != m_DroppedListRequests.end()) {
    // Each number is answered once, so it is removed here and the vector does not grow with old
    // entries.
    m_DroppedListRequests.erase(dropped);
    return;
  }
  GamesListUpdated();
}

// ---- Showing a match ---------------------------------------------------------------------------

void Q7_AsyncScreen::OnViewGameButton(unsigned int cellId, bool force) {
  Trace("***** OnViewGameButton");
  GridList* grid = GetGamesGrid();
  BaseGridItem* cell = grid ? grid->FindItemById(cellId) : nullptr;
  // The cell is marked before the checks below, so the grid shows the choice even if no details
  // can follow.
  if (grid) grid->MarkSelectedById(cellId);
  const int32_t gameId = GetCellGameId(cell);

  ServerMan* server = ServerMan::GetInstance();
  // Details are shown after a request that ended with result 1; force skips that test, but the
  // list itself still has to be there.
  if (!server || (server->GetLastRequestResult() != 1 && !force)) return;
  const CurrentGamesList* list = nullptr;
  if (!server->GetCurrentGames(&list) || !list) return;
  // Tested before the cell, so an empty list gets its message even though no cell can be found in
  // it.
  if (list->count <= 0) {
    SetText(m_StatusText.Get(), LookUp(kNoGamesKey).c_str(), false);
    return;
  }
  if (!cell) return;
  // The cell may be older than the list, so its game is looked up again. One that has gone leaves
  // the details unchanged.
  const CurrentGameEntry* entry = FindListedGame(gameId);
  if (!entry) return;
  ShowGameDetails(*entry);
}

void Q7_AsyncScreen::ShowGameDetails(const CurrentGameEntry& entry) {
  // First everything is shown and enabled, then the steps below take away what does not fit this
  // match. Moving one of those steps ahead of EnableButtons would undo its effect on the avatar,
  // the cross or Go.
  for (BaseWindow* window :
       {static_cast<BaseWindow*>(m_VersusText.Get()), static_cast<BaseWindow*>(m_StandingText.Get()),
        static_cast<BaseWindow*>(m_TurnText.Get()), static_cast<BaseWindow*>(m_TurnNumberText.Get()),
        static_cast<BaseWindow*>(m_LastMoveText.Get()), static_cast<BaseWindow*>(m_GameTypeText.Get()),
        static_cast<BaseWindow*>(m_StatusText.Get()), static_cast<BaseWindow*>(m_GoButton.Get()),
        static_cast<BaseWindow*>(m_AvatarIcon.Get()), static_cast<BaseWindow*>(m_EndGameButton.Get()),
        static_cast<BaseWindow*>(m_NudgeButton.Get())})
    SetShown(window, true);
  Trace("***** EnableButtons - OnViewGameButton");
  EnableButtons();
  SetText(m_StatusText.Get(), "", false);

  // Set before the cross is bound, because BindCross builds the game id into the callback.
  m_SelectedGameId = entry.gameId;
  // -1 means no game and is not stored, so an earlier remembered selection survives it.
  if (m_SelectedGameId != -1 && m_SaveStore) {
    m_SaveStore->SetUInt(m_SelectionKey.c_str(), static_cast<uint32_t>(m_SelectedGameId), false);
    m_SaveStore->Save();
  }

  // The sides: the player whose GUID is the user's, and the other.
  const XString player1 = Field(entry.player1Guid, sizeof entry.player1Guid);
  const XString player2 = Field(entry.player2Guid, sizeof entry.player2Guid);
  // If player 1 is not the user, the user is taken to be player 2. The choices below all follow
  // from this flag: the user's half of the block, and the opponent's id, name, avatar and nudge
  // time.
  const bool userIsPlayer1 = IsUserGuid(player1.c_str());
  const uint8_t* summary = entry.block;
  // Player 1's half of the summary comes first and player 2's follows kSummaryHalfBytes later.
  const uint8_t* userHalf = summary + (userIsPlayer1 ? 0 : kSummaryHalfBytes);
  m_NudgeSecondsLeft = ClampSeconds(userIsPlayer1 ? entry.player2Number : entry.player1Number);
  m_OpponentGuid = userIsPlayer1 ? player2 : player1;
  const XString opponentName = userIsPlayer1 ? Field(entry.player2Name, sizeof entry.player2Name)
                                             : Field(entry.player1Name, sizeof entry.player1Name);
  const XString userName = userIsPlayer1 ? Field(entry.player1Name, sizeof entry.player1Name)
                                         : Field(entry.player2Name, sizeof entry.player2Name);
  // An id the avatar table lacks gives its fallback pictures.
  const uint8_t avatarId = userIsPlayer1 ? entry.player2Avatar[0] : entry.player1Avatar[0];
  const uint32_t avatarRow = static_cast<uint32_t>(FindAvatarIndex(avatarId));
  if (m_AvatarIcon)
    SetAvatarLayers(*m_AvatarIcon, avatarRow);
  TeamLook look = ReadTeamLook(userHalf);
  // With a look that fails the test, the user's name stands in for the team name. Unless that name
  // is empty too, the button below then counts as having a team and cannot be pressed.
  if (!ValidateTeamLook(look.hat, look.glasses, look.moustache, look.skin, look.vunkClass)) {
    Trace("Errors within team metadata found");
    look.teamName = userName;
  }

  if (m_TeamButton) {
    m_TeamButton->SetTeam(m_SelectedTeam);
    m_TeamButton->SetAppearance(look.hat.c_str(), look.glasses.c_str(), look.moustache.c_str(), look.skin.c_str(),
                                look.vunkClass);
    m_TeamButton->SetPreviewVisible(true);
  }
  // A time still running blocks the nudge. The branches below can disable it further but do not
  // enable it again.
  SetDisabled(m_NudgeButton.Get(), m_NudgeSecondsLeft != 0);

  if (look.teamName.IsEmpty()) {
    // The user has no team in this match yet: the team for new games goes on the button.
    SetDisabled(m_TeamButton.Get(), false);
    ShowNewGameTeam();
  } else {
    if (m_TeamButton) m_TeamButton->SetText(Q7_AsyncMatchSettingsScreen::ShownName(look.teamName.c_str()).c_str(), false);
    SetDisabled(m_TeamButton.Get(), true);
  }

  const bool userToMove = IsUserGuid(Field(entry.turnGuid, sizeof entry.turnGuid).c_str());
  const char* turnKey = kTheirTurnKey;
  if (userToMove) {
    // The turn text is settled in steps: "their turn" is assumed, the user's own turn replaces it,
    // and the final turn replaces either. The user cannot nudge when it is their own move.
    turnKey = kYourTurnKey;
    SetDisabled(m_NudgeButton.Get(), true);
    SetShown(m_NudgeButton.Get(), false);
  }
  const int32_t turnNumber = entry.numberD;
  // Tested before the invitation, so a finished match gets deletion on its cross whatever its
  // other numbers say.
  if (entry.numberB == 0) {
    turnKey = kFinalTurnKey;
    SetDisabled(m_NudgeButton.Get(), true);
    SetShown(m_NudgeButton.Get(), false);
    BindCross(&Self::OnDeleteFinalTurn);
  } else if (entry.numberA == 1 && turnNumber < 2 && userToMove && !userIsPlayer1) {
    // An invitation the user has not answered: the cross refuses it, Go accepts it.
    BindCross(&Self::OnRefuseInvitation);
    // Reached with numberA at 1, numberD below 2, and the user on the move as player 2. The button
    // is restyled on the spot and goes on using OnGoButton.
    if (m_GoButton) {
      m_GoButton->SetColourSet(static_cast<int32_t>(kGreenColourSet));
      m_GoButton->SetBoxStyle(static_cast<int32_t>(kGreenBoxStyle));
      m_GoButton->SetText(LookUp(kGoKey).c_str(), false);
      m_GoButton->SetIconPlacement(3);
      m_GoButton->SetIconGraphicId(kGoGraphic);
      m_GoButton->SetStyleFlag(true);
    }
  } else {
    BindCross(&Self::OnForfeit);
  }

  if (opponentName.IsEmpty()) {
    m_OpponentName = "?";
  } else {
    m_OpponentName = opponentName;
  }
  // "?" stands for an unknown opponent, who cannot be nudged. Only the first character is tested,
  // here and in LogicUpdate, so a name that begins with "?" is treated alike.
  if (m_OpponentName.c_str()[0] == '?') {
    SetDisabled(m_NudgeButton.Get(), true);
    SetShown(m_NudgeButton.Get(), false);
  }
  // Placed after the opponent's name is set, because TurnString puts m_OpponentName into the text.
  SetText(m_TurnText.Get(), TurnString(turnKey).c_str(), false);

  const XString shownName = Q7_AsyncMatchSettingsScreen::ShownName(m_OpponentName.c_str());
  // The player's name goes in last. The other way round, a name containing the "vs" token would
  // have part of itself replaced.
  const XString versus = TextMan::ReplaceToken(LookUp(kVersusPlayerKey).c_str(), "vs", LookUp(kVersusKey).c_str());
  SetText(m_VersusText.Get(), TextMan::ReplaceToken(versus.c_str(), "player", shownName.c_str()).c_str(), false);

  const XString leader = Field(entry.furtherGuid, sizeof entry.furtherGuid);
  // No standing is shown before the first turn has been played or while the server names no
  // leader.
  if (turnNumber <= 0 || leader.IsEmpty())
    SetText(m_StandingText.Get(), "", false);
  else
    SetText(m_StandingText.Get(), LookUp(IsUserGuid(leader.c_str()) ? kWinningKey : kLosingKey).c_str(), false);

  SetText(m_GameTypeText.Get(), LookUp(entry.numberA == 0 ? kRankedKey : kFriendlyKey).c_str(), false);

  // Room for the longest 32-bit number, -2147483648, with 11 characters and the zero byte.
  char number[16];
  std::snprintf(number, sizeof number, "%d", turnNumber);
  SetText(m_TurnNumberText.Get(), TextMan::ReplaceToken(LookUp(kTurnNumberKey).c_str(), "num", number).c_str(), false);

  const LastMove moved = TimeSinceLastMove(entry.player1Text, entry.player2Text, sizeof entry.player1Text);
  // A count of 0 means that no time is known; the text then stands without a number to fill in.
  if (moved.count == 0) {
    SetText(m_LastMoveText.Get(), LookUp(moved.key).c_str(), false);
  } else {
    std::snprintf(number, sizeof number, "%d", moved.count);
    SetText(m_LastMoveText.Get(), TextMan::ReplaceToken(LookUp(moved.key).c_str(), "num", number).c_str(), false);
  }

  m_DeadlineSecondsLeft = ClampSeconds(entry.numberE);
  // Kept last, since it may hide Go and disable the team button, which the steps above have set
  // up.
  CheckValidity(entry, userToMove);
}

void Q7_AsyncScreen::BindCross(void (Q7_AsyncScreen::*handler)(unsigned int)) {
  // The id is fixed at this moment. A later change of m_SelectedGameId does not reach the
  // callback, so the cross has to be bound again for each match shown.
  if (m_EndGameButton)
    m_EndGameButton->SetCallback(GenericCallback::OneParam<Self, unsigned int>::Make(
        handler, this, static_cast<unsigned int>(m_SelectedGameId)));
}

void Q7_AsyncScreen::CheckValidity(const CurrentGameEntry& entry, bool userToMove) {
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  // The id is tested for being positive before the cast, as a negative one would turn into a large
  // folder number.
  const bool hasFolder = helper && entry.gameId > 0 && helper->HasSnapshotFolder(static_cast<uint32_t>(entry.gameId));
  // A match can be opened with its snapshot folder on this device, or without one if numberA and
  // numberD are both 1 and the user is to move. Refresh is shown again here because the last
  // branch may have hidden it for another match.
  if (hasFolder || (entry.numberA == 1 && entry.numberD == 1 && userToMove)) {
    SetShown(m_WarningText.Get(), false);
    SetShown(m_GoButton.Get(), true);
    SetShown(m_RefreshButton.Get(), true);
    return;
  }
  if (entry.numberD == 0 && !userToMove) {
    // The opponent has not played the first turn yet: nothing to play here, nothing wrong either.
    SetText(m_WarningText.Get(), LookUp(kWarningNoTurnsKey).c_str(), false);
    return;
  }
  SetText(m_WarningText.Get(), LookUp(kInvalidGameKey).c_str(), false);
  // The warning takes Go's place, so Go is hidden as well as disabled: LogicUpdate sets the
  // disabled flag anew on each pass, but leaves the hiding alone.
  SetShown(m_WarningText.Get(), true);
  SetShown(m_RefreshButton.Get(), false);
  SetDisabled(m_TeamButton.Get(), true);
  SetDisabled(m_GoButton.Get(), true);
  SetShown(m_GoButton.Get(), false);
}

// ---- Task operations ---------------------------------------------------------------------------

uint32_t Q7_AsyncScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  ServerMan* server = ServerMan::GetInstance();

  // One step per pass at most: after a tick at 5000 the next comes past 6000, and a stall until
  // 9000 still counts as one second. The countdowns can therefore run slow but do not jump.
  if (m_NextSecondTime < timeMs) {
    m_NextSecondTime = timeMs + 1000;
    ++m_SecondsSinceRefresh;
    // A count at 0 or below never reaches 0 again: only a count that runs out starts a check.
    if (m_DeadlineSecondsLeft > 0 && --m_DeadlineSecondsLeft == 0 && server) server->StartCheckGames();
    // Counts down after a nudge has been sent to a known opponent. The INT32_MIN test keeps the
    // decrement from overflowing, as the count may go on below 0.
    if (m_NudgeSent && m_OpponentName.c_str()[0] != '?' && m_NudgeSecondsLeft > INT32_MIN) {
      if (--m_NudgeSecondsLeft == 0) {
        SetDisabled(m_NudgeButton.Get(), false);
        // Refilled at once, so that the next nudge starts from a full waiting time.
        m_NudgeSecondsLeft = m_NudgeCooldown;
      }
    }
    if (m_RefreshCooling) {
      if (--m_RefreshCooldown <= 0) {
        SetDisabled(m_RefreshButton.Get(), false);
        m_RefreshCooling = false;
        // Back at the full value, which the branch below takes as the sign that no cooldown is
        // running; there the button is enabled again once a second.
        m_RefreshCooldown = static_cast<int32_t>(kRefreshCooldownSeconds);
      }
    } else if (m_RefreshCooldown == static_cast<int32_t>(kRefreshCooldownSeconds)) {
      SetDisabled(m_RefreshButton.Get(), false);
    }
  }

  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  // The lock is lifted when it was set by Go, no match request is pending any more and a network
  // icon is on show. The flag is cleared in the same block, so this happens once per lock.
  if (m_ButtonsLockedByGo && !(helper && helper->IsRequestPending()) && Q7_NetworkIcon::HasShownIcon()) {
    Trace("***** EnableButtons - LogicUpdate");
    Trace("***** EnableButtons");
    SetDisabled(m_AvatarIcon.Get(), false);
    SetDisabled(m_EndGameButton.Get(), false);
    SetDisabled(m_GoButton.Get(), false);
    SetShown(m_GoButton.Get(), true);
    if (GridList* grid = GetGamesGrid()) grid->SetEnabled(true);
    m_ButtonsLockedByGo = false;
  }

  // A notification brings a refresh at once; otherwise one follows after kRefreshAfterSeconds
  // ticks. Either way the count starts again at 0.
  if (server && (server->WasNotificationReceived() || m_SecondsSinceRefresh >= kRefreshAfterSeconds)) {
    GetAndUpdateGames();
    m_SecondsSinceRefresh = 0;
  }

  // Written on each pass in both directions, so a disabled Go is enabled again as soon as the
  // server is not busy. To keep Go out of reach for longer it has to be hidden, as CheckValidity
  // does.
  SetDisabled(m_GoButton.Get(), server && server->IsBusy());
  ClearNewTurnFlag();
  return 20;
}

void Q7_AsyncScreen::OnGoButton() {
  // Null before Initialize has finished and after CleanUp; a press then does nothing.
  if (!m_AppVersionQuery) return;
  FrontendMan* man = FrontendMan::GetInstance();
  // Without a front end the callback for a newer version is empty, and no prompt can be shown.
  const ZelPtr<FrontEndCallback> newer =
      man ? GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::ShowNewVersionPrompt, man)
          : ZelPtr<FrontEndCallback>();
  // A failed check never keeps the player from playing.
  m_AppVersionQuery->Request(On(&Self::OnGO, this), newer, On(&Self::OnGO, this));
}

void Q7_AsyncScreen::CleanUp() {
  Q7_GenericScreen::CleanUp();
  ServerMan* server = ServerMan::GetInstance();
  // Replies may still be on their way. Dropping the callbacks bound to this screen keeps them from
  // reaching it after it has gone.
  if (server) server->RemoveCallbacksFor(this);
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->Cancel();
  if (server && server->IsLoggedIn())
    if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->CancelMatchRequest();
  if (m_SaveStore) m_SaveStore->Save();
  ClearNewTurnFlag();
  // Also ends a version check still running, whose callbacks would otherwise call OnGO on a closed
  // screen.
  m_AppVersionQuery.reset();
}

void Q7_AsyncScreen::OnPreviousGamesReceived() {
  ServerMan* server = ServerMan::GetInstance();
  // After any result other than 1 the summary is not opened, and the screen stays as it is.
  if (!server || server->GetLastRequestResult() != 1) return;
  // Both friends lists fresh before the summary is built.
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->Refresh(On(&Self::ShowGameSummaryPanel, this));
}

// ---- The games panel ---------------------------------------------------------------------------

void Q7_AsyncScreen::ShowOptionsPanel() {
  // The panel slides down from above the screen onto 0.125 W .. W - 0.0125 W, 0.9 H tall.
  using Offset = EdgeRelativeOffset;
  // Held while the screen lives, once however often the panel is shown.
  auto keep = [this](EdgeId edge) {
    // FindOrCreate returns the same edge for the same name, so without this search each opening of
    // the panel would add four more handles.
    for (const EdgeId& held : m_LayoutEdges)
      if (held.Get() == edge.Get()) return;
    m_LayoutEdges.push_back(std::move(edge));
  };
  keep(Offset::FindOrCreateBetweenNamed("PopupBottomEdge", "TOP_OFF", "TOP", "BOTTOM", -0.95f, 0.0f, kVertical));
  // Measured from PopupBottomEdge and not from the screen, so the two move together and the height
  // holds while the panel slides.
  keep(Offset::FindOrCreateBetweenNamed("PopupTopEdge", "PopupBottomEdge", "TOP", "BOTTOM", 0.9f, kVertical));
  keep(Offset::FindOrCreateBetweenNamed("PopupLeftEdge", "LEFT", "LEFT", "RIGHT", 0.125f, kHorizontal));
  keep(Offset::FindOrCreateBetweenNamed("PopupRightEdge", "RIGHT", "LEFT", "RIGHT", -0.0125f, kHorizontal));
  PanelStruct_Custom record;
  record.name = "OptionsPanel";
  record.SetSides("PopupTopEdge", "PopupBottomEdge", "PopupLeftEdge", "PopupRightEdge", "PopupBottomEdge");
  record.modal = 1;
  record.boxStyle = 1;
  record.removeWhenHidden = 1;
  // The panel refers to its sides by name, so the four edges have to be made before this call.
  m_OptionsPanelIndex = AddPanelToScreen<AsyncGamesPanel>(record);
  (void)ShowPanel(m_OptionsPanelIndex, false);
}
