/*
 * Files chains of component records into the registry and checks their order by kind, their
 * callbacks and the lookup by id. AddPending just queues a chain; Register files the queue and
 * empties it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/ComponentRegistry.h"

namespace {

ZEL_GUID(GUID_TestComponentA, 0xf201f0c5, 0xa172, 0x4c2b, 0xab, 0x25, 0xb4, 0x99, 0xfc, 0xdb, 0xfe, 0x27);
ZEL_GUID(GUID_TestComponentB, 0x0a30079d, 0xef57, 0x4d72, 0xa3, 0x71, 0xe1, 0xa5, 0x08, 0x76, 0x95, 0xcd);

std::vector<std::string> g_Called;
void Record(XComponentData* r) { g_Called.push_back(r->name); }

TEST(ComponentRegistryTest, PendingChainsAreFiledByKindInChainOrder) {
  // The registry is static, so whatever was filed earlier in the program has to go first.
  ComponentRegistry::Clear();
  g_Called.clear();
  // The records live on the stack and the registry keeps pointers to them, so the Clear at the end
  // must come before they go out of scope.
  XComponentData a2 = {nullptr, 5, &GUID_TestComponentB, "A2", &Record, {}};
  XComponentData a1 = {&a2, 5, &GUID_TestComponentA, "A1", &Record, {}};
  XComponentData b = {nullptr, 12, nullptr, "B", nullptr, {}};
  XComponentData bad = {nullptr, 13, nullptr, "Bad", &Record, {}};
  ComponentRegistry::AddPending(&a1);   // a chain of two
  ComponentRegistry::AddPending(&b);    // prepended: filed first
  ComponentRegistry::AddPending(&bad);  // unknown kind: skipped
  ComponentRegistry::Register();
  EXPECT_EQ(ComponentRegistry::GetPending(), nullptr);
  // B has no callback and is filed without one, while Bad has a callback that is not called.
  EXPECT_EQ(g_Called, (std::vector<std::string>{"A1", "A2"}));
  std::vector<std::string> kind5;
  for (auto it = ComponentRegistry::Begin(5); it != ComponentRegistry::End(5); ++it) kind5.push_back((*it)->name);
  EXPECT_EQ(kind5, (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(ComponentRegistry::End(12) - ComponentRegistry::Begin(12), 1);
  EXPECT_EQ(*ComponentRegistry::FindById(5, GUID_TestComponentB), &a2);
  // B is the sole record of kind 12 and has a null id, so the search passes over it and returns
  // the end.
  EXPECT_EQ(ComponentRegistry::FindById(12, GUID_TestComponentB), ComponentRegistry::End(12));
  EXPECT_EQ(ComponentRegistry::Begin(40), ComponentRegistry::End(40));
  ComponentRegistry::Clear();
  EXPECT_EQ(ComponentRegistry::Begin(5), ComponentRegistry::End(5));
}

}  // namespace
