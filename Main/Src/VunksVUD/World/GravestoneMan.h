// The gravestones of a match: 17 pooled stones, and one pool index handed to each creature when
// it is made (its gravestone). One instance per match, behind the global pointer.
//
// Snapshot block (5 bytes): the next free index u32, then the task's paused byte.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/World/Gravestone.h"
#include "XBase/ZelPtr.h"

class GravestoneMan : public BaseManager {
  ZEL_DECLARE_CLASS(GravestoneMan, XEntityClass)

 public:
  static constexpr uint32_t kNumGravestones = 17;
  static constexpr uint32_t kBlockSize = 4;
  static constexpr uint32_t kDataSize = kBlockSize + 1;

  GravestoneMan();
  ~GravestoneMan() override;

  // Null outside a match.
  static GravestoneMan* GetInstance() { return s_Instance; }

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  // Makes the 17 stones.
  void Initialize() override;
  // Lets the stones go.
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A next free index above 17 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // The next free index, -1 once all 17 are handed out.
  int32_t AllocateIndex();
  // The stone of an index, or null for one outside the pool.
  Gravestone* GetGravestone(uint32_t index) const {
    return index < kNumGravestones ? m_Stones[index].Get() : nullptr;
  }
  uint32_t GetNextFreeIndex() const { return m_NextFree; }

 private:
  static inline GravestoneMan* s_Instance = nullptr;
  uint32_t m_NextFree;
  ZelPtr<Gravestone> m_Stones[kNumGravestones];
};
