/*
 * Turns the argument list into an AdServerCommandLine, one option and value at a time, and stops
 * with an error text at the first fault. Option names are checked before their values, and
 * required options only after the loop, so the order of options is free and a repeated one
 * overwrites the earlier value.
 */
#include "Adverts/AdServerOptions.h"

namespace Adverts {

bool ParseAdServerOptions(const std::vector<std::string>& args, AdServerCommandLine& out, std::string& error) {
  out = AdServerCommandLine();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool known = arg == "--config" || arg == "--listen" || arg == "--https" || arg == "--http" ||
                       arg == "--cert" || arg == "--key" || arg == "--adverts" || arg == "--cooldown";
    if (!known) {
      error = "unknown option " + arg.substr(0, 64);
      return false;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = arg + " needs a value";
      return false;
    }
    // Advancing i here consumes the value, so the loop never reads it as an option, even if it
    // starts with "--".
    const std::string& value = args[++i];
    if (arg == "--config") {
      out.configFile = value;
    } else if (arg == "--adverts") {
      out.advertsFile = value;
    } else if (arg == "--cert") {
      out.server.certFile = value;
    } else if (arg == "--key") {
      out.server.keyFile = value;
    } else if (arg == "--cooldown") {
      // The length and digit tests run first, so std::stoi gets at most 99999 and cannot throw.
      // "00060" is accepted as 60.
      if (value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) < 1 ||
          std::stoi(value) > 10080) {
        error = "--cooldown takes 1 to 10080 minutes";
        return false;
      }
      out.server.cooldownMinutes = std::stoi(value);
    } else {
      Servers::ListenAddress& at =
          arg == "--listen" ? out.server.listen : arg == "--https" ? out.server.https : out.server.http;
      if (!Servers::ParseListenAddress(value, at)) {
        error = arg + " takes ADDRESS:PORT";
        return false;
      }
      (arg == "--listen" ? out.listenGiven : arg == "--https" ? out.httpsGiven : out.httpGiven) = true;
    }
  }
  if (out.configFile.empty()) {
    error = "--config FILE is required";
    return false;
  }
  if (out.server.certFile.empty() || out.server.keyFile.empty()) {
    error = "--cert FILE and --key FILE are required (the images are served over HTTPS only)";
    return false;
  }
  return true;
}

}  // namespace Adverts
