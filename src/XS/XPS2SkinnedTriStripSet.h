// Skinned triangle strips with the bone numbers of their mesh. Kept so that archives holding
// them can be read; nothing here draws or skins them.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XGeoSet.h"

class XPS2SkinnedTriStripSet : public XGeoSet {
  ZEL_DECLARE_CLASS(XPS2SkinnedTriStripSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint16_t> m_BoneIndices;
  XMField<uint16_t> m_StripLength;  // vertices of each strip

  static ZelResult InitClass(ZelClass* cls);
};
