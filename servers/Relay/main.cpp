// vunks-relay: the project's matchmaking and relay server, run on this machine (see
// RelayOptions.h for the options). The first line on standard output is "listening on
// ADDRESS:PORT", then, with --control, "control on ADDRESS:PORT"; the log goes to standard
// error, one line per event, never a packet's contents. SIGINT or SIGTERM stops it.
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <mutex>

#include "Common/ServerConfig.h"
#include "Relay/RelayOptions.h"
#include "Relay/RelayServer.h"

int main(int argc, char** argv) {
  using namespace Relay;
  std::vector<std::string> args(argv + 1, argv + argc);
  RelayOptions options;
  std::string error;
  if (!ParseRelayOptions(args, options, error)) {
    std::cerr << "vunks-relay: " << error << "\n";
    return 2;
  }
  OnlineServiceConfig config;
  if (!Servers::LoadServerConfig("vunks-relay", options.configFile, config)) return 1;
  if (!options.listenGiven) {
    if (config.matchmakingHost.empty()) {
      std::cerr << "vunks-relay: the configuration names no matchmaking host: give --listen\n";
      return 2;
    }
    options.server.listen.host = config.matchmakingHost;
    options.server.listen.port = config.matchmakingPort;
  }
  RelaySettings settings;
  settings.maxUsers = options.maxUsers;
  settings.maxRooms = options.maxRooms;
  settings.idleMs = options.idleMs;
  const RelayCheckWords& words = config.relayCheckWords;
  settings.checkWords = {{P::kCreateUser, words.createUser}, {P::kHostGame, words.host},
                         {P::kSearchGame, words.search},     {P::kSearchGameNamed, words.searchByName},
                         {P::kJoinGame, words.join},         {P::kLeaveRoom, words.leave},
                         {P::kHideRoom, words.hide},         {P::kKickPlayer, words.kick}};
  settings.startOverReason = config.relayReasons.startOver;
  settings.gameFullReason = config.relayReasons.gameFull;
  settings.removedReason = config.relayReasons.removedFromRoom;

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::mutex logMutex;
  RelayServer server(settings, options.server, [&logMutex](const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex);
    std::fprintf(stderr, "vunks-relay: %s\n", line.c_str());
  });
  if (!server.Start(error)) {
    std::cerr << "vunks-relay: " << error << "\n";
    return 1;
  }
  std::printf("listening on %s:%d\n", server.Host().c_str(), server.Port());
  if (options.server.control) std::printf("control on %s:%d\n", options.server.controlListen.host.c_str(), server.ControlPort());
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  std::fprintf(stderr, "vunks-relay: stopped\n");
  return 0;
}
