// The scene node of a patch of liquid surface: a grid of XSize x YSize vertices in two vertex
// buffers and an index list. The liquid code fills and draws it.
#pragma once
#include "VunksVUD/Data/DataFields.h"
#include "XS/XShape.h"

class XLiquidPatch : public XShape {
  ZEL_DECLARE_CLASS(XLiquidPatch, XContainerClass)

 public:
  uint32_t GetXSize() const { return m_XSize; }
  void SetXSize(uint32_t value) { m_XSize = value; }
  uint32_t GetYSize() const { return m_YSize; }
  void SetYSize(uint32_t value) { m_YSize = value; }
  bool GetFlipped() const { return m_Flipped; }
  void SetFlipped(bool value) { m_Flipped = value; }
  bool GetUseStencil() const { return m_UseStencil; }
  void SetUseStencil(bool value) { m_UseStencil = value; }

  // Array fields. They change only through the engine's array operations (ZelWriteMF and the
  // like), which keep shared arrays copy-on-write.
  XMField<uint8_t> m_VerticesA;  // vertex bytes, first buffer
  XMField<uint8_t> m_VerticesB;  // vertex bytes, second buffer
  XMField<uint16_t> m_Indices;

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_XSize = 0;
  uint32_t m_YSize = 0;
  bool m_Flipped = false;
  bool m_UseStencil = false;
};
