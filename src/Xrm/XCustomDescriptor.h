// The custom resource: a template graph that game code builds while the bundle loads (through
// an init callback named in the bundle string tables), shown by every instance as it is or, with
// Flags bit 0, as a copy of its own that shares the shaders; a second callback can finish each
// new instance. Archived as the base form, then "Flags", "SceneIndex", "InitCallbackIndex",
// "InitInstCallbackIndex" and "CustomDataIndex".
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/XContainer.h"
#include "Xrm/XCustomInstance.h"
#include "Xrm/XPooledDescriptor.h"

class XCustomDescriptor : public XPooledDescriptor<XCustomInstance, kResourceTypeCustom> {
  ZEL_DECLARE_CLASS(XCustomDescriptor, ZelClass)

 public:
  static constexpr uint16_t kFlagPrivateCopy = 0x0001;

  XCustomDescriptor();
  ~XCustomDescriptor() override;

  ZelResult Write(IXObjectOutputStream* out) override;
  ZelResult Read(IXObjectInputStream* in) override;
  const char* GetTypeName() const override { return "Custom"; }
  // Takes over the callbacks, the custom value and the scene of the old custom descriptor,
  // then prepares.
  ZelResult CopyFrom(IXBaseResourceDescriptor* old) override;
  // Resolves the callbacks and the custom value named by indexes (a failed look-up leaves the
  // callback none and the value as it was) and the scene.
  ZelResult Prepare() override;
  // Runs the init callback with this descriptor; 0x80000008 when not prepared.
  ZelResult PostLoad() override;
  // Lets go of the template.
  ZelResult Unprepare() override;
  // The pool's instance; with an instance callback, its result for the new instance (a failing
  // one gives the instance back, *out untouched).
  ZelResult CreateInstance(IXResourceInstance** out, uint8_t scene, uint8_t realtime) override;
  // With no instance left, the template lets go of its graphics-API texture handles: each
  // shape's first texture stage that holds one is replaced by a copy without, so the texture
  // is made again when next drawn.
  ZelResult OnLastInstanceReleased() override;

  // Takes a reference to the new template before it lets go of the old one.
  void SetCustomData(XContainer* graph);
  XContainer* GetTemplate() const { return m_Template.Get(); }
  uintptr_t GetCustomValue() const { return m_CustomValue; }
  XDescriptorCallback GetInitCallback() const { return m_InitCallback; }
  XInstanceCallback GetInstanceCallback() const { return m_InstanceCallback; }
  uint16_t GetFlags() const { return m_Flags; }
  void SetFlags(uint16_t flags) { m_Flags = flags; }
  int32_t GetInitCallbackIndex() const { return m_InitCallbackIndex; }
  int32_t GetInitInstCallbackIndex() const { return m_InitInstCallbackIndex; }
  int32_t GetCustomDataIndex() const { return m_CustomDataIndex; }
  void SetInitCallbackIndex(int32_t index) { m_InitCallbackIndex = index; }
  void SetInitInstCallbackIndex(int32_t index) { m_InitInstCallbackIndex = index; }
  void SetCustomDataIndex(int32_t index) { m_CustomDataIndex = index; }

 private:
  XDescriptorCallback m_InitCallback = nullptr;
  XInstanceCallback m_InstanceCallback = nullptr;
  int32_t m_InitCallbackIndex = -1;  // positions in the tables' CallbackFunctions; -1: none
  int32_t m_InitInstCallbackIndex = -1;
  int32_t m_CustomDataIndex = -1;  // position in CustomData; -1: none
  ZelPtr<XContainer> m_Template;
  uint16_t m_Flags = 0;
  uintptr_t m_CustomValue = 0;  // an integer, or the address of the entry's text
};
