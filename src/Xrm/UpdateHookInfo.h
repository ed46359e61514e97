// A change hook of the data-resource store, one record of the store's fixed pool. Whoever
// asked for the hook holds it by a counted reference; when the last one goes the hook unhooks
// itself from its resource and returns to the pool.
#pragma once
#include <cstdint>

#include "XBase/ZelUnknown.h"

class XDataResourceDescriptor;
class XDataResourceManager;

// Called with the resource whose value changed and the user data given with the hook; a
// negative result is handed back to whoever changed the value.
using XDataResourceCallback = ZelResult (*)(XDataResourceDescriptor* resource, void* userData);

class UpdateHookInfo : public ZelIUnknown {
 public:
  static constexpr uint16_t kNoSlot = 0xFFFF;
  static constexpr uint32_t kEnabled = 0x80000000u;  // state bit 31; bits 0-30 count references

  UpdateHookInfo() = default;
  UpdateHookInfo(const UpdateHookInfo&) = delete;
  UpdateHookInfo& operator=(const UpdateHookInfo&) = delete;

  // Answers no interface: the out pointer becomes null, 0x80000008.
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
  // The count after the change; the enabled bit is kept. The last Release unhooks.
  uint32_t AddRef() override;
  uint32_t Release() override;

  bool IsEnabled() const { return (m_State & kEnabled) != 0; }
  // A disabled hook stays on its resource but is not called.
  void SetEnabled(bool enabled) { m_State = enabled ? (m_State | kEnabled) : (m_State & ~kEnabled); }
  uint32_t GetState() const { return m_State; }
  uint16_t GetSlot() const { return m_Slot; }
  uint32_t GetPoolIndex() const { return m_PoolIndex; }

 private:
  friend class XDataResourceDescriptor;
  friend class XDataResourceManager;

  // The resource of the slot lets go of the hook; the record is cleared and goes back on the
  // store's free list.
  void Unhook();

  XDataResourceCallback m_Callback = nullptr;
  uint16_t m_Slot = kNoSlot;
  void* m_UserData = nullptr;
  uint32_t m_State = kEnabled;  // pooled: enabled, no reference
  UpdateHookInfo* m_Next = nullptr;
  XDataResourceManager* m_Owner = nullptr;
  uint32_t m_PoolIndex = 0;
};
