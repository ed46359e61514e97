// Geometry of particles, one per element of the parallel arrays: centre and half edge,
// opacity, colour, sprite frame and rotation. Always reported opaque.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XGeometry.h"

class XParticleSet : public XGeometry {
  ZEL_DECLARE_CLASS(XParticleSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XCoord4f> m_PositionSize;  // centre x, y, z and half the edge length
  XMField<float> m_Alpha;
  XMField<XColor4f> m_Color;
  XMField<float> m_Frame;     // sprite frame numbers
  XMField<float> m_Rotation;  // radians

  static ZelResult InitClass(ZelClass* cls);
};
