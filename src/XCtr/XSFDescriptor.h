// Single-value field descriptors: one class per value type. They copy a field through the
// class's accessors, compare, print, parse, write and read it, and set it from float
// components for animation.
#pragma once
#include <cstring>

#include "XBase/XString.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldDescriptor.h"

class XSFDescriptor : public XFieldDescriptor {
 public:
  using XFieldDescriptor::XFieldDescriptor;

  // Byte comparison of the field's storage over the type's size.
  bool IsFieldEqual(XContainer* a, XContainer* b) const override;
  // Primitive kinds through their text form, others through ToString; "N/A (temporarily
  // disabled)" without a container.
  void WriteFieldText(XTextStream& out, XContainer* container) const override;
  ZelResult Write(IXObjectOutputStream* out, XContainer* container) const override;
  ZelResult Read(IXObjectInputStream* in, XContainer* container) const override;

  virtual const void* GetFieldData(XContainer* container) const { return FieldAddress(container); }
  virtual void* EditFieldData(XContainer* container) const { return FieldAddress(container); }
  // Sets the field from its text; the base changes nothing.
  virtual ZelResult ParseField(const char*, XContainer*) const { return ZEL_OK; }
};

// Kinds whose value passes by value (scalars, references, pointers) or, for strings, by
// reference. T is the storage type.
template <class V>
class XSFTypedDescriptor : public XSFDescriptor {
 public:
  using T = std::remove_cvref_t<V>;
  using Record = XSFFieldRecord<V>;
  using Getter = V (*)(const XContainer*);
  using Setter = void (*)(XContainer*, V);

  explicit XSFTypedDescriptor(const Record* record)
      : XSFDescriptor(record), m_Getter(record->getter), m_Setter(record->setter) {}

  // Other subsystems follow references through a container graph with the getter.
  Getter GetGetter() const { return m_Getter; }
  Setter GetSetter() const { return m_Setter; }
  const T& GetDefault() const { return m_Default; }
  void SetDefault(const T& value) { m_Default = value; }

  // The value through the getter, or the storage when the record has none.
  V GetValue(const XContainer* container) const {
    if (m_Getter) return m_Getter(container);
    return *static_cast<const T*>(FieldAddress(container));
  }
  // The value through the setter, or into the storage (references counted).
  void SetValue(XContainer* container, V value) const {
    if (m_Setter) {
      m_Setter(container, value);
      return;
    }
    T* slot = static_cast<T*>(FieldAddress(container));
    if constexpr (std::is_pointer_v<T> && std::is_base_of_v<ZelIUnknown, std::remove_pointer_t<T>>) {
      if (value) value->AddRef();
      T old = *slot;
      *slot = value;
      if (old) old->Release();
    } else {
      *slot = value;
    }
  }

  void CopyField(XContainer* destination, XContainer* source,
                 const XFieldDescriptor* sourceDescriptor) const override {
    // Only a field of the same type can give the value.
    if (!sourceDescriptor || sourceDescriptor->GetType() != GetType()) return;
    auto* from = static_cast<const XSFTypedDescriptor*>(sourceDescriptor);
    if constexpr (std::is_reference_v<V>) {
      T value = from->GetValue(source);  // a destination setter may replace the source's text
      SetValue(destination, value);
    } else {
      SetValue(destination, from->GetValue(source));
    }
  }

  // Through the type's text form (with the enumeration's value names); the value goes to the
  // setter only when it parses.
  ZelResult ParseField(const char* text, XContainer* container) const override {
    T value{};
    ZelResult r = GetType()->Parse(&value, text, GetTypeParams());
    if (r >= 0) SetValue(container, value);
    return r;
  }

 protected:
  // Scalar defaults come from the low bytes of the record's 8-byte field.
  void InitDefaultFromRecord() {
    if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(uint64_t)) {
      uint64_t bits = static_cast<const Record*>(GetRecord())->defaultBits;
      std::memcpy(&m_Default, &bits, sizeof(T));
    }
  }

  T m_Default{};
  Getter m_Getter;
  Setter m_Setter;
};

// Declares a single-value kind with its create function.
#define XCTR_DECLARE_SF(Name, V, Extra)                                         \
  class Name : public XSFTypedDescriptor<V> {                                   \
   public:                                                                      \
    using XSFTypedDescriptor<V>::XSFTypedDescriptor;                            \
    static Name* Create(XContainerClass* cls, const Record* record);            \
    Extra                                                                       \
  };

#define XCTR_SF_COMPONENTS \
  void SetFieldComponents(XContainer* container, uint32_t mask, float* values) const override;

XCTR_DECLARE_SF(XSFBoolDescriptor, bool, XCTR_SF_COMPONENTS)
XCTR_DECLARE_SF(XSFUint8Descriptor, uint8_t, XCTR_SF_COMPONENTS)
XCTR_DECLARE_SF(XSFInt8Descriptor, int8_t, XCTR_SF_COMPONENTS)
XCTR_DECLARE_SF(XSFUint16Descriptor, uint16_t, XCTR_SF_COMPONENTS)
XCTR_DECLARE_SF(XSFInt16Descriptor, int16_t, XCTR_SF_COMPONENTS)
XCTR_DECLARE_SF(XSFUint32Descriptor, uint32_t, XCTR_SF_COMPONENTS)
XCTR_DECLARE_SF(XSFInt32Descriptor, int32_t, XCTR_SF_COMPONENTS)
XCTR_DECLARE_SF(XSFUint64Descriptor, uint64_t, XCTR_SF_COMPONENTS)
XCTR_DECLARE_SF(XSFInt64Descriptor, int64_t, XCTR_SF_COMPONENTS)
XCTR_DECLARE_SF(XSFFloat32Descriptor, float, XCTR_SF_COMPONENTS)
XCTR_DECLARE_SF(XSFFloat64Descriptor, double, XCTR_SF_COMPONENTS)
XCTR_DECLARE_SF(XSFEnumDescriptor, uint32_t,
                XCTR_SF_COMPONENTS void WriteFieldText(XTextStream& out, XContainer* container)
                    const override;)
XCTR_DECLARE_SF(XSFBitfield32Descriptor, uint32_t, )
XCTR_DECLARE_SF(XSFBitfield64Descriptor, uint64_t, )
// A raw pointer is never stored: writing gives a 32-bit 0.
XCTR_DECLARE_SF(XSFPointerDescriptor, void*,
                ZelResult Write(IXObjectOutputStream* out, XContainer* container) const override;)
// Written as an object reference that the archive resolves.
XCTR_DECLARE_SF(XSFCtrDescriptor, XContainer*,
                ZelResult Write(IXObjectOutputStream* out, XContainer* container) const override;)
// Written through the object's IXSerializable (nothing for an object without it).
XCTR_DECLARE_SF(XSFInterfaceDescriptor, ZelIUnknown*,
                ZelResult Write(IXObjectOutputStream* out, XContainer* container) const override;)
XCTR_DECLARE_SF(XSFStringDescriptor, const XString&,
                bool IsFieldEqual(XContainer* a, XContainer* b) const override;
                ZelResult ParseField(const char* text, XContainer* container) const override;)

#undef XCTR_SF_COMPONENTS

// How a compound kind takes float components.
enum class XSFComponentMode : uint8_t {
  kNone,    // ignores the call (frustums, rays)
  kFloats,  // one float per component, in memory order
  kBytes,   // byte colours: each float truncated, low 8 bits, no scaling
  kPacked,  // packed 16-bit colours: the first two bytes of values[0] are the colour
};

// Compound (value) kinds, handled through the field type's information whatever the value
// type is. The accessors pass the value's address.
class XSFValueDescriptor : public XSFDescriptor {
 public:
  using Record = XSFFieldRecord<const void*>;
  XSFValueDescriptor(const Record* record, XSFComponentMode mode);
  ~XSFValueDescriptor() override;

  const void* GetValue(const XContainer* container) const;
  void SetValue(XContainer* container, const void* value) const;
  void CopyField(XContainer* destination, XContainer* source,
                 const XFieldDescriptor* sourceDescriptor) const override;
  void SetFieldComponents(XContainer* container, uint32_t mask, float* values) const override;

  using Getter = const void* (*)(const XContainer*);
  Getter GetGetter() const { return m_Getter; }
  // The default: zero bytes until the class-init callback sets one.
  const void* GetDefault() const { return m_Default; }
  void SetDefault(const void* value);

 private:
  XSFComponentMode m_Mode;
  Getter m_Getter;
  void (*m_Setter)(XContainer*, const void*);
  uint8_t* m_Default;
};

#define XCTR_DECLARE_SF_VALUE(Name, Mode)                                             \
  class Name : public XSFValueDescriptor {                                            \
   public:                                                                            \
    explicit Name(const Record* record) : XSFValueDescriptor(record, Mode) {}         \
    static Name* Create(XContainerClass* cls, const Record* record);                  \
  };
#define XCTR_VALUE_KINDS(X)                                   \
  X(XSFVector2fDescriptor, XSFComponentMode::kFloats)         \
  X(XSFVector3fDescriptor, XSFComponentMode::kFloats)         \
  X(XSFVector4fDescriptor, XSFComponentMode::kFloats)         \
  X(XSFCoord1fDescriptor, XSFComponentMode::kFloats)          \
  X(XSFCoord2fDescriptor, XSFComponentMode::kFloats)          \
  X(XSFCoord3fDescriptor, XSFComponentMode::kFloats)          \
  X(XSFCoord4fDescriptor, XSFComponentMode::kFloats)          \
  X(XSFNormal2fDescriptor, XSFComponentMode::kFloats)         \
  X(XSFNormal3fDescriptor, XSFComponentMode::kFloats)         \
  X(XSFNormal4fDescriptor, XSFComponentMode::kFloats)         \
  X(XSFColor1fDescriptor, XSFComponentMode::kFloats)          \
  X(XSFColor2fDescriptor, XSFComponentMode::kFloats)          \
  X(XSFColor3fDescriptor, XSFComponentMode::kFloats)          \
  X(XSFColor4fDescriptor, XSFComponentMode::kFloats)          \
  X(XSFColor1ubDescriptor, XSFComponentMode::kBytes)          \
  X(XSFColor2ubDescriptor, XSFComponentMode::kBytes)          \
  X(XSFColor3ubDescriptor, XSFComponentMode::kBytes)          \
  X(XSFColor4ubDescriptor, XSFComponentMode::kBytes)          \
  X(XSFColor4444Descriptor, XSFComponentMode::kPacked)        \
  X(XSFColor1555Descriptor, XSFComponentMode::kPacked)        \
  X(XSFMatrix3fDescriptor, XSFComponentMode::kFloats)         \
  X(XSFMatrix4fDescriptor, XSFComponentMode::kFloats)         \
  X(XSFMatrix43fDescriptor, XSFComponentMode::kFloats)        \
  X(XSFBoundSphereDescriptor, XSFComponentMode::kFloats)      \
  X(XSFBoundBoxDescriptor, XSFComponentMode::kFloats)         \
  X(XSFFrustumDescriptor, XSFComponentMode::kNone)            \
  X(XSFRayDescriptor, XSFComponentMode::kNone)                \
  X(XSFQuatDescriptor, XSFComponentMode::kFloats)
XCTR_VALUE_KINDS(XCTR_DECLARE_SF_VALUE)
#undef XCTR_DECLARE_SF_VALUE
