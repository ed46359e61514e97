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

  // All seven down (the replay manager, when a replay ends).
  static void ClearAll() { left = right = left2 = right2 = aimUp = aimDown = pendingFire = false; }
};

// The same seven flags under the computer player's names: the walk pair is the first pair, the
// facing pair the second.
inline bool& AIReplayWalkLeft = AIPadPresses::left;
inline bool& AIReplayWalkRight = AIPadPresses::right;
inline bool& AIReplayFaceLeft = AIPadPresses::left2;
inline bool& AIReplayFaceRight = AIPadPresses::right2;
inline bool& AIReplayFire = AIPadPresses::pendingFire;
inline bool& AIReplayAimUp = AIPadPresses::aimUp;
inline bool& AIReplayAimDown = AIPadPresses::aimDown;
