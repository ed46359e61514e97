// Walking a graph of containers through their reference fields, for the archive tests and
// fuzz targets: what a container refers to, what is reachable from a root, and letting a graph
// with cycles go by emptying every reference field; the same over plain archive objects.
#pragma once
#include <set>
#include <vector>

#include "XBase/PrimitiveTypes.h"
#include "XBase/ZelPtr.h"
#include "XCtr/ArchiveObjects.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"

namespace CtrTest {

// The object as a container; null for null and for objects of other classes.
inline XContainer* AsContainer(ZelIUnknown* object) {
  if (!object) return nullptr;
  auto* s = static_cast<IXSerializable*>(object);  // containers: the primary interface
  return s->GetClass() && s->GetClass()->IsKindOf(XContainer::StaticClass()) ? static_cast<XContainer*>(s) : nullptr;
}

inline bool IsReference(const XFieldDescriptor* d) {
  return d->GetType() == XCtr::ContainerTypeInfo::Instance() || d->GetType() == XBase::InterfaceTypeInfo::Instance();
}

// Every object c's reference fields hold, in field order, nulls included.
inline std::vector<ZelIUnknown*> ReferenceValues(XContainer* c) {
  std::vector<ZelIUnknown*> out;
  XContainerClass* cc = c->GetContainerClass();
  for (uint32_t i = 0; i < cc->GetTotalFieldCount(); ++i) {
    const XFieldDescriptor* d = cc->GetFieldDescriptor(i);
    if (!IsReference(d)) continue;
    if (d->IsMField()) {
      uint32_t n = 0;
      auto* e = static_cast<ZelIUnknown* const*>(static_cast<const XMFDescriptor*>(d)->GetFieldData(c, &n));
      out.insert(out.end(), e, e + n);
    } else if (d->GetType() == XCtr::ContainerTypeInfo::Instance()) {
      out.push_back(static_cast<const XSFCtrDescriptor*>(d)->GetValue(c));
    } else {
      out.push_back(static_cast<const XSFInterfaceDescriptor*>(d)->GetValue(c));
    }
  }
  return out;
}

// The containers that c refers to through its fields, in field order (nulls dropped).
inline std::vector<XContainer*> References(XContainer* c) {
  std::vector<XContainer*> out;
  for (ZelIUnknown* r : ReferenceValues(c))
    if (XContainer* x = AsContainer(r)) out.push_back(x);
  return out;
}

// root and every container reachable from it, each once, held.
inline std::vector<ZelPtr<XContainer>> Reachable(XContainer* root) {
  std::vector<ZelPtr<XContainer>> all;
  if (!root) return all;
  all.emplace_back(root);
  std::set<XContainer*> seen{root};
  for (size_t i = 0; i < all.size(); ++i)
    for (XContainer* x : References(all[i].Get()))
      if (seen.insert(x).second) all.emplace_back(x);
  return all;
}

// Empties every reference field of every container reachable from root, so that cycles let go.
inline void BreakCycles(XContainer* root) {
  for (auto& c : Reachable(root)) ZelClearContainerReferences(c.Get());
}

// root and every archive object (container, or plain object of a class marked for archives)
// reachable from it through the references the archive readers follow, each once, held.
inline std::vector<ZelPtr<IXSerializable>> ReachableObjects(IXSerializable* root) {
  std::vector<ZelPtr<IXSerializable>> all;
  std::set<ZelIUnknown*> seen;
  struct Walk {
    std::vector<ZelPtr<IXSerializable>>& all;
    std::set<ZelIUnknown*>& seen;
  } walk{all, seen};
  auto visit = [](ZelIUnknown* ref, void* data) {
    auto& w = *static_cast<Walk*>(data);
    // Archive objects answer their archive interface as their primary one.
    if (ref && w.seen.insert(ref).second) w.all.emplace_back(static_cast<IXSerializable*>(ref));
  };
  visit(root, &walk);
  for (size_t i = 0; i < all.size(); ++i) ZelForEachArchiveReference(all[i].Get(), visit, &walk);
  return all;
}

// True when every object reachable from root is of a class that archive data may create.
inline bool HoldsOnlyArchiveObjects(IXSerializable* root) {
  for (auto& o : ReachableObjects(root))
    if (!ZelIsArchiveClass(o->GetClass())) return false;
  return true;
}

// Lets go of every reference of every object reachable from root, so that cycles let go.
inline void BreakArchiveCycles(IXSerializable* root) {
  for (auto& o : ReachableObjects(root)) ZelClearArchiveReferences(o.Get());
}

}  // namespace CtrTest
