// The live instances of every container class, which a read that lets go of all it made leaves
// as it found them.
#pragma once
#include <cstdint>

#include "XCtr/XContainerClass.h"

namespace FuzzChecks {

inline uint32_t LiveContainers() {
  uint32_t n = 0;
  for (uint32_t i = 0; i < XContainerClass::GetIndexTableSize(); ++i)
    if (XContainerClass* cls = XContainerClass::GetClassFromId(i)) n += cls->GetInstanceCount();
  return n;
}

}  // namespace FuzzChecks
