// The command line of vunks-adserver:
//   --config FILE          the shared online configuration: the advert ports, the check-word
//                          constant and the minimum client version (required)
//   --listen ADDRESS:PORT  where to take advert requests (UDP, IPv4); port 0 takes a free port
//                          (default: the configuration's advert host and port)
//   --https ADDRESS:PORT   the image listener (default: the advert host and its image port)
//   --http ADDRESS:PORT    the plain HTTP listener of "config/time" (default: the advert host and
//                          its time port)
//   --cert FILE, --key FILE  the image listener's certificate and key, PEM (required)
//   --adverts FILE         the adverts, JSON (see README.md); without one every location is
//                          answered "no advert"
//   --cooldown MINUTES     the power-up cooldown "config/time" answers, 1 to 10080 (default 60)
#pragma once
#include <string>
#include <vector>

#include "Adverts/AdServer.h"

namespace Adverts {

struct AdServerCommandLine {
  std::string configFile;
  std::string advertsFile;
  bool listenGiven = false, httpsGiven = false, httpGiven = false;
  AdServerOptions server;
};

// Parses the arguments after the program name; false with error (one line) when one is
// unknown, lacks its value, or is malformed.
bool ParseAdServerOptions(const std::vector<std::string>& args, AdServerCommandLine& out, std::string& error);

}  // namespace Adverts
