// What the archive fuzz targets check of every read: everything a root reaches is of a class
// archive data may create, and once it is let go no object the read made is left alive.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "XBase/IXObjectStream.h"
#include "XS/XSUnit.h"
#include "src/XCtr/ContainerGraph.h"
#include "src/XCtr/XCtrTestClasses.h"

namespace ArchiveFuzz {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

// The live objects of the classes archives may make here: the test containers and every class
// of the scene-graph unit (graph sets included).
inline uint32_t LiveObjects() {
  uint32_t n = CtrTest::LiveTestContainers();
  for (ZelClass* cls : XSClasses()) n += cls->GetInstanceCount();
  return n;
}

// Checks what root reaches, then lets go of every reference among those objects (so that any
// cycle the data built lets go) and of the root's own reference.
inline void WalkAndRelease(IXSerializable* root) {
  Check(CtrTest::HoldsOnlyArchiveObjects(root));
  CtrTest::BreakArchiveCycles(root);
  root->Release();
}

}  // namespace ArchiveFuzz
