/*
 * Keeps a sound bank's header, per-sound headers and raw bytes as three archive fields. The bank
 * header is a counted pointer that changes only through SetHeader, also when an archive or a copy
 * writes it. The two arrays are described by their offsets and have no accessors in their records.
 */
#include "XSound/SoundBankContainer.h"

#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XSFDescriptor.h"
#include "XSound/SoundBankHeader.h"
#include "XSound/XSoundIds.h"
#include "XSound/XSoundUnit.h"
#include "XSound/ZelSoundHeader.h"

using namespace XBase;

ZEL_CLASS_RECORD(SoundBankContainer, "SoundBankContainer", CLSID_SoundBankContainer, &g_XSoundUnit, 0);
XContainerClass SoundBankContainer::s_Class(&s_SoundBankContainer_Record, XContainer::StaticClass(),
                                            &ZelFactory<SoundBankContainer>, kZelCategoryContainer,
                                            &SoundBankContainer::InitClass);

namespace {
// A checked downcast: it gives null for a null container, for one without a class and for one
// whose class is not T or derived from it.
template <class T>
T* As(XContainer* c) {
  ZelClass* cls = c ? c->GetClass() : nullptr;
  return cls && cls->IsKindOf(T::StaticClass()) ? static_cast<T*>(c) : nullptr;
}
}  // namespace

// The arrays let go of their elements with their fields.
SoundBankContainer::~SoundBankContainer() { SetHeader(nullptr); }

void SoundBankContainer::SetHeader(SoundBankHeader* header) {
  // The new header is referenced before the old one is released. Setting the same header again
  // takes a count of 1 to 2 and back to 1 instead of destroying it.
  if (header) header->AddRef();
  SoundBankHeader* old = m_Header;
  m_Header = header;
  if (old) old->Release();
}

ZelSoundHeader* SoundBankContainer::GetSoundHeader(uint32_t index) const {
  // The index is tested first, so the array is never read past its end.
  return index < m_SoundHeaders.GetCount() ? As<ZelSoundHeader>(m_SoundHeaders[index]) : nullptr;
}

void SoundBankContainer::AppendSoundHeader(ZelSoundHeader* header) {
  // ZelAppendMFCtr is given the owner and the array's byte distance from the start of the object,
  // not the array itself.
  const auto offset = static_cast<uint32_t>(reinterpret_cast<const char*>(&m_SoundHeaders) -
                                            reinterpret_cast<const char*>(this));
  ZelAppendMFCtr(this, offset, header);
}

ZelResult SoundBankContainer::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  static const XSubTypeRecord k_Header_Ref = {"SoundBankHeader", nullptr, nullptr};
  // The setter goes through SetHeader to keep the reference count right. A container of another
  // class arrives there as null, so the header held before is let go, not kept.
  static const XSFFieldRecord<XContainer*> k_Header = {
      {"Header", XCTR_FIELD_OFFSET(SoundBankContainer, m_Header), 0, kXFieldStandard,
       XCtr::ContainerTypeInfo::Instance(), &k_Header_Ref, nullptr},
      [](const XContainer* c) -> XContainer* { return static_cast<const SoundBankContainer*>(c)->GetHeader(); },
      // A copy or an archive cannot store a container of another class here.
      [](XContainer* c, XContainer* v) { static_cast<SoundBankContainer*>(c)->SetHeader(As<SoundBankHeader>(v)); },
      0};
  static const XSubTypeRecord k_SoundHeaders_Ref = {"ZelSoundHeader", nullptr, nullptr};
  static const XFieldRecord k_SoundHeaders = {"SoundHeaders", XCTR_FIELD_OFFSET(SoundBankContainer, m_SoundHeaders),
                                              1, kXFieldStandard | kXFieldArray,
                                              XCtr::ContainerTypeInfo::Instance(), &k_SoundHeaders_Ref, nullptr};
  static const XFieldRecord k_RawSoundData = {"RawSoundData", XCTR_FIELD_OFFSET(SoundBankContainer, m_RawSoundData),
                                              2, kXFieldStandard | kXFieldArray, Uint8TypeInfo::Instance(),
                                              nullptr, nullptr};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Created in the order of the record numbers: Header 0, SoundHeaders 1, RawSoundData 2.
  XSFCtrDescriptor::Create(cls, &k_Header);
  XMFCtrDescriptor::Create(cls, &k_SoundHeaders);
  XMFUint8Descriptor::Create(cls, &k_RawSoundData);
  return XContainerClass::Initialize(cls);
}
