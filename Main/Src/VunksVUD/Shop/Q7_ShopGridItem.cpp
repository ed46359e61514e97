/*
 * Builds and lays out a shop cell's label, picture and optional sparkle. Setup copies the record,
 * Initialize creates the child controls without place or size, and LayoutChildren gives them both
 * from the cell's current width and height. The size, state, scale and visibility hooks run the
 * base's handling and then lay out again, so the children follow the cell without being rebuilt.
 * LogicUpdate drives just the sparkle's timer.
 */
#include "VunksVUD/Shop/Q7_ShopGridItem.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

ZEL_CLASS_RECORD(Q7_ShopGridItem, "Q7_ShopGridItem", CLSID_Q7_ShopGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_ShopGridItem::s_Class(&s_Q7_ShopGridItem_Record, BaseGridItem::StaticClass(),
                                      &ZelFactory<Q7_ShopGridItem>);

namespace {
constexpr uint8_t kTextLayer = 31, kIconLayer = 30;
constexpr uint32_t kStandardIconColourSet = 9;
// The record takes a pointer to its ids; this constant has static storage, so the pointer outlives
// the cell.
const int32_t kSparkle = Q7_ShopGridItem::kSparkleGraphic;

template <class Record>
void Unplaced(Record& desc, const char* name, uint8_t layer, bool visible) {
  // The zero place and size and the text size of 10 merely fill the record: LayoutChildren, run at
  // the end of CreateChildren, sets the real ones.
  desc.name = name;
  desc.screenIndex = -1;
  desc.x = desc.y = desc.z = 0;
  desc.width = desc.height = 0;
  desc.textSize = desc.subTextSize = 10;
  desc.sceneBin = layer;
  desc.shown = visible ? 1 : 0;
}
}  // namespace

Q7_ShopGridItem::Q7_ShopGridItem() = default;

Q7_ShopGridItem::~Q7_ShopGridItem() {
  m_EffectControl.Reset();
  m_IconControl.Reset();
  m_TextControl.Reset();
}

void Q7_ShopGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  const auto* d = dynamic_cast<const GridItemStruct_Shop*>(desc);
  // With a null record or one of another type the defaults stay: empty label, graphic -1 and no
  // sparkle, so CreateChildren makes just the label.
  if (!d) return;
  m_IconKind = d->iconKind;
  m_Text = d->text ? d->text : "";
  m_GraphicId = d->graphicId;
  m_Effect = d->effect != 0;
}

void Q7_ShopGridItem::Initialize() {
  BaseGridItem::Initialize();
  CreateChildren();
}

void Q7_ShopGridItem::CreateChildren() {
  const bool visible = IsVisible();
  BaseScreen* screen = GetParentScreen();
  if (!m_TextControl) {
    ScreenControlStruct_StaticText desc;
    Unplaced(desc, "TextButton", kTextLayer, visible);
    desc.text = m_Text.c_str();
    desc.lookUp = 1;
    desc.justification = 0;
    desc.colourSet = static_cast<uint32_t>(GetColourSet());
    desc.fitMode = 1;
    desc.textTiltMin = -0.02f;
    desc.textTiltMax = 0.02f;
    m_TextControl = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(desc, screen).Get()));
  }
  if (!m_IconControl) {
    // Kind 1 ignores the graphic id. With another kind and an id of -1 no picture is made, and
    // LayoutChildren skips the null pointer.
    if (m_IconKind == 1) {
      ScreenControlStruct_Vunk desc;
      Unplaced(desc, "Vunk", kIconLayer, visible);
      desc.vunkClass = 0;
      desc.accessories[0] = "Hat041";
      desc.accessories[1] = desc.accessories[2] = desc.accessories[3] = "";
      desc.facing = 1;
      desc.placement = Q7_StaticGraphic::kAlignBottom;
      desc.tapReaction = 0;
      desc.colourSet = 0;
      m_IconControl = AddControl(desc, screen);
    } else if (m_GraphicId != -1) {
      ScreenControlStruct_StaticGraphic desc;
      Unplaced(desc, "IconGraphic", kIconLayer, visible);
      desc.graphicIds = &m_GraphicId;
      desc.graphicCount = 1;
      desc.alignment = 0;
      desc.colourSet = kStandardIconColourSet;
      m_IconControl = AddControl(desc, screen);
    }
  }
  if (!m_EffectControl && m_Effect) {
    ScreenControlStruct_StaticGraphic desc;
    Unplaced(desc, "Effect", kIconLayer, visible);
    desc.graphicIds = &kSparkle;
    desc.graphicCount = 1;
    desc.alignment = 0;
    desc.colourSet = kStandardIconColourSet;
    m_EffectControl = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(AddControl(desc, screen).Get()));
  }
  LayoutChildren();
}

uint32_t Q7_ShopGridItem::LogicUpdate(uint32_t timeMs) {
  BaseGridItem::LogicUpdate(timeMs);
  if (m_EffectControl) {
    // Time is counted as 20 ms per call, not taken from timeMs: 1500 ms is 75 updates.
    m_EffectTimer += 20;
    if (m_EffectTimer >= kSparklePeriodMs) {
      m_EffectControl->SetGraphicByName(kSparkleSprites, 0);
      m_EffectTimer = 0;
      ++m_EffectRestarts;
    }
  }
  return 20;
}

uint32_t Q7_ShopGridItem::GraphicUpdate(uint32_t timeMs) {
  BaseGridItem::GraphicUpdate(timeMs);
  return 0;
}

void Q7_ShopGridItem::CleanUp() {
  m_TextControl.Reset();
  m_IconControl.Reset();
  BaseGridItem::CleanUp();
}

// For a cell 300 by 100, v is 288. The picture is a square of 100 centred at x = 94, and the
// sparkle mirrors it at -94. The label is 188 * 0.95 = 178.6 wide, centred at -54.7, so it runs
// from -144 to 34.6 and stops short of the picture's left edge at 44.
void Q7_ShopGridItem::LayoutChildren() {
  const float w = m_Width, h = m_Height;
  const float v = 0.96f * w;
  const float x = 0.5f * v - 0.5f * h;
  const bool visible = IsVisible();
  if (m_IconControl) {
    m_IconControl->SetSize(h, h);
    m_IconControl->SetPosition(x, 0, 0);
    m_IconControl->SetShown(visible);
  }
  if (m_TextControl) {
    const float t = h * 0.75f * 0.95f;
    const float u = (v - h) * 0.95f;
    m_TextControl->SetSize(u, t);
    m_TextControl->SetTextSize(t * 0.75f);
    m_TextControl->SetPosition(-0.5f * v + 0.5f * u, 0, 0);
    m_TextControl->SetShown(visible);
  }
  if (m_EffectControl) {
    m_EffectControl->SetSize(h, h);
    m_EffectControl->SetPosition(-x, 0, 0);
    m_EffectControl->SetShown(visible);
  }
}

// LayoutChildren also hands the cell's visibility to the children, which is why a change of
// visibility goes through it.
void Q7_ShopGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  LayoutChildren();
}

void Q7_ShopGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  LayoutChildren();
}

void Q7_ShopGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  LayoutChildren();
}

void Q7_ShopGridItem::OnScaleChanged() {
  BaseGridItem::OnScaleChanged();
  LayoutChildren();
}
