/*
 * Keeps one card's play state and supplies the default behaviour of a card. PlayCard makes the
 * card active and clears its start turn; ProcessStartOfTurn then notes the turn number, and
 * ProcessEndOfTurn marks the card finished once its duration from the card table has run. While
 * the card is in play, LogicUpdate calls ProcessInTurn during a range of turn states. The modifier
 * hooks answer false and leave their arguments alone. A snapshot holds the same state, followed by
 * the TaskObject part.
 */
#include "VunksVUD/Cards/BaseCard.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Ui/CardChoice.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(BaseCard, "BaseCard", CLSID_BaseCard, &g_VunksVUDUnit, 0);
XEntityClass BaseCard::s_Class(&s_BaseCard_Record, BaseEntity::StaticClass(), &ZelFactory<BaseCard>);

BaseCard::BaseCard()
    : m_CardIndex(-1), m_Team(-1), m_Active(0), m_Finished(0), m_Played(0), m_StartTurn(-1), m_Parameters{} {}
BaseCard::~BaseCard() = default;

uint32_t BaseCard::LogicUpdate(uint32_t timeMs) {
  BaseEntity::LogicUpdate(timeMs);
  if (IsInPlay())
    if (const BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) {
      const uint32_t state = logic->GetMainState();
      if (state >= BaseTurnLogic::kStateInTurn && state <= BaseTurnLogic::kStateApplyingWeapon) ProcessInTurn();
    }
  // Out of play the update does nothing until the card is played (or restored).
  SetWalkIdle(!IsInPlay());
  return 20;
}

uint32_t BaseCard::GraphicUpdate(uint32_t timeMs) {
  BaseEntity::GraphicUpdate(timeMs);
  return 0;
}

// m_CardIndex and m_Team are kept; only the course of play starts anew.
void BaseCard::Initialize() {
  m_Active = 0;
  m_Finished = 0;
  m_Played = 0;
  m_StartTurn = -1;
  std::memset(m_Parameters, 0, sizeof(m_Parameters));
}

void BaseCard::CleanUp() {}
void BaseCard::CustomSnapshot() {}
void BaseCard::CustomRestore() {}
uint32_t BaseCard::GetDataSize() { return kDataSize; }

uint32_t BaseCard::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.I32(m_CardIndex);
  w.I32(m_Team);
  w.U8(m_Active);
  w.U8(m_Finished);
  w.U8(m_Played);
  // Fills the three flags up to four bytes, which puts m_StartTurn at offset 12; RestoreFrom skips
  // the same byte.
  w.U8(0);
  w.I32(m_StartTurn);
  w.Bytes(m_Parameters, kParameterSize);
  // RestoreFrom looks for the TaskObject part at kBlockSize, so the fields written above must add
  // up to exactly that. A new field means a change to both methods and to the size.
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t BaseCard::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  // The values go into locals first, so a refused snapshot leaves the card as it was.
  const int32_t card = r.I32();
  const int32_t team = r.I32();
  const uint8_t active = r.U8(), finished = r.U8(), played = r.U8();
  r.Skip(1);
  const int32_t start = r.I32();
  // -1 is allowed for both card and team, the values the constructor sets. The cast keeps the
  // comparison signed; as an unsigned number -1 would exceed the card count and be refused.
  if (!r.Ok() || card < -1 || card >= static_cast<int32_t>(kNumCardIds) || team < -1 || team > 3) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "BaseCard: snapshot refused: card %d, team %d\n", card, team);
    return 0;
  }
  m_CardIndex = card;
  m_Team = team;
  m_Active = active ? 1 : 0;
  m_Finished = finished ? 1 : 0;
  m_Played = played ? 1 : 0;
  m_StartTurn = start;
  r.Bytes(m_Parameters, kParameterSize);
  // Wakes the update; the next LogicUpdate idles it again if the card is not in play.
  SetWalkIdle(false);
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

// ---- Turn steps --------------------------------------------------------------------------------

bool BaseCard::ProcessStartOfTurn() {
  // Only the first start of turn after PlayCard sets the number. Later ones leave it, because
  // ProcessEndOfTurn counts from it.
  if (m_StartTurn == -1)
    if (const BaseTurnLogic* logic = BaseTurnLogic::GetInstance())
      m_StartTurn = static_cast<int32_t>(logic->GetTurnNumber());
  return true;
}

bool BaseCard::ProcessEndOfTurn() {
  if (m_StartTurn == -1) return true;
  const PlayingCardInfo* info = GetPlayingCardInfo(m_CardIndex);
  const int32_t duration = info ? info->duration : -1;
  // Cards with these durations, and cards the table does not know, are not finished by the turn
  // count; SetComplete or RemoveCardFromPlay can still do it.
  if (duration == 0 || duration == -1) return true;
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const uint32_t turn = logic ? logic->GetTurnNumber() : 0;
  // The starting turn counts as the first. A card begun in turn 5 with a duration of 2 has the
  // limit 5 + 2 - 1 = 6, so it goes on after turn 5 and finishes at the end of turn 6.
  if (turn >= static_cast<uint32_t>(m_StartTurn) + static_cast<uint32_t>(duration) - 1u) {
    Log("Setting Card As Complete");
    m_Finished = 1;
  }
  return true;
}

bool BaseCard::IsTeamModReceiver(int32_t) { return true; }

// ---- Hooks: the base card changes nothing ------------------------------------------------------

bool BaseCard::ApplyWalkSpeedMod(float&) { return false; }
bool BaseCard::ApplyHealthCrateMod(uint32_t&) { return false; }
bool BaseCard::ApplyAmmoCrateMod(uint32_t&) { return false; }
bool BaseCard::ApplyWeaponCrateMod(uint32_t&) { return false; }
bool BaseCard::ApplyRetreatTimeMod(float&) { return false; }
bool BaseCard::ApplyNumSubRoundsMod(uint32_t&) { return false; }
bool BaseCard::ApplyMineFuseTimeMod(float&) { return false; }
bool BaseCard::ApplyInitialJetPackFuelMod(float&) { return false; }
bool BaseCard::ApplyExcavateDurationMod(uint32_t&) { return false; }
bool BaseCard::ApplyExcavateDamageMod(int32_t&) { return false; }
bool BaseCard::ApplyWindSpeedMod(float&) { return false; }
bool BaseCard::ApplyGravityMod(float&) { return false; }
bool BaseCard::GetLandFrictionChoice(uint16_t&) { return false; }
bool BaseCard::ApplyVunkFlameDamageMod(uint32_t&) { return false; }
bool BaseCard::ApplyCanCollectCratesMod(bool&) { return false; }
bool BaseCard::ApplyCanDropCratesMod(bool&) { return false; }
bool BaseCard::ApplyCanSeeCrateContentsMod(bool&) { return false; }
bool BaseCard::ApplyCanSeeCrateCommentaryMod(bool&) { return false; }
bool BaseCard::ApplyCanVunkJumpMod(bool&) { return false; }
bool BaseCard::ApplyCanVunkMoveMod(bool&) { return false; }
bool BaseCard::ApplyDamageDeltMod(int32_t&) { return false; }
bool BaseCard::ApplyOverallDamageMod(int32_t&) { return false; }
bool BaseCard::ApplyFallDamageMod(const Vunk*, uint32_t&) { return false; }
bool BaseCard::ApplyWeaponWindFactorMod(uint32_t, float&) { return false; }
bool BaseCard::DoesProhibitWeaponUtility(uint32_t) { return false; }
bool BaseCard::DoesProhibitCardPlaying(uint32_t) { return false; }
bool BaseCard::ApplyNumFlamesMod(uint32_t&, eExplosionSource, uint32_t) { return false; }
bool BaseCard::ApplyExplosionDataMod(ExplosionData*, eExplosionSource, uint32_t) { return false; }
void BaseCard::ProcessInTurn() {}

// ---- Play --------------------------------------------------------------------------------------

const char* BaseCard::GetNameKey() const {
  const PlayingCardInfo* info = GetPlayingCardInfo(m_CardIndex);
  return info ? info->nameKey : "";
}

void BaseCard::Log(const char* what) const { ZelLogDebugLine("\n%s: %s (Team %d)\n\n", what, GetNameKey(), m_Team); }

void BaseCard::ReportUse() const {
  const PlayingCardInfo* info = GetPlayingCardInfo(m_CardIndex);
  if (Analytics* analytics = Analytics::GetInstance())
    analytics->LogEventDetails("Cards", "InGame", info ? info->name : "", false);
}

void BaseCard::PlayCard() {
  Log("Playing Card");
  const PlayingCardInfo* info = GetPlayingCardInfo(m_CardIndex);
  if (HudMan* hud = HudMan::GetInstance()) {
    TextMan* texts = TextMan::GetInstance();
    const char* key = info ? info->commentaryKey : "";
    const XString text = texts ? texts->GetText(key) : XString(key);
    const CommonGameData* data = CommonGameData::GetInstance();
    // The test on m_Team keeps a team of -1 from becoming 4294967295 in the cast.
    const XString team = data && m_Team >= 0 ? data->GetTeamName(static_cast<uint32_t>(m_Team)) : XString("");
    hud->ShowCommentaryText(TextMan::ReplaceToken(text.c_str(), "TeamName", team.c_str()).c_str(), 1);
  }
  m_Active = 1;
  m_Finished = 0;
  m_Played = 1;
  // Lets the next ProcessStartOfTurn note its turn, so a card played again counts its duration
  // afresh.
  m_StartTurn = -1;
  SetWalkIdle(false);
  // Parameters of an earlier play must not carry over, so SetParameters has effect only when
  // called after PlayCard.
  std::memset(m_Parameters, 0, sizeof(m_Parameters));
  ReportUse();
}

// Marks the card as spent without putting it into play: the use is reported, but no commentary is
// shown and the parameters stay.
void BaseCard::SetCardAsUsed() {
  Log("Setting Card As Used");
  m_Active = 0;
  m_Finished = 1;
  m_Played = 1;
  ReportUse();
}

void BaseCard::SetComplete() {
  Log("Setting Card As Complete");
  m_Finished = 1;
}

// m_Played is left alone, so a card that was played still shows it after its removal.
void BaseCard::RemoveCardFromPlay() {
  Log("Removing Card From Play");
  m_Active = 0;
  m_Finished = 1;
}

// Hands out the card's own buffer to be filled in place; the pointer is good only as long as the
// card exists.
uint8_t* BaseCard::ClearParameters() {
  std::memset(m_Parameters, 0, sizeof(m_Parameters));
  return m_Parameters;
}

// Null keeps the old parameters; otherwise the source must hold at least kParameterSize bytes.
void BaseCard::SetParameters(const uint8_t* parameters) {
  if (parameters) std::memcpy(m_Parameters, parameters, kParameterSize);
}

// The hand-over is ended and its slide-out requested before the HUD is hidden. Each call needs an
// EndEffect after it, or the HUD stays hidden.
void BaseCard::BeginEffect() {
  if (CardChoice::GetInstance()) CardChoice::Dismiss();
  HudMan* hud = HudMan::GetInstance();
  Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance();
  if (hud && hotSeat) {
    hotSeat->EndHandOver();
    hotSeat->RequestSlideOut();
    hud->HideAll();
  }
  if (CardHudMan* cardHud = CardHudMan::GetInstance()) cardHud->SetVisible(false);
}

void BaseCard::EndEffect() {
  // Tests the same two instances as BeginEffect. The dismissed choice and the ended hand-over are
  // not brought back.
  if (HudMan::GetInstance() && Q7_HotSeatManager::GetInstance()) HudMan::GetInstance()->ShowAll();
  if (CardHudMan* cardHud = CardHudMan::GetInstance()) cardHud->SetVisible(true);
}
