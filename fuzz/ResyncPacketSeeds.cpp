// Writes the seed inputs of ResyncPacketFuzz into the folder given on the command line: a
// summary, a chunk, an acknowledgement and a finish, at a few points of the pass, as the
// target's input.
#include <cstdint>
#include <string>
#include <vector>

#include "SeedFiles.h"

namespace {
// A record: the sender/command byte (low two bits: SYN, SND, ACK, FIN), then the payload.
std::string Record(uint8_t command, const std::vector<uint8_t>& payload) {
  const size_t length = payload.size() + 1;
  return std::string(1, static_cast<char>(length & 0xFF)) + static_cast<char>(length >> 8) +
         static_cast<char>(command) + std::string(payload.begin(), payload.end());
}
std::vector<uint8_t> Syn(uint8_t sequence) {
  std::vector<uint8_t> p(56, 0);
  p[5] = sequence;
  p[8] = 1;
  p[40] = 0x84;  // land size 900
  p[41] = 0x03;
  return p;
}
std::vector<uint8_t> Snd(uint8_t sequence, uint32_t chunk, uint32_t n) {
  std::vector<uint8_t> p(16 + n, 0x33);
  for (int i = 0; i < 16; ++i) p[i] = 0;
  p[4] = sequence;
  p[8] = static_cast<uint8_t>(chunk);
  p[12] = static_cast<uint8_t>(n);
  p[13] = static_cast<uint8_t>(n >> 8);
  return p;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = true;
  for (uint8_t at : {0, 10, 41, 120}) {
    const std::string head(1, static_cast<char>(at));
    const std::string name = "pass-" + std::to_string(at);
    ok = FuzzSeeds::Save(folder, name.c_str(), head + Record(0, Syn(2)) + Record(1, Snd(3, 0, 548)) + Record(1, Snd(3, 1, 352)) +
                                           Record(2, {0, 0, 0, 0, 3, 0xFF}) + Record(3, {0, 0, 0, 0, 6})) && ok;
  }
  return ok ? 0 : 1;
}
