// The cards that act on Vunks: memory loss and stuck fast (the Vunk in play at the next turn
// start may not jump, or walk), contagious (poison passed on once in the turn) and invisibility.
// The scrap-turn card has no code of its own: the match turn logic restarts the turn.
#include <cstdio>

#include "VunksVUD/Cards/CardEffectSteps.h"
#include "VunksVUD/Cards/EffectCards.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XBase/XLog.h"

namespace {

// The fallback of -1 is also the value that stands for no recorded Vunk, so a caller has to rule
// out -1 before it compares two indices.
int32_t CurrentVunkIndex() {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentIndex() : -1;
}

// The restriction of one Vunk: the flag cleared when the Vunk in play is the recorded one
// (none is recorded before the turn starts).
bool Restrict(const BaseCard& card, int32_t restricted, bool& allowed) {
  // The result says whether the card is in play, not whether the flag was cleared: a card in play
  // returns true for Vunks it does not restrict as well.
  if (!card.IsInPlay()) return false;
  // Without the test for -1, an unset record would equal the -1 that CurrentVunkIndex gives when
  // there is no manager, and the flag would be cleared. The flag is never set to true here, so a
  // ban made earlier by another card stands.
  if (restricted != -1 && CurrentVunkIndex() == restricted) allowed = false;
  return true;
}

bool IsLiving(const Vunk& v) { return v.IsInPlay() && v.GetHealth() > 0; }
bool IsPoisoned(const Vunk& v) { return (v.GetFlagsB() & Vunk::kFlagBPoisoned) != 0; }

}  // namespace

// ---- Memory loss and stuck fast ----------------------------------------------------------------

void MemoryLossCard::Initialize() {
  BaseCard::Initialize();
  Reset();
}

uint32_t MemoryLossCard::SnapshotTo(uint8_t* out) { return CardEffect::WriteWord(*this, out, m_Restricted); }
uint32_t MemoryLossCard::RestoreFrom(const uint8_t* in) {
  // The accepted range starts at -1 because a snapshot can be taken before a Vunk has been
  // recorded.
  return CardEffect::RestoreWord(*this, in, -1, static_cast<int32_t>(VunkMan::kMaxVunks) - 1, m_Restricted, "MemoryLossCard");
}

bool MemoryLossCard::ProcessStartOfTurn() {
  const bool done = BaseCard::ProcessStartOfTurn();
  // Recorded anew at each turn start while the card is in play. The index stays fixed through the
  // turn, so if another Vunk comes into play the restriction does not follow.
  if (IsInPlay()) m_Restricted = CurrentVunkIndex();
  return done;
}

bool MemoryLossCard::ApplyCanVunkJumpMod(bool& canJump) { return Restrict(*this, m_Restricted, canJump); }

void StuckFastCard::Initialize() {
  BaseCard::Initialize();
  Reset();
}

uint32_t StuckFastCard::SnapshotTo(uint8_t* out) { return CardEffect::WriteWord(*this, out, m_Restricted); }
uint32_t StuckFastCard::RestoreFrom(const uint8_t* in) {
  return CardEffect::RestoreWord(*this, in, -1, static_cast<int32_t>(VunkMan::kMaxVunks) - 1, m_Restricted, "StuckFastCard");
}

bool StuckFastCard::ProcessStartOfTurn() {
  const bool done = BaseCard::ProcessStartOfTurn();
  if (IsInPlay()) m_Restricted = CurrentVunkIndex();
  return done;
}

bool StuckFastCard::ApplyCanVunkMoveMod(bool& canMove) { return Restrict(*this, m_Restricted, canMove); }

// ---- Contagious --------------------------------------------------------------------------------

void ContagiousCard::Initialize() {
  BaseCard::Initialize();
  Reset();
}

uint32_t ContagiousCard::SnapshotTo(uint8_t* out) { return CardEffect::WriteWord(*this, out, m_Infections); }
// The count can only be 0 or 1, since ProcessInTurn stops once it is no longer 0.
uint32_t ContagiousCard::RestoreFrom(const uint8_t* in) { return CardEffect::RestoreWord(*this, in, 0, 1, m_Infections, "ContagiousCard"); }

bool ContagiousCard::ProcessStartOfTurn() {
  const bool done = BaseCard::ProcessStartOfTurn();
  if (IsInPlay()) m_Infections = 0;
  return done;
}

void ContagiousCard::ProcessInTurn() {
  if (!IsInPlay() || m_Infections != 0) return;
  const VunkMan* vunks = VunkMan::GetInstance();
  if (!vunks) return;
  for (uint32_t i = 0; i < vunks->GetNumVunks(); ++i) {
    Vunk* v = vunks->GetVunk(i);
    // Sources are living, poisoned Vunks of the card's own team, tried in index order.
    if (!v || !IsLiving(*v) || static_cast<int32_t>(v->GetTeam()) != GetTeam() || !IsPoisoned(*v)) continue;
    // A source with nobody to infect does not use up the turn's one infection: the next source is
    // tried, and the whole search repeats on later calls until one succeeds.
    if (SpreadInfection(v)) {
      ++m_Infections;
      return;
    }
  }
}

bool ContagiousCard::SpreadInfection(Vunk* source) {
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!source || !collisions) return false;
  const XVector3 from = source->GetPosition();
  uint32_t count = 0;
  CollidableEntity** near =
      collisions->FindEntitiesInRadius(from, source, count, ~CollisionRecord::kTypeVunk, kReach);
  Vunk* kept = nullptr;
  float keptDistance = 0.0f;
  for (uint32_t i = 0; near && i < count; ++i) {
    Vunk* v = dynamic_cast<Vunk*>(near[i]);
    // Leaving out poisoned Vunks also leaves out the source itself, which ProcessInTurn has found
    // to be poisoned. Teams are not compared, so a team-mate can be infected too.
    if (!v || !IsLiving(*v) || IsPoisoned(*v)) continue;
    const XVector3 p = v->GetPosition();
    const float dx = p.x - from.x, dy = p.y - from.y, dz = p.z - from.z;
    // Squared distances order the same way as real ones, so no root is needed: offsets of 3, 4 and
    // 0 give 25.
    const float d = dx * dx + dy * dy + dz * dz;
    // On equal distances the Vunk found first is kept.
    if (!kept || keptDistance > d) {
      kept = v;
      keptDistance = d;
    }
  }
  if (!kept) return false;
  ZelLogDebugLine("ContagiousCard spreading infection from %s to %s\n", source->GetName().c_str(), kept->GetName().c_str());
  kept->SetPoisoned();
  return true;
}

// ---- Invisibility ------------------------------------------------------------------------------

bool InvisibilityCard::ProcessStartOfTurn() {
  const bool done = BaseCard::ProcessStartOfTurn();
  if (!IsInPlay()) return done;
  if (VunkMan* vunks = VunkMan::GetInstance()) vunks->MakeTeamInvisible(static_cast<uint32_t>(GetTeam()));
  // Completed at once, since the work is a single call.
  SetComplete();
  return done;
}
