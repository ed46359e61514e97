// The cache that lends one of 25 placeholder textures per picture file, so creature
// accessories and front-end pictures need no texture resource of their own.
// Stand-in: the 25 slots with their keys and users; a slot's texture is a bitmap instance of
// its own that shows nothing, since no picture file is read yet.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XBitmapInstance.h"

class UserPictureCache {
 public:
  static constexpr int32_t kSlots = 25;

  // The cache, created on first use and kept for the whole process (its textures may be
  // in use until the engine stops).
  static UserPictureCache& GetInstance() {
    static UserPictureCache* s_Cache = new UserPictureCache;
    return *s_Cache;
  }

  // The slot holding key (one user more), else the first free slot loaded with it; -1 when
  // every slot is in use or the texture cannot be made.
  int32_t Acquire(const char* key) {
    if (!key || !*key) return -1;
    for (int32_t i = 0; i < kSlots; ++i) {
      if (m_Slots[i].users > 0 && m_Slots[i].key == key) {
        ++m_Slots[i].users;
        return i;
      }
    }
    for (int32_t i = 0; i < kSlots; ++i) {
      Slot& s = m_Slots[i];
      if (s.users > 0) continue;
      s.instance = &s.texture;
      s.key = key;
      s.users = 1;
      return i;
    }
    return -1;
  }
  // Releases what out held, then a new reference to the texture of key's slot; false when
  // the picture cannot be shown.
  bool GetTexture(const char* key, ZelPtr<XResourceInstance>& out) {
    out.Reset();
    const int32_t slot = Acquire(key);
    if (slot < 0) return false;
    out = m_Slots[slot].instance.Get();
    return true;
  }
  // One user less for the slot whose texture is instance; nothing when no slot has it.
  void ReleaseByInstance(const XResourceInstance* instance) {
    if (!instance) return;
    for (int32_t i = 0; i < kSlots; ++i)
      if (m_Slots[i].users > 0 && m_Slots[i].instance.Get() == instance) return ReleaseSlot(i);
  }
  void ReleaseSlot(int32_t slot) {
    if (slot < 0 || slot >= kSlots || m_Slots[slot].users <= 0) return;
    if (--m_Slots[slot].users > 0) return;
    m_Slots[slot].instance.Reset();
    m_Slots[slot].key = XString();
  }
  int32_t GetUsers(int32_t slot) const { return slot >= 0 && slot < kSlots ? m_Slots[slot].users : 0; }
  const XString& GetKey(int32_t slot) const { return m_Slots[slot >= 0 && slot < kSlots ? slot : 0].key; }

 private:
  struct Slot {
    XBitmapInstance texture;  // lent while the slot has users
    ZelPtr<XResourceInstance> instance;
    XString key;
    int32_t users = 0;
  };
  Slot m_Slots[kSlots];
};
