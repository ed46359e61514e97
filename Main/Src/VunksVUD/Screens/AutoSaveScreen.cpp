/*
 * Runs the auto-save sequence as a screen and leaves once it is over. m_Done links the passes:
 * Initialize clears it when a sequence is started, GraphicUpdate steps the sequence and sets it
 * again, and LogicUpdate does nothing until it is 1. The pause is taken in Initialize and given
 * back in CleanUp.
 */
#include "VunksVUD/Screens/AutoSaveScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiHooks.h"

ZEL_CLASS_RECORD(AutoSaveScreen, "AutoSaveScreen", CLSID_AutoSaveScreen, &g_VunksVUDUnit, 0);
XEntityClass AutoSaveScreen::s_Class(&s_AutoSaveScreen_Record, BaseScreen::StaticClass(),
                                     &ZelFactory<AutoSaveScreen>);

namespace {

// The game flow's state while a match runs, and the save prompts' bits and sequence.
constexpr uint32_t kFlowInGame = 5;
constexpr uint32_t kPromptsIdle = 0, kAutoSaveOn = 1;
constexpr uint32_t kKindAutoSave = 2;
constexpr uint32_t kTransitionFrontEnd = 1;

bool InMatch() { return GetUiHooks().getGameFlowState() == kFlowInGame; }

}  // namespace

AutoSaveScreen::AutoSaveScreen() {
  s_Instance = this;
  SetLayoutId(-1);
}

AutoSaveScreen::~AutoSaveScreen() {
  // A newer screen may already have put itself in s_Instance; only the owner clears it.
  if (s_Instance == this) s_Instance = nullptr;
}

bool AutoSaveScreen::IsPresent() {
  const FrontendMan* man = FrontendMan::GetInstance();
  return s_Instance || (man && man->IsScreenOnStack(kName));
}

void AutoSaveScreen::ScreenStackPush() { ScreenStackPushT<AutoSaveScreen>(CLSID_AutoSaveScreen, kName, true); }

void AutoSaveScreen::Initialize() {
  BaseScreen::Initialize();
  const UiHooks& hooks = GetUiHooks();
  if (!hooks.testSavePromptFlag(kAutoSaveOn)) {
    m_Done = 1;
    return;
  }
  if (InMatch()) {
    PauseScreen::SetGamePaused(true);
    m_HoldsPause = true;
  }
  // Cleared before the request, so LogicUpdate cannot leave while the sequence runs.
  m_Done = 0;
  hooks.requestSaveSequence(GetRootWindow(), kKindAutoSave, true);
}

uint32_t AutoSaveScreen::GraphicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  const UiHooks& hooks = GetUiHooks();
  hooks.updateSaveSequence();
  // The idle test comes after the step above, so a sequence that ends in this pass is noticed in
  // the same pass.
  if (m_Done == 0 && hooks.testSavePromptFlag(kPromptsIdle)) m_Done = 1;
  return 0;
}

uint32_t AutoSaveScreen::LogicUpdate(uint32_t) {
  if (m_Done != 1) return 20;
  if (InMatch()) {
    // Asked again every tick until the game flow tears the match down, this screen with it.
    GetUiHooks().requestGameFlowTransition(kTransitionFrontEnd);
    return 20;
  }
  // The screen is gone once this returns.
  ReturnToPreviousScreen();
  return 20;
}

void AutoSaveScreen::CleanUp() {
  BaseScreen::CleanUp();
  // Goes by the flag and not by InMatch(), since the game flow may have changed state since
  // Initialize; the nested pause is released just once, and only if this screen took it.
  if (m_HoldsPause) {
    m_HoldsPause = false;
    PauseScreen::SetGamePaused(false);
  }
}
