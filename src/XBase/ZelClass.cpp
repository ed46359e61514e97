#include "XBase/ZelClass.h"

#include <sigc++/signal.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "XBase/XActionRebuild.h"
#include "XBase/XBaseUnit.h"
#include "XBase/ZelClassManagerEvents.h"
#include "XBase/Zelmo.h"

namespace {
ZelClass* g_Pending = nullptr;      // queued, last queued first
ZelClass* g_Registered = nullptr;   // registered, not initialised
ZelClass* g_Initialized = nullptr;  // initialised, most recent first
// Queued classes that were already initialised (an object was created before the class was
// registered): they stay on the initialised list, whose link they cannot share with the queue.
std::vector<ZelClass*>& PendingInitialized() {
  static std::vector<ZelClass*> classes;
  return classes;
}
// Counts the changes of the registered and initialised lists, so that the name index knows
// when it no longer holds them.
uint64_t g_ListChanges = 0;
IZelmo* g_RegistryZelmo = nullptr;  // the registry's reference to the object manager
std::vector<IZelClassObserver*>& Observers() {
  static std::vector<IZelClassObserver*> observers;
  return observers;
}

// Removes cls from the singly linked list at head; true when it was there.
bool Unlink(ZelClass*& head, ZelClass* cls) {
  ZelClass* prev = nullptr;
  for (ZelClass* c = head; c; prev = c, c = c->GetNextClass()) {
    if (c != cls) continue;
    if (prev)
      prev->SetNextClassLink(c->GetNextClass());
    else
      head = c->GetNextClass();
    cls->SetNextClassLink(nullptr);
    ++g_ListChanges;
    return true;
  }
  return false;
}

bool Contains(ZelClass* head, const ZelClass* cls) {
  for (ZelClass* c = head; c; c = c->GetNextClass())
    if (c == cls) return true;
  return false;
}

void Push(ZelClass*& head, ZelClass* cls) {
  cls->SetNextClassLink(head);
  head = cls;
  ++g_ListChanges;
}

// The classes of the two lists by name, each name giving the first class of its list that
// bears it (as a walk of the list finds it); made again after the lists change, so that the
// loaders' look-ups by name do not compare the name with every class's.
class NameIndex {
 public:
  ZelClass* Find(bool initialized, const char* name) {
    std::lock_guard lock(m_Mutex);
    if (m_Changes != g_ListChanges || !m_Built) {
      Fill(m_Initialized, g_Initialized);
      Fill(m_Registered, g_Registered);
      m_Changes = g_ListChanges;
      m_Built = true;
    }
    const auto& map = initialized ? m_Initialized : m_Registered;
    const auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
  }

 private:
  using Map = std::unordered_map<std::string_view, ZelClass*>;
  static void Fill(Map& map, ZelClass* head) {
    map.clear();
    for (ZelClass* c = head; c; c = c->GetNextClass())
      if (const char* n = c->GetName()) map.emplace(n, c);
  }
  std::mutex m_Mutex;
  Map m_Initialized, m_Registered;
  uint64_t m_Changes = 0;
  bool m_Built = false;
};

// Never destroyed: classes are still looked up while the statics of other files go.
NameIndex& Names() {
  static NameIndex* names = new NameIndex;
  return *names;
}

const XBase::MemberRecord kClassOfClassesRecord = {
    "ZelClass", 0, sizeof(ZelClass), &CLSID_ZelClass, &g_XBaseUnit, 0, 0, 0, nullptr, nullptr};
}  // namespace

// The class object of class objects: its own base, no factory.
static ZelClass g_ClassOfClasses(&kClassOfClassesRecord, nullptr, nullptr, kZelCategoryClassKind,
                                 nullptr);

ZelClass* ZelGetClassOfClasses() { return &g_ClassOfClasses; }

ZelClass::ZelClass(const XBase::MemberRecord* record, ZelClass* base, ZelFactoryFn factory,
                   uint32_t category, ZelClassInitFn init, uint32_t marks)
    : m_Record(record),
      m_Base(base ? base : this),
      m_Factory(factory),
      m_Init(init),
      m_Flags((category & 0xF) << ZELCLASS_CATEGORY_SHIFT),
      m_Marks(marks) {}

ZelClass::~ZelClass() {
  // Static destruction at exit: leave the object manager and the class lists.
  if (GetClassId() && ZelIsInitialized() && IsRegistered()) Zelmo::GetInstance()->UnregisterClass(this);
  if (IsInitialized())
    Unlink(g_Initialized, this) || Unlink(g_Registered, this);
  else
    Unlink(g_Registered, this) || Unlink(g_Initialized, this);
  if (m_Pending && !Unlink(g_Pending, this)) {
    std::vector<ZelClass*>& late = PendingInitialized();
    late.erase(std::remove(late.begin(), late.end(), this), late.end());
  }
  SetNextClassLink(nullptr);
}

ZelResult ZelClass::QueryInterface(const _ZELGUID& iid, void** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  // Both publisher ids, and the base interface, answer the publisher table.
  if (iid == IID_ZelIUnknown || iid == IID_IXPublisher || iid == IID_IXCallbackPublisher) {
    *out = static_cast<IXCallbackPublisher*>(this);
    return ZEL_OK;
  }
  return ZEL_E_NOINTERFACE;
}

ZelClass* ZelClass::GetClass() { return &g_ClassOfClasses; }

ZelIUnknown* ZelClass::CreateInstance() {
  if (!IsInitialized()) ZelInitializeClass(this);  // errors ignored: the factory still runs
  return m_Factory ? m_Factory(this) : nullptr;
}

void ZelClass::AddInstance(ZelObjectBase* header) {
  header->m_Next = m_Instances;
  header->m_Prev = nullptr;
  if (m_Instances) m_Instances->m_Prev = header;
  m_Instances = header;
}

void ZelClass::RemoveInstance(ZelObjectBase* header) {
  if (header->m_Prev)
    header->m_Prev->m_Next = header->m_Next;
  else if (m_Instances == header)
    m_Instances = header->m_Next;
  if (header->m_Next) header->m_Next->m_Prev = header->m_Prev;
  header->m_Next = nullptr;
  header->m_Prev = nullptr;
}

ZelIUnknown* ZelClass::GetFirstInstance() const {
  return ZelObjectBase::ObjectFromHeader(m_Instances);
}

ZelIUnknown* ZelClass::GetNextInstance(ZelIUnknown* object) const {
  if (!object) return nullptr;
  auto* header = reinterpret_cast<ZelObjectBase*>(reinterpret_cast<char*>(object) + sizeof(void*));
  return ZelObjectBase::ObjectFromHeader(header->GetNextInstance());
}

bool ZelClass::IsKindOf(const ZelClass* cls) const {
  for (const ZelClass* c = this;; c = c->m_Base) {
    if (c == cls) return true;
    if (c->m_Base == c || !c->m_Base) return false;
  }
}

ZelIUnknown* ZelSingletonClass::CreateInstance() {
  IZelmo* mo = Zelmo::GetInstance();
  const _ZELGUID* id = GetClassId();
  if (id) {
    if (ZelIUnknown* existing = mo->FindService(*id)) return existing;
  }
  ZelIUnknown* obj = ZelClass::CreateInstance();
  if (obj && id) mo->RegisterService(*id, obj);
  return obj;
}

// ---- Registry -----------------------------------------------------------------------------

void ZelRegisterClass(ZelClass* cls) {
  if (!cls || cls->m_Pending || cls->IsRegistered()) return;
  cls->m_Pending = true;
  if (cls->IsInitialized())
    PendingInitialized().push_back(cls);
  else
    Push(g_Pending, cls);
}

ZelResult ZelRegisterPendingClasses() {
  std::vector<ZelClass*>& late = PendingInitialized();
  if (!g_Pending && late.empty()) return ZEL_OK;
  IZelmo* mo = Zelmo::GetInstance();
  if (!g_RegistryZelmo) {
    g_RegistryZelmo = mo;
    mo->AddRef();
  }
  for (ZelClass* c : late) {
    if (c->GetClassId()) mo->RegisterClass(c);
    c->m_Flags |= ZELCLASS_REGISTERED;
    c->m_Pending = false;
  }
  late.clear();
  if (!g_Pending) return ZEL_OK;
  ZelClass* last = nullptr;
  for (ZelClass* c = g_Pending; c; c = c->GetNextClass()) {
    if (c->GetClassId()) mo->RegisterClass(c);
    c->m_Flags |= ZELCLASS_REGISTERED;
    c->m_Pending = false;
    last = c;
  }
  // Splice the whole queue in front of the registered list.
  last->SetNextClassLink(g_Registered);
  g_Registered = g_Pending;
  ++g_ListChanges;
  g_Pending = nullptr;
  return ZEL_OK;
}

ZelResult ZelInitializeClass(ZelClass* cls) {
  if (!cls) return ZEL_E_POINTER;
  if (cls->IsInitialized()) return ZEL_OK;
  ZelClass* base = cls->GetBaseClass();
  if (base && base != cls) {
    ZelResult r = ZelInitializeClass(base);
    if (r < 0) return r;
  }
  // A failed earlier attempt left it on the initialised list already: don't link it twice.
  bool wasRegistered = Unlink(g_Registered, cls);
  if (wasRegistered || !Contains(g_Initialized, cls)) Push(g_Initialized, cls);
  if (cls->m_Init) {
    ZelResult r = cls->m_Init(cls);
    if (r < 0) return r;
  }
  cls->m_Flags |= ZELCLASS_INITIALIZED;
  // Copy: an observer may add or remove observers while it is told.
  std::vector<IZelClassObserver*> observers = Observers();
  for (IZelClassObserver* o : observers) o->OnClassInitialized(cls);
  if (XBase::ZelClassManagerEvents* ev = ZelGetClassManagerEvents()) ev->classInitialized.emit(cls);
  return ZEL_OK;
}

ZelResult ZelInitializeAllClasses() {
  // The action classes' handler tables are built once, at the end, and not again after each
  // class: rebuilding them all per class makes a start-up quadratic in the number of classes.
  const bool rebuild = ZelIsActionRebuildOn();
  if (rebuild) ZelSetActionRebuild(false);
  while (g_Registered) {
    ZelClass* head = g_Registered;
    ZelResult r = ZelInitializeClass(head);
    // A class whose init failed has moved to the initialised list all the same, so the loop
    // always makes progress; one found initialised already is moved over here.
    (void)r;
    if (g_Registered == head) {
      Unlink(g_Registered, head);
      if (!Contains(g_Initialized, head)) Push(g_Initialized, head);
    }
  }
  if (rebuild) ZelSetActionRebuild(true);
  return ZEL_OK;
}

ZelClass* ZelFindClassByName(const char* name, bool initializedOnly) {
  if (!name) return nullptr;
  if (ZelClass* c = Names().Find(true, name)) return c;
  if (initializedOnly) return nullptr;
  return Names().Find(false, name);
}

ZelResult ZelUnregisterAllClasses() {
  IZelmo* mo = g_RegistryZelmo;
  for (ZelClass** head : {&g_Initialized, &g_Registered}) {
    while (ZelClass* c = *head) {
      if (mo && c->GetClassId()) mo->UnregisterClass(c);
      *head = c->GetNextClass();
      c->SetNextClassLink(nullptr);
      ++g_ListChanges;
    }
  }
  if (XBase::ZelClassManagerEvents* ev = ZelGetClassManagerEvents()) ev->classInitialized.clear();
  g_RegistryZelmo = nullptr;
  if (mo) mo->Release();
  return ZEL_OK;
}

ZelClass* ZelGetInitializedClasses() { return g_Initialized; }
uint64_t ZelGetClassListChanges() { return g_ListChanges; }
ZelClass* ZelGetRegisteredClasses() { return g_Registered; }
ZelClass* ZelGetPendingClasses() { return g_Pending; }

ZelResult ZelAddClassObserver(IZelClassObserver* observer) {
  if (!observer) return ZEL_E_POINTER;
  observer->AddRef();
  Observers().push_back(observer);
  return ZEL_OK;
}

ZelResult ZelRemoveClassObserver(IZelClassObserver* observer) {
  auto& list = Observers();
  std::vector<IZelClassObserver*> removed;
  for (auto it = list.begin(); it != list.end();) {
    if (*it == observer) {
      removed.push_back(*it);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  for (IZelClassObserver* o : removed) o->Release();
  return ZEL_OK;
}

void ZelClearClassObservers() {
  std::vector<IZelClassObserver*> list;
  list.swap(Observers());
  for (IZelClassObserver* o : list) o->Release();
}

XBase::ZelClassManagerEvents* ZelGetClassManagerEvents() {
  static XBase::ZelClassManagerEvents events;
  return &events;
}
