// Damage, healing and death of a creature: pending damage gathered during a turn with its
// speech and flying texts, applied after the turn with kills and commentary, the start of
// dying, marks for death, poison, removal by a black hole or an asynchronous turn; and the
// speech and visibility operations these use.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/NinjaRope.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/Gravestone.h"
#include "XBase/XRandom.h"
#include "Xrm/XMeshInstance.h"

namespace {

// The flying damage number: RGBA bytes, red lowest.
constexpr uint32_t kDamageTextColour = 0xFF2020FFu;

// The team speech lines these operations say.
constexpr uint32_t kPraise[3] = {0, 2, 11};             // amazing, brilliant, excellent
constexpr uint32_t kThreat[5] = {17, 22, 26, 29, 56};  // goaway, illgetyou, justyouwait, leavemealone, youllregretthat
constexpr uint32_t kPain[2] = {34, 40};                 // oof1, ow1
constexpr uint32_t kInsult[3] = {46, 48, 33};           // stupid, traitor, oinutter
constexpr uint32_t kLastWords[2] = {5, 32};             // byebye, ohdear
constexpr uint32_t kSelfHurt[2] = {39, 3};              // ouch, bummer
constexpr uint32_t kPerfect[1] = {43};
constexpr uint32_t kLineFatality = 12;
constexpr uint32_t kLineRevenge = 44;
constexpr uint32_t kLineStupid = 46;
constexpr uint32_t kSoundInvisOut = 123;
// Healing stops at this health.
constexpr int32_t kHealthCap = 250;

VunkMan* Manager() { return VunkMan::GetInstance(); }

uint32_t Now() { return TaskMan::CurrentGameTime(); }

// The localised text of key with its %VunkName% token replaced (the key as it stands without
// a text manager).
XString NamedText(const char* key, const XString& name) {
  TextMan* text = TextMan::GetInstance();
  if (!text) return XString(key);
  const XString found = text->GetText(key);
  return TextMan::ReplaceToken(found.c_str(), "VunkName", name.c_str());
}

}  // namespace

// --- Speech ------------------------------------------------------------------------------------

void Vunk::PlaySpeech(uint32_t line, int32_t bank, bool force) {
  if (IsPhantom()) return;
  // A bank of -1 asks for the creature's own bank; if that is -1 too, nothing is said.
  if (bank == -1) bank = m_SpeechBank;
  if (bank == -1) return;
  if (VunkMan* man = Manager()) man->PlaySpeech(bank, line, force);
}

// --- Pending damage ----------------------------------------------------------------------------

int32_t Vunk::AddPendingDamage(int32_t amount, bool keepInvisible, bool noHurtFlag) {
  // Positive amounts hurt and negative ones heal. The amount is capped or doubled first, then
  // handed to the base class, and everything after that works from r, the amount the base class
  // reports back. Health itself changes in ApplyPendingDamage.
  VunkMan* man = Manager();
  const bool isCurrent = man && man->IsCurrentVunk(this);
  if (amount < 0) {
    // The cap is measured against the health left once pending damage is taken off. With health
    // 240, nothing pending and amount -30, 270 would pass 250, so amount becomes 240 - 250 = -10.
    // At 250 or more the call ends here with 0, before any speech or bookkeeping.
    const int32_t p = m_Health - m_PendingDamage;
    if (p - amount > kHealthCap) {
      if (p >= kHealthCap) return 0;
      amount = p - kHealthCap;
    }
  }
  int32_t m = 100;
  if (amount > 0) {
    // Hurting oneself in one's own turn is noted with the manager, unless noHurtFlag is set, and
    // clears the state of the current weapon. The phantom's trial must leave both alone.
    if (isCurrent && !IsPhantom()) {
      if (!noHurtFlag && man) man->SetCurrentHurt(true);
      if (WeaponMan* weapons = WeaponMan::GetInstance())
        if (Weapon* weapon = weapons->GetCurrentWeapon()) weapon->ClearState();
    }
    if (!keepInvisible) EndInvisibility();
    // Marks 2 and 3 double the damage, while mark 1 does not. The first hit at 2 moves the mark on
    // to 3.
    if (m_MarkedForDeath == 3) {
      m = 200;
    } else if (m_MarkedForDeath == 2) {
      SetMarkedForDeath(3);
      m = 200;
    }
  }
  // m is a percentage: a hit of 30 on a creature at mark 2 or 3 becomes 200 * 30 / 100 = 60.
  // Healing keeps m at 100.
  amount = (m * amount) / 100;
  const int32_t r = CollidableEntity::AddPendingDamage(amount, keepInvisible, noHurtFlag);

  if (r > 0 && !IsPhantom()) {
    char text[16];
    std::snprintf(text, sizeof text, "-%d", r);
    const uint32_t dx = ZelRand("Vunk::AddPendingDamage -- FlyingTextV x");
    const uint32_t dy = ZelRand("Vunk::AddPendingDamage -- FlyingTextV y");
    // The horizontal speed falls in -15 to 14 and the vertical in 0 to 14. The cast to signed
    // comes before the subtraction, which would otherwise wrap around for remainders below 15.
    const XVector3 velocity{static_cast<float>(static_cast<int32_t>(dx % 30) - 15), static_cast<float>(dy % 15), 0.0f};
    if (HudMan* hud = HudMan::GetInstance()) hud->AddFloatingText(text, m_Position, velocity, kDamageTextColour);
    // Any Vunk hurt, the firer too, stops an uzi burst at its next bullet.
    if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->EndUziBurst();
  }

  const uint32_t type = GetCollisionType();
  if (type == CollisionRecord::kTypeVunk || type == CollisionRecord::kTypePhantomVunk) {
    Vunk* c = man ? man->GetCurrentVunk() : nullptr;
    const int32_t index = man ? man->FindVunkIndex(this) : -1;
    // Revenge means that the current creature's own last damage source is the one being hit now.
    // The test reads c's record, and the assignment below then updates this creature's.
    if (c && r > 0 && index >= 0 && c->m_DamageSource == index) PlaySpeech(kLineRevenge, -1, false);
    if (c != this) {
      m_DamageSource = man ? man->GetCurrentIndex() : -1;
    } else if (r > 0) {
      // Hurting oneself ends the turn, but a phantom's trial hit must not raise the flag.
      if (!IsPhantom()) m_FlagsA |= kFlagEndTurn;
    }
    const TeamLogic* teams = TeamLogic::GetInstance();
    BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
    if (teams) {
      // Without a current creature this is false, so such damage goes to the friends' total. In
      // the enemy branch c is therefore known to be non-null.
      const bool enemies = c && teams->AreTeamsEnemies(c->m_Team, m_Team);
      if (!enemies) {
        if (c && r > 0) {
          // A hit above 5 from another creature that is no enemy draws an insult; a smaller or
          // self-inflicted one draws a cry of pain.
          if (c != this && r > 5)
            PlayRandomSound(kInsult, 3, -1, true);
          else
            PlayRandomSound(kPain, 2, -1, false);
        }
        if (c != this && r < 0 && !(logic && logic->GetMainState() == 5)) PlayRandomSound(kPraise, 3, -1, true);
        if (logic) logic->AddDamageToFriends(r);
      } else {
        // All four numbers are drawn before asking whether speech is playing, so the count of
        // draws does not depend on the sound state.
        const uint32_t choice = ZelRandRange(2, "Vunk::AddPendingDamage -- DeathSound uRandomChoice");
        const uint32_t lastWords = ZelRandRange(2, "Vunk::AddPendingDamage -- DeathSound uRandomSound");
        const uint32_t praise = ZelRandRange(3, "Vunk::AddPendingDamage -- uSpeechDamageOtherTeamUs");
        const uint32_t threat = ZelRandRange(5, "Vunk::AddPendingDamage -- uSpeechDamageOtherTeamThem");
        if (!(man && man->IsSpeechPlaying())) {
          // The base class has already added this hit, so the comparison tells whether the
          // creature will outlive its pending damage. If so, the victim threatens or the attacker
          // gloats; if not, the attacker comments or the victim says its last words.
          if (m_Health > m_PendingDamage) {
            if (r > 0) {
              if (choice == 0)
                PlaySpeech(kThreat[threat % 5], -1, false);
              else if (choice == 1)
                c->PlaySpeech(kPraise[praise % 3], -1, false);
            } else if (r < 0) {
              c->PlaySpeech(kLineStupid, -1, false);
            }
          } else if (choice == 0) {
            c->PlaySpeech(kLineFatality, -1, false);
          } else if (choice == 1) {
            PlaySpeech(kLastWords[lastWords % 2], -1, false);
          }
        }
        if (logic) logic->AddDamageToEnemies(r);
      }
    }
  }
  // Damage makes the current creature let go of its rope; healing does not.
  if (r > 0 && isCurrent && (m_FlagsA & kFlagRopeAttached)) {
    if (NinjaRope* rope = man ? man->GetActiveRope() : nullptr) rope->ReleaseRope();
  }
  return r;
}

// Turns the gathered damage into a change of health through the base class, then does the
// statistics, HUD and kill bookkeeping from the result r, which is positive for damage.
int32_t Vunk::ApplyPendingDamage() {
  VunkMan* man = Manager();
  // The health before the change tells a creature that dies now from one that was already at 0, so
  // a death is counted once.
  const int32_t h0 = m_Health;
  const int32_t r = CollidableEntity::ApplyPendingDamage();
  Vunk* c = man ? man->GetCurrentVunk() : nullptr;
  StatsMan* stats = StatsMan::GetInstance();
  if (r > 0) {
    if (c == this && stats) stats->AddSelfDamage(static_cast<uint32_t>(r));
    m_Stats[kStatDamageTaken] += static_cast<uint32_t>(r);
    if (stats) stats->AddTotalDamage(static_cast<uint32_t>(r));
    m_Stats[kStatBiggestHitTaken] = std::max(m_Stats[kStatBiggestHitTaken], static_cast<uint32_t>(r));
  }
  HudMan* hud = HudMan::GetInstance();
  const int32_t slot = man ? man->GetVunkSlot(this) : -1;
  if (r != 0 && hud) {
    const Gravestone* stone = GetGravestone();
    const bool stoneShown = stone && stone->IsMeshLoaded();
    // A number over an invisible, unseen creature would give its position away, so it is held
    // back.
    const bool hidden = (m_FlagsB & kFlagBInvisible) && !m_Seen;
    if (!stoneShown && !hidden) hud->ShowVunkDamage(slot, r);
  }
  // Self-inflicted damage returns early: a death here counts as a self kill and skips the kill
  // credit and commentary below.
  if (c == this && r > 0) {
    PlayRandomSound(kSelfHurt, 2, -1, false);
    m_SelfHurtTime = Now();
    if (h0 != 0 && m_Health == 0 && stats) stats->AddSelfKill();
    return r;
  }
  if (h0 != 0) {
    // A kill is credited when the current creature belongs to another team; a death caused within
    // the team earns no praise and no record.
    if (c && m_Health == 0 && c->m_Team != m_Team) {
      if (!c->IsCPUControlled()) AchievementsMan::OnBodycountKill();
      c->PlayRandomSound(kPerfect, 1, -1, false);
      c->m_LastKillTime = Now();
      const uint32_t kills = stats ? stats->GetKills() : 0, selfKills = stats ? stats->GetSelfKills() : 0;
      // Picks the commentary from the net kills before this one, since AddKill runs further down.
      // With 3 kills and 1 self kill it is 3 - 1 + 5 = 7, and the next line caps it at 13. The
      // comparison keeps the unsigned subtraction from wrapping when self kills lead.
      const uint32_t n = selfKills <= kills ? kills - selfKills + 5 : 5;
      if (hud) hud->ShowCommentary(std::min<uint32_t>(n, 13), false);
      if (stats) {
        stats->AddKill();
        stats->AddEvent();
      }
      if (TeamLogic* teams = TeamLogic::GetInstance()) teams->RecordKill(c->m_Team, m_Team);
    }
  } else if (m_Health > 0 && hud) {
    // The creature came back from 0 health, so its label is brought up to date.
    hud->RefreshVunkLabel(slot);
  }
  return r;
}

// --- Dying --------------------------------------------------------------------------------------

void Vunk::StartDying() {
  // Puts away what the creature holds, starts the death animations, tells the team and then enters
  // the dying state with a deadline. The pose and utility are dealt with first so that the death
  // clip starts from the ordinary body on the ground.
  HolsterUtility();
  if (m_FlagsA & kFlagHeldPose) {
    m_FlagsA &= ~kFlagHeldPose;
    m_HeldPoseAnim = -1;
    SnapToGround(false, false, true);
  }
  if (m_BodyMesh) {
    m_BodyMesh->StopAnimation(false);
    PlayBodyAnimation(kAnimDie, false, 1.0f);
  }
  VunkMan* man = Manager();
  const uint32_t now = Now();
  if (BaseMesh* plunger = man ? man->GetDeathPlunger() : nullptr) {
    // The plunger belongs to the manager and is shared by all deaths, so it is reloaded before
    // being placed at this body.
    plunger->UnloadMesh();
    plunger->LoadMesh(BaseMesh::kDefaultSceneBin);
    if ((m_FlagsA & kFlagSurrendered) && m_HeldMesh && m_HeldMesh->IsLoaded())
      m_HeldMesh->PlayAnimation(m_HeldMesh->FindAnimation("Base"), false, 1.0f, 0.0f);
    float x = m_Position.x;
    // Class 3 has its plunger 4 units behind the body: at x = 100 and facing right it stands at
    // 96.
    if (m_Class == 3) x += m_FacingRight ? -4.0f : 4.0f;
    if (XMeshInstance* i = plunger->GetMeshInstance()) {
      i->SetPosition(x, m_Position.y, m_Position.z, false);
      i->SetOrientation(m_Rotation.x, m_Rotation.y, m_Rotation.z, false);
    }
    plunger->SetScale(1.5f * m_SizeScale);
    plunger->PlayAnimation(plunger->FindAnimation("Die"), false, 1.0f, 0.0f);
  }
  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  // Each creature of the team, the dying one included if the manager lists it, gets the time of
  // the death and its distance from it; offsets of 30 and 40 give 50. Computer-controlled
  // creatures in a survival match die without this.
  if (!(game && game->GetLogicType() == kLogicTypeSurvival && IsCPUControlled()) && man) {
    for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i) {
      Vunk* mate = man->GetVunk(i);
      if (!mate || mate->m_Team != m_Team) continue;
      const float dx = mate->m_Position.x - m_Position.x, dy = mate->m_Position.y - m_Position.y;
      mate->m_GriefTime = now;
      mate->m_GriefDistance = std::sqrt(dx * dx + dy * dy);
    }
  }
  // A refused activity comes back as its own id, which is given back like any other.
  if (!IsPhantom() && m_Activity == -1)
    if (ActivityMan* activities = ActivityMan::GetInstance())
      m_Activity = activities->AddActivity("dying vunk", ActivityMan::kTypeOwned, &GetEntityIdRecord());
  // Uses the same reading of the clock as the grief times, so the dying state's deadline is
  // exactly 2000 after them.
  m_Deadline = now + 2000;
  // With neither gravity nor speed the body stays where it died while the animation plays.
  m_GravityFactor = 0.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetState(kStateDying);
  m_MarkedForDeath = 0;
  m_Phase = 0;
}

void Vunk::SetMarkedForDeath(uint32_t mark) {
  // Mark 1 is the announcement alone; the storm meshes appear with marks 2 and 3.
  if (mark == 1)
    if (HudMan* hud = HudMan::GetInstance())
      hud->ShowCommentaryText(NamedText("FEText.Comm.MarkedForDeath", m_Name).c_str(), 0);
  m_MarkedForDeath = mark;
  // Whatever an earlier mark showed is taken down first, so a change from 2 to 3 restarts the
  // display and a change to 0 or 1 just removes it.
  for (EffectMesh m : {kMeshLightning, kMeshRain})
    if (m_EffectMeshes[m] && m_EffectMeshes[m]->IsLoaded()) m_EffectMeshes[m]->UnloadMesh();
  for (Effect e : {kEffectMarkedForDeath1, kEffectMarkedForDeath2, kEffectMarkedForDeath3})
    if (m_Effects[e] && (m_Effects[e]->GetFlags() & BaseParticleEffect::kFlagStarted)) m_Effects[e]->Stop(false, false);
  if (mark != 2 && mark != 3) return;
  if (m_Effects[kEffectMarkedForDeath3]) m_Effects[kEffectMarkedForDeath3]->Start(true, false);
  const struct {
    EffectMesh mesh;
    const char* clip;
  } shown[] = {{kMeshLightning, "flash"}, {kMeshRain, "raining"}};
  for (const auto& s : shown) {
    BaseMesh* mesh = m_EffectMeshes[s.mesh].Get();
    if (!mesh) continue;
    // The instance and its clips are asked for after loading, because the cleanup above may have
    // unloaded this mesh.
    mesh->LoadMesh(BaseMesh::kDefaultSceneBin);
    if (XMeshInstance* i = mesh->GetMeshInstance()) i->SetVisible(true);
    mesh->PlayAnimation(mesh->FindAnimation(s.clip), true, 1.0f, 0.0f);
  }
}

void Vunk::SetPoisoned() {
  // Tested before the flag is set, so poisoning a creature that is already poisoned does not
  // repeat the message.
  if (!(m_FlagsB & kFlagBPoisoned))
    if (HudMan* hud = HudMan::GetInstance()) hud->ShowCommentaryText(NamedText("Com.Vunk.Poisoned", m_Name).c_str(), 0);
  m_FlagsB |= kFlagBPoisoned;
  if (m_BodyMesh) m_BodyMesh->SetSkinColour(VunkMan::kPoisonedColour);
}

// --- Removal --------------------------------------------------------------------------------------

void Vunk::SwallowByBlackHole() {
  // The jet pack's and the teleport's own exits come with those states.
  if (m_FlagsA & kFlagBlastedTrail) {
    m_FlagsA &= ~kFlagBlastedTrail;
    if (m_Effects[kEffectBlastedTrail]) m_Effects[kEffectBlastedTrail]->Stop(false, false);
  }
  // Must come before health is zeroed below, or the test would fail for every creature.
  if (!IsPhantom() && m_Health > 0)
    if (HudMan* hud = HudMan::GetInstance()) hud->HideVunkElement(9, Manager() ? Manager()->GetVunkSlot(this) : -1);
  // Credits just the health not yet covered by pending damage, which was counted when it was
  // added. With health 80 and 30 pending, 50 is added here.
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->AddDamageToEnemies(m_Health - m_PendingDamage);
  m_Health = m_PendingDamage = 0;
  SetState(kStateIdle);
  if (IsInPlay()) {
    m_GravityFactor = 0.0f;
    SetCollisionEnabled(false);
    SetAtRest(true);
    // Clearing kFlagEndTurn and kFlagPlacementDone along with the in-play flags keeps an old
    // request from outliving the creature's removal.
    m_FlagsA &= ~(kFlagInPlay | kFlagShown | kFlagEndTurn | kFlagPlacementDone);
  } else {
    SetCollisionEnabled(false);
  }
}

// Unlike the black hole's path, this credits no damage and touches no HUD element, and it gives
// back the creature's activity.
void Vunk::RemoveFromPlay() {
  m_Health = 0;
  // The mask strips every collision flag except 0x2000.
  RemoveCollisionFlags(~0x2000u);
  SetState(kStateIdle);
  SetCollisionEnabled(false);
  if (IsInPlay()) {
    m_GravityFactor = 0.0f;
    SetAtRest(true);
    m_FlagsA &= ~(kFlagInPlay | kFlagShown | kFlagEndTurn | kFlagPlacementDone);
  }
  DropActivity();
}

void Vunk::ResetToIdle() {
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetState(kStateIdle);
  DropActivity();
  UpdateLabels();
}

void Vunk::FinishPlacement() {
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetState(kStateIdle);
  // The phantom is brought to rest in the same way but does not report its placement as done.
  if (!IsPhantom()) m_FlagsA |= kFlagPlacementDone;
  SetAtRest(true);
}

// --- Visibility -------------------------------------------------------------------------------------

void Vunk::EndInvisibility() {
  if (IsPhantom()) return;
  BaseParticleEffect* effect = m_Effects[kEffectInvisibility].Get();
  if (effect && (effect->GetFlags() & BaseParticleEffect::kFlagStarted)) effect->Stop(false, false);
  // AddPendingDamage calls this for visible creatures too, so the sound depends on the flag, which
  // must be read before it is cleared.
  if (m_FlagsB & kFlagBInvisible)
    if (VunkMan* man = Manager()) man->PlaySpeech(0, kSoundInvisOut, false);
  m_FlagsB &= ~kFlagBInvisible;
  if (HudMan* hud = HudMan::GetInstance()) {
    const int32_t slot = Manager() ? Manager()->GetVunkSlot(this) : -1;
    // Restores the label and name that BecomeInvisible may have hidden; the refresh then brings
    // the label up to date.
    hud->ShowVunkElement(HudMan::kVunkLabel, slot);
    hud->ShowVunkElement(HudMan::kVunkName, slot);
    hud->RefreshVunkLabel(slot);
  }
}

void Vunk::BecomeInvisible() {
  // A creature without health left cannot vanish.
  if (m_Health <= 0) return;
  m_FlagsB |= kFlagBInvisible;
  // On its own team's turn the creature is marked by an effect and keeps its HUD elements; on
  // another team's turn those elements are hidden and no effect starts.
  if (IsTeamsTurn()) {
    if (m_Effects[kEffectInvisibility]) m_Effects[kEffectInvisibility]->Start(true, false);
  } else if (HudMan* hud = HudMan::GetInstance()) {
    const int32_t slot = Manager() ? Manager()->GetVunkSlot(this) : -1;
    hud->HideVunkElement(9, slot);
    hud->HideVunkElement(11, slot);
  }
}
