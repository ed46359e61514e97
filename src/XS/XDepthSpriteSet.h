// A sprite set with a depth image and three-component sizes. Stored and archived; no action
// draws it.
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XGeometry.h"

class XImage;

class XDepthSpriteSet : public XGeometry {
  ZEL_DECLARE_CLASS(XDepthSpriteSet, XContainerClass)

 public:
  XDepthSpriteSet();
  ~XDepthSpriteSet() override;

  XImage* GetDepthImage() const { return m_DepthImage.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetDepthImage(XImage* value);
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
  XMField<uint8_t> m_FrameNumber;
  XMField<XCoord3f> m_Position;
  XMField<float> m_Rotation;
  XMField<XVector3> m_Size;
  XMField<XColor4ub> m_Color;
  XMField<uint8_t> m_Enable;

  // Not reflected: set to 1 by the constructor and again by whoever edits the arrays.
  uint8_t m_ChangedMark = 1;

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XImage> m_DepthImage;
  uint32_t m_CurrentVBStride = 0;
  uint32_t m_IndexAPIHandle = 0;
  uint32_t m_CurrentMaxSpriteCount = 0;
  uint8_t m_RenderHints = 0;
};
