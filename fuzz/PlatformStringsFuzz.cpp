// Feeds arbitrary bytes to the platform strings table: as a strings file, and as entries that
// the input cuts into keys and texts, written in the file's form ("key" = "text"; with \" \\
// and \n escaped) and read back, where every key must give its text again.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "VunksiPhoneZIZ/Classes/PlatformStrings.h"
#include "XBase/XLog.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out + "\"";
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (64u << 10)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  SetPlatformStringsFromText(text);
  (void)LookupPlatformString(text.substr(0, 16));

  // Entries cut from the input: a length byte, then that many bytes, for key and text in turn.
  std::map<std::string, std::string> entries;
  for (size_t at = 0; at < size;) {
    std::string piece[2];
    for (std::string& p : piece) {
      const size_t n = at < size ? data[at++] % 24 : 0;
      p = text.substr(std::min(at, size), n);
      at += n;
    }
    entries[piece[0]] = piece[1];
  }
  std::string file = "// written back\n";
  for (const auto& [key, value] : entries) file += Quoted(key) + " = " + Quoted(value) + ";\r\n";
  SetPlatformStringsFromText(file);
  for (const auto& [key, value] : entries) Check(PlatformLocalizedString(key) == value);
  SetPlatformStrings({});
  return 0;
}
