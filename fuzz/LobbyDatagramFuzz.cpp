// Feeds arbitrary bytes to a host's and a joiner's player set as lobby datagrams (channel 2)
// and player-block datagrams (channels 16-64) from other machines. The input is a list of
// records {u8 kind, u16 length, bytes}: bit 0 of the kind picks the joiner, else the host; bit 1
// makes the datagram a lobby one (channel 2), else its first byte picks a channel of 16-64;
// bits 2-3 pick the sender (the host, the joiner, a stranger, no address). Each datagram is in
// an allocation of exactly its size, and both machines run 20 ms after each one. The sets must
// keep at most eight live and eight departed players with ids, slot numbers and names in range.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Main/Network/NetLobbyFixture.h"
#include "VunksVUD/Network/tNetMirror.h"
#include "XBase/XLog.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckPlayer(const tNetPlayer& p) {
  Check(strnlen(p.GetName(), tNetPlayer::kNameBytes) < tNetPlayer::kNameBytes);
  Check(p.GetId() == tNetPlayer::kNoId || (p.GetId() >= 16 && p.GetId() <= 64));
  Check(p.GetSlotNumber() >= 4 && p.GetSlotNumber() <= 255);
}

void CheckSet(const tNetPlayerSet& s) {
  Check(s.GetNumPlayers() <= tNetPlayerSet::kMaxPlayers);
  Check(s.GetNumDeparted() <= tNetPlayerSet::kMaxDeparted);
  Check(s.GetPlayer(s.GetNumPlayers()) == nullptr);
  for (uint32_t i = 0; i < s.GetNumPlayers(); ++i) {
    const tNetPlayer* p = s.GetPlayer(i);
    Check(p != nullptr);
    CheckPlayer(*p);
    for (uint32_t k = 0; k < i; ++k) {
      Check(s.GetPlayer(k)->GetSlotNumber() != p->GetSlotNumber());
      Check(p->GetId() == tNetPlayer::kNoId || s.GetPlayer(k)->GetId() != p->GetId());
    }
  }
  for (uint32_t i = 0; i < s.GetNumDeparted(); ++i) CheckPlayer(*s.GetDeparted(i));
  for (uint32_t i = 0; i < tNetPlayerSet::kDepartedNames; ++i)
    Check(strnlen(s.GetDepartedName(i), tNetPlayer::kNameBytes) < tNetPlayer::kNameBytes);
  Check(s.GetHostPlayer() == nullptr || s.GetHostPlayer()->IsFlagSet(tNetPlayer::kFlagHostPlayer));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace NetLobbyTest;
  Lobby lobby;
  Machine& host = lobby.Host({"Alice"});
  Machine& joiner = lobby.Joiner(1002, {"Bob"});
  lobby.RunUntilJoined(5000);
  const uint64_t senders[] = {Lobby::kHostId, 1002, 4242, 0};
  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t kind = data[at];
    const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    const uint8_t* bytes = data + at + 3;
    at += 3 + length;
    if (length < 2 || length > kNetMaxFrameBytes) continue;
    std::unique_ptr<uint8_t[]> datagram(new uint8_t[length]);
    std::memcpy(datagram.get(), bytes, length);
    datagram[0] = (kind & 2) ? static_cast<uint8_t>(kNetChannelPlayerSet) : static_cast<uint8_t>(16 + datagram[0] % 49);
    Machine& to = (kind & 1) ? joiner : host;
    to.set.ProcessPacket(datagram.get(), tNetAddress(senders[(kind >> 2) & 3]), static_cast<uint32_t>(length - 2));
    lobby.Step();
    CheckSet(host.set);
    CheckSet(joiner.set);
  }
  lobby.Run(1000);
  CheckSet(host.set);
  CheckSet(joiner.set);
  return 0;
}
