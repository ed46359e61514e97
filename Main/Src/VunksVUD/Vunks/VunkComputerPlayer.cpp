/*
 * Clears the thinking flag, then reselects the last weapon if kFlagReselectWeapon stands without
 * kFlagEndTurn or kFlagUtilityDrawn.
 */
#include "VunksVUD/Vunks/Vunk.h"

void Vunk::ReselectLastWeapon() {
  m_FlagsA &= ~kFlagThinking;
  if ((m_FlagsA & (kFlagReselectWeapon | kFlagEndTurn | kFlagUtilityDrawn)) == kFlagReselectWeapon)
    SelectWeapon(m_LastWeapon);
}
