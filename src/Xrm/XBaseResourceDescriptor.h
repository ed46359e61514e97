// The descriptor of a named resource that a bundle holds (a mesh, a bitmap, a sprite set, a
// text, a particle set, a null, a custom object): the archived part every descriptor type
// shares, the type numbers, and the callbacks that bundle string tables bind by name. The
// types derive from XBaseResourceDescriptor and make their instances from a pool of their own
// (XInstancePool).
#pragma once
#include <cstdint>

#include "XBase/IXObjectStream.h"
#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "Xrm/XrmIds.h"

class IXResourceInstance;
class IXBaseResourceDescriptor;

// Resource type numbers: descriptors, their instances and the manager's pools share them.
enum XResourceType : uint32_t {
  kResourceTypeBitmap = 0,
  kResourceTypeMesh = 1,
  kResourceTypeCustom = 2,
  kResourceTypeSpriteSet = 3,
  kResourceTypeParticleSet = 4,
  kResourceTypeText = 5,
  kResourceTypeNull = 6,
  kResourceTypeCount = 7,  // also the type of the base descriptor
};

// The three kinds of function the bundle string tables bind to callback names: one without
// arguments, one run by a descriptor with itself (a custom descriptor's init callback), one run
// for each new instance (its code is what the creation answers).
using XResourceCallback = ZelResult (*)();
using XDescriptorCallback = ZelResult (*)(IXBaseResourceDescriptor* descriptor);
using XInstanceCallback = ZelResult (*)(IXResourceInstance* instance);
// Any of the three as the tables keep it; whoever takes it back knows its kind.
using XCallbackFunction = void (*)();

class IXBaseResourceDescriptor : public IXSerializable {
 public:
  // The descriptor of the same name that this one replaces in a section load; 0x80000001 in
  // the base.
  virtual ZelResult CopyFrom(IXBaseResourceDescriptor* old) = 0;
  virtual uint32_t GetType() const = 0;
  virtual const char* GetTypeName() const = 0;
  // The resource name, by which the name index files the descriptor.
  virtual const char* GetName() const = 0;
  // Once, when the bundle loads: resolves the string-table indexes and the scene.
  virtual ZelResult Prepare() = 0;
  // On every descriptor of a bundle once all of them are filed.
  virtual ZelResult PostLoad() = 0;
  // When the bundle goes: clears the prepared bit and lets go of the template data.
  virtual ZelResult Unprepare() = 0;
  // A live instance with one reference in *out (what *out held is released first). scene
  // 255: the descriptor's scene; realtime: the instance's realtime bit.
  virtual ZelResult CreateInstance(IXResourceInstance** out, uint8_t scene, uint8_t realtime) = 0;
  // An instance of this descriptor released to its last reference.
  virtual ZelResult ReleaseInstance(IXResourceInstance* instance) = 0;
  virtual ZelResult OnLastInstanceReleased() = 0;
  virtual bool IsPrepared() const = 0;
  virtual const XString& GetResourceId() const = 0;
  virtual uint8_t& GetSectionId() = 0;
  virtual uint8_t GetSceneIndex() const = 0;
  // Live instances made from this descriptor (15 bits).
  virtual uint32_t GetUseCount() const = 0;
  // The pool index of the first live instance of this descriptor, or -1.
  virtual int32_t FindFirstInstance() = 0;
  // The live instance of this descriptor at the cursor's pool index (null for none), the
  // cursor moved on to the next one (-1 after the last).
  virtual IXResourceInstance* FindNextInstance(int32_t& cursor) = 0;
};

class XBaseResourceDescriptor : public ZelObject<IXBaseResourceDescriptor, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XBaseResourceDescriptor)
  ZEL_DECLARE_CLASS(XBaseResourceDescriptor, ZelClass)

 public:
  static constexpr uint8_t kFlagPrepared = 0x01;
  static constexpr uint16_t kUseCountMask = 0x7FFF;

  XBaseResourceDescriptor() = default;
  ~XBaseResourceDescriptor() override = default;

  // "ResourceId" (string), then "SectionId" (8 bits); the first failure is returned.
  ZelResult Write(IXObjectOutputStream* out) override;
  ZelResult Read(IXObjectInputStream* in) override;

  ZelResult CopyFrom(IXBaseResourceDescriptor*) override { return ZEL_E_NOTIMPL; }
  uint32_t GetType() const override { return kResourceTypeCount; }
  const char* GetTypeName() const override { return "Base Class"; }
  const char* GetName() const override { return GetResourceId().c_str(); }
  ZelResult Prepare() override { return ZEL_E_NOTIMPL; }
  ZelResult PostLoad() override { return ZEL_OK; }
  ZelResult Unprepare() override { return ZEL_E_NOTIMPL; }
  // The base counts the use and makes nothing.
  ZelResult CreateInstance(IXResourceInstance** out, uint8_t scene, uint8_t realtime) override;
  // One use less; the last one calls OnLastInstanceReleased.
  ZelResult ReleaseInstance(IXResourceInstance* instance) override;
  ZelResult OnLastInstanceReleased() override { return ZEL_OK; }
  bool IsPrepared() const override { return (m_Flags & kFlagPrepared) != 0; }
  const XString& GetResourceId() const override { return m_ResourceId; }
  uint8_t& GetSectionId() override { return m_SectionId; }
  uint8_t GetSceneIndex() const override { return m_SceneIndex; }
  uint32_t GetUseCount() const override { return m_UseCount & kUseCountMask; }
  int32_t FindFirstInstance() override { return 0; }
  IXResourceInstance* FindNextInstance(int32_t& cursor) override;

  // What bundles are made of (the archive, or a tool building one in memory).
  void SetResourceId(const XString& name) { m_ResourceId = name; }
  void SetSectionId(uint8_t section) { m_SectionId = section; }
  void SetSceneIndex(uint8_t scene) { m_SceneIndex = scene; }
  uint8_t GetFlagByte() const { return m_Flags; }

 protected:
  template <class T>
  friend class XInstancePool;

  // The shared step of every type's Prepare: the archived scene index becomes the scene the
  // bundle string tables bind to it (0 when none), and the prepared bit is set.
  void PrepareScene();
  void SetPrepared(bool on) {
    m_Flags = on ? static_cast<uint8_t>(m_Flags | kFlagPrepared) : static_cast<uint8_t>(m_Flags & ~kFlagPrepared);
  }
  // The 15-bit count; the top bit of the word stays as it is.
  void AddUse() { m_UseCount = static_cast<uint16_t>((m_UseCount & ~kUseCountMask) | ((m_UseCount + 1) & kUseCountMask)); }
  // One use less; true when that was the last.
  bool RemoveUse();

 private:
  XString m_ResourceId;
  uint8_t m_SectionId = 0;
  uint8_t m_SceneIndex = 0;
  uint8_t m_Flags = 0;  // bit 0 prepared; bit 1 for the types
  uint16_t m_UseCount = 0;
};
