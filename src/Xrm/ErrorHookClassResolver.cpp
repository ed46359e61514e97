/*
 * Looks classes up through Zelmo, by name or GUID, and reports each miss to the owning store
 * before returning null. Its lifetime follows its own reference count.
 */
#include "Xrm/ErrorHookClassResolver.h"

#include "Xrm/XDataResourceManager.h"

namespace {
constexpr uint32_t kUnknownClassLevel = 3;
}  // namespace

ZelResult ErrorHookClassResolver::QueryInterface(const _ZELGUID&, void** out) {
  if (out) *out = nullptr;
  return ZEL_E_NOTIMPL;
}

// The count starts at 0, so a holder must call AddRef first; an unmatched Release would wrap the
// count instead of deleting.
uint32_t ErrorHookClassResolver::Release() {
  const uint32_t left = --m_Count;
  if (left == 0) delete this;
  return left;
}

ZelClass* ErrorHookClassResolver::ResolveType(const char* name) {
  // A null name skips the lookup but is still reported as an unknown class.
  ZelClass* cls = name ? Zelmo::GetInstance()->FindClassByName(name) : nullptr;
  if (!cls && m_Owner) m_Owner->ReportLoadError(kUnknownClassLevel, "");
  return cls;
}

ZelClass* ErrorHookClassResolver::ResolveType(const _ZELGUID& id) {
  ZelClass* cls = Zelmo::GetInstance()->FindClassByGuid(id);
  if (!cls && m_Owner) m_Owner->ReportLoadError(kUnknownClassLevel, "");
  return cls;
}
