/*
 * Shows a panel on which the user picks a friend: a grid of first letters filters a grid of names.
 * BuildControls lays out both grids and their sliders, then BuildLetterIndex groups the facade's
 * friends by letter and shows the first group. A press on a letter refills the names, and a press
 * on a name stores that friend in the facade as the invitee. Going back clears the invitee
 * instead, and both ways end in Conclude. The panel owns its edges and its back handler, and
 * CleanUp gives them up.
 */
#include "VunksVUD/Screens/Q7_FacebookFriendSelectionPanel.h"

#include <cmath>
#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(Q7_FacebookFriendSelectionPanel, "Q7_FacebookFriendSelectionPanel",
                 CLSID_Q7_FacebookFriendSelectionPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_FacebookFriendSelectionPanel::s_Class(&s_Q7_FacebookFriendSelectionPanel_Record,
                                                      BasePanel::StaticClass(),
                                                      &ZelFactory<Q7_FacebookFriendSelectionPanel>);

namespace {

using Self = Q7_FacebookFriendSelectionPanel;
using TeamEditor::Relative;

constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
constexpr const char* kMargin = "MarginHeight";
constexpr const char* kCellFont = "MediumFont";
constexpr uint16_t kReplacementCharacter = 0xFFFD;

// Shared by all panels: while it is set, Facade returns null, so a panel built then has empty
// grids.
bool g_FacadeAbsent = false;

// The type tag and the actual class must both fit, as the tag alone does not prove which class the
// record has.
bool IsFriendSelectionRecord(const BasePanelStruct& record) {
  return record.IsOfType(kPanel_FacebookFriendSelection) &&
         dynamic_cast<const PanelStruct_FacebookFriendSelection*>(&record) != nullptr;
}

// A text cell of a grid: its name from the format and number, the text shown as it stands.
void AppendTextCell(GridList& grid, const char* format, uint32_t number, uint32_t id, const XString& text,
                    ZelPtr<FrontEndCallback> press) {
  // Room for the longest name: "Letter" with a ten-digit number takes 16 characters and the
  // terminator. The cell holds only a pointer to this buffer, so it must live until CreateItem
  // returns.
  char name[24];
  std::snprintf(name, sizeof name, format, number);
  GridItemStruct_Text cell;
  cell.name = name;
  cell.itemId = id;
  cell.textSizeEdge = kCellFont;
  cell.text = text.c_str();
  cell.lookUp = 0;
  cell.tapCallback = std::move(press);
  grid.CreateItem(&cell, GridList::kAppend);
}

}  // namespace

Q7_FacebookFriendSelectionPanel::Q7_FacebookFriendSelectionPanel() = default;
Q7_FacebookFriendSelectionPanel::~Q7_FacebookFriendSelectionPanel() = default;

VunksOSXFacebookWrapper* Q7_FacebookFriendSelectionPanel::Facade() {
  return g_FacadeAbsent ? nullptr : VunksOSXFacebookWrapper::GetInstance();
}

void Q7_FacebookFriendSelectionPanel::SetFacadeAbsentForTests(bool absent) { g_FacadeAbsent = absent; }

// Creates nothing unless the record has the right type and a parent. Setup checks the record
// again, and more strictly.
ZelPtr<Q7_FacebookFriendSelectionPanel> Q7_FacebookFriendSelectionPanel::Create(BasePanelStruct* record) {
  if (!record || !record->IsOfType(kPanel_FacebookFriendSelection) || !record->parent) return {};
  // Shown, the panel spans 15-85 % of the width and 12.5-87.5 % of the height; at multiplier 0
  // its right edge lies on "LEFT", the whole panel left of the screen.
  std::vector<EdgeId> edges;
  edges.push_back(Relative(kRightEdge, "LEFT", "LEFT", "RIGHT", 0.85f, kH, 0.0f));
  // The left edge hangs on the right one, so moving the right edge carries the panel along at a
  // constant width. On a screen 1000 wide they rest at 150 and 850.
  edges.push_back(Relative(kLeftEdge, kRightEdge, "LEFT", "RIGHT", -0.7f, kH));
  // Vertical offsets count upwards, so a negative factor lies below its base.
  edges.push_back(Relative(kTopEdge, "TOP", "TOP", "BOTTOM", -0.125f, kV));
  edges.push_back(Relative(kBottomEdge, "BOTTOM", "TOP", "BOTTOM", 0.125f, kV));
  record->SetSides(kTopEdge, kBottomEdge, kLeftEdge, kRightEdge, kRightEdge);
  record->boxStyle = 1;
  ZelPtr<Self> panel =
      BasePanel::Create<Self>(CLSID_Q7_FacebookFriendSelectionPanel, kPanel_FacebookFriendSelection, *record);
  // The panel takes over the edges. If none was created, they go with the local vector.
  if (panel) panel->m_Edges = std::move(edges);
  return panel;
}

// Does nothing without a front end or a current screen, and shows the panel only if the screen
// gave it an index.
void Q7_FacebookFriendSelectionPanel::OpenOnCurrentScreen() {
  FrontendMan* frontEnd = FrontendMan::GetInstance();
  BaseScreen* screen = frontEnd ? frontEnd->GetCurrentScreen() : nullptr;
  if (!screen) return;
  PanelStruct_FacebookFriendSelection record;
  record.name = kPanelName;
  record.modal = 1;
  record.removeWhenHidden = 1;
  const int32_t index = screen->AddPanelToScreen<Q7_FacebookFriendSelectionPanel>(record);
  if (index != kScreenIndex_None) screen->ShowPanel(index);
}

ZelResult Q7_FacebookFriendSelectionPanel::Setup(const BasePanelStruct& record) {
  if (!IsFriendSelectionRecord(record)) return ZEL_E_FAIL;
  return BasePanel::Setup(record);
}

void Q7_FacebookFriendSelectionPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  BuildControls(*screen);
  // Navigation names both grids, so it is set up only when both were made.
  if (m_NameGrid && m_LetterGrid) SetupNavigation();
}

void Q7_FacebookFriendSelectionPanel::BuildControls(BaseScreen& screen) {
  // The controls refer to the edges by name, so the panel holds on to them until CleanUp.
  auto keep = [this](EdgeId id) { m_Edges.push_back(std::move(id)); };
  const char *T = kTopEdge, *B = kBottomEdge, *L = kLeftEdge, *R = kRightEdge;
  // From left to right: margin, names, their slider (0.07 w), margin, letters (0.2 w), their
  // slider (0.07 w), margin; the title across the top, 0.15 h high. M is a distance.
  keep(Relative("SelFcbkFrndTitleLeft", L, kMargin, nullptr, 1.0f, kH));
  keep(Relative("SelFcbkFrndTitleRight", R, kMargin, nullptr, -1.0f, kH));
  // For a panel 750 high and a margin of 10, measured from its top, the title runs from 10 to
  // 122.5 and the grids from 132.5 to 740.
  keep(Relative("SelFcbkFrndTitleTop", T, kMargin, nullptr, -1.0f, kV));
  keep(Relative("SelFcbkFrndTitleHeight", "SelFcbkFrndTitleTop", T, B, -0.15f, kV));
  keep(Relative("SelFcbkFrndGridTop", "SelFcbkFrndTitleHeight", kMargin, nullptr, -1.0f, kV));
  // Both grids and both sliders refer to this edge by exactly this spelling.
  keep(Relative("SelFcbkFrndrGridBottom", B, kMargin, nullptr, 1.0f, kV));
  // The columns are placed from the right and the names get what remains. For a panel 700 wide and
  // a margin of 10, the letters' slider ends at 690, the letters span 501 to 641, the names'
  // slider ends at 491 and the names span 10 to 442.
  keep(Relative("SelFcbkFrndLetterSliderRight", R, kMargin, nullptr, -1.0f, kH));
  keep(Relative("SelFcbkFrndLetterRight", "SelFcbkFrndLetterSliderRight", L, R, -0.07f, kH));
  keep(Relative("SelFcbkFrndLetterLeft", "SelFcbkFrndLetterRight", L, R, -0.2f, kH));
  keep(Relative("SelFcbkFrndNameSliderRight", "SelFcbkFrndLetterLeft", kMargin, nullptr, -1.0f, kH));
  keep(Relative("SelFcbkFrndNameRight", "SelFcbkFrndNameSliderRight", L, R, -0.07f, kH));
  keep(Relative("SelFcbkFrndNameLeft", L, kMargin, nullptr, 1.0f, kH));

  // The cells' gaps: one margin in display points, on both axes from the display's height.
  const float displayHeight = GetDisplayHeight();
  // Only the size of the margin counts here, not the direction its sign gives.
  const float margin = std::fabs(ScreenEdgeManager::FindEdgePosition(kMargin));
  const float width = TeamEditor::Distance("RIGHT", "LEFT"), height = TeamEditor::Distance("TOP", "BOTTOM");
  // A screen without extent gives a gap of 0 and not a division by zero. With a display height of
  // 800, a margin of 0.03, a width of 1.5 and a height of 1, the gaps are 16 and 24.
  const float horizontalGap = width > 0 ? displayHeight * margin / width : 0.0f;
  const float verticalGap = height > 0 ? displayHeight * margin / height : 0.0f;

  // The panel's name starts the names of the title, the back button and the grids. SetupNavigation
  // puts the grids' names together again, so the endings must agree.
  const std::string p = GetName().c_str();
  const int32_t index = GetScreenIndex();

  // Kept in a variable because the record stores just the pointer, and a temporary string would be
  // gone before AddControl reads it.
  const std::string titleName = p + "Title";
  ScreenControlStruct_StaticText title;
  title.name = titleName.c_str();
  title.screenIndex = index;
  title.topEdge = "SelFcbkFrndTitleTop";
  title.bottomEdge = "SelFcbkFrndTitleHeight";
  title.leftEdge = "SelFcbkFrndTitleLeft";
  title.rightEdge = "SelFcbkFrndTitleRight";
  title.textSizeEdge = "SmallFont";
  title.text = kTitleKey;
  title.lookUp = 1;
  title.boxStyle = 0;
  title.colourSet = kTitleColourSet;
  screen.AddControl(&title);

  // A member, since SetupNavigation needs the name after this method has returned.
  m_BackName = XString((p + "Back").c_str());
  static const int32_t kBackFrames[] = {kBackGraphic};
  ScreenControlStruct_StaticGraphic back;
  back.name = m_BackName.c_str();
  back.screenIndex = index;
  // The back button sits in the button guides and not between the panel's own edges.
  back.topEdge = "BottomButtonGuideTop";
  back.bottomEdge = "BottomButtonGuideBottom";
  back.leftEdge = "LeftButtonGuideLeft";
  back.rightEdge = "LeftButtonGuideRight";
  back.graphicIds = kBackFrames;
  back.graphicCount = 1;
  back.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnBack, this);
  screen.AddControl(&back);

  auto grid = [&](const std::string& name, const char* left, const char* right, float cellHeight) {
    ScreenControlStruct_GridBox g;
    g.name = name.c_str();
    g.screenIndex = index;
    g.topEdge = "SelFcbkFrndGridTop";
    g.bottomEdge = "SelFcbkFrndrGridBottom";
    g.leftEdge = left;
    g.rightEdge = right;
    g.columns = 1.0f;
    g.sizingMode = 2;
    g.rowsOrAspect = cellHeight;
    g.horizontalSpacing = horizontalGap;
    g.verticalSpacing = verticalGap;
    g.scrollDirection = 1;
    g.boxStyle = 0;
    // The pointer AddControl returns lasts until the end of this statement, so the grid is held
    // without a break. A control that is no grid gives null, which is tested below.
    return ZelPtr<GridList>(GridList::Cast(screen.AddControl(&g).Get()));
  };
  m_NameGrid = grid(p + "NameGrid", "SelFcbkFrndNameLeft", "SelFcbkFrndNameRight", kNameCellHeight);
  m_LetterGrid = grid(p + "LetterGrid", "SelFcbkFrndLetterLeft", "SelFcbkFrndLetterRight", kLetterCellHeight);
  // Without both grids there is nothing to scroll or to fill.
  if (!m_NameGrid || !m_LetterGrid) return;

  auto slider = [&](const char* name, const char* left, const char* right, GridList& list) {
    ScreenControlStruct_SliderControl s;
    s.name = name;
    s.screenIndex = index;
    s.topEdge = "SelFcbkFrndGridTop";
    s.bottomEdge = "SelFcbkFrndrGridBottom";
    s.leftEdge = left;
    s.rightEdge = right;
    s.referenceEdge = left;
    const ZelPtr<BaseWindow> made = screen.AddControl(&s);
    // A slider that could not be made just leaves its list without a bar.
    if (BaseSliderControl* bar = BaseSliderControl::Cast(made.Get())) list.Connect(bar, true);
  };
  slider(kNameSlider, "SelFcbkFrndNameRight", "SelFcbkFrndNameSliderRight", *m_NameGrid);
  slider(kLetterSlider, "SelFcbkFrndLetterRight", "SelFcbkFrndLetterSliderRight", *m_LetterGrid);

  // Comes last because it fills both grids.
  BuildLetterIndex();
}

// Gives the text for a letter's cell: 0x41 gives "A", while 0xD83D and 0x1F600 both give the
// replacement character. Without the upper limit 0x10041 would be cut to 16 bits and pass for "A".
XString Q7_FacebookFriendSelectionPanel::LetterText(uint32_t letter) {
  // A surrogate alone is no character: it would be written as bytes no UTF-8 reader accepts.
  const bool surrogate = letter >= 0xD800 && letter <= 0xDFFF;
  const uint16_t shown = surrogate || letter > 0xFFFF ? kReplacementCharacter : static_cast<uint16_t>(letter);
  // A 16-bit character takes at most three bytes in UTF-8, which leaves one for the terminator.
  char bytes[4];
  Utf8Encode(shown, nullptr, bytes);
  return TextMan::EscapeMarkup(bytes);
}

void Q7_FacebookFriendSelectionPanel::BuildLetterIndex() {
  const VunksOSXFacebookWrapper* facade = Facade();
  if (!facade || !m_LetterGrid) return;
  // The facade's list is sorted by first letter, then by name: the letters come in ascending
  // order and each letter's friends in the list's.
  for (const FacebookFriendInfo& f : facade->GetFriends()) {
    const uint32_t letter = f.firstCharacter;
    // Only the first friend with a letter adds a cell. Al, Ann and Bob make two cells, with two
    // friends under 65 and one under 66. The key is the letter itself and not its shown text, so
    // two letters that both show the replacement character stay apart.
    auto [at, added] = m_FriendsByLetter.try_emplace(letter);
    if (added)
      AppendTextCell(*m_LetterGrid, "Letter%u", letter, letter, LetterText(letter),
                     GenericCallback::OneParam<Self, uint32_t>::Make(&Self::ShowNamesForLetter, this, letter));
    at->second.push_back(FriendInfo{f.name, f.id});
  }
  // Opens with the first group so that names are there before any press. Without friends both
  // grids stay empty.
  if (!m_FriendsByLetter.empty()) ShowNamesForLetter(m_FriendsByLetter.begin()->first);
}

void Q7_FacebookFriendSelectionPanel::ShowNamesForLetter(uint32_t letter) {
  const auto at = m_FriendsByLetter.find(letter);
  // Tested before the grid is emptied, so an unknown letter leaves the shown names in place.
  if (at == m_FriendsByLetter.end() || !m_NameGrid) return;
  m_NameGrid->RemoveAllItems();
  const std::vector<FriendInfo>& friends = at->second;
  // The index counts within the letter's group, not in the facade's list: the second friend under
  // B is picked as 66 and 1. Cell names start again at "Name0" each time, which is why the old
  // cells go first.
  for (uint32_t i = 0; i < friends.size(); ++i)
    AppendTextCell(*m_NameGrid, "Name%u", i, i, TextMan::EscapeMarkup(friends[i].friendName.c_str()),
                   GenericCallback::TwoParam<Self, uint32_t, uint32_t>::Make(&Self::OnFriendPicked, this, letter, i));
}

void Q7_FacebookFriendSelectionPanel::OnFriendPicked(uint32_t letter, uint32_t index) {
  VunksOSXFacebookWrapper* facade = Facade();
  const auto at = m_FriendsByLetter.find(letter);
  // The callback carries plain numbers, so both are checked against the index before use.
  if (facade && at != m_FriendsByLetter.end() && index < at->second.size())
    facade->SetInvitee(at->second[index].friendName, at->second[index].friendId);
  Conclude(true);
}

// Reached from the back button on screen and from the handler set in OnShowing. Clearing makes
// sure that an invitee from an earlier pick does not outlast a cancelled one.
void Q7_FacebookFriendSelectionPanel::OnBack() {
  if (VunksOSXFacebookWrapper* facade = Facade()) facade->ClearInvitee();
  Conclude(false);
}

void Q7_FacebookFriendSelectionPanel::Conclude(bool picked) { TeamEditor::Conclude(*this, m_Back, picked); }

// The handler is set when the panel is shown and not when it is built; CleanUp removes it.
void Q7_FacebookFriendSelectionPanel::OnShowing() {
  m_Back.Replace(GenericCallback::ZeroParam<Self>::Make(&Self::OnBack, this));
}

void Q7_FacebookFriendSelectionPanel::SetupNavigation() {
  const std::string p = GetName().c_str();
  const std::string names = p + "NameGrid", letters = p + "LetterGrid";
  const char* back = m_BackName.c_str();
  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(names.c_str());
  nav.AddEntry(letters.c_str());
  nav.AddEntry(back);
  nav.SetLinks(names.c_str(), "DR", back, letters.c_str());
  nav.SetLinks(letters.c_str(), "DL", back, names.c_str());
  // Up from the back button leads to the letters, although down from either grid leads to it.
  nav.SetLinks(back, "U", letters.c_str());
  // The letters are selected first because they decide which names are shown.
  nav.SetSelected(letters.c_str());
}

void Q7_FacebookFriendSelectionPanel::CleanUp() {
  // A back handler left behind would call a panel that is gone.
  m_Back.Remove();
  m_NameGrid.Reset();
  m_LetterGrid.Reset();
  BasePanel::CleanUp();
  m_FriendsByLetter.clear();
  // The edges go after the base's own clean-up, since the controls were laid out on them.
  m_Edges.clear();
}
