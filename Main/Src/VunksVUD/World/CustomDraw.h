// The base of the world entities that draw their own geometry in the middle of the scene
// render (the water and lava surfaces, the background emitters; the bubbles derive from it
// without a node): it hangs custom-draw scene nodes (XCustomDraw) into the group of a
// custom-draw resource instance, and the renderer calls its Draw back for each node it reaches.
// No snapshot data of its own.
//
// The group comes from the "CustomDraw" resource's instance graph: the application registers
// BuildDescriptorGraph and BuildInstanceGraph as the resource's two creators, and the instance
// creator leaves the group it made for TakeHandedOverGroup, which AddCustomDrawNode takes for
// the instance it asks the resource manager for. DrawNode is the handler of the node
// class in the draw action of the render manager's first render target (RegisterDrawNode),
// bound again in each new draw action a display change makes (through the hook the game
// installs in the renderer).
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelResult.h"

class IXBaseResourceDescriptor;
class IXResourceInstance;
class IXDrawAction;
class XActionBase;
class XContainer;
class XCustomDraw;
class XGroup;

class CustomDraw : public BaseEntity {
  ZEL_DECLARE_CLASS(CustomDraw, XEntityClass)

 public:
  // Half the side of the box a node's bounds are made from: far beyond any view.
  static constexpr float kNeverCulled = 1.0e8f;

  CustomDraw();
  ~CustomDraw() override;

  // Graphic updates only: the logic update does nothing, and says the logic pass may leave
  // the entity out.
  uint32_t LogicUpdate(uint32_t timeMs) override;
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
  // A node of the entity with the caller's id in a new "CustomDraw" instance of the scene bin:
  // the instance goes into the holder (the caller's member that keeps it alive), its group
  // becomes the entity's current group and takes the node; the node's bounds are the sphere
  // around the box of +-1e8, kept static, so that culling never drops it. Null, and the holder
  // left as it was, without an entity or when the instance cannot be made.
  static XCustomDraw* AddCustomDrawNode(CustomDraw* entity, ZelPtr<IXResourceInstance>& holder, uint8_t sceneBin,
                                        uint32_t userId);
  // Lets the node's entity go; nothing when it has none.
  static void RemoveCustomDrawNode(CustomDraw* entity, XCustomDraw* node);
  // The renderer's handler of a node: the draw state goes back to a plain shape's defaults,
  // then the node's entity draws it; a node whose entity was removed draws nothing. Anything
  // that is not a node is left alone.
  static ZelResult DrawNode(XActionBase* action, XContainer* node);
  // Binds DrawNode to the node class in the action's dispatch table; binding it again changes
  // nothing. Without an action, nothing.
  static ZelResult RegisterDrawNode(IXDrawAction* action);

  XGroup* GetCurrentGroup() const { return m_Group.Get(); }

 private:
  ZelPtr<XGroup> m_Group;
};
