/*
 * Checks sound names before they are used in paths, and makes bounded, printable copies for the
 * log.
 */
#include "XSound/SoundDescriptor.h"

#include <cstring>

bool IsSafeSoundName(const char* name) {
  if (!name || name[0] == '\0' || name[0] == '/') return false;
  // Refused anywhere in the name, so "a..b" fails as well as "../a".
  if (std::strstr(name, "..")) return false;
  for (const char* p = name; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
  }
  return true;
}

LoggableSoundName::LoggableSoundName(const char* name) {
  size_t n = 0;
  for (const char* p = name ? name : "(null)"; *p && n < sizeof(text) - 1; ++p, ++n) {
    const auto c = static_cast<unsigned char>(*p);
    text[n] = c < 0x20 || c == 0x7F ? '?' : *p;
  }
  text[n] = '\0';
}
