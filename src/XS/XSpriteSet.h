// Many small textured quads as parallel per-sprite arrays, lying in the x/y plane of the
// current model space; FrameNumber names each quad's cell of the current texture font.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XGeometry.h"

class XSpriteSet : public XGeometry {
  ZEL_DECLARE_CLASS(XSpriteSet, XContainerClass)

 public:
  uint32_t GetCurrentVBStride() const { return m_CurrentVBStride; }
  void SetCurrentVBStride(uint32_t value) { m_CurrentVBStride = value; }
  uint32_t GetIndexAPIHandle() const { return m_IndexAPIHandle; }
  void SetIndexAPIHandle(uint32_t value) { m_IndexAPIHandle = value; }
  uint32_t GetCurrentMaxSpriteCount() const { return m_CurrentMaxSpriteCount; }
  void SetCurrentMaxSpriteCount(uint32_t value) { m_CurrentMaxSpriteCount = value; }
  uint8_t GetRenderHints() const { return m_RenderHints; }
  void SetRenderHints(uint8_t value) { m_RenderHints = value; }

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint8_t> m_FrameNumber;  // its length is the number of sprites
  XMField<XCoord3f> m_Position;    // sprite centres
  XMField<float> m_Rotation;       // radians; empty: no rotation
  XMField<XVector2f> m_Size;       // half width and half height; empty: (1, 1)
  XMField<XColor4ub> m_Color;      // empty: opaque white
  XMField<uint8_t> m_Enable;       // empty: every sprite on

  // Not reflected: set to 1 by the constructor and again by whoever edits the arrays.
  uint8_t m_ChangedMark = 1;

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_CurrentVBStride = 0;
  uint32_t m_IndexAPIHandle = 0;
  uint32_t m_CurrentMaxSpriteCount = 0;
  uint8_t m_RenderHints = 0;
};
