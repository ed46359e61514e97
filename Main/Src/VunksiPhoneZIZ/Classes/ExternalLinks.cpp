/*
 * Keeps one process-wide link configuration and checks web addresses against it before handing
 * them to an opener function. Configuration lines, from the link file or the application's files,
 * pass through TakeLine into g_Links. OpenURL, OpenStorePage and OpenGiftPage meet in Open, which
 * calls g_Opener only when Refusal gives no reason; IsUrlAllowed asks the same question without
 * opening. Mail takes its own path: the address is built from encoded parts and goes straight to
 * g_MailOpener. Nothing here locks, so changing the configuration or an opener must not overlap
 * with its use on another thread.
 */
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/TextCut.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"
#include "XBase/XLog.h"
#include "ZelHelp/ZelTaskAppBase.h"

namespace {

LinkConfiguration g_Links;

bool OpenWithSystem(const char* url) {
  if (SDL_OpenURL(url) == 0) return true;
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "OpenURL: the system could not open the address (%s)\n", SDL_GetError());
  return false;
}

UrlOpener g_Opener = &OpenWithSystem;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes above 0x7F.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The scheme and the authority (host, optionally ":port") of an absolute address, lower-cased;
// false for anything that is not "scheme://authority[/...]" with a plain host name.
bool SplitAddress(const std::string& url, std::string& scheme, std::string& authority) {
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F) return false;  // no spaces, control or non-ASCII bytes
  const size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  scheme = Lower(url.substr(0, colon));
  const size_t start = colon + 3;
  const size_t end = url.find_first_of("/?#", start);
  authority = Lower(url.substr(start, end == std::string::npos ? std::string::npos : end - start));
  if (authority.empty()) return false;
  // Without a colon, port is npos and the whole authority becomes the host. A bracketed IPv6
  // address is cut at its first inner colon, and its "[" then fails the character check.
  const size_t port = authority.find(':');
  const std::string host = authority.substr(0, port);
  if (host.empty() || host.front() == '.' || host.back() == '.') return false;
  // Letters, digits, '.' and '-' only: a user part ("host@elsewhere") would send the
  // browser elsewhere.
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  // A port must be one to five digits. This also stops "name:word@host": the cut at the colon
  // leaves a valid-looking "name", but "word@host" is not a number.
  if (port != std::string::npos) {
    const std::string digits = authority.substr(port + 1);
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
      return false;
  }
  return true;
}

// Why the address may not be opened, or null when it may.
const char* Refusal(const char* url) {
  if (!url || !*url) return "no address";
  std::string scheme, authority;
  if (!SplitAddress(url, scheme, authority)) return "not a plain web address";
  if (scheme != "https" && scheme != "http") return "not a web address";
  bool hostKnown = false;
  bool httpAllowed = false;
  // A page that is unset or does not parse is skipped. A match compares the whole authority, port
  // included, so a page on "host" does not admit "host:8443". A page configured as http admits its
  // host over both http and https; one configured as https admits https only.
  for (const std::string* page : {&g_Links.storePage, &g_Links.giftPage}) {
    std::string pageScheme, pageAuthority;
    if (!SplitAddress(*page, pageScheme, pageAuthority) || pageAuthority != authority) continue;
    if (pageScheme == "https" || pageScheme == "http") hostKnown = true;
    if (pageScheme == "http") httpAllowed = true;
  }
  // An entry in this list only makes the host known. It never sets httpAllowed, so http to such a
  // host is still refused unless a page above allows it.
  for (const std::string& host : g_Links.hosts)
    if (Lower(host) == authority) hostKnown = true;
  if (!hostKnown) return "not a configured host";
  if (scheme == "http" && !httpAllowed) return "http is not configured for the host";
  return nullptr;
}

// The address as a log line may show it.
std::string Printable(const char* url) { return PrintableText(url, 200); }

bool Open(const char* url) {
  if (const char* why = Refusal(url)) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "OpenURL: refusing \"%s\": %s\n", Printable(url).c_str(), why);
    return false;
  }
  return g_Opener(url);
}

// Spaces are dropped wherever they stand and empty items are skipped: "a, b,,c" gives a, b and c.
// The terminating zero takes the same branch as a comma, so the last host is stored before the
// loop ends. The text must not be null.
std::vector<std::string> SplitHosts(const char* text) {
  std::vector<std::string> hosts;
  std::string host;
  for (const char* p = text;; ++p) {
    if (*p == ',' || *p == '\0') {
      if (!host.empty()) hosts.push_back(host);
      host.clear();
      if (*p == '\0') break;
    } else if (*p != ' ') {
      host.push_back(*p);
    }
  }
  return hosts;
}

}  // namespace

void SetLinkConfiguration(const LinkConfiguration& links) { g_Links = links; }
const LinkConfiguration& GetLinkConfiguration() { return g_Links; }

namespace {

// The key is lower-cased before the comparisons, so a new key must be written here in lower case
// or it will never match. Unknown keys are ignored. A repeated key replaces the earlier value, and
// a second host list replaces the first instead of adding to it.
void TakeLine(const ZelHelp::ZelTaskAppBase::ConfigLine& line) {
  if (line.commentedOut) return;
  const std::string key = Lower(line.key.c_str());
  if (key == "/storepageurl") g_Links.storePage = line.value.c_str();
  else if (key == "/giftpageurl") g_Links.giftPage = line.value.c_str();
  else if (key == "/linkhosts") g_Links.hosts = SplitHosts(line.value.c_str());
  else if (key == "/newspageurl") g_Links.newsPage = line.value.c_str();
  else if (key == "/communitypageurl") g_Links.communityPage = line.value.c_str();
  else if (key == "/websiteurl") g_Links.webSite = line.value.c_str();
  else if (key == "/shareserviceurl") g_Links.shareService = line.value.c_str();
  else if (key == "/sharepageurl") g_Links.sharePage = line.value.c_str();
  else if (key == "/sharehashtag") g_Links.shareHashtag = line.value.c_str();
}

}  // namespace

void ConfigureLinksFromText(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    // Either line-end character ends a line, so "\r\n" yields an additional empty line, which is
    // skipped below like a line of blanks.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string raw = text.substr(start, end - start);
    const size_t first = raw.find_first_not_of(" \t");
    if (first != std::string::npos) {
      const size_t last = raw.find_last_not_of(" \t");
      TakeLine(ZelHelp::ZelTaskAppBase::ParseConfigLine(raw.substr(first, last - first + 1).c_str()));
    }
    start = end + 1;
  }
}

// An empty file still returns true and leaves the configuration as it was.
bool ConfigureLinksFromFile(const char* path) {
  std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) return false;
  // A link file is a few lines: anything past 64 KiB is not one.
  constexpr size_t kMaxBytes = 64 * 1024;
  std::string text(kMaxBytes, '\0');
  const size_t n = std::fread(text.data(), 1, kMaxBytes, file);
  std::fclose(file);
  text.resize(n);
  ConfigureLinksFromText(text);
  return true;
}

void ConfigureLinks(const ZelHelp::ZelTaskAppBase& app) {
  const std::string bundle = AppBundlePath();
  if (!bundle.empty()) {
    const std::string path = bundle + "/" + kLinkFile;
    if (!ConfigureLinksFromFile(path.c_str()))
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "OpenURL: no link file %s: web addresses stay refused\n",
                  Printable(path.c_str()).c_str());
  }
  // These lines are applied after the link file because the last value taken for a key wins.
  for (const auto& file : app.GetConfigFiles())
    for (const auto& line : file.lines) TakeLine(line);
}

// Null restores the system opener, so g_Opener always holds a function when Open calls it.
void SetUrlOpener(UrlOpener opener) { g_Opener = opener ? opener : &OpenWithSystem; }

bool IsUrlAllowed(const char* url) { return Refusal(url) == nullptr; }

// The line is printed before the check, so a refused address appears here as well as in the
// warning from Open.
bool OpenURL(const char* url) {
  ZelLogDebugLine("\ngoing to url: %s\n", Printable(url).c_str());
  return Open(url);
}

// The configured page makes its own host known, so a well-formed http or https page needs no entry
// in the host list. While it is unset, the empty string is refused with "no address".
bool OpenStorePage() {
  ZelLogDebugLine("\ngoing to app store\n");
  return Open(g_Links.storePage.c_str());
}

bool OpenGiftPage() {
  ZelLogDebugLine("\nGo to gift app on App Store");
  return Open(g_Links.giftPage.c_str());
}

// ---- The mail client ------------------------------------------------------------------------

namespace {

bool OpenMailWithSystem(const char* url) {
  if (SDL_OpenURL(url) == 0) return true;
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "The mail client could not be opened (%s)\n", SDL_GetError());
  return false;
}

UrlOpener g_MailOpener = &OpenMailWithSystem;

// RFC 3986's unreserved characters stay (and "@" in the recipient); every other byte is %XX.
void AppendEncoded(std::string& out, const char* text, bool keepAt) {
  out += PercentEncode(text ? text : "", keepAt ? "@" : "");
}

}  // namespace

// A null part counts as empty. The recipient "a@b", the subject "Q&A" and a null body give
// "mailto:a@b?SUBJECT=Q%26A&BODY=", where the encoded "&" cannot begin another field.
std::string BuildMailtoAddress(const char* recipient, const char* subject, const char* body) {
  std::string address = "mailto:";
  AppendEncoded(address, recipient, true);
  address += "?SUBJECT=";
  AppendEncoded(address, subject, false);
  address += "&BODY=";
  AppendEncoded(address, body, false);
  return address;
}

void SetMailOpener(UrlOpener opener) { g_MailOpener = opener ? opener : &OpenMailWithSystem; }

// A mailto address has no "://" and would fail Refusal, so this calls the mail opener directly.
// The log line leaves out the recipient and the text.
bool OpenMailComposer(const char* recipient, const char* subject, const char* body) {
  const std::string address = BuildMailtoAddress(recipient, subject, body);
  ZelLogText(kZelLogUnit, kZelLogInfo, "Opening the mail client\n");
  return g_MailOpener(address.c_str());
}
