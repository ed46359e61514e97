// One flat textured piece of a cut-out model: its triangles in its own plane coordinates
// (three vertices each) and their texture coordinates within one texture frame.
#pragma once
#include "XBase/XString.h"
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"

class XPaperNode : public XContainer {
  ZEL_DECLARE_CLASS(XPaperNode, XContainerClass)

 public:
  const XString& GetName() const { return m_Name; }
  void SetName(const XString& value) { m_Name = value; }
  uint8_t GetTextureFrameID() const { return m_TextureFrameID; }
  void SetTextureFrameID(uint8_t value) { m_TextureFrameID = value; }

  // Array fields, changed only through the engine's array operations. Vertex i of Positions
  // has texture coordinates UVs[i] (0-1 within the frame).
  XMField<XVector3> m_Positions;
  XMField<XCoord2f> m_UVs;

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_Name;
  uint8_t m_TextureFrameID = 0;  // the data's frame; instances take frames from the clip
};
