// What the creature on turn carries and does with the pad: the choice of a weapon or utility,
// the body's and the held mesh's animations for it, drawing and putting it away, the pad input
// of every state, the aim, the fire button, and the think bubble of a waiting creature.
#include <algorithm>
#include <cmath>

#include "VunksVUD/AI/AIPadPresses.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/NinjaRope.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XBase/XRandom.h"
#include "Xrm/XMeshInstance.h"

namespace {

// Degrees the aim moves a tick.
constexpr float kAimStep = 2.775f;
// HolsterUtility treats the two HUD elements differently: the display is hidden on every call for
// a creature that is not a phantom, the marker only when something was really drawn.
constexpr uint32_t kHudAimMarker = 5;
constexpr uint32_t kHudAimDisplay = 6;
// The thought a waiting creature shows is one of the first 15.
constexpr uint32_t kRandomThoughts = 15;

// The held mesh of a utility with its animations (held: draw, hold or aim, a third; body:
// draw, hold).
struct UtilityLook {
  // An empty name means the mesh depends on the creature: SetUtilityMesh picks it by class for the
  // girder and by country for the surrender flag.
  const char* mesh;
  const char* held[3];
  const char* body[2];
};
// The looks are static, so the returned pointer stays valid. An id without a look gives null, and
// each caller tests for that before it changes anything.
const UtilityLook* FindUtilityLook(int32_t id) {
  static constexpr UtilityLook kRope{"NinjaropeHeld", {"DrawNinjarope", "AimNinjarope", ""}, {"DrawNinjarope", ""}};
  static constexpr UtilityLook kGirder{"", {"DrawGirder", "HoldGirder", ""}, {"DrawGirder", "HoldGirder"}};
  static constexpr UtilityLook kJetPack{"Jetpack", {"FireJetpack", "TurnJetpack", "Afterburn"}, {"", ""}};
  static constexpr UtilityLook kTeleport{"TeleporterHeld", {"DrawTeleport", "HoldTeleport", ""}, {"DrawTeleport", "HoldTeleport"}};
  static constexpr UtilityLook kParachute{
      "Parachute", {"FireParachuteStart", "FireParachuteEnd", "FireParachuteLoop"}, {"", ""}};
  static constexpr UtilityLook kSkipGo{"SkipGoHeld", {"DrawSkipGo", "HoldSkipGo", ""}, {"DrawSkipGo", "HoldSkipGo"}};
  static constexpr UtilityLook kSurrender{
      "", {"DrawSurrender", "HoldSurrender", "FireSurrender"}, {"DrawSurrender", "HoldSurrender"}};
  static constexpr UtilityLook kDrill{"PneumaticDrillHeld", {"DrawDrill", "HoldDrill", "FireDrill"}, {"DrawDrill", "HoldDrill"}};
  static constexpr UtilityLook kLightning{
      "LightningHeld", {"DrawLightning", "HoldLightning", ""}, {"DrawTeleport", "HoldTeleport"}};
  switch (id) {
    case kWeaponRope: return &kRope;
    case kWeaponGirder:
    case kWeaponBridgeKit: return &kGirder;
    case kWeaponJetPack: return &kJetPack;
    case kWeaponTeleport:
    case kWeaponEmergencyTeleport: return &kTeleport;
    case kWeaponParachute: return &kParachute;
    case kWeaponSkipGo: return &kSkipGo;
    case kWeaponSurrender: return &kSurrender;
    case kWeaponPneumaticDrill: return &kDrill;
    case kWeaponLightningStrike: return &kLightning;
    default: return nullptr;
  }
}

// Indexed by m_Class; a class of 4 or more takes the first mesh.
constexpr const char* kGirderMeshes[4] = {"Girder_SD", "Girder_SC", "Girder_SI", "Girder_HV"};
// The position in the list is the country number, so the order must not change. Entry 0 is also
// the fallback for a country outside the list.
constexpr const char* kSurrenderMeshes[] = {
    "SurrenderHeld",    "SurrenderBritish", "SurrenderAmerican", "SurrenderGerman",  "SurrenderRussian",
    "SurrenderAustralian", "SurrenderFrench", "SurrenderCanadian", "SurrenderItalian", "SurrenderMexican",
    "SurrenderDutch",   "SurrenderBrazilian", "SurrenderSwiss",  "SurrenderSwedish", "SurrenderNorwegian",
    "SurrenderDanish",  "SurrenderAustrian", "SurrenderSpanish", "SurrenderBelgian", "SurrenderTurkish",
    "SurrenderChinese"};
// Counted from the list, which has 21 entries now: country 20 is the last with its own mesh, and
// 21 falls back to entry 0.
constexpr uint32_t kNumCountries = sizeof(kSurrenderMeshes) / sizeof(kSurrenderMeshes[0]);

// Gives -1 for a missing mesh or an empty name, so the "" entries of the looks become clip numbers
// that the callers' tests for >= 0 skip.
int32_t Find(const BaseMesh* mesh, const char* name) { return mesh && *name ? mesh->FindAnimation(name) : -1; }

// The body clip the rope is held in while it is aimed.
constexpr const char* kRopeHoldAnim = "AimNinjarope";

}  // namespace

// Slots 0 and 1 come from the table; slot 2 exists only for the rope, whose aiming clip is kept
// outside it. Everything else gives an empty string, never null.
const char* Vunk::GetUtilityBodyAnimName(int32_t weapon, uint32_t slot) {
  const UtilityLook* look = FindUtilityLook(weapon);
  if (!look) return "";
  if (slot < 2) return look->body[slot];
  return slot == 2 && weapon == kWeaponRope ? kRopeHoldAnim : "";
}

// --- Choosing ---------------------------------------------------------------------------------------

bool Vunk::SelectWeapon(int32_t id) {
  // The fall damage is settled before the selection can change the state, and so even when the
  // weapon is then refused.
  if (m_State == kStateHurt) ApplyFallDamage();
  // Clearing the selection also returns false, so a false result does not mean that nothing
  // changed. The old weapon is saved before SetWeapon overwrites it.
  if (id == kWeaponNone) {
    m_PreviousWeapon = m_Weapon;
    m_LastWeapon = kWeaponNone;
    SetWeapon(kWeaponNone);
    return false;
  }
  WeaponMan* weapons = WeaponMan::GetInstance();
  if (!weapons || !weapons->CanUseWeapon(id)) return false;
  // PutAwayUtility stands first in the condition because it must run for each accepted id. It
  // returns false when the flown utility stays in use, and then m_LastWeapon is not set here: the
  // branches below settle it.
  if (PutAwayUtility(id) && !WeaponHasFlag(id, kWeaponFlagNotRemembered)) m_LastWeapon = id;
  // Ids below kWeaponRope are handled as weapons, those from it upwards as utilities, so the split
  // rests on the order of the ids.
  if (id < kWeaponRope) {
    m_PreviousWeapon = m_Weapon;
    // Only a change of weapon puts the fuse back to 3. Choosing the same weapon again, as
    // FireWeapon can do, keeps the fuse the player has set.
    if (id != m_Weapon) {
      m_FuseSetting = 3;
      weapons->SetPlayerFuse(3);
    }
    SetWeapon(id);
    // The aim snaps to the nearest multiple of 45, since UpdateAim then moves it in steps of 45:
    // 50 becomes 45 and 70 becomes 90.
    if (id == kWeaponKamikaze) m_Aim = std::round(m_Aim / 45.0f) * 45.0f;
    weapons->SelectWeapon(id, m_Class);
    if (m_FlagsA & kFlagReselectWeapon) DrawUtility();
    if (WeaponHasFlag(id, kWeaponFlagTargeted))
      SetState(kStateChoosingTarget);
    else if (m_Utility == kWeaponRope || m_Utility == kWeaponJetPack || m_Utility == kWeaponParachute)
      m_LastWeapon = m_Utility;  // the weapon is carried on the utility, whose state goes on
    else
      SetState(kStateIdle);
    return true;
  }

  HolsterUtility();
  // Read after PutAwayUtility, which may have ended the flight. If the creature still flies, the
  // new utility is used from the air and the flown one keeps its mesh and clips.
  const bool flying = m_State == kStateJetPack || m_State == kStateNinjaRope || m_State == kStateParachute;
  if (!flying) SetUtilityMesh(id);
  // Comes after HolsterUtility, which may still need the held weapon in order to hide it.
  weapons->ClearHeldWeapon();
  switch (id) {
    case kWeaponRope:
      if (m_FlagsA & kFlagReselectWeapon) DrawUtility();
      SetState(kStateIdle);
      break;
    case kWeaponGirder:
      EnterPlacing(1);
      break;
    case kWeaponBridgeKit:
      EnterPlacing(5);
      break;
    case kWeaponTeleport:
      EnterTeleport();
      break;
    case kWeaponParachute:
    case kWeaponPneumaticDrill:
      if (flying) {
        // Opened or started from the fire input of the utility flown now.
        m_LastWeapon = id;
        m_Weapon = kWeaponNone;
      } else if (id == kWeaponParachute) {
        SetState(kStateIdle);
      } else {
        if (m_FlagsA & kFlagReselectWeapon) DrawUtility();
        EnterDrill(false);
      }
      break;
    case kWeaponSkipGo:
      EnterSkipGo();
      break;
    case kWeaponSurrender:
      EnterSurrender();
      break;
    case kWeaponLightningStrike:
      EnterLightning();
      break;
    default:  // jet pack, emergency teleport
      SetState(kStateIdle);
      break;
  }
  return true;
}

// While a utility is flown only the id changes, because the mesh and the clips still belong to
// that utility. Otherwise the utility is dropped and the body is prepared for the new weapon.
void Vunk::SetWeapon(int32_t id) {
  m_Weapon = id;
  if (IsUtilityActive()) return;
  m_Utility = kWeaponNone;
  ReleaseHeldMesh();
  // The old weapon's clips have to be compared here, before LookUpWeaponAnims overwrites their
  // numbers; afterwards its pose could no longer be recognised and stopped.
  if (IsBodyPlayingClip(m_WeaponAnims[kWeaponAnimDraw]) || IsBodyPlayingClip(m_WeaponAnims[kWeaponAnimHold]) ||
      IsBodyPlayingClip(m_WeaponAnims[kWeaponAnimAim]))
    StopHeldPose();
  LookUpWeaponAnims(id);
  if (m_WeaponAnims[kWeaponAnimDraw] >= 0 && IsBodyIdle()) PlayBodyClip(m_WeaponAnims[kWeaponAnimDraw], false, 1.0f, 0.0f);
  // With the flag cleared, the next DrawUtility does its work instead of returning at once.
  m_FlagsA &= ~kFlagUtilityDrawn;
}

void Vunk::LookUpWeaponAnims(int32_t id) {
  // Cleared first, so that an early return for missing data leaves no clip numbers of the previous
  // weapon behind.
  for (int32_t& a : m_WeaponAnims) a = -1;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const WeaponData* params = weapons ? weapons->GetWeaponParams(id, m_Class) : nullptr;
  if (!params || !m_BodyMesh) return;
  const WeaponData::WeaponResourcesData_t& r = params->Resources;
  m_WeaponAnims[kWeaponAnimDraw] = Find(m_BodyMesh.Get(), r.sDrawAnim.c_str());
  // A weapon gets either a hold clip or an aim clip, never both. UpdateWeaponAim relies on this:
  // it poses the hold clip by the aim and plays the aim clip only when there is no hold clip.
  if (!r.sHoldAnim.IsEmpty())
    m_WeaponAnims[kWeaponAnimHold] = Find(m_BodyMesh.Get(), r.sHoldAnim.c_str());
  else
    m_WeaponAnims[kWeaponAnimAim] = Find(m_BodyMesh.Get(), r.sAimAnim.c_str());
  m_WeaponAnims[kWeaponAnimFire] = Find(m_BodyMesh.Get(), r.sFireAnim.c_str());
}

// The held clips are searched in the held mesh itself, so SetUtilityMesh loads the mesh before it
// calls this.
void Vunk::LookUpUtilityAnims(int32_t id) {
  const UtilityLook* look = FindUtilityLook(id);
  if (!look) return;
  for (uint32_t i = 0; i < 3; ++i) m_UtilityHeldAnims[i] = Find(m_HeldMesh.Get(), look->held[i]);
  for (uint32_t i = 0; i < 2; ++i) m_UtilityBodyAnims[i] = Find(m_BodyMesh.Get(), look->body[i]);
  // The rope's aiming clip takes the place of the weapon's hold clip, because UpdateWeaponAim
  // poses the body through that entry.
  if (id == kWeaponRope) m_WeaponAnims[kWeaponAnimHold] = Find(m_BodyMesh.Get(), kRopeHoldAnim);
}

void Vunk::SetUtilityMesh(int32_t id) {
  const UtilityLook* look = FindUtilityLook(id);
  if (!look) return;
  // Set before the test of the held mesh, so the utility counts as chosen even when there is no
  // mesh to show.
  m_Utility = id;
  ReleaseHeldMesh();
  if (!m_HeldMesh) return;
  const char* name = look->mesh;
  if (id == kWeaponGirder || id == kWeaponBridgeKit) name = kGirderMeshes[m_Class < 4 ? m_Class : 0];
  if (id == kWeaponSurrender) name = GetSurrenderMeshName();
  m_HeldMesh->SetMeshName(name);
  m_HeldMesh->LoadMesh(BaseMesh::kDefaultSceneBin);
  // Must run while the mesh is loaded. The jet pack and the parachute are unloaded again just
  // below, but their clip numbers remain in m_UtilityHeldAnims.
  LookUpUtilityAnims(id);
  if (id == kWeaponJetPack || id == kWeaponParachute) {
    // Shown only once the utility is flown.
    m_HeldMesh->UnloadMesh();
    if (id == kWeaponParachute) m_FlagsA &= ~kFlagReselectWeapon;
  } else {
    if (m_UtilityHeldAnims[0] >= 0) m_HeldMesh->PlayAnimation(m_UtilityHeldAnims[0], false, 1.0f, 0.0f);
    PlayBodyClip(m_UtilityBodyAnims[0], false, 1.0f, 0.0f);
  }
  AttachHands(m_HeldMesh->GetMeshInstance());
}

// The held mesh has hands of its own, so both hand nodes are coloured like the creature's skin,
// with the poisoned state taken into account. Without a VunkMan, skin colour 0 is used.
void Vunk::AttachHands(XMeshInstance* mesh) {
  if (!mesh) return;
  const VunkMan* man = VunkMan::GetInstance();
  const uint32_t skin =
      VunkMan::GetSkinColour(man ? man->GetSkinColourIndex(this) : 0, (m_FlagsB & kFlagBPoisoned) != 0);
  for (const char* node : {"Hand1", "Hand2"}) mesh->SetNodeColour(mesh->FindPaperClipNode(node), skin);
}

const char* Vunk::GetSurrenderMeshName() const {
  uint32_t country = 0;
  // In an asynchronous match the country comes from the creature's team data; otherwise it is the
  // one CommonGameData reports for the player. Missing data leaves country 0.
  if (IsAsyncMatchRunning()) {
    const CommonGameData* data = CommonGameData::GetInstance();
    const GameData* game = data ? data->GetGameData() : nullptr;
    const TeamData* team = game ? DataElement<TeamData>(game->m_Team, m_Team) : nullptr;
    country = team ? team->GetAffiliation() : 0;
  } else if (const CommonGameData* data = CommonGameData::GetInstance()) {
    country = data->GetPlayerCountry(false);
  }
  return country < kNumCountries ? kSurrenderMeshes[country] : kSurrenderMeshes[0];
}

// Utility and state must agree: a rope that is held but not swung on is not active, so SetWeapon
// may replace it.
bool Vunk::IsUtilityActive() const {
  return (m_Utility == kWeaponRope && m_State == kStateNinjaRope) ||
         (m_Utility == kWeaponJetPack && m_State == kStateJetPack) ||
         (m_Utility == kWeaponParachute && m_State == kStateParachute);
}

// --- Drawing and putting away ------------------------------------------------------------------------

void Vunk::DrawUtility() {
  if (m_FlagsA & kFlagUtilityDrawn) return;
  if (m_Utility == kWeaponPneumaticDrill || m_Utility == kWeaponRope) {
    // Set before the phantom test, so a phantom counts as having drawn although it shows and plays
    // nothing.
    m_FlagsA |= kFlagUtilityDrawn;
    if (IsPhantom() || (m_Utility == kWeaponRope && m_State == kStateNinjaRope)) return;
    if (IsBodyIdle()) PlayBodyClip(m_UtilityBodyAnims[0], false, 1.0f, 0.0f);
    if (m_HeldMesh) {
      if (XMeshInstance* i = m_HeldMesh->GetMeshInstance()) i->SetVisible(true);
      if (m_UtilityHeldAnims[0] >= 0) m_HeldMesh->PlayAnimation(m_UtilityHeldAnims[0], false, 1.0f, 0.0f);
    }
    if (m_Utility == kWeaponRope) {
      // 1.0 is the blend of a level aim, (0 + 90) / 90, so the pose starts there and
      // UpdateWeaponAim moves it on towards the real aim.
      m_RopeAimBlend = 1.0f;
      if (HudMan* hud = HudMan::GetInstance()) hud->ShowElement(kHudAimDisplay);
    }
    return;
  }
  Weapon* weapon = HeldWeapon();
  // With no weapon held, or in flight, nothing is drawn, and the flag is cleared so that a later
  // call can try again.
  if (!weapon || m_State == kStateJetPack || m_State == kStateNinjaRope || m_State == kStateParachute) {
    m_FlagsA &= ~kFlagUtilityDrawn;
    return;
  }
  m_FlagsA |= kFlagUtilityDrawn;
  if (IsPhantom()) return;
  weapon->Show();
  if (IsBodyIdle()) PlayBodyClip(m_WeaponAnims[kWeaponAnimDraw], false, 1.0f, 0.0f);
}

void Vunk::HolsterUtility() {
  HudMan* hud = IsPhantom() ? nullptr : HudMan::GetInstance();
  if (hud) hud->HideElement(kHudAimDisplay);
  if (!(m_FlagsA & kFlagUtilityDrawn)) return;
  m_FlagsA &= ~kFlagUtilityDrawn;
  if (IsPhantom()) return;
  if (m_Utility == kWeaponRope || m_Utility == kWeaponPneumaticDrill) {
    if (m_HeldMesh) {
      m_HeldMesh->StopAnimation(false);
      if (XMeshInstance* i = m_HeldMesh->GetMeshInstance()) i->SetVisible(false);
    }
  } else if (Weapon* weapon = HeldWeapon()) {
    weapon->Hide();
  }
  // The body is stopped only if it plays one of the holding clips, so another clip, such as a
  // walk, goes on undisturbed.
  for (int32_t clip : {m_WeaponAnims[kWeaponAnimHold], m_WeaponAnims[kWeaponAnimAim], m_WeaponAnims[kWeaponAnimDraw],
                       m_UtilityBodyAnims[0], m_UtilityBodyAnims[1]}) {
    if (!IsBodyPlayingClip(clip)) continue;
    StopHeldPose();
    break;
  }
  if (hud) hud->HideElement(kHudAimMarker);
}

// Ends what the current state is doing so that newId can be used. The result is false only when
// the creature is on a jet pack, rope or parachute from which newId may be used; that utility then
// goes on.
bool Vunk::PutAwayUtility(int32_t newId) {
  const auto keepsFor = [&](uint32_t context) { return WeaponHasContextFlag(newId, context); };
  bool result = true;
  switch (m_State) {
    case kStateTeleporting:
    case kStateTeleporting2: EndTeleport(); break;
    case kStateSurrendering: EndUtilityToIdle(); break;
    case kStateLightningStrike: EndLightningStrike(); break;
    case kStateSkipGo: EndUtilityTurn(); break;
    case kStatePlacingGirder: FinishPlacing(); break;
    case kStateDrilling: StopDrill(); break;
    case kStateJetPack:
      if (keepsFor(kWeaponContextJetPack))
        result = false;
      else
        EndJetPack();
      break;
    case kStateNinjaRope:
      if (keepsFor(kWeaponContextRope))
        result = false;
      else
        ReleaseRope();
      break;
    case kStateParachute:
      if (keepsFor(kWeaponContextParachute))
        result = false;
      else
        CloseParachute(true);
      break;
    default:
      break;
  }
  // When the utility stays, m_Utility must stay too: SelectWeapon reads it to see what the new
  // weapon is carried on.
  if (result) {
    m_Utility = kWeaponNone;
    ReleaseHeldMesh();
  }
  if (m_FlagsA & kFlagRopeAttached) {
    m_FlagsA &= ~kFlagRopeAttached;
    VunkMan* man = VunkMan::GetInstance();
    if (NinjaRope* rope = man ? man->GetActiveRope() : nullptr) rope->ReleaseRope();
  }
  return result;
}

void Vunk::EndTurnHoldings() {
  PutAwayUtility(kWeaponNone);
  HolsterUtility();
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->ClearWeaponInUse();
  PadState::Clear(m_Pad);
  StopHeldPose();
  if (m_Effects[kEffectBlastedTrail]) m_Effects[kEffectBlastedTrail]->Stop(false, false);
  // A creature that has surrendered keeps its held mesh beyond the end of its turn.
  if (m_HeldMesh && !(m_FlagsA & kFlagSurrendered)) m_HeldMesh->UnloadMesh();
  if (VunkMan* man = VunkMan::GetInstance())
    if (BaseMesh* plunger = man->GetDeathPlunger()) plunger->UnloadMesh();
  m_FlagsA &= ~(kFlagBlastedTrail | kFlagEndTurn | kFlagThinkBubble | kFlagPlacementDone);
  m_SlideTicks = 0;
  m_FlagsB &= ~kFlagBReserved;
}

// --- The pad input of the states -----------------------------------------------------------------

bool Vunk::Movement() {
  if (m_PendingDamage > 0 && (m_FlagsA & kFlagEndTurn)) return false;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  if (weapons && weapons->IsSuperSheepFlying()) return false;
  if (TryWalk()) return true;
  TryJump();
  return false;
}

void Vunk::HandleInput() {
  // True only in the tick the button goes down, since kFlagFireHeld still holds the state of the
  // tick before. The flag is brought up to date at the end of this method; done earlier, neither
  // this test nor HandleFire would see a change.
  const bool firePressed = (m_Pad.down & kPadFire) && !(m_FlagsA & kFlagFireHeld);
  switch (m_State) {
    case kStateIdle:
      if (!Movement()) {
        UpdateAim();
        HandleFire();
      }
      break;
    case kStateWalking:
      UpdateWalk();
      break;
    case kStateChoosingTarget: {
      const WeaponMan* weapons = WeaponMan::GetInstance();
      bool walked = false;
      // While a target is being chosen the creature may walk or jump only if a weapon is already
      // in use.
      if (weapons && weapons->IsWeaponInUse()) {
        walked = TryWalk();
        if (!walked) TryJump();
      }
      if (!walked) {
        UpdateAim();
        HandleFire();
      }
      break;
    }
    case kStateJumping:
      UpdateJumpInput();
      break;
    case kStateAirborne:
      // In the air the fire button works only for a rope or parachute, and only while the fall is
      // not being tracked.
      if ((m_Utility == kWeaponRope || m_Utility == kWeaponParachute) && !(m_FlagsA & kFlagFallTracked)) HandleFire();
      break;
    case kStateBlowTorch:
      UpdateAim();
      if (firePressed) GoIdle();
      break;
    case kStateSkipGo:
    case kStateSurrendering:
      Movement();
      break;
    case kStateUsingWeapon: {
      const Weapon* weapon = HeldWeapon();
      // Once the weapon is in use the aim can be changed only while it charges, or with the Uzi
      // and the pipe bomb in any of their states.
      if (weapon && (weapon->GetState() == Weapon::kStateCharging || weapon->GetId() == kWeaponUzi || weapon->GetId() == kWeaponPipeBomb))
        UpdateAim();
      HandleFire();
      break;
    }
    case kStateJetPack:
      UpdateJetPackInput();
      break;
    case kStateNinjaRope:
      UpdateRopeInput();
      break;
    case kStatePlacingGirder:
      UpdateGirderCursor();
      break;
    case kStateParachute:
      UpdateParachuteInput();
      break;
    case kStateUtilityFall:
      HandleFire();
      break;
    case kStateDrilling:
      if (m_Phase == 1) Movement();
      HandleFire();
      break;
    default:
      break;
  }
  if (m_Pad.down & kPadFire)
    m_FlagsA |= kFlagFireHeld;
  else
    m_FlagsA &= ~kFlagFireHeld;
}

// --- Aim and fire -------------------------------------------------------------------------------------

void Vunk::EndAiming() {
  m_AimingByTouch = 0;
  // Brings the target into line with the aim, as the two can drift apart while only m_Aim is
  // limited or smoothed.
  m_AimTarget = m_Aim;
}

void Vunk::UpdateAim() {
  if (m_State == kStateJetPack || m_State == kStateNinjaRope || m_State == kStatePlacingGirder) return;
  float d = kAimStep;
  if (m_Weapon == kWeaponKamikaze && m_Utility != kWeaponRope) {
    // The kamikaze turns in steps of 45 degrees, which the shown aim catches up with first.
    if (std::fabs(m_ShownAim - m_Aim) >= kAimStep) {
      // No input is read until the shown aim has caught up. From 0 to 45 it takes 16 steps to
      // reach 44.4; the remaining 0.6 is less than a step, so the next tick snaps to 45 and reads
      // the pad again.
      m_ShownAim += m_ShownAim < m_Aim ? kAimStep : -kAimStep;
      return;
    }
    d = 45.0f;
  }
  m_ShownAim = m_Aim;
  const bool standing = IsStanding();
  const uint32_t held = m_Pad.down;
  if ((held & kPadTouchAim) && standing) {
    // The difference of two pad values brought to a similar scale: 127 in byte 33 and 1 in byte 28
    // give 1.0 - 0.5 = 0.5.
    float x = PadByte(m_Pad, 33) / 127.0f - (PadByte(m_Pad, 28) + 127.0f) / 256.0f;
    const float y = PadByte(m_Pad, 34) / 127.0f - (PadByte(m_Pad, 29) + 127.0f) / 256.0f;
    // Mirrored when facing right, so one angle formula serves both directions.
    if (m_FacingRight) x = -x;
    const float angle = std::atan2(y, x) * -57.295776f;
    // Goes half of the way each tick, which smooths the touch: from 0 towards 40 the aim becomes
    // 20, 30, then 35.
    m_Aim = m_AimTarget = 0.5f * m_Aim + 0.5f * angle;
    m_FlagsA |= kFlagActed;
    m_AimingByTouch = 1;
  } else {
    m_AimingByTouch = 0;
  }
  if ((held & kPadAnalogueAim) && standing) {
    m_FlagsA |= kFlagActed;
    // The stick scales the step: 127 moves the aim by the full d, 64 by about half, 1.4 degrees of
    // 2.775.
    const float delta = PadByte(m_Pad, 38) / 127.0f * d;
    m_Aim = std::clamp(m_Aim + delta, -90.0f, 90.0f);
    m_AimTarget += delta;
    // The rope cannot be aimed below level, so both values are kept at 0 or more here.
    if (m_Utility == kWeaponRope) {
      m_Aim = std::max(m_Aim, 0.0f);
      m_AimTarget = std::clamp(m_AimTarget, 0.0f, 90.0f);
    }
  }
  bool up = (held & kPadAimUp) != 0, down = (held & kPadAimDown) != 0;
  // In a replay the shotgun and the Uzi also take the presses kept in AIPadPresses, in addition to
  // those of the pad.
  if (IsReplaying() && (m_Weapon == kWeaponShotgun || m_Weapon == kWeaponUzi)) {
    up = up || AIPadPresses::aimUp;
    down = down || AIPadPresses::aimDown;
  }
  if (standing && up) {
    m_FlagsA |= kFlagActed;
    // No limit is applied here; UpdateWeaponAim passes the angle to the weapon and reads back what
    // it accepted.
    m_Aim += d;
    m_AimTarget += d;
  }
  if (standing && down) {
    m_FlagsA |= kFlagActed;
    m_Aim -= d;
    m_AimTarget -= d;
  }
}

bool Vunk::HandleFire() {
  const bool held = (m_Pad.down & kPadFire) != 0;
  // Goes on only when the button has changed since the last tick, so both the press and the
  // release get through, while holding it does nothing more.
  if (held == ((m_FlagsA & kFlagFireHeld) != 0)) return false;
  if (held) m_FlagsA |= kFlagActed;
  if (m_FlagsA & kFlagEndTurn) return false;
  // A chosen utility takes the button before the weapon does.
  if (m_Utility == kWeaponNone) return m_Weapon != kWeaponNone && FireWeapon();
  return ActivateUtility();
}

bool Vunk::ActivateUtility() {
  switch (m_Utility) {
    case kWeaponRope: return ActivateNinjaRope();
    case kWeaponJetPack: return ActivateJetPack();
    case kWeaponParachute: return ActivateParachute();
    case kWeaponPneumaticDrill: return ActivateDrill();
    case kWeaponEmergencyTeleport: return ActivateEmergencyTeleport();
    default: return false;  // the other utilities have no fire action
  }
}

bool Vunk::FireWeapon() {
  Weapon* weapon = HeldWeapon();
  if (!weapon) return false;
  if (WeaponEndsInvisibility(m_Weapon)) EndInvisibility();
  // The comparison holds only when the reselect flag is set and the other two are clear: the turn
  // is not ending and nothing is drawn yet.
  if ((m_FlagsA & (kFlagEndTurn | kFlagUtilityDrawn | kFlagReselectWeapon)) == kFlagReselectWeapon)
    SelectWeapon(m_LastWeapon);
  // Set after SelectWeapon, which may itself change the state. A jumping creature keeps its state,
  // so the jump goes on while the weapon fires.
  if (m_State != kStateJumping) SetState(kStateUsingWeapon);
  // The release comes through here as well, so the weapon learns of both ends of a press.
  weapon->SetFireButton((m_Pad.down & kPadFire) != 0);
  return true;
}

void Vunk::UpdateWeaponAim() {
  Weapon* weapon = HeldWeapon();
  if (!weapon) return;
  XVector3 at = m_Position;
  // The walkers (sheep, buffalo, old woman) take their feet 3.5 below the point they are
  // launched from, and walk through their thrower while near that point: launched from the
  // hand, their feet start on the ground under it. From the Vunk's own position their feet
  // would start under the ground, and up a slope they would count as away from the thrower
  // while still beside it.
  const bool fromHand = (WeaponHasFlag(m_Weapon, kWeaponFlagAimed) && m_Weapon != kWeaponKamikaze) ||
                        m_Weapon == kWeaponGrenade || m_Weapon == kWeaponClusterBomb ||
                        m_Weapon == kWeaponBananaBomb || m_Weapon == kWeaponSheep || m_Weapon == kWeaponPetrolBomb ||
                        m_Weapon == kWeaponBuffaloOfLies || m_Weapon == kWeaponOldWoman;
  if (fromHand) at.y += GetWeaponOffset();
  weapon->SetPosition(at);
  if (!IsPhantom()) {
    weapon->SetFacing(m_FacingRight);
    const float rotation[3] = {m_Rotation.x, m_Rotation.y, m_Rotation.z};
    std::memcpy(&m_Cursor[3], rotation, sizeof(rotation));
  }
  const bool rope = m_Utility == kWeaponRope;
  if (rope) {
    // For the rope the target rules, within 0 to 130, and m_Aim is overwritten by it.
    m_AimTarget = std::clamp(m_AimTarget, 0.0f, 130.0f);
    m_Aim = m_AimTarget;
    weapon->SetAimAngle(m_Aim);
  } else {
    weapon->SetAimAngle(m_Aim);
    // Read back, so any limit the weapon puts on its angle also becomes the creature's aim.
    m_Aim = weapon->GetAimAngle();
  }
  // Position and angle are passed on even when nothing is drawn; only the body's pose below needs
  // a drawn weapon or utility.
  if (!(m_FlagsA & kFlagUtilityDrawn) || !m_BodyMesh) return;
  const int32_t hold = m_WeaponAnims[kWeaponAnimHold];
  if (IsBodyIdle()) {
    if (hold >= 0)
      PlayBodyClip(hold, false, 1.0f, rope ? m_RopeAimBlend * 0.5f : 0.0f);
    else
      PlayBodyClip(m_WeaponAnims[kWeaponAnimAim], true, 1.0f, 0.0f);
  }
  // The rope's own draw clip has to finish before the aim may pose the body.
  const bool ropeDrawing =
      m_HeldMesh && m_UtilityHeldAnims[0] >= 0 && m_HeldMesh->GetCurrentAnimation() == m_UtilityHeldAnims[0];
  if (rope && !ropeDrawing) {
    // An aim of 0 gives 1.0 and an aim of 130 about 2.44. The blend moves by at most 0.16 a tick,
    // so that whole way takes 10 ticks.
    const float goal = (m_AimTarget + 90.0f) / 90.0f;
    m_RopeAimBlend += std::clamp(goal - m_RopeAimBlend, -0.16f, 0.16f);
    m_BodyMesh->SetAnimationTime(m_RopeAimBlend * 0.5f, true);
  } else if (IsBodyPlayingClip(hold)) {
    // The hold animation is a pose scrubbed by the aim.
    m_BodyMesh->SetAnimationTime(weapon->GetAimBlend() * 0.5f, true);
  }
}

// --- The think bubble ----------------------------------------------------------------------------------

void Vunk::PostUpdate_Think(uint32_t timeMs) {
  // kFlagThinkBubble says that the bubble is still up, kFlagThinking that the creature is still
  // thinking. The bubble outlives the thinking until the code below has removed it.
  if (!(m_FlagsA & kFlagThinkBubble)) return;
  if (m_FlagsA & kFlagThinking) {
    HolsterUtility();
    PutAwayUtility(kWeaponNone);
  }
  VunkMan* man = VunkMan::GetInstance();
  BaseMesh* bubble = man ? man->GetThinkBubble() : nullptr;
  BaseMesh* thoughts = man ? man->GetThoughts() : nullptr;
  // Bubble and thought share one place and size, both scaled with the creature: at a scale of 2
  // they sit 5 across and 14 up.
  for (BaseMesh* mesh : {bubble, thoughts}) {
    if (!mesh) continue;
    if (XMeshInstance* i = mesh->GetMeshInstance())
      i->SetPosition(m_Position.x + 2.5f * m_SizeScale, m_Position.y + 7.0f * m_SizeScale, m_Position.z, false);
    mesh->SetScale(12.0f * m_SizeScale);
  }
  // Everything below waits until the bubble's clip has ended, including its removal.
  if (bubble && bubble->GetCurrentAnimation() != BaseMesh::kNoClip) return;
  if (!(m_FlagsA & kFlagThinking)) {
    for (BaseMesh* mesh : {bubble, thoughts})
      if (mesh) mesh->UnloadMesh();
    m_FlagsA &= ~kFlagThinkBubble;
    return;
  }
  // Zero means that no thought is planned. The new time lies at least 1000 and at most 3999 ms
  // ahead.
  if (m_tThinkTimer == 0) {
    m_tThinkTimer = timeMs + 1000 + ZelRand("Vunk::PostUpdate_Think -- m_tThinkTimer") % 3000;
    if (bubble) bubble->PlayIdleAnimation();
  } else if (timeMs >= m_tThinkTimer) {
    // The thought comes when it was planned: the two-second spacing of ShowThought is for
    // the computer player's own thoughts.
    m_tThinkTimer = 0;
    // The timer is zero on both sides of this call: no planned time is pending during it, and
    // whatever it may leave there is dropped, so a new time is planned afterwards.
    ShowThought(ZelRandRange(kRandomThoughts, "Vunk::PostUpdate_Think -- HaveAThink"));
    m_tThinkTimer = 0;
  }
}
