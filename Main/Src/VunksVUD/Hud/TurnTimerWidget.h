// The HUD's turn timer and wind gauge in the top-right corner of the match: the animated mesh
// "WindTime" carrying two numbers and the wind display. The big number counts the seconds of
// the turn down (the infinity sign when the turn has no limit) and in the last five seconds
// turns red, shrinks and ticks once a second at a rising pitch; the small orange number counts
// the turns left until sudden death; the mesh's clips, set by weight, show the wind in four
// steps each way, and a red cross marks calm. A member of the HUD manager, which creates it,
// ticks it every 20 ms, shows it with element 2 and hides it again. Not snapshotted: after a
// restore it starts over from the remaining time. While the graphics walk is off (a run that
// draws nothing) the ticks leave the time text's size and colour and the wind display alone;
// the texts, the fade and the warning ticks go on.
//
// A piece whose resource cannot be made stays empty and the steps that use it are skipped.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class SoundInstance;
class XMeshInstance;
class XSpriteSetInstance;
class XTextInstance;

class TurnTimerWidget {
 public:
  static constexpr float kTimeTextScale = 57.0f;
  static constexpr float kTurnsTextScale = 37.0f;
  static constexpr uint32_t kTurnsColour = 0xFF26A8EBu;  // (235, 168, 38, 255), red lowest
  static constexpr const char* kInfinityKey = "FEText.Infinity";
  static constexpr const char* kTickSound = "timertick";
  static constexpr const char* kHotSeatTickSound = "hotseattick";

  // Every piece empty, the clips not found, visibilities 0, the infinity text read.
  TurnTimerWidget();
  ~TurnTimerWidget();
  TurnTimerWidget(const TurnTimerWidget&) = delete;
  TurnTimerWidget& operator=(const TurnTimerWidget&) = delete;

  // The gauge, its two numbers, the calm cross and the tick sound.
  void Initialize();
  // One HUD tick: the turn time, the turns to sudden death and the wind, in that order.
  void Update(uint32_t timeMs);
  // Shown with element 2 and hidden with it; the time text eases in from nothing.
  void SetShown(bool shown);
  // After a snapshot restore: the time text shrunk to nothing, its second the remaining time.
  void OnRestored();
  // Whether the gauge is visible (false without it).
  bool IsVisible() const;

  void UpdateTurnTime();
  void UpdateTurnsToSuddenDeath();
  void UpdateWind();

  // The keys of the texts it shows.
  static void CollectTextKeys(std::vector<std::string>& keys);

  // ---- For the HUD and the tests --------------------------------------------------------------
  XMeshInstance* GetGauge() const { return m_Gauge.Get(); }
  XTextInstance* GetTimeText() const { return m_TimeText.Get(); }
  XTextInstance* GetTurnsText() const { return m_TurnsText.Get(); }
  XSpriteSetInstance* GetCalmCross() const { return m_CalmCross.Get(); }
  SoundInstance* GetTickSound() const { return m_Tick.Get(); }
  float GetVisibility() const { return m_Visibility; }
  float GetTargetVisibility() const { return m_TargetVisibility; }
  int32_t GetWarnedSecond() const { return m_WarnedSecond; }
  // The calm clip, then the four left and the four right clips (-1: not in the mesh).
  int32_t GetClip(uint32_t i) const { return i < 9 ? m_Clips[i] : -1; }

 private:
  // Whether the turn has no time limit now.
  static bool IsTimeInfinite();
  // The last-seconds warning of whole second n.
  void Warn(int32_t n);

  ZelPtr<XMeshInstance> m_Gauge;
  ZelPtr<XTextInstance> m_TimeText;
  ZelPtr<XTextInstance> m_TurnsText;
  ZelPtr<XSpriteSetInstance> m_CalmCross;
  ZelPtr<SoundInstance> m_Tick;
  ZelPtr<SoundInstance> m_OneShot;  // the hot seat's tick while it plays
  int32_t m_Clips[9];                // "NoWind", "WindLeft01"-"04", "WindRight01"-"04"
  float m_TargetVisibility = 0.0f;
  float m_Visibility = 0.0f;
  float m_ShownSeconds = 0.0f;
  int32_t m_WarnedSecond = 0;
  bool m_ShowsInfinity = false;  // the time text holds the infinity sign
  // The wind clip the gauge was last posed with (0 calm, -1 none yet): the nine clips are
  // posed again only when the wind moves to another one.
  int32_t m_PosedWind = -1;
  // What the turns text was last set to, and the count it shows (-1: not a count), so that
  // a count that stays the same is not written out again every tick.
  std::string m_TurnsShown;
  int64_t m_TurnsCount = -1;
  XString m_Infinity;
};
