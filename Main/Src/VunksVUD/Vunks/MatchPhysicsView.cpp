/*
 * Answers the physics' questions about the match by asking the manager singletons afresh at each
 * call, so the view keeps no state of its own. Without the manager concerned, surface values,
 * class parameters and the magnetic force come from the base class, land and creature are null,
 * and a damage event is dropped.
 */
#include "VunksVUD/Vunks/MatchPhysicsView.h"

#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/LandscapeMan.h"

BaseLandscape* MatchPhysicsView::GetLand() const {
  LandscapeMan* land = LandscapeMan::GetInstance();
  return land ? land->GetLandscape() : nullptr;
}

float MatchPhysicsView::GetLandscapeRestitution() const {
  const LandscapeMan* land = LandscapeMan::GetInstance();
  return land ? land->GetLandscapeRestitution() : IPhysicsMatch::GetLandscapeRestitution();
}

float MatchPhysicsView::GetLandscapeFriction() const {
  const LandscapeMan* land = LandscapeMan::GetInstance();
  return land ? land->GetLandscapeFriction() : IPhysicsMatch::GetLandscapeFriction();
}

const CollidableEntity* MatchPhysicsView::GetCurrentCreature() const {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunk() : nullptr;
}

float MatchPhysicsView::GetClassParam(uint32_t param, uint32_t classIndex) const {
  const VunkClassMan* classes = VunkClassMan::GetInstance();
  return classes ? classes->GetClassParam(param, classIndex) : IPhysicsMatch::GetClassParam(param, classIndex);
}

void MatchPhysicsView::GetMagnetForce(const XVector3& point, XVector3& force) const {
  if (const WeaponMan* weapons = WeaponMan::GetInstance())
    weapons->GetMagnetForce(point, force);
  else
    IPhysicsMatch::GetMagnetForce(point, force);
}

void MatchPhysicsView::AddDamageEvent() {
  if (StatsMan* stats = StatsMan::GetInstance()) stats->AddDamageEvent();
}

void MatchPhysicsView::Install() {
  // Made on the first call and alive until the program ends, so the installed pointer outlasts a
  // match; a repeated call installs the same object.
  static MatchPhysicsView s_View;
  IPhysicsMatch::Install(&s_View);
}
