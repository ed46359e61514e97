// Limits of shared arrays: 16-bit reference counts and value equality of string elements.
#include <gtest/gtest.h>

#include <vector>

#include "XCtr/XMFDescriptor.h"
#include "XCtrTestClasses.h"

using namespace CtrTest;

namespace {
XMFDescriptor* Names() {
  return static_cast<XMFDescriptor*>(
      static_cast<XContainerClass*>(AllKinds::StaticClass())->FindFieldByName("names"));
}
}  // namespace

TEST(ArrayLimits, AnArraySharedByMoreHoldersThanACountHoldsIsPinnedNotFreed) {
  ZelArray* empty = ZelArrayManager::Plain()->GetEmpty();
  const uint32_t before = empty->GetRefCount();
  // More holders than 16 bits count: the count must never wrap to zero and free the array.
  const uint32_t holders = 70000;
  for (uint32_t i = 0; i < holders; ++i) empty->AddRef();
  EXPECT_TRUE(empty->IsPinned());
  EXPECT_TRUE(empty->IsShared());
  for (uint32_t i = 0; i < holders; ++i) empty->Release();
  EXPECT_EQ(0u, empty->GetCount()) << "still a live, empty array";
  EXPECT_GE(empty->GetRefCount(), before);

  // Below the limit counting is exact.
  ZelArray* strings = ZelArrayManager::Strings()->GetEmpty();
  const uint32_t s = strings->GetRefCount();
  strings->AddRef();
  EXPECT_EQ(s + 1, strings->GetRefCount());
  strings->Release();
  EXPECT_FALSE(strings->IsPinned());
}

TEST(ArrayLimits, StringArraysCompareByText) {
  ZelPtr<AllKinds> a(static_cast<AllKinds*>(AllKinds::StaticClass()->CreateInstance()));
  ZelPtr<AllKinds> b(static_cast<AllKinds*>(AllKinds::StaticClass()->CreateInstance()));
  XString* x = a->names.Edit(2);
  x[0] = "left", x[1] = "right";
  XString* y = b->names.Edit(2);
  y[0].AssignText("left"), y[1].AssignText("right");  // the same texts, other representations
  EXPECT_TRUE(Names()->IsFieldEqual(a, b));
  y[1].AssignText("wrong");
  EXPECT_FALSE(Names()->IsFieldEqual(a, b));
}
