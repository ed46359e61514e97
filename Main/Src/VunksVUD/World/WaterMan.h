// The water (or lava) along the bottom of a level: the level of its surface, its smooth rise
// (or fall) under an activity while the turn waits, the halt of a rise once the match is
// decided, the splashes where things fall in, and the surface and bubbles as its children.
// One instance, behind the global pointer; the background manager creates it.
//
// The physics below this library reads the level through PhysicsWater, which the manager
// points at its level while it lives.
//
// Snapshot block (25 bytes): level f32, target level f32, rise activity i32, active u8, splash
// playing u8, two padding bytes copied as they lie (0xFA, the task allocator's fill), rise
// progress f32, rise start level f32, then the task's paused byte.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseMesh;

class WaterMan : public BaseManager {
  ZEL_DECLARE_CLASS(WaterMan, XEntityClass)

 public:
  static constexpr float kStartLevel = 45.0f;
  static constexpr uint32_t kNumSplashes = 10;
  static constexpr int32_t kSplashSceneBin = 8;
  static constexpr float kSplashScale = 0.25f;
  static constexpr uint32_t kBlockSize = 24;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // The main state in which a decided match still lets the water rise (the cards after a turn).
  static constexpr uint32_t kStatePostTurnCards = 13;
  // "PlayingCardFlood" of the "Misc" set.
  static constexpr uint32_t kRiseSound = 164;

  WaterMan();
  ~WaterMan() override;

  // Null when the match has no water manager.
  static WaterMan* GetInstance() { return s_Instance; }

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // World y of the water surface.
  float GetWaterLevel() const { return m_Level; }
  // The level of the match's water, 0 without a water manager.
  static float CurrentLevel() { return s_Instance ? s_Instance->m_Level : 0.0f; }
  float GetTargetLevel() const { return m_TargetLevel; }
  // Set straight (a received turn of an asynchronous match sets both, the tests set the level).
  void SetWaterLevel(float level) { m_Level = level; }
  void SetTargetLevel(float level) { m_TargetLevel = level; }
  // The water is set up for a match.
  bool IsActive() const { return m_Active != 0; }

  // Starts a rise by amount (negative lowers) from the current level under an activity of the
  // type; a refused activity is kept and passed back like any other.
  void RaiseWater(uint32_t activityType, float amount);
  // A splash on the surface at x and z, in the first free of the ten splash meshes (dropped
  // when all are busy). Without a theme record that names the splash there is none.
  void AddSplash(const XVector3& point);

  int32_t GetRiseActivity() const { return m_RiseActivity; }
  float GetRiseProgress() const { return m_RiseProgress; }
  float GetRiseStartLevel() const { return m_RiseStartLevel; }
  bool IsSplashPlaying() const { return m_SplashPlaying != 0; }
  BaseMesh* GetSplash(uint32_t i) const;
  // Splashes started since the water was made, and the requests (shown or not) with the
  // point of the last one.
  uint32_t GetSplashCount() const { return m_SplashesStarted; }
  uint32_t GetSplashRequestCount() const { return m_SplashRequests; }
  const XVector3& GetLastSplashRequest() const { return m_LastSplashRequest; }

  // Whether fewer than two teams have living creatures (a match with none is decided too).
  static bool IsMatchDecided();

 private:
  static inline WaterMan* s_Instance = nullptr;

  void HaltIfDecided();
  void StepRise();
  void RetireSplashes();

  float m_Level;
  float m_TargetLevel;
  int32_t m_RiseActivity;
  uint8_t m_Active;
  uint8_t m_SplashPlaying;
  float m_RiseProgress;
  float m_RiseStartLevel;
  ZelPtr<BaseMesh> m_Splashes[kNumSplashes];
  int32_t m_SplashAnim;
  // The theme the splashes are named after was found: splashes may be shown.
  uint8_t m_SplashNamed;
  uint32_t m_SplashesStarted;
  uint32_t m_SplashRequests;
  XVector3 m_LastSplashRequest;
  // "Medieval" puts the splashes higher above the surface.
  float m_SplashHeight;
};
