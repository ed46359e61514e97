// Writes the seed inputs of AdServerRequestFuzz into the folder given on the command line:
// requests for locations with and without adverts, an old client, a wrong check word, a short
// datagram, and one source flooding past the limit; each datagram behind its source, clock and
// length bytes.
#include <cstring>
#include <string>
#include <vector>

#include "AdServerFuzzSettings.h"
#include "SeedFiles.h"

namespace {

std::vector<uint8_t> Request(int32_t location, uint32_t version = Adverts::kVersion,
                             uint32_t constant = AdServerFuzz::kConstant) {
  std::vector<uint8_t> b(Adverts::kRequestSize, 0);
  auto put = [&b](size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  std::memcpy(b.data(), "JOVADSE ", 8);
  put(8, version);
  put(12, Adverts::kMarker);
  put(16, Adverts::kTypeRequest);
  put(Adverts::kLocationAt, static_cast<uint32_t>(location));
  const uint32_t first = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
  put(Adverts::kCheckWordAt, first ^ constant);
  return b;
}

std::string Record(int source, int steps, const std::vector<uint8_t>& datagram) {
  std::string out{char(source), char(steps), char(datagram.size() & 255), char(datagram.size() >> 8)};
  out.append(datagram.begin(), datagram.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  std::string kinds = Record(0, 1, Request(3)) + Record(1, 1, Request(1)) + Record(2, 1, Request(4)) +
                      Record(3, 1, Request(3, 0x110014)) + Record(0, 1, Request(3, Adverts::kVersion, 1)) +
                      Record(1, 1, std::vector<uint8_t>(19, 'J'));
  std::string flood;
  for (int i = 0; i < 130; ++i) flood += Record(2, i == 120 ? 130 : 0, Request(3));
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {{"kinds", kinds}, {"flood", flood}};
  for (const auto& seed : seeds)
    if (!FuzzSeeds::Save(folder, seed.name, seed.bytes)) return 1;
  return 0;
}
