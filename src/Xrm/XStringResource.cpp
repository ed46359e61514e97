/*
 * Makes string resources and changes their text, running the hooks only when the new text differs
 * from the stored one.
 */
#include "Xrm/XStringResource.h"

#include "Xrm/XrmContainers.h"

XStringResource* XStringResource::Create() {
  ZelPtr<XStringResourceDetails> details = XrmMake<XStringResourceDetails>();
  return details ? new XStringResource(details.Get()) : nullptr;
}

ZelResult XStringResource::SetValue(const char* text) {
  if (Typed()->GetValue() == text) return ZEL_S_FALSE;
  Typed()->SetValue(XString(text));
  CallHooks();
  return ZEL_OK;
}
