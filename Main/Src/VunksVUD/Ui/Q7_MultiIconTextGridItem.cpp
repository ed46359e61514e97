/*
 * Keeps pictures and one text laid out in a cell, holding their places as fractions so that a
 * resize can compute them afresh. AddGraphic and AddImage fill different records and share
 * AddPicture, which makes the child window and appends to three parallel vectors. OnSizeChanged
 * drives the layout: it computes the text area, places the pictures and then makes the text
 * control or updates it. Until that control exists, text and justification are merely stored, and
 * visibility changes are not passed on to the pictures.
 */
#include "VunksVUD/Ui/Q7_MultiIconTextGridItem.h"

#include <algorithm>
#include <cstring>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(Q7_MultiIconTextGridItem, "Q7_MultiIconTextGridItem", CLSID_Q7_MultiIconTextGridItem,
                 &g_VunksVUDUnit, 0);
XEntityClass Q7_MultiIconTextGridItem::s_Class(&s_Q7_MultiIconTextGridItem_Record, BaseGridItem::StaticClass(),
                                               &ZelFactory<Q7_MultiIconTextGridItem>);

namespace {

// A key's text, or the given text itself when it is no key or its text is empty.
XString ResolveCellText(const char* text, bool isKey) {
  if (!text) return XString();
  if (isKey)
    if (TextMan* texts = TextMan::GetInstance()) {
      XString found = texts->GetTextOrEmpty(text);
      if (!found.IsEmpty()) return found;
    }
  return XString(text);
}

}  // namespace

Q7_MultiIconTextGridItem::Q7_MultiIconTextGridItem() = default;

Q7_MultiIconTextGridItem::~Q7_MultiIconTextGridItem() = default;

ZelPtr<Q7_MultiIconTextGridItem> Q7_MultiIconTextGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_MultiIconTextGridItem, kGrid_MultiIconText, desc);
  return ZelPtr<Q7_MultiIconTextGridItem>(Cast(cell.Get()));
}

void Q7_MultiIconTextGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  const auto* d = dynamic_cast<const GridItemStruct_MultiIconText*>(desc);
  // The base's part has been set up by now even for a record of another type; the text, margins
  // and tilt then keep their values.
  if (!d) return;
  m_Text = ResolveCellText(d->text, d->textIsKey != 0);
  m_Justification = d->justification;
  m_MarginTop = d->marginTop;
  m_MarginBottom = d->marginBottom;
  m_MarginLeft = d->marginLeft;
  m_MarginRight = d->marginRight;
  // The text's tilt is drawn now, while the screen that makes the cell draws its looks, not at
  // the first size change: whatever else draws presentation numbers by then would move it.
  const ScreenControlStruct_StaticText defaults;
  // Equal limits draw no number, which leaves the generator where it was. With limits of -2 and 2,
  // a drawn 0.25 gives -2 + 0.25 * 4 = -1.
  m_TextTilt = defaults.textTiltMin == defaults.textTiltMax
                   ? defaults.textTiltMin
                   : defaults.textTiltMin + ZelLocalRandFloat() * (defaults.textTiltMax - defaults.textTiltMin);
}

// ---- Pictures ----------------------------------------------------------------------------------

Q7_StaticGraphic* Q7_MultiIconTextGridItem::AddGraphic(int32_t graphicId, const char* name, bool shown,
                                                       bool keepOwnVisibility, int32_t layerOffset, float x, float y,
                                                       float width, float height, float rotation) {
  ScreenControlStruct_StaticGraphic desc;
  desc.name = name;
  // This points at the parameter itself, so the record is good only until the call returns.
  desc.graphicIds = &graphicId;
  desc.graphicCount = 1;
  return AddPicture(desc, shown, keepOwnVisibility, layerOffset, {x, y, width, height}, rotation);
}

Q7_StaticGraphic* Q7_MultiIconTextGridItem::AddImage(const char* imagePath, const char* name, bool shown,
                                                     bool keepOwnVisibility, int32_t layerOffset, float x, float y,
                                                     float width, float height, float rotation) {
  ScreenControlStruct_RecyclableGraphic desc;
  desc.name = name;
  desc.imagePath = imagePath;
  return AddPicture(desc, shown, keepOwnVisibility, layerOffset, {x, y, width, height}, rotation);
}

Q7_StaticGraphic* Q7_MultiIconTextGridItem::AddPicture(BaseScreenControlStruct& desc, bool shown,
                                                       bool keepOwnVisibility, int32_t layerOffset, const Rect& rect,
                                                       float rotation) {
  // The cast is unchecked: a caller has to pass a ScreenControlStruct_StaticGraphic or a type
  // derived from it.
  auto& graphic = static_cast<ScreenControlStruct_StaticGraphic&>(desc);
  const bool show = shown && (keepOwnVisibility || IsVisible());
  // The sum is clamped as a signed number before it is narrowed to a byte: an offset of 5 gives
  // 34, held to 32, and -3 gives 26, raised to 28.
  const int32_t layer =
      std::clamp<int32_t>(kPictureLayer + layerOffset, kLowestLayer, kHighestLayer);
  graphic.sceneBin = static_cast<uint8_t>(layer);
  graphic.width = rect.width * m_Width;
  graphic.height = rect.height * m_Height;
  // The rectangle counts from the lower left corner, the control from the cell's centre. In a cell
  // 200 wide, x = 0 and width = 0.25 give the centre (0.125 - 0.5) * 200 = -75, so the picture
  // spans -100 to -50.
  graphic.x = (rect.x + rect.width / 2 - 0.5f) * m_Width;
  graphic.y = (rect.y + rect.height / 2 - 0.5f) * m_Height;
  graphic.z = 0;
  graphic.rotation = rotation;
  graphic.shown = show ? 1 : 0;
  ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
  Q7_StaticGraphic* picture = Q7_StaticGraphic::Cast(made.Get());
  if (!picture) return nullptr;
  picture->SetShown(show);
  // The three vectors grow together, and only after the control exists; index i has to mean the
  // same picture in each, as the change handlers rely on it.
  m_Pictures.push_back(picture);
  m_Rects.push_back(rect);
  m_KeepOwnVisibility.push_back(keepOwnVisibility);
  return picture;
}

void Q7_MultiIconTextGridItem::PlacePicture(Q7_StaticGraphic& picture, const Rect& rect) const {
  // The sums have to match those in AddPicture, or a picture would jump at the first resize.
  // Starting from the fractions also keeps rounding from adding up over several resizes.
  picture.SetSize(rect.width * m_Width, rect.height * m_Height);
  picture.SetPosition((rect.x + rect.width / 2 - 0.5f) * m_Width, (rect.y + rect.height / 2 - 0.5f) * m_Height, 0);
}

void Q7_MultiIconTextGridItem::ShowByName(const char* name, bool shown) {
  if (!name) return;
  // The cell's own visibility is not consulted. Once the text exists, the next visibility change
  // overrides the choice made here for pictures that do not keep their own visibility.
  for (Q7_StaticGraphic* picture : m_Pictures)
    if (picture->GetName() == name) picture->SetShown(shown);
}

void Q7_MultiIconTextGridItem::HideGraphic(const char* name) { ShowByName(name, false); }

void Q7_MultiIconTextGridItem::ShowGraphic(const char* name) { ShowByName(name, true); }

// ---- Text --------------------------------------------------------------------------------------

void Q7_MultiIconTextGridItem::SetText(const char* text, bool isKey) {
  const XString shown = ResolveCellText(text, isKey);
  // The resolved texts are compared, so another key with the same wording leaves the control
  // alone.
  if (shown == m_Text) return;
  m_Text = shown;
  if (m_TextControl) m_TextControl->SetText(m_Text.c_str(), false);
}

void Q7_MultiIconTextGridItem::SetJustification(uint32_t flags) {
  if (flags == m_Justification) return;
  m_Justification = flags;
  if (m_TextControl) m_TextControl->SetJustification(flags);
}

void Q7_MultiIconTextGridItem::ComputeTextLayout() {
  // With a width of 200, a left margin of 0.1 and a right one of 0.3, the area is 200 - 80 = 120
  // wide and centred at -0.2 * 200 / 2 = -20, which is -80 to 40. Vertically the bottom margin is
  // the positive term because y grows upwards.
  m_TextSize = {m_Width - (m_MarginLeft + m_MarginRight) * m_Width,
                m_Height - (m_MarginTop + m_MarginBottom) * m_Height};
  m_TextCentre = {(m_MarginLeft - m_MarginRight) * m_Width / 2, (m_MarginBottom - m_MarginTop) * m_Height / 2, 0};
}

// ---- Change handlers ---------------------------------------------------------------------------

void Q7_MultiIconTextGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  ComputeTextLayout();
  for (size_t i = 0; i < m_Pictures.size(); ++i) PlacePicture(*m_Pictures[i], m_Rects[i]);
  // The new control gets the layout just computed, so the updates below are skipped. If none could
  // be made, the pointer stays null and the next size change tries again.
  if (!m_TextControl) {
    m_TextControl = TextButtonGridItem::MakeCellText(*this, m_Text.c_str(), m_TextCentre, m_TextSize, m_Justification,
                                                     m_TextTilt, m_TextTilt);
    return;
  }
  m_TextControl->SetTextSize(GetTextSize());
  m_TextControl->SetSubTextSize(GetSubTextSize());
  m_TextControl->SetPosition(m_TextCentre.x, m_TextCentre.y, m_TextCentre.z);
  m_TextControl->SetSize(m_TextSize.x, m_TextSize.y);
  m_TextControl->SetJustification(m_Justification);
}

void Q7_MultiIconTextGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  // Until the text exists the pictures keep the shown flags they were added with.
  if (!m_TextControl) return;
  const bool visible = IsVisible();
  m_TextControl->SetShown(visible);
  // Pictures that keep their own visibility are passed over, which leaves them to ShowGraphic and
  // HideGraphic.
  for (size_t i = 0; i < m_Pictures.size(); ++i)
    if (!m_KeepOwnVisibility[i]) m_Pictures[i]->SetShown(visible);
}

void Q7_MultiIconTextGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  OnScaleChanged();
}
