// The game-style editor's screen: the header, the pages, the access of a style, choosing and
// deleting a style and the navigation. The rules page, the inventory page and the name panels
// are in the files beside this one.
#include "VunksVUD/Screens/SetupScreens/Q7_GameStyles_Main.h"

#include <cstring>

#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStylesEditor.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStylesPanel.h"
#include "VunksVUD/Screens/SetupScreens/Q7_WeaponGridItemFE.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_SelectorGridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

// The record is defined ahead of s_Class because s_Class takes its address.
ZEL_CLASS_RECORD(Q7_GameStyles_Main, "Q7_GameStyles_Main", CLSID_Q7_GameStyles_Main, &g_VunksVUDUnit, 0);
XEntityClass Q7_GameStyles_Main::s_Class(&s_Q7_GameStyles_Main_Record, Q7_GenericScreen::StaticClass(),
                                         &ZelFactory<Q7_GameStyles_Main>);

using namespace GameStylesEditor;

namespace {

using Self = Q7_GameStyles_Main;
// The dictionary entry that keeps the index of the last chosen style. The constructor reads it and
// SelectStyleByName writes it.
constexpr const char* kLastStyleKey = "LastStyleSelected";
constexpr const char* kDeletePromptKey = "Prompt.DeleteScheme";

// One row of the navigation table: the letters, then one neighbour per letter.
struct NavigationRow {
  // The control's name, which must match the name given to the control when it is created.
  const char* name;
  // One direction letter per neighbour, in the same order. A repeated letter lists several
  // candidates for that direction.
  const char* letters;
  const char* neighbours[8];
};
// In the RulesButton row, "UUDDLL" pairs the two U with CreateButton and SelectStyle, the two D
// with InventoryButton and DeleteButton, and the two L with RulesList and InventoryList. Both
// lists are named because ShowPage shows one of them at a time.
constexpr NavigationRow kNavigation[] = {
    {"NotificationButton", "RRRDDD",
     {"RenameButton", "SelectStyle", "CreateButton", "RulesList", "InventoryList", "BackButton"}},
    {"RenameButton", "LRRDDD",
     {"NotificationButton", "SelectStyle", "CreateButton", "RulesList", "InventoryList", "BackButton"}},
    {"SelectStyle", "LLLRDD",
     {"RenameButton", "NotificationButton", "BackButton", "CreateButton", "RulesButton", "InventoryButton"}},
    {"CreateButton", "LLLDD", {"SelectStyle", "RenameButton", "NotificationButton", "RulesButton", "InventoryButton"}},
    {"RulesButton", "UUDDLL", {"CreateButton", "SelectStyle", "InventoryButton", "DeleteButton", "RulesList", "InventoryList"}},
    {"InventoryButton", "UULLDDDD",
     {"RulesButton", "CreateButton", "InventoryList", "RulesList", "WeaponButton", "AmmoButton", "DeleteButton",
      "BackButton"}},
    {"AmmoButton", "UUDLRR", {"InventoryButton", "RulesButton", "DeleteButton", "InventoryList", "WeaponButton", "DelayButton"}},
    {"WeaponButton", "UUDLLR", {"InventoryButton", "RulesButton", "DeleteButton", "AmmoButton", "InventoryList", "DelayButton"}},
    {"DelayButton", "UUDLLL", {"InventoryButton", "RulesButton", "DeleteButton", "WeaponButton", "AmmoButton", "InventoryList"}},
    {"DeleteButton", "UUUUL", {"WeaponButton", "InventoryButton", "RulesButton", "CreateButton", "BackButton"}},
    {"RulesList", "UUDRR", {"RenameButton", "NotificationButton", "BackButton", "RulesButton", "InventoryButton"}},
    {"InventoryList", "UUDRRRR",
     {"RenameButton", "NotificationButton", "BackButton", "AmmoButton", "WeaponButton", "InventoryButton", "RulesButton"}},
    {"BackButton", "UUURR", {"RulesList", "InventoryList", "NotificationButton", "DeleteButton", "AmmoButton"}},
};

// Spreads the array over the separate arguments that the navigation map takes, with the letter
// count choosing the call. A row must have 5 to 8 letters: any other length lands in the default
// case, which passes all eight slots, and the unused ones are null.
void SetLinks(ControlNavigationMap& nav, const NavigationRow& row) {
  const char* const* n = row.neighbours;
  switch (std::strlen(row.letters)) {
    case 5: nav.SetLinks(row.name, row.letters, n[0], n[1], n[2], n[3], n[4]); break;
    case 6: nav.SetLinks(row.name, row.letters, n[0], n[1], n[2], n[3], n[4], n[5]); break;
    case 7: nav.SetLinks(row.name, row.letters, n[0], n[1], n[2], n[3], n[4], n[5], n[6]); break;
    default: nav.SetLinks(row.name, row.letters, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]); break;
  }
}

// Accepts null, so callers can pass a control that was not created or whose cast failed.
void Disable(BaseWindow* window, bool disabled) {
  if (window) window->SetFlag(BaseWindow::kFlagDisabled, disabled);
}

void Show(BaseWindow* window, bool shown) {
  if (window) window->SetShown(shown);
}

}  // namespace

// Counts the player's styles, then restores the last chosen index and loads that style. Initialize
// depends on the results: the name, the access flag and the count that limits creation.
Q7_GameStyles_Main::Q7_GameStyles_Main() {
  m_ShowNetworkIcon = false;
  const uint32_t count = StyleCount();
  for (uint32_t i = 0; i < count; ++i)
    if (const SchemeData* style = StyleAt(i); style && !style->GetReadOnly()) ++m_UserStyleCount;
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) {
    store->SetUInt(kLastStyleKey, 0, true);
    m_SelectedIndex = store->GetUInt(kLastStyleKey);
    // The stored index may come from a time when the save held more styles. With 5 styles an index
    // of 5 falls back to 0, and the 0 is stored so the next visit starts from a valid index.
    if (m_SelectedIndex >= count) {
      m_SelectedIndex = 0;
      store->SetUInt(kLastStyleKey, 0, false);
    }
  }
  // Must come before the name is taken, since ShownName is given the style loaded here.
  TakeSelectedStyle();
  m_StyleName = ShownName(m_SelectedStyle.Get());
}

Q7_GameStyles_Main::~Q7_GameStyles_Main() = default;

void Q7_GameStyles_Main::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_GameStyles_Main>(CLSID_Q7_GameStyles_Main, "Q7_GameStyles_Main", true);
}

// Zero without a save, so the loops over the styles simply do not run.
uint32_t Q7_GameStyles_Main::StyleCount() const {
  const SaveGameData* save = Save();
  return save ? save->m_Scheme.GetCount() : 0;
}

// Only a built-in style's name is looked up, because what it stores is a text key. A player's own
// name is shown exactly as typed, even if it happens to look like a key.
XString Q7_GameStyles_Main::ShownName(const SchemeData* style) const {
  if (!style) return XString();
  return style->GetReadOnly() ? LookUp(StoredName(style)) : XString(StoredName(style));
}

// Brings m_SelectedStyle and m_ReadOnly into line with m_SelectedIndex. Call it after the index or
// the style list changes and before ShowStyleName or ApplyStyleAccess, which work from the access
// flag.
void Q7_GameStyles_Main::TakeSelectedStyle() {
  SchemeData* style = StyleAt(m_SelectedIndex);
  m_SelectedStyle = ZelPtr<SchemeData>(style);
  // Without a style there is nothing to edit.
  m_ReadOnly = !style || style->GetReadOnly();
  // The padding below writes to the style, so a built-in one is left as it is.
  if (!style || m_ReadOnly) return;
  // A style made before the weapon table grew, or a damaged one, gets the entries it lacks.
  if (style->m_WeaponData.GetCount() >= kWeaponCount) return;
  // New entries go on the end with no ammo and no delay, so existing entries keep their weapon
  // index. A table three entries short gets exactly three.
  while (style->m_WeaponData.GetCount() < kWeaponCount) {
    ZelPtr<WeaponSchemeData> entry = NewData<WeaponSchemeData>();
    if (!entry) return;
    entry->SetAmmo(0);
    entry->SetTurnDelay(0);
    ZelAppendMFCtr(style, DataFieldOffset(style, &style->m_WeaponData), entry.Get());
  }
  // Reached only when entries were added; a complete table has returned earlier and causes no
  // save.
  if (AutoSaveMan::GetInstance()) AutoSaveMan::RequestAutoSave();
}

WeaponSchemeData* Q7_GameStyles_Main::GetWeaponEntry(uint32_t weapon) const {
  return WeaponEntryOf(m_SelectedStyle.Get(), weapon);
}

// Creates the header, both pages and the delete button, and only then sets visibility, access and
// values, since those steps work on the finished controls. The constructor has already loaded the
// style.
void Q7_GameStyles_Main::Initialize() {
  Q7_GenericScreen::Initialize();
  CreateNamePanelEdges();

  ScreenControlStruct_StaticText select;
  GetSlotEdges(13, &select);
  select.name = "SelectStyle";
  select.textSizeEdge = "MediumFont";
  select.text = m_StyleName.c_str();
  // The constructor has already localised the name where that was needed, so the control must not
  // look it up again.
  select.lookUp = 0;
  select.colourSet = m_ReadOnly ? kSystemColourSet : kUserColourSet;
  select.boxStyle = 8;
  select.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnSelectStylePressed, this);
  // The cast gives null if the control is missing or of another type, which is why later uses of
  // these members test them first.
  m_SelectStyle = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&select).Get()));

  ScreenControlStruct_StaticText rename;
  GetSlotEdges(14, &rename);
  rename.name = "RenameButton";
  rename.textSizeEdge = "MediumFont";
  rename.text = "...";
  rename.lookUp = 0;
  rename.colourSet = 2;
  rename.boxStyle = 8;
  rename.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnRenamePressed, this);
  m_RenameButton = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&rename).Get()));

  ScreenControlStruct_IconTextButton create;
  GetSlotEdges(15, &create);
  create.name = "CreateButton";
  create.textSizeEdge = "MediumFont";
  create.text = "";
  create.lookUp = 0;
  create.colourSet = 2;
  create.iconGraphicId = kGreenPlus;
  create.iconSize = 0.7f;
  create.iconPlacement = 5;
  create.boxStyle = 8;
  create.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnCreatePressed, this);
  m_CreateButton = ZelPtr<Q7_IconTextButton>(Q7_IconTextButton::Cast(AddControl(&create).Get()));
  // Has to follow the creation of the button, as it sets the disabled flag on it.
  SetCreateEnabled();

  ScreenControlStruct_StaticText rules;
  GetSlotEdges(26, &rules);
  rules.name = "RulesButton";
  rules.textSizeEdge = "SmallFont";
  rules.text = "FEText.Rules";
  rules.lookUp = 1;
  rules.colourSet = 2;
  rules.boxStyle = 6;
  rules.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnRulesPressed, this);
  m_RulesButton = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&rules).Get()));

  // Starts as a copy of the rules button's record, so text size, look-up, colours and box style
  // match. Edges, name, text and callback are replaced below.
  ScreenControlStruct_StaticText inventory = rules;
  GetSlotEdges(30, &inventory);
  inventory.name = "InventoryButton";
  inventory.text = "FEText.Inventory";
  inventory.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnInventoryPressed, this);
  m_InventoryButton = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&inventory).Get()));

  BuildInventoryPage();
  BuildRulesPage();

  ScreenControlStruct_IconTextButton remove;
  GetSlotEdges(18, &remove);
  // This record only lends its right edge: the delete button begins in slot 18 and stretches to
  // the right side of slot 19.
  ScreenControlStruct_IconTextButton right;
  GetSlotEdges(19, &right);
  remove.rightEdge = right.rightEdge;
  remove.name = "DeleteButton";
  remove.textSizeEdge = "SmallFont";
  remove.text = "FEText.Delete";
  remove.lookUp = 1;
  remove.colourSet = 2;
  // The icon is chosen here for the first style; ApplyStyleAccess makes the same choice again
  // whenever another style is taken.
  remove.iconGraphicId = m_ReadOnly ? kLocked : kBlank;
  remove.iconPlacement = m_ReadOnly ? 1 : 5;
  remove.iconRotation = -0.26f;
  remove.boxStyle = 14;
  remove.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnDeletePressed, this);
  m_DeleteButton = ZelPtr<Q7_IconTextButton>(Q7_IconTextButton::Cast(AddControl(&remove).Get()));

  // Page 0 is the rules and page 1 the inventory. SetupNavigation starts the selection on the
  // matching button.
  m_Page = 0;
  ShowPage();
  ApplyStyleAccess();
  RefreshStyleValues(m_SelectedStyle.Get());
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));

  // The network button is not shown: its room is given to the header. The multiplier found is
  // put back at the clean-up, so later screens keep the room.
  const int32_t net = ScreenEdgeManager::FindEdge("NetButtonGuideRight");
  // A negative result means that the edge was not found. m_NetButtonEdge then stays unset and
  // CleanUp has nothing to restore.
  if (net >= 0) {
    m_NetButtonEdge = EdgeId(net);
    // The old multiplier has to be read before the next line overwrites it with 0.
    m_NetButtonMultiplier = ScreenEdgeManager::GetEdgeMultiplier(net);
    ScreenEdgeManager::SetEdgeMultiplier(net, 0.0f);
  }
  SetupNavigation();
}

uint32_t Q7_GameStyles_Main::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  return 20;
}

// The name panel's back handler goes first, while the screen's controls still exist. The edge
// links are undone after the base clean-up.
void Q7_GameStyles_Main::CleanUp() {
  m_NameBack.Remove();
  Q7_GenericScreen::CleanUp();
  for (const EdgeId& edge : m_NamePanelEdges)
    if (!edge.IsNone()) ScreenEdgeManager::UnlinkEdgeMultiplier(edge);
  if (!m_NetButtonEdge.IsNone()) {
    ScreenEdgeManager::SetEdgeMultiplier(m_NetButtonEdge, m_NetButtonMultiplier);
    m_NetButtonEdge.Release();
  }
}

// Works in two passes over the table: first the entries are added, then they are linked. The rows
// refer to one another by name, so every control added here is known before the first link is
// made.
void Q7_GameStyles_Main::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  for (const NavigationRow& row : kNavigation)
    if (std::strcmp(row.name, "BackButton") != 0) nav.AddEntry(row.name);
  for (const NavigationRow& row : kNavigation) SetLinks(nav, row);
  nav.SetSelected("RulesButton");
  nav.SetShortcutButton("BackButton", 2);
}

// ---- Header, pages and access ------------------------------------------------------------------

void Q7_GameStyles_Main::SetCreateEnabled() { Disable(m_CreateButton.Get(), m_UserStyleCount >= kMaxUserStyles); }

// For a built-in style m_StyleName must hold the text key here, as it does after a choice or a
// deletion. The colour set changes along with the text, so the two kinds of style can be told
// apart.
void Q7_GameStyles_Main::ShowStyleName(bool readOnly) {
  if (!m_SelectStyle) return;
  // The string made by LookUp is a temporary that lives until this call has returned.
  m_SelectStyle->SetText(readOnly ? LookUp(m_StyleName.c_str()).c_str() : m_StyleName.c_str(), false);
  m_SelectStyle->SetColourSet(static_cast<int32_t>(readOnly ? kSystemColourSet : kUserColourSet));
}

void Q7_GameStyles_Main::OnRulesPressed() {
  m_Page = 0;
  ShowPage();
}

void Q7_GameStyles_Main::OnInventoryPressed() {
  m_Page = 1;
  ShowPage();
}

// Derives all visibility from m_Page and m_ReadOnly, so it can be called again at any time after
// either of them changes.
void Q7_GameStyles_Main::ShowPage() {
  const bool rules = m_Page == 0;
  Show(m_RulesList.Get(), rules);
  Show(m_RulesSlider.Get(), rules);
  Show(m_InventoryList.Get(), !rules);
  Show(m_InventorySlider.Get(), !rules);
  // The ammo, weapon, item name and delay controls are for editing. On the inventory page of a
  // built-in style the list and its slider are shown, but these four stay hidden.
  const bool detail = !rules && !m_ReadOnly;
  Show(m_AmmoButton.Get(), detail);
  Show(m_WeaponButton.Get(), detail);
  Show(m_ItemName.Get(), detail);
  Show(m_DelayButton.Get(), detail);
  if (m_RulesButton) m_RulesButton->SetSelected(rules);
  if (m_InventoryButton) m_InventoryButton->SetSelected(!rules);
}

// Applies m_ReadOnly to the existing controls, so TakeSelectedStyle must have run first. It
// changes what can be pressed and stepped; the values come from RefreshStyleValues.
void Q7_GameStyles_Main::ApplyStyleAccess() {
  const bool ro = m_ReadOnly;
  if (Q7_IconTextButton* remove = m_DeleteButton.Get()) {
    Disable(remove, ro);
    remove->SetIconGraphicId(ro ? kLocked : kBlank);
    remove->SetIconPlacement(ro ? 1 : 5);
  }
  Disable(m_RenameButton.Get(), ro);
  Disable(m_AmmoButton.Get(), ro);
  Disable(m_DelayButton.Get(), ro);
  if (GridList* rules = GetRulesList())
    for (uint32_t i = 0; i < kRuleCount; ++i)
      if (auto* cell = Q7_SelectorGridItem::Cast(rules->GetItem(i))) cell->SetValueEnabled(!ro);
  // The weapon cells stay pressable for a built-in style and only their callback differs: a press
  // shows help instead of selecting the weapon for editing. The position in the list is bound as
  // the argument.
  if (GridList* cells = GetInventoryList())
    for (uint32_t i = 0; i < cells->GetItemCount(); ++i)
      if (auto* cell = Q7_WeaponGridItemFE::Cast(cells->GetItem(i)))
        cell->SetCallback(GenericCallback::OneParam<Self, unsigned int>::Make(
            ro ? &Self::ShowWeaponHelp : &Self::SelectWeapon, this, i));
  // The visibility of the detail controls depends on the access as well as on the page, so it is
  // worked out again here.
  ShowPage();
}

// Takes the style as a parameter and does not read m_SelectedStyle, so it can fill the cells
// before TakeSelectedStyle has switched over.
void Q7_GameStyles_Main::RefreshStyleValues(SchemeData* style) {
  RefreshRuleValues(style);
  RefreshWeaponValues(style);
}

// ---- Choosing a style --------------------------------------------------------------------------

void Q7_GameStyles_Main::OnSelectStylePressed() {
  // The edges are made on the first opening and kept in m_TempEdges, so later openings use the
  // same ones.
  if (m_TempEdges.empty()) {
    using namespace TeamEditor;
    m_TempEdges.push_back(Relative("temp_Bottom", "TOP_OFF", "TOP", "BOTTOM", -0.9f, kVertical, 0.0f));
    // Placed relative to temp_Bottom, so that edge has to be created first.
    m_TempEdges.push_back(Relative("temp_Top", "temp_Bottom", "TOP", "BOTTOM", 0.8f, kVertical));
    m_TempEdges.push_back(Relative("temp_Right", "RIGHT", "LEFT", "RIGHT", -0.25f, kHorizontal));
    m_TempEdges.push_back(Relative("temp_Left", "LEFT", "LEFT", "RIGHT", 0.25f, kHorizontal));
  }
  PanelStruct_StyleSelection record;
  record.name = "StylesPanel";
  record.SetSides("temp_Top", "temp_Bottom", "temp_Left", "temp_Right", "temp_Bottom");
  record.modal = 1;
  record.removeWhenHidden = 1;
  record.boxStyle = 2;
  // The panel queues this callback after a press, and OnStyleChosen then asks the panel what was
  // chosen.
  record.choiceCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnStyleChosen, this);
  // Makes the panel tick the row of the style now being edited.
  record.initialSelection = static_cast<int32_t>(m_SelectedIndex);
  // The slot number is kept because it is the only way OnStyleChosen finds the panel again.
  m_StylesPanelSlot = static_cast<uint32_t>(AddPanelToScreen<Q7_GameStylesPanel>(record));
  ShowPanel(static_cast<int32_t>(m_StylesPanelSlot));
}

// Reads the choice, switches the style, updates the header and the access, and closes the panel
// last. The panel is removed once hidden, so everything needed from it has to be read before.
void Q7_GameStyles_Main::OnStyleChosen() {
  auto* panel = dynamic_cast<Q7_GameStylesPanel*>(GetPanel(static_cast<int32_t>(m_StylesPanelSlot)));
  // A null name means that no row was pressed; the index and the name then stay as they were.
  if (panel && panel->GetSelectedName()) {
    // This is the stored name, a text key for a built-in style, which is the form that
    // SelectStyleByName compares with.
    m_StyleName = XString(panel->GetSelectedName());
    m_SelectedIndex = static_cast<uint32_t>(panel->GetSelectedId());
    SelectStyleByName();
  }
  // SelectStyleByName sets the index but not m_SelectedStyle or m_ReadOnly, so both are reloaded
  // here before the header and the access use them.
  TakeSelectedStyle();
  ShowStyleName(m_ReadOnly);
  ApplyStyleAccess();
  if (m_StylesPanelSlot != kNoPanel) HidePanel(static_cast<int32_t>(m_StylesPanelSlot));
  m_StylesPanelSlot = kNoPanel;
}

// Makes the first style whose stored name equals m_StyleName the current one. If none matches, or
// there is no save, the indices, the dictionary and the cells stay unchanged.
void Q7_GameStyles_Main::SelectStyleByName() {
  SaveGameData* save = Save();
  if (!save) return;
  const uint32_t count = StyleCount();
  for (uint32_t i = 0; i < count; ++i) {
    SchemeData* style = StyleAt(i);
    // An exact, case-sensitive comparison of stored names. A localised name would not match a
    // built-in style's key.
    if (!style || std::strcmp(StoredName(style), m_StyleName.c_str()) != 0) continue;
    // The index is kept in three places that must agree: the save's current style, this screen's
    // member and the dictionary entry read on the next visit.
    save->SetCurrentSchemeIndex(i);
    m_SelectedIndex = i;
    if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) {
      store->SetUInt(kLastStyleKey, i, false);
      store->Save();
    }
    RefreshStyleValues(style);
    return;
  }
}

// ---- Deleting ----------------------------------------------------------------------------------

void Q7_GameStyles_Main::OnDeletePressed() {
  // ApplyStyleAccess already disables the button for a built-in style; this check keeps the rule
  // in the handler as well.
  if (m_ReadOnly) return;
  ZelPtr<FrontEndCallback> yes = GenericCallback::ZeroParam<Self>::Make(&Self::OnDeleteConfirmed, this);
  // "No" has no callback, so declining runs nothing in this screen.
  ZelPtr<FrontEndCallback> no;
  FrontendMan::PopUpNotification(this, nullptr, kDeletePromptKey, "FEText.Yes", yes, "FEText.No", no, nullptr,
                                 nullptr, nullptr, true);
}

// Removes the style, picks the one that takes its place and then follows the same path as a choice
// from the panel: select by name, reload, update header and access.
void Q7_GameStyles_Main::OnDeleteConfirmed() {
  SaveGameData* save = Save();
  const uint32_t k = m_SelectedIndex;
  // Only a style of the player's own that is still there can go.
  if (!save || m_ReadOnly || k >= StyleCount()) return;
  ZelRemoveMFCtr(save, DataFieldOffset(save, &save->m_Scheme), k, 1);
  // Must be read after the removal. With 10 styles, deleting index 4 leaves next at 4, which is
  // now the style that followed the deleted one. Deleting index 9 leaves 9 styles, so 9 is out of
  // range and the search below runs.
  const uint32_t count = StyleCount();
  uint32_t next = k;
  if (next >= count) {
    // Stays 0 if the player has no style left; otherwise the first of the player's own styles is
    // taken.
    next = 0;
    for (uint32_t i = 0; i < count; ++i)
      if (const SchemeData* style = StyleAt(i); style && !style->GetReadOnly()) {
        next = i;
        break;
      }
  }
  save->SetCurrentSchemeIndex(next);
  m_SelectedIndex = next;
  // StoredName accepts null, so an empty list gives an empty name here.
  m_StyleName = XString(StoredName(StyleAt(next)));
  SelectStyleByName();
  // Until this call m_SelectedStyle still refers to the deleted style.
  TakeSelectedStyle();
  ShowStyleName(m_ReadOnly);
  ApplyStyleAccess();
  if (AutoSaveMan::GetInstance()) AutoSaveMan::RequestAutoSave();
  // The count is kept by hand and not recounted. The test stops it from wrapping below zero.
  if (m_UserStyleCount > 0) --m_UserStyleCount;
  // Deleting one style from a full set brings the count below kMaxUserStyles, so the create button
  // becomes usable again.
  SetCreateEnabled();
}

// ---- Pages -------------------------------------------------------------------------------------

ZelPtr<BaseWindow> Q7_GameStyles_Main::AddPageSliderAndBox(ScreenControlStruct_SliderControl& slider, GridList* list) {
  // The caller must have filled in the slider's edges beforehand, since the reference edge is
  // copied from the left one. Only the slider is returned, so that ShowPage can hide it with its
  // list; the box is not kept.
  slider.name = "GameStulesRuleSlider";
  slider.referenceEdge = slider.leftEdge;
  ZelPtr<BaseWindow> made = AddControl(&slider);
  // The connection is made only if the control really is a slider and the page has a list;
  // otherwise the slider is still returned, unconnected.
  if (auto* connection = dynamic_cast<BaseSliderControl*>(made.Get()); connection && list) list->Connect(connection, true);
  ScreenControlStruct_Box box;
  GetSlotEdges(1, &box);
  box.name = "GnrcScrnPanelBackground";
  box.boxStyle = 2;
  box.sceneBin = 26;
  AddControl(&box);
  return made;
}

// ---- Getters -----------------------------------------------------------------------------------

GridList* Q7_GameStyles_Main::GetRulesList() const { return GridList::Cast(m_RulesList.Get()); }
// Null until the inventory page is built, which RefreshRuleValues uses as a sign that the screen
// is not ready.
GridList* Q7_GameStyles_Main::GetInventoryList() const { return GridList::Cast(m_InventoryList.Get()); }

// Searches by item id, which BuildRulesPage set to the rule's position in kRules.
Q7_SelectorGridItem* Q7_GameStyles_Main::GetRuleCell(uint32_t id) const {
  GridList* list = GetRulesList();
  return list ? Q7_SelectorGridItem::Cast(list->FindItemById(id)) : nullptr;
}

// A position at or beyond kWeaponCount gives null without searching the list.
Q7_WeaponGridItemFE* Q7_GameStyles_Main::GetWeaponCell(uint32_t position) const {
  GridList* list = GetInventoryList();
  return list && position < kWeaponCount ? Q7_WeaponGridItemFE::Cast(list->FindItemById(position)) : nullptr;
}

// Appends to what the caller already has. A new text key used by this screen has to be added here
// by hand, while the rule labels follow from kRules.
void Q7_GameStyles_Main::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {"FEText.Rules", "FEText.Inventory", kDeletePromptKey, "FEText.Delete", "FEText.Yes",
                           "FEText.No", "FEText.EnterStyleName", "FEText.CreateNewStyle", "FEText.RenameNewStyle",
                           "FEText.Accept", "Menu.Option.Cancel"});
  CollectRuleTextKeys(keys);
}
