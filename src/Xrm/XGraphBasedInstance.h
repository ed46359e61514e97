// The base of every resource instance drawn as a scene graph of its own (all but bitmaps): a
// root XGroup whose core is an XTransform, placed among the children of its scene bin's node.
// Without parent and children the transform node is driven by its components (Translate,
// Rotate, Scale); with either it is driven by an explicit world matrix. Hiding puts a private
// bin selector, routing to the hidden bin, in the root group's place; children attached at a
// node of the graph follow that node through a proxy and a scene.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XResourceInstance.h"

class XBinSelector;
class XContainer;
class XGatherSceneAction;
class XGroup;
class XInteriorNode;
class XNode;
class XProxy;
class XScene;
class XTransform;

class XGraphBasedInstance : public XResourceInstance {
 public:
  static constexpr uint32_t kHiddenFlag = 0x04000000;  // on the root group, in an unsorted scene

  XGraphBasedInstance();
  ~XGraphBasedInstance() override;

  // The base step; the components are valid. 0.
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override;
  using XResourceInstance::SetOrientation;
  using XResourceInstance::SetPosition;
  using XResourceInstance::SetScale;
  ZelResult SetPosition(const XVector3& position, bool force) override;
  ZelResult SetOrientation(const XVector3& angles, bool force) override;
  ZelResult SetScale(const XVector3& scale, bool force) override;
  // With a path the child is attached at the node the search finds (0x80000008 and nothing
  // attached when none is found, or the node holds no children).
  ZelResult AttachChild(IXResourceInstance* child, const char* path = nullptr) override;
  ZelResult DetachChild(IXResourceInstance* child) override;
  // The base cleanup, then the graph leaves its scene bin and is dropped (0x80000008, the graph
  // kept, when it is not in its bin).
  ZelResult Cleanup() override;
  ZelResult ApplyPosition(const XVector3& position) override;
  ZelResult ApplyOrientation(const XVector3& angles) override;
  ZelResult ApplyMatrix(const XMatrix43& matrix) override;
  ZelResult ApplyScale(const XVector3& scale) override;
  ZelResult ApplyVisibility(bool visible) override;

  // The node of the graph at the search path (a name, or names joined by "|"), or null.
  virtual XNode* FindNode(const char* path);
  virtual XNode* GetNode(const char* path) { return FindNode(path); }
  // The transform node's matrix, brought up to date first.
  virtual ZelResult GetLocalMatrix(XMatrix43* out);
  // Drives the transform node with m; the components are no longer valid, so the next setter
  // call is applied even with an unchanged value.
  virtual ZelResult SetLocalMatrix(const XMatrix43& m);
  // Moves the graph to the end of scene s's bin node; a hidden instance stays hidden there.
  virtual ZelResult SetSceneIndex(uint8_t scene);
  // Moves the root group to position k of its bin node's children.
  virtual void SetSceneOrder(uint32_t position);
  virtual uint32_t GetSceneOrder();
  virtual void SetSceneLast();

  XGroup* GetGraphRoot() const { return m_Root.Get(); }
  XBinSelector* GetHiddenSelector() const { return m_Hidden.Get(); }
  uint8_t GetComponentsValid() const { return m_ComponentsValid; }
  // The root group's core, or null.
  XTransform* GetTransform() const;
  // Graph-based instances constructed now, and the gather-scene action they share.
  static uint32_t GetInstanceObjectCount() { return s_Constructed; }
  static XGatherSceneAction* GetSharedGatherAction();

 protected:
  // A root group named name (unnamed for null) over a new transform core (core, when given),
  // loaded from the current position, orientation and scale and out of date. The previous
  // root goes.
  ZelResult BuildRoot(const XString* name, XTransform* core = nullptr);
  // Appends the root group as the last child of the scene bin node; 0x80000003 for a scene
  // without a bin.
  ZelResult PlaceInSceneBin();
  // The scene bin node of the instance's scene, or null.
  XInteriorNode* SceneBinNode() const;
  // What every type's Initialize ends with: the descriptor held, a root group named
  // "Instance-<name>" (unnamed when named is false) over a new transform, content (when given)
  // as its first child, the group last in the scene bin node, visible and without a parent.
  ZelResult BuildGraph(IXBaseResourceDescriptor* descriptor, bool named, XContainer* content = nullptr);
  // What every type's Cleanup ends with: this class's cleanup, then the instance goes back to
  // its descriptor (its pool); the cleanup's code.
  ZelResult CleanupToDescriptor();
  // The next setter call is applied even with an unchanged value.
  void ClearComponentsValid() { m_ComponentsValid = 0; }
  // Child i follows this transform, or its attach point, by its inherit flags.
  void UpdateChildTransform(size_t i);
  // The world matrix of child i's attach point as the graph places it now; false when child i
  // has none.
  bool GetAttachPointMatrix(size_t i, XMatrix43* out) const;

 private:
  struct Attachment {
    ZelPtr<XScene> scene;
    ZelPtr<XProxy> proxy;
    ZelPtr<XNode> node;
  };
  ZelResult SetComponent(int part, const XVector3& value, bool force);
  ZelResult RecomputeTransform();
  // The world transform of child i's attach point, filtered by the inherit flags.
  XMatrix43 AttachedTransform(size_t i) const;
  uint32_t RotateOrder() const;
  // The index in the bin node's children of the first child that is the root group or the
  // hidden selector (either when both is set), or -1.
  int32_t FindInBin(XInteriorNode* bin, bool root, bool selector) const;

  ZelPtr<XGroup> m_Root;
  ZelPtr<XBinSelector> m_Hidden;
  std::vector<Attachment> m_Attachments;  // one per child, in the children's order
  uint8_t m_ComponentsValid = 1;

  static uint32_t s_Constructed;
  static XGatherSceneAction* s_Gather;  // one reference, while graph-based instances exist
};
