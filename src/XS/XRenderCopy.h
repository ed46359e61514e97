// A render-effect shape that copies the frame into an image. Its image is stored and
// archived; the shape is otherwise drawn like any shape.
#pragma once
#include "XBase/ZelPtr.h"
#include "XS/XShape.h"

class XImage;

class XRenderCopy : public XShape {
  ZEL_DECLARE_CLASS(XRenderCopy, XContainerClass)

 public:
  XRenderCopy();
  ~XRenderCopy() override;

  XImage* GetImage() const { return m_Image.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetImage(XImage* value);

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XImage> m_Image;
};
