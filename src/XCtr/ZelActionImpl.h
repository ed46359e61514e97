// The implementation of an action interface I (IXAction or one derived from it) over the
// action part: concrete actions derive from ZelActionImpl<their interface>.
#pragma once
#include "XBase/ZelObject.h"
#include "XCtr/XActionBase.h"
#include "XCtr/XActionClass.h"
#include "XCtr/XActionDispatchTable.h"
#include "XCtr/XContainer.h"

template <class I>
class ZelActionImpl : public ZelObject<I, ZEL::OnHeap>, public XActionBase {
 public:
  ZelResult Apply(XContainer* container, void*, void*) override {
    if (!container) return ZEL_E_POINTER;
    BeginApply(this->GetClass());
    ZelResult r = this->PreApply(container);
    if (r < 0) return r;
    r = CallHandler(container);
    this->PostApply(container);
    return r;
  }
  ZelResult PreApply(XContainer*) override { return ZEL_OK; }
  ZelResult PostApply(XContainer*) override { return ZEL_OK; }
  ZelResult SetFlag(uint32_t bit, bool on) override {
    const uint32_t mask = 1u << (bit & 31);
    m_ActionFlags = on ? (m_ActionFlags | mask) : (m_ActionFlags & ~mask);
    return ZEL_OK;
  }
  uint32_t TestFlag(uint32_t bit) override { return (m_ActionFlags >> (bit & 31)) & 1u; }
  XActionDispatchTable* GetDispatchTable() override { return m_DispatchTable.Get(); }

  XActionClass* GetActionClass() override { return dynamic_cast<XActionClass*>(this->GetClass()); }
};
