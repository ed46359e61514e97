/*
 * Converts arrays of values by looking up a function for the pair of source and destination types
 * and letting it process the whole array. The converter is a singleton service that publishes
 * itself in g_Converter while it lives. The init functions below reach it through the service
 * registry instead, fill its table with the conversions among booleans, integers and 32-bit
 * floats, and hand it to the value types. Conversions are directional: each direction needs its
 * own table entry, and a pair without one is refused.
 */
#include "XBase/XTypeConverter.h"

#include <cstring>

#include "XBase/PrimitiveTypes.h"
#include "XBase/ValueTypeInfo.h"
#include "XBase/XBaseUnit.h"
#include "XBase/Zelmo.h"

namespace {
XTypeConverter* g_Converter = nullptr;

// Builds an array converter from a function for one value, given as a template argument, so each
// instantiation fits the XConvertFn signature. The type parameters go unused because S and D
// already fix the element sizes. A count of 0 does nothing and succeeds.
template <class S, class D, D (*Op)(S)>
ZelResult ConvertEach(const void* src, const XBase::TypeInfo*, void* dst, const XBase::TypeInfo*,
                      uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    S s;
    // memcpy rather than a typed load, so neither array has to be aligned for its element type.
    std::memcpy(&s, static_cast<const char*>(src) + i * sizeof(S), sizeof(S));
    D d = Op(s);
    std::memcpy(static_cast<char*>(dst) + i * sizeof(D), &d, sizeof(D));
  }
  return ZEL_OK;
}

// Boolean values are the stored byte: anything but 0 counts as true where it matters.
uint8_t ByteCopy(uint8_t b) { return b; }
// Reduces a byte to 0 or 1, so 200 becomes 1; ByteCopy in the other direction keeps the stored
// byte as it is.
uint8_t NonZero(uint8_t b) { return b != 0 ? 1 : 0; }
template <class D>
D ZeroExtend(uint8_t b) { return static_cast<D>(b); }
template <class D>
D FromFloatLowBits(float f) { return static_cast<D>(XBase::TruncateToInt32(f)); }
// Goes through 64 bits because values from 2^31 up do not fit an int32_t: 3000000000.0 survives
// intact. A negative value wraps, so -1.0 gives 4294967295, and NaN gives 0.
uint32_t FloatToUint32(float f) { return static_cast<uint32_t>(XBase::TruncateToInt64(f)); }
int32_t FloatToInt32(float f) { return XBase::TruncateToInt32(f); }
template <class S>
float ToFloat(S v) { return static_cast<float>(v); }

}  // namespace

ZEL_CLASS_RECORD(XTypeConverter, "XTypeConverter", CLSID_XTypeConverter, &g_XBaseUnit, 0);
ZelSingletonClass XTypeConverter::s_Class(&s_XTypeConverter_Record, nullptr,
                                          &ZelFactory<XTypeConverter>);

ZEL_BEGIN_INTERFACE_MAP(XTypeConverter)
ZEL_INTERFACE_ENTRY(IXTypeConverter)
ZEL_END_INTERFACE_MAP()

XTypeConverter::XTypeConverter() { g_Converter = this; }

XTypeConverter::~XTypeConverter() {
  // Clears the pointer only if it still refers to this object, so destroying one converter cannot
  // unpublish another.
  if (g_Converter == this) g_Converter = nullptr;
  m_Table.clear();
}

XTypeConverter* XTypeConverter::GetSingleton() { return g_Converter; }

// Source number in the high half, destination in the low half: types 3 and 5 give 0x00030005, and
// the reverse pair 0x00050003. Type numbers must fit in 16 bits or pairs would collide.
uint32_t XTypeConverter::Key(const XBase::TypeInfo* src, const XBase::TypeInfo* dst) {
  return (uint32_t{src->GetTypeNumber()} << 16) | dst->GetTypeNumber();
}

bool XTypeConverter::CanConvert(const XBase::TypeInfo* src, const XBase::TypeInfo* dst) {
  return GetConverter(src, dst) != nullptr;
}

ZelResult XTypeConverter::Convert(const void* srcValue, const XBase::TypeInfo* src, void* dstValue,
                                  const XBase::TypeInfo* dst) {
  return ConvertArray(srcValue, src, dstValue, dst, 1);
}

ZelResult XTypeConverter::ConvertArray(const void* srcValues, const XBase::TypeInfo* src,
                                       void* dstValues, const XBase::TypeInfo* dst,
                                       uint32_t count) {
  // Checked here so that a missing type is reported as ZEL_E_POINTER; GetConverter would return
  // null for it, which reads as an unsupported pair.
  if (!src || !dst) return ZEL_E_POINTER;
  // memmove allows the two arrays to overlap, and identical pointers need no copy.
  if (src == dst && srcValues != dstValues)
    std::memmove(dstValues, srcValues, size_t{count} * XBase::GetTypeSize(src));
  XConvertFn fn = GetConverter(src, dst);
  if (!fn) return ZEL_E_NOTIMPL;
  return fn(srcValues, src, dstValues, dst, count);
}

// Returns the function that was replaced, or null for a new pair, so a caller can restore it
// later. Storing a null fn disables the pair, since GetConverter then returns null just as for an
// absent one.
XConvertFn XTypeConverter::SetConverter(const XBase::TypeInfo* src, const XBase::TypeInfo* dst,
                                        XConvertFn fn) {
  // emplace leaves an existing entry untouched, which is why the old function can still be read
  // from it below.
  auto [it, inserted] = m_Table.emplace(Key(src, dst), fn);
  if (inserted) return nullptr;
  XConvertFn old = it->second;
  it->second = fn;
  return old;
}

XConvertFn XTypeConverter::GetConverter(const XBase::TypeInfo* src, const XBase::TypeInfo* dst) {
  if (!src || !dst) return nullptr;
  auto it = m_Table.find(Key(src, dst));
  return it == m_Table.end() ? nullptr : it->second;
}

// ---- Auto-init entries ------------------------------------------------------------------

namespace {
// Returns a borrowed pointer: the reference from QueryInterface is given back before returning, so
// callers must not release it. Null when the service or its interface is unavailable.
IXTypeConverter* FetchConverter() {
  void* p = nullptr;
  ZelIUnknown* service = Zelmo::GetInstance()->GetService(CLSID_XTypeConverter);
  if (!service || service->QueryInterface(IID_IXTypeConverter, &p) < 0) return nullptr;
  auto* converter = static_cast<IXTypeConverter*>(p);
  converter->Release();  // the registry keeps it alive
  return converter;
}
}  // namespace

ZelResult XInitBaseTypeConverters() {
  using namespace XBase;
  IXTypeConverter* c = FetchConverter();
  if (!c) return ZEL_E_FAIL;
  auto* Bool = BooleanTypeInfo::Instance();
  auto* U8 = Uint8TypeInfo::Instance();
  auto* I8 = Int8TypeInfo::Instance();
  auto* U16 = Uint16TypeInfo::Instance();
  auto* I16 = Int16TypeInfo::Instance();
  auto* U32 = Uint32TypeInfo::Instance();
  auto* I32 = Int32TypeInfo::Instance();
  auto* F32 = Float32TypeInfo::Instance();
  // Booleans convert to every integer type listed here, but only U8 converts back, and there is no
  // entry between Bool and F32.
  c->SetConverter(Bool, U8, &ConvertEach<uint8_t, uint8_t, &ByteCopy>);
  c->SetConverter(U8, Bool, &ConvertEach<uint8_t, uint8_t, &NonZero>);
  // Handled as uint8_t on both sides, as int8_t has the same size and the bits are copied
  // unchanged.
  c->SetConverter(Bool, I8, &ConvertEach<uint8_t, uint8_t, &ByteCopy>);
  c->SetConverter(Bool, U16, &ConvertEach<uint8_t, uint16_t, &ZeroExtend<uint16_t>>);
  c->SetConverter(Bool, I16, &ConvertEach<uint8_t, int16_t, &ZeroExtend<int16_t>>);
  c->SetConverter(Bool, U32, &ConvertEach<uint8_t, uint32_t, &ZeroExtend<uint32_t>>);
  c->SetConverter(Bool, I32, &ConvertEach<uint8_t, int32_t, &ZeroExtend<int32_t>>);
  c->SetConverter(F32, U8, &ConvertEach<float, uint8_t, &FromFloatLowBits<uint8_t>>);
  c->SetConverter(U8, F32, &ConvertEach<uint8_t, float, &ToFloat<uint8_t>>);
  c->SetConverter(F32, U16, &ConvertEach<float, uint16_t, &FromFloatLowBits<uint16_t>>);
  c->SetConverter(U16, F32, &ConvertEach<uint16_t, float, &ToFloat<uint16_t>>);
  c->SetConverter(F32, U32, &ConvertEach<float, uint32_t, &FloatToUint32>);
  // A float holds 24 significant bits, so large integers are rounded: 16777217 becomes 16777216.
  // The same applies to I32.
  c->SetConverter(U32, F32, &ConvertEach<uint32_t, float, &ToFloat<uint32_t>>);
  c->SetConverter(F32, I8, &ConvertEach<float, int8_t, &FromFloatLowBits<int8_t>>);
  c->SetConverter(I8, F32, &ConvertEach<int8_t, float, &ToFloat<int8_t>>);
  c->SetConverter(F32, I16, &ConvertEach<float, int16_t, &FromFloatLowBits<int16_t>>);
  c->SetConverter(I16, F32, &ConvertEach<int16_t, float, &ToFloat<int16_t>>);
  c->SetConverter(F32, I32, &ConvertEach<float, int32_t, &FloatToInt32>);
  c->SetConverter(I32, F32, &ConvertEach<int32_t, float, &ToFloat<int32_t>>);
  return ZEL_OK;
}

ZelResult XShutdownBaseTypeConverters() {
  IZelmo* mo = Zelmo::GetInstance();
  // Uses FindService and acts only on a hit, so shutting down without a registered converter is
  // harmless and still succeeds.
  if (ZelIUnknown* s = mo->FindService(CLSID_XTypeConverter)) mo->UnregisterService(CLSID_XTypeConverter, s);
  return ZEL_OK;
}

ZelResult XInitValueTypeConverter() {
  XBase::SetValueTypeConverter(FetchConverter());
  return ZEL_OK;
}

ZelResult XShutdownValueTypeConverter() {
  XBase::SetValueTypeConverter(nullptr);
  return ZEL_OK;
}
