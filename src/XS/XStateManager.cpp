/*
 * Keeps a draw action's render state and sends an attribute or stage to the action's handlers only
 * when the record says it is needed. Defaults and applied attributes sit in two arrays indexed by
 * slot, which must stay equally long; texture stages use a second such pair indexed by unit. Slot
 * 0 means no slot, so the loops over slots start at 1. Live managers form a linked list through
 * which the singleton pushes new slots and default stages into each of them.
 */
#include "XS/XStateManager.h"

#include "XCtr/XActionBase.h"
#include "XS/XAttribute.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XS/XStateManagerSingleton.h"
#include "XS/XTextureStage.h"

ZEL_CLASS_RECORD(XStateManager, "XStateManager", CLSID_XStateManager, &g_XSUnit, 0);
ZelClass XStateManager::s_Class(&s_XStateManager_Record, nullptr, &ZelFactory<XStateManager>,
                                kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XStateManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
XStateManager* g_FirstLive = nullptr;

// The touched slots of one ApplyAttributes run.
static_assert(XStateManagerSingleton::kMaxSlots <= 64, "the touched mask holds one bit per slot");
}  // namespace

XStateManager::XStateManager() {
  // Pushed in front, so the list runs from newest to oldest.
  m_NextLive = g_FirstLive;
  g_FirstLive = this;
  TakeSingletonDefaults();
  SetTextureUnitCount(1);
}

XStateManager::~XStateManager() {
  // Walks the links themselves rather than the managers, so the head and a middle entry are
  // unlinked the same way. A manager left in the list would be called by the singleton after its
  // death.
  for (XStateManager** p = &g_FirstLive; *p; p = &(*p)->m_NextLive) {
    if (*p == this) {
      *p = m_NextLive;
      break;
    }
  }
}

XStateManager* XStateManager::GetFirstLive() { return g_FirstLive; }

uint16_t XStateManager::GetSlot(uint32_t classIndex) { return XStateManagerSingleton::GetSlot(classIndex); }

void XStateManager::TakeSingletonDefaults() {
  XStateManagerSingleton* s = XStateManagerSingleton::GetCurrent();
  if (s) {
    m_Defaults = s->GetDefaults();
  } else {
    // Without a singleton the single null entry stands for slot 0, and the loops that start at
    // slot 1 find nothing to apply.
    m_Defaults.assign(1, nullptr);
  }
  m_Applied.assign(m_Defaults.size(), nullptr);
}

void XStateManager::Attach(XActionBase* owner) {
  m_Owner = owner;
  // Handlers work from the table in use: take it now, before the owner's first run.
  if (m_Owner) m_Owner->RefreshHandlerTable();
  TakeSingletonDefaults();
  SetTextureUnitCount(1);
}

void XStateManager::SetTextureUnitCount(uint32_t n) {
  // Zero is raised to one, so unit 0 exists after this call.
  if (n == 0) n = 1;
  XStateManagerSingleton* s = XStateManagerSingleton::GetCurrent();
  m_DefaultStages.assign(n, s ? s->GetDefaultStage() : nullptr);
  m_AppliedStages.assign(n, nullptr);
}

void XStateManager::ResetTextureUnits(XTextureStage* defaultStage) {
  m_DefaultStages.assign(1, defaultStage);
  m_AppliedStages.assign(1, nullptr);
}

void XStateManager::AddSlot(uint32_t slot, XAttribute* defaultAttribute) {
  // Both arrays grow together, because ApplyAttributes and ApplyDefaults use one index for the
  // two. Slots skipped by the growth stay null.
  if (slot >= m_Defaults.size()) {
    m_Defaults.resize(slot + 1, nullptr);
    m_Applied.resize(slot + 1, nullptr);
  }
  m_Defaults[slot] = defaultAttribute;
  // Whatever was recorded here no longer counts, so the new default is dispatched at the next run
  // that leaves the slot untouched.
  m_Applied[slot] = nullptr;
}

void XStateManager::SetDefaults(XAttribute* const* list, uint32_t count) {
  XStateManagerSingleton* s = XStateManagerSingleton::GetCurrent();
  // Works on a copy that starts again from the singleton's defaults, so overrides from an earlier
  // call do not linger. If two listed attributes share a slot, the later one wins.
  std::vector<XAttribute*> defaults = s ? s->GetDefaults() : std::vector<XAttribute*>(1, nullptr);
  for (uint32_t i = 0; list && i < count; ++i) {
    XAttribute* a = list[i];
    if (!a) continue;
    const uint32_t slot = a->GetStateSlot();
    if (slot != 0 && slot < defaults.size()) defaults[slot] = a;
  }
  std::vector<ZelPtr<XAttribute>> given(list, list + (list ? count : 0));
  m_Defaults = std::move(defaults);
  m_Given = std::move(given);  // only now: the old ones may be what the new list replaced
  // The record is kept, not cleared: a slot whose default has just changed differs from its record
  // and is dispatched when next needed.
  m_Applied.resize(m_Defaults.size(), nullptr);
}

XAttribute* const* XStateManager::GetDefaults(uint32_t* count) const {
  if (count) *count = static_cast<uint32_t>(m_Defaults.size());
  return m_Defaults.data();
}

ZelResult XStateManager::Dispatch(XContainer* object) {
  // Without an owner or an object nothing is called and the result counts as success.
  return m_Owner && object ? m_Owner->CallHandler(object) : ZEL_OK;
}

// Works in two passes: the list first, then the defaults for slots the list left alone. Say slots
// 1 to 3 hold D1, B and C, and the list is just A for slot 2. A is dispatched and touched becomes
// binary 100; slot 1 already holds its default, and slot 3 gets D3.
ZelResult XStateManager::ApplyAttributes(XContainer* const* list, uint32_t count) {
  uint64_t touched = 0;
  const uint32_t slots = static_cast<uint32_t>(m_Applied.size());
  for (uint32_t i = 0; i < count; ++i) {
    XContainer* object = list[i];
    // A hidden attribute does not mark its slot, so the slot falls back to its default unless
    // another entry fills it.
    if (!object || (object->GetFlagWord() & kXSHiddenFlag)) continue;
    // The slot of the object's class: 0 for attributes of classes without one, and for
    // anything that is not an attribute at all.
    const uint32_t slot = GetSlot(object->GetUserValue());
    if (slot == 0 || slot >= slots) {
      // Not recorded: an attribute without a slot is applied every time; other objects never.
      if (object->GetClass()->IsKindOf(XAttribute::StaticClass())) {
        object->SetChanged(false);
        (void)Dispatch(object);
      }
      continue;
    }
    auto* attribute = static_cast<XAttribute*>(object);
    const uint64_t bit = uint64_t{1} << slot;
    // Already current, yet the slot must still be marked, or the second pass would replace the
    // attribute with the default.
    if (m_Applied[slot] == attribute && !attribute->IsChanged()) {
      touched |= bit;
      continue;
    }
    // Cleared before the handler runs, so a change the handler itself marks survives to the next
    // run.
    attribute->SetChanged(false);
    (void)Dispatch(attribute);
    // Two attributes of one slot in the same list are both dispatched on each run, since each
    // finds the other recorded; the last one stays in force.
    m_Applied[slot] = attribute;
    touched |= bit;
  }
  for (uint32_t slot = 1; slot < slots; ++slot) {
    if (touched & (uint64_t{1} << slot)) continue;
    XAttribute* d = m_Defaults[slot];
    if (!d || (m_Applied[slot] == d && !d->IsChanged())) continue;
    d->SetChanged(false);
    (void)Dispatch(d);
    m_Applied[slot] = d;
  }
  return ZEL_OK;
}

ZelResult XStateManager::ApplyDefaults() {
  for (uint32_t slot = 1; slot < m_Defaults.size(); ++slot) {
    XAttribute* d = m_Defaults[slot];
    // The changed bit is neither tested nor cleared here, unlike in ApplyDefault.
    if (!d || m_Applied[slot] == d) continue;
    const ZelResult r = Dispatch(d);
    // Recorded before the result is looked at, so a default whose handler failed is not sent again
    // by the next call.
    m_Applied[slot] = d;
    if (r < 0) return r;
  }
  return ZEL_OK;
}

ZelResult XStateManager::ApplyDefault(const ZelClass* attributeClass) {
  if (!attributeClass) return ZEL_OK;
  const uint32_t slot = GetSlot(attributeClass->GetClassIndex());
  if (slot == 0 || slot >= m_Defaults.size()) return ZEL_OK;
  XAttribute* d = m_Defaults[slot];
  if (!d || (m_Applied[slot] == d && !d->IsChanged())) return ZEL_OK;
  d->SetChanged(false);
  // Recorded before the dispatch, so a Forget called from the handler stays in effect.
  m_Applied[slot] = d;
  return Dispatch(d);
}

ZelResult XStateManager::ForceApplyDefaults() {
  for (uint32_t slot = 1; slot < m_Defaults.size(); ++slot) {
    if (XAttribute* d = m_Defaults[slot]) {
      // The record stays as it was, so later calls still compare with the attributes noted before
      // this run.
      const ZelResult r = Dispatch(d);
      if (r < 0) return r;
    }
  }
  return ZEL_OK;
}

void XStateManager::Forget(const ZelClass* attributeClass) {
  if (!attributeClass) return;
  const uint32_t slot = GetSlot(attributeClass->GetClassIndex());
  if (slot != 0 && slot < m_Applied.size()) m_Applied[slot] = nullptr;
}

void XStateManager::ForgetAll() {
  // Only attribute slots are cleared; the texture stages keep their record.
  for (XAttribute*& a : m_Applied) a = nullptr;
}

ZelResult XStateManager::SetTextureStage(uint32_t unit, XTextureStage* stage) {
  if (unit >= m_AppliedStages.size()) return ZEL_E_INVALIDARG;
  if (m_AppliedStages[unit] == stage) return ZEL_OK;
  // The stage is recorded whatever the handler returns. Repeating the call then returns 0 without
  // a dispatch until ForgetTextureStage clears the unit.
  m_AppliedStages[unit] = stage;
  return Dispatch(stage);
}

ZelResult XStateManager::ResetTextureStage(uint32_t unit) {
  if (unit >= m_DefaultStages.size()) return ZEL_E_INVALIDARG;
  return SetTextureStage(unit, m_DefaultStages[unit]);
}

void XStateManager::ForgetTextureStage(uint32_t unit) {
  if (unit < m_AppliedStages.size()) m_AppliedStages[unit] = nullptr;
}
