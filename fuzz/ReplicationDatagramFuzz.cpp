// Feeds arbitrary bytes to the objects that carry a running game's data, as datagrams from
// other machines: a master mirror and a copy mirror (channel 0), a sequencer (channel 3) and a
// receiving data pipe (channel 4). The input is a list of records {u8 kind, u16 length, bytes}:
// the low two bits of the kind pick the object (its channel byte is set to the object's), bit 2
// the sender (the other machine or a stranger), bit 3 clears the key field (the session key is
// 0, so such datagrams get past the key check). Each datagram is in an allocation of exactly
// its size; both machines run 20 ms after each one. Every field must stay within its range.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Main/Network/NetBusTransport.h"
#include "VunksVUD/Network/tNetDataPipe.h"
#include "VunksVUD/Network/tNetMirror.h"
#include "VunksVUD/Network/tNetRandom.h"
#include "VunksVUD/Network/tNetSequencer.h"
#include "VunksVUD/Network/tNetSession.h"
#include "XBase/XLog.h"
#include "XBase/ZelTime.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
uint64_t g_Now = 300000;
uint64_t Clock() { return g_Now; }

void CheckMirror(const tNetMirror& m) {
  Check(m.GetNumPeers() <= tNetMirror::kMaxPeers);
  const uint8_t* data = nullptr;
  uint16_t length = 0;
  if (m.GetData(data, length)) Check(length == 0 || data != nullptr);
}

void CheckPipe(tNetDataPipe& p) {
  if (!p.IsFlagSet(tNetDataPipe::kFlagFault))
    Check(p.GetWritePosition() - p.GetReadPosition() <= tNetDataPipe::kRingBytes);
  uint32_t cursor = 0;
  if (const uint8_t* d = p.Find(NET_DATAGRAM_COMMAND_PADSTATE, cursor)) Check(d[0] == NET_DATAGRAM_COMMAND_PADSTATE);
  for (int i = 0; i < 8; ++i) {
    const uint8_t* d = p.Read();
    if (!d) break;
    Check(d[0] < kNetDataGramKinds && d[0] != NET_DATAGRAM_COMMAND_NULL);
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  ZelSetClockOverride(&Clock);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tNetRandom::ResetStir();
  NetBus bus;
  NetBusTransport wireA(bus, 1), wireB(bus, 2);
  tNetSession a(&wireA), b(&wireB);
  a.Host("Fuzz");
  for (int i = 0; i < 8; ++i) a.Update();
  b.Search();
  for (int i = 0; i < 6; ++i) b.Update();
  b.Join("1");
  const tNetAddress addressA(1), addressB(2);
  tNetMirror master, copy;
  master.SetChannel(kNetChannelMirror);
  master.SetSession(&a);
  master.Open(true);
  master.AddPeer(addressB);
  copy.SetChannel(kNetChannelMirror);
  copy.SetSession(&b);
  copy.Open(false);
  tNetSequencer sequencer;
  sequencer.Open(&a);
  sequencer.SetPeers(&addressB, 1);
  tNetDataPipe pipe;
  pipe.Open(&a);
  pipe.Reset(64, false);
  const uint8_t block[40] = {1, 2, 3};
  const auto step = [&] {
    a.Update();
    b.Update();
    master.Update();
    copy.Update();
    sequencer.Update();
    pipe.Update();
    g_Now += 20;
  };
  step();
  master.SetData(block, sizeof block);
  sequencer.Next();
  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t kind = data[at];
    const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    const uint8_t* bytes = data + at + 3;
    at += 3 + length;
    if (length < 2 || length > kNetMaxFrameBytes) continue;
    std::unique_ptr<uint8_t[]> datagram(new uint8_t[length]);
    std::memcpy(datagram.get(), bytes, length);
    static const uint8_t kChannels[4] = {kNetChannelMirror, kNetChannelMirror, kNetChannelSequencer, kNetChannelDataPipe};
    datagram[0] = kChannels[kind & 3];
    if ((kind & 8) && length >= 6) std::memset(datagram.get() + 2, 0, 4);
    const uint32_t payload = static_cast<uint32_t>(length - 2);
    switch (kind & 3) {
      case 0: master.ProcessPacket(datagram.get(), (kind & 4) ? tNetAddress(99) : addressB, payload); break;
      case 1: copy.ProcessPacket(datagram.get(), (kind & 4) ? tNetAddress(99) : addressA, payload); break;
      case 2: sequencer.ProcessPacket(datagram.get(), (kind & 4) ? tNetAddress(99) : addressB, payload); break;
      default: pipe.ProcessPacket(datagram.get(), (kind & 4) ? tNetAddress(99) : addressB, payload); break;
    }
    step();
    CheckMirror(master);
    CheckMirror(copy);
    Check(sequencer.GetNumPeers() <= tNetSequencer::kMaxPeers);
    CheckPipe(pipe);
  }
  return 0;
}
