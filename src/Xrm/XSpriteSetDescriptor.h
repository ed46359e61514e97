// The descriptor of a sprite-set resource: a template graph (a group over one shape whose
// shader is a texture font holding the texture, the render states and the frame table, and
// whose geometry is a sprite-set node whose class decides the kind of instance), the scene
// its instances go to by default, render flags and the frame grid numbers, which are kept as
// read. Its instances come from the sprite-set pool.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "Xrm/XPooledDescriptor.h"
#include "Xrm/XResourceRenderStates.h"
#include "Xrm/XSpriteSetInstance.h"

class XGroup;
class XShape;
class XTexFont;

class XSpriteSetDescriptor : public XPooledDescriptor<XSpriteSetInstance, kResourceTypeSpriteSet>,
                             public IXArchiveReferences {
  ZEL_DECLARE_OBJECT(XSpriteSetDescriptor)
  ZEL_DECLARE_CLASS(XSpriteSetDescriptor, ZelClass)

 public:
  static constexpr uint16_t kFlagDepthWrite = 0x0001;
  static constexpr uint16_t kFlagDepthCheck = 0x0002;
  static constexpr uint16_t kFlagAdditive = 0x0010;
  static constexpr uint16_t kFlagRepeat = 0x0080;

  XSpriteSetDescriptor();
  ~XSpriteSetDescriptor() override;

  // The base record, then "SpriteSetGroup", "SpriteSetShape" (object references),
  // "SceneIndex" (8 bits), "Flags", "FramesAcross", "FramesUp", "FrameWidth", "FrameHeight",
  // "NumFrames" (16 bits each). Read takes a reference of the wrong class as none and has
  // Prepare refuse the descriptor.
  ZelResult Write(IXObjectOutputStream* out) override;
  ZelResult Read(IXObjectInputStream* in) override;
  const char* GetTypeName() const override { return "SpriteSet"; }
  // Takes over the scene, frame size and count and flags of the old descriptor, uses the first
  // child of its own group as its shape and applies the render flags again.
  ZelResult CopyFrom(IXBaseResourceDescriptor* old) override;
  // 0x80000008 when prepared already, or (logged) when the template is missing or not what a
  // sprite set is made of: a shape whose shader is a texture font and whose geometry is a
  // sprite-set node. Else the scene becomes the one the string tables bind.
  ZelResult Prepare() override;
  // Clears the prepared bit and drops the template.
  ZelResult Unprepare() override;
  // The template's texture stage lets go of its graphics-API handle.
  ZelResult OnLastInstanceReleased() override;

  // The shared attribute of the setting into the template's shader, and the Flags bit.
  ZelResult SetDepthWrite(bool on);
  ZelResult SetDepthCheck(bool on);
  ZelResult SetAdditive(bool on);
  bool GetDepthWrite() const { return (m_Flags & kFlagDepthWrite) != 0; }
  bool GetDepthCheck() const { return (m_Flags & kFlagDepthCheck) != 0; }
  bool GetAdditive() const { return (m_Flags & kFlagAdditive) != 0; }

  XShape* GetSpriteSetShape() const { return m_Shape.Get(); }
  XGroup* GetSpriteSetGroup() const { return m_Group.Get(); }
  // The template's shader as a texture font, or null.
  XTexFont* GetTemplateShader() const;
  uint16_t GetFlags() const { return m_Flags; }
  uint16_t GetFramesAcross() const { return m_FramesAcross; }
  uint16_t GetFramesUp() const { return m_FramesUp; }
  uint16_t GetFrameWidth() const { return m_FrameWidth; }
  uint16_t GetFrameHeight() const { return m_FrameHeight; }
  uint16_t GetNumFrames() const { return m_NumFrames; }

  // What a bundle is made of, for the tools and tests that build one in memory.
  void SetTemplate(XGroup* group, XShape* shape);
  void SetFlags(uint16_t flags) { m_Flags = flags; }
  void SetFrameGrid(uint16_t across, uint16_t up, uint16_t width, uint16_t height, uint16_t frames);

  // The pool (the manager's limit operations for type 3).
  static ZelResult SetMaxInstances(uint16_t n) { return Pool::SetMaxInstances(n); }
  static uint16_t GetMaxInstances() { return Pool::GetMaxInstances(); }
  static uint16_t GetNumInstancesInUse() { return Pool::GetNumInstancesInUse(); }
  static void CountInstancesByDescriptor(uint32_t* counts) { Pool::CountInstancesByDescriptor(counts); }
  // The attributes all sprite-set descriptors share.
  static const XResourceRenderStates& GetRenderStates() { return s_States; }

  // IXArchiveReferences: the group and the shape.
  void ForEachReference(Visit visit, void* data) override;
  void ClearReferences() override;

 private:
  // Null when the template is fit to make instances from, else what is wrong with it.
  const char* CheckTemplate() const;

  ZelPtr<XGroup> m_Group;
  ZelPtr<XShape> m_Shape;
  uint16_t m_Flags = 0;
  uint16_t m_FramesAcross = 0;
  uint16_t m_FramesUp = 0;
  uint16_t m_FrameWidth = 0;
  uint16_t m_FrameHeight = 0;
  uint16_t m_NumFrames = 0;
  bool m_BadReference = false;  // an archived reference of the wrong class was read

  static XResourceRenderStates s_States;
};
