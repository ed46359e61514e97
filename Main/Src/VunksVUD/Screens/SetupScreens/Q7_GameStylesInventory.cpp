// The game-style editor's inventory page: the 48 weapons of the shown style in four scrolling
// rows of weapon cells, and for a style of the player's own the detail row of the selected
// weapon, whose ammunition and delay buttons step the values and write them into the style.
#include <cstdio>

#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Hud/Q7_WeaponHelpPanel.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStyles_Main.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStylesEditor.h"
#include "VunksVUD/Screens/SetupScreens/Q7_WeaponGridItemFE.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XInput/DisplayMetrics.h"

// Maps a position on the page to a weapon id. The position is a cell's item id and the value kept
// in m_SelectedWeapon, while a style's entries are looked up by the weapon id found here. Position
// 4, for example, is kWeaponGrenade. Reordering the table therefore moves the cells but leaves
// each weapon's ammunition and delay with that weapon.
const int32_t GameStyleWeaponOrder[48] = {
    kWeaponBazooka,        kWeaponFirePunch,      kWeaponShotgun,         kWeaponAirStrike,
    kWeaponGrenade,        kWeaponDragonBall,     kWeaponUzi,             kWeaponNapalmStrike,
    kWeaponClusterBomb,    kWeaponBaseballBat,    kWeaponGasPump,         kWeaponBunkerBuster,
    kWeaponPetrolBomb,     kWeaponProd,           kWeaponPipeBomb,        kWeaponGasStrike,
    kWeaponHomingMissile,  kWeaponKamikaze,       kWeaponSentryGun,       kWeaponLightningStrike,
    kWeaponBoomerang,      kWeaponMine,           kWeaponNorasVirus,      kWeaponSheep,
    kWeaponBlackHole,      kWeaponDynamite,       kWeaponHomingPigeon,    kWeaponSuperSheep,
    kWeaponOldWoman,       kWeaponEarthquake,     kWeaponBoggyB,          kWeaponBuffaloOfLies,
    kWeaponBananaBomb,     kWeaponHolyHandGrenade, kWeaponArmageddon,     kWeaponConcreteDonkey,
    kWeaponJetPack,        kWeaponBlowTorch,      kWeaponTeleport,        kWeaponEmergencyTeleport,
    kWeaponRope,           kWeaponPneumaticDrill, kWeaponElectromagnet,   kWeaponSkipGo,
    kWeaponParachute,      kWeaponGirder,         kWeaponBridgeKit,       kWeaponSurrender,
};

using namespace GameStylesEditor;

namespace {

using Self = Q7_GameStyles_Main;
using TeamEditor::kHorizontal;
using TeamEditor::kVertical;
using TeamEditor::Relative;

// An ammunition as its button shows it: the infinity sign for unlimited, else the count as
// stored (a synced save may hold any count).
XString AmmoText(uint32_t ammo) {
  // The comparison has to come before the formatting, or an unlimited weapon would show the raw
  // number of kUnlimited. The three bytes are the infinity sign in UTF-8.
  if (ammo == Q7_GameStyles_Main::kUnlimited) return XString("\xE2\x88\x9E");
  // A 32-bit unsigned value prints at most ten digits, so 16 bytes hold it with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%u", ammo);
  return XString(text);
}

XString CountText(uint32_t count) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", count);
  return XString(text);
}

// A position past the end gives the weapon at position 0, so the lookup stays inside the table.
// Callers that must refuse such a position, as SelectWeapon and ShowWeaponHelp do, compare it with
// kWeaponCount themselves.
uint32_t WeaponAt(uint32_t position) {
  return static_cast<uint32_t>(GameStyleWeaponOrder[position < Q7_GameStyles_Main::kWeaponCount ? position : 0]);
}

}  // namespace

// Answers from the weapon id alone. The flag that a cell carries, and that OnAmmoPressed and the
// button's colour follow, comes from IsRestricted instead.
bool Q7_GameStyles_Main::IsRestrictedWeapon(uint32_t weapon) {
  return weapon == kWeaponConcreteDonkey || weapon == kWeaponHolyHandGrenade || weapon == kWeaponArmageddon ||
         weapon == kWeaponOldWoman || weapon == kWeaponBlackHole;
}

// Works from the top down: edges, weapon list, slider, cells, then the detail row. Selecting the
// first weapon comes last, because SelectWeapon does nothing until all four detail controls exist
// and takes its values from the cells.
void Q7_GameStyles_Main::BuildInventoryPage() {
  ScreenControlStruct_StaticText s1, s30, s35;
  GetSlotEdges(1, &s1);
  GetSlotEdges(30, &s30);
  GetSlotEdges(35, &s35);
  const float g = GetMarginWidthRatio();
  auto keep = [this](EdgeId id) { m_InventoryEdges.push_back(id); };
  // The first two edges and the last two draw slot 1 in by one margin on each side. The middle
  // edge lies 11 % of the slot's height above the inner bottom: the weapons end there and the
  // slider takes the strip below.
  keep(Relative("GameStyleInventoryTop", s1.topEdge, "MarginHeight", nullptr, -1.0f, kVertical));
  keep(Relative("GameStyleInventoryBottom", s1.bottomEdge, "MarginHeight", nullptr, 1.0f, kVertical));
  keep(Relative("GameStyleInventoryMiddle", "GameStyleInventoryBottom", s1.topEdge, s1.bottomEdge, 0.11f, kVertical));
  keep(Relative("GameStyleInventoryLeft", s1.leftEdge, "MarginHeight", nullptr, 1.0f, kHorizontal));
  keep(Relative("GameStyleInventoryRight", s1.rightEdge, "MarginHeight", nullptr, -1.0f, kHorizontal));

  ScreenControlStruct_GridBox list;
  list.name = "InventoryList";
  list.topEdge = "GameStyleInventoryTop";
  list.bottomEdge = "GameStyleInventoryMiddle";
  list.leftEdge = "GameStyleInventoryLeft";
  list.rightEdge = "GameStyleInventoryRight";
  list.sizingMode = 1;
  list.rowsOrAspect = 4.0f;
  list.columns = 1.0f;
  list.horizontalSpacing = ScaleToDisplayX(3.0f);
  list.verticalSpacing = ScaleToDisplayY(2.0f);
  list.scrollDirection = 0;
  list.boxStyle = 0;
  m_InventoryList = AddControl(&list);

  ScreenControlStruct_SliderControl slider;
  slider.topEdge = "GameStyleInventoryMiddle";
  slider.bottomEdge = "GameStyleInventoryBottom";
  slider.leftEdge = "GameStyleInventoryLeft";
  slider.rightEdge = "GameStyleInventoryRight";
  GridList* cells = GetInventoryList();
  m_InventorySlider = AddPageSliderAndBox(slider, cells);

  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) {
    store->SetUInt("CampaignComplete", 0, true);
    m_CampaignComplete = store->GetUInt("CampaignComplete");
  }

  // Without a list no cell is made. Each cell gets its position both as item id and as the
  // argument of its tap, so a tap leads straight to SelectWeapon(p).
  for (uint32_t p = 0; cells && p < kWeaponCount; ++p) {
    const uint32_t w = WeaponAt(p);
    const WeaponSchemeData* entry = GetWeaponEntry(w);
    GridItemStruct_WeaponFE cell;
    cell.name = GetWeaponTextKey(static_cast<int32_t>(w));
    cell.itemId = p;
    cell.weapon = static_cast<int32_t>(w);
    // A weapon the style has no entry for is shown with ammunition 0 and delay 0. The cell holds
    // signed numbers, so readers cast back to unsigned before they compare with kUnlimited.
    cell.ammo = entry ? static_cast<int32_t>(entry->GetAmmo()) : 0;
    cell.delay = entry ? static_cast<int32_t>(entry->GetTurnDelay()) : 0;
    cell.readOnly = m_ReadOnly ? 1 : 0;
    cell.restricted = IsRestricted(w) ? 1 : 0;
    cell.owner = ZelPtr<TaskObject>(this);
    cell.tapCallback = GenericCallback::OneParam<Self, unsigned int>::Make(&Self::SelectWeapon, this, p);
    cells->CreateItem(&cell);
  }

  // The buttons take 60 % of the height between the top of slot 35 and the middle edge. The
  // weapon's name gets the rest, less a gap of g.
  keep(Relative("edge_WeaponButtons_Bottom", s35.topEdge, s35.topEdge, "GameStyleInventoryMiddle", -0.6f, kVertical));
  // The ammunition button takes the left 30 % of slot 30 and the delay button the right 30 %. The
  // weapon button fills the 40 % between them, less a gap of g on either side.
  keep(Relative("edge_AmmoButton_Right", s30.leftEdge, s30.leftEdge, s30.rightEdge, 0.3f, kHorizontal));

  ScreenControlStruct_IconTextButton ammo;
  ammo.name = "AmmoButton";
  ammo.topEdge = s35.topEdge;
  ammo.bottomEdge = "edge_WeaponButtons_Bottom";
  ammo.leftEdge = s30.leftEdge;
  ammo.rightEdge = "edge_AmmoButton_Right";
  ammo.textSizeEdge = "MediumFont";
  // Stands in until RefreshDetailRow writes the real count, which happens through SelectWeapon at
  // the end of this method.
  ammo.text = "X";
  ammo.lookUp = 0;
  ammo.colourSet = kAmmoColourSet;
  ammo.iconGraphicId = kAmmoIcon;
  ammo.iconPlacement = 5;
  ammo.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnAmmoPressed, this);
  m_AmmoButton = ZelPtr<Q7_IconTextButton>(Q7_IconTextButton::Cast(AddControl(&ammo).Get()));

  keep(Relative("edge_DelayButton_Left", s30.rightEdge, s30.rightEdge, s30.leftEdge, -0.3f, kHorizontal));
  // Starts as a copy of the ammunition record, so the vertical edges, font and icon placement stay
  // equal. A change to one of those fields above reaches the delay and weapon buttons too.
  ScreenControlStruct_IconTextButton delay = ammo;
  delay.name = "DelayButton";
  delay.leftEdge = "edge_DelayButton_Left";
  delay.rightEdge = s30.rightEdge;
  delay.colourSet = kDelayColourSet;
  delay.iconGraphicId = kLargeDelayIcon;
  delay.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnDelayPressed, this);
  m_DelayButton = ZelPtr<Q7_IconTextButton>(Q7_IconTextButton::Cast(AddControl(&delay).Get()));

  keep(Relative("edge_ItemIcon_Right", "edge_DelayButton_Left", "TOP", "BOTTOM", -g, kHorizontal));
  keep(Relative("edge_ItemIcon_Left", "edge_AmmoButton_Right", "TOP", "BOTTOM", g, kHorizontal));
  ScreenControlStruct_IconTextButton weapon = ammo;
  weapon.name = "WeaponButton";
  weapon.leftEdge = "edge_ItemIcon_Left";
  weapon.rightEdge = "edge_ItemIcon_Right";
  weapon.text = "";
  weapon.colourSet = 2;
  weapon.iconGraphicId = static_cast<int32_t>(GetWeaponIconId(static_cast<int32_t>(WeaponAt(0))));
  // The button is bound once to kSelectedWeapon, not to a position. ShowWeaponHelp turns that into
  // the current selection at the time of the press, so a new selection needs no new callback.
  weapon.callback = GenericCallback::OneParam<Self, unsigned int>::Make(&Self::ShowWeaponHelp, this, kSelectedWeapon);
  m_WeaponButton = ZelPtr<Q7_IconTextButton>(Q7_IconTextButton::Cast(AddControl(&weapon).Get()));

  keep(Relative("edge_ItemName_Top", "edge_WeaponButtons_Bottom", "TOP", "BOTTOM", -g, kVertical));
  ScreenControlStruct_StaticText name;
  name.name = "ItemName";
  name.topEdge = "edge_ItemName_Top";
  name.bottomEdge = "GameStyleInventoryMiddle";
  name.leftEdge = s30.leftEdge;
  name.rightEdge = s30.rightEdge;
  name.textSizeEdge = "SmallFont";
  name.text = GetWeaponTextKey(static_cast<int32_t>(WeaponAt(0)));
  name.lookUp = 1;
  name.colourSet = 2;
  name.boxStyle = 6;
  m_ItemName = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&name).Get()));

  // Forgets an earlier selection first. If position 0 were still recorded from a previous build,
  // SelectWeapon(0) would take it for a repeat and leave the new controls unfilled.
  m_SelectedWeapon = kNoWeapon;
  SelectWeapon(0);
}

// Shows the weapon at a position in the detail row. A repeat, a position past the table or a
// missing detail control ends the call before m_SelectedWeapon changes, so the selection and the
// row don't drift apart.
void Q7_GameStyles_Main::SelectWeapon(unsigned int position) {
  if (position == m_SelectedWeapon || position >= kWeaponCount) return;
  if (!m_WeaponButton || !m_AmmoButton || !m_DelayButton || !m_ItemName) return;
  // Has to be set before RefreshDetailRow, which finds its cell through this field.
  m_SelectedWeapon = position;
  const int32_t w = static_cast<int32_t>(WeaponAt(position));
  m_WeaponButton->SetIconGraphicId(static_cast<int32_t>(GetWeaponIconId(w)));
  m_ItemName->SetText(GetWeaponTextKey(w), true);
  RefreshDetailRow();
  m_WeaponButton->RestartIntroAnimation();
  GetNavigation().SetSelected("AmmoButton");
}

void Q7_GameStyles_Main::ShowAmmoText(int32_t ammo) {
  if (m_AmmoButton) m_AmmoButton->SetText(AmmoText(static_cast<uint32_t>(ammo)).c_str(), false);
}

// Reads from the selected cell, not from the style, so whoever changes a style's values has to
// update the cell before calling this. Without a cell the row keeps what it shows.
void Q7_GameStyles_Main::RefreshDetailRow() {
  Q7_WeaponGridItemFE* cell = GetWeaponCell(m_SelectedWeapon);
  if (!cell) return;
  ShowAmmoText(cell->GetAmmo());
  if (m_DelayButton) m_DelayButton->SetText(CountText(static_cast<uint32_t>(cell->GetDelay())).c_str(), false);
  if (m_AmmoButton)
    m_AmmoButton->SetColourSet(static_cast<int32_t>(cell->IsRestricted() ? kRestrictedAmmoColourSet : kAmmoColourSet));
}

// Steps the selected weapon's ammunition and puts the new value in three places: the cell, the
// button and the style's entry. The autosave is requested after the entry has been written. A
// read-only style leaves everything unchanged.
void Q7_GameStyles_Main::OnAmmoPressed() {
  Q7_WeaponGridItemFE* cell = GetWeaponCell(m_SelectedWeapon);
  if (!GetInventoryList() || !m_AmmoButton || !cell || m_ReadOnly) return;
  const uint32_t a = static_cast<uint32_t>(cell->GetAmmo());
  uint32_t next;
  // A restricted weapon alternates between 0 and 1, and the remainder brings a larger stored count
  // back into that pair: 5 gives 6 % 2 = 0. Other weapons run 0, 1 and so on to 9, then unlimited,
  // then 0 again.
  if (cell->IsRestricted())
    next = (a + 1u) % 2u;
  else
    next = a == 9 ? kUnlimited : a == kUnlimited ? 0 : a + 1u;
  cell->SetAmmo(static_cast<int32_t>(next));
  ShowAmmoText(static_cast<int32_t>(next));
  if (WeaponSchemeData* entry = GetWeaponEntry(WeaponAt(m_SelectedWeapon))) entry->SetAmmo(next);
  if (AutoSaveMan::GetInstance()) AutoSaveMan::RequestAutoSave();
}

// Follows the same path as OnAmmoPressed, but the delay has no unlimited step and restricted
// weapons get no shorter cycle: 8 gives 9, and 9 gives 0.
void Q7_GameStyles_Main::OnDelayPressed() {
  Q7_WeaponGridItemFE* cell = GetWeaponCell(m_SelectedWeapon);
  if (!m_DelayButton || !GetInventoryList() || !cell || m_ReadOnly) return;
  const uint32_t d = static_cast<uint32_t>(cell->GetDelay());
  const uint32_t next = d == 9 ? 0 : d + 1u;
  cell->SetDelay(static_cast<int32_t>(next));
  if (WeaponSchemeData* entry = GetWeaponEntry(WeaponAt(m_SelectedWeapon))) entry->SetTurnDelay(next);
  m_DelayButton->SetText(CountText(next).c_str(), false);
  if (AutoSaveMan::GetInstance()) AutoSaveMan::RequestAutoSave();
}

void Q7_GameStyles_Main::ShowWeaponHelp(unsigned int position) {
  const uint32_t p = position == kSelectedWeapon ? m_SelectedWeapon : position;
  if (p >= kWeaponCount) return;
  Q7_WeaponHelpPanel::ShowOn(*this, static_cast<int32_t>(WeaponAt(p)));
}

// Puts another style's numbers into the existing cells, so the selection stays where it was. Only
// ammunition and delay are rewritten here; the readOnly and restricted marks given when the cells
// were made are left alone.
void Q7_GameStyles_Main::RefreshWeaponValues(const SchemeData* style) {
  GridList* cells = GetInventoryList();
  if (!cells) return;
  // Bounded by the cells that exist as well as by the weapon count, so a list that is only partly
  // filled is handled too.
  for (uint32_t p = 0; p < cells->GetItemCount() && p < kWeaponCount; ++p)
    if (Q7_WeaponGridItemFE* cell = GetWeaponCell(p)) {
      const WeaponSchemeData* entry = WeaponEntryOf(style, WeaponAt(p));
      cell->SetAmmo(entry ? static_cast<int32_t>(entry->GetAmmo()) : 0);
      cell->SetDelay(entry ? static_cast<int32_t>(entry->GetTurnDelay()) : 0);
    }
  // The detail row shows the new style's values of the weapon it holds.
  RefreshDetailRow();
}
