// The catalogue of creature customisations (speech banks, hats, graves and the like) that the
// team editor offers. Stand-in: only the speech-bank look-up, over an empty table until the
// catalogue is written.
#pragma once
#include <cstdint>
#include <cstring>

// The index of name in the catalogue's speech-bank table (compared exactly), or -1.
inline int32_t FindSpeechBankIndex(const char* name) {
  static const char* const kSpeechBanks[] = {nullptr};
  if (!name) return -1;
  for (int32_t i = 0; kSpeechBanks[i]; ++i)
    if (std::strcmp(kSpeechBanks[i], name) == 0) return i;
  return -1;
}
