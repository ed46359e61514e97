// The backdrop of a level, built from the theme record: a main animated mesh, up to five more
// hung on its locators, up to eight small particle emitters and the wind streaks. Each mesh
// slot plays the theme's animations by event (0 ordinary, 1 idle variation, 2 reaction to a
// heavy explosion, 3 switch to sudden death) and by the backdrop's state (1 normal, 2 sudden
// death). The meshes and the emitter manager are children left out of every snapshot (network,
// asynchronous-match and turn: they keep moving on the ticks' clock); the backdrop has no
// snapshot data of its own.
//
// Its choices draw from the game-state generator only while the match itself runs unpaused
// and not in a network game, away from the landscape screen and asynchronous matches (whose
// snapshots leave the backdrop out): elsewhere from the C library's generator, so that nothing
// the backdrop does moves the match's draws.
#pragma once
#include <cstdint>

#include "Landscape/ThemeMan.h"
#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/World/WindStreaks.h"
#include "XBase/ZelPtr.h"

class BaseMesh;
class MiniEmitterMan;

class BaseBackground : public BaseEntity {
  ZEL_DECLARE_CLASS(BaseBackground, XEntityClass)

 public:
  static constexpr uint32_t kSlots = 6;
  static constexpr uint32_t kMaxAnimations = 8;
  static constexpr uint32_t kStateNormal = 1;
  static constexpr uint32_t kStateSuddenDeath = 2;
  static constexpr int32_t kEventOrdinary = 0, kEventIdle = 1, kEventReaction = 2, kEventSuddenDeath = 3;

  struct BackgroundMeshSlot {
    ZelPtr<BaseMesh> mesh;
    int32_t animations[kMaxAnimations] = {};
    int32_t eventCodes[kMaxAnimations] = {};
    uint32_t stateMasks[kMaxAnimations] = {};
    uint8_t interruptible[kMaxAnimations] = {};
    uint32_t animationCount = 0;
    int32_t playing = -1;  // entry now playing
    uint32_t lastIdle = 0;    // ms
    uint32_t idleDelay = 0;   // ms
    uint32_t idle = 1;
  };

  BaseBackground();
  ~BaseBackground() override;

  // Game time in ms; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  void PreRestoreSnapshot() override;
  // Back in line with the turn logic's sudden-death flag.
  void PostRestoreSnapshot() override;

  // Builds the meshes and the emitters of the theme; null builds nothing (the wind streaks run).
  void Setup(const ThemeMan::ThemeInfo* theme);
  // One mesh into the slot; false when it did not load.
  bool AddMesh(uint32_t slot, const char* name, const ThemeMan::AnimationInfo* animations, uint32_t count,
               float scale, const float position[3], const char* locator, int32_t parentSlot);

  // State sudden death; every mesh finishes what it plays, then all switch together.
  void SetSuddenDeath();
  // Asks the meshes for the animations of an event; pending lets it cut interruptible ones.
  void TriggerReaction(int32_t eventCode, bool pending);

  // Whether the backdrop plays as in a running, unpaused local match: idle animations after a
  // drawn delay of 10 to 110 seconds instead of a fixed 100. Every draw of the backdrop comes
  // from the local generator either way (see LogicUpdate).
  static bool UsesGameStateDraws();
  // The landscape screen lives above this library: the game installs the question.
  using ScreenQuery = bool (*)();
  static void SetLandscapeScreenQuery(ScreenQuery query) { s_LandscapeScreenShown = query; }

  uint32_t GetSlotCount() const { return m_SlotCount; }
  const BackgroundMeshSlot& GetSlot(uint32_t i) const { return m_Slots[i < kSlots ? i : 0]; }
  uint32_t GetState() const { return m_State; }
  int32_t GetRequestedEvent() const { return m_RequestedEvent; }
  bool IsPending() const { return m_Pending != 0; }
  bool IsStopping() const { return m_Stop != 0; }
  bool IsHolding() const { return m_Hold != 0; }
  MiniEmitterMan* GetEmitters() const { return m_Emitters.Get(); }
  WindStreaks& GetWindStreaks() { return m_Streaks; }

 private:
  void Choose(BackgroundMeshSlot& slot, int32_t eventCode);

  BackgroundMeshSlot m_Slots[kSlots];
  ZelPtr<MiniEmitterMan> m_Emitters;
  uint32_t m_SlotCount = 0;
  uint32_t m_State = kStateNormal;
  int32_t m_RequestedEvent = -1;
  uint8_t m_Pending = 0;
  uint8_t m_Stop = 0;
  uint8_t m_Hold = 0;
  WindStreaks m_Streaks;

  static inline ScreenQuery s_LandscapeScreenShown = nullptr;
};
