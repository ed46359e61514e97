/*
 * Drives indexed access, sums, array copies and snapshots of the counters from one table of member
 * pointers, so that all of them agree on the order.
 */
#include "VunksVUD/TurnLogic/VunkStats.h"

#include "VunksVUD/Framework/SnapshotBlock.h"

namespace {
using Field = uint32_t VunkStats::*;
// The position here is the counter's index and its place in a snapshot: Get(2) reads shotsFired. A
// table shorter than kCount would end in null member pointers, so raise both together.
constexpr Field kFields[VunkStats::kCount] = {
    &VunkStats::damageDealt,  &VunkStats::enemyKills,   &VunkStats::shotsFired,     &VunkStats::quietTurns,
    &VunkStats::turnSeconds,  &VunkStats::utilityPoints, &VunkStats::passivePoints, &VunkStats::selfDamage,
    &VunkStats::crateAmmo,    &VunkStats::ropesUsed,    &VunkStats::bestTurnDamage, &VunkStats::bestTurnKills,
    &VunkStats::ownDeaths,    &VunkStats::crateHealth,  &VunkStats::damageTaken,    &VunkStats::outOfBounds,
    &VunkStats::ropeTurns,    &VunkStats::descentSum,   &VunkStats::hitCount,       &VunkStats::flightTime,
    &VunkStats::biggestHitTaken, &VunkStats::turnsTaken};
}  // namespace

uint32_t VunkStats::Get(uint32_t i) const { return i < kCount ? this->*kFields[i] : 0; }

void VunkStats::Set(uint32_t i, uint32_t value) {
  if (i < kCount) this->*kFields[i] = value;
}

// Sums are unsigned and wrap past 4294967295.
void VunkStats::Append(const VunkStats& other) {
  for (Field f : kFields) this->*f += other.*f;
}

void VunkStats::ToCounters(uint32_t (&counters)[kCount]) const {
  for (uint32_t i = 0; i < kCount; ++i) counters[i] = this->*kFields[i];
}

void VunkStats::FromCounters(const uint32_t (&counters)[kCount]) {
  for (uint32_t i = 0; i < kCount; ++i) this->*kFields[i] = counters[i];
}

void VunkStats::Write(SnapshotWriter& out) const {
  for (Field f : kFields) out.U32(this->*f);
}

// Must take the values in the order Write put them out; sharing the table ensures that.
void VunkStats::Read(SnapshotReader& in) {
  for (Field f : kFields) this->*f = in.U32();
}
