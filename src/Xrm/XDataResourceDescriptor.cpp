/*
 * Holds what every typed resource shares: the reference count, the section number, and a singly
 * linked list of hooks, while name and flags pass straight through to the details container. The
 * count starts at 0, so a new resource needs a holder such as a ZelPtr before anything releases
 * it. Hook records are linked here but not owned, so they are cut loose before the resource dies.
 */
#include "Xrm/XDataResourceDescriptor.h"

#include "Xrm/UpdateHookInfo.h"

namespace {
// Indexed by Type, so the order must match that enum: 3 gives "Vector", 7 gives "Color", and kNone
// (8) lies just past the end.
constexpr const char* kTypeNames[] = {"Int32",  "Uint32",    "Float32",     "Vector",
                                      "String", "Container", "StringTable", "Color"};
}  // namespace

XDataResourceDescriptor::XDataResourceDescriptor(XResourceDetails* details) : m_Details(details) {}

XDataResourceDescriptor::~XDataResourceDescriptor() {
  SetHookSlots(UpdateHookInfo::kNoSlot);
  m_Details.Reset();
  m_Section = kNoSection;
}

ZelResult XDataResourceDescriptor::QueryInterface(const _ZELGUID&, void** out) {
  if (out) *out = nullptr;
  return ZEL_E_FAIL;
}

uint32_t XDataResourceDescriptor::Release() {
  const uint32_t left = --m_Count;
  if (left == 0) OnFinalRelease();
  return left;
}

void XDataResourceDescriptor::OnFinalRelease() { delete this; }

const char* XDataResourceDescriptor::GetResourceTypeName() const {
  const uint32_t type = GetResourceType();
  return type < kNone ? kTypeNames[type] : "";
}

ZelResult XDataResourceDescriptor::SetName(const char* name) {
  m_Details->SetName(XString(name));
  return ZEL_OK;
}

ZelResult XDataResourceDescriptor::SetSection(uint8_t section) {
  m_Section = section;
  return ZEL_OK;
}

ZelResult XDataResourceDescriptor::SetFlags(uint32_t flags) {
  m_Details->SetFlags(flags);
  return ZEL_OK;
}

ZelResult XDataResourceDescriptor::AddHook(UpdateHookInfo* hook) {
  if (!hook) return ZEL_E_POINTER;
  hook->m_Next = nullptr;
  // Walking the addresses of the links makes an empty list no special case: with no hooks, link is
  // still &m_Hooks and the hook becomes the first.
  UpdateHookInfo** link = &m_Hooks;
  while (*link) link = &(*link)->m_Next;
  *link = hook;
  return ZEL_OK;
}

ZelResult XDataResourceDescriptor::RemoveHook(UpdateHookInfo* hook) {
  for (UpdateHookInfo** link = &m_Hooks; *link; link = &(*link)->m_Next) {
    if (*link != hook) continue;
    *link = hook->m_Next;
    hook->m_Next = nullptr;
    return ZEL_OK;
  }
  return ZEL_E_FAIL;
}

ZelResult XDataResourceDescriptor::CallHooks() {
  ZelResult result = ZEL_OK;
  for (UpdateHookInfo* hook = m_Hooks; hook;) {
    // A callback may let go of its own hook, which unlinks it.
    UpdateHookInfo* next = hook->m_Next;
    if (hook->IsEnabled() && hook->m_Callback) {
      const ZelResult r = hook->m_Callback(this, hook->m_UserData);
      // A failing callback does not stop the ones after it. Results 0, -5, 1 give -5, as positive
      // codes are dropped.
      if (r < 0) result = r;
    }
    hook = next;
  }
  return result;
}

void XDataResourceDescriptor::SetHookSlots(uint16_t slot) {
  for (UpdateHookInfo* hook = m_Hooks; hook; hook = hook->m_Next) hook->m_Slot = slot;
  // Hooks of a resource the store let go of are no longer its: a later resource in the same
  // slot must not find them, nor this one call them.
  if (slot == UpdateHookInfo::kNoSlot) {
    for (UpdateHookInfo* hook = m_Hooks; hook;) {
      UpdateHookInfo* next = hook->m_Next;
      hook->m_Next = nullptr;
      hook = next;
    }
    m_Hooks = nullptr;
  }
}
