// A live instance of a mesh resource: its animation clips (looked up by name, each with its
// length) and its node graph, an XGroup holding the mesh's shape and one XGroup per locator
// whose XTransform core places the locator relative to the mesh. The locators are also the
// mesh's 2-D cut-out (paper-clip) nodes: each has a 2-D transform and a colour entry of the
// draw data. Instances carry child instances (accessories that follow the mesh) and a skin (a
// texture that replaces the mesh's own). Headless stand-in on the graph-based instance base:
// its root group "Instance-<name>" holds the shape and the locator groups, clips keep their
// time and whether they play; nothing is skinned or drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XMatrix43.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XGraphBasedInstance.h"

class XGroup;

// A clip of a mesh resource; length in seconds.
struct XMeshClip {
  XString name;
  float length = 0.0f;
};
// A named point of a mesh, relative to the mesh's origin at scale 1, with the 2x2 part of its
// cut-out transform (m00, m01, m10, m11; the translation is the offset's x and y).
struct XMeshLocator {
  XString name;
  XVector3 offset{0.0f, 0.0f, 0.0f};
  float matrix[4] = {1.0f, 0.0f, 0.0f, 1.0f};
};

class XMeshInstance : public XGraphBasedInstance {
 public:
  XMeshInstance();
  ~XMeshInstance() override;

  uint32_t GetType() const override { return kResourceTypeMesh; }
  const char* GetTypeName() const override { return "XMeshInstance"; }
  // The graph of the descriptor's shape and locators in the scene bin, every clip stopped.
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override;
  ZelResult Update(float) override { return ZEL_OK; }
  // Drops the graph, the skin and the clips and goes back to the descriptor.
  ZelResult Cleanup() override;

  // The name of the mesh resource the instance was made from.
  const XString& GetResourceName() const;

  uint32_t GetClipCount() const { return static_cast<uint32_t>(m_Clips.size()); }
  // Seconds; 0 for an index that is no clip.
  float GetClipLength(int32_t clip) const;
  // 0 and the clip's index, or 0x80000008 (index -1) when the mesh has no clip of that name.
  ZelResult GetAnimIndex(const char* name, int32_t* index) const;
  // Starts the clip at time 0 and registers the instance for animation; handle (may be null)
  // names this start of the clip. 0x80000008 for an index that is no clip.
  ZelResult PlayAnimByIndex(int32_t clip, uint32_t* handle, uint32_t flags, float speed);
  // Puts the clip at time (seconds) with speed, playing, and registers the instance for
  // animation; a clip that was not playing gets a new handle.
  ZelResult SetAnimTime(int32_t clip, float time, float speed);
  // Stops the clip; one more animation update is registered.
  ZelResult StopAnimByIndex(int32_t clip);
  // True when the start named by handle no longer plays (stopped or started again).
  bool IsClipFinished(uint32_t handle) const;

  // 0 and the locator's transform (rows 0-2 the axes, row 3 its world position: the
  // instance's position plus the locator's offset times the instance's scale; the stand-in
  // does not turn it), or 0x80000008 when no node of that name exists.
  ZelResult GetLocatorTransform(const char* name, XMatrix43* out) const;

  // The cut-out nodes: the index of the node of that name, or -1; its 2-D transform (false
  // for an index that is no node); its colour entry (RGBA bytes, red lowest; opaque white
  // until set; changes of an index that is no node are ignored).
  int32_t FindPaperClipNode(const char* name) const;
  bool GetPaperClipTransform(int32_t node, float matrix[4], float translation[2]) const;
  void SetPaperClipTransform(int32_t node, const float matrix[4], const float translation[2]);
  void SetNodeColour(int32_t node, uint32_t rgba);
  uint32_t GetNodeColour(int32_t node) const;
  uint32_t GetPaperClipNodeCount() const { return static_cast<uint32_t>(m_Nodes.size()); }

  // The texture source shown on the mesh in place of its own (null puts the own one back).
  ZelResult ApplySkin(IXResourceInstance* texture);
  IXResourceInstance* GetSkin() const { return m_Skin.Get(); }

  // What a clip is doing now (false and 0 for an index that is no clip).
  bool IsClipPlaying(int32_t clip) const;
  float GetClipTime(int32_t clip) const;
  float GetClipSpeed(int32_t clip) const;
  // Registrations for animation updates since creation.
  uint32_t GetAnimationRequests() const { return m_AnimationRequests; }
  // The instance graph (null while the instance is free).
  XGroup* GetRoot() const { return GetGraphRoot(); }

 private:
  struct ClipState {
    bool playing = false;
    float time = 0.0f;
    float speed = 0.0f;
    uint32_t handle = 0;
  };
  bool IsClip(int32_t clip) const { return clip >= 0 && static_cast<uint32_t>(clip) < m_Clips.size(); }
  bool IsNode(int32_t node) const { return node >= 0 && static_cast<uint32_t>(node) < m_Nodes.size(); }
  struct Node {
    XMeshLocator locator;
    uint32_t colour = 0xFFFFFFFFu;
  };

  // The shape and one group per locator below the root group.
  ZelResult BuildLocators(const std::vector<XMeshLocator>& locators);

  std::vector<XMeshClip> m_Clips;
  std::vector<ClipState> m_State;
  std::vector<Node> m_Nodes;
  ZelPtr<IXResourceInstance> m_Skin;
  uint32_t m_NextHandle = 1;
  uint32_t m_AnimationRequests = 0;
};
