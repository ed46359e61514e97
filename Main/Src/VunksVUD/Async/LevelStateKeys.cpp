// The keys of a level state block: its two teams with their creatures, every object list and
// the land changes, under the block's prefix.
#include <algorithm>

#include "VunksVUD/Async/TurnKeys.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Online/DataStruct.h"
#include "XBase/XString.h"

namespace {

// Writes entries 0 to capacity - 1, each under its own numbered parent, with every key of the
// table. Nothing here tests whether an entry is in use, so a caller that wants fewer written
// passes a smaller capacity.
template <class Entry>
void WriteEntries(DataStructTree& tree, const char* prefix, const char* kind, const Entry* entries, uint32_t capacity,
                  TurnKeyTable keys) {
  XString parent;
  for (uint32_t i = 0; i < capacity; ++i) {
    // With prefix "P", kind "MI" and i = 2 the parent is "P.MI.2".
    parent.Format("%s.%s.%u", prefix, kind, i);
    for (uint32_t k = 0; k < keys.count; ++k) AddTurnKey(tree, keys.keys[k], &entries[i], parent);
  }
}

// The counterpart of WriteEntries: it finds each entry's node by the same numbered path, then
// reads the keys by their bare names relative to that node.
template <class Entry>
void ReadEntries(const DataStructTree& tree, const char* prefix, const char* kind, Entry* entries, uint32_t capacity,
                 TurnKeyTable keys) {
  XString path;
  for (uint32_t i = 0; i < capacity; ++i) {
    path.Format("%s.%s.%u", prefix, kind, i);
    const DataStruct* node = tree.FindObject(path);
    // An index absent from the tree leaves its entry as the caller passed it, and the search goes
    // on, so gaps in the numbering are allowed.
    if (!node) continue;
    for (uint32_t k = 0; k < keys.count; ++k) ReadTurnKey(tree, keys.keys[k], &entries[i], XString(keys.keys[k].name), node);
  }
}

}  // namespace

// Key tables drive most of the work: each names the fields of one struct, and AddTurnKey is given
// the struct's address and the parent path. The paths built here must match those in
// ReadLevelStateKeys, so a changed segment has to change in both.
void WriteLevelStateKeys(const AsyncLevelState& block, const char* prefix, DataStructTree& tree) {
  XString parent;
  const TurnKeyTable vunkKeys = VunkTurnKeys();
  const TurnKeyTable teamKeys = TeamStateKeys();
  for (uint32_t t = 0; t < AsyncLevelState::kTeams; ++t) {
    const AsyncTeamState& team = block.teams[t];
    for (uint32_t w = 0; w < AsyncTeamState::kVunks; ++w) {
      // For prefix "P", team 1 and creature 0 this gives "P.T.1.W.0".
      parent.Format("%s.T.%u.W.%u", prefix, t, w);
      for (uint32_t k = 0; k < vunkKeys.count; ++k) AddTurnKey(tree, vunkKeys.keys[k], &team.vunks[w], parent);
    }
    for (uint32_t i = 0; i < AsyncTeamState::kWeapons; ++i) {
      parent.Format("%s.T.%u.WE.%u", prefix, t, i);
      // Ammo has no key table: each weapon slot gets a node of its own with the single integer
      // "AM".
      tree.SetInteger(team.ammo[i], XString("AM"), parent);
    }
    parent.Format("%s.T.%u", prefix, t);
    for (uint32_t k = 0; k < teamKeys.count; ++k) AddTurnKey(tree, teamKeys.keys[k], &team, parent);
  }
  // These lists are written at full capacity, so an entry's index in the array is also its number
  // in the path.
  WriteEntries(tree, prefix, "MI", block.mines, AsyncLevelState::kMaxMines, MineKeys());
  WriteEntries(tree, prefix, "MAG", block.magnets, AsyncLevelState::kMaxMagnets, MagnetKeys());
  WriteEntries(tree, prefix, "SG", block.sentryGuns, AsyncLevelState::kMaxSentryGuns, SentryGunKeys());
  WriteEntries(tree, prefix, "F", block.fires, AsyncLevelState::kMaxFires, FireKeys());
  WriteEntries(tree, prefix, "CR", block.crates, AsyncLevelState::kMaxCrates, CrateKeys());
  WriteEntries(tree, prefix, "GR", block.gravestones, AsyncLevelState::kMaxGravestones, GravestoneKeys());
  WriteEntries(tree, prefix, "BH", block.blackHoles, AsyncLevelState::kMaxBlackHoles, BlackHoleKeys());
  WriteEntries(tree, prefix, "C", block.cards, AsyncLevelState::kMaxCards, CardStateKeys());
  // Every change the block holds travels, a full list included; a count beyond the list is
  // never used to index it.
  WriteEntries(tree, prefix, "LCE", block.landChanges,
               std::min(block.landChangeCount, AsyncLevelState::kMaxLandChanges), LandChangeKeys());
  // The block's own fields sit directly under the prefix, beside the "T" and list nodes.
  const TurnKeyTable blockKeys = LevelBlockKeys();
  const XString at(prefix);
  for (uint32_t k = 0; k < blockKeys.count; ++k) AddTurnKey(tree, blockKeys.keys[k], &block, at);
}

// Fills the block from the tree by full path for teams and block fields, and by node for the
// lists. The block is not reset first, so the caller's values remain in list entries that have no
// node.
void ReadLevelStateKeys(AsyncLevelState& block, const char* prefix, const DataStructTree& tree) {
  XString path;
  const TurnKeyTable vunkKeys = VunkTurnKeys();
  const TurnKeyTable teamKeys = TeamStateKeys();
  for (uint32_t t = 0; t < AsyncLevelState::kTeams; ++t) {
    AsyncTeamState& team = block.teams[t];
    for (uint32_t w = 0; w < AsyncTeamState::kVunks; ++w) {
      for (uint32_t k = 0; k < vunkKeys.count; ++k) {
        path.Format("%s.T.%u.W.%u.%s", prefix, t, w, vunkKeys.keys[k].name);
        ReadTurnKey(tree, vunkKeys.keys[k], &team.vunks[w], path);
      }
    }
    for (uint32_t i = 0; i < AsyncTeamState::kWeapons; ++i) {
      path.Format("%s.T.%u.WE.%u.AM", prefix, t, i);
      // A missing count reads as 0, so the slot ends up empty instead of keeping its earlier
      // value. The value is narrowed to eight bits.
      team.ammo[i] = static_cast<uint8_t>(tree.GetInteger(path, 0));
    }
    for (uint32_t k = 0; k < teamKeys.count; ++k) {
      path.Format("%s.T.%u.%s", prefix, t, teamKeys.keys[k].name);
      ReadTurnKey(tree, teamKeys.keys[k], &team, path);
    }
  }
  ReadEntries(tree, prefix, "MI", block.mines, AsyncLevelState::kMaxMines, MineKeys());
  ReadEntries(tree, prefix, "MAG", block.magnets, AsyncLevelState::kMaxMagnets, MagnetKeys());
  ReadEntries(tree, prefix, "SG", block.sentryGuns, AsyncLevelState::kMaxSentryGuns, SentryGunKeys());
  ReadEntries(tree, prefix, "F", block.fires, AsyncLevelState::kMaxFires, FireKeys());
  ReadEntries(tree, prefix, "CR", block.crates, AsyncLevelState::kMaxCrates, CrateKeys());
  ReadEntries(tree, prefix, "GR", block.gravestones, AsyncLevelState::kMaxGravestones, GravestoneKeys());
  // A stone of a record without its Vunk's index says so, rather than naming Vunk 0.
  const XString vi("VI");
  // This pass comes after the general read so that its default has the last word on vunkIndex.
  // Stones without a node are skipped and keep what they had.
  for (uint32_t i = 0; i < AsyncLevelState::kMaxGravestones; ++i) {
    path.Format("%s.GR.%u", prefix, i);
    if (const DataStruct* node = tree.FindObject(path))
      block.gravestones[i].vunkIndex =
          static_cast<int32_t>(tree.GetInteger(vi, AsyncGravestoneState::kNoVunk, node));
  }
  ReadEntries(tree, prefix, "BH", block.blackHoles, AsyncLevelState::kMaxBlackHoles, BlackHoleKeys());
  ReadEntries(tree, prefix, "C", block.cards, AsyncLevelState::kMaxCards, CardStateKeys());
  // Land changes by position among the children, whatever their names; the list takes at most
  // its capacity, and the number of children found is kept for the record's check.
  path.Format("%s.LCE", prefix);
  // Without an "LCE" node, both landChangeNodes and the list stay untouched.
  if (const DataStruct* changes = tree.FindObject(path)) {
    const uint32_t n = changes->GetChildCount();
    // This is the full number of children, which may exceed kMaxLandChanges; the loop below stops
    // at the capacity, so it must not be used as an index limit for landChanges.
    block.landChangeNodes = n;
    const XString x("X"), y("Y"), v("V"), ty("TY");
    for (uint32_t i = 0; i < n && i < AsyncLevelState::kMaxLandChanges; ++i) {
      const DataStruct* child = changes->GetChild(i);
      AsyncLandChange& change = block.landChanges[i];
      // A missing coordinate or size goes through TurnReal as -1.0, not 0, which keeps it apart
      // from a real value at the origin.
      change.x = TurnReal(tree.GetReal(x, child, -1.0));
      change.y = TurnReal(tree.GetReal(y, child, -1.0));
      change.size = TurnReal(tree.GetReal(v, child, -1.0));
      // A missing kind becomes -1 cast to unsigned, that is 4294967295.
      change.kind = static_cast<uint32_t>(tree.GetInteger(ty, -1, child));
    }
  }
  const TurnKeyTable blockKeys = LevelBlockKeys();
  for (uint32_t k = 0; k < blockKeys.count; ++k) {
    path.Format("%s.%s", prefix, blockKeys.keys[k].name);
    ReadTurnKey(tree, blockKeys.keys[k], &block, path);
  }
}
