// The key tables of a turn's tree and the copy of one key between a record and the tree.
#include "VunksVUD/Async/TurnKeys.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "VunksVUD/Async/TurnRecord.h"
#include "VunksVUD/Online/DataStruct.h"
#include "XBase/XString.h"

namespace {

// Base for the VSTAT rows: stats is addressed as consecutive 4-byte words, so a row needs only a
// word number. Word 20 (WMDR), for example, sits at kStats + 80.
constexpr uint32_t kStats = offsetof(VunkTurnRecord, stats);
// Base for four rows spelled out by hand below: three singles at bytes 0, 4 and 8 (WPPX, WPPY,
// WPPZ) and a 32-bit integer at byte 12 (WSC). A change to the layout of reference must be matched
// in those literal offsets, since no name ties them to its members.
constexpr uint32_t kReference = offsetof(VunkTurnRecord, reference);

// field may name one element of an array: aim[1] gives the offset of aim plus 4. A row copies a
// single value, so every element that travels needs a row of its own.
#define VK(name, kind, field) {name, TurnKey::kind, static_cast<uint32_t>(offsetof(VunkTurnRecord, field))}
// n is a word number, not a byte offset. The rows pass over 13, where WH is written from health
// instead, and 21 stands before 20 because the rows follow writing order, not memory order.
#define VSTAT(name, n) {name, TurnKey::kU32, kStats + 4u * (n)}

// Every integer of a creature is written unsigned (a weapon of -1 is 4294967295), which reads
// back to the same 32 bits.
const TurnKey kVunkKeys[] = {
    VSTAT("WTOD", 0),  VSTAT("WK", 1),   VSTAT("WSF", 2),   VSTAT("WM", 3),    VSTAT("WSUT", 4),
    VSTAT("WSTP", 5),  VSTAT("WBP", 6),  VSTAT("WDOT", 7),  VSTAT("WWC", 8),   VSTAT("WRU", 9),
    VSTAT("WMDIS", 10), VSTAT("WMKIS", 11), VSTAT("WKOT", 12), VK("WH", kU32, health), VSTAT("WTDR", 14),
    VSTAT("WHD", 15),  VSTAT("WMO", 16), VSTAT("WFD", 17),  VSTAT("WDA", 18),  VSTAT("WHT", 19),
    VSTAT("WTT", 21),  VSTAT("WMDR", 20),
    VK("WWF1", kU32, flagsA),
    VK("WWF2", kU32, flagsB),
    VK("WWS", kU32, state),
    VK("WPS", kU32, previousState),
    VK("WSS", kU32, phase),
    VK("WTWS", kF32, groundSpeed),
    VK("WAA", kF32, aim[0]),
    VK("WAAS", kF32, aim[1]),
    VK("WRAA", kF32, aim[2]),
    VK("WIFA", kFlag, aimingByTouch),
    VK("WIAA", kF32, shownAim),
    VK("WCRAT", kF32, ropeAimBlend),
    VK("WCT", kU32, gameTime),
    VK("WT", kU32, deadline),
    VK("WCW", kU32, weapon),
    VK("WPW", kU32, previousWeapon),
    VK("WCU", kU32, utility),
    VK("WSWU", kU32, lastWeapon),
    VK("WUSF", kU32, fuse),
    VK("WUSB", kU32, weaponOption),
    VK("WPATL", kF32, spareFloat),
    VK("WLSPX", kF32, scratch[0]),
    VK("WLSPY", kF32, scratch[1]),
    VK("WLSPZ", kF32, scratch[2]),
    VK("WTLX", kF32, scratch[3]),
    VK("WTLY", kF32, scratch[4]),
    VK("WTLZ", kF32, scratch[5]),
    VK("WGR", kU32, girderAngleStep),
    VK("WUOX", kF32, heldRotation[0]),
    VK("WUOY", kF32, heldRotation[1]),
    VK("WUOZ", kF32, heldRotation[2]),
    VK("WFFH", kF32, fallStartHeight),
    VK("WCC", kU32, phantomCompanion),
    VK("WID", kU32, idleWords[0]),
    VK("WNIV", kU32, idleWords[1]),
    VK("WSTST", kU32, idleWords[2]),
    VK("WLAD", kU32, idleWords[3]),
    VK("WLS", kU32, idleWords[4]),
    VK("WGA", kF32, idleWords[5]),
    VK("WISS", kF32, idleWords[6]),
    VK("WISI", kU32, idleBehaviour),
    VK("WLM", kU32, lastBusyTime),
    VK("WLAT", kF32, lookValue),
    VK("WTA", kF32, tiltWords[0]),
    VK("WLTA", kF32, tiltWords[1]),
    VK("WLWA", kU32, heldPoseAnim),
    VK("WTU", kFlag, turnFlipDone),
    VK("WS", kF32, sizeScale),
    VK("WJF", kF32, jetPackFuel),
    {"WPPX", TurnKey::kF32, kReference + 0},
    {"WPPY", TurnKey::kF32, kReference + 4},
    {"WPPZ", TurnKey::kF32, kReference + 8},
    VK("WOX", kF32, rotation[0]),
    VK("WOY", kF32, rotation[1]),
    VK("WOZ", kF32, rotation[2]),
    VK("WVX", kF32, velocity[0]),
    VK("WVY", kF32, velocity[1]),
    VK("WVZ", kF32, velocity[2]),
    {"WSC", TurnKey::kU32, kReference + 12},
    VK("WX", kF32, position[0]),
    VK("WY", kF32, position[1]),
    VK("WZ", kF32, position[2]),
    VK("SX", kF32, startPosition[0]),
    VK("SY", kF32, startPosition[1]),
    VK("WCL", kU32, classIndex),
    VK("WDM", kU32, markedForDeath),
    VK("WP", kFlag, poisoned),
    VK("WD", kFlag, outOfPlay),
    VK("WFR", kFlag, facingRight),
    VK("WI", kFlag, invisible),
};
// Adding or dropping a row stops the build until this number is changed too. It counts rows only;
// a wrong name, kind or field still compiles.
static_assert(sizeof kVunkKeys / sizeof kVunkKeys[0] == 92, "a creature travels as 92 keys");
#undef VK
#undef VSTAT

// The offsets count from the start of one entry of the given type, so the base handed to
// AddTurnKey or ReadTurnKey has to be that entry (&mines[i]), not the list or the block that holds
// it.
#define K(type, name, kind, field) {name, TurnKey::kind, static_cast<uint32_t>(offsetof(type, field))}

// Holds only the single-value fields of a team. The creature and ammunition arrays have no row
// here; TurnTreeSiblingNames adds their parent names, W and WE, beside these.
const TurnKey kTeamStateKeys[] = {
    K(AsyncTeamState, "CWID", kU8, currentVunk),      K(AsyncTeamState, "AGID", kU8, allianceGroup),
    K(AsyncTeamState, "NT", kU32, turnsTaken),        K(AsyncTeamState, "TISF", kFlag, placementDone),
    K(AsyncTeamState, "TIF", kFlag, placing),
};

// The kind chosen for a row also decides how a received value is checked: the kF32 rows (X, Y, Z
// and FT here) are what CheckReals tests for range. WCL is an index and is tested separately by
// CheckClass.
const TurnKey kMineKeys[] = {
    K(AsyncMineState, "X", kF32, x),          K(AsyncMineState, "Y", kF32, y),
    K(AsyncMineState, "Z", kF32, z),          K(AsyncMineState, "FT", kF32, fuseTime),
    K(AsyncMineState, "WCL", kU32, vunkClass), K(AsyncMineState, "MS", kU32, mineState),
    K(AsyncMineState, "IDM", kFlag, dud),
};

// The rotation is three rows, one per angle, because a row describes a single value and never a
// whole array.
const TurnKey kMagnetKeys[] = {
    K(AsyncMagnetState, "X", kF32, x),           K(AsyncMagnetState, "Y", kF32, y),
    K(AsyncMagnetState, "Z", kF32, z),           K(AsyncMagnetState, "WOX", kF32, rotation[0]),
    K(AsyncMagnetState, "WOY", kF32, rotation[1]), K(AsyncMagnetState, "WOZ", kF32, rotation[2]),
    K(AsyncMagnetState, "ST", kF32, strength),   K(AsyncMagnetState, "WCL", kU32, vunkClass),
    K(AsyncMagnetState, "MO", kU32, mode),       K(AsyncMagnetState, "WH", kU32, health),
    K(AsyncMagnetState, "TP", kU32, turnPlaced), K(AsyncMagnetState, "IH", kFlag, enhanced),
};

// The placing Vunk's class travels as WCL, as it does for mines, magnets and black holes: a
// restored gun takes its health scale and parameters from it.
const TurnKey kSentryGunKeys[] = {
    K(AsyncSentryGunState, "X", kF32, x),             K(AsyncSentryGunState, "Y", kF32, y),
    K(AsyncSentryGunState, "Z", kF32, z),             K(AsyncSentryGunState, "WOX", kF32, rotation[0]),
    K(AsyncSentryGunState, "WOY", kF32, rotation[1]), K(AsyncSentryGunState, "WOZ", kF32, rotation[2]),
    K(AsyncSentryGunState, "WAA", kF32, aimAngle),    K(AsyncSentryGunState, "TI", kI32, team),
    K(AsyncSentryGunState, "WH", kU32, health),       K(AsyncSentryGunState, "WCL", kU32, ownerClass),
    K(AsyncSentryGunState, "TP", kU32, turnPlaced),   K(AsyncSentryGunState, "IH", kFlag, enhanced),
};

// FE is signed, so charges of -1 are written as -1, whereas the kU32 rows would write 4294967295.
// Both forms read back to the same 32 bits.
const TurnKey kFireKeys[] = {
    K(AsyncFireState, "X", kF32, x),        K(AsyncFireState, "Y", kF32, y),
    K(AsyncFireState, "Z", kF32, z),        K(AsyncFireState, "GSA", kF32, scale),
    K(AsyncFireState, "TTD", kU32, outTurn), K(AsyncFireState, "FE", kI32, charges),
    K(AsyncFireState, "TCR", kU32, spawnTime),
};

// What CO may hold depends on TY: CheckBlock wants a weapon id there for types 0 and 1 and leaves
// it alone for the others.
const TurnKey kCrateKeys[] = {
    K(AsyncCrateState, "X", kF32, x),        K(AsyncCrateState, "Y", kF32, y),
    K(AsyncCrateState, "Z", kF32, z),        K(AsyncCrateState, "TY", kU32, type),
    K(AsyncCrateState, "CO", kU32, contents), K(AsyncCrateState, "Q", kU32, quantity),
};

// Stones are captured in gravestone order among those shown; the Vunk each belongs to travels as
// VI, so that it is not matched to the out-of-play Vunks by position.
const TurnKey kGravestoneKeys[] = {
    K(AsyncGravestoneState, "X", kF32, x),          K(AsyncGravestoneState, "Y", kF32, y),
    K(AsyncGravestoneState, "Z", kF32, z),          K(AsyncGravestoneState, "MA", kF32, mass),
    K(AsyncGravestoneState, "RES", kF32, restitution), K(AsyncGravestoneState, "TY", kU32, style),
    K(AsyncGravestoneState, "NO", kU32, tilt),      K(AsyncGravestoneState, "VI", kI32, vunkIndex),
};

// WCL is checked against the number of classes on arrival, as for the other placed objects; TD is
// a plain number with no range of its own.
const TurnKey kBlackHoleKeys[] = {
    K(AsyncBlackHoleState, "X", kF32, x),          K(AsyncBlackHoleState, "Y", kF32, y),
    K(AsyncBlackHoleState, "Z", kF32, z),          K(AsyncBlackHoleState, "SS", kF32, size),
    K(AsyncBlackHoleState, "WCL", kU32, vunkClass), K(AsyncBlackHoleState, "TD", kU32, turnLaunched),
};

// TY is signed because -1 is a valid value, a slot without a card. No row is kF32, which is why
// CheckBlock has no pass over the reals of the cards.
const TurnKey kCardStateKeys[] = {
    K(AsyncCardState, "TY", kI32, card),          K(AsyncCardState, "TI", kU32, team),
    K(AsyncCardState, "PS", kI32, turnPlayed),    K(AsyncCardState, "IIP", kFlag, inPlay),
    K(AsyncCardState, "IC", kFlag, finished),     K(AsyncCardState, "HBP", kFlag, playedFromHand),
    K(AsyncCardState, "FTIP", kU32, firstTurn),
};

// V is read according to TY: a radius for kind 0, a shape number for kinds 1 and 2. It travels as
// a real either way, so CheckBlock rounds it before testing a shape number.
const TurnKey kLandChangeKeys[] = {
    K(AsyncLandChange, "X", kF32, x),
    K(AsyncLandChange, "Y", kF32, y),
    K(AsyncLandChange, "V", kF32, size),
    K(AsyncLandChange, "TY", kU32, kind),
};

// The first nine rows must stay in this order: CheckBlock takes the name of a count that is too
// large from row i, matching its own lists of counts and capacities. With two of them swapped, the
// log would name the wrong key. landChangeNodes has no row because the reader works it out from
// the tree.
const TurnKey kLevelBlockKeys[] = {
    K(AsyncLevelState, "LCEC", kU32, landChangeCount), K(AsyncLevelState, "AMI", kU32, mineCount),
    K(AsyncLevelState, "AMA", kU32, magnetCount),      K(AsyncLevelState, "AS", kU32, sentryGunCount),
    K(AsyncLevelState, "AFN", kU32, fireCount),        K(AsyncLevelState, "ACN", kU32, crateCount),
    K(AsyncLevelState, "GSN", kU32, gravestoneCount),  K(AsyncLevelState, "ABN", kU32, blackHoleCount),
    K(AsyncLevelState, "PCN", kU32, cardCount),        K(AsyncLevelState, "WAL", kF32, waterLevel),
    K(AsyncLevelState, "WS", kF32, windSpeed),         K(AsyncLevelState, "RT", kF32, roundTime),
    K(AsyncLevelState, "LT", kU32, gameTime),          K(AsyncLevelState, "CTID", kU8, currentTeam),
    K(AsyncLevelState, "AG", kU8, currentGroup),       K(AsyncLevelState, "NTTI", kFlag, bothTeamsPlaced),
    K(AsyncLevelState, "SD", kFlag, suddenDeath),
};
#undef K

// N is deduced from the array itself, so the count follows the rows when a table grows or shrinks.
template <size_t N>
TurnKeyTable Table(const TurnKey (&keys)[N]) {
  // The pointer refers to a constant array that lives as long as the program, so the result can be
  // copied and kept freely and there is nothing to release.
  return {keys, static_cast<uint32_t>(N)};
}

// Copies the pointers, not the text. The names are string literals, so they stay valid after the
// vector and the table value are gone.
std::vector<const char*> Names(TurnKeyTable table) {
  std::vector<const char*> names;
  for (uint32_t i = 0; i < table.count; ++i) names.push_back(table.keys[i].name);
  return names;
}

}  // namespace

// Nothing in a TurnKeyTable says which record it describes. The caller must pair each table with
// its own record type, as the offsets are applied to an untyped pointer.
TurnKeyTable VunkTurnKeys() { return Table(kVunkKeys); }
TurnKeyTable TeamStateKeys() { return Table(kTeamStateKeys); }
TurnKeyTable MineKeys() { return Table(kMineKeys); }
TurnKeyTable MagnetKeys() { return Table(kMagnetKeys); }
TurnKeyTable SentryGunKeys() { return Table(kSentryGunKeys); }
TurnKeyTable FireKeys() { return Table(kFireKeys); }
TurnKeyTable CrateKeys() { return Table(kCrateKeys); }
TurnKeyTable GravestoneKeys() { return Table(kGravestoneKeys); }
TurnKeyTable BlackHoleKeys() { return Table(kBlackHoleKeys); }
TurnKeyTable CardStateKeys() { return Table(kCardStateKeys); }
TurnKeyTable LandChangeKeys() { return Table(kLandChangeKeys); }
TurnKeyTable LevelBlockKeys() { return Table(kLevelBlockKeys); }

// Brings every double to a defined single, so that a value too large arrives as an infinity that
// RealInRange can recognise.
float TurnReal(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  // Comparisons with NaN are false, so the two range tests below would let it through; it is
  // settled first.
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  // A value of 1e39 is above the largest single, about 3.4e38, and becomes +infinity. Converting
  // it with a cast would be undefined behaviour in C++.
  if (value > kLargest) return std::numeric_limits<float>::infinity();
  if (value < -kLargest) return -std::numeric_limits<float>::infinity();
  // In range by now, so the cast only rounds to a neighbouring single.
  return static_cast<float>(value);
}

// The node's name comes from the key and its place from parent. The offset is applied to base
// without any check, so base must point to the record type the key's table was built from.
void AddTurnKey(DataStructTree& tree, const TurnKey& key, const void* base, const XString& parent) {
  const uint8_t* at = static_cast<const uint8_t*>(base) + key.offset;
  const XString name(key.name);
  switch (key.field) {
    case TurnKey::kU32: {
      uint32_t v;
      // The field is copied out byte by byte because at is only a byte pointer; reading through a
      // cast pointer would break the aliasing rules.
      std::memcpy(&v, at, 4);
      tree.SetInteger(v, name, parent);
      break;
    }
    case TurnKey::kI32: {
      int32_t v;
      // Same four bytes as in the kU32 case, but held in a signed variable, so 0xFFFFFFFF is
      // written as -1.
      std::memcpy(&v, at, 4);
      tree.SetInteger(v, name, parent);
      break;
    }
    case TurnKey::kU8:
      tree.SetInteger(*at, name, parent);
      break;
    case TurnKey::kI8:
      // The cast restores the sign: the byte 0xFF is written as -1, where the kU8 case writes 255.
      tree.SetInteger(static_cast<int8_t>(*at), name, parent);
      break;
    case TurnKey::kF32: {
      float v;
      std::memcpy(&v, at, 4);
      // SetReal takes the name and parent before the value, unlike SetInteger and SetBoolean.
      tree.SetReal(name, parent, v);
      break;
    }
    case TurnKey::kFlag:
      // A flag byte of 2 is written as true and so comes back as 1: the truth survives the trip,
      // not the byte.
      tree.SetBoolean(*at != 0, name, parent);
      break;
  }
}

// Unlike AddTurnKey, this does not use key.name: path must already end in the key's own name. The
// field is written in every case, so a missing node resets it to zero and does not leave what the
// record held before.
void ReadTurnKey(const DataStructTree& tree, const TurnKey& key, void* base, const XString& path,
                 const DataStruct* start) {
  uint8_t* at = static_cast<uint8_t*>(base) + key.offset;
  switch (key.field) {
    case TurnKey::kU32:
    case TurnKey::kI32: {
      // One case serves both signs, because the conversion to unsigned keeps the low 32 bits:
      // 4294967295 and -1 both store 0xFFFFFFFF.
      const uint32_t v = static_cast<uint32_t>(tree.GetInteger(path, 0, start));
      std::memcpy(at, &v, 4);
      break;
    }
    case TurnKey::kU8:
    // Only the low eight bits are kept: 300 is stored as 44, and -1 as 0xFF, which is -1 again in
    // a signed byte. A range test made afterwards sees the reduced value.
    case TurnKey::kI8:
      *at = static_cast<uint8_t>(tree.GetInteger(path, 0, start));
      break;
    case TurnKey::kF32: {
      // Goes through TurnReal so that an oversized number lands as an infinity. GetReal takes
      // start before the default, the reverse of GetInteger and GetBoolean.
      const float v = TurnReal(tree.GetReal(path, start, 0.0));
      std::memcpy(at, &v, 4);
      break;
    }
    case TurnKey::kFlag:
      *at = tree.GetBoolean(path, false, start) ? 1 : 0;
      break;
  }
}

// Names that belong to a key table are taken from it, so a new row joins the check by itself. The
// names written out here have no such link and must be kept in step with the tree by hand.
std::vector<std::vector<const char*>> TurnTreeSiblingNames() {
  std::vector<std::vector<const char*>> sets;
  sets.push_back({"MT", "S", "VE", "DT", "THN", "PA", "TS", "TC", "CP", "CPU", "CS", "WTR", "PD", "PBS", "NTP", "UDLC",
                  "L", "TSS", "RS", "SN", "CE", "EC"});
  sets.push_back({"SOT", "EOT"});
  // A block's parents of lists come first, then its own keys, since all of them are children of
  // the same object and must differ from one another.
  std::vector<const char*> block = {"T", "MI", "MAG", "SG", "F", "CR", "GR", "BH", "C", "LCE"};
  for (const char* name : Names(LevelBlockKeys())) block.push_back(name);
  sets.push_back(block);
  std::vector<const char*> team = {"W", "WE"};
  for (const char* name : Names(TeamStateKeys())) team.push_back(name);
  sets.push_back(team);
  sets.push_back({"AM"});
  // Each of these tables fills an object by itself, so each is a separate set; the same name, such
  // as X or WCL, may appear in several sets.
  for (TurnKeyTable table : {VunkTurnKeys(), MineKeys(), MagnetKeys(), SentryGunKeys(), FireKeys(), CrateKeys(),
                             GravestoneKeys(), BlackHoleKeys(), CardStateKeys(), LandChangeKeys()})
    sets.push_back(Names(table));
  sets.push_back({"TN", "TID", "WN", "SB", "H", "G", "M", "GS", "SC", "VD", "WC", "AG", "WK", "WL", "RP", "RW", "RD", "C"});
  sets.push_back({"CIH", "ITHS"});
  sets.push_back({"TY", "TI", "PS"});
  sets.push_back({"TY", "TI"});
  sets.push_back({"PC", "PAX", "PB", "PCO"});
  sets.push_back({"BU", "BA", "RE", "PC"});
  // The index names: kept alive for the process, as the other names are literals.
  static const std::vector<std::string> indexNames = [] {
    std::vector<std::string> names;
    // Runs to the capacity of the longest list, 0 to 8191, which also covers the indices of the
    // shorter lists such as the 2500 pads.
    for (uint32_t i = 0; i < AsyncLevelState::kMaxLandChanges; ++i) names.push_back(std::to_string(i));
    return names;
  }();
  std::vector<const char*> indices;
  // The pointers lead into the strings of the static vector, which is never changed once built.
  // Taken from a local vector, they would dangle as soon as the function returned.
  for (const std::string& name : indexNames) indices.push_back(name.c_str());
  sets.push_back(indices);
  return sets;
}
