// The check of a received turn record, whole, before anything takes from it: every count within
// its list, every index within its table, every real finite and in range, every text printable.
#include <cmath>
#include <cstring>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Async/TurnKeys.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Weapons/BoomerangRound.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/World/GravestoneMan.h"
#include "XBase/XLog.h"
#include "XBase/XString.h"

namespace {

// The largest coordinate, size or speed a world holds; creatures and flames parked out of the
// way sit at -999.
constexpr float kLargestReal = 100000.0f;
// Shape numbers 0 to 7 are accepted.
constexpr uint32_t kGirderShapes = 8;

// Always returns false, so a check can log the key with its reason and fail in one statement. Each
// caller returns at once, which means a refused record logs its first fault only.
bool Refuse(const XString& key, const char* reason) {
  ZelLogPrint(kZelLogUnit, kZelLogError, "TurnBasedMatchHelper: received turn refused: %s %s\n", key.c_str(), reason);
  return false;
}

// Infinities made by TurnReal fail here, as do NaNs. The bound is inclusive: 100000 passes, in
// either sign.
bool RealInRange(float v) { return std::isfinite(v) && std::fabs(v) <= kLargestReal; }
// -1 stands for no card and is accepted, so code that uses a card as an index must still test for
// it.
bool IsCard(int32_t card) { return card >= -1 && card < static_cast<int32_t>(kNumCardIds); }
// The same four teams as the card hands. The value is unsigned, so a -1 from the tree arrives as
// 4294967295 and is refused.
bool IsCardTeam(uint32_t team) { return team < 4; }
bool IsWeaponOrNone(int32_t id) { return id == kWeaponNone || IsWeaponId(id); }

// offset must be that of a kF32 field in the record at base; the four bytes are copied because
// base carries no type.
float RealAt(const void* base, uint32_t offset) {
  float v;
  std::memcpy(&v, static_cast<const uint8_t*>(base) + offset, 4);
  return v;
}

// Every real of an entry by its key table.
bool CheckReals(const void* entry, TurnKeyTable keys, const XString& parent) {
  // Walks the same table that the reader fills the entry from, so a real added to a table is
  // checked without a change here.
  for (uint32_t k = 0; k < keys.count; ++k) {
    // Rows of other kinds are passed over; their limits differ by meaning and are tested one by
    // one by the callers.
    if (keys.keys[k].field != TurnKey::kF32 || RealInRange(RealAt(entry, keys.keys[k].offset))) continue;
    XString key;
    key.Format("%s.%s", parent.c_str(), keys.keys[k].name);
    return Refuse(key, "is not finite or out of range");
  }
  return true;
}

// Control characters in a field's text (up to its NUL or its end).
bool CheckText(const char* field, size_t size, const char* key) {
  // Two limits end the scan: the NUL, so that leftover bytes behind the text do not matter, and
  // size, so that it never leaves the field.
  for (size_t i = 0; i < size && field[i] != 0; ++i) {
    // Where char is signed, a byte such as 0xC3 of a UTF-8 letter would be negative and count as
    // below 0x20. Read as unsigned it is 195 and passes.
    const unsigned char c = static_cast<unsigned char>(field[i]);
    // Tab and line breaks are refused along with the rest below 0x20; the space, 0x20 itself, is
    // allowed.
    if (c < 0x20 || c == 0x7F) return Refuse(XString(key), "holds a control character");
  }
  return true;
}

// at is the creature's path, such as L.SOT.T.0.W.2, and starts every key logged here. The order
// runs from the indices to the reals and ends with the record's own Check.
bool CheckVunk(const VunkTurnRecord& vunk, const XString& at) {
  XString key;
  if (vunk.classIndex >= VunkClassMan::kNumClasses) {
    key.Format("%s.WCL", at.c_str());
    return Refuse(key, "is no class");
  }
  // The four fields share one rule, so they are listed with their key names and tested in one
  // loop; a further weapon field needs only a row.
  const struct {
    const char* name;
    int32_t id;
  } weapons[] = {{"WCW", vunk.weapon}, {"WPW", vunk.previousWeapon}, {"WCU", vunk.utility}, {"WSWU", vunk.lastWeapon}};
  for (const auto& weapon : weapons) {
    if (IsWeaponOrNone(weapon.id)) continue;
    key.Format("%s.%s", at.c_str(), weapon.name);
    return Refuse(key, "is no weapon");
  }
  if (!CheckReals(&vunk, VunkTurnKeys(), at)) return false;
  // Check gives null when it finds nothing, otherwise the reason as text. That reason is logged
  // against the whole creature, as no single key is known at this point.
  if (const char* fault = vunk.Check()) return Refuse(at, fault);
  return true;
}

// Shared by every kind of object that carries a class; kind is the list's name in the tree and i
// the entry, giving keys such as L.EOT.MI.3.WCL.
bool CheckClass(uint32_t vunkClass, const char* prefix, const char* kind, uint32_t i) {
  if (vunkClass < VunkClassMan::kNumClasses) return true;
  XString key;
  key.Format("%s.%s.%u.WCL", prefix, kind, i);
  return Refuse(key, "is no class");
}

// A template so that &entries[i] steps by the size of the real entry type, after which CheckReals
// works on offsets alone. The compiler does not tie keys to Entry, so the caller has to pass the
// matching table.
template <class Entry>
bool CheckEntryReals(const Entry* entries, uint32_t count, TurnKeyTable keys, const char* prefix, const char* kind) {
  XString parent;
  // count must already be known to fit the array, which CheckBlock makes sure of before its first
  // call.
  for (uint32_t i = 0; i < count; ++i) {
    parent.Format("%s.%s.%u", prefix, kind, i);
    if (!CheckReals(&entries[i], keys, parent)) return false;
  }
  return true;
}

bool CheckBlock(const AsyncLevelState& b, const char* prefix) {
  XString key;
  // The counts first: nothing below indexes a list past them.
  const uint32_t counts[] = {b.landChangeCount, b.mineCount,       b.magnetCount,    b.sentryGunCount, b.fireCount,
                             b.crateCount,      b.gravestoneCount, b.blackHoleCount, b.cardCount};
  // Three lists run in step by position: counts, these capacities and the first nine rows of
  // LevelBlockKeys. A new list of objects has to be put at the same place in all three, and the 9
  // of the loop raised.
  const uint32_t capacities[] = {AsyncLevelState::kMaxLandChanges, AsyncLevelState::kMaxMines,
                                 AsyncLevelState::kMaxMagnets,     AsyncLevelState::kMaxSentryGuns,
                                 AsyncLevelState::kMaxFires,       AsyncLevelState::kMaxCrates,
                                 AsyncLevelState::kMaxGravestones, AsyncLevelState::kMaxBlackHoles,
                                 AsyncLevelState::kMaxCards};
  const TurnKeyTable blockKeys = LevelBlockKeys();
  for (uint32_t i = 0; i < 9; ++i) {
    // A full list is fine: 64 mines pass and 65 are refused.
    if (counts[i] <= capacities[i]) continue;
    key.Format("%s.%s", prefix, blockKeys.keys[i].name);
    return Refuse(key, "is above its list's capacity");
  }
  // The LCEC key and the number of nodes under LCE are separate facts in the tree. A count within
  // the limit says nothing of the nodes, so what the reader found is tested as well.
  if (b.landChangeNodes > AsyncLevelState::kMaxLandChanges) {
    key.Format("%s.LCE", prefix);
    return Refuse(key, "holds more changes than the list");
  }
  for (uint32_t t = 0; t < AsyncLevelState::kTeams; ++t) {
    const AsyncTeamState& team = b.teams[t];
    // currentVunk is an index into the team's four creatures, so 3 is the last value allowed.
    if (team.currentVunk >= AsyncTeamState::kVunks) {
      key.Format("%s.T.%u.CWID", prefix, t);
      return Refuse(key, "is above 3");
    }
    // All four places are checked, whatever the number of creatures the team really has, so an
    // unused place must hold valid values too.
    for (uint32_t w = 0; w < AsyncTeamState::kVunks; ++w) {
      key.Format("%s.T.%u.W.%u", prefix, t, w);
      if (!CheckVunk(team.vunks[w], key)) return false;
    }
  }
  for (uint32_t i = 0; i < b.mineCount; ++i)
    if (!CheckClass(b.mines[i].vunkClass, prefix, "MI", i)) return false;
  for (uint32_t i = 0; i < b.magnetCount; ++i)
    if (!CheckClass(b.magnets[i].vunkClass, prefix, "MAG", i)) return false;
  // The class sits in ownerClass here, but its key is WCL as for the other objects, so CheckClass
  // logs the right name.
  for (uint32_t i = 0; i < b.sentryGunCount; ++i)
    if (!CheckClass(b.sentryGuns[i].ownerClass, prefix, "SG", i)) return false;
  for (uint32_t i = 0; i < b.blackHoleCount; ++i)
    if (!CheckClass(b.blackHoles[i].vunkClass, prefix, "BH", i)) return false;
  for (uint32_t i = 0; i < b.crateCount; ++i) {
    const AsyncCrateState& crate = b.crates[i];
    if (crate.type > AsyncCrateState::kLastType) {
      key.Format("%s.CR.%u.TY", prefix, i);
      return Refuse(key, "is no crate type");
    }
    // Weapon and utility crates give a weapon; the others hold an amount.
    if (crate.type <= 1 && !IsWeaponId(static_cast<int32_t>(crate.contents))) {
      key.Format("%s.CR.%u.CO", prefix, i);
      return Refuse(key, "is no weapon");
    }
  }
  for (uint32_t i = 0; i < b.gravestoneCount; ++i) {
    const AsyncGravestoneState& stone = b.gravestones[i];
    XString mesh;
    // Styles count from 0 and mesh names from 1, so style 0 looks for G1.
    mesh.Format("G%u", stone.style + 1);
    // The upper bound keeps style + 1 within the positive signed range. Without it 4294967295
    // would wrap round and be looked up as G0.
    if (stone.style >= 0x7FFFFFFFu || FindGravestoneIndex(mesh) < 0) {
      key.Format("%s.GR.%u.TY", prefix, i);
      return Refuse(key, "has no gravestone mesh");
    }
    // -1 is allowed, for a stone that names no Vunk; otherwise the index runs from 0 to 7 over
    // both teams.
    if (stone.vunkIndex < AsyncGravestoneState::kNoVunk || stone.vunkIndex >= AsyncGravestoneState::kMaxVunks) {
      key.Format("%s.GR.%u.VI", prefix, i);
      return Refuse(key, "is no Vunk of the match");
    }
  }
  for (uint32_t i = 0; i < b.cardCount; ++i) {
    const AsyncCardState& card = b.cards[i];
    if (!IsCard(card.card)) {
      key.Format("%s.C.%u.TY", prefix, i);
      return Refuse(key, "is no card");
    }
    // The team matters only when there is a card: a slot with card -1 may hold any team number.
    if (card.card != -1 && !IsCardTeam(card.team)) {
      key.Format("%s.C.%u.TI", prefix, i);
      return Refuse(key, "is no team");
    }
  }
  // These passes index the lists by their counts, so they must stay below the capacity test. The
  // chain stops at the first list that fails, and Refuse has then already logged the entry.
  if (!CheckEntryReals(b.mines, b.mineCount, MineKeys(), prefix, "MI") ||
      !CheckEntryReals(b.magnets, b.magnetCount, MagnetKeys(), prefix, "MAG") ||
      !CheckEntryReals(b.sentryGuns, b.sentryGunCount, SentryGunKeys(), prefix, "SG") ||
      !CheckEntryReals(b.fires, b.fireCount, FireKeys(), prefix, "F") ||
      !CheckEntryReals(b.crates, b.crateCount, CrateKeys(), prefix, "CR") ||
      !CheckEntryReals(b.gravestones, b.gravestoneCount, GravestoneKeys(), prefix, "GR") ||
      !CheckEntryReals(b.blackHoles, b.blackHoleCount, BlackHoleKeys(), prefix, "BH") ||
      !CheckEntryReals(b.landChanges, b.landChangeCount, LandChangeKeys(), prefix, "LCE"))
    return false;
  // A hole no wider than the land (when one is built), a shape of its set; another kind is kept
  // and skipped when the changes are applied.
  const BaseLandscape* land = CollisionMan::GetLand();
  // The sizes are known to be finite by now, which the rounding and the comparisons below depend
  // on.
  for (uint32_t i = 0; i < b.landChangeCount; ++i) {
    const AsyncLandChange& change = b.landChanges[i];
    key.Format("%s.LCE.%u.V", prefix, i);
    // A shape number travels as a real, so it is rounded to the nearest whole one before the test:
    // for a girder 6.6 counts as 7 and passes, while 7.5 becomes 8 and is refused.
    const float shape = std::round(change.size);
    if (change.kind == AsyncLandChange::kHole) {
      if (change.size < 0.0f) return Refuse(key, "is a negative radius");
      // With no land built there is no width to compare with, and only the general limit on reals
      // holds the radius.
      if (land && change.size > land->GetWorldWidth()) return Refuse(key, "is wider than the land");
    } else if (change.kind == AsyncLandChange::kGirder) {
      if (shape < 0.0f || shape >= static_cast<float>(kGirderShapes)) return Refuse(key, "is no girder shape");
    } else if (change.kind == AsyncLandChange::kBoomerangShape) {
      if (shape < 0.0f || shape >= static_cast<float>(BoomerangRound::kImprintDirections))
        return Refuse(key, "is no drawn shape");
    }
  }
  // The round timer counts milliseconds and may pass 100,000: it only has to be finite.
  const struct {
    const char* name;
    float value;
    bool bounded;
  } reals[] = {{"WAL", b.waterLevel, true}, {"WS", b.windSpeed, true}, {"RT", b.roundTime, false}};
  for (const auto& real : reals) {
    if (real.bounded ? RealInRange(real.value) : std::isfinite(real.value)) continue;
    key.Format("%s.%s", prefix, real.name);
    return Refuse(key, "is not finite or out of range");
  }
  return true;
}

// t is the team's place in the set-up record and becomes part of the logged key, as in TS.1.WN.2.
bool CheckTeamBlock(const AsyncTeamBlock& block, uint32_t t) {
  XString key;
  // The fields differ in length, so each row carries its own size. sizeof has to be taken from the
  // array member itself, as on the field pointer it would give the size of a pointer.
  const struct {
    const char* name;
    const char* field;
    size_t size;
  } texts[] = {{"TN", block.teamName, sizeof block.teamName},       {"TID", block.teamNameId, sizeof block.teamNameId},
               {"WN.0", block.vunkNames[0], sizeof block.vunkNames[0]}, {"WN.1", block.vunkNames[1], sizeof block.vunkNames[1]},
               {"WN.2", block.vunkNames[2], sizeof block.vunkNames[2]}, {"WN.3", block.vunkNames[3], sizeof block.vunkNames[3]},
               {"SB", block.speechBank, sizeof block.speechBank},   {"H", block.hat, sizeof block.hat},
               {"G", block.glasses, sizeof block.glasses},          {"M", block.moustache, sizeof block.moustache},
               {"GS", block.graveStone, sizeof block.graveStone},   {"SC", block.skinColour, sizeof block.skinColour},
               {"VD", block.victoryDance, sizeof block.victoryDance}};
  for (const auto& text : texts) {
    key.Format("TS.%u.%s", t, text.name);
    if (!CheckText(text.field, text.size, key.c_str())) return false;
  }
  return true;
}

}  // namespace

// Only reads the record and changes nothing in it, so a refused one is left as it came. The texts
// and cards go first and the two large blocks last.
bool CheckReceivedRecord(const AsyncTurnRecord& r) {
  XString key;
  if (!CheckText(r.setup.themeName, sizeof r.setup.themeName, "THN") ||
      !CheckText(r.setup.schemeName, sizeof r.setup.schemeName, "SN") ||
      !CheckText(r.playerGuids[0], sizeof r.playerGuids[0], "PA.0") ||
      !CheckText(r.playerGuids[1], sizeof r.playerGuids[1], "PA.1"))
    return false;
  for (uint32_t t = 0; t < AsyncMatchRecord::kMaxTeams; ++t)
    if (!CheckTeamBlock(r.setup.teamBlocks[t], t)) return false;
  for (uint32_t t = 0; t < AsyncTurnRecord::kTeams; ++t) {
    for (uint32_t j = 0; j < AsyncTurnRecord::kHandSize; ++j) {
      // Every slot of every hand is tested, also for a team whose hasHand is 0, so empty slots
      // must hold a valid value such as -1.
      if (IsCard(r.hands[t][j])) continue;
      key.Format("TC.%u.CIH.%u", t, j);
      return Refuse(key, "is no card");
    }
  }
  for (uint32_t i = 0; i < AsyncTurnRecord::kCardPlays; ++i) {
    // The two lists of plays have the same length and the same rules, so each pair is tested
    // together; kind keeps their keys apart in the log.
    const struct {
      const char* kind;
      int32_t card;
      uint32_t team;
    } plays[] = {{"CP", r.cardPlays[i].card, r.cardPlays[i].team},
                 {"CS", r.cardPlayValues[i].card, r.cardPlayValues[i].team}};
    for (const auto& play : plays) {
      if (!IsCard(play.card)) {
        key.Format("%s.%u.TY", play.kind, i);
        return Refuse(key, "is no card");
      }
      if (play.card != -1 && !IsCardTeam(play.team)) {
        key.Format("%s.%u.TI", play.kind, i);
        return Refuse(key, "is no team");
      }
    }
  }
  // The end block is looked at only if the start block passes. Both go through the same rules, and
  // the prefix is what tells them apart in the log.
  return CheckBlock(r.startState, "L.SOT") && CheckBlock(r.endState, "L.EOT");
}
