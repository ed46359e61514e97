// Level-object scripts: the objects and scripted events of a level (Vunks, crates, mines,
// barrels, fires, magnets, sentry guns, targets, exits, triggers, camera focus, comments),
// one record per section of the file.
#pragma once
#include <cstdint>

// Section types, in header order.
enum LevelObjectType : uint32_t {
  kLevelObjectVunk,
  kLevelObjectWeaponCrate,
  kLevelObjectHealthCrate,
  kLevelObjectCoinCrate,
  kLevelObjectMine,
  kLevelObjectBarrel,
  kLevelObjectFire,
  kLevelObjectElectroMagnet,
  kLevelObjectSentryGun,
  kLevelObjectTarget,
  kLevelObjectExitPoint,
  kLevelObjectTrigger,
  kLevelObjectFocus,
  kLevelObjectMidGameComment,
  kNumLevelObjectTypes
};

struct LevelObjectRecord {
  uint32_t type = 0;
  float x = -1.0f;
  float y = -1.0f;
  int32_t a = -1;
  int32_t b = -1;
  int32_t c = -1;
  int32_t d = -1;
  // Up to 15 characters and a terminator; a ":Focus" record keeps its zoom (an int32) in
  // the first four bytes instead.
  char name[16] = {};

  int32_t GetZoom() const;
};

inline constexpr uint32_t kMaxLevelObjects = 30;

// Sets the defaults of a record of the given type.
void ResetLevelObject(uint32_t type, LevelObjectRecord& record);
// Whether line begins with key; on a match value takes the decimal integer that follows.
bool MatchIntKey(const char* line, const char* key, int32_t& value);
// Parses length bytes of text into at most capacity records; returns the number stored.
uint32_t ParseLevelObjects(const char* text, uint32_t length, LevelObjectRecord* records, uint32_t capacity);
// Reads the file through the shared small-file buffer and parses it. The name is resolved
// confined to its storage, since level names may come from outside data.
uint32_t ReadLevelObjectFile(const char* path, LevelObjectRecord* records, uint32_t capacity);
