// The action part of every action: what handlers receive. It keeps the action's class and the
// handler table in use (both set on each apply), the action's own dispatch table and a flag
// word.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XCtr/IXAction.h"

class XActionClass;
class XActionDispatchTable;

class XActionBase {
 public:
  // Flag word 1 and a new dispatch table of the action's own, which inherits from its class's.
  XActionBase();
  XActionBase(const XActionBase&) = delete;
  XActionBase& operator=(const XActionBase&) = delete;
  // Releases the dispatch table.
  virtual ~XActionBase();

  // The action's class object as an action class (null when it is some other kind).
  virtual XActionClass* GetActionClass() = 0;

  ZelClass* GetAppliedClass() const { return m_ActionClass; }
  const XActionHandlerTable* GetHandlersInUse() const { return m_Handlers; }
  // Takes the handler table in use from the dispatch table again.
  void RefreshHandlerTable();
  uint32_t GetActionFlags() const { return m_ActionFlags; }

 protected:
  // The steps of Apply around the virtual PreApply and PostApply of the concrete action.
  void BeginApply(ZelClass* actionClass);
  // The handler at the container's class index (the default beyond the table) applied.
  ZelResult CallHandler(XContainer* container);

  ZelClass* m_ActionClass = nullptr;
  uintptr_t m_Word = 0;  // kept for the concrete actions
  const XActionHandlerTable* m_Handlers = nullptr;
  ZelPtr<XActionDispatchTable> m_DispatchTable;
  uint32_t m_ActionFlags = 1;
};
