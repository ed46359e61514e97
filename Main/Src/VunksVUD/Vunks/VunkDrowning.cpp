// A creature reaching the water: it ends what it was doing, loses all its health, ends the
// turn and sinks (the drowning state's handler takes it out of play).
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/FirePunchRound.h"
#include "VunksVUD/Weapons/NinjaRope.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XRandom.h"

namespace {

constexpr uint32_t kSplashSounds[2] = {51, 52};  // "splash", "splish"
constexpr uint32_t kSpeechNooooo = 31;
// Ms a creature takes to sink.
constexpr uint32_t kDrowningTime = 4000;
// Replaces the normal factor of 1.0 while the creature sinks, so it goes down slowly instead of
// falling.
constexpr float kSinkingGravity = 0.075f;

}  // namespace

// The switch first undoes whatever the current state had set up, because the shared part below
// assumes no rope, drill or teleport is still running. A creature already drowning, dying or in
// its kamikaze returns there, so a repeated call can't restart the deadline or count a second
// kill.
void Vunk::DrownVunk() {
  WeaponMan* weapons = WeaponMan::GetInstance();
  BaseLandscape* land = GetLand();
  switch (m_State) {
    // StartFirePunchRise removed the collision flags, so they are put back here. Leaving the state
    // as airborne also lets the splash test below match.
    case kStateFirePunchRise:
      if (FirePunchRound* punch = weapons ? weapons->GetFirePunchRound() : nullptr) punch->End();
      if (land) land->UpdateCollisionMask(false);
      AddCollisionFlags(kCollideAll);
      m_GravityFactor = 1.0f;
      SetVelocity(0.0f, 0.0f, 0.0f);
      SetState(kStateAirborne);
      break;
    case kStateBlowTorch:
      GoIdle();
      break;
    case kStateTeleporting:
    case kStateTeleporting2:
      // The first phases of a teleport are out of the water's reach.
      if (m_Phase < 7) return;
      AddCollisionFlags(kCollideAll);
      if (BaseParticleEffect* e = m_Effects[kEffectTeleport].Get())
        if (e->GetFlags() & BaseParticleEffect::kFlagStarted) e->Stop(false, false);
      if (m_HeldMesh && m_HeldMesh->IsLoaded()) m_HeldMesh->UnloadMesh();
      DropHeldPose();
      PlayBodyIdle();
      DropActivity();
      m_Phase = 0;
      if (weapons) weapons->ClearWeaponInUse();
      break;
    case kStateDrowning:
    case kStateKamikaze:
    case kStateDying:
      return;
    case kStateJetPack:
      EndJetPack();
      break;
    case kStateNinjaRope:
      ReleaseRope();
      break;
    // StopDrill leaves the creature idle, so a drilling creature makes no splash in the test
    // below.
    case kStateDrilling:
      StopDrill();
      break;
    default:
      break;
  }
  WaterMan* water = WaterMan::GetInstance();
  // Tests the state as the switch left it, not the one the creature came in with; a late teleport
  // phase keeps its state and still splashes.
  if (!IsPhantom() && water &&
      (m_State & (kStateJumping | kStateAirborne | kStateBlasted | kStateTeleporting | kStateTeleporting2)))
    water->AddSplash(XVector3{m_Position.x, m_Position.y - 8.0f, m_Position.z});
  StopBlastedTrail(false);
  VunkMan* man = VunkMan::GetInstance();
  if (man && man->IsCurrentVunk(this)) {
    m_FlagsA &= ~kFlagRopeAttached;
    if (NinjaRope* rope = man->GetActiveRope()) rope->ReleaseRope();
  }
  // Only a real creature draws its splash: a phantom's drowning leaves the generator alone.
  if (!IsPhantom()) {
    const uint32_t splash = ZelRandRange(2, "Vunk::DrownVunk -- Speech");
    PlaySpeech(kSplashSounds[splash % 2], MiscBank(), false);
    // A bank of -1 means the creature has no voice: the cry is skipped, but the splash sound above
    // still plays.
    if (m_SpeechBank != -1) PlaySpeech(kSpeechNooooo, -1, true);
    if (HudMan* hud = HudMan::GetInstance()) hud->ShowDrownedCommentary(m_Name.c_str());
  }
  // ReselectAfterThink draws the last weapon again while this flag is set, so it is cleared before
  // holstering.
  m_FlagsA &= ~kFlagReselectWeapon;
  HolsterUtility();
  SetState(kStateDrowning);

  // Both values are kept before they are zeroed below; the kill test and the damage total at the
  // end need them.
  const int32_t health = m_Health, pending = m_PendingDamage;
  DropHeldPose();
  PlayBodyIdle();
  SetVelocity(0.0f, 0.0f, 0.0f);
  // Set after the switch, since several of its exits put the factor back to 1.0.
  m_GravityFactor = kSinkingGravity;
  AddCollisionFlags(kCollideAll);
  EndInvisibility();
  RemoveCollisionFlags(kCollideDonkeys);
  m_Health = m_PendingDamage = 0;

  // A kill for the other side's statistics.
  const Vunk* current = man ? man->GetCurrentVunk() : nullptr;
  // Drowning during the own team's turn, or with no health left, is no kill.
  if (current && health > 0 && current->m_Team != m_Team && !IsPhantom()) {
    if (StatsMan* stats = StatsMan::GetInstance()) stats->AddDrowningKill();
    if (!current->IsCPUControlled()) AchievementsMan::OnBodycountKill();
  }

  DropActivity();
  if (!IsPhantom()) {
    AddActivity("Drowning vunk");
    m_FlagsA |= kFlagEndTurn;
  }
  m_Deadline = m_GameTime + kDrowningTime;
  const float depth = water ? water->GetWaterLevel() : 0.0f;
  // Without land, or with a negative result, the sinking clip is chosen.
  const bool floor = land && land->GetGroundBelow(m_Position.x, m_Position.y, depth) >= 0.0f;
  PlayBodyAnimation(floor ? kAnimDrown : kAnimSink, false, 1.0f);
  m_Rotation.z = 0.0f;
  if ((m_FlagsA & kFlagSurrendered) && m_HeldMesh && m_HeldMesh->IsLoaded())
    m_HeldMesh->PlayAnimation(m_HeldMesh->FindAnimation("Base"), false, 1.0f, 0.0f);
  // Only health not already covered by pending damage is added: 60 health with 25 pending gives
  // 35.
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->AddDamageToEnemies(health - pending);
}
