// The value record that names a sound: a bank-name text (which nothing reads) and the sound's
// name, a path below the bundle's Audio folder without extension ("Misc/fuse",
// "Speech/Pirate/hello"). 128 bytes, copied into every sound instance.
#pragma once
#include <cstdint>

struct SoundDescriptor {
  static constexpr uint32_t kTextBytes = 64;
  // The bank text every descriptor carries.
  static constexpr const char* kDefaultBankName = "Default";

  char bankName[kTextBytes] = {};
  char soundName[kTextBytes] = {};
};
static_assert(sizeof(SoundDescriptor) == 128, "two 64-byte texts");

// Whether a sound or music-track name may be looked up as a file below the Audio folder: not
// empty, no leading '/', no "..", no '\\', no ':' and no control character. Names can come
// from team data that other players send, so none may reach a file elsewhere.
bool IsSafeSoundName(const char* name);

// The name as a log line may show it: at most 64 bytes, control characters as '?'.
struct LoggableSoundName {
  explicit LoggableSoundName(const char* name);
  char text[65];
};
