// Array field descriptors. An array field holds one reference to a shared, copy-on-write
// array object: copying a field shares the array, and the first writer gets its own copy.
#pragma once
#include "XBase/XString.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/ZelArray.h"

class XMFDescriptor : public XFieldDescriptor {
 public:
  using XFieldDescriptor::XFieldDescriptor;

  // The destination shares the source's array.
  void CopyField(XContainer* destination, XContainer* source,
                 const XFieldDescriptor* sourceDescriptor) const override;
  // Same count and byte-equal elements.
  bool IsFieldEqual(XContainer* a, XContainer* b) const override;
  // "Type[count] { e0, e1 }"; "Type[0] { }" without a container.
  void WriteFieldText(XTextStream& out, XContainer* container) const override;
  // The count, then the elements: one block for 1-byte elements, else through the type.
  // The first failure is returned.
  ZelResult Write(IXObjectOutputStream* out, XContainer* container) const override;
  // A stored count of 0 empties the field; a failed count read is returned. A null container
  // consumes the elements and discards them.
  ZelResult Read(IXObjectInputStream* in, XContainer* container) const override;

  // Address of the elements; the count is stored (when count is not null).
  virtual const void* GetFieldData(XContainer* container, uint32_t* count) const;
  // Elements of an array that this container alone holds, with n elements. Flags: 1 - the old
  // contents need not be kept; 2 - n is added to the current count; 4 - grow only; 16 (with 1) -
  // the caller writes all n elements before anything reads them.
  virtual void* EditFieldData(XContainer* container, uint32_t n, uint32_t flags,
                              uint32_t* previousCount) const;
  // The element list without header, at most maxCount elements; with a separator, each
  // element after the first starts a new line with it.
  void WriteElementsText(XTextStream& out, XContainer* container, uint32_t maxCount,
                         const char* separator) const;

  ZelArray* GetArray(const XContainer* container) const {
    return *static_cast<ZelArray* const*>(FieldAddress(container));
  }
  // The element kind's manager: container, interface and string arrays have their own.
  ZelArrayManager* GetArrayManager() const;
  uint32_t GetElementSize() const { return XBase::GetTypeSize(GetType()); }

  static XMFDescriptor* Create(XContainerClass* cls, const XFieldRecord* record);

 protected:
  ZelArray** GetArrayField(XContainer* container) const {
    return static_cast<ZelArray**>(FieldAddress(container));
  }
  void WriteElementText(XTextStream& out, const void* element) const;
};

// The element-type classes add nothing to XMFDescriptor: each type has its own class.
#define XCTR_DECLARE_MF(Name)                                                 \
  class Name : public XMFDescriptor {                                         \
   public:                                                                    \
    using XMFDescriptor::XMFDescriptor;                                       \
    static Name* Create(XContainerClass* cls, const XFieldRecord* record);    \
  };
#define XCTR_MF_KINDS(X)                                                                 \
  X(XMFBoolDescriptor) X(XMFUint8Descriptor) X(XMFInt8Descriptor) X(XMFUint16Descriptor)  \
  X(XMFInt16Descriptor) X(XMFUint32Descriptor) X(XMFInt32Descriptor)                     \
  X(XMFUint64Descriptor) X(XMFInt64Descriptor) X(XMFFloat32Descriptor)                   \
  X(XMFFloat64Descriptor) X(XMFStringDescriptor) X(XMFCtrDescriptor)                     \
  X(XMFInterfaceDescriptor) X(XMFPointerDescriptor) X(XMFColor1fDescriptor)              \
  X(XMFColor2fDescriptor) X(XMFColor3fDescriptor) X(XMFColor4fDescriptor)                \
  X(XMFColor1ubDescriptor) X(XMFColor2ubDescriptor) X(XMFColor3ubDescriptor)             \
  X(XMFColor4ubDescriptor) X(XMFColor4444Descriptor) X(XMFColor1555Descriptor)           \
  X(XMFCoord1fDescriptor) X(XMFCoord2fDescriptor) X(XMFCoord3fDescriptor)                \
  X(XMFCoord4fDescriptor) X(XMFCoord1sDescriptor) X(XMFCoord2sDescriptor)                \
  X(XMFCoord3sDescriptor) X(XMFCoord4sDescriptor) X(XMFCoord1bDescriptor)                \
  X(XMFCoord2bDescriptor) X(XMFCoord3bDescriptor) X(XMFCoord4bDescriptor)                \
  X(XMFNormal2fDescriptor) X(XMFNormal3fDescriptor) X(XMFNormal4fDescriptor)             \
  X(XMFNormal2sDescriptor) X(XMFNormal3sDescriptor) X(XMFNormal4sDescriptor)             \
  X(XMFNormal2bDescriptor) X(XMFNormal3bDescriptor) X(XMFNormal4bDescriptor)             \
  X(XMFVector2fDescriptor) X(XMFVector3fDescriptor) X(XMFVector4fDescriptor)             \
  X(XMFVector2sDescriptor) X(XMFVector3sDescriptor) X(XMFVector2bDescriptor)             \
  X(XMFVector3bDescriptor) X(XMFMatrix3fDescriptor) X(XMFMatrix4fDescriptor)             \
  X(XMFMatrix43fDescriptor) X(XMFBoundBoxDescriptor) X(XMFBoundSphereDescriptor)         \
  X(XMFFrustumDescriptor) X(XMFRayDescriptor) X(XMFQuatDescriptor)
XCTR_MF_KINDS(XCTR_DECLARE_MF)
#undef XCTR_DECLARE_MF

// The storage of an array field: one pointer to the array object, which starts as the shared
// empty array of the element kind (with a reference). T is the element type.
template <class T>
class XMField {
 public:
  XMField() : m_Array(Manager()->GetEmpty()) { m_Array->AddRef(); }
  XMField(const XMField&) = delete;
  XMField& operator=(const XMField&) = delete;
  ~XMField() { m_Array->Release(); }

  uint32_t GetCount() const { return m_Array->GetCount(); }
  const T* GetData() const { return static_cast<const T*>(m_Array->GetElements()); }
  const T& operator[](uint32_t i) const { return GetData()[i]; }
  ZelArray* GetArray() const { return m_Array; }
  // Elements that this field alone holds, n of them (the first ones kept).
  T* Edit(uint32_t n) { return static_cast<T*>(ZelWriteMF(&m_Array, n, sizeof(T), 0)); }

  static ZelArrayManager* Manager() {
    if constexpr (std::is_same_v<T, XString>) {
      return ZelArrayManager::Strings();
    } else if constexpr (std::is_same_v<T, XContainer*>) {
      return ZelArrayManager::Containers();
    } else if constexpr (std::is_same_v<T, ZelIUnknown*>) {
      return ZelArrayManager::Interfaces();
    } else {
      return ZelArrayManager::Plain();
    }
  }

 private:
  ZelArray* m_Array;
};
