/*
 * Sorts the field mismatches met during a load into ones to ignore and ones to report to the
 * owning store. The handlers return ZEL_OK even after a report, so a mismatch shows only through
 * ReportLoadError.
 */
#include "Xrm/ErrorHookFieldResolver.h"

#include <cstring>

#include "Xrm/XDataResourceManager.h"

namespace {
constexpr uint32_t kMissingFieldLevel = 4;
constexpr uint32_t kUnknownFieldLevel = 5;

// The match is exact and case-sensitive, and a null field matches nothing, so a null name is
// reported rather than ignored.
bool Is(const char* field, const char* name) { return field && std::strcmp(field, name) == 0; }
}  // namespace

ZelResult ErrorHookFieldResolver::RecordInstance(uint32_t, IXSerializable*) { return ZEL_OK; }
ZelResult ErrorHookFieldResolver::RecordReference(IXSerializable*) { return ZEL_OK; }

ZelResult ErrorHookFieldResolver::HandleMissingFieldEvent(IXSerializable*, const char* field) {
  if (Is(field, "InternalFlags") || Is(field, "UserFlags") || Is(field, "DxFieldCount")) return ZEL_OK;
  if (m_Owner) m_Owner->ReportLoadError(kMissingFieldLevel, "");
  return ZEL_OK;
}

ZelResult ErrorHookFieldResolver::HandleUnknownFieldEvent(IXSerializable*, const char* field, const char*) {
  if (Is(field, "id")) return ZEL_OK;
  if (m_Owner) m_Owner->ReportLoadError(kUnknownFieldLevel, "");
  return ZEL_OK;
}
