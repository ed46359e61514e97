// Feeds arbitrary bytes, as an opponent's device hands them over in an asynchronous turn, to
// the creature's turn record reader. A record is taken or refused whole; a taken record writes
// back the bytes it was read from (its unused bytes as zero), and a creature reading it writes
// it back unchanged in every field the creature keeps as it stands.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkTurnRecord.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VunkTurnRecord record;
  if (!record.FromBytes(data, size)) return 0;
  Check(size == VunkTurnRecord::kSize);
  Check(record.Check() == nullptr);

  uint8_t written[VunkTurnRecord::kSize];
  record.ToBytes(written);
  uint8_t expected[VunkTurnRecord::kSize];
  std::memcpy(expected, data, sizeof(expected));
  std::memset(expected + 125, 0, 3);  // after aiming by touch
  std::memset(expected + 273, 0, 3);  // after the turn flip
  Check(std::memcmp(written, expected, sizeof(written)) == 0);

  // A creature outside any match takes the record and gives back what it holds.
  static Vunk* creature = new Vunk();
  Check(creature->ReadTurnRecord(record));
  VunkTurnRecord back;
  creature->WriteTurnRecord(back);
  Check(back.Check() == nullptr);
  Check(back.state == record.state && back.weapon == record.weapon && back.utility == record.utility);
  Check(back.markedForDeath == record.markedForDeath && back.health == record.health);
  for (int i = 0; i < 3; ++i) Check(back.position[i] == record.position[i]);
  return 0;
}
