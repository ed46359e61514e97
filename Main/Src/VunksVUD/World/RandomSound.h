// A sound that plays one of several "Misc" sounds, chosen at random each time it plays: from
// the game-state generator when the choice must be the same on every peer and in replays,
// else from the local (cosmetic) generator.
//
// Snapshot block (22 bytes): one byte never written, then the BaseSound block.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/World/BaseSound.h"

class RandomSound : public BaseSound {
  ZEL_DECLARE_CLASS(RandomSound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 1;
  static constexpr uint32_t kDataSize = kBlockSize + BaseSound::kDataSize;

  RandomSound();
  ~RandomSound() override;

  // A new sound by class id with count choices (sound indices and their banks, copied),
  // entry 0 current; initialised, post-initialised and added as a child of parent. A count
  // of 0 is refused.
  static ZelResult Create(RandomSound** out, uint32_t count, const int32_t* soundIndices, const int32_t* banks,
                          bool loop, TaskObject* parent);

  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  uint32_t GetDataSize() override;

  using BaseSound::Play;
  // Draws the entry to play ("RandomSound::Play -- idx 1" from the game-state generator when
  // deterministic), makes its instance and plays it.
  void Play(bool deterministic);

  uint32_t GetCount() const { return static_cast<uint32_t>(m_Sounds.size()); }

 private:
  uint8_t m_Reserved;  // never written
  std::vector<int32_t> m_Sounds;
  std::vector<int32_t> m_Banks;
};
