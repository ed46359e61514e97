/*
 * Runs the weapon the current Vunk holds, from selection through aiming, charging and launching to
 * the end of its shots, and poses the held model. SetWeapon looks up the record that the rest of
 * the code reads; the button setters record presses, and LogicUpdate acts on them one state at a
 * time. UpdateAiming turns a press or a target into a fire time or a strike point, and
 * UpdateFiring launches one round per call and counts rounds, then shots. The count of rounds out
 * ties the steps together: it holds back the next shot and the return to idle until it is 0 again.
 * A snapshot carries the state of the shot, while the record pointer is looked up again after a
 * restore.
 */
#include "VunksVUD/Weapons/Weapon.h"

#include <cmath>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/BoggyBRound.h"
#include "VunksVUD/Weapons/BoomerangRound.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/ConcreteDonkeyRound.h"
#include "VunksVUD/Weapons/SheepRound.h"
#include "VunksVUD/Weapons/StrikePlane.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XMath/XMath.h"
#include "XSound/IXAudioMan.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(Weapon, "Weapon", CLSID_Weapon, &g_VunksVUDUnit, 0);
XEntityClass Weapon::s_Class(&s_Weapon_Record, BaseEntity::StaticClass(), &ZelFactory<Weapon>);

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kTipLocator = "tip";  // the muzzle of a held model
// HUD elements: the golden-donkey button and the aim marker.
constexpr uint32_t kHudGoldenDonkey = 1;
constexpr uint32_t kHudAimMarker = 6;
// Sounds of the "Misc" table.
constexpr uint32_t kMiscRocketPowerUp = 43;
constexpr uint32_t kMiscGasPump = 99;
constexpr uint32_t kMiscEarthquakeLoop = 103;
constexpr uint32_t kMiscAirstrikeWhistle = 183;
// Speech lines.
constexpr uint32_t kLineIncoming = 23;
constexpr int32_t kLineWatchThis = 52;
// The held model's scene bin, its steps of aim blend and when the aim marker shows.
constexpr int32_t kHeldSceneBin = 10;
// A full sweep of the blend from 0 to 2 takes 13 updates at this step.
constexpr float kAimBlendStep = 0.16f;
// Measured in blend units, where 1 is 90 degrees: the marker shows once the model is within 9
// degrees of the aim.
constexpr float kAimMarkerSettled = 0.1f;
// The strike plane's drop search: rounds fall from below this height above the plane's.
constexpr float kDropCeiling = 14.0f;
// The donkey falls from this far above the top of the land.
constexpr float kDonkeyDropHeight = 100.0f;
// Indexed by the holder's class index, so a lookup needs an index below 4.
constexpr const char* kClassSuffixes[4] = {"_SD", "_SC", "_SI", "_HV"};

// Looked up afresh at each use instead of being stored, so each caller has to allow for null.
Vunk* Holder() {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunk() : nullptr;
}

// The bunker buster also comes by plane but is left out: it has its own drop point, straight above
// the target.
bool IsStrike(int32_t weapon) {
  return weapon == kWeaponAirStrike || weapon == kWeaponGasStrike || weapon == kWeaponNapalmStrike;
}

// The rotation angle of a launch at the aim (degrees) for the facing: the round's nose is
// along -x turned by it.
float LaunchAngle(float aimDegrees, int32_t facing) {
  // At aim 30 facing right the angle is 210 degrees, which turns (-1, 0) into (0.87, 0.5); facing
  // left it is -30, giving (-0.87, 0.5). A positive aim thus points up on both sides.
  const float a = aimDegrees * kPi / 180.0f;
  return facing == Weapon::kFacingRight ? a + kPi : -a;
}

// The launch speed at the power: "Min Shot Power" at none, "Max Shot Power" at full.
float ShotSpeed(const WeaponData& record, float power) {
  // Linear and not clamped here, so the power must already lie in 0 to 1: a record of 10 to 50 at
  // power 0.5 gives 30.
  return record.fMinShotPower + (record.fMaxShotPower - record.fMinShotPower) * power;
}

// v turned by r in the plane of play.
XVector3 Turn(const XVector3& v, float r) {
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, r);
  return XVector3{v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Without an audio manager bank 0 is used. The result starts as null, and the users of these
// sounds test for that before playing or stopping one.
BaseSound* MakeSound(uint32_t index, TaskObject* parent) {
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  BaseSound* sound = nullptr;
  BaseSound::Create(&sound, index, audio ? audio->FindBank("Misc") : 0, false, parent);
  return sound;
}

}  // namespace

// Minus one stands for no weapon, no clip and no shot, and a blend of 1 is the level pose, so the
// object can be updated before a weapon is set.
Weapon::Weapon()
    : m_WeaponId(-1),
      m_ClassIndex(kNoClass),
      m_State(kStateIdle),
      m_Position{0.0f, 0.0f, 0.0f},
      m_AimAngle(0.0f),
      m_Facing(kFacingLeft),
      m_FireButton(0),
      m_PrevFireButton(0),
      m_Fired(0),
      m_Shown(0),
      m_Drop(0),
      m_FireAtOnce(0),
      m_FireTime(0),
      m_Power(0.0f),
      m_PowerStep(0.0f),
      m_ShotsLeft(0),
      m_RoundsLeft(0),
      m_RoundsOut(0),
      m_StrikePoint{0.0f, 0.0f, 0.0f},
      m_Params(nullptr),
      m_DrawAnim(-1),
      m_AimAnim(-1),
      m_AimLength(2.0f),
      m_HoldAnim(-1),
      m_FireAnims{-1, -1, -1},
      m_AimBlend(1.0f),
      m_ShakeToggle(0),
      m_UtilityShot(0),
      m_ShotUsageLogged(0),
      m_GoldenShot(0) {}

Weapon::~Weapon() = default;

// Leaves the weapon id, facing, fire time and shots as they are; SetWeapon sets those. The mesh
// and sounds are made with this task as their parent.
void Weapon::Initialize() {
  m_ClassIndex = kNoClass;
  m_RoundsOut = 0;
  m_FireButton = m_PrevFireButton = m_Shown = m_Drop = m_FireAtOnce = m_UtilityShot = 0;
  m_AimAngle = m_Power = m_PowerStep = 0.0f;
  m_RoundsLeft = 0;
  m_Params = nullptr;
  m_AimBlend = 1.0f;
  // Created without a model: SetUpHeldModel names and loads one for each weapon selected.
  m_HeldMesh = static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, "held mesh", "Weapon"));
  m_ChargeSound.Attach(MakeSound(kMiscRocketPowerUp, this));
  m_StrikeSound.Attach(MakeSound(kMiscAirstrikeWhistle, this));
  m_EarthquakeSound.Attach(MakeSound(kMiscEarthquakeLoop, this));
  m_State = kStateIdle;
}

void Weapon::CleanUp() {}

// Cuts off fractions of a millisecond: 0.0125 s gives 12. The step through int32_t matters for a
// negative delay, since converting a negative float straight to an unsigned type is undefined in
// C++.
uint32_t Weapon::DelayMs(float seconds) const {
  return static_cast<uint32_t>(static_cast<int32_t>(seconds * 1000.0f));
}

// --- Selecting and the inputs -------------------------------------------------------------------

void Weapon::SetWeapon(int32_t weaponId, int32_t classIndex) {
  // The record has to be found before the rest: the aim clamp, the shot and round counts, the held
  // model and the final state all depend on it.
  const WeaponMan* weapons = WeaponMan::GetInstance();
  m_WeaponId = weaponId;
  m_ClassIndex = classIndex;
  m_Params = weapons ? weapons->GetWeaponParams(weaponId, classIndex) : nullptr;
  // Fits the aim kept from the last weapon into the new range: 80 degrees under a limit of 45
  // becomes 45.
  SetAimAngle(m_AimAngle);
  m_Facing = kFacingLeft;
  m_FireTime = 0;
  m_Power = m_PowerStep = 0.0f;
  // Holding nothing keeps the turn's one shot (as ResetShots does without a record): nothing
  // has been fired, so the turn logic must not take the weapon for done and start the retreat.
  m_ShotsLeft = m_Params ? m_Params->iNumShotsPerTurn : 1;
  // Rounds are counted within a shot and shots within a turn; UpdateFiring refills this count for
  // each further shot.
  m_RoundsLeft = m_Params ? m_Params->iNumRoundsPerShot : 0;
  m_Fired = m_FireButton = m_PrevFireButton = 0;
  m_RoundsOut = 0;
  m_StrikePoint = XVector3{0.0f, 0.0f, 0.0f};
  if (HudMan* hud = HudMan::GetInstance()) hud->HideElement(kHudAimMarker);
  m_UtilityShot = 0;
  SetUpHeldModel();
  // A weapon is aimed at once; holding nothing is idle.
  m_State = m_Params ? kStateAiming : kStateIdle;
}

// Builds the mesh name from the record, loads it and looks up its clips. Clip indices belong to
// the loaded mesh, so they must be found again after each load and cleared when there is none.
void Weapon::SetUpHeldModel() {
  BaseMesh* mesh = m_HeldMesh.Get();
  if (!mesh) return;
  const char* name = m_Params ? m_Params->Resources.sHeldMesh.c_str() : "";
  if (!*name) {
    mesh->UnloadMesh();
    m_DrawAnim = m_AimAnim = m_HoldAnim = -1;
    m_FireAnims[0] = m_FireAnims[1] = m_FireAnims[2] = -1;
    m_AimLength = 2.0f;
    return;
  }
  // The electromagnet's name replaces the record's, but the record still needs a held mesh name,
  // or the branch above has already returned.
  XString full(name);
  if (m_WeaponId == kWeaponElectromagnet) {
    const WeaponMan* weapons = WeaponMan::GetInstance();
    full = weapons && weapons->GetMagnetMode() != 0 ? "BlueMagnetHeld" : "RedMagnetHeld";
  }
  Vunk* holder = Holder();
  // Comes after the magnet's choice so that the suffix ends up last. A holder of class 1 gets the
  // name with "_SC"; without a holder, or from class 4 up, the plain name is loaded.
  if (m_Params->bClassHeldMesh && holder && holder->GetClassIndex() < 4) full.Append(kClassSuffixes[holder->GetClassIndex()]);
  mesh->SetMeshName(full.c_str());
  mesh->LoadMesh(kHeldSceneBin);
  // A record without an aim or hold clip ("") asks the mesh for none.
  const auto find = [mesh](const XString& clip) {
    return clip.IsEmpty() ? BaseMesh::kNoClip : mesh->FindAnimation(clip.c_str());
  };
  m_DrawAnim = find(m_Params->Resources.sDrawAnim);
  m_AimAnim = find(m_Params->Resources.sAimAnim);
  m_HoldAnim = find(m_Params->Resources.sHoldAnim);
  // The aim clip's length maps the blend onto its time in UpdateHeldModel. With 2 the blend would
  // equal the time in seconds.
  m_AimLength = m_AimAnim >= 0 ? mesh->GetAnimationLength(m_AimAnim) : 2.0f;
  // Each firing clip is looked up for the one weapon that plays it; for the others it stays -1.
  m_FireAnims[0] = m_WeaponId == kWeaponBlowTorch ? mesh->FindAnimation("FireBlowtorch") : -1;
  m_FireAnims[1] = m_WeaponId == kWeaponDragonBall ? mesh->FindAnimation("FireDragonball") : -1;
  m_FireAnims[2] = m_WeaponId == kWeaponBaseballBat ? mesh->FindAnimation("FireBaseballBat") : -1;
  // Must follow LoadMesh, since the hands are attached to the instance of the model just loaded.
  if (holder) holder->AttachHands(mesh->GetMeshInstance());
}

// Works on changes between calls: a press counts when the previous call was a release, so repeated
// calls with true steer a boomerang or command a sheep once.
void Weapon::SetFireButton(bool pressed) {
  // Has to be saved before the new state is stored, or no press or release could be told apart.
  // UpdateAiming also reads it to notice a release for the Boggy B.
  m_PrevFireButton = m_FireButton;
  m_FireButton = pressed ? 1 : 0;
  if (pressed && !m_PrevFireButton) {
    // A press steers a flying boomerang and commands a running sheep.
    WeaponMan* weapons = WeaponMan::GetInstance();
    if (Round* current = weapons ? weapons->GetCurrentRound() : nullptr) {
      if (current->GetWeaponId() == kWeaponBoomerang)
        if (BoomerangRound* b = dynamic_cast<BoomerangRound*>(current)) b->Steer();
      if (current->GetWeaponId() == kWeaponSheep || current->GetWeaponId() == kWeaponSuperSheep)
        if (SheepRound* s = dynamic_cast<SheepRound*>(current)) s->OnFireButton(true);
    }
    // Sounds on the press itself, while the state is still aiming; the change to charging follows
    // in the next LogicUpdate.
    if (m_State == kStateAiming && WeaponHasFlag(m_WeaponId, kWeaponFlagCharged) && m_ChargeSound) m_ChargeSound->Play();
  } else if (!pressed && m_ChargeSound) {
    m_ChargeSound->Stop();
  }
}

// Ignores weapons that may not be used from a jet pack. A press marks the shot as a drop, which
// skips charging and gives the round the holder's motion in place of a shot speed.
void Weapon::SetFireButtonOnJetPack(bool pressed) {
  if (!WeaponHasContextFlag(m_WeaponId, kWeaponContextJetPack)) return;
  if (pressed) m_Drop = m_UtilityShot = 1;
  // Written directly and not through SetAimAngle, so it is 0 even if the record's range leaves 0
  // out.
  m_AimAngle = 0.0f;
  SetFireButton(pressed);
}

// The same as for the jet pack, checked against the rope flag. The utility mark outlasts the shot
// and is cleared when a weapon is set, whereas the drop mark ends with the round.
void Weapon::SetFireButtonOnRope(bool pressed) {
  if (!WeaponHasContextFlag(m_WeaponId, kWeaponContextRope)) return;
  if (pressed) m_Drop = m_UtilityShot = 1;
  m_AimAngle = 0.0f;
  SetFireButton(pressed);
}

// The same again for the parachute; the flag is tested before anything changes, so a refused call
// leaves buttons and aim alone.
void Weapon::SetFireButtonOnParachute(bool pressed) {
  if (!WeaponHasContextFlag(m_WeaponId, kWeaponContextParachute)) return;
  if (pressed) m_Drop = m_UtilityShot = 1;
  m_AimAngle = 0.0f;
  SetFireButton(pressed);
}

// The mark makes a dragon ball skip both its charge and its fire delay in UpdateAiming.
// UpdateFiring clears it after the round.
void Weapon::SetFireButtonAtOnce(bool pressed) {
  m_FireAtOnce = 1;
  SetFireButton(pressed);
}

// Without a record there is no range, and the angle is stored as given; the next SetWeapon with a
// record then clamps it.
void Weapon::SetAimAngle(float degrees) {
  if (m_Params) {
    if (degrees < m_Params->fMinAimAngle) degrees = m_Params->fMinAimAngle;
    if (degrees > m_Params->fMaxAimAngle) degrees = m_Params->fMaxAimAngle;
  }
  m_AimAngle = degrees;
}

// Changes the state without any of the work LogicUpdate does on a transition, such as setting the
// fire time. The old state is returned so that a caller can put it back.
int32_t Weapon::SetState(int32_t state) {
  const int32_t previous = m_State;
  m_State = state;
  return previous;
}

// One shot is left when perTurn is false or nothing is held. The rounds of the shot are not
// touched.
void Weapon::ResetShots(bool perTurn) { m_ShotsLeft = perTurn && m_Params ? m_Params->iNumShotsPerTurn : 1; }

// Starts the draw clip afresh and the blend at level, so after drawing the model swings from level
// to the aim. UpdateHeldModel leaves the pose alone until the clip has run out.
void Weapon::Show() {
  if (BaseMesh* mesh = m_HeldMesh.Get()) {
    mesh->StopAnimation(false);
    mesh->PlayAnimation(m_DrawAnim, false, 1.0f, 0.0f);
  }
  m_AimBlend = 1.0f;
  m_Shown = 1;
}

// The model itself disappears at the next UpdateHeldModel, which reads the cleared flag.
void Weapon::Hide() {
  if (BaseMesh* mesh = m_HeldMesh.Get()) mesh->StopAnimation(true);
  if (HudMan* hud = HudMan::GetInstance()) hud->HideElement(kHudAimMarker);
  m_Shown = 0;
}

// Gives the origin when no model is loaded or it has no "hand_near" locator. Facing right, the
// sign of x is flipped.
void Weapon::GetHandPosition(XVector3& out) const {
  out = XVector3{0.0f, 0.0f, 0.0f};
  const XMeshInstance* instance = m_HeldMesh ? m_HeldMesh->GetMeshInstance() : nullptr;
  XMatrix43 m;
  if (!instance || instance->GetLocatorTransform("hand_near", &m) < 0) return;
  out = XVector3{m_Facing == kFacingRight ? -m.m41 : m.m41, m.m42, m.m43};
}

XVector3 Weapon::GetTipOffset() const {
  XMeshInstance* instance = m_WeaponId >= 0 && m_HeldMesh ? m_HeldMesh->GetMeshInstance() : nullptr;
  XMatrix43 m;
  // Looked for first: a model without a tip is no failed look-up.
  if (!instance || !instance->FindNode(kTipLocator) || instance->GetLocatorTransform(kTipLocator, &m) < 0)
    return XVector3{0.0f, 0.0f, 0.0f};
  // The locator as the model stands (UpdateHeldModel: its place raised by 1 in z, its scale,
  // its turn to the facing side and its aim), from the model's place.
  const XVector3* at = instance->GetPosition();
  // Subtracting the place also removes the raise in z: a tip at (12, 5, 1) on a model at (10, 5,
  // 1) gives (2, 0, 0).
  return XVector3{m.m41 - at->x, m.m42 - at->y, m.m43 - at->z};
}

// --- The fire state machine ---------------------------------------------------------------------

uint32_t Weapon::LogicUpdate(uint32_t timeMs) {
  // A state entered here does its work in the next update, so even a fire delay of 0 fires one
  // update after the press.
  switch (m_State) {
    case kStateAiming:
      UpdateAiming(timeMs);
      break;
    case kStateCharging: {
      if (HudMan* hud = HudMan::GetInstance()) hud->HideElement(kHudAimMarker);
      if (m_FireButton) {
        // Holding fire raises the power until it reaches 1, where the shot goes off by itself.
        // Releasing falls through at once with the power reached so far.
        m_Power = m_Power + m_PowerStep < 1.0f ? m_Power + m_PowerStep : 1.0f;
        if (m_Power < 1.0f) break;
      }
      if (m_Power > 1.0f) m_Power = 1.0f;
      m_FireTime = timeMs + DelayMs(m_Params ? m_Params->fFireDelay : 0.0f);
      m_State = kStateFiring;
      break;
    }
    case kStateWaitingForPlane: {
      const WeaponMan* weapons = WeaponMan::GetInstance();
      const StrikePlane* plane = weapons ? weapons->GetStrikePlane() : nullptr;
      // Without a plane there is nothing to wait for, so the strike goes on instead of hanging in
      // this state.
      if (!plane || plane->HasReleased()) {
        m_FireTime = 0;
        m_State = kStateFiring;
      }
      break;
    }
    case kStateFiring:
      UpdateFiring(timeMs);
      break;
    case kStateBetweenShots:
      // A fire time of 0 means no wait is pending. The next shot needs both the interval over and
      // the rounds of the last one gone.
      if (m_FireTime != 0 && timeMs >= m_FireTime) m_FireTime = 0;
      if (m_FireTime == 0 && m_RoundsOut == 0) m_State = kStateAiming;
      break;
    case kStateDone:
      // Relies on the count being brought back to 0 as the rounds end; one round left in the count
      // would keep the weapon from becoming idle.
      if (m_RoundsOut == 0) m_State = kStateIdle;
      break;
    default:
      break;
  }
  // Runs after the state change, so a firing clip can start in the same update in which the state
  // becomes firing.
  UpdateHeldModel();
  return 20;
}

void Weapon::UpdateAiming(uint32_t now) {
  // Cleared on each update of aiming, so that every new shot may be logged once however many
  // rounds it has.
  m_ShotUsageLogged = 0;
  WeaponMan* weapons = WeaponMan::GetInstance();
  if (!weapons || !m_Params) return;
  const bool target = weapons->IsTargetSet();
  StrikePlane* plane = weapons->GetStrikePlane();
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  // The targeted weapons wait for their target.
  if (IsStrike(m_WeaponId)) {
    if (!target) return;
    // Fixed here once: the rounds drop from this point even after the target has been cleared.
    GetStrikeDropPoint(weapons->GetTarget(), m_Params, m_StrikePoint);
    // The second argument is 1 for a flight to the right, so a strike from the right passes 0.
    if (plane) plane->Start(m_StrikePoint, weapons->IsStrikeFromRight() ? 0 : 1);
    m_State = kStateWaitingForPlane;
    return;
  }
  if (m_WeaponId == kWeaponConcreteDonkey) {
    if (!target) return;
    AchievementsMan::OnWeaponUsed(kWeaponConcreteDonkey);
    const LandscapeMan* land = LandscapeMan::GetInstance();
    const XVector3& t = weapons->GetTarget();
    // With the top of the land at 200 the donkey starts at 300, straight above the target,
    // whatever the height of the target itself.
    m_StrikePoint = XVector3{t.x, (land ? land->GetLandscapeTop() : 0.0f) + kDonkeyDropHeight, t.z};
    m_FireTime = now + DelayMs(m_Params->fFireDelay);
    if (logic && logic->IsGoldenDonkeySelected()) {
      if (VunkMan* vunks = VunkMan::GetInstance()) vunks->OnGoldenDonkeyFired();
      if (HudMan* hud = HudMan::GetInstance()) hud->ShowCommentaryText("FEText.Comm.GoldenDonkey.Fired", 0);
    }
    m_State = kStateFiring;
    return;
  }
  if (m_WeaponId == kWeaponBunkerBuster) {
    if (!target) return;
    XVector3 point;
    GetBunkerBusterDropPoint(weapons->GetTarget(), point);
    m_StrikePoint = point;
    const LandscapeMan* land = LandscapeMan::GetInstance();
    // The plane heads towards the middle of the land: a target at x 100 with the centre at 300 is
    // flown over to the right. Without land it flies to the left.
    const bool rightwards = land && weapons->GetTarget().x < land->GetCentreX();
    if (plane) plane->Start(m_StrikePoint, rightwards ? 1 : 0);
    m_State = kStateWaitingForPlane;
    return;
  }
  if (m_WeaponId == kWeaponBoggyB) {
    if (target) {
      m_State = kStateFiring;
    } else if (!m_FireButton && m_PrevFireButton) {
      BoggyBRound* boggy = static_cast<BoggyBRound*>(weapons->GetPoolEntity(WeaponMan::kBoggyB));
      // Ammo is spent when Place succeeds, so a refused spot costs nothing.
      if (boggy && boggy->Place(m_Position)) weapons->UseAmmo(m_WeaponId);
      // Marks the release as dealt with; otherwise the next update would see it again and try to
      // place once more.
      m_PrevFireButton = 0;
    }
    return;
  }
  if (m_WeaponId == kWeaponPipeBomb && m_RoundsLeft < m_Params->iNumRoundsPerShot) {
    // The rest of a pipe-bomb shot needs no new press.
    m_FireTime = now + DelayMs(m_Params->fFireDelay);
    m_State = kStateFiring;
    return;
  }
  // The button's state is tested, not its change, so holding fire is enough once the weapon may be
  // used.
  if (!m_FireButton || !weapons->CanUseWeapon(m_WeaponId)) return;
  if (m_WeaponId == kWeaponDragonBall && m_FireAtOnce) {
    m_FireTime = 0;
    m_State = kStateFiring;
  } else if (m_Params->fPowerUpTime <= 0.00001f || m_Drop) {
    m_Power = 1.0f;
    m_FireTime = now + DelayMs(m_Params->fFireDelay);
    m_State = kStateFiring;
  } else {
    // Full power after 54 x "Power Up Time" ticks of holding fire.
    m_Power = 0.0f;
    // A power-up time of 2 takes 108 ticks, so each adds about 0.0093.
    m_PowerStep = 1.0f / (m_Params->fPowerUpTime * 27.0f * 2.0f);
    m_State = kStateCharging;
  }
}

// Launches at most one round per call. The early returns come before the counters, so a held-back
// shot is tried again in the next update with nothing used up.
void Weapon::UpdateFiring(uint32_t now) {
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  if (logic && logic->GetMainState() == BaseTurnLogic::kStateHotSeat) return;
  // The press has been used: a button left set would fire again as soon as the state returned to
  // aiming.
  m_FireButton = m_PrevFireButton = 0;
  if (m_WeaponId != kWeaponBlowTorch)
    if (HudMan* hud = HudMan::GetInstance()) hud->HideElement(kHudAimMarker);
  // Zero or a time already reached lets the round go.
  if (m_FireTime != 0 && m_FireTime > now) return;
  WeaponMan* weapons = WeaponMan::GetInstance();
  if (!weapons || !m_Params) return;
  m_GoldenShot = 0;
  if (m_WeaponId == kWeaponConcreteDonkey && logic && logic->IsGoldenDonkeySelected()) {
    const VunkMan* vunks = VunkMan::GetInstance();
    // Keeps the state and the fire time, so the shot waits until the Vunks are ready.
    if (vunks && !vunks->IsReadyForGoldenDonkey()) return;
    m_GoldenShot = 1;
  }
  Vunk* holder = Holder();
  if (holder && WeaponEndsInvisibility(m_WeaponId)) holder->EndInvisibility();

  // Stays null for the weapons that go through FireWeapon, which logs them itself, and for the
  // golden donkey.
  const char* usage = nullptr;
  const int32_t cls = holder ? static_cast<int32_t>(holder->GetClassIndex()) : m_ClassIndex;
  switch (m_WeaponId) {
    case kWeaponAirStrike:
    case kWeaponGasStrike:
    case kWeaponNapalmStrike:
      LaunchStrikeRound(now);
      // Done after every round of the strike; the later ones do not need the target, because
      // LaunchStrikeRound works from the stored strike point.
      weapons->ClearTarget();
      usage = m_WeaponId == kWeaponAirStrike ? "Air Strike" : m_WeaponId == kWeaponGasStrike ? "Gas Strike" : "Napalm Strike";
      break;
    case kWeaponConcreteDonkey:
    case kWeaponBunkerBuster: {
      const uint32_t slot = m_WeaponId == kWeaponConcreteDonkey ? WeaponMan::kConcreteDonkey : WeaponMan::kBunkerBuster;
      if (Round* round = weapons->GetPoolEntity(slot)) {
        // The cast gives null for the bunker buster, which shares this branch. The donkey is told
        // whether it is golden before it is reset.
        if (ConcreteDonkeyRound* donkey = dynamic_cast<ConcreteDonkeyRound*>(round)) donkey->SetGolden(m_GoldenShot != 0);
        round->ResetRound(now, m_StrikePoint, cls, false, false);
        // Starts at rest, so the round falls from the strike point above its target.
        round->SetVelocity(0.0f, 0.0f, 0.0f);
        // Counted when a round was really launched; otherwise the weapon would wait for one that
        // never ends.
        ++m_RoundsOut;
      }
      if (m_GoldenShot) {
        if (logic) logic->UseGoldenDonkey();
        if (HudMan* hud = HudMan::GetInstance()) hud->HideElement(kHudGoldenDonkey);
      }
      weapons->ClearTarget();
      usage = m_WeaponId == kWeaponBunkerBuster ? "Bunker Buster" : m_GoldenShot ? nullptr : "Concrete Donkey";
      break;
    }
    case kWeaponSentryGun:
      // A placed gun is not added to the rounds out, so the weapon need not wait for it before
      // becoming idle.
      if (SentryGun* gun = weapons->TakeSentryGun()) {
        gun->Place(now, m_Position, m_Facing == kFacingRight, holder);
        if (holder && m_Params->iFireSpeech != -1) holder->PlaySpeech(static_cast<uint32_t>(m_Params->iFireSpeech), -1, false);
        gun->PlayPlaceSound();
        gun->SetTeam(holder ? static_cast<int32_t>(holder->GetTeam()) : -1, false);
      }
      usage = "Sentry Gun";
      break;
    case kWeaponArmageddon:
      weapons->StartArmageddon(now);
      usage = "Armageddon";
      break;
    case kWeaponPipeBomb:
      if (holder && holder->GetPendingDamage() > 0) {
        // A hurt holder stops firing.
        m_State = kStateDone;
        return;
      }
      FireWeapon(now);
      break;
    default:
      FireWeapon(now);
      break;
  }
  // Keeps a strike of five rounds from being logged five times.
  if (usage && !m_ShotUsageLogged && IsHumanOnLocalTurn()) LogUsage(usage);
  m_ShotUsageLogged = 1;

  // Both marks hold for the round just launched and must not carry over to the next.
  m_Drop = m_FireAtOnce = 0;
  // With 3 rounds per shot the count goes 3, 2, 1: the first two calls wait for the round delay,
  // and the third goes on to the shots.
  if (--m_RoundsLeft > 0) {
    m_FireTime = now + DelayMs(m_Params->fRoundDelay);
    return;
  }
  m_FireTime = 0;
  if (IsStrike(m_WeaponId))
    if (VunkMan* vunks = VunkMan::GetInstance())
      if (Vunk* nearest = vunks->GetNearestVunk(weapons->GetTarget())) nearest->PlaySpeech(kLineIncoming, -1, false);
  // With 2 shots per turn the first refills the rounds and waits between shots; the second goes on
  // to the ammo. All the shots of a turn thus cost one use.
  if (--m_ShotsLeft > 0) {
    m_RoundsLeft = m_Params->iNumRoundsPerShot;
    m_FireTime = now + DelayMs(m_Params->fShotInterval);
    m_State = kStateBetweenShots;
    return;
  }
  // The golden donkey has already been paid for through UseGoldenDonkey.
  if (!m_GoldenShot && !(m_Params->bSkipAmmoUse && m_RoundsLeft == 0)) weapons->UseAmmo(m_WeaponId);
  m_State = kStateDone;
}

// Keeps the usage log to shots a person made here: computer players are left out, and in an
// asynchronous match so are teams that are not local.
bool Weapon::IsHumanOnLocalTurn() const {
  const Vunk* holder = Holder();
  if (!holder || holder->IsCPUControlled()) return false;
  const TurnBasedMatchHelper* async = TurnBasedMatchHelper::GetInstance();
  return !async || !async->IsInAsyncMatch() || async->IsTeamLocal(holder->GetTeam());
}

void Weapon::LogUsage(const char* label) const { Analytics::GetInstance()->LogEventDetails("Weapon", "weapon", label, false); }

// --- Launching ---------------------------------------------------------------------------------

XVector3 Weapon::LaunchVelocity(const WeaponData& record, float aimDegrees, float power, int32_t facing) {
  // Takes everything from its arguments, so a launch can be worked out without a weapon firing. It
  // must stay the same formula as in FireWeapon: speeds 10 to 50 at power 0.5 and aim 30 facing
  // right give (26, 15).
  return Turn(XVector3{-ShotSpeed(record, power), 0.0f, 0.0f}, LaunchAngle(aimDegrees, facing));
}

// Launches one round from the pool. The order matters: the round is reset first, then gets its
// rotation and velocity, and is counted last.
void Weapon::FireWeapon(uint32_t now) {
  if (!m_Params) return;
  // Holds because UpdateFiring lowers the counters after this call.
  const bool firstRound = m_RoundsLeft == m_Params->iNumRoundsPerShot;
  if (firstRound && m_ShotsLeft == m_Params->iNumShotsPerTurn && IsHumanOnLocalTurn())
    LogUsage(m_Params->Resources.sName.c_str());
  m_Fired = 1;
  if (m_ChargeSound) m_ChargeSound->Stop();
  WeaponMan* weapons = WeaponMan::GetInstance();
  Round* round = weapons ? weapons->TakeRoundForWeapon(m_WeaponId) : nullptr;
  if (m_WeaponId == kWeaponEarthquake && m_EarthquakeSound) m_EarthquakeSound->Play();
  if (m_WeaponId == kWeaponGasPump && weapons) weapons->PlayMiscSound(kMiscGasPump);
  // The sounds above have played even so, and UpdateFiring still counts the round as fired.
  if (!round) return;

  Vunk* holder = Holder();
  XVector3 start = m_WeaponId == kWeaponBoggyB ? weapons->GetTarget() : m_Position;
  // The offset points forwards, to the side the weapon faces.
  start.x += m_Facing == kFacingRight ? m_Params->fRoundDropOffset : -m_Params->fRoundDropOffset;
  if (m_WeaponId == kWeaponMine) {
    if (holder && holder->GetUtility() == kWeaponJetPack) {
      // From a jet pack the mine starts 2 below and 2 behind the holder; otherwise it starts 6
      // higher.
      start.y -= 2.0f;
      start.x += m_Facing == kFacingRight ? -2.0f : 2.0f;
    } else {
      start.y += 6.0f;
    }
  }
  round->ResetRound(now, start, m_ClassIndex, true, false);
  // Taken before the recoil changes the aim; the rotation and the velocity both use it, so the
  // nose points along the flight.
  const float r = LaunchAngle(m_AimAngle, m_Facing);
  round->SetRotation(XVector3{0.0f, 0.0f, r}, true, false);
  // The recoil turns the rounds that follow, not this one.
  m_AimAngle += ZelRandFloat("Weapon::FireWeapon -- fRecoil") * m_Params->fRecoil;
  // Passes the changed aim to the holder, so that the Vunk and the weapon keep the same angle.
  if (holder) holder->SetAim(m_AimAngle);

  XVector3 velocity;
  if (m_Drop) {
    // Dynamite starts from rest, as does a drop without a holder. The power plays no part in a
    // drop.
    const XVector3 carried = holder && m_WeaponId != kWeaponDynamite ? holder->GetVelocity() : XVector3{0.0f, 0.0f, 0.0f};
    velocity = Turn(carried, r);
  } else {
    // Drawn anew for every round, so the bombs of one shot fly at different speeds.
    if (m_WeaponId == kWeaponPipeBomb) m_Power = ZelRandFloat("Weapon::FireWeapon -- m_fPowerLevel");
    velocity = Turn(XVector3{-ShotSpeed(*m_Params, m_Power), 0.0f, 0.0f}, r);
  }
  if (ReplayMan* replay = ReplayMan::GetInstance()) {
    // The instant replay launches exactly as the shot was first played.
    if (replay->IsShowingReplay())
      velocity = XVector3{replay->GetStoredLaunchVelocityX(), replay->GetStoredLaunchVelocityY(), velocity.z};
    else
      replay->StoreLaunchVelocity(velocity.x, velocity.y);
  }
  round->SetVelocity(velocity.x, velocity.y, velocity.z);
  ++m_RoundsOut;

  int32_t speech = m_Params->iFireSpeech;
  // The draw is made for every round, though the line is spoken with the first; moving the test
  // for the first round ahead of it would change how many numbers are drawn.
  if (m_WeaponId != kWeaponDragonBall && ZelRandRange(4, "Weapon::FireWeapon -- uSoundID WATCHTHIS") == 0)
    speech = kLineWatchThis;
  if (speech != -1 && firstRound && holder) holder->PlaySpeech(static_cast<uint32_t>(speech), -1, false);
  AchievementsMan::OnWeaponUsed(m_WeaponId);
  if (StatsMan* stats = StatsMan::GetInstance()) stats->AddShotFired();
}

void Weapon::LaunchStrikeRound(uint32_t now) {
  WeaponMan* weapons = WeaponMan::GetInstance();
  if (!weapons) return;
  // The rounds out serve as the place in the row. A skipped drop does not raise the count, so the
  // next round takes its place and leaves no gap.
  const uint32_t index = m_RoundsOut > 0 ? static_cast<uint32_t>(m_RoundsOut) : 0;
  Round* round = m_WeaponId == kWeaponAirStrike   ? weapons->GetFreeAirStrikeRound()
                 : m_WeaponId == kWeaponGasStrike ? weapons->GetFreeGasStrikeRound()
                                                  : weapons->GetFreeNapalmStrikeRound();
  // A drop without a free round is skipped and not counted: the weapon waits only for rounds
  // that fly.
  if (!round) return;
  XVector3 start, velocity, rotation;
  GetStrikeRoundStart(index, m_StrikePoint, start, velocity, rotation);
  const Vunk* holder = Holder();
  // The holder's class comes first; the class the weapon was set with is the fallback.
  round->ResetRound(now, start, holder ? static_cast<int32_t>(holder->GetClassIndex()) : m_ClassIndex, false, false);
  round->SetRotation(rotation, true, false);
  round->SetVelocity(velocity.x, velocity.y, velocity.z);
  ++m_RoundsOut;
  // Index 4 is the fifth round, so a strike of fewer rounds goes without the whistle.
  if (index == 4 && m_StrikeSound) m_StrikeSound->Play();
}

void Weapon::GetStrikeRoundStart(uint32_t index, const XVector3& point, XVector3& position, XVector3& velocity,
                                 XVector3& rotation) const {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const bool fromRight = weapons && weapons->IsStrikeFromRight();
  const float step = static_cast<float>(index) * kStrikeSpacing;
  // Each round starts further along the flight: from the left, index 2 begins two spacings to the
  // right of the point, from the right two to the left.
  position = XVector3{point.x + (fromRight ? -step : step), point.y, point.z};
  velocity = XVector3{fromRight ? -kStrikeSpeed : kStrikeSpeed, 0.0f, 0.0f};
  rotation = XVector3{0.0f, kPi / 2.0f, 0.0f};
}

void Weapon::GetStrikeDropPoint(const XVector3& target, const WeaponData* record, XVector3& out) const {
  // Works backwards from the target: it looks for a fall time whose starting height lies under the
  // ceiling, then moves the point back by the way a round travels in that time.
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const StrikePlane* plane = weapons ? weapons->GetStrikePlane() : nullptr;
  const float a = plane ? plane->GetAltitude() : StrikePlane::kAltitudeAboveTop;
  const CollisionMan* collisions = CollisionMan::GetInstance();
  const XVector3 g = collisions ? collisions->GetGravity() : XVector3{0.0f, CollisionMan::kNormalGravity, 0.0f};
  const float f = record ? record->fGravityFactor : 1.0f;
  const bool fromRight = weapons && weapons->IsStrikeFromRight();
  const float s = fromRight ? -kStrikeSpeed : kStrikeSpeed;
  // A target at the release height or above is aimed at from just below it; the search ends at
  // t = 0 in any case (a target exactly at the height would otherwise never be reached).
  const float y0 = target.y >= a + kDropCeiling ? a + 13.0f : target.y;
  // The height a round must start from to fall to y0 in t seconds. Gravity in y is negative, so
  // the height grows with t.
  const auto height = [&](float t) { return y0 - g.y * f * 0.5f * t * t; };
  // The longest fall tried. With the plane at 300, a target at 100 and a pull of -100, 3.2 s would
  // need a start at 612; steps of 0.1 end at 2.0 s and a height of 300, under the limit of 314.
  float t = 3.2f;
  float h = height(t);
  while (!(h < a + kDropCeiling) && t > 0.0f) {
    t -= 0.1f;
    if (t < 0.0f) t = 0.0f;
    h = height(t);
  }
  // Gravity may have x and z parts, so their drift is taken off along with the flight at strike
  // speed.
  out = XVector3{target.x - (f * g.x * 0.5f * t * t + s * t), h, target.z - g.z * f * 0.5f * t * t};
  const int32_t rounds = record ? record->iNumRoundsPerShot : 1;
  if (rounds >= 2) {
    // Centres the row on the target: 5 rounds have a half width of 2 spacings, so the first is
    // aimed 2 short and the third at the target.
    const float half = static_cast<float>(rounds - 1) * 0.5f * kStrikeSpacing;
    out.x += fromRight ? half : -half;
  }
}

void Weapon::GetBunkerBusterDropPoint(const XVector3& target, XVector3& out) const {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const StrikePlane* plane = weapons ? weapons->GetStrikePlane() : nullptr;
  // No lead is needed, because the round is released at rest; it starts 3 above the plane's
  // height.
  out = XVector3{target.x, (plane ? plane->GetAltitude() : StrikePlane::kAltitudeAboveTop) + 3.0f, target.z};
}

// --- The held model ------------------------------------------------------------------------------

void Weapon::UpdateHeldModel() {
  // Sets visibility, scale and place first, then the pose. The pose follows the first case that
  // fits: running blow torch, draw clip, aim clip, firing clip, hold clip, or a plain tilt.
  BaseMesh* mesh = m_HeldMesh.Get();
  XMeshInstance* instance = mesh ? mesh->GetMeshInstance() : nullptr;
  if (!instance) return;
  if (!m_Shown) {
    instance->SetVisible(false);
    return;
  }
  const Vunk* holder = Holder();
  instance->SetVisible(!holder || holder->IsDrawnForLocalPlayer());
  const VunkClassMan* classes = VunkClassMan::GetInstance();
  // The class parameter is read for indices 0 to 3; any other class, such as none, keeps the scale
  // at 1.
  float scale = classes && m_ClassIndex >= 0 && m_ClassIndex < 4
                    ? classes->GetClassParam(VunkClassMan::kVunkScale, static_cast<uint32_t>(m_ClassIndex))
                    : 1.0f;
  if (holder && (m_WeaponId == kWeaponFirePunch || m_WeaponId == kWeaponDragonBall || m_WeaponId == kWeaponKamikaze))
    scale *= holder->GetSizeScale();
  // Comes last so that neither the class nor the holder's size changes the gun.
  if (m_WeaponId == kWeaponSentryGun) scale = 1.0f;
  instance->SetScale(scale, scale, scale, false);
  instance->SetPosition(m_Position.x, m_Position.y, m_Position.z + 1.0f, false);
  const float turnY = m_Facing == kFacingRight ? kPi : 0.0f;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Round* torch = weapons ? weapons->GetPoolEntity(WeaponMan::kBlowTorch) : nullptr;
  if (m_WeaponId == kWeaponBlowTorch && torch && torch->IsActive()) {
    // Started when it is not yet the current clip; playing it on every update would keep it at its
    // first frame.
    if (mesh->GetCurrentAnimation() != m_FireAnims[0]) mesh->PlayAnimation(m_FireAnims[0], true, 1.0f, 0.0f);
    instance->SetOrientation(0.0f, turnY, m_AimAngle * kPi / 180.0f, false);
    // The blend stands still while the torch burns and catches up with the aim afterwards.
    return;
  }
  if (m_DrawAnim >= 0 && mesh->GetCurrentAnimation() == m_DrawAnim && mesh->GetAnimationTimeLeft() > 0.0f) return;
  // The blend follows the aim by at most 0.16 a tick.
  const float goal = (m_AimAngle + 90.0f) / 90.0f;
  float step = goal - m_AimBlend;
  if (step > kAimBlendStep) step = kAimBlendStep;
  if (step < -kAimBlendStep) step = -kAimBlendStep;
  m_AimBlend += step;
  if (HudMan* hud = HudMan::GetInstance())
    if (holder && !holder->IsCPUControlled() && WeaponHasFlag(m_WeaponId, kWeaponFlagAimed) &&
        std::fabs(step) < kAimMarkerSettled) {
      if (WeaponHasFlag(m_WeaponId, kWeaponFlagHoming) && weapons && !weapons->IsTargetSet())
        hud->HideElement(kHudAimMarker);
      else
        hud->ShowElement(kHudAimMarker);
    }
  float orientationZ = 0.0f;
  if (m_AimAnim >= 0) {
    // Scales the blend to the clip, with level in the middle: a clip of 3 s stands at 1.5 s when
    // level and at its end at 90 degrees.
    float time = m_AimLength * 0.5f * m_AimBlend;
    const Round* uzi = weapons ? weapons->GetPoolEntity(WeaponMan::kUzi) : nullptr;
    if (m_WeaponId == kWeaponUzi && uzi && uzi->IsActive() && !uzi->HasFlag(Round::kSimulated)) {
      m_ShakeToggle ^= 1;
      // Every other update jumps 3 s on from the blend, so the gun shakes while it fires. A
      // simulated round does not shake it.
      if (m_ShakeToggle) time = m_AimBlend + 3.0f;
    } else {
      m_ShakeToggle = 0;
    }
    mesh->SetAnimationTime(time, true);
  } else if (m_WeaponId == kWeaponDragonBall) {
    if (m_State == kStateFiring && mesh->GetCurrentAnimation() != m_FireAnims[1])
      mesh->PlayAnimation(m_FireAnims[1], false, 1.0f, 0.0f);
  } else if (m_WeaponId == kWeaponBaseballBat) {
    // Gives the aim in radians once the blend has settled: 0, 1 and 2 become -90, 0 and 90
    // degrees.
    orientationZ = (m_AimBlend * 0.5f - 0.5f) * kPi;
    if (m_State == kStateFiring && mesh->GetCurrentAnimation() != m_FireAnims[2])
      mesh->PlayAnimation(m_FireAnims[2], false, 1.0f, 0.0f);
  } else if (m_HoldAnim >= 0) {
    // The tilt stays 0 here, so a model with a hold clip does not follow the aim.
    if (mesh->GetCurrentAnimation() != m_HoldAnim) mesh->PlayAnimation(m_HoldAnim, true, 1.0f, 0.0f);
  } else {
    // The same tilt as for the bat, for models that have no clip to show the aim.
    orientationZ = (m_AimBlend - 1.0f) * kPi / 2.0f;
  }
  instance->SetOrientation(0.0f, turnY, orientationZ, false);
}

uint32_t Weapon::GraphicUpdate(uint32_t) { return 0; }

// --- Snapshot ----------------------------------------------------------------------------------

uint32_t Weapon::SnapshotTo(uint8_t* out) {
  // The order and widths must match RestoreFrom, and the block must stay kBlockSize long, because
  // the base part is read from just behind it. The blend, the clips and the utility, golden and
  // logging marks are not written.
  SnapshotWriter w(out);
  w.I32(m_WeaponId);
  w.I32(m_ClassIndex);
  w.I32(m_State);
  w.F32(m_Position.x);
  w.F32(m_Position.y);
  w.F32(m_Position.z);
  w.F32(m_AimAngle);
  w.I32(m_Facing);
  for (uint8_t b : {m_FireButton, m_PrevFireButton, m_Fired, m_Shown, m_Drop, m_FireAtOnce}) w.U8(b);
  // Fills the six single bytes up to a multiple of four.
  w.Zeros(2);
  w.U32(m_FireTime);
  w.F32(m_Power);
  w.F32(m_PowerStep);
  w.I32(m_ShotsLeft);
  w.I32(m_RoundsLeft);
  w.I32(m_RoundsOut);
  w.F32(m_StrikePoint.x);
  w.F32(m_StrikePoint.y);
  w.F32(m_StrikePoint.z);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t Weapon::RestoreFrom(const uint8_t* in) {
  // Everything is read into locals and checked first, so a refused snapshot leaves the weapon as
  // it was.
  SnapshotReader r(in, kBlockSize);
  const int32_t id = r.I32(), cls = r.I32(), state = r.I32();
  // The braces matter: they fix the order of the three reads from left to right, which parentheses
  // would not.
  const XVector3 position{r.F32(), r.F32(), r.F32()};
  const float aim = r.F32();
  const int32_t facing = r.I32();
  uint8_t bytes[6];
  for (uint8_t& b : bytes) b = r.U8();
  r.Skip(2);
  const uint32_t fireTime = r.U32();
  const float power = r.F32(), powerStep = r.F32();
  const int32_t shots = r.I32(), rounds = r.I32(), out = r.I32();
  const XVector3 strike{r.F32(), r.F32(), r.F32()};
  // The class may equal kNoClass but not exceed it, and -1 is a valid weapon id for holding
  // nothing. A return of 0 means refused.
  if (!r.Ok() || id < -1 || id >= static_cast<int32_t>(kNumWeaponIds) || cls < 0 || cls > kNoClass ||
      state < kStateIdle || state > kStateDone) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Weapon: snapshot refused: weapon %d, class %d, state %d\n", id, cls, state);
    return 0;
  }
  m_WeaponId = id;
  m_ClassIndex = cls;
  m_State = state;
  m_Position = position;
  m_AimAngle = aim;
  m_Facing = facing;
  m_FireButton = bytes[0];
  m_PrevFireButton = bytes[1];
  m_Fired = bytes[2];
  m_Shown = bytes[3];
  m_Drop = bytes[4];
  m_FireAtOnce = bytes[5];
  m_FireTime = fireTime;
  m_Power = power;
  m_PowerStep = powerStep;
  m_ShotsLeft = shots;
  m_RoundsLeft = rounds;
  m_RoundsOut = out;
  m_StrikePoint = strike;
  // The base part begins right behind this block; its size is added so that the caller learns the
  // full length read.
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

void Weapon::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) { BaseEntity::CompareSnapshot(blockA, blockB); }

// A pointer cannot be carried in a snapshot, so the record is found again from the restored id and
// class. It becomes null when either stands for none, which the methods above allow for.
void Weapon::PostRestoreSnapshot() {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  m_Params = m_WeaponId != -1 && m_ClassIndex != kNoClass && weapons ? weapons->GetWeaponParams(m_WeaponId, m_ClassIndex)
                                                                      : nullptr;
}

void Weapon::CustomSnapshot() {}
void Weapon::CustomRestore() {}
uint32_t Weapon::GetDataSize() { return kDataSize; }
