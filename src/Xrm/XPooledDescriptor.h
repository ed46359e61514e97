// What the descriptor types share: their instances come from the pool of their instance
// class, and unless a type does more, preparing resolves the scene, post-loading checks that,
// unpreparing clears the prepared bit and a section load's replacement takes over the scene.
#pragma once
#include "Xrm/XBaseResourceDescriptor.h"
#include "Xrm/XInstancePool.h"

template <class Instance, uint32_t Type>
class XPooledDescriptor : public XBaseResourceDescriptor {
 public:
  using Pool = XInstancePool<Instance>;

  uint32_t GetType() const override { return Type; }
  ZelResult CopyFrom(IXBaseResourceDescriptor* old) override {
    if (!old) return ZEL_E_POINTER;
    SetSceneIndex(old->GetSceneIndex());
    SetPrepared(true);
    return ZEL_OK;
  }
  ZelResult Prepare() override {
    PrepareScene();
    return ZEL_OK;
  }
  // 0x80000008 when not prepared.
  ZelResult PostLoad() override { return IsPrepared() ? ZEL_OK : ZEL_E_FAIL; }
  ZelResult Unprepare() override {
    SetPrepared(false);
    return ZEL_OK;
  }
  ZelResult CreateInstance(IXResourceInstance** out, uint8_t scene, uint8_t realtime) override {
    return Pool::CreateInstance(this, out, scene, realtime);
  }
  ZelResult ReleaseInstance(IXResourceInstance* instance) override { return Pool::ReleaseInstance(this, instance); }
  int32_t FindFirstInstance() override { return Pool::FindFirstInstance(this); }
  IXResourceInstance* FindNextInstance(int32_t& cursor) override { return Pool::FindNextInstance(this, cursor); }
};
