// The phantom's rope moves: the computer player's rope planner simulates a whole rope move on
// the phantom, one 20 ms step at a time, with the phantom's own rope as the active rope.
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/NinjaRope.h"

void VunkMan::PreparePhantom(const XVector3& position) {
  Vunk* real = GetCurrentVunkNoPhantom();
  Vunk* p = m_Phantom.Get();
  if (!p || !real) return;
  LoadPhantom(real, false);
  p->m_FacingRight = real->m_FacingRight;
  p->m_Aim = p->m_AimTarget = real->m_AimTarget;
  p->m_FlagsA &= ~(Vunk::kFlagRopeAttached | Vunk::kFlagFireHeld | Vunk::kFlagEndTurn);
  p->PhantomReset(position);
  PadState::Clear(p->m_Pad);
  p->m_Pad.previousButtons = 0;
  if (NinjaRope* rope = m_PhantomRope.Get()) {
    rope->ResetSimulation();
    rope->SetSwingVelocity(0.0f, 0.0f);
    rope->SetPaused(true);
  }
}

void VunkMan::UsePhantomRope() {
  if (m_PhantomRope) m_PhantomRope->SetPaused(false);
}

void VunkMan::UseRealRope() {
  if (m_PhantomRope) m_PhantomRope->SetPaused(true);
}

void VunkMan::StepPhantom() {
  Vunk* p = m_Phantom.Get();
  if (!p) return;
  EnterPhantomStep();
  UsePhantomRope();
  p->PhantomTick();
  if (NinjaRope* rope = m_PhantomRope.Get()) rope->StepSimulation();
  UseRealRope();
  LeavePhantomStep();
}
