// A shader of two optional texture layers, blended by the vertex alpha, and its own
// render-state attributes. It holds one reference on each.
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/XMFDescriptor.h"
#include "XS/XShader.h"

class XTextureStage;

class XMultiTexShader : public XShader {
  ZEL_DECLARE_CLASS(XMultiTexShader, XContainerClass)

 public:
  XMultiTexShader();
  ~XMultiTexShader() override;

  XTextureStage* GetLayer1() const { return m_Layer1.Get(); }
  // Takes the new reference before it lets go of the old one; null empties the layer.
  void SetLayer1(XTextureStage* value);
  XTextureStage* GetLayer2() const { return m_Layer2.Get(); }
  void SetLayer2(XTextureStage* value);

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_Attributes;

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XTextureStage> m_Layer1;
  ZelPtr<XTextureStage> m_Layer2;
};
