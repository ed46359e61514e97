// The action part of every action: what handlers receive. It keeps the action's class and the
// handler table in use (both set on each apply), the group whose core is being run, the action's
// own dispatch table and a flag word.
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

  // The handler at the container's class index (the default beyond the table) applied: how
  // handlers visit what lies below the container they were given.
  ZelResult CallHandler(XContainer* container);
  // The handler in use for a container class index (the default beyond the table).
  XActionHandler GetHandler(uint32_t classIndex) const;

  // The group whose core is being dispatched: group handlers set it before they dispatch the
  // core, core handlers read it. Never cleared by the framework.
  XContainer* GetCurrentGroup() const { return m_CurrentGroup; }
  void SetCurrentGroup(XContainer* group) { m_CurrentGroup = group; }

 protected:
  // The steps of Apply around the virtual PreApply and PostApply of the concrete action.
  void BeginApply(ZelClass* actionClass);

  ZelClass* m_ActionClass = nullptr;
  XContainer* m_CurrentGroup = nullptr;
  const XActionHandlerTable* m_Handlers = nullptr;
  ZelPtr<XActionDispatchTable> m_DispatchTable;
  uint32_t m_ActionFlags = 1;
};
