// Skinned triangles with the bone numbers of their mesh. Kept so that archives holding them
// can be read; nothing here draws or skins them.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XGeoSet.h"

class XPS2SkinnedTriSet : public XGeoSet {
  ZEL_DECLARE_CLASS(XPS2SkinnedTriSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint16_t> m_BoneIndices;

  static ZelResult InitClass(ZelClass* cls);
};
