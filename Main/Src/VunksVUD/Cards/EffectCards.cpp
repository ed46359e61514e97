// The class records of the effect and choice cards, and the turn-phase effects: gale force,
// super no wind, crate shower, emergency teleport, earthquake and flood.
#include "VunksVUD/Cards/EffectCards.h"

#include <cstdio>

#include "VunksVUD/Cards/CardEffectSteps.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/Earthquake.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XRandom.h"
#include "XBase/XLog.h"

// Defines a card's class record and its static class object, with BaseCard's class as parent and
// the card's factory as creator. The class object takes the address of the record, so the record
// line has to stay first. The name is pasted into the class id, so each card listed here needs a
// CLSID_ constant of exactly that name.
#define VUNKS_EFFECT_CARD_CLASS(name)                              \
  ZEL_CLASS_RECORD(name, #name, CLSID_##name, &g_VunksVUDUnit, 0); \
  XEntityClass name::s_Class(&s_##name##_Record, BaseCard::StaticClass(), &ZelFactory<name>);

VUNKS_EFFECT_CARD_CLASS(SetWindCard)
VUNKS_EFFECT_CARD_CLASS(EmergencyTeleportCard)
VUNKS_EFFECT_CARD_CLASS(SuperNoWindCard)
VUNKS_EFFECT_CARD_CLASS(StuckFastCard)
VUNKS_EFFECT_CARD_CLASS(GaleForceCard)
VUNKS_EFFECT_CARD_CLASS(MemoryLossCard)
VUNKS_EFFECT_CARD_CLASS(CrateShowerCard)
VUNKS_EFFECT_CARD_CLASS(ContagiousCard)
VUNKS_EFFECT_CARD_CLASS(EarthquakeCard)
VUNKS_EFFECT_CARD_CLASS(FloodCard)
VUNKS_EFFECT_CARD_CLASS(SolarFlareCard)
VUNKS_EFFECT_CARD_CLASS(InvisibilityCard)
VUNKS_EFFECT_CARD_CLASS(ScrapTurnCard)
VUNKS_EFFECT_CARD_CLASS(BonusWeaponCard)

using CardEffect::IsWorldIdle;
using CardEffect::Now;

namespace {

uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }
int32_t I(uint32_t v) { return static_cast<int32_t>(v); }

// Without a turn logic the wind is silently left as it is.
void SetWind(float wind) {
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->SetWindSpeed(wind);
}

// Tracking of the main target off, where there is a camera.
void StopTracking() {
  if (Camera* camera = CardEffect::GetCamera()) camera->TrackMainTarget(false);
}

void StopPanning() {
  if (Camera* camera = CardEffect::GetCamera()) camera->StopPanning();
}

}  // namespace

// ---- Gale force and super no wind --------------------------------------------------------------

bool GaleForceCard::ProcessStartOfTurn() {
  // The base step runs whether or not the card is in play, and its answer is passed on unchanged;
  // this card never completes itself here.
  const bool done = BaseCard::ProcessStartOfTurn();
  if (!IsInPlay()) return done;
  // The draw gives 0 or 1, mapped to +1 and -1, so the wind is never calm. It comes after the
  // in-play test, so an idle card takes nothing from the random sequence.
  const float wind = ZelRandRange(2, "GaleForceCard::ProcessStartOfTurn -- fWindSpeed") == 0 ? 1.0f : -1.0f;
  SetWind(wind);
  ZelLogDebugLine("Gale-Force card setting wind speed to %.2f\n", static_cast<double>(wind));
  return done;
}

bool SuperNoWindCard::ProcessStartOfTurn() {
  const bool done = BaseCard::ProcessStartOfTurn();
  if (!IsInPlay()) return done;
  SetWind(0.0f);
  ZelLogDebugLine("Super No Wind card setting wind speed to zero\n");
  return done;
}

// Zeroes the wind whenever this hook is asked, beyond the single setting made at the start of the
// turn.
bool SuperNoWindCard::ApplyWindSpeedMod(float& wind) {
  if (!IsInPlay()) return false;
  wind = 0.0f;
  return true;
}

// ---- Crate shower ------------------------------------------------------------------------------

void CrateShowerCard::Initialize() {
  BaseCard::Initialize();
  Reset();
}

void CrateShowerCard::Reset() {
  m_Step = kBegin;
  m_Dropped = 0;
}

// The order of the words is the block's layout and must match the indices read in RestoreFrom.
uint32_t CrateShowerCard::SnapshotTo(uint8_t* out) {
  const uint32_t words[kOwnWords] = {U(m_Step), U(m_Dropped)};
  return CardEffect::WriteBlock(*this, out, words, kOwnWords);
}

uint32_t CrateShowerCard::RestoreFrom(const uint8_t* in) {
  uint32_t w[kOwnWords];
  CardEffect::ReadWords(in, w, kOwnWords);
  // Checked before the base is restored, so a refused block changes nothing in the card. A count
  // equal to kCrates is valid: it stands during the wait after the fifth pass.
  if (I(w[0]) < kBegin || I(w[0]) > kWait || I(w[1]) < 0 || I(w[1]) > kCrates) return CardEffect::Refuse("CrateShowerCard");
  const uint32_t read = CardEffect::RestoreBase(*this, in, kOwnWords);
  // The card's own fields are assigned only once the base has accepted its part.
  if (!read) return 0;
  m_Step = I(w[0]);
  m_Dropped = I(w[1]);
  return read;
}

bool CrateShowerCard::ProcessStartOfTurn() {
  const bool done = BaseCard::ProcessStartOfTurn();
  if (!IsInPlay()) return done;
  // Repeated on every tick in play, not just on the first.
  StopTracking();
  switch (m_Step) {
    case kBegin:
      BeginEffect();
      m_Step = kDrop;
      return false;
    case kDrop:
      // A pass counts even when none of its tries dropped a crate.
      if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance())
        for (uint32_t i = 0; i < kDropTries; ++i)
          if (logic->DropCrates(1) > 0) break;
      // Counting passes rather than crates bounds the shower: after five passes, at most 150
      // tries, it ends even if nothing could be dropped.
      ++m_Dropped;
      m_Step = kWait;
      return false;
    default:
      if (!IsWorldIdle()) return false;
      // Counts 1 to 4 go back for another pass; at 5 the card finishes.
      if (m_Dropped < kCrates) {
        m_Step = kDrop;
        return false;
      }
      StopPanning();
      SetComplete();
      EndEffect();
      // Puts the machine back to kBegin, so a later play of the same object starts from the first
      // step with no crates counted.
      Reset();
      return true;
  }
}

bool CrateShowerCard::ApplyCanDropCratesMod(bool& canDrop) {
  if (!IsInPlay()) return false;
  canDrop = true;
  return true;
}

// ---- Emergency teleport ------------------------------------------------------------------------

void EmergencyTeleportCard::Initialize() {
  BaseCard::Initialize();
  Reset();
}

uint32_t EmergencyTeleportCard::SnapshotTo(uint8_t* out) { return CardEffect::WriteWord(*this, out, m_Step); }
// The step is the only own word; kTeleport and kWait are handed over as its bounds.
uint32_t EmergencyTeleportCard::RestoreFrom(const uint8_t* in) {
  return CardEffect::RestoreWord(*this, in, kTeleport, kWait, m_Step, "EmergencyTeleportCard");
}

bool EmergencyTeleportCard::ProcessEndOfTurn() {
  const bool done = BaseCard::ProcessEndOfTurn();
  if (!IsInPlay()) return done;
  StopTracking();
  // The step moves on to kWait within this same call, so the team is teleported once, and later
  // ticks only wait for the world to settle.
  if (m_Step == kTeleport) {
    BeginEffect();
    if (VunkMan* vunks = VunkMan::GetInstance()) vunks->TeleportTeam(static_cast<uint32_t>(GetTeam()));
    StopPanning();
    m_Step = kWait;
    return false;
  }
  if (!IsWorldIdle()) return false;
  StopPanning();
  SetComplete();
  EndEffect();
  Reset();
  return true;
}

// ---- Earthquake --------------------------------------------------------------------------------

void EarthquakeCard::Initialize() {
  BaseCard::Initialize();
  Reset();
}

void EarthquakeCard::Reset() {
  m_Step = kBegin;
  m_EndTime = 0;
  m_SavedZoom = 0;
  m_Activity = ActivityMan::kNoActivity;
}

uint32_t EarthquakeCard::SnapshotTo(uint8_t* out) {
  const uint32_t words[kOwnWords] = {U(m_Step), m_EndTime, U(m_SavedZoom), U(m_Activity)};
  return CardEffect::WriteBlock(*this, out, words, kOwnWords);
}

uint32_t EarthquakeCard::RestoreFrom(const uint8_t* in) {
  uint32_t w[kOwnWords];
  CardEffect::ReadWords(in, w, kOwnWords);
  // Only the step selects a path. An unknown one would land in the default case below and end the
  // card, so it is refused before anything is written.
  if (I(w[0]) < kBegin || I(w[0]) > kWait) return CardEffect::Refuse("EarthquakeCard");
  const uint32_t read = CardEffect::RestoreBase(*this, in, kOwnWords);
  if (!read) return 0;
  m_Step = I(w[0]);
  m_EndTime = w[1];
  m_SavedZoom = I(w[2]);
  m_Activity = I(w[3]);
  return read;
}

bool EarthquakeCard::ProcessEndOfTurn() {
  const bool done = BaseCard::ProcessEndOfTurn();
  if (!IsInPlay()) return done;
  ActivityMan* activities = ActivityMan::GetInstance();
  switch (m_Step) {
    case kBegin:
      // The end is an absolute game time, fixed once: begun at 20000, the shaking runs until the
      // first tick at or after 25000. It is saved in the snapshot, so a restored card keeps the
      // same end.
      m_EndTime = Now() + kDuration;
      BeginEffect();
      CardEffect::FrameWorld(m_SavedZoom);
      m_Step = kShaking;
      return false;
    case kShaking: {
      // The camera shake is started again only when the last one has died down to almost nothing,
      // whereas the world is shaken on every tick.
      if (Camera* camera = CardEffect::GetCamera())
        if (camera->GetShakeAmount() <= 0.00001f) camera->Shake(kCameraShake);
      Earthquake::Shake(kStrength);
      // One activity of the card's own on every tick holds the turn: the one of the last tick
      // is handed back (a refused one too, so a full list is not kept busy) and a new one taken.
      if (activities && m_Activity != ActivityMan::kNoActivity) activities->RemoveActivity(m_Activity);
      m_Activity = activities ? activities->AddActivity("EarthquakeCard:" __FILE__, kActivityType, nullptr)
                              : ActivityMan::kNoActivity;
      // Tested after the shake, so the tick that reaches the end time still shakes the world once.
      if (Now() < m_EndTime) return false;
      // The activity taken a moment ago must go back here, because the waiting step releases none.
      if (activities && m_Activity != ActivityMan::kNoActivity) activities->RemoveActivity(m_Activity);
      m_Activity = ActivityMan::kNoActivity;
      CardEffect::UnframeWorld(m_SavedZoom);
      m_Step = kWait;
      return false;
    }
    default:
      if (!IsWorldIdle()) return false;
      SetComplete();
      EndEffect();
      Reset();
      return true;
  }
}

// ---- Flood -------------------------------------------------------------------------------------

void FloodCard::Initialize() {
  BaseCard::Initialize();
  Reset();
}

// Sets the fields only; it does not lower water that is still raised.
void FloodCard::Reset() {
  m_Step = kRaise;
  m_SavedZoom = 0;
  m_EndTime = 0;
}

uint32_t FloodCard::SnapshotTo(uint8_t* out) {
  const uint32_t words[kOwnWords] = {U(m_Step), U(m_SavedZoom), m_EndTime};
  return CardEffect::WriteBlock(*this, out, words, kOwnWords);
}

uint32_t FloodCard::RestoreFrom(const uint8_t* in) {
  uint32_t w[kOwnWords];
  CardEffect::ReadWords(in, w, kOwnWords);
  if (I(w[0]) < kRaise || I(w[0]) > kEnd) return CardEffect::Refuse("FloodCard");
  const uint32_t read = CardEffect::RestoreBase(*this, in, kOwnWords);
  if (!read) return 0;
  m_Step = I(w[0]);
  m_SavedZoom = I(w[1]);
  m_EndTime = w[2];
  return read;
}

bool FloodCard::ProcessEndOfTurn() {
  const bool done = BaseCard::ProcessEndOfTurn();
  if (!IsInPlay()) return done;
  WaterMan* water = WaterMan::GetInstance();
  switch (m_Step) {
    case kRaise:
      BeginEffect();
      CardEffect::FrameWorld(m_SavedZoom);
      // The hold counts from the start of the rise, so the rising time is part of the 8000 ms.
      m_EndTime = Now() + kHold;
      if (water) water->RaiseWater(kActivityType, kRise);
      CardEffect::PlaySound(kSound);
      m_Step = kHoldUp;
      return false;
    case kHoldUp:
      // Both conditions must hold. Begun at 1000, the end time is 9000: a world settled at 6000
      // waits until 9000, and one settled at 10000 lowers the water only then.
      if (IsWorldIdle() && Now() >= m_EndTime) {
        // The same amount with the opposite sign takes back exactly what kRaise asked for.
        if (water) water->RaiseWater(kActivityType, -kRise);
        CardEffect::PlaySound(kSound);
        m_Step = kWaitFall;
      }
      return false;
    // The fall must settle before the card ends; the closing work is then done on the following
    // tick.
    case kWaitFall:
      if (IsWorldIdle()) m_Step = kEnd;
      return false;
    // The framing made in kRaise is undone only here, so it lasts through the rise, the hold and
    // the fall.
    default:
      EndEffect();
      CardEffect::UnframeWorld(m_SavedZoom);
      SetComplete();
      Reset();
      return true;
  }
}
