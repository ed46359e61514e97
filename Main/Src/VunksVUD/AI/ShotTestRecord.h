// The request and result of one simulated test round of the computer player: the shot the
// weapon manager's test-shot stepper launches (start, target, weapon, aim, power, facing,
// fuse, seed), and what the simulated round reports back (the entities its explosions reach
// with their pushes and summed damages, where it ended, how far it went and how often it
// bounced).
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

class CollidableEntity;

struct ShotTestRecord {
  static constexpr uint32_t kMaxHits = 5;

  XVector3 endPosition{0.0f, 0.0f, 0.0f};
  // Distinct entities in the order first reached; unused entries null.
  CollidableEntity* hits[kMaxHits] = {};
  XVector3 pushes[kMaxHits] = {};  // the last push each entity was given
  float damages[kMaxHits] = {};    // summed over the explosions
  XVector3 start{0.0f, 0.0f, 0.0f};
  XVector3 target{0.0f, 0.0f, 0.0f};
  int32_t weapon = -1;
  float aimAngle = 0.0f;  // degrees
  float power = 0.0f;     // 0-1
  int32_t direction = 1;  // facing as the held weapon has it: 0 left, 1 right
  uint32_t fuse = 3;      // seconds
  uint32_t state = 0;     // 0 round in flight, 1 following the victim's knock-back
  uint32_t roundsFinished = 0;
  uint8_t followVictim = 0;
  CollidableEntity* victim = nullptr;
  float victimEnd[2] = {0.0f, 0.0f};
  uint32_t elapsed = 0;  // simulated ms, 20 a step
  uint32_t randomSeed = 0;
  uint32_t bounces = 0;
  float pathLength = 0.0f;     // sum of |dx| + |dy| of the round's steps
  float segmentLength = 0.0f;  // path length since the last counted bounce

  // Empty, ready for a new test.
  void Clear() { *this = ShotTestRecord(); }

  // An explosion (or blow) reached entity with push and damage: the entity's entry takes the
  // push and adds the damage, or the first empty entry takes all three. False, and nothing
  // recorded, when all five entries hold other entities. Flames, gravestones, rounds, tokens
  // and strike planes take no entry (the result is true): no score reads them, and a blast
  // among burning flames would otherwise fill the record before the creatures it reaches.
  bool AddHit(CollidableEntity* entity, const XVector3& push, float damage);
  // Whether an entity of the collision type takes an entry when a test's blast reaches it.
  static bool TakesEntry(uint32_t collisionType);
};
