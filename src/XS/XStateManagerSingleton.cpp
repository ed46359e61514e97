/*
 * Hands out state slots to attribute classes and owns the default object of each slot. Create
 * first subscribes to class events, then catches up on classes initialised earlier; both routes
 * end in AssignSlot, which fills the slot table, makes the default and tells the live managers.
 * The table maps class indices to slots and can be rebuilt, while a slot number, once given, stays
 * put until Destroy. Destroy detaches the managers from the defaults before it releases them.
 */
#include "XS/XStateManagerSingleton.h"

#include <sigc++/functors/mem_fun.h>

#include <new>

#include "XBase/XLog.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XContainerEvents.h"
#include "XS/XAttribute.h"
#include "XS/XResourceManager.h"
#include "XS/XStateManager.h"
#include "XS/XTextureStage.h"

namespace {
XStateManagerSingleton* g_Current = nullptr;
// Container class index -> slot; process-wide so that factories read it without the singleton.
uint8_t g_SlotTable[kXContainerMaxClasses] = {};
// Starts at 1 because 0 in the table means no slot.
uint32_t g_SlotCount = 1;  // the highest slot + 1

// XAttribute itself is left out, so a plain XAttribute has slot 0 and is applied without being
// recorded.
bool IsAttributeClass(const ZelClass* cls) {
  return cls && cls->GetCategory() == kZelCategoryAttribute && cls != XAttribute::StaticClass() &&
         cls->IsKindOf(XAttribute::StaticClass());
}
}  // namespace

ZEL_BEGIN_INTERFACE_MAP(XStateManagerSingleton)
ZEL_INTERFACE_ENTRY(IZelClassObserver)
ZEL_END_INTERFACE_MAP()

ZelResult XStateManagerSingleton::Create() {
  if (g_Current) return ZEL_OK;
  void* mem = ZelAlloc(sizeof(XStateManagerSingleton));
  g_Current = new (mem) XStateManagerSingleton();
  XStateManagerSingleton* s = g_Current;
  // Entry 0 is filled in both lists, so that a slot number can be used directly as an index.
  s->m_Defaults.resize(1);
  s->m_DefaultList.assign(1, nullptr);
  ZelAddClassObserver(s);
  XContainerEvents* events = GetContainerEvents();
  s->m_ClassAdded = events->classInitialized.connect(sigc::mem_fun(*s, &XStateManagerSingleton::AssignSlot));
  s->m_Renumbered = events->indicesChanged.connect(sigc::mem_fun(*s, &XStateManagerSingleton::RebuildSlots));
  // Classes initialised before the singleton existed, oldest first.
  std::vector<ZelClass*> initialised;
  // Inserting at the front reverses the class list, which runs newest first. The copy is finished
  // before the loop below creates default objects.
  for (ZelClass* c = ZelGetInitializedClasses(); c; c = c->GetNextClass())
    initialised.insert(initialised.begin(), c);
  for (ZelClass* c : initialised) {
    if (c == XTextureStage::StaticClass()) s->MakeDefaultStage();
    // A class that already came in through the signal is harmless here, because AssignSlot keeps
    // an existing slot.
    if (IsAttributeClass(c)) s->AssignSlot(c->GetClassIndex());
  }
  return ZEL_OK;
}

ZelResult XStateManagerSingleton::Destroy() {
  XStateManagerSingleton* s = g_Current;
  if (!s) return ZEL_OK;
  ZelRemoveClassObserver(s);
  s->m_ClassAdded.disconnect();
  s->m_Renumbered.disconnect();
  // Cleared before the managers are visited: SetDefaults asks for the current singleton and must
  // find none, so that it falls back to a single null entry.
  g_Current = nullptr;
  // Managers that outlive the singleton keep no pointer to the defaults about to go.
  for (XStateManager* m = XStateManager::GetFirstLive(); m; m = m->GetNextLive()) {
    // An empty list also lets go of the attributes the manager held from a draw action.
    m->SetDefaults(nullptr, 0);
    m->ForgetAll();
    m->ResetTextureUnits(nullptr);
  }
  // Create built the object with placement new on ZelAlloc memory, so the destructor is called by
  // hand and the memory goes back through ZelFree.
  s->~XStateManagerSingleton();
  ZelFree(s);
  // The table and the count outlive the object, so they are reset for a later Create to start
  // again at slot 1.
  for (uint8_t& slot : g_SlotTable) slot = 0;
  g_SlotCount = 1;
  return ZEL_OK;
}

XStateManagerSingleton* XStateManagerSingleton::GetCurrent() { return g_Current; }

uint16_t XStateManagerSingleton::GetSlot(uint32_t classIndex) {
  return classIndex < kXContainerMaxClasses ? g_SlotTable[classIndex] : 0;
}

uint32_t XStateManagerSingleton::GetSlotCount() { return g_SlotCount; }

// The defaults and the stage go with their members.
XStateManagerSingleton::~XStateManagerSingleton() = default;

XAttribute* XStateManagerSingleton::GetDefault(uint32_t slot) const {
  return slot < m_DefaultList.size() ? m_DefaultList[slot] : nullptr;
}

void XStateManagerSingleton::AssignSlot(uint32_t classIndex) {
  XContainerClass* cls = XContainerClass::GetClassFromId(classIndex);
  if (!IsAttributeClass(cls) || classIndex >= kXContainerMaxClasses) return;
  // A class that has a slot already (registered again, or met before its signal) keeps it.
  for (uint32_t s = 1; s < m_DefaultList.size(); ++s) {
    // The comparison is by the default's class, not by index, so a class that returns under
    // another index gets its old slot back.
    if (m_DefaultList[s] && m_DefaultList[s]->GetClass() == cls) {
      g_SlotTable[classIndex] = static_cast<uint8_t>(s);
      return;
    }
  }
  const uint32_t slot = g_SlotCount;
  // Slot 63 is the last one given. A class refused here keeps 0 in the table, and ApplyAttributes
  // then dispatches its attributes every time.
  if (slot >= kMaxSlots) {
    ZelLogPrint(kZelLogEngine, kZelLogError,
                "StateManager: no state slot left for attribute class %s; its attributes are applied "
                "unrecorded\n",
                cls->GetName() ? cls->GetName() : "(unnamed)");
    return;
  }
  // The slot first: the default made next takes it from the table.
  g_SlotTable[classIndex] = static_cast<uint8_t>(slot);
  g_SlotCount = slot + 1;
  ZelIUnknown* made = cls->CreateInstance();
  XAttribute* attribute = made ? static_cast<XAttribute*>(static_cast<XContainer*>(made)) : nullptr;
  // Takes a reference before the attribute is passed on; m_Defaults then shares the ownership, and
  // m_DefaultList only mirrors the pointer.
  ZelPtr<XAttribute> held(attribute);
  if (attribute) attribute->SetShared(true);
  m_Defaults.resize(slot + 1);
  m_Defaults[slot] = held;
  m_DefaultList.resize(slot + 1, nullptr);
  m_DefaultList[slot] = attribute;
  // Managers store plain pointers, so they are told only after m_Defaults holds its reference.
  for (XStateManager* m = XStateManager::GetFirstLive(); m; m = m->GetNextLive()) m->AddSlot(slot, attribute);
  if (attribute) {
    if (XResourceManager* resources = XResourceManager::GetService())
      (void)resources->ShareAttribute(attribute);
  }
}

void XStateManagerSingleton::RebuildSlots() {
  // All entries are wiped first, since an old index may now belong to another class. If the class
  // of slot 3 moves from index 20 to 25, entry 25 becomes 3, and the managers' arrays stay valid
  // because the slot itself is unchanged.
  for (uint8_t& slot : g_SlotTable) slot = 0;
  for (uint32_t s = 1; s < m_DefaultList.size(); ++s) {
    XAttribute* d = m_DefaultList[s];
    if (!d) continue;
    const uint32_t index = d->GetClass()->GetClassIndex();
    if (index < kXContainerMaxClasses) g_SlotTable[index] = static_cast<uint8_t>(s);
  }
}

void XStateManagerSingleton::OnClassInitialized(ZelClass* cls) {
  // Covers XTextureStage being initialised after Create; the loop in Create covers the opposite
  // order. Attribute classes come in through the classInitialized signal instead.
  if (cls == XTextureStage::StaticClass()) MakeDefaultStage();
}

void XStateManagerSingleton::OnClassRemoved(ZelClass* cls) {
  if (!IsAttributeClass(cls)) return;
  const uint32_t index = cls->GetClassIndex();
  if (index < kXContainerMaxClasses) g_SlotTable[index] = 0;
}

void XStateManagerSingleton::MakeDefaultStage() {
  ZelIUnknown* made = XTextureStage::StaticClass()->CreateInstance();
  m_DefaultStage = made ? static_cast<XTextureStage*>(static_cast<XContainer*>(made)) : nullptr;
  // A former default stage is released by the assignment above, so each manager is given the new
  // pointer at once and its record of applied stages is dropped.
  for (XStateManager* m = XStateManager::GetFirstLive(); m; m = m->GetNextLive())
    m->ResetTextureUnits(m_DefaultStage.Get());
}
