/*
 * Builds the pieces the account pages have in common: edges from tables, control records with
 * shared defaults, the connecting panel and the avatar choice. A page makes its edges first,
 * because the controls and panels refer to them by name. The Form functions and NewAccountEntry
 * only fill in a record; the page finishes it and adds the control itself. Panels are handed back
 * as screen indices, which the page keeps and passes in again to read or close them.
 */
#include "VunksVUD/Screens/Account/AccountLayout.h"

#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace AccountLayout {

// Rows are worked through in order and found by name, so a row may build on edges of earlier rows
// or earlier tables, never on later ones. Each row adds one id to held, which is not cleared
// first, so several tables can share one vector.
void MakeEdges(const EdgeRow* rows, size_t count, std::vector<EdgeId>& held) {
  for (size_t i = 0; i < count; ++i) {
    const EdgeRow& row = rows[i];
    if (row.axis != kLength) {
      held.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(row.name, row.base, row.from, row.to, row.fraction,
                                                                   row.multiplier, row.axis));
      continue;
    }
    // Length rows look for a live edge here, as CreateLength is called only when there is none.
    const int32_t live = ScreenEdgeManager::FindEdge(row.name);
    if (live >= 0) {
      held.emplace_back(live);
      continue;
    }
    // With TOP and BOTTOM 1000 apart, "Main_AL_Padding" becomes 0.03 x 1000 = 30, and
    // "Main_AL_Logo_Left" then stands 6 x 30 = 180 right of the inner left edge.
    EdgeRelativeOffset handle;
    held.push_back(handle.CreateLength(row.name, EdgeId(ScreenEdgeManager::FindEdge(row.from)),
                                       EdgeId(ScreenEdgeManager::FindEdge(row.to)), false, row.fraction,
                                       row.multiplier));
  }
}

void RemoveBackHandler(int32_t& id) {
  if (id == -1) return;
  if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(id));
  // Reset even when the front end is already gone, so a second call does nothing.
  id = -1;
}

int32_t AddConnectingBox(BaseScreen& screen, const EdgeRow* edges, uint32_t transitionMs) {
  BasePanelStruct record;
  record.name = kConnectingPanelName;
  // Only names are passed on, so the edges must have been made before.
  record.SetSides(edges[0].name, edges[1].name, edges[2].name, edges[3].name, edges[0].name);
  record.transitionMs = transitionMs;
  record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = 0;
  record.fadeColour[3] = 230;
  record.boxStyle = 1;
  record.typeCode = kPanel_Base;
  return screen.AddPanelToScreen<BasePanel>(record);
}

int32_t AddConnectingPanel(BaseScreen& screen, const ConnectingLook& look) {
  // Read by position: rows 0 to 3 carry the panel, rows 4 to 7 its text. A table in another order
  // would put the text on the wrong sides.
  const EdgeRow* edges = look.edges;
  const int32_t panel = AddConnectingBox(screen, edges, look.transitionMs);
  if (panel == kScreenIndex_None) return panel;

  ScreenControlStruct_IconTextButton text;
  text.name = look.textName;
  // The text belongs to the panel, not to the root, so it needs the valid index checked above.
  text.screenIndex = panel;
  // In the shared tables the text is inset by 0.05 of the panel's height on all four sides: on a
  // screen 1000 high the panel is 200 high and the inset 10.
  text.SetEdges(edges[4].name, edges[5].name, edges[6].name, edges[7].name);
  text.text = kContactingKey;
  text.lookUp = 1;
  text.textSizeEdge = "SmallFont";
  text.colourSet = 2;  // the text buttons' colour set
  text.sceneBin = 28;
  text.iconGraphicId = kLoadingGraphic;
  text.iconPlacement = 3;
  text.boxStyle = 0;
  (void)screen.AddControl(&text);
  return panel;
}

namespace {

constexpr const char* kFormFont = "SmallFont";
constexpr const char* kFormSubFont = "XMinuteFont";
constexpr uint32_t kEntryJustification = 4;
constexpr uint32_t kEditInvalidColours = 14, kEditEmptyColours = 15;

// The fields that each form control shares. It runs first in each builder, which then adds what is
// its own.
void OnRoot(BaseScreenControlStruct& record, const char* name, const char* top, const char* bottom, const char* left,
            const char* right) {
  record.name = name;
  record.screenIndex = kScreenIndex_Root;
  record.SetEdges(top, bottom, left, right);
  record.textSizeEdge = kFormFont;
  record.rotationMin = record.rotationMax = 0.0f;
}

}  // namespace

ScreenControlStruct_StaticText FormText(const char* name, const char* key, const char* top, const char* bottom,
                                        const char* left, const char* right) {
  ScreenControlStruct_StaticText t;
  OnRoot(t, name, top, bottom, left, right);
  t.colourSet = kColourSet_TextButton;
  t.text = key;
  t.lookUp = 1;
  t.textTiltMin = t.textTiltMax = 0;
  return t;
}

ScreenControlStruct_IconTextButton FormButton(const char* name, const char* key, int32_t icon, uint32_t placement,
                                              const char* top, const char* bottom, const char* left,
                                              const char* right) {
  ScreenControlStruct_IconTextButton b;
  OnRoot(b, name, top, bottom, left, right);
  b.colourSet = kColourSet_TextButton;
  b.text = key;
  b.lookUp = 1;
  b.iconGraphicId = icon;
  b.iconPlacement = placement;
  return b;
}

ScreenControlStruct_TextEntry FormEntry(const char* name, AccountEntries::Field field, const char* top,
                                        const char* bottom, const char* left, const char* right,
                                        const char* hintKey, uint32_t options) {
  ScreenControlStruct_TextEntry e;
  OnRoot(e, name, top, bottom, left, right);
  e.subTextSizeEdge = kFormSubFont;
  e.colourSet = kColourSet_TextEditNormal;
  e.placeholder = hintKey;
  e.placeholderIsKey = 1;
  // Set before ApplyRule, which adds its option to these; the other way round this line would wipe
  // it.
  e.options = options;
  e.justification = kEntryJustification;
  AccountEntries::ApplyRule(e, field);
  return e;
}

// The rule of the field is already applied by FormEntry, so only the looks, the starting text and
// the lower limit are added here.
ScreenControlStruct_TextEntry NewAccountEntry(const char* name, AccountEntries::Field field, const char* top,
                                              const char* bottom, const char* left, const char* right,
                                              const char* hintKey, const char* initial, uint32_t options,
                                              int32_t minLength) {
  ScreenControlStruct_TextEntry e = FormEntry(name, field, top, bottom, left, right, hintKey, options);
  e.initialText = initial;
  e.placeholderColourSet = kEditEmptyColours;
  e.invalidColourSet = kEditInvalidColours;
  e.sceneBin = 27;
  e.minLength = minLength;
  return e;
}

int32_t OpenAvatarChoice(BaseScreen& screen, ZelPtr<FrontEndCallback> chosen, ZelPtr<FrontEndCallback> closed) {
  PanelStruct_AvatarSelection record;
  record.name = kAvatarPanelName;
  record.chosenCallback = chosen;
  record.closedCallback = closed;
  record.ownBackButton = 1;
  // Hiding also removes the panel, so an index kept past that point no longer leads to it.
  // ReadAvatarChoice checks for this, and CloseAvatarChoice resets the caller's index.
  record.removeWhenHidden = 1;
  const int32_t panel = screen.AddPanelToScreen<Q7_AvatarSelectionPanel>(record);
  if (panel != kScreenIndex_None) (void)screen.ShowPanel(panel);
  return panel;
}

bool ReadAvatarChoice(const BaseScreen& screen, int32_t panel, int32_t& id) {
  id = -1;
  // The index may lead to no avatar panel any more; the cast then gives null and the caller learns
  // that the panel is gone.
  const auto* choice = dynamic_cast<const Q7_AvatarSelectionPanel*>(screen.GetPanel(panel));
  if (!choice) return false;
  const int32_t chosen = choice->GetChosenIndex();
  // The panel gives a row of the avatar table, while the account record stores ids. With no valid
  // row the answer is true with id -1, which is not the same as a missing panel.
  if (chosen >= 0 && static_cast<uint32_t>(chosen) < GetAvatarCount())
    id = GetAvatarId(static_cast<uint32_t>(chosen));
  return true;
}

void CloseAvatarChoice(BaseScreen& screen, int32_t& panel) {
  if (panel == kScreenIndex_None) return;
  (void)screen.HidePanel(panel);
  // Lets the caller open a new panel, and makes a second close do nothing.
  panel = kScreenIndex_None;
}

void ShowAvatar(ServerAccountRecord& record, Q7_AvatarIcon* icon, uint8_t id) {
  // The record takes the id even when there is no icon to show it.
  record.Avatar[0] = id;
  if (icon) SetAvatarLayers(*icon, static_cast<uint32_t>(FindAvatarIndex(id)));
}

}  // namespace AccountLayout
