// The front end's hand-overs around a match: the results screen when a match ends, the
// auto-save notice and the way back to the front end, the pause and golden-donkey overlays over
// a match, and the pause button that opens the pause screen.
#include <utility>
#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/FadeMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenArguments.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XBase/XLog.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"

namespace {

// The game flow's state while a match is played, and its request back to the front end.
constexpr uint32_t kGameFlowInGame = 5;
constexpr uint32_t kTransitionFrontEnd = 1;
// The turn logic: bit 0 of its flag word is set while its weapon menu is open; in an
// asynchronous match the pause button waits for a main state above 4, or 3 with sub-state 8.
constexpr uint32_t kTurnFlagWeaponMenu = 1u << 0;
constexpr uint32_t kPauseFromMainState = 4;
constexpr uint32_t kPauseMainState = 3;
constexpr uint32_t kPauseSubState = 8;

using Call = GenericCallback::ZeroParam<FrontendMan>;

// Whether a screen of that class can be made: a screen class with a factory.
bool CanCreateScreen(const _ZELGUID& clsid) {
  IZelmo* zelmo = Zelmo::GetInstance();
  const ZelClass* cls = zelmo ? zelmo->FindClass(clsid) : nullptr;
  return cls && cls->IsKindOf(BaseScreen::StaticClass()) && cls->GetFactory();
}

// The results screen's entry: it hands its screen the list and the three callbacks.
class ResultsEntry : public FrontendMan::ScreenStack {
 public:
  ResultsEntry(const _ZELGUID& clsid, const std::vector<FrontendMan::Stat>& stats,
               ZelPtr<FrontEndCallback> nextMission, ZelPtr<FrontEndCallback> retry, ZelPtr<FrontEndCallback> quit)
      : ScreenStack(FrontendMan::kResultsScreenName, clsid),
        m_Stats(stats),
        m_NextMission(std::move(nextMission)),
        m_Retry(std::move(retry)),
        m_Quit(std::move(quit)) {}

 protected:
  void Prepare(BaseScreen* screen) override {
    if (auto* arguments = dynamic_cast<ResultsScreenArguments*>(screen)) {
      arguments->SetResults(m_Stats, m_NextMission, m_Retry, m_Quit);
      arguments->SetEntryRecord(&m_Record);
      return;
    }
    ZelLogText(kZelLogUnit, kZelLogWarning, "FrontendMan: the results screen takes no results: shown without them\n");
  }

 private:
  std::vector<FrontendMan::Stat> m_Stats;
  ZelPtr<FrontEndCallback> m_NextMission, m_Retry, m_Quit;
  ResultsEntryRecord m_Record;
};

}  // namespace

// ---- The end of a match ------------------------------------------------------------------------

void FrontendMan::ShowResults(const std::vector<Stat>& stats) {
  ClosePauseScreen();
  if (!CanCreateScreen(CLSID_Q7_PostRoundScreen)) {
    // A headless match, or one before the results screen exists, still comes back.
    ZelLogText(kZelLogUnit, kZelLogInfo, "FrontendMan: no results screen can be made: back to the front end\n");
    ReturnToFrontEnd();
    return;
  }
  ZelPtr<FrontEndCallback> nextMission =
      GenericCallback::TwinCallback::Make(Call::Make(&FrontendMan::RestartGame, this),
                                          Call::Make(&FrontendMan::ShowAutoSaveScreen, this));
  ZelPtr<FrontEndCallback> retry = Call::Make(&FrontendMan::RestartGameFresh, this);
  ZelPtr<FrontEndCallback> quit = Call::Make(&FrontendMan::ShowAutoSaveScreen, this);
  PushResultsEntry(CLSID_Q7_PostRoundScreen, stats, std::move(nextMission), std::move(retry), std::move(quit));
}

void FrontendMan::PushResultsEntry(const _ZELGUID& clsid, const std::vector<Stat>& stats,
                                   ZelPtr<FrontEndCallback> nextMission, ZelPtr<FrontEndCallback> retry,
                                   ZelPtr<FrontEndCallback> quit) {
  PushScreenStack(new ResultsEntry(clsid, stats, std::move(nextMission), std::move(retry), std::move(quit)));
  ShowTopScreen();
}

void FrontendMan::ShowAutoSaveScreen() {
  PushScreenStack(new ScreenStack(kAutoSaveScreenName, CLSID_AutoSaveScreen));
  ShowTopScreen();
}

void FrontendMan::ReturnToFrontEnd() { GetUiHooks().requestGameFlowTransition(kTransitionFrontEnd); }

void FrontendMan::RestartGame() { GetUiHooks().restartGame(); }

void FrontendMan::RestartGameFresh() { GetUiHooks().restartGameFresh(); }

// ---- The overlays over a match -----------------------------------------------------------------

bool FrontendMan::OpenOverlay(const char* name, const _ZELGUID& clsid) {
  if (!CanCreateScreen(clsid)) {
    // Nothing would close the overlay again, and the match would wait for it for ever.
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "FrontendMan: screen %s cannot be created: the match goes on\n", name);
    if (!IsScreenOnStack(name)) PushScreenStack(new ScreenStack(name, clsid));
    return false;
  }
  GetUiHooks().pauseHud();
  m_OverlayOpen = true;
  if (FadeMan* fade = FadeMan::GetInstance()) fade->StopFade();
  DestroyCurrentScreen();
  PushScreenStack(new ScreenStack(name, clsid));
  ShowTopScreen();
  return true;
}

void FrontendMan::OpenPauseScreen() { (void)OpenOverlay(kPauseScreenName, CLSID_PauseScreen); }

void FrontendMan::ClosePauseScreen() {
  m_OverlayOpen = false;
  if (!GetUiHooks().isPauseScreenAlive()) return;
  DestroyCurrentScreen();
  PopScreenStack();
  // The screen that was under the pause screen comes back, made afresh.
  ShowTopScreenIfAny();
}

void FrontendMan::OpenGoldenDonkeyUseScreen() {
  (void)OpenOverlay(kGoldenDonkeyUseScreenName, CLSID_GoldenDonkeyUseScreen);
}

void FrontendMan::CloseGoldenDonkeyUseScreen() {
  m_OverlayOpen = false;
  DestroyCurrentScreen();
  PopScreenStack();
}

// ---- The pause button --------------------------------------------------------------------------

void FrontendMan::UpdatePauseButton() {
  const UiHooks& hooks = GetUiHooks();
  if (!(m_PausePad.released & kPauseButton) || hooks.getGameFlowState() != kGameFlowInGame ||
      !hooks.isTurnTimerShown() || m_OverlayOpen)
    return;
  // In a network game the match runs on for the others: the pause screen whatever the turn.
  if (hooks.isNetworkGame()) {
    OpenPauseScreen();
    return;
  }
  uint32_t mainState = 0, subState = 0, flags = 0;
  const bool turnLogic = hooks.getTurnLogicState(mainState, subState, flags);
  bool allowed = true;
  if (turnLogic && hooks.isAsyncMatchRunning())
    allowed = mainState > kPauseFromMainState || (mainState == kPauseMainState && subState == kPauseSubState);
  if (hooks.isWeaponsPanelOpen()) return;
  if (turnLogic && (flags & kTurnFlagWeaponMenu)) return;
  if (allowed) OpenPauseScreen();
}
