// The child task through which a world object makes one sound of the "Misc" set: its
// instance from the audio manager, played once or looped, panned by the screen position of
// the entity it follows. Sounds are named by their index in the "Misc" table (185 names) or,
// for the creatures' voices, in the speech table (57 lines).
//
// Snapshot block (21 bytes): sound index u32, bank u32, follow entity i32, loop u8, playing
// u8, 2 bytes never written, end time u32 (game ms, 0 none), then the task's paused byte.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/MiscSoundTable.h"
#include "XBase/ZelPtr.h"

class SoundInstance;

class BaseSound : public BaseEntity {
  ZEL_DECLARE_CLASS(BaseSound, XEntityClass)

 public:
  static constexpr uint32_t kNumMiscSounds = ::kNumMiscSounds;
  static constexpr uint32_t kNumSpeechLines = 57;
  static constexpr int32_t kNoEntity = -1;
  // Restored sounds that are not started again: "firepunchimpact" and "sheepfanfare".
  static constexpr uint32_t kFirePunchImpact = 24;
  static constexpr uint32_t kSheepFanfare = 78;
  // "pausetick", played as the game pauses.
  static constexpr uint32_t kPauseTick = 41;
  static constexpr uint32_t kBlockSize = 20;
  static constexpr uint32_t kDataSize = kBlockSize + 1;

  // World point (x, y, z) to a screen point (x, y, z; x in pixels to the right): false when
  // there is no screen to project onto. The application installs it; without it sounds are not panned.
  using ProjectFn = bool (*)(const float* world, float* screen);
  static void SetProjectionHook(ProjectFn fn) { s_Project = fn; }

  BaseSound();
  ~BaseSound() override;

  // A new sound by class id: loop, index and bank set, initialised (which makes its instance),
  // post-initialised and added as a child of parent; one reference for the caller in out.
  static ZelResult Create(BaseSound** out, uint32_t soundIndex, uint32_t bank, bool loop, TaskObject* parent);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // Starts the sound again from its beginning; a non-looping sound ends after its duration.
  virtual void Play();
  virtual bool IsPlaying();
  virtual void Stop();

  // "Misc/<name>" of the "Misc" table; voice 0 the same, another voice "Speech/<voice>/<line>"
  // with the voice's name and the speech table's line. Both format into one shared buffer
  // that the next call overwrites; an index outside its table gives an empty name.
  static const char* GetMiscSoundName(uint32_t index);
  static const char* GetSoundName(uint32_t voice, uint32_t index);
  // Starts GetSoundName(voice, index) at once in its bank ("Misc" for voice 0, else the
  // catalogue's voice) and hands back the playing sound, which the caller may release at once;
  // none without an audio manager, for a negative voice (one the catalogue did not find), or
  // when the bank has no such sound.
  static ZelPtr<SoundInstance> StartSound(int32_t voice, uint32_t index);
  // The table entries ("" outside the tables).
  static const char* GetMiscEntry(uint32_t index);
  static const char* GetSpeechEntry(uint32_t index);

  uint32_t GetSoundIndex() const { return m_SoundIndex; }
  uint32_t GetBank() const { return m_Bank; }
  bool IsLooping() const { return m_Loop != 0; }
  uint32_t GetEndTime() const { return m_EndTime; }
  int32_t GetFollowEntity() const { return m_FollowEntity; }
  // The id of the entity (in the entity id table) whose screen position pans the sound.
  void SetFollowEntity(int32_t id) { m_FollowEntity = id; }
  SoundInstance* GetInstance() const { return m_Instance.Get(); }

 protected:
  // A new instance of the current sound from the audio manager (none when it cannot be made).
  void MakeInstance();

  uint32_t m_SoundIndex;
  uint32_t m_Bank;
  int32_t m_FollowEntity;
  uint8_t m_Loop;
  uint8_t m_Playing;
  uint8_t m_Reserved[2];  // never written
  uint32_t m_EndTime;
  ZelPtr<SoundInstance> m_Instance;

 private:
  static inline ProjectFn s_Project = nullptr;
};
