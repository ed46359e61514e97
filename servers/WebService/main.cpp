// vunks-webservice: the project's web service, run on this machine (see WebServiceOptions.h
// for the options). The first line on standard output is "listening on ADDRESS:PORT", then,
// with --control, "control on ADDRESS:PORT"; the log goes to standard error. SIGINT or SIGTERM
// stops it.
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <mutex>

#include "Common/ServerConfig.h"
#include "WebService/WebServer.h"
#include "WebService/WebServiceOptions.h"

// Exits with 2 for bad options or when there is no address to listen on, with 1 when a later step
// of the setup fails, and with 0 after a stop signal.
int main(int argc, char** argv) {
  using namespace WebService;
  std::vector<std::string> args(argv + 1, argv + argc);
  WebServiceOptions options;
  std::string error;
  if (!ParseWebServiceOptions(args, options, error)) {
    std::cerr << "vunks-webservice: " << error << "\n";
    return 2;
  }
  OnlineServiceConfig config;
  if (!Servers::LoadServerConfig("vunks-webservice", options.configFile, config)) return 1;
  // An address from --listen wins; the configured host and port are read only without it, so an
  // empty host matters only in that case.
  if (!options.listenGiven) {
    if (config.webServiceHost.empty()) {
      std::cerr << "vunks-webservice: the configuration names no web-service host: give --listen\n";
      return 2;
    }
    options.server.listen.host = config.HostName();
    options.server.listen.port = config.Port();
  }
  std::string password;
  if (!options.dbPasswordFile.empty() && !ReadDbPasswordFile(options.dbPasswordFile, password, error)) {
    std::cerr << "vunks-webservice: " << error << "\n";
    return 1;
  }
  std::unique_ptr<WebStorage> storage = OpenStorage(options.dbPath, password, error);
  password.assign(password.size(), '\0');
  if (!storage) {
    std::cerr << "vunks-webservice: " << error << "\n";
    return 1;
  }
  if (!options.fixturesFile.empty()) {
    WebFixtures fixtures;
    if (!LoadWebFixturesFile(options.fixturesFile, fixtures, error)) {
      std::cerr << "vunks-webservice: " << error << "\n";
      return 1;
    }
    // A failed hash only sets error. The next test looks at error first, so fixtures without
    // password records never reach the storage.
    if (!HashFixturePasswords(fixtures, options.passwordIterations)) error = "cannot make the fixtures' password records";
    if (!error.empty() || !storage->LoadFixtures(fixtures, error)) {
      std::cerr << "vunks-webservice: " << error << "\n";
      return 1;
    }
  }

  // Signals are taken by sigwait below; a peer that goes away is a failed write, not SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  // Both signals are blocked before the server starts, because new threads inherit the mask. A
  // signal that arrives before sigwait stays pending and is taken there.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // Declared before the core, so it is destroyed after it: the log callback holds a reference to
  // it. The lock keeps lines from different threads whole.
  std::mutex logMutex;
  WebServiceCore core(config, *storage, options.testEndpoints, [&logMutex](const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex);
    std::fprintf(stderr, "vunks-webservice: %s\n", line.c_str());
  });
  core.SetPasswordIterations(options.passwordIterations);
  // The value is captured once, so the core sees a clock that stands still at clockMs.
  if (options.clockGiven) core.SetClockSource([ms = options.clockMs] { return ms; });
  WebServer server(core, options.server);
  if (!server.Start(error)) {
    std::cerr << "vunks-webservice: " << error << "\n";
    return 1;
  }
  std::printf("listening on %s:%d\n", server.Host().c_str(), server.Port());
  if (options.server.control) std::printf("control on %s:%d\n", server.ControlHost().c_str(), server.ControlPort());
  // Standard output is fully buffered when it is a pipe. Without the flush a parent process
  // waiting for the address would see nothing while main sleeps in sigwait.
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  std::fprintf(stderr, "vunks-webservice: stopped\n");
  return 0;
}
