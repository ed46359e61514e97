/*
 * Parses "key" = "text" lines into a map and answers lookups from it. Both loaders end in
 * SetPlatformStrings, which replaces the whole table under g_Lock; parsing fills a local map
 * first, so a reader sees either the old table or the new one. Lookups return copies, which stay
 * valid after a later replacement.
 */
#include "VunksiPhoneZIZ/Classes/PlatformStrings.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "XBase/XLog.h"

namespace {

std::mutex g_Lock;
std::map<std::string, std::string> g_Strings;

// A quoted text starting at text[at] ('"'); its end is stored in at. False when unterminated.
bool ReadQuoted(const std::string& line, size_t& at, std::string& out) {
  if (at >= line.size() || line[at] != '"') return false;
  out.clear();
  for (++at; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '"') {
      ++at;
      return true;
    }
    if (c == '\\' && at + 1 < line.size()) {
      const char e = line[++at];
      // Only n is translated; another escaped character stands for itself, which covers \" and \\.
      // A backslash that ends the line is kept as text, and the entry then fails as unterminated.
      out += e == 'n' ? '\n' : e;
      continue;
    }
    out += c;
  }
  return false;
}

void SkipSpace(const std::string& line, size_t& at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
}

bool ReadEntry(const std::string& line, std::string& key, std::string& value) {
  size_t at = 0;
  SkipSpace(line, at);
  if (!ReadQuoted(line, at, key)) return false;
  SkipSpace(line, at);
  if (at >= line.size() || line[at] != '=') return false;
  ++at;
  SkipSpace(line, at);
  if (!ReadQuoted(line, at, value)) return false;
  SkipSpace(line, at);
  // The semicolon is optional, but other text after the value rejects the line.
  if (at < line.size() && line[at] == ';') ++at;
  SkipSpace(line, at);
  return at == line.size();
}

}  // namespace

void SetPlatformStringsFromText(const std::string& text) {
  std::map<std::string, std::string> strings;
  std::istringstream lines(text);
  std::string line;
  for (uint32_t number = 1; std::getline(lines, line); ++number) {
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
    std::string key, value;
    // A repeated key keeps its last text.
    if (ReadEntry(line, key, value))
      strings[key] = value;
    else
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "Platform strings: line %u is not \"key\" = \"text\"; (skipped)\n", number);
  }
  SetPlatformStrings(strings);
}

bool LoadPlatformStrings(const char* path) {
  // A null path becomes an empty name, which fails to open and takes the warning branch. Binary
  // mode can leave a \r at line ends, which SkipSpace passes over.
  std::ifstream in(path ? path : "", std::ios::binary);
  if (!in) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Platform strings: %s could not be read\n", path ? path : "(none)");
    SetPlatformStrings({});
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  SetPlatformStringsFromText(text.str());
  return true;
}

void SetPlatformStrings(const std::map<std::string, std::string>& strings) {
  std::lock_guard<std::mutex> hold(g_Lock);
  g_Strings = strings;
}

std::string PlatformLocalizedString(const std::string& key) {
  std::lock_guard<std::mutex> hold(g_Lock);
  const auto it = g_Strings.find(key);
  return it == g_Strings.end() ? std::string() : it->second;
}

std::string LookupPlatformString(const std::string& key) {
  std::string text = PlatformLocalizedString(key);
  // A key stored with an empty text also comes back as the key itself.
  return text.empty() ? key : text;
}
