// The class table that both sides of a compact archive agree on, instead of writing classes
// into the data.
#pragma once
#include "XBase/ZelGuid.h"
#include "XBase/ZelUnknown.h"
#include "XCtr/XCtrIds.h"

class IXValidationMap : public ZelIUnknown {
 public:
  // mapping: class-id pointers ended by a null pointer (the ids are copied).
  virtual ZelResult SetMapping(const _ZELGUID* const* mapping) = 0;
};
