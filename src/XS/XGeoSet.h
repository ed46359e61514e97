// Vertex-array primitives: a primitive count and up to five vertex-data sets, vertex i of
// every set belonging to vertex i of the primitives.
#pragma once
#include "XBase/ZelPtr.h"
#include "XS/XGeometry.h"

class XColorSet;
class XCoordSet;
class XNormalSet;
class XTexCoordSet;
class XWeightSet;

class XGeoSet : public XGeometry {
  ZEL_DECLARE_CLASS(XGeoSet, XContainerClass)

 public:
  XGeoSet();
  ~XGeoSet() override;

  uint32_t GetFlags() const { return m_Flags; }
  void SetFlags(uint32_t value) { m_Flags = value; }
  uint32_t GetPrimitiveCount() const { return m_PrimitiveCount; }
  void SetPrimitiveCount(uint32_t value) { m_PrimitiveCount = value; }
  XCoordSet* GetCoordSet() const { return m_CoordSet.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetCoordSet(XCoordSet* value);
  XNormalSet* GetNormalSet() const { return m_NormalSet.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetNormalSet(XNormalSet* value);
  XColorSet* GetColorSet() const { return m_ColorSet.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetColorSet(XColorSet* value);
  XTexCoordSet* GetTexCoordSet() const { return m_TexCoordSet.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetTexCoordSet(XTexCoordSet* value);
  XWeightSet* GetWeightSet() const { return m_WeightSet.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetWeightSet(XWeightSet* value);
  uint32_t GetTransparencyMode() override { return (m_Flags >> 1) & 3u; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_Flags = 0;           // bits 1-2: transparency mode
  uint32_t m_PrimitiveCount = 0;  // points, lines, triangles, quads, or strips and fans
  ZelPtr<XCoordSet> m_CoordSet;
  ZelPtr<XNormalSet> m_NormalSet;
  ZelPtr<XColorSet> m_ColorSet;
  ZelPtr<XTexCoordSet> m_TexCoordSet;
  ZelPtr<XWeightSet> m_WeightSet;
};
