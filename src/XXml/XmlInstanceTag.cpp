/*
 * Keeps one text per container as a small tag object in a dynamic reference field that the field
 * manager service looks after. Attach and Find both reach that field through TagField: attaching a
 * text may create the service and declare the field, while detaching and looking up use just what
 * exists already. TagField hands out one reference to the field, and its caller must release it.
 */
#include "XXml/XmlInstanceTag.h"

#include "XBase/XDxFieldManager.h"
#include "XBase/Zelmo.h"
#include "XCtr/XContainer.h"
#include "XXml/XXmlUnit.h"

ZEL_CLASS_RECORD(XmlInstanceTag, "XmlInstanceTag", CLSID_XmlInstanceTag, &g_XXmlUnit, 0);
ZelClass XmlInstanceTag::s_Class(&s_XmlInstanceTag_Record, nullptr, &ZelFactory<XmlInstanceTag>,
                                 kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XmlInstanceTag)
ZEL_INTERFACE_ENTRY(IXXmlInstanceTag)
ZEL_END_INTERFACE_MAP()

namespace {
// The tag field of the manager (declared when create is set), with one reference; or null.
IXDxRefDescriptor* TagField(bool create) {
  IZelmo* mo = Zelmo::GetInstance();
  ZelIUnknown* service = create ? mo->GetService(CLSID_XDxFieldManager) : mo->FindService(CLSID_XDxFieldManager);
  if (!service) return nullptr;
  auto* manager = static_cast<IXDxFieldManager*>(service);
  IXDxFieldDescriptor* field = manager->FindDescriptor(XmlInstanceTag::kFieldName);
  if (!field && create) field = manager->AddRefField(XmlInstanceTag::kFieldName);
  void* ref = nullptr;
  if (!field || field->QueryInterface(IID_IXDxRefDescriptor, &ref) < 0) return nullptr;
  return static_cast<IXDxRefDescriptor*>(ref);
}

XContainer* AsContainer(IXSerializable* object) {
  // The class record is tested before the static_cast, which checks nothing itself; a null object
  // or one without a class gives null.
  ZelClass* cls = object ? object->GetClass() : nullptr;
  return cls && cls->IsKindOf(XContainer::StaticClass()) ? static_cast<XContainer*>(object) : nullptr;
}
}  // namespace

ZelResult XmlInstanceTag::Attach(XContainer* container, const XString& tag) {
  if (!container) return ZEL_E_POINTER;
  IXDxRefDescriptor* field = TagField(!tag.IsEmpty());
  // For an empty text, no field means there is nothing to detach, which counts as success; for a
  // real text it means the field could not be obtained.
  if (!field) return tag.IsEmpty() ? ZEL_OK : ZEL_E_FAIL;
  ZelResult r = ZEL_OK;
  if (tag.IsEmpty()) {
    r = field->Set(container, nullptr);
  } else {
    ZelIUnknown* created = XmlInstanceTag::StaticClass()->CreateInstance();
    if (created) {
      static_cast<XmlInstanceTag*>(static_cast<IXXmlInstanceTag*>(created))->m_Tag = tag;
      // This reference spans the call to Set and is dropped afterwards whatever Set returned.
      created->AddRef();
      r = field->Set(container, created);
      created->Release();
    } else {
      r = ZEL_E_FAIL;
    }
  }
  field->Release();
  return r;
}

bool XmlInstanceTag::Find(IXSerializable* object, XString& tag) {
  XContainer* container = AsContainer(object);
  if (!container) return false;
  IXDxRefDescriptor* field = TagField(false);
  if (!field) return false;
  ZelIUnknown* value = field->Get(container);
  field->Release();
  void* found = nullptr;
  if (!value || value->QueryInterface(IID_IXXmlInstanceTag, &found) < 0) return false;
  auto* instanceTag = static_cast<IXXmlInstanceTag*>(found);
  // GetTag returns a reference to the tag object's own member, so the text is assigned before the
  // object is released.
  tag = instanceTag->GetTag();
  instanceTag->Release();
  return true;
}
