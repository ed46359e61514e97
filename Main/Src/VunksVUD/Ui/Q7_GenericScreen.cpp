/*
 * Builds the furniture that screens share: a title, a notification button, a network icon, a
 * right-hand option list and buttons placed in numbered slots. A slot is a set of edge ids, which
 * GetSlotEdges turns into the edge names a control descriptor carries, and AddControl then makes
 * the window from that descriptor. Initialize lays out edges and slots before it creates any
 * control. The title and the option list are made on request, and the list has to exist before
 * options can be appended to it. Setters work through null-tolerant helpers, so calling one for a
 * control that was not created does nothing.
 */
#include "VunksVUD/Ui/Q7_GenericScreen.h"

#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_NotificationButton.h"
#include "VunksVUD/Ui/ScreenArguments.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/Ui/WidgetRecords.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(Q7_GenericScreen, "Q7_GenericScreen", CLSID_Q7_GenericScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_GenericScreen::s_Class(&s_Q7_GenericScreen_Record, BaseScreen::StaticClass(),
                                       &ZelFactory<Q7_GenericScreen>);

namespace {

// This is a box style itself, not an index for BoxStyleOf; the title controls store it in their
// descriptors directly.
constexpr uint32_t kTitleBoxStyle = 8;
constexpr uint32_t kColourSetMenuTitle = 16;

}  // namespace

Q7_GenericScreen::Q7_GenericScreen() = default;

Q7_GenericScreen::~Q7_GenericScreen() = default;

// The frame edges come first and the slots after them, because slots are described by edges. The
// two corner controls come last and are left out while the game is being entered or left. Their
// pointers then stay null, which ShowNotificationButton and SetNotificationCallback allow for.
void Q7_GenericScreen::Initialize() {
  BaseScreen::Initialize();
  CreateFrameEdges();
  CreateTitleSlots();
  CreatePanelSlots();
  CreateBottomButtonSlots();
  CreateSideButtonSlots();
  if (!IsGameBeingEnteredOrLeft()) {
    CreateNotificationButton();
    CreateNetworkIcon();
  }
}

// The base class still does its update, but its result is dropped and 20 is returned every time;
// GraphicUpdate, by contrast, passes the base result on.
uint32_t Q7_GenericScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

uint32_t Q7_GenericScreen::GraphicUpdate(uint32_t timeMs) {
  const uint32_t next = BaseScreen::GraphicUpdate(timeMs);
  // The ratios feed the spacing worked out in CreateRightPanel. A list that already exists keeps
  // the spacing it was created with, as nothing here computes it again.
  if (HasDisplaySizeChanged()) UpdateMarginRatios();
  return next;
}

// ---- Slots ---------------------------------------------------------------------------------

const char* Q7_GenericScreen::EdgeName(const EdgeId& id) const {
  // An id of none never reaches the edge manager, and an id without a name is caught on the next
  // line, so descriptors receive a real string and not null.
  const char* name = id.IsNone() ? nullptr : ScreenEdgeManager::GetEdgeName(id);
  return name ? name : "UNKNOWN";
}

// Overwrites all four edges, so one descriptor can be used for several slots in turn. With a slot
// out of range or a null descriptor it returns early, and the descriptor keeps the edges it had.
void Q7_GenericScreen::GetSlotEdges(uint32_t slot, BaseScreenControlStruct* desc) const {
  if (slot >= kSlotCount || !desc) return;
  const Slot& s = m_Slots[slot];
  desc->topEdge = EdgeName(s.top);
  desc->bottomEdge = EdgeName(s.bottom);
  desc->leftEdge = EdgeName(s.left);
  desc->rightEdge = EdgeName(s.right);
}

void Q7_GenericScreen::GetSlotPanelEdges(uint32_t slot, BasePanelStruct* desc) const {
  if (slot >= kSlotCount || !desc) return;
  const Slot& s = m_Slots[slot];
  desc->topEdge = EdgeName(s.top);
  desc->bottomEdge = EdgeName(s.bottom);
  desc->leftEdge = EdgeName(s.left);
  desc->rightEdge = EdgeName(s.right);
  // The order of this array gives the slide value its meaning: 0 left, 1 right, 2 top, 3 bottom.
  // The mask keeps the index inside the array, so a value of 5 would pick entry 1, the right edge.
  const EdgeId* sides[4] = {&s.left, &s.right, &s.top, &s.bottom};
  desc->slideEdge = EdgeName(*sides[s.slide & 3]);
}

// Maps a caller's style index to a box style: 0 gives 0, 1 gives 6, 2 gives 14 and 3 gives 11. Any
// higher index gives -1, which turns into the largest unsigned value where a caller casts the
// result to uint32_t.
int32_t Q7_GenericScreen::BoxStyleOf(uint32_t styleIndex) {
  static constexpr int32_t kStyles[4] = {0, 6, 14, 11};
  return styleIndex < 4 ? kStyles[styleIndex] : -1;
}

// ---- Title ---------------------------------------------------------------------------------

void Q7_GenericScreen::CreateTitle(bool withButtons, uint32_t, const ZelPtr<FrontEndCallback>& titleCallback,
                                   uint32_t, const ZelPtr<FrontEndCallback>& secondaryCallback, uint32_t,
                                   const ZelPtr<FrontEndCallback>& iconCallback) {
  // Only the first call counts. A later one returns here even if it asks for the other form of
  // title or brings different callbacks.
  if (m_Title) return;
  ScreenControlStruct_StaticText desc;
  desc.name = "GnrcScrnTitle";
  desc.screenIndex = kRootIndex;
  // A placeholder until SetTitleText or SetTitleSecondaryText supplies the wording.
  desc.text = " ";
  desc.lookUp = 0;
  desc.textSizeEdge = "LargeFont";
  desc.colourSet = kColourSetMenuTitle;
  desc.sceneBin = 27;
  desc.boxStyle = kTitleBoxStyle;
  desc.rotationMin = desc.rotationMax = 0;
  desc.textTiltMin = desc.textTiltMax = 0;
  desc.x = desc.y = desc.z = 0;
  // The plain title takes slot 12 and ignores all three callbacks. The secondary title and the
  // icon stay null, so their setters have no effect on such a screen.
  if (!withButtons) {
    GetSlotEdges(12, &desc);
    m_Title = AddControl(&desc);
    return;
  }
  desc.name = "GnrcScrnTitleButton";
  GetSlotEdges(13, &desc);
  desc.callback = titleCallback;
  m_Title = AddControl(&desc);
  // The title's descriptor is used again, so text, colours and box style carry over. Name, edges
  // and callback must each be replaced, or the secondary control would answer with the title's
  // callback.
  desc.name = "GnrcScrnTitleSecondary";
  GetSlotEdges(14, &desc);
  desc.callback = secondaryCallback;
  m_TitleSecondary = AddControl(&desc);

  ScreenControlStruct_IconTextButton icon;
  icon.name = "GnrcScrnTitleIcon";
  GetSlotEdges(15, &icon);
  icon.callback = iconCallback;
  icon.text = "";
  // No graphic yet; SetTitleIcon sets the text and the graphic id together.
  icon.iconGraphicId = -1;
  icon.iconPlacement = 4;
  icon.sceneBin = 27;
  icon.boxStyle = kTitleBoxStyle;
  icon.shown = 1;
  icon.rotationMin = icon.rotationMax = 0;
  m_TitleIcon = AddControl(&icon);
}

namespace {

// The cast yields null both for a missing window and for one of another type, and the text is then
// dropped. It is not remembered, so a title text set before CreateTitle is lost.
void SetWindowText(BaseWindow* window, const char* text, bool lookUp) {
  if (auto* t = dynamic_cast<Q7_StaticText*>(window)) t->SetText(text, lookUp);
}
void SetWindowCallback(BaseWindow* window, const ZelPtr<FrontEndCallback>& callback) {
  if (window) window->SetCallback(callback);
}
void EnableWindow(BaseWindow* window, bool enabled) {
  // The window stores the opposite sense, a disabled flag, hence the negation.
  if (window) window->SetFlag(BaseWindow::kFlagDisabled, !enabled);
}

}  // namespace

void Q7_GenericScreen::SetTitleText(const char* text, bool lookUp) { SetWindowText(m_Title.Get(), text, lookUp); }
void Q7_GenericScreen::SetTitleCallback(const ZelPtr<FrontEndCallback>& callback) {
  SetWindowCallback(m_Title.Get(), callback);
}
void Q7_GenericScreen::EnableTitle(bool enabled) { EnableWindow(m_Title.Get(), enabled); }
void Q7_GenericScreen::SetTitleSecondaryText(const char* text, bool lookUp) {
  SetWindowText(m_TitleSecondary.Get(), text, lookUp);
}
void Q7_GenericScreen::SetTitleSecondaryCallback(const ZelPtr<FrontEndCallback>& callback) {
  SetWindowCallback(m_TitleSecondary.Get(), callback);
}
void Q7_GenericScreen::EnableTitleSecondary(bool enabled) { EnableWindow(m_TitleSecondary.Get(), enabled); }
void Q7_GenericScreen::SetTitleIcon(const char* text, int32_t graphicId, bool lookUp) {
  if (auto* icon = dynamic_cast<Q7_IconTextButton*>(m_TitleIcon.Get())) {
    icon->SetText(text, lookUp);
    icon->SetIconGraphicId(graphicId);
  }
}
void Q7_GenericScreen::SetTitleIconCallback(const ZelPtr<FrontEndCallback>& callback) {
  SetWindowCallback(m_TitleIcon.Get(), callback);
}
void Q7_GenericScreen::EnableTitleIcon(bool enabled) { EnableWindow(m_TitleIcon.Get(), enabled); }

// ---- Notification button and network icon --------------------------------------------------

void Q7_GenericScreen::CreateNotificationButton() {
  ScreenControlStruct_NotificationButton desc;
  desc.name = "NotificationButton";
  desc.sceneBin = 28;
  desc.introType = desc.introMinMs = desc.introMaxMs = 0;
  // These edges are named directly instead of being read from the slot table, so the button does
  // not depend on any slot's contents.
  desc.topEdge = "TopButtonGuideTop";
  desc.bottomEdge = "TopButtonGuideBottom";
  desc.leftEdge = "LeftButtonGuideLeft";
  desc.rightEdge = "LeftButtonGuideRight";
  desc.callback = GenericCallback::ZeroParam<Q7_GenericScreen>::Make(&Q7_GenericScreen::OnNotificationButton, this);
  m_NotificationButton = AddControl(&desc);
}

void Q7_GenericScreen::CreateNetworkIcon() {
  // The flag is read when the icon is created, so it has to be set before Initialize for the icon
  // to be made there.
  if (!m_ShowNetworkIcon) return;
  ScreenControlStruct_NetworkIcon desc;
  desc.name = "NetworkIcon";
  desc.sceneBin = 28;
  desc.introType = desc.introMinMs = desc.introMaxMs = 0;
  desc.topEdge = "TopButtonGuideTop";
  desc.bottomEdge = "TopButtonGuideBottom";
  desc.leftEdge = "NetButtonGuideLeft";
  desc.rightEdge = "NetButtonGuideRight";
  desc.slideEdge = "NetButtonGuideRight";
  desc.slideTimeMs = 200;
  m_NetworkIcon = AddControl(&desc);
}

// Visibility and the disabled flag change together, so a hidden button is also a disabled one.
void Q7_GenericScreen::ShowNotificationButton(bool shown) {
  if (!m_NotificationButton) return;
  m_NotificationButton->SetFlag(BaseWindow::kFlagDisabled, !shown);
  m_NotificationButton->SetShown(shown);
}

void Q7_GenericScreen::SetNotificationCallback(const ZelPtr<FrontEndCallback>& callback) {
  SetWindowCallback(m_NotificationButton.Get(), callback);
}

namespace {

// The player hub's entry: it hands the hub the name of the entry to return to.
class PlayerHubEntry : public FrontendMan::ScreenStack {
 public:
  // A null name is replaced before the string is built, so Prepare always has a string to pass on.
  explicit PlayerHubEntry(const char* cameFrom)
      : ScreenStack("Q7_PlayerHubScreen", CLSID_Q7_PlayerHubScreen), m_CameFrom(cameFrom ? cameFrom : "") {}
  void Create() override {
    FrontendMan::ScreenStack::Create();
    Q7_NotificationButton::SetHubSoundFlag(true);
  }

 protected:
  void Prepare(BaseScreen* screen) override {
    // The hub is reached only through its arguments interface. A screen that does not implement it
    // is simply left without the name.
    if (auto* hub = dynamic_cast<PlayerHubArguments*>(screen)) hub->SetCameFrom(m_CameFrom.c_str());
  }

 private:
  XString m_CameFrom;
};

}  // namespace

void PushPlayerHubScreen(const char* cameFrom) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // The manager is checked before the entry is allocated, so nothing is created without someone to
  // receive it. From here the entry is in the manager's hands; this function neither keeps nor
  // deletes it.
  man->PushScreenStack(new PlayerHubEntry(cameFrom));
  man->ShowTopScreen();
}

void Q7_GenericScreen::OnNotificationButton() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // The entry is kept by name: the push may replace this screen.
  PushPlayerHubScreen(man->GetTopScreenName());
}

// ---- Right-hand option list ----------------------------------------------------------------

GridList* Q7_GenericScreen::GetRightPanel() const { return dynamic_cast<GridList*>(m_RightPanelGrid.Get()); }

// Makes three controls: the grid, its slider and the background box. The grid has to be stored in
// m_RightPanelGrid before the slider is connected, because GetRightPanel finds the list through
// that member. A second call does nothing.
void Q7_GenericScreen::CreateRightPanel(bool fullWidth, int32_t backgroundBoxStyle, bool deriveRows, float cellAspect,
                                        float spacingFactor) {
  if (m_RightPanelGrid) return;
  // The full-width layout uses slots 4, 8 and 0 for grid, slider and background; the narrower one
  // uses the slots three higher: 7, 11 and 3.
  const uint32_t gridSlot = fullWidth ? 4 : 7, sliderSlot = fullWidth ? 8 : 11, backgroundSlot = fullWidth ? 0 : 3;

  ScreenControlStruct_GridBox grid;
  grid.name = "GnrcScrnRightPanel";
  GetSlotEdges(gridSlot, &grid);
  grid.columns = 1.0f;
  grid.rowsOrAspect = cellAspect;
  // Spacing is a share of the display size. With a display width of 1000, a margin ratio of 0.02
  // and a factor of 0.5, the horizontal spacing is 10. The vertical spacing ignores the factor and
  // uses a fixed 0.7, so a height of 1000 with the same ratio gives 14.
  grid.horizontalSpacing = GetDisplayWidth() * (spacingFactor * m_MarginWidthRatio);
  grid.verticalSpacing = m_MarginHeightRatio * 0.7f * GetDisplayHeight();
  grid.sizingMode = deriveRows ? 2 : 0;
  grid.scrollDirection = 1;
  // No box of its own: the panel background below is the list's box.
  grid.boxStyle = 0;
  grid.sceneBin = 27;
  m_RightPanelGrid = AddControl(&grid);

  ScreenControlStruct_SliderControl slider;
  slider.name = "GnrcScrnPanelSlider";
  GetSlotEdges(sliderSlot, &slider);
  // Must follow GetSlotEdges, which fills in the left edge copied here.
  slider.referenceEdge = slider.leftEdge;
  slider.sizeValue = 20.0f;
  slider.boxStyle = 4;
  slider.sceneBin = 27;
  const ZelPtr<BaseWindow> made = AddControl(&slider);
  GridList* list = GetRightPanel();
  // The two are joined only if both casts succeed; otherwise the panel is still completed, without
  // a connected slider.
  if (auto* bar = dynamic_cast<BaseSliderControl*>(made.Get()); list && bar) list->Connect(bar, true);

  ScreenControlStruct_Box background;
  background.name = "GnrcScrnPanelBackground";
  GetSlotEdges(backgroundSlot, &background);
  background.boxStyle = static_cast<uint32_t>(backgroundBoxStyle);
  // One bin lower than the 27 of the grid and slider, although the box is created after them.
  background.sceneBin = 26;
  background.rotationMin = -0.02f;
  background.rotationMax = 0.02f;
  AddControl(&background);
}

// The common end of the option adders. It fills in name, id, box style, text size and callback, so
// values a caller put in those fields are overwritten.
ZelPtr<BaseGridItem> Q7_GenericScreen::AddOption(BaseGridStruct& desc, uint32_t styleIndex,
                                                 const ZelPtr<FrontEndCallback>& callback) {
  GridList* list = GetRightPanel();
  // Without a right panel, or with a style index at or past kNoStyle, the result is null and no
  // option number is used up.
  if (!list || styleIndex >= kNoStyle) return {};
  // Room for "Option", the ten digits of the largest 32-bit number and the terminator, 17
  // characters in all. The buffer lives until the function returns, so it is still valid while
  // CreateItem reads the descriptor.
  char name[24];
  std::snprintf(name, sizeof name, "Option%u", m_NextOptionId);
  desc.name = name;
  desc.itemId = m_NextOptionId;
  desc.boxStyle = static_cast<uint32_t>(BoxStyleOf(styleIndex));
  desc.textSizeEdge = "SmallFont";
  desc.tapCallback = callback;
  // Name and item id share one number: if the next id is 5, the row is "Option5" with id 5 and the
  // counter moves to 6. It advances before CreateItem, so a row that could not be made still
  // consumes its number.
  ++m_NextOptionId;
  return list->CreateItem(&desc, GridList::kAppend);
}

ZelPtr<BaseGridItem> Q7_GenericScreen::AddTextOption(const char* text, uint32_t styleIndex,
                                                     const ZelPtr<FrontEndCallback>& callback, bool lookUp) {
  GridItemStruct_Text desc;
  desc.text = text;
  desc.lookUp = lookUp ? 1 : 0;
  // Only a row that does something shows the selection marker.
  desc.markerCorner = callback ? 2 : 0;
  desc.markerScale = 0.75f;
  return AddOption(desc, styleIndex, callback);
}

ZelPtr<BaseGridItem> Q7_GenericScreen::AddIconTextOption(const char* text, int32_t iconGraphicId,
                                                         uint32_t styleIndex,
                                                         const ZelPtr<FrontEndCallback>& callback, bool lookUp) {
  GridItemStruct_IconText desc;
  desc.text = text;
  desc.lookUp = lookUp ? 1 : 0;
  desc.iconGraphicId = iconGraphicId;
  desc.markerCorner = 2;
  desc.markerScale = 0.75f;
  return AddOption(desc, styleIndex, callback);
}

// ---- Slot buttons --------------------------------------------------------------------------

namespace {

// The program-wide name counters, one per kind of slot button.
uint32_t g_TextButtons = 0, g_IconButtons = 0, g_IconTextButtons = 0, g_ToggleButtons = 0, g_TeamButtons = 0;

// Formats a name on construction and advances the counter it was given, so successive buttons of a
// kind get 0, 1, 2 and so on, across screens. The longest pattern here needs 33 characters with a
// ten-digit number and the terminator, which fits in 40. The object must outlive the
// AddSlotControl call that uses its text.
struct ButtonName {
  ButtonName(const char* pattern, uint32_t& counter) { std::snprintf(text, sizeof text, pattern, counter++); }
  char text[40];
};

}  // namespace

// The common end of the slot buttons. It sets the scene bin and halves the descriptor's rotation
// range, so a maximum of 0.04 becomes 0.02. Passing the same descriptor through twice would halve
// it again.
ZelPtr<BaseWindow> Q7_GenericScreen::AddSlotControl(BaseScreenControlStruct& desc, uint32_t slot,
                                                    const SlotSides* sides) {
  desc.sceneBin = 28;
  desc.rotationMin *= 0.5f;
  desc.rotationMax *= 0.5f;
  GetSlotEdges(slot, &desc);
  // The overrides come after GetSlotEdges, which would otherwise overwrite them. A null side keeps
  // the slot's own edge, and the right edge always comes from the slot.
  if (sides) {
    if (sides->left) desc.leftEdge = sides->left;
    if (sides->top) desc.topEdge = sides->top;
    if (sides->bottom) desc.bottomEdge = sides->bottom;
  }
  return AddControl(&desc);
}

ZelPtr<BaseWindow> Q7_GenericScreen::AddTextButton(const char* text, uint32_t slot, uint32_t styleIndex,
                                                   const ZelPtr<FrontEndCallback>& callback, bool lookUp) {
  // Checked before the name is built, so a refused call leaves no gap in the numbering.
  if (styleIndex >= kNoStyle) return {};
  const ButtonName name("GnrcScrnIconButton1_%u", g_TextButtons);
  ScreenControlStruct_StaticText desc;
  desc.name = name.text;
  desc.textSizeEdge = "SmallFont";
  desc.text = text;
  desc.lookUp = lookUp ? 1 : 0;
  desc.callback = callback;
  desc.boxStyle = static_cast<uint32_t>(BoxStyleOf(styleIndex));
  desc.shown = 1;
  desc.colourSet = 2;
  return AddSlotControl(desc, slot);
}

ZelPtr<BaseWindow> Q7_GenericScreen::AddIconButton(int32_t graphicId, uint32_t slot,
                                                   const ZelPtr<FrontEndCallback>& callback) {
  const ButtonName name("GnrcScrnIconButton2_%u", g_IconButtons);
  ScreenControlStruct_StaticGraphic desc;
  desc.name = name.text;
  // Points at this function's own parameter, a list of one id, so the descriptor is usable only
  // until the function returns.
  desc.graphicIds = &graphicId;
  desc.graphicCount = 1;
  desc.callback = callback;
  return AddSlotControl(desc, slot);
}

ZelPtr<BaseWindow> Q7_GenericScreen::AddIconTextButton(const char* text, int32_t iconGraphicId, uint32_t slot,
                                                       uint32_t styleIndex, const ZelPtr<FrontEndCallback>& callback,
                                                       bool lookUp) {
  if (styleIndex >= kNoStyle) return {};
  const ButtonName name("GnrcScrnIconTextButton%u", g_IconTextButtons);
  ScreenControlStruct_IconTextButton desc;
  desc.name = name.text;
  desc.textSizeEdge = "SmallFont";
  desc.text = text;
  desc.lookUp = lookUp ? 1 : 0;
  desc.iconGraphicId = iconGraphicId;
  desc.iconPlacement = 0;
  desc.callback = callback;
  desc.boxStyle = static_cast<uint32_t>(BoxStyleOf(styleIndex));
  desc.shown = 1;
  return AddSlotControl(desc, slot);
}

// State 0 supplies the red text and state 1 the green one. This is the only slot button that hands
// side overrides on to AddSlotControl.
ZelPtr<BaseWindow> Q7_GenericScreen::AddToggleButton(const char* label, int32_t iconGraphicId, uint32_t slot,
                                                     uint32_t styleIndex, const ZelPtr<FrontEndCallback>& callback,
                                                     bool labelLookUp, bool state0LookUp, bool state1LookUp,
                                                     const char* state0Text, const char* state1Text,
                                                     int32_t initialState, const SlotSides* sides) {
  if (styleIndex >= kNoStyle) return {};
  const ButtonName name("GnrcScrnToggleButton%u", g_ToggleButtons);
  ScreenControlStruct_IconToggleButton desc;
  desc.name = name.text;
  desc.textSizeEdge = "SmallFont";
  desc.title = label;
  desc.titleIsKey = labelLookUp ? 1 : 0;
  // A state text not given keeps the record's own, which shows that it was never set.
  if (state0Text) desc.redText = state0Text;
  if (state1Text) desc.greenText = state1Text;
  // The key flags are set even when a state text was not given, and then apply to the record's own
  // text.
  desc.redIsKey = state0LookUp ? 1 : 0;
  desc.greenIsKey = state1LookUp ? 1 : 0;
  desc.state = initialState;
  desc.iconId = iconGraphicId;
  desc.callback = callback;
  desc.boxStyle = BoxStyleOf(styleIndex);
  return AddSlotControl(desc, slot, sides);
}

// Takes no text: the team and its flag go into the descriptor unchanged. Numbering is separate
// from the other kinds of button, and the differing name patterns keep equal numbers apart.
ZelPtr<BaseWindow> Q7_GenericScreen::AddTeamButton(const ZelPtr<TeamData>& team, uint32_t slot, uint32_t styleIndex,
                                                   const ZelPtr<FrontEndCallback>& callback, uint8_t flag) {
  if (styleIndex >= kNoStyle) return {};
  const ButtonName name("GnrcScrnTeamButton%u", g_TeamButtons);
  ScreenControlStruct_TeamButton desc;
  desc.name = name.text;
  desc.textSizeEdge = "SmallFont";
  desc.team = team;
  desc.teamFlag = flag;
  desc.callback = callback;
  desc.boxStyle = BoxStyleOf(styleIndex);
  return AddSlotControl(desc, slot);
}
