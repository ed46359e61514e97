/*
 * Turns one JSON text into an OnlineServiceConfig, or into a default one whose valid flag is
 * false. LoadOnlineServiceConfig reads the file and hands its bytes to ParseOnlineServiceConfig,
 * which passes each key of the root object to ReadKey, and the small helpers there check one form
 * of value each. Problems travel apart from the result, as lines appended to the caller's vector,
 * so a valid configuration can still come with lines about unknown keys. The first known key with
 * a bad value ends the reading and discards what was read before it. The host and port getters
 * split webServiceHost anew at each call, so no derived value is stored.
 */
#include "VunksiPhoneZIZ/Server/OnlineServiceConfig.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A configuration is a page of settings: anything larger is not one.
constexpr size_t kMaxConfigBytes = 1u << 20;

// A text as a problem line shows it: quoted, with control characters escaped and bytes that are
// no UTF-8 replaced, so that nothing in a file can start a log line of its own.
std::string Quoted(std::string_view text) {
  // The cut at 200 bytes can fall inside a multi-byte character; the replace handler turns the
  // torn bytes into U+FFFD, where the default handler would throw. Valid non-ASCII text stays
  // readable because the ensure_ascii argument is false.
  const std::string dumped =
      json(std::string(text.substr(0, 200))).dump(-1, ' ', false, json::error_handler_t::replace);
  // JSON leaves DEL as it stands.
  std::string quoted;
  for (char c : dumped) quoted += c == '\x7f' ? std::string("\\u007f") : std::string(1, c);
  return quoted;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Expects a character that IsHexDigit accepts, since everything else falls through to the last
// line; the callers run AllHex first. 'f' gives 5 + 10 = 15.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// The length must match exactly, so a "0x" prefix, a space or a missing leading zero makes the
// text fail.
bool AllHex(const std::string& text, size_t length) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!IsHexDigit(c)) return false;
  return true;
}

// A plain host name or IPv4 address: letters, digits, '.' and '-'. It goes into request URLs,
// where a user part, a path or a space would send the request elsewhere.
bool IsPlainHost(std::string_view host) {
  // 253 characters is the longest a DNS name can be when written out.
  if (host.empty() || host.size() > 253) return false;
  for (char c : host)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
      return false;
  return true;
}

// "host" or "host:port"; the port 1-65535 (443 when none is given), 0 when it is malformed.
void SplitHostPort(std::string_view text, std::string_view& host, int32_t& port) {
  // Splits at the last colon, so "a:b:80" gives the host "a:b", which IsPlainHost then refuses for
  // its colon; an IPv6 address fails the same way. The host is a view into text and is good only
  // as long as text lives.
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    host = text;
    port = 443;
    return;
  }
  host = text.substr(0, colon);
  const std::string_view digits = text.substr(colon + 1);
  // Stays 0 through each early return below, and 0 is how the caller learns of a malformed port.
  // "host:" and "host:8x" both end that way.
  port = 0;
  // Five digits at most keep value at or below 99999, so the sum cannot overflow; "70000" passes
  // here and is refused by the range test at the end.
  if (digits.empty() || digits.size() > 5) return;
  int32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return;
    value = value * 10 + (c - '0');
  }
  if (value >= 1 && value <= 65535) port = value;
}

// Reads the known keys of one object into config; false (with a problem line) when a value is
// of the wrong kind or form. Unknown keys get a line each and are skipped.
bool ReadVersionTexts(const json& texts, OnlineServiceConfig& config, std::vector<std::string>& problems) {
  if (!texts.is_object()) {
    problems.push_back("\"versionTexts\" is not an object");
    return false;
  }
  for (const auto& [key, value] : texts.items()) {
    // The key picks the member to write. A text that the file leaves out keeps its empty default.
    std::string* target = key == "osx" ? &config.versionOsx
                          : key == "ios" ? &config.versionIos
                          : key == "android" ? &config.versionAndroid
                                             : nullptr;
    if (!target) {
      problems.push_back("unknown key " + Quoted("versionTexts." + key) + " skipped");
      continue;
    }
    if (!value.is_string()) {
      problems.push_back(Quoted("versionTexts." + key) + " is not a text");
      // Members set by earlier keys stay written, which does no harm because
      // ParseOnlineServiceConfig drops the whole config on false.
      return false;
    }
    *target = value.get<std::string>();
  }
  return true;
}

// One 32-bit word written as 8 hexadecimal digits; false (with a problem line naming it) otherwise.
bool ReadHexWord(const std::string& name, const json& value, uint32_t& word, std::vector<std::string>& problems) {
  if (!value.is_string()) {
    problems.push_back(Quoted(name) + " is not a text");
    return false;
  }
  const std::string hex = value.get<std::string>();
  // The word is written only after this test, so a refused value leaves the caller's default in
  // place.
  if (!AllHex(hex, 8)) {
    problems.push_back(Quoted(name) + " is not 8 hexadecimal digits");
    return false;
  }
  word = 0;
  // The most significant digit comes first, each one pushing the earlier ones up four bits:
  // "0000001f" gives 1, then 1 * 16 + 15 = 31.
  for (char c : hex) word = (word << 4) | static_cast<uint32_t>(HexDigitValue(c));
  return true;
}

// An object of named words ("relayCheckWords", "relayReasons"): each known name an 8-digit word,
// unknown names reported and skipped.
bool ReadWordTable(const std::string& key, const json& table,
                   const std::vector<std::pair<const char*, uint32_t*>>& words,
                   std::vector<std::string>& problems) {
  if (!table.is_object()) {
    problems.push_back(Quoted(key) + " is not an object");
    return false;
  }
  for (const auto& [name, value] : table.items()) {
    uint32_t* target = nullptr;
    // Compares a std::string with a C string, so by content and not by pointer. The pointers in
    // words lead straight into the config, and names absent from the table keep their defaults.
    for (const auto& [known, word] : words)
      if (name == known) target = word;
    if (!target) {
      problems.push_back("unknown key " + Quoted(key + "." + name) + " skipped");
      continue;
    }
    if (!ReadHexWord(key + "." + name, value, *target, problems)) return false;
  }
  return true;
}

// Reads one top-level key. False refuses the whole file, while true also covers an unknown key,
// which only earns a line. Each branch must therefore push a problem line before it returns false,
// or the file would be refused without a reason.
bool ReadKey(const std::string& key, const json& value, OnlineServiceConfig& config,
             std::vector<std::string>& problems) {
  // Stores the value when it is a text and reports it otherwise. Form checks follow in the
  // branches, after the member is already written.
  auto text = [&](std::string& out) {
    if (!value.is_string()) {
      problems.push_back(Quoted(key) + " is not a text");
      return false;
    }
    out = value.get<std::string>();
    return true;
  };
  if (key == "webServiceHost") {
    if (!text(config.webServiceHost)) return false;
    // An empty text is a legal way to say "none" and must leave before the split, because
    // IsPlainHost refuses an empty host.
    if (config.webServiceHost.empty()) return true;
    std::string_view host;
    int32_t port = 0;
    // Only a check: the member keeps the whole "host:port" text, and HostName and Port split it
    // again later.
    SplitHostPort(config.webServiceHost, host, port);
    if (!IsPlainHost(host)) {
      problems.push_back("\"webServiceHost\" is not a host name or address, optionally with \":port\"");
      return false;
    }
    if (port == 0) {
      problems.push_back("\"webServiceHost\" has a port that is not a number from 1 to 65535");
      return false;
    }
    return true;
  }
  if (key == "trustedAuthorities") return text(config.trustedAuthorities);
  if (key == "reachabilityHost") {
    if (!text(config.reachabilityHost)) return false;
    if (!config.reachabilityHost.empty() && !IsPlainHost(config.reachabilityHost)) {
      problems.push_back("\"reachabilityHost\" is not a host name or address");
      return false;
    }
    return true;
  }
  if (key == "requestKey") {
    std::string hex;
    if (!text(hex)) return false;
    // Two digits for each of the 32 bytes, hence the 64 in the message; the two have to change
    // together if the key's size does.
    if (!AllHex(hex, 2 * config.requestKey.size())) {
      problems.push_back("\"requestKey\" is not 64 hexadecimal digits");
      return false;
    }
    // The high digit of a byte comes first: "1f" gives 1 * 16 + 15 = 31.
    for (size_t i = 0; i < config.requestKey.size(); ++i)
      config.requestKey[i] = static_cast<uint8_t>(HexDigitValue(hex[2 * i]) * 16 + HexDigitValue(hex[2 * i + 1]));
    return true;
  }
  if (key == "challengeAnswer") {
    std::string hex;
    if (!text(hex)) return false;
    if (!AllHex(hex, 8)) {
      problems.push_back("\"challengeAnswer\" is not 8 hexadecimal digits");
      return false;
    }
    uint32_t word = 0;
    for (char c : hex) word = (word << 4) | static_cast<uint32_t>(HexDigitValue(c));
    config.challengeAnswer = word;
    return true;
  }
  if (key == "attemptTimeoutMs") {
    // A number written with a fraction or exponent, such as 30000.0, is parsed as floating point
    // and is refused here even when its value is whole.
    if (!value.is_number_integer()) {
      problems.push_back("\"attemptTimeoutMs\" is not a whole number");
      return false;
    }
    // The parser holds a number without a minus sign as unsigned and a negative one as signed, so
    // each is compared in its own type. Zero and negative numbers fail, and what passes fits the
    // int32_t cast below.
    const bool inRange = value.is_number_unsigned() ? value.get<uint64_t>() >= 1 && value.get<uint64_t>() <= INT32_MAX
                                                    : value.get<int64_t>() >= 1 && value.get<int64_t>() <= INT32_MAX;
    if (!inRange) {
      problems.push_back("\"attemptTimeoutMs\" is not a number of milliseconds from 1 to 2147483647");
      return false;
    }
    config.attemptTimeoutMs = static_cast<int32_t>(value.get<int64_t>());
    return true;
  }
  if (key == "versionTexts") return ReadVersionTexts(value, config, problems);
  if (key == "matchmakingHost") {
    if (!text(config.matchmakingHost)) return false;
    if (!config.matchmakingHost.empty() && !IsPlainHost(config.matchmakingHost)) {
      problems.push_back("\"matchmakingHost\" is not a host name or address");
      return false;
    }
    return true;
  }
  if (key == "matchmakingPort") {
    // The type test has to come first: get on a text would throw json::type_error, and
    // ParseOnlineServiceConfig has no handler around ReadKey.
    const bool inRange = value.is_number_integer() &&
                         (value.is_number_unsigned() ? value.get<uint64_t>() >= 1 && value.get<uint64_t>() <= 65535
                                                     : value.get<int64_t>() >= 1 && value.get<int64_t>() <= 65535);
    if (!inRange) {
      problems.push_back("\"matchmakingPort\" is not a port number from 1 to 65535");
      return false;
    }
    config.matchmakingPort = static_cast<int32_t>(value.get<int64_t>());
    return true;
  }
  if (key == "relayCheckWords") {
    // The table below holds pointers into config itself, so ReadWordTable fills the words in
    // place.
    RelayCheckWords& w = config.relayCheckWords;
    return ReadWordTable(key, value,
                         {{"createUser", &w.createUser}, {"host", &w.host}, {"search", &w.search},
                          {"searchByName", &w.searchByName}, {"join", &w.join}, {"leave", &w.leave},
                          {"hide", &w.hide}, {"kick", &w.kick}},
                         problems);
  }
  if (key == "relayReasons") {
    RelayReasonWords& w = config.relayReasons;
    return ReadWordTable(key, value,
                         {{"startOver", &w.startOver}, {"gameFull", &w.gameFull}, {"removedFromRoom", &w.removedFromRoom}},
                         problems);
  }
  if (key == "advertHost") {
    if (!text(config.advertHost)) return false;
    if (!config.advertHost.empty() && !IsPlainHost(config.advertHost)) {
      problems.push_back("\"advertHost\" is not a host name or address");
      return false;
    }
    return true;
  }
  if (key == "advertPort") {
    const bool inRange = value.is_number_integer() &&
                         (value.is_number_unsigned() ? value.get<uint64_t>() >= 1 && value.get<uint64_t>() <= 65535
                                                     : value.get<int64_t>() >= 1 && value.get<int64_t>() <= 65535);
    if (!inRange) {
      problems.push_back("\"advertPort\" is not a port number from 1 to 65535");
      return false;
    }
    config.advertPort = static_cast<int32_t>(value.get<int64_t>());
    return true;
  }
  if (key == "advertCheckWord") return ReadHexWord(key, value, config.advertCheckWord, problems);
  // Two keys share one range check; the key is compared again below to choose the member that
  // receives the port.
  if (key == "advertImagePort" || key == "advertTimePort") {
    const bool inRange = value.is_number_integer() &&
                         (value.is_number_unsigned() ? value.get<uint64_t>() >= 1 && value.get<uint64_t>() <= 65535
                                                     : value.get<int64_t>() >= 1 && value.get<int64_t>() <= 65535);
    if (!inRange) {
      problems.push_back(Quoted(key) + " is not a port number from 1 to 65535");
      return false;
    }
    (key == "advertImagePort" ? config.advertImagePort : config.advertTimePort) = static_cast<int32_t>(value.get<int64_t>());
    return true;
  }
  if (key == "advertMinimumVersion") return ReadHexWord(key, value, config.advertMinimumVersion, problems);
  if (key == "storeLink") {
    if (!text(config.storeLink)) return false;
    // It goes into the invitations' mail as a link: an https address of plain characters only.
    const bool plain = config.storeLink.find_first_of(" \t\r\n\"'<>\\%") == std::string::npos;
    if (!config.storeLink.empty() && (config.storeLink.rfind("https://", 0) != 0 || !plain)) {
      problems.push_back("\"storeLink\" is not an https address");
      return false;
    }
    return true;
  }
  problems.push_back("unknown key " + Quoted(key) + " skipped");
  return true;
}

}  // namespace

std::string OnlineServiceConfig::HostName() const {
  std::string_view host;
  int32_t port = 0;
  SplitHostPort(webServiceHost, host, port);
  return std::string(host);
}

// Without a colon the split answers 443, and so it does for an empty webServiceHost; an empty
// HostName is what tells that there is no service.
int32_t OnlineServiceConfig::Port() const {
  std::string_view host;
  int32_t port = 0;
  SplitHostPort(webServiceHost, host, port);
  return port;
}

// The port is always written out, even the default one: "example.org" with the path "/x" gives
// "example.org:443/x".
std::string OnlineServiceConfig::BaseURL(std::string_view path) const {
  std::string url = HostName();
  url += ':';
  url += std::to_string(Port());
  url += path;
  return url;
}

std::string OnlineServiceConfig::ReachabilityHostName() const {
  return reachabilityHost.empty() ? HostName() : reachabilityHost;
}

OnlineServiceConfig ParseOnlineServiceConfig(std::string_view text, std::vector<std::string>& problems) {
  // Tested before parsing, so that an oversized text costs no parsing work.
  if (text.size() > kMaxConfigBytes) {
    problems.push_back("larger than " + std::to_string(kMaxConfigBytes) + " bytes");
    return {};
  }
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // parse_error derives from json::exception, so its handler has to stand before the general one
    // to be reached.
    problems.push_back("not valid JSON (at byte " + std::to_string(e.byte) + ")");
    return {};
  } catch (const json::exception&) {
    // A number beyond a double's range ("1e400") is refused by the parser as out of range.
    problems.push_back("not valid JSON (a number out of range)");
    return {};
  }
  // A bare list, text or number is valid JSON too, but has no keys to read.
  if (!root.is_object()) {
    problems.push_back("not a JSON object");
    return {};
  }
  OnlineServiceConfig config;
  // json keeps its object sorted by key, so problem lines follow key order and not the order in
  // the file. Of a key given twice the parser keeps the last value. A refusal returns a fresh
  // default, never a half-filled config.
  for (const auto& [key, value] : root.items())
    if (!ReadKey(key, value, config, problems)) return {};
  // Set only once every key has passed. An empty object "{}" gets here as well and gives a valid
  // configuration made of defaults.
  config.valid = true;
  return config;
}

OnlineServiceConfig LoadOnlineServiceConfig(const std::string& path, const std::string& dataFolder,
                                            std::vector<std::string>& problems) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    problems.push_back(Quoted(path) + ": cannot be read");
    return {};
  }
  // One byte more than a configuration may hold tells a file that is too large.
  std::string text(kMaxConfigBytes + 1, '\0');
  const size_t n = std::fread(text.data(), 1, text.size(), file);
  // Asked before fclose, which ends the use of file. It tells a failed read from a short file: on
  // Linux a folder can be opened for reading and fails only at the read.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    problems.push_back(Quoted(path) + ": cannot be read");
    return {};
  }
  // Cuts the buffer to the bytes read; at its full size every file would count as too large.
  text.resize(n);
  // Collected apart from problems, so that the path is put only before the lines of this file and
  // not before those the caller already had.
  std::vector<std::string> lines;
  OnlineServiceConfig config = ParseOnlineServiceConfig(text, lines);
  for (const std::string& line : lines) problems.push_back(Quoted(path) + ": " + line);
  // The empty test must precede front(), which is undefined on an empty string; an empty value
  // also has to stay empty, as it selects the system's store. "certs/ca.pem" with the folder
  // "/data" becomes "/data/certs/ca.pem".
  if (config.valid && !config.trustedAuthorities.empty() && config.trustedAuthorities.front() != '/' &&
      !dataFolder.empty())
    config.trustedAuthorities = dataFolder + "/" + config.trustedAuthorities;
  return config;
}

std::string OnlineDataFolder() {
  // Each folder is built from one base text and one suffix by construction and append: GCC 12
  // reports a false overlap (-Wrestrict) in operator+ and in assign of a short literal.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') {  // relative ones are ignored, as the base directory rules ask
    std::string root(data);
    root.append("/Vunks");
    return root;
  }
  // The fallbacks run from an absolute HOME through the user's entry in the password database to
  // the current folder, which remains when neither of the others answers.
  const char* base = ".";
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    base = home;
  else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
    base = pw->pw_dir;
  // Copies the text at once, as getpwuid returns storage that a later call may overwrite.
  std::string root(base);
  root.append("/.local/share/Vunks");
  return root;
}
