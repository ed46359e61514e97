// The base of the render-state attributes a shader lists. Equal attributes may be shared;
// setters of the subclasses mark the attribute changed so that it is applied again.
#pragma once
#include "XCtr/XContainer.h"

class XAttribute : public XContainer {
  ZEL_DECLARE_CLASS(XAttribute, XContainerClass)

 public:
  // The state slot of the attribute's class, not archived; 0 until the state manager
  // hands out slots.
  uint16_t GetStateSlot() const { return m_StateSlot; }
  void SetStateSlot(uint16_t slot) { m_StateSlot = slot; }

 private:
  uint16_t m_StateSlot = 0;
};
