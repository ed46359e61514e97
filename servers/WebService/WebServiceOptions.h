// The command line of vunks-webservice:
//   --config FILE          the shared online configuration (required)
//   --listen ADDRESS:PORT  where to serve HTTPS; port 0 takes a free port (default: the
//                          configuration's web-service host and port)
//   --db FILE              the SQLite database; ":memory:" (the default) keeps it in memory
//   --db postgresql://USER@HOST:PORT/NAME
//                          a PostgreSQL database instead, which several processes may share;
//                          its password comes from PGPASSWORD or the file below, never from
//                          the command line
//   --db-password-file FILE the PostgreSQL password, one line
//   --cert FILE --key FILE the server's certificate chain and private key, PEM (required)
//   --fixtures FILE        JSON seeding accounts, games and lists (WebFixtures.h)
//   --control ADDRESS:PORT the control listener, plain HTTP, loopback addresses only
//   --test-endpoints       serves the echo endpoint of the tests
//   --workers N            worker threads (default 8)
//   --password-iterations N the PBKDF2-HMAC-SHA256 iteration count of the password records the
//                          service makes (default 600000; 1 to 10000000). Records made before
//                          keep their own count.
//   --clock-ms MS          the server's clock stands at MS (milliseconds since 1970) and moves
//                          only when the control listener moves it on (default: the system
//                          clock), so that the times its replies carry are known in advance
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "WebService/WebPasswords.h"
#include "WebService/WebServer.h"

namespace WebService {

struct WebServiceOptions {
  std::string configFile;
  bool listenGiven = false;
  std::string dbPath = ":memory:";
  std::string dbPasswordFile;
  std::string fixturesFile;
  bool testEndpoints = false;
  int passwordIterations = kDefaultPasswordIterations;
  bool clockGiven = false;
  int64_t clockMs = 0;  // with clockGiven, where the server's clock stands
  WebServerOptions server;
};

// Parses the arguments after the program name; false with error (one line) when one is
// unknown, lacks its value, or is malformed.
bool ParseWebServiceOptions(const std::vector<std::string>& args, WebServiceOptions& out, std::string& error);

// The one line of a database password file; false with error (naming the file, never its
// contents) when it cannot be read or is not one line.
bool ReadDbPasswordFile(const std::string& path, std::string& password, std::string& error);

}  // namespace WebService
