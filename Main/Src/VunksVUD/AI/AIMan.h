// The computer player.
// Stand-in: the Vunk whose turn it plays, which is the current Vunk of the match.
#pragma once

#include "VunksVUD/Vunks/VunkMan.h"

class Vunk;

class AIMan {
 public:
  static Vunk* GetCurrentVunk();
};

inline Vunk* AIMan::GetCurrentVunk() {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunkNoPhantom() : nullptr;
}
