// The utilities' own operations that the weapon choice, the pad input and the state handlers
// call: the fire actions of the rope, jet pack, parachute, drill and emergency teleport, the
// ends of the utility states, the girder placing, the weapon carried on a flying utility, the
// steering of the utilities and the collection of a crate touched. Their controls and states
// are written with the utilities themselves; until then each does nothing (a fire action is
// not taken), and placing only takes its girder kind.
#include "VunksVUD/Vunks/Vunk.h"

bool Vunk::ActivateNinjaRope() { return false; }
bool Vunk::ActivateJetPack() { return false; }
bool Vunk::ActivateParachute() { return false; }
bool Vunk::ActivateDrill() { return false; }
bool Vunk::ActivateEmergencyTeleport() { return false; }
void Vunk::OpenParachute() {}
void Vunk::CloseParachute(bool immediate) { (void)immediate; }
void Vunk::EndJetPack() {}
void Vunk::ReleaseRope() {}
void Vunk::StopDrill() {}
void Vunk::EndTeleport() {}
void Vunk::EndUtilityToIdle() {}
void Vunk::EndLightningStrike() {}
void Vunk::EndUtilityTurn() {}
void Vunk::FinishPlacing() {}
void Vunk::EnterPlacing(uint32_t kind) { m_GirderKind = kind; }
void Vunk::SelectFlyingWeapon() {}
void Vunk::UpdateJetPackInput() {}
void Vunk::UpdateRopeInput() {}
void Vunk::UpdateParachuteInput() {}
void Vunk::UpdateGirderCursor() {}
void Vunk::UpdateRopeAttachment() {}
void Vunk::CollectCrate(CollidableEntity* crate, bool applyNow) {
  (void)crate;
  (void)applyNow;
}
