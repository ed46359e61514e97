// The grid cell of one leaderboard row: the rank at the left, the player's name in the middle and
// the score at the right, thin lines either side of the name and along the bottom, and, when the
// record asks for one, a small flag with an arrow in place of the wide rank column. Its texts are
// shown as they stand (never looked up); a name from outside is escaped by the screen that fills
// the record.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_StaticGraphic;
class Q7_StaticText;

// Grid type 20. The fillers start from colour set 2, box style 0, a hold of 2000 ms, id 9999, a
// tilt of -0.02 to 0.02 and text sizes 10.
class GridItemStruct_Leaderboard : public BaseGridStruct {
 public:
  GridItemStruct_Leaderboard();
  bool IsOfType(uint32_t code) const override { return code == kGrid_Leaderboard || BaseGridStruct::IsOfType(code); }
  const char* nameText;     // borrowed; the cell copies it
  int32_t rank;             // -1 shows "-"
  int32_t score;
  int32_t rankAlignment;    // the texts' alignment flags: 0 centred, 4 left, 8 right
  int32_t nameAlignment;
  int32_t scoreAlignment;
  uint8_t sideSeparators;
  uint8_t bottomSeparator;
  int32_t flag;             // non-zero: a flag and a narrow rank
  int32_t arrow;            // with a flag: 1 an arrow, 2 turned half a turn, other non-zero blank
};

class Q7_LeaderboardGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_LeaderboardGridItem, XEntityClass)

 public:
  static constexpr int32_t kWhiteGraphic = 52;  // kGraphicID_White
  static constexpr int32_t kBlankGraphic = 14;  // kGraphicID_Blank
  static constexpr uint32_t kSeparatorColourSet = 11, kIconColourSet = 9;
  static constexpr uint8_t kTextLayer = 30, kSeparatorLayer = 29;
  static constexpr float kHalfTurn = 3.1415927f;

  // The centre (x, y) and size of one part in a W x H cell.
  struct Part {
    float width = 0, height = 0, x = 0, y = 0;
  };
  struct Layout {
    Part name, rank, score, sepLeft, sepRight, sepBottom, flag, arrow;
  };
  static Layout ComputeLayout(float W, float H, bool withFlag);

  Q7_LeaderboardGridItem();
  ~Q7_LeaderboardGridItem() override;
  static Q7_LeaderboardGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_LeaderboardGridItem*>(window); }

  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;
  uint32_t LogicUpdate(uint32_t timeMs) override { return BaseGridItem::LogicUpdate(timeMs); }
  uint32_t GraphicUpdate(uint32_t timeMs) override { return BaseGridItem::GraphicUpdate(timeMs); }
  void Initialize() override { BaseGridItem::Initialize(); }
  void CleanUp() override { BaseGridItem::CleanUp(); }
  void OnScaleChanged() override { BaseGridItem::OnScaleChanged(); }
  // The base's, then the parts made the first time or moved to the cell's size.
  void OnSizeChanged() override;
  void OnVisibilityChanged() override;
  void OnStateChanged() override;

  // The parts made when they are not there yet, then the three texts set as they stand.
  void SetTexts(const char* rank, const char* name, const char* score);

  const XString& GetNameText() const { return m_Name; }
  int32_t GetRank() const { return m_Rank; }
  int32_t GetScore() const { return m_Score; }
  Q7_StaticText* GetNamePart() const { return m_NamePart.Get(); }
  Q7_StaticText* GetRankPart() const { return m_RankPart.Get(); }
  Q7_StaticText* GetScorePart() const { return m_ScorePart.Get(); }
  Q7_StaticGraphic* GetFlagPart() const { return m_FlagPart.Get(); }
  Q7_StaticGraphic* GetArrowPart() const { return m_ArrowPart.Get(); }
  Q7_StaticGraphic* GetSeparator(uint32_t i) const { return i < 3 ? m_Separators[i].Get() : nullptr; }
  // How many times the parts were made (once for a cell's life).
  uint32_t GetCreations() const { return m_Creations; }

 private:
  void CreateControls();
  ZelPtr<Q7_StaticText> MakeText(const char* name, const char* text, int32_t alignment, const Part& part);
  // kind 0 a separator, 1 the flag, 2 the arrow.
  ZelPtr<Q7_StaticGraphic> MakeGraphic(const char* name, uint32_t kind, int32_t graphic, uint8_t layer,
                                       uint32_t colourSet, const Part& part, bool shown, float rotation);
  void ApplyVisibility();

  XString m_Name;
  int32_t m_Rank = -1, m_Score = 0, m_Flag = 0, m_Arrow = 0;
  bool m_SideSeparators = false, m_BottomSeparator = false;
  int32_t m_RankAlignment = 4, m_NameAlignment = 4, m_ScoreAlignment = 4;
  ZelPtr<Q7_StaticText> m_NamePart, m_RankPart, m_ScorePart;
  ZelPtr<Q7_StaticGraphic> m_FlagPart, m_ArrowPart;
  ZelPtr<Q7_StaticGraphic> m_Separators[3];  // left, right, bottom
  Layout m_Layout;
  uint32_t m_TextBoxStyle = 0;
  uint32_t m_CellColourSet = 2;
  float m_CellTextSize = 10;
  int32_t m_Graphics[3] = {kWhiteGraphic, 0, 0};  // the separators', the flag's, the arrow's
  uint32_t m_Creations = 0;
};
