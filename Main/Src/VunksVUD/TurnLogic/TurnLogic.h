// The turn logic of a match: the base machine with the match's own states and rules (ammunition,
// the card phases, the replay decision, hand-over and the asynchronous turn).
// Stand-in: the base machine behind its own global pointer.
#pragma once
#include <cstdint>

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"

class TurnLogic : public BaseTurnLogic {
 public:
  TurnLogic() { s_Instance = this; }
  ~TurnLogic() override {
    if (s_Instance == this) s_Instance = nullptr;
  }

  // Null outside a match.
  static TurnLogic* GetInstance() { return s_Instance; }

 private:
  static inline TurnLogic* s_Instance = nullptr;
};
