#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "VunksiPhoneZIZ/Classes/TextCut.h"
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
  const size_t port = authority.find(':');
  const std::string host = authority.substr(0, port);
  if (host.empty() || host.front() == '.' || host.back() == '.') return false;
  // Letters, digits, '.' and '-' only: a user part ("host@elsewhere") would send the
  // browser elsewhere.
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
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
  for (const std::string* page : {&g_Links.storePage, &g_Links.giftPage}) {
    std::string pageScheme, pageAuthority;
    if (!SplitAddress(*page, pageScheme, pageAuthority) || pageAuthority != authority) continue;
    if (pageScheme == "https" || pageScheme == "http") hostKnown = true;
    if (pageScheme == "http") httpAllowed = true;
  }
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

// One configuration line's link value, when it is one.
void ApplyLinkLine(const ZelHelp::ZelTaskAppBase::ConfigLine& line) {
  if (line.commentedOut) return;
  const std::string key = Lower(line.key.c_str());
  if (key == "/storepageurl") g_Links.storePage = line.value.c_str();
  else if (key == "/giftpageurl") g_Links.giftPage = line.value.c_str();
  else if (key == "/linkhosts") g_Links.hosts = SplitHosts(line.value.c_str());
  else if (key == "/newspageurl") g_Links.newsPage = line.value.c_str();
  else if (key == "/communitypageurl") g_Links.communityPage = line.value.c_str();
  else if (key == "/websiteurl") g_Links.webSite = line.value.c_str();
}

}  // namespace

void ConfigureLinks(const ZelHelp::ZelTaskAppBase& app) {
  for (const auto& file : app.GetConfigFiles())
    for (const auto& line : file.lines) ApplyLinkLine(line);
}

bool LoadLinkFile(const char* path) {
  std::ifstream in(path ? path : "");
  if (!in) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Links: no link configuration at \"%s\"\n", Printable(path).c_str());
    return false;
  }
  std::string text;
  while (std::getline(in, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty()) continue;
    ApplyLinkLine(ZelHelp::ZelTaskAppBase::ParseConfigLine(text.c_str()));
  }
  return true;
}

void SetUrlOpener(UrlOpener opener) { g_Opener = opener ? opener : &OpenWithSystem; }

bool IsUrlAllowed(const char* url) { return Refusal(url) == nullptr; }

bool OpenURL(const char* url) {
  std::printf("\ngoing to url: %s\n", Printable(url).c_str());
  return Open(url);
}

bool OpenStorePage() {
  std::printf("\ngoing to app store\n");
  return Open(g_Links.storePage.c_str());
}

bool OpenGiftPage() {
  std::printf("\nGo to gift app on App Store");
  return Open(g_Links.giftPage.c_str());
}
