// A row of a score table as a grid cell: the rank ("#3", "-" for none) at the left end, and over
// a panel box beside it a picture, the player's name and, below the name, the score. The parts
// are made at the first size change and placed again at every later one. The record's rank, name
// and score are read when the parts are made; SetTexts shows others.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class MenuBox;
class Q7_StaticGraphic;
class Q7_StaticText;

class Q7_PlayerScoreGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_PlayerScoreGridItem, XEntityClass)

 public:
  static constexpr int32_t kNoRank = -1;
  static constexpr int32_t kRowBoxStyle = 3;  // the panel look
  static constexpr uint8_t kBoxLayer = 29, kPartLayer = 30;
  static constexpr uint32_t kNameColourSet = 20, kScoreColourSet = 7;
  static constexpr int32_t kPictureGraphic = 0;  // kGraphicID_WIP, the placeholder

  // Where the parts go in a W x H row, relative to its centre.
  struct Places {
    XVector2f rankSize, boxSize, pictureSize, nameSize, scoreSize;
    XVector3 rank, box, picture, name, score;
  };
  static Places Arrange(float W, float H);
  // "#%d" of the rank, or "-" for none.
  static XString RankText(int32_t rank);

  Q7_PlayerScoreGridItem();
  ~Q7_PlayerScoreGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 21.
  static ZelPtr<Q7_PlayerScoreGridItem> Create(const BaseGridStruct* desc);
  static Q7_PlayerScoreGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_PlayerScoreGridItem*>(window); }
  // The base's, then the name, rank and score of a score record.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;

  void OnVisibilityChanged() override;
  // Makes the parts the first time; places and sizes them every later time.
  void OnSizeChanged() override;
  void OnStateChanged() override;

  // Ready-made texts (not keys) for the parts that exist; then lays the row out again.
  void SetTexts(const char* rankText, const char* nameText, const char* scoreText);

  const XString& GetPlayerName() const { return m_PlayerName; }
  int32_t GetRank() const { return m_Rank; }
  int32_t GetScore() const { return m_Score; }
  Q7_StaticText* GetNameText() const { return m_NameText.Get(); }
  Q7_StaticText* GetRankText() const { return m_RankText.Get(); }
  Q7_StaticText* GetScoreText() const { return m_ScoreText.Get(); }
  Q7_StaticGraphic* GetPicture() const { return m_Picture.Get(); }
  MenuBox* GetRowBox() const { return m_RowBox.Get(); }

 private:
  void CreateChildren(const Places& p);
  ZelPtr<Q7_StaticText> MakeText(const char* name, const XString& text, uint32_t colourSet, const XVector3& at,
                                 const XVector2f& size);
  void Place(const Places& p);

  XString m_PlayerName;
  int32_t m_Rank = kNoRank;
  int32_t m_Score = 0;
  ZelPtr<MenuBox> m_RowBox;
  ZelPtr<Q7_StaticText> m_NameText, m_RankText, m_ScoreText;
  ZelPtr<Q7_StaticGraphic> m_Picture;
};
