/*
 * Keeps the reference count in the low 31 bits of a word whose top bit is the enabled switch; the
 * release that takes the count from one to zero also hands the record back to its owner.
 */
#include "Xrm/UpdateHookInfo.h"

#include "Xrm/XDataResourceManager.h"

namespace {
constexpr uint32_t kCountMask = 0x7FFFFFFFu;
}  // namespace

ZelResult UpdateHookInfo::QueryInterface(const _ZELGUID&, void** out) {
  if (out) *out = nullptr;
  return ZEL_E_FAIL;
}

uint32_t UpdateHookInfo::AddRef() {
  const uint32_t count = ((m_State & kCountMask) + 1) & kCountMask;
  m_State = (m_State & kEnabled) | count;
  return count;
}

uint32_t UpdateHookInfo::Release() {
  const uint32_t count = m_State & kCountMask;
  if (count == 0) return 0;  // a pooled record holds no reference to give back
  m_State = (m_State & kEnabled) | (count - 1);
  // The local count still gives the right answer after Unhook has cleared the record.
  if (count == 1) Unhook();
  return count - 1;
}

void UpdateHookInfo::Unhook() {
  if (m_Owner) m_Owner->ReturnHook(this);
}
