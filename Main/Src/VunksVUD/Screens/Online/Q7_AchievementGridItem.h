// The grid cell of one achievement: its category icon (a padlock until it is earned), its name
// and description, and for the countable ones the progress over the target on a small gauge
// whose clip fills it. The progress comes from the local campaign results and the achievement
// counters of the settings store; whether it is earned comes with the cell's record.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class MenuBox;
class Q7_StaticGraphic;
class Q7_StaticText;
class XMeshInstance;

// Grid type 19.
class GridItemStruct_Achievement : public BaseGridStruct {
 public:
  GridItemStruct_Achievement();
  bool IsOfType(uint32_t code) const override { return code == kGrid_Achievement || BaseGridStruct::IsOfType(code); }
  uint8_t firstLook;  // kept by the cell, which decides nothing on it
  uint8_t earned;
  uint8_t secondLook;
  float iconWidthFactor;  // the icon's side in cell heights
  float iconRotation;
  int32_t achievementIndex;  // 0..21
};

class Q7_AchievementGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_AchievementGridItem, XEntityClass)

 public:
  static constexpr int32_t kCount = 22;
  static constexpr int32_t kLockedGraphic = 305;  // kGraphicID_Achievement_Locked
  static constexpr const char* kTimerResource = "AcheivementTimer";
  static constexpr const char* kTimerClip = "CountDown";
  static constexpr float kFullTime = 4.2f;
  static constexpr uint8_t kTimerSceneBin = 31;
  static constexpr uint32_t kNoProgress = 4294967295u;

  static int32_t GetIconGraphicId(int32_t index);
  // The target; hasTarget false (and 0) for those that are not counted.
  static uint32_t GetTarget(int32_t index, bool& hasTarget);
  // The progress; kNoProgress for those without a source. Counters missing from the settings
  // store are created with 0.
  static uint32_t GetProgress(int32_t index);
  // The count as it is shown: both numbers unsigned.
  static XString CountText(uint32_t progress, uint32_t target);

  struct Part {
    float width = 0, height = 0, x = 0, y = 0;
  };
  struct Layout {
    Part icon, name, description, progressBox, count;
    float timerScale = 0;
  };
  static Layout ComputeLayout(float W, float H, float iconFactor);

  Q7_AchievementGridItem();
  ~Q7_AchievementGridItem() override;
  static Q7_AchievementGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_AchievementGridItem*>(window); }

  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;
  uint32_t LogicUpdate(uint32_t timeMs) override { return BaseGridItem::LogicUpdate(timeMs); }
  uint32_t GraphicUpdate(uint32_t timeMs) override {
    BaseGridItem::GraphicUpdate(timeMs);
    return 0;
  }
  void Initialize() override { BaseGridItem::Initialize(); }
  void CleanUp() override;
  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;
  void OnScaleChanged() override { BaseGridItem::OnScaleChanged(); }

  int32_t GetAchievementIndex() const { return m_Index; }
  bool IsEarned() const { return m_Earned != 0; }
  bool HasTarget() const { return m_HasTarget; }
  const XString& GetNameText() const { return m_NameString; }
  const XString& GetDescriptionText() const { return m_DescriptionString; }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }
  Q7_StaticText* GetNamePart() const { return m_NameText.Get(); }
  Q7_StaticText* GetDescriptionPart() const { return m_DescriptionText.Get(); }
  Q7_StaticText* GetCountPart() const { return m_CountText.Get(); }
  MenuBox* GetProgressBox() const { return m_ProgressBox.Get(); }
  XMeshInstance* GetTimer() const { return m_Timer.Get(); }
  // The gauge clip's time as set (whether or not the gauge could be made).
  float GetTimerTime() const { return m_TimerTime; }
  const Layout& GetLayout() const { return m_Layout; }

 private:
  void CreateControls();
  void Place();
  void ApplyVisibility();

  int32_t m_Index = 0;
  uint8_t m_Earned = 0;
  XString m_NameString, m_DescriptionString;
  float m_CellTextSize = 10;
  uint8_t m_Looks[2] = {};
  ZelPtr<Q7_StaticGraphic> m_Icon;
  ZelPtr<Q7_StaticText> m_NameText, m_DescriptionText, m_CountText;
  ZelPtr<MenuBox> m_ProgressBox;
  ZelPtr<XMeshInstance> m_Timer;
  uint32_t m_TimerClip = 0;
  float m_TimerTime = 0;
  bool m_HasTarget = false;
  float m_IconRotation = 0, m_IconFactor = 1;
  int32_t m_IconGraphic[1] = {kLockedGraphic};
  Layout m_Layout;
};
