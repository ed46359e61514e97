// The nested pause of the screens over a running match (PauseScreen's statics), kept with the
// toolkit so that every overlay reaches it; the screen itself lives with the screens.
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XSound/SoundInstanceTable.h"

PauseScreen* PauseScreen::s_Instance = nullptr;
bool PauseScreen::s_GamePaused = false;

namespace {

// The requests given and not released yet, and the open-prompt raises this unit made and has
// not lowered yet.
uint32_t g_Outstanding = 0;
uint32_t g_OwnPromptRaises = 0;

void SetSoundsPaused(bool paused) {
  if (SoundInstanceTable* sounds = SoundInstanceTable::GetInstance()) sounds->SetPaused(paused);
}

}  // namespace

void PauseScreen::SetGamePaused(bool paused) {
  const UiHooks& hooks = GetUiHooks();
  if (paused) {
    const uint32_t before = hooks.getPauseCount();
    ++g_Outstanding;
    if (before == 0) {
      hooks.setOpenPromptCount(hooks.getOpenPromptCount() + 1);
      ++g_OwnPromptRaises;
    }
    // A network game runs on for the other players: it is never stopped.
    if (!hooks.isNetworkGame()) {
      s_GamePaused = true;
      hooks.pauseGame();
      if (before == 0 && IsGameBeingEnteredOrLeft()) hooks.playMiscSound(kPauseTickSound);
    }
    SetSoundsPaused(true);
    return;
  }
  // A release matches a request of its own, or it is none.
  if (g_Outstanding == 0) return;
  --g_Outstanding;
  hooks.resumeGame();
  if (hooks.getPauseCount() != 0) return;
  s_GamePaused = false;
  if (g_OwnPromptRaises > 0) {
    --g_OwnPromptRaises;
    const uint32_t prompts = hooks.getOpenPromptCount();
    if (prompts > 0) hooks.setOpenPromptCount(prompts - 1);
  }
  SetSoundsPaused(false);
}

PauseScreen* PauseScreen::GetInstance() { return s_Instance; }

bool PauseScreen::IsGamePaused() { return s_GamePaused; }

uint32_t PauseScreen::GetOutstandingPauses() { return g_Outstanding; }

uint32_t PauseScreen::GetOwnPromptRaises() { return g_OwnPromptRaises; }
