// The match's wind (-1 to 1) as the turn logic holds it; 0 outside a match.
#pragma once

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"

inline float GetMatchWind() {
  const BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
  return turn ? turn->GetWindSpeed() : 0.0f;
}
