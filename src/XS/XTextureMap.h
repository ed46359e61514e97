// A texture stage with its image.
#pragma once
#include "XBase/ZelPtr.h"
#include "XS/XTextureStage.h"

class XImage;

class XTextureMap : public XTextureStage {
  ZEL_DECLARE_CLASS(XTextureMap, XContainerClass)

 public:
  XTextureMap();
  ~XTextureMap() override;

  XImage* GetTexture() const { return m_Texture.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetTexture(XImage* value);

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XImage> m_Texture;
};
