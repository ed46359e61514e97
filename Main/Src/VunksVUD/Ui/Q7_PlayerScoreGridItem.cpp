/*
 * Builds and lays out a leaderboard-style row: the rank at the left, then a box holding a picture
 * with the name and the score beside it. Setup stores the record's values, and the first size
 * change creates the parts from them, so Setup has to come first. Later size changes only move and
 * resize the parts. Arrange is the single source of the geometry for both paths.
 */
#include "VunksVUD/Ui/Q7_PlayerScoreGridItem.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_PlayerScoreGridItem, "Q7_PlayerScoreGridItem", CLSID_Q7_PlayerScoreGridItem, &g_VunksVUDUnit,
                 0);
XEntityClass Q7_PlayerScoreGridItem::s_Class(&s_Q7_PlayerScoreGridItem_Record, BaseGridItem::StaticClass(),
                                             &ZelFactory<Q7_PlayerScoreGridItem>);

namespace {
constexpr const char* kTextSizeEdge = "SmallFont";
}  // namespace

// Positions are centres relative to the cell's centre, and the margin m is taken from the width
// alone. For 200 x 40, m is 4, the rank is 26 wide at x -85, the box 166 wide at 13, the picture
// 32 square at -52, and the texts 130 x 12 at x 31.
Q7_PlayerScoreGridItem::Places Q7_PlayerScoreGridItem::Arrange(float W, float H) {
  const float m = 0.02f * W;
  const float c = 0.15f * W - m;
  const float xr = -W / 2 + c / 2 + m / 2;
  const float d = W - c - 2 * m;
  const float xb = xr + c / 2 + d / 2 + m / 2;
  const float e = H - 2 * m;
  const float xp = xb - d / 2 + e / 2 + m / 2;
  // This works out as 0.85 W - H, so the texts have a positive width only while the cell is lower
  // than 0.85 of its width.
  const float f = d - e - m;
  const float xn = xp + e / 2 + f / 2 + m / 2;
  // Equal to H / 2 - 2m, which is positive only for a height above 0.08 W.
  const float lineH = e / 2 - m;
  Places p;
  p.rankSize = {c, H};
  p.rank = {xr, 0, 0};
  p.boxSize = {d, H - m};
  p.box = {xb, 0, 0};
  p.pictureSize = {e, e};
  p.picture = {xp, 0, 0};
  p.nameSize = p.scoreSize = {f, lineH};
  // The two lines meet at the cell's middle: in the 200 x 40 example their centres are at y 6 and
  // -6.
  p.name = {xn, lineH / 2, 0};
  p.score = {xn, -lineH / 2, 0};
  return p;
}

// Rank 7 gives "#7", and kNoRank gives a dash.
XString Q7_PlayerScoreGridItem::RankText(int32_t rank) {
  XString text;
  if (rank == kNoRank)
    text = "-";
  else
    text.Format("#%d", rank);
  return text;
}

Q7_PlayerScoreGridItem::Q7_PlayerScoreGridItem() = default;

// The parts are child windows and the box a child task; they go with the tree, and the
// references let go of them here.
Q7_PlayerScoreGridItem::~Q7_PlayerScoreGridItem() {
  m_RowBox.Reset();
  m_NameText.Reset();
  m_RankText.Reset();
  m_ScoreText.Reset();
  m_Picture.Reset();
}

ZelPtr<Q7_PlayerScoreGridItem> Q7_PlayerScoreGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_PlayerScoreGridItem, kGrid_PlayerScore, desc);
  return ZelPtr<Q7_PlayerScoreGridItem>(Cast(cell.Get()));
}

void Q7_PlayerScoreGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  const auto* d = dynamic_cast<const GridItemStruct_PlayerScore*>(desc);
  // The base part has been applied by now, so a record of another type still sets up the cell but
  // leaves name, rank and score unchanged.
  if (!d) return;
  m_PlayerName = d->playerName ? d->playerName : "";
  m_Rank = d->rank;
  m_Score = d->score;
}

// The 0 passed to FillText is followed by the part's layer and place; the text sizes come from the
// cell, measured against the shared kTextSizeEdge.
ZelPtr<Q7_StaticText> Q7_PlayerScoreGridItem::MakeText(const char* name, const XString& text, uint32_t colourSet,
                                                       const XVector3& at, const XVector2f& size) {
  ScreenControlStruct_StaticText desc;
  ControlParts::FillText(desc, name, text.c_str(), 0, kPartLayer, at, size, colourSet, IsVisible());
  desc.screenIndex = kScreenIndex_Root;
  desc.textSize = GetTextSize();
  desc.subTextSize = GetSubTextSize();
  desc.textSizeEdge = kTextSizeEdge;
  desc.boxStyle = static_cast<uint32_t>(m_BoxStyle);
  desc.rotationMin = desc.rotationMax = 0;
  desc.textTiltMin = desc.textTiltMax = 0;
  return ControlParts::AddText(*this, desc);
}

// Each part is made only when its reference is empty, so a repeated call fills gaps without making
// duplicates. Parts that exist are not moved here; that is Place's work.
void Q7_PlayerScoreGridItem::CreateChildren(const Places& p) {
  const bool visible = IsVisible();
  if (!m_NameText) m_NameText = MakeText("Name", m_PlayerName, kNameColourSet, p.name, p.nameSize);
  // The rank takes the cell's own colour set, while the name and the score have fixed ones.
  if (!m_RankText)
    m_RankText = MakeText("Rank", RankText(m_Rank), static_cast<uint32_t>(m_ColourSet), p.rank, p.rankSize);
  if (!m_ScoreText) {
    XString score;
    score.Format("%d", m_Score);
    m_ScoreText = MakeText("Score", score, kScoreColourSet, p.score, p.scoreSize);
  }
  if (!m_Picture) {
    m_Picture = ControlParts::MakeIcon(*this, &kPictureGraphic, 0, kPartLayer, p.picture, p.pictureSize,
                                       9, 0, visible);
    if (m_Picture) m_Picture->SetName("Avatar");
  }
  if (!m_RowBox) {
    m_RowBox = ControlParts::MakeChildBox(*this, pResource(), kRowBoxStyle, ResolveSceneBin(kBoxLayer));
    if (m_RowBox) {
      m_RowBox->SetPosition(p.box.x, p.box.y, p.box.z);
      m_RowBox->SetSize(p.boxSize.x, p.boxSize.y);
      m_RowBox->SetVisible(visible);
      m_RowBox->SetRotation(m_Rotation);
    }
  }
}

void Q7_PlayerScoreGridItem::Place(const Places& p) {
  // The entries hold references into p, so the table must not outlive this call.
  struct Part {
    Q7_StaticText* text;
    const XVector3& at;
    const XVector2f& size;
  };
  const Part parts[] = {{m_RankText.Get(), p.rank, p.rankSize},
                        {m_NameText.Get(), p.name, p.nameSize},
                        {m_ScoreText.Get(), p.score, p.scoreSize}};
  for (const Part& part : parts) {
    if (!part.text) continue;
    part.text->SetTextSize(GetTextSize());
    part.text->SetSubTextSize(GetSubTextSize());
    part.text->SetPosition(part.at.x, part.at.y, part.at.z);
    part.text->SetSize(part.size.x, part.size.y);
  }
  if (m_RowBox) {
    m_RowBox->SetPosition(p.box.x, p.box.y, p.box.z);
    m_RowBox->SetSize(p.boxSize.x, p.boxSize.y);
  }
  if (m_Picture) {
    m_Picture->SetPosition(p.picture.x, p.picture.y, p.picture.z);
    m_Picture->SetSize(p.pictureSize.x, p.pictureSize.y);
  }
}

void Q7_PlayerScoreGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  const XVector2f size = GetSize();
  const Places p = Arrange(size.x, size.y);
  // One missing part is enough to go through creation again, so a part that could not be made is
  // tried again at the next size change.
  if (!m_NameText || !m_RankText || !m_ScoreText || !m_Picture || !m_RowBox) {
    CreateChildren(p);
    return;
  }
  Place(p);
}

void Q7_PlayerScoreGridItem::SetTexts(const char* rankText, const char* nameText, const char* scoreText) {
  // The strings are shown as they are, not looked up as keys. They reach only parts that already
  // exist, and the stored name, rank and score keep the record's values, which is what a part
  // created later shows.
  if (m_RankText) m_RankText->SetText(rankText, false);
  if (m_NameText) m_NameText->SetText(nameText, false);
  if (m_ScoreText) m_ScoreText->SetText(scoreText, false);
  // Runs the layout again, which also creates the parts if there are none yet.
  OnSizeChanged();
}

void Q7_PlayerScoreGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  const bool visible = IsVisible();
  if (m_RowBox) m_RowBox->SetVisible(visible);
  // The handler can run before the first size change has made the parts, so each reference is
  // tested. Parts created later take the visibility of that moment.
  for (Q7_StaticText* text : {m_NameText.Get(), m_RankText.Get(), m_ScoreText.Get()})
    if (text) text->SetShown(visible);
  if (m_Picture) m_Picture->SetShown(visible);
}

void Q7_PlayerScoreGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  OnScaleChanged();
}
