// vunks-adserver: the project's advert server, run on this machine (see AdServerOptions.h for
// the options). Standard output gets "listening on ADDRESS:PORT" for the advert requests (UDP),
// then "https listening on ADDRESS:PORT" for the images and "http listening on ADDRESS:PORT"
// for "config/time", each on its own line; the log goes to standard error, one line per
// request, never a request's contents. SIGINT or SIGTERM stops it.
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <mutex>

#include "Adverts/AdServer.h"
#include "Adverts/AdServerOptions.h"
#include "Common/ServerConfig.h"

int main(int argc, char** argv) {
  using namespace Adverts;
  std::vector<std::string> args(argv + 1, argv + argc);
  AdServerCommandLine options;
  std::string error;
  if (!ParseAdServerOptions(args, options, error)) {
    std::cerr << "vunks-adserver: " << error << "\n";
    return 2;
  }
  OnlineServiceConfig config;
  if (!Servers::LoadServerConfig("vunks-adserver", options.configFile, config)) return 1;
  if ((!options.listenGiven || !options.httpsGiven || !options.httpGiven) && config.advertHost.empty()) {
    std::cerr << "vunks-adserver: the configuration names no advert host: give --listen, --https and --http\n";
    return 2;
  }
  if (!options.listenGiven) options.server.listen = {config.advertHost, config.advertPort};
  if (!options.httpsGiven) options.server.https = {config.advertHost, config.advertImagePort};
  if (!options.httpGiven) options.server.http = {config.advertHost, config.advertTimePort};
  options.server.imageHost = config.advertHost;
  std::vector<Advert> adverts;
  if (!options.advertsFile.empty() && !LoadAdverts(options.advertsFile, adverts, error)) {
    std::cerr << "vunks-adserver: " << options.advertsFile << ": " << error << "\n";
    return 1;
  }
  AdSettings settings;
  settings.checkConstant = config.advertCheckWord;
  settings.minimumVersion = config.advertMinimumVersion;

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::mutex logMutex;
  AdServer server(settings, std::move(adverts), options.server, [&logMutex](const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex);
    std::fprintf(stderr, "vunks-adserver: %s\n", line.c_str());
  });
  if (!server.Start(error)) {
    std::cerr << "vunks-adserver: " << error << "\n";
    return 1;
  }
  std::printf("listening on %s:%d\n", options.server.listen.host.c_str(), server.Port());
  std::printf("https listening on %s:%d\n", options.server.https.host.c_str(), server.HttpsPort());
  std::printf("http listening on %s:%d\n", options.server.http.host.c_str(), server.HttpPort());
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  const AdCounters c = server.Counters();
  std::fprintf(stderr,
               "vunks-adserver: stopped; datagrams %llu, malformed %llu, bad check word %llu, over rate %llu, "
               "too old %llu, adverts %llu, no advert %llu\n",
               static_cast<unsigned long long>(c.datagrams), static_cast<unsigned long long>(c.malformed),
               static_cast<unsigned long long>(c.badCheckWord), static_cast<unsigned long long>(c.overRate),
               static_cast<unsigned long long>(c.versionOld), static_cast<unsigned long long>(c.adverts),
               static_cast<unsigned long long>(c.noAdvert));
  return 0;
}
