// The game-style editor's two name panels: "NewStylePanel" makes a style of the player's own
// from the shown one under the typed name, "RenameStylePanel" gives the shown style a new name.
// Both refuse a name another style already has and close on cancel, accept or the back key.
#include <cstring>

#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStyles_Main.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStylesEditor.h"
#include "VunksVUD/Screens/TeamEditor/Q7_BaseSettingsScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

using namespace GameStylesEditor;

namespace {

using Self = Q7_GameStyles_Main;
using TeamEditor::kHorizontal;
using TeamEditor::kVertical;
using TeamEditor::Relative;

constexpr float kNameMaxWidth = 10.0f;
constexpr int32_t kNameMaxLength = 16;

// The controls of one of the two panels.
struct PanelNames {
  // Apart from titleKey, which is a text key to look up, these are control names. The input's name
  // also tells OnNameTextChanged which panel it serves, so the two panels must keep different
  // input names.
  const char *panel, *title, *titleKey, *input, *cancel, *accept;
};
constexpr PanelNames kNewStyle = {"NewStylePanel", "NewStylePanelTitle", "FEText.CreateNewStyle", "NewStyleInput",
                                  "NewStylePanelCancel", "RulesPanelAccept"};
constexpr PanelNames kRename = {"RenameStylePanel", "RenameStylePanelTitle", "FEText.RenameNewStyle",
                                "RenameStyleInput", "RenameStylePanelCancel", "RenameStylePanelAccept"};

}  // namespace

// Makes the 18 edges that both panels share. Each one refers by name to screen edges or to edges
// made earlier in the list, so the order matters. The horizontal ones all lead back to
// CreateStyleRight, so moving that edge carries the whole layout along.
void Q7_GameStyles_Main::CreateNamePanelEdges() {
  EdgeId* e = m_NamePanelEdges;
  constexpr const char *kStyleTop = "CreateStyleTop", *kStyleBottom = "CreateStyleBottom", *kStyleLeft = "CreateStyleLeft",
                       *kStyleRight = "CreateStyleRight";
  // The right edge starts at multiplier 0: the layout sits off the left of the display until
  // a panel slides it in.
  e[0] = Relative(kStyleRight, "LEFT", "LEFT", "RIGHT", 0.9f, kHorizontal, 0.0f);
  // Once slid in, the panel reaches from 10 % to 90 % of the display's width, since 0.9 - 0.8 =
  // 0.1. Vertically it reaches from 80 % down to 20 % above the bottom, so it is centred both
  // ways.
  e[1] = Relative(kStyleLeft, kStyleRight, "LEFT", "RIGHT", -0.8f, kHorizontal);
  e[2] = Relative(kStyleTop, "BOTTOM", "TOP", "BOTTOM", 0.8f, kVertical);
  e[3] = Relative(kStyleBottom, kStyleTop, "TOP", "BOTTOM", -0.6f, kVertical);
  // Measured down from the panel's top in panel heights, the title takes 2.5 % to 19 %. The input
  // follows after a gap of 20 %, from 39 % to 59 %.
  e[4] = Relative("edge_PanelTitle_TOP", kStyleTop, kStyleTop, kStyleBottom, -0.025f, kVertical);
  e[5] = Relative("edge_PanelTitle_BOTTOM", "edge_PanelTitle_TOP", kStyleTop, kStyleBottom, -0.165f, kVertical);
  e[6] = Relative("edge_PanelTitle_LEFT", kStyleLeft, kStyleTop, kStyleBottom, 0.05f, kHorizontal);
  e[7] = Relative("edge_PanelTitle_RIGHT", kStyleRight, kStyleTop, kStyleBottom, -0.05f, kHorizontal);
  e[8] = Relative("edge_InputText_TOP", "edge_PanelTitle_BOTTOM", kStyleTop, kStyleBottom, -0.2f, kVertical);
  e[9] = Relative("edge_InputText_BOTTOM", "edge_InputText_TOP", kStyleTop, kStyleBottom, -0.2f, kVertical);
  e[10] = Relative("edge_InputText_LEFT", kStyleLeft, kStyleLeft, kStyleRight, 0.2f, kHorizontal);
  e[11] = Relative("edge_InputText_RIGHT", kStyleRight, kStyleLeft, kStyleRight, -0.2f, kHorizontal);
  // The buttons start 12.5 % of the panel's height above its bottom and are 25 % high, so they
  // straddle the bottom edge, half inside and half below.
  e[12] = Relative("edge_CancelButton_TOP", kStyleBottom, kStyleTop, kStyleBottom, 0.125f, kVertical);
  e[13] = Relative("edge_CancelButton_BOTTOM", "edge_CancelButton_TOP", kStyleTop, kStyleBottom, -0.25f, kVertical);
  // x: the margin, w: the width of each button, as fractions of the panel's width.
  float x = 0, w = 0;
  // ButtonRow fills in x and w. The 0.01 in the lines below moves both buttons left by 1 % of the
  // panel's width: if x were 0.1, cancel would begin at 0.09 and accept would end at 0.89.
  TeamEditor::ButtonRow(kStyleTop, kStyleBottom, kStyleLeft, kStyleRight, x, w);
  e[14] = Relative("edge_CancelButton_LEFT", kStyleLeft, kStyleLeft, kStyleRight, x - 0.01f, kHorizontal);
  e[15] = Relative("edge_CancelButton_RIGHT", "edge_CancelButton_LEFT", kStyleLeft, kStyleRight, w, kHorizontal);
  e[16] = Relative("edge_AcceptButton_RIGHT", kStyleRight, kStyleLeft, kStyleRight, -0.01f - x, kHorizontal);
  e[17] = Relative("edge_AcceptButton_LEFT", "edge_AcceptButton_RIGHT", kStyleLeft, kStyleRight, -w, kHorizontal);
}

// Opens nothing once the player has kMaxUserStyles styles. OnNewStyleAccept tests the limit again
// before it adds one.
void Q7_GameStyles_Main::OnCreatePressed() {
  if (m_UserStyleCount >= kMaxUserStyles) return;
  OpenNamePanel(false);
}

void Q7_GameStyles_Main::OnRenamePressed() {
  if (m_ReadOnly) return;
  OpenNamePanel(true);
}

// Builds either panel from the same steps, with rename choosing the names, the first text and the
// callbacks. The panel comes first, because its slot is the screenIndex that ties every control to
// it. Without a slot nothing more is made.
void Q7_GameStyles_Main::OpenNamePanel(bool rename) {
  const PanelNames& n = rename ? kRename : kNewStyle;
  BasePanelStruct record;
  record.name = n.panel;
  record.SetSides("CreateStyleTop", "CreateStyleBottom", "CreateStyleLeft", "CreateStyleRight", "CreateStyleRight");
  record.transitionMs = 0;
  record.modal = 1;
  record.removeWhenHidden = 1;
  record.boxStyle = 1;
  record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = 0;
  record.fadeColour[3] = 230;
  const int32_t slot = AddPanelToScreen<BasePanel>(record);
  (rename ? m_RenamePanelSlot : m_NewStylePanelSlot) = static_cast<uint32_t>(slot);
  if (slot == kScreenIndex_None) return;

  ScreenControlStruct_StaticText title;
  title.name = n.title;
  title.screenIndex = slot;
  title.topEdge = "edge_PanelTitle_TOP";
  title.bottomEdge = "edge_PanelTitle_BOTTOM";
  title.leftEdge = "edge_PanelTitle_LEFT";
  title.rightEdge = "edge_PanelTitle_RIGHT";
  title.textSizeEdge = "SmallFont";
  title.text = n.titleKey;
  title.lookUp = 1;
  title.colourSet = 2;
  title.boxStyle = 6;
  AddControl(&title);

  ScreenControlStruct_TextEntry input;
  input.name = n.input;
  input.screenIndex = slot;
  input.topEdge = "edge_InputText_TOP";
  input.bottomEdge = "edge_InputText_BOTTOM";
  input.leftEdge = "edge_InputText_LEFT";
  input.rightEdge = "edge_InputText_RIGHT";
  input.textSizeEdge = "MediumFont";
  input.subTextSizeEdge = "XMinuteFont";
  // Renaming starts from the present name; a new style starts without text and shows the
  // placeholder.
  input.initialText = rename ? m_StyleName.c_str() : nullptr;
  input.placeholder = "FEText.EnterStyleName";
  input.placeholderIsKey = 1;
  input.disallowed = Q7_BaseSettingsScreen::kRefusedCharacters;
  input.maxLength = kNameMaxLength;
  input.minLength = 1;
  input.maxWidth = kNameMaxWidth;
  input.colourSet = 13;
  input.invalidColourSet = 14;
  input.placeholderColourSet = 15;
  // The entry is made before the accept button because that button's callback carries it as its
  // argument.
  Q7_TextEntry* entry = Q7_TextEntry::Cast(AddControl(&input).Get());

  ScreenControlStruct_StaticText cancel;
  cancel.name = n.cancel;
  cancel.screenIndex = slot;
  cancel.topEdge = "edge_CancelButton_TOP";
  cancel.bottomEdge = "edge_CancelButton_BOTTOM";
  cancel.leftEdge = "edge_CancelButton_LEFT";
  cancel.rightEdge = "edge_CancelButton_RIGHT";
  cancel.textSizeEdge = "SmallFont";
  cancel.text = "Menu.Option.Cancel";
  cancel.lookUp = 1;
  cancel.colourSet = 2;
  cancel.boxStyle = 14;
  cancel.callback = GenericCallback::ZeroParam<Self>::Make(rename ? &Self::OnRenameCancel : &Self::OnNewStyleCancel, this);
  AddControl(&cancel);

  // Copied from cancel, so the slot, height, font and colours stay equal. The callback must be
  // replaced along with the name and side edges, or accept would cancel.
  ScreenControlStruct_StaticText accept = cancel;
  accept.name = n.accept;
  accept.leftEdge = "edge_AcceptButton_LEFT";
  accept.rightEdge = "edge_AcceptButton_RIGHT";
  accept.text = "FEText.Accept";
  accept.boxStyle = 11;
  accept.callback = GenericCallback::OneParam<Self, Q7_TextEntry*>::Make(
      rename ? &Self::OnRenameAccept : &Self::OnNewStyleAccept, this, entry);
  ZelPtr<Q7_StaticText> acceptButton(Q7_StaticText::Cast(AddControl(&accept).Get()));
  // Accept starts disabled in both panels, even with the old name filled in for a rename, and
  // OnNameTextChanged decides from then on. The change callback is set only now because it needs
  // the finished button as well as the entry.
  if (acceptButton) acceptButton->SetFlag(BaseWindow::kFlagDisabled, true);
  if (entry) entry->SetChangeCallback(FE::Bind(&Self::OnNameTextChanged, this, acceptButton, entry));

  ShowPanel(slot);
  // One back entry serves both panels and runs the same method as the cancel button.
  // CloseNamePanel removes it.
  m_NameBack.Replace(
      GenericCallback::ZeroParam<Self>::Make(rename ? &Self::OnRenameCancel : &Self::OnNewStyleCancel, this));

  if (BasePanel* panel = GetPanel(slot)) {
    ControlNavigationMap& nav = panel->GetNavigation();
    nav.AddEntry(n.input);
    nav.AddEntry(n.cancel);
    nav.AddEntry(n.accept);
    // Each letter pairs with the name in the same place: down from the input leads to accept and
    // to cancel. From cancel, up leads to the input and right to accept; accept mirrors that with
    // left.
    nav.SetLinks(n.input, "DD", n.accept, n.cancel);
    nav.SetLinks(n.cancel, "UR", n.input, n.accept);
    nav.SetLinks(n.accept, "UL", n.input, n.cancel);
    nav.SetSelected(n.input);
    nav.SetShortcutButton(n.cancel, 2);
  }
}

// Compares exact bytes, so names that differ only in capitals count as different. A null name is
// treated as an empty one.
bool Q7_GameStyles_Main::IsStyleNameTaken(const char* name, bool rename) const {
  const char* typed = name ? name : "";
  // Keeping the present name is no clash when renaming. Without this test the loop would meet the
  // style itself and report its own name as taken.
  if (rename && std::strcmp(typed, m_StyleName.c_str()) == 0) return false;
  for (uint32_t i = 0, count = StyleCount(); i < count; ++i) {
    const SchemeData* style = StyleAt(i);
    if (!style) continue;
    // The stored name too: a style named like a built-in style's key would be found in its
    // place when styles are selected by name.
    if (std::strcmp(typed, StoredName(style)) == 0) return true;
    // A built-in style stores a text key and is shown by its translation, so the translation is
    // refused as well. A player's style is shown as stored, and the comparison above covers it.
    if (style->GetReadOnly() && std::strcmp(typed, LookUp(StoredName(style)).c_str()) == 0) return true;
  }
  return false;
}

// Only marks the entry as valid or not. Whether accept can be pressed is settled in
// OnNameTextChanged, which also treats an empty text as not ready.
void Q7_GameStyles_Main::ValidateNewName(Q7_TextEntry* entry) {
  if (entry) entry->SetValid(!IsStyleNameTaken(entry->GetText().c_str(), false));
}

void Q7_GameStyles_Main::ValidateRenameName(Q7_TextEntry* entry) {
  if (entry) entry->SetValid(!IsStyleNameTaken(entry->GetText().c_str(), true));
}

void Q7_GameStyles_Main::OnNameTextChanged(ZelPtr<Q7_StaticText> accept, Q7_TextEntry* entry) {
  if (!entry) return;
  // Both panels share this callback, so the entry's own name tells which one is open and whether
  // the present name is allowed.
  const bool rename = std::strcmp(entry->GetName().c_str(), kRename.input) == 0;
  rename ? ValidateRenameName(entry) : ValidateNewName(entry);
  if (!accept) return;
  const XString text = entry->GetText();
  // The entry has just been marked above, so its look is current when it is read here. Validate
  // gives 0 for a text that meets the entry's rules.
  const bool invalid = entry->HasInvalidLook() || entry->Validate(text) != 0 ||
                       IsStyleNameTaken(text.c_str(), rename);
  accept->SetFlag(BaseWindow::kFlagDisabled, invalid || text.IsEmpty());
}

// The name an accept may take: the entry's own rules and the taken-name check passed (the
// button is disabled otherwise; a press that reaches here anyway changes nothing).
static bool AcceptableName(Q7_GameStyles_Main& screen, Q7_TextEntry* entry, bool rename) {
  if (!entry) return false;
  const XString text = entry->GetText();
  return !text.IsEmpty() && entry->Validate(text) == 0 && !screen.IsStyleNameTaken(text.c_str(), rename);
}

// Adds a copy of the shown style under the typed name and makes it the current and shown one. All
// conditions are tested before the first change, so a refused press leaves both the save and the
// panel as they were.
void Q7_GameStyles_Main::OnNewStyleAccept(Q7_TextEntry* entry) {
  CommonGameData* data = CommonGameData::GetInstance();
  SaveGameData* save = Save();
  if (!data || !save || m_UserStyleCount >= kMaxUserStyles || !AcceptableName(*this, entry, false)) return;
  const XString name = entry->GetText();
  // The copy is made from m_SelectedIndex while that still stands for the shown style, so this has
  // to come before the selection below.
  const uint32_t index = data->AddSchemeCopy(name.c_str(), m_SelectedIndex);
  save->SetCurrentSchemeIndex(index);
  LogStatistic("Options", "CreateStyle", name.c_str());
  if (AutoSaveMan::GetInstance()) AutoSaveMan::RequestAutoSave();
  // The new name is stored before SelectStyleByName, so that the selection goes by the new style's
  // name and not the old one's.
  m_StyleName = name;
  ShowStyleName(false);
  SelectStyleByName();
  TakeSelectedStyle();
  ApplyStyleAccess();
  CloseNamePanel(false, true);
  // Counted before SetCreateEnabled so that the button reflects the new total. When this style
  // reaches kMaxUserStyles, OnCreatePressed opens no further panel.
  ++m_UserStyleCount;
  SetCreateEnabled();
}

void Q7_GameStyles_Main::OnRenameAccept(Q7_TextEntry* entry) {
  SchemeData* style = m_SelectedStyle.Get();
  if (!style || m_ReadOnly || !AcceptableName(*this, entry, true)) return;
  const XString name = entry->GetText();
  // Replaced only after AcceptableName has run, because that check recognises an unchanged name by
  // comparing it with the old m_StyleName.
  m_StyleName = name;
  if (StringName* stored = style->GetSchemeName()) {
    // A style that already has a name record keeps it and gets new text. Otherwise a record is
    // made and attached, marked as not translatable because the player's text is no key to look
    // up.
    stored->SetName(name);
  } else if (ZelPtr<StringName> made = NewData<StringName>()) {
    made->SetName(name);
    made->SetTranslatable(false);
    style->SetSchemeName(made.Get());
  }
  ShowStyleName(false);
  if (AutoSaveMan::GetInstance()) AutoSaveMan::RequestAutoSave();
  CloseNamePanel(true, true);
}

void Q7_GameStyles_Main::OnNewStyleCancel() { CloseNamePanel(false, false); }
void Q7_GameStyles_Main::OnRenameCancel() { CloseNamePanel(true, false); }

// The common end of cancel, accept and the back key. The slot is taken by reference so that it can
// be cleared after hiding: a second call finds kNoPanel and hides nothing.
void Q7_GameStyles_Main::CloseNamePanel(bool rename, bool positive) {
  uint32_t& slot = rename ? m_RenamePanelSlot : m_NewStylePanelSlot;
  if (slot != kNoPanel) HidePanel(static_cast<int32_t>(slot));
  slot = kNoPanel;
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    m_NameBack.Remove();
    positive ? man->PlayCursorSelectSound() : man->PlayNegativeSound();
  }
}
