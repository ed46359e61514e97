// Feeds arbitrary bytes to a resynchroniser as channel-5 datagrams from other machines, in
// whichever state its pass has reached. Two machines on an in-memory bus run one pass over
// snapshots of their own bytes. The input's first byte picks the lead (bit 0) and how many
// 20-ms steps run before the datagrams (the rest of it); then come records {u16 length,
// bytes}: the record's first byte picks the sender (the other machine or a stranger) and the
// command ('2' to '5', or the byte as it is), the rest is the payload. Each datagram is in an
// allocation of exactly its size, and both machines run 20 ms after each one. Every field must
// stay within its range.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Main/Network/NetBusTransport.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetRandom.h"
#include "VunksVUD/Network/tNetResyncher.h"
#include "VunksVUD/Network/tNetSession.h"
#include "VunksVUD/Network/tNetSnapshotSource.h"
#include "XBase/XLog.h"
#include "XBase/ZelTime.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
uint64_t g_Now = 500000;
uint64_t Clock() { return g_Now; }

class BytesSource : public tNetSnapshotSource {
 public:
  void Take(DataSnapshot& s, uint8_t) override {
    s.GetLandData() = land;
    s.GetTreeData() = tree;
    s.SetLandCrc(DataSnapshot::Crc32(land.data(), land.size()));
    s.SetSnapCrc(DataSnapshot::Crc32(tree.data(), tree.size()));
    s.SetComplete(true);
  }
  bool Restore(DataSnapshot& s, uint8_t) override {
    land = s.GetLandData();
    tree = s.GetTreeData();
    s.SetComplete(true);
    return true;
  }
  std::vector<uint8_t> land, tree;
};

void CheckResyncher(const tNetResyncher& r) {
  Check(r.GetNumSynchs() >= 0 && r.GetNumSynchs() <= static_cast<int32_t>(tNetResyncher::kMaxSynchs));
  Check(r.GetLeadIndex() >= -1 && r.GetLeadIndex() < r.GetNumSynchs());
  Check(r.GetChunkCount() <= tNetResyncher::kMaxChunks);
  Check(r.GetChunkCounter() <= r.GetChunkCount() || r.GetLeadIndex() == -1);
  Check(r.GetWorkingSnapshot().GetSnapSize() <= tNetResyncher::kMaxBlockBytes);
  Check(r.GetWorkingSnapshot().GetLandSize() <= tNetResyncher::kMaxBlockBytes);
  uint8_t previous = 0, current = 0, next = 0;
  r.GetSequence(previous, current, next);
  Check(static_cast<uint8_t>(previous + 1) == current && static_cast<uint8_t>(current + 1) == next);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  ZelSetClockOverride(&Clock);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  tNetRandom::ResetStir();
  NetBus bus;
  NetBusTransport wireA(bus, 1), wireB(bus, 2);
  tNetSession a(&wireA), b(&wireB);
  a.Host("Fuzz");
  for (int i = 0; i < 8; ++i) a.Update();
  b.Search();
  for (int i = 0; i < 6; ++i) b.Update();
  b.Join("1");
  BytesSource sourceA, sourceB;
  sourceA.land.assign(1200, 3);
  sourceA.tree.assign(2500, 4);
  sourceB.land.assign(900, 5);
  sourceB.tree.assign(3100, 6);
  tNetResyncher ra(&sourceA), rb(&sourceB);
  const tNetAddress addressA(1), addressB(2);
  ra.UpdateSynchs(&addressB, 1);
  rb.UpdateSynchs(&addressA, 1);
  ra.Open(&a);
  rb.Open(&b);
  const auto pump = [](tNetSession& s, tNetResyncher& r) {
    uint8_t buffer[kNetMaxFrameBytes];
    for (;;) {
      uint32_t length = 0;
      tNetAddress from;
      s.Recv(buffer, sizeof buffer, length, from);
      if (length == 0) return;
      if (length >= 2 && buffer[0] == kNetChannelResyncher) r.ProcessPacket(buffer, from, length - 2);
    }
  };
  const auto step = [&] {
    a.Update();
    b.Update();
    pump(a, ra);
    pump(b, rb);
    ra.Update();
    rb.Update();
    g_Now += 20;
  };
  step();
  const bool aLeads = data[0] & 1;
  ra.Snapshot();
  rb.Snapshot();
  ra.Synchronise(false, aLeads);
  rb.Synchronise(false, !aLeads);
  for (uint32_t i = 0; i < (data[0] >> 1) * 4u; ++i) step();
  size_t at = 1;
  while (at + 2 <= size) {
    const size_t length = std::min<size_t>(data[at] | data[at + 1] << 8, size - at - 2);
    const uint8_t* bytes = data + at + 2;
    at += 2 + length;
    if (length < 1 || length + 1 > kNetMaxFrameBytes) continue;
    // The datagram: channel 5, the command, then the record's bytes after its first.
    std::unique_ptr<uint8_t[]> datagram(new uint8_t[length + 1]);
    datagram[0] = kNetChannelResyncher;
    datagram[1] = (bytes[0] & 0x80) ? bytes[0] : static_cast<uint8_t>(tNetResyncher::kSyn + (bytes[0] & 3));
    std::memcpy(datagram.get() + 2, bytes + 1, length - 1);
    ra.ProcessPacket(datagram.get(), (bytes[0] & 0x40) ? tNetAddress(77) : addressB, static_cast<uint32_t>(length - 1));
    step();
    CheckResyncher(ra);
    CheckResyncher(rb);
  }
  for (int i = 0; i < 50; ++i) step();
  CheckResyncher(ra);
  CheckResyncher(rb);
  return 0;
}
