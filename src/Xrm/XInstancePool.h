// The class-wide pool of one instance class T: capacity instances made together (entry i has
// pool index i) and a stack of free indexes. Taking pops the index freed last, so the first
// instances handed out after sizing are capacity - 1, capacity - 2, ... An instance is live
// while its reference count is not 0. The descriptor types make and take back their instances
// here, which is the contract every type keeps: the pool, the use and section counts, and the
// scene 255 meaning the descriptor's own.
#pragma once
#include <cstdint>

#include "Xrm/XBaseResourceDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XResourceInstance.h"

template <class T>
class XInstancePool {
 public:
  // 0x80000008 while an instance is taken; the same capacity changes nothing. Otherwise the
  // old instances are destroyed (last to first) and capacity new ones made.
  static ZelResult SetMaxInstances(uint16_t capacity) {
    if (s_FreeCount < s_Capacity) return ZEL_E_FAIL;
    if (capacity == s_Capacity) return ZEL_OK;
    delete[] s_Instances;
    delete[] s_Free;
    s_Instances = nullptr;
    s_Free = nullptr;
    s_Capacity = s_FreeCount = 0;
    if (capacity == 0) return ZEL_OK;
    s_Instances = new T[capacity];
    s_Free = new uint16_t[capacity];
    for (uint16_t i = 0; i < capacity; ++i) {
      s_Instances[i].SetInstanceIndex(i);
      s_Free[i] = i;
    }
    s_Capacity = s_FreeCount = capacity;
    return ZEL_OK;
  }
  static uint16_t GetMaxInstances() { return s_Capacity; }
  static uint16_t GetNumInstancesInUse() { return static_cast<uint16_t>(s_Capacity - s_FreeCount); }
  static uint16_t GetNumFreeInstances() { return s_FreeCount; }
  static T* GetInstance(uint16_t index) { return index < s_Capacity ? &s_Instances[index] : nullptr; }
  static bool IsLive(uint16_t index) { return index < s_Capacity && s_Instances[index].GetRefCount() != 0; }

  // For each live instance, one more at the descriptor-table position of its descriptor.
  static void CountInstancesByDescriptor(uint32_t* counts) {
    for (uint16_t i = 0; i < s_Capacity; ++i) {
      IXBaseResourceDescriptor* d = IsLive(i) ? s_Instances[i].GetDescriptor() : nullptr;
      if (d) ++counts[XGraphicalResourceManager::TablePosition(d->GetName())];
    }
  }

  // The descriptor's CreateInstance: 0x80000008 with *out untouched when no instance is free.
  // A failing Initialize is answered unchanged after the instance went back, *out untouched.
  static ZelResult CreateInstance(XBaseResourceDescriptor* d, IXResourceInstance** out, uint8_t scene,
                                  uint8_t realtime) {
    if (!out) return ZEL_E_POINTER;
    if (s_FreeCount == 0) return ZEL_E_FAIL;
    T* instance = &s_Instances[s_Free[--s_FreeCount]];
    d->AddUse();
    XGraphicalResourceManager::AddSectionInstance(d->GetSectionId(), 1);
    instance->AddRef();  // the caller's reference: live from here on
    instance->SetDescriptor(d);  // what a failing Initialize gives the instance back to
    const ZelResult r = instance->Initialize(d, scene == 255 ? d->GetSceneIndex() : scene, realtime != 0);
    if (r < 0) {
      // The last release cleans the instance up and brings it back through ReleaseInstance.
      instance->Release();
      return r;
    }
    if (*out) (*out)->Release();
    *out = instance;
    return ZEL_OK;
  }

  // The descriptor's ReleaseInstance: one use less, one instance less in the section, the
  // index back on the stack.
  static ZelResult ReleaseInstance(XBaseResourceDescriptor* d, IXResourceInstance* instance) {
    if (!instance) return ZEL_E_POINTER;
    d->XBaseResourceDescriptor::ReleaseInstance(instance);
    XGraphicalResourceManager::AddSectionInstance(instance->GetSectionId(), -1);
    const uint16_t index = instance->GetInstanceIndex();
    if (index < s_Capacity && s_FreeCount < s_Capacity) s_Free[s_FreeCount++] = index;
    return ZEL_OK;
  }

  static int32_t FindFirstInstance(const IXBaseResourceDescriptor* d) {
    for (uint16_t i = 0; i < s_Capacity; ++i)
      if (IsLive(i) && s_Instances[i].GetDescriptor() == d) return i;
    return -1;
  }

  // The live instance of d at the cursor (null when the entry is not one), the cursor moved to
  // the next live instance of d (-1 when there is none).
  static IXResourceInstance* FindNextInstance(const IXBaseResourceDescriptor* d, int32_t& cursor) {
    if (cursor < 0 || cursor >= s_Capacity) {
      cursor = -1;
      return nullptr;
    }
    const uint16_t at = static_cast<uint16_t>(cursor);
    IXResourceInstance* found = IsLive(at) && s_Instances[at].GetDescriptor() == d ? &s_Instances[at] : nullptr;
    cursor = -1;
    for (uint32_t i = at + 1u; i < s_Capacity; ++i) {
      if (IsLive(static_cast<uint16_t>(i)) && s_Instances[i].GetDescriptor() == d) {
        cursor = static_cast<int32_t>(i);
        break;
      }
    }
    return found;
  }

 private:
  static inline T* s_Instances = nullptr;
  static inline uint16_t* s_Free = nullptr;
  static inline uint16_t s_FreeCount = 0;
  static inline uint16_t s_Capacity = 0;
};
