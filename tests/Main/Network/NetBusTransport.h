// An in-memory network for the network layer's tests: every NetBusTransport on one NetBus is a
// machine with its own peer id. A frame one machine sends reaches every other machine of the
// bus that is in a game, subject to the bus's seeded loss, duplication and reordering. Hosting
// lists the machine's game on the bus; a search lists the bus's games (and any scripted
// ones), each with its host's peer id in decimal as its name. Nothing touches a real network.
#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "VunksVUD/Network/NetiPhoneAbstract.h"

class NetBusTransport;

class NetBus {
 public:
  // Per cent of frames lost, duplicated and put before earlier ones, drawn from the seed.
  struct Faults {
    uint32_t lossPercent = 0;
    uint32_t duplicatePercent = 0;
    uint32_t reorderPercent = 0;
  };
  NetBus() : NetBus(1, Faults()) {}
  NetBus(uint32_t seed, Faults faults) : m_Random(seed), m_Faults(faults) {}

  // A game listed to every search, as an internet transport's server would list it.
  void ListGame(uint64_t gameId, std::string description, uint32_t maxPlayers, uint32_t schemeId);
  // A listed game of any record (its peer id need not be a number).
  void ListRecord(PeerInformationRef record) { m_Scripted.push_back(std::move(record)); }
  void UnlistGame(uint64_t gameId);
  // The listed games: the scripted ones, then the machines hosting.
  std::vector<PeerInformationRef> Games() const;

  uint32_t GetFramesSent() const { return m_FramesSent; }

 private:
  friend class NetBusTransport;
  void Attach(NetBusTransport* machine) { m_Machines.push_back(machine); }
  void Detach(NetBusTransport* machine);
  void Deliver(const NetBusTransport* from, const uint8_t* bytes, uint32_t length);
  bool Roll(uint32_t percent) { return percent && std::uniform_int_distribution<uint32_t>(0, 99)(m_Random) < percent; }

  std::mt19937 m_Random;
  Faults m_Faults;
  std::vector<NetBusTransport*> m_Machines;
  std::vector<PeerInformationRef> m_Scripted;
  uint32_t m_FramesSent = 0;
};

class NetBusTransport : public NetiPhoneAbstract {
 public:
  NetBusTransport(NetBus& bus, uint64_t peerId);
  ~NetBusTransport();
  NetBusTransport(const NetBusTransport&) = delete;
  NetBusTransport& operator=(const NetBusTransport&) = delete;

  uint64_t GetPeerId() const { return m_PeerId; }
  bool IsHosting() const { return m_Hosting; }
  const std::string& GetJoined() const { return m_Joined; }
  // Test controls: the transport refuses (WasCancelled) or holds back its connection.
  void SetCancelled(bool cancelled) { m_Cancelled = cancelled; }
  void SetConnectDelayed(bool delayed) { m_ConnectDelayed = delayed; }
  uint32_t GetCleanUps() const { return m_CleanUps; }
  uint32_t GetFramesSent() const { return m_FramesSent; }
  size_t GetQueued() const { return m_Queue.size(); }
  // A frame as if the machine with that peer id had sent it.
  void Inject(uint64_t from, std::vector<uint8_t> bytes) { m_Queue.push_back({from, std::move(bytes)}); }

  void StartNetworkSearch(bool host) override;
  void DisconnectFromNetwork() override;
  bool IsConnected() override { return m_Connected && !m_ConnectDelayed; }
  bool WasCancelled() override { return m_Cancelled; }
  void SessionSendSomeData(const void* bytes, uint32_t length) override;
  uint32_t GetNumPacketsReceivedLost() override { return m_ReceivedLost; }
  void SessionReceiveSomeData(void* buffer, uint32_t capacity, uint32_t* length, uint32_t* sender) override;
  const char* GetNumGKState() override { return m_Hosting ? "hosting" : m_Searching ? "searching" : ""; }
  uint32_t GetNumGamesFound() const override;
  PeerInformationRef GetGameData(uint32_t index) override;
  void JoinGame(const char* peerId) override;
  void CleanUp() override;
  bool IsPeerConnected(uint64_t peerId) override;
  bool IsPeerUnavailable(uint64_t peerId) override { return !IsPeerConnected(peerId); }
  uint64_t GetOwnPeerId() override { return m_PeerId; }

 private:
  friend class NetBus;
  struct Frame {
    uint64_t from;
    std::vector<uint8_t> bytes;
  };
  bool InGame() const { return m_Hosting || !m_Joined.empty(); }

  NetBus& m_Bus;
  uint64_t m_PeerId;
  bool m_Hosting = false;
  bool m_Searching = false;
  bool m_Connected = false;
  bool m_Cancelled = false;
  bool m_ConnectDelayed = false;
  std::string m_Joined;
  std::deque<Frame> m_Queue;
  uint32_t m_ReceivedLost = 0;
  uint32_t m_CleanUps = 0;
  uint32_t m_FramesSent = 0;
};
