#include "WebService/WebServiceOptions.h"

namespace WebService {

bool ParseWebServiceOptions(const std::vector<std::string>& args, WebServiceOptions& out, std::string& error) {
  out = WebServiceOptions();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--test-endpoints") {
      out.testEndpoints = true;
      continue;
    }
    const bool takesValue = arg == "--config" || arg == "--listen" || arg == "--db" || arg == "--cert" ||
                            arg == "--key" || arg == "--fixtures" || arg == "--control" || arg == "--workers" ||
                            arg == "--password-iterations";
    if (!takesValue) {
      error = "unknown option " + arg.substr(0, 64);
      return false;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = arg + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    if (arg == "--config") {
      out.configFile = value;
    } else if (arg == "--listen") {
      if (!ParseListenAddress(value, out.server.listen)) {
        error = "--listen takes ADDRESS:PORT";
        return false;
      }
      out.listenGiven = true;
    } else if (arg == "--db") {
      out.dbPath = value;
    } else if (arg == "--cert") {
      out.server.certFile = value;
    } else if (arg == "--key") {
      out.server.keyFile = value;
    } else if (arg == "--fixtures") {
      out.fixturesFile = value;
    } else if (arg == "--control") {
      if (!ParseListenAddress(value, out.server.controlListen)) {
        error = "--control takes ADDRESS:PORT";
        return false;
      }
      if (!IsLoopbackAddress(out.server.controlListen.host)) {
        error = "--control takes loopback addresses only (127.0.0.0/8, ::1, localhost)";
        return false;
      }
      out.server.control = true;
    } else if (arg == "--workers") {
      if (value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) < 1 ||
          std::stoi(value) > 256) {
        error = "--workers takes 1 to 256";
        return false;
      }
      out.server.workers = std::stoi(value);
    } else if (arg == "--password-iterations") {
      if (value.size() > 8 || value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) < 1 ||
          std::stoi(value) > kMaxPasswordIterations) {
        error = "--password-iterations takes 1 to " + std::to_string(kMaxPasswordIterations);
        return false;
      }
      out.passwordIterations = std::stoi(value);
    }
  }
  if (out.configFile.empty()) {
    error = "--config FILE is required";
    return false;
  }
  if (out.server.certFile.empty() || out.server.keyFile.empty()) {
    error = "--cert FILE and --key FILE are required";
    return false;
  }
  return true;
}

}  // namespace WebService
