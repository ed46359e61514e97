// Units (the engine's libraries and the game) with their prioritised auto-init entries, and
// the engine's start and stop.
#pragma once
#include <cstdint>

#include "XBase/ZelGuid.h"
#include "XBase/ZelResult.h"

using XAutoInitFn = ZelResult (*)();

struct XUnit;

struct XAutoInit {
  XAutoInit* next;
  const char* name;
  XAutoInitFn init;      // may be null
  XAutoInitFn shutdown;  // may be null
  int32_t priority;      // higher runs first
  XUnit* unit;
  bool filed;            // already on its unit's list

  // Files the entry in its unit's list after every entry of greater or equal priority.
  static void Register(XAutoInit* entry);
};

struct XUnit {
  const char* name;
  XAutoInit* autoInits;  // highest priority first
  XUnit* next;
  const _ZELGUID* id;
  int8_t priority;  // position in the unit list, higher first
  uint8_t initialized;
  bool filed;       // already on the unit list
};

// Files the unit after every unit of greater or equal priority; clears its initialised flag.
void ZelRegisterUnit(XUnit* unit);
XUnit* ZelGetFirstUnit();

class XAutoInitManager {
 public:
  static ZelResult RunAll();
  static ZelResult ShutdownAll();
};

// Starts the engine core: log streams, registration of the queued classes, component
// records, then every unit's init callbacks. The flags word has no effect.
ZelResult ZelInitialize(uint32_t flags = 0);
// Stops it in reverse; 1 when the engine was not initialised.
ZelResult ZelShutdown();
bool ZelIsInitialized();

// The platform's frame lock already keeps rendering and logic apart: these always succeed.
ZelResult ZelLockRenderContext(uint32_t timeoutMs);
void ZelUnlockRenderContext();

// The volatile-memory block: nothing is ever stored in it, so its flag bytes stay clear.
class XVolatileMem {
 public:
  XVolatileMem();
  ~XVolatileMem();
  ZelResult Save() { return ZEL_OK; }
  ZelResult Restore() { return ZEL_OK; }
  uint8_t flags[2] = {0, 0};
  static XVolatileMem* GetCurrent();
};
