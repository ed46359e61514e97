/*
 * Shows a mission's grade as a single line of text in a grid cell, with stars and crate drawn as
 * custom font glyphs. Setup takes the grade from the record, registers the glyphs and builds the
 * line; the text control is made only at the first size change, when the cell's dimensions are
 * used. That control gets the line once, at its making, so Setup has to come before it.
 */
#include "VunksVUD/Ui/Q7_GradeGridItem.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_GradeGridItem, "Q7_GradeGridItem", CLSID_Q7_GradeGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_GradeGridItem::s_Class(&s_Q7_GradeGridItem_Record, BaseGridItem::StaticClass(),
                                       &ZelFactory<Q7_GradeGridItem>);

namespace {

constexpr uint8_t kTextLayer = 30;

}  // namespace

Q7_GradeGridItem::Q7_GradeGridItem() = default;

Q7_GradeGridItem::~Q7_GradeGridItem() = default;

ZelPtr<Q7_GradeGridItem> Q7_GradeGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_GradeGridItem, kGrid_Grade, desc);
  return ZelPtr<Q7_GradeGridItem>(Cast(cell.Get()));
}

void Q7_GradeGridItem::RegisterGlyphs() {
  static const struct {
    uint16_t code;
    const char* image;
  } kGlyphs[] = {{kStarOn, "StarOn_BMP"}, {kStarOff, "StarOff_BMP"}, {kCrateOn, "CoinCrateOn_BMP"},
                 {kCrateOff, "CoinCrateOff_BMP"}, {kCoin, "CoinIcon_BMP"}};
  FontManager* fonts = FontManager::GetInstance();
  for (const auto& glyph : kGlyphs) {
    CustomGlyphImage image;
    image.name = glyph.image;
    fonts->AddCustomGlyph(glyph.code, &image);
  }
}

// Two stars with the crate collected give on, on, off, two spaces and the collected crate. A count
// above 3 drops the stars but keeps the spaces and crate.
XString Q7_GradeGridItem::GradeGlyphs(uint32_t stars, bool coinCrate) {
  XString out;
  if (stars <= 3)
    for (uint32_t i = 0; i < 3; ++i) out.AppendCodePoint(i < stars ? kStarOn : kStarOff);
  out.Append("  ");
  out.AppendCodePoint(coinCrate ? kCrateOn : kCrateOff);
  return out;
}

void Q7_GradeGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  // A record of another kind still gets the base's setup, but leaves the grade at its defaults and
  // the line empty.
  const auto* d = dynamic_cast<const GridItemStruct_Grade*>(desc);
  if (!d) return;
  m_Stars = d->stars;
  m_CoinCrate = d->coinCrate != 0;
  RegisterGlyphs();
  const XString grade = GradeGlyphs(m_Stars, m_CoinCrate);
  TextMan* texts = TextMan::GetInstance();
  // Without a text manager the key itself stands in for the line.
  const XString line = texts ? texts->GetText(kGradeTextKey) : XString(kGradeTextKey);
  m_Text = TextMan::ReplaceToken(line.c_str(), "grade", grade.c_str());
}

void Q7_GradeGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  // A fifth of the height comes off both dimensions: a 5.0 by 1.0 cell gets a 4.8 by 0.8 text.
  const float inset = 0.2f * m_Height;
  if (!m_TextControl) {
    ScreenControlStruct_StaticText desc;  // colour set 2 as reset
    desc.name = "Text";
    desc.text = m_Text.c_str();
    // The line is already localised, so it must not be looked up as a key.
    desc.lookUp = 0;
    desc.justification = Q7_StaticText::kJustifyLeft;
    desc.sceneBin = kTextLayer;
    desc.x = desc.y = desc.z = 0;
    desc.width = m_Width - inset;
    desc.height = m_Height - inset;
    desc.textSize = GetTextSize();
    desc.subTextSize = GetSubTextSize();
    desc.textSizeEdge = "SmallFont";
    desc.boxStyle = 0;
    // Visibility changes before this point found no control to act on, so the current state is
    // taken here.
    desc.shown = IsVisible() ? 1 : 0;
    m_TextControl = ControlParts::AddText(*this, desc);
    return;
  }
  m_TextControl->SetTextSize(GetTextSize());
  m_TextControl->SetSubTextSize(GetSubTextSize());
  m_TextControl->SetPosition(0, 0, 0);
  m_TextControl->SetSize(m_Width - inset, m_Height - inset);
}

void Q7_GradeGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  if (m_TextControl) m_TextControl->SetShown(IsVisible());
}

void Q7_GradeGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  OnScaleChanged();
}
