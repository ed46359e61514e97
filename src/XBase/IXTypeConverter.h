// Conversion of arrays of values between types, keyed by (source, destination) type numbers.
#pragma once
#include <cstdint>

#include "XBase/ZelUnknown.h"

namespace XBase {
class TypeInfo;
}

using XConvertFn = ZelResult (*)(const void* src, const XBase::TypeInfo* srcType, void* dst,
                                 const XBase::TypeInfo* dstType, uint32_t count);

class IXTypeConverter : public ZelIUnknown {
 public:
  virtual bool CanConvert(const XBase::TypeInfo* src, const XBase::TypeInfo* dst) = 0;
  virtual ZelResult Convert(const void* srcValue, const XBase::TypeInfo* src, void* dstValue,
                            const XBase::TypeInfo* dst) = 0;
  virtual ZelResult ConvertArray(const void* srcValues, const XBase::TypeInfo* src,
                                 void* dstValues, const XBase::TypeInfo* dst, uint32_t count) = 0;
  // Returns the function previously registered for the pair, or null.
  virtual XConvertFn SetConverter(const XBase::TypeInfo* src, const XBase::TypeInfo* dst,
                                  XConvertFn fn) = 0;
  // The registered function, or null.
  virtual XConvertFn GetConverter(const XBase::TypeInfo* src, const XBase::TypeInfo* dst) = 0;
  virtual ZelClass* GetClass() = 0;
};
