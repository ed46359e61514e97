// The game-style editor's rules page: the seventeen rules of the shown style in one scrolling
// column of selector cells, each written back into the style as soon as it is stepped. Also the
// helpers the editor's files share.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStyles_Main.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStylesEditor.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_SelectorGridItem.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

namespace GameStylesEditor {

// Yields null when there is no save, so a caller has to test the result or hand it to a helper
// that accepts null, as StoredName does.
SchemeData* StyleAt(uint32_t i) {
  const SaveGameData* save = Save();
  return save ? DataElement<SchemeData>(save->m_Scheme, i) : nullptr;
}

// A missing style or name gives an empty string, never null, so the result can go straight into
// strcmp or an XString. For a built-in style this is the text key, not the words the player sees.
const char* StoredName(const SchemeData* style) {
  const StringName* name = style ? style->GetSchemeName() : nullptr;
  return name ? name->GetName().c_str() : "";
}

XString LookUp(const char* key) { return TextMan::Localise(key ? key : ""); }

// The bound is the style's own entry count and not kWeaponCount, because a style's table can be
// shorter than the full weapon list. Null stands for no style or no such entry.
WeaponSchemeData* WeaponEntryOf(const SchemeData* style, uint32_t weapon) {
  return style && weapon < style->m_WeaponData.GetCount() ? DataElement<WeaponSchemeData>(style->m_WeaponData, weapon)
                                                          : nullptr;
}

}  // namespace GameStylesEditor

using namespace GameStylesEditor;

namespace {

using Self = Q7_GameStyles_Main;
using Kind = GridItemStruct_Selector::Kind;

// One row of the page. The kind decides which numbers matter: a switch row leaves both limits at
// 0, and its minimum then serves as "off" when the page is built without a style.
struct Rule {
  const char* cell;
  const char* label;
  Kind kind;
  int32_t minimum, maximum, step;
  // Only the first listedCount entries count; the rest are zero filler. The array sets the limit
  // at six values per rule.
  int32_t listed[6];
  uint32_t listedCount;
};

// The rules, in the order of the page; a cell's id is its position.
constexpr Rule kRules[Q7_GameStyles_Main::kRuleCount] = {
    {"SelectorTurnTime", "FEText.TurnTime", Kind::kNumber, 15, 90, 1, {15, 20, 30, 45, 60, 90}, 6},
    {"SelectorSuddenDeath", "FEText.RoundTurns", Kind::kNumber, 5, 50, 1, {}, 0},
    {"SelectorVunkHealth", "FEText.VunkHealth", Kind::kNumber, 50, 200, 50, {}, 0},
    {"SelectorRetreatTime", "FEText.VunkRetreatTime", Kind::kNumber, 0, 5, 1, {0, 3, 5}, 3},
    {"SelectorFallDamage", "FEText.VunkFallDamage", Kind::kSwitch, 0, 0, 1, {}, 0},
    {"SelectorMineFuse", "FEText.MineFuse", Kind::kCount, 0, 3, 1, {}, 0},
    {"SelectorDudMines", "FEText.DudMines", Kind::kSwitch, 0, 0, 1, {}, 0},
    {"SelectorFort", "FEText.FORTS", Kind::kSwitch, 0, 0, 1, {}, 0},
    {"SelectorDestructible", "FEText.DestructibleLand", Kind::kSwitch, 0, 0, 1, {}, 0},
    {"SelectorArtillery", "FEText.ArtilleryMode", Kind::kSwitch, 0, 0, 1, {}, 0},
    {"SelectorOilDrums", "FEText.AllowOilDrums", Kind::kSwitch, 0, 0, 1, {}, 0},
    {"SelectorWeapons", "FEText.NumWeaponsCrates", Kind::kLevel, 0, 2, 1, {}, 0},
    {"SelectorUtilities", "FEText.NumUtilityCrates", Kind::kLevel, 0, 2, 1, {}, 0},
    {"SelectorHealthCrates", "FEText.NumHealthCrates", Kind::kLevel, 0, 2, 1, {}, 0},
    {"SelectorHealthCrateValue", "FEText.HealthInCrate", Kind::kNumber, 25, 100, 25, {}, 0},
    {"SelectorMagnets", "FEText.Magnets", Kind::kNumber, 0, 4, 1, {}, 0},
    {"SelectorSentryGuns", "FEText.SentryGuns", Kind::kNumber, 0, 4, 1, {}, 0},
};

// The crate chances written for Low, Medium and High.
constexpr uint32_t kLevelChances[3] = {4, 9, 14};

// A time in seconds as the integer a cell shows. A value that came in with a synced save and
// is no finite number or lies outside the 32-bit range shows as the row's lowest value.
int32_t Seconds(float seconds, int32_t lowest) {
  // This test comes first because a NaN would fail both range comparisons below and reach the
  // cast.
  if (!std::isfinite(seconds)) return lowest;
  // The limits are compared in double because a float cannot hold -2147483649 exactly. Casting a
  // value outside the integer's range would be undefined behaviour.
  const double s = seconds;
  if (s >= 2147483648.0 || s <= -2147483649.0) return lowest;
  // The cast drops the fraction, so 45.9 seconds shows as 45.
  return static_cast<int32_t>(s);
}

}  // namespace

// The inverse of kLevelChances, with the gaps filled in: 0 to 4 is level 0, 5 to 9 is level 1 and
// everything higher is level 2. The written chances 4, 9 and 14 therefore come back as 0, 1 and 2,
// while a stored 12 shows as level 2 without being rewritten.
int32_t Q7_GameStyles_Main::CrateLevel(uint32_t chancePercent) {
  if (chancePercent <= 4) return 0;
  if (chancePercent <= 9) return 1;
  return 2;
}

// Turns a stored rule into the number its cell works with: a plain value, 0 or 1 for a switch, or
// 0 to 2 for a crate level. The case numbers are positions in kRules and must stay in step with
// the table and with OnRuleChanged, which does the reverse.
int32_t Q7_GameStyles_Main::RuleValue(const SchemeData& s, uint32_t id, int32_t shownBefore) {
  switch (id) {
    case 0: return Seconds(s.GetTurnTime(), kRules[0].minimum);
    case 1: return static_cast<int32_t>(s.GetTurnsToSuddenDeath());
    case 2: return static_cast<int32_t>(s.GetHealthPerVunk());
    case 3: return Seconds(s.GetRetreatTime(), kRules[3].minimum);
    case 4: return s.GetFallDamage() ? 1 : 0;
    case 5:
      // The stored marker for a random fuse is swapped for the cell's own unset marker;
      // OnRuleChanged swaps it back.
      return s.GetMineDetonateTime() == kRandomFuse ? Q7_SelectorGridItem::kUnsetCount
                                                    : static_cast<int32_t>(s.GetMineDetonateTime());
    case 6: return s.GetDudMines() ? 1 : 0;
    case 7: return s.GetGameType() != 0 ? 1 : 0;
    case 8: return s.GetDestructibleLand() ? 1 : 0;
    case 9: return s.GetArtilleryMode() ? 1 : 0;
    // The drum count is reduced to on or off. A stored count of 3 shows as on, and it becomes 1 if
    // the player switches the rule off and on again.
    case 10: return s.GetNumberOfDrums() != 0 ? 1 : 0;
    case 11: return CrateLevel(s.GetWeaponCrateChancePC());
    case 12: return CrateLevel(s.GetUtilityCrateChancePC());
    case 13: return CrateLevel(s.GetHealthCrateChancePC());
    case 14: return static_cast<int32_t>(s.GetHealthInCrates());
    case 15: return static_cast<int32_t>(s.GetMagnetsOnLand());
    case 16: return static_cast<int32_t>(s.GetSentryGunsOnLand());
    // An id without a rule keeps what the cell already shows.
    default: return shownBefore;
  }
}

// Builds the list first, then the slider that is connected to it, then the rows. It reads
// m_SelectedStyle and m_ReadOnly, so TakeSelectedStyle must have run before.
void Q7_GameStyles_Main::BuildRulesPage() {
  ScreenControlStruct_GridBox list;
  GetSlotEdges(5, &list);
  list.name = "RulesList";
  list.sizingMode = 0;
  list.columns = 1.0f;
  list.rowsOrAspect = 8.0f;
  list.horizontalSpacing = 10.0f;
  list.verticalSpacing = 10.0f;
  list.scrollDirection = 1;
  list.boxStyle = 0;
  m_RulesList = AddControl(&list);

  ScreenControlStruct_SliderControl slider;
  GetSlotEdges(9, &slider);
  GridList* rules = GetRulesList();
  m_RulesSlider = AddPageSliderAndBox(slider, rules);

  // The slider and the background box exist by now even if the list could not be made; just the
  // rows are left out.
  if (!rules) return;
  const SchemeData* style = m_SelectedStyle.Get();
  for (uint32_t id = 0; id < kRuleCount; ++id) {
    const Rule& rule = kRules[id];
    GridItemStruct_Selector cell;
    cell.name = rule.cell;
    // The id equals the position in kRules. GetRuleCell, RuleValue and OnRuleChanged all rely on
    // that.
    cell.itemId = id;
    cell.nameIsKey = 1;
    cell.nameText = XString(rule.label);
    cell.kind = rule.kind;
    cell.minimum = rule.minimum;
    cell.maximum = rule.maximum;
    cell.step = rule.step;
    cell.listCount = rule.listedCount;
    for (uint32_t i = 0; i < rule.listedCount; ++i) cell.valueList[i] = rule.listed[i];
    // Without a style the crate levels start at 1, the middle one, and the other rules at their
    // minimum.
    const int32_t value = style ? RuleValue(*style, id, 0) : (rule.kind == Kind::kLevel ? 1 : rule.minimum);
    // The starting value goes into a different field for each kind; number and count rows share
    // the plain value.
    switch (rule.kind) {
      case Kind::kSwitch: cell.switchOn = value != 0 ? 1 : 0; break;
      case Kind::kLevel: cell.level = value; break;
      default: cell.value = value; break;
    }
    cell.valueTextDisabled = m_ReadOnly ? 1 : 0;
    // The id is bound into the callback, so one handler serves all the rows and knows which rule
    // was stepped.
    cell.valueChangedCallback = FE::Bind(&Self::OnRuleChanged, this, static_cast<unsigned int>(id), ZelPtr<GridList>(rules));
    rules->CreateItem(&cell);
  }
}

// Reads the new value back from the cell and stores it in the style. The cell's value has the same
// form that RuleValue produces, so each case here must undo the case of the same number there.
void Q7_GameStyles_Main::OnRuleChanged(unsigned int id, ZelPtr<GridList> list) {
  SchemeData* s = m_SelectedStyle.Get();
  // A built-in style is never written (its cells cannot be stepped).
  if (!s || m_ReadOnly) return;
  // The cell is looked up by id in the list that came with the callback; if it is not found, no
  // rule is written.
  auto* cell = list ? Q7_SelectorGridItem::Cast(list->FindItemById(id)) : nullptr;
  if (cell && id < kRuleCount) {
    const int32_t v = cell->GetValue();
    const uint32_t u = static_cast<uint32_t>(v);
    const bool on = v != 0;
    switch (id) {
      case 0: s->SetTurnTime(static_cast<float>(v)); break;
      case 1: s->SetTurnsToSuddenDeath(u); break;
      case 2: s->SetHealthPerVunk(u); break;
      case 3: s->SetRetreatTime(static_cast<float>(v)); break;
      case 4: s->SetFallDamage(on); break;
      case 5: s->SetMineDetonateTime(v == Q7_SelectorGridItem::kUnsetCount ? kRandomFuse : u); break;
      case 6: s->SetDudMines(on); break;
      case 7: s->SetGameType(on ? 1 : 0); break;
      case 8: s->SetDestructibleLand(on); break;
      case 9: s->SetArtilleryMode(on); break;
      case 10: s->SetNumberOfDrums(on ? 1 : 0); break;
      case 11:
        // The range test protects the index into the three-entry table. Level 1 stores a chance of
        // 9; a value outside 0 to 2 leaves the stored chance alone.
        if (v >= 0 && v <= 2) s->SetWeaponCrateChancePC(kLevelChances[v]);
        break;
      case 12:
        if (v >= 0 && v <= 2) s->SetUtilityCrateChancePC(kLevelChances[v]);
        break;
      case 13:
        if (v >= 0 && v <= 2) s->SetHealthCrateChancePC(kLevelChances[v]);
        break;
      case 14: s->SetHealthInCrates(u); break;
      case 15: s->SetMagnetsOnLand(u); break;
      case 16: s->SetSentryGunsOnLand(u); break;
      default: break;
    }
  }
  if (AutoSaveMan::GetInstance()) AutoSaveMan::RequestAutoSave();
}

// Does nothing until both pages' lists exist. The style is a parameter because SelectStyleByName
// calls this while m_SelectedStyle still refers to the previous style.
void Q7_GameStyles_Main::RefreshRuleValues(const SchemeData* style) {
  GridList* rules = GetRulesList();
  if (!style || !rules || !GetInventoryList()) return;
  for (uint32_t id = 0; id < kRuleCount; ++id)
    if (Q7_SelectorGridItem* cell = GetRuleCell(id)) cell->SetValue(RuleValue(*style, id, cell->GetValue()));
}

// Appends the row labels in page order and leaves the keys already in the vector alone.
void GameStylesEditor::CollectRuleTextKeys(std::vector<std::string>& keys) {
  for (const Rule& rule : kRules) keys.emplace_back(rule.label);
}
