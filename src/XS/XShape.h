// The leaf that joins a shader and a geometry: the unit that is sorted and drawn. Game
// classes (water surfaces, the bitmap landscape) derive their own shapes from it.
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/XMFDescriptor.h"
#include "XS/XNode.h"

class XGeometry;
class XShader;

class XShape : public XNode {
  ZEL_DECLARE_CLASS(XShape, XContainerClass)

 public:
  XShape();
  ~XShape() override;

  uint32_t GetFlags() const { return m_Flags; }
  void SetFlags(uint32_t value) { m_Flags = value; }
  XShader* GetShader() const { return m_Shader.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetShader(XShader* value);
  XGeometry* GetGeometry() const { return m_Geometry.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetGeometry(XGeometry* value);
  uint32_t GetSortKey() const { return m_SortKey; }
  void SetSortKey(uint32_t value) { m_SortKey = value; }

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_Parameters;

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_Flags = 0;  // bits 1-2: transparency mode (0 opaque, 1 translucent, 2 cut-out)
  ZelPtr<XShader> m_Shader;
  ZelPtr<XGeometry> m_Geometry;
  uint32_t m_SortKey = 0;  // stored and archived only
};
