/*
 * Shows the state of one online game in a panel, with buttons to enter or forfeit it, a nudge icon
 * and a close icon. Setup copies the record it is given, CreateControls lays out named edges
 * around the panel, and BuildControls fills the controls from the copies. LogicUpdate steps the
 * game clock and the nudge countdown and rewrites their texts. A nudge leaves through OnNudge and
 * is answered in OnNudgeReply, with m_NudgeSlot linking the two. CleanUp takes the panel's
 * callbacks off the server before it releases the controls.
 */
#include "VunksVUD/Screens/Online/AsyncGameInfoPanel.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(AsyncGameInfoPanel, "AsyncGameInfoPanel", CLSID_AsyncGameInfoPanel, &g_VunksVUDUnit, 0);
XEntityClass AsyncGameInfoPanel::s_Class(&s_AsyncGameInfoPanel_Record, BasePanel::StaticClass(),
                                         &ZelFactory<AsyncGameInfoPanel>);

namespace {

using Self = AsyncGameInfoPanel;
using TeamEditor::kHorizontal;
using TeamEditor::kVertical;
using TeamEditor::Relative;

constexpr const char* kFont = "MediumFont";
constexpr uint32_t kTextColourSet = 2;   // kColourSet_TextButton
constexpr uint32_t kImageColourSet = 9;  // kColourSet_StandardIcon
constexpr uint32_t kTextBoxStyle = 6, kForfeitBoxStyle = 14, kEnterBoxStyle = 11;
// The nudge countdown is placed over the nudge icon, so it has a layer of its own: 31 against the
// icon's 30.
constexpr uint8_t kLayer = 30, kNudgeTimeLayer = 31, kTimeLayer = 29;
// Used with both signs, as the range -0.02 to 0.02 for the tilt of a text.
constexpr float kTilt = 0.02f;

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* panel) { return GenericCallback::ZeroParam<Self>::Make(fn, panel); }

// A text of the panel in its place, its text shown as given.
ScreenControlStruct_StaticText PanelText(const char* name, int32_t screenIndex, const char* text, uint8_t layer,
                                         const char* top, const char* bottom, const char* left, const char* right) {
  ScreenControlStruct_StaticText t;
  t.name = name;
  t.screenIndex = screenIndex;
  t.text = text;
  t.lookUp = 0;
  t.textSizeEdge = kFont;
  t.colourSet = kTextColourSet;
  t.textTiltMin = -kTilt;
  t.textTiltMax = kTilt;
  t.boxStyle = kTextBoxStyle;
  t.sceneBin = layer;
  t.shown = 1;
  t.SetEdges(top, bottom, left, right);
  return t;
}

// An image of the panel: a child of the panel itself, so that it appears without an intro.
ScreenControlStruct_StaticGraphic PanelImage(const char* name, const int32_t* frame, const char* top,
                                             const char* bottom, const char* left, const char* right) {
  ScreenControlStruct_StaticGraphic g;
  g.name = name;
  g.screenIndex = kScreenIndex_Root;
  g.graphicIds = frame;
  g.graphicCount = 1;
  g.colourSet = kImageColourSet;
  g.sceneBin = kLayer;
  g.shown = 1;
  g.SetEdges(top, bottom, left, right);
  return g;
}

// A window that is not a Q7_StaticText is left alone.
void PutText(BaseWindow* window, const XString& text) {
  if (Q7_StaticText* shown = Q7_StaticText::Cast(window)) shown->SetText(text.c_str(), false);
}

// A null window is passed over here and in ShowWindow, so the clock and the nudge reply can run
// when the controls were not made.
void DisableWindow(BaseWindow* window, bool disabled) {
  if (window) window->SetFlag(BaseWindow::kFlagDisabled, disabled);
}

void ShowWindow(BaseWindow* window, bool shown) {
  if (window) window->SetShown(shown);
}

// A null text in the record becomes an empty string, so the members can be formatted and shown
// without a test.
XString Copy(const char* text) { return XString(text ? text : ""); }

// Days, hours, minutes and seconds of a signed count, each part floored, so that a count below 0
// keeps whole days below 0 and the rest of the day positive (-1 is -1 day and 23:59:59).
struct TimeParts {
  int32_t days, hours, minutes, seconds;
};
// Takes off the largest unit first and splits what is left. 93784 gives 1 day and leaves 7384,
// then 2 hours leaving 184, then 3 minutes and 4 seconds. A double holds each 32-bit count
// exactly.
TimeParts Split(int32_t total) {
  double t = total;
  const double days = std::floor(t / 60 / 60 / 24);
  t -= days * 86400;
  const double hours = std::floor(t / 60 / 60);
  t -= hours * 3600;
  const double minutes = std::floor(t / 60);
  const double seconds = t - minutes * 60;
  return {static_cast<int32_t>(days), static_cast<int32_t>(hours), static_cast<int32_t>(minutes),
          static_cast<int32_t>(seconds)};
}

}  // namespace

AsyncGameInfoPanel::AsyncGameInfoPanel() = default;

void AsyncGameInfoPanel::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTimeRemainingKey, kEnterGameKey, kRefuseGameKey, kForfeitGameKey}) keys.emplace_back(key);
}

AsyncGameInfoPanel::~AsyncGameInfoPanel() = default;

// The label, a space and days:hours:minutes:seconds, so 93784 ends in 01:02:03:04. Past zero the
// count goes on: -1 ends in -1:23:59:59. A null label counts as empty.
XString AsyncGameInfoPanel::FormatTimeRemaining(const char* label, int32_t seconds) {
  const TimeParts p = Split(seconds);
  XString text;
  text.Format("%s %02d:%02d:%02d:%02d", label ? label : "", p.days, p.hours, p.minutes, p.seconds);
  return text;
}

// Minutes and seconds only: 90 gives 01:30. Hours and days are dropped, so 3700 gives 01:40, and
// only a wait under an hour is shown in full.
XString AsyncGameInfoPanel::FormatNudgeTime(int32_t seconds) {
  const TimeParts p = Split(seconds);
  XString text;
  text.Format("%02d:%02d", p.minutes, p.seconds);
  return text;
}

// Makes a whole count from a number sent by the server: 90.7 gives 90. The negated test also sends
// a value that is not a number to 0. The upper limit is applied before the cast, because
// converting a float too large for the integer is undefined in C++.
int32_t AsyncGameInfoPanel::ClampSeconds(float seconds) {
  if (!(seconds > 0.0f)) return 0;
  return static_cast<int32_t>(std::fmin(seconds, static_cast<float>(kMaxServerSeconds)));
}

// A null record gives a null panel. The type number passed on is the one Setup checks the record
// against.
ZelPtr<AsyncGameInfoPanel> AsyncGameInfoPanel::Create(BasePanelStruct* record) {
  if (!record) return {};
  return BasePanel::Create<Self>(CLSID_AsyncGameInfoPanel, kPanel_AsyncGameInfo, *record);
}

// The record must be of the right class, carry the right type number and satisfy the base class.
// The fields are copied only after all three, so a refused record leaves this class's own members
// as they were.
ZelResult AsyncGameInfoPanel::Setup(const BasePanelStruct& record) {
  const auto* info = dynamic_cast<const PanelStruct_AsyncGameInfo*>(&record);
  if (!info || !info->IsOfType(kPanel_AsyncGameInfo)) return ZEL_E_FAIL;
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  m_EnterCallback = info->enterGameCallback;
  m_ForfeitCallback = info->forfeitCallback;
  m_TimeRemaining = info->timeRemaining;
  m_NudgeCountdown = info->nudgeCountdown;
  m_TurnNumber = info->turnNumber;
  m_GameId = info->gameId;
  // The texts are copied into the panel's own strings, because BuildControls reads them later,
  // when the record may be gone.
  m_OpponentName = Copy(info->opponentName);
  m_StandingText = Copy(info->standingText);
  m_TimeRemainingLabel = Copy(info->timeRemainingLabel);
  m_TurnText = Copy(info->turnText);
  m_GameTypeText = Copy(info->gameTypeText);
  m_VersusText = Copy(info->versusText);
  m_TurnNumberLabel = Copy(info->turnNumberLabel);
  m_EnterButtonText = Copy(info->enterButtonText);
  m_ForfeitButtonText = Copy(info->forfeitButtonText);
  return ZEL_OK;
}

// Without a parent screen, or with a side that is not a known edge, the method returns before any
// of this class's controls are made, and the control members stay null.
void AsyncGameInfoPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  const int32_t sides[] = {m_Anchor.GetTopEdge(), m_Anchor.GetBottomEdge(), m_Anchor.GetLeftEdge(),
                           m_Anchor.GetRightEdge()};
  for (const int32_t side : sides)
    if (side < 0) return;  // a side the screen does not know: nothing can be placed
  // The edges below and the control records refer to edges by name, so the panel's four sides are
  // turned from numbers into names first.
  const char* top = ScreenEdgeManager::GetEdgeName(sides[0]);
  const char* bottom = ScreenEdgeManager::GetEdgeName(sides[1]);
  const char* left = ScreenEdgeManager::GetEdgeName(sides[2]);
  const char* right = ScreenEdgeManager::GetEdgeName(sides[3]);
  {
    // Held while the controls are made (which hold them then); an edge of a name in use is the
    // one a panel before this one made.
    const float nudgeTime = 0.5f * m_NudgeHalfSize;
    // Entries of a braced list are evaluated in order, so an edge may build on those above it; one
    // moved above an edge it names would break. The picture is 0.33 of the display's height both
    // ways. The three lines beside it each take a third of the space from its top to the nudge
    // icon's top. The buttons reach equally far above and below the panel's bottom side, and each
    // is half the panel's width less three gaps: two at the outer side, one at the centre.
    const EdgeId edges[] = {
        Relative("userPicTop", top, "TOP", "BOTTOM", -0.071428575f, kVertical),
        Relative("userPicBot", "userPicTop", "TOP", "BOTTOM", -0.33f, kVertical),
        Relative("userPicLeft", left, "TOP", "BOTTOM", 0.071428575f, kHorizontal),
        Relative("userPicRight", "userPicLeft", "TOP", "BOTTOM", 0.33f, kHorizontal),
        Relative("ProdIconLeft", "userPicRight", "userPicTop", "userPicBot", -m_NudgeHalfSize, kHorizontal),
        Relative("ProdIconRight", "userPicRight", "userPicTop", "userPicBot", m_NudgeHalfSize, kHorizontal),
        Relative("ProdIconTop", "userPicBot", "userPicTop", "userPicBot", m_NudgeHalfSize, kVertical),
        Relative("ProdIconBot", "userPicBot", "userPicTop", "userPicBot", -m_NudgeHalfSize, kVertical),
        Relative("NudgeTimeLeft", "ProdIconLeft", "ProdIconLeft", "ProdIconRight", -nudgeTime, kHorizontal),
        Relative("NudgeTimeRight", "ProdIconRight", "ProdIconLeft", "ProdIconRight", nudgeTime, kHorizontal),
        Relative("rankedBot", "userPicTop", "userPicTop", "ProdIconTop", -0.3333f, kVertical),
        Relative("VSBot", "rankedBot", "userPicTop", "ProdIconTop", -0.3333f, kVertical),
        Relative("OpponentBot", "VSBot", "userPicTop", "ProdIconTop", -0.3333f, kVertical),
        Relative("btnTop", bottom, left, right, m_ButtonHalfHeight, kVertical),
        Relative("btnBottom", bottom, left, right, -m_ButtonHalfHeight, kVertical),
        Relative("WinningLeft", right, "LEFT", "RIGHT", -0.3333f, kHorizontal),
        Relative("TurnBot", "ProdIconBot", "ProdIconBot", "btnTop", -0.3333f, kVertical),
        Relative("turnNumberBot", "TurnBot", "ProdIconBot", "btnTop", -0.3333f, kVertical),
        Relative("centreEdge", left, left, right, 0.5f, kHorizontal),
        Relative("LbtnR", "centreEdge", left, right, -m_ButtonGap, kHorizontal),
        Relative("LbtnL", left, left, right, 2 * m_ButtonGap, kHorizontal),
        Relative("RbtnR", right, left, right, -2 * m_ButtonGap, kHorizontal),
        Relative("RbtnL", "centreEdge", left, right, m_ButtonGap, kHorizontal),
        Relative("closeButtonRightEdge", left, left, right, m_CloseIconSize, kHorizontal),
        Relative("closeButtonBottomEdge", top, left, right, m_CloseIconSize, kVertical),
    };
    BuildControls(screen, top, right, left);
    (void)edges;
  }
}

// The edges made by CreateControls must exist by now, since the records name them. The images go
// through the panel's own AddControl, the texts through the screen's with the panel's index.
void AsyncGameInfoPanel::BuildControls(BaseScreen* screen, const char* top, const char* right, const char* left) {
  const int32_t index = GetScreenIndex();

  // The frame list is static, so the pointer the record carries stays valid after this method
  // returns.
  static const int32_t kAvatarFrames[] = {kAvatarGraphic};
  ScreenControlStruct_StaticGraphic picture =
      PanelImage(kPictureName, kAvatarFrames, "userPicTop", "userPicBot", "userPicLeft", "userPicRight");
  m_UserPicture = AddControl(picture, screen);

  static const int32_t kNudgeFrames[] = {kNudgeGraphic};
  ScreenControlStruct_StaticGraphic nudge =
      PanelImage(kPictureName, kNudgeFrames, "ProdIconTop", "ProdIconBot", "ProdIconLeft", "ProdIconRight");
  nudge.callback = On(&Self::OnNudge, this);
  m_NudgeIcon = AddControl(nudge, screen);
  // A countdown still running in the record bars the nudge icon until LogicUpdate brings it to 0.
  // Without an opponent the icon is barred as well, and LogicUpdate then leaves the countdown
  // alone.
  m_NudgePending = m_NudgeCountdown > 0;
  DisableWindow(m_NudgeIcon.Get(), m_NudgePending || HasNoOpponent());

  // PanelText takes a bare pointer to the characters, so the string is kept in a variable until
  // AddControl has used it; a temporary would be gone by then. The other formatted texts below are
  // held the same way.
  const XString nudgeTime = FormatNudgeTime(m_NudgeCountdown);
  ScreenControlStruct_StaticText next = PanelText(kNextNudgeName, index, nudgeTime.c_str(), kNudgeTimeLayer,
                                                  "ProdIconTop", "ProdIconBot", "NudgeTimeLeft", "NudgeTimeRight");
  m_NextNudgeText = screen->AddControl(&next);
  // The text is made even when no wait is running and only hidden, so that OnNudgeReply can show
  // it later.
  ShowWindow(m_NextNudgeText.Get(), m_NudgePending);

  ScreenControlStruct_StaticText ranked =
      PanelText(kRankedName, index, m_GameTypeText.c_str(), kLayer, "userPicTop", "rankedBot", "userPicRight", right);
  m_RankedText = screen->AddControl(&ranked);

  ScreenControlStruct_StaticText versus =
      PanelText(kVersusName, index, m_VersusText.c_str(), kLayer, "rankedBot", "VSBot", "userPicRight", right);
  versus.width = versus.height = 64;
  m_VersusLine = screen->AddControl(&versus);

  // Another player's name: shown as typed, its markup escaped.
  const XString name = Q7_Contact_GridItem::ShownName(m_OpponentName.c_str());
  ScreenControlStruct_StaticText opponent =
      PanelText(kOpponentName, index, name.c_str(), kLayer, "VSBot", "OpponentBot", "userPicRight", right);
  opponent.width = opponent.height = 64;
  m_OpponentText = screen->AddControl(&opponent);

  ScreenControlStruct_StaticText turn =
      PanelText(kTurnName, index, m_TurnText.c_str(), kLayer, "ProdIconBot", "TurnBot", "userPicLeft", "WinningLeft");
  turn.justification = Q7_StaticText::kJustifyLeft;
  m_TurnLine = screen->AddControl(&turn);

  XString number;
  number.Format("%s %d", m_TurnNumberLabel.c_str(), m_TurnNumber);
  ScreenControlStruct_StaticText turnNumber =
      PanelText(kTurnName, index, number.c_str(), kLayer, "TurnBot", "turnNumberBot", "userPicLeft", "WinningLeft");
  turnNumber.justification = Q7_StaticText::kJustifyLeft;
  m_TurnNumberText = screen->AddControl(&turnNumber);

  // The same formatter as in LogicUpdate, so the line keeps its form when the clock steps.
  const XString time = FormatTimeRemaining(m_TimeRemainingLabel.c_str(), m_TimeRemaining);
  ScreenControlStruct_StaticText remaining = PanelText(kTimeName, index, time.c_str(), kTimeLayer, "turnNumberBot",
                                                       "btnTop", "userPicLeft", "WinningLeft");
  remaining.justification = Q7_StaticText::kJustifyLeft;
  m_TimeText = screen->AddControl(&remaining);

  ScreenControlStruct_StaticText winning =
      PanelText(kWinningName, index, m_StandingText.c_str(), kLayer, "ProdIconBot", "btnTop", "WinningLeft", right);
  m_WinningText = screen->AddControl(&winning);

  ScreenControlStruct_StaticText forfeit =
      PanelText(kForfeitName, index, m_ForfeitButtonText.c_str(), kLayer, "btnTop", "btnBottom", "LbtnL", "LbtnR");
  forfeit.boxStyle = kForfeitBoxStyle;
  // Forfeiting and entering are left to the callbacks that came with the record; the panel itself
  // handles only the nudge and close icons.
  forfeit.callback = m_ForfeitCallback;
  m_ForfeitButton = screen->AddControl(&forfeit);

  ScreenControlStruct_StaticText enter =
      PanelText(kEnterName, index, m_EnterButtonText.c_str(), kLayer, "btnTop", "btnBottom", "RbtnL", "RbtnR");
  enter.boxStyle = kEnterBoxStyle;
  enter.callback = m_EnterCallback;
  m_EnterButton = screen->AddControl(&enter);

  static const int32_t kCloseFrames[] = {kCloseGraphic};
  ScreenControlStruct_StaticGraphic close =
      PanelImage(kCloseName, kCloseFrames, top, "closeButtonBottomEdge", left, "closeButtonRightEdge");
  close.alignment = 10;
  close.dropShadow = 1;  // the first-sprite flag
  close.callback = On(&Self::OnClose, this);
  m_CloseIcon = AddControl(close, screen);
}

// Steps the clocks when more than a second has passed since the last step: a step at 5000 sets
// 6000, and the first update after that, say 6020, steps again and sets 7020. Each step takes off
// one second however long the gap was. The base update runs on each call, step or not.
uint32_t AsyncGameInfoPanel::LogicUpdate(uint32_t timeMs) {
  if (m_NextStepMs < timeMs) {
    m_NextStepMs = timeMs + 1000;
    // The count goes on below 0 once the time is up; the limit keeps it from overflowing.
    if (m_TimeRemaining > INT_MIN) --m_TimeRemaining;
    // Written before the countdown is stepped further down, so it shows the value left by the step
    // before: from 90 the first step still shows 01:30 and the next 01:29.
    PutText(m_NextNudgeText.Get(), FormatNudgeTime(m_NudgeCountdown));
    // The time has run out: the server is asked once to settle the games, not on every step
    // from then on.
    if (m_TimeRemaining <= 0 && !m_GamesCheckAsked) {
      m_GamesCheckAsked = true;
      if (ServerMan* server = ServerMan::GetInstance()) server->StartCheckGames();
    }
    PutText(m_TimeText.Get(), FormatTimeRemaining(m_TimeRemainingLabel.c_str(), m_TimeRemaining));
    if (m_NudgePending && !HasNoOpponent()) {
      if (m_NudgeCountdown > INT_MIN) --m_NudgeCountdown;
      if (m_NudgeCountdown <= 0) {
        // The wait is over: the icon can be pressed again and the countdown text is hidden.
        DisableWindow(m_NudgeIcon.Get(), false);
        m_NudgeCountdown = m_NudgeInterval;
        ShowWindow(m_NextNudgeText.Get(), false);
      }
    }
  }
  return BasePanel::LogicUpdate(timeMs);
}

// The icon is disabled before the request goes out, so a second press cannot send another while
// the first is under way. Clearing m_NudgePending holds the countdown until the reply.
void AsyncGameInfoPanel::OnNudge() {
  m_NudgePending = false;
  DisableWindow(m_NudgeIcon.Get(), true);
  ServerMan* server = ServerMan::GetInstance();
  // The slot is kept for OnNudgeReply, which reads the answer by it. No server counts as no slot.
  m_NudgeSlot = server ? server->NudgePlayer(m_GameId, On(&Self::OnNudgeReply, this)) : -1;
  // No free request slot: nothing was sent and no reply comes; the nudge can be tried again.
  if (m_NudgeSlot < 0) DisableWindow(m_NudgeIcon.Get(), false);
}

void AsyncGameInfoPanel::OnNudgeReply() {
  const ServerMan* server = ServerMan::GetInstance();
  // Only an accepted nudge gives the wait before the next one (a failed request's slot still
  // holds what was sent); after a failure the countdown stays and the nudge can be tried again.
  if (!server || m_NudgeSlot < 0 || server->GetRequestResult(m_NudgeSlot) != 1) {
    DisableWindow(m_NudgeIcon.Get(), false);
    return;
  }
  // From here LogicUpdate counts the new wait down. The icon stays disabled, as OnNudge left it,
  // until that count ends.
  m_NudgePending = true;
  std::printf("AsyncGameInfoPanel: NudgeSent Success");
  std::fflush(stdout);
  // The countdown runs down while the interval keeps the full wait. A reply of 90.7 sets both to
  // 90 and shows 01:30; a wait of 0 is ended by the next step.
  m_NudgeInterval = m_NudgeCountdown = ClampSeconds(server->GetRequestFloat(m_NudgeSlot));
  PutText(m_NextNudgeText.Get(), FormatNudgeTime(m_NudgeCountdown));
  ShowWindow(m_NextNudgeText.Get(), true);
}

// The panel is hidden through its screen, by its index there; without a parent screen nothing
// happens.
void AsyncGameInfoPanel::OnClose() {
  if (BaseScreen* screen = GetParentScreen()) (void)screen->HidePanel(GetScreenIndex());
}

// Drops the panel's references to the controls made in BuildControls; a control member added there
// needs an entry here. std::addressof gives the address of the pointer object itself, even where a
// smart pointer overloads the & operator.
void AsyncGameInfoPanel::ReleaseControls() {
  for (ZelPtr<BaseWindow>* control :
       {std::addressof(m_UserPicture), std::addressof(m_NudgeIcon), std::addressof(m_CloseIcon),
        std::addressof(m_NextNudgeText), std::addressof(m_RankedText), std::addressof(m_VersusLine),
        std::addressof(m_OpponentText), std::addressof(m_TurnLine), std::addressof(m_TurnNumberText),
        std::addressof(m_TimeText), std::addressof(m_WinningText), std::addressof(m_ForfeitButton),
        std::addressof(m_EnterButton)})
    control->Reset();
}

// The server lets go of the panel's callbacks first, so that a late nudge reply does not reach a
// panel whose controls are gone. The record's two callbacks are released before the base class
// cleans up.
void AsyncGameInfoPanel::CleanUp() {
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  ReleaseControls();
  m_EnterCallback.Reset();
  m_ForfeitCallback.Reset();
  BasePanel::CleanUp();
}
