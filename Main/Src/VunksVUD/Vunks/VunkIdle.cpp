// What an idle creature does while another has the turn: ten behaviours (rest, weak, fidget,
// watching the round or the creature on turn, hurt, flinch, grief, looking back, victory)
// compete by strength, and the strongest plays its animation; and the random line a creature
// says.
#include <algorithm>
#include <cmath>

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "XBase/XRandom.h"

namespace {

// Converts radians to degrees (180 divided by pi).
constexpr float kDegrees = 57.29578f;
// The behaviour in progress holds this long (ms) before a watch may take over.
constexpr uint32_t kWatchHold = 500;
// The creature on turn is watched while it was busy this recently (ms).
constexpr uint32_t kWatchActive = 3000;
constexpr uint32_t kMainStateRoundEnd = 16;
constexpr uint32_t kSoundScream = 117;
constexpr uint32_t kCoughSounds[3] = {5, 6, 7};
constexpr uint32_t kLineFlawless = 16;
constexpr uint32_t kLineVictory = 50;
constexpr uint32_t kPainLines[2] = {34, 40};  // "oof1", "ow1"
// Fidgets are drawn from the first 18 idle animations.
constexpr uint32_t kFidgets = 18;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Squared distance, so the limits compared with it are squares too: 400 stands for 20 units, 2500
// for 50 and 40000 for 200.
float Distance2(const XVector3& a, const XVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}
// Seconds from t to now (negative when t lies ahead).
float SecondsSince(uint32_t now, uint32_t t) {
  // Both times are widened to signed 64 bits before subtracting. With now at 1000 and t at 1500
  // this gives -0.5, where unsigned arithmetic would wrap to over four million seconds.
  return static_cast<float>(static_cast<int64_t>(now) - static_cast<int64_t>(t)) / 1000.0f;
}
const CollidableEntity* CurrentRound() {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  return weapons ? weapons->GetCurrentRound() : nullptr;
}

}  // namespace

// --- Strengths, animations, durations ----------------------------------------------------------------

float Vunk::IdleStateStrength(uint32_t k) {
  const uint32_t now = m_GameTime;
  switch (k) {
    case kIdleRest:
      // The constant bar that other behaviours must exceed to start from rest.
      return 0.5f;
    case kIdleWeak:
      return m_Health < 25 ? 1.0f : 0.0f;
    case kIdleFidget:
      // Beats rest when the draw is above about 0.83. Each evaluation takes a number from the
      // random generator, so adding or removing a call shifts the draws that follow.
      return 0.6f * ZelRandFloat("Vunk::IdleStateStrength -- result");
    case kIdleWatchRound: {
      const CollidableEntity* round = CurrentRound();
      if (!round) return 0.0f;
      const float d2 = Distance2(round->GetPosition(), m_Position);
      // Zero within 20 units, where flinching takes over, then falling from 0.99 to nothing at 200
      // units. At 100 units it is 1 - 10000 / 40000 = 0.75.
      return d2 <= 400.0f ? 0.0f : 1.0f - Clamp01(d2 / 40000.0f);
    }
    case kIdleWatchCurrent: {
      if (!HasLookTarget(kIdleWatchCurrent)) return 0.0f;
      // Reaches 50 units: at 25 units it is 1 - 625 / 2500 = 0.75, and beyond about 35 units it
      // drops below rest.
      return 1.0f - Clamp01(Distance2(GetLookTarget(kIdleWatchCurrent), m_Position) / 2500.0f);
    }
    case kIdleHurt: {
      float s = 0.0f;
      // Each of the two hurts adds 0.9 for four seconds and fades over the fifth, so 4.5 seconds
      // after one it adds 0.45. Times below 5 count as unset, which covers the zeros written once
      // the stimulus is used.
      for (uint32_t t : {m_SecondHurtTime, m_SelfHurtTime})
        if (t >= 5) s += 0.9f * Clamp01(5.0f - SecondsSince(now, t));
      return s;
    }
    case kIdleFlinch: {
      const CollidableEntity* round = CurrentRound();
      if (!round) return 0.0f;
      const float d2 = Distance2(round->GetPosition(), m_Position);
      return d2 <= 400.0f ? 1.0f - Clamp01(d2 / 400.0f) : 0.0f;
    }
    case kIdleGrief: {
      // Grief holds 0.9 for 49 seconds and fades over the fiftieth. The distance then takes away
      // up to 1, so the result can be negative: with m_GriefDistance at 400000, 0.9 drops to 0.5
      // and merely ties with rest.
      const float grief = m_GriefTime >= 50 ? 0.9f * Clamp01(50.0f - SecondsSince(now, m_GriefTime)) : 0.0f;
      return grief - Clamp01(m_GriefDistance / 1000000.0f);
    }
    case kIdleVictory: {
      const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
      const TeamLogic* teams = TeamLogic::GetInstance();
      if (!logic || logic->GetMainState() != kMainStateRoundEnd || !teams || teams->GetWinningTeam() < 0) return 0.0f;
      // Alliance groups are compared rather than teams, so allies of the winning team celebrate as
      // well.
      return teams->GetAllianceGroup(m_Team) == teams->GetAllianceGroup(static_cast<uint32_t>(teams->GetWinningTeam()))
                 ? 1.0f
                 : 0.0f;
    }
    default:  // looking back is reached only from the watches
      return 0.0f;
  }
}

int32_t Vunk::IdleStateAnimToPlay(uint32_t k) {
  const bool weak = m_Health < 25 || (m_FlagsB & kFlagBPoisoned);
  switch (k) {
    case kIdleRest: return m_Anims[weak ? kAnimLowHealth : kAnimBreathe];
    case kIdleWeak: return m_Anims[kAnimLowHealth];
    case kIdleFidget:
      if (m_FlagsB & kFlagBPoisoned) return m_Anims[kAnimCough];
      // The draw indexes entries counted on from kAnimLookBackDown, so the order of the animation
      // numbers matters here. A repeated call may answer another clip.
      return m_Anims[kAnimLookBackDown + ZelRandRange(kFidgets, "Vunk::IdleStateAnimToPlay -- result")];
    case kIdleHurt: return m_Anims[kAnimDoh];
    case kIdleFlinch: return m_Anims[kAnimAttention];
    case kIdleGrief: return m_Anims[kAnimSadShakeHead];
    case kIdleLookBack: {
      // Where the creature last looked (open intervals; a bound takes the default).
      const float v = m_LookValue;
      if (v > 0.25f && v < 0.5f) return m_Anims[kAnimLookFwdUp];
      if (v > 0.5f && v < 0.66f) return m_Anims[kAnimLookBackUp];
      if (v > 0.66f && v < 1.33f) return m_Anims[kAnimLookBackMid];
      if (v > 1.33f && v < 1.5f) return m_Anims[kAnimLookBackDown];
      if (v > 1.5f && v < 1.75f) return m_Anims[kAnimLookFwdDown];
      return IdleStateAnimToPlay(kIdleRest);
    }
    case kIdleVictory: {
      const TeamLogic* teams = TeamLogic::GetInstance();
      const VunkMan* man = VunkMan::GetInstance();
      if (!teams) return m_Anims[kAnimWin];
      return man ? man->GetVictoryDanceAnim(teams->GetVictoryDance(m_Team)) : -1;
    }
    default:  // the watches hold the look pose
      return -1;
  }
}

uint32_t Vunk::IdleStateDurtation(uint32_t k, int32_t anim) {
  // Without a mesh or a clip the length is 0, and behaviours timed by their clip then end at once.
  const float length = m_BodyMesh && anim >= 0 ? m_BodyMesh->GetAnimationLength(anim) : 0.0f;
  switch (k) {
    case kIdleWatchRound:
    case kIdleWatchCurrent: return 1000;
    // One second is taken off, matching the 1.0f passed last to PlayBodyClip for this behaviour.
    // The floor at 0 keeps a negative value from being converted to unsigned.
    case kIdleLookBack: return static_cast<uint32_t>(std::max(0.0f, (length - 1.0f) * 1000.0f));
    case kIdleRest:
    case kIdleVictory: return 1000 + ZelRand("Vunk::IdleStateDurtation -- result") % 100;
    default: return static_cast<uint32_t>(std::max(0.0f, length * 1000.0f));
  }
}

uint32_t Vunk::StartIdleState(uint32_t k) {
  switch (k) {
    case kIdleWatchRound:
    case kIdleWatchCurrent:
      // No clip is started for a watch; UpdateLook sets the pose on the next choice.
      return IdleStateDurtation(k, -1);
    case kIdleFlinch: {
      const int32_t anim = m_Anims[kAnimAttention];
      PlayBodyClip(anim, false, 1.0f, 0.0f);
      PlaySpeech(kSoundScream, MiscBank(), false);
      return IdleStateDurtation(k, anim);
    }
    case kIdleLookBack: {
      const int32_t anim = IdleStateAnimToPlay(k);
      PlayBodyClip(anim, false, 1.0f, 1.0f);
      return IdleStateDurtation(k, anim);
    }
    case kIdleVictory: {
      const int32_t anim = IdleStateAnimToPlay(k);
      PlayBodyClip(anim, true, 1.0f, 0.0f);
      TeamLogic* teams = TeamLogic::GetInstance();
      // The flag is shared through TeamLogic, so the first creature to celebrate speaks for all.
      if (teams && teams->GetWinningTeam() >= 0 && !teams->IsVictoryLineSaid()) {
        const uint32_t winner = static_cast<uint32_t>(teams->GetWinningTeam());
        PlaySpeech(teams->GetNumDeadVunks(winner) == 0 ? kLineFlawless : kLineVictory, -1, false);
        teams->SetVictoryLineSaid(true);
      }
      return IdleStateDurtation(k, anim);
    }
    case kIdleHurt:
    case kIdleGrief:
      // The stimulus is used up: it moves the creature once.
      m_IdleDuration = m_IdleEnd = m_IdleBehaviour = m_IdleStart = 0;
      m_SelfHurtTime = m_LastKillTime = m_SecondHurtTime = m_GriefTime = 0;
      m_GriefDistance = 0.0f;
      break;
    default:
      break;
  }
  // Picked once and used for both the clip and its duration: asking twice could time a fidget by a
  // different clip.
  const int32_t anim = IdleStateAnimToPlay(k);
  PlayBodyClip(anim, true, 1.0f, 0.0f);
  if (k == kIdleFidget && anim >= 0 && anim == m_Anims[kAnimCough]) PlayRandomSound(kCoughSounds, 3, MiscBank(), false);
  return IdleStateDurtation(k, anim);
}

void Vunk::SetIdleState(uint32_t k) {
  // Must come before StartIdleState, which resets the number for hurt and grief.
  m_IdleBehaviour = k;
  m_IdleDuration = StartIdleState(k);
  m_IdleEnd = m_GameTime + m_IdleDuration;
  m_IdleStart = m_GameTime;
}

// --- The choice ---------------------------------------------------------------------------------------

void Vunk::ChooseIdleBehaviour() {
  const VunkMan* man = VunkMan::GetInstance();
  // A computer-controlled creature on turn is left alone: no idle clip is chosen over its actions.
  if (TeamLogic::GetInstance() && IsCPUControlled() && man && man->IsCurrentVunk(this)) return;
  const uint32_t now = m_GameTime;
  if (m_IdleBehaviour == kIdleWatchRound || m_IdleBehaviour == kIdleWatchCurrent) UpdateLook(m_IdleBehaviour);
  // Read after UpdateLook, which may have ended the watch and changed the behaviour to looking
  // back.
  const uint32_t c = m_IdleBehaviour;
  const float s = IdleStateStrength(c);
  if (m_IdleStart + kWatchHold < now) {
    uint32_t best = c;
    float value = s;
    for (uint32_t watch : {kIdleWatchRound, kIdleWatchCurrent}) {
      if (c == watch) continue;
      const float w = IdleStateStrength(watch);
      if (w > value) {
        best = watch;
        value = w;
      }
    }
    // A stronger watch cuts in before the current clip has ended; other behaviours wait for
    // m_IdleEnd.
    if (best != c) return SetIdleState(best);
  }
  if (now <= m_IdleEnd) return;
  // Ties go to the lower number, except that the behaviour in progress keeps a tie with rest.
  const float rest = IdleStateStrength(kIdleRest);
  uint32_t best = rest <= s ? c : kIdleRest;
  float value = std::max(rest, s);
  // Rest is already counted, so the loop starts at 1. For a creature at rest that was hurt a
  // second ago, hurt scores 0.9 against 0.5 and wins.
  for (uint32_t k = 1; k < kNumIdleBehaviours; ++k) {
    const float v = IdleStateStrength(k);
    if (v > value) {
      best = k;
      value = v;
    }
  }
  // A winner already in progress is not restarted. As m_IdleEnd has passed, the choice is then
  // made again on every call.
  if (best != c) SetIdleState(best);
}

// --- Looking -----------------------------------------------------------------------------------------------

bool Vunk::HasLookTarget(uint32_t k) const {
  if (k == kIdleWatchRound || k == kIdleFlinch) return CurrentRound() != nullptr;
  if (k != kIdleWatchCurrent) return false;
  const VunkMan* man = VunkMan::GetInstance();
  const Vunk* current = man ? man->GetCurrentVunk() : nullptr;
  // A busy time ahead of this creature's clock gives a negative age and also counts as recent.
  return current && SecondsSince(m_GameTime, current->m_LastBusyTime) * 1000.0f < static_cast<float>(kWatchActive);
}

XVector3 Vunk::GetLookTarget(uint32_t k) const {
  if (k == kIdleWatchRound || k == kIdleFlinch) {
    const CollidableEntity* round = CurrentRound();
    return round ? round->GetPosition() : XVector3{0.0f, 0.0f, 0.0f};
  }
  const VunkMan* man = VunkMan::GetInstance();
  const Vunk* current = man ? man->GetCurrentVunk() : nullptr;
  // The phantom's position is not given out; the origin is answered in its place.
  if (!current || current->IsPhantom()) return XVector3{0.0f, 0.0f, 0.0f};
  return current->GetPosition();
}

float Vunk::GetLookAngle(uint32_t k) const {
  const XVector3 t = GetLookTarget(k);
  return std::atan2(t.y - m_Position.y, t.x - m_Position.x) * kDegrees;
}

void Vunk::UpdateLook(uint32_t k) {
  if (!HasLookTarget(k)) return EndLook();
  // The angle becomes half turns and is mirrored by facing, giving 1 for the side faced, 0.5 for
  // straight towards larger y and 1.5 for the opposite. Facing right with a target at 135 degrees:
  // 0.75, mirrored to 0.25.
  float v = std::fmod(2.0f * GetLookAngle(k) / 360.0f, 2.0f);
  if (m_FacingRight) v = 1.0f - v;
  if (v < 0.0f) v += 2.0f;
  m_LookValue = v;
  // The clip is a pose held where the target is.
  if (!IsBodyPlaying(kAnimLookAround)) PlayBodyAnimation(kAnimLookAround, false, 1.0f);
  // Checked again because the pose may not have started. The look value doubles as the clip's
  // time, so each direction is one moment of the clip.
  if (IsBodyPlaying(kAnimLookAround)) m_BodyMesh->SetAnimationTime(v, true);
}

void Vunk::EndLook() {
  // Set directly rather than through SetIdleState. Looking back has strength 0, so any behaviour
  // with a positive strength can follow it.
  m_IdleBehaviour = kIdleLookBack;
  const int32_t anim = IdleStateAnimToPlay(kIdleLookBack);
  PlayBodyClip(anim, false, 1.0f, 1.0f);
  m_IdleDuration = IdleStateDurtation(kIdleLookBack, anim);
  m_IdleEnd = m_GameTime + m_IdleDuration;
  m_IdleStart = m_GameTime;
}

// --- The end of the round --------------------------------------------------------------------------------

void Vunk::StartVictoryIdle() {
  SetState(kStateIdle);
  // Skips the contest of strengths: the dance starts at once, whatever was in progress.
  SetIdleState(kIdleVictory);
}

void Vunk::StartGriefIdle() {
  SetState(kStateIdle);
  SetIdleState(kIdleGrief);
}

// --- Random speech ---------------------------------------------------------------------------------------

void Vunk::PlayRandomSound(const uint32_t* lines, uint32_t n, int32_t bank, bool force) {
  // Drawn before the early returns, so a phantom or a creature without a bank uses up the same
  // number of draws as one that speaks.
  const uint32_t i = ZelRandRange(n, "Vunk::PlayRandomSound -- idx");
  if (IsPhantom() || n == 0) return;
  // A bank of -1 asks for the creature's own; if that is -1 as well, nothing is said.
  if (bank == -1) bank = m_SpeechBank;
  if (bank == -1) return;
  if (VunkMan* man = VunkMan::GetInstance()) man->PlaySpeech(bank, lines[i < n ? i : 0], force);
}

void Vunk::SayPainLine() { PlayRandomSound(kPainLines, 2, -1, false); }
