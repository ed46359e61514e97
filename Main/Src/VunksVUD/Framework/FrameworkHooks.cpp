/*
 * Keeps one table of function pointers through which the framework calls up into the game. The
 * table starts as a copy of the defaults, and installing replaces it entry by entry, putting a
 * default wherever null is given. Callers can therefore call through an entry without testing it.
 */
#include "VunksVUD/Framework/FrameworkHooks.h"

namespace {

uint32_t NoSetting(const char*, uint32_t fallback) { return fallback; }
void IgnoreSetting(const char*, uint32_t, bool) {}
uint32_t FirstPad() { return 0; }
// Keyboard, mouse and touch: what every pad uses when nothing else is known.
uint32_t KeyboardAndMouse(uint32_t) { return 1; }
void IgnoreInputMethod(uint32_t, uint32_t) {}
bool No() { return false; }
void SameCoordinates(float*, uint32_t, bool) {}
uint32_t NotPaused() { return 0; }
bool NoLockFlag(uint32_t) { return false; }

// Filled by position, so the order must match the members of FrameworkHooks. No serves two
// entries: the golden donkey and the running game.
const FrameworkHooks kDefaults = {&NoSetting, &IgnoreSetting, &FirstPad, &KeyboardAndMouse, &IgnoreInputMethod,
                                  &No,        &SameCoordinates, &NotPaused, &No,                &NoLockFlag};
FrameworkHooks g_Hooks = kDefaults;

template <typename F>
void Take(F& slot, F given, F fallback) {
  slot = given ? given : fallback;
}

}  // namespace

const FrameworkHooks& GetFrameworkHooks() { return g_Hooks; }

// Nothing is merged with the earlier table: installing hooks with only getPauseCount set puts the
// other nine back to their defaults. References from GetFrameworkHooks see the change, as the same
// object is rewritten.
void SetFrameworkHooks(const FrameworkHooks& hooks) {
  Take(g_Hooks.getSetting, hooks.getSetting, kDefaults.getSetting);
  Take(g_Hooks.setSetting, hooks.setSetting, kDefaults.setSetting);
  Take(g_Hooks.getActivePad, hooks.getActivePad, kDefaults.getActivePad);
  Take(g_Hooks.getInputMethod, hooks.getInputMethod, kDefaults.getInputMethod);
  Take(g_Hooks.setInputMethod, hooks.setInputMethod, kDefaults.setInputMethod);
  Take(g_Hooks.isGoldenDonkeyAvailable, hooks.isGoldenDonkeyAvailable, kDefaults.isGoldenDonkeyAvailable);
  Take(g_Hooks.screenToWorld, hooks.screenToWorld, kDefaults.screenToWorld);
  Take(g_Hooks.getPauseCount, hooks.getPauseCount, kDefaults.getPauseCount);
  Take(g_Hooks.isGameRunning, hooks.isGameRunning, kDefaults.isGameRunning);
  Take(g_Hooks.isLockFlagSet, hooks.isLockFlagSet, kDefaults.isLockFlagSet);
}
