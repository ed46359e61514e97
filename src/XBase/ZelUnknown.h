// The base interface of every engine object and the interface that names an object's class.
#pragma once
#include <cstdint>

#include "XBase/ZelGuid.h"
#include "XBase/ZelResult.h"

class ZelClass;

// {00000000-0000-0000-C000-000000000046}
ZEL_GUID(IID_ZelIUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

class ZelIUnknown {
 public:
  // On success *out holds the interface with one reference added.
  virtual ZelResult QueryInterface(const _ZELGUID& iid, void** out) = 0;
  // Returns the count before the increment.
  virtual uint32_t AddRef() = 0;
  // Returns the count after the decrement; destroys the object at zero (per its policy).
  virtual uint32_t Release() = 0;
  virtual ~ZelIUnknown() = default;
};

class IXTypedObject : public ZelIUnknown {
 public:
  virtual ZelClass* GetClass() = 0;
};
