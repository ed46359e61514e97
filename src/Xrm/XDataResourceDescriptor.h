// A data resource: one named, typed value of the data-resource store, its section (the group
// it was loaded into, 255 until the store sets it) and the hooks called when its value changes.
// The value, name and flag word live in its details container; the eight typed resources
// derive from this class.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XBase/ZelUnknown.h"
#include "Xrm/XResourceDetails.h"

class UpdateHookInfo;

class XDataResourceDescriptor : public ZelIUnknown {
 public:
  // Resource types; kNone answers a name that is not found.
  enum Type : uint32_t {
    kInt32 = 0,
    kUint32 = 1,
    kFloat32 = 2,
    kVector = 3,
    kString = 4,
    kContainer = 5,
    kStringTable = 6,
    kColor = 7,
    kNone = 8
  };
  static constexpr uint8_t kNoSection = 255;

  XDataResourceDescriptor(const XDataResourceDescriptor&) = delete;
  XDataResourceDescriptor& operator=(const XDataResourceDescriptor&) = delete;

  // Answers no interface: the out pointer becomes null, 0x80000008.
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
  // The count after the change (32 bits); the last Release destroys the resource.
  uint32_t AddRef() override { return ++m_Count; }
  uint32_t Release() override;
  uint32_t GetRefCount() const { return m_Count; }

  virtual uint32_t GetResourceType() const = 0;
  // "Int32", "Uint32", "Float32", "Vector", "String", "Container", "StringTable", "Color".
  const char* GetResourceTypeName() const;
  const char* GetName() const { return m_Details->GetName().c_str(); }
  uint8_t GetSection() const { return m_Section; }
  uint32_t GetFlags() const { return m_Details->GetFlags(); }
  ZelResult SetName(const char* name);
  ZelResult SetSection(uint8_t section);
  ZelResult SetFlags(uint32_t flags);

  // Appends the hook at the end of the list; 0.
  ZelResult AddHook(UpdateHookInfo* hook);
  // Unlinks the hook; 0x80000008 when it is not in the list.
  ZelResult RemoveHook(UpdateHookInfo* hook);
  // Calls every enabled hook in list order; the last negative result, else 0.
  ZelResult CallHooks();
  // Every hook of the list now names slot as its resource's place in the store (the store
  // moved the resource, or let go of it with UpdateHookInfo::kNoSlot).
  void SetHookSlots(uint16_t slot);

  XResourceDetails* GetDetails() const { return m_Details.Get(); }

 protected:
  // Takes a reference on details, which must not be null.
  explicit XDataResourceDescriptor(XResourceDetails* details);
  ~XDataResourceDescriptor() override;
  // Run at the last Release: destroys the object.
  virtual void OnFinalRelease();

  ZelPtr<XResourceDetails> m_Details;

 private:
  uint32_t m_Count = 0;
  uint8_t m_Section = kNoSection;
  UpdateHookInfo* m_Hooks = nullptr;  // first of the singly linked list (records of the pool)
};
