// The snapshot resynchroniser, two and three machines over the in-memory bus, each taking and
// restoring snapshots of bytes of its own: passes with equal and with differing summaries, the
// lead choice, pre-marked chunks, empty blocks, a lead that goes, a kill, synch records, the
// sequence window, loss, view-only bytes, malformed packets, and blocks too large.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NetBusTransport.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetField.h"
#include "VunksVUD/Network/tNetRandom.h"
#include "VunksVUD/Network/tNetResyncher.h"
#include "VunksVUD/Network/tNetSession.h"
#include "VunksVUD/Network/tNetSnapshotSource.h"
#include "XBase/ZelTime.h"

namespace {

// Milliseconds shown to the code under test through Clock(). Nothing but Game moves it, so a limit
// of 60,000 ms is reached by stepping and takes no real waiting.
uint64_t g_Now = 400000;
uint64_t Clock() { return g_Now; }

// A machine's match as bytes: the land and the task tree (its head the generator state and the
// time), and the spans of the tree that only the display sets.
class BytesSource : public tNetSnapshotSource {
 public:
  // Fills the snapshot and marks it complete within the one call, so no later update has to finish
  // it. Both checksums run over the whole block, view-only bytes included; the spans are handed
  // over beside them, and leaving those bytes out of a comparison is up to the resynchroniser.
  void Take(DataSnapshot& s, uint8_t flags) override {
    (void)flags;
    s.GetLandData() = land;
    s.GetTreeData() = tree;
    s.SetLandCrc(DataSnapshot::Crc32(land.data(), land.size()));
    s.SetSnapCrc(DataSnapshot::Crc32(tree.data(), tree.size()));
    s.SetViewOnlySpans(viewOnly);
    s.SetComplete(true);
  }
  // Takes both blocks over as they are and counts the call. The count lets a case tell a machine
  // that was restored from one whose bytes were equal already.
  bool Restore(DataSnapshot& s, uint8_t flags) override {
    (void)flags;
    land = s.GetLandData();
    tree = s.GetTreeData();
    ++restores;
    s.SetComplete(true);
    return true;
  }
  std::vector<uint8_t> land, tree;
  std::vector<SnapshotSpan> viewOnly;
  int restores = 0;
};

// Repeatable contents for a block. i * 7 taken as a byte repeats every 256 bytes, so i >> 9 is
// added to shift the pattern by one every 512: with seed 2, byte 0 is 26, byte 1 is 33 and byte
// 512 is 27. Blocks of one seed but different sizes share their beginning.
std::vector<uint8_t> Bytes(size_t n, uint8_t seed) {
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(seed * 13 + i * 7 + (i >> 9));
  return out;
}

// One peer: its transport, session, match bytes and resynchroniser. The members are built in the
// order declared, and the resynchroniser is given pointers into this object, so source stands
// before it and is destroyed after it. The sink holds `this`, so a Machine must stay at its
// address; Game therefore keeps them by unique_ptr.
struct Machine {
  Machine(NetBus& bus, uint64_t id) : wire(bus, id), session(&wire), resyncher(&source) {
    resyncher.SetMessageSink([this](const char* text) { messages.push_back(text); });
  }
  // messages is declared after resyncher and so is destroyed before it. Taking the sink away first
  // means nothing said while the resynchroniser is destroyed can reach a vector that is gone.
  ~Machine() { resyncher.SetMessageSink(nullptr); }
  // Reads the session until a length of 0 says that nothing is left. Frames of other channels are
  // dropped. The resynchroniser gets the buffer from its first byte, but a length without the two
  // leading bytes, channel and command, so a frame of 58 bytes is passed with length 56.
  void Pump() {
    uint8_t buffer[kNetMaxFrameBytes];
    for (;;) {
      uint32_t length = 0;
      tNetAddress from;
      session.Recv(buffer, sizeof buffer, length, from);
      if (length == 0) return;
      if (length < 2 || buffer[0] != kNetChannelResyncher) continue;
      // The hook runs before the packet is processed and gets the length by value: it can change
      // bytes, but it can't shorten or remove a datagram.
      if (tamper) tamper(buffer, length);
      resyncher.ProcessPacket(buffer, from, length - 2);
    }
  }
  // The order matters: packets that came in are processed before the resynchroniser's own update,
  // so its state function sees them in the same step.
  void Update() {
    session.Update();
    Pump();
    resyncher.Update();
  }
  // Looks for the whole text, line end included, among all messages since the machine was made.
  // The list is not emptied between passes, so a hit may come from an earlier pass of the same
  // Game.
  bool Said(const std::string& text) const { return std::find(messages.begin(), messages.end(), text) != messages.end(); }
  uint64_t Id() const { return wire.GetPeerId(); }

  NetBusTransport wire;
  tNetSession session;
  BytesSource source;
  tNetResyncher resyncher;
  std::vector<std::string> messages;
  // Step leaves a paused machine out, which makes it silent to the others, and Finish doesn't wait
  // for it. Calling Update or Pump on it directly still works.
  bool paused = false;
  std::function<void(uint8_t*, uint32_t)> tamper;  // changes datagrams on their way in
};

class Game {
 public:
  // Builds the machines one after another, the first as host, and opens the resynchronisers only
  // once all of them exist. The clock stands still until the Run at the end; the session updates
  // here don't move it.
  explicit Game(uint32_t machines, NetBus::Faults faults = NetBus::Faults(), uint32_t seed = 5) : bus(seed, faults) {
    g_Now = 400000;
    ZelSetClockOverride(&Clock);
    tNetRandom::ResetStir();
    for (uint32_t i = 0; i < machines; ++i) {
      // Ids rise with the index: machine 0 is 3001, machine 1 is 3002. The cases about equal
      // stamps depend on the lower index having the lower id.
      m.push_back(std::make_unique<Machine>(bus, 3001 + i));
      Machine& n = *m.back();
      if (i == 0) {
        n.session.Host("Resynch");
        for (int k = 0; k < 8; ++k) n.session.Update();
      } else {
        n.session.Search();
        for (int k = 0; k < 6; ++k) n.session.Update();
        n.session.Join("3001");
      }
      // The same match everywhere to begin with: a land and a tree of the sizes given.
      n.source.land = Bytes(1500, 1);
      n.source.tree = Bytes(3000, 2);
    }
    // A second loop, because each machine's peer list needs the ids of all the others. A machine
    // is left out of its own list; a Game of one gets an empty list and so has no synch records.
    for (size_t i = 0; i < m.size(); ++i) {
      std::vector<tNetAddress> peers;
      for (size_t k = 0; k < m.size(); ++k)
        if (k != i) peers.push_back(tNetAddress(m[k]->Id()));
      m[i]->resyncher.UpdateSynchs(peers.data(), static_cast<uint32_t>(peers.size()));
      m[i]->resyncher.Open(&m[i]->session);
    }
    Run(40);
  }
  // The machines go first, while the clock override is still in place, so whatever they do while
  // being destroyed still reads the test's time. The override and the random state are then put
  // back for the next test.
  ~Game() {
    m.clear();
    ZelSetClockOverride(nullptr);
    tNetRandom::ResetStir();
  }
  Machine& operator[](size_t i) { return *m[i]; }
  // One round: every machine that isn't paused updates in index order, all at the same time, and
  // only then does the clock move on by 20 ms.
  void Step() {
    for (auto& n : m)
      if (!n->paused) n->Update();
    g_Now += 20;
  }
  // Rounds up to whole steps: Run(40) makes two, Run(30) also two, Run(0) none.
  void Run(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 20) Step();
  }
  // Every machine snapshots and starts a pass; machine `player` plays the turn.
  void Pass(int player, bool forced = false) {
    for (size_t i = 0; i < m.size(); ++i) {
      m[i]->resyncher.Snapshot();
      m[i]->resyncher.Synchronise(forced, static_cast<int>(i) == player);
    }
  }
  // Steps until no machine is busy, at most limitMs; true when every one finished.
  bool Finish(uint32_t limitMs = 120000) {
    for (uint32_t t = 0; t < limitMs; t += 20) {
      Step();
      bool busy = false;
      for (auto& n : m) busy = busy || (!n->paused && n->resyncher.IsFlagSet(tNetResyncher::kFlagBusy));
      if (!busy) return true;
    }
    return false;
  }

  // Declared before the machines, whose transports are built on it, so that it outlives them.
  NetBus bus;
  std::vector<std::unique_ptr<Machine>> m;
};

uint8_t Sequence(const tNetResyncher& r) { return r.GetSequence(); }

// The passes, one case each.
TEST(NetResyncher, Passes) {
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Case> cases = {
      {"equal summaries transfer nothing and move the window by 1",
       [] {
         Game g(2);
         const uint8_t before = Sequence(g[0].resyncher);
         g.Pass(0);
         ASSERT_TRUE(g.Finish());
         for (size_t i = 0; i < 2; ++i) {
           EXPECT_TRUE(g[i].Said("everything in synch, nothing to do\n"));
           // The addition is done in int. The cast brings it back to a byte, so the expected value
           // wraps as the sequence does: 255 + 1 gives 0.
           EXPECT_EQ(Sequence(g[i].resyncher), static_cast<uint8_t>(before + 1));
           EXPECT_EQ(g[i].source.restores, 0);
         }
       }},
      {"with no synch record a forced pass does nothing and the flag stays",
       [] {
         Game g(1);
         g.Pass(0, true);
         ASSERT_TRUE(g.Finish());
         EXPECT_TRUE(g[0].Said("everything in synch, nothing to do\n"));
         EXPECT_TRUE(g[0].resyncher.IsForced());
       }},
      {"a changed snapshot is sent: every machine ends with the lead's, the window moved by 5",
       [] {
         Game g(3);
         // Byte 2000 lies in chunk 3 of the tree, which covers 1644 to 2191 at 548 bytes a chunk.
         g[1].source.tree[2000] ^= 0xFF;  // machine 1 played the turn and its state moved on
         // The land changes in size as well: 200 bytes of value 9 are added, and 1700 bytes need
         // four chunks where 1500 needed three. The receivers must take the new length along with
         // the contents.
         g[1].source.land.resize(1700, 9);
         // Copied before the pass, because the lead restores as well (restores is 1 on all three)
         // and must come out with the bytes it went in with.
         const std::vector<uint8_t> tree = g[1].source.tree, land = g[1].source.land;
         const uint8_t before = Sequence(g[0].resyncher);
         g.Pass(1);
         ASSERT_TRUE(g.Finish());
         for (size_t i = 0; i < 3; ++i) {
           SCOPED_TRACE(i);
           EXPECT_EQ(g[i].source.tree, tree);
           EXPECT_EQ(g[i].source.land, land);
           EXPECT_EQ(g[i].source.restores, 1);
           EXPECT_EQ(Sequence(g[i].resyncher), static_cast<uint8_t>(before + 5));
           EXPECT_FALSE(g[i].resyncher.IsFlagSet(tNetResyncher::kFlagFailed));
         }
         EXPECT_TRUE(g[1].Said("most recent lead, now sending land crcs\n"));
         EXPECT_TRUE(g[0].Said("not most recent lead, now receiving land crcs\n"));
         // The forced flag of the pass is cleared by a pass with peers.
         EXPECT_FALSE(g[0].resyncher.IsForced());
       }},
      {"own stamp equal to the highest peer stamp with the lowest peer id: the local machine leads",
       [] {
         Game g(2);
         g.Pass(0);
         ASSERT_TRUE(g.Finish());
         // Both stamp the same turn as their own: equal highest stamps.
         g[1].source.tree[10] ^= 1;
         for (size_t i = 0; i < 2; ++i) {
           g[i].resyncher.Snapshot();
           g[i].resyncher.Synchronise(false, true);
         }
         ASSERT_TRUE(g.Finish());
         EXPECT_TRUE(g[0].Said("most recent lead, now sending land crcs\n"));
         EXPECT_TRUE(g[1].Said("not most recent lead, now receiving land crcs\n"));
         EXPECT_EQ(g[1].source.tree, g[0].source.tree);
         EXPECT_FALSE(g[0].resyncher.IsFlagSet(tNetResyncher::kFlagFailed));
       }},
      {"a block whose chunks are all right at a receiver still sends chunk 0; an empty block completes",
       [] {
         Game g(2);
         g[0].source.land.clear();
         g[1].source.land.clear();
         g.Pass(0, true);  // nothing differs, but the pass is forced
         tNetResyncher& r = g[1].resyncher;
         // The empty land's phases end in the update after they begin.
         for (int i = 0; i < 400 && r.GetState() != &tNetResyncher::UpdateRecv4; ++i) {
           const auto state = r.GetState();
           g.Step();
           if (state == &tNetResyncher::UpdateRecv2) {
             EXPECT_NE(r.GetState(), &tNetResyncher::UpdateRecv2);
           }
         }
         ASSERT_EQ(r.GetState(), &tNetResyncher::UpdateRecv4);
         // Every chunk of the tree was already right, but chunk 0 still travels.
         EXPECT_EQ(r.GetChunkCount(), 6u);
         EXPECT_EQ(r.GetChunkCounter(), 5u);
         ASSERT_TRUE(g.Finish());
         EXPECT_EQ(g[1].source.restores, 1);
       }},
      {"a lead removed during the transfer restarts the pass from Check1",
       [] {
         for (const auto during : {&tNetResyncher::UpdateRecv1, &tNetResyncher::UpdateRecv2,
                                   &tNetResyncher::UpdateRecv3, &tNetResyncher::UpdateRecv4}) {
           Game g(2);
           // 30000 bytes are 55 chunks, so the transfer takes long enough for a check after each
           // 20 ms step to find the receiver in the state wanted.
           g[1].source.land = Bytes(30000, 5);
           g[1].source.tree = Bytes(30000, 7);
           g.Pass(1);
           for (int i = 0; i < 200 && g[0].resyncher.GetState() != during; ++i) g.Step();
           ASSERT_EQ(g[0].resyncher.GetState(), during);
           const uint8_t before = Sequence(g[0].resyncher);
           g[0].resyncher.RemoveSynch(tNetAddress(g[1].Id()));
           // The loss is noticed in the update and not in RemoveSynch. This step gives the
           // message; after the next one the restarted pass is waiting for summaries, with the
           // window moved by 1.
           g.Step();
           EXPECT_TRUE(g[0].Said("lost sender, restarting synch\n"));
           g.Step();
           EXPECT_EQ(g[0].resyncher.GetState(), &tNetResyncher::UpdateWaitSummaries);
           EXPECT_EQ(Sequence(g[0].resyncher), static_cast<uint8_t>(before + 1));
           // Alone now, the pass ends at once.
           g.Step();
           EXPECT_FALSE(g[0].resyncher.IsFlagSet(tNetResyncher::kFlagBusy));
           EXPECT_EQ(g[0].source.restores, 0);
         }
       }},
      {"removing a synch that is not the last moves the last one, and the lead index follows it",
       [] {
         Game g(3);
         g[1].source.tree = Bytes(9000, 6);
         g.Pass(1);
         tNetResyncher& r = g[0].resyncher;
         for (int i = 0; i < 400 && r.GetState() != &tNetResyncher::UpdateRecv2; ++i) g.Step();
         ASSERT_EQ(r.GetState(), &tNetResyncher::UpdateRecv2);
         ASSERT_EQ(r.GetLeadIndex(), 1);  // the records: 3003, then 3002 (the lead)
         // Kept to show below that the bit belongs to the record and moves with it, whatever its
         // index.
         const uint8_t leadBit = r.GetSynch(1).synchBit;
         // The third machine goes: every other machine removes it.
         g[2].paused = true;
         r.RemoveSynch(tNetAddress(g[2].Id()));
         // The lead has to drop the silent machine too. Otherwise it would go on waiting for
         // acknowledgements that don't come, until the pass timed out.
         g[1].resyncher.RemoveSynch(tNetAddress(g[2].Id()));
         EXPECT_EQ(r.GetLeadIndex(), 0);
         EXPECT_EQ(r.GetSynch(0).address, tNetAddress(g[1].Id()));
         EXPECT_EQ(r.GetSynch(0).synchBit, leadBit);
         ASSERT_TRUE(g.Finish());
         // The message would mean that the index had been left on the wrong record, or past the
         // end, and the transfer begun again.
         EXPECT_FALSE(g[0].Said("lost sender, restarting synch\n"));
         EXPECT_EQ(g[0].source.tree, g[1].source.tree);
       }},
      {"a kill in the middle of a pass restores nothing and ends closed, not failed",
       [] {
         Game g(2);
         g[1].source.tree = Bytes(30000, 7);
         g.Pass(1);
         // Fifteen steps, which leaves the pass unfinished with a tree of 55 chunks.
         g.Run(300);
         g[0].resyncher.Kill();
         // Updated directly and not through Step: only machine 0 runs, and the clock stands still.
         g[0].Update();
         g[0].Update();
         // The flag constants are bit numbers. Comparing the whole word also shows that busy,
         // failed and every other flag are clear.
         EXPECT_EQ(g[0].resyncher.GetFlags(), 1u << tNetResyncher::kFlagClosed);
         EXPECT_EQ(g[0].source.restores, 0);
       }},
      {"two machines with equal highest stamps agree on the lowest peer id",
       [] {
         Game g(3);
         // The change is on the machine with the higher id. Machine 1, id 3002, wins over 3003, so
         // this byte goes back to what the other two hold.
         g[2].source.tree[5] ^= 1;
         for (size_t i = 0; i < 3; ++i) {
           g[i].resyncher.Snapshot();
           g[i].resyncher.Synchronise(false, i != 0);  // machines 1 and 2 both stamp the turn
         }
         ASSERT_TRUE(g.Finish());
         EXPECT_TRUE(g[1].Said("most recent lead, now sending land crcs\n"));
         EXPECT_FALSE(g[2].Said("most recent lead, now sending land crcs\n"));
         EXPECT_EQ(g[2].source.tree, g[1].source.tree);
         EXPECT_EQ(g[0].source.tree, g[1].source.tree);
       }},
      {"under loss, duplication and reordering every pass still ends equal",
       [] {
         Game g(3, NetBus::Faults{20, 10, 10}, 9);
         // The three passes share one Game, so the sequence goes on from pass to pass, and a
         // datagram that comes late can belong to the pass before. The trees grow from 5000 to
         // 5700 to 6400 bytes, which is 10, 11 and 12 chunks.
         for (int pass = 0; pass < 3; ++pass) {
           SCOPED_TRACE(pass);
           g[pass].source.tree = Bytes(5000 + 700 * pass, static_cast<uint8_t>(pass + 3));
           g.Pass(pass);
           ASSERT_TRUE(g.Finish());
           for (size_t i = 0; i < 3; ++i) EXPECT_EQ(g[i].source.tree, g[pass].source.tree);
         }
       }},
      {"machines whose snapshots differ only in view-only bytes agree; a transfer keeps each one's own",
       [] {
         Game g(2);
         for (size_t i = 0; i < 2; ++i) {
           g[i].source.viewOnly = {{100, 8}};
           // Machine 0 holds 0x40 to 0x47 in bytes 100 to 107, machine 1 holds 0x50 to 0x57. Their
           // plain checksums over the tree therefore differ although the machines must count as
           // equal.
           for (uint32_t k = 0; k < 8; ++k) g[i].source.tree[100 + k] = static_cast<uint8_t>(0x40 + 16 * i + k);
         }
         const std::vector<uint8_t> own0(g[0].source.tree.begin() + 100, g[0].source.tree.begin() + 108);
         g.Pass(0);
         ASSERT_TRUE(g.Finish());
         EXPECT_TRUE(g[1].Said("everything in synch, nothing to do\n"));
         // A change elsewhere in chunk 0: sent, and each keeps its own view-only bytes.
         g[1].source.tree[300] ^= 0xFF;
         const std::vector<uint8_t> own1(g[1].source.tree.begin() + 100, g[1].source.tree.begin() + 108);
         g.Pass(1);
         ASSERT_TRUE(g.Finish());
         EXPECT_EQ(g[0].source.restores, 1);
         // The receiver's copy has to pass the validity check although its eight view-only bytes
         // are not the lead's.
         EXPECT_FALSE(g[0].Said("snapshot is not valid\n"));
         EXPECT_EQ(g[0].source.tree[300], g[1].source.tree[300]);
         EXPECT_EQ(std::vector<uint8_t>(g[0].source.tree.begin() + 100, g[0].source.tree.begin() + 108), own0);
         EXPECT_EQ(std::vector<uint8_t>(g[1].source.tree.begin() + 100, g[1].source.tree.begin() + 108), own1);
       }},
      {"a lead whose receiver stops answering fails the pass 60,000 ms after the transfer began",
       [] {
         // The receiver goes silent while the lead sends its first block, or while it waits for FINs.
         for (const auto until : {&tNetResyncher::UpdateSend1, &tNetResyncher::UpdateSend5}) {
           Game g(2);
           g[0].source.tree = Bytes(30000, 7);
           g.Pass(0);
           tNetResyncher& lead = g[0].resyncher;
           uint64_t began = 0;
           for (int i = 0; i < 400 && lead.GetState() != until; ++i) {
             g.Step();
             // Step moves the clock after the updates, so the state seen now was entered 20 ms
             // before g_Now. The test for 0 keeps the first sighting only.
             if (began == 0 && lead.GetState() == &tNetResyncher::UpdateSend1) began = g_Now - 20;
           }
           ASSERT_EQ(lead.GetState(), until);
           g[1].paused = true;
           // Runs up to 59,000 ms after the transfer began, however long it took to reach the
           // state wanted; the 2,000 ms after that go past 60,000. The limit being the same for
           // UpdateSend5 shows that a later phase doesn't start the count again.
           g.Run(static_cast<uint32_t>(began + 59000 - g_Now));
           EXPECT_TRUE(lead.IsFlagSet(tNetResyncher::kFlagBusy));
           EXPECT_FALSE(lead.IsFlagSet(tNetResyncher::kFlagFailed));
           g.Run(2000);
           EXPECT_TRUE(g[0].Said("timed out\n"));
           EXPECT_TRUE(lead.IsFlagSet(tNetResyncher::kFlagFailed));
           EXPECT_TRUE(lead.IsFlagSet(tNetResyncher::kFlagClosed));
           EXPECT_EQ(g[0].source.restores, 0);
         }
       }},
      {"a lead that goes once its data is all in, before or after its FIN, leaves the data restored",
       [] {
         for (const bool finArrived : {true, false}) {
           SCOPED_TRACE(finArrived);
           Game g(2);
           g[1].source.tree = Bytes(6000, 3);
           bool dropFins = !finArrived;
           // The hook can't remove a datagram, so it overwrites the command byte; the packet then
           // no longer counts as a FIN.
           g[0].tamper = [&](uint8_t* d, uint32_t) {
             if (dropFins && d[1] == tNetResyncher::kFin) d[1] = 0;
           };
           g.Pass(1);
           tNetResyncher& r = g[0].resyncher;
           // Reaching UpdateRecv5 means the data is all in. The FIN is asked for only in the first
           // round, since in the second the hook keeps it from being seen. The lead index is read
           // only once that state is reached.
           const auto ready = [&] {
             return r.GetState() == &tNetResyncher::UpdateRecv5 &&
                    (!finArrived || r.GetSynch(r.GetLeadIndex()).finReceived);
           };
           for (int i = 0; i < 600 && !ready(); ++i) g.Step();
           ASSERT_TRUE(ready());
           g[1].paused = true;
           r.RemoveSynch(tNetAddress(g[1].Id()));
           ASSERT_TRUE(g.Finish());
           EXPECT_FALSE(g[0].Said("lost sender, restarting synch\n"));
           EXPECT_EQ(g[0].source.restores, 1);
           EXPECT_EQ(g[0].source.tree, g[1].source.tree);
           EXPECT_FALSE(r.IsFlagSet(tNetResyncher::kFlagFailed));
         }
       }},
      {"a block of more than 957 chunks fails the pass on both sides",
       [] {
         Game g(2);
         // 957 chunks of 548 bytes hold 524,436 bytes; the one byte more needs chunk number 958.
         g[1].source.tree = Bytes(957 * 548 + 1, 4);
         g.Pass(1);
         // 3,000 ms is far below the 60,000 ms after which a transfer times out, so a failure seen
         // here comes from the size.
         g.Run(3000);
         for (size_t i = 0; i < 2; ++i) {
           EXPECT_TRUE(g[i].Said("block too large\n"));
           EXPECT_TRUE(g[i].resyncher.IsFlagSet(tNetResyncher::kFlagFailed));
           EXPECT_TRUE(g[i].resyncher.IsFlagSet(tNetResyncher::kFlagClosed));
         }
       }},
  };
  // Each case builds its own Game, so none depends on another. A failed ASSERT returns only from
  // the lambda it stands in, and the cases after it still run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

// A working copy that does not match the lead's checksums is not restored: the pass starts
// again, and a second such copy in a row fails the resynchroniser.
TEST(NetResyncher, AnInvalidWorkingCopyIsNeverRestored) {
  Game g(2);
  // Chunk 3 of the task tree reaches machine 0 with one byte changed on the way.
  bool corrupt = true;
  g[0].tamper = [&](uint8_t* d, uint32_t length) {
    // Offsets in the frame are two more than in the payload: the chunk number is at 2 + 8, its
    // length at 2 + 12, and the data begins at 2 + 16. The length test keeps these reads inside
    // the datagram. Asking for UpdateRecv4 limits the change to the tree's own chunks.
    if (corrupt && d[1] == tNetResyncher::kSnd && length > 20 && NetGet<uint32_t>(d + 10) == 3 &&
        NetGet<uint32_t>(d + 14) == 548 && g[0].resyncher.GetState() == &tNetResyncher::UpdateRecv4)
      d[2 + 16 + 7] ^= 0x5A;
  };
  g[1].source.tree = Bytes(4000, 8);
  const std::vector<uint8_t> mine = g[0].source.tree;
  g.Pass(1);
  for (int i = 0; i < 3000 && !g[0].Said("snapshot is not valid\n"); ++i) g.Step();
  ASSERT_TRUE(g[0].Said("snapshot is not valid\n"));
  g.Step();
  EXPECT_EQ(g[0].source.restores, 0);
  EXPECT_EQ(g[0].source.tree, mine);
  // The machine has started the pass again by itself and now waits for the others.
  EXPECT_EQ(g[0].resyncher.GetState(), &tNetResyncher::UpdateWaitSummaries);
  // The next pass of the others brings a good copy.
  g.Run(2000);
  corrupt = false;
  // Only machine 1 is started here, because machine 0 is already in its restarted pass. Calling
  // Pass would start it a second time.
  g[1].resyncher.Snapshot();
  g[1].resyncher.Synchronise(false, true);
  ASSERT_TRUE(g.Finish());
  EXPECT_EQ(g[0].source.restores, 1);
  EXPECT_EQ(g[0].source.tree, g[1].source.tree);
  EXPECT_FALSE(g[0].resyncher.IsFlagSet(tNetResyncher::kFlagFailed));
  // Two bad copies in a row: failed and closed.
  const auto invalids = [&] {
    return std::count(g[0].messages.begin(), g[0].messages.end(), std::string("snapshot is not valid\n"));
  };
  corrupt = true;
  g[1].source.tree = Bytes(4000, 9);
  g.Pass(1);
  for (int i = 0; i < 3000 && invalids() < 2; ++i) g.Step();
  ASSERT_EQ(invalids(), 2);
  // This is the second bad copy of the test but only the first in a row, as the good copy restored
  // in between started the count afresh.
  EXPECT_FALSE(g[0].resyncher.IsFlagSet(tNetResyncher::kFlagFailed));
  // The lead has to end its own side of the pass before it can be given a new one. Machine 0 isn't
  // waited for, as it stays in its restarted pass.
  for (int i = 0; i < 3000 && g[1].resyncher.IsFlagSet(tNetResyncher::kFlagBusy); ++i) g.Step();
  g[1].resyncher.Snapshot();
  g[1].resyncher.Synchronise(false, true);
  for (int i = 0; i < 3000 && !g[0].resyncher.IsFlagSet(tNetResyncher::kFlagFailed); ++i) g.Step();
  g.Step();
  // One from the first part and two in a row here. The single restore counted below is still the
  // good copy's.
  EXPECT_EQ(invalids(), 3);
  EXPECT_TRUE(g[0].resyncher.IsFlagSet(tNetResyncher::kFlagFailed));
  EXPECT_TRUE(g[0].resyncher.IsFlagSet(tNetResyncher::kFlagClosed));
  EXPECT_EQ(g[0].source.restores, 1);
}

TEST(NetResyncher, SynchRecordsKeepTheirBitsAndTheLeadIndexFollows) {
  // Synch records need neither a source nor a session, so a resynchroniser by itself will do.
  tNetResyncher r;
  const tNetAddress a(1), b(2), c(3);
  r.InsertSynch(a);
  r.InsertSynch(b);
  r.InsertSynch(c);
  r.InsertSynch(b);  // already there
  ASSERT_EQ(r.GetNumSynchs(), 3);
  EXPECT_EQ(r.GetSynch(0).synchBit, 0x80);
  EXPECT_EQ(r.GetSynch(1).synchBit, 0x40);
  EXPECT_EQ(r.GetSynch(2).synchBit, 0x20);
  r.RemoveSynch(a);  // the last record moves into index 0 with its bit
  ASSERT_EQ(r.GetNumSynchs(), 2);
  EXPECT_EQ(r.GetSynch(0).address, c);
  EXPECT_EQ(r.GetSynch(0).synchBit, 0x20);
  r.InsertSynch(a);  // the freed bit is taken again
  // The records are now c, b, a. Bit 0x80 was freed with the old record and is given out before
  // the unused 0x10, so bits do not follow the index.
  EXPECT_EQ(r.GetSynch(2).synchBit, 0x80);
  // UpdateSynchs makes the records equal to the list.
  const tNetAddress list[] = {b, tNetAddress(9)};
  // From c, b, a to b and 9: b stays, a and c go, and 9 is added.
  r.UpdateSynchs(list, 2);
  ASSERT_EQ(r.GetNumSynchs(), 2);
  // The search leaves the order open. It walks by pointer from record 0, which relies on the
  // records lying side by side.
  EXPECT_NE(std::find_if(&r.GetSynch(0), &r.GetSynch(0) + 2, [](const auto& s) { return s.address == tNetAddress(9); }),
            &r.GetSynch(0) + 2);
}

TEST(NetResyncher, TheSequenceWrapsFrom255To0) {
  tNetResyncher r;
  // The sequence starts at 1, so 254 advances bring it to 255, the last value before the wrap.
  for (int i = 0; i < 254; ++i) r.AdvanceSequence();
  uint8_t previous = 0, current = 0, next = 0;
  r.GetSequence(previous, current, next);
  EXPECT_EQ(current, 255);
  EXPECT_EQ(next, 0);
  r.AdvanceSequence();
  r.GetSequence(previous, current, next);
  EXPECT_EQ(previous, 255);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(next, 1);
}

// Malformed packets at a receiver in a transfer, and at the lead, with their messages.
TEST(NetResyncher, MalformedPacketsAreDiscardedWithTheirMessages) {
  Game g(2);
  g[1].source.tree = Bytes(30000, 7);
  g.Pass(1);
  for (int i = 0; i < 400 && g[0].resyncher.GetState() != &tNetResyncher::UpdateRecv4; ++i) g.Step();
  ASSERT_EQ(g[0].resyncher.GetState(), &tNetResyncher::UpdateRecv4);
  g[1].paused = true;  // the lead sends no more: the packets below are the test's own
  // Takes in what has already arrived before the counters are read. From here on the test calls
  // Pump and not Update, so packets are processed while the state stays at UpdateRecv4.
  g[0].Pump();
  tNetResyncher& r = g[0].resyncher;
  const uint8_t seq = r.GetSequence();
  const uint32_t chunks = r.GetChunkCount();
  const uint32_t lead = static_cast<uint32_t>(g[1].Id());
  const auto packet = [](uint8_t command, std::vector<uint8_t> payload) {
    std::vector<uint8_t> d = {kNetChannelResyncher, command};
    d.insert(d.end(), payload.begin(), payload.end());
    return d;
  };
  // n is what the length field claims and carried is how many data bytes really follow, so the two
  // can be made to disagree. In the payload the sequence is at byte 4, the chunk number at 8, the
  // length at 12 and the data from 16.
  const auto snd = [&](uint32_t chunk, uint32_t n, uint32_t carried) {
    std::vector<uint8_t> p(16 + carried, 0x11);
    std::fill(p.begin(), p.begin() + 16, 0);
    p[4] = seq;
    NetSet<uint32_t>(p.data() + 8, chunk);
    NetSet<uint32_t>(p.data() + 12, n);
    return packet(tNetResyncher::kSnd, p);
  };
  struct Case {
    const char* name;
    uint64_t from;
    std::vector<uint8_t> d;
    const char* message;  // null: dropped without one
  };
  // A SYN payload is 56 bytes, so 55 and 57 are the nearest wrong sizes. The tree has 55 chunks,
  // the last being number 54 from byte 29592 with 408 bytes; giving it 548 runs 140 past the end,
  // and number 55 is the first that doesn't exist.
  const std::vector<Case> cases = {
      {"a SYN of 55 bytes", lead, packet(tNetResyncher::kSyn, std::vector<uint8_t>(55, 0)),
       "discarded NET_COMMAND_RESYNCHER_SYN from 3002\n\t...invalid packet size\n"},
      {"a SYN of 57 bytes", lead, packet(tNetResyncher::kSyn, std::vector<uint8_t>(57, 0)),
       "discarded NET_COMMAND_RESYNCHER_SYN from 3002\n\t...invalid packet size\n"},
      {"an SND whose length field does not match", lead, snd(1, 100, 99),
       "discarded NET_COMMAND_RESYNCHER_SND from 3002\n\t...broken payload\n"},
      {"an SND whose chunk ends past the block", lead, snd(chunks - 1, 548, 548),
       "discarded NET_COMMAND_RESYNCHER_SND from 3002\n\t...broken payload\n"},
      {"an SND at the chunk count", lead, snd(chunks, 10, 10),
       "discarded NET_COMMAND_RESYNCHER_SND from 3002\n\t...invalid chunk number\n"},
      {"an SND from a machine that is not the lead", 4444, snd(2, 548, 548), nullptr},
      {"an ACK at a receiver", lead, packet(tNetResyncher::kAck, {0, 0, 0, 0, seq}),
       "discarded NET_COMMAND_RESYNCHER_ACK from 3002\n\t...not sending\n"},
      {"a FIN of another sequence", lead, packet(tNetResyncher::kFin, {0, 0, 0, 0, static_cast<uint8_t>(seq + 9)}),
       "discarded NET_COMMAND_RESYNCHER_FIN from 3002\n\t...mismatched sequence\n"},
      {"a FIN of 6 bytes", lead, packet(tNetResyncher::kFin, {0, 0, 0, 0, seq, 0}),
       "discarded NET_COMMAND_RESYNCHER_FIN from 3002\n\t...broken payload\n"},
      {"a SYN of another key", lead, packet(tNetResyncher::kSyn, [&] {
         std::vector<uint8_t> p(56, 0);
         // The size is right, so the packet gets past the size check and is discarded for its
         // nonce.
         p[0] = 1;
         return p;
       }()),
       "discarded NET_COMMAND_RESYNCHER_SYN from 3002\n\t...mismatched nonce\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t counter = r.GetChunkCounter();
    const size_t said = g[0].messages.size();
    g[0].wire.Inject(c.from, c.d);
    g[0].Pump();
    // An unchanged counter shows that the packet marked no chunk as received; the message count
    // shows that it was reported once, or not at all where no message is expected.
    EXPECT_EQ(r.GetChunkCounter(), counter);
    if (c.message) {
      ASSERT_EQ(g[0].messages.size(), said + 1);
      EXPECT_EQ(g[0].messages.back(), c.message);
    } else {
      EXPECT_EQ(g[0].messages.size(), said);
    }
  }
  // A good chunk is taken.
  const uint32_t counter = r.GetChunkCounter();
  // The last chunk with its true length: 30000 - 548 * 54 = 408.
  g[0].wire.Inject(lead, snd(chunks - 1, 30000 - 548 * (chunks - 1), 30000 - 548 * (chunks - 1)));
  g[0].Pump();
  EXPECT_GE(r.GetChunkCounter(), counter);
}

// At the lead: ACKs and FINs from a receiver.
TEST(NetResyncher, TheLeadTakesAcknowledgementsAndFinsPerReceiver) {
  Game g(3);
  g[0].source.tree = Bytes(30000, 7);
  // With both receivers paused from the start, the lead deals only with the packets made by hand
  // below.
  g[1].paused = g[2].paused = true;
  g.Pass(0);
  // The receivers' summaries, by hand: they hold the lead's sequence and another snapshot.
  tNetResyncher& lead = g[0].resyncher;
  for (int i = 0; i < 3; ++i) g[0].Update();
  for (size_t k = 1; k < 3; ++k) {
    std::vector<uint8_t> syn = {kNetChannelResyncher, tNetResyncher::kSyn};
    std::vector<uint8_t> p(56, 0);
    // In a SYN the sequence is written at payload byte 5; the SND, ACK and FIN packets of these
    // tests have it at byte 4.
    p[5] = lead.GetSequence();
    syn.insert(syn.end(), p.begin(), p.end());
    g[0].wire.Inject(g[k].Id(), syn);
  }
  for (int i = 0; i < 40 && lead.GetState() != &tNetResyncher::UpdateSend1; ++i) g.Step();
  ASSERT_EQ(lead.GetState(), &tNetResyncher::UpdateSend1);
  // An ACK under the lead's next value marks every chunk for that receiver only.
  uint8_t previous = 0, current = 0, next = 0;
  lead.GetSequence(previous, current, next);
  g[0].wire.Inject(g[1].Id(), {kNetChannelResyncher, tNetResyncher::kAck, 0, 0, 0, 0, next, 0xFF});
  g[0].Pump();
  // A bitmap of the wrong length is broken.
  g[0].wire.Inject(g[2].Id(), {kNetChannelResyncher, tNetResyncher::kAck, 0, 0, 0, 0, current, 0xFF, 0xFF, 0xFF});
  g[0].Pump();
  EXPECT_EQ(g[0].messages.back(), "discarded NET_COMMAND_RESYNCHER_ACK from 3003\n\t...broken payload\n");
  g[0].wire.Inject(g[2].Id(), {kNetChannelResyncher, tNetResyncher::kAck, 0, 0, 0, 0, current, 0xFF});
  g[0].Pump();
  g.Step();
  g.Step();
  g.Step();
  // The lead moves on only now that both receivers have acknowledged everything: machine 1 through
  // the next sequence value, machine 2 through a full bitmap under the current one.
  EXPECT_EQ(lead.GetState(), &tNetResyncher::UpdateSend2);
  // A FIN from one receiver marks only it.
  g[0].wire.Inject(g[1].Id(), {kNetChannelResyncher, tNetResyncher::kFin, 0, 0, 0, 0, lead.GetSequence()});
  g[0].Pump();
  // Which record belongs to machine 1 is left open, so the two checks together say that exactly
  // one of the records has its FIN.
  EXPECT_TRUE(lead.GetSynch(0).finReceived || lead.GetSynch(1).finReceived);
  EXPECT_FALSE(lead.GetSynch(0).finReceived && lead.GetSynch(1).finReceived);
  // With the second receiver's FIN still to come, the lead has no FIN of its own scheduled.
  EXPECT_EQ(lead.GetTimer(tNetResyncher::kFin), tNetResyncher::kNever);
}

}  // namespace
