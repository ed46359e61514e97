// The owner of the backdrop's small particle emitters: three lists of at most eight, one for
// each of the scene bins 3 ("kSceneBackgroundSnow"), 2 ("kSceneBackgroundParticles") and the
// rest (12, "kSceneForegroundParticles"), with a custom-draw node in bins 12, 2 and 3 whose
// user id is the bin. The emitters draw through their own sprite sets, so the nodes draw
// nothing. One instance, behind the global pointer; made by the backdrop.
#pragma once
#include <cstdint>
#include <memory>

#include "VunksVUD/World/CustomDraw.h"
#include "VunksVUD/World/MiniEmitter.h"
#include "Xrm/XResourceInstance.h"

class MiniEmitterMan : public CustomDraw {
  ZEL_DECLARE_CLASS(MiniEmitterMan, XEntityClass)

 public:
  static constexpr uint32_t kLists = 3;
  static constexpr uint32_t kMaxPerList = 8;

  MiniEmitterMan();
  ~MiniEmitterMan() override;

  static MiniEmitterMan* GetInstance() { return s_Instance; }

  // Time in milliseconds; updates every emitter, list by list. Returns 0.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  void Initialize() override;
  // The emitters go and the nodes are let go.
  void CleanUp() override;
  void Draw(XActionBase* action, XCustomDraw* node) override;

  // A new emitter with the defaults in the list of that scene bin, for the caller to configure
  // and start; null when that list is full.
  MiniEmitter* AddEmitter(uint8_t sceneBin);
  // List 2 for bin 3, list 1 for bin 2, list 0 for every other.
  static uint32_t ListOf(uint32_t sceneBin);

  uint32_t GetCount(uint32_t list) const { return list < kLists ? m_Counts[list] : 0; }
  MiniEmitter* GetEmitter(uint32_t list, uint32_t i) const;
  XCustomDraw* GetNode(uint32_t list) const { return list < kLists ? m_Nodes[list] : nullptr; }

 private:
  static inline MiniEmitterMan* s_Instance = nullptr;
  ZelPtr<IXResourceInstance> m_DrawInstances[kLists];
  XCustomDraw* m_Nodes[kLists] = {};
  std::unique_ptr<MiniEmitter> m_Emitters[kLists][kMaxPerList];
  uint32_t m_Counts[kLists] = {};
};
