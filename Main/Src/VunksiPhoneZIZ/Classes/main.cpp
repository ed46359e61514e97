// The program: starts the engine core headless and reports what it registered.
#include <cstdio>

#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "XBase/TypeInfo.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"

namespace {
void PrintRegistry() {
  std::printf("Units:\n");
  for (XUnit* u = ZelGetFirstUnit(); u; u = u->next) {
    std::printf("  %-10s %s\n", u->name, u->initialized ? "initialised" : "not initialised");
    for (XAutoInit* e = u->autoInits; e; e = e->next)
      std::printf("      auto-init \"%s\" (priority %d)\n", e->name, e->priority);
  }
  IZelmo* mo = Zelmo::GetInstance();
  std::printf("Classes (%u):\n", mo->GetClassCount());
  for (uint32_t i = 0; i < mo->GetClassCount(); ++i) {
    ZelClass* c = mo->GetClassAt(i);
    char id[39];
    ZelGuidToText(*c->GetClassId(), id);
    std::printf("  %-28s category %2u  %s\n", c->GetName(), c->GetCategory(), id);
  }
  std::printf("Types: %u\n", mo->GetTypeCount());
}
}  // namespace

int main() {
  RegisterAllUnits();
  RegisterEngineClasses();
  if (ZelInitialize(0) < 0) {
    std::fprintf(stderr, "The engine core did not start.\n");
    return 1;
  }
  ZelInitializeAllClasses();
  PrintRegistry();
  ZelShutdown();
  return 0;
}
