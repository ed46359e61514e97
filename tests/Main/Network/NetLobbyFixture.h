// Machines of a network game's lobby on one in-memory bus: each with its transport, its session
// and its player set, stepped together 20 ms at a time on an injected clock. The host stands in
// for the network game service: it gives every pending joiner an id.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "NetBusTransport.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetPlayerSet.h"
#include "VunksVUD/Network/tNetRandom.h"
#include "VunksVUD/Network/tNetSession.h"
#include "XBase/ZelTime.h"

namespace NetLobbyTest {

inline uint64_t g_Now = 100000;
inline uint64_t Clock() { return g_Now; }

struct Machine {
  Machine(NetBus& bus, uint64_t peerId) : wire(bus, peerId), session(&wire) {}
  // Every datagram waiting, to the set (channels 2 and 16-64); the rest are counted by
  // channel and type.
  void Pump() {
    uint8_t buffer[kNetMaxFrameBytes];
    for (;;) {
      uint32_t length = 0;
      tNetAddress from;
      session.Recv(buffer, sizeof buffer, length, from);
      if (length == 0) return;
      if (length < 2) continue;
      if (buffer[0] == kNetChannelPlayerSet) ++received[buffer[1]];
      if (buffer[0] == kNetChannelPlayerSet || (buffer[0] >= kNetChannelFirstPlayer && buffer[0] <= kNetChannelLastPlayer))
        set.ProcessPacket(buffer, from, length - 2);
    }
  }
  void Update() {
    session.Update();
    Pump();
    if (hostService)
      if (tNetPlayer* p = set.GetPendingJoiner()) set.AssignId(p);
    set.Update();
  }
  tNetPlayer* Player(const char* name) const { return set.FindByName(name); }
  uint64_t Id() const { return wire.GetPeerId(); }

  NetBusTransport wire;
  tNetSession session;
  tNetPlayerSet set;
  bool hostService = false;
  bool paused = false;  // its transport stays in the game, but nothing of it runs
  uint32_t received[256] = {};
};

class Lobby {
 public:
  static constexpr uint64_t kHostId = 1001;

  explicit Lobby(NetBus::Faults faults = NetBus::Faults(), uint32_t seed = 7) : bus(seed, faults) {
    g_Now = 100000;
    ZelSetClockOverride(&Clock);
    tNetRandom::ResetStir();
  }
  ~Lobby() {
    machines.clear();
    tNetPlayerSet::ClearRefusal();
    ZelSetClockOverride(nullptr);
    tNetRandom::ResetStir();
  }

  // A machine hosting a game with its local players, the first of them the host player.
  Machine& Host(std::vector<const char*> names, bool accepting = true) {
    Machine& m = Add(kHostId);
    m.session.Host("Lobby");
    for (int i = 0; i < 8 && !m.session.IsFlagSet(tNetSession::kFlagHosted); ++i) m.session.Update();
    m.hostService = true;
    m.set.AddLocalPlayers(static_cast<uint32_t>(names.size()), names.data());
    m.set.SetHostPlayer(m.set.GetPlayer(0));
    m.set.SetAccepting(accepting);
    m.set.Open(&m.session);
    return m;
  }
  // A machine that has found the host's game and joined it, with its local players.
  Machine& Joiner(uint64_t peerId, std::vector<const char*> names) {
    Machine& m = Add(peerId);
    m.session.Search();
    for (int i = 0; i < 6; ++i) m.session.Update();
    m.session.Join(std::to_string(kHostId).c_str());
    m.set.AddLocalPlayers(static_cast<uint32_t>(names.size()), names.data());
    m.set.Open(&m.session);
    return m;
  }
  Machine& Add(uint64_t peerId) {
    machines.push_back(std::make_unique<Machine>(bus, peerId));
    return *machines.back();
  }
  // Every machine one update, then the clock 20 ms on.
  void Step() {
    for (auto& m : machines)
      if (!m->paused) m->Update();
    g_Now += 20;
  }
  void Run(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 20) Step();
  }
  // Steps until every machine's set runs with every player joined, at most limitMs.
  bool RunUntilJoined(uint32_t limitMs = 20000) {
    for (uint32_t t = 0; t < limitMs; t += 20) {
      Step();
      bool all = true;
      for (auto& m : machines) {
        if (m->paused) continue;
        all = all && m->set.IsFlagSet(tNetPlayerSet::kFlagRunning);
        for (uint32_t i = 0; i < m->set.GetNumPlayers(); ++i)
          all = all && m->set.GetPlayer(i)->IsFlagSet(tNetPlayer::kFlagJoined);
      }
      if (all) return true;
    }
    return false;
  }

  NetBus bus;
  std::vector<std::unique_ptr<Machine>> machines;
};

// Lobby datagrams built field by field.
struct Datagram {
  explicit Datagram(uint8_t type, uint32_t length, uint32_t key = 0) : bytes(length, 0) {
    bytes[0] = kNetChannelPlayerSet;
    bytes[1] = type;
    U32(2, key);
  }
  Datagram& U32(uint32_t at, uint32_t value) {
    tNetDataGramSetU32(bytes.data() + at, value);
    return *this;
  }
  Datagram& U8(uint32_t at, uint8_t value) {
    bytes[at] = value;
    return *this;
  }
  Datagram& Name(uint32_t at, const char* name) {
    std::memset(bytes.data() + at, 0, tNetPlayer::kNameBytes);
    std::memcpy(bytes.data() + at, name, std::strlen(name));
    return *this;
  }
  std::vector<uint8_t> bytes;
};

struct Entry {
  uint8_t id;
  uint32_t uniqueId;
  const char* name;
};

inline Datagram JoinRequest(std::vector<std::pair<uint32_t, const char*>> players, uint32_t platform = 6) {
  Datagram d(tNetPlayerSet::kTypeJoinRequest, tNetPlayerSet::kJoinRequestBytes);
  for (size_t k = 0; k < players.size(); ++k) {
    d.U32(6 + 4 * static_cast<uint32_t>(k), players[k].first);
    d.Name(22 + 128 * static_cast<uint32_t>(k), players[k].second);
  }
  return d.U32(534, platform);
}

inline Datagram PlayerList(std::vector<Entry> entries) {
  Datagram d(tNetPlayerSet::kTypePlayerList, tNetPlayerSet::kPlayerListBytes);
  for (uint32_t k = 0; k < 4; ++k) d.U8(6 + k, 255);
  for (uint32_t k = 0; k < entries.size(); ++k) {
    d.U8(6 + k, entries[k].id).U32(10 + 4 * k, entries[k].uniqueId).Name(26 + 128 * k, entries[k].name);
    d.U32(538 + 4 * k, 6);
  }
  return d;
}

inline Datagram LeaveNotice(uint32_t uniqueId, const char* name) {
  return Datagram(tNetPlayerSet::kTypeLeaveNotice, tNetPlayerSet::kLeaveNoticeBytes).U32(6, uniqueId).Name(10, name);
}

inline Datagram ReadyList(uint8_t own, std::vector<uint8_t> ids) {
  Datagram d(tNetPlayerSet::kTypeReadyList, tNetPlayerSet::kReadyListBytes);
  d.U8(6, own);
  for (uint32_t k = 0; k < 4; ++k) d.U8(7 + k, k < ids.size() ? ids[k] : 255);
  return d;
}

inline Datagram Refusal(uint32_t uniqueId, const char* name, uint8_t reason) {
  return Datagram(tNetPlayerSet::kTypeRefusal, tNetPlayerSet::kRefusalBytes).U32(6, uniqueId).Name(10, name).U8(138, reason);
}

}  // namespace NetLobbyTest
