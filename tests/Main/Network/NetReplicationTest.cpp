// The data of a running network game between machines over the in-memory bus: a mirrored
// block, the barrier sequencer, the turn-datagram pipe, and the throttle that paces a
// receiver's game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NetBusTransport.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSpeedRegulator.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/tNetDataPipe.h"
#include "VunksVUD/Network/tNetMirror.h"
#include "VunksVUD/Network/tNetRandom.h"
#include "VunksVUD/Network/tNetSequencer.h"
#include "VunksVUD/Network/tNetSession.h"
#include "VunksVUD/Network/tNetThrottle.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/ZelTime.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XInput/XInputUnit.h"

namespace {

// Simulated time in milliseconds, shared by all machines of a test. Only Step advances it, so
// timeouts and resends depend on the number of steps and not on how fast the test runs.
uint64_t g_Now = 200000;
uint64_t Clock() { return g_Now; }

// One machine: its transport, its session in the game, and the objects under test.
struct Node {
  // The session keeps a pointer to wire, so wire has to stay declared before session: members are
  // built in declaration order and destroyed in reverse.
  Node(NetBus& bus, uint64_t id) : wire(bus, id), session(&wire) {}
  // Drains the session until it hands over nothing, then routes each datagram by its first byte,
  // the channel. A datagram is recorded in largest and frames before the drop filter runs, so
  // tests can also count what the objects under test never saw.
  void Pump() {
    uint8_t buffer[kNetMaxFrameBytes];
    for (;;) {
      uint32_t length = 0;
      tNetAddress from;
      session.Recv(buffer, sizeof buffer, length, from);
      if (length == 0) return;
      // The channel and type bytes are both needed below; a shorter datagram would also make
      // length - 2 wrap around.
      if (length < 2) continue;
      largest = std::max(largest, length);
      frames.push_back(std::vector<uint8_t>(buffer, buffer + length));
      const uint32_t payload = length - 2;
      if (drop && drop(buffer, length)) continue;
      if (buffer[0] == kNetChannelMirror) mirror.ProcessPacket(buffer, from, payload);
      if (buffer[0] == kNetChannelSequencer) sequencer.ProcessPacket(buffer, from, payload);
      if (buffer[0] == kNetChannelDataPipe) pipe.ProcessPacket(buffer, from, payload);
    }
  }
  // The session goes first and the pump second, so the three objects update with everything that
  // arrived in this step already processed.
  void Update() {
    session.Update();
    Pump();
    mirror.Update();
    sequencer.Update();
    pipe.Update();
  }
  tNetAddress Address() const { return tNetAddress(wire.GetPeerId()); }

  NetBusTransport wire;
  tNetSession session;
  tNetMirror mirror;
  tNetSequencer sequencer;
  tNetDataPipe pipe;
  uint32_t largest = 0;
  std::vector<std::vector<uint8_t>> frames;
  std::function<bool(const uint8_t*, uint32_t)> drop;  // datagrams this machine never sees
};

class Net {
 public:
  // Builds the machines one after the other: machine 0 hosts and the later ones search and join.
  // The clock must be overridden before the first session exists, or sessions would start on real
  // time. Nothing here checks that a join succeeded, and g_Now stands still throughout, so tests
  // run a few steps before they rely on the session.
  explicit Net(uint32_t machines, NetBus::Faults faults = NetBus::Faults(), uint32_t seed = 11) : bus(seed, faults) {
    g_Now = 200000;
    ZelSetClockOverride(&Clock);
    tNetRandom::ResetStir();
    for (uint32_t i = 0; i < machines; ++i) {
      // Machine 0 gets id 2001, the same number that the others pass to Join and that the hand-fed
      // tests use as sender in Inject. Changing the base means changing those too.
      nodes.push_back(std::make_unique<Node>(bus, 2001 + i));
      Node& n = *nodes.back();
      if (i == 0) {
        n.session.Host("Data");
        for (int k = 0; k < 8; ++k) n.session.Update();
      } else {
        n.session.Search();
        for (int k = 0; k < 6; ++k) n.session.Update();
        n.session.Join("2001");
      }
    }
  }
  ~Net() {
    // The machines go while the simulated clock is still installed; leaving them to the member
    // destructors would tear them down on real time.
    nodes.clear();
    ZelSetClockOverride(nullptr);
    tNetRandom::ResetStir();
  }
  Node& operator[](size_t i) { return *nodes[i]; }
  // One step updates the machines in index order and then moves the clock by 20 ms. All machines
  // therefore see the same time within a step.
  void Step() {
    for (auto& n : nodes) n->Update();
    g_Now += 20;
  }
  // Rounds up to whole steps: Run(100) makes 5 steps, Run(20) makes one, and Run(50) would make 3.
  void Run(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 20) Step();
  }
  // The mirror of machine 0 as the master on the channel, the others as copies with it as peer.
  void OpenMirrors(uint8_t channel = kNetChannelMirror) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      nodes[i]->mirror.SetChannel(channel);
      nodes[i]->mirror.SetSession(&nodes[i]->session);
      nodes[i]->mirror.Open(i == 0);
      // Index 0 is opened first, so the master is already open when it gets its peers, and each
      // copy is open before the master learns of it.
      if (i > 0) nodes[0]->mirror.AddPeer(nodes[i]->Address());
    }
  }
  std::vector<tNetAddress> PeersOf(size_t self) {
    std::vector<tNetAddress> out;
    for (size_t i = 0; i < nodes.size(); ++i)
      if (i != self) out.push_back(nodes[i]->Address());
    return out;
  }

  // The nodes hold references to the bus, so it is declared before them and outlives them.
  NetBus bus;
  std::vector<std::unique_ptr<Node>> nodes;
};

// The i >> 8 term keeps the bytes from repeating every 256: with seed 3, byte 0 is 3 and byte 256
// is 4. Without it, a piece stored 256 bytes off its place would go unnoticed.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> out(size);
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
  return out;
}

// Copies the block out, so the result stays valid when the mirror later changes. A mirror without
// data gives an empty vector, which fails a comparison with a real block instead of crashing.
std::vector<uint8_t> DataOf(const tNetMirror& m) {
  const uint8_t* data = nullptr;
  uint16_t length = 0;
  if (!m.GetData(data, length)) return {};
  return std::vector<uint8_t>(data, data + length);
}

// ---- Mirror --------------------------------------------------------------------------------------

TEST(NetMirror, ABlockReachesThreePeersInChunksUnderLoss) {
  Net net(4, NetBus::Faults{20, 5, 5});
  net.OpenMirrors();
  const std::vector<uint8_t> block = Pattern(2000, 3);
  net.Run(100);
  ASSERT_TRUE(net[0].mirror.SetData(block.data(), static_cast<uint16_t>(block.size())));
  // On the master, GetVersion lags behind GetCurrentVersion until the block has been delivered.
  // The loop stops as soon as they meet and gives up after 3000 steps, which is 60 simulated
  // seconds; the assertion after it tells the two apart.
  for (int i = 0; i < 3000 && net[0].mirror.GetVersion() != net[0].mirror.GetCurrentVersion(); ++i) net.Step();
  ASSERT_EQ(net[0].mirror.GetVersion(), net[0].mirror.GetCurrentVersion());
  EXPECT_FALSE(net[0].mirror.IsFlagSet(tNetMirror::kFlagBusy));
  for (size_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(net[i].mirror.GetVersion(), net[0].mirror.GetVersion());
    EXPECT_EQ(DataOf(net[i].mirror), block);
    // No chunk carried more than 554 bytes of the block.
    for (const auto& f : net[i].frames) {
      if (f[0] == kNetChannelMirror && f[1] == tNetMirror::kTypeChunk) {
        // 12 header bytes and at most 554 bytes of the block, so 2000 bytes need at least four
        // chunks.
        EXPECT_LE(f.size(), 12u + 554u);
      }
    }
  }
  // A second version replaces the first everywhere.
  const std::vector<uint8_t> second = Pattern(700, 9);
  ASSERT_TRUE(net[0].mirror.SetData(second.data(), static_cast<uint16_t>(second.size())));
  for (int i = 0; i < 3000 && net[0].mirror.GetVersion() != net[0].mirror.GetCurrentVersion(); ++i) net.Step();
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(DataOf(net[i].mirror), second);
}

TEST(NetMirror, WithNoPeersNothingCompletesAndAPeerRestartsTheAnnouncement) {
  Net net(2);
  // Opened by hand instead of through OpenMirrors, because that would add the peer at once and
  // this test needs a master without any.
  net[0].mirror.SetChannel(kNetChannelMirror);
  net[0].mirror.SetSession(&net[0].session);
  net[0].mirror.Open(true);
  net[1].mirror.SetChannel(kNetChannelMirror);
  net[1].mirror.SetSession(&net[1].session);
  net[1].mirror.Open(false);
  const std::vector<uint8_t> block = Pattern(100, 1);
  net[0].mirror.SetData(block.data(), 100);
  net.Run(2000);
  // Without peers the master falls back to the steady state, but its version stays 0: the block is
  // kept and does not count as delivered.
  EXPECT_EQ(net[0].mirror.GetState(), &tNetMirror::UpdateSteady);
  EXPECT_FALSE(net[0].mirror.IsFlagSet(tNetMirror::kFlagBusy));
  EXPECT_EQ(net[0].mirror.GetVersion(), 0u);
  EXPECT_TRUE(net[1].frames.empty());
  net[0].mirror.AddPeer(net[1].Address());
  // The state changes inside AddPeer itself, as no step runs between the call and this check.
  EXPECT_EQ(net[0].mirror.GetState(), &tNetMirror::UpdateAnnouncing);
  EXPECT_TRUE(net[0].mirror.IsFlagSet(tNetMirror::kFlagBusy));
  net.Run(6000);
  EXPECT_EQ(net[0].mirror.GetVersion(), 1u);
  EXPECT_EQ(DataOf(net[1].mirror), block);
  // The same peer again changes nothing; removing it leaves none.
  net[0].mirror.AddPeer(net[1].Address());
  EXPECT_EQ(net[0].mirror.GetNumPeers(), 1u);
  net[0].mirror.RemovePeer(net[1].Address());
  EXPECT_EQ(net[0].mirror.GetNumPeers(), 0u);
}

// A copy mirror fed chunks by hand: what it keeps and what it acknowledges.
TEST(NetMirror, ACopyTakesOnlyTheChunkAtItsLengthAndInsideItsBlock) {
  Net net(2);
  Node& copy = net[1];
  copy.mirror.SetChannel(kNetChannelMirror);
  copy.mirror.SetSession(&copy.session);
  copy.mirror.Open(false);
  net.Run(40);
  // Injects the datagram as if machine 0 had sent it, then runs one full step, so the copy both
  // processes it and gets an update. Machine 0 has no open mirror here; it only records the
  // acknowledgements that come back.
  const auto send = [&](std::vector<uint8_t> d) {
    copy.wire.Inject(2001, std::move(d));
    net.Run(20);
  };
  // Builds the 12-byte header: channel, type, four zero bytes, version 1, then a and b, each
  // 16-bit value with its low byte first.
  const auto head = [](uint8_t type, uint16_t a, uint16_t b) {
    return std::vector<uint8_t>{kNetChannelMirror, type, 0, 0, 0, 0, 1, 0, static_cast<uint8_t>(a),
                                static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(b), static_cast<uint8_t>(b >> 8)};
  };
  // The end goes into the header before the start. A chunk whose end is not past its start gets no
  // data bytes, which avoids a negative count.
  const auto chunk = [&](uint16_t start, uint16_t end, uint8_t fill) {
    std::vector<uint8_t> d = head(tNetMirror::kTypeChunk, end, start);
    d.insert(d.end(), end > start ? end - start : 0, fill);
    return d;
  };
  std::vector<uint8_t> announce = head(tNetMirror::kTypeAnnounce, 20, 0);  // version 1, 20 bytes
  // An announcement has no start field, so the last two header bytes are cut off.
  announce.resize(10);
  send(announce);
  EXPECT_TRUE(copy.mirror.IsFlagSet(tNetMirror::kFlagBusy));
  send(chunk(0, 8, 0xA1));
  // Not at its length (8): kept out, and the length acknowledged again.
  send(chunk(10, 14, 0xB2));
  net.Run(600);
  // Collects the length from each data acknowledgement that reached machine 0, in order of
  // arrival; the last entry is what the copy currently claims to hold.
  const auto acks = [&] {
    std::vector<uint16_t> lengths;
    for (const auto& f : net[0].frames)
      if (f[0] == kNetChannelMirror && f[1] == tNetMirror::kTypeDataAck) lengths.push_back(static_cast<uint16_t>(f[8] | f[9] << 8));
    return lengths;
  };
  ASSERT_FALSE(acks().empty());
  // Still 8 and not 14: the early chunk neither extended the block nor left a gap in it.
  EXPECT_EQ(acks().back(), 8u);
  // Past the announced length, or ending before its start: dropped, the block untouched.
  send(chunk(8, 24, 0xC3));
  // The start matches the copy's length of 8, so the end of 6 is the only thing that can get this
  // chunk rejected.
  std::vector<uint8_t> backwards = head(tNetMirror::kTypeChunk, 6, 8);
  send(backwards);
  net.Run(600);
  EXPECT_EQ(acks().back(), 8u);
  EXPECT_TRUE(copy.mirror.IsFlagSet(tNetMirror::kFlagBusy));
  // The rest completes the block.
  send(chunk(8, 20, 0xD4));
  EXPECT_FALSE(copy.mirror.IsFlagSet(tNetMirror::kFlagBusy));
  EXPECT_EQ(copy.mirror.GetVersion(), 1u);
  // 8 bytes of the first chunk and 12 of the last. A trace of 0xB2 or 0xC3 would show that a
  // refused chunk had been written.
  std::vector<uint8_t> expected(8, 0xA1);
  expected.insert(expected.end(), 12, 0xD4);
  EXPECT_EQ(DataOf(copy.mirror), expected);
}

// ---- Sequencer -----------------------------------------------------------------------------------

TEST(NetSequencer, TheBarrierCompletesWithOneToFourPeersUnderLoss) {
  for (uint32_t peers = 1; peers <= 4; ++peers) {
    SCOPED_TRACE(peers);
    // The seed differs with the number of peers, so each round meets its own, repeatable pattern
    // of faults.
    Net net(peers + 1, NetBus::Faults{20, 5, 5}, 20 + peers);
    for (size_t i = 0; i <= peers; ++i) {
      const std::vector<tNetAddress> others = net.PeersOf(i);
      net[i].sequencer.Open(&net[i].session);
      net[i].sequencer.SetPeers(others.data(), static_cast<uint32_t>(others.size()));
    }
    net.Run(40);
    for (int barrier = 0; barrier < 3; ++barrier) {
      // Every machine enters the barrier before the first step, so none can finish early against
      // peers that have not arrived.
      for (size_t i = 0; i <= peers; ++i) net[i].sequencer.Next();
      bool waiting = true;
      // Runs until no machine is busy any more, for at most 2000 steps or 40 simulated seconds.
      // One machine still waiting keeps the whole loop going.
      for (int t = 0; t < 2000 && waiting; ++t) {
        net.Step();
        waiting = false;
        for (size_t i = 0; i <= peers; ++i) waiting = waiting || net[i].sequencer.IsFlagSet(tNetSequencer::kFlagBusy);
      }
      EXPECT_FALSE(waiting) << "barrier " << barrier;
      // Each barrier moves the number on by exactly one on every machine: 1, 2 and 3 after the
      // three rounds.
      for (size_t i = 0; i <= peers; ++i) EXPECT_EQ(net[i].sequencer.GetCurrent(), barrier + 1);
    }
  }
}

TEST(NetSequencer, ANextNumberCompletesAtOnceAndOlderNumbersAreIgnored) {
  Net net(2);
  tNetSequencer& s = net[1].sequencer;
  const tNetAddress peer = net[0].Address();
  s.Open(&net[1].session);
  s.SetPeers(&peer, 1);
  net.Run(40);
  EXPECT_FALSE(s.IsComplete(false));
  s.Next();  // previous 0, current 1, next 2
  s.Next();  // previous 1, current 2, next 3
  // Delivers a peer's status by hand: the number it is at and whether it still waits. Only the
  // pump runs, so neither the clock nor the sequencer's own update can influence the result.
  // Machine 0's sequencer is never opened and sends no status of its own.
  const auto status = [&](uint8_t number, uint8_t waiting) {
    net[1].wire.Inject(2001, {kNetChannelSequencer, 30, 0, 0, 0, 0, number, waiting});
    net[1].Pump();
  };
  status(0, 1);  // older than the previous: ignored entirely
  EXPECT_FALSE(s.IsComplete(false));
  net.Run(1200);
  EXPECT_TRUE(s.IsFlagSet(tNetSequencer::kFlagBusy));
  // This machine is at 2, so a peer at 3 must already have passed barrier 2. That completes it
  // even though no status for number 2 ever arrived.
  status(3, 0);  // the peer is already at the next barrier
  EXPECT_TRUE(s.IsComplete(false));
  // IsComplete answers at once, while the busy flag is checked only after some updates have run.
  net.Run(600);
  EXPECT_FALSE(s.IsFlagSet(tNetSequencer::kFlagBusy));
  // Alone, the barrier is complete only when allowed.
  tNetSequencer alone;
  EXPECT_TRUE(alone.IsComplete(true));
  EXPECT_FALSE(alone.IsComplete(false));
}

// ---- Data pipe -----------------------------------------------------------------------------------

// n pad-state datagrams with distinct bytes.
std::vector<std::vector<uint8_t>> PadStates(uint32_t n) {
  std::vector<std::vector<uint8_t>> out;
  for (uint32_t i = 0; i < n; ++i) {
    std::vector<uint8_t> d(23);
    d[0] = NET_DATAGRAM_COMMAND_PADSTATE;
    // 31 is odd, so i * 31 differs modulo 256 for every i below 256 and no two datagrams of a test
    // are equal. A lost, doubled or swapped one therefore shows up in the comparison.
    for (uint32_t k = 1; k < 23; ++k) d[k] = static_cast<uint8_t>(i * 31 + k);
    out.push_back(d);
  }
  return out;
}

struct Pipes {
  explicit Pipes(uint32_t machines) : net(machines) {
    for (size_t i = 0; i < machines; ++i) {
      net[i].pipe.Open(&net[i].session);
      // Machine 0 is the one that writes and the others receive. All use the same 64, which the
      // hand-made packets further down carry in byte 6.
      net[i].pipe.Reset(64, i == 0);
    }
    net.Run(20);
  }
  // Reads until the pipe returns null. Each datagram's length follows from its first byte, and its
  // bytes are copied out before the next Read.
  std::vector<std::vector<uint8_t>> ReadAll(size_t i) {
    std::vector<std::vector<uint8_t>> out;
    while (const uint8_t* d = net[i].pipe.Read()) out.push_back(std::vector<uint8_t>(d, d + tNetDataGramLength(d[0])));
    return out;
  }
  Net net;
};

TEST(NetDataPipe, TwoThousandBytesWrittenInOnePeriodReachEveryReceiver) {
  Pipes p(4);
  const auto pads = PadStates(87);  // 2,001 bytes
  // All the writes come before the first step, so the pipe has to split them over several packets
  // of one period.
  for (const auto& d : pads) p.net[0].pipe.Write(d.data());
  p.net.Run(1200);
  for (size_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(p.net[i].pipe.IsFlagSet(tNetDataPipe::kFlagFault));
    EXPECT_EQ(p.ReadAll(i), pads);
    // 10 header bytes and at most 556 bytes of data.
    EXPECT_LE(p.net[i].largest, 566u);
  }
}

TEST(NetDataPipe, AReceiverThatMissesAPacketIsFaultyAndReadsNothing) {
  Pipes p(2);
  // The second packet of the period never reaches the receiver.
  int seen = 0;
  // The channel test comes first, so seen counts only pipe packets; session traffic does not shift
  // which one is dropped. With 2,001 bytes in packets of at most 556, bytes from the second one
  // are too far back for the following packet to repeat.
  p.net[1].drop = [&](const uint8_t* d, uint32_t) { return d[0] == kNetChannelDataPipe && ++seen == 2; };
  for (const auto& d : PadStates(87)) p.net[0].pipe.Write(d.data());
  p.net.Run(1200);
  EXPECT_TRUE(p.net[1].pipe.IsFlagSet(tNetDataPipe::kFlagFault));
  // Nothing is read from a faulty pipe.
  EXPECT_EQ(p.net[1].pipe.Read(), nullptr);
}

TEST(NetDataPipe, AReceiverThatMissesAPeriodsPacketTakesItsBytesFromTheNext) {
  Pipes p(2);
  // The first period's packet never reaches the receiver; the turn goes on writing.
  int seen = 0;
  p.net[1].drop = [&](const uint8_t* d, uint32_t) { return d[0] == kNetChannelDataPipe && ++seen == 1; };
  const auto pads = PadStates(6);
  for (size_t i = 0; i < 3; ++i) p.net[0].pipe.Write(pads[i].data());
  p.net.Run(20);
  // Makes sure the first packet was sent and dropped before more is written. Otherwise all six
  // datagrams could share one packet and the test would prove nothing. Both halves, 69 bytes each,
  // fit together in the next packet.
  ASSERT_EQ(seen, 1);
  for (size_t i = 3; i < 6; ++i) p.net[0].pipe.Write(pads[i].data());
  p.net.Run(600);
  EXPECT_FALSE(p.net[1].pipe.IsFlagSet(tNetDataPipe::kFlagFault));
  EXPECT_EQ(p.ReadAll(1), pads);
}

// Packets fed by hand to a receiving pipe.
TEST(NetDataPipe, APacketWritesOnlyItsNewBytesBeforeItsPosition) {
  Pipes p(2);
  tNetDataPipe& pipe = p.net[1].pipe;
  // Builds a 10-byte header and the data: channel, type, four key bytes, the owner 64 and the
  // stream position after the newest byte, low byte first. The data runs backwards, from the
  // newest byte to the oldest.
  const auto packet = [](uint16_t position, std::vector<uint8_t> newestFirst) {
    std::vector<uint8_t> d = {kNetChannelDataPipe, 40, 0, 0, 0, 0, 64, 0, static_cast<uint8_t>(position),
                              static_cast<uint8_t>(position >> 8)};
    d.insert(d.end(), newestFirst.begin(), newestFirst.end());
    return d;
  };
  // Only pumps and does not update, so the checks see the effect of this one packet.
  const auto deliver = [&](std::vector<uint8_t> d) {
    p.net[1].wire.Inject(2001, std::move(d));
    p.net[1].Pump();
  };
  // Ten bytes: two END datagrams (kind 3), newest byte first.
  deliver(packet(10, {9, 8, 7, 6, 3, 5, 4, 3, 2, 3}));
  EXPECT_EQ(pipe.GetWritePosition(), 10u);
  ASSERT_EQ(p.ReadAll(1), (std::vector<std::vector<uint8_t>>{{3, 2, 3, 4, 5}, {3, 6, 7, 8, 9}}));
  // The same position again writes nothing; an older one changes nothing.
  deliver(packet(10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  deliver(packet(5, {1, 1, 1, 1, 1}));
  EXPECT_EQ(pipe.GetWritePosition(), 10u);
  EXPECT_EQ(pipe.Read(), nullptr);
  // 12 new bytes (a begin, an advance and an end) in a packet that carries 20 of the newest:
  // only the 12 are written.
  deliver(packet(22, {18, 17, 16, 15, 3, 14, 2, 13, 12, 11, 10, 1, 99, 99, 99, 99, 99, 99, 99, 99}));
  EXPECT_EQ(pipe.GetWritePosition(), 22u);
  EXPECT_EQ(p.ReadAll(1), (std::vector<std::vector<uint8_t>>{{1, 10, 11, 12, 13}, {2, 14}, {3, 15, 16, 17, 18}}));
  // Another owner's packets, or another key, are not this pipe's.
  std::vector<uint8_t> other = packet(30, std::vector<uint8_t>(8, 0));
  other[6] = 16;
  deliver(other);
  std::vector<uint8_t> keyed = packet(30, std::vector<uint8_t>(8, 0));
  keyed[2] = 1;
  deliver(keyed);
  EXPECT_EQ(pipe.GetWritePosition(), 22u);
  EXPECT_FALSE(pipe.IsFlagSet(tNetDataPipe::kFlagFault));
  // Bytes beyond what a packet carries were lost: a fault, not stale bytes.
  deliver(packet(40, {1, 1, 1, 1}));
  EXPECT_TRUE(pipe.IsFlagSet(tNetDataPipe::kFlagFault));
  EXPECT_EQ(pipe.GetWritePosition(), 22u);
}

TEST(NetDataPipe, WithNothingNewTheNewestBytesGoOutAgain) {
  Pipes p(2);
  for (const auto& d : PadStates(30)) p.net[0].pipe.Write(d.data());  // 690 bytes
  p.net.Run(40);
  size_t sent = p.net[1].frames.size();
  EXPECT_EQ(sent, 2u);  // 556 and 134 bytes
  p.net.Run(500);
  // In 500 ms without new data exactly one more frame arrives, of any channel, so the repeat is
  // paced and not sent in each step.
  ASSERT_EQ(p.net[1].frames.size(), sent + 1);
  const auto& again = p.net[1].frames.back();
  // The repeat is filled up with the newest 556 bytes, not just the 134 of the last packet, while
  // its position stays at 690.
  EXPECT_EQ(again.size(), 566u);
  EXPECT_EQ(again[8] | again[9] << 8, 690);
  // Find walks from the read position and leaves it where it was.
  uint32_t cursor = 0;
  EXPECT_NE(p.net[1].pipe.Find(NET_DATAGRAM_COMMAND_PADSTATE, cursor), nullptr);
  // Find moves the caller's cursor just past the 23-byte datagram it found, so a further call
  // could go on from there.
  EXPECT_EQ(cursor, 23u);
  EXPECT_EQ(p.net[1].pipe.GetReadPosition(), 0u);
}

// ---- Throttle ------------------------------------------------------------------------------------

int g_Pauses = 0, g_Resumes = 0;
void CountPause() { ++g_Pauses; }
void CountResume() { ++g_Resumes; }

TEST(NetThrottle, FollowsTheTargetStopsWithinFiftyAndRestartsPastTwoHundred) {
  VunksTest::InFreshProcess([] {
    // The engine and its classes have to be registered before ZelCreateInstance can make the task
    // manager.
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterVunksVUDUnit,
                            &RegisterXBaseClasses, &RegisterXAppClasses, &RegisterXInputClasses,
                            &RegisterFrameworkClasses});
    ZelIUnknown* obj = ZelCreateInstance(CLSID_TaskMan);
    ASSERT_NE(obj, nullptr);
    ZelPtr<TaskMan> man(static_cast<TaskMan*>(static_cast<IXSerializable*>(obj)));
    tNetThrottle::SetGameFlowHooks(&CountPause, &CountResume);
    tNetThrottle& t = *tNetThrottle::GetInstance();
    struct Step {
      uint32_t target, gameTime;
      float speed;  // after Regulate (0)
      int pauses, resumes;
    };
    // The rows depend on their order, because the throttle keeps its state from one to the next.
    // In the first, 5000 - 4960 = 40 is within 50. In the third, 4700 + 200 = 4900 is below 5000,
    // so it restarts. The fourth moves a tenth of the way from 1.0 to 1.01.
    const Step steps[] = {
        {5000, 4960, 0.0f, 1, 0},    // within 50: stops and pauses the game
        {5000, 4850, 0.0f, 1, 0},    // 4850 + 200 is not below 5000: stays
        {5000, 4700, 1.0f, 1, 1},    // restarts at 1.0
        {5000, 4700, 1.001f, 1, 1},  // desired 3.0, clamped to 1.01, smoothed from 1.0
        {1, 4700, 0.0f, 2, 1},       // target 1 holds
        {0, 4700, 1.0f, 2, 2},       // target 0 runs freely
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.gameTime);
      // Target and game time are both set before Regulate, which decides from the two together.
      t.SetTarget(s.target);
      tNetThrottle::SetGameTime(s.gameTime);
      t.Regulate(0);
      EXPECT_FLOAT_EQ(t.GetSpeed(), s.speed);
      EXPECT_EQ(t.IsStopped(), s.speed == 0.0f);
      EXPECT_EQ(g_Pauses, s.pauses);
      EXPECT_EQ(g_Resumes, s.resumes);
    }
    // Installed, the task manager's tick reaches the throttle; taken out, nothing.
    tNetThrottle::Install();
    t.SetTarget(1);
    t.SetTarget(0);
    // Taken after the target went to 1 and back to 0, so a pause caused by that does not count
    // towards the one expected from the tick.
    const int pauses = g_Pauses;
    t.SetTarget(9000);
    // 10 short of the target, within the stopping distance of 50, so a single tick that reaches
    // the throttle must stop it.
    tNetThrottle::SetGameTime(8990);
    man->LogicUpdate(0);
    EXPECT_TRUE(t.IsStopped());
    EXPECT_EQ(g_Pauses, pauses + 1);
    // The throttle is still stopped from the tick above. It has to be running again before the
    // next part, or the final check could not show that the tick no longer reaches it.
    t.SetTarget(0);
    tNetThrottle::Uninstall();
    EXPECT_EQ(GameSpeedRegulator::GetHook(), nullptr);
    // The same values that stopped the game before; with the hook gone, the tick leaves the
    // throttle running.
    t.SetTarget(9000);
    tNetThrottle::SetGameTime(8990);
    man->LogicUpdate(0);
    EXPECT_FALSE(t.IsStopped());
    t.SetTarget(0);
    // The hooks are taken out and the task tree is killed before the last pointer to the manager
    // is released.
    tNetThrottle::SetGameFlowHooks(nullptr, nullptr);
    man->KillTree();
    man.Reset();
  });
}

}  // namespace
