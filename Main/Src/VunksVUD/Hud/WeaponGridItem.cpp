/*
 * Shows one weapon in a grid cell with five child controls: backdrop, icon, delay icon, delay
 * number and ammunition number. FillFor takes a reading of the team's state into a description,
 * Setup copies it into the cell, and Initialize builds the children from those members, so Setup
 * has to come first. LayoutChildren then places, sizes and shows them, and runs again whenever the
 * cell's visibility, size, state or scale changes. The number texts are written only at creation,
 * so a later layout moves or hides them but does not refresh their values.
 */
#include "VunksVUD/Hud/WeaponGridItem.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/WeaponAvailability.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/XString.h"

ZEL_CLASS_RECORD(WeaponGridItem, "WeaponGridItem", CLSID_WeaponGridItem, &g_VunksVUDUnit, 0);
XEntityClass WeaponGridItem::s_Class(&s_WeaponGridItem_Record, BaseGridItem::StaticClass(),
                                     &ZelFactory<WeaponGridItem>);

namespace {

constexpr uint32_t kBackdropColourSet = 24, kIconColourSet = 25, kDelayIconColourSet = 26, kDelayTextColourSet = 27,
                   kAmmoTextColourSet = 28;
// The delay icon and the ammunition text share layer 30 but are centred in opposite corners; the
// delay number lies one layer above its icon.
constexpr uint8_t kBackdropLayer = 28, kIconLayer = 29, kDelayIconLayer = 30, kDelayTextLayer = 31,
                  kAmmoTextLayer = 30;
// Fractions of the cell's height: a cell 80 high gets text sizes of 32 and 40.
constexpr float kDelayTextSize = 0.4f, kAmmoTextSize = 0.5f;

// The children stand about the cell's centre: a child placed at (x, y) from the cell's lower
// left corner with its own lower left corner there.
XVector3 FromCorner(float x, float y, float childW, float childH, float w, float h) {
  // Corner plus half the child gives the child's centre; taking off half the cell makes it
  // relative to the cell's centre. In a cell 80 wide, a child 40 wide at x = 40 lands at 40 + 20 -
  // 40 = 20.
  return {x + childW / 2 - w / 2, y + childH / 2 - h / 2, 0};
}

// The description holds the frames pointer itself, so callers pass a member or a static array
// rather than a temporary. The graphic starts hidden at full cell size until LayoutChildren runs.
ZelPtr<Q7_StaticGraphic> MakeGraphic(WeaponGridItem& cell, const char* name, const int32_t* frames, uint32_t count,
                                     uint8_t layer, uint32_t colourSet) {
  ScreenControlStruct_StaticGraphic desc;
  desc.graphicIds = frames;
  desc.graphicCount = count;
  desc.alignment = 0;
  ControlParts::Place(desc, layer, {0, 0, 0}, {cell.GetWidth(), cell.GetHeight()}, colourSet);
  desc.name = name;
  desc.shown = 0;
  ZelPtr<BaseWindow> made = cell.AddControl(desc, cell.GetParentScreen());
  return ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(made.Get()));
}

ZelPtr<Q7_StaticText> MakeNumber(WeaponGridItem& cell, const char* name, const XString& text, uint8_t layer,
                                 uint32_t colourSet) {
  ScreenControlStruct_StaticText desc;
  ControlParts::FillText(desc, name, text.c_str(), 0, layer, {0, 0, 0}, {cell.GetWidth(), cell.GetHeight()},
                         colourSet, false);
  desc.boxStyle = 0;
  // Minimum and maximum are both 0, which leaves no range for a tilt to come from.
  desc.rotationMin = desc.rotationMax = 0;
  desc.textTiltMin = desc.textTiltMax = 0;
  return ControlParts::AddText(cell, desc);
}

}  // namespace

// Weapon -1 stands for no weapon, for which CreateChildren makes no icon.
GridItemStruct_Weapon::GridItemStruct_Weapon()
    : weaponId(-1), ammo(0), turnsUntilAvailable(0), blocked(0), showWhenEmpty(0) {
  typeCode = kGrid_Weapon;
}

// The values are those of the moment of the call; a later change in ammunition or turns needs a
// new fill. showWhenEmpty is left as the caller set it.
void GridItemStruct_Weapon::FillFor(uint32_t team, int32_t weapon) {
  name = "WeaponsPanelItem";
  itemId = static_cast<uint32_t>(weapon);
  holdMs = kHoldMs;
  weaponId = weapon;
  ammo = GetWeaponAmmo(team, weapon);
  turnsUntilAvailable = GetWeaponTurnsUntilAvailable(team, weapon);
  blocked = IsWeaponBlockedInClosedLevel(weapon) ? 1 : 0;
}

WeaponGridItem::WeaponGridItem() = default;

// The children are child windows and go with the tree; the references let go of them here.
WeaponGridItem::~WeaponGridItem() = default;

ZelPtr<BaseGridItem> WeaponGridItem::Create(const BaseGridStruct* desc) {
  return CreateCell(CLSID_WeaponGridItem, kGrid_Weapon, desc);
}

void WeaponGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  const auto* d = dynamic_cast<const GridItemStruct_Weapon*>(desc);
  // A description of another type, or null, leaves the weapon members as they were.
  if (!d) return;
  m_WeaponId = d->weaponId;
  m_Ammo = d->ammo;
  m_Turns = d->turnsUntilAvailable;
  m_Blocked = d->blocked != 0;
  m_ShowWhenEmpty = d->showWhenEmpty != 0;
  // Only frame 0 depends on the kind of weapon; frame 1, the highlighted one, is not touched here.
  m_BackdropFrames[0] = WeaponHasFlag(m_WeaponId, kWeaponFlagUtility) ? kUtilityBackdrop : kWeaponBackdrop;
  m_IconGraphic = static_cast<int32_t>(GetWeaponIconId(m_WeaponId));
}

void WeaponGridItem::Initialize() {
  BaseGridItem::Initialize();
  CreateChildren();
}

// Emptying the references also lets CreateChildren build the children again, since it makes only
// those that are missing.
void WeaponGridItem::CleanUp() {
  m_AmmoText.Reset();
  m_DelayText.Reset();
  m_DelayIcon.Reset();
  m_Icon.Reset();
  m_Backdrop.Reset();
  BaseGridItem::CleanUp();
}

// Each child is made only when its reference is empty, so a second call adds no duplicates and
// just lays out again.
void WeaponGridItem::CreateChildren() {
  if (!m_Backdrop) m_Backdrop = MakeGraphic(*this, "WeaponIconBackdrop", m_BackdropFrames, 2, kBackdropLayer,
                                            kBackdropColourSet);
  if (!m_Icon && m_WeaponId != -1)
    m_Icon = MakeGraphic(*this, "WeaponIcon", &m_IconGraphic, 1, kIconLayer, kIconColourSet);
  static constexpr int32_t kDelayFrames[1] = {kDelayIcon};
  if (!m_DelayIcon) m_DelayIcon = MakeGraphic(*this, "WeaponDelayIcon", kDelayFrames, 1, kDelayIconLayer,
                                              kDelayIconColourSet);
  XString number;
  if (!m_DelayText) {
    number.Format("%d", m_Turns);
    m_DelayText = MakeNumber(*this, "DelayText", number, kDelayTextLayer, kDelayTextColourSet);
  }
  // Three left reads "x3"; an unlimited stock is written as "x-1", but LayoutChildren keeps that
  // text hidden.
  if (!m_AmmoText) {
    number.Format("x%d", m_Ammo);
    m_AmmoText = MakeNumber(*this, "AmmoText", number, kAmmoTextLayer, kAmmoTextColourSet);
  }
  LayoutChildren();
}

// Every reference is checked, so this can run before the children exist or after CleanUp.
void WeaponGridItem::LayoutChildren() {
  const float w = m_Width, h = m_Height;
  const bool visible = IsVisible();
  // This gates everything except the backdrop: a blocked weapon leaves a bare backdrop in a
  // visible cell.
  const bool counted = HasShownAmmo() && !m_Blocked;
  if (m_Backdrop) {
    m_Backdrop->SetPosition(0, 0, 0);
    m_Backdrop->SetSize(w, h);
    m_Backdrop->SetShown(visible);
  }
  if (m_Icon) {
    m_Icon->SetPosition(0, 0, 0);
    m_Icon->SetSize(w, h);
    m_Icon->SetShown(visible && counted);
  }
  // The delay pair appears only while turns remain: 2 shows it, 0 or a negative count hides it.
  const bool delayed = visible && counted && m_Turns > 0;
  if (m_DelayIcon) {
    const XVector3 at = FromCorner(w / 2, h / 2, w / 2, h / 2, w, h);
    m_DelayIcon->SetPosition(at.x, at.y, at.z);
    m_DelayIcon->SetSize(w / 2, h / 2);
    m_DelayIcon->SetShown(delayed);
  }
  if (m_DelayText) {
    // The text box is as large as the cell but shifted by a quarter, so its centre falls on the
    // delay icon's: in an 80 by 80 cell both stand at (20, 20).
    const XVector3 at = FromCorner(w / 4, h / 4, w, h, w, h);
    m_DelayText->SetPosition(at.x, at.y, at.z);
    m_DelayText->SetSize(w, h);
    m_DelayText->SetTextSize(kDelayTextSize * h);
    m_DelayText->SetShown(delayed);
  }
  if (m_AmmoText) {
    // The opposite shift, to (-20, -20) in the same cell, puts the ammunition in the lower left.
    const XVector3 at = FromCorner(-w / 4, -h / 4, w, h, w, h);
    m_AmmoText->SetPosition(at.x, at.y, at.z);
    m_AmmoText->SetSize(w, h);
    m_AmmoText->SetTextSize(kAmmoTextSize * h);
    m_AmmoText->SetShown(visible && counted && m_Ammo != -1);
  }
}

// The highlight is not remembered: set before the backdrop exists, it has no effect on the one
// made later.
void WeaponGridItem::SetHighlighted(bool highlighted) {
  if (m_Backdrop) m_Backdrop->SetFrame(highlighted ? 1 : 0);
}

void WeaponGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  LayoutChildren();
}

// The children's sizes and text heights are computed from the cell's, so they must be set again
// when it changes.
void WeaponGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  LayoutChildren();
}

void WeaponGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  LayoutChildren();
}

void WeaponGridItem::OnScaleChanged() {
  BaseGridItem::OnScaleChanged();
  LayoutChildren();
}
