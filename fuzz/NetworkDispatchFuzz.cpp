// Feeds arbitrary datagrams of any channel to the network game service as they reach it from
// other machines: into NetworkMan::DispatchPackets over the bus, while this machine hosts a game
// alone, in its lobby or in a turn another player plays. The input is a byte that chooses the
// phase, then records {u8 kind, u16 length, bytes}: each record is one datagram (its first byte
// the channel) from the sender the kind's upper bits choose; with bit 0 of the kind its key
// field is given the session's key, so that it gets past the key checks; with bit 1 an update
// of the service follows. The service must stay in a state of its table, and every datagram is
// read within its buffer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Main/Network/NetBusTransport.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetDataPipe.h"
#include "VunksVUD/Network/tNetPlayerSet.h"
#include "VunksVUD/Network/tNetRandom.h"
#include "VunksVUD/Network/tNetSession.h"
#include "VunksVUD/Network/tNetSnapshotSource.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "XApp/Message.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XBase/ZelTime.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
uint64_t g_Now = 300000;
uint64_t Clock() { return g_Now; }

// The snapshots of a machine without a match.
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
  std::vector<uint8_t> land = std::vector<uint8_t>(32, 1), tree = std::vector<uint8_t>(64, 2);
};

constexpr uint64_t kOwnId = 1;
constexpr uint64_t kSenders[4] = {2, 3, 1000, 0xFFFFFFFFull};

void Step(NetworkMan& net) {
  net.LogicUpdate(static_cast<uint32_t>(g_Now));
  Check(NetworkMan::StateName(net.GetState()) != nullptr);
  g_Now += 20;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);  // the service's notes are many
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterVunksVUDUnit();
  RegisterDataClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  ZelSetClockOverride(&Clock);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  tNetRandom::ResetStir();
  tNetPlayerSet::ClearRefusal();
  NetBus bus;
  NetBusTransport wire(bus, kOwnId);
  BytesSource source;
  auto net = std::make_unique<NetworkMan>();
  net->SetTransport(&wire);
  net->SetSnapshotSource(&source);
  const TaskBirthMessage birth(1);
  net->HandleMessage(&birth);
  const char* names[] = {"Fuzz"};
  net->CreatePlayers(1, names);
  net->Host("Fuzz");
  for (int i = 0; i < 200 && !net->IsFlagSet(NetworkMan::kFlagGameRunning); ++i) Step(*net);
  Check(net->IsFlagSet(NetworkMan::kFlagGameRunning));
  if (data[0] & 1) {
    // Another player's turn: the pipe receives for it and the service waits for its begin.
    net->GetDataPipe()->Reset(16, false);
    net->SetState(&NetworkMan::UpdateRTurnEntry1);
  }
  const uint32_t key = net->GetSession()->GetKey();

  size_t at = 1;
  while (at + 3 <= size) {
    const uint8_t kind = data[at];
    const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    std::vector<uint8_t> datagram(data + at + 3, data + at + 3 + length);
    at += 3 + length;
    if ((kind & 1) && datagram.size() >= 6)
      for (int i = 0; i < 4; ++i) datagram[2 + i] = static_cast<uint8_t>(key >> (8 * i));
    wire.Inject(kSenders[(kind >> 2) & 3], std::move(datagram));
    if (kind & 2) {
      Step(*net);
    } else {
      net->DispatchPackets();
      Check(NetworkMan::StateName(net->GetState()) != nullptr);
    }
    // The turn's datagrams as the player manager asks for them.
    if (net->PeekRecv() != 0) (void)net->Recv();
  }
  for (int i = 0; i < 5; ++i) Step(*net);
  // Leaving ends in the idle state, whatever came before.
  net->RequestCleanUp();
  for (int i = 0; i < 400 && !net->IsFlagSet(NetworkMan::kFlagIdle); ++i) Step(*net);
  Check(net->IsFlagSet(NetworkMan::kFlagIdle) || net->IsShowingMessage());
  net.reset();
  return 0;
}
