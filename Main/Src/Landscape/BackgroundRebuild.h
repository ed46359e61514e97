// The background-rebuild flag: set whenever the level's backdrop is asked to rebuild (a new
// theme), consumed by the landscape's image-set reader.
#pragma once

namespace BackgroundRebuild {

inline bool requested = false;

inline void Request() { requested = true; }
// Whether a rebuild was asked for since the last take; the flag is clear afterwards.
inline bool Take() {
  const bool was = requested;
  requested = false;
  return was;
}

}  // namespace BackgroundRebuild
