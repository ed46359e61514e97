// The press flags that the computer player's pad actions set and the creature reads while the
// instant replay plays a shot back: left and right (two pairs), aim up and down, and a pending
// fire press that the replay manager clears.
#pragma once

struct AIPadPresses {
  static inline bool left = false;
  static inline bool right = false;
  static inline bool left2 = false;
  static inline bool right2 = false;
  static inline bool aimUp = false;
  static inline bool aimDown = false;
  static inline bool pendingFire = false;
};
