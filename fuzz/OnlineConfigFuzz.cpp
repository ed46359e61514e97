// Feeds arbitrary bytes to the online configuration's reader as a configuration file's text.
// Whatever it gives must be either no configuration, with a line saying why, or a configuration
// whose host and port can go into a request's address; no problem line may hold a line break or
// another control character (they go to the log as they stand).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "VunksiPhoneZIZ/Server/OnlineServiceConfig.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool PlainHost(const std::string& host) {
  for (char c : host)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> problems;
  const OnlineServiceConfig config =
      ParseOnlineServiceConfig(std::string_view(reinterpret_cast<const char*>(data), size), problems);
  for (const std::string& line : problems) {
    Check(!line.empty());
    for (unsigned char c : line) Check(c >= 0x20 && c != 0x7F);
  }
  if (!config.valid) {
    Check(!problems.empty());
    Check(config.webServiceHost.empty() && config.attemptTimeoutMs == 30000);
    return 0;
  }
  Check(config.attemptTimeoutMs > 0);
  Check(PlainHost(config.HostName()) && PlainHost(config.ReachabilityHostName()));
  Check(config.HostName().empty() == config.webServiceHost.empty());
  Check(config.Port() >= 1 && config.Port() <= 65535);
  Check(config.BaseURL("/p") == config.HostName() + ":" + std::to_string(config.Port()) + "/p");
  return 0;
}
