// Class-object kind of per-frame entity classes (category 9).
#pragma once
#include "XBase/ZelClass.h"

class XEntityClass : public ZelClass {
 public:
  XEntityClass(const XBase::MemberRecord* record, ZelClass* base, ZelFactoryFn factory,
               ZelClassInitFn init = nullptr)
      : ZelClass(record, base, factory, kZelCategoryEntity, init) {}
  ZelClass* GetClass() override { return StaticClass(); }
  // The class of entity class objects ("XEntityClass", category 4).
  static ZelClass* StaticClass();
};
