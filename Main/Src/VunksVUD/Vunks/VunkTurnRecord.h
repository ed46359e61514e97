// The state of one creature as an asynchronous turn hands it to the next player: 356 bytes,
// little-endian, written by the creature (Vunk::WriteTurnRecord) and read back into it
// (Vunk::ReadTurnRecord). The record travels through the opponent's device and the server, so
// a record is decoded and checked whole before any creature takes anything from it.
//
// Offsets: statistics words 0-12 at 0, health 52, statistics words 14-19 at 56, word 21 at 80
// and word 20 at 84 (word 13 is not kept), flags A 88, flags B 92, state 96, previous state
// 100, phase 104, ground speed 108, the three aim values 112, aiming by touch 124 (a byte and
// three unused), shown aim 128, rope aim blend 132, game time 136, state deadline 140, weapon
// 144, previous weapon 148, utility 152, last weapon 156, fuse 160, weapon option 164, spare
// float 168, scratch words 0-5 at 172 (slide position, teleport target), girder angle step
// 196, cursor words 3-5 at 200 (the held utility's rotation), fall start height 212, the
// phantom's companion word 216, the idle duration, end and start times and the four turn
// record words at 220, idle behaviour 248, last busy time 252, look value 256, ground tilt and
// smoothed slope 260, held pose animation 268, turn flip done 272 (a byte and three unused),
// size scale 276, jet pack fuel 280, the body's reference position 284 and the word after it
// 320 (the 16 bytes of its entity-id record), rotation 296, velocity 308, position 324, the
// start position chosen in the placement phase 336 (kept by the match, not by the creature), class 344 (written, not read), mark for death 348, then the bytes
// poisoned 352, facing right 353, out of play 354 (written, not read) and invisible 355.
#pragma once
#include <cstddef>
#include <cstdint>

struct VunkTurnRecord {
  static constexpr uint32_t kSize = 356;
  static constexpr uint32_t kNumStats = 22;
  static constexpr uint32_t kNumIdleWords = 7;
  // Offsets the tests and tools name.
  static constexpr uint32_t kHealthOffset = 52;
  static constexpr uint32_t kFlagsAOffset = 88;
  static constexpr uint32_t kStateOffset = 96;
  static constexpr uint32_t kPositionOffset = 324;
  static constexpr uint32_t kClassOffset = 344;
  static constexpr uint32_t kInvisibleOffset = 355;

  uint32_t stats[kNumStats] = {};  // word 13 is not carried (0 when decoded)
  int32_t health = 0;
  uint32_t flagsA = 0;
  uint32_t flagsB = 0;
  uint32_t state = 0;
  uint32_t previousState = 0;
  uint32_t phase = 0;
  float groundSpeed = 0.0f;
  float aim[3] = {};  // aim angle, spare aim value, aim target
  uint8_t aimingByTouch = 0;
  float shownAim = 0.0f;
  float ropeAimBlend = 0.0f;
  uint32_t gameTime = 0;
  uint32_t deadline = 0;
  int32_t weapon = -1;
  int32_t previousWeapon = -1;
  int32_t utility = -1;
  int32_t lastWeapon = -1;
  uint32_t fuse = 0;
  uint32_t weaponOption = 0;
  float spareFloat = 0.0f;
  uint32_t scratch[6] = {};
  uint32_t girderAngleStep = 0;
  uint32_t heldRotation[3] = {};  // cursor words 3-5, float bits
  float fallStartHeight = 0.0f;
  uint32_t phantomCompanion = 0;
  uint32_t idleWords[kNumIdleWords] = {};
  uint32_t idleBehaviour = 0;
  uint32_t lastBusyTime = 0;
  float lookValue = 0.0f;
  uint32_t tiltWords[2] = {};  // ground tilt and smoothed slope, float bits
  int32_t heldPoseAnim = -1;
  uint8_t turnFlipDone = 0;
  float sizeScale = 1.0f;
  float jetPackFuel = 0.0f;
  uint8_t reference[16] = {};  // the body's entity-id record: position (3 floats) and a word
  float rotation[3] = {};
  float velocity[3] = {};
  float position[3] = {};
  float startPosition[2] = {};  // the creature neither writes nor reads it
  uint32_t classIndex = 0;
  uint32_t markedForDeath = 0;
  uint8_t poisoned = 0;
  uint8_t facingRight = 0;
  uint8_t outOfPlay = 0;
  uint8_t invisible = 0;

  // The 356 bytes (the unused ones zero).
  void ToBytes(uint8_t* out) const;
  // Decodes size bytes (exactly kSize, else false) and checks the result; false with the
  // reason logged, the record then unspecified.
  bool FromBytes(const uint8_t* in, size_t size);
  // Null when every field may be taken into a creature, else what is wrong: a state or
  // previous state that is not one state code, a weapon id outside -1-47, a mark above 3, a
  // health below 0, an idle behaviour above 9, a girder angle step above 7, a fuse above 5, a
  // size scale that is not above 0, or a number that is not finite.
  const char* Check() const;
};
