/*
 * Creates objects for an archive, runs the callbacks queued for it, and follows or cuts the
 * references between its objects. A container's references are found through the field descriptors
 * of its class, another object's through IXArchiveReferences; an object with neither counts as
 * having none. ZelReleaseArchiveObjects builds on both operations: it marks what the root reaches,
 * clears the references of the rest, then drops the list's own references.
 */
#include "XCtr/ArchiveObjects.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

// The class check is what makes the downcast valid; a null object or one without a class gives
// null.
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
      // Elements are read as ZelIUnknown pointers for both kinds of reference field. Nulls are not
      // filtered out, so visit has to accept them.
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
  // For container classes the category alone decides; other classes answer for themselves.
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
  // The object must report exactly the class that made it, so even a derived class is refused. On
  // success the reference from QueryInterface passes to the caller.
  if (object && object->GetClass() != cls) {
    object->Release();
    object = nullptr;
  }
  return object;
}

void ZelRunArchiveValidations(std::vector<XArchiveValidation>& validations, IXObjectInputStream* reader) {
  // Higher priorities run first and equal ones keep their order: 1, 5, 1 runs the 5, then the two
  // 1s as they were added.
  std::stable_sort(validations.begin(), validations.end(),
                   [](const XArchiveValidation& a, const XArchiveValidation& b) { return a.priority > b.priority; });
  // Callbacks run from a local list, so one that adds a validation to the caller's vector does not
  // upset this loop; the addition stays there for a later call.
  std::vector<XArchiveValidation> list;
  list.swap(validations);
  for (const XArchiveValidation& v : list)
    if (v.callback) v.callback(v.userData, reader);
}

// Covers the same fields as ForEachReference, so whatever a walk can follow in a container is also
// cut here.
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

namespace {
// Which place of an archive's object list holds an object: a table of open slots, at least
// twice as many as the objects, searched from a slot the object's address picks; an empty slot
// ends a search. One flat table, rather than a node made for each object.
class ObjectPlaces {
 public:
  explicit ObjectPlaces(const std::vector<IXSerializable*>& objects) {
    // Starts at 16 slots and doubles: 20 objects need 40, so bits ends at 6, giving 64 slots, a
    // shift of 58 and a mask of 63. At least half the slots stay empty, which guarantees that a
    // search ends.
    uint32_t bits = 4;
    while ((size_t{1} << bits) < objects.size() * 2) ++bits;
    m_Shift = 64 - bits;
    m_Mask = (size_t{1} << bits) - 1;
    m_Slots.assign(m_Mask + 1, Slot{});
    // Objects are entered by their ZelIUnknown address, the form in which references are looked
    // up; the IXSerializable address may differ. Nulls are skipped because a null marks an empty
    // slot.
    for (uint32_t i = 0; i < objects.size(); ++i)
      if (objects[i]) Add(static_cast<ZelIUnknown*>(objects[i]), i);
  }
  // The object's place in the list, or -1 when it is none of the list's.
  int64_t Find(const void* object) const {
    // The object must not be null: null would match an empty slot and return place 0, so callers
    // test for it first.
    for (size_t at = Home(object);; at = (at + 1) & m_Mask) {
      const Slot& slot = m_Slots[at];
      if (slot.object == object) return slot.place;
      if (!slot.object) return -1;
    }
  }

 private:
  struct Slot {
    const void* object = nullptr;
    uint32_t place = 0;
  };
  size_t Home(const void* object) const {
    // The multiplication spreads the address into the high bits, and the shift keeps just enough
    // of them to number the slots.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(object) * 0x9E3779B97F4A7C15ull) >> m_Shift) & m_Mask;
  }
  // The first place of an object listed twice is the one kept.
  void Add(const void* object, uint32_t place) {
    size_t at = Home(object);
    while (m_Slots[at].object && m_Slots[at].object != object) at = (at + 1) & m_Mask;
    if (!m_Slots[at].object) m_Slots[at] = {object, place};
  }

  std::vector<Slot> m_Slots;
  size_t m_Mask = 0;
  uint32_t m_Shift = 0;
};
}  // namespace

void ZelReleaseArchiveObjects(std::vector<IXSerializable*>& objects, IXSerializable* root) {
  const ObjectPlaces placeOf(objects);
  std::vector<uint8_t> reached(objects.size(), 0);
  // With a null root, or one outside the list, nothing is marked and every object has its
  // references cleared.
  const int64_t rootAt = root ? placeOf.Find(static_cast<ZelIUnknown*>(root)) : -1;
  if (rootAt >= 0) {
    struct Walk {
      const ObjectPlaces& placeOf;
      std::vector<uint8_t>& reached;
      std::vector<IXSerializable*>& objects;
      std::vector<IXSerializable*> pending;
    } walk{placeOf, reached, objects, {root}};
    // Objects are marked when queued, not when visited, so each is queued once and a cycle cannot
    // keep the walk going.
    reached[static_cast<size_t>(rootAt)] = 1;
    while (!walk.pending.empty()) {
      IXSerializable* object = walk.pending.back();
      walk.pending.pop_back();
      ZelForEachArchiveReference(
          object,
          [](ZelIUnknown* ref, void* data) {
            // The visitor is a plain function without captures, so the walk's state arrives
            // through data.
            auto& w = *static_cast<Walk*>(data);
            const int64_t at = ref ? w.placeOf.Find(ref) : -1;
            // References to objects outside the list are not followed.
            if (at < 0 || w.reached[static_cast<size_t>(at)]) return;
            w.reached[static_cast<size_t>(at)] = 1;
            w.pending.push_back(w.objects[static_cast<size_t>(at)]);
          },
          &walk);
    }
  }
  // Unreached objects that hold counted references to each other would survive the releases below.
  // In a list R, A, B, C where root R refers to A, and B and C to each other, only B and C are
  // cleared. All clearing comes before the first Release, while the list still keeps its objects
  // alive.
  for (uint32_t i = 0; i < objects.size(); ++i)
    if (objects[i] && !reached[i]) ZelClearArchiveReferences(objects[i]);
  for (IXSerializable* object : objects)
    if (object) object->Release();
  objects.clear();
}
