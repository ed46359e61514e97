// The Xrm unit's class registration, in a program of its own that starts no engine: the
// queue of pending classes is seen as the unit leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/ZelClass.h"
#include "Xrm/XrmUnit.h"

namespace {

TEST(XrmUnitTest, TheUnitQueuesItsClassesInTheirOrder) {
  RegisterXrmClasses();
  // The queue is newest first.
  std::vector<std::string> queued;
  for (ZelClass* c = ZelGetPendingClasses(); c; c = c->GetNextClass()) queued.insert(queued.begin(), c->GetName());
  const std::vector<std::string> expected = {
      "XDataBank",           "XColorResourceDetails",  "XContainerResourceDetails", "XVectorResourceDetails",
      "XFloatResourceDetails", "XStringResourceDetails", "XUintResourceDetails",    "XIntResourceDetails",
      "XResourceDetails",    "XTextDescriptor",        "XSpriteSetDescriptor",      "XParticleSetDescriptor",
      "XNullDescriptor",     "XMeshDescriptor",        "XCustomDescriptor",         "XBitmapDescriptor",
      "XBaseResourceDescriptor", "XGraphicalResourceManager", "XBundleStringTables", "XDataResourceManager"};
  EXPECT_EQ(queued, expected);
}

}  // namespace
