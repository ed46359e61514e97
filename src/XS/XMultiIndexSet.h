// Separate index arrays for positions, normals, colours and texture coordinates; the
// multi-index-set action turns a geometry that uses one into plain indexed data.
#pragma once
#include "XBase/ZelPtr.h"
#include "XS/XIndexArray.h"

class XIndexArray;

class XMultiIndexSet : public XIndexArray {
  ZEL_DECLARE_CLASS(XMultiIndexSet, XContainerClass)

 public:
  XMultiIndexSet();
  ~XMultiIndexSet() override;

  XIndexArray* GetPositionIndices() const { return m_PositionIndices.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetPositionIndices(XIndexArray* value);
  XIndexArray* GetNormalIndices() const { return m_NormalIndices.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetNormalIndices(XIndexArray* value);
  XIndexArray* GetColorIndices() const { return m_ColorIndices.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetColorIndices(XIndexArray* value);
  XIndexArray* GetTexCoordIndices() const { return m_TexCoordIndices.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetTexCoordIndices(XIndexArray* value);

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XIndexArray> m_PositionIndices;
  ZelPtr<XIndexArray> m_NormalIndices;
  ZelPtr<XIndexArray> m_ColorIndices;
  ZelPtr<XIndexArray> m_TexCoordIndices;
};
