// The match keys of the turn state tree: the header, the teams, the cards, the pad input and the
// generator state, around the two level blocks; and the hexadecimal helpers.
#include "VunksVUD/Async/TurnStateTree.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Async/TurnKeys.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksiPhoneZIZ/Classes/TextCut.h"
#include "XBase/XString.h"

namespace {

#define TB(name, kind, field) {name, TurnKey::kind, static_cast<uint32_t>(offsetof(AsyncTeamBlock, field))}
// A team block's integers after its creature classes: bytes with their sign, the country unsigned.
const TurnKey kTeamBlockBytes[] = {
    TB("AG", kI8, allianceGroup), TB("WK", kI8, vunksKilled), TB("WL", kI8, vunksLost), TB("RP", kI8, roundsPlayed),
    TB("RW", kI8, roundsWon),     TB("RD", kI8, roundsDrawn), TB("C", kU8, country),
};
#undef TB

// A team block's texts after the team name id and before the Vunk names are TN and TID; the
// rest follow the Vunk names.
struct TextKey {
  const char* name;
  uint32_t offset;
  uint32_t size;
};
#define TT(name, field) {name, static_cast<uint32_t>(offsetof(AsyncTeamBlock, field)), sizeof(AsyncTeamBlock::field)}
// Two lists and not one, because WriteTeamBlock puts WN between them: TN, TID, WN, then SB and the
// rest. Moving a key to the other list changes the order in which it is written.
const TextKey kTeamBlockTextsBefore[] = {TT("TN", teamName), TT("TID", teamNameId)};
const TextKey kTeamBlockTextsAfter[] = {TT("SB", speechBank), TT("H", hat),          TT("G", glasses),
                                        TT("M", moustache),   TT("GS", graveStone),  TT("SC", skinColour),
                                        TT("VD", victoryDance)};
#undef TT

// The text of a field that may fill it without a terminator.
XString FieldText(const char* field, size_t size) {
  // memchr looks at no more than size bytes and gives null when there is no NUL; the full size is
  // then the length. In a field of 4, "AB" gives 2 and "ABCD" gives 4.
  const void* end = std::memchr(field, 0, size);
  return XString(field, static_cast<uint32_t>(end ? static_cast<const char*>(end) - field : size));
}

// A text into its field: cut on a character boundary with a NUL left, the rest of the field zero.
void StoreText(char* field, size_t size, const XString& text) {
  // Clearing first wipes what a longer text left behind and supplies the NUL, since at most size -
  // 1 bytes are copied. The size must be at least 1, or size - 1 wraps round.
  std::memset(field, 0, size);
  // In UTF-8 "abé" takes 4 bytes. A field of 4 has room for 3, which would split the last
  // character, so n is 2.
  const size_t n = Utf8PrefixLength(text.c_str(), text.GetLength(), size - 1);
  std::memcpy(field, text.c_str(), n);
}

XString Path(const char* format, ...) __attribute__((format(printf, 1, 2)));
XString Path(const char* format, ...) {
  char buffer[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return XString(buffer);
}

void SetU32(DataStructTree& tree, uint32_t value, const char* name, const XString& parent) {
  tree.SetInteger(value, XString(name), parent);
}
// Keeps the sign, so a card of -1 goes in as -1; SetU32 would turn it into 4294967295 first.
void SetI32(DataStructTree& tree, int32_t value, const char* name, const XString& parent) {
  tree.SetInteger(value, XString(name), parent);
}

void WriteTeamBlock(DataStructTree& tree, const AsyncTeamBlock& block, uint32_t t) {
  const XString parent = Path("TS.%u", t);
  const char* base = reinterpret_cast<const char*>(&block);
  for (const TextKey& key : kTeamBlockTextsBefore)
    tree.SetString(FieldText(base + key.offset, key.size), XString(key.name), parent);
  const XString names = Path("TS.%u.WN", t);
  for (uint32_t k = 0; k < 4; ++k)
    tree.SetString(FieldText(block.vunkNames[k], sizeof block.vunkNames[k]), Path("%u", k), names);
  for (const TextKey& key : kTeamBlockTextsAfter)
    tree.SetString(FieldText(base + key.offset, key.size), XString(key.name), parent);
  const XString classes = Path("TS.%u.WC", t);
  for (uint32_t k = 0; k < 4; ++k) tree.SetInteger(block.vunkClasses[k], Path("%u", k), classes);
  for (const TurnKey& key : kTeamBlockBytes) AddTurnKey(tree, key, &block, parent);
}

// node is one child of TS and the keys are looked up from there, so the block's number plays no
// part. A missing text comes back empty and leaves its field all zero.
void ReadTeamBlock(const DataStructTree& tree, const DataStruct* node, AsyncTeamBlock& block) {
  char* base = reinterpret_cast<char*>(&block);
  for (const TextKey& key : kTeamBlockTextsBefore)
    StoreText(base + key.offset, key.size, tree.GetString(XString(key.name), XString(), node));
  for (const TextKey& key : kTeamBlockTextsAfter)
    StoreText(base + key.offset, key.size, tree.GetString(XString(key.name), XString(), node));
  if (const DataStruct* names = tree.FindObject(XString("WN"), node)) {
    // Names are taken by position, whatever the children are called. A child that is not a string
    // is passed over, and its slot keeps the zeros that ReadStateTree put there.
    for (uint32_t k = 0; k < names->GetChildCount() && k < 4; ++k) {
      const DataStruct* name = names->GetChild(k);
      if (name->GetType() == DataStruct::kString) StoreText(block.vunkNames[k], sizeof block.vunkNames[k], name->GetStringValue());
    }
  }
  if (const DataStruct* classes = tree.FindObject(XString("WC"), node)) {
    // Classes are looked up by name, unlike the Vunk names: with two children, "0" and "1" are
    // read and the last two classes stay as they were.
    for (uint32_t k = 0; k < classes->GetChildCount() && k < 4; ++k)
      block.vunkClasses[k] = static_cast<int8_t>(tree.GetInteger(Path("%u", k), 0, classes));
  }
  for (const TurnKey& key : kTeamBlockBytes) ReadTurnKey(tree, key, &block, XString(key.name), node);
}

}  // namespace

void WriteStateTree(AsyncTurnRecord& r, const char* userGuid, DataStructTree& tree) {
  // The user's GUID goes into the first empty slot; both filled stay as they are.
  for (auto& guid : r.playerGuids) {
    // A slot is empty when its first byte is zero. The break keeps the GUID to one slot: {"A", ""}
    // becomes {"A", user}, while {"", ""} gets only its first filled. A null userGuid stores an
    // empty text, so the slot still counts as empty.
    if (guid[0] != 0) continue;
    StoreText(guid, sizeof guid, XString(userGuid ? userGuid : ""));
    break;
  }
  const XString root;
  SetU32(tree, r.gameType, "MT", root);
  SetU32(tree, r.setup.seed, "S", root);
  // The version is the constant and not r.dataVersion, so a record that was read with another
  // version goes out marked with this one.
  SetU32(tree, AsyncTurnRecord::kDataVersion, "VE", root);
  SetU32(tree, r.deviceType, "DT", root);
  tree.SetString(FieldText(r.setup.themeName, sizeof r.setup.themeName), XString("THN"), root);
  for (uint32_t i = 0; i < 2; ++i)
    tree.SetString(FieldText(r.playerGuids[i], sizeof r.playerGuids[i]), Path("%u", i), XString("PA"));
  for (uint32_t t = 0; t < AsyncMatchRecord::kMaxTeams; ++t) WriteTeamBlock(tree, r.setup.teamBlocks[t], t);
  for (uint32_t t = 0; t < AsyncTurnRecord::kTeams; ++t) {
    const XString hand = Path("TC.%u.CIH", t);
    for (uint32_t j = 0; j < AsyncTurnRecord::kHandSize; ++j) SetI32(tree, r.hands[t][j], Path("%u", j).c_str(), hand);
  }
  for (uint32_t t = 0; t < AsyncTurnRecord::kTeams; ++t)
    tree.SetBoolean(r.hasHand[t] != 0, XString("ITHS"), Path("TC.%u", t));
  for (uint32_t i = 0; i < AsyncTurnRecord::kCardPlays; ++i) {
    const XString play = Path("CP.%u", i);
    SetI32(tree, r.cardPlays[i].card, "TY", play);
    SetU32(tree, r.cardPlays[i].team, "TI", play);
    SetI32(tree, r.cardPlays[i].phase, "PS", play);
  }
  for (uint32_t i = 0; i < AsyncTurnRecord::kCardPlays; ++i) {
    const XString data = Path("CPU.%u", i);
    for (uint32_t j = 0; j < AsyncTurnRecord::kCardDataBytes; ++j)
      tree.SetInteger(r.cardPlayData[i][j], Path("%u", j), data);
  }
  for (uint32_t i = 0; i < AsyncTurnRecord::kCardPlays; ++i) {
    const XString value = Path("CS.%u", i);
    SetI32(tree, r.cardPlayValues[i].card, "TY", value);
    SetU32(tree, r.cardPlayValues[i].team, "TI", value);
  }
  tree.SetBoolean(r.turnRestarted != 0, XString("WTR"), root);
  // The pad entries up to the first one that lasts no tick.
  for (uint32_t i = 0; i < AsyncTurnRecord::kMaxPads && r.padBuffer[i].GetRunLength() != 0; ++i) {
    const tNetDataGramPadState& pad = r.padBuffer[i];
    const XString entry = Path("PD.%u", i);
    SetU32(tree, pad.GetRunLength(), "PC", entry);
    const XString analogue = Path("PD.%u.PAX", i);
    for (uint32_t k = 0; k < tNetDataGramPadState::kAnalogueBytes; ++k)
      tree.SetInteger(pad.GetAnalogue(k), Path("%u", k), analogue);
    SetU32(tree, pad.GetButtons(), "PB", entry);
    SetU32(tree, pad.GetKind(), "PCO", entry);
  }
  SetU32(tree, r.padCount, "PBS", root);
  SetU32(tree, r.turnsPlayed, "NTP", root);
  // Goes out as false whatever r.udlc holds, while ReadStateTree takes the received value into
  // r.udlc.
  tree.SetBoolean(false, XString("UDLC"), root);
  WriteLevelStateKeys(r.startState, "L.SOT", tree);
  WriteLevelStateKeys(r.endState, "L.EOT", tree);
  SetU32(tree, r.turnSeed, "TSS", root);
  for (uint32_t i = 0; i < 4; ++i) SetU32(tree, r.randomState.data[i], Path("%u", i).c_str(), XString("RS.BU"));
  const XString rs("RS");
  SetI32(tree, r.randomState.bank, "BA", rs);
  SetI32(tree, r.randomState.repeat, "RE", rs);
  SetU32(tree, r.randomState.count, "PC", rs);
  tree.SetString(FieldText(r.setup.schemeName, sizeof r.setup.schemeName), XString("SN"), root);
  tree.SetBoolean(r.setup.cardsEnabled != 0, XString("CE"), root);
  // The sender's check of the world at the end of the turn: state, then land.
  if (r.stateCheck.present) {
    const XString check("EC");
    SetU32(tree, r.stateCheck.state, "0", check);
    SetU32(tree, r.stateCheck.land, "1", check);
  }
}

void ReadStateTree(const char* text, AsyncTurnRecord& r) {
  DataStructTree tree;
  tree.ParseInto(text);  // a text that does not parse leaves the tree empty
  // The ifs below have no else because they rely on this: an absent node must leave zeros, not
  // what a former record held. The cast to void* tells the compiler that overwriting the object
  // byte by byte is meant.
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  auto u32 = [&](const char* path, const DataStruct* start = nullptr) {
    return static_cast<uint32_t>(tree.GetInteger(XString(path), 0, start));
  };
  // Passing through uint32_t keeps the low 32 bits, so -1 and 4294967295 in the tree both come out
  // as -1.
  auto i32 = [&](const char* path, const DataStruct* start = nullptr) {
    return static_cast<int32_t>(static_cast<uint32_t>(tree.GetInteger(XString(path), 0, start)));
  };
  auto flag = [&](const char* path) { return static_cast<uint8_t>(tree.GetBoolean(XString(path), false) ? 1 : 0); };
  r.gameType = u32("MT");
  r.setup.seed = u32("S");
  r.dataVersion = u32("VE");
  r.deviceType = u32("DT");
  StoreText(r.setup.themeName, sizeof r.setup.themeName, tree.GetString(XString("THN"), XString()));
  if (const DataStruct* guids = tree.FindObject(XString("PA"))) {
    for (uint32_t i = 0; i < guids->GetChildCount() && i < 2; ++i) {
      const DataStruct* guid = guids->GetChild(i);
      if (guid->GetType() == DataStruct::kString) StoreText(r.playerGuids[i], sizeof r.playerGuids[i], guid->GetStringValue());
    }
  }
  if (const DataStruct* teams = tree.FindObject(XString("TS"))) {
    // The first child of TS becomes block 0 whatever its name. Children past kMaxTeams are
    // ignored, and blocks without a child stay zero.
    for (uint32_t t = 0; t < teams->GetChildCount() && t < AsyncMatchRecord::kMaxTeams; ++t)
      ReadTeamBlock(tree, teams->GetChild(t), r.setup.teamBlocks[t]);
  }
  for (uint32_t t = 0; t < AsyncTurnRecord::kTeams; ++t) {
    // Hands are looked up by full path and not by position, so a gap in the list does not shift
    // the cards after it; the missing one reads as 0.
    for (uint32_t j = 0; j < AsyncTurnRecord::kHandSize; ++j) r.hands[t][j] = i32(Path("TC.%u.CIH.%u", t, j).c_str());
    r.hasHand[t] = flag(Path("TC.%u.ITHS", t).c_str());
  }
  if (const DataStruct* plays = tree.FindObject(XString("CP"))) {
    for (uint32_t i = 0; i < plays->GetChildCount() && i < AsyncTurnRecord::kCardPlays; ++i) {
      const DataStruct* play = plays->GetChild(i);
      // The braces fill the members in the order they are declared, so a change to that order must
      // be followed here and for cardPlayValues.
      r.cardPlays[i] = {i32("TY", play), u32("TI", play), i32("PS", play)};
    }
  }
  if (const DataStruct* blocks = tree.FindObject(XString("CPU"))) {
    for (uint32_t i = 0; i < blocks->GetChildCount() && i < AsyncTurnRecord::kCardPlays; ++i) {
      const DataStruct* data = blocks->GetChild(i);
      for (uint32_t j = 0; j < AsyncTurnRecord::kCardDataBytes; ++j)
        r.cardPlayData[i][j] = static_cast<int8_t>(tree.GetInteger(Path("%u", j), 0, data));
    }
  }
  if (const DataStruct* values = tree.FindObject(XString("CS"))) {
    for (uint32_t i = 0; i < values->GetChildCount() && i < AsyncTurnRecord::kCardPlays; ++i) {
      const DataStruct* value = values->GetChild(i);
      r.cardPlayValues[i] = {i32("TY", value), u32("TI", value)};
    }
  }
  r.turnRestarted = flag("WTR");
  if (const DataStruct* pads = tree.FindObject(XString("PD"))) {
    for (uint32_t i = 0; i < pads->GetChildCount() && i < AsyncTurnRecord::kMaxPads; ++i) {
      const DataStruct* entry = pads->GetChild(i);
      tNetDataGramPadState& pad = r.padBuffer[i];
      // Only 16 bits are kept: 65537 becomes 1, and 65536 becomes 0, the value at which
      // WriteStateTree ends the pad list.
      pad.SetRunLength(static_cast<uint16_t>(u32("PC", entry)));
      if (const DataStruct* analogue = tree.FindObject(XString("PAX"), entry)) {
        for (uint32_t k = 0; k < analogue->GetChildCount() && k < tNetDataGramPadState::kAnalogueBytes; ++k)
          pad.SetAnalogue(k, static_cast<int8_t>(tree.GetInteger(Path("%u", k), 0, analogue)));
      }
      pad.SetButtons(u32("PB", entry));
      pad.SetKind(static_cast<uint8_t>(u32("PCO", entry)));
    }
  }
  // Taken as sent, without regard to how many PD entries were stored above.
  r.padCount = u32("PBS");
  r.turnsPlayed = u32("NTP");
  r.udlc = flag("UDLC");
  if (tree.FindObject(XString("L.SOT"))) ReadLevelStateKeys(r.startState, "L.SOT", tree);
  if (tree.FindObject(XString("L.EOT"))) ReadLevelStateKeys(r.endState, "L.EOT", tree);
  r.turnSeed = u32("TSS");
  for (uint32_t i = 0; i < 4; ++i) r.randomState.data[i] = u32(Path("RS.BU.%u", i).c_str());
  // Going through u32 does not lose the sign: -1 becomes 0xFFFFFFFF, the cast keeps 0xFFFF, and
  // that is -1 again in 16 bits.
  r.randomState.bank = static_cast<int16_t>(u32("RS.BA"));
  r.randomState.repeat = static_cast<int16_t>(u32("RS.RE"));
  r.randomState.count = u32("RS.PC");
  StoreText(r.setup.schemeName, sizeof r.setup.schemeName, tree.GetString(XString("SN"), XString()));
  r.setup.cardsEnabled = flag("CE");
  // Older records carry no check.
  if (tree.FindObject(XString("EC"))) {
    r.stateCheck.state = u32("EC.0");
    r.stateCheck.land = u32("EC.1");
    r.stateCheck.present = 1;
  }
}

void BytesToHex(char* out, const uint8_t* bytes, uint32_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // The byte 0x3C splits into 3 and 12, giving "3C". With a count of 0 only the NUL is written.
  for (uint32_t i = 0; i < count; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0xF];
  }
  out[2 * count] = 0;
}

// Reads 2 x count characters without looking for a NUL, so text must be at least that long. "3C"
// gives 3 << 4 | 12 = 60. A character that is no upper-case digit counts as 0, so "G1" gives 1.
void HexToBytes(uint8_t* out, const char* text, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i)
    out[i] = static_cast<uint8_t>(HexDigitValue(text[2 * i]) << 4 | HexDigitValue(text[2 * i + 1]));
}

// 'C' gives 2 + 10 = 12. A result of 0 does not tell a '0' from a character that is no digit.
uint32_t HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
  return 0;
}
