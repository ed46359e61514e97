// Benchmark support for screens: the front end as the game has it, made once for the program
// with the screen class the benchmark shows registered first: the edge manager with its standard
// edges, the callback pool and the front-end manager at the root of the task tree. The program
// stops when one of them cannot be made.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XApp/Message.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"

namespace FrontEndBench {

// An object of the class registered under id, or null.
template <class T>
ZelPtr<T> Make(const _ZELGUID& id) {
  ZelIUnknown* obj = ZelCreateInstance(id);
  return ZelPtr<T>(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
}

struct FrontEndRoot {
  // screen: the class the benchmark shows; edgeSlots: the size of the edge table.
  FrontEndRoot(ZelClass* screen, uint32_t edgeSlots) {
    ZelRegisterClass(screen);
    ZelRegisterPendingClasses();
    if (ZelIUnknown* obj = ScreenEdgeManageriPhone::StaticClass()->CreateInstance()) edges = ZelPtr<ZelIUnknown>(obj);
    ScreenEdgeManager::InitEdgeTable(edgeSlots);
    pool = Make<CallbackPool>(CLSID_CallbackPool);
    TaskBirthMessage birth(1);
    if (!pool || pool->HandleMessage(&birth) != 0) std::abort();
    man = Make<FrontendMan>(CLSID_FrontendMan);
    if (!man || !TaskMan::GetInstance()) std::abort();
    TaskMan::GetInstance()->SetRootTask(man);
  }
  // A screen of class cls under the manager, prepare run on it before it is initialised; the
  // one before it taken down first.
  template <class Prepare>
  BaseScreen* OpenScreen(ZelClass* cls, Prepare&& prepare) {
    CloseScreen();
    screen = ZelPtr<BaseScreen>(dynamic_cast<BaseScreen*>(static_cast<IXSerializable*>(cls->CreateInstance())));
    if (!screen) std::abort();
    prepare(*screen);
    TaskMan::GetInstance()->AddChild(man, screen.Get());
    screen->Initialize();
    return screen.Get();
  }
  // A screen of class T under the manager, initialised; the one before it taken down first.
  template <class T>
  T* OpenScreen() {
    return dynamic_cast<T*>(OpenScreen(T::StaticClass(), [](BaseScreen&) {}));
  }
  void CloseScreen() {
    if (!screen) return;
    screen->CleanUp();
    TaskMan::GetInstance()->RemoveChild(man, screen.Get());
    screen.Reset();
  }
  ZelPtr<ZelIUnknown> edges;
  ZelPtr<CallbackPool> pool;
  ZelPtr<FrontendMan> man;
  ZelPtr<BaseScreen> screen;
};

}  // namespace FrontEndBench
