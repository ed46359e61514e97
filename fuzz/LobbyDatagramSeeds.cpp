// Writes the seed inputs of LobbyDatagramFuzz into the folder given on the command line: a
// join request, a player list, a leave notice, a ready list, a refusal and a player-block
// announcement, as records of the target's input.
#include <cstdint>
#include <string>

#include "Main/Network/NetLobbyFixture.h"
#include "SeedFiles.h"

namespace {
// kind: bit 0 the joiner, bit 1 a lobby datagram, bits 2-3 the sender.
std::string Record(uint8_t kind, const NetLobbyTest::Datagram& d) {
  const std::string bytes(d.bytes.begin(), d.bytes.end());
  return std::string(1, static_cast<char>(kind)) + static_cast<char>(bytes.size() & 0xFF) +
         static_cast<char>(bytes.size() >> 8) + bytes;
}
}  // namespace

int main(int argc, char** argv) {
  using namespace NetLobbyTest;
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = FuzzSeeds::Save(folder, "join-request", Record(2 | 4, JoinRequest({{77, "Carol"}, {78, "Dan"}})));
  ok = FuzzSeeds::Save(folder, "player-list",
                       Record(1 | 2, PlayerList({{64, 1, "Alice"}, {16, 2, "Bob"}, {17, 3, "Carol"}}))) && ok;
  ok = FuzzSeeds::Save(folder, "leave-notice", Record(2 | 4, LeaveNotice(2, "Bob"))) && ok;
  ok = FuzzSeeds::Save(folder, "ready-list", Record(2 | 4, ReadyList(1, {16, 64}))) && ok;
  ok = FuzzSeeds::Save(folder, "refusal", Record(1 | 2, Refusal(2, "Bob", 5))) && ok;
  Datagram announce(20, 10);
  announce.U8(0, 64 - 16).U32(6, 0x00100001);
  ok = FuzzSeeds::Save(folder, "player-block", Record(1, announce)) && ok;
  return ok ? 0 : 1;
}
