/*
 * Turns the argument list into a RelayOptions in one pass, each known option taking the argument
 * after it as its value. The first argument that does not fit ends the pass with a one-line error,
 * and out then keeps whatever was set before it. The check for the required file comes after the
 * loop, so options may stand in any order, and a repeated one keeps its last value.
 */
#include "Relay/RelayOptions.h"

namespace Relay {

namespace {

bool ParseCount(const std::string& text, int64_t low, int64_t high, int64_t& out) {
  // At most ten digits reach std::stoll, so it cannot overflow, and a sign, space or decimal point
  // is refused. With limits 1 and 1000000, "0" and "1000001" are converted but still return false.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoll(text);
  return out >= low && out <= high;
}

}  // namespace

bool ParseRelayOptions(const std::vector<std::string>& args, RelayOptions& out, std::string& error) {
  out = RelayOptions();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool known = arg == "--config" || arg == "--listen" || arg == "--max-users" || arg == "--max-rooms" ||
                       arg == "--idle-ms" || arg == "--control";
    if (!known) {
      error = "unknown option " + arg.substr(0, 64);
      return false;
    }
    // Only a missing or empty value is caught here: "--config --listen" takes "--listen" as the
    // file name.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = arg + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    int64_t n = 0;
    if (arg == "--config") {
      out.configFile = value;
    } else if (arg == "--listen") {
      if (!Servers::ParseListenAddress(value, out.server.listen)) {
        error = "--listen takes ADDRESS:PORT";
        return false;
      }
      out.listenGiven = true;
    } else if (arg == "--control") {
      if (!Servers::ParseListenAddress(value, out.server.controlListen)) {
        error = "--control takes ADDRESS:PORT";
        return false;
      }
      if (!Servers::IsLoopbackAddress(out.server.controlListen.host)) {
        error = "--control takes loopback addresses only (127.0.0.0/8, ::1, localhost)";
        return false;
      }
      out.server.control = true;
    } else if (arg == "--max-users" || arg == "--max-rooms") {
      if (!ParseCount(value, 1, 1000000, n)) {
        error = arg + " takes 1 to 1000000";
        return false;
      }
      (arg == "--max-users" ? out.maxUsers : out.maxRooms) = static_cast<uint32_t>(n);
    } else if (arg == "--idle-ms") {
      if (!ParseCount(value, 1, 86400000, n)) {
        error = "--idle-ms takes 1 to 86400000";
        return false;
      }
      out.idleMs = n;
    }
  }
  if (out.configFile.empty()) {
    error = "--config FILE is required";
    return false;
  }
  return true;
}

}  // namespace Relay
