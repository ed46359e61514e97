/*
 * Supplies what resource descriptors share: the archived name and section, a count of live uses,
 * and the step that turns an archived scene index into a bound one. A derived type's Write and
 * Read can run these first and then add fields of their own. Each creation adds a use, and the
 * release that brings the count to zero triggers the last-instance callback.
 */
#include "Xrm/XBaseResourceDescriptor.h"

#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XBaseResourceDescriptor, "XBaseResourceDescriptor", CLSID_XBaseResourceDescriptor, &g_XrmUnit, 0);
// A descriptor of no type is no resource: archives make only the concrete types, whose class
// objects carry the archive mark.
ZelClass XBaseResourceDescriptor::s_Class(&s_XBaseResourceDescriptor_Record, nullptr,
                                          &ZelFactory<XBaseResourceDescriptor>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XBaseResourceDescriptor)
ZEL_INTERFACE_ENTRY(IXBaseResourceDescriptor)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
const char kResourceIdField[] = "ResourceId";
const char kSectionIdField[] = "SectionId";
}  // namespace

ZelResult XBaseResourceDescriptor::Write(IXObjectOutputStream* out) {
  const ZelResult r = out->WriteString(m_ResourceId, kResourceIdField, false);
  return r < 0 ? r : out->WriteUint8(m_SectionId, kSectionIdField, false);
}

ZelResult XBaseResourceDescriptor::Read(IXObjectInputStream* in) {
  const ZelResult r = in->ReadString(&m_ResourceId, kResourceIdField);
  return r < 0 ? r : in->ReadUint8(&m_SectionId, kSectionIdField);
}

ZelResult XBaseResourceDescriptor::CreateInstance(IXResourceInstance**, uint8_t, uint8_t) {
  // No instance is made here, and the out pointer is left as the caller passed it.
  AddUse();
  return ZEL_OK;
}

ZelResult XBaseResourceDescriptor::ReleaseInstance(IXResourceInstance*) {
  if (RemoveUse()) OnLastInstanceReleased();
  return ZEL_OK;
}

IXResourceInstance* XBaseResourceDescriptor::FindNextInstance(int32_t& cursor) {
  cursor = -1;
  return nullptr;
}

bool XBaseResourceDescriptor::RemoveUse() {
  // The top bit is left out of the test and put back below: 0x8001 becomes 0x8000 and answers
  // true.
  const uint16_t count = m_UseCount & kUseCountMask;
  if (count == 0) return false;  // nothing to release: the count never wraps
  m_UseCount = static_cast<uint16_t>((m_UseCount & ~kUseCountMask) | (count - 1));
  return count == 1;
}

void XBaseResourceDescriptor::PrepareScene() {
  XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent();
  // The index is overwritten by its own mapping, so a second run would map a number that is
  // already mapped.
  m_SceneIndex = grm ? grm->GetSceneNumber(m_SceneIndex) : 0;
  SetPrepared(true);
}
