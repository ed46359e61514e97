// The base of the indexed primitives: their vertex numbers come from the index set instead
// of running from 0.
#pragma once
#include "XBase/ZelPtr.h"
#include "XS/XGeoSet.h"

class XIndexArray;

class XIndexedGeoSet : public XGeoSet {
  ZEL_DECLARE_CLASS(XIndexedGeoSet, XContainerClass)

 public:
  XIndexedGeoSet();
  ~XIndexedGeoSet() override;

  XIndexArray* GetIndexSet() const { return m_IndexSet.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetIndexSet(XIndexArray* value);

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XIndexArray> m_IndexSet;
};
