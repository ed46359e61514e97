// The ninja rope: a hook that flies in a straight line, sticks where it meets land and leaves
// the Vunk swinging below it like a pendulum, wrapping round corners of the land as pivots.
// The creature manager owns two: the rope in play (hook mesh, rope-section sprites) and the
// computer player's simulation rope (no graphics, paused, stepped by hand). The rope never
// moves the Vunk: it computes where its free end is, and the Vunk steers itself there.
//
// Units are world units and radians, velocities units per 20 ms tick. A rope angle is the
// direction from the fixed end of the free segment (the last pivot, or the hook) to the free
// end; -pi/2 hangs straight down. Sines and cosines come from XMath::SinCos and arc tangents
// from atan2f, so that every peer computes the same swing.
//
// Snapshot block (653 bytes): state u32, hook index i32, free-end index i32, total length f32,
// segment length f32, length change f32, two zero words, last move 3 x f32, 64 points (x, y
// f32), 64 wrap sides u8, swing velocity 2 x f32, angle f32, pushed u8 and 3 padding bytes,
// release angle f32, simulated time u32, no-graphics u8 and 3 padding bytes, last input i32,
// then the task's paused byte.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BlackholeRound;
class IXResourceInstance;
class XSpriteSetInstance;

class NinjaRope : public BaseEntity {
  ZEL_DECLARE_CLASS(NinjaRope, XEntityClass)

 public:
  // States: no rope, the hook in flight, hooked on land.
  static constexpr uint32_t kStateNone = 0;
  static constexpr uint32_t kStateFlying = 1;
  static constexpr uint32_t kStateHooked = 2;
  // Input codes of SetInput.
  static constexpr int32_t kInputSwingLeft = 0;
  static constexpr int32_t kInputSwingRight = 1;
  static constexpr int32_t kInputLengthen = 2;
  static constexpr int32_t kInputShorten = 3;
  static constexpr uint32_t kNumPoints = 64;
  static constexpr int32_t kHookIndex = 63;
  static constexpr uint32_t kNumSections = 220;
  static constexpr uint32_t kBlockSize = 652;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // Scene bin of the hook mesh.
  static constexpr uint8_t kHookSceneBin = 10;

  NinjaRope();
  ~NinjaRope() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A state outside 0-2, or indexes that do not name a rope (both -1 on an idle rope, or
  // 0 <= free end < hook <= 63), are refused: 0 read, nothing changed.
  uint32_t RestoreFrom(const uint8_t* in) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // --- What the Vunk and the computer player call ---------------------------------------------
  // Starts a rope from the start point, the hook flying along -(cos angle, sin angle).
  void Fire(float x, float y, float angle);
  // Moves the free end to the point; collided: the Vunk touched land there (rebound, and this
  // tick's lengthen or shorten is undone).
  void SetFreeEnd(float x, float y, bool collided);
  // One pendulum step of the free end.
  void Swing();
  // Wraps the rope round the land it now passes through, or unwraps the last pivot.
  void UpdatePivots();
  // One input for the next update: 0 swing left, 1 swing right, 2 lengthen, 3 shorten.
  void SetInput(int32_t code, const BlackholeRound* hole, float strength);
  // Ends the rope (named apart from the reference count's Release).
  void ReleaseRope();
  // The free end, the hook point and the free end's velocity.
  void GetLastPivot(float& x, float& y) const;
  void GetHookPoint(float& x, float& y) const;
  void GetSwingVelocity(float& vx, float& vy) const;
  static float GetMinLength() { return 5.0f; }
  static float GetMaxLength() { return 200.0f; }
  static float GetMinReleaseAngle() { return -1.8849558f; }
  static float GetMaxReleaseAngle() { return -1.2566371f; }
  // The angle a rope fired after a release at this rope angle flies with: upward within 18
  // degrees of the vertical, toward the side of the pivot the Vunk hung on.
  static float ComputeReleaseAngle(float ropeAngle);
  // The four input effects.
  void SwingLeft(float strength);
  void SwingRight(float strength);
  void Lengthen();
  void Shorten();
  // False only while the current Vunk is invisible to the local player.
  bool IsVunkVisible() const;
  uint32_t GetState() const { return m_State; }
  void SetState(uint32_t state) { m_State = state; }
  // The simulation rope's clock: reset, and one 20 ms step of it.
  void ResetSimulation();
  void StepSimulation();

  // --- Fields others read or write directly ------------------------------------------------------
  float GetAngle() const { return m_Angle; }
  void SetAngle(float angle) { m_Angle = angle; }
  float GetReleaseAngle() const { return m_ReleaseAngle; }
  void SetReleaseAngle(float angle) { m_ReleaseAngle = angle; }
  const BlackholeRound* GetBlackHole() const { return m_BlackHole; }
  void SetBlackHole(const BlackholeRound* hole) { m_BlackHole = hole; }
  // The Vunk stores 4 here on ticks when it hands over no input; nothing reads it.
  int32_t GetLastInput() const { return m_LastInput; }
  void SetLastInput(int32_t code) { m_LastInput = code; }
  // Set by the creature manager for the simulation rope, before Initialize.
  bool HasNoGraphics() const { return m_NoGraphics != 0; }
  void SetNoGraphics(bool on) { m_NoGraphics = on ? 1 : 0; }

  // --- Read-outs ------------------------------------------------------------------------------
  int32_t GetHookIndex() const { return m_HookIndex; }
  int32_t GetFreeEndIndex() const { return m_FreeEndIndex; }
  float GetTotalLength() const { return m_TotalLength; }
  float GetSegmentLength() const { return m_SegmentLength; }
  void SetSegmentLength(float length) { m_SegmentLength = length; }
  float GetLengthChange() const { return m_LengthChange; }
  // (0, 0) outside 0-63.
  XVector2f GetPoint(int32_t index) const;
  uint8_t GetWrapSide(int32_t index) const;
  const XVector3& GetLastMove() const { return m_LastMove; }
  void SetSwingVelocity(float vx, float vy) {
    m_SwingVelX = vx;
    m_SwingVelY = vy;
  }
  bool IsPushed() const { return m_Pushed != 0; }
  uint32_t GetSimTime() const { return m_SimTime; }
  IXResourceInstance* GetHookMesh() const { return m_HookMesh.Get(); }
  XSpriteSetInstance* GetSections() const { return m_Sections.Get(); }

 private:
  // The free end and the point it hangs from are both in the rope.
  bool HasSegment() const;
  void Fly();
  void ApplyInput();
  void PullByBlackHole();
  void Draw();
  void AddPivot(const XVector2f& hit, const XVector3& motion, int32_t& i);
  void HideGraphics();
  void ReleaseGraphics();

  // --- The snapshot block ---
  uint32_t m_State;
  int32_t m_HookIndex;
  int32_t m_FreeEndIndex;
  float m_TotalLength;
  float m_SegmentLength;
  float m_LengthChange;
  float m_Reserved[2];
  XVector3 m_LastMove;
  XVector2f m_Points[kNumPoints];
  uint8_t m_WrapSide[kNumPoints];
  float m_SwingVelX;
  float m_SwingVelY;
  float m_Angle;
  uint8_t m_Pushed;
  float m_ReleaseAngle;
  uint32_t m_SimTime;
  uint8_t m_NoGraphics;
  int32_t m_LastInput;
  // --- Not saved ---
  ZelPtr<IXResourceInstance> m_HookMesh;
  ZelPtr<XSpriteSetInstance> m_Sections;
  uint8_t m_InputConsumed;
  float m_InputStrength;  // already times 0.073
  int32_t m_PendingInput;
  const BlackholeRound* m_BlackHole;  // not owned
};
