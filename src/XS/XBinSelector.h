// A group whose shapes the cull/sort step files into the given scene bins, opaque and
// transparent.
#pragma once
#include "XS/XGroup.h"

class XBinSelector : public XGroup {
  ZEL_DECLARE_CLASS(XBinSelector, XContainerClass)

 public:
  uint8_t GetOpaqueBin() const { return m_OpaqueBin; }
  void SetOpaqueBin(uint8_t value) { m_OpaqueBin = value; }
  uint8_t GetTransparentBin() const { return m_TransparentBin; }
  void SetTransparentBin(uint8_t value) { m_TransparentBin = value; }
  // Removes every child and, when node is given, makes it the only child (with a reference).
  // The scene bins hold their node this way, and a hidden instance its root group.
  void SetChain(XNode* node);

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint8_t m_OpaqueBin = 1;
  uint8_t m_TransparentBin = 2;
};
