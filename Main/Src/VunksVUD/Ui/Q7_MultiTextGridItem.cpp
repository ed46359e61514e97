/*
 * Copies a multi-text grid record into the cell and, at initialisation, turns it into one button
 * as large as the cell. Setup has to come before Initialize, because the button's record is filled
 * from the members Setup stored, and the texts are dropped once the button is made. From then on
 * the cell passes its visibility and its size on to the button.
 */
#include "VunksVUD/Ui/Q7_MultiTextGridItem.h"

#include <string>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/Q7_MultiTextButton.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_MultiTextGridItem, "Q7_MultiTextGridItem", CLSID_Q7_MultiTextGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_MultiTextGridItem::s_Class(&s_Q7_MultiTextGridItem_Record, BaseGridItem::StaticClass(),
                                           &ZelFactory<Q7_MultiTextGridItem>);

Q7_MultiTextGridItem::Q7_MultiTextGridItem() = default;

// The button is a child window and goes with the tree; the reference lets go of it here.
Q7_MultiTextGridItem::~Q7_MultiTextGridItem() = default;

ZelPtr<Q7_MultiTextGridItem> Q7_MultiTextGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_MultiTextGridItem, kGrid_MultiText, desc);
  return ZelPtr<Q7_MultiTextGridItem>(Cast(cell.Get()));
}

void Q7_MultiTextGridItem::Setup(const BaseGridStruct* desc) {
  const auto* d = dynamic_cast<const GridItemStruct_MultiText*>(desc);
  if (!d) return;
  // Null texts become empty strings, because Initialize reads these members through c_str() and
  // IsEmpty().
  m_Title = d->title ? d->title : "";
  m_MultiText = d->multiText ? d->multiText : "";
  m_TextSizeEdge = d->textSizeEdge ? d->textSizeEdge : "";
  m_Pad = d->pad;
  m_Gap = d->gap;
  // The record's textSize is a share of the cell height, not a font size: 0.3 in a cell 50 high
  // asks for a title 15 high.
  m_TitleFraction = d->textSize;
  m_MultiTextGap = d->multiTextGap;
  m_TitleJustification = d->titleJustification;
  m_MultiTextJustification = d->multiTextJustification;
  m_TitleIsKey = d->titleIsKey != 0;
  m_MultiTextIsKey = d->multiTextIsKey != 0;
  m_MultiTextColourSet = d->multiTextColourSet;
  BaseGridItem::Setup(desc);
}

void Q7_MultiTextGridItem::Initialize() {
  BaseGridItem::Initialize();
  const std::string name = std::string(m_Name.c_str()) + "MTButton";
  // Layout, icon and subtitle are not set below, so the record's defaults decide them.
  ScreenControlStruct_MultiTextButton desc;
  desc.name = name.c_str();
  desc.screenIndex = kScreenIndex_Root;
  desc.sceneBin = kButtonLayer;
  desc.boxStyle = 0;  // the cell's box is the background
  desc.shown = IsVisible() ? 1 : 0;
  desc.colourSet = static_cast<uint32_t>(m_ColourSet);
  desc.multiTextColourSet = m_MultiTextColourSet;
  desc.title = m_Title.c_str();
  desc.multiText = m_MultiText.c_str();
  desc.titleIsKey = m_TitleIsKey ? 1 : 0;
  desc.multiTextIsKey = m_MultiTextIsKey ? 1 : 0;
  desc.titleJustification = m_TitleJustification;
  desc.multiTextJustification = m_MultiTextJustification;
  desc.pad = m_Pad;
  desc.gap = m_Gap;
  desc.titleFraction = m_TitleFraction;
  desc.multiTextGap = m_MultiTextGap;
  // An empty edge name is not handed over, so the record keeps its default.
  if (!m_TextSizeEdge.IsEmpty()) desc.textSizeEdge = m_TextSizeEdge.c_str();
  desc.width = m_Width;
  desc.height = m_Height;
  ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
  m_Button = ZelPtr<Q7_MultiTextButton>(Q7_MultiTextButton::Cast(made.Get()));
  // This must stay after AddControl, since the record was filled from the buffers of these
  // strings.
  m_Title = m_MultiText = m_TextSizeEdge = XString();
}

void Q7_MultiTextGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  // m_Button is null until Initialize has run, and stays null if the control made is of another
  // type.
  if (m_Button) m_Button->SetShown(IsVisible());
}

void Q7_MultiTextGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  if (m_Button) m_Button->SetSize(m_Width, m_Height);
}

void Q7_MultiTextGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  OnScaleChanged();
}
