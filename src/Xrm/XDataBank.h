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
class XStringResourceDetails;

class XDataBank : public XContainer {
  ZEL_DECLARE_CLASS(XDataBank, XContainerClass)

 public:
  uint8_t GetSection() const { return m_Section; }
  void SetSection(uint8_t section) { m_Section = section; }

  // Files the details, with a reference, into the array of its kind. Only the text kind is
  // filed so far: details of any other class are not appended (false).
  bool AppendResource(XResourceDetails* details);

  uint32_t GetStringResourceCount() const { return m_StringResources.GetCount(); }
  // Entry i of StringResources, or null when i is out of range or the entry is of another
  // class (an archive may put any container into the array).
  XStringResourceDetails* GetStringResource(uint32_t i) const;

  static ZelResult InitClass(ZelClass* cls);

 private:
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
