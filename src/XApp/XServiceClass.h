// Class-object kind of service classes (category 10): the game's managers and the engine's
// own services.
#pragma once
#include "XBase/ZelClass.h"

class XServiceClass : public ZelClass {
 public:
  XServiceClass(const XBase::MemberRecord* record, ZelClass* base, ZelFactoryFn factory,
                ZelClassInitFn init = nullptr)
      : ZelClass(record, base, factory, kZelCategoryService, init) {}
  ZelClass* GetClass() override { return StaticClass(); }
  // The class of service class objects ("XServiceClass", category 4).
  static ZelClass* StaticClass();
};
