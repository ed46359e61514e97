// The cut-out animations of one mesh: its flat pieces, its clips, the texture frames of its
// sheet and the plane the pieces lie in. A node, so that it sits in a mesh's data like any.
#pragma once
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XNode.h"
#include "XSAnim/XSAnimEnums.h"

class XPaperClip;
class XPaperNode;
class XSimpleShader;

class XPaperClipLibrary : public XNode {
  ZEL_DECLARE_CLASS(XPaperClipLibrary, XContainerClass)

 public:
  XPaperClipLibrary();
  ~XPaperClipLibrary() override;

  // The library's own "Name" field (the node's name is XNode's).
  const XString& GetLibraryName() const { return m_LibraryName; }
  void SetLibraryName(const XString& value) { m_LibraryName = value; }
  XSimpleShader* GetShader() const { return m_Shader.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetShader(XSimpleShader* value);
  PaperAxis GetAxis() const { return static_cast<PaperAxis>(m_Axis); }
  void SetAxis(PaperAxis value) { m_Axis = value; }
  PaperClipLibraryStatus GetStatus() const { return static_cast<PaperClipLibraryStatus>(m_Status); }
  void SetStatus(PaperClipLibraryStatus value) { m_Status = value; }
  uint32_t GetNumNodes() const { return m_NumNodes; }
  void SetNumNodes(uint32_t value) { m_NumNodes = value; }
  uint32_t GetNumTexFrames() const { return m_NumTexFrames; }
  void SetNumTexFrames(uint32_t value) { m_NumTexFrames = value; }
  uint32_t GetNumPaperClips() const { return m_NumPaperClips; }
  void SetNumPaperClips(uint32_t value) { m_NumPaperClips = value; }
  float GetFrameTimeLength() const { return m_FrameTimeLength; }
  void SetFrameTimeLength(float value) { m_FrameTimeLength = value; }

  // Null past the end or for an element of another class.
  XPaperNode* GetNode(uint32_t index) const;
  XPaperClip* GetClip(uint32_t index) const;

  // Array fields, changed only through the engine's array operations.
  XMField<XCoord4f> m_FrameUVs;       // per texture frame: u offset, v offset, u scale, v scale
  XMField<XContainer*> m_PaperNodes;  // XPaperNode, by node index
  XMField<XContainer*> m_PaperClips;  // XPaperClip, by clip index

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_LibraryName;
  ZelPtr<XSimpleShader> m_Shader;  // its first texture stage carries the texture sheet
  uint32_t m_Axis = kPaperAxis_Invalid;
  uint32_t m_Status = kPaperLib_Invalid;
  uint32_t m_NumNodes = 0;
  uint32_t m_NumTexFrames = 0;
  uint32_t m_NumPaperClips = 0;
  float m_FrameTimeLength = 0.0f;  // seconds per frame
};
