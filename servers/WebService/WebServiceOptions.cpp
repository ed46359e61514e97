#include "WebService/WebServiceOptions.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "WebService/WebStorage.h"

namespace WebService {

namespace {

// Whether a PostgreSQL location carries a password ("user:secret@" or a password= setting),
// which must never stand on a command line.
bool CarriesPassword(const std::string& location) {
  const size_t start = location.find("://");
  if (start == std::string::npos) return false;
  const size_t at = location.find('@', start + 3);
  const size_t slash = location.find('/', start + 3);
  if (at != std::string::npos && (slash == std::string::npos || at < slash) &&
      location.substr(start + 3, at - start - 3).find(':') != std::string::npos)
    return true;
  const size_t query = location.find('?');
  if (query == std::string::npos) return false;
  const std::string_view settings = std::string_view(location).substr(query + 1);
  return settings.rfind("password=", 0) == 0 || settings.find("&password=") != std::string_view::npos;
}

}  // namespace

bool ReadDbPasswordFile(const std::string& path, std::string& password, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the database password file " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  password = text.str();
  // One line: its end of line is not part of the password.
  while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
  if (password.empty() || password.size() > 1024 || password.find('\0') != std::string::npos ||
      password.find('\n') != std::string::npos) {
    password.clear();
    error = "the database password file " + path + " must hold one line of at most 1024 bytes";
    return false;
  }
  return true;
}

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
                            arg == "--password-iterations" || arg == "--db-password-file" ||
                            arg == "--clock-ms";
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
      if (IsPostgresLocation(value) && CarriesPassword(value)) {
        error = "--db must not carry the database password: give it in PGPASSWORD or --db-password-file";
        return false;
      }
      out.dbPath = value;
    } else if (arg == "--db-password-file") {
      out.dbPasswordFile = value;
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
    } else if (arg == "--clock-ms") {
      // Up to the year 2286 or so: a clock no reply's seconds field can overflow.
      if (value.size() > 13 || value.find_first_not_of("0123456789") != std::string::npos) {
        error = "--clock-ms takes 0 to 9999999999999";
        return false;
      }
      out.clockGiven = true;
      out.clockMs = std::stoll(value);
    }
  }
  if (out.configFile.empty()) {
    error = "--config FILE is required";
    return false;
  }
  if (!out.dbPasswordFile.empty() && !IsPostgresLocation(out.dbPath)) {
    error = "--db-password-file is for a PostgreSQL --db only";
    return false;
  }
  if (out.server.certFile.empty() || out.server.keyFile.empty()) {
    error = "--cert FILE and --key FILE are required";
    return false;
  }
  return true;
}

}  // namespace WebService
