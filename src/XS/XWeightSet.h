// Skinning weights: WeightCount weights per vertex in Weight, vertex by vertex.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XVertexDataSet.h"

class XWeightSet : public XVertexDataSet {
  ZEL_DECLARE_CLASS(XWeightSet, XContainerClass)

 public:
  uint16_t GetWeightCount() const { return m_WeightCount; }
  void SetWeightCount(uint16_t value) { m_WeightCount = value; }

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<float> m_Weight;

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint16_t m_WeightCount = 0;
};
