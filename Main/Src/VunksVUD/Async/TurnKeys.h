// The keys a turn's record is written under in the turn state tree, as tables that the writer,
// the reader and the tests share: one entry per key with the kind of its field and the field's
// place in its record. A key's node type follows from its field: the integer fields become
// integer nodes, the reals real nodes and the flags boolean nodes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class DataStruct;
class DataStructTree;
class XString;

struct TurnKey {
  enum Field : uint8_t {
    kU32,   // written as its unsigned value
    kI32,   // written with its sign
    kU8,    // a byte, written unsigned
    kI8,    // a byte, written with its sign
    kF32,   // single precision
    kFlag,  // one byte, any non-zero value true; read back as 0 or 1
  };
  const char* name;
  Field field;
  uint32_t offset;  // of the field in its record
};

// Adds key under the object at parent (a dotted path from the root), from the record at base.
void AddTurnKey(DataStructTree& tree, const TurnKey& key, const void* base, const XString& parent);
// Reads key into the record at base: the node at path under start (the root when null), the
// field's default (0, 0.0, false) when there is no node of the key's type. Integers keep the
// low bits that fit the field.
void ReadTurnKey(const DataStructTree& tree, const TurnKey& key, void* base, const XString& path,
                 const DataStruct* start = nullptr);

// A real read from the tree in single precision: a value beyond the largest single becomes an
// infinity of its sign (which the received-record check refuses), as a plain cast may not.
float TurnReal(double value);

// The tables. Each is a list of the keys of one object of the tree, in writing order.
struct TurnKeyTable {
  const TurnKey* keys;
  uint32_t count;
};
// The 92 keys of a creature record (VunkTurnRecord), in writing order.
TurnKeyTable VunkTurnKeys();
// The keys of a level block's team record after its ammunition (AsyncTeamState).
TurnKeyTable TeamStateKeys();
// The object entries (AsyncMineState ... AsyncCardState) and a land change.
TurnKeyTable MineKeys();
TurnKeyTable MagnetKeys();
TurnKeyTable SentryGunKeys();
TurnKeyTable FireKeys();
TurnKeyTable CrateKeys();
TurnKeyTable GravestoneKeys();
TurnKeyTable BlackHoleKeys();
TurnKeyTable CardStateKeys();
TurnKeyTable LandChangeKeys();
// The block's own keys under its prefix (AsyncLevelState).
TurnKeyTable LevelBlockKeys();

// The names of every set of siblings that the tree of a turn holds, one list per parent (the
// root, L, a block, a block's team, a creature, each object entry, a match team, a card team, a
// card play, a pad entry, the generator state, and the index names 0-8191), for the check that
// no two siblings share a name hash.
std::vector<std::vector<const char*>> TurnTreeSiblingNames();
