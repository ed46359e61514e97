/*
 * Builds turn records field by field, with no creature involved, so that a test can read them into
 * one and compare what it writes back. A common base gives a standing record with health 100, and
 * each sample then overrides what its situation changes; a field not set there keeps the base's
 * value or the record's own default. The values must stay within what ReadTurnRecord accepts, such
 * as a single state bit and a size other than 0, or the round trip fails.
 */
#include "VunkTurnRecordSamples.h"

#include <bit>
#include <cstring>

namespace VunkTest {

namespace {

// Fields every sample shares: in play, facing and rotation agreeing, the reference position
// where the creature stands (the creature keeps them so).
VunkTurnRecord Standing(uint32_t classIndex, float x, float y, bool facingRight) {
  VunkTurnRecord r;
  r.classIndex = classIndex;
  r.flagsA = 0x1 | 0x2 | 0x40;
  r.state = 0x1;
  r.previousState = 0x20;
  r.health = 100;
  r.ropeAimBlend = 1.0f;
  r.sizeScale = 1.0f;
  r.weapon = 0;
  r.previousWeapon = 0;
  r.lastWeapon = 0;
  r.fuse = 3;
  r.position[0] = x;
  r.position[1] = y;
  r.facingRight = facingRight ? 1 : 0;
  r.rotation[1] = facingRight ? 3.14159265f : 0.0f;
  // The reference holds the raw bits of the two floats, x first and y four bytes on.
  std::memcpy(r.reference, &x, 4);
  std::memcpy(r.reference + 4, &y, 4);
  r.idleWords[3] = 1000;
  return r;
}

}  // namespace

std::vector<VunkTurnRecord> TurnRecordSamples() {
  std::vector<VunkTurnRecord> samples;

  VunkTurnRecord idle = Standing(0, 60.5f, 21.25f, false);
  // Word 13 has no place in the record's bytes, so it keeps its default; word 12 becomes 121 and
  // word 14 becomes 141.
  for (uint32_t i = 0; i < VunkTurnRecord::kNumStats; ++i)
    if (i != 13) idle.stats[i] = 10 * i + 1;
  idle.gameTime = 41000;
  idle.lastBusyTime = 40020;
  idle.aim[0] = idle.aim[2] = 35.0f;
  idle.shownAim = 35.0f;
  idle.jetPackFuel = 300.0f;
  samples.push_back(idle);

  VunkTurnRecord teleport = Standing(1, 140.0f, 80.0f, true);
  teleport.flagsA = 0x1 | 0x80 | 0x200;
  teleport.flagsB = 0x1;
  teleport.poisoned = 1;
  teleport.state = 0x800;
  teleport.previousState = 0x1;
  teleport.phase = 5;
  teleport.deadline = 52500;
  teleport.gameTime = 52000;
  teleport.utility = 40;
  teleport.weapon = 40;
  teleport.lastWeapon = 3;
  const float target[3] = {200.0f, 97.0f, 0.0f};
  // The target goes in as raw float bits from scratch[3] on, so its y lies in scratch[4].
  std::memcpy(&teleport.scratch[3], target, sizeof(target));
  teleport.markedForDeath = 2;
  teleport.health = 64;
  teleport.velocity[1] = -12.5f;
  samples.push_back(teleport);

  VunkTurnRecord rope = Standing(3, 300.0f, 150.0f, true);
  rope.flagsA = 0x1 | 0x40 | 0x100 | 0x4000;
  rope.flagsB = 0x2;
  rope.invisible = 1;
  rope.state = 0x80000;
  rope.previousState = 0x10;
  rope.utility = 37;
  rope.weapon = 37;
  rope.previousWeapon = 12;
  rope.lastWeapon = 12;
  rope.aim[0] = 110.0f;
  rope.aim[2] = 115.0f;
  rope.groundSpeed = -3.5f;
  rope.velocity[0] = 40.0f;
  rope.velocity[1] = 22.0f;
  rope.idleWords[0] = 2500;
  rope.idleWords[1] = 63000;
  rope.idleWords[2] = 60500;
  rope.idleBehaviour = 4;
  rope.lookValue = 1.25f;
  rope.tiltWords[0] = std::bit_cast<uint32_t>(0.2f);
  rope.tiltWords[1] = std::bit_cast<uint32_t>(0.15f);
  rope.heldRotation[1] = std::bit_cast<uint32_t>(3.14159265f);
  rope.fallStartHeight = 180.0f;
  rope.heldPoseAnim = 36;
  rope.turnFlipDone = 1;
  rope.sizeScale = 1.25f;
  rope.health = 180;
  samples.push_back(rope);
  return samples;
}

}  // namespace VunkTest
