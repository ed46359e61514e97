// The network game service of one machine, in a task tree of its own, over a bus transport
// whose server answers the test scripts, on the lobby's injected clock. The other machines of
// the lobby (NetLobbyFixture) stand for the rest of the game. Every test runs in a process of
// its own: the service's debug sections, the throttle, the refusal record and the game queries
// are process-wide.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "NetBusTransport.h"
#include "NetLobbyFixture.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "XBase/ZelPtr.h"

namespace NetworkManTest {

// A bus transport whose server states are set by the test, counting its updates.
class ScriptedTransport : public NetBusTransport {
 public:
  using NetBusTransport::NetBusTransport;
  void Update() override { ++updates; }
  void DisconnectFromNetwork() override {
    ++disconnects;
    NetBusTransport::DisconnectFromNetwork();
  }
  bool IsReasonGameFull() override { return gameFull; }
  bool IsReasonKicked() override { return kicked; }
  bool ServerIsNewer() override { return newer; }
  bool ServerTimedOut() override { return timedOut; }
  bool ServerRequestFailed() override { return failed; }
  bool ServerRequestFailedHost() override { return failedHost; }
  bool ServerRequestFailedJoin() override { return failedJoin; }
  void ResetServerState() override { ++resets; }
  bool IsIdle() override { return idle; }

  uint32_t updates = 0, disconnects = 0, resets = 0;
  bool gameFull = false, kicked = false, newer = false, timedOut = false, failed = false, failedHost = false,
       failedJoin = false, idle = true;
};

// Registers a class under the results screen's class id (the screen itself lives above the
// network layer), whose live instance keeps a lone player's game going.
void RegisterResultsScreenStandIn();

class Machine {
 public:
  static constexpr uint64_t kOwnId = 3003;

  // On the lobby's bus under the peer id given (the lobby's host id: this machine hosts).
  explicit Machine(NetLobbyTest::Lobby& lobby, uint64_t peerId = kOwnId);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // This machine's service one update, then the lobby's machines, then the clock 20 ms on.
  void Step();
  void Run(uint32_t ms);
  bool RunUntil(const std::function<bool()>& done, uint32_t limitMs = 30000);

  // With a player named "Me": searches, and joins the lobby's host when it is listed.
  bool SearchAndJoin(uint32_t limitMs = 30000);
  // With a player named "Me": hosts, and steps until its lobby is open (status bit 7).
  bool StartHosting(uint32_t limitMs = 10000);
  // Accepts every joiner and steps until the game runs here (status bit 7) with that many
  // players joined.
  bool AcceptUntil(uint32_t players, uint32_t limitMs = 30000);
  // The prompt the service shows, "" for none; and answering it as the player's press does.
  std::string PromptText() const;
  void AnswerPrompt();

  NetworkMan& Net() { return *m_Net; }
  TaskMan& Tasks() { return *m_Tasks; }
  NetLobbyTest::Lobby& lobby;
  ScriptedTransport wire;

 private:
  ZelPtr<TaskMan> m_Tasks;
  ZelPtr<BaseManager> m_Root;
  ZelPtr<NetworkMan> m_Net;
};

}  // namespace NetworkManTest
