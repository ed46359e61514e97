/*
 * Makes the child controls of one leaderboard row and keeps them in step with the cell's size and
 * visibility. Setup copies the record into members; the first OnSizeChanged computes m_Layout and
 * has CreateControls make the parts from those members. Later size changes only move, resize and
 * realign the parts, with m_NamePart serving as the sign that they exist. Visibility changes go
 * through ApplyVisibility, which also respects the separator switches. SetTexts runs OnSizeChanged
 * first, so it can be called before the parts are there.
 */
#include "VunksVUD/Screens/Online/Q7_LeaderboardGridItem.h"

#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_LeaderboardGridItem, "Q7_LeaderboardGridItem", CLSID_Q7_LeaderboardGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_LeaderboardGridItem::s_Class(&s_Q7_LeaderboardGridItem_Record, BaseGridItem::StaticClass(),
                                             &ZelFactory<Q7_LeaderboardGridItem>);

namespace {
constexpr const char* kFont = "SmallFont";

// Only -1 counts as "no rank"; 0 and other negative values are printed as numbers. Sixteen
// characters hold the longest 32-bit value, "-2147483648", with its terminator.
XString RankText(int32_t rank) {
  if (rank == -1) return XString("-");
  char text[16];
  std::snprintf(text, sizeof text, "%d", rank);
  return XString(text);
}

// Has no special value, unlike RankText: a score of -1 is shown as "-1".
XString NumberText(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return XString(text);
}
}  // namespace

// The name starts as a literal, so a record whose filler sets no name shows that text, while a
// null name becomes an empty one in Setup.
GridItemStruct_Leaderboard::GridItemStruct_Leaderboard()
    : nameText("Halvex"),
      rank(-1),
      score(0),
      rankAlignment(4),
      nameAlignment(4),
      scoreAlignment(4),
      sideSeparators(0),
      bottomSeparator(0),
      flag(0),
      arrow(0) {
  typeCode = kGrid_Leaderboard;
  colourSet = 2;
  boxStyle = 0;
}

Q7_LeaderboardGridItem::Q7_LeaderboardGridItem() = default;

Q7_LeaderboardGridItem::~Q7_LeaderboardGridItem() {
  m_NamePart.Reset();
  m_RankPart.Reset();
  m_ScorePart.Reset();
  m_FlagPart.Reset();
  m_ArrowPart.Reset();
  for (ZelPtr<Q7_StaticGraphic>& line : m_Separators) line.Reset();
}

// Offsets are from the cell's centre, with y growing upwards. For W = 100 and H = 20 the margin m
// is 1: the name is 59 wide at x 0, and rank and score are 19 wide at x -40 and 40, so the rank
// ends at -30.5 and the name starts at -29.5. The side lines lie just inside the name's edges, and
// the bottom line is centred on y = -10.
Q7_LeaderboardGridItem::Layout Q7_LeaderboardGridItem::ComputeLayout(float W, float H, bool withFlag) {
  Layout l;
  const float m = 0.01f * W;
  l.name = {0.6f * W - m, H - m, 0, 0};
  const float side = 0.2f * W - m;
  l.rank = {side, H - m, -(W / 2 - side / 2 - m / 2), 0};
  l.score = {side, H - m, W / 2 - side / 2 - m / 2, 0};
  const float t = 0.02f * l.name.width;
  l.sepLeft = {t, H + m / 2, -l.name.width / 2 + t / 2, 0};
  l.sepRight = {t, H + m / 2, l.name.width / 2 - t / 2, 0};
  l.sepBottom = {W, t, 0, -H / 2};
  // The flag, arrow and a square rank share the former rank column; the score and name stay put.
  // With W = 100, r is 4.5 and f is 9.5: the rank spans -49.75 to -45.25, the arrow follows on to
  // -40.75, and the flag runs from -39.75 to -30.25 with a 16:9 shape.
  if (withFlag) {
    const float r = 0.25f * 0.2f * W - m / 2;
    const float f = 0.1f * W - m / 2;
    l.flag = {f, f / 1.7777778f, f / 2 - 0.4f * W + m / 4, 0};
    l.rank = {r, r, -W / 2 + r / 2 + m / 4, 0};
    l.arrow = {r, r, -W / 2 + 1.5f * r + m / 4, 0};
  }
  return l;
}

void Q7_LeaderboardGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  m_CellTextSize = GetTextSize();
  // A record of another type still gets the base set-up, but the leaderboard members keep the
  // values they had.
  const auto* d = dynamic_cast<const GridItemStruct_Leaderboard*>(desc);
  if (!d) return;
  m_Name = d->nameText ? d->nameText : "";
  m_Rank = d->rank;
  m_Score = d->score;
  m_Flag = d->flag;
  m_Arrow = d->arrow;
  m_RankAlignment = d->rankAlignment;
  m_NameAlignment = d->nameAlignment;
  m_ScoreAlignment = d->scoreAlignment;
  m_TextBoxStyle = d->boxStyle;
  m_CellColourSet = d->colourSet;
  m_SideSeparators = d->sideSeparators != 0;
  m_BottomSeparator = d->bottomSeparator != 0;
}

ZelPtr<Q7_StaticText> Q7_LeaderboardGridItem::MakeText(const char* name, const char* text, int32_t alignment,
                                                       const Part& part) {
  ScreenControlStruct_StaticText desc;
  desc.name = name;
  desc.screenIndex = -1;
  desc.x = part.x;
  desc.y = part.y;
  desc.z = 0;
  desc.width = part.width;
  desc.height = part.height;
  desc.textSizeEdge = kFont;
  desc.textSize = GetTextSize();
  desc.subTextSize = GetSubTextSize();
  desc.sceneBin = kTextLayer;
  desc.colourSet = m_CellColourSet;
  desc.boxStyle = m_TextBoxStyle;
  desc.text = text;
  desc.lookUp = 0;
  desc.justification = static_cast<uint32_t>(alignment);
  // Visibility is read here because OnVisibilityChanged does nothing for the parts until the name
  // part exists.
  desc.shown = IsVisible() ? 1 : 0;
  return ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(desc, GetParentScreen()).Get()));
}

// The three separators share slot 0, which works because each writes the same white id. The flag
// and the arrow need slots of their own: a different id written into a shared slot would reach
// every control pointing at it.
ZelPtr<Q7_StaticGraphic> Q7_LeaderboardGridItem::MakeGraphic(const char* name, uint32_t kind, int32_t graphic,
                                                             uint8_t layer, uint32_t colourSet, const Part& part,
                                                             bool shown, float rotation) {
  // The control keeps a pointer to its list of ids: the cell holds the list.
  int32_t* slot = &m_Graphics[kind];
  *slot = graphic;
  ScreenControlStruct_StaticGraphic desc;
  desc.name = name;
  desc.screenIndex = -1;
  desc.x = part.x;
  desc.y = part.y;
  desc.z = 0;
  desc.width = part.width;
  desc.height = part.height;
  desc.graphicIds = slot;
  desc.graphicCount = 1;
  desc.alignment = 0;
  desc.fitMode = 0;  // stretched to the part: the separators are lines
  desc.colourSet = colourSet;
  desc.sceneBin = layer;
  desc.rotation = rotation;
  desc.shown = shown ? 1 : 0;
  return ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(AddControl(desc, GetParentScreen()).Get()));
}

// Each part is made only if its pointer is still null, so a repeated call fills gaps and
// duplicates nothing. OnSizeChanged must have computed m_Layout first.
void Q7_LeaderboardGridItem::CreateControls() {
  ++m_Creations;
  const bool visible = IsVisible();
  if (!m_NamePart) m_NamePart = MakeText("Name", m_Name.c_str(), m_NameAlignment, m_Layout.name);
  static const char* const kSeparatorNames[3] = {"SepLeft", "SepRight", "SepBottom"};
  const Part* lines[3] = {&m_Layout.sepLeft, &m_Layout.sepRight, &m_Layout.sepBottom};
  for (uint32_t i = 0; i < 3; ++i) {
    if (m_Separators[i]) continue;
    const bool on = i < 2 ? m_SideSeparators : m_BottomSeparator;
    m_Separators[i] =
        MakeGraphic(kSeparatorNames[i], 0, kWhiteGraphic, kSeparatorLayer, kSeparatorColourSet, *lines[i], visible && on, 0);
  }
  // The temporary strings from RankText and NumberText live until the end of the full statement,
  // which covers the whole MakeText call.
  if (!m_RankPart) m_RankPart = MakeText("Rank", RankText(m_Rank).c_str(), m_RankAlignment, m_Layout.rank);
  if (!m_ScorePart) m_ScorePart = MakeText("Score", NumberText(m_Score).c_str(), m_ScoreAlignment, m_Layout.score);
  if (m_Flag != 0 && !m_FlagPart)
    m_FlagPart = MakeGraphic("Flag", 1, 0, kTextLayer, kIconColourSet, m_Layout.flag, visible, 0);
  // An arrow without a flag is ignored, as the layout has a place for it only beside a flag. Value
  // 1 gives graphic 0 upright, 2 the same graphic turned by half a turn, and 3, for example, the
  // blank graphic unturned.
  if (m_Flag != 0 && m_Arrow != 0 && !m_ArrowPart) {
    const bool arrow = m_Arrow == 1 || m_Arrow == 2;
    m_ArrowPart = MakeGraphic("Arrow", 2, arrow ? 0 : kBlankGraphic, kTextLayer, kIconColourSet, m_Layout.arrow, visible,
                              m_Arrow == 2 ? kHalfTurn : 0.0f);
  }
}

void Q7_LeaderboardGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  // Must come before the branch below: both making and moving the parts read m_Layout.
  m_Layout = ComputeLayout(GetWidth(), GetHeight(), m_Flag != 0);
  if (!m_NamePart) {
    CreateControls();
    return;
  }
  const auto placeText = [this](Q7_StaticText* text, const Part& part, int32_t alignment) {
    if (!text) return;
    text->SetTextSize(GetTextSize());
    text->SetSubTextSize(GetSubTextSize());
    text->SetPosition(part.x, part.y, 0);
    text->SetSize(part.width, part.height);
    text->SetJustification(static_cast<uint32_t>(alignment));
  };
  placeText(m_NamePart.Get(), m_Layout.name, m_NameAlignment);
  placeText(m_RankPart.Get(), m_Layout.rank, m_RankAlignment);
  placeText(m_ScorePart.Get(), m_Layout.score, m_ScoreAlignment);
  const auto placeGraphic = [](Q7_StaticGraphic* graphic, const Part& part) {
    if (!graphic) return;
    graphic->SetPosition(part.x, part.y, 0);
    graphic->SetSize(part.width, part.height);
    graphic->SetAlignment(0);
  };
  placeGraphic(m_Separators[0].Get(), m_Layout.sepLeft);
  placeGraphic(m_Separators[1].Get(), m_Layout.sepRight);
  placeGraphic(m_Separators[2].Get(), m_Layout.sepBottom);
  // Has to follow placeText, which has just given the rank the record's own alignment.
  if (m_Flag != 0) {
    // The narrow rank reads best centred in its square.
    if (m_RankPart) m_RankPart->SetJustification(0);
    placeGraphic(m_FlagPart.Get(), m_Layout.flag);
    placeGraphic(m_ArrowPart.Get(), m_Layout.arrow);
  }
}

// The side lines and the bottom line appear only if the cell is visible and their switch is on, so
// showing a cell again doesn't bring back lines its record left out.
void Q7_LeaderboardGridItem::ApplyVisibility() {
  const bool visible = IsVisible();
  for (Q7_StaticText* text : {m_NamePart.Get(), m_RankPart.Get(), m_ScorePart.Get()})
    if (text) text->SetShown(visible);
  if (m_Separators[0]) m_Separators[0]->SetShown(visible && m_SideSeparators);
  if (m_Separators[1]) m_Separators[1]->SetShown(visible && m_SideSeparators);
  if (m_Separators[2]) m_Separators[2]->SetShown(visible && m_BottomSeparator);
  if (m_FlagPart) m_FlagPart->SetShown(visible);
  if (m_ArrowPart) m_ArrowPart->SetShown(visible);
}

void Q7_LeaderboardGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  if (m_NamePart) ApplyVisibility();
}

void Q7_LeaderboardGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  OnScaleChanged();
}

// Changes only what is displayed: m_Name, m_Rank and m_Score keep the record's values, and so do
// their getters. A null text is shown as empty.
void Q7_LeaderboardGridItem::SetTexts(const char* rank, const char* name, const char* score) {
  OnSizeChanged();
  if (m_NamePart) m_NamePart->SetText(name ? name : "", false);
  if (m_RankPart) m_RankPart->SetText(rank ? rank : "", false);
  if (m_ScorePart) m_ScorePart->SetText(score ? score : "", false);
}
