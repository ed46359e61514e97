/*
 * Fills a grid cell with an icon, a text and, if the record names one, a sponsor graphic. Setup
 * and the setters store values that OnSizeChanged turns into rectangles through ComputeLayout; its
 * first run creates the children and later runs move them. Setters that leave the rectangles alone
 * pass their value straight to an existing child, while placement and scale raise the size bit
 * instead. Until the children exist, a set value simply waits in its member for CreateChildren.
 */
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"

ZEL_CLASS_RECORD(Q7_IconTextGridItem, "Q7_IconTextGridItem", CLSID_Q7_IconTextGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_IconTextGridItem::s_Class(&s_Q7_IconTextGridItem_Record, BaseGridItem::StaticClass(),
                                          &ZelFactory<Q7_IconTextGridItem>);

namespace {
constexpr uint32_t kIconColourSet = 9;
// The sponsor graphic lies one layer above the icon, so it is drawn over it where the two overlap.
constexpr uint8_t kIconLayer = 29, kSponsorLayer = 30;
}  // namespace

Q7_IconTextGridItem::Q7_IconTextGridItem() = default;

// The children are child windows and go with the tree; the references let go of them here.
Q7_IconTextGridItem::~Q7_IconTextGridItem() = default;

ZelPtr<Q7_IconTextGridItem> Q7_IconTextGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_IconTextGridItem, kGrid_IconText, desc);
  return ZelPtr<Q7_IconTextGridItem>(Cast(cell.Get()));
}

void Q7_IconTextGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  const auto* d = dynamic_cast<const GridItemStruct_IconText*>(desc);
  // A missing record or one of another type ends here, after the base's setup, and leaves the icon
  // and text fields at their present values.
  if (!d) return;
  m_Text = LookUpText(d->text, d->lookUp != 0);
  m_Justification = d->justification;
  m_IconGraphicId = d->iconGraphicId;
  m_IconScale = d->iconScale;
  m_IconRotation = d->iconRotation;
  m_Placement = static_cast<int32_t>(d->placement);
  m_SponsorGraphicId = d->sponsorGraphicId;
}

// ---- Setters -----------------------------------------------------------------------------------

void Q7_IconTextGridItem::SetText(const char* text, bool isKey) {
  const XString shown = LookUpText(text, isKey);
  // Compares what would be shown, not the key, so two keys with the same text count as equal.
  if (shown == m_Text) return;
  m_Text = shown;
  if (m_TextControl) m_TextControl->SetText(m_Text.c_str(), false);
}

void Q7_IconTextGridItem::SetIconGraphicId(int32_t id) {
  if (id == m_IconGraphicId) return;
  m_IconGraphicId = id;
  // The child takes a list of frame ids; the single id is handed over as a list of one.
  if (m_Icon) m_Icon->SetFrameIds(&m_IconGraphicId, 1);
}

void Q7_IconTextGridItem::SetIconRotation(float radians) {
  if (radians == m_IconRotation) return;
  m_IconRotation = radians;
  if (m_Icon) m_Icon->SetRotation(radians);
}

void Q7_IconTextGridItem::SetIconPlacement(int32_t placement) {
  if (placement == m_Placement) return;
  m_Placement = placement;
  // The rectangles depend on the placement, so only the size bit is raised here. OnSizeChanged is
  // the place where they are computed and applied.
  MarkChanged(kSizeChanged);
}

void Q7_IconTextGridItem::SetIconScale(float scale) {
  if (scale == m_IconScale) return;
  m_IconScale = scale;
  MarkChanged(kSizeChanged);
}

void Q7_IconTextGridItem::SetJustification(uint32_t flags) {
  if (flags == m_Justification) return;
  m_Justification = flags;
  if (m_TextControl) m_TextControl->SetJustification(flags);
}

// ---- Layout ------------------------------------------------------------------------------------

void Q7_IconTextGridItem::ComputeLayout() {
  const ControlParts::IconTextPlaces places =
      ControlParts::ArrangeIconAndText(m_Width, m_Height, m_IconScale, m_Placement, false, true);
  m_TextArea = places.textSize;
  m_IconSize = places.iconSize;
  m_TextPosition = places.textPosition;
  m_IconPosition = places.iconPosition;
}

void Q7_IconTextGridItem::PlaceSponsor() {
  if (!m_Sponsor) return;
  // Half the cell's smaller side, in its bottom-right corner.
  const float k = 0.5f * std::min(m_Width, m_Height);
  m_Sponsor->SetSize(k, k);
  m_Sponsor->SetPosition((m_Width - k) / 2, (k - m_Height) / 2, 0);
}

// Needs the rectangles from ComputeLayout. Each child is made only if it is missing, so a repeated
// call does not double one.
void Q7_IconTextGridItem::CreateChildren() {
  const bool visible = IsVisible();
  if (!m_Icon)
    m_Icon = ControlParts::MakeIcon(*this, &m_IconGraphicId, 0, kIconLayer, m_IconPosition, m_IconSize,
                                    kIconColourSet, m_IconRotation, visible);
  if (!m_TextControl) {
    // A default static-text record is built just to supply its two tilt limits.
    const ScreenControlStruct_StaticText defaults;
    m_TextControl = TextButtonGridItem::MakeCellText(*this, m_Text.c_str(), m_TextPosition, m_TextArea,
                                                     m_Justification, defaults.textTiltMin, defaults.textTiltMax);
  }
  if (!m_Sponsor && m_SponsorGraphicId != kNoSponsor) {
    m_Sponsor = ControlParts::MakeIcon(*this, &m_SponsorGraphicId, 0, kSponsorLayer, {0, 0, 0},
                                       {m_Width, m_Height}, kIconColourSet, 0, true);
    if (m_Sponsor) m_Sponsor->SetName("SponsorIcon");
    // The sponsor icon was made at the cell's full size and centre; this brings it down to its
    // corner.
    PlaceSponsor();
  }
}

void Q7_IconTextGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  ComputeLayout();
  // The text control serves as the sign that the children were made. New ones already take the
  // fresh rectangles, so the re-placing below is skipped for them.
  if (!m_TextControl) {
    CreateChildren();
    return;
  }
  m_TextControl->SetTextSize(GetTextSize());
  m_TextControl->SetSubTextSize(GetSubTextSize());
  m_TextControl->SetPosition(m_TextPosition.x, m_TextPosition.y, m_TextPosition.z);
  m_TextControl->SetSize(m_TextArea.x, m_TextArea.y);
  m_TextControl->SetJustification(m_Justification);
  if (m_Icon) {
    m_Icon->SetPosition(m_IconPosition.x, m_IconPosition.y, m_IconPosition.z);
    m_Icon->SetSize(m_IconSize.x, m_IconSize.y);
  }
  PlaceSponsor();
}

void Q7_IconTextGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  // Read after the base has handled the change. The children are tested one by one because they
  // may not be made yet, and a cell without a sponsor graphic has no third one.
  const bool visible = IsVisible();
  if (m_TextControl) m_TextControl->SetShown(visible);
  if (m_Icon) m_Icon->SetShown(visible);
  if (m_Sponsor) m_Sponsor->SetShown(visible);
}

void Q7_IconTextGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  // A state change is followed by the scale handler, once the base has dealt with the state
  // itself.
  OnScaleChanged();
}
