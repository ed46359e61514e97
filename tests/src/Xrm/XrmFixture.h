// Test support for the resource-management tests: a manager of their own for each test, with
// the game's pool sizes and a cull/sort action handed over as the render manager does.
#pragma once
#include <gtest/gtest.h>

#include "XBase/ZelPtr.h"
#include "XS/XCullSortAction.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XResourceInstance.h"
#include "XrmBundleWriter.h"

namespace XrmTest {

// The pool settings of the game's settings table.
extern const ZelSettingPair kGameSettings[];

class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The manager, initialised with the cull/sort action.
  void Initialize();
  // An instance of the named resource (null when the manager refuses it).
  ZelPtr<IXResourceInstance> Create(const char* name, uint8_t scene = 255, uint8_t realtime = 0);

  ZelPtr<XGraphicalResourceManager> grm;
  ZelPtr<XCullSortAction> cullSort;
};

}  // namespace XrmTest
