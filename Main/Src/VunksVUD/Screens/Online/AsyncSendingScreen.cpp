/*
 * Shows the progress of sending a turn by polling the state in its record. Initialize builds the
 * edges, panel and controls with both buttons disabled, then clears the previous answer.
 * LogicUpdate waits for a sent, failed or refused state and shows it once, using m_ResultShown as
 * a latch. OnRetry releases that latch and raises the retry request, while OnExit hides the panel
 * and marks the record closed. The back handler, the cursor and the open-prompt count are taken
 * during Initialize and must be given back by the end of CleanUp.
 */
#include "VunksVUD/Screens/Online/AsyncSendingScreen.h"

#include <tuple>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

ZEL_CLASS_RECORD(AsyncSendingScreen, "AsyncSendingScreen", CLSID_AsyncSendingScreen, &g_VunksVUDUnit, 0);
XEntityClass AsyncSendingScreen::s_Class(&s_AsyncSendingScreen_Record, Q7_GenericScreen::StaticClass(),
                                         &ZelFactory<AsyncSendingScreen>);

namespace {
using Self = AsyncSendingScreen;
constexpr const char* kSending = "FEText.AsyncSending";
constexpr const char* kSent = "FEText.AsyncSendSuccess";
constexpr const char* kFailed = "FEText.AsyncSendFailed";
constexpr const char* kRefused = "FEText.BadState";
// The pop-up's own layer, over the match's windows.
constexpr uint8_t kAnimationBin = 32;

// The sound hook is optional; with none installed the outcome is shown in silence.
void PlayMisc(uint32_t index) {
  if (const auto play = GetUiHooks().playMiscSound) play(index);
}
}  // namespace

void AsyncSendingScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kSending, kSent, kFailed, kRefused, "FEText.Retry", "FEText.Exit"}) keys.emplace_back(key);
}

AsyncSendingScreen::AsyncSendingScreen() : AsyncSendingRecord(static_cast<BaseScreen&>(*this)) {}

AsyncSendingScreen::~AsyncSendingScreen() = default;

void AsyncSendingScreen::BuildEdges() {
  constexpr uint32_t V = kEdgeAxis_Vertical, H = kEdgeAxis_Horizontal;
  using Row = std::tuple<const char*, uint32_t, const char*, const char*, const char*, float>;
  // The text-box edges are offsets in screen height on the horizontal axis, and the button band
  // straddles the pop-up's bottom by 5 % of its width on each side.
  for (const auto& [name, axis, base, from, to, fraction] : std::initializer_list<Row>{
           {"PopUpTop", V, "TOP", "TOP", "BOTTOM", -0.23f},
           {"PopUpBottom", V, "BOTTOM", "TOP", "BOTTOM", 0.23f},
           {"PopUpLeft", H, "LEFT", "LEFT", "RIGHT", 0.14f},
           {"PopUpRight", H, "RIGHT", "LEFT", "RIGHT", -0.14f},
           {"panelTitleBottom", V, "PopUpTop", "TOP", "BOTTOM", -0.10f},
           {"panelLeftTextBox", H, "PopUpLeft", "TOP", "BOTTOM", 0.064f},
           {"panelRightTextBox", H, "PopUpRight", "TOP", "BOTTOM", -0.064f},
           {"panelCancelLeft", H, "PopUpLeft", "PopUpLeft", "PopUpRight", 0.05f},
           {"panelCanceRight", H, "panelCancelLeft", "PopUpLeft", "PopUpRight", 0.425f},
           {"panelCancelTop", V, "PopUpBottom", "PopUpLeft", "PopUpRight", 0.05f},
           {"panelCancelBottom", V, "PopUpBottom", "PopUpLeft", "PopUpRight", -0.05f},
           {"panelAcceptLeft", H, "panelCanceRight", "PopUpLeft", "PopUpRight", 0.05f},
           {"panelAcceptRight", H, "panelAcceptLeft", "PopUpLeft", "PopUpRight", 0.425f}})
    m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis));
}

void AsyncSendingScreen::BuildLayout() {
  // The edges come first because the panel and its controls refer to them by name.
  BuildEdges();
  BasePanelStruct panel;
  panel.name = kPanelName;
  panel.SetSides("PopUpTop", "PopUpBottom", "PopUpLeft", "PopUpRight", "PopUpRight");
  panel.transitionMs = 0;
  panel.modal = 1;
  panel.removeWhenHidden = 1;
  panel.boxStyle = 1;
  panel.fadeColour[0] = panel.fadeColour[1] = panel.fadeColour[2] = 0;
  // Black at 230 of 255, so the match behind is almost hidden.
  panel.fadeColour[3] = 230;
  m_Panel = AddPanelToScreen<BasePanel>(panel);

  // Title and buttons share this description and differ only in name, edges, key and callback; the
  // title passes an empty callback.
  const auto text = [this](const char* name, const char* top, const char* bottom, const char* left,
                           const char* right, const char* key, const ZelPtr<FrontEndCallback>& callback) {
    ScreenControlStruct_StaticText t;
    t.name = name;
    t.screenIndex = m_Panel;
    t.topEdge = top;
    t.bottomEdge = bottom;
    t.leftEdge = left;
    t.rightEdge = right;
    t.textSizeEdge = "SmallFont";
    t.text = key;
    t.lookUp = 1;
    t.callback = callback;
    return AddControl(&t);
  };
  // The title is kept as a Q7_StaticText because its text is changed later; LogicUpdate shows no
  // outcome if this cast gives null.
  m_Title = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(
      text(kTitleName, "PopUpTop", "panelTitleBottom", "panelLeftTextBox", "panelRightTextBox", kSending, {}).Get()));
  m_Retry = text(kRetryName, "panelCancelTop", "panelCancelBottom", "panelCancelLeft", "panelCanceRight",
                 "FEText.Retry", GenericCallback::ZeroParam<Self>::Make(&Self::OnRetry, this));
  m_Exit = text(kExitName, "panelCancelTop", "panelCancelBottom", "panelAcceptLeft", "panelAcceptRight",
                "FEText.Exit", GenericCallback::ZeroParam<Self>::Make(&Self::OnExit, this));
  // Neither button can be used until LogicUpdate has an outcome to show.
  SetButtonsEnabled(false, false);

  // Static because the control description takes only a pointer to the array.
  static constexpr int32_t kSendingIds[] = {kGraphicSending};
  ScreenControlStruct_StaticGraphic animation;
  animation.name = kAnimationName;
  animation.screenIndex = m_Panel;
  animation.topEdge = "panelTitleBottom";
  animation.bottomEdge = "panelCancelTop";
  animation.leftEdge = "PopUpLeft";
  animation.rightEdge = "PopUpRight";
  animation.graphicIds = kSendingIds;
  animation.graphicCount = 1;
  animation.sceneBin = kAnimationBin;
  m_Animation = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(AddControl(&animation).Get()));

  ShowPanel(m_Panel);
  // The handler's number is kept so that OnExit or CleanUp can remove it; -1 means that none is
  // registered.
  if (FrontendMan* man = FrontendMan::GetInstance())
    m_ExitBackHandler = man->PushBackHandler(GenericCallback::ZeroParam<Self>::Make(&Self::OnExit, this));
  if (ControlNavigationMap* map = PanelNavigation()) {
    map->AddEntry(kExitName);
    map->AddEntry(kRetryName);
    // The links follow the layout, with Retry on the left and Exit on the right.
    map->SetLinks(kRetryName, "R", kExitName);
    map->SetLinks(kExitName, "L", kRetryName);
  }
}

void AsyncSendingScreen::Initialize() {
  MarkOpen();
  Q7_GenericScreen::Initialize();
  // Every overlay over the match holds the open-prompt count while it lives.
  const UiHooks& hooks = GetUiHooks();
  hooks.setOpenPromptCount(hooks.getOpenPromptCount() + 1);
  BuildLayout();
  m_ResultShown = 0;
  ClearAnswer();
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->ShowCursor();
}

// Null when the panel is not there, so each caller tests the result before using it.
ControlNavigationMap* AsyncSendingScreen::PanelNavigation() const {
  BasePanel* panel = GetPanel(m_Panel);
  if (!panel) return nullptr;
  ControlNavigationMap& map = panel->GetNavigation();
  map.AddWindow(panel);
  return &map;
}

// The arguments say enabled while the window flag says disabled, hence the negation.
void AsyncSendingScreen::SetButtonsEnabled(bool retry, bool exit) {
  if (m_Retry) m_Retry->SetFlag(BaseWindow::kFlagDisabled, !retry);
  if (m_Exit) m_Exit->SetFlag(BaseWindow::kFlagDisabled, !exit);
}

void AsyncSendingScreen::ShowGraphic(int32_t id) {
  if (m_Animation) m_Animation->SetFrameIds(&id, 1);
}

uint32_t AsyncSendingScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  // If the panel or any control could not be made, no outcome is shown.
  if (m_Panel == kNoPanel || !m_Title || !m_Retry || !m_Exit || !m_Animation) return 20;
  // The state keeps its value between updates, so without this latch the sound would play again on
  // each one.
  if (m_ResultShown) return 20;
  const uint32_t state = GetState();
  if (state == kStateSent) {
    // A sent turn leaves nothing to retry, so only Exit is enabled and selected.
    SetButtonsEnabled(false, true);
    if (ControlNavigationMap* map = PanelNavigation()) map->SetSelected(kExitName);
    ShowGraphic(kGraphicSent);
    m_Title->SetText(kSent, true);
    m_ResultShown = 1;
    PlayMisc(kSoundSuccess);
  } else if (state == kStateFailed || state == kStateRefused) {
    SetButtonsEnabled(true, true);
    if (ControlNavigationMap* map = PanelNavigation()) map->SetSelected(kRetryName);
    ShowGraphic(kGraphicFailed);
    // A refused turn differs from a failed one only in its text; both offer Retry and Exit.
    m_Title->SetText(state == kStateRefused ? kRefused : kFailed, true);
    m_ResultShown = 1;
    // Kept apart from m_ResultShown, which a success sets too: this flag is what lets OnExit
    // through when the state is not sent.
    m_FailureShown = 1;
    PlayMisc(kSoundFailure);
  }
  return 20;
}

// The old answer has to go along with the latch: if the state still read as failed, the next
// LogicUpdate would show the same failure again. Clearing m_FailureShown also shuts Exit until the
// new attempt has an outcome.
void AsyncSendingScreen::OnRetry() {
  ClearAnswer();
  m_ResultShown = 0;
  m_FailureShown = 0;
  SetRetryRequested();
  ShowGraphic(kGraphicSending);
  if (m_Title) m_Title->SetText(kSending, true);
  if (ControlNavigationMap* map = PanelNavigation()) map->SetSelected("");
  SetButtonsEnabled(false, false);
}

// The back key reaches this without going through the Exit button, so disabling the button is not
// enough and the test has to be made here.
void AsyncSendingScreen::OnExit() {
  // Not before an outcome is known: the player cannot leave while the turn is on its way.
  if (GetState() != kStateSent && !m_FailureShown) return;
  m_FailureShown = 0;
  if (FrontendMan* man = FrontendMan::GetInstance(); man && m_ExitBackHandler >= 0)
    man->RemoveBackHandler(static_cast<uint32_t>(m_ExitBackHandler));
  // Marks the handler as removed, so CleanUp does not remove the same number a second time.
  m_ExitBackHandler = -1;
  HidePanel(m_Panel);
  // Only the record is marked closed here; the prompt count and the cursor are left to CleanUp.
  SetClosed();
}

void AsyncSendingScreen::CleanUp() {
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->HideCursor();
  MarkGone();
  // Still needed when the screen goes away without OnExit: the handler's callback was made with
  // this screen's pointer and must not outlive it.
  if (FrontendMan* man = FrontendMan::GetInstance(); man && m_ExitBackHandler >= 0)
    man->RemoveBackHandler(static_cast<uint32_t>(m_ExitBackHandler));
  m_ExitBackHandler = -1;
  const UiHooks& hooks = GetUiHooks();
  // The count is unsigned, and the test keeps it from wrapping below zero.
  if (const uint32_t open = hooks.getOpenPromptCount(); open > 0) hooks.setOpenPromptCount(open - 1);
  m_Title.Reset();
  m_Exit.Reset();
  m_Retry.Reset();
  m_Animation.Reset();
  Q7_GenericScreen::CleanUp();
  // The edges are dropped last, after the base class has cleaned up the panel and controls laid
  // out on them.
  m_Edges.clear();
}
