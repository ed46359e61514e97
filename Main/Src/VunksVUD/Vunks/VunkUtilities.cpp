// The utilities' own operations that the weapon choice, the pad input and the state handlers
// call: the fire actions of the jet pack, parachute and emergency teleport, the jet pack and
// parachute states (with the computer player's flight along its planned route), the steering
// of the jet pack, rope and parachute, weapons used from a flying utility, the girder cursor,
// the state entries of the utilities and the lightning strike's effect on what it hits.
//
// The rope's and the drill's fire actions are in VunkRope.cpp and VunkDrill.cpp, the teleports,
// the girder's placing and the ends of the turn-ending utilities in VunkTeleports.cpp,
// VunkTurnUtilities.cpp and VunkEntries.cpp.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/AI/AStarMan.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/ElectromagnetRound.h"
#include "VunksVUD/Weapons/NinjaRope.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/SheepRound.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/Gravestone.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XApp/InputService.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

// HUD elements: the utility's action button, the girder placement, the jet pack's arrows.
constexpr uint32_t kHudUtilityButton = 16;
constexpr uint32_t kHudGirder = 17;
constexpr uint32_t kHudJetPackArrows = 20;
// "Misc" sounds.
constexpr uint32_t kSoundRopeImpact = 39;
constexpr uint32_t kSoundEmergencyTeleport = 109;
constexpr uint32_t kSoundParachuteOpen = 165;
constexpr uint32_t kSoundParachuteClose = 166;
// Fuel at or above this never runs out.
constexpr float kUnlimitedFuel = 9999.99f;
// Speeds that the jet pack's thrust does not push beyond.
constexpr float kJetPackSpeedLimit = 70.0f;
// Pad bits of the utilities' controls.
constexpr uint32_t kPadCursorDrag = 0x1000;
constexpr uint32_t kPadJetUp = 0x4000;
constexpr uint32_t kPadStickDown = 0x100000;
constexpr uint32_t kPadStickUp = 0x200000;
constexpr uint32_t kPadParachuteUp = 0x10000000;
constexpr uint32_t kPadParachuteDown = 0x20000000;
constexpr uint32_t kPadPointerRelease = 0x80000;
// Flags A bits of the utilities.
constexpr uint32_t kFlagRotateLatch = 0x20000;
constexpr uint32_t kFlagUtilityFireLatch = 0x40000;
constexpr uint32_t kFlagPlacementValid = 0x1000000;
constexpr uint32_t kFlagRopeAmmoDue = 0x8000000;
// Flags B: the parachute's utility fire latch.
constexpr uint32_t kFlagBParachuteFireLatch = 0x40000;
// The farthest a girder may be placed from its creature (squared world units).
constexpr float kGirderReachSquared = 6400.0f;

// Cursor fields of the creature block, as floats: the position (3), its velocity (x, y).
constexpr uint32_t kCursorPos = 0;
// The block is an array of 32-bit words: words 0 to 2 hold the position, words 6 and 7 the
// velocity along x and y.
constexpr uint32_t kCursorVel = 6;

// Zero counts as positive, so a caller that needs standstill at zero has to test for it first, as
// FollowJetPackPath does with its dead zone.
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace

// --- The cursor's fields ------------------------------------------------------------------------

float Vunk::CursorValue(uint32_t i) const { return std::bit_cast<float>(m_Cursor[i]); }
// The bit pattern is stored, not a converted number, so 1.5 goes in and comes out unchanged
// although the array holds integers.
void Vunk::SetCursorValue(uint32_t i, float v) { m_Cursor[i] = std::bit_cast<uint32_t>(v); }
XVector3 Vunk::GetGirderCursor() const {
  return {CursorValue(kCursorPos), CursorValue(kCursorPos + 1), CursorValue(kCursorPos + 2)};
}
void Vunk::SetGirderCursor(const XVector3& p) {
  SetCursorValue(kCursorPos, p.x);
  SetCursorValue(kCursorPos + 1, p.y);
  SetCursorValue(kCursorPos + 2, p.z);
}

// --- Fire actions ----------------------------------------------------------------------------------

// A press that the sheep in flight takes instead of the utility.
bool Vunk::GiveFireToSheep() {
  WeaponMan* weapons = WeaponMan::GetInstance();
  SheepRound* sheep = weapons ? weapons->GetSheepRound() : nullptr;
  if (!sheep || !sheep->IsActive()) return false;
  sheep->OnFireButton(true);
  return true;
}

// Computer players, phantoms and turns played elsewhere are left out, so an event stands for one
// use by a local player. Without game data nothing is logged.
void Vunk::ReportUtilityUse(const char* name) const {
  const CommonGameData* data = CommonGameData::GetInstance();
  if (IsCPUControlled() || IsPhantom() || !data || !data->IsLocalTurn()) return;
  Analytics::GetInstance()->LogEventDetails("Weapon", "Utility", name, false);
}

// The result says whether the press was used up, not whether the jet pack started: with an empty
// tank, no ammunition or a sheep in flight the answer is still true, and false means that fire was
// not down.
bool Vunk::ActivateJetPack() {
  if (!(m_Pad.down & kPadFire)) return false;
  if (m_State == kStateJetPack) {
    EndJetPack();
    return true;
  }
  if (GiveFireToSheep()) return true;
  WeaponMan* weapons = WeaponMan::GetInstance();
  // The fuel tested here is what the last ResetJetPackFuel left. EndJetPack refills the tank for
  // this reason: after a flight that burned it dry, a tank still at zero would block the next
  // start before StartJetPack could fill it.
  if (m_JetPackFuel <= 0.0f || !weapons || !weapons->CanUseWeapon(kWeaponJetPack)) return true;
  StartJetPack();
  SelectFlyingWeapon();
  ReportUtilityUse("JetPack");
  return true;
}

bool Vunk::ActivateParachute() {
  if (!(m_Pad.down & kPadFire)) return false;
  if (m_State == kStateParachute) {
    // CloseParachute clears kFlagParachuteClosed as its last step, so the flag has to be set after
    // the call; set before, it would be lost.
    CloseParachute(false);
    m_FlagsA |= kFlagParachuteClosed;  // no opening by itself again in this fall
    return true;
  }
  if (GiveFireToSheep()) return true;
  // On the ground the press is used up without opening and without costing ammunition.
  if (IsStanding()) return true;
  OpenParachute();
  SelectFlyingWeapon();
  ReportUtilityUse("Parachute");
  return true;
}

// The state is not tested, so this works in flight as well as on the ground. One use is charged to
// the team before the whole team is moved.
bool Vunk::ActivateEmergencyTeleport() {
  if (!(m_Pad.down & kPadFire)) return false;
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->UseAmmo(m_Team, kWeaponEmergencyTeleport, 1);
  if (VunkMan* man = VunkMan::GetInstance()) man->TeleportTeam(m_Team);
  if (!IsPhantom()) PlaySpeech(kSoundEmergencyTeleport, MiscBank(), true);
  ReportUtilityUse("Emergency Teleport");
  return true;
}

// --- The jet pack ---------------------------------------------------------------------------------

void Vunk::ResetJetPackFuel() {
  // With the toggle at 1 the first thrusting tick burns fuel, so flights start from the same point
  // of the two-tick rhythm.
  m_FuelTickToggle = 1;
  float fuel = GetClassParam(VunkClassMan::kJetPackInitialFuel);
  float matchFuel = 0.0f;
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance())
    if (logic->GetJetPackFuelOverride(matchFuel)) fuel = matchFuel;
  // A negative amount, from the class or from the match, means a tank without limit. It becomes
  // kUnlimitedFuel, which the burning code leaves alone and for which UpdateJetPack hides the
  // readout. The early return also keeps cards from altering it.
  if (fuel < 0.0f) {
    m_JetPackFuel = kUnlimitedFuel;
    return;
  }
  ForEachCardInPlay([&](BaseCard& card) {
    if (card.IsTeamModReceiver(BaseCard::kAnyTeam)) card.ApplyInitialJetPackFuelMod(fuel);
  });
  m_JetPackFuel = fuel;
}

// The climb out of land is bounded by the top of the land: above it a closed land is all land,
// so no clear box may exist; the creature then stays where it was.
void Vunk::StartJetPack() {
  // The phantom is not lifted out of land; it starts from where it is.
  if (!IsPhantom()) {
    const BaseLandscape* land = GetLand();
    const CollisionRecord* record = GetCollisionRecord();
    if (land && record) {
      // The search works on a copy, raised one unit at a time, and the creature moves after the
      // loop has ended below the top. The box is tested at the record's offset, while SetPosition
      // takes the creature's own origin without it.
      XVector3 p = m_Position;
      const float top = land->GetWorldHeight();
      while (!land->IsAreaClear(p.x, p.y + record->offset.y, record->halfWidth, record->halfHeight) && p.y <= top)
        p.y += 1.0f;
      if (p.y <= top) SetPosition(true, p.x, p.y);
    }
  }
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->UseAmmo(m_Team, kWeaponJetPack, 1);
  ResetJetPackFuel();
  m_GravityFactor = 0.4f;
  m_Restitution = 0.25f;
  HolsterUtility();
  if (m_HeldMesh && !IsPhantom()) {
    m_HeldMesh->LoadMesh(BaseMesh::kDefaultSceneBin);
    AttachHands(m_HeldMesh->GetMeshInstance());
    if (m_UtilityHeldAnims[0] >= 0) m_HeldMesh->PlayAnimation(m_UtilityHeldAnims[0], true, 1.0f, 0.0f);
  }
  PlayBodyAnimation(kAnimFireJetpack, true, 1.0f);
  SetState(kStateJetPack);
  // The computer player follows planned points and may pass through things on the way, so its
  // collision is taken off here. FollowJetPackPath brings it back near the end of the path and
  // EndJetPack restores it in full.
  if (IsCPUControlled()) {
    m_HoverWobble = 0.0f;
    RemoveCollisionFlags(kCollideAll);
  } else if (!IsPhantom()) {
    // A vibration request would go here; this platform has none.
    if (HudMan* hud = HudMan::GetInstance()) hud->ShowElement(kHudUtilityButton);
  }
  if (InputService* input = InputService::GetInstance()) input->SetState(0);
}

// Undoes what StartJetPack changed: bounce, gravity, held mesh, sounds, HUD and, for the computer
// player, collision. It serves a second press, an empty tank and a change to another utility, and
// it leaves the creature airborne whether or not ground is near.
void Vunk::EndJetPack() {
  m_Restitution = GetClassParam(VunkClassMan::kVunkRestitution);
  m_GravityFactor = 1.0f;
  if (m_HeldMesh) m_HeldMesh->UnloadMesh();
  StopHeldPose();
  if (VunkMan* man = VunkMan::GetInstance()) man->HideFuelReadout();
  PlayBodyAnimation(kAnimFall3, true, 1.0f);
  m_FlagsA |= kFlagHeldPose;
  if (m_Sounds[kSoundJetPackLoop]) m_Sounds[kSoundJetPackLoop]->Stop();
  // The refill comes before CheckUtility, which is therefore given the full tank and not the
  // remainder of this flight.
  ResetJetPackFuel();
  SetState(kStateAirborne);
  m_RestCounter = 0;
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  // When the team can't use the jet pack again, the carried weapon is selected anew. The airborne
  // state is then set a second time, so that whatever state SetWeapon leaves does not replace the
  // fall.
  if (logic && !logic->CheckUtility(m_Team, kWeaponJetPack, m_JetPackFuel)) {
    SetWeapon(m_Weapon);
    SetState(kStateAirborne);
    HolsterUtility();
  }
  if (IsCPUControlled()) SetCollisionFlags(kCollideAll);
  m_FallStartHeight = 0.0f;
  if (HudMan* hud = HudMan::GetInstance()) {
    hud->HideElement(kHudUtilityButton);
    hud->HideElement(kHudJetPackArrows);
  }
  if (InputService* input = InputService::GetInstance()) input->SetState(4);
}

// Chooses what can be fired while flying. The weapon in hand stays if it is usable and the latch
// is clear; otherwise the first usable one of dynamite, mine and bazooka is taken. If none is
// usable, the selection is left as it was.
void Vunk::SelectFlyingWeapon() {
  WeaponMan* weapons = WeaponMan::GetInstance();
  if (!weapons) return;
  const Weapon* current = weapons->GetCurrentWeapon();
  const int32_t held = current ? current->GetId() : m_Weapon;
  if (!m_KeepWeaponLatch && held != kWeaponNone && weapons->CanUseWeapon(held)) {
    SetWeapon(held);
    return;
  }
  // The latch works once: it makes this call skip the weapon in hand and is then cleared, so the
  // next call may keep it again.
  m_KeepWeaponLatch = 0;
  for (int32_t id : {static_cast<int32_t>(kWeaponDynamite), static_cast<int32_t>(kWeaponMine),
                     static_cast<int32_t>(kWeaponBazooka)})
    if (weapons->CanUseWeapon(id)) {
      SetWeapon(id);
      return;
    }
}

// Utility fire pressed or released while flying: the parachute or the drill chosen takes over,
// otherwise the weapon carried is fired from the utility.
void Vunk::UseWeaponFromUtility(bool parachute) {
  const bool button = (m_Pad.down & kPadUtilityFire) != 0;
  // Both latch bits have the same value, 0x40000, but live in different flag words, so the word
  // and the bit must be chosen together.
  uint32_t& latchWord = parachute ? m_FlagsB : m_FlagsA;
  const uint32_t latchBit = parachute ? kFlagBParachuteFireLatch : kFlagUtilityFireLatch;
  // Acts on changes of the button and not on its level. Held for three ticks and then let go, it
  // passes here twice: with true on the first tick and with false on the release, which the weapon
  // needs to end its shot.
  if (button == ((latchWord & latchBit) != 0)) return;
  latchWord = button ? (latchWord | latchBit) : (latchWord & ~latchBit);
  // Leaves whichever utility the creature is in. The parachute is closed at once and not with its
  // animation, because UpdateParachute would otherwise have to finish the closing while the next
  // utility is already running.
  const auto endUtility = [&](bool closeParachute) {
    if (m_State == kStateJetPack) EndJetPack();
    else if (m_State == kStateNinjaRope) ReleaseRope();
    else if (closeParachute && m_State == kStateParachute) CloseParachute(true);
  };
  // A chosen parachute can replace the jet pack or the rope. While already gliding this is
  // skipped, and the button goes to the weapon instead.
  if (m_LastWeapon == kWeaponParachute && !parachute) {
    endUtility(false);
    SelectWeapon(kWeaponParachute);
    OpenParachute();
    return;
  }
  if (m_LastWeapon == kWeaponPneumaticDrill) {
    endUtility(true);
    SelectWeapon(kWeaponPneumaticDrill);
    StartDrill();
    return;
  }
  WeaponMan* weapons = WeaponMan::GetInstance();
  Weapon* weapon = weapons ? weapons->GetCurrentWeapon() : nullptr;
  if (!weapon) return;
  const int32_t id = weapon->GetId();
  // A sheep keeps the button on the HUD, since a later press may still be meant for it. It is
  // hidden on a press made while the sheep is on the ground; for other weapons it goes at the
  // first change of the button.
  const bool sheep = id == kWeaponSheep || id == kWeaponSuperSheep;
  const SheepRound* sheepRound = weapons->GetSheepRound();
  if (!sheep || (button && sheepRound && sheepRound->IsOnGround()))
    if (HudMan* hud = HudMan::GetInstance()) hud->HideElement(kHudUtilityButton);
  if (m_State == kStateJetPack)
    weapon->SetFireButtonOnJetPack(button);
  else if (m_State == kStateNinjaRope)
    weapon->SetFireButtonOnRope(button);
  else
    weapon->SetFireButtonOnParachute(button);
  if (WeaponEndsInvisibility(id)) EndInvisibility();
  if (!IsCPUControlled()) AchievementsMan::OnWeaponUsedFromUtility(id);
}

void Vunk::UpdateJetPackInput() {
  // When the fire action used the tick, thrust, fuel and the utility fire latch stay as they were.
  if (HandleFire()) return;
  const uint32_t held = m_Pad.down;
  const bool touch = (held & kPadTouchInput) != 0;
  const bool left = (held & kPadLeft) != 0, right = (held & kPadRight) != 0;
  const bool direction = left || right;
  // Without touch input a sideways press also counts as up, so steering lifts the creature. With
  // touch input the two are separate, and sideways alone takes the weaker lift further down.
  const bool up = (held & kPadJetUp) || (!touch && direction);
  float burn = GetClassParam(VunkClassMan::kJetPackBurnRate);
  const CommonGameData* data = CommonGameData::GetInstance();
  // The higher rate matters just for sideways flight by touch, as the code burns nothing when
  // neither up nor a direction is held. Level flight then costs 2.35 * 0.33, about 0.78 of the
  // class's rate, on a burning tick.
  if (CommonGameData::GetInputMethod(data ? data->GetActivePad() : 0) == 1 && !up) burn *= 2.35f;
  const float sx = GetClassParam(VunkClassMan::kJetPackManoeuverScaleX);
  if (left) {
    m_FlagsA |= kFlagMoved | kFlagActed;
    // Phases 2 and 3 are turns to the left and right under way. Testing both keeps a running turn
    // from being started again; UpdateJetPack flips the facing once m_Deadline has passed.
    if (m_FacingRight && m_Phase != 2 && m_Phase != 3) {
      PlayBodyAnimation(kAnimTurnJetpack, false, 1.0f);
      m_Deadline = m_GameTime + m_TurnDuration;
      m_Phase = 2;
    }
    // Sideways thrust builds up by 0.4 a tick to 8 (at scale 1), which takes about 20 ticks.
    // Changing direction works from the present value, so going from full right to full left takes
    // about 40, while letting go drops it to zero at once.
    m_JetThrust[0] = std::max(m_JetThrust[0] - 0.4f * sx, -8.0f * sx);
  } else if (right) {
    m_FlagsA |= kFlagMoved | kFlagActed;
    if (!m_FacingRight && m_Phase != 2 && m_Phase != 3) {
      PlayBodyAnimation(kAnimTurnJetpack, false, 1.0f);
      m_Deadline = m_GameTime + m_TurnDuration;
      m_Phase = 3;
    }
    m_JetThrust[0] = std::min(m_JetThrust[0] + 0.4f * sx, 8.0f * sx);
  } else {
    m_JetThrust[0] = 0.0f;
  }
  const float sy = GetClassParam(VunkClassMan::kJetPackManoeuverScaleY);
  float a = 1.2f * sy, cap = 12.0f * sy;
  // Fuel goes down on every second thrusting call, so the average use is half the amount per tick.
  // The toggle keeps its place while no thrust is given, and an unlimited tank is not reduced.
  const auto burnEverySecondTick = [&](float amount) {
    const bool burns = m_FuelTickToggle == 1;
    m_FuelTickToggle = burns ? 0 : 1;
    if (burns && m_JetPackFuel < kUnlimitedFuel) m_JetPackFuel -= amount;
  };
  if (up) {
    m_FlagsA |= kFlagMoved | kFlagActed;
    // Climbing while moving sideways gets half the build-up and half the ceiling: 0.6 and 6
    // instead of 1.2 and 12 at scale 1.
    if (direction) {
      a *= 0.5f;
      cap *= 0.5f;
    }
    // Lift starts from at least 4, so the response is immediate: at scale 1 it goes 5.2, 6.4, 7.6
    // and so on, and stands at 12 from the seventh tick.
    m_JetThrust[1] = std::min(std::max(m_JetThrust[1], 4.0f) + a, cap);
    burnEverySecondTick(burn);
  } else if (touch && direction) {
    const float vy = m_Velocity.y;
    // Sideways flight by touch holds its height by itself: full lift when falling, a third when
    // level, a tenth when rising. The cap is applied after the floor of 4, so at scale 1 a rising
    // creature gets 1.2 and a level one 3.96. Fuel use shrinks by the same factor.
    const float f = vy < 0.0f ? 1.0f : (vy > 0.0f ? 0.1f : 0.33f);
    m_JetThrust[1] = std::min(std::max(m_JetThrust[1], 4.0f) + a, cap * f);
    burnEverySecondTick(burn * f);
  } else {
    m_JetThrust[1] = 0.0f;
  }
  UseWeaponFromUtility(false);
}

// Runs one tick of flight from the thrust that UpdateJetPackInput left in m_JetThrust. An empty
// tank ends the flight before anything else, and the computer player goes its own way through
// FollowJetPackPath, which neither burns fuel nor reads the thrust.
void Vunk::UpdateJetPack() {
  // Renewed on each tick. For the computer player FollowJetPackPath takes it off again while two
  // or more points remain.
  AddCollisionFlags(CollisionRecord::kCollideLand);
  SetAtRest(false);
  m_FlagsA &= ~kFlagStanding;
  if (m_JetPackFuel <= 0.0f) {
    EndJetPack();
    return;
  }
  if (IsCPUControlled()) {
    FollowJetPackPath();
    return;
  }
  if (!IsPhantom())
    if (HudMan* hud = HudMan::GetInstance()) hud->HideElement(kHudJetPackArrows);  // no input method here shows them
  constexpr float kPi = 3.14159265f;
  // Completes a turn begun by the input. If the creature already faces the wanted way, just the
  // phase is reset, so a repeated request can't turn it back.
  if (m_GameTime >= m_Deadline && (m_Phase == 2 || m_Phase == 3)) {
    const bool toRight = m_Phase == 3;
    if (toRight != (m_FacingRight != 0)) {
      m_FacingRight = toRight ? 1 : 0;
      m_Rotation.y = toRight ? kPi : 0.0f;
      if (m_BodyMesh && m_Anims[kAnimTurnJetpack] >= 0) {
        m_BodyMesh->PlayAnimation(m_Anims[kAnimTurnJetpack], false, 0.0f, 0.0f);
        m_BodyMesh->SetAnimationTime(0.0f, true);
      }
    }
    m_Phase = 1;
  }
  bool thrusting = false;
  // Touching ground does not end the flight but pushes the creature off. The impulse fills the
  // upward speed to 20 and stays within 0 to 20: at 5 it is 15, at -10 it is 20 and not 30, and
  // above 20 it is nothing.
  if (SnapToGround(false, false, true)) {
    ApplyImpulse({0.0f, std::clamp(20.0f - m_Velocity.y, 0.0f, 20.0f), 0.0f});
    thrusting = true;
  }
  XVector3 impulse{0.0f, 0.0f, 0.0f};
  // Thrust is dropped when it would carry the speed to 70 or beyond: at 66 with thrust 8 the sum
  // is 74, so none is applied. The next line then brakes by 2 percent of the speed, here 1.32, as
  // it also does when no direction is held.
  impulse.x = std::fabs(m_Velocity.x + m_JetThrust[0]) < kJetPackSpeedLimit ? m_JetThrust[0] : 0.0f;
  if (std::fabs(impulse.x) < 1e-5f && std::fabs(m_Velocity.x) > 1e-5f) impulse.x = -0.02f * m_Velocity.x;
  // The limit holds for climbing alone, so a fast fall can still be braked by full thrust.
  impulse.y = m_Velocity.y + m_JetThrust[1] < kJetPackSpeedLimit ? m_JetThrust[1] : 0.0f;
  if (impulse.x * impulse.x + impulse.y * impulse.y > 1e-10f) ApplyImpulse(impulse);
  // Judged by the wanted thrust, not by the impulse, so flame and sound go on while the speed
  // limit holds the push back.
  if (std::fabs(m_JetThrust[0]) > 1e-5f || std::fabs(m_JetThrust[1]) > 1e-5f) thrusting = true;
  if (VunkMan* man = VunkMan::GetInstance()) {
    // An invisible creature gets the readout only where it can be seen, since the number floating
    // above it would give away its position.
    if (m_JetPackFuel < kUnlimitedFuel && (!(m_FlagsB & kFlagBInvisible) || IsSeen())) {
      man->SetFuelReadoutValue(static_cast<int32_t>(m_JetPackFuel));
      man->SetFuelReadoutPosition({m_Position.x, m_Position.y + 12.0f, m_Position.z});
      man->ShowFuelReadout();
    } else {
      man->HideFuelReadout();
    }
  }
  const int32_t thrust = m_UtilityHeldAnims[2];
  const bool thrustPlaying = m_HeldMesh && thrust >= 0 && m_HeldMesh->GetCurrentAnimation() == thrust;
  if (thrusting && !thrustPlaying) {
    if (m_HeldMesh && thrust >= 0) m_HeldMesh->PlayAnimation(thrust, true, 1.0f, 0.0f);
    if (BaseSound* s = m_Sounds[kSoundJetPackStart].Get(); s && !s->IsPlaying()) s->Play();
    if (BaseSound* s = m_Sounds[kSoundJetPackLoop].Get()) s->Play();
    // Remembers that the thrust effects were started, so they are also ended for a held mesh that
    // is missing or has no thrust animation to ask.
    m_JetThrustShown = 1;
  } else if (!thrusting && (thrustPlaying || m_JetThrustShown)) {
    if (m_HeldMesh) m_HeldMesh->PlayIdleAnimation();
    if (BaseSound* s = m_Sounds[kSoundJetPackFinish].Get(); s && !s->IsPlaying()) s->Play();
    if (BaseSound* s = m_Sounds[kSoundJetPackLoop].Get()) s->Stop();
    m_JetThrustShown = 0;
  }
}

// Flies the computer player to the planner's top point. Points already reached are popped within
// the same tick, so it does not pause at them. With no points left, gravity and collision come
// back and the creature drops, still in the jet pack state.
void Vunk::FollowJetPackPath() {
  AStarMan* planner = AStarMan::GetInstance();
  for (;;) {
    if (planner->IsCommandStackEmpty()) {
      m_GravityFactor = 1.0f;
      AddCollisionFlags(kCollideAll);
      UpdateOverlap();
      if (m_HeldMesh) m_HeldMesh->PlayIdleAnimation();
      return;
    }
    // Land counts again on the way to the last point, so the creature can come down on it. Before
    // that it flies through.
    if (planner->GetCommandCount() < 2)
      AddCollisionFlags(CollisionRecord::kCollideLand);
    else
      RemoveCollisionFlags(kCollideAll);
    const XVector3 target = planner->GetTopPoint();
    const float dx = target.x - m_Position.x, dy = target.y - m_Position.y;
    // Within 0.6 of the target an axis stands still, otherwise it moves at a fixed 30. An offset
    // of 0.5 and -4 gives the velocity 0 and -30. The point counts as reached when both axes are
    // inside.
    const float vx = std::fabs(dx) < 0.59999996f ? 0.0f : 30.0f * Sign(dx);
    float vy = 30.0f * Sign(dy);
    if (std::fabs(dy) < 0.59999996f) {
      if (std::fabs(dx) < 0.59999996f) {
        planner->Pop();
        continue;
      }
      vy = 0.0f;
    }
    FaceByMotion(vx);
    const int32_t thrust = m_UtilityHeldAnims[2];
    if (m_HeldMesh && thrust >= 0 && m_HeldMesh->GetCurrentAnimation() != thrust)
      m_HeldMesh->PlayAnimation(thrust, true, 1.0f, 0.0f);
    // Gravity would pull the creature off the fixed velocity set next. The empty-path branch above
    // and EndJetPack turn it on again.
    m_GravityFactor = 0.0f;
    SetVelocity(vx, vy, 0.0f);
    // Fades the wobble near the end of the path: 1, 0.8, 0.64 and so on while fewer than three
    // points remain.
    m_HoverWobble = planner->GetCommandCount() < 3 ? 0.8f * m_HoverWobble : 1.0f;
    if (const CollisionRecord* record = GetCollisionRecord()) {
      // The sweep gets a lowered copy, so the creature's own collision box stays where it is.
      CollisionRecord lowered = *record;
      lowered.worldPos.y -= 2.5f;
      SweepCrates(lowered, {vx, vy, 0.0f});
    }
    return;
  }
}

// --- The parachute ---------------------------------------------------------------------------------

void Vunk::UpdateParachuteInput() {
  if (HandleFire()) return;
  // Steering does not build up as the jet pack's thrust does: it is set afresh from the pad, and
  // letting go ends it on the same tick.
  m_ParachuteSteering[0] = m_ParachuteSteering[1] = m_ParachuteSteering[2] = 0.0f;
  const float s = GetClassParam(VunkClassMan::kParachuteMoveScale) * 0.79999995f;
  const uint32_t held = m_Pad.down;
  if (held & kPadLeft) {
    m_FlagsA |= kFlagMoved | kFlagActed;
    m_ParachuteSteering[0] = -s;
  } else if (held & kPadRight) {
    m_FlagsA |= kFlagMoved | kFlagActed;
    m_ParachuteSteering[0] = s;
  }
  if (held & kPadParachuteUp) {
    m_FlagsA |= kFlagMoved | kFlagActed;
    m_ParachuteSteering[1] = 0.3f;
  } else if (held & kPadParachuteDown) {
    // Besides its small push, a negative value makes UpdateParachute allow twice the falling
    // speed.
    m_ParachuteSteering[1] = -0.3f;
  }
  UseWeaponFromUtility(true);
}

void Vunk::OpenParachute() {
  m_GravityFactor = 0.1f;
  m_WindFactor = 0.1f;
  // Opening takes away three quarters of the speed, and upward movement entirely: a vertical speed
  // of -40 becomes -10, while 8 becomes 0, so the parachute can't be used to gain height.
  SetVelocity(m_Velocity.x * 0.25f, std::min(0.0f, m_Velocity.y * 0.25f), m_Velocity.z * 0.25f);
  m_ParachuteSteering[0] = m_ParachuteSteering[1] = m_ParachuteSteering[2] = 0.0f;
  m_FallStartHeight = 0.0f;
  m_FlagsA &= ~(kFlagParachuteClosing | kFlagParachuteClosed);
  // The phantom gets the movement and the state, but spends no ammunition and shows or plays
  // nothing.
  if (!IsPhantom()) {
    if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->UseAmmo(m_Team, kWeaponParachute, 1);
    if (m_HeldMesh) {
      m_HeldMesh->LoadMesh(BaseMesh::kDefaultSceneBin);
      if (m_UtilityHeldAnims[0] >= 0) m_HeldMesh->PlayAnimation(m_UtilityHeldAnims[0], false, 1.0f, 0.0f);
      AttachHands(m_HeldMesh->GetMeshInstance());
    }
    DropHeldPose();
    PlayBodyAnimation(kAnimFireParachuteStart, false, 1.0f);
    if (HudMan* hud = HudMan::GetInstance()) hud->ShowElement(kHudUtilityButton);
    PlaySpeech(kSoundParachuteOpen, MiscBank(), true);
  }
  SetState(kStateParachute);
}

// With immediate the glide is over on return. Otherwise this just starts the closing animation,
// and the state stays kStateParachute until UpdateParachute sees the animation end. A phantom has
// no animation to wait for and takes the immediate way.
void Vunk::CloseParachute(bool immediate) {
  if (HudMan* hud = HudMan::GetInstance()) hud->HideElement(kHudUtilityButton);
  m_GravityFactor = 1.0f;
  m_WindFactor = 0.0f;
  // The fall is counted from the height of closing, so the distance glided does not add to it.
  m_FallStartHeight = m_Position.y;
  if (immediate || IsPhantom()) {
    if (!IsPhantom()) {
      if (m_HeldMesh) m_HeldMesh->UnloadMesh();
      PlaySpeech(kSoundParachuteClose, MiscBank(), true);
    }
    SetState(IsStanding() ? kStateIdle : kStateAirborne);
    const WeaponMan* weapons = WeaponMan::GetInstance();
    // With no parachute left to use, the utility is put away; otherwise it stays chosen for
    // another opening.
    if (!weapons || !weapons->CanUseWeapon(kWeaponParachute)) PutAwayUtility(kWeaponNone);
  } else {
    PlayBodyAnimation(kAnimFireParachuteEnd, false, 1.0f);
    if (m_HeldMesh && m_UtilityHeldAnims[1] >= 0) m_HeldMesh->PlayAnimation(m_UtilityHeldAnims[1], false, 1.0f, 0.0f);
    m_FlagsA |= kFlagParachuteClosing;
    PlaySpeech(kSoundParachuteClose, MiscBank(), true);
  }
  m_FlagsA &= ~kFlagParachuteClosed;
}

void Vunk::UpdateParachute() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  if (m_FlagsA & kFlagParachuteClosing) {
    const int32_t close = m_UtilityHeldAnims[1];
    // While the closing animation runs, steering, wind and the landing test below are skipped. A
    // missing mesh or a different animation does not hold things up: the closing is then finished
    // at once.
    if (m_HeldMesh && close >= 0 && m_HeldMesh->GetCurrentAnimation() == close && m_HeldMesh->GetAnimationTimeLeft() > 0.0f)
      return;
    m_FlagsA &= ~kFlagParachuteClosing;
    if (m_HeldMesh) m_HeldMesh->UnloadMesh();
    DropHeldPose();
    StopBodyAnimation();
    const bool standing = SnapToGround(false, false, true);
    SetState(standing ? kStateIdle : kStateAirborne);
    const WeaponMan* weapons = WeaponMan::GetInstance();
    if (!weapons || !weapons->CanUseWeapon(kWeaponParachute)) PutAwayUtility(kWeaponNone);
    return;
  }
  SetAtRest(false);
  // The opening animation plays once; when no animation is current any more, the gliding loop
  // takes over.
  if (!IsPhantom() && m_HeldMesh && m_HeldMesh->GetCurrentAnimation() < 0) {
    if (m_UtilityHeldAnims[2] >= 0) m_HeldMesh->PlayAnimation(m_UtilityHeldAnims[2], true, 1.0f, 0.0f);
    PlayBodyAnimation(kAnimFireParachuteLoop, true, 1.0f);
  }
  const bool standing = SnapToGround(false, false, true);
  // An exactly unchanged position means that something holds the creature although SnapToGround
  // finds no ground. Without this test it could hang there with the parachute open.
  const bool stuck = m_Position.x == m_PreviousPosition.x && m_Position.y == m_PreviousPosition.y &&
                     m_Position.z == m_PreviousPosition.z;
  if (standing || IsAtRest() || stuck) {
    m_FlagsA |= kFlagStanding;
    m_FallStartHeight = 0.0f;
    CloseParachute(false);
    return;
  }
  const float* steer = m_ParachuteSteering;
  if (steer[0] * steer[0] + steer[1] * steer[1] + steer[2] * steer[2] > 1e-5f) ApplyImpulse({steer[0], steer[1], steer[2]});
  // At scale 1 the fall is held to about 3, or 6 when steering down. The excess is not cut off but
  // eased by 4 percent a tick: at a falling speed of 13 with limit 3 the upward impulse is 0.4.
  const float limit = GetClassParam(VunkClassMan::kParachuteFallScale) * (steer[1] < 0.0f ? 6.0f : 3.0f);
  if (-m_Velocity.y > limit) ApplyImpulse({0.0f, (-m_Velocity.y - limit) * 2.0f * 0.02f, 0.0f});
  // With no wind source set, the wind counts as zero. Otherwise its value is scaled by 15, so 0.5
  // gives a drift of 7.5.
  const float w = (s_Wind ? s_Wind() : 0.0f) * 150.0f * 0.1f;
  // Without sideways steering the creature is drawn to the wind's speed, 4 percent of the
  // difference a tick. Steering switches this off, and the wind then acts through the clamp alone.
  if (std::fabs(steer[0]) < 1e-5f && std::fabs(w - m_Velocity.x) > 1e-5f)
    ApplyImpulse({(w - m_Velocity.x) * 2.0f * 0.02f, 0.0f, 0.0f});
  // Steering can take the creature at most 12 from the wind's speed: with a drift of 7.5 the range
  // is -4.5 to 19.5.
  const float clamped = std::clamp(m_Velocity.x, w - 12.0f, w + 12.0f);
  if (clamped != m_Velocity.x) SetVelocity(clamped, m_Velocity.y, m_Velocity.z);
}

// --- The rope ----------------------------------------------------------------------------------------

void Vunk::ReleaseRope() {
  VunkMan* man = VunkMan::GetInstance();
  if (NinjaRope* rope = man ? man->GetActiveRope() : nullptr) rope->ReleaseRope();
  m_GravityFactor = 1.0f;
  AddCollisionFlags(CollisionRecord::kCollideLand);
  FaceByMotion(m_Velocity.x);
  // A rope let go before it hooked is not charged, because UpdateRopeAttachment takes the payment
  // on hooking and now finds nothing due.
  m_FlagsA &= ~kFlagRopeAmmoDue;
  // A creature that was not yet swinging keeps its state and animation, as when a shot rope
  // misses; the steps above apply to it all the same.
  if (m_State == kStateNinjaRope) {
    PlayBodyAnimation(kAnimFall3, true, 1.0f);
    m_FlagsA |= kFlagHeldPose;
    SetState(kStateUtilityFall);
    m_FallStartHeight = m_Position.y;
  }
}

// Follows a shot rope until it hooks or is gone. Either outcome clears kFlagRopeAttached, so the
// change of state, the charge and the sound happen once per shot. Until then the rope's free end
// is moved along with the creature.
void Vunk::UpdateRopeAttachment() {
  if (m_Utility != kWeaponRope || !(m_FlagsA & kFlagRopeAttached)) return;
  VunkMan* man = VunkMan::GetInstance();
  NinjaRope* rope = man ? man->GetActiveRope() : nullptr;
  const uint32_t state = rope ? rope->GetState() : NinjaRope::kStateNone;
  if (state == NinjaRope::kStateNone) {
    m_FlagsA &= ~kFlagRopeAttached;
    ReleaseRope();
  } else if (state == NinjaRope::kStateHooked) {
    // The rope carries the creature from here on, so gravity is turned off; ReleaseRope turns it
    // on again.
    m_FlagsA &= ~(kFlagRopeAttached | kFlagUtilityFallHit);
    m_GravityFactor = 0.0f;
    if (m_FlagsA & kFlagRopeAmmoDue) {
      // A rope simulated on the phantom costs the team nothing and counts in no statistics.
      if (!IsPhantom()) {
        if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->UseAmmo(m_Team, kWeaponRope, 1);
        if (StatsMan* stats = StatsMan::GetInstance()) stats->AddRopeUsed();
      }
      m_FlagsA &= ~kFlagRopeAmmoDue;
    }
    SetState(kStateNinjaRope);
    HolsterUtility();
    SelectFlyingWeapon();
    PlayBodyAnimation(kAnimSwingNinjarope, true, 1.0f);
    if (!IsPhantom()) PlaySpeech(kSoundRopeImpact, MiscBank(), true);
  } else {
    rope->SetFreeEnd(m_Position.x, m_Position.y + GetUtilityOffset() + 2.0f, false);
  }
}

void Vunk::UpdateRopeInput() {
  m_FlagsA |= kFlagMoved;
  if (HandleFire()) return;
  VunkMan* man = VunkMan::GetInstance();
  NinjaRope* rope = man ? man->GetActiveRope() : nullptr;
  int32_t control = -1;
  // One control is taken per tick, with down before up, left and right, and without the touch bit
  // none is read.
  const uint32_t held = m_Pad.down;
  if (held & kPadTouchInput) {
    if (held & kPadStickDown) control = 3;
    else if (held & kPadStickUp) control = 2;
    else if (held & kPadLeft) control = 0;
    else if (held & kPadRight) control = 1;
  }
  const void* hole = nullptr;
  // The flag is used up here, so it must be set again before the next call for the black hole to
  // go on counting. Without it the stored pointer is dropped and cannot outlive its use.
  if (m_FlagsB & kFlagBBlackHole) {
    hole = m_NearestBlackHole;
    m_FlagsB &= ~kFlagBBlackHole;
  } else {
    m_NearestBlackHole = nullptr;
  }
  if (control >= 0) {
    m_FlagsA |= kFlagActed;
    if (rope) rope->SetInput(control, static_cast<const BlackholeRound*>(hole), 0.5f);
  }
  if (!(m_FlagsA & kFlagActed) && rope) rope->SetLastInput(4);
  UseWeaponFromUtility(false);
}

// --- The drill and the short utilities' states ---------------------------------------------------------

void Vunk::StartDrill() {
  // Phase 2 is the drilling itself. The state is not set here, so it has to be in place before the
  // call, as EnterDrill does it.
  m_Phase = 2;
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->UseAmmo(m_Team, kWeaponPneumaticDrill, 1);
  const WeaponMan* weapons = WeaponMan::GetInstance();
  // Cards work on the tuned duration, or on 4000 without a weapon manager, and the deadline is
  // taken from the result; computed earlier, it would miss their changes.
  uint32_t duration = static_cast<uint32_t>(weapons ? weapons->GetTuning().iDrillDuration : 4000);
  ForEachCardInPlay([&](BaseCard& card) {
    if (card.IsTeamModReceiver(BaseCard::kAnyTeam)) card.ApplyExcavateDurationMod(duration);
  });
  m_Deadline = m_GameTime + duration;
  if (m_HeldMesh && m_UtilityHeldAnims[2] >= 0) m_HeldMesh->PlayAnimation(m_UtilityHeldAnims[2], true, 1.0f, 0.0f);
  DropHeldPose();
  PlayBodyAnimation(kAnimFireDrill, true, 1.0f);
  if (BaseParticleEffect* e = m_Effects[kEffectDrill].Get()) {
    e->SetPosition(m_Position);
    e->Start(true, false);
  }
  if (m_Sounds[kSoundDrill]) m_Sounds[kSoundDrill]->Play();
}

// Gravity is off and the creature at rest, so it stays in place while the turn is being skipped.
void Vunk::EnterSkipGo() {
  m_GravityFactor = 0.0f;
  SetAtRest(true);
  SetState(kStateSkipGo);
  if (m_Sounds[kSoundSkipGo]) m_Sounds[kSoundSkipGo]->Play();
}

// Stops the creature where it is, in the air too, and starts the sequence at phase 1 with no
// deadline pending from an earlier action.
void Vunk::EnterTeleport() {
  m_FlagsA |= kFlagShown;
  m_Deadline = 0;
  m_GravityFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetState(kStateTeleporting);
  m_Phase = 1;
}

void Vunk::EnterSurrender() {
  m_GravityFactor = 0.0f;
  SetAtRest(true);
  SetState(kStateSurrendering);
}

// Without startNow the drill is merely held ready in phase 1: no ammunition is spent and no
// deadline set until StartDrill runs.
void Vunk::EnterDrill(bool startNow) {
  m_GravityFactor = 1.0f;
  m_DrillTicks = 0;
  SetState(kStateDrilling);
  if (startNow)
    StartDrill();
  else
    m_Phase = 1;
}

void Vunk::EnterLightning() {
  m_GravityFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetState(kStateLightningStrike);
  m_Phase = 1;
}


// --- The girder ----------------------------------------------------------------------------------------

void Vunk::EnterPlacing(uint32_t kind) {
  m_GravityFactor = 0.0f;
  SetAtRest(true);
  SetState(kStatePlacingGirder);
  // The cursor starts 10 above the creature with no speed, so movement left from an earlier
  // placing can't carry it off.
  SetGirderCursor({m_Position.x, m_Position.y + 10.0f, m_Position.z});
  SetCursorValue(kCursorVel, 0.0f);
  SetCursorValue(kCursorVel + 1, 0.0f);
  m_GirderAngleStep = 0;
  m_GirderKind = kind;
  m_FlagsA &= ~kFlagRotateLatch;
  if (VunkMan* man = VunkMan::GetInstance()) man->ShowGirderPreview(GetGirderCursor(), m_GirderAngleStep);
  if (HudMan* hud = HudMan::GetInstance()) hud->ShowElement(kHudGirder);
}

// Moves the cursor by one of three inputs, then handles turning, then tests the place. The order
// matters: the test must see the new position and the new angle, and the turning depends on
// whether the drag moved the cursor.
void Vunk::UpdateGirderCursor() {
  const uint32_t held = m_Pad.down;
  const bool touch = (held & kPadTouchInput) != 0;
  XVector3 cursor = GetGirderCursor();
  float vel[2] = {CursorValue(kCursorVel), CursorValue(kCursorVel + 1)};
  if (held & kPadCursorDrag) {
    for (uint32_t axis = 0; axis < 2; ++axis) {
      float d = (PadByte(m_Pad, 28 + axis) + 127.0f) / 256.0f - PadByte(m_Pad, 35 + axis) / 127.0f;
      if (std::fabs(d) > 0.1f) {
        // The dead zone is subtracted, so movement starts from zero without a jump. A deflection
        // of 0.3 leaves 0.2, which gives a step of 0.75 on the first tick, 1.125 on the second and
        // then nears 1.5.
        d -= 0.1f * Sign(d);
        m_FlagsA |= kFlagActed;
        vel[axis] = d * 7.5f * 0.5f + vel[axis] * 0.5f;
        (axis == 0 ? cursor.x : cursor.y) += vel[axis];
        // Marks the drag as a movement, so that letting go of it does not turn the girder.
        m_PlacementFlag = 0;
      } else {
        vel[axis] = 0.0f;
      }
    }
  } else if (!touch && (m_Pad.released & kPadPointerRelease) &&
             (!RawInputTranslator::GetInstance() || RawInputTranslator::GetInstance()->GetActiveTouchCount() == 0)) {
    // The pointer's position: two bytes of the pad each make the top of a float.
    const auto pointer = [&](uint32_t high, uint32_t next) {
      // The lower half of the float is zero, which leaves a coarse number: the bytes 0x43 and 0x96
      // make 300, and the next value above is 302.
      const uint32_t bits = static_cast<uint32_t>(m_Pad.analogue[high - 24]) << 24 |
                            static_cast<uint32_t>(m_Pad.analogue[next - 24]) << 16;
      return std::bit_cast<float>(bits);
    };
    const float px = pointer(30, 26), py = pointer(31, 27);
    vel[0] = vel[1] = 0.0f;
    if (std::isfinite(px) && std::isfinite(py)) {  // bytes that make no number are ignored
      cursor.x = px;
      cursor.y = py;
    }
  } else if (touch) {
    if (held & (kPadLeft | kPadRight)) {
      m_FlagsA |= kFlagActed;
      // The direction comes from the sign of the pad byte, not from which of the two bits is set.
      // At 127 the step is 0.75 at first and nears 1.5.
      vel[0] = PadByte(m_Pad, 37) / 127.0f * 0.75f + vel[0] * 0.5f;
      cursor.x += vel[0];
    } else {
      vel[0] = 0.0f;
    }
    if (held & (kPadStickDown | kPadStickUp)) {
      m_FlagsA |= kFlagActed;
      vel[1] = PadByte(m_Pad, 38) / 127.0f * 0.75f + vel[1] * 0.5f;
      cursor.y += vel[1];
    } else {
      vel[1] = 0.0f;
    }
  }
  SetCursorValue(kCursorVel, vel[0]);
  SetCursorValue(kCursorVel + 1, vel[1]);

  const bool drag = (held & kPadCursorDrag) != 0;
  const bool utilityFire = (held & kPadUtilityFire) != 0;
  // Tells a tap from a drag. The start of a drag sets the latch and m_PlacementFlag, later
  // movement clears m_PlacementFlag, and the release turns the girder if it is still set. Utility
  // fire sets both while held, so it also turns on release.
  if (((m_FlagsA & kFlagRotateLatch) != 0) != drag || utilityFire) {
    if (drag || utilityFire) {
      m_PlacementFlag = 1;
      m_FlagsA |= kFlagRotateLatch | kFlagActed;
    } else {
      m_FlagsA &= ~kFlagRotateLatch;
      // Eight angles in a circle: after step 7 comes 0.
      if (m_PlacementFlag) m_GirderAngleStep = (m_GirderAngleStep + 1) & 7;
    }
  }

  bool valid = false;
  const CommonGameData* data = CommonGameData::GetInstance();
  float fx = cursor.x, fy = cursor.y;
  // The first call may shift the point, and the cursor takes the shifted place. The second call
  // checks that this place holds by itself; its own shift is discarded. If the first fails, the
  // cursor stays where the player put it and the place is invalid.
  if (data && data->CanPlaceGirder(m_GirderAngleStep, &fx, &fy, cursor.x, cursor.y)) {
    cursor.x = fx;
    cursor.y = fy;
    float gx = fx, gy = fy;
    // The reach is measured from the shifted place and the limit itself still counts: offsets of
    // 48 and 64 give 2304 + 4096 = 6400, which is allowed.
    const float dx = fx - m_Position.x, dy = fy - m_Position.y, dz = cursor.z - m_Position.z;
    valid = data->CanPlaceGirder(m_GirderAngleStep, &gx, &gy, fx, fy) && dx * dx + dy * dy + dz * dz <= kGirderReachSquared;
  }
  SetGirderCursor(cursor);
  m_FlagsA = valid ? (m_FlagsA | kFlagPlacementValid) : (m_FlagsA & ~kFlagPlacementValid);
}

// --- The lightning strike's hits -------------------------------------------------------------------------

void Vunk::StrikeEntity(CollidableEntity* entity) {
  if (!entity) return;
  switch (entity->GetCollisionType()) {
    case CollisionRecord::kTypeVunk:
      // Negative damage heals, so a creature that is struck gains 30 health.
      entity->AddPendingDamage(-30);
      break;
    case CollisionRecord::kTypeCrate:
    case CollisionRecord::kTypeBarrel:
      entity->AddPendingDamage(100);
      break;
    case CollisionRecord::kTypeGravestone:
      ReviveAtGrave(entity->GetPosition());
      break;
    case CollisionRecord::kTypeElectromagnet:
      // The type number selects the case, but the cast decides: an entity of another class is left
      // alone.
      if (ElectromagnetRound* magnet = dynamic_cast<ElectromagnetRound*>(entity)) magnet->Recharge();
      break;
    case CollisionRecord::kTypeSentryGun:
      // A gun of another team is taken over.
      if (SentryGun* gun = dynamic_cast<SentryGun*>(entity); gun && gun->GetTeam() != static_cast<int32_t>(m_Team))
        gun->SetTeam(static_cast<int32_t>(m_Team), false);
      break;
    default:
      // Mines (triggered) answer with their own class.
      break;
  }
}

// The dead creature whose gravestone stands at the point comes back, when its team still has
// health, with 30 health.
void Vunk::ReviveAtGrave(const XVector3& at) {
  VunkMan* man = VunkMan::GetInstance();
  if (!man) return;
  for (uint32_t i = 0; i < man->GetNumVunks(); ++i) {
    Vunk* dead = man->GetVunk(i);
    Gravestone* grave = dead ? dead->GetGravestone() : nullptr;
    // Creatures still in play are passed over, as are those without a gravestone.
    if (!grave || dead->IsInPlay()) continue;
    const XVector3 stands = grave->GetPosition();
    // The grave is recognised by its place, with a tolerance of 0.001 in x and y; depth is not
    // compared. The first match ends the search, so one strike on a grave brings back one
    // creature.
    if (std::fabs(stands.x - at.x) > 1e-3f || std::fabs(stands.y - at.y) > 1e-3f) continue;
    // The dead creature is not in play and so adds nothing to the sum. A team whose remaining
    // members are at zero gets nobody back.
    int32_t teamHealth = 0;
    for (uint32_t j = 0; j < man->GetNumVunks(); ++j)
      if (const Vunk* v = man->GetVunk(j); v && v->IsInPlay() && v->GetTeam() == dead->GetTeam())
        teamHealth += v->m_Health;
    if (teamHealth <= 0) return;
    grave->Hide();
    dead->SetInPlay(true);
    dead->SetPosition(true, stands.x, stands.y);
    // Health is cleared first so that the 30 given as negative damage is the whole amount, with no
    // remainder from before its death.
    dead->m_Health = 0;
    dead->AddPendingDamage(-30);
    dead->EndTurnHoldings();
    dead->SetState(kStateIdle);
    dead->SetCollisionFlags(kCollideAll);
    // Comes last because it needs the new position and the collision flags to set the creature on
    // the ground.
    dead->SnapToGround(false, false, true);
    return;
  }
}
