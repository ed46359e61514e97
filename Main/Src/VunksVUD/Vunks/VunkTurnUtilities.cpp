// The utilities that end a turn without moving the creature by physics: girder and bridge
// placing, skip go, surrender and the lightning strike with its geometry.
#include <bit>
#include <cmath>
#include <cstring>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

constexpr uint32_t kHudGirder = 17;
// The body's "FireSurrender" (its place in the creature's animation table).
constexpr uint32_t kAnimFireSurrender = 35;
// "Misc" sounds and the team line of skip go and surrender.
constexpr uint32_t kSoundGirderImpact = 26;
constexpr uint32_t kSoundVunkSpring = 73;
constexpr uint32_t kLineCoward = 8;
// The preview's colours: white where a girder fits, red where it does not.
constexpr XColor4ub kPreviewValid = {0xFF, 0xFF, 0xFF, 0xFF};
constexpr XColor4ub kPreviewInvalid = {0xFF, 0x00, 0x00, 0xFF};
// The lightning strike: its side angles (radians), the scratch words of its target, bolt top
// and bolt width, how near a record must be to be struck, and its phases' lengths (ms).
constexpr float kStrikeAngle = 0.5235988f;
// A vector takes three words: the target has 6 to 8, the bolt top 9 to 11 and the width 12, clear
// of the teleport target in 3 to 5.
constexpr uint32_t kLightningTargetWord = 6;
constexpr uint32_t kBoltTopWord = 9;
constexpr uint32_t kBoltWidthWord = 12;
// Squared so that no root is needed: a record must be less than 20 units away.
constexpr float kStrikeReachSquared = 400.0f;
// Added once per update and not per millisecond, so the bolt reaches its full width of 8 on the
// fourth update of phase 3.
constexpr float kBoltGrowth = 2.0f;
constexpr float kBoltFullWidth = 8.0f;
// Measured along the slanted strike and not straight up: for a strike from the left the top lies
// about 40 units left of the target and 69 above it. The cloud stands another 25 units along the
// same line.
constexpr float kBoltTopRise = 80.0f;
constexpr float kCloudRise = 25.0f;
constexpr float kCloudTilt = 0.3490658f;

Camera* GameCamera() {
  CameraMan* cameras = CameraMan::GetInstance();
  return cameras ? cameras->GetCamera() : nullptr;
}

// Answers false when the game data is absent, so a surrender then takes the ordinary path.
bool IsFiringRange() {
  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  return game && game->GetLogicType() == kLogicTypeFireingRange;
}

// The body of the nearest record of the collision manager within the strike's reach of the
// point; null when none is.
CollidableEntity* NearestStruck(const XVector3& point) {
  // Distance is taken to each record's stored position, not to the edge of its shape. The
  // comparison is strict, so a record exactly 20 units away is not struck, and of two equally near
  // the one in the lower slot wins.
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!collisions) return nullptr;
  const CollisionRecord* nearest = nullptr;
  float best = kStrikeReachSquared;
  for (int32_t i = 0; i < CollisionMan::kMaxRecords; ++i) {
    const CollisionRecord* r = collisions->GetRecord(i);
    if (!r || !r->IsEnabled()) continue;
    const float dx = r->worldPos.x - point.x, dy = r->worldPos.y - point.y, dz = r->worldPos.z - point.z;
    const float d = dx * dx + dy * dy + dz * dz;
    if (d < best) {
      best = d;
      nearest = r;
    }
  }
  return nearest ? collisions->GetEntityBySlot(*nearest) : nullptr;
}

}  // namespace

void Vunk::ReportUse(const char* action, const char* name) const {
  const CommonGameData* data = CommonGameData::GetInstance();
  // Only a person's own turn on this device is reported; computer players, phantoms and turns that
  // are not local send nothing, so callers need not test for them.
  if (IsCPUControlled() || IsPhantom() || !data || !data->IsLocalTurn()) return;
  Analytics::GetInstance()->LogEventDetails("Weapon", action, name, false);
}

// --- Girder and bridge placing ---------------------------------------------------------------------

void Vunk::UpdatePlacing() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  KeepUtilityAnimsPlaying();
  SetAtRest(true);
  const XVector3 cursor = GetGirderCursor();
  // Taken once, before the girder is drawn, so the preview's colour and the answer to the press
  // come from the same test.
  const bool valid = IsPlacementValid();
  // A phantom skips the preview and the camera but still goes through the placing below, where
  // only the ammunition is withheld from it.
  if (!IsPhantom()) {
    VunkMan* man = VunkMan::GetInstance();
    if (man) man->ShowGirderPreview(cursor, m_GirderAngleStep);
    XSpriteSetInstance* preview = man ? man->GetGirderPreview() : nullptr;
    if (preview && preview->GetNumSprites() > 0) preview->EditColors()[0] = valid ? kPreviewValid : kPreviewInvalid;
    if (Camera* camera = GameCamera()) {
      camera->SetTargetPosition(cursor, false);
      camera->TrackMainTarget(true);
    }
  }
  // Counts only a new press: with the button kept down the held flag blocks it, so one press
  // cannot lay several pieces in successive updates.
  const bool pressed = (m_Pad.down & kPadFire) && !(m_FlagsA & kFlagFireHeld);
  if (!pressed) return;
  // A refused press costs nothing: no ammunition is taken, the piece count stays, and the creature
  // remains in this state for another try.
  if (!valid) {
    PlaySpeech(kSoundVunkSpring, MiscBank(), true);
    return;
  }
  if (const CommonGameData* data = CommonGameData::GetInstance()) data->DrawGirder(m_GirderAngleStep, false, cursor.x, cursor.y);
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  // The log of the turn gets the same position and angle step that were just drawn, so the two
  // must stay together.
  if (logic) logic->RecordGirder(cursor.x, cursor.y, static_cast<uint8_t>(m_GirderAngleStep));
  // A girder is one item; a bridge kit is one item for its five pieces, taken at the first.
  const bool bridge = m_Utility == kWeaponBridgeKit;
  // m_GirderKind counts the pieces left. For a bridge kit the press at 5 takes the item, and those
  // at 4, 3, 2 and 1 take none. That is why this test has to come before the decrement.
  if (!bridge || m_GirderKind == 5) {
    const int32_t item = bridge ? kWeaponBridgeKit : kWeaponGirder;
    if (logic && !IsPhantom()) logic->UseAmmo(m_Team, static_cast<uint32_t>(item), 1);
    ReportUse("Utility", bridge ? "BridgeKit" : "Girder");
  }
  if (m_GirderKind > 0) --m_GirderKind;
  PlaySpeech(kSoundGirderImpact, MiscBank(), true);
  // A vibration request would go here; this platform has none.
  if (m_GirderKind == 0) {
    RequestGirderDone();
    FinishPlacing();
  }
}

// Undoes what placing set up: gravity, the held pose and mesh, the preview and the HUD element. It
// makes no request to the turn logic, so UpdatePlacing does that first.
void Vunk::FinishPlacing() {
  m_GravityFactor = 1.0f;
  SetState(kStateIdle);
  StopHeldPose();
  VunkMan* man = VunkMan::GetInstance();
  XSpriteSetInstance* preview = man ? man->GetGirderPreview() : nullptr;
  // The preview is hidden by disabling its one sprite, not destroyed; the count is tested first
  // because the arrays are indexed directly.
  if (preview && preview->GetNumSprites() > 0) preview->EditEnables()[0] = 0;
  if (m_HeldMesh) m_HeldMesh->UnloadMesh();
  DropHeldPose();
  if (HudMan* hud = HudMan::GetInstance()) hud->HideElement(kHudGirder);
}

// --- Skip go and surrender -------------------------------------------------------------------------

void Vunk::UpdateSkipGo() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  KeepUtilityAnimsPlaying();
  SetAtRest(true);
  // With ground to stand on, the slide counters and fall height are cleared so that nothing from
  // an earlier fall carries on. Without it the creature turns airborne, gets its gravity back and
  // puts the utility away.
  if (SnapToGround(false, false, true)) {
    SetAtRest(true);
    m_FlagsA |= kFlagStanding;
    m_FallStartHeight = 0.0f;
    m_SlideTicks = m_SlideRestarts = m_SpareCounter = 0;
    m_FacingCountdown = 10;
  } else {
    SetAtRest(false);
    m_FlagsA &= ~kFlagStanding;
    SetState(kStateAirborne);
    m_GravityFactor = 1.0f;
    HolsterUtility();
  }
  // Unlike placing, this reads the held flag and not the pad.
  if (!(m_FlagsA & kFlagFireHeld)) return;
  // The press of the last tick confirms the skip.
  if (!IsPhantom()) {
    const TeamLogic* teams = TeamLogic::GetInstance();
    // The taunt is spoken by an enemy creature, not by the one that skips.
    if (Vunk* enemy = teams ? teams->FindEnemyVunk(this) : nullptr; enemy && !enemy->IsPhantom())
      enemy->PlaySpeech(kLineCoward, -1, true);
    if (StatsMan* stats = StatsMan::GetInstance()) stats->AddSkipGo();
  }
  ReportUse("weapon", "SkipGo");
  RequestEndOfTurn();
  EndUtilityTurn();
}

// Shared by skip go and by a surrender on the firing range. It only returns the creature to idle,
// so both callers request the end of the turn beforehand.
void Vunk::EndUtilityTurn() {
  m_GravityFactor = 1.0f;
  SetState(kStateIdle);
  if (m_HeldMesh) m_HeldMesh->UnloadMesh();
  StopHeldPose();
  if (m_Sounds[kSoundSkipGo]) m_Sounds[kSoundSkipGo]->Stop();
}

void Vunk::UpdateSurrender() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  KeepUtilityAnimsPlaying();
  SetAtRest(true);
  if (!(m_FlagsA & kFlagFireHeld)) return;
  if (IsFiringRange()) {
    // Nobody to give up to: the turn only ends.
    const TeamLogic* teams = TeamLogic::GetInstance();
    if (Vunk* enemy = teams && !IsPhantom() ? teams->FindEnemyVunk(this) : nullptr; enemy && !enemy->IsPhantom())
      enemy->PlaySpeech(kLineCoward, -1, true);
    RequestEndOfTurn();
    EndUtilityTurn();
    return;
  }
  // Body and held mesh each play their own clip of the gesture, started in the same update so that
  // they run together.
  PlayBodyAnimation(kAnimFireSurrender, true, 1.0f);
  if (m_HeldMesh) m_HeldMesh->PlayAnimation(m_HeldMesh->FindAnimation("FireSurrender"), true, 1.0f, 0.0f);
  ReportUse("Utility", "Surrender");
  Surrender();
}

// Gives up the whole team, not just this creature. In contrast to EndUtilityTurn, gravity goes to
// 0 and the state becomes the surrendering one, so the creature stays where it is instead of
// returning to idle.
void Vunk::Surrender() {
  RequestEndOfTurn();
  m_FlagsA |= kFlagSurrendered;
  if (TeamLogic* teams = TeamLogic::GetInstance()) teams->SurrenderTeam(m_Team);
  m_GravityFactor = 0.0f;
  SetAtRest(true);
  SetState(kStateSurrendering);
  EndUtilityToIdle();
}

// --- The lightning strike --------------------------------------------------------------------------

XVector3 Vunk::GetLightningTarget() const { return ScratchVector(kLightningTargetWord); }
XVector3 Vunk::GetBoltTop() const { return ScratchVector(kBoltTopWord); }
float Vunk::GetBoltWidth() const { return std::bit_cast<float>(m_Scratch[kBoltWidthWord]); }

// The direction is a unit vector from the target up towards the bolt's source. From the right the
// angle is -0.5236, which gives about (0.5, 0.87); from the left x is -0.5. The same angle later
// turns the bolt mesh, so the drawing matches the trace.
void Vunk::GetLightningDirection(bool fromRight, XVector3& direction, float& angle) {
  angle = fromRight ? -kStrikeAngle : kStrikeAngle;
  direction = XVector3{-std::sin(angle), std::cos(angle), 0.0f};
}

// The point goes in as the aim and is read back by the callers as the place of the strike. With no
// collision manager it stays as given.
void Vunk::TraceLightning(XVector3& point, bool fromRight) {
  XVector3 u;
  float angle = 0.0f;
  GetLightningDirection(fromRight, u, angle);
  const BaseLandscape* land = GetLand();
  // The segment starts far out along the slant. For a land 600 high the reach is 700, so a strike
  // from the left at (300, 100) starts near (-50, 706).
  const float reach = (land ? land->GetWorldHeight() : 0.0f) + 100.0f;
  const XVector3 start{point.x + reach * u.x, point.y + reach * u.y, point.z};
  if (CollisionMan* collisions = CollisionMan::GetInstance()) collisions->TestSegment(start, point, nullptr, 0, nullptr);
}

// Changes the caller's point as TraceLightning does, then searches around it. The strike itself
// takes these steps apart: the trace in SetUpLightning, the search when the bolt lands.
CollidableEntity* Vunk::FindLightningTarget(XVector3& point, bool fromRight) {
  TraceLightning(point, fromRight);
  return NearestStruck(point);
}

// Needs the chosen target in the scratch words already. It replaces that with the traced point,
// from which the bolt top, spark and cloud are then placed, so the trace must come first.
void Vunk::SetUpLightning() {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const bool fromRight = weapons && weapons->IsStrikeFromRight();
  XVector3 target = GetLightningTarget();
  TraceLightning(target, fromRight);
  SetScratchVector(kLightningTargetWord, target);
  XVector3 u;
  float angle = 0.0f;
  GetLightningDirection(fromRight, u, angle);
  const XVector3 top{target.x + kBoltTopRise * u.x, target.y + kBoltTopRise * u.y, target.z};
  SetScratchVector(kBoltTopWord, top);
  m_Scratch[kBoltWidthWord] = std::bit_cast<uint32_t>(0.0f);
  // A phantom needs the geometry, since its strike also looks for a body near the target, but none
  // of the effects.
  if (IsPhantom()) return;
  if (BaseParticleEffect* spark = m_Effects[kEffectLightning].Get()) spark->SetPosition(target);
  if (BaseMesh* bolt = m_EffectMeshes[kMeshLightningBolt].Get()) {
    bolt->LoadMesh(BaseMesh::kDefaultSceneBin);
    if (XMeshInstance* i = bolt->GetMeshInstance()) {
      i->SetPosition(top.x, top.y, top.z, false);
      i->SetOrientation(0.0f, 0.0f, angle, false);
      // Loaded and placed now but kept hidden until phase 2 has run out.
      i->SetVisible(false);
    }
  }
  if (BaseParticleEffect* cloud = m_Effects[kEffectFlakCloud].Get()) {
    cloud->SetPosition(XVector3{top.x + kCloudRise * u.x, top.y + kCloudRise * u.y, top.z});
    cloud->SetDirection(XVector3{kCloudTilt, 0.0f, 0.0f});
  }
}

// The phase advances only when its deadline has passed. From the confirmed target it takes 4
// seconds until the bolt shows, 0.6 until it strikes, 2 until the cloud is stopped and 4 more
// until the turn is given up, about 10.6 seconds in all.
void Vunk::UpdateLightning() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  KeepUtilityAnimsPlaying();
  BaseMesh* bolt = IsPhantom() ? nullptr : m_EffectMeshes[kMeshLightningBolt].Get();
  switch (m_Phase) {
    case 1: {
      WeaponMan* weapons = WeaponMan::GetInstance();
      // The phase stays at 1, so the question is asked again on the next update and no ammunition
      // is spent while the player is still choosing.
      if (!weapons || !weapons->IsWeaponInUse()) return;  // no target yet
      ReportUse("weapon", "LightningStrike");
      if (!IsPhantom())
        if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->UseAmmo(m_Team, kWeaponLightningStrike, 1);
      // Copied before the weapon is cleared; the later phases work from this copy alone.
      SetScratchVector(kLightningTargetWord, weapons->GetTarget());
      weapons->ClearWeaponInUse();
      if (TargetMan* targets = TargetMan::GetInstance()) targets->HideMarkers();
      SetUpLightning();
      AddActivity("Lightning Strike");
      if (!IsPhantom()) {
        // The camera follows the strike: the activity's owner record stands at the target.
        const XVector3 target = GetLightningTarget();
        WriteIdPosition(target.x, target.y);
        if (Camera* camera = GameCamera()) camera->TrackMainTarget(false);
        const XVector3 top = GetBoltTop();
        const float p[3] = {top.x, top.y, top.z};
        // The cloud's activity is handed the address of this record, so the position is filled in
        // before the activity is added.
        std::memcpy(m_PositionRecord.data, p, sizeof(p));
        if (ActivityMan* activities = ActivityMan::GetInstance())
          m_CloudActivity = activities->AddActivity("LightningCloud", ActivityMan::kTypeOwned, &m_PositionRecord);
        if (BaseParticleEffect* cloud = m_Effects[kEffectFlakCloud].Get()) cloud->Start(true, true);
        if (m_Sounds[kSoundThunder]) m_Sounds[kSoundThunder]->Play();
      }
      m_Deadline = m_GameTime + 4000;
      m_Phase = 2;
      break;
    }
    case 2:
      if (m_GameTime < m_Deadline) return;
      if (bolt) {
        if (XMeshInstance* i = bolt->GetMeshInstance()) i->SetVisible(true);
        bolt->PlayAnimation(bolt->FindAnimation("LStrike"), false, 1.0f, 0.0f);
      }
      if (!IsPhantom() && m_Sounds[kSoundLightningHit]) m_Sounds[kSoundLightningHit]->Play();
      m_Phase = 3;
      m_Deadline = m_GameTime + 600;
      break;
    case 3: {
      float w = GetBoltWidth();
      // The growth stands before the deadline test so that it runs on each update of the wait: 2,
      // 4, 6, 8. The spark starts once, on the update that reaches 8, because this branch is not
      // entered again.
      if (w < kBoltFullWidth) {
        w += kBoltGrowth;
        m_Scratch[kBoltWidthWord] = std::bit_cast<uint32_t>(w);
        if (w >= kBoltFullWidth && !IsPhantom())
          if (BaseParticleEffect* spark = m_Effects[kEffectLightning].Get()) spark->Start(true, true);
      }
      if (bolt) bolt->SetScale(w);
      if (m_GameTime < m_Deadline) return;
      if (bolt) bolt->UnloadMesh();
      // The search is made at the moment of impact, so it finds what is near the target now, not
      // what was there when the target was chosen. With nothing in reach no body is struck and the
      // sequence goes on.
      if (CollidableEntity* struck = NearestStruck(GetLightningTarget())) StrikeEntity(struck);
      m_Phase = 4;
      m_Deadline = m_GameTime + 2000;
      break;
    }
    case 4:
      if (m_GameTime < m_Deadline) return;
      if (!IsPhantom())
        if (BaseParticleEffect* cloud = m_Effects[kEffectFlakCloud].Get()) cloud->Stop(false, false);
      m_Phase = 5;
      m_Deadline = m_GameTime + 4000;
      break;
    case 5:
      if (m_GameTime < m_Deadline) return;
      DropActivity();
      if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_CloudActivity);
      // Forgets the removed activity, so that its number is not used again.
      m_CloudActivity = -1;
      if (Camera* camera = IsPhantom() ? nullptr : GameCamera()) camera->TrackMainTarget(true);
      m_Phase = 0;
      // Requested only after the last wait, when the activities are gone and the camera follows
      // its main target again.
      RequestEndOfTurn();
      SetState(kStateIdle);
      break;
    default:
      break;
  }
}
