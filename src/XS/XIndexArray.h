// The base of the index sets: the vertex numbers of an indexed geometry, and the graphics
// API's handle of the uploaded indices (run-time only, never archived).
#pragma once
#include "XCtr/XContainer.h"

class XIndexArray : public XContainer {
  ZEL_DECLARE_CLASS(XIndexArray, XContainerClass)

 public:
  uint32_t GetIndexAPIHandle() const { return m_IndexAPIHandle; }
  void SetIndexAPIHandle(uint32_t value) { m_IndexAPIHandle = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_IndexAPIHandle = 0;  // 0 when nothing is uploaded
};
