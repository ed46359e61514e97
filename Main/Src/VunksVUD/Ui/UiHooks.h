// What the front-end manager asks of the game above it: the game flow's state, the game
// logic's pad records, the save prompts' flags, the player manager's current player and the
// server manager's pending sign-in. The game installs them at start-up; until it does each
// answers as no game, no prompts, an empty pad and no sign-in pending, so the toolkit also
// works alone (as in its own tests).
#pragma once
#include <cstdint>

struct PadState;

struct UiHooks {
  // The game flow's state (0 while there is none).
  uint32_t (*getGameFlowState)();
  // Fills record from the pad of that index (flag 1 clears it); returns the frame counter.
  uint32_t (*getPadStateForPad)(PadState& record, uint32_t flags, uint32_t pad);
  // Bit n of the save prompts' flag word.
  bool (*testSavePromptFlag)(uint32_t bit);
  // The player manager's current player id.
  uint32_t (*getCurrentPlayer)();
  // Whether the server manager's pending sign-in request is set; clears it.
  bool (*takePendingSignIn)();
};

// The installed hooks; each entry is always callable.
const UiHooks& GetUiHooks();
// Installs hooks; a null entry installs that hook's default (so {} restores them all).
void SetUiHooks(const UiHooks& hooks);
