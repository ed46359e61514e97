// A network game on the in-memory bus for the tests of the game's own code: this machine's real
// NetworkMan over a bus transport of its own, and the other machines of the game, each with its
// transport, session and player set and, once it is in the game, the game set-up mirror, the
// barrier, the turn pipe and the resynchroniser. Every machine is updated once a step and the
// injected clock moves 20 ms. The other machines carry out no game of their own: they follow
// this machine's barriers and resynchronising passes, and a test has one of them play a turn by
// writing its pipe. Machine 0 hosts; the test chooses which machine is this one.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NetBusTransport.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetDataPipe.h"
#include "VunksVUD/Network/tNetMirror.h"
#include "VunksVUD/Network/tNetPlayerSet.h"
#include "VunksVUD/Network/tNetResyncher.h"
#include "VunksVUD/Network/tNetSequencer.h"
#include "VunksVUD/Network/tNetSession.h"
#include "VunksVUD/Network/tNetSnapshotSource.h"

namespace NetGameTest {

// The snapshot of a machine that holds no match: every pass finds it equal to the others'
// summaries it was given, and a restore is taken as done.
class EchoSource : public tNetSnapshotSource {
 public:
  void Take(DataSnapshot& snapshot, uint8_t flags) override;
  bool Restore(DataSnapshot& snapshot, uint8_t flags) override;
  std::vector<uint8_t> land = std::vector<uint8_t>(64, 1), tree = std::vector<uint8_t>(256, 2);
};

// Another machine of the game.
class Peer {
 public:
  Peer(NetBus& bus, uint64_t peerId, const char* name);
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // Hosts the game (the first machine) or joins the host's.
  void Host();
  void Join(uint64_t hostId);
  void Update();
  // The machine plays a turn of its player: the pipe sends for it from the game time given.
  void BeginSending(uint32_t gameTime);
  // The game time moved on to gameTime (an advance datagram of as many 255-ms pieces as that
  // needs) and then the datagram, as the machine playing the turn writes them.
  void Write(uint32_t gameTime, const uint8_t* datagram);
  void EndSending(uint32_t gameTime);
  // The team record of its player, published through the player's own mirror.
  bool Publish(const uint8_t* block, uint16_t length);

  uint64_t Id() const { return wire.GetPeerId(); }
  tNetPlayer* Player() const { return set.FindByName(name.c_str()); }
  bool InGame() const { return opened; }

  NetBusTransport wire;
  tNetSession session;
  tNetPlayerSet set;
  tNetMirror setup;
  tNetSequencer sequencer;
  tNetDataPipe pipe;
  EchoSource source;
  tNetResyncher resyncher{&source};
  std::string name;
  bool host = false;
  bool opened = false;
  bool paused = false;  // its transport stays in the game, but nothing of it runs
  uint32_t passes = 0;  // resynchronising passes it started
  uint32_t timeMark = 0;

 private:
  void Pump();
  void OpenObjects();
  void Follow();
};

// Gives the team the rank records a network stream needs where it has none; false when one
// cannot be made.
bool GiveRanks(TeamData& team);

class NetGame {
 public:
  static constexpr uint64_t kFirstPeerId = 2001;

  // One player a machine with these names; machine `local` is this one (its NetworkMan). The
  // network service is made here and started.
  explicit NetGame(std::vector<std::string> names, uint32_t local = 0, NetBus::Faults faults = NetBus::Faults());
  ~NetGame();
  NetGame(const NetGame&) = delete;
  NetGame& operator=(const NetGame&) = delete;

  NetworkMan& Net() { return *m_Net; }
  NetBusTransport& Wire() { return *m_Wire; }
  Peer& Other(uint32_t machine) { return *m_Peers.at(machine < m_Local ? machine : machine - 1); }
  uint32_t Machines() const { return static_cast<uint32_t>(m_Peers.size() + 1); }

  // Every machine one update (this one's network service, then the others), then the clock
  // 20 ms on.
  void Step();
  void Run(uint32_t ms);
  // Steps until the condition holds, at most limitMs; false when it never did.
  bool RunUntil(const std::function<bool()>& done, uint32_t limitMs = 30000);
  // Hosts or joins and steps until the game runs here (status bit 7) with every player joined
  // on every machine.
  bool Open(uint32_t limitMs = 30000);

  // Hosting: another machine with one player asks to join (it is accepted while acceptJoiners
  // holds).
  Peer& AddMachine(const std::string& name);
  bool acceptJoiners = true;

  // Hosting: publishes a copy of the game's set-up, given the scheme name and the land record a
  // network stream needs where the game has none. False when it is not published.
  bool PublishGameSetup(GameData& game);

  // After Open: the game logic starts the game and is ready, and the game steps into its
  // loading (the name table filled, the lobby closed).
  bool StartLoading(uint32_t limitMs = 30000);

  // After StartLoading: the level is loaded and the rounds are in play; the game waits for the
  // first turn.
  bool StartRounds(uint32_t limitMs = 30000);
  // The turn of that player begins, as the turn logic begins it, and the game steps until this
  // machine plays it (it sends) or follows it (the player's machine has begun sending at the
  // game time); the other machines' pipes read the turn.
  bool PlayTurn(const std::string& player, uint32_t limitMs = 30000);
  // The datagrams of the kind that reached the machine's pipe since the last call, oldest
  // first.
  static std::vector<std::vector<uint8_t>> Received(Peer& peer, uint8_t kind);

  // This machine's view of the player of that name, and its one-byte id (255: none).
  tNetPlayer* Player(const std::string& name) const;
  uint8_t IdOf(const std::string& name) const;
  const std::string& Name(uint32_t machine) const { return m_Names.at(machine); }

  static uint64_t Now();
  static void SetNow(uint64_t ms);

 private:
  std::vector<std::string> m_Names;
  uint32_t m_Local;
  NetBus m_Bus;
  std::unique_ptr<NetBusTransport> m_Wire;
  std::vector<std::unique_ptr<Peer>> m_Peers;
  EchoSource m_Source;  // this machine's snapshots: the same as the others'
  std::unique_ptr<NetworkMan> m_Net;
};

}  // namespace NetGameTest
