#include "XCtr/ArchiveObjects.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "XBase/PrimitiveTypes.h"
#include "XBase/ZelClass.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"

namespace {
bool IsReferenceField(const XFieldDescriptor* d) {
  return d->GetType() == XCtr::ContainerTypeInfo::Instance() || d->GetType() == XBase::InterfaceTypeInfo::Instance();
}

XContainer* AsContainer(IXSerializable* object) {
  ZelClass* cls = object ? object->GetClass() : nullptr;
  return cls && cls->IsKindOf(XContainer::StaticClass()) ? static_cast<XContainer*>(object) : nullptr;
}

// The object's IXArchiveReferences (one reference the caller releases), or null.
IXArchiveReferences* ReferencesOf(IXSerializable* object) {
  void* p = nullptr;
  if (!object || object->QueryInterface(IID_IXArchiveReferences, &p) < 0) return nullptr;
  return static_cast<IXArchiveReferences*>(p);
}

// Calls visit for every object that c refers to through its reference fields.
template <class Visit>
void ForEachReference(XContainer* c, Visit visit) {
  XContainerClass* cc = c->GetContainerClass();
  for (uint32_t i = 0; i < cc->GetTotalFieldCount(); ++i) {
    const XFieldDescriptor* d = cc->GetFieldDescriptor(i);
    if (!IsReferenceField(d)) continue;
    if (d->IsMField()) {
      uint32_t n = 0;
      auto* e = static_cast<ZelIUnknown* const*>(static_cast<const XMFDescriptor*>(d)->GetFieldData(c, &n));
      for (uint32_t k = 0; k < n; ++k) visit(e[k]);
    } else if (d->GetType() == XCtr::ContainerTypeInfo::Instance()) {
      visit(static_cast<const XSFCtrDescriptor*>(d)->GetValue(c));
    } else {
      visit(static_cast<const XSFInterfaceDescriptor*>(d)->GetValue(c));
    }
  }
}
}  // namespace

bool ZelIsArchiveClass(ZelClass* cls) {
  if (!cls) return false;
  const uint32_t category = cls->GetCategory();
  if (cls->IsKindOf(XContainer::StaticClass()))
    return category == kZelCategoryContainer || category == kZelCategoryAttribute;
  return cls->IsArchiveClass();
}

IXSerializable* ZelCreateArchiveObject(ZelClass* cls) {
  ZelIUnknown* created = cls ? cls->CreateInstance() : nullptr;
  void* p = nullptr;
  if (created && created->QueryInterface(IID_IXSerializable, &p) < 0) {
    created->AddRef();  // a fresh object has count 0: this pair destroys it
    created->Release();
    p = nullptr;
  }
  auto* object = static_cast<IXSerializable*>(p);
  if (object && object->GetClass() != cls) {
    object->Release();
    object = nullptr;
  }
  return object;
}

void ZelRunArchiveValidations(std::vector<XArchiveValidation>& validations, IXObjectInputStream* reader) {
  std::stable_sort(validations.begin(), validations.end(),
                   [](const XArchiveValidation& a, const XArchiveValidation& b) { return a.priority > b.priority; });
  std::vector<XArchiveValidation> list;
  list.swap(validations);
  for (const XArchiveValidation& v : list)
    if (v.callback) v.callback(v.userData, reader);
}

void ZelClearContainerReferences(XContainer* c) {
  XContainerClass* cc = c->GetContainerClass();
  for (uint32_t i = 0; i < cc->GetTotalFieldCount(); ++i) {
    const XFieldDescriptor* d = cc->GetFieldDescriptor(i);
    if (!IsReferenceField(d)) continue;
    if (d->IsMField())
      static_cast<const XMFDescriptor*>(d)->EditFieldData(c, 0, 1 | 8, nullptr);
    else if (d->GetType() == XCtr::ContainerTypeInfo::Instance())
      static_cast<const XSFCtrDescriptor*>(d)->SetValue(c, nullptr);
    else
      static_cast<const XSFInterfaceDescriptor*>(d)->SetValue(c, nullptr);
  }
}

void ZelClearArchiveReferences(IXSerializable* object) {
  if (XContainer* c = AsContainer(object)) {
    ZelClearContainerReferences(c);
  } else if (IXArchiveReferences* refs = ReferencesOf(object)) {
    refs->ClearReferences();
    refs->Release();
  }
}

void ZelForEachArchiveReference(IXSerializable* object, IXArchiveReferences::Visit visit, void* data) {
  if (XContainer* c = AsContainer(object)) {
    ForEachReference(c, [&](ZelIUnknown* ref) { visit(ref, data); });
  } else if (IXArchiveReferences* refs = ReferencesOf(object)) {
    refs->ForEachReference(visit, data);
    refs->Release();
  }
}

void ZelReleaseArchiveObjects(std::vector<IXSerializable*>& objects, IXSerializable* root) {
  std::unordered_map<const void*, uint32_t> indexOf;
  indexOf.reserve(objects.size());
  for (uint32_t i = 0; i < objects.size(); ++i)
    if (objects[i]) indexOf.emplace(static_cast<ZelIUnknown*>(objects[i]), i);
  std::vector<uint8_t> reached(objects.size(), 0);
  auto rootAt = root ? indexOf.find(static_cast<ZelIUnknown*>(root)) : indexOf.end();
  if (rootAt != indexOf.end()) {
    struct Walk {
      std::unordered_map<const void*, uint32_t>& indexOf;
      std::vector<uint8_t>& reached;
      std::vector<IXSerializable*>& objects;
      std::vector<IXSerializable*> pending;
    } walk{indexOf, reached, objects, {root}};
    reached[rootAt->second] = 1;
    while (!walk.pending.empty()) {
      IXSerializable* object = walk.pending.back();
      walk.pending.pop_back();
      ZelForEachArchiveReference(
          object,
          [](ZelIUnknown* ref, void* data) {
            auto& w = *static_cast<Walk*>(data);
            auto it = ref ? w.indexOf.find(ref) : w.indexOf.end();
            if (it == w.indexOf.end() || w.reached[it->second]) return;
            w.reached[it->second] = 1;
            w.pending.push_back(w.objects[it->second]);
          },
          &walk);
    }
  }
  for (uint32_t i = 0; i < objects.size(); ++i)
    if (objects[i] && !reached[i]) ZelClearArchiveReferences(objects[i]);
  for (IXSerializable* object : objects)
    if (object) object->Release();
  objects.clear();
}
