/*
 * Gives each action its own dispatch table and turns a container's class index into a handler
 * call. BeginApply comes before the lookup, which reads the table pointer cached there.
 */
#include "XCtr/XActionBase.h"

#include "XCtr/XActionDispatchTable.h"
#include "XCtr/XContainer.h"

ZelResult XActionDefaultHandler(XActionBase*, XContainer*) { return ZEL_OK; }

XActionBase::XActionBase() {
  ZelIUnknown* obj = XActionDispatchTable::StaticClass()->CreateInstance();
  // Casting null yields null, so when creation fails the action has no table and every lookup
  // gives the default handler.
  auto* table = static_cast<XActionDispatchTable*>(static_cast<IXActionDispatchTable*>(obj));
  m_DispatchTable = table;  // the one reference
  if (table) table->SetOwnerAction(this);
}

XActionBase::~XActionBase() {
  // Whoever else still holds the table must not reach back into this action.
  if (m_DispatchTable) m_DispatchTable->SetOwnerAction(nullptr);
  m_DispatchTable.Reset();
}

void XActionBase::RefreshHandlerTable() {
  m_Handlers = m_DispatchTable ? m_DispatchTable->GetHandlerTable() : nullptr;
}

void XActionBase::BeginApply(ZelClass* actionClass) {
  m_ActionClass = actionClass;
  RefreshHandlerTable();
}

XActionHandler XActionBase::GetHandler(uint32_t classIndex) const {
  XActionHandler handler = nullptr;
  // Entries can be null as well as absent; both end in the default, so callers never test the
  // result.
  if (m_Handlers && classIndex < m_Handlers->size()) handler = (*m_Handlers)[classIndex];
  return handler ? handler : &XActionDefaultHandler;
}

ZelResult XActionBase::CallHandler(XContainer* container) {
  return GetHandler(container->GetUserValue())(this, container);
}
