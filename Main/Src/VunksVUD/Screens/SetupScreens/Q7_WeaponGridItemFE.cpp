/*
 * Builds and keeps up to date a grid cell that shows one weapon with its ammunition and delay.
 * Setup copies the values out of the record, Initialize then makes the child controls from those
 * members, so Setup has to come first for the children to show the record's values. From then on
 * SetAmmo and SetDelay change the stored number and refresh the existing children, while the size,
 * state, scale and visibility handlers only lay them out again. The child pointers are shared by
 * all of these steps, and an empty one means that child is not there, so each step tests before
 * use.
 */
#include "VunksVUD/Screens/SetupScreens/Q7_WeaponGridItemFE.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/XString.h"

ZEL_CLASS_RECORD(Q7_WeaponGridItemFE, "Q7_WeaponGridItemFE", CLSID_Q7_WeaponGridItemFE, &g_VunksVUDUnit, 0);
XEntityClass Q7_WeaponGridItemFE::s_Class(&s_Q7_WeaponGridItemFE_Record, BaseGridItem::StaticClass(),
                                          &ZelFactory<Q7_WeaponGridItemFE>);

namespace {

constexpr uint32_t kBackdropColourSet = 24, kIconColourSet = 25, kDelayIconColourSet = 26, kDelayTextColourSet = 29;
constexpr uint8_t kBackdropLayer = 28, kIconLayer = 29, kDelayIconLayer = 30, kTextLayer = 31;
// Factors of the cell's height, not sizes: LayoutChildren multiplies them, so the text grows and
// shrinks with the cell.
constexpr float kAmmoTextSize = 0.5f, kDelayTextSize = 0.4f;
[[maybe_unused]] constexpr uint32_t kCentred = 0, kLeft = 4, kTopRight = 9;
constexpr uint32_t kTextBoxStyle = 6;
constexpr float kTilt = 0.02f;

// The record is given the address of the frames, not a copy, so callers pass arrays that outlast
// the call: members of the cell or a static table. The size set here is the whole cell's;
// LayoutChildren gives the final one.
ZelPtr<Q7_StaticGraphic> MakeGraphic(Q7_WeaponGridItemFE& cell, const char* name, const int32_t* frames,
                                     uint32_t count, uint32_t alignment, uint8_t layer, uint32_t colourSet) {
  ScreenControlStruct_StaticGraphic desc;
  desc.graphicIds = frames;
  desc.graphicCount = count;
  desc.alignment = alignment;
  ControlParts::Place(desc, layer, {0, 0, 0}, {cell.GetWidth(), cell.GetHeight()}, colourSet);
  desc.name = name;
  desc.shown = 1;
  ZelPtr<BaseWindow> made = cell.AddControl(desc, cell.GetParentScreen());
  return ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(made.Get()));
}

ZelPtr<Q7_StaticText> MakeText(Q7_WeaponGridItemFE& cell, const char* name, const XString& text, bool lookUp,
                               uint32_t justification, uint32_t colourSet) {
  ScreenControlStruct_StaticText desc;
  ControlParts::FillText(desc, name, text.c_str(), justification, kTextLayer, {0, 0, 0},
                         {cell.GetWidth(), cell.GetHeight()}, colourSet, true);
  // These fields are set after FillText so that nothing it writes to the record can replace them.
  desc.lookUp = lookUp ? 1 : 0;
  desc.boxStyle = kTextBoxStyle;
  desc.textTiltMin = -kTilt;
  desc.textTiltMax = kTilt;
  return ControlParts::AddText(cell, desc);
}

}  // namespace

Q7_WeaponGridItemFE::Q7_WeaponGridItemFE() = default;
Q7_WeaponGridItemFE::~Q7_WeaponGridItemFE() = default;

ZelPtr<BaseGridItem> Q7_WeaponGridItemFE::Create(const BaseGridStruct* desc) {
  return CreateCell(CLSID_Q7_WeaponGridItemFE, kGrid_WeaponFE, desc);
}

// Two values are not written as a count: -1 has a symbol of its own and 0 gives a single blank, so
// the text is not empty. An ammo of 3 gives "x3".
XString Q7_WeaponGridItemFE::AmmoText(int32_t ammo) {
  XString text;
  if (ammo == -1)
    text = "\xE2\x88\x9E";
  else if (ammo == 0)
    text = " ";
  else
    text.Format("x%d", ammo);
  return text;
}

uint32_t Q7_WeaponGridItemFE::LogicUpdate(uint32_t timeMs) {
  BaseGridItem::LogicUpdate(timeMs);
  // The base's own return value is dropped; the cell answers 20 whatever the base asked for.
  return 20;
}

void Q7_WeaponGridItemFE::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  const auto* d = dynamic_cast<const GridItemStruct_WeaponFE*>(desc);
  // A record of another type leaves the cell's own fields as they were; only the base part has
  // been set up by then.
  if (!d) return;
  m_Weapon = d->weapon;
  m_Ammo = d->ammo;
  m_Delay = d->delay;
  m_Owner = d->owner;
  m_Restricted = d->restricted != 0;
  m_ReadOnly = d->readOnly != 0;
  // Only the first of the two backdrop frames depends on the weapon; the second keeps the value it
  // already has.
  m_BackdropFrames[0] = WeaponHasFlag(m_Weapon, kWeaponFlagUtility) ? kUtilityBackdrop : kWeaponBackdrop;
  m_IconGraphic = static_cast<int32_t>(GetWeaponIconId(m_Weapon));
}

void Q7_WeaponGridItemFE::Initialize() {
  BaseGridItem::Initialize();
  // Must come before BuildChildren, which makes a child only where the pointer is empty: with the
  // old pointers still held, a second initialisation would keep children showing the old values.
  // On the first one there is nothing to detach.
  ReleaseChildren(true);
  BuildChildren();
}

void Q7_WeaponGridItemFE::CleanUp() {
  // The task tree takes the children down with the cell.
  ReleaseChildren(false);
  // The owner (the editor) holds the list that holds this cell: letting go of it here breaks
  // the cycle, so the editor goes when its screen does.
  m_Owner.Reset();
  BaseGridItem::CleanUp();
}

void Q7_WeaponGridItemFE::ReleaseChildren(bool detach) {
  // The children are child windows: a second initialisation takes the old ones off the cell.
  if (detach)
    for (BaseWindow* child : {static_cast<BaseWindow*>(m_Backdrop.Get()), static_cast<BaseWindow*>(m_Icon.Get()),
                            static_cast<BaseWindow*>(m_AmmoText.Get()), static_cast<BaseWindow*>(m_DelayIcon.Get()),
                            static_cast<BaseWindow*>(m_DelayText.Get())})
      if (child) RemoveChild(child);
  m_Backdrop.Reset();
  m_Icon.Reset();
  m_AmmoText.Reset();
  m_DelayIcon.Reset();
  m_DelayText.Reset();
}

void Q7_WeaponGridItemFE::BuildChildren() {
  if (!m_Backdrop)
    m_Backdrop = MakeGraphic(*this, "WeaponIconBackdrop", m_BackdropFrames, 2, kCentred, kBackdropLayer,
                             kBackdropColourSet);
  // An icon number of 0 means no icon: the pointer stays empty and the cell shows its backdrop
  // alone.
  if (!m_Icon && m_IconGraphic != 0)
    m_Icon = MakeGraphic(*this, "WeaponIcon", &m_IconGraphic, 1, kCentred, kIconLayer, kIconColourSet);
  if (!m_AmmoText) m_AmmoText = MakeText(*this, "AmmoText", AmmoText(m_Ammo), true, kLeft, kAmmoColourSet);
  static constexpr int32_t kDelayFrames[1] = {kDelayIcon};
  if (!m_DelayIcon)
    m_DelayIcon = MakeGraphic(*this, "WeaponDelayIcon", kDelayFrames, 1, kTopRight, kDelayIconLayer,
                              kDelayIconColourSet);
  // The text is made even for a delay of 0, as "0", and hidden below, so a later SetDelay has a
  // control to fill and show.
  if (!m_DelayText) {
    XString number;
    number.Format("%d", m_Delay);
    m_DelayText = MakeText(*this, "DelayText", number, false, kCentred, kDelayTextColourSet);
  }
  // These three run once the children exist: layout replaces the full-cell size they were made
  // with, and the other two replace the initial visibility and ammo colour.
  LayoutChildren();
  ApplyDelayVisibility();
  ApplyAmmoColour();
}

// Positions are offsets from the cell's centre. In a cell of 80 by 40 the ammo text sits at (-20,
// -10) and the delay text at (20, 10), both 40 by 20, with text sizes 20 and 16. The delay icon
// has the same size but is placed at (40, 20), because it is aligned by kTopRight and not by its
// centre.
void Q7_WeaponGridItemFE::LayoutChildren() {
  const float w = m_Width, h = m_Height;
  for (Q7_StaticGraphic* full : {m_Backdrop.Get(), m_Icon.Get()}) {
    if (!full) continue;
    full->SetPosition(0, 0, 0);
    full->SetSize(w, h);
  }
  if (m_AmmoText) {
    m_AmmoText->SetPosition(-w / 4, -h / 4, 0);
    m_AmmoText->SetSize(w / 2, h / 2);
    m_AmmoText->SetTextSize(kAmmoTextSize * h);
  }
  if (m_DelayIcon) {
    m_DelayIcon->SetPosition(w / 2, h / 2, 0);
    m_DelayIcon->SetSize(w / 2, h / 2);
  }
  if (m_DelayText) {
    m_DelayText->SetPosition(w / 4, h / 4, 0);
    m_DelayText->SetSize(w / 2, h / 2);
    m_DelayText->SetTextSize(kDelayTextSize * h);
  }
}

// Icon and number appear and vanish together, and nothing changes unless both exist.
void Q7_WeaponGridItemFE::ApplyDelayVisibility() {
  if (!m_DelayIcon || !m_DelayText) return;
  m_DelayIcon->SetShown(m_Delay != 0);
  m_DelayText->SetShown(m_Delay != 0);
}

void Q7_WeaponGridItemFE::ApplyAmmoColour() {
  if (!m_AmmoText) return;
  // Zero ammo wins over the restriction: a restricted cell with 0 gets the no-ammo colours, with 3
  // the restricted ones.
  m_AmmoText->SetColourSet(m_Ammo == 0 ? kNoAmmoColourSet : m_Restricted ? kRestrictedAmmoColourSet : kAmmoColourSet);
}

// Before the children are made this only stores the number, which BuildChildren then uses. No new
// layout is needed, as positions and sizes depend on the cell's size alone.
void Q7_WeaponGridItemFE::SetAmmo(int32_t ammo) {
  m_Ammo = ammo;
  if (m_AmmoText) m_AmmoText->SetText(AmmoText(ammo).c_str(), false);
  ApplyDelayVisibility();
  ApplyAmmoColour();
}

void Q7_WeaponGridItemFE::SetDelay(int32_t delay) {
  m_Delay = delay;
  if (m_DelayText) {
    XString number;
    number.Format("%d", delay);
    m_DelayText->SetText(number.c_str(), false);
  }
  ApplyDelayVisibility();
  ApplyAmmoColour();
}

// The same callback is registered twice, for finger point 0 and as the window's own, so both must
// be replaced together.
void Q7_WeaponGridItemFE::SetCallback(const ZelPtr<FrontEndCallback>& callback) {
  SetFingerPointsCallback(0, callback);
  BaseWindow::SetCallback(callback);
}

void Q7_WeaponGridItemFE::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  LayoutChildren();
}

// The base handler runs first, so the layout reads width and height after the base has dealt with
// the change.
void Q7_WeaponGridItemFE::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  LayoutChildren();
}

void Q7_WeaponGridItemFE::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  LayoutChildren();
}

void Q7_WeaponGridItemFE::OnScaleChanged() {
  BaseGridItem::OnScaleChanged();
  LayoutChildren();
}
