// Writes the seed inputs of NetworkDispatchFuzz into the folder given on the command line:
// datagrams of every channel the service routes, in the lobby and in another player's turn, as
// records of the target's input.
#include <cstdint>
#include <string>

#include "SeedFiles.h"

namespace {
std::string Record(uint8_t kind, const std::string& bytes) {
  return std::string(1, static_cast<char>(kind)) + static_cast<char>(bytes.size() & 0xFF) +
         static_cast<char>(bytes.size() >> 8) + bytes;
}
std::string U32(uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
  return out;
}
// Channel, type, a key field the target fills, then the payload.
std::string Datagram(uint8_t channel, uint8_t type, const std::string& payload) {
  return std::string(1, static_cast<char>(channel)) + static_cast<char>(type) + U32(0) + payload;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  // Keyed (bit 0), followed by an update (bit 1), from the first sender.
  const uint8_t k = 3;
  std::string lobby;
  lobby += Record(k, Datagram(0, 20, std::string("\x01\x00\x10\x00", 4)));                  // mirror announce
  lobby += Record(k, Datagram(2, 14, std::string("\x01\x10\xFF\xFF\xFF", 5)));              // ready list
  lobby += Record(k, Datagram(2, 10, std::string(532, '\0')));                              // join request
  lobby += Record(k, Datagram(3, 30, std::string("\x01\x01", 2)));                          // barrier status
  lobby += Record(k, Datagram(16, 21, std::string("\x01\x00\x10\x00", 4)));                 // a player's mirror
  lobby += Record(k, Datagram(5, 0x32, std::string(52, '\0')));                             // resync summary
  lobby += Record(2, std::string("\x06\x01\x02\x03", 4));                                   // channel 6
  lobby += Record(2, std::string("\x01\x01", 2) + std::string(12, '\0'));                   // session probe
  bool ok = FuzzSeeds::Save(folder, "lobby", std::string(1, '\0') + lobby);
  // A turn of player 16: begin, an advance, a pad state and the end, in the pipe's packets.
  std::string ring;
  ring += std::string("\x01", 1) + U32(1000);
  ring += std::string("\x02\x3C", 2);
  ring += std::string("\x05", 1) + std::string(22, '\x01');
  ring += std::string("\x03", 1) + U32(1100);
  std::string reversed(ring.rbegin(), ring.rend());
  const std::string pipe = std::string("\x04\x28", 2) + U32(0) + std::string("\x10\x00", 2) +
                           static_cast<char>(ring.size()) + '\0' + reversed;
  ok = FuzzSeeds::Save(folder, "remote-turn", std::string(1, '\x01') + Record(k, pipe) + Record(k, pipe)) && ok;
  return ok ? 0 : 1;
}
