// One team's health bar in the hand-over band: a frame in the team's colour ("HealthFade%s")
// holding a chain of segments ("HealthBar"), one per creature, each hung from the frame's
// "locator1" or the previous segment's "locator2"; the clip time set on each mesh is its length.
// A segment of health h is h / 100 x 0.85 long and the frame the sum of (length + 0.18) over the
// shown segments, less 0.15. Health changes are queued and played 0.02 a tick; a creature's death
// takes its segment out of the chain and a revival puts it back. The team's name and flag stand
// beside it in a name box.
//
// A colour index outside 1-4 gives no frame (as a missing mesh does): the bar then draws no
// meshes but keeps its lengths.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Hud/TeamHealth.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class IXResourceInstance;
class MenuBox;
class Q7_HotSeatTextBox;
class Q7_TeamHealthsControl;

class Q7_TeamHealthControl : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_TeamHealthControl, XEntityClass)

 public:
  static constexpr uint32_t kSegments = TeamHealth::kMaxVunks;
  static constexpr float kFullLength = 0.85f;  // a segment's length at health 100
  static constexpr float kGap = 0.18f;         // the frame's length per segment over it
  static constexpr float kFrameTrim = 0.15f;
  static constexpr float kStep = 0.02f;       // a change's movement a tick
  static constexpr float kLongest = 2.0f;     // a heal stops there
  static constexpr int32_t kBoxStyle = 1;

  // A queued change: the segment's target length, its creature entry and the direction (+1
  // shrinking, -1 growing).
  struct Anim_t {
    float target;
    int32_t entry;
    float direction;
  };

  Q7_TeamHealthControl();
  ~Q7_TeamHealthControl() override;
  static Q7_TeamHealthControl* Cast(BaseWindow* window) { return dynamic_cast<Q7_TeamHealthControl*>(window); }
  // Made by class id from the record, set up and parented to its parent window; false for a
  // record of another type or when the class cannot be made.
  static bool Create(ZelPtr<Q7_TeamHealthControl>& out, ScreenControlStruct_Healthbar& desc);

  void Setup(const BaseScreenControlStruct& desc) override;
  void Initialize() override;
  // Its logic update changes only what drawing reads: the bars move in graphic updates.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void CleanUp() override;

  // The panel whose fit and ranking a heal or a revival runs again; none for a lone bar.
  void SetPanel(Q7_TeamHealthsControl* panel) { m_Panel = panel; }

  void BuildBars(const TeamHealth& team);
  // Re-reads the record: every entry's segment shown and chained again, nothing pending.
  void ResetBars(const TeamHealth& team);
  // The record as it stands: the dead entries' segments hidden, nothing pending.
  void SetBarsInstantly(const TeamHealth& team);
  // The living segments shortened by offset health each.
  void ApplyDisplayOffset(const TeamHealth& team, float offset);

  // fraction: the change in health / 100, positive for damage.
  void QueueHealthChange(int32_t entry, float fraction, float direction);
  bool HasPendingChanges() const { return !m_Pending.empty(); }
  void StepHealthChanges();

  void RemoveVunkBar(int32_t entry);
  void ReviveVunkBar(int32_t entry, float health);
  void HideAll();
  // The chain positions again from the lengths, written to standard output.
  void RelinkSlots();
  void SetHighlightColourSet(int32_t colourSet);

  static float LengthOf(float health) { return health / 100.0f * kFullLength; }
  float GetFrameLength() const { return m_FrameLength; }
  float GetSegmentLength(uint32_t j) const { return j < kSegments ? m_Lengths[j] : 0.0f; }
  int32_t GetChainPosition(uint32_t j) const { return j < kSegments ? m_Chain[j] : -1; }
  const std::vector<Anim_t>& GetPendingChanges() const { return m_Pending; }
  uint32_t GetTeamSlot() const { return m_TeamSlot; }
  const XString& GetTeamName() const { return m_TeamName; }
  uint32_t GetFlagId() const { return m_FlagId; }
  uint8_t GetRenderLayer() const { return m_Layer; }
  IXResourceInstance* GetFrame() const { return m_Frame.Get(); }
  IXResourceInstance* GetSegment(uint32_t j) const { return j < kSegments ? m_Segments[j].Get() : nullptr; }
  uint32_t GetFrameClip() const { return m_FrameClip; }
  uint32_t GetSegmentClip() const { return m_SegmentClip; }
  MenuBox* GetBox() const { return m_Box.Get(); }
  Q7_HotSeatTextBox* GetNameBox() const { return m_NameBox.Get(); }

 private:
  void CreateMeshes(const TeamHealth& team, uint32_t count);
  void SetSegment(uint32_t j, float length, bool shown);
  void ApplyFrameLength();
  // How a laying out of the segments treats the entries taken off the bar: as any other,
  // hidden and out of the frame, or not touched at all.
  enum class DeadEntries { kShown, kHidden, kSkipped };
  // Every entry's segment (up to the count) as long as its health less offset; the frame the
  // sum over the counted ones.
  void SetSegments(const TeamHealth& team, float offset, DeadEntries dead);
  void ShowNameBox(const TeamHealth& team);
  void DetachSegments();
  void ChainSegments(uint32_t count);
  // Each frame: every segment in the chain placed where the one it hangs from ends.
  void PlaceHungSegments();

  uint8_t m_Layer = 0;
  uint32_t m_TeamSlot = 0;
  uint32_t m_FlagId = 0;
  XString m_TeamName;
  XString m_TopEdge, m_BottomEdge;
  float m_FrameLength = 0;
  float m_Lengths[kSegments] = {};
  int32_t m_Chain[kSegments] = {-1, -1, -1, -1};
  std::vector<Anim_t> m_Pending;
  ZelPtr<MenuBox> m_Box;
  ZelPtr<Q7_HotSeatTextBox> m_NameBox;
  ZelPtr<IXResourceInstance> m_Frame;
  ZelPtr<IXResourceInstance> m_Segments[kSegments];
  uint32_t m_FrameClip = 0, m_SegmentClip = 0;
  Q7_TeamHealthsControl* m_Panel = nullptr;
  XVector3 m_PlacedPosition{0, 0, 0};
  XVector2f m_PlacedSize{-1, -1};
};
