// What the framework's services ask of the game above them: the settings store, the game
// set-up and the save's unlocks (data layer), the application object and the game flow (top
// of the game). The game installs these once at start-up; until it does, each answers as a
// game with nothing set up and nothing running, so the framework also works alone (as in its
// own tests).
#pragma once
#include <cstdint>

struct FrameworkHooks {
  // The settings dictionary's integer under key, or fallback when absent.
  uint32_t (*getSetting)(const char* key, uint32_t fallback);
  // Stores value under key (only when absent if onlyIfAbsent).
  void (*setSetting)(const char* key, uint32_t value, bool onlyIfAbsent);
  // The game set-up's active pad (0-3), its input method of a pad, and its input-method store.
  uint32_t (*getActivePad)();
  uint32_t (*getInputMethod)(uint32_t pad);
  void (*setInputMethod)(uint32_t pad, uint32_t method);
  // Whether the current game offers the golden donkey.
  bool (*isGoldenDonkeyAvailable)();
  // Screen coordinates to world coordinates in place (x when isX, else y).
  void (*screenToWorld)(float* values, uint32_t n, bool isX);
  // The game flow's pause count.
  uint32_t (*getPauseCount)();
  // Whether the game logic is running a game.
  bool (*isGameRunning)();
  // Whether lock-flag bit (0-95) of the save is set; false while no game data exists.
  bool (*isLockFlagSet)(uint32_t bit);
};

// The installed hooks; each entry is always callable.
const FrameworkHooks& GetFrameworkHooks();
// Installs hooks; a null entry installs that hook's default (so {} restores them all).
void SetFrameworkHooks(const FrameworkHooks& hooks);
