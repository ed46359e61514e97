/*
 * Loads a pack of text files into a numbered table and copies values from their lines into
 * variables that callers register beforehand. The loader checks the whole pack before it touches
 * the table, then gives each file a buffer of its own. For reading, the Add calls fill a key list,
 * ParseFile or ParseBuffer compares each line with that list, and StoreValue converts the rest of
 * the line. Keys last for one parse, so they must be registered again before the next. ReadLine,
 * NextToken and MatchPrefix use neither table and serve callers that walk text themselves.
 */
#include "VunksVUD/Framework/ParserMan.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/TypeInfo.h"
#include "XBase/XFile.h"
#include "XBase/XLog.h"
#include "XBase/ZelAlloc.h"
#include "XCtr/XFieldDescriptor.h"
#include "XMath/XMathTypeInfo.h"

ZEL_CLASS_RECORD(ParserMan, "ParserMan", CLSID_ParserMan, &g_VunksVUDUnit, 0);
XServiceClass ParserMan::s_Class(&s_ParserMan_Record, Service::StaticClass(), &ZelFactory<ParserMan>);

namespace {

// Set by the constructor and cleared by the destructor; the object is not owned through it.
ParserMan* g_ParserMan = nullptr;

// The match is on these exact three bytes, so "Speed=3" does not match key "Speed". The suffix
// also keeps "Speed" from matching a line that begins "SpeedMax = ".
constexpr const char* kKeySuffix = " = ";

// The class folders and the weapons of the weapon parameter files, in file-number order:
// file number = class x 42 + weapon.
constexpr const char* kClassFolders[] = {"Soldier", "Scout", "Scientist", "Heavy"};
// The position in this list is part of the file number, so an entry may not move. Scientist is
// class 2 and Shotgun weapon 13: 2 x 42 + 13 = 97, "Weapons/Scientist/Shotgun.txt".
constexpr const char* kWeaponFiles[] = {
    "AirStrike",  "BananaBomb",     "Bazooka",       "BlowTorch",  "ClusterBomb",   "DragonBall",
    "Dynamite",   "FirePunch",      "Grenade",       "HomingMissile", "Mine",       "Prod",
    "Sheep",      "Shotgun",        "Uzi",           "Kamikaze",   "HolyHandGrenade", "SuperSheep",
    "BaseballBat", "BuffaloOfLies", "ConcreteDonkey", "BunkerBuster", "SuperBunkerBuster",
    "PetrolBomb", "GasPump",        "GasStrike",     "NapalmStrike", "Armageddon",  "Earthquake",
    "Electromagnet", "Boomerang",   "Totem",         "Ferret",     "MarkedForDeath", "Termite",
    "Steal",      "OldWoman",       "BlackHole",     "PipeBomb",   "NorasVirus",    "BoggyB",
    "HomingPigeon"};
static_assert(std::size(kWeaponFiles) == 42);

// These follow the 4 x 42 = 168 weapon files, so "Vunk.txt" is number 168 and "Tutorials.txt" 205.
// The packed data is addressed by the same numbers, so the order here and in the pack must agree.
constexpr const char* kOtherFiles[] = {
    "Vunk.txt",
    "GameOptions.txt",
    "AI.txt",
    "CPUCharacter1.txt",
    "CPUCharacter2.txt",
    "CPUCharacter3.txt",
    "CPUCharacter4.txt",
    "CPUCharacter5.txt",
    "Challenges_2.txt",
    "FrontEnd/StartScreen.txt",
    "FrontEnd/Options.txt",
    "FrontEnd/SystemOptions.txt",
    "FrontEnd/OptionsCreateScheme.txt",
    "FrontEnd/OptionsManageTeams.txt",
    "FrontEnd/OptionsSoundGFX.txt",
    "FrontEnd/OptionsSaveLoad.txt",
    "FrontEnd/OptionsLanguage.txt",
    "FrontEnd/GameStartTeam.txt",
    "FrontEnd/GameStartOptions.txt",
    "FrontEnd/GameStartLandscape.txt",
    "FrontEnd/Challenges.txt",
    "FrontEnd/WifiAvail.txt",
    "FrontEnd/WifiTeams.txt",
    "FrontEnd/WifiOptions.txt",
    "FrontEnd/WifiLandscape.txt",
    "FrontEnd/QuickGame.txt",
    "FrontEnd/Ammo.txt",
    "FrontEnd/Debug.txt",
    "FrontEnd/WifiGameLobby.txt",
    "FrontEnd/WifiGameSetUp.txt",
    "FrontEnd/VunkNames.txt",
    "FrontEnd/WifiNumTeams.txt",
    "FrontEnd/GameSetUp.txt",
    "FrontEnd/Profile.txt",
    "FrontEnd/WifiQuickMatch.txt",
    "VunkClass.txt",
    "CardPacks.txt",
    "Tutorials.txt"};
static_assert(4 * std::size(kWeaponFiles) + std::size(kOtherFiles) == ParserMan::kNumFiles);

// The names are built on the first call and then kept, which is why GetFileName can hand out
// c_str() pointers that outlive the call.
const std::array<std::string, ParserMan::kNumFiles>& FileNames() {
  static const std::array<std::string, ParserMan::kNumFiles> names = [] {
    std::array<std::string, ParserMan::kNumFiles> n;
    size_t i = 0;
    for (const char* folder : kClassFolders)
      for (const char* weapon : kWeaponFiles)
        n[i++] = std::string("Weapons/") + folder + "/" + weapon + ".txt";
    for (const char* other : kOtherFiles) n[i++] = other;
    return n;
  }();
  return names;
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The packed file's little-endian words, never read past the bytes it holds.
class PackedReader {
 public:
  PackedReader(const uint8_t* data, uint32_t size) : m_Data(data), m_Size(size) {}
  bool U32(uint32_t* v) {
    // m_Pos never passes m_Size, so the subtraction cannot wrap, whereas m_Pos + 4 could for a
    // size near the 32-bit limit.
    if (m_Size - m_Pos < 4) return false;
    const uint8_t* p = m_Data + m_Pos;
    *v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    m_Pos += 4;
    return true;
  }

 private:
  const uint8_t* m_Data;
  uint32_t m_Size;
  uint32_t m_Pos = 0;
};

// A value as a terminated text: the buffers carry no terminator, so atol and atof must not
// run past the end of the line.
std::string Terminated(const char* value, uint32_t length) { return std::string(value, length); }

}  // namespace

ParserMan::ParserMan() { g_ParserMan = this; }

ParserMan::~ParserMan() {
  FreeFiles();
  // A later object may have taken over the pointer, and it must not be cleared by an older one
  // going away.
  if (g_ParserMan == this) g_ParserMan = nullptr;
}

ParserMan* ParserMan::GetInstance() { return g_ParserMan; }

const char* ParserMan::GetFileName(int32_t index) {
  if (index < 0 || static_cast<uint32_t>(index) >= kNumFiles) return nullptr;
  return FileNames()[index].c_str();
}

int32_t ParserMan::FindFileIndex(const char* name) {
  if (!name) return -1;
  const auto& names = FileNames();
  for (uint32_t i = 0; i < kNumFiles; ++i)
    if (names[i] == name) return static_cast<int32_t>(i);
  return -1;
}

// Sets each field of the slot, because ClearKeys leaves type, capacity, count and width from the
// previous use. Returns the slot for callers that have more to set, or null when the list is full.
ParserMan::KeyEntry* ParserMan::AddKey(const char* name, int32_t type, void* destination,
                                       uint32_t capacity) {
  if (m_NumKeys >= kMaxKeys) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "ParserMan: more than %u keys registered, \"%s\" dropped\n",
                kMaxKeys, name ? name : "");
    return nullptr;
  }
  KeyEntry& k = m_Keys[m_NumKeys++];
  k.type = type;
  k.key.AssignText(name);
  k.key.Append(kKeySuffix);
  k.destination = destination;
  // A key without a destination still matches its lines and uses them up; the zero capacity makes
  // StoreValue count them and store nothing.
  k.capacity = destination ? capacity : 0;
  k.stored = 0;
  k.width = 0;
  k.boolean = false;
  return &k;
}

void ParserMan::AddInt(const char* name, int32_t* destination, uint32_t capacity) {
  AddKey(name, kKeyInt, destination, capacity);
}
void ParserMan::AddFloat(const char* name, float* destination, uint32_t capacity) {
  AddKey(name, kKeyFloat, destination, capacity);
}
void ParserMan::AddString(const char* name, XString* destination, uint32_t capacity) {
  AddKey(name, kKeyString, destination, capacity);
}
void ParserMan::AddVector2(const char* name, float* destination, uint32_t capacity) {
  AddKey(name, kKeyVector2, destination, capacity);
}
void ParserMan::AddVector3(const char* name, float* destination, uint32_t capacity) {
  AddKey(name, kKeyVector3, destination, capacity);
}
void ParserMan::AddBool(const char* name, bool* destination, uint32_t capacity) {
  // AddKey zeroes the width, so it is set afterwards. StoreValue uses it as the step between
  // elements; left at 0, all values would land on the first one.
  if (KeyEntry* k = AddKey(name, kKeyBool, destination, capacity)) {
    k->width = sizeof(bool);
    k->boolean = true;
  }
}

// Derives the key type from the field's value kind, checks it against the field's size and takes
// the address from the container plus the field's offset. A field that cannot be stored is still
// registered, as kKeyNone, so its line is matched and dropped.
void ParserMan::AddProperty(const XFieldDescriptor* field, XContainer* container) {
  if (!field) return;
  const XBase::TypeInfo* type = field->GetType();
  int32_t keyType = kKeyNone;
  uint8_t width = 0;
  bool boolean = false;
  // Array fields hold a reference to their array object, not the values: nothing is stored.
  if (type && !field->IsMField()) {
    const uint16_t size = XBase::GetTypeSize(type);
    switch (XBase::GetMemberKindBits(type)) {
      case XBase::kTypeBoolean:
        // Booleans and 8-bit numbers share kKeyBool and differ in this flag: a text of 300 stores
        // 1 in a Boolean and the low byte, 44, in an 8-bit field.
        keyType = kKeyBool, boolean = true;
        break;
      case 2:
      case XBase::kTypeInt8:
      case XBase::kTypeUint8:
        keyType = kKeyBool;
        break;
      case XBase::kTypeInt16:
      case XBase::kTypeUint16:
        keyType = kKeyShort;
        break;
      case XBase::kTypeInt32:
      case XBase::kTypeUint32:
      case 13:
      case 14:
      case XBase::kTypeEnum:
      case XBase::kTypeBitfield32:
        keyType = kKeyInt;
        break;
      case XBase::kTypeFloat32:
        keyType = kKeyFloat;
        break;
      case XBase::kTypeString:
        keyType = kKeyString;
        break;
      case XBase::kTypeCompound:
        // Of the compound kinds just the two-float vector is stored; others stay kKeyNone.
        if (type == XMath::XVector2fTypeInfo::Instance()) keyType = kKeyVector2;
        break;
      default:
        break;
    }
    // The store writes exactly the field's width; a field whose storage is of another size
    // than its kind suggests is matched but left alone.
    switch (keyType) {
      case kKeyBool: width = 1; break;
      case kKeyShort: width = 2; break;
      case kKeyInt:
      case kKeyFloat: width = 4; break;
      case kKeyVector2: width = 8; break;
      case kKeyString: width = sizeof(XString); break;
      default: break;
    }
    if (keyType != kKeyNone && size != width) keyType = kKeyNone;
  }
  void* destination = nullptr;
  if (keyType != kKeyNone && container)
    destination = reinterpret_cast<char*>(container) + field->GetOffset();
  if (!destination) keyType = kKeyNone;
  // With capacity 1 the first matching line sets the field and later ones are ignored.
  if (KeyEntry* k = AddKey(field->GetName(), keyType, destination, 1)) {
    k->width = width;
    k->boolean = boolean;
  }
}

void ParserMan::ClearKeys() {
  for (uint32_t i = 0; i < m_NumKeys; ++i) {
    m_Keys[i].destination = nullptr;
    m_Keys[i].key.AssignText(nullptr);
  }
  m_NumKeys = 0;
}

bool ParserMan::ParseFile(int32_t index) {
  if (!IsFileLoaded(index)) {
    // The keys go even though nothing was parsed; otherwise they would still be registered, with
    // their old destinations, at the next parse.
    ClearKeys();
    return false;
  }
  const FileEntry& f = m_Files[index];
  ParseBuffer(reinterpret_cast<const char*>(f.data), f.size);
  return true;
}

// Cuts the buffer into lines and gives each to the first key, in registration order, that it
// begins with. With key "Speed", the line "Speed = 12" matches 8 bytes and passes on "12" with
// length 2. The comparison starts at the line's first byte, so an indented line matches no key
// unless the name has the same indent.
void ParserMan::ParseBuffer(const char* text, uint32_t size) {
  if (!text) size = 0;
  uint32_t pos = 0;
  while (pos < size) {
    const uint32_t start = pos;
    while (pos < size && !IsLineEnd(text[pos])) ++pos;
    const uint32_t length = pos - start;
    while (pos < size && IsLineEnd(text[pos])) ++pos;
    const char* line = text + start;
    // A single leading slash is enough to skip a line. An empty line can appear just at the start
    // of the buffer, since runs of line ends are passed over together.
    if (length == 0 || line[0] == '/') continue;
    for (uint32_t i = 0; i < m_NumKeys; ++i) {
      KeyEntry& k = m_Keys[i];
      const uint32_t keyLength = k.key.GetLength();
      // The length test comes first so that memcmp stays inside the line; the buffer has no
      // terminator to stop it.
      if (keyLength > length || std::memcmp(line, k.key.c_str(), keyLength) != 0) continue;
      StoreValue(k, line + keyLength, length - keyLength);
      // One line feeds one key. Of two keys with the same name the earlier takes all the lines,
      // even once it is full.
      break;
    }
  }
  ClearKeys();
}

void ParserMan::StoreValue(KeyEntry& k, const char* value, uint32_t length) {
  // Each key takes at most its capacity of values; later lines for it are ignored.
  if (k.stored >= k.capacity || !k.destination) {
    // The count goes on past the capacity but stops at the maximum; a wrap to 0 would open the key
    // again and overwrite its first element.
    if (k.stored != UINT32_MAX) ++k.stored;
    return;
  }
  const uint32_t n = k.stored++;
  const std::string v = Terminated(value, length);
  switch (k.type) {
    case kKeyInt:
      // Conversion ends at the first byte that is no digit, so "12 // note" gives 12, and text
      // without a number gives 0.
      static_cast<int32_t*>(k.destination)[n] = static_cast<int32_t>(std::atol(v.c_str()));
      break;
    case kKeyFloat:
      static_cast<float*>(k.destination)[n] = static_cast<float>(std::atof(v.c_str()));
      break;
    case kKeyString:
      // The whole rest of the line is kept, trailing spaces included.
      static_cast<XString*>(k.destination)[n] = XString(value, length);
      break;
    case kKeyBool: {
      long number;
      // Only the leading letters are compared, so "TRUE;" also counts as true.
      if (strncasecmp(v.c_str(), "true", 4) == 0) {
        number = 1;
      } else if (strncasecmp(v.c_str(), "false", 5) == 0) {
        number = 0;
      } else {
        number = std::atol(v.c_str());
      }
      uint8_t byte = k.boolean ? (number != 0 ? 1 : 0) : static_cast<uint8_t>(number);
      std::memcpy(static_cast<uint8_t*>(k.destination) + n * k.width, &byte, 1);
      break;
    }
    case kKeyShort: {
      // Only the low 16 bits are kept: 70000 stores 4464.
      const uint16_t word = static_cast<uint16_t>(std::atol(v.c_str()));
      std::memcpy(static_cast<uint8_t*>(k.destination) + n * k.width, &word, 2);
      break;
    }
    case kKeyVector2:
    case kKeyVector3: {
      const uint32_t components = k.type == kKeyVector2 ? 2 : 3;
      float* out = static_cast<float*>(k.destination) + n * components;
      // The first byte is an opening delimiter. A component whose "," is missing keeps the
      // destination's value.
      const char* p = v.size() > 0 ? v.c_str() + 1 : v.c_str();
      // For "(1.5,2.5)" the pointer starts after the bracket and reads 1.5; the search below then
      // finds the comma and 2.5 is read behind it.
      out[0] = static_cast<float>(std::atof(p));
      for (uint32_t c = 1; c < components; ++c) {
        p = std::strchr(p, ',');
        if (!p) break;
        ++p;
        out[c] = static_cast<float>(std::atof(p));
      }
      break;
    }
    default:
      break;
  }
}

ZelResult ParserMan::LoadConcatenatedFiles() {
  XFile file;
  ZelResult r = file.Open(kPackedFileName, kXStorageRead);
  if (r < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "ParserMan: cannot open %s (0x%08x)\n", kPackedFileName,
                static_cast<uint32_t>(r));
    return r;
  }
  XStreamStats stats;
  r = file.Stat(&stats);
  if (r < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "ParserMan: cannot size %s (0x%08x)\n", kPackedFileName,
                static_cast<uint32_t>(r));
    return r;
  }
  // The allocator takes a signed 32-bit size, so anything larger would turn negative in the cast.
  if (stats.size > 0x7FFFFFFFu) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "ParserMan: %s refused: %u bytes is too large\n",
                kPackedFileName, stats.size);
    return ZEL_E_FAIL;
  }
  // An empty file still gets a one-byte buffer and goes on to LoadConcatenatedData, which refuses
  // it for having no file count.
  uint8_t* data = static_cast<uint8_t*>(ZelAllocBuffer(static_cast<int32_t>(stats.size ? stats.size : 1)));
  if (!data) return ZEL_E_FAIL;
  uint32_t done = 0;
  r = stats.size ? file.Read(data, stats.size, &done) : ZEL_OK;
  file.Close();
  // A short read is a failure even when Read reports success, and then returns ZEL_E_FAIL.
  if (r < 0 || done != stats.size) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "ParserMan: %s: read %u of %u bytes\n", kPackedFileName,
                done, stats.size);
    ZelFree(data);
    return r < 0 ? r : ZEL_E_FAIL;
  }
  r = LoadConcatenatedData(data, stats.size);
  // The table holds copies of the file bytes, so the read buffer can go whether or not the data
  // was accepted.
  ZelFree(data);
  return r;
}

// Works in two passes: count, table and extents are checked first, and m_Files changes only after
// that. Any new check belongs before the copying loop, or a refused pack would leave the table
// half replaced.
ZelResult ParserMan::LoadConcatenatedData(const uint8_t* data, uint32_t size) {
  PackedReader in(data, data ? size : 0);
  uint32_t count = 0;
  if (!in.U32(&count)) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "ParserMan: packed file refused: %u bytes hold no file count\n",
                size);
    return ZEL_E_FAIL;
  }
  ZelLogDebugLine("Num files in ConcatFile (AllTxtFiles.bin): %d\n", static_cast<int>(count));
  // This must come before the table is read, because the two arrays below have room for kNumFiles
  // entries. A smaller count is accepted.
  if (count > kNumFiles) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "ParserMan: packed file refused: it counts %u files, the table has %u\n",
                count, kNumFiles);
    return ZEL_E_FAIL;
  }
  uint32_t offsets[kNumFiles];
  uint32_t sizes[kNumFiles];
  for (uint32_t i = 0; i < count; ++i) {
    if (!in.U32(&offsets[i]) || !in.U32(&sizes[i])) {
      ZelLogPrint(kZelLogUnit, kZelLogError,
                  "ParserMan: packed file refused: %u bytes are too short for a table of %u files\n", size, count);
      return ZEL_E_FAIL;
    }
  }
  // Every entry must lie inside the data that follows the table.
  const uint64_t base = kPackedHeaderSize + uint64_t(kPackedEntrySize) * count;
  for (uint32_t i = 0; i < count; ++i) {
    // The sum is 64-bit, so a huge offset cannot wrap back into range. With 2 files the base is 4
    // + 16 = 20; an entry at offset 5 with 3 bytes ends at 28, so a pack of 27 bytes is refused.
    if (base + offsets[i] + sizes[i] > size) {
      ZelLogPrint(kZelLogUnit, kZelLogError,
                  "ParserMan: packed file refused: file %u (%u bytes at %u) runs past the end (%u bytes)\n",
                  i, sizes[i], offsets[i], size);
      return ZEL_E_FAIL;
    }
  }
  for (uint32_t i = 0; i < count; ++i) {
    FileEntry& f = m_Files[i];
    ZelFree(f.data);
    f.data = nullptr;
    f.size = sizes[i];
    // An empty file gets no buffer but is marked loaded below, with null data and size 0.
    if (sizes[i]) {
      f.data = static_cast<uint8_t*>(ZelAllocBuffer(static_cast<int32_t>(sizes[i])));
      // A failed allocation leaves this one file not loaded while the others go on, and the call
      // still returns ZEL_OK; IsFileLoaded tells which files are there.
      if (!f.data) {
        f.size = 0;
        f.loaded = 0;
        continue;
      }
      std::memcpy(f.data, data + base + offsets[i], sizes[i]);
    }
    f.loaded = 1;
  }
  // The new packed file replaces the whole table: files it does not hold are not loaded.
  for (uint32_t i = count; i < kNumFiles; ++i) {
    FileEntry& f = m_Files[i];
    ZelFree(f.data);
    f.data = nullptr;
    f.size = 0;
    f.loaded = 0;
  }
  if (count < kNumFiles)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParserMan: the packed file holds %u of %u files\n", count, kNumFiles);
  return ZEL_OK;
}

// Writes the layout that LoadConcatenatedData reads, with offsets counted from the end of the
// table. "abc" and "de" give count 2, the entries (0, 3) and (3, 2), then "abcde": 25 bytes in
// all.
std::string ParserMan::BuildPackedData(const std::vector<std::string>& files) {
  std::string out;
  auto put = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put(static_cast<uint32_t>(files.size()));
  uint32_t offset = 0;
  for (const std::string& f : files) {
    put(offset);
    put(static_cast<uint32_t>(f.size()));
    offset += static_cast<uint32_t>(f.size());
  }
  for (const std::string& f : files) out += f;
  return out;
}

bool ParserMan::IsFileLoaded(int32_t index) const {
  return index >= 0 && static_cast<uint32_t>(index) < kNumFiles && m_Files[index].loaded != 0;
}

// Null also comes back for a loaded file that is empty, so IsFileLoaded is the test for presence.
const uint8_t* ParserMan::GetFileData(int32_t index) const {
  return IsFileLoaded(index) ? m_Files[index].data : nullptr;
}

uint32_t ParserMan::GetFileSize(int32_t index) const {
  return IsFileLoaded(index) ? m_Files[index].size : 0;
}

// Entries are put back to the not-loaded state because this runs more than once: on both task
// messages and in the destructor.
void ParserMan::FreeFiles() {
  for (FileEntry& f : m_Files) {
    ZelFree(f.data);
    f.data = nullptr;
    f.size = 0;
    f.loaded = 0;
  }
}

// The last line is delivered together with -1, so a caller has to use line before it acts on the
// result. For "ab\r\ncd" with length 6 the first call gives "ab" and 4. The index counts from the
// text passed in, so a caller that advances the pointer must also reduce length.
int32_t ParserMan::ReadLine(const char* text, XString& line, int32_t length) {
  line.AssignText(nullptr);
  if (!text || length <= 0) return -1;
  int32_t i = 0;
  while (i < length && text[i] != '\0' && !IsLineEnd(text[i])) ++i;
  line.AppendN(text, static_cast<uint32_t>(i));
  if (i >= length || text[i] == '\0') return -1;
  while (i < length && IsLineEnd(text[i])) ++i;
  if (i >= length || text[i] == '\0') return -1;
  return i;
}

// The token is appended to, so callers empty it between calls. From position 0, "a = 5" adds "a"
// and moves to 4, the digit.
uint32_t ParserMan::NextToken(const char* line, uint32_t& position, XString& token, char extra) {
  if (!line) return position;
  auto isSeparator = [extra](char c) {
    // The cast matters where char is signed: the byte 0xFD is then negative and would not equal
    // the plain number.
    return c == '\t' || c == ' ' || c == ',' || c == '=' || c == static_cast<char>(0xFD) || c == extra;
  };
  uint32_t p = position;
  while (line[p] != '\0' && line[p] != '\r' && !isSeparator(line[p])) token.AppendChar(line[p++]);
  // The end is tested before the separators, so an extra of zero simply adds none. Further commas
  // are not passed over: in "a,,b" the second call yields an empty token.
  if (line[p] != '\0' && line[p] != '\r') {
    ++p;
    while (line[p] != '\0' && (line[p] == '\t' || line[p] == ' ' || line[p] == '=' || line[p] == extra)) ++p;
  }
  position = p;
  return p;
}

// On a mismatch out is left untouched. A line shorter than the prefix fails at its terminator,
// before anything behind it is read.
bool ParserMan::MatchPrefix(const char* line, const char* prefix, char* out, uint32_t outSize) {
  if (!line || !prefix) return false;
  const size_t n = std::strlen(prefix);
  if (std::strncmp(line, prefix, n) != 0) return false;
  if (out && outSize > 0) {
    const char* rest = line + n;
    size_t copy = std::strlen(rest);
    // One byte is kept for the terminator: with outSize 4, a rest of "hello" becomes "hel".
    if (copy >= outSize) copy = outSize - 1;
    std::memcpy(out, rest, copy);
    out[copy] = '\0';
  }
  return true;
}

// Neither update does any work; loading and parsing happen inside the calls that ask for them.
uint32_t ParserMan::Update(uint32_t) { return kTaskStop; }
uint32_t ParserMan::LogicUpdate(uint32_t) { return kTaskStop; }

int32_t ParserMan::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskBirth) {
    // The base handler goes first, and if it fails the tables stay as they are.
    if (Service::HandleMessage(msg) < 0) return ZEL_E_FAIL;
    FreeFiles();
    ClearKeys();
    return 0;
  }
  if (msg && msg->type == kMsgTaskDeath) {
    // Here the order is reversed: the buffers are freed before the base handler sees the message.
    FreeFiles();
    return Service::HandleMessage(msg);
  }
  return Service::HandleMessage(msg);
}
