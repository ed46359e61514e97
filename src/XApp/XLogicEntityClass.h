// Class-object kind of time-scheduled logic entity classes (category 11).
#pragma once
#include "XBase/ZelClass.h"

class XLogicEntityClass : public ZelClass {
 public:
  XLogicEntityClass(const XBase::MemberRecord* record, ZelClass* base, ZelFactoryFn factory,
                    ZelClassInitFn init = nullptr)
      : ZelClass(record, base, factory, kZelCategoryLogicEntity, init) {}
  ZelClass* GetClass() override { return StaticClass(); }
  // The class of logic entity class objects ("XLogicEntityClass", category 4).
  static ZelClass* StaticClass();
};
