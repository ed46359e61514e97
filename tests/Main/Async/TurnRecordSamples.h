// Turn records for the format tests: zeroed on the heap (a record is about 600 KB), a full one
// with every field set to its own value, and one that passes the received-record check.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "VunksVUD/Async/TurnKeys.h"
#include "VunksVUD/Async/TurnRecord.h"

namespace AsyncTest {

inline std::unique_ptr<AsyncTurnRecord> NewRecord() {
  std::unique_ptr<AsyncTurnRecord> r(new AsyncTurnRecord);
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  return r;
}

// Values that differ from one field to the next, with the chosen reals among them.
class Values {
 public:
  uint32_t U32() { return 0x01000193u * ++m_Next + 7u; }
  int32_t I32() { return -static_cast<int32_t>(++m_Next % 1000000) - 1; }
  uint8_t U8() { return static_cast<uint8_t>(++m_Next % 250 + 1); }
  float F32() {
    static constexpr uint32_t kChosen[] = {0x80000000u,  // -0.0
                                           0x00000001u,  // the smallest denormal
                                           0x007FFFFFu,  // the largest denormal
                                           0x3F800000u, 0xC0200000u, 0x7F7FFFFFu, 0xFF7FFFFFu, 0x00800000u};
    const uint32_t n = ++m_Next;
    uint32_t bits = n % 3 == 0 ? kChosen[(n / 3) % 8] : 0x40000000u + n * 2654435761u % 0x3F000000u;
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }

 private:
  uint32_t m_Next = 0;
};

// Every key of the table of an entry at base gets a value of its own.
inline void FillByKeys(void* base, TurnKeyTable keys, Values& v) {
  uint8_t* at = static_cast<uint8_t*>(base);
  for (uint32_t k = 0; k < keys.count; ++k) {
    uint8_t* field = at + keys.keys[k].offset;
    switch (keys.keys[k].field) {
      case TurnKey::kU32: { const uint32_t x = v.U32(); std::memcpy(field, &x, 4); break; }
      case TurnKey::kI32: { const int32_t x = v.I32(); std::memcpy(field, &x, 4); break; }
      case TurnKey::kU8:
      case TurnKey::kI8: *field = v.U8(); break;
      case TurnKey::kF32: { const float x = v.F32(); std::memcpy(field, &x, 4); break; }
      case TurnKey::kFlag: *field = static_cast<uint8_t>(v.U8() & 1); break;
    }
  }
}

template <class Entry, size_t N>
void FillEntries(Entry (&entries)[N], TurnKeyTable keys, Values& v) {
  for (Entry& e : entries) FillByKeys(&e, keys, v);
}

inline void FillText(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  std::memcpy(field, text, std::min(std::strlen(text), size - 1));
}

inline void FillBlock(AsyncLevelState& b, uint32_t landChanges, Values& v) {
  for (AsyncTeamState& team : b.teams) {
    for (VunkTurnRecord& vunk : team.vunks) FillByKeys(&vunk, VunkTurnKeys(), v);
    for (uint8_t& ammo : team.ammo) ammo = v.U8();
    team.ammo[0] = AsyncTeamState::kUnlimitedAmmo;
    FillByKeys(&team, TeamStateKeys(), v);
  }
  b.teams[0].vunks[0].heldPoseAnim = -1;  // WLWA 0xFFFFFFFF
  FillEntries(b.mines, MineKeys(), v);
  FillEntries(b.magnets, MagnetKeys(), v);
  FillEntries(b.sentryGuns, SentryGunKeys(), v);
  b.sentryGuns[3].team = -1;
  FillEntries(b.fires, FireKeys(), v);
  FillEntries(b.crates, CrateKeys(), v);
  FillEntries(b.gravestones, GravestoneKeys(), v);
  FillEntries(b.blackHoles, BlackHoleKeys(), v);
  FillEntries(b.cards, CardStateKeys(), v);
  b.cards[5].card = -1;
  for (uint32_t i = 0; i < landChanges; ++i) FillByKeys(&b.landChanges[i], LandChangeKeys(), v);
  FillByKeys(&b, LevelBlockKeys(), v);
  b.landChangeCount = landChanges;
  b.mineCount = AsyncLevelState::kMaxMines;
  b.magnetCount = AsyncLevelState::kMaxMagnets;
  b.sentryGunCount = AsyncLevelState::kMaxSentryGuns;
  b.fireCount = AsyncLevelState::kMaxFires;
  b.crateCount = AsyncLevelState::kMaxCrates;
  b.gravestoneCount = AsyncLevelState::kMaxGravestones;
  b.blackHoleCount = AsyncLevelState::kMaxBlackHoles;
  b.cardCount = AsyncLevelState::kMaxCards;
  b.landChangeNodes = 0;
}

// Every field its own value: 2,500 pad entries, every list full, landChanges changes in each block.
inline std::unique_ptr<AsyncTurnRecord> FullRecord(uint32_t landChanges) {
  std::unique_ptr<AsyncTurnRecord> r = NewRecord();
  Values v;
  r->gameType = 1;
  r->dataVersion = AsyncTurnRecord::kDataVersion;
  r->deviceType = 6;
  FillText(r->playerGuids[0], sizeof r->playerGuids[0], "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
  FillText(r->playerGuids[1], sizeof r->playerGuids[1], "aaaabbbb-cccc-dddd-eeee-ffff00001111");
  r->setup.seed = 0xFFFFFFFFu;
  FillText(r->setup.themeName, sizeof r->setup.themeName, "Meadow");
  FillText(r->setup.schemeName, sizeof r->setup.schemeName, "FEText.Pro");
  r->setup.cardsEnabled = 1;
  for (uint32_t t = 0; t < 2; ++t) {
    AsyncTeamBlock& block = r->setup.teamBlocks[t];
    FillText(block.teamName, sizeof block.teamName, t ? "Caf\xC3\xA9 \"Crew\" \\ 2" : "Caf\xC3\xA9 \"Crew\" \\ 1");
    FillText(block.teamNameId, sizeof block.teamNameId, "FEText.TeamName7");
    for (uint32_t k = 0; k < 4; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "Ren\xC3\xA9\"%u\\%u", t, k);
      FillText(block.vunkNames[k], sizeof block.vunkNames[k], name);
      block.vunkClasses[k] = static_cast<int8_t>(k);
    }
    FillText(block.speechBank, sizeof block.speechBank, "TwoSmokingBarrels");
    FillText(block.hat, sizeof block.hat, "Hat091");
    FillText(block.glasses, sizeof block.glasses, "Glasses044");
    FillText(block.moustache, sizeof block.moustache, "Moustache009");
    FillText(block.graveStone, sizeof block.graveStone, "G33");
    FillText(block.skinColour, sizeof block.skinColour, "Skin010");
    FillText(block.victoryDance, sizeof block.victoryDance, "Win");
    block.allianceGroup = static_cast<int8_t>(t + 1);
    block.vunksKilled = -3;
    block.vunksLost = 4;
    block.roundsPlayed = -128;
    block.roundsWon = 127;
    block.roundsDrawn = -1;
    block.country = 250;
  }
  for (auto& hand : r->hands)
    for (int32_t& card : hand) card = v.I32();
  for (uint8_t& has : r->hasHand) has = 1;
  r->hasHand[2] = 0;
  for (uint32_t i = 0; i < AsyncTurnRecord::kCardPlays; ++i) {
    r->cardPlays[i] = {v.I32(), v.U32(), v.I32()};
    for (int8_t& byte : r->cardPlayData[i]) byte = static_cast<int8_t>(v.U8() - 128);
    r->cardPlayValues[i] = {v.I32(), v.U32()};
  }
  r->turnRestarted = 1;
  for (uint32_t i = 0; i < AsyncTurnRecord::kMaxPads; ++i) {
    tNetDataGramPadState& pad = r->padBuffer[i];
    pad.SetKind(0);
    pad.SetButtons(i == 0 ? 4294967295u : v.U32());
    for (uint32_t k = 0; k < tNetDataGramPadState::kAnalogueBytes; ++k)
      pad.SetAnalogue(k, static_cast<int8_t>(v.U8() - 128));
    pad.SetRunLength(static_cast<uint16_t>(i * 7 % 65535 + 1));
  }
  r->padCount = AsyncTurnRecord::kMaxPads;
  r->turnsPlayed = v.U32();
  r->udlc = 1;
  FillBlock(r->startState, landChanges, v);
  FillBlock(r->endState, landChanges, v);
  r->turnSeed = v.U32();
  r->randomState = {v.U32(), -5, 17, {v.U32(), v.U32(), v.U32(), v.U32()}};
  return r;
}

// A record the check accepts: creatures in a state, of a class, with a size; everything else 0.
inline std::unique_ptr<AsyncTurnRecord> AcceptedRecord() {
  std::unique_ptr<AsyncTurnRecord> r = NewRecord();
  for (AsyncLevelState* block : {&r->startState, &r->endState})
    for (AsyncTeamState& team : block->teams)
      for (VunkTurnRecord& vunk : team.vunks) {
        vunk = VunkTurnRecord();
        vunk.state = vunk.previousState = 1;
        vunk.classIndex = 2;
      }
  return r;
}

// A played turn's pad input and land changes, noisy as real play is (xorshift from seed): pads
// entries of 1-8 ticks with any buttons and sticks, and landChanges holes, girders and shapes
// in each block.
inline void AddPlayedTurn(AsyncTurnRecord& r, uint32_t pads, uint32_t landChanges, uint32_t seed) {
  uint32_t x = seed | 1u;
  const auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  for (uint32_t i = 0; i < pads && i < AsyncTurnRecord::kMaxPads; ++i) {
    tNetDataGramPadState& pad = r.padBuffer[i];
    pad.SetKind(0);
    pad.SetButtons(next());
    for (uint32_t k = 0; k < tNetDataGramPadState::kAnalogueBytes; ++k)
      pad.SetAnalogue(k, static_cast<int8_t>(next() & 0xFF));
    pad.SetRunLength(static_cast<uint16_t>(next() % 8 + 1));
  }
  r.padCount = pads;
  for (AsyncLevelState* block : {&r.startState, &r.endState}) {
    for (uint32_t i = 0; i < landChanges && i < AsyncLevelState::kMaxLandChanges; ++i) {
      AsyncLandChange& change = block->landChanges[i];
      change.kind = next() % 3;
      change.x = static_cast<float>(next() % 200000) / 100.0f;
      change.y = static_cast<float>(next() % 100000) / 100.0f;
      change.size = change.kind == AsyncLandChange::kHole ? static_cast<float>(next() % 6000) / 100.0f + 5.0f
                                                          : static_cast<float>(next() % 8);
    }
    block->landChangeCount = landChanges;
  }
}

// A turn as most are: 300 pad entries and 50 land changes.
inline std::unique_ptr<AsyncTurnRecord> TypicalRecord() {
  std::unique_ptr<AsyncTurnRecord> r = AcceptedRecord();
  AddPlayedTurn(*r, 300, 50, 0x5EED);
  return r;
}

// The largest turn a match sends: every field its own value, every list full, 2,500 noisy pad
// entries and 8,192 land changes in each block.
inline std::unique_ptr<AsyncTurnRecord> WorstRecord() {
  std::unique_ptr<AsyncTurnRecord> r = FullRecord(AsyncLevelState::kMaxLandChanges);
  AddPlayedTurn(*r, AsyncTurnRecord::kMaxPads, AsyncLevelState::kMaxLandChanges, 0xBADC0DE);
  return r;
}

}  // namespace AsyncTest
