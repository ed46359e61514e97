// The interfaces of actions and of their dispatch tables. An action applies code chosen by the
// container's class: one handler per container class index, looked up in a handler table.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelUnknown.h"
#include "XCtr/XCtrIds.h"

class XActionBase;
class XActionDispatchTable;
class XContainer;

// A handler receives the action part of the action being applied and the container.
using XActionHandler = ZelResult (*)(XActionBase* action, XContainer* container);
// One handler per container class index.
using XActionHandlerTable = std::vector<XActionHandler>;

// Does nothing and answers 0: what every container class gets until something is bound.
ZelResult XActionDefaultHandler(XActionBase* action, XContainer* container);

class IXAction : public IXTypedObject {
 public:
  // Runs the handler of the container's class between PreApply and PostApply; a negative
  // PreApply result is returned without calling the handler. a and b are passed through for
  // the concrete actions.
  virtual ZelResult Apply(XContainer* container, void* a, void* b) = 0;
  virtual ZelResult PreApply(XContainer* container) = 0;
  virtual ZelResult PostApply(XContainer* container) = 0;
  // Bit numbers are taken modulo 32.
  virtual ZelResult SetFlag(uint32_t bit, bool on) = 0;
  virtual uint32_t TestFlag(uint32_t bit) = 0;
  // The action's own table (no reference added).
  virtual XActionDispatchTable* GetDispatchTable() = 0;
};

class IXActionDispatchTable : public IXTypedObject {
 public:
  // Binds handler to a container class (initialised first, so that it has an index).
  virtual ZelResult AddBinding(ZelClass* containerClass, XActionHandler handler, uint32_t mode) = 0;
  // Removes the first binding of that class and handler; 0x80000008 when there is none.
  virtual ZelResult RemoveBinding(ZelClass* containerClass, XActionHandler handler) = 0;
  // The table this one inherits from (a reference is held), or null.
  virtual ZelResult SetParent(XActionDispatchTable* parent) = 0;
  virtual XActionDispatchTable* GetParent() = 0;
  // The handler table in force, resolved first when needed.
  virtual const XActionHandlerTable* GetHandlerTable() = 0;
};
