/*
 * Helpers that the team editor's screens and panels call for layout, saved teams and closing. The
 * layout functions look a name up in the shared edge table first and create an edge only when none
 * is live. The team functions all go through Save and fetch the save data afresh on each call, so
 * they hold no pointer between calls. BackEntry keeps the id of one back handler, and Conclude
 * uses it when a panel closes.
 */
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace TeamEditor {

namespace {
using Edges = ScreenEdgeManager;

EdgeId Find(const char* name) { return EdgeId(Edges::FindEdge(name)); }
}  // namespace

// A live edge is returned as it stands and the other arguments are ignored, so a second call with
// the same name and another fraction does not move it.
EdgeId Relative(const char* name, const char* base, const char* from, const char* to, float fraction,
                uint32_t axis, float multiplier) {
  if (const int32_t live = Edges::FindEdge(name); live >= 0) return EdgeId(live);
  EdgeRelativeOffset handle;
  return handle.CreateBetween(name, Find(base), Find(from), to ? Find(to) : EdgeId(), fraction, multiplier, axis,
                              false);
}

EdgeId FixedOffset(const char* name, const char* base, uint32_t axis, float offset) {
  if (const int32_t live = Edges::FindEdge(name); live >= 0) return EdgeId(live);
  EdgeFixedOffset handle;
  return handle.Create(name, Find(base), axis, false, offset, 1.0f);
}

EdgeId Length(const char* name, const char* from, const char* to, float fraction) {
  if (const int32_t live = Edges::FindEdge(name); live >= 0) return EdgeId(live);
  EdgeRelativeOffset handle;
  return handle.CreateLength(name, Find(from), Find(to), false, fraction, 1.0f);
}

// The absolute value makes the order of the two names irrelevant.
float Distance(const char* a, const char* b) {
  return std::fabs(Edges::GetEdgePosition(Edges::FindEdge(a)) - Edges::GetEdgePosition(Edges::FindEdge(b)));
}

// The format must take the string first and the number second; one without a number simply leaves
// it unused. A null panel becomes an empty text, since %s must not be given null, and snprintf
// cuts a long name short but still terminates it.
XString Named(const char* format, const char* panel, uint32_t number) {
  char text[64];
  std::snprintf(text, sizeof text, format, panel ? panel : "", number);
  return XString(text);
}

// The order matters: left is found by the name of right, and bottom by the name of top. Because
// left hangs on right, moving the slide edge carries the whole panel. With a screen 1000 wide,
// right goes from 0 to 900 and left from -800 to 100.
std::vector<EdgeId> LeftSlidingPanel(BasePanelStruct& record, const char* top, const char* bottom, const char* left,
                                     const char* right) {
  std::vector<EdgeId> edges;
  edges.push_back(Relative(right, "LEFT", "LEFT", "RIGHT", 0.9f, kHorizontal, 0.0f));
  edges.push_back(Relative(left, right, "LEFT", "RIGHT", -0.8f, kHorizontal));
  edges.push_back(Relative(top, "BOTTOM", "TOP", "BOTTOM", 0.8f, kVertical));
  edges.push_back(Relative(bottom, top, "TOP", "BOTTOM", -0.6f, kVertical));
  record.topEdge = top;
  record.bottomEdge = bottom;
  record.leftEdge = left;
  record.rightEdge = right;
  record.slideEdge = right;
  return edges;
}

void ButtonRow(const char* top, const char* bottom, const char* left, const char* right, float& m, float& b) {
  const float pH = Distance(top, bottom), pW = Distance(left, right);
  m = pW > 0 ? 0.04f * pH / pW : 0.0f;
  b = (1.0f - 3.0f * m) / 2.0f;
}

// Each edge falls back to its guide separately, so a caller may name some sides and leave the rest
// null.
ZelPtr<BaseWindow> AddGraphicButton(BaseScreen& screen, const char* name, int32_t screenIndex, const int32_t* graphic,
                                    uint8_t layer, ZelPtr<FrontEndCallback> press, const char* top, const char* bottom,
                                    const char* left, const char* right) {
  ScreenControlStruct_StaticGraphic button;
  button.name = name;
  button.screenIndex = screenIndex;
  button.topEdge = top ? top : "BottomButtonGuideTop";
  button.bottomEdge = bottom ? bottom : "BottomButtonGuideBottom";
  button.leftEdge = left ? left : "LeftButtonGuideLeft";
  button.rightEdge = right ? right : "LeftButtonGuideRight";
  button.graphicIds = graphic;
  button.graphicCount = 1;
  button.sceneBin = layer;
  button.colourSet = 9;
  button.alignment = 4;
  button.dropShadow = 1;
  button.callback = std::move(press);
  return screen.AddControl(&button);
}

// The panel is hidden even when there is no front-end manager; the back entry and the sound are
// then left alone.
void Conclude(BasePanel& panel, BackEntry& back, bool positive) {
  if (BaseScreen* screen = panel.GetParentScreen()) screen->HidePanel(panel.GetScreenIndex());
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    back.Remove();
    positive ? man->PlayCursorSelectSound() : man->PlayNegativeSound();
  }
}

SaveGameData* Save() {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->ReadSaveGameData() : nullptr;
}

uint32_t TeamSlots() {
  const SaveGameData* save = Save();
  return save ? save->m_Team.GetCount() : 0;
}

// The index is checked against the list before the element is read, so callers may pass kNoTeam
// and get null.
TeamData* TeamAt(uint32_t i) {
  const SaveGameData* save = Save();
  return save && i < save->m_Team.GetCount() ? DataElement<TeamData>(save->m_Team, i) : nullptr;
}

// A list of team, null, team has 3 slots but a count of 2. Loops over TeamAt must therefore run to
// TeamSlots, not to this count.
uint32_t TeamCount() {
  uint32_t n = 0;
  for (uint32_t i = 0; i < TeamSlots(); ++i)
    if (TeamAt(i)) ++n;
  return n;
}

// The index returned is the slot, with null entries counted, so it can go straight to TeamAt. A
// null name never enters the loop and gives kNoTeam.
uint32_t FindTeamByName(const char* name) {
  for (uint32_t i = 0; name && i < TeamSlots(); ++i)
    if (const TeamData* team = TeamAt(i); team && std::strcmp(team->GetTeamName().c_str(), name) == 0) return i;
  return kNoTeam;
}

void QueueFrom(const ZelPtr<FrontEndCallback>& callback, const BaseWindow* sender) {
  if (callback) callback->Queue(sender ? sender->GetName().c_str() : "", -1);
}

// The old entry is removed before the new one is pushed, so one object never holds two. Without a
// manager the id keeps the -1 that Remove left.
void BackEntry::Replace(const ZelPtr<FrontEndCallback>& handler) {
  Remove();
  if (FrontendMan* man = FrontendMan::GetInstance()) m_Id = man->PushBackHandler(handler);
}

// The id is cleared in every case, so a second call does nothing and cannot remove an entry that
// is no longer this panel's.
void BackEntry::Remove() {
  if (m_Id >= 0)
    if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_Id));
  m_Id = -1;
}

}  // namespace TeamEditor
