// The engine service that converts arrays of values between types. Its table is keyed by the
// pair of type numbers (valid for one run only); units may add or replace entries.
#pragma once
#include <cmath>
#include <cstdint>
#include <map>

#include "XBase/IXTypeConverter.h"
#include "XBase/ZelClass.h"

namespace XBase {
// Float to integer truncation toward zero with the processor's integer-indefinite answer
// (the lowest value) for NaN and values outside the range, without undefined behaviour.
inline int32_t TruncateToInt32(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(v);
}
inline int64_t TruncateToInt64(double v) {
  if (!(v > -9223372036854775808.0 - 1.0 && v < 9223372036854775808.0)) return INT64_MIN;
  return static_cast<int64_t>(v);
}
}  // namespace XBase

class XTypeConverter : public ZelObject<IXTypeConverter, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XTypeConverter)
  ZEL_DECLARE_CLASS(XTypeConverter, ZelSingletonClass)

 public:
  XTypeConverter();
  ~XTypeConverter() override;

  bool CanConvert(const XBase::TypeInfo* src, const XBase::TypeInfo* dst) override;
  ZelResult Convert(const void* srcValue, const XBase::TypeInfo* src, void* dstValue,
                    const XBase::TypeInfo* dst) override;
  // The same type on both sides copies the bytes first; then the registered function, or
  // 0x80000001 when there is none.
  ZelResult ConvertArray(const void* srcValues, const XBase::TypeInfo* src, void* dstValues,
                         const XBase::TypeInfo* dst, uint32_t count) override;
  XConvertFn SetConverter(const XBase::TypeInfo* src, const XBase::TypeInfo* dst,
                          XConvertFn fn) override;
  XConvertFn GetConverter(const XBase::TypeInfo* src, const XBase::TypeInfo* dst) override;
  ZelClass* GetClass() override { return &s_Class; }

  // The one converter while it exists (no reference added).
  static XTypeConverter* GetSingleton();

 private:
  static uint32_t Key(const XBase::TypeInfo* src, const XBase::TypeInfo* dst);
  std::map<uint32_t, XConvertFn> m_Table;
};

// The "BaseTypeConverters" entry: fills the table at engine start; its shutdown unregisters
// the service.
ZelResult XInitBaseTypeConverters();
ZelResult XShutdownBaseTypeConverters();
// The "ValueType" entry: hands the converter to the compound types, and takes it back.
ZelResult XInitValueTypeConverter();
ZelResult XShutdownValueTypeConverter();
