// The base of the surface descriptions a shape draws with: render-state attributes and
// texture stages, in the subclasses.
#pragma once
#include "XBase/XString.h"
#include "XCtr/XContainer.h"

class XShader : public XContainer {
  ZEL_DECLARE_CLASS(XShader, XContainerClass)

 public:
  uint32_t GetFlags() const { return m_Flags; }
  void SetFlags(uint32_t value) { m_Flags = value; }
  const XString& GetName() const { return m_Name; }
  void SetName(const XString& value) { m_Name = value; }
  // Drops whatever the renderer derived from the shader; the plain shaders keep nothing.
  virtual void InvalidateRenderData() {}

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_Flags = 0;  // bits 1-2: transparency mode
  XString m_Name;
};
