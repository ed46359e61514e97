/*
 * Builds a developer test bench for the user interface controls, compiled only when
 * VUNKS_DEVELOPER is set. Initialize lays out a grid, a slider, a text entry and icon controls on
 * the root, and has BuildTestPanels add six sliding panels with their contents. Everything is
 * placed by named edges, so an edge has to be created before a control or another edge refers to
 * it. Presses come back through callbacks bound to this screen, many carrying a panel index read
 * from a member, so panels come before the cells that open them. Toggles and counters that outlast
 * one screen live in a static TestState.
 */
#include "VunksVUD/Screens/SetupScreens/PlayScreen.h"
#if VUNKS_DEVELOPER

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/OptionsPanel.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/Q7_ToggleGridItem.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "XInput/DisplayMetrics.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(PlayScreen, "PlayScreen", CLSID_PlayScreen, &g_VunksVUDUnit, 0);
XEntityClass PlayScreen::s_Class(&s_PlayScreen_Record, BaseScreen::StaticClass(), &ZelFactory<PlayScreen>);

// Mixes full colour triples, DEF entries and triples that give only the first number and dashes
// for the rest. Each \\n is a backslash followed by an n in the string, not a newline character,
// so the control receives two characters there.
const char* const PlayScreen::kMarkupSample =
    "This is a test of the multiline control and the%COL(255,50,5)% system%COL(DEF,DEF,DEF)% that has been added. "
    "%COL(0,0,255)%This line should be in blue except the word%COL(255,255,0)% Yellow%COL(0,0,255)% which should be "
    "yellow.\\n \\n%COL(255,255,255)%I %COL(230,---,---)%am %COL(200,---,---)%just %COL(180,---,---)%changing "
    "%COL(140,---,---)%the %COL(120,---,---)%red %COL(100,---,---)%channel %COL(80,---,---)%in %COL(60,---,---)%this "
    "%COL(20,---,---)%text.\\n%COL(255,255,255)%now a copy of the previous text but with a different starting "
    "colour\\n%COL(255,0,200)%I %COL(230,---,---)%am %COL(200,---,---)%just %COL(180,---,---)%changing "
    "%COL(140,---,---)%the %COL(120,---,---)%red %COL(100,---,---)%channel %COL(80,---,---)%in %COL(60,---,---)%this "
    "%COL(20,---,---)%text.";

namespace {

using Self = PlayScreen;
using Edges = ScreenEdgeManager;
using TeamEditor::FixedOffset;
using TeamEditor::kHorizontal;
using TeamEditor::kVertical;
using TeamEditor::Relative;
using Action = GenericCallback::ZeroParam<Self>;
using IndexAction = GenericCallback::OneParam<Self, int32_t>;
using IdAction = GenericCallback::OneParam<Self, uint32_t>;
using EntryAction = GenericCallback::OneParam<Self, Q7_TextEntry*>;

constexpr const char* kHelpKey = "FEXText.HelpInfo00";
constexpr const char* kMusicKey = "FEText.Music";
constexpr const char* kOffKey = "FEText.Off";
constexpr const char* kOnKey = "FEText.On";

constexpr int32_t kGrenadeIcon = 80;   // kGraphicID_GrenadeIcon
constexpr int32_t kLoadingMesh = 145;  // kGraphicID_LoadingMesh
constexpr int32_t kPlayingCard = 2;
// A card's width over its height.
constexpr float kCardAspect = 0.79296875f;
constexpr uint32_t kDebugRed = 0xFF0000FFu;

// Indexed by m_CardMode, so the order has to match the cases in OnCardPressed: view, used,
// enabled, blocked, and last the shake.
constexpr const char* kModeLabels[PlayScreen::kCardModes] = {"[View]", "[Used]", "[Enabled]", "[Blocked]",
                                                             "[Did something]"};

// The distance between two named edges.
float Span(const char* a, const char* b) { return TeamEditor::Distance(a, b); }

// Moves an existing edge to an absolute value; a name that has no edge is ignored. The reference
// is taken only for the duration of the write and given back, so the edge's count ends as it
// began.
void SetNamedEdge(const char* name, float value) {
  const int32_t id = Edges::FindEdge(name);
  if (id < 0) return;
  Edges::AddRefEdge(id);
  Edges::SetEdgeValue(id, value);
  Edges::ReleaseEdge(id);
}

}  // namespace

// The test buttons of the panels, in the order of the table below.
enum PlayScreen::Cell : uint32_t {
  kOpenRight,
  kCloseRight,
  kOpenLeft,
  kCloseLeft,
  kOpenImp,
  kOpenTeam,
  kOpenCard,
  kCloseCard,
  kChangeCard,
  kCloseImp,
  kToggleEdges,
  kToggleInput,
  kToggleAreas,
  kOpenOptions,
  kOpenMulti,
  kCloseOptions,
  kSetAspect15,
  kSetAspect1775,
  kSetAspect1333,
  kGiveCoins,
  kFontPage,
  kCellCount
};

namespace {

// What AppendCell needs for one button: the item's name, and the label used when the caller passes
// no text of its own.
struct CellRow {
  const char* name;
  const char* text;
};

// Indexed by Cell, so rows and enumerators have to be added at the same place. A missing row at
// the end would still compile and leave null pointers for the last cell, while one row too many
// would not compile.
constexpr CellRow kCells[PlayScreen::kCellCount] = {
    {"OpenRight", "Open Right Panel"},
    {"CloseRight", "Close"},
    {"OpenLeft", "Open Left Panel"},
    {"CloseLeft", "Close"},
    {"OpenImp", "Open Important Panel"},
    {"Openteam", "Open Team Panel"},
    {"OpenCard", "Open Card Panel"},
    {"CloseCard", "Close"},
    {"ChangeCard", "[View]"},
    {"CloseImp", "Close"},
    {"ToggleEdges", "Toggle edges"},
    {"ToggleInput", "Toggle input lines"},
    {"ToggleAreas", "Toggle control areas"},
    {"OpenOptions", "Open Options"},
    {"OpenMulti", "Open Multi"},
    {"CloseOptions", "Close opts"},
    {"SetAspect15Option", "1.5"},
    {"SetAspect1775Option", "1.775"},
    {"SetAspect1333Option", "1.333"},
    {"GiveCoins", "50 Coins"},
    {"FontPage", "Font Page"},
};

}  // namespace

PlayScreen::PlayScreen() = default;

// CleanUp does not touch these four pointers, so the screen holds its grids and icon controls
// until it is destroyed.
PlayScreen::~PlayScreen() {
  m_LeftGrid.Reset();
  m_CardGrid.Reset();
  m_IconTextButton.Reset();
  m_IconTextCell.Reset();
}

// One state for the whole program, created at the first call. The arrangement counters and view
// flags therefore survive the closing of the screen and are picked up by the next one.
PlayScreen::TestState& PlayScreen::State() {
  static TestState state;
  return state;
}

void PlayScreen::ScreenStackPush() { BaseScreen::ScreenStackPushT<PlayScreen>(CLSID_PlayScreen, "PlayScreen", true); }

void PlayScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kHelpKey, kMusicKey, kOffKey, kOnKey}) keys.emplace_back(key);
}

uint32_t PlayScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void PlayScreen::Initialize() {
  BaseScreen::Initialize();
  const char* top = "TopButtonGuideBottom";
  const char* bottom = "BottomButtonGuideTop";
  // The slider's own edge: on the guide while the slider is hidden.
  Keep(Relative("tempGridRight", "RightButtonGuideLeft", top, bottom, -0.08f, kHorizontal, 0.0f));
  // The grid ends 0.62 of the way up from the lower guide to the upper one. With 600 between the
  // guides that is 372 above the lower guide, which leaves 228 for the grid.
  Keep(Relative("tempGridBottom", bottom, top, bottom, 0.62f, kVertical));
  // Created with multiplier 0 and never changed: a text size of length 0.
  {
    // Edges are looked up by name, so an edge that is already there is reused; the length is
    // created only when FindEdge returns a negative id.
    EdgeRelativeOffset length;
    Keep(Edges::FindEdge("tempFontSize") >= 0
             ? EdgeId(Edges::FindEdge("tempFontSize"))
             : length.CreateLength("tempFontSize", EdgeId(Edges::FindEdge(top)), EdgeId(Edges::FindEdge(bottom)),
                                   false, 0.2f, 0.0f));
  }

  ScreenControlStruct_GridBox grid;
  grid.name = "Test";
  grid.screenIndex = kRootIndex;
  grid.topEdge = top;
  grid.bottomEdge = "tempGridBottom";
  grid.leftEdge = "LeftButtonGuideRight";
  grid.rightEdge = "tempGridRight";
  grid.textSizeEdge = "MediumFont";
  grid.sizingMode = 0;
  grid.rowsOrAspect = 2;
  grid.columns = 2;
  grid.horizontalSpacing = grid.verticalSpacing = 10;
  GridList* test = GridList::Cast(AddControl(&grid).Get());

  ScreenControlStruct_SliderControl slider;
  slider.name = "Test Slider";
  slider.screenIndex = kRootIndex;
  slider.topEdge = top;
  slider.bottomEdge = "tempGridBottom";
  // The slider's left side is also the grid's right side. While that edge lies on the guide the
  // slider has no width and the grid has all of it; at full multiplier the slider takes 0.08 of
  // the guide height, or 48 of 600.
  slider.leftEdge = "tempGridRight";
  slider.rightEdge = "RightButtonGuideLeft";
  slider.referenceEdge = "tempGridRight";
  m_TestSlider = BaseSliderControl::Cast(AddControl(&slider).Get());
  if (test && m_TestSlider) test->Connect(m_TestSlider, true);

  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  // Panels are built before the cells that show them, so the cell is bound to the slot below.
  GridItemStruct_Text blah;
  blah.name = "Blah";
  blah.text = "Open Panel";
  blah.textSizeEdge = "tempFontSize";
  BuildTestPanels();
  blah.tapCallback = IndexAction::Make(&Self::ShowTestPanel, this, m_RightPanel);
  if (test) test->CreateItem(&blah);

  // This edge and tempIconTextBottom are both measured from the grid's bottom, at 0.1 and 0.2 of
  // the screen height. The text entry and the icon button below it therefore get equal heights, 60
  // each on a screen 600 high.
  Keep(Relative("tempTextEntryBottom", "tempGridBottom", "TOP", "BOTTOM", -0.1f, kVertical));
  ScreenControlStruct_TextEntry entry;
  entry.name = "TextText1";
  entry.screenIndex = kRootIndex;
  entry.topEdge = "tempGridBottom";
  entry.bottomEdge = "tempTextEntryBottom";
  entry.leftEdge = "LeftButtonGuideRight";
  entry.rightEdge = "tempGridRight";
  entry.textSizeEdge = "MediumFont";
  entry.subTextSizeEdge = "XMinuteFont";
  entry.initialText = "Text Entry";
  entry.placeholder = "Enter team name";
  entry.placeholderIsKey = 0;
  entry.options = 97;  // masked, no "%" or "\", and 0x40
  entry.disallowed = "?.,";
  entry.maxLength = 50;
  entry.maxWidth = 10.0f;
  entry.justification = 4;
  entry.sceneBin = 26;
  entry.textSize = 0;
  // Taken once from the display height at this moment: 72 for a height of 720.
  entry.subTextSize = GetDisplayHeight() / 10.0f;
  // The callbacks carry the entry itself as their argument, so they can only be made after the
  // control exists.
  if (Q7_TextEntry* made = Q7_TextEntry::Cast(AddControl(&entry).Get())) {
    made->SetChangeCallback(EntryAction::Make(&Self::OnCheckText, this, made));
    made->SetDoneCallback(EntryAction::Make(&Self::OnTextEntered, this, made));
  }

  Keep(Relative("tempIconTextBottom", "tempGridBottom", "TOP", "BOTTOM", -0.2f, kVertical));
  ScreenControlStruct_IconTextButton button;
  button.name = "IconText";
  button.screenIndex = kRootIndex;
  button.topEdge = "tempTextEntryBottom";
  button.bottomEdge = "tempIconTextBottom";
  button.leftEdge = "LeftButtonGuideRight";
  button.rightEdge = "tempGridRight";
  button.textSizeEdge = "MediumFont";
  button.text = "Test Q7_IconTextButton";
  button.lookUp = 0;
  button.iconGraphicId = kGrenadeIcon;
  button.sceneBin = 26;
  button.callback = Action::Make(&Self::OnIconTextButton, this);
  // Held so that OnIconTextButton can change the control at each press. A null here is accepted:
  // the press then only moves the counter and the flag on.
  m_IconTextButton = ZelPtr<Q7_IconTextButton>(Q7_IconTextButton::Cast(AddControl(&button).Get()));

  if (test) {
    GridItemStruct_IconText icon;
    icon.name = "IconText";
    icon.text = "Test Q7_IconTextButton";
    icon.lookUp = 0;
    icon.iconGraphicId = kGrenadeIcon;
    icon.textSizeEdge = "MediumFont";
    icon.tapCallback = Action::Make(&Self::OnIconTextCell, this);
    ZelPtr<BaseGridItem> made = test->CreateItem(&icon);
    m_IconTextCell = ZelPtr<Q7_IconTextGridItem>(Q7_IconTextGridItem::Cast(made.Get()));
    // The two texts of this item differ in kind: the title is literal, while the body is a key to
    // be looked up.
    GridItemStruct_MultiText multi;
    multi.name = "MultiText";
    multi.textSizeEdge = "MediumFont";
    multi.title = "Test Q7_MultiTextButton";
    multi.titleIsKey = 0;
    multi.multiText = kHelpKey;
    multi.multiTextIsKey = 1;
    test->CreateItem(&multi);
  }
}

// Fills in a test panel's settings, adds it as class T and returns its screen index. The edges
// come in the order top, bottom, left, right, and slide names the edge that moves the panel. The
// caller reuses one record for several panels, so every setting that differs between them has to
// be written here, or the previous panel's value would carry over.
template <class T>
int32_t PlayScreen::AddTestPanel(BasePanelStruct& record, const char* name, const char* const edges[4],
                                 const char* slide, bool modal, const uint8_t fade[4]) {
  record.name = name;
  record.SetSides(edges[0], edges[1], edges[2], edges[3], slide);
  record.modal = modal ? 1 : 0;
  record.boxStyle = 1;
  record.transitionMs = 150;
  // The panels are opened and closed again and again by a stored index, so hiding one must not
  // remove it.
  record.removeWhenHidden = 0;
  for (int i = 0; i < 4; ++i) record.fadeColour[i] = fade[i];
  return AddPanelToScreen<T>(record);
}

// Adds a grid to the panel with the given index, with edges in the order top, bottom, left, right
// as for AddTestPanel. With sizingMode 0 the rows value goes into rowsOrAspect as a row count.
// Callers test the returned pointer before they add cells.
GridList* PlayScreen::AddTestGrid(const char* name, int32_t index, const char* const edges[4], float rows,
                                  float columns) {
  ScreenControlStruct_GridBox grid;
  grid.name = name;
  grid.screenIndex = index;
  grid.topEdge = edges[0];
  grid.bottomEdge = edges[1];
  grid.leftEdge = edges[2];
  grid.rightEdge = edges[3];
  grid.textSizeEdge = "MediumFont";
  grid.sizingMode = 0;
  grid.rowsOrAspect = rows;
  grid.columns = columns;
  grid.horizontalSpacing = grid.verticalSpacing = 10;
  return GridList::Cast(AddControl(&grid).Get());
}

float PlayScreen::CardColumns(float width, float height) {
  // Cells keep the card's proportion; a grid too low for two rows still shows one column.
  const float cellHeight = (height - (2 + 2) * 10.0f) / 2.0f;
  // A height of 540 gives cells (540 - 40) / 2 = 250 high and about 198 wide, so a width of 1000
  // holds 1000 / 208.2, about 4.8 columns. The fraction is kept, not rounded. For a cell height of
  // zero or less the quotient means nothing, and the test below replaces it with 1.
  const float columns = width / (kCardAspect * cellHeight + 10.0f);
  return cellHeight > 0 && columns >= 1.0f ? columns : 1.0f;
}

// Works in two passes: the loop first creates all six panels and stores their indices, and only
// then are grids and controls put into them. The cells of one panel open and close others, so
// filling a panel inside the loop would bind indices that are not yet set.
void PlayScreen::BuildTestPanels() {
  // The resting edges lie 10 outside the screen. Coordinates grow to the right and upwards, so
  // RIGHT and TOP get +10 while LEFT and BOTTOM get -10.
  Keep(FixedOffset("temp_RIGHT", "RIGHT", kHorizontal, 10.0f));
  Keep(FixedOffset("temp_LEFT", "LEFT", kHorizontal, -10.0f));
  Keep(FixedOffset("temp_TOP", "TOP", kVertical, 10.0f));
  Keep(FixedOffset("temp_BOTTOM", "BOTTOM", kVertical, -10.0f));
  const char* const h[2] = {"TOP", "BOTTOM"};

  // The six panels in their order. A panel's slide edge (multiplier 0, hidden) lies a fraction of
  // W or H from its resting edge, its far side a fraction from the slide edge, and its two cross
  // sides a fraction inside the screen's edges.
  struct TestPanel {
    const char* name;
    // A pointer to member, so that the loop can store each panel's index in the field that belongs
    // to it.
    int32_t Self::*slot;
    uint32_t prefix;  // "temp_<prefix>_..."
    bool fromSide;    // slides along x, else along y
    const char *slideSide, *slideBase, *farSide;
    float slideFraction, farFraction, crossFraction;
    bool modal, options;
    uint8_t fade[4];
  };
  // RightPanel on a screen 1000 wide: temp_RIGHT is RIGHT + 10, the slide edge at full multiplier
  // is 460 to the left of it, at RIGHT - 450, and the far side is 450 to the right of that,
  // exactly on RIGHT. At multiplier 0 the panel starts at RIGHT + 10 and lies wholly off the
  // screen. The signs are mirrored for a panel from the opposite side.
  static constexpr TestPanel kPanels[] = {
      {"RightPanel", &Self::m_RightPanel, 1, true, "Left", "temp_RIGHT", "Right", -0.46f, 0.45f, 0.3f, false, false,
       {0, 100, 0, 255}},
      {"LeftPanel", &Self::m_LeftPanel, 2, true, "Right", "temp_LEFT", "Left", 0.46f, -0.45f, 0.2f, false, false,
       {0, 0, 100, 255}},
      {"MiddlePanel", &Self::m_MiddlePanel, 3, false, "Bottom", "temp_TOP", "Top", -0.9f, 0.8f, 0.15f, true, false,
       {50, 0, 0, 255}},
      {"OptionsPanel", &Self::m_OptionsPanel, 4, false, "Top", "temp_BOTTOM", "Bottom", 0.8f, -0.6f, 0.15f, true, true,
       {50, 50, 50, 255}},
      {"CardPanel", &Self::m_CardPanel, 5, false, "Top", "temp_BOTTOM", "Bottom", 0.9f, -0.8f, 0.05f, true, false,
       {70, 90, 20, 255}},
      {"MultiPanel", &Self::m_MultiPanel, 6, false, "Top", "temp_BOTTOM", "Bottom", 0.9f, -0.8f, 0.05f, true, false,
       {70, 90, 20, 255}},
  };
  // The five plain panels are built from one record, refilled between them.
  BasePanelStruct record;
  PanelStruct_Custom custom;
  for (const TestPanel& p : kPanels) {
    // Prefix 4 and "Top" give "temp_4_Top". The edge names written out further down contain the
    // same numbers, so a changed prefix has to be changed there too.
    const auto side = [&p](const char* which) {
      char name[32];
      std::snprintf(name, sizeof name, "temp_%u_%s", p.prefix, which);
      return XString(name);
    };
    const XString slide = side(p.slideSide), far = side(p.farSide);
    const uint32_t along = p.fromSide ? kHorizontal : kVertical, across = p.fromSide ? kVertical : kHorizontal;
    const char* span[2] = {p.fromSide ? "LEFT" : "TOP", p.fromSide ? "RIGHT" : "BOTTOM"};
    // The side with the larger coordinate, TOP or RIGHT, comes first, so that minus crossFraction
    // moves it inwards and plus crossFraction moves the other one inwards, whichever way the panel
    // slides. For LeftPanel on a height of 1000, 0.2 takes 200 off at the top and at the bottom
    // and leaves 600.
    const char* cross[2] = {p.fromSide ? "TOP" : "RIGHT", p.fromSide ? "BOTTOM" : "LEFT"};
    const char* crossSpan[2] = {p.fromSide ? "TOP" : "LEFT", p.fromSide ? "BOTTOM" : "RIGHT"};
    const XString near = side(p.fromSide ? "Top" : "Right"), away = side(p.fromSide ? "Bottom" : "Left");
    Keep(Relative(slide.c_str(), p.slideBase, span[0], span[1], p.slideFraction, along, 0.0f));
    // Measured from the slide edge and not from the screen, so that moving that one edge carries
    // the far side along and the panel keeps its size.
    Keep(Relative(far.c_str(), slide.c_str(), span[0], span[1], p.farFraction, along));
    Keep(Relative(near.c_str(), cross[0], crossSpan[0], crossSpan[1], -p.crossFraction, across));
    Keep(Relative(away.c_str(), cross[1], crossSpan[0], crossSpan[1], p.crossFraction, across));
    // Only this panel needs two more edges, both measured from its bottom, which has just been
    // made. With a height of 1000 the text ends 150 above the bottom and the close button fills
    // the lowest 100, leaving a gap of 50.
    if (p.slot == &Self::m_MultiPanel) {
      // The edge view draws the markup's bottom edge in red.
      Edges::SetDebugColourOverride(true, kDebugRed);
      Keep(Relative("temp_6_BottomText", "temp_6_Bottom", h[0], h[1], 0.15f, kVertical));
      // Switched off at once, so that the edges made after this one do not take the red as well.
      Edges::SetDebugColourOverride(false, kDebugRed);
      Keep(Relative("temp_6_TopButton", "temp_6_Bottom", h[0], h[1], 0.1f, kVertical));
    }
    // Kept as named strings because the array below holds only pointers into them, which have to
    // stay valid until the panel has been added.
    const XString top = side("Top"), bottom = side("Bottom"), left = side("Left"), right = side("Right");
    const char* const edges[4] = {top.c_str(), bottom.c_str(), left.c_str(), right.c_str()};
    this->*p.slot = p.options ? AddTestPanel<OptionsPanel>(custom, p.name, edges, slide.c_str(), p.modal, p.fade)
                              : AddTestPanel<BasePanel>(record, p.name, edges, slide.c_str(), p.modal, p.fade);
  }
  // Panels 4 and 6 have no entry here because they get no grid: the options panel is added without
  // test cells, and the multi panel gets a text and a close button at the end.
  const char* const right[4] = {"temp_1_Top", "temp_1_Bottom", "temp_1_Left", "temp_1_Right"};
  const char* const left[4] = {"temp_2_Top", "temp_2_Bottom", "temp_2_Left", "temp_2_Right"};
  const char* const middle[4] = {"temp_3_Top", "temp_3_Bottom", "temp_3_Left", "temp_3_Right"};
  const char* const card[4] = {"temp_5_Top", "temp_5_Bottom", "temp_5_Left", "temp_5_Right"};

  if (GridList* grid = AddTestGrid("TestRight", m_RightPanel, right, 3, 2)) {
    for (Cell cell : {kCloseRight, kOpenLeft, kToggleEdges, kToggleInput, kToggleAreas, kOpenImp, kOpenTeam,
                      kOpenOptions, kOpenMulti, kSetAspect15, kSetAspect1775, kSetAspect1333, kOpenCard, kGiveCoins, kFontPage})
      AppendCell(grid, cell);
  }

  // Held for OnToggleCell, which looks up the toggle in this grid by kToggleCellId.
  m_LeftGrid = ZelPtr<GridList>(AddTestGrid("TestLeft", m_LeftPanel, left, 4, 1));
  if (GridList* grid = m_LeftGrid.Get()) {
    for (Cell cell : {kOpenRight, kCloseLeft, kOpenImp, kOpenOptions}) AppendCell(grid, cell);
    GridItemStruct_Toggle toggle;
    toggle.itemId = kToggleCellId;
    toggle.title = kMusicKey;
    toggle.titleIsKey = 1;
    toggle.offText = kOffKey;
    toggle.offTextIsKey = 1;
    toggle.onText = kOnKey;
    toggle.onTextIsKey = 1;
    toggle.initialState = 0;
    toggle.tapCallback = Action::Make(&Self::OnToggleCell, this);
    grid->CreateItem(&toggle);
  }

  if (GridList* grid = AddTestGrid("TestImp", m_MiddlePanel, middle, 3, 1)) {
    AppendCell(grid, kCloseImp);
    AppendCell(grid, kOpenOptions);
    AppendCell(grid, kCloseOptions, "Close opts");
    // The table calls both of these just "Close", the same as the button for this panel itself, so
    // here they get labels that name their target.
    AppendCell(grid, kCloseRight, "Close Right");
    AppendCell(grid, kCloseLeft, "Close Left");
  }

  // Reads the distances between edges that the loop above has made. The column count is worked out
  // this once, so moving the edges later does not change it.
  const float columns = CardColumns(Span("temp_5_Left", "temp_5_Right"), Span("temp_5_Top", "temp_5_Bottom"));
  m_CardGrid = ZelPtr<GridList>(AddTestGrid("Card", m_CardPanel, card, 2, columns));
  // Goes back to the first mode to agree with the "[View]" label that the mode button gets from
  // the table.
  m_CardMode = 0;
  if (GridList* grid = m_CardGrid.Get()) {
    GridItemStruct_Card face;
    face.name = "Card1";
    face.card = kPlayingCard;
    face.used = 0;
    face.blocked = 0;
    // The ids are what OnCardPressed later uses to find the card. The mode button sits in the same
    // grid and is found the same way, so its kModeCellId has to stay different from these.
    for (uint32_t id = 0; id < 7; ++id) {
      face.itemId = id;
      // Each cell's first view at random: a bench, not a match, so the C library's generator.
      face.view = std::rand() % 2;
      face.tapCallback = IdAction::Make(&Self::OnCardPressed, this, id);
      grid->CreateItem(&face);
    }
    AppendCell(grid, kChangeCard);
    AppendCell(grid, kCloseCard);
  }

  // The graphic sits in the lower right corner: on a height of 1000 it is 200 on a side and 50
  // away from both screen edges.
  Keep(Relative("TestMeshBottom", "BOTTOM", h[0], h[1], 0.05f, kVertical));
  Keep(Relative("TestMeshTop", "TestMeshBottom", h[0], h[1], 0.2f, kVertical));
  // Measured in heights, so the area is square.
  Keep(Relative("TestMeshRight", "RIGHT", h[0], h[1], -0.05f, kHorizontal));
  Keep(Relative("TestMeshLeft", "TestMeshRight", h[0], h[1], -0.2f, kHorizontal));
  // The record takes a pointer to the ids; a static array keeps that pointer valid however long it
  // is held.
  static const int32_t kMesh[] = {kLoadingMesh};
  ScreenControlStruct_StaticGraphic graphic;
  // OnTestGraphicPressed finds the graphic by this name, so the two strings have to stay the same.
  graphic.name = "TestButtonData";
  graphic.screenIndex = kRootIndex;
  graphic.topEdge = "TestMeshTop";
  graphic.bottomEdge = "TestMeshBottom";
  graphic.leftEdge = "TestMeshLeft";
  graphic.rightEdge = "TestMeshRight";
  graphic.graphicIds = kMesh;
  graphic.graphicCount = 1;
  graphic.colourSet = 9;
  graphic.sceneBin = 31;
  graphic.callback = Action::Make(&Self::OnTestGraphicPressed, this);
  AddControl(&graphic);

  ScreenControlStruct_MultiLineText markup;
  markup.screenIndex = m_MultiPanel;
  markup.topEdge = "temp_6_Top";
  markup.bottomEdge = "temp_6_BottomText";
  markup.leftEdge = "temp_6_Left";
  markup.rightEdge = "temp_6_Right";
  markup.textSizeEdge = "MediumFont";
  markup.text = kMarkupSample;
  markup.lookUp = 0;
  AddControl(&markup);

  ScreenControlStruct_StaticText close;
  close.name = "TextMultiText";
  close.screenIndex = m_MultiPanel;
  close.topEdge = "temp_6_TopButton";
  close.bottomEdge = "temp_6_Bottom";
  close.leftEdge = "temp_6_Left";
  close.rightEdge = "temp_6_Right";
  close.textSizeEdge = "MediumFont";
  close.text = "Close";
  close.lookUp = 0;
  close.sceneBin = 28;
  close.callback = IndexAction::Make(&Self::HideTestPanel, this, m_MultiPanel);
  AddControl(&close);
}

// Makes a new callback for a button. Panel indices are read at this call, so a panel's member has
// to be set before a button for it is appended. There is no default case, which lets a compiler
// that warns about unhandled enumerators point out a new cell; kCellCount itself yields an empty
// pointer.
ZelPtr<FrontEndCallback> PlayScreen::Press(Cell cell) {
  switch (cell) {
    case kOpenRight: return IndexAction::Make(&Self::ShowTestPanel, this, m_RightPanel);
    case kCloseRight: return IndexAction::Make(&Self::HideTestPanel, this, m_RightPanel);
    case kOpenLeft: return IndexAction::Make(&Self::ShowTestPanel, this, m_LeftPanel);
    case kCloseLeft: return IndexAction::Make(&Self::HideTestPanel, this, m_LeftPanel);
    case kOpenImp: return IndexAction::Make(&Self::ShowTestPanel, this, m_MiddlePanel);
    case kOpenTeam: return Action::Make(&Self::OpenTeamPanel, this);
    case kOpenCard: return IndexAction::Make(&Self::ShowTestPanel, this, m_CardPanel);
    case kCloseCard: return IndexAction::Make(&Self::HideTestPanel, this, m_CardPanel);
    // The button's own item id is passed along, so that the handler can find the button and change
    // its label.
    case kChangeCard: return IdAction::Make(&Self::OnChangeCardMode, this, kModeCellId);
    case kCloseImp: return IndexAction::Make(&Self::HideTestPanel, this, m_MiddlePanel);
    case kToggleEdges: return Action::Make(&Self::ToggleEdges, this);
    case kToggleInput: return Action::Make(&Self::ToggleInputLines, this);
    case kToggleAreas: return Action::Make(&Self::ToggleControlAreas, this);
    case kOpenOptions: return IndexAction::Make(&Self::ShowTestPanel, this, m_OptionsPanel);
    case kOpenMulti: return IndexAction::Make(&Self::ShowTestPanel, this, m_MultiPanel);
    case kCloseOptions: return IndexAction::Make(&Self::HideTestPanel, this, m_OptionsPanel);
    case kSetAspect15: return Action::Make(&Self::SetAspect15Layout, this);
    case kSetAspect1775: return Action::Make(&Self::SetAspect1775Layout, this);
    case kSetAspect1333: return Action::Make(&Self::SetAspect1333Layout, this);
    case kGiveCoins: return Action::Make(&Self::GiveCoins, this);
    case kFontPage: return Action::Make(&Self::ToggleFontPage, this);
    case kCellCount: break;
  }
  return {};
}

// Adds one button from the table to the grid, with text in place of the table's label when it is
// given. A null grid adds nothing, and neither does a value from kCellCount upwards, which would
// index past the table.
void PlayScreen::AppendCell(GridList* grid, Cell cell, const char* text) {
  if (!grid || cell >= kCellCount) return;
  GridItemStruct_Text record;
  record.name = kCells[cell].name;
  record.text = text ? text : kCells[cell].text;
  record.lookUp = 0;
  // The one button here whose label changes later, so it needs an id by which it can be found.
  if (cell == kChangeCard) record.itemId = kModeCellId;
  record.tapCallback = Press(cell);
  // Held for 2000 ms, "Open Important Panel" hides "RightPanel".
  if (cell == kOpenImp) record.holdCallback = IndexAction::Make(&Self::HideTestPanel, this, m_RightPanel);
  grid->CreateItem(&record);
}

void PlayScreen::CleanUp() {
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->HideStars();
  // The base class cleans up first, so that the edges in m_Edges are still held while it does.
  BaseScreen::CleanUp();
  m_TestSlider = nullptr;
  m_Edges.clear();
}

// ---- The controls ------------------------------------------------------------------------------

void PlayScreen::ShowTestPanel(int32_t index) { ShowPanel(index, false); }

void PlayScreen::HideTestPanel(int32_t index) { HidePanel(index); }

// Unlike the six test panels, this one is built anew at each press, and its index is used once and
// not stored.
void PlayScreen::OpenTeamPanel() {
  PanelStruct_TeamSelection record;
  record.name = "TeamSelection";
  record.modal = 1;
  record.closeButton = 1;
  // Teams of the game's list and the others, the gravestone cell, no default teams.
  record.optionBits = 387;
  record.title = "Select Team";
  record.titleIsKey = 0;
  record.chosenIndex = nullptr;
  const int32_t index = AddPanelToScreen<Q7_TeamSelectionPanel>(record);
  ShowPanel(index, false);
}

// Puts the four edges back to the real display, with the origin in the centre and an inset of 1. A
// display of 1280 by 720 gives LEFT -639, RIGHT 639, BOTTOM -359 and TOP 359.
void PlayScreen::ResetScreenEdges() {
  const float hh = GetHalfDisplayHeight(), hw = GetHalfDisplayWidth();
  SetNamedEdge("BOTTOM", 1.0f - hh);
  SetNamedEdge("TOP", hh - 1.0f);
  SetNamedEdge("LEFT", 1.0f - hw);
  SetNamedEdge("RIGHT", hw - 1.0f);
}

// Narrows the area between the screen edges to a wanted width over height by moving a single edge.
// It starts from the reset edges each time, so that repeated presses do not add up.
void PlayScreen::SimulateAspectRatio(float current, float wanted) {
  const float width = GetDisplayWidth(), height = GetDisplayHeight();
  if (!(height > 0.0f)) return;
  ResetScreenEdges();
  // A wider shape gives up height: 960 by 720 with 1.5 wanted needs a height of 640, so BOTTOM
  // rises by 80 from -359 to -279. A narrower one gives up width: 1280 by 720 with 1.5 needs 1080,
  // so RIGHT moves by 200 from 639 to 439. Equal ratios take the second branch and move nothing.
  if (wanted > current)
    SetNamedEdge("BOTTOM", height - width / wanted + (1.0f - GetHalfDisplayHeight()));
  else
    SetNamedEdge("RIGHT", (GetHalfDisplayWidth() - 1.0f) - (width - height * wanted));
}

namespace {
void Simulate(float wanted) {
  const float height = GetDisplayHeight();
  // Protects the division below; written as a negated test, it turns away a NaN as well as zero.
  if (!(height > 0.0f)) return;
  PlayScreen::SimulateAspectRatio(GetDisplayWidth() / height, wanted);
}
}  // namespace

void PlayScreen::SetAspect15Layout() { Simulate(kAspect15); }
void PlayScreen::SetAspect1775Layout() { Simulate(kAspect1775); }
void PlayScreen::SetAspect1333Layout() { Simulate(kAspect1333); }

// Runs on each change of the text and marks the entry valid unless the text is exactly
// kRefusedText, upper and lower case included. An empty or partly matching text is judged by the
// same comparison.
void PlayScreen::OnCheckText(Q7_TextEntry* entry) {
  if (!entry) return;
  // The entry is masked like a password: its text is never printed, only its length.
  const XString& text = entry->GetText();
  ZelLogDebugLine("Check this text (%u characters)\n", static_cast<unsigned>(text.GetLength()));
  const bool refused = std::strcmp(text.c_str(), kRefusedText) == 0;
  entry->SetValid(!refused);
  ZelLogDebugLine("%s", refused ? "FAILED" : "PASSED");
}

// Only logs that editing is done; the text is not stored or passed on.
void PlayScreen::OnTextEntered(Q7_TextEntry* entry) {
  if (!entry) return;
  ZelLogDebugLine("Text has been entered (%u characters)\n", static_cast<unsigned>(entry->GetText().GetLength()));
}

namespace {
// One press of an icon-text test control: its arrangement counter on by one (mod count) and its
// selected flag flipped, then both shown on the control when it exists.
template <class Control>
void StepArrangement(uint32_t& counter, bool& selected, uint32_t count, Control* control) {
  // With a count of 7 the counter runs from 0 to 6 and starts again. As 7 is odd, each placement
  // comes up both selected and unselected within 14 presses; with the cell's count of 6, a
  // placement meets the same selected state every time. Both values move on even when there is no
  // control to show them.
  counter = (counter + 1) % count;
  selected = !selected;
  if (!control) return;
  control->SetIconPlacement(static_cast<int32_t>(counter));
  control->SetSelected(selected);
}
}  // namespace

// The counter lives in the static state, so in a reopened screen the first press goes on from the
// last placement and not from the one the new button starts with.
void PlayScreen::OnIconTextButton() {
  TestState& s = State();
  StepArrangement(s.buttonArrangement, s.buttonSelected, 7, m_IconTextButton.Get());
}

void PlayScreen::OnIconTextCell() {
  TestState& s = State();
  StepArrangement(s.cellArrangement, s.cellSelected, 6, m_IconTextCell.Get());
}

// Both flags are globals and keep their values when the screen closes. Each is flipped by itself,
// so if they differ before the press they still differ after it.
void PlayScreen::ToggleEdges() {
  // The edge view and the edge dragging are two flags, switched together here.
  g_ShowScreenEdges = !g_ShowScreenEdges;
  g_DragScreenEdges = !g_DragScreenEdges;
}

void PlayScreen::ToggleInputLines() { State().inputLines = !State().inputLines; }

void PlayScreen::ToggleControlAreas() { State().controlAreas = !State().controlAreas; }

void PlayScreen::GiveCoins() {
  if (CommonGameData* data = CommonGameData::GetInstance()) data->AddCoins(50);
}

void PlayScreen::ToggleFontPage() {
  if (FontManager* fonts = FontManager::GetInstance()) fonts->TogglePagePreview();
}

// Taking the state from 1 swaps 0 and 1; the cell is built with state 0, so the first press gives
// 1. Without the grid or the cell nothing happens.
void PlayScreen::OnToggleCell() {
  GridList* grid = m_LeftGrid.Get();
  if (auto* toggle = grid ? Q7_ToggleGridItem::Cast(grid->FindItemById(kToggleCellId)) : nullptr)
    toggle->SetState(1 - toggle->GetState());
}

// Moves to the next mode, going back to 0 after the last, and shows its label on the button. The
// mode changes even if the button is not found, as OnCardPressed reads only m_CardMode.
void PlayScreen::OnChangeCardMode(uint32_t id) {
  m_CardMode = (m_CardMode + 1) % static_cast<int32_t>(kCardModes);
  GridList* grid = m_CardGrid.Get();
  if (auto* cell = grid ? TextButtonGridItem::Cast(grid->FindItemById(id)) : nullptr)
    cell->SetText(kModeLabels[m_CardMode]);
}

// Applies the current mode to the pressed card. The callback carries only the card's id, and the
// mode is read at the press, so changing the mode needs no new callbacks on the cards.
void PlayScreen::OnCardPressed(uint32_t id) {
  GridList* grid = m_CardGrid.Get();
  BaseGridItem* item = grid ? grid->FindItemById(id) : nullptr;
  Q7_CardGridItem* card = item ? Q7_CardGridItem::Cast(item) : nullptr;
  if (!card || m_CardMode < 0 || m_CardMode >= static_cast<int32_t>(kCardModes)) return;
  switch (m_CardMode) {
    // Decided by the blend's target and not by its present value, so a press while the card is
    // still turning sends it back the other way.
    case 0: card->Face().SetView(card->GetBlendTarget() == 0.0f ? 1 : 0, 400); break;
    case 1: card->Face().SetUsed(!card->IsUsed()); break;
    case 2:
      if (card->HasFlag(BaseWindow::kFlagDisabled, true))
        card->Enable();
      else
        card->Disable();
      break;
    case 3: card->Face().SetBlocked(!card->IsBlocked()); break;
    // Reached by mode 4, whose label is "[Did something]"; a mode added without a case of its own
    // would also shake the card.
    default: card->Face().StartShake(500, 0); break;
  }
}

// The graphic is not held in a member but searched for by name under the root window at each
// press.
void PlayScreen::OnTestGraphicPressed() {
  BaseWindow* root = GetRootWindow();
  auto* graphic = root ? Q7_StaticGraphic::Cast(root->FindChild("TestButtonData")) : nullptr;
  if (!graphic) return;
  TestState& s = State();
  // Runs from 0 to 15 and then starts again. The return above comes first, so the alignment
  // advances only when there is a graphic to show it.
  s.graphicAlignment = (s.graphicAlignment + 1) % 16;
  graphic->SetAlignment(s.graphicAlignment);
}

#endif
