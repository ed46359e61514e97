// A core naming the one child that the cull/sort step enters.
// An index past the children enters none.
#pragma once
#include "XS/XCore.h"

class XChildSelector : public XCore {
  ZEL_DECLARE_CLASS(XChildSelector, XContainerClass)

 public:
  uint32_t GetSelectedChild() const { return m_SelectedChild; }
  void SetSelectedChild(uint32_t value) { m_SelectedChild = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_SelectedChild = 0;
};
