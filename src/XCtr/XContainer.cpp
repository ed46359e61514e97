/*
 * Streams, copies and rewrites containers by walking the field descriptors of their class. Write
 * and Read take the own descriptors class by class, the most derived class first, and must agree
 * on that order because the stream is laid out in it. Copying goes by index through the flat
 * all-fields list instead. The maintenance functions reach live containers through the instance
 * lists of the initialised classes, so no container may be destroyed while such a walk is under
 * way.
 */
#include "XCtr/XContainer.h"

#include <cstdlib>
#include <vector>

#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XCtrUnit.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"
#include "XCtr/ZelArray.h"

ZEL_CLASS_RECORD(XContainer, "XContainer", CLSID_XContainer, &g_XCtrUnit, 0);
XContainerClass XContainer::s_Class(&s_XContainer_Record, nullptr, &ZelFactory<XContainer>,
                                    kZelCategoryContainer, &XContainerClass::Initialize);

ZEL_BEGIN_INTERFACE_MAP(XContainer)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
constexpr char kTag[4] = {'C', 'T', 'N', 'R'};
constexpr uint32_t kPersistentFlags = ZEL_OBJFLAG_CONTAINER_MASK;  // bits 24, 26, 27

// The container classes of an object's chain, from its own class up to (not including) the
// class of XContainer.
template <class Fn>
ZelResult ForEachOwnClass(XContainer* container, Fn fn) {
  // The walk also ends quietly at a class that is not a container class or that is its own base. A
  // negative result from fn ends it at once and is passed on; positive results such as ZEL_S_FALSE
  // let it go on.
  for (ZelClass* c = container->GetClass(); c && c != XContainer::StaticClass();) {
    auto* cc = dynamic_cast<XContainerClass*>(c);
    if (!cc) break;
    ZelResult r = fn(cc);
    if (r < 0) return r;
    if (c->GetBaseClass() == c) break;
    c = c->GetBaseClass();
  }
  return ZEL_OK;
}

// The "FromVersion" of a field's attribute group, as a version byte; -1 without one.
int32_t FromVersion(const XFieldDescriptor* d, const char* group) {
  const XBase::AttributeGroup* g = d->FindAttributeGroup(group);
  if (!g) return -1;
  const XBase::Attribute* a = XBase::FindAttribute(g, "FromVersion");
  if (!a || !a->value) return -1;
  // Only the low byte counts: "260" gives 4. Text that does not start with a number gives 0, which
  // differs from the -1 of a missing attribute.
  return std::atoi(a->value) & 0xFF;
}

// The class whose own descriptors hold the field: its stored version governs the field.
ZelClass* OwnerClass(const XFieldDescriptor* d, XContainer* container) {
  ZelClass* found = nullptr;
  // The result of the walk is dropped on purpose, since the failure code below serves only to
  // leave it early. A descriptor that no class of the chain owns falls back to the container's own
  // class.
  ForEachOwnClass(container, [&](XContainerClass* cc) -> ZelResult {
    if (cc->OwnsDescriptor(d)) {
      found = cc;
      return ZEL_E_FAIL;  // stop the walk
    }
    return ZEL_OK;
  });
  return found ? found : container->GetClass();
}

// Every live instance of every initialised data-container class.
template <class Fn>
void ForEachContainer(Fn fn) {
  for (ZelClass* c = ZelGetInitializedClasses(); c; c = c->GetNextClass()) {
    if (c->GetCategory() != kZelCategoryContainer) continue;
    auto* cc = dynamic_cast<XContainerClass*>(c);
    if (!cc) continue;
    // The next instance is looked up from o after fn has run, so fn must not destroy the container
    // it is given.
    for (ZelIUnknown* o = cc->GetFirstInstance(); o; o = cc->GetNextInstance(o))
      fn(cc, static_cast<XContainer*>(o));
  }
}

bool Contains(XContainer* const* objects, uint32_t count, const XContainer* c) {
  // Null never matches, so empty references are left alone even if the list holds a null.
  if (!c) return false;
  for (uint32_t i = 0; i < count; ++i)
    if (objects[i] == c) return true;
  return false;
}
}  // namespace

// ---- Stream form --------------------------------------------------------------------------

ZelResult WriteContainerField(const XFieldDescriptor* d, IXObjectOutputStream* out,
                              XContainer* container) {
  // ZEL_S_FALSE is positive, so the loop in Write takes a skipped field as success and goes on.
  if (d->GetFlags() & (kXFieldNotStreamed | kXFieldObsolete)) return ZEL_S_FALSE;
  return d->Write(out, container);
}

namespace {
// A field read with the stored version of the class that declares it.
ZelResult ReadFieldOfVersion(const XFieldDescriptor* d, IXObjectInputStream* in, XContainer* container,
                             int32_t stored) {
  if (d->GetFlags() & kXFieldObsolete) {
    const int32_t from = FromVersion(d, "Obsolete");
    // With "FromVersion" 3 under "Obsolete", data stored at version 2 still holds the field and
    // must be read past, while version 3 does not. Without a version the field is taken as absent
    // from all data.
    if (from < 0 || stored >= from) return ZEL_S_FALSE;  // newer data no longer holds it
    // The null container tells the descriptor to store nothing, yet the stream still moves past
    // the value, so the next field starts at the right place.
    return d->Read(in, nullptr);                       // consumed and discarded
  }
  const int32_t from = FromVersion(d, "Schema");
  // With "FromVersion" 3 under "Schema", data of version 2 leaves the field at the value it
  // already has.
  if (from >= 0 && stored < from) return ZEL_S_FALSE;  // older data does not hold it yet
  return d->Read(in, container);
}
}  // namespace

ZelResult ReadContainerField(const XFieldDescriptor* d, IXObjectInputStream* in,
                             XContainer* container) {
  if (d->GetFlags() & kXFieldNotStreamed) return ZEL_S_FALSE;
  return ReadFieldOfVersion(d, in, container, in->GetClassVersion(OwnerClass(d, container)));
}

ZelResult XContainer::Write(IXObjectOutputStream* out) {
  ZelResult r = out->WriteTag(kTag, sizeof(kTag));
  if (r < 0) return r;
  // The persistent bits move down into one byte: bits 24 and 27 set give 0x09.
  const uint8_t flags = static_cast<uint8_t>((GetFlagWord() & kPersistentFlags) >> 24);
  if ((r = out->WriteUint8(flags, "InternalFlags", flags == 0)) < 0) return r;
  // These two bytes hold nothing, but Read consumes both before the fields, so they have to stay
  // in place.
  if ((r = out->WriteUint8(0, "UserFlags", true)) < 0) return r;
  if ((r = out->WriteUint8(0, "DxFieldCount", true)) < 0) return r;
  r = ForEachOwnClass(this, [&](XContainerClass* cc) -> ZelResult {
    for (uint32_t i = 0; i < cc->GetFieldCount(); ++i) {
      ZelResult fr = WriteContainerField(cc->GetOwnFieldDescriptor(i), out, this);
      if (fr < 0) return fr;
    }
    return ZEL_OK;
  });
  return r < 0 ? r : ZEL_OK;
}

ZelResult XContainer::Read(IXObjectInputStream* in) {
  if (in->ReadTag(kTag, sizeof(kTag)) < 0) return ZEL_E_FAIL;
  // A stream that supplies no value leaves the current bits.
  uint8_t flags = static_cast<uint8_t>(GetFlagWord() >> 24);
  ZelResult r = in->ReadUint8(&flags, "InternalFlags");
  if (r < 0) return r;
  // Only the persistent bits come from the stream; all others keep their current state. A stored
  // 0x0F therefore sets 0x0D, as bit 25 is not in the mask.
  SetFlagWord((GetFlagWord() & ~kPersistentFlags) | ((uint32_t{flags} << 24) & kPersistentFlags));
  uint8_t ignored = 0;
  if ((r = in->ReadUint8(&ignored, "UserFlags")) < 0) return r;
  if ((r = in->ReadUint8(&ignored, "DxFieldCount")) < 0) return r;
  r = ForEachOwnClass(this, [&](XContainerClass* cc) -> ZelResult {
    // A descriptor belongs to the one class that made it, so cc declares each of its own
    // fields: its stored version, looked up once, governs them all.
    int32_t stored = -1;
    for (uint32_t i = 0; i < cc->GetFieldCount(); ++i) {
      const XFieldDescriptor* d = cc->GetOwnFieldDescriptor(i);
      if (d->GetFlags() & kXFieldNotStreamed) continue;
      // Asked for at the first streamed field, so a class without one never queries the stream for
      // its version.
      if (stored < 0) stored = in->GetClassVersion(cc);
      ZelResult fr = ReadFieldOfVersion(d, in, this, stored);
      if (fr < 0) return fr;
    }
    return ZEL_OK;
  });
  return r < 0 ? r : ZEL_OK;
}

// ---- Copies -------------------------------------------------------------------------------

XContainer* XContainer::Clone() {
  ZelIUnknown* created = GetClass()->CreateInstance();
  if (!created) return nullptr;
  auto* copy = static_cast<XContainer*>(created);
  // The classes are the same here, so the class check in CopyFields cannot turn the copy away.
  CopyFields(copy, this);
  return copy;
}

void XContainer::CopyFields(XContainer* destination, XContainer* source) {
  if (!destination || !source) return;
  XContainerClass* dc = destination->GetContainerClass();
  XContainerClass* sc = source->GetContainerClass();
  // Descriptors are compared by address and in order. A derived class that adds no fields passes,
  // because its list holds the very descriptors of its base. On a mismatch the destination stays
  // untouched, flags included.
  if (dc != sc) {
    // Another class can give its fields only when it has exactly these descriptors.
    if (dc->GetTotalFieldCount() != sc->GetTotalFieldCount()) return;
    for (uint32_t i = 0; i < dc->GetTotalFieldCount(); ++i)
      if (dc->GetFieldDescriptor(i) != sc->GetFieldDescriptor(i)) return;
  }
  for (uint32_t i = dc->GetTotalFieldCount(); i-- > 0;) {
    XFieldDescriptor* d = dc->GetFieldDescriptor(i);
    // Obsolete fields are skipped, but fields marked as not streamed are copied: that flag
    // concerns only the stream.
    if (d->GetFlags() & kXFieldObsolete) continue;
    d->CopyField(destination, source, d);
  }
  destination->SetFlagWord((source->GetFlagWord() & kPersistentFlags) |
                           (destination->GetFlagWord() & ~kPersistentFlags));
}

void XContainer::CopyFieldAt(XContainer* destination, uint32_t fieldIndex, XContainer* source) {
  XFieldDescriptor* d = destination->GetContainerClass()->GetFieldDescriptor(fieldIndex);
  // Stricter than CopyFields: the two classes must be identical, not merely have equal field
  // lists. An index out of range gives a null descriptor and copies nothing. Both containers must
  // be non-null.
  if (!d || source->GetContainerClass() != destination->GetContainerClass()) return;
  d->CopyField(destination, source, d);
}

void XContainer::CopyFieldAt(XContainer* destination, uint32_t destinationIndex, XContainer* source,
                             uint32_t sourceIndex) {
  // Each index is resolved in its own container's class, so the classes may differ. Whether the
  // two field types fit together is not tested here.
  XFieldDescriptor* d = destination->GetContainerClass()->GetFieldDescriptor(destinationIndex);
  XFieldDescriptor* s = source->GetContainerClass()->GetFieldDescriptor(sourceIndex);
  if (!d || !s) return;
  d->CopyField(destination, source, s);
}

// ---- Maintenance walks --------------------------------------------------------------------

uint32_t XContainer::ReplaceContainerReferences(XContainer* const* objects, uint32_t count,
                                                XContainer* replacement) {
  uint32_t replaced = 0;
  // Released references are let go after the walk: a release may destroy a container that
  // the walk has yet to visit.
  std::vector<XContainer*> released;
  ForEachContainer([&](XContainerClass* cc, XContainer* c) {
    for (uint32_t i = 0; i < cc->GetTotalFieldCount(); ++i) {
      XFieldDescriptor* d = cc->GetFieldDescriptor(i);
      // The casts below rely on this test: past it, a field is either an array of container
      // references or a single one.
      if (d->GetType() != XCtr::ContainerTypeInfo::Instance()) continue;
      if (d->IsMField()) {
        auto* md = static_cast<XMFDescriptor*>(d);
        // The array is fetched again for each element rather than held in a local, because
        // EditFieldData may leave the container with different storage.
        for (uint32_t e = 0; e < md->GetArray(c)->GetCount(); ++e) {
          auto* elements = static_cast<XContainer* const*>(md->GetArray(c)->GetElements());
          if (!Contains(objects, count, elements[e])) continue;
          auto** edit = static_cast<XContainer**>(md->EditFieldData(c, 0, 2, nullptr));
          // Elements are written directly, so the counts are kept by hand. The replacement gains
          // one reference per element, and the reference the element held passes to the released
          // list. A null replacement simply empties the element.
          if (replacement) replacement->AddRef();
          released.push_back(edit[e]);
          edit[e] = replacement;
          ++replaced;
        }
      } else {
        auto* sd = static_cast<XSFCtrDescriptor*>(d);
        XContainer* old = sd->GetValue(c);
        if (!Contains(objects, count, old)) continue;
        // SetValue looks after the field's own reference. This extra one keeps the old container
        // alive until the walk is over and is given back by the loop at the end.
        old->AddRef();
        released.push_back(old);
        sd->SetValue(c, replacement);
        ++replaced;
      }
    }
  });
  for (XContainer* o : released) o->Release();
  return replaced;
}

uint32_t XContainer::ShareEqualArrays() {
  uint32_t changed = 0;
  for (ZelClass* c = ZelGetInitializedClasses(); c; c = c->GetNextClass()) {
    if (c->GetCategory() != kZelCategoryContainer) continue;
    auto* cc = dynamic_cast<XContainerClass*>(c);
    if (!cc) continue;
    for (ZelIUnknown* a = cc->GetFirstInstance(); a; a = cc->GetNextInstance(a)) {
      // Starting behind a visits each pair once: instances 1, 2 and 3 give 1-2, 1-3 and 2-3. The
      // work grows with the square of the number of instances.
      for (ZelIUnknown* b = cc->GetNextInstance(a); b; b = cc->GetNextInstance(b)) {
        auto* first = static_cast<XContainer*>(a);
        auto* later = static_cast<XContainer*>(b);
        for (uint32_t i = 0; i < cc->GetTotalFieldCount(); ++i) {
          XFieldDescriptor* d = cc->GetFieldDescriptor(i);
          if (!d->IsMField()) continue;
          if (!ZelCompareMF(first, d, later, d, false)) continue;
          // The earlier instance in the list provides the array and the later one takes it. Both
          // come from the list of cc, and i is an index into its fields.
          CopyFieldAt(later, i, first);
          ++changed;
        }
      }
    }
  }
  return changed;
}

uint32_t XContainer::ReplaceArrays(ZelArray* const* oldArrays, ZelArray* const* newArrays,
                                   uint32_t count) {
  uint32_t changed = 0;
  ForEachContainer([&](XContainerClass* cc, XContainer* c) {
    for (uint32_t i = 0; i < cc->GetTotalFieldCount(); ++i) {
      XFieldDescriptor* d = cc->GetFieldDescriptor(i);
      if (!d->IsMField()) continue;
      // The pointer is exchanged in the container's memory at the field's offset, past the
      // descriptor, which is why no reference count moves.
      auto** field = reinterpret_cast<ZelArray**>(reinterpret_cast<char*>(c) + d->GetOffset());
      for (uint32_t j = 0; j < count; ++j) {
        if (*field == oldArrays[j]) {
          *field = newArrays[j];
          ++changed;
          // One exchange per field at most. With the pairs A to B and B to C, a field holding A
          // ends as B and is not carried on to C.
          break;
        }
      }
    }
  });
  return changed;
}
