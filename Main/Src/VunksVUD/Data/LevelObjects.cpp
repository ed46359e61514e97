/*
 * Parses level scripts into flat records, one per section. ParseLevelObjects walks the text line
 * by line, recognises a header such as ":Mine", resets a record and gives the body lines to
 * ParseBodyLine until the next line that begins with ':'. Two tables indexed by section type drive
 * the matching, so they must keep the order of LevelObjectType. ReadLevelObjectFile feeds the
 * parser from the shared small-file buffer.
 */
#include "VunksVUD/Data/LevelObjects.h"

#include <cstdlib>
#include <cstring>

#include "VunksVUD/Data/SmallTextFile.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/XString.h"

namespace {

// Headers are compared as prefixes in this order and the first match wins, so a new header must
// not begin with the text of an earlier one.
constexpr const char* kHeaders[kNumLevelObjectTypes] = {
    ":Vunk",   ":WeaponCrate", ":HealthCrate", ":CoinCrate", ":Mine",    ":Barrel", ":Fire", ":ElectroMagnet",
    ":SentryGun", ":Target",   ":ExitPoint",   ":Trigger",   ":Focus",   ":MidGameComment"};

// Keys A, B, C, D and the name field of each section (null: the section has no such key).
struct SectionKeys {
  // Slot k fills field a, b, c or d, so a field's meaning depends on the type: Health is a for a
  // Vunk, b for a health crate and c for a sentry gun.
  const char* keys[4];
  const char* name;
};
constexpr SectionKeys kKeys[kNumLevelObjectTypes] = {
    {{"Health = ", "Direction = ", "Randomise = ", nullptr}, "Name = "},
    {{"SnapToGround = ", "Contents = ", "SpawnTurn = ", nullptr}, nullptr},
    {{"SnapToGround = ", "Health = ", "SpawnTurn = ", nullptr}, nullptr},
    {{"SnapToGround = ", "Contents = ", "SpawnTurn = ", nullptr}, nullptr},
    {{"Dud = ", "FuseTime = ", nullptr, nullptr}, nullptr},
    {{nullptr, nullptr, nullptr, nullptr}, nullptr},
    {{"LifeSpan = ", "NumFlames = ", nullptr, nullptr}, nullptr},
    {{"Attracts = ", "Health = ", nullptr, nullptr}, nullptr},
    {{"AlliedGroup = ", "Direction = ", "Health = ", nullptr}, nullptr},
    {{nullptr, nullptr, nullptr, nullptr}, nullptr},
    {{nullptr, nullptr, nullptr, nullptr}, nullptr},
    {{"Type = ", "Radius = ", nullptr, nullptr}, nullptr},
    {{"Time = ", "Anim = ", "Speech = ", "Text = "}, "Zoom = "},
    {{"SpawnTurn = ", "Text = ", nullptr, nullptr}, nullptr},
};

constexpr const char* kPositionKey = "Position = ";

bool StartsWith(const char* line, const char* key) { return std::strncmp(line, key, std::strlen(key)) == 0; }

void ParsePosition(const char* line, LevelObjectRecord& r) {
  // The value starts one character after the key text, whatever that character is.
  const uint32_t keyLength = static_cast<uint32_t>(std::strlen(kPositionKey));
  const uint32_t lineLength = static_cast<uint32_t>(std::strlen(line));
  // The key has 11 characters, so scanning starts at index 12. A line that ends with the key is
  // clamped to its own length.
  uint32_t pos = keyLength + 1 <= lineLength ? keyLength + 1 : lineLength;
  XString first, second;
  ParserMan::NextToken(line, pos, first, '\0');
  ParserMan::NextToken(line, pos, second, '\0');
  // atof gives 0 for text that is no number, so a malformed position does not keep the default of
  // -1.
  r.x = static_cast<float>(std::atof(first.c_str()));
  r.y = static_cast<float>(std::atof(second.c_str()));
}

void ParseBodyLine(const char* line, LevelObjectRecord& r) {
  if (StartsWith(line, kPositionKey)) {
    ParsePosition(line, r);
    return;
  }
  // The type is a valid index here because ParseLevelObjects resets the record with a matched
  // header's number before it passes any body line.
  const SectionKeys& keys = kKeys[r.type];
  int32_t* fields[4] = {&r.a, &r.b, &r.c, &r.d};
  for (uint32_t k = 0; k < 4; ++k) {
    const char* key = keys.keys[k];
    if (!key || !StartsWith(line, key)) continue;
    // A coin crate has Contents in the same slot, but there it is a plain number.
    const bool weaponContents = r.type == kLevelObjectWeaponCrate && k == 1;
    if (weaponContents) {
      // The contents name a weapon by its identifier; the record keeps its id.
      *fields[k] = FindWeaponIdByName(line + std::strlen(key));
    } else {
      *fields[k] = static_cast<int32_t>(std::atol(line + std::strlen(key)));
    }
    return;
  }
  if (keys.name && StartsWith(line, keys.name)) {
    const char* rest = line + std::strlen(keys.name);
    if (r.type == kLevelObjectFocus) {
      const int32_t zoom = static_cast<int32_t>(std::atol(rest));
      std::memset(r.name, 0, sizeof r.name);
      // Copied bytewise so that the char array is not accessed as an int32_t; GetZoom reads it
      // back the same way.
      std::memcpy(r.name, &zoom, sizeof zoom);
    } else {
      std::memset(r.name, 0, sizeof r.name);
      // strncpy adds no terminator when it cuts a long name; the cleared last byte supplies it.
      std::strncpy(r.name, rest, sizeof r.name - 1);
    }
  }
}

}  // namespace

int32_t LevelObjectRecord::GetZoom() const {
  // A focus section without a Zoom line gives 0, since the name starts zeroed.
  int32_t zoom;
  std::memcpy(&zoom, name, sizeof zoom);
  return zoom;
}

void ResetLevelObject(uint32_t type, LevelObjectRecord& record) {
  record = LevelObjectRecord();
  record.type = type;
}

bool MatchIntKey(const char* line, const char* key, int32_t& value) {
  if (!line || !key || !StartsWith(line, key)) return false;
  // atol stops at the first character that is no digit: "Radius = 40px" gives 40. Without a match
  // value is left alone.
  value = static_cast<int32_t>(std::atol(line + std::strlen(key)));
  return true;
}

uint32_t ParseLevelObjects(const char* text, uint32_t length, LevelObjectRecord* records, uint32_t capacity) {
  if (!text || !records) return 0;
  // Lines in order; a run of line ends ends one line, so only a leading one gives an empty line.
  XString line;
  int32_t pos = 0;
  bool more = length > 0;
  auto next = [&]() -> bool {
    if (!more) return false;
    // A negative result marks the last line. That line is still delivered, and only the following
    // call returns false.
    const int32_t after = ParserMan::ReadLine(text + pos, line, static_cast<int32_t>(length) - pos);
    if (after < 0)
      more = false;
    else
      pos += after;
    return true;
  };
  uint32_t count = 0;
  bool have = next();
  while (have) {
    // An empty line ends the whole parse, not just the section.
    if (line.GetLength() == 0) break;
    const char* l = line.c_str();
    int32_t type = -1;
    if (l[0] != '/') {
      for (uint32_t t = 0; t < kNumLevelObjectTypes; ++t)
        if (StartsWith(l, kHeaders[t])) {
          type = static_cast<int32_t>(t);
          break;
        }
    }
    if (type < 0) {
      // An unknown header lands here too, and so do its body lines, so such a section is passed
      // over whole.
      have = next();
      continue;
    }
    // With the array full, the remaining sections are dropped.
    if (count >= capacity) break;
    LevelObjectRecord& r = records[count++];
    ResetLevelObject(static_cast<uint32_t>(type), r);
    // The body runs up to the next line that begins with ':' (examined again as a header).
    have = next();
    while (have && line.GetLength() != 0 && line.c_str()[0] != ':') {
      if (line.c_str()[0] != '/') ParseBodyLine(line.c_str(), r);
      have = next();
    }
  }
  return count;
}

uint32_t ReadLevelObjectFile(const char* path, LevelObjectRecord* records, uint32_t capacity) {
  uint32_t length = 0;
  const char* text = ReadSmallTextFileConfined(path, &length);
  const uint32_t count = ParseLevelObjects(text, length, records, capacity);
  // Released after parsing, because the parser works directly on the shared buffer; the records
  // hold copies.
  ReleaseSmallTextFile();
  return count;
}
