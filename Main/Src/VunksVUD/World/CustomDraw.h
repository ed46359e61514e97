// The base of the world entities that draw their own geometry in the middle of the scene
// render (the water and lava surfaces, the background emitters; the bubbles derive from it
// without a node): it hangs custom-draw scene nodes (XCustomDraw) into the group of a
// custom-draw resource instance, and the renderer calls its Draw back for each node it reaches.
// No snapshot data of its own.
//
// The group comes from the "CustomDraw" resource's instance graph: the application registers
// BuildDescriptorGraph and BuildInstanceGraph as the resource's two creators, and the instance
// creator leaves the group it made for TakeHandedOverGroup. The render manager's draw action
// has no class dispatch for DrawNode yet, so callers hand a group (MakeInstanceGroup's, or the
// one handed over) to AddCustomDrawNode.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelResult.h"

class IXBaseResourceDescriptor;
class IXResourceInstance;
class XActionBase;
class XCustomDraw;
class XGroup;

class CustomDraw : public BaseEntity {
  ZEL_DECLARE_CLASS(CustomDraw, XEntityClass)

 public:
  // Half the side of the box a node's bounds are made from: far beyond any view.
  static constexpr float kNeverCulled = 1.0e8f;

  CustomDraw();
  ~CustomDraw() override;

  // Graphic updates only.
  uint32_t GetUpdateType() override;
  void Initialize() override;
  void CleanUp() override;

  // Draws the node's geometry through the action; the base draws nothing.
  virtual void Draw(XActionBase* action, XCustomDraw* node);

  // The instance graph of a custom-draw resource: a group whose core is a unit transform.
  static ZelPtr<XGroup> MakeInstanceGroup();
  // "CustomDrawCreate": the custom descriptor's template becomes a new, empty interior node.
  // A descriptor that is not a custom one is refused.
  static ZelResult BuildDescriptorGraph(IXBaseResourceDescriptor* descriptor);
  // "CustomDrawInstance": a new group (MakeInstanceGroup) becomes the custom instance's only
  // content and is handed over, replacing a group still waiting there. An instance that is not
  // a custom one is refused.
  static ZelResult BuildInstanceGraph(IXResourceInstance* instance);
  // The group the last instance creator left, and none waiting afterwards.
  static ZelPtr<XGroup> TakeHandedOverGroup();
  // A node of the entity with the caller's id, appended to the group, which becomes the
  // entity's current group; its bounds are the sphere around the box of +-1e8, kept static,
  // so that culling never drops it. Null without an entity or a group.
  static XCustomDraw* AddCustomDrawNode(CustomDraw* entity, XGroup* group, uint32_t userId);
  // Lets the node's entity go; nothing when it has none.
  static void RemoveCustomDrawNode(CustomDraw* entity, XCustomDraw* node);
  // The renderer's handler of a node: the node's entity draws it; a node whose entity was
  // removed draws nothing.
  static void DrawNode(XActionBase* action, XCustomDraw* node);

  XGroup* GetCurrentGroup() const { return m_Group.Get(); }

 private:
  ZelPtr<XGroup> m_Group;
};
