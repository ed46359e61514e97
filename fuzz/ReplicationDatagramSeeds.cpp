// Writes the seed inputs of ReplicationDatagramFuzz into the folder given on the command line:
// a mirror announcement and its chunks, acknowledgements, sequencer statuses and data-pipe
// packets, as records of the target's input.
#include <cstdint>
#include <string>
#include <vector>

#include "SeedFiles.h"

namespace {
// kind: bits 0-1 the object (0 master mirror, 1 copy mirror, 2 sequencer, 3 pipe), bit 3 key 0.
std::string Record(uint8_t kind, const std::vector<uint8_t>& bytes) {
  return std::string(1, static_cast<char>(kind | 8)) + static_cast<char>(bytes.size() & 0xFF) +
         static_cast<char>(bytes.size() >> 8) + std::string(bytes.begin(), bytes.end());
}
std::vector<uint8_t> Head(uint8_t channel, uint8_t type, uint16_t a, uint16_t b) {
  return {channel, type, 0, 0, 0, 0, static_cast<uint8_t>(a), static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(b),
          static_cast<uint8_t>(b >> 8)};
}
std::vector<uint8_t> Chunk(uint16_t version, uint16_t start, uint16_t end) {
  std::vector<uint8_t> d = Head(0, 22, version, end);
  d.push_back(static_cast<uint8_t>(start));
  d.push_back(static_cast<uint8_t>(start >> 8));
  d.insert(d.end(), end > start ? end - start : 0, 0x5A);
  return d;
}
std::vector<uint8_t> PipePacket(uint16_t position, uint32_t count) {
  std::vector<uint8_t> d = {4, 40, 0, 0, 0, 0, 64, 0, static_cast<uint8_t>(position), static_cast<uint8_t>(position >> 8)};
  for (uint32_t i = 0; i < count; ++i) d.push_back(i % 23 == 22 ? 5 : static_cast<uint8_t>(i));
  return d;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = FuzzSeeds::Save(folder, "copy-block",
                            Record(1, Head(0, 20, 1, 30)) + Record(1, Chunk(1, 0, 0)) + Record(1, Chunk(1, 0, 30)));
  ok = FuzzSeeds::Save(folder, "master-acks", Record(0, Head(0, 21, 1, 40)) + Record(0, Head(0, 23, 1, 40))) && ok;
  ok = FuzzSeeds::Save(folder, "sequencer", Record(2, {3, 30, 0, 0, 0, 0, 1, 1}) + Record(2, {3, 30, 0, 0, 0, 0, 2, 0})) && ok;
  ok = FuzzSeeds::Save(folder, "pipe", Record(3, PipePacket(46, 46)) + Record(3, PipePacket(600, 556))) && ok;
  return ok ? 0 : 1;
}
