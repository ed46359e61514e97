// Decides which clips of an animation instance play, from when to when, at which speed and
// with which weight: clips are played now or after a delay, once or looping, and fade in over
// the clips they overlap (clips overlap when they animate a common attribute), which fade out;
// ended clips leave their end pose and are retired, looping clips wrap. Each update sets the
// instance's clock, weights and time mappings and has it write the pose. Times are seconds on
// the scheduler's clock.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XSAnim/XAnimInstance.h"

// One scheduled clip.
struct ScheduledClipInfo {
  // Packed word: bits 0-9 clip index, 10 loop, 11 reserved (kept, never read), 12 manual
  // weight, 13-15 fade state, 16-31 handle.
  uint32_t packed = 0;
  float start = 0.0f;
  float end = 0.0f;
  float fadeStart = 0.0f;
  float fadeEnd = 0.0f;

  enum FadeState : uint32_t { kFadeNone = 0, kFadingIn = 1, kFadingOut = 2, kOn = 3 };
  static constexpr uint32_t kClipMask = 0x3FF;
  static constexpr uint32_t kLoopBit = 1u << 10;
  static constexpr uint32_t kReservedBit = 1u << 11;
  static constexpr uint32_t kManualWeightBit = 1u << 12;
  static constexpr uint32_t kStateShift = 13;
  static constexpr uint32_t kStateMask = 0x7u << kStateShift;
  static constexpr uint32_t kHandleShift = 16;

  uint32_t GetClip() const { return packed & kClipMask; }
  bool Loops() const { return (packed & kLoopBit) != 0; }
  void SetLoop(bool on) { packed = on ? (packed | kLoopBit) : (packed & ~kLoopBit); }
  bool HasManualWeight() const { return (packed & kManualWeightBit) != 0; }
  uint32_t GetState() const { return (packed & kStateMask) >> kStateShift; }
  void SetState(uint32_t state) { packed = (packed & ~kStateMask) | ((state << kStateShift) & kStateMask); }
  uint16_t GetHandle() const { return static_cast<uint16_t>(packed >> kHandleShift); }
};
static_assert(sizeof(ScheduledClipInfo) == 20, "five 32-bit words");

class IXAnimScheduler : public IXTypedObject {
 public:
  // Holds the instance (dropping the previous one), stops everything and builds the clip masks.
  virtual ZelResult SetAnimInstance(IXAnimInstance* instance) = 0;
  // The handle (16 bits), or -1: queued behind the scheduled clips (delay < 0) while a looping
  // clip is scheduled, or a clip the library does not hold. The handle counter advances anyway.
  // A blend below 0 fades over whatever remains of the scheduled clips.
  virtual int32_t Play(uint32_t clip, bool loop, bool reserved, bool manualWeight, float delay, float speed,
                       float blend) = 0;
  virtual IXAnimInstance* GetAnimInstance() = 0;
  // Retires, starts, fades and wraps, then has the instance write the pose: its result, or
  // 0x80000008 without an instance.
  virtual ZelResult Update() = 0;
  virtual ZelResult SetTime(float clock) = 0;
  // r = the time until every scheduled clip has ended; false when one of them loops (r then
  // counts to the end of the entries before it).
  virtual bool GetRemainingTime(float* r) = 0;
  virtual bool IsScheduled(int32_t handle) = 0;
  virtual bool IsActive(int32_t handle) = 0;
  virtual bool SetLoop(int32_t handle, bool loop) = 0;
  // -2 drops the pending clips; -1 everything (every clip's weight 0); another value the
  // clip with that handle (1 when there was one).
  virtual int32_t Stop(int32_t handle) = 0;
  virtual ScheduledClipInfo* FindClip(int32_t handle) = 0;
};

class XAnimScheduler : public ZelObject<IXAnimScheduler, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XAnimScheduler)
  ZEL_DECLARE_CLASS(XAnimScheduler, ZelClass)

 public:
  XAnimScheduler() = default;
  ~XAnimScheduler() override;

  ZelResult SetAnimInstance(IXAnimInstance* instance) override;
  int32_t Play(uint32_t clip, bool loop, bool reserved, bool manualWeight, float delay, float speed,
               float blend) override;
  IXAnimInstance* GetAnimInstance() override { return m_Instance.Get(); }
  ZelResult Update() override;
  ZelResult SetTime(float clock) override {
    m_Clock = clock;
    return ZEL_OK;
  }
  bool GetRemainingTime(float* r) override;
  bool IsScheduled(int32_t handle) override;
  bool IsActive(int32_t handle) override;
  bool SetLoop(int32_t handle, bool loop) override;
  int32_t Stop(int32_t handle) override;
  ScheduledClipInfo* FindClip(int32_t handle) override;

  float GetTime() const { return m_Clock; }
  const std::vector<ScheduledClipInfo>& GetActiveClips() const { return m_Active; }
  const std::vector<ScheduledClipInfo>& GetPendingClips() const { return m_Pending; }

  // One bit per attribute of the library: the attributes a clip has keys for.
  struct ClipAttributeMask {
    std::vector<uint32_t> words;
    bool Overlaps(const ClipAttributeMask& other) const;
  };

 private:
  void BuildClipMasks();
  const ClipAttributeMask& MaskOf(const ScheduledClipInfo& entry) const;
  bool Overlap(const ScheduledClipInfo& a, const ScheduledClipInfo& b) const { return MaskOf(a).Overlaps(MaskOf(b)); }
  void SetWeight(const ScheduledClipInfo& entry, float weight);
  float GetWeight(const ScheduledClipInfo& entry);
  // Local time 0 at the entry's start, the clip's duration at its end.
  void MapClipTime(const ScheduledClipInfo& entry);
  // Moves a looping entry on by whole periods until it ends after the clock; false when its
  // period cannot do that (0, or too small for the times).
  bool WrapLoop(ScheduledClipInfo& entry) const;
  void ActivateClip(ScheduledClipInfo entry);
  void AdvanceActiveClips();
  void StartPendingClips();
  void ResolveFadeIns();
  void ApplyFadeWeights();
  void ShareFadeWeights();

  ZelPtr<IXAnimInstance> m_Instance;
  float m_Clock = 0.0f;
  std::vector<ScheduledClipInfo> m_Active;
  std::vector<ScheduledClipInfo> m_Pending;
  uint32_t m_NextHandle = 0;               // 16 bits: wraps at 65536
  std::vector<ClipAttributeMask> m_Masks;  // per clip of the library
};
