/*
 * Implements field descriptors that compare, print, store and load one field of a container, and
 * set it from floats for animation. The Create functions build a descriptor from a static record
 * and register it with the class. The shared Write and Read work on the field's storage address,
 * while copying and setting components go through GetValue and SetValue, which prefer the record's
 * getter and setter. The reference kinds replace only the writing, so they load through the shared
 * Read. Compound kinds know their value just by the type's size, and a component mode decides how
 * floats become bytes.
 */
#include "XCtr/XSFDescriptor.h"

#include <cstdlib>

#include "XBase/IXObjectStream.h"
#include "XBase/PrimitiveTypes.h"
#include "XBase/XTextStream.h"
#include "XBase/XTypeConverter.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XContainerClass.h"

using XBase::TruncateToInt32;
using XBase::TruncateToInt64;

// ---- Shared behaviour ---------------------------------------------------------------------

bool XSFDescriptor::IsFieldEqual(XContainer* a, XContainer* b) const {
  // Compares raw storage without calling the getter. So 0.0f and -0.0f count as different, two
  // NaNs with the same bits count as equal, and reference fields are equal only when they hold the
  // same address.
  return std::memcmp(FieldAddress(a), FieldAddress(b), XBase::GetTypeSize(GetType())) == 0;
}

void XSFDescriptor::WriteFieldText(XTextStream& out, XContainer* container) const {
  if (!container) {
    out << "N/A (temporarily disabled)";
    return;
  }
  if (XBase::IsPrimitiveType(GetType())) {
    // The cast to PrimitiveTypeInfo is valid only because IsPrimitiveType has just been checked.
    // Primitive types print straight into the stream, while other types build a string first.
    static_cast<const XBase::PrimitiveTypeInfo*>(GetType())->WriteText(out, FieldAddress(container),
                                                                        GetTypeParams());
    return;
  }
  XString text;
  GetType()->ToString(text, FieldAddress(container), nullptr, GetTypeParams());
  out << text;
}

ZelResult XSFDescriptor::Write(IXObjectOutputStream* out, XContainer* container) const {
  // The class check comes before the write, so a field that fails it returns the error and its
  // value is never handed to the type's Write.
  const ZelResult r = CheckHeldClass(out, FieldAddress(container), 1);
  if (r < 0) return r;
  return GetType()->Write(out, FieldAddress(container), GetName(), 1, GetTypeParams());
}

ZelResult XSFDescriptor::Read(IXObjectInputStream* in, XContainer* container) const {
  // Without a container the type's Read still runs on the stream, but with a null address as its
  // target.
  void* field = container ? FieldAddress(container) : nullptr;
  const ZelResult r = GetType()->Read(in, field, GetName(), 1, GetTypeParams());
  // Runs only after a successful read, once the field holds its new value. The caller gets the
  // result of the read itself.
  if (r >= 0) KeepOnlyTheFieldsClass(field, 1);
  return r;
}

// ---- Create functions ---------------------------------------------------------------------

#define XCTR_DEFINE_SF_CREATE(Name)                                        \
  Name* Name::Create(XContainerClass* cls, const Record* record) {         \
    auto* d = new Name(record);                                            \
    d->InitDefaultFromRecord();                                            \
    cls->AddFieldDescriptor(d);                                            \
    return d;                                                              \
  }
// The default is loaded before the class receives the descriptor. InitDefaultFromRecord copies the
// leading bytes of the 8-byte record value and converts nothing, so a float default must be
// recorded as its bit pattern: on a little-endian machine 0x3F800000 gives 1.0f, while an integer
// 1 would give a tiny denormal.
XCTR_DEFINE_SF_CREATE(XSFBoolDescriptor)
XCTR_DEFINE_SF_CREATE(XSFUint8Descriptor)
XCTR_DEFINE_SF_CREATE(XSFInt8Descriptor)
XCTR_DEFINE_SF_CREATE(XSFUint16Descriptor)
XCTR_DEFINE_SF_CREATE(XSFInt16Descriptor)
XCTR_DEFINE_SF_CREATE(XSFUint32Descriptor)
XCTR_DEFINE_SF_CREATE(XSFInt32Descriptor)
XCTR_DEFINE_SF_CREATE(XSFUint64Descriptor)
XCTR_DEFINE_SF_CREATE(XSFInt64Descriptor)
XCTR_DEFINE_SF_CREATE(XSFFloat32Descriptor)
XCTR_DEFINE_SF_CREATE(XSFFloat64Descriptor)
XCTR_DEFINE_SF_CREATE(XSFEnumDescriptor)
XCTR_DEFINE_SF_CREATE(XSFPointerDescriptor)
#undef XCTR_DEFINE_SF_CREATE

// Kinds whose default is not taken from the record: bit fields start at 0, references null,
// strings empty.
#define XCTR_DEFINE_SF_CREATE_PLAIN(Name)                                  \
  Name* Name::Create(XContainerClass* cls, const Record* record) {         \
    auto* d = new Name(record);                                            \
    cls->AddFieldDescriptor(d);                                            \
    return d;                                                              \
  }
XCTR_DEFINE_SF_CREATE_PLAIN(XSFBitfield32Descriptor)
XCTR_DEFINE_SF_CREATE_PLAIN(XSFBitfield64Descriptor)
XCTR_DEFINE_SF_CREATE_PLAIN(XSFCtrDescriptor)
XCTR_DEFINE_SF_CREATE_PLAIN(XSFInterfaceDescriptor)
XCTR_DEFINE_SF_CREATE_PLAIN(XSFStringDescriptor)
#undef XCTR_DEFINE_SF_CREATE_PLAIN

// ---- Components of the scalar kinds -------------------------------------------------------

void XSFBoolDescriptor::SetFieldComponents(XContainer* c, uint32_t, float* values) const {
  // Scalar kinds read values[0] and ignore the mask, so the field is set even when the mask is 0.
  // The threshold is inclusive: 0.5 gives true and 0.49 gives false.
  SetValue(c, values[0] >= 0.5f);  // false for NaN
}
void XSFUint8Descriptor::SetFieldComponents(XContainer* c, uint32_t, float* values) const {
  // The float is truncated to 32 bits first and the cast then keeps the low 8 bits, so values wrap
  // and do not clamp: 300.9 becomes 300 and is stored as 44, and -1 is stored as 255.
  SetValue(c, static_cast<uint8_t>(TruncateToInt32(values[0])));
}
void XSFInt8Descriptor::SetFieldComponents(XContainer* c, uint32_t, float* values) const {
  // Wraps into the signed range: 200 is stored as -56.
  SetValue(c, static_cast<int8_t>(TruncateToInt32(values[0])));
}
void XSFUint16Descriptor::SetFieldComponents(XContainer* c, uint32_t, float* values) const {
  SetValue(c, static_cast<uint16_t>(TruncateToInt32(values[0])));
}
void XSFInt16Descriptor::SetFieldComponents(XContainer* c, uint32_t, float* values) const {
  SetValue(c, static_cast<int16_t>(TruncateToInt32(values[0])));
}
void XSFUint32Descriptor::SetFieldComponents(XContainer* c, uint32_t, float* values) const {
  SetValue(c, static_cast<uint32_t>(TruncateToInt32(values[0])));
}
void XSFInt32Descriptor::SetFieldComponents(XContainer* c, uint32_t, float* values) const {
  // A float holds whole numbers exactly only up to 2^24, so a caller asking for 16777217 has
  // already passed 16777216.
  SetValue(c, TruncateToInt32(values[0]));
}
void XSFUint64Descriptor::SetFieldComponents(XContainer* c, uint32_t, float* values) const {
  // The standard unsigned conversion: from 2^63 up, convert after subtracting 2^63.
  const double v = values[0];
  constexpr double kHalf = 9223372036854775808.0;
  // A signed conversion cannot represent 2^63 or more, so the upper half is shifted down and its
  // top bit put back by the exclusive or. For v = 2^63 the difference is 0 and the result is 2^63
  // again. NaN compares false and takes the second branch.
  uint64_t u = v >= kHalf ? static_cast<uint64_t>(TruncateToInt64(v - kHalf)) ^ (uint64_t{1} << 63)
                          : static_cast<uint64_t>(TruncateToInt64(v));
  SetValue(c, u);
}
void XSFInt64Descriptor::SetFieldComponents(XContainer* c, uint32_t, float* values) const {
  SetValue(c, TruncateToInt64(values[0]));
}
void XSFFloat32Descriptor::SetFieldComponents(XContainer* c, uint32_t, float* values) const {
  SetValue(c, values[0]);
}
void XSFFloat64Descriptor::SetFieldComponents(XContainer* c, uint32_t, float* values) const {
  SetValue(c, static_cast<double>(values[0]));
}
void XSFEnumDescriptor::SetFieldComponents(XContainer* c, uint32_t, float* values) const {
  // Going through 64 bits keeps values above the signed 32-bit range: 3000000000 survives the
  // truncation and then fits the unsigned cast.
  SetValue(c, static_cast<uint32_t>(TruncateToInt64(values[0])));
}

// ---- Enumerations by name -----------------------------------------------------------------

void XSFEnumDescriptor::WriteFieldText(XTextStream& out, XContainer* container) const {
  // Unlike the shared version, a missing container prints the default value instead of the "N/A"
  // text.
  const uint32_t v = container ? GetValue(container) : GetDefault();
  // The type parameters are an array of names ended by a null pointer, and the enumeration value
  // is the index into it. Without names the number is printed.
  auto names = static_cast<const char* const*>(GetTypeParams());
  if (!names) {
    out << v;
    return;
  }
  uint32_t n = 0;
  while (names[n]) ++n;
  // The longest prefix all names share; none with a single name.
  uint32_t prefix = 0;
  if (n > 1) {
    // Starts with the whole first name and shortens it against each other name. With MODE_A and
    // MODE_B the prefix is 5 characters, so value 1 prints as B. The scan cannot run past a
    // shorter name, because its terminating zero differs from the first name's character there.
    prefix = static_cast<uint32_t>(std::strlen(names[0]));
    for (uint32_t i = 1; i < n; ++i) {
      uint32_t k = 0;
      while (k < prefix && names[i][k] == names[0][k]) ++k;
      prefix = k;
    }
  }
  if (v < n)
    out << names[v] + prefix;
  else
    out.Printf("Invalid (%d)", static_cast<int32_t>(v));
}

// ---- References and pointers --------------------------------------------------------------

ZelResult XSFPointerDescriptor::Write(IXObjectOutputStream* out, XContainer*) const {
  return out->WriteUint32(0, GetName(), false);
}

ZelResult XSFCtrDescriptor::Write(IXObjectOutputStream* out, XContainer* container) const {
  return out->WriteObject(GetValue(container), GetName(), false);
}

ZelResult XSFInterfaceDescriptor::Write(IXObjectOutputStream* out, XContainer* container) const {
  // The smart pointer is a named local so that the interface it holds stays referenced until
  // WriteObject returns.
  ZelIfPtr<IXSerializable, &IID_IXSerializable> object(GetValue(container));
  return out->WriteObject(object.Get(), GetName(), false);
}

// ---- Strings ------------------------------------------------------------------------------

bool XSFStringDescriptor::IsFieldEqual(XContainer* a, XContainer* b) const {
  // The shared byte comparison would compare the string objects' own bytes, not their values as
  // strings.
  return GetValue(a) == GetValue(b);
}

ZelResult XSFStringDescriptor::ParseField(const char* text, XContainer* container) const {
  // The whole text is the value, so nothing can fail to parse. The local string must outlive
  // SetValue, which passes it on by reference.
  XString value(text);
  SetValue(container, value);
  return ZEL_OK;
}

// ---- Compound kinds -----------------------------------------------------------------------

XSFValueDescriptor::XSFValueDescriptor(const Record* record, XSFComponentMode mode)
    : XSFDescriptor(record), m_Mode(mode), m_Getter(record->getter), m_Setter(record->setter) {
  // The default's buffer follows the type's size and is owned by the descriptor. A type of size 0
  // still gets one byte, and the trailing parentheses zero the buffer.
  const uint16_t size = XBase::GetTypeSize(record->type);
  m_Default = new uint8_t[size ? size : 1]();
}

XSFValueDescriptor::~XSFValueDescriptor() { delete[] m_Default; }

void XSFValueDescriptor::SetDefault(const void* value) {
  // The caller must supply at least as many readable bytes as the type's size.
  std::memcpy(m_Default, value, XBase::GetTypeSize(GetType()));
}

const void* XSFValueDescriptor::GetValue(const XContainer* container) const {
  // Returns an address and makes no copy: without a getter it points into the container, so a
  // later SetValue changes what it shows.
  return m_Getter ? m_Getter(container) : FieldAddress(container);
}

void XSFValueDescriptor::SetValue(XContainer* container, const void* value) const {
  // The direct path uses memmove because the value may be the field's own storage, as when
  // GetValue's result is passed back.
  if (m_Setter)
    m_Setter(container, value);
  else
    std::memmove(FieldAddress(container), value, XBase::GetTypeSize(GetType()));
}

void XSFValueDescriptor::CopyField(XContainer* destination, XContainer* source,
                                   const XFieldDescriptor* sourceDescriptor) const {
  // Equal type information is what makes the cast below valid and the sizes match. On a mismatch
  // the destination stays as it was, with no error. The value is read by the source's descriptor
  // and stored by this one, as their accessors may differ.
  if (!sourceDescriptor || sourceDescriptor->GetType() != GetType()) return;
  SetValue(destination, static_cast<const XSFValueDescriptor*>(sourceDescriptor)->GetValue(source));
}

void XSFValueDescriptor::SetFieldComponents(XContainer* container, uint32_t mask, float* values) const {
  const uint32_t size = XBase::GetTypeSize(GetType());
  switch (m_Mode) {
    case XSFComponentMode::kNone:
      return;
    case XSFComponentMode::kFloats: {
      const uint32_t n = GetComponentCount();
      if (n == 0 || n * sizeof(float) != size) return;  // not a value made of floats
      // Shifting a 32-bit value by 32 is undefined, hence the separate case. Three components give
      // 7, so a mask of 5 on a vector leaves component 1 to be filled in from the current value.
      const uint32_t full = n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1;
      if (mask != full) {
        // Components not given keep their current value; the caller's array receives them.
        const auto* current = static_cast<const float*>(GetValue(container));
        for (uint32_t i = 0; i < n; ++i)
          if (!(mask & (1u << i))) values[i] = current[i];
      }
      SetValue(container, values);
      return;
    }
    case XSFComponentMode::kBytes: {
      const uint32_t n = GetComponentCount();
      uint8_t bytes[16] = {};
      // Ensures the value fits the 16-byte buffer, which also keeps the shift below within range.
      if (n == 0 || n > size || size > sizeof(bytes)) return;
      const uint32_t full = (1u << n) - 1;
      // The current value is fetched only if some component is missing. When it is null, each mask
      // bit below n is set and the loop never reads it.
      const uint8_t* current = (mask & full) != full ? static_cast<const uint8_t*>(GetValue(container)) : nullptr;
      for (uint32_t i = 0; i < n && i < sizeof(bytes); ++i)
        bytes[i] = (mask & (1u << i)) ? static_cast<uint8_t>(TruncateToInt32(values[i])) : current[i];
      SetValue(container, bytes);
      return;
    }
    case XSFComponentMode::kPacked: {
      if (size > 8) return;
      if (mask & 1u) {
        uint8_t packed[8] = {};
        // values[0] is used as a carrier of raw bytes here, not as a number, so it must not be
        // converted.
        std::memcpy(packed, &values[0], 2);
        SetValue(container, packed);
      } else {
        // With bit 0 clear the present value is stored again, so a setter still runs. It is copied
        // out first, so the setter receives an address outside the container.
        uint8_t current[8] = {};
        std::memcpy(current, GetValue(container), size < sizeof(current) ? size : sizeof(current));
        SetValue(container, current);
      }
      return;
    }
  }
}

// Registers the descriptor without touching its default, which remains the zero bytes made by the
// constructor.
#define XCTR_DEFINE_SF_VALUE_CREATE(Name, Mode)                            \
  Name* Name::Create(XContainerClass* cls, const Record* record) {         \
    auto* d = new Name(record);                                            \
    cls->AddFieldDescriptor(d);                                            \
    return d;                                                              \
  }
// The same list declares the classes in the header, so a kind added there gets both its class and
// its Create function.
XCTR_VALUE_KINDS(XCTR_DEFINE_SF_VALUE_CREATE)
#undef XCTR_DEFINE_SF_VALUE_CREATE
