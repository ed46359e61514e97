/*
 * Holds a card object for each team and table index, the teams' hands, and the lists of cards
 * played in the match, played this turn and removed this turn. Initialize creates the objects,
 * SetHand deals, and PlayCard puts a card into play and records it. StartTurn and
 * SetPhaseAfterTurn set the phase and rewind the cursor with which the start- and end-of-turn
 * steps walk the played list, one card at a time over repeated calls. The rule hooks walk the same
 * list. Whether a card is in play is kept in its object, not in the lists, so both have to agree.
 */
#include "VunksVUD/Cards/CardsMan.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/WeaponAvailability.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"

ZEL_CLASS_RECORD(CardsMan, "CardsMan", CLSID_CardsMan, &g_VunksVUDUnit, 0);
XEntityClass CardsMan::s_Class(&s_CardsMan_Record, BaseManager::StaticClass(), &ZelFactory<CardsMan>);

namespace {

// The snapshot check accepts an entry with card and team both -1 as empty, so these fillers have
// to stay -1.
constexpr CardsMan::PlayedCardEntry kEmptyEntry = {-1, -1, -1};
constexpr CardsMan::RemovedCardEntry kEmptyRemoved = {-1, -1};

// The card file's view of the manager's hands and played flags.
const int32_t* HandOf(uint32_t team) {
  // Looked up on every call, so the hook answers null instead of using a manager that is gone.
  const CardsMan* cards = CardsMan::GetInstance();
  return cards ? cards->GetHand(team) : nullptr;
}
bool PlayedBy(uint32_t card, uint32_t team) {
  const CardsMan* cards = CardsMan::GetInstance();
  return cards && cards->IsCardPlayed(card, team);
}

// Takes a signed team so that -1 is refused here, before a caller casts it to an unsigned index.
bool ValidTeam(int32_t team) { return team >= 0 && team < static_cast<int32_t>(CardsMan::kNumTeams); }

}  // namespace

CardsMan::CardsMan()
    : m_Cards{},
      m_Hands{},
      m_HasHand{},
      m_PlayedCards{},
      m_TurnCards{},
      m_RemovedCards{},
      m_Phase(-1),
      m_NumPlayedCards(0),
      m_NumTurnCards(0),
      m_NumRemovedCards(0),
      m_PhaseCursor(0),
      m_PlayedCopy{},
      m_TurnCopy{},
      m_RemovedCopy{},
      m_TurnParameterCopy{} {
  // The initializers above leave zeros, and 0 is a card index, so the lists still need their -1
  // fillers.
  ClearLists();
  s_Instance = this;
  SaveData::SetCardHooks({&HandOf, &PlayedBy});
  // The lambda captures nothing and reads s_Instance when called, so it follows the current
  // manager and answers 0 without one.
  SetPlayedCardsSource([] { return s_Instance ? s_Instance->GetNumPlayedCards() : 0u; });
}

CardsMan::~CardsMan() {
  // Only the current instance takes the hooks down. If a newer manager has already replaced this
  // one, the hooks now serve that manager and must stay.
  if (s_Instance == this) {
    s_Instance = nullptr;
    SaveData::SetCardHooks({nullptr, nullptr});
    SetPlayedCardsSource(nullptr);
  }
  ReleaseCards();
}

// Gives back the references taken in Initialize, in reverse order of creation. Slots are nulled as
// they are released, so a second call does nothing.
void CardsMan::ReleaseCards() {
  for (int32_t team = kNumTeams - 1; team >= 0; --team)
    for (int32_t card = kNumCards - 1; card >= 0; --card)
      if (BaseCard*& slot = m_Cards[team][card]) {
        slot->Release();
        slot = nullptr;
      }
}

// Resets the hands and the lists but not the card objects, which keep their own flags.
void CardsMan::ClearLists() {
  for (auto& hand : m_Hands)
    for (int32_t& slot : hand) slot = -1;
  for (uint8_t& has : m_HasHand) has = 0;
  for (PlayedCardEntry& e : m_PlayedCards) e = kEmptyEntry;
  for (PlayedCardEntry& e : m_TurnCards) e = kEmptyEntry;
  for (RemovedCardEntry& e : m_RemovedCards) e = kEmptyRemoved;
  m_NumPlayedCards = m_NumTurnCards = m_NumRemovedCards = 0;
  m_PhaseCursor = 0;
  m_Phase = -1;
}

void CardsMan::CollectTextKeys(std::vector<std::string>& keys) {
  // Starts at 1 because the keys of row 0 are blanks and name no text.
  for (uint32_t card = 1; card < kNumCards; ++card) {
    keys.emplace_back(PlayingCardTable[card].nameKey);
    keys.emplace_back(PlayingCardTable[card].descKey);
  }
  // One key is enough while rows 1 to 46 share it; a card with a commentary key of its own would
  // have to be collected in the loop.
  keys.emplace_back(PlayingCardTable[1].commentaryKey);
}

uint32_t CardsMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  return 20;
}
uint32_t CardsMan::GraphicUpdate(uint32_t) { return 0; }
uint32_t CardsMan::GetUpdateType() { return 6; }
void CardsMan::CleanUp() {}
void CardsMan::CustomSnapshot() {}
void CardsMan::CustomRestore() {}
uint32_t CardsMan::GetDataSize() { return kDataSize; }

void CardsMan::Initialize() {
  auto* zelmo = Zelmo::GetInstance();
  TaskMan* tasks = TaskMan::GetInstance();
  for (uint32_t team = 0; team < kNumTeams; ++team)
    for (uint32_t card = 0; card < kNumCards; ++card) {
      // Without a Zelmo instance the class is null for each card, which ends in the warning below
      // and an empty slot rather than a crash.
      ZelClass* cls = zelmo ? zelmo->FindClass(PlayingCardTable[card].classId) : nullptr;
      // The class test has to come before the casts below: static_cast checks nothing at run time,
      // so only this test ensures that the object is a BaseCard.
      ZelIUnknown* made = cls && cls->IsKindOf(BaseCard::StaticClass()) ? cls->CreateInstance() : nullptr;
      BaseCard* object =
          made ? static_cast<BaseCard*>(static_cast<TaskObject*>(static_cast<IXSerializable*>(made))) : nullptr;
      if (!object) {
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "CardsMan: card %s is not available\n", PlayingCardTable[card].name);
        continue;
      }
      // The slot's own reference, which ReleaseCards gives back. A second Initialize releases the
      // object it replaces.
      object->AddRef();
      if (m_Cards[team][card]) m_Cards[team][card]->Release();
      m_Cards[team][card] = object;
      // Index and team are set before the card's Initialize, which keeps both and resets the rest
      // of its state.
      object->SetCardIndex(static_cast<int32_t>(card));
      object->SetTeam(static_cast<int32_t>(team));
      object->Initialize();
      object->PostInitialize();
      if (tasks) tasks->AddChild(this, object);
    }
  // The new cards are all idle, so lists from before would name cards that are no longer in play.
  ClearLists();
}

// ---- Snapshot ------------------------------------------------------------------------------------

uint32_t CardsMan::SnapshotTo(uint8_t* out) {
  // Order and widths must mirror RestoreFrom, and the total must equal kBlockSize, because
  // RestoreFrom looks for the task's own bytes at that offset.
  SnapshotWriter w(out);
  for (const auto& hand : m_Hands)
    for (int32_t slot : hand) w.I32(slot);
  for (uint8_t has : m_HasHand) w.U8(has);
  for (const PlayedCardEntry& e : m_PlayedCards) {
    w.I32(e.card);
    w.I32(e.team);
    w.I32(e.phase);
  }
  for (const PlayedCardEntry& e : m_TurnCards) {
    w.I32(e.card);
    w.I32(e.team);
    w.I32(e.phase);
  }
  for (const RemovedCardEntry& e : m_RemovedCards) {
    w.I32(e.card);
    w.I32(e.team);
  }
  w.I32(m_Phase);
  w.U32(m_NumPlayedCards);
  w.U32(m_NumTurnCards);
  w.U32(m_NumRemovedCards);
  w.U32(m_PhaseCursor);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t CardsMan::RestoreFrom(const uint8_t* in) {
  // The block is read into locals and checked as a whole before a member is written, so a refused
  // block leaves the hands, lists and phase as they were.
  SnapshotReader r(in, kBlockSize);
  int32_t hands[kNumTeams][kHandSize];
  uint8_t hasHand[kNumTeams];
  PlayedCardEntry played[kMaxPlayedCards], turn[kMaxTurnCards];
  RemovedCardEntry removed[kMaxRemovedCards];
  bool ok = true;
  // An entry is empty or names a card of the table (47 is skipped by readers) and a team.
  auto entryOk = [](int32_t card, int32_t team) {
    return (card == -1 && team == -1) || (card >= 0 && card <= static_cast<int32_t>(kNumCards) && ValidTeam(team));
  };
  // The read stands to the left of the && on purpose: with ok first, a bad slot would stop later
  // reads and shift everything behind it.
  for (auto& hand : hands)
    for (int32_t& slot : hand) ok = ValidCard(slot = r.I32()) && ok;
  // Any non-zero byte becomes 1, so the stored flag is always 0 or 1.
  for (uint8_t& has : hasHand) has = r.U8() ? 1 : 0;
  for (PlayedCardEntry& e : played) {
    e.card = r.I32();
    e.team = r.I32();
    e.phase = r.I32();
    ok = entryOk(e.card, e.team) && ok;
  }
  for (PlayedCardEntry& e : turn) {
    e.card = r.I32();
    e.team = r.I32();
    e.phase = r.I32();
    ok = entryOk(e.card, e.team) && ok;
  }
  for (RemovedCardEntry& e : removed) {
    e.card = r.I32();
    e.team = r.I32();
    ok = entryOk(e.card, e.team) && ok;
  }
  const int32_t phase = r.I32();
  const uint32_t numPlayed = r.U32(), numTurn = r.U32(), numRemoved = r.U32(), cursor = r.U32();
  // The counts bound later loops and subscripts, so they must fit their arrays. The cursor may
  // equal the number of played cards, which means that the phase's walk is complete.
  ok = ok && r.Ok() && phase >= -1 && phase <= 1 && numPlayed <= kMaxPlayedCards && numTurn <= kMaxTurnCards &&
       numRemoved <= kMaxRemovedCards && cursor <= numPlayed;
  if (!ok) {
    ZelLogText(kZelLogUnit, kZelLogError, "CardsMan: snapshot refused: a list or an entry is out of range\n");
    return 0;
  }
  std::memcpy(m_Hands, hands, sizeof(hands));
  std::memcpy(m_HasHand, hasHand, sizeof(hasHand));
  std::memcpy(m_PlayedCards, played, sizeof(played));
  std::memcpy(m_TurnCards, turn, sizeof(turn));
  std::memcpy(m_RemovedCards, removed, sizeof(removed));
  m_Phase = phase;
  m_NumPlayedCards = numPlayed;
  m_NumTurnCards = numTurn;
  m_NumRemovedCards = numRemoved;
  m_PhaseCursor = cursor;
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

// ---- Hands ---------------------------------------------------------------------------------------

void CardsMan::SetHand(uint32_t team, const int32_t (&cards)[kHandSize]) {
  // The team is checked before it is used as a subscript, and one invalid card refuses the whole
  // hand, so the old hand is never partly overwritten.
  bool ok = team < kNumTeams;
  for (int32_t card : cards) ok = ok && ValidCard(card);
  if (!ok) {
    ZelLogDebugLine("*** CardsMan: hand for team %u refused\n", team);
    return;
  }
  std::memcpy(m_Hands[team], cards, sizeof(m_Hands[team]));
  m_HasHand[team] = 1;
}

bool CardsMan::HasUnplayedCards(uint32_t team) const {
  if (!HasHand(team)) return false;
  for (int32_t card : m_Hands[team])
    if (card >= 0 && !IsCardPlayed(static_cast<uint32_t>(card), team)) return true;
  return false;
}

// ---- Playing and removing ------------------------------------------------------------------------

bool CardsMan::AppendPlayed(int32_t card, uint32_t team) {
  if (m_NumPlayedCards >= kMaxPlayedCards) {
    ZelLogDebugLine("*** CardsMan: played list full, %s (Team %u) not recorded\n", PlayingCardTable[card].name, team);
    return false;
  }
  // The entry keeps the phase of the play, which is -1 if no turn has started yet.
  m_PlayedCards[m_NumPlayedCards++] = {card, static_cast<int32_t>(team), m_Phase};
  return true;
}

void CardsMan::PlayCard(int32_t card, uint32_t team) {
  AchievementsMan::OnCardPlayed(card);
  if (!HasHand(team) || card < 0 || card >= static_cast<int32_t>(kNumCards)) return;
  bool inHand = false;
  // A card must be in the team's hand. One held twice still plays once, because both slots lead to
  // the same object and its played flag.
  for (int32_t slot : m_Hands[team]) inHand = inHand || slot == card;
  BaseCard* object = GetCard(static_cast<uint32_t>(card), team);
  if (!inHand || !object) return;
  // A repeated or crafted play (a received turn) must not play a card twice nor overrun the
  // lists.
  if (object->IsPlayed() || m_NumPlayedCards >= kMaxPlayedCards || m_NumTurnCards >= kMaxTurnCards) {
    ZelLogDebugLine("*** CardsMan: %s (Team %u) refused: already played or no room\n", PlayingCardTable[card].name, team);
    return;
  }
  // Room in both lists was checked above, before the card changes state. That is why the result of
  // AppendPlayed can be ignored here and the turn list needs no check of its own.
  object->PlayCard();
  AppendPlayed(card, team);
  m_TurnCards[m_NumTurnCards++] = {card, static_cast<int32_t>(team), m_Phase};
}

void CardsMan::SetCardUsed(int32_t card, uint32_t team) {
  AchievementsMan::OnCardPlayed(card);
  BaseCard* object = card >= 0 ? GetCard(static_cast<uint32_t>(card), team) : nullptr;
  if (!object) return;
  // Checked before the card is marked, so a full list leaves the card unspent instead of used
  // without a record.
  if (m_NumPlayedCards >= kMaxPlayedCards) {
    ZelLogDebugLine("*** CardsMan: played list full, %s (Team %u) not recorded\n", PlayingCardTable[card].name, team);
    return;
  }
  object->SetCardAsUsed();
  // Goes into the played list only. The turn list is left alone, and walks over the played list
  // skip the card because it is not in play.
  AppendPlayed(card, team);
}

void CardsMan::RemoveCardFromPlay(int32_t card, uint32_t team) {
  BaseCard* object = card >= 0 ? GetCard(static_cast<uint32_t>(card), team) : nullptr;
  // A finished card is turned away here too; StartTurn is what removes those.
  if (!object || !object->IsInPlay()) return;
  object->RemoveCardFromPlay();
  // Looks for the play in this turn's list first. With entries A, B, C and B removed, C moves
  // down, the last place is emptied and the count drops from 3 to 2. The played list keeps its
  // entry either way.
  for (uint32_t i = 0; i < m_NumTurnCards; ++i) {
    if (m_TurnCards[i].card != card || m_TurnCards[i].team != static_cast<int32_t>(team)) continue;
    // Played and removed in the same turn: the turn's record shows neither.
    for (uint32_t j = i + 1; j < m_NumTurnCards; ++j) m_TurnCards[j - 1] = m_TurnCards[j];
    m_TurnCards[--m_NumTurnCards] = kEmptyEntry;
    return;
  }
  if (m_NumRemovedCards >= kMaxRemovedCards) {
    ZelLogDebugLine("*** CardsMan: removed list full, %s (Team %u) not recorded\n", PlayingCardTable[card].name, team);
    return;
  }
  // Reached only for a card that is not in this turn's list, so it was played in an earlier turn.
  m_RemovedCards[m_NumRemovedCards++] = {card, static_cast<int32_t>(team)};
}

void CardsMan::SetCardParameters(int32_t card, uint32_t team, const uint8_t* parameters) {
  BaseCard* object = card >= 0 ? GetCard(static_cast<uint32_t>(card), team) : nullptr;
  // The parameters have to follow PlayCard: before it the card is not in play and they are
  // ignored, and PlayCard clears them itself.
  if (object && object->IsInPlay() && parameters) object->SetParameters(parameters);
}

// Counts active rather than in-play cards, so a card completed this turn still takes up one of the
// team's places until StartTurn removes it.
uint32_t CardsMan::CountActiveCards(uint32_t team) const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < m_NumPlayedCards; ++i)
    if (const BaseCard* card = GetPlayedCard(i); card && card->IsActive() && card->GetTeam() == static_cast<int32_t>(team))
      ++n;
  return n;
}

bool CardsMan::DoesAnyCardProhibitCardPlaying(uint32_t team) const {
  // Cards of all teams are asked; each decides from the team handed in whether its ban applies.
  for (uint32_t i = 0; i < m_NumPlayedCards; ++i)
    if (BaseCard* card = GetPlayedCard(i); card && card->IsInPlay() && card->DoesProhibitCardPlaying(team)) return true;
  return false;
}

bool CardsMan::CanPlayCardInPhase(uint32_t card, uint32_t team, int32_t phase) const {
  // A phase of -1, before the first turn, has to be refused here because shifting by a negative
  // amount is undefined.
  if (card >= kNumCards || team >= kNumTeams || phase < 0 || phase > 1) return false;
  return (PlayingCardTable[card].phaseMask & (1 << phase)) != 0;
}

// Answers for the rules of the moment only. Whether the card is in the hand or was already played
// is not tested here; PlayCard does that.
bool CardsMan::CanPlayCard(int32_t card, uint32_t team) const {
  if (card < 0 || card >= static_cast<int32_t>(kNumCards) || team >= kNumTeams) return false;
  const PlayingCardInfo& info = PlayingCardTable[card];
  if (CountActiveCards(team) >= kMaxActiveCards) return false;
  if (!CanPlayCardInPhase(static_cast<uint32_t>(card), team, m_Phase)) return false;
  if (card == kCardSuperBoggyB) {
    // Without a turn logic the ammunition cannot be read, so the card is refused.
    BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
    if (!logic || logic->GetAmmo(team, kWeaponBoggyB) == 0) return false;
    if (GetWeaponTurnsUntilAvailable(team, kWeaponBoggyB) > 0) return false;  // still delayed
  }
  if (DoesAnyCardProhibitCardPlaying(team)) return false;
  if (m_Phase == 1 && !info.allowWhenVunkDown) {
    const VunkMan* vunks = VunkMan::GetInstance();
    const Vunk* vunk = vunks ? vunks->GetCurrentVunk() : nullptr;
    // A non-null vunk implies a non-null manager, so the last call needs no test of its own; the
    // order of the conditions matters for that.
    if (!vunk || !vunk->IsInPlay() || vunk->GetHealth() <= 0 || vunks->IsCurrentHurt()) return false;
  }
  return true;
}

// ---- One card's state ----------------------------------------------------------------------------

bool CardsMan::IsCardPlayed(uint32_t card, uint32_t team) const {
  const BaseCard* object = GetCard(card, team);
  return object && object->IsPlayed();
}
bool CardsMan::IsCardActive(uint32_t card, uint32_t team) const {
  const BaseCard* object = GetCard(card, team);
  return object && object->IsActive();
}
bool CardsMan::IsCardFinished(uint32_t card, uint32_t team) const {
  const BaseCard* object = GetCard(card, team);
  return object && object->IsFinished();
}
int32_t CardsMan::GetCardStartTurn(uint32_t card, uint32_t team) const {
  const BaseCard* object = GetCard(card, team);
  // -1 stands both for a missing card and for one whose effect has not begun.
  return object ? object->GetStartTurn() : -1;
}
// This setter and the three after it write the card's flags only. When a recorded state is
// restored, the played list has to be rebuilt separately with SetPlayedCardEntry, or the walks
// will not find the card.
void CardsMan::SetCardActive(uint32_t card, uint32_t team, bool on) {
  if (BaseCard* object = GetCard(card, team)) object->SetActive(on);
}
void CardsMan::SetCardFinished(uint32_t card, uint32_t team, bool on) {
  if (BaseCard* object = GetCard(card, team)) object->SetFinished(on);
}
void CardsMan::SetCardPlayed(uint32_t card, uint32_t team, bool on) {
  if (BaseCard* object = GetCard(card, team)) object->SetPlayed(on);
}
void CardsMan::SetCardStartTurn(uint32_t card, uint32_t team, int32_t turn) {
  if (BaseCard* object = GetCard(card, team)) object->SetStartTurn(turn);
}

// ---- Phases --------------------------------------------------------------------------------------

void CardsMan::StartTurn() {
  // Begins the start-of-turn phase with empty turn and removed lists. The played list is kept,
  // since cards from earlier turns may still be in play.
  m_Phase = 0;
  m_PhaseCursor = 0;
  m_NumTurnCards = 0;
  m_NumRemovedCards = 0;
  for (PlayedCardEntry& e : m_TurnCards) e = kEmptyEntry;
  for (RemovedCardEntry& e : m_RemovedCards) e = kEmptyRemoved;
  // A card completed during the last turn stops counting as active (the removed list is not
  // touched).
  for (uint32_t i = 0; i < m_NumPlayedCards; ++i)
    if (BaseCard* card = GetPlayedCard(i); card && card->IsActive() && card->IsFinished()) card->RemoveCardFromPlay();
}

void CardsMan::SetPhaseAfterTurn() {
  m_Phase = 1;
  // Rewound so that the end-of-turn walk begins at the first played card again and not where the
  // start-of-turn walk stopped.
  m_PhaseCursor = 0;
}

bool CardsMan::StepPhase(bool endOfTurn) {
  // The count is read again on each pass, so a card appended during the phase is still reached.
  while (m_PhaseCursor < m_NumPlayedCards) {
    BaseCard* card = GetPlayedCard(m_PhaseCursor);
    // Missing, used, complete and removed cards are passed over within the same call and cost no
    // tick.
    if (!card || !card->IsInPlay()) {
      ++m_PhaseCursor;
      continue;
    }
    // The cursor stays on a card whose step is not done, so the same card is asked again on the
    // next call and later cards wait for it.
    if (endOfTurn ? card->ProcessEndOfTurn() : card->ProcessStartOfTurn()) ++m_PhaseCursor;
    // False even when the card has just finished, so at most one card in play is stepped per call.
    // Two cards that finish at once give false, false, then true on the third call.
    return false;
  }
  return true;
}

bool CardsMan::ProcessStartOfTurnCards() { return StepPhase(false); }
bool CardsMan::ProcessEndOfTurnCards() { return StepPhase(true); }

// ---- The played list -----------------------------------------------------------------------------

const CardsMan::PlayedCardEntry* CardsMan::CopyPlayedCardList() {
  // Copies the whole array, with -1 in the unused places. The pointer leads into the manager and
  // its content is overwritten by the next call.
  std::memcpy(m_PlayedCopy, m_PlayedCards, sizeof(m_PlayedCopy));
  return m_PlayedCopy;
}

bool CardsMan::SetPlayedCardEntry(const PlayedCardEntry& entry, uint32_t i) {
  // Entries can only be added at the end, in order: with three in the list, only i = 3 is
  // accepted. This keeps the list free of gaps and preserves the played order that the hooks
  // depend on.
  const bool ok = i == m_NumPlayedCards && i < kMaxPlayedCards && ValidCard(entry.card) && ValidTeam(entry.team) &&
                  entry.phase >= -1 && entry.phase <= 1;
  if (!ok) {
    ZelLogDebugLine("*** CardsMan: played entry %u refused (card %d, team %d)\n", i, entry.card, entry.team);
    return false;
  }
  m_PlayedCards[m_NumPlayedCards++] = entry;
  return true;
}

void CardsMan::ClearPlayedCards() {
  // Clears the records only; the card objects keep their flags.
  for (PlayedCardEntry& e : m_PlayedCards) e = kEmptyEntry;
  m_NumPlayedCards = 0;
}

const CardsMan::PlayedCardEntry* CardsMan::CopyTurnCardList() {
  std::memcpy(m_TurnCopy, m_TurnCards, sizeof(m_TurnCopy));
  return m_TurnCopy;
}

const uint8_t* CardsMan::CopyTurnCardParameters() {
  // Zeroed first, so that an empty entry or a missing card yields zero parameters and not those of
  // an earlier call.
  std::memset(m_TurnParameterCopy, 0, sizeof(m_TurnParameterCopy));
  for (uint32_t i = 0; i < kMaxTurnCards; ++i) {
    const PlayedCardEntry& e = m_TurnCards[i];
    const BaseCard* card = e.card >= 0 && e.team >= 0 ? GetCard(static_cast<uint32_t>(e.card), static_cast<uint32_t>(e.team)) : nullptr;
    // Entry i of the turn list owns the bytes from i * kParameterSize, so both copies are read
    // with the same index.
    if (card) std::memcpy(m_TurnParameterCopy + i * kParameterSize, card->GetParameters(), kParameterSize);
  }
  return m_TurnParameterCopy;
}

const CardsMan::RemovedCardEntry* CardsMan::CopyRemovedCardList() {
  std::memcpy(m_RemovedCopy, m_RemovedCards, sizeof(m_RemovedCopy));
  return m_RemovedCopy;
}

// ---- The hooks the manager walks -----------------------------------------------------------------

uint32_t CardsMan::ApplyFallDamageMod(const Vunk* vunk, uint32_t damage) const {
  // The parameter is captured by reference and passed along the cards, so a later card changes
  // what the earlier ones left.
  ForEachInPlay([&](BaseCard& card) { card.ApplyFallDamageMod(vunk, damage); });
  return damage;
}

float CardsMan::ApplyWeaponWindFactorMod(uint32_t weapon, float factor) const {
  ForEachInPlay([&](BaseCard& card) { card.ApplyWeaponWindFactorMod(weapon, factor); });
  return factor;
}

bool CardsMan::DoesProhibitWeaponUtility(uint32_t weapon) const {
  // The first card that forbids the weapon settles the answer, and its name goes to the log; later
  // cards are not asked.
  for (uint32_t i = 0; i < m_NumPlayedCards; ++i) {
    BaseCard* card = GetPlayedCard(i);
    if (!card || !card->IsInPlay() || !card->DoesProhibitWeaponUtility(weapon)) continue;
    ZelLogDebugLine("*** CardsMan: %s card prohibits use of %s\n", card->GetNameKey(),
                GetWeaponName(static_cast<int32_t>(weapon)));
    return true;
  }
  return false;
}

uint32_t CardsMan::ApplyNumFlamesMod(uint32_t count, eExplosionSource source, uint32_t weapon) const {
  ForEachInPlay([&](BaseCard& card) { card.ApplyNumFlamesMod(count, source, weapon); });
  return count;
}

void CardsMan::ApplyExplosionDataMod(ExplosionData* record, eExplosionSource source, uint32_t weapon) const {
  // Returns before the walk, so no card is asked about a null record.
  if (!record) return;
  ForEachInPlay([&](BaseCard& card) { card.ApplyExplosionDataMod(record, source, weapon); });
}

bool CardsMan::ApplyCanCollectCratesMod(bool canCollect) const {
  // Each card sees the current answer and may turn it around, so the last card to change it
  // decides.
  ForEachInPlay([&](BaseCard& card) { card.ApplyCanCollectCratesMod(canCollect); });
  return canCollect;
}

uint32_t CardsMan::ApplyWeaponCrateMod(uint32_t weapon) const {
  // Also run with 0xFFFFFFFF when only the look of the crates is wanted; the value passes through
  // unchanged if no card replaces it.
  ForEachInPlay([&](BaseCard& card) { card.ApplyWeaponCrateMod(weapon); });
  return weapon;
}
