/*
 * Keeps the two registries behind container classes: a linked list of all class objects, and the
 * index table that maps a small number to a class. Initialize gives a class its slot and then
 * builds its flat field list, for which the own descriptors of its whole chain must already be
 * present. Registering a class or filing a binding table runs UpdateIndices, which may move other
 * classes too, so an index is only good until the next change. Moves are passed on to live
 * instances first and announced afterwards.
 */
#include "XCtr/XContainerClass.h"

#include <cstring>
#include <memory>

#include "XBase/ComponentRegistry.h"
#include "XBase/XStringHashTable.h"
#include "XBase/ZelClassManagerEvents.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerEvents.h"
#include "XCtr/XCtrUnit.h"
#include "XCtr/XFieldDescriptor.h"

namespace {
XContainerClass* g_FirstContainerClass = nullptr;  // constant-initialised: classes are static

// A local static is built on first use, so the table is ready even when a static initialiser
// elsewhere asks for it first.
std::vector<XContainerClass*>& IndexTable() {
  static std::vector<XContainerClass*> table;
  return table;
}
uint64_t g_IndexChanges = 0;
std::vector<const XContainerBindingEntry*>& BindingTables() {
  static std::vector<const XContainerBindingEntry*> tables;
  return tables;
}
std::unique_ptr<XContainerClass::EventHelper>& Helper() {
  static std::unique_ptr<XContainerClass::EventHelper> helper;
  return helper;
}

// The bound index of the class, or -1.
int64_t FindBinding(const XContainerClass* cls) {
  const _ZELGUID* id = cls->GetClassId();
  if (!id) return -1;
  // The first usable match wins, so tables filed earlier take precedence. An entry whose index is
  // 1024 or more is passed over and the search goes on.
  for (const XContainerBindingEntry* table : BindingTables())
    for (const XContainerBindingEntry* e = table; e->classId; ++e)
      if (*e->classId == *id && e->index < kXContainerMaxClasses) return e->index;
  return -1;
}

const XBase::MemberRecord kClassRecord = {"XContainerClass", 0, sizeof(XContainerClass),
                                          &CLSID_XContainerClass, &g_XCtrUnit, 0, 0, 0,
                                          nullptr, nullptr};
}  // namespace

// The plain class object of container class objects: its own base, no factory.
static ZelClass g_ContainerClassClass(&kClassRecord, nullptr, nullptr, kZelCategoryClassKind, nullptr);

ZelClass* XContainerClass::StaticClass() { return &g_ContainerClassClass; }
ZelClass* XContainerClass::GetClass() { return &g_ContainerClassClass; }

XContainerClass::XContainerClass(const XBase::MemberRecord* record, ZelClass* base,
                                 ZelFactoryFn factory, uint32_t category, ZelClassInitFn init)
    : ZelClass(record, base, factory, category, init) {
  m_NextContainerClass = g_FirstContainerClass;
  g_FirstContainerClass = this;
}

XContainerClass::~XContainerClass() {
  // p points at the link itself, so the head of the list and a later entry are unlinked in the
  // same way.
  for (XContainerClass** p = &g_FirstContainerClass; *p; p = &(*p)->m_NextContainerClass) {
    if (*p == this) {
      *p = m_NextContainerClass;
      break;
    }
  }
  ReleaseDescriptors();
}


ZelResult XContainerClass::AddFieldDescriptor(XFieldDescriptor* descriptor) {
  // Descriptors must be added before the class or one derived from it is initialised: the flat
  // list is built once and does not pick up later additions.
  m_Own.push_back(descriptor);
  return ZEL_OK;
}

bool XContainerClass::OwnsDescriptor(const XFieldDescriptor* descriptor) const {
  for (const XFieldDescriptor* d : m_Own)
    if (d == descriptor) return true;
  return false;
}

ZelResult XContainerClass::Initialize(ZelClass* zcls) {
  auto* cls = dynamic_cast<XContainerClass*>(zcls);
  if (!cls) return ZEL_E_FAIL;
  // One helper serves all classes, so the signal is connected only when the first class gets here.
  if (!Helper()) {
    Helper() = std::make_unique<EventHelper>();
    ZelGetClassManagerEvents()->classInitialized.connect(
        sigc::mem_fun(*Helper(), &EventHelper::OnNewClass));
  }
  if (RegisterIndex(cls) == 0xFFFFFFFFu) return ZEL_E_FAIL;
  if (!cls->m_AllBuilt) {
    // The chain from the class up to the root, then each class's own fields root first.
    XContainerClass* chain[32];
    uint32_t n = 0;
    for (ZelClass* c = cls; c && n < 32;) {
      auto* cc = dynamic_cast<XContainerClass*>(c);
      if (!cc) break;
      chain[n++] = cc;
      if (c->GetBaseClass() == c) break;
      c = c->GetBaseClass();
    }
    // Root first keeps a base field's index the same in every derived class. With two fields in
    // the base and three in the class, the base holds 0 and 1 and the class 2 to 4.
    while (n-- > 0)
      for (uint32_t i = 0; i < chain[n]->GetFieldCount(); ++i) cls->m_All.push_back(chain[n]->m_Own[i]);
    cls->m_AllBuilt = true;
  }
  return ZEL_OK;
}

XFieldDescriptor* XContainerClass::FindFieldByName(const char* name) {
  if (!name) return nullptr;
  // The table is filled once, from the flat list as it stands, so the first lookup must come after
  // Initialize. Positions are stored in 16 bits, which limits how many fields can be found by
  // name.
  if (!m_Names) {
    m_Names = new XStringHashTable(16);
    for (uint32_t n = 0; n < m_All.size(); ++n) m_Names->Insert(XString(m_All[n]->GetName()), static_cast<uint16_t>(n));
  }
  uint16_t n = 0;
  if (m_Names->Find(name, &n) < 0) return nullptr;
  return GetFieldDescriptor(n);
}

void XContainerClass::ReleaseDescriptors() {
  // The flat lists of derived classes point at these descriptors too and dangle from here on. A
  // second call finds nothing left to delete, which matters because both ShutdownUnit and the
  // destructor call this.
  for (XFieldDescriptor* d : m_Own) delete d;
  m_Own.clear();
  delete m_Names;
  m_Names = nullptr;
}

// ---- Index table --------------------------------------------------------------------------

XContainerClass* XContainerClass::GetClassFromId(uint32_t index) {
  auto& table = IndexTable();
  // Null stands for a free slot as well as for an index past the end.
  return index < table.size() ? table[index] : nullptr;
}

uint32_t XContainerClass::GetIndexTableSize() { return static_cast<uint32_t>(IndexTable().size()); }

uint64_t XContainerClass::GetIndexChanges() { return g_IndexChanges; }

ZelResult XContainerClass::FindIndexByClassId(const _ZELGUID& id, uint32_t* index) {
  auto& table = IndexTable();
  for (uint32_t i = 0; i < table.size(); ++i) {
    if (table[i] && table[i]->GetClassId() && *table[i]->GetClassId() == id) {
      if (index) *index = i;
      return ZEL_OK;
    }
  }
  return ZEL_E_FAIL;
}

ZelResult XContainerClass::AddBindingTable(const XContainerBindingEntry* entries) {
  if (!entries) return ZEL_E_POINTER;
  // Only the pointer is kept, so the entries must outlive their use here. Classes already
  // registered move to their bound index at once.
  BindingTables().push_back(entries);
  UpdateIndices();
  return ZEL_OK;
}

ZelResult XContainerClass::AddBindingTable(XComponentData* record) {
  if (!record) return ZEL_E_POINTER;
  return AddBindingTable(static_cast<const XContainerBindingEntry*>(record->data[0]));
}

uint32_t XContainerClass::RegisterIndex(XContainerClass* cls) {
  auto& table = IndexTable();
  for (uint32_t i = 0; i < table.size(); ++i)
    if (table[i] == cls) return cls->GetClassIndex();  // already holds a slot
  uint32_t slot = 0;
  while (slot < table.size() && table[slot]) ++slot;
  if (slot == table.size()) {
    if (slot >= kXContainerMaxClasses) return 0xFFFFFFFFu;
    table.push_back(nullptr);
  }
  table[slot] = cls;
  // The index is set before rearranging because UpdateIndices touches only classes that move; one
  // that stays in this slot would otherwise never receive it.
  cls->SetClassIndex(slot);
  ++g_IndexChanges;
  UpdateIndices();
  // Read back from the class, as the rearranging may have moved it away from slot.
  return cls->GetClassIndex();
}

void XContainerClass::UpdateIndices() {
  auto& table = IndexTable();
  const uint32_t n = static_cast<uint32_t>(table.size());
  std::vector<int64_t> target(n, -1);
  std::vector<bool> used(n, false);
  uint32_t size = n;
  bool changed = false;
  auto markUsed = [&](uint32_t p) {
    // A bound index may lie past the end: 5 in a table of three slots makes the new size 6, with
    // the gap left free.
    if (p >= used.size()) used.resize(p + 1, false);
    used[p] = true;
    if (p + 1 > size) size = p + 1;
  };
  for (uint32_t i = 0; i < n; ++i) {
    if (!table[i]) continue;
    const int64_t b = FindBinding(table[i]);
    if (b < 0) continue;
    target[i] = b;
    markUsed(static_cast<uint32_t>(b));
    if (b != i) changed = true;
  }
  // Unbound classes keep their slot unless a bound class claimed it; those displaced then take
  // the lowest free positions. Free slots need no position: the new table starts all free.
  for (uint32_t i = n; i-- > 0;) {
    if (target[i] >= 0 || !table[i]) continue;
    if (i < used.size() && used[i]) continue;
    target[i] = i;
    markUsed(i);
  }
  // With A, B, C in slots 0 to 2 and C bound to 0, B keeps 1 and the displaced A takes 2. When
  // several are displaced, the one from the highest slot chooses first.
  for (uint32_t i = n; i-- > 0;) {
    if (target[i] >= 0 || !table[i]) continue;
    uint32_t p = 0;
    while (p < used.size() && used[p]) ++p;
    target[i] = p;
    markUsed(p);
    changed = true;
  }
  if (!changed) {
    if (size > n) {
      table.resize(size, nullptr);
      ++g_IndexChanges;
    }
    return;
  }
  // The new order is built apart from the table, so classes that trade places do not overwrite
  // each other.
  std::vector<XContainerClass*> moved(size, nullptr);
  for (uint32_t i = 0; i < n; ++i)
    if (table[i]) moved[static_cast<size_t>(target[i])] = table[i];
  std::vector<XContainerClass*> old = table;
  table = moved;
  ++g_IndexChanges;
  for (uint32_t p = 0; p < size; ++p) {
    XContainerClass* was = p < old.size() ? old[p] : nullptr;
    if (table[p] && table[p] != was) SetIndex(table[p], p);
  }
  // Sent last, when table, class indices and instances agree again, so a listener can look up any
  // of them.
  GetContainerEvents()->indicesChanged.emit();
}

void XContainerClass::SetIndex(XContainerClass* cls, uint32_t index) {
  // The class keeps only the masked bits, so the new index is masked for the comparison. An equal
  // index leaves the instances untouched.
  if (cls->GetClassIndex() == (index & ZELCLASS_INDEX_MASK)) return;
  cls->SetClassIndex(index);
  ++g_IndexChanges;
  for (ZelIUnknown* o = cls->GetFirstInstance(); o; o = cls->GetNextInstance(o))
    static_cast<XContainer*>(o)->SetUserValue(static_cast<uint16_t>(index));
}

// ---- Events -------------------------------------------------------------------------------

XContainerEvents* GetContainerEvents() {
  static XContainerEvents events;
  return &events;
}

void XContainerClass::EventHelper::OnNewClass(ZelClass* cls) {
  // The index sent is the one held at this moment; a later rearrangement is announced through
  // indicesChanged instead.
  if (cls && cls->IsKindOf(XContainer::StaticClass())) GetContainerEvents()->classInitialized.emit(cls->GetClassIndex());
}

ZelResult XContainerClass::ShutdownUnit() {
  for (XContainerClass* c = g_FirstContainerClass; c; c = c->m_NextContainerClass) c->ReleaseDescriptors();
  // Swapping with an empty vector gives the memory back, whereas clear would keep the capacity.
  std::vector<XContainerClass*>().swap(IndexTable());
  ++g_IndexChanges;
  GetContainerEvents()->indicesChanged.clear();
  GetContainerEvents()->classInitialized.clear();
  return ZEL_OK;
}
