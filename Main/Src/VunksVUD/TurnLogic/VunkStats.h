// The 22 statistics counters of a Vunk (88 bytes, u32 each, in this order). During a turn the
// statistics manager counts the turn's events into one such record and adds it to the record
// of the Vunk that played the turn when the turn ends; a few counters are written straight
// into a Vunk's own record.
#pragma once
#include <cstdint>

class SnapshotReader;
class SnapshotWriter;

struct VunkStats {
  static constexpr uint32_t kCount = 22;
  static constexpr uint32_t kSize = kCount * 4;

  uint32_t damageDealt = 0;      // health lost by anyone while pending damage is applied
  uint32_t enemyKills = 0;       // Vunks of other teams killed or sent drowning
  uint32_t shotsFired = 0;       // rounds launched
  uint32_t quietTurns = 0;       // turns in which no health was lost
  uint32_t turnSeconds = 0;      // seconds the action of the turn took (set, not added)
  uint32_t utilityPoints = 0;    // teleports, blow torch launches, girders and bridge pieces
  uint32_t passivePoints = 0;    // turns ended by the turn check, skip go, blow torch, girders
  uint32_t selfDamage = 0;       // health the acting Vunk lost
  uint32_t crateAmmo = 0;        // rounds received from weapon crates
  uint32_t ropesUsed = 0;        // ninja rope ammunition taken
  uint32_t bestTurnDamage = 0;   // the largest damageDealt of one turn
  uint32_t bestTurnKills = 0;    // the largest enemyKills of one turn
  uint32_t ownDeaths = 0;        // deaths of the acting Vunk in its own turn
  uint32_t crateHealth = 0;      // health received from health crates
  uint32_t damageTaken = 0;      // health lost through applied pending damage
  uint32_t outOfBounds = 0;      // world units outside the land's sides, the last time outside
  uint32_t ropeTurns = 0;        // turns in which the rope was used
  uint32_t descentSum = 0;       // summed downward speeds of the physics ticks
  uint32_t hitCount = 0;         // amounts of pending damage given, and enemy kills
  uint32_t flightTime = 0;       // ms the turn's last projectile flew
  uint32_t biggestHitTaken = 0;  // the largest health lost in one application of damage
  uint32_t turnsTaken = 0;       // turns the Vunk has ended

  // Counter i (0-21) in the order above; out of range reads 0 and writes nowhere.
  uint32_t Get(uint32_t i) const;
  void Set(uint32_t i, uint32_t value);
  // Each counter of other added to this one.
  void Append(const VunkStats& other);
  void Clear() { *this = VunkStats(); }
  // The 22 counters as an array (a Vunk's record) and back.
  void ToCounters(uint32_t (&counters)[kCount]) const;
  void FromCounters(const uint32_t (&counters)[kCount]);
  void Write(SnapshotWriter& out) const;
  void Read(SnapshotReader& in);
};
