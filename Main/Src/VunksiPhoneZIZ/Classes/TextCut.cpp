#include "VunksiPhoneZIZ/Classes/TextCut.h"

size_t Utf8PrefixLength(const std::string& text, size_t maxBytes) {
  return Utf8PrefixLength(text.data(), text.size(), maxBytes);
}

size_t Utf8PrefixLength(const char* text, size_t length, size_t maxBytes) {
  if (length <= maxBytes) return length;
  size_t n = maxBytes;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

std::string PrintableText(const char* text, size_t maxChars) {
  std::string shown;
  for (const char* p = text; p && *p && shown.size() < maxChars; ++p) shown.push_back(*p >= 0x20 && *p < 0x7F ? *p : '?');
  return shown;
}
