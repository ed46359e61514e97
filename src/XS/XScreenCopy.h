// A texture stage with an image of its own, into which its draw handler copies the frame
// buffer.
#pragma once
#include "XBase/ZelPtr.h"
#include "XS/XTextureStage.h"

class XImage;

class XScreenCopy : public XTextureStage {
  ZEL_DECLARE_CLASS(XScreenCopy, XContainerClass)

 public:
  XScreenCopy();
  ~XScreenCopy() override;

  XImage* GetImage() const { return m_Image.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetImage(XImage* value);

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XImage> m_Image;
};
