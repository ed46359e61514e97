/*
 * Stores a private copy of a string table and hands out its strings by index. A new table is first
 * compared with the stored one, by pointer and then by contents, so that equal tables cause
 * neither a copy nor a hook run. The compare action is shared: the first live resource makes it
 * and the last one releases it.
 */
#include "Xrm/XStringTableResource.h"

#include "XBase/Zelmo.h"
#include "XS/XCompareGraphsAction.h"
#include "XS/XSIds.h"
#include "Xrm/XrmContainers.h"

uint32_t XStringTableResource::s_Live = 0;
XCompareGraphsAction* XStringTableResource::s_Compare = nullptr;

XStringTableResource* XStringTableResource::Create() {
  ZelPtr<XContainerResourceDetails> details = XrmMake<XContainerResourceDetails>();
  return details ? new XStringTableResource(details.Get()) : nullptr;
}

XStringTableResource::XStringTableResource(XContainerResourceDetails* details) : XDataResourceDescriptor(details) {
  // The count rises even when the action cannot be made; it is then not retried until the count
  // has returned to 0.
  if (s_Live++ != 0) return;
  if (ZelIUnknown* made = ZelCreateInstance(CLSID_XCompareGraphsAction)) {
    s_Compare = static_cast<XCompareGraphsAction*>(static_cast<IXCompareGraphsAction*>(made));
    s_Compare->AddRef();
    // Tables hold no references: only their own fields are compared.
    s_Compare->SetMode(1);
  }
}

XStringTableResource::~XStringTableResource() {
  if (--s_Live != 0 || !s_Compare) return;
  s_Compare->Release();
  s_Compare = nullptr;
}

XStringTable* XStringTableResource::GetValue() const { return XrmAs<XStringTable>(Typed()->GetValue()); }

bool XStringTableResource::SameContents(XStringTable* stored, XStringTable* given) {
  // Without the action two different table objects count as different, so SetValue stores a copy.
  if (!s_Compare) return false;
  s_Compare->SetReference(given);
  const ZelResult r = s_Compare->Apply(stored, nullptr, nullptr);
  // The shared action must not keep pointing at the caller's table after the compare.
  s_Compare->SetReference(nullptr);
  return r == ZEL_OK;
}

ZelResult XStringTableResource::SetValue(XStringTable* table) {
  XStringTable* stored = GetValue();
  if (stored == table) return ZEL_S_FALSE;
  if (!table) {
    Typed()->SetValue(nullptr);
    return CallHooks();
  }
  if (stored && SameContents(stored, table)) return ZEL_S_FALSE;
  ZelPtr<XContainer> copy(table->Clone());
  // A failed clone leaves the stored table in place and runs no hooks.
  if (!copy) return ZEL_E_FAIL;
  Typed()->SetValue(copy.Get());
  return CallHooks();
}

ZelResult XStringTableResource::GetTableString(uint32_t index, const uint16_t** text, uint32_t* length) const {
  XStringTable* table = GetValue();
  const uint16_t* units = nullptr;
  uint32_t n = 0;
  if (!table || !table->GetString(index, &units, &n)) return ZEL_E_FAIL;
  if (text) *text = units;
  if (length) *length = n;
  return ZEL_OK;
}
