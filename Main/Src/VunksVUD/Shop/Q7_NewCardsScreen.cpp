/*
 * Deals out the cards of an opened pack one by one in a grid, then lets the player look at them
 * and leave. ScreenStackPush stores the pack and cards in an Entry, whose Prepare hands them to
 * the screen; this must happen before Initialize, which makes one blank cell per awarded card.
 * LogicUpdate uncovers the cells on a timer or at once on a skip. m_Revealed is both the number of
 * cards shown and the id of the next cell, and until it reaches the size of m_Awarded the cards'
 * callbacks and the back button stay off.
 */
#include "VunksVUD/Shop/Q7_NewCardsScreen.h"

#include <cmath>
#include <cstdio>

#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/CardDetailPanel.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

ZEL_CLASS_RECORD(Q7_NewCardsScreen, "Q7_NewCardsScreen", CLSID_Q7_NewCardsScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_NewCardsScreen::s_Class(&s_Q7_NewCardsScreen_Record, Q7_GenericShopScreen::StaticClass(),
                                        &ZelFactory<Q7_NewCardsScreen>);

namespace {
using Self = Q7_NewCardsScreen;
using Edges = ScreenEdgeManager;
constexpr uint32_t kButtonIconColourSet = 10;
}  // namespace

// The entry keeps its own copies of the lists, so the caller's vectors need not outlive the push.
Q7_NewCardsScreen::Entry::Entry(uint32_t pack, std::vector<ePlayingCard> cards, std::vector<uint32_t> counts)
    : ScreenStack(kName, CLSID_Q7_NewCardsScreen), m_Pack(pack), m_Cards(std::move(cards)), m_Counts(std::move(counts)) {}

void Q7_NewCardsScreen::Entry::Prepare(BaseScreen* screen) {
  auto* cards = dynamic_cast<Q7_NewCardsScreen*>(screen);
  // A screen of another class is left untouched.
  if (!cards) return;
  cards->SetPack(m_Pack);
  cards->SetAwardedCards(m_Cards, m_Counts);
}

Q7_NewCardsScreen::Q7_NewCardsScreen() = default;

Q7_NewCardsScreen::~Q7_NewCardsScreen() {
  m_Grid.Reset();
  m_PackName.Reset();
  m_Box.Reset();
}

void Q7_NewCardsScreen::ScreenStackPush(uint32_t pack, const std::vector<ePlayingCard>& cards,
                                        const std::vector<uint32_t>& counts) {
  FrontendMan* man = FrontendMan::GetInstance();
  // Checked before the entry is made, so nothing is allocated when there is no front end to take
  // it.
  if (!man) return;
  man->PushScreenStack(new Entry(pack, cards, counts));
  man->ShowTopScreen();
}

void Q7_NewCardsScreen::SetAwardedCards(const std::vector<ePlayingCard>& cards, const std::vector<uint32_t>& counts) {
  m_Awarded.clear();
  // One pass per rarity puts the cards in rising order, so the best are revealed last; within a
  // rarity the given order holds. A gold card with count 1 followed by a bronze one with count 2
  // becomes bronze, bronze, gold. If the lists differ in length, the surplus of the longer is
  // ignored.
  for (int32_t rarity = kCardBronze; rarity <= kCardGold; ++rarity)
    for (size_t j = 0; j < cards.size() && j < counts.size(); ++j) {
      const int32_t card = cards[j];
      // The range test must stand before the table lookup, which an id outside the table would
      // overrun.
      if (card < 0 || card >= static_cast<int32_t>(kNumCardIds) || PlayingCardTable[card].rarity != rarity) continue;
      // Repeats the card by its count, so every copy gets a cell of its own; a count of 0 adds
      // nothing.
      m_Awarded.insert(m_Awarded.end(), counts[j], cards[j]);
    }
  std::printf("\nAwarded Cards:\n");
  for (const ePlayingCard card : m_Awarded)
    std::printf("Card = %s - Rating = %d\n", PlayingCardTable[card].name, PlayingCardTable[card].rarity);
  std::printf("\n");
  std::fflush(stdout);
}

void Q7_NewCardsScreen::Initialize() {
  Q7_GenericShopScreen::Initialize();
  // Zero in m_NextReveal means that the timer has not started; LogicUpdate sets it on its first
  // pass.
  m_Revealed = 0;
  m_NextReveal = 0;
  CreateControls();
  CreateDetailPanel();
  // Needs the cells made by CreateControls. Taps stay off until the last card is up.
  SetCardCallbacks(false);
  DisableBackButton();
}

void Q7_NewCardsScreen::CreateControls() {
  ScreenControlStruct_Box box;
  m_Box = AddPageBox("Box", box);

  const char *top = box.topEdge, *bottom = box.bottomEdge, *left = box.leftEdge, *right = box.rightEdge;
  // Vertical edges measure the box's height, horizontal ones its width.
  const auto vertical = [&](const char* name, const char* base, float fraction) {
    KeepBoxEdge(m_Edges, box, kEdgeAxis_Vertical, name, base, fraction);
  };
  const auto horizontal = [&](const char* name, const char* base, float fraction) {
    KeepBoxEdge(m_Edges, box, kEdgeAxis_Horizontal, name, base, fraction);
  };
  // Later edges build on earlier ones, so the order matters. The name starts 4% of the box's
  // height below the top and is 14% high, which puts its bottom at 18%.
  vertical("PackName_Top", top, -0.04f);
  vertical("PackName_Bottom", "PackName_Top", -0.14f);
  horizontal("PackName_Left", left, 0.05f);
  horizontal("PackName_Right", right, -0.05f);

  const CardPackParserMan* packs = CardPackParserMan::GetInstance();
  // Held in a local because the title record points into its characters; it must live until the
  // control has been added. Without the pack parser the name is empty.
  const XString name = packs ? packs->GetPackName(m_Pack) : XString();
  ScreenControlStruct_StaticText title;
  title.name = "PackName";
  title.screenIndex = kRootIndex;
  title.topEdge = "PackName_Top";
  title.bottomEdge = "PackName_Bottom";
  title.leftEdge = "PackName_Left";
  title.rightEdge = "PackName_Right";
  title.text = name.c_str();
  title.lookUp = 1;
  title.textSizeEdge = "LargeFont";
  title.justification = 0;
  title.colourSet = 2;
  title.sceneBin = 29;
  m_PackName = AddControl(&title);

  horizontal("GridList_Left", left, 0.15f);
  horizontal("GridList_Right", right, -0.15f);
  // The grid runs from 15% to 80% of the box's width and the slider takes the next 5%, up to
  // GridList_Right at 85%.
  horizontal("GridList_Middle", "GridList_Right", -0.05f);
  vertical("GridList_Bottom", bottom, 0.05f);

  ScreenControlStruct_GridBox grid;
  grid.name = kGridName;
  grid.screenIndex = kRootIndex;
  grid.topEdge = "PackName_Bottom";
  grid.bottomEdge = "GridList_Bottom";
  grid.leftEdge = "GridList_Left";
  grid.rightEdge = "GridList_Middle";
  grid.textSizeEdge = "MediumFont";
  grid.sizingMode = 2;
  grid.columns = static_cast<float>(kColumns);
  grid.rowsOrAspect = kCellAspect;
  // The grid is 77% of the box's height (100 less 18 above and 5 below), so the gap is about 2.3%
  // of it. The same length is used across and down, which keeps the spacing even.
  const float gap =
      0.03f * std::fabs(Edges::FindEdgePosition("PackName_Bottom") - Edges::FindEdgePosition("GridList_Bottom"));
  grid.horizontalSpacing = grid.verticalSpacing = gap;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  m_Grid = ZelPtr<GridList>(GridList::Cast(AddControl(&grid).Get()));
  // The cards keep their proportion rather than the fitted rows' share of the height.
  if (m_Grid) m_Grid->SetKeepsCellRatio(true);

  ScreenControlStruct_SliderControl slider;
  slider.name = "NewCardsSlider";
  slider.screenIndex = kRootIndex;
  slider.topEdge = "PackName_Bottom";
  slider.bottomEdge = "GridList_Bottom";
  slider.leftEdge = "GridList_Middle";
  slider.rightEdge = "GridList_Right";
  slider.referenceEdge = "GridList_Middle";
  const ZelPtr<BaseWindow> bar = AddControl(&slider);
  // The slider is tied to the grid only if both were made.
  if (auto* connection = dynamic_cast<BaseSliderControl*>(bar.Get()); connection && m_Grid)
    m_Grid->Connect(connection, true);
  if (!m_Grid) return;

  for (uint32_t i = 0; i < m_Awarded.size(); ++i) {
    GridItemStruct_Card cell;
    cell.name = "CardItem";
    // The cell's id is its position in m_Awarded. Revealing, the callbacks and OnCardSelected all
    // look cards up by it, so the two must stay in step.
    cell.itemId = i;
    cell.card = 0;  // no card until it is revealed
    cell.view = 1;
    cell.boxStyle = 0;
    cell.colourSet = kButtonIconColourSet;
    cell.ownerTeam = -1;
    cell.rotationMin = cell.rotationMax = 0;
    m_Grid->CreateItem(&cell);
  }
}

void Q7_NewCardsScreen::CreateDetailPanel() {
  PanelStruct_CardDetail panel;
  panel.name = kPanelName;
  panel.boxStyle = 1;
  panel.cardCentreHeight = 0.48f;
  // Closing the panel comes back to this screen, which hides it.
  panel.backCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnDetailPanelClosed, this);
  m_DetailPanel = AddPanelToScreen<CardDetailPanel>(panel);
}

CardDetailPanel* Q7_NewCardsScreen::GetDetailPanel() const {
  // Null while no panel has been added, so callers test the result.
  return m_DetailPanel == kNoPanel ? nullptr : CardDetailPanel::Cast(GetPanel(m_DetailPanel));
}

bool Q7_NewCardsScreen::TakeSkip() {
  // A pad press answers at once, and the keyboard is then not asked.
  if ((GetPadRecord().pressed & kSkipButton) != 0) return true;
  return OSXKeyboard::TakeFrontEndKey(ControlNavigationMap::kKeySelect, true);
}

uint32_t Q7_NewCardsScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericShopScreen::LogicUpdate(timeMs);
  const uint32_t n = static_cast<uint32_t>(m_Awarded.size());
  if (m_Revealed < n) {
    // The delay counts from the first update, not from Initialize, so time spent between the two
    // does not eat into it.
    if (m_NextReveal == 0) m_NextReveal = timeMs + kFirstRevealMs;
    // A loop, so that a late update catches up. If the interval were 200 and a reveal were due at
    // 1000, an update at 1450 would show the cards due at 1000, 1200 and 1400 and leave 1600 as
    // the next time.
    while (m_Revealed < n && timeMs >= m_NextReveal) {
      RevealNextCard(true);
      PlayShopSound("PlayingCardUsed");
      // Added to the due time, not to the current time, so that late updates do not slow the
      // sequence.
      m_NextReveal += kRevealMs;
    }
    // A skip before the first card is dropped, so that it does not wait for it.
    if (TakeSkip() && m_Revealed > 0 && m_Revealed < n) {
      // One sound covers the whole remainder, and the selection does not move as it does in the
      // timed reveal.
      PlayShopSound("PlayingCardUsed");
      // The count rises even where a cell is missing, so the loop ends with the sequence complete.
      for (; m_Revealed < n; ++m_Revealed) {
        if (auto* cell = m_Grid ? Q7_CardGridItem::Cast(m_Grid->FindItemById(m_Revealed)) : nullptr) {
          cell->Face().SetCard(m_Awarded[m_Revealed]);
          cell->Face().PlayIntro();
        }
      }
    }
    // Reached once: after the last card the enclosing block is no longer entered.
    if (m_Revealed >= n) SetCardCallbacks(true);
  }
  // Outside the block above, so that an empty award, which has nothing to reveal, can be left on
  // the first update.
  if (m_Revealed >= n) EnableBackButton();
  // m_Finished limits this to one run; repeating it would put the selection back on the grid at
  // each update.
  if (m_Revealed >= n && !m_Finished) {
    SetupNavigation();
    m_Finished = true;
  }
  return 20;
}

void Q7_NewCardsScreen::CleanUp() {
  m_Box.Reset();
  m_PackName.Reset();
  m_Grid.Reset();
  Q7_GenericShopScreen::CleanUp();
  // Released after the base's clean-up, so that the edges outlast the controls placed on them.
  m_Edges.clear();
}

// Uncovers the next cell and, if asked, moves the grid's selection to it. The count goes up even
// when the cell cannot be found, so the timed sequence cannot stall on it.
void Q7_NewCardsScreen::RevealNextCard(bool select) {
  if (m_Revealed >= m_Awarded.size()) return;
  if (auto* cell = m_Grid ? Q7_CardGridItem::Cast(m_Grid->FindItemById(m_Revealed)) : nullptr) {
    cell->Face().SetCard(m_Awarded[m_Revealed]);
    cell->Face().PlayIntro();
    if (select) m_Grid->SelectItemById(m_Revealed);
  }
  ++m_Revealed;
}

void Q7_NewCardsScreen::SetCardCallbacks(bool on) {
  if (!m_Grid || m_Awarded.empty()) return;
  for (uint32_t i = 0; i < m_Awarded.size(); ++i) {
    BaseGridItem* cell = m_Grid->FindItemById(i);
    if (!cell) continue;
    // Each cell's callback carries its own position, which OnCardSelected uses as an index; an
    // empty pointer turns the tap off.
    cell->SetCallback(on ? GenericCallback::OneParam<Self, uint32_t>::Make(&Self::OnCardSelected, this, i)
                         : ZelPtr<FrontEndCallback>());
  }
}

void Q7_NewCardsScreen::OnCardSelected(uint32_t position) {
  // Tests the state again as well as relying on the callbacks being off: no details before the
  // last reveal, and no position outside the list.
  if (m_Revealed < m_Awarded.size() || position >= m_Awarded.size() || m_DetailPanel == kNoPanel) return;
  CardDetailPanel* panel = GetDetailPanel();
  if (!panel) return;
  // The card is set before the panel is shown, so that it does not open on the one viewed before.
  panel->SetCard(m_Awarded[position], false);
  ShowPanel(m_DetailPanel);
  PlayShopSound("PlayingCardViewed");
}

void Q7_NewCardsScreen::OnDetailPanelClosed() {
  if (m_DetailPanel != kNoPanel) HidePanel(m_DetailPanel);
}

// Run from LogicUpdate once the reveal is over, when the back button it links to has been enabled.
// The selection then starts on the grid.
void Q7_NewCardsScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& navigation = GetNavigation();
  navigation.AddEntry("NotificationButton");
  navigation.AddEntry(kGridName);
  navigation.SetLinks("NotificationButton", "RD", kGridName, "BackButton");
  navigation.SetLinks(kGridName, "LLUD", "BackButton", "NotificationButton", "NotificationButton", "BackButton");
  navigation.SetLinks("BackButton", "RU", kGridName, "NotificationButton");
  navigation.SetSelected(kGridName);
  navigation.SetShortcutButton("BackButton", 2);
}
