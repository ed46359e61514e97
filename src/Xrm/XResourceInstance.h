// A live use of a named resource: its transform (position, orientation as three angles,
// scale), its visibility and realtime bits, its parent and ordered children, and the scene bin
// whose graph draws it. Instances come from the fixed pool of their type (XInstancePool) and
// are initialised by their descriptor's CreateInstance; releasing the last reference cleans
// the instance up and returns it to its pool, never deletes it. Counts are 14 bits and AddRef
// answers the new count. Not a reflected class: QueryInterface always fails.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XBase/ZelUnknown.h"
#include "XMath/XMatrix43.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XBaseResourceDescriptor.h"

class IXResourceInstance : public ZelIUnknown {
 public:
  virtual ZelResult SetParent(IXResourceInstance* parent) = 0;
  virtual IXResourceInstance* GetParent() const = 0;
  virtual bool GetAttached() const = 0;
  virtual bool GetRealtime() const = 0;
  virtual uint32_t GetType() const = 0;
  virtual const char* GetTypeName() const = 0;
  // Builds the instance for the descriptor in the scene bin (255 is resolved by the caller).
  virtual ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) = 0;
  // Seconds since the last frame; called by the frame update for registered instances.
  virtual ZelResult Update(float seconds) = 0;
  virtual uint8_t GetSectionId() = 0;
  virtual ZelResult SetInstanceIndex(uint16_t index) = 0;
  virtual uint16_t GetInstanceIndex() const = 0;
  virtual uint8_t GetSceneIndex() const = 0;
  virtual IXBaseResourceDescriptor* GetDescriptor() const = 0;
  virtual void ReleaseDescriptor() = 0;
  virtual ZelResult Reserved() = 0;
  // Which parts of this transform the children inherit: bit 0 translation, 1 rotation, 2 scale.
  virtual ZelResult SetFlags(uint8_t inheritFlags) = 0;
  // Unchanged values (compared bit for bit) are skipped unless force is set. Angles are
  // radians about X, Y and Z.
  virtual ZelResult SetPosition(const XVector3& position, bool force) = 0;
  virtual ZelResult SetOrientation(const XVector3& angles, bool force) = 0;
  virtual ZelResult SetScale(const XVector3& scale, bool force) = 0;
  virtual ZelResult SetVisibility(bool visible) = 0;
  // The child follows this instance's transform (a graph-based instance may attach it at the
  // node of the search path). Children are not counted references.
  virtual ZelResult AttachChild(IXResourceInstance* child, const char* path = nullptr) = 0;
  virtual ZelResult DetachChild(IXResourceInstance* child) = 0;
  virtual const XVector3* GetPosition() const = 0;
  virtual const XVector3* GetOrientation() const = 0;
  virtual const XVector3* GetScale() const = 0;
  virtual bool GetVisibility() const = 0;
  // Null for an index at or past GetNumChildren.
  virtual IXResourceInstance* GetChild(uint32_t index) const = 0;
  virtual uint32_t GetNumChildren() const = 0;
  virtual ZelResult GetWorldMatrix(XMatrix43* out) = 0;
  // The transform the parent hands down.
  virtual ZelResult SetParentTransform(const XMatrix43& transform) = 0;
  // Run by the last Release: leaves parent and children, resets the transform.
  virtual ZelResult Cleanup() = 0;
  // Push a value into the type's representation.
  virtual ZelResult ApplyPosition(const XVector3& position) = 0;
  virtual ZelResult ApplyOrientation(const XVector3& angles) = 0;
  virtual ZelResult ApplyMatrix(const XMatrix43& matrix) = 0;
  virtual ZelResult ApplyScale(const XVector3& scale) = 0;
  virtual ZelResult ApplyVisibility(bool visible) = 0;
};

class XResourceInstance : public IXResourceInstance {
 public:
  static constexpr uint16_t kCountMask = 0x3FFF;
  static constexpr uint16_t kRealtimeBit = 0x4000;
  static constexpr uint16_t kVisibleBit = 0x8000;
  static constexpr uint8_t kInheritAll = 7;

  XResourceInstance() = default;
  XResourceInstance(const XResourceInstance&) = delete;
  XResourceInstance& operator=(const XResourceInstance&) = delete;
  ~XResourceInstance() override;

  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

  ZelResult SetParent(IXResourceInstance* parent) override;
  IXResourceInstance* GetParent() const override { return m_Parent; }
  bool GetAttached() const override { return m_Parent != nullptr; }
  bool GetRealtime() const override { return (m_State & kRealtimeBit) != 0; }
  // Stores the scene and the realtime bit; the types build the rest (0x80000001 here).
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override;
  uint8_t GetSectionId() override;
  ZelResult SetInstanceIndex(uint16_t index) override;
  uint16_t GetInstanceIndex() const override { return m_InstanceIndex; }
  uint8_t GetSceneIndex() const override { return m_SceneIndex; }
  IXBaseResourceDescriptor* GetDescriptor() const override { return m_Descriptor.Get(); }
  void ReleaseDescriptor() override { m_Descriptor.Reset(); }
  ZelResult Reserved() override { return ZEL_E_NOTIMPL; }
  ZelResult SetFlags(uint8_t inheritFlags) override;
  ZelResult SetPosition(const XVector3& position, bool force) override;
  ZelResult SetOrientation(const XVector3& angles, bool force) override;
  // A zero Z scale is reported and still applied.
  ZelResult SetScale(const XVector3& scale, bool force) override;
  ZelResult SetVisibility(bool visible) override;
  ZelResult AttachChild(IXResourceInstance* child, const char* path = nullptr) override;
  ZelResult DetachChild(IXResourceInstance* child) override;
  const XVector3* GetPosition() const override { return &m_Position; }
  const XVector3* GetOrientation() const override { return &m_Orientation; }
  const XVector3* GetScale() const override { return &m_Scale; }
  bool GetVisibility() const override { return (m_State & kVisibleBit) != 0; }
  IXResourceInstance* GetChild(uint32_t index) const override {
    return index < m_Children.size() ? m_Children[index] : nullptr;
  }
  uint32_t GetNumChildren() const override { return static_cast<uint32_t>(m_Children.size()); }
  ZelResult GetWorldMatrix(XMatrix43* out) override;
  ZelResult SetParentTransform(const XMatrix43& transform) override;
  ZelResult Cleanup() override;

  // The forms the game's code uses: a vector from three floats, visibility by its old name.
  ZelResult SetPosition(float x, float y, float z, bool force) { return SetPosition(XVector3{x, y, z}, force); }
  ZelResult SetOrientation(float x, float y, float z, bool force) { return SetOrientation(XVector3{x, y, z}, force); }
  ZelResult SetScale(float x, float y, float z, bool force) { return SetScale(XVector3{x, y, z}, force); }
  ZelResult SetVisible(bool visible) { return SetVisibility(visible); }
  bool IsVisible() const { return GetVisibility(); }

  uint16_t GetRefCount() const { return m_State & kCountMask; }
  uint16_t GetResourceIndex() const { return m_ResourceIndex; }
  void SetResourceIndex(uint16_t index) { m_ResourceIndex = index; }
  uint8_t GetInheritFlags() const { return m_InheritFlags; }
  const XMatrix43& GetParentTransform() const { return m_ParentTransform; }

 protected:
  template <class T>
  friend class XInstancePool;

  // The rotation rows of the orientation (XYZ order unless the type says otherwise), each row
  // times its scale, and the position as translation.
  XMatrix43 OwnMatrix(uint32_t rotateOrder) const;
  // m combined with the parent transform (m applied first) when there is a parent.
  XMatrix43 WithParent(const XMatrix43& m) const;
  // What the children inherit of the own matrix m by the inherit flags, with the parent's.
  XMatrix43 ChildTransform(const XMatrix43& world, uint32_t rotateOrder) const;
  void SetVisibleBit(bool on) { m_State = on ? (m_State | kVisibleBit) : (m_State & ~kVisibleBit); }
  void SetDescriptor(IXBaseResourceDescriptor* descriptor) { m_Descriptor = descriptor; }
  void SetSceneIndexValue(uint8_t scene) { m_SceneIndex = scene; }
  void ResetTransform();
  void StorePosition(const XVector3& v) { m_Position = v; }
  void StoreOrientation(const XVector3& v) { m_Orientation = v; }
  void StoreScale(const XVector3& v) { m_Scale = v; }
  std::vector<IXResourceInstance*>& Children() { return m_Children; }
  // The index of the child in the list, or -1.
  int32_t FindChild(const IXResourceInstance* child) const;

 private:
  enum class Part { kPosition, kOrientation, kScale };
  ZelResult SetPart(Part part, const XVector3& value, bool force);

  uint8_t m_SceneIndex = 0;
  uint16_t m_ResourceIndex = 0xFFFF;
  uint16_t m_InstanceIndex = 0xFFFF;
  uint16_t m_State = 0;  // bits 0-13 count, 14 realtime, 15 visible
  XVector3 m_Position{0.0f, 0.0f, 0.0f};
  XVector3 m_Orientation{0.0f, 0.0f, 0.0f};
  XVector3 m_Scale{1.0f, 1.0f, 1.0f};
  IXResourceInstance* m_Parent = nullptr;  // not counted
  uint8_t m_InheritFlags = kInheritAll;
  XMatrix43 m_ParentTransform = XMatrix43::Identity;
  std::vector<IXResourceInstance*> m_Children;  // not counted, in the order attached
  ZelPtr<IXBaseResourceDescriptor> m_Descriptor;
};

// Whether two vectors are equal bit for bit (0.0 and -0.0 differ, a NaN equals itself).
bool XSameBits(const XVector3& a, const XVector3& b);
