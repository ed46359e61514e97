// The descriptor of a mesh resource: a named 3-D model read from a bundle, its graph set (the
// model graph and, by graph type, its skeletal clips, cut-out clips and animation summaries),
// and the pool its XMeshInstance objects come from. Archived after the base record as
// "GraphSet", "Flags", "SceneIndex", "InitCallbackNameIndex", "AnimInfo", "ExpandedAnimInfo"
// and "GraphRootNode".
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XS/IXGraphSet.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XPooledDescriptor.h"

class IXAnimClipLibrary;
class XAnimInfo;
class XExpandedAnimInfo;
class XNode;
class XPaperClipLibrary;

// The function a mesh's bundle string tables name to finish its graph set once loaded.
using XMeshInitCallback = ZelResult (*)(IXGraphSet* graphSet);

// Answers IXArchiveReferences, so that an archive reader sees what the descriptor reaches.
class XMeshDescriptor : public XPooledDescriptor<XMeshInstance, kResourceTypeMesh>, public IXArchiveReferences {
  ZEL_DECLARE_OBJECT(XMeshDescriptor)
  ZEL_DECLARE_CLASS(XMeshDescriptor, ZelClass)

 public:
  static constexpr uint16_t kFlagInstanceColour = 0x01;
  static constexpr uint16_t kFlagInstanceShaders = 0x02;
  static constexpr uint16_t kFlagViewPlaneAlign = 0x10;

  XMeshDescriptor();
  ~XMeshDescriptor() override;

  void ForEachReference(Visit visit, void* data) override;
  void ClearReferences() override;

  ZelResult Write(IXObjectOutputStream* out) override;
  // A reference of the wrong class is kept out of the descriptor and noted, so that Prepare
  // refuses the descriptor.
  ZelResult Read(IXObjectInputStream* in) override;
  const char* GetTypeName() const override { return "Mesh"; }
  // Takes over the replaced mesh's scene, carried word and callback; 0x80000008 when the graph
  // set has no model graph.
  ZelResult CopyFrom(IXBaseResourceDescriptor* old) override;
  // 0x80000008 when prepared already, or (logged) when an archived reference is not of the
  // class it stands for.
  ZelResult Prepare() override;
  ZelResult PostLoad() override;
  ZelResult Unprepare() override;
  // 0x80000008 for a descriptor that Prepare refused (the manager files it all the same).
  ZelResult CreateInstance(IXResourceInstance** out, uint8_t scene, uint8_t realtime) override;
  // Drops the graphics-API texture handles of the shared model.
  ZelResult OnLastInstanceReleased() override;
  // Sets or clears the animated-textures bit, making the expanded summary from the old one
  // when there is none; the new Flags of the expanded summary.
  virtual uint32_t SetAnimatedTextures(bool on);

  static ZelResult SetMaxInstances(uint16_t count) { return Pool::SetMaxInstances(count); }
  static uint16_t GetMaxInstances() { return Pool::GetMaxInstances(); }
  static uint16_t GetNumInstancesInUse() { return Pool::GetNumInstancesInUse(); }
  static void CountInstancesByDescriptor(uint32_t* counts) { Pool::CountInstancesByDescriptor(counts); }

  IXGraphSet* GetGraphSet() const { return m_GraphSet.Get(); }
  XPaperClipLibrary* GetPaperClipLibrary() const { return m_PaperClipLibrary.Get(); }
  // The graph set's clip library (not kept; one reference for the caller), or null.
  ZelPtr<IXAnimClipLibrary> GetAnimClipLibrary() const;
  // The index of the cut-out clip of that name; -1 without a library or for an empty or
  // unknown name.
  int32_t FindPaperClip(const char* name) const;
  // From the cut-out clips when there is a library, else from the skeletal clips; an index
  // out of range or an unknown name gives 0x80000008.
  uint32_t GetNumAnims() const;
  ZelResult GetAnimName(uint32_t index, XString* out) const;
  ZelResult GetAnimLength(uint32_t index, float* out) const;
  ZelResult GetAnimLengthByName(const char* name, float* out) const;
  bool HasAnimatedAlpha() const;
  bool HasAnimatedColour() const;
  bool HasAnimatedTextures() const;

  uint16_t GetFlags() const { return m_Flags; }
  void SetFlags(uint16_t flags) { m_Flags = flags; }
  int32_t GetInitCallbackNameIndex() const { return m_InitCallbackNameIndex; }
  void SetInitCallbackNameIndex(int32_t index) { m_InitCallbackNameIndex = index; }
  XMeshInitCallback GetInitCallback() const { return m_InitCallback; }
  uintptr_t GetCarriedWord() const { return m_Carried; }
  XNode* GetGraphRootNode() const { return m_GraphRootNode.Get(); }
  XAnimInfo* GetAnimInfo() const { return m_AnimInfo.Get(); }
  XExpandedAnimInfo* GetExpandedAnimInfo() const { return m_ExpandedAnimInfo.Get(); }
  // What a bundle or a tool building one in memory sets.
  void SetGraphSet(IXGraphSet* graphSet) { m_GraphSet = graphSet; }
  void SetGraphRootNode(XNode* node);
  void SetAnimInfo(XAnimInfo* info);
  void SetExpandedAnimInfo(XExpandedAnimInfo* info);
  // The graph set's model graph as GraphRootNode, its summaries and its cut-out library, as a
  // replacing descriptor takes them; 0x80000008 when there is no model graph.
  ZelResult ResolveGraphs();

  // Skin swaps that persist on live instances, and the name filter of the last one.
  uint32_t GetSkinUseCount() const { return m_SkinUseCount; }
  const XString& GetSkinShapeName() const { return m_SkinShapeName; }

 private:
  friend class XMeshInstance;

  void ResolveAnimInfo();
  void ResolvePaperClipLibrary();
  // What makes the descriptor unusable (a reference of another class, a model graph with a
  // cycle or too deep to walk), or null.
  const char* FindBadReference() const;

  uintptr_t m_Carried = 0;  // taken over from a replaced descriptor; nothing reads it
  uint16_t m_Flags = 0;
  ZelPtr<IXGraphSet> m_GraphSet;
  XMeshInitCallback m_InitCallback = nullptr;
  int32_t m_InitCallbackNameIndex = -1;
  ZelPtr<XNode> m_GraphRootNode;
  ZelPtr<XAnimInfo> m_AnimInfo;
  ZelPtr<XExpandedAnimInfo> m_ExpandedAnimInfo;
  ZelPtr<XPaperClipLibrary> m_PaperClipLibrary;
  uint32_t m_SkinUseCount = 0;
  XString m_SkinShapeName;
  const char* m_BadReference = nullptr;  // the field Read found holding a wrong class
  bool m_Refused = false;                // by the last Prepare

  static uint32_t s_LiveDescriptors;
};
