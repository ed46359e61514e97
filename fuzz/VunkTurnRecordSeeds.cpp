// Writes the seed inputs of VunkTurnRecordFuzz into the folder given on the command line: the
// bytes of the turn records the creature tests read and write back.
#include <string>

#include "Main/Vunks/VunkTurnRecordSamples.h"
#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = true;
  uint32_t n = 0;
  for (const VunkTurnRecord& r : VunkTest::TurnRecordSamples()) {
    std::string bytes(VunkTurnRecord::kSize, '\0');
    r.ToBytes(reinterpret_cast<uint8_t*>(bytes.data()));
    const std::string name = "record-" + std::to_string(n++) + ".bin";
    ok = FuzzSeeds::Save(folder, name.c_str(), bytes) && ok;
  }
  return ok ? 0 : 1;
}
