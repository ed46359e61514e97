// One section of the data-resource store as it is archived (root "DataResourceManagerBank"):
// the section number, then the value records filed into one array per value kind, in this
// order: IntResources, UintResources, StringResources, FloatResources, VectorResources,
// ContainerResources, StringTableResources, ColorResources.
#pragma once
#include <cstdint>

#include "XCtr/XContainer.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XMFDescriptor.h"

class XResourceDetails;

class XDataBank : public XContainer {
  ZEL_DECLARE_CLASS(XDataBank, XContainerClass)

 public:
  // The eight arrays, in field order.
  enum Array : uint32_t {
    kIntResources,
    kUintResources,
    kStringResources,
    kFloatResources,
    kVectorResources,
    kContainerResources,
    kStringTableResources,
    kColorResources,
    kArrayCount
  };

  uint8_t GetSection() const { return m_Section; }
  void SetSection(uint8_t section) { m_Section = section; }

  // Files the details, with a reference, into the array of its class (derived classes
  // included): container details go to StringTableResources when their value is a string
  // table, else to ContainerResources. Details of any other class, and container details
  // holding no value, are not appended (false).
  bool AppendResource(XResourceDetails* details);

  uint32_t GetResourceCount(Array array) const;
  // Entry i of the array, or null when i is out of range or the entry is no XResourceDetails
  // (an archive may put any container into an array).
  XResourceDetails* GetResource(Array array, uint32_t i) const;

  static ZelResult InitClass(ZelClass* cls);

 private:
  XMField<XContainer*>& Field(Array array);
  const XMField<XContainer*>& Field(Array array) const;

  uint8_t m_Section = 0;
  XMField<XContainer*> m_IntResources;
  XMField<XContainer*> m_UintResources;
  XMField<XContainer*> m_StringResources;
  XMField<XContainer*> m_FloatResources;
  XMField<XContainer*> m_VectorResources;
  XMField<XContainer*> m_ContainerResources;
  XMField<XContainer*> m_StringTableResources;
  XMField<XContainer*> m_ColorResources;
};
