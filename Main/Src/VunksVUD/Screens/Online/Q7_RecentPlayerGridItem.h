// The grid cell of one opponent in the recent players list: the opponent's avatar at the left
// end and, beside it, three lines: the user name, the local date and time the game ended, and
// whether the signed-in player won it.
//
// The name and the end time come from the web service: the name is shown as it stands with its
// markup escaped, and an end time the C library cannot convert shows no date.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_AvatarIcon;
class Q7_StaticText;

// Grid type 14: an opponent of a finished game.
class GridItemStruct_RecentPlayer : public BaseGridStruct {
 public:
  static constexpr uint32_t kAvatarCount = 3;
  GridItemStruct_RecentPlayer() { typeCode = kGrid_RecentPlayer; }
  bool IsOfType(uint32_t code) const override { return code == kGrid_RecentPlayer || BaseGridStruct::IsOfType(code); }
  const char* userName = nullptr;
  const char* guid = nullptr;
  uint8_t avatar[kAvatarCount] = {};
  int64_t endTime = 0;  // seconds since 1970
  bool won = false;
};

class Q7_RecentPlayerGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_RecentPlayerGridItem, XEntityClass)

 public:
  static constexpr const char* kWonKey = "FEText.YouWon";
  static constexpr const char* kLostKey = "FEText.YouLost";
  static constexpr float kMargin = 0.08f;
  static constexpr uint8_t kTextLayer = 29, kAvatarLayer = 30;

  // The centres (relative to the cell's centre, y upwards) and sizes of the children in a W x H
  // cell.
  struct Places {
    float avatarX, avatarSide;
    float textX, textWidth, textHeight;
    float nameY, dateY, resultY;
  };
  static Places Arrange(float W, float H, float margin = kMargin);
  // The end time in the machine's time zone as the locale writes a date and a time ("%Ex %EX");
  // empty when the C library cannot convert it.
  static XString FormatEndTime(int64_t endTime);

  Q7_RecentPlayerGridItem();
  ~Q7_RecentPlayerGridItem() override;

  // Null for a missing record, one without parent grid or one not of grid type 14; else the cell
  // set up from the record and added to the grid.
  static ZelPtr<Q7_RecentPlayerGridItem> Create(const BaseGridStruct* desc);
  static Q7_RecentPlayerGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_RecentPlayerGridItem*>(window); }

  uint32_t LogicUpdate(uint32_t timeMs) override { return BaseGridItem::LogicUpdate(timeMs); }
  uint32_t GraphicUpdate(uint32_t timeMs) override { return BaseGridItem::GraphicUpdate(timeMs); }
  // The base's, then "Avatar", "contactName", "TimeDate" and "Winner" under the cell.
  void Initialize() override;
  void CleanUp() override { BaseGridItem::CleanUp(); }
  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override { BaseGridItem::OnStateChanged(); }
  void OnScaleChanged() override { BaseGridItem::OnScaleChanged(); }
  // The base's, then the opponent's name, GUID, avatar ids and end time copied and the result
  // text looked up.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;

  const XString& GetUserName() const { return m_UserName; }
  const XString& GetGuid() const { return m_Guid; }
  const XString& GetResult() const { return m_Result; }
  int64_t GetEndTime() const { return m_EndTime; }
  uint8_t GetAvatar(uint32_t i) const { return i < GridItemStruct_RecentPlayer::kAvatarCount ? m_Avatar[i] : 0; }
  Q7_AvatarIcon* GetAvatarIcon() const { return m_AvatarIcon.Get(); }
  Q7_StaticText* GetNameText() const { return m_NameText.Get(); }
  Q7_StaticText* GetDateText() const { return m_DateText.Get(); }
  Q7_StaticText* GetResultText() const { return m_ResultText.Get(); }

 private:
  void Place();
  ZelPtr<Q7_StaticText> AddText(const char* name, const char* text, BaseScreen* screen, bool visible);

  float m_Margin = kMargin;
  uint8_t m_Avatar[GridItemStruct_RecentPlayer::kAvatarCount] = {};
  ZelPtr<Q7_StaticText> m_NameText;
  ZelPtr<Q7_StaticText> m_DateText;
  ZelPtr<Q7_StaticText> m_ResultText;
  ZelPtr<Q7_AvatarIcon> m_AvatarIcon;
  XString m_UserName;
  XString m_Result;
  XString m_Guid;
  int64_t m_EndTime = 0;
};
