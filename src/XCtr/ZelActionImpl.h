// The implementation of an action interface I (IXAction or one derived from it) over the
// action part: concrete actions derive from ZelActionImpl<their interface>. Part is the action
// part handlers receive: XActionBase, or a class derived from it that a family of actions
// shares (the draw actions' common state).
#pragma once
#include "XBase/ZelObject.h"
#include "XCtr/XActionBase.h"
#include "XCtr/XActionClass.h"
#include "XCtr/XActionDispatchTable.h"
#include "XCtr/XContainer.h"

template <class I, class Part = XActionBase>
class ZelActionImpl : public ZelObject<I, ZEL::OnHeap>, public Part {
 public:
  ZelResult Apply(XContainer* container, void*, void*) override {
    if (!container) return ZEL_E_POINTER;
    this->BeginApply(this->GetClass());
    ZelResult r = this->PreApply(container);
    if (r < 0) return r;
    r = this->CallHandler(container);
    this->PostApply(container);
    return r;
  }
  ZelResult PreApply(XContainer*) override { return ZEL_OK; }
  ZelResult PostApply(XContainer*) override { return ZEL_OK; }
  ZelResult SetFlag(uint32_t bit, bool on) override {
    const uint32_t mask = 1u << (bit & 31);
    this->m_ActionFlags = on ? (this->m_ActionFlags | mask) : (this->m_ActionFlags & ~mask);
    return ZEL_OK;
  }
  uint32_t TestFlag(uint32_t bit) override { return (this->m_ActionFlags >> (bit & 31)) & 1u; }
  XActionDispatchTable* GetDispatchTable() override { return this->m_DispatchTable.Get(); }

  XActionClass* GetActionClass() override { return dynamic_cast<XActionClass*>(this->GetClass()); }
};
