/*
 * Starts and stops the engine by walking a global list of units, each with its own list of init
 * and shutdown callbacks. Both lists are kept sorted by priority at registration, so startup
 * simply follows them and shutdown walks them backwards. ZelInitialize registers the classes
 * before it runs the callbacks, and ZelShutdown unregisters them only afterwards. The lists link
 * the caller's own objects, which must therefore outlive their use here.
 */
#include "XBase/XUnit.h"

#include <vector>

#include "XBase/ComponentRegistry.h"
#include "XBase/XLog.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"

namespace {
XUnit* g_Units = nullptr;
bool g_EngineInitialized = false;
XVolatileMem* g_CurrentVolatileMem = nullptr;
// Its constructor makes it the current block during static initialisation.
XVolatileMem g_VolatileMem;
}  // namespace

// Equal priorities keep registration order: adding a 3 to 5, 3, 1 puts it between the old 3 and
// the 1. The filed flag stops a second call from linking the entry twice, which would corrupt the
// list.
void XAutoInit::Register(XAutoInit* entry) {
  if (!entry || entry->filed || !entry->unit) return;
  XAutoInit** link = &entry->unit->autoInits;
  while (*link && (*link)->priority >= entry->priority) link = &(*link)->next;
  entry->next = *link;
  *link = entry;
  entry->filed = true;
}

void ZelRegisterUnit(XUnit* unit) {
  if (!unit) return;
  // Cleared even for a unit already on the list, so registering it again makes the next RunAll run
  // its callbacks once more.
  unit->initialized = 0;
  if (unit->filed) return;
  XUnit** link = &g_Units;
  while (*link && (*link)->priority >= unit->priority) link = &(*link)->next;
  unit->next = *link;
  *link = unit;
  unit->filed = true;
}

XUnit* ZelGetFirstUnit() { return g_Units; }

ZelResult XAutoInitManager::RunAll() {
  for (XUnit* u = g_Units; u; u = u->next) {
    // Lets RunAll be repeated after more units are registered. A unit that failed partway is not
    // marked, so its entries run again from the first.
    if (u->initialized) continue;
    for (XAutoInit* e = u->autoInits; e; e = e->next) {
      if (!e->init) continue;
      ZelResult r = e->init();
      if (r < 0) return r;  // the unit stays uninitialised; later units are not visited
    }
    u->initialized = 1;
  }
  return ZEL_OK;
}

ZelResult XAutoInitManager::ShutdownAll() {
  // The lists are singly linked, so they are copied to vectors to be walked in reverse.
  std::vector<XUnit*> units;
  for (XUnit* u = g_Units; u; u = u->next) units.push_back(u);
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    XUnit* u = *it;
    std::vector<XAutoInit*> entries;
    for (XAutoInit* e = u->autoInits; e; e = e->next) entries.push_back(e);
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      // Results are ignored so that one failing callback does not keep the rest from shutting
      // down.
      if ((*e)->shutdown) (*e)->shutdown();
    }
    u->initialized = 0;
  }
  return ZEL_OK;
}

ZelResult ZelInitialize(uint32_t) {
  ZelOpenLogStreams();
  ZelResult r = ZelRegisterPendingClasses();
  if (r < 0) return r;
  ZelFileComponentRecords();
  XAutoInitManager::RunAll();
  g_EngineInitialized = true;
  return ZEL_OK;
}

ZelResult ZelShutdown() {
  if (!g_EngineInitialized) return ZEL_S_FALSE;
  Zelmo::GetInstance()->ReleaseUnusedServices();
  XAutoInitManager::ShutdownAll();
  // Comes after the shutdown callbacks, which may still use registered services.
  ZelUnregisterAllClasses();
  ZelCloseLogStreams();
  g_EngineInitialized = false;
  return ZEL_OK;
}

bool ZelIsInitialized() { return g_EngineInitialized; }

ZelResult ZelLockRenderContext(uint32_t) { return ZEL_OK; }
void ZelUnlockRenderContext() {}

XVolatileMem::XVolatileMem() { g_CurrentVolatileMem = this; }
XVolatileMem::~XVolatileMem() {
  if (g_CurrentVolatileMem == this) g_CurrentVolatileMem = nullptr;
}
XVolatileMem* XVolatileMem::GetCurrent() { return g_CurrentVolatileMem; }
