// Web addresses the game opens in the user's browser: any address handed to OpenURL (some come
// from server data), the page of the maker's other games ("More Games") and the gift offer
// ("Gift"). Only https addresses on configured hosts are opened, and http only on a host whose
// configured address is http; everything else is refused and logged.
#pragma once
#include <string>
#include <vector>

namespace ZelHelp {
class ZelTaskAppBase;
}

struct LinkConfiguration {
  std::string storePage;  // the maker's other games
  std::string giftPage;   // the gift offer
  // The credits' three links: the project's news page, its community page and its web site.
  // Their hosts are opened only when they are listed among the hosts below.
  std::string newsPage;
  std::string communityPage;
  std::string webSite;
  // The results screen's share link: the address of the post service's intent page (its
  // "/intent/tweet" follows), the game's page the post links to and the post's hashtag. The
  // link is made but never opened.
  std::string shareService;
  std::string sharePage;
  std::string shareHashtag;
  // Further hosts (optionally "host:port") that OpenURL may open over https.
  std::vector<std::string> hosts;
};

// The configuration in force; empty until set (then every address is refused).
void SetLinkConfiguration(const LinkConfiguration& links);
const LinkConfiguration& GetLinkConfiguration();
// Takes the configuration from the application's configuration files: "/StorePageURL:",
// "/GiftPageURL:", "/NewsPageURL:", "/CommunityPageURL:", "/WebSiteURL:", "/ShareServiceURL:",
// "/SharePageURL:", "/ShareHashtag:" and "/LinkHosts:" (hosts separated by commas). Keys missing there keep their value.
// The project's own addresses come first, from the link file of the runtime tree (kLinkFile
// under the bundle path); the application's configuration files may then change them.
void ConfigureLinks(const ZelHelp::ZelTaskAppBase& app);
inline constexpr const char* kLinkFile = "Contents/Resources/Links.cfg";
// The same keys from the lines of one configuration text; false when the file cannot be read.
void ConfigureLinksFromText(const std::string& text);
bool ConfigureLinksFromFile(const char* path);

// What opens an address that passed the checks; SDL_OpenURL unless a test records them.
using UrlOpener = bool (*)(const char* url);
void SetUrlOpener(UrlOpener opener);

// Whether the address may be opened under the configuration in force.
bool IsUrlAllowed(const char* url);

// Each prints its line, checks the address and opens it; false when refused or not opened.
bool OpenURL(const char* url);
bool OpenStorePage();
bool OpenGiftPage();

// The mail client, for invitations: the address "mailto:<recipient>?SUBJECT=<subject>&BODY=<body>"
// with each part percent-encoded in UTF-8 except the unreserved characters (and "@" in the
// recipient), so that no text can add recipients or header fields.
std::string BuildMailtoAddress(const char* recipient, const char* subject, const char* body);
// What opens a mail address; SDL_OpenURL unless a test records them (null restores it).
void SetMailOpener(UrlOpener opener);
// Opens the mail client with the address built from the three parts; false (logged) when the
// system could not (no handler, no display). Nothing reports a mail as sent.
bool OpenMailComposer(const char* recipient, const char* subject, const char* body);
