// The descriptor of a particle-set resource: the name of the particle texture, the frame size
// (or, with Flags bit 5, the frame counts) that cut it into a grid of frames, and the render
// flags. Prepare builds the template from them: a shape named after the texture whose
// geometry is a particle set and whose shader is a texture font with the texture and the
// frame table, in a group named after the resource. Archived as the base form and
// "ParticleSetGroup"; the texture and frame settings are given by whoever makes the
// descriptor. Its instances come from the particle-set pool.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XParticleSetInstance.h"
#include "Xrm/XPooledDescriptor.h"
#include "Xrm/XResourceRenderStates.h"

class XGroup;
class XShape;
class XTexFont;

class XParticleSetDescriptor : public XPooledDescriptor<XParticleSetInstance, kResourceTypeParticleSet>,
                               public IXArchiveReferences {
  ZEL_DECLARE_OBJECT(XParticleSetDescriptor)
  ZEL_DECLARE_CLASS(XParticleSetDescriptor, ZelClass)

 public:
  static constexpr uint16_t kFlagDepthWrite = 0x0001;
  static constexpr uint16_t kFlagDepthCheck = 0x0002;
  static constexpr uint16_t kFlagAdditive = 0x0010;
  static constexpr uint16_t kFlagFrameCounts = 0x0020;
  static constexpr uint32_t kMaxFrames = 255;  // the frame count is kept in 8 bits

  XParticleSetDescriptor();
  ~XParticleSetDescriptor() override;

  // The base record, then "ParticleSetGroup" (object reference); 0 or the first failure.
  ZelResult Write(IXObjectOutputStream* out) override;
  ZelResult Read(IXObjectInputStream* in) override;
  const char* GetTypeName() const override { return "ParticleSet"; }
  // Takes over the settings of the old descriptor; the shape is its own group's first child.
  ZelResult CopyFrom(IXBaseResourceDescriptor* old) override;
  // Builds the template. 0x80000008, nothing built, when prepared already, when the texture
  // cannot be loaded, and (logged) for a zero image or frame size, a grid without frames or
  // of more than 255, or an archived group whose first child is not a shape.
  ZelResult Prepare() override;
  ZelResult Unprepare() override;

  ZelResult SetDepthWrite(bool on);
  ZelResult SetDepthCheck(bool on);
  ZelResult SetAdditive(bool on);
  bool GetDepthWrite() const { return (m_Flags & kFlagDepthWrite) != 0; }
  bool GetDepthCheck() const { return (m_Flags & kFlagDepthCheck) != 0; }
  bool GetAdditive() const { return (m_Flags & kFlagAdditive) != 0; }

  // The settings Prepare builds from.
  void SetTextureName(const XString& name) { m_TextureName = name; }
  const XString& GetTextureName() const { return m_TextureName; }
  void SetFrameSize(uint16_t width, uint16_t height) {
    m_FrameWidth = width;
    m_FrameHeight = height;
  }
  uint16_t GetFrameWidth() const { return m_FrameWidth; }
  uint16_t GetFrameHeight() const { return m_FrameHeight; }
  uint8_t GetFrameCount() const { return m_FrameCount; }
  void SetFlags(uint16_t flags) { m_Flags = flags; }
  uint16_t GetFlags() const { return m_Flags; }

  XShape* GetShape() const { return m_Shape.Get(); }
  XGroup* GetParticleSetGroup() const { return m_Group.Get(); }
  XTexFont* GetTemplateShader() const;

  static ZelResult SetMaxInstances(uint16_t n) { return Pool::SetMaxInstances(n); }
  static uint16_t GetMaxInstances() { return Pool::GetMaxInstances(); }
  static uint16_t GetNumInstancesInUse() { return Pool::GetNumInstancesInUse(); }
  static void CountInstancesByDescriptor(uint32_t* counts) { Pool::CountInstancesByDescriptor(counts); }
  static const XResourceRenderStates& GetRenderStates() { return s_States; }

  void ForEachReference(Visit visit, void* data) override;
  void ClearReferences() override;

 private:
  // Logs why the descriptor is refused; 0x80000008.
  ZelResult Refuse(const char* why) const;

  XString m_TextureName;
  uint16_t m_FrameWidth = 0;
  uint16_t m_FrameHeight = 0;
  uint8_t m_FrameCount = 0;
  ZelPtr<XShape> m_Shape;
  ZelPtr<XGroup> m_Group;
  uint16_t m_Flags = 0;
  bool m_BadReference = false;

  static XResourceRenderStates s_States;
};
