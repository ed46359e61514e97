// Feeds arbitrary bytes to the web addresses' readers: the link file (before the first zero
// byte), then an address to open and the three parts of a mail (between the later zero bytes).
// An address is opened only when it is allowed, and an allowed one is a plain https or http
// address; the mail address holds its parts percent-encoded, so that none adds a recipient or a
// field, and they decode to the parts as given.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "InputParts.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "XBase/XLog.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

std::vector<std::string> g_Opened;
bool Record(const char* url) {
  g_Opened.push_back(url);
  return true;
}

bool Unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// The text of an encoded part up to `end`; false on a byte no encoder writes.
bool Decode(const std::string& in, size_t& at, char end, bool at_sign, std::string& out) {
  for (; at < in.size() && in[at] != end; ++at) {
    const unsigned char c = static_cast<unsigned char>(in[at]);
    if (c == '%') {
      if (at + 2 >= in.size() || !std::isxdigit(static_cast<unsigned char>(in[at + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(in[at + 2])))
        return false;
      out.push_back(static_cast<char>(std::stoi(in.substr(at + 1, 2), nullptr, 16)));
      at += 2;
    } else if (Unreserved(c) || (at_sign && c == '@')) {
      out.push_back(static_cast<char>(c));
    } else {
      return false;
    }
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  SetUrlOpener(&Record);
  SetMailOpener(&Record);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (64u << 10)) return 0;
  const std::vector<std::string> parts = SplitAtZeroBytes(data, size, 5);

  SetLinkConfiguration({});
  ConfigureLinksFromText(parts[0]);
  const LinkConfiguration& links = GetLinkConfiguration();
  for (const std::string& host : links.hosts)
    Check(!host.empty() && host.find_first_of(", ") == std::string::npos);

  g_Opened.clear();
  const std::string& url = parts[1];
  const bool allowed = IsUrlAllowed(url.c_str());
  Check(OpenURL(url.c_str()) == allowed && g_Opened.size() == (allowed ? 1u : 0u));
  if (allowed) {
    Check(url.find_first_of(" \t\r\n") == std::string::npos);
    std::string scheme = url.substr(0, url.find("://"));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Check(scheme == "https" || scheme == "http");
  }
  for (const std::string* page : {&links.storePage, &links.giftPage, &links.newsPage, &links.communityPage,
                                  &links.webSite})
    if (IsUrlAllowed(page->c_str())) Check(page->find("://") != std::string::npos);

  const std::string mail = BuildMailtoAddress(parts[2].c_str(), parts[3].c_str(), parts[4].c_str());
  std::string recipient, subject, body;
  size_t at = 7;
  Check(mail.compare(0, 7, "mailto:") == 0 && Decode(mail, at, '?', true, recipient));
  Check(mail.compare(at, 9, "?SUBJECT=") == 0);
  at += 9;
  Check(Decode(mail, at, '&', false, subject) && mail.compare(at, 6, "&BODY=") == 0);
  at += 6;
  Check(Decode(mail, at, '\0', false, body) && at == mail.size());
  Check(recipient == parts[2] && subject == parts[3] && body == parts[4]);
  return 0;
}
