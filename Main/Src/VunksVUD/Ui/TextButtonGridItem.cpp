/*
 * Fills a grid cell with one text held as a child control. Setup only stores the text, its
 * justification and tilt range; the control itself comes from the first OnSizeChanged, because its
 * text sizes and area depend on the cell's. Later size changes push the new sizes, place and area
 * into that same control. The stored text is the source for building, so SetText works before and
 * after the control exists.
 */
#include "VunksVUD/Ui/TextButtonGridItem.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(TextButtonGridItem, "TextButtonGridItem", CLSID_TextButtonGridItem, &g_VunksVUDUnit, 0);
XEntityClass TextButtonGridItem::s_Class(&s_TextButtonGridItem_Record, BaseGridItem::StaticClass(),
                                         &ZelFactory<TextButtonGridItem>);

TextButtonGridItem::TextButtonGridItem() = default;

// The text control is a child window and goes with the tree; the reference lets go of it here.
TextButtonGridItem::~TextButtonGridItem() = default;

ZelPtr<TextButtonGridItem> TextButtonGridItem::Create(const BaseGridStruct* desc) {
  // Cast yields null for a null cell or another class. The returned pointer takes its own
  // reference before the local one lets go, so the new cell survives the return.
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_TextButtonGridItem, kGrid_Text, desc);
  return ZelPtr<TextButtonGridItem>(Cast(cell.Get()));
}

ZelPtr<Q7_StaticText> TextButtonGridItem::MakeCellText(BaseGridItem& cell, const char* text,
                                                       const XVector3& position, const XVector2f& size,
                                                       uint32_t justification, float tiltMin, float tiltMax) {
  ScreenControlStruct_StaticText desc;
  ControlParts::FillText(desc, "Text", text, justification, 30, position, size,
                         static_cast<uint32_t>(cell.GetColourSet()), cell.IsVisible());
  desc.textSize = cell.GetTextSize();
  desc.subTextSize = cell.GetSubTextSize();
  desc.textSizeEdge = ScreenEdgeManager::GetEdgeName(cell.m_Anchor.GetTextSizeEdge());
  desc.boxStyle = 0;
  desc.textTiltMin = tiltMin;
  desc.textTiltMax = tiltMax;
  return ControlParts::AddText(cell, desc);
}

void TextButtonGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  const auto* text = dynamic_cast<const GridItemStruct_Text*>(desc);
  // Another kind of record still gets the base set-up; the text, justification and tilts then keep
  // their earlier values.
  if (!text) return;
  m_Text = LookUpText(text->text, text->lookUp != 0);
  m_Justification = text->justification;
  m_TextTiltMin = text->textTiltMin;
  m_TextTiltMax = text->textTiltMax;
}

void TextButtonGridItem::SetText(const char* text) {
  m_Text = text ? text : "";
  // Before the first size change the string is only kept, and the control is later built from it.
  if (!m_TextControl) return;
  UpdateText();
  MarkChanged(kSizeChanged);
}

void TextButtonGridItem::UpdateText() {
  if (m_TextControl) {
    m_TextControl->SetText(m_Text.c_str(), false);
    return;
  }
  m_TextControl =
      MakeCellText(*this, m_Text.c_str(), {0, 0, 0}, TextArea(), m_Justification, m_TextTiltMin, m_TextTiltMax);
}

void TextButtonGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  if (!m_TextControl) {
    // The record carries the sizes, area and justification, so a new control needs none of the
    // calls below. If making it fails, the pointer stays null and the next size change tries
    // again.
    UpdateText();
    return;
  }
  m_TextControl->SetTextSize(GetTextSize());
  m_TextControl->SetSubTextSize(GetSubTextSize());
  m_TextControl->SetPosition(0, 0, 0);
  // The area leaves a tenth of the height free on each side: a 200 by 50 cell gives 190 by 40.
  const XVector2f area = TextArea();
  m_TextControl->SetSize(area.x, area.y);
  m_TextControl->SetJustification(m_Justification);
  // The text took the text sizes just now.
  ClearChanged(kTextSizeChanged);
}

void TextButtonGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  // A change that comes before the control exists is not lost, since MakeCellText passes on the
  // visibility of that moment.
  if (m_TextControl) m_TextControl->SetShown(IsVisible());
}

void TextButtonGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  OnScaleChanged();
}
