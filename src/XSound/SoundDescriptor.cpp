#include "XSound/SoundDescriptor.h"

#include <cstring>

bool IsSafeSoundName(const char* name) {
  if (!name || name[0] == '\0' || name[0] == '/') return false;
  if (std::strstr(name, "..")) return false;
  for (const char* p = name; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
  }
  return true;
}
