/*
 * Deals a random hand for the team in play and turns its cards face up one after another.
 * Initialize deals the hand, or takes back the one kept for the same team, and then LogicUpdate
 * runs the reveal and a closing pause by the clock until it sets m_Ready. The kept hand lives
 * outside the screen object, so it survives while another screen covers this one; Close and
 * CleanUp decide when it is forgotten.
 */
#include "VunksVUD/Screens/Cards/RandomHandScreen.h"

#include <cstdio>
#include <tuple>

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Screens/Cards/CardScreenParts.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/CardDetailPanel.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(RandomHandScreen, "RandomHandScreen", CLSID_RandomHandScreen, &g_VunksVUDUnit, 0);
XEntityClass RandomHandScreen::s_Class(&s_RandomHandScreen_Record, BaseHandScreen::StaticClass(),
                                       &ZelFactory<RandomHandScreen>);

namespace {
using Self = RandomHandScreen;

// The hand dealt for a team, kept until the turn logic collects it.
struct KeptHand {
  // While this is false, team and hand hold nothing to rely on; forgetting a hand clears this flag
  // alone.
  bool kept = false;
  uint32_t team = 0;
  int32_t hand[HandScreen::kHandSize];
};
KeptHand s_Kept;

uint32_t PlayingTeam() {
  const TeamLogic* teams = TeamLogic::GetInstance();
  return teams ? teams->GetCurrentTeam() : 0;
}

void PlaySound(uint32_t index) {
  if (const auto play = GetUiHooks().playMiscSound) play(index);
}
}  // namespace

void RandomHandScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {"Com.CardsDealt.1", "Com.CardsDealt.2", "Com.CardsDealt.3", "Com.CardsDealt.4"})
    keys.emplace_back(key);
}

RandomHandScreen::RandomHandScreen() { SetRandomHand(this); }

RandomHandScreen::~RandomHandScreen() {
  if (GetRandomHand() == this) SetRandomHand(nullptr);
}

// Fills the hand with 6 bronze, 3 silver and 1 gold card, in that order and without duplicates, by
// drawing until a card fits. It writes up to 10 entries, so kHandSize must not be less. It returns
// false when the draws run out, and the slots not reached then stay at -1.
bool RandomHandScreen::Deal(int32_t hand[kHandSize]) {
  for (uint32_t i = 0; i < kHandSize; ++i) hand[i] = -1;
  uint32_t slot = 0, draws = 0;
  const auto fill = [&](int32_t rarity, uint32_t count) {
    for (uint32_t n = 0; n < count; ++n) {
      for (;;) {
        // The limit covers the whole deal, not one card, and a rejected draw counts as well. It
        // keeps the loop from running on forever when too few cards of a rarity exist.
        if (draws >= kMaxDraws) return false;
        ++draws;
        const int32_t card = static_cast<int32_t>(ZelLocalRand() % kNumCardIds);
        if (card == 0 || PlayingCardTable[card].rarity != rarity) continue;
        bool dealt = false;
        // Only the slots filled so far are compared; the rest still hold -1.
        for (uint32_t i = 0; i < slot && !dealt; ++i) dealt = hand[i] == card;
        if (dealt) continue;
        hand[slot++] = card;
        break;
      }
    }
    return true;
  };
  // The first fill that fails ends the deal, so a later rarity never moves into slots meant for an
  // earlier one.
  if (fill(kCardBronze, 6) && fill(kCardSilver, 3) && fill(kCardGold, 1)) return true;
  ZelLogPrint(kZelLogUnit, kZelLogError, "RandomHandScreen: the deal stopped after %u draws with %u cards\n", draws,
              slot);
  return false;
}

void RandomHandScreen::ForgetKeptHand() { s_Kept.kept = false; }

void RandomHandScreen::BuildEdges() {
  // The panel's top edge is based on this one and its bottom edge on the top, so the order of
  // creation matters.
  m_Edges.push_back(FindOrCreateFixedEdge("Offscreen_Bottom", "BOTTOM", -10.0f));
  constexpr uint32_t V = kEdgeAxis_Vertical, H = kEdgeAxis_Horizontal;
  for (const auto& [name, base, from, to, fraction, multiplier, axis] :
       {std::tuple{"HandPanelEdge_Top", "Offscreen_Bottom", "BOTTOM", "TOP", 0.24f, 0.0f, V},
        std::tuple{"HandPanelEdge_Bottom", "HandPanelEdge_Top", "BOTTOM", "TOP", -0.21f, 1.0f, V},
        std::tuple{"HandPanelEdge_Right", "RIGHT", "RIGHT", "LEFT", -0.085f, 1.0f, H},
        std::tuple{"HandPanelEdge_Left", "LEFT", "RIGHT", "LEFT", 0.085f, 1.0f, H}})
    m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, multiplier, axis));
}

void RandomHandScreen::BuildPanels() {
  m_HandPanel = AddSlidingPanel("HandPanel", "HandPanelEdge_Top", "HandPanelEdge_Bottom", "HandPanelEdge_Left",
                                "HandPanelEdge_Right", "HandPanelEdge_Top");
  // No press callback: the cells cannot be pressed.
  m_HandGrid = AddHandRow(m_HandPanel);

  PanelStruct_CardDetail detail;
  detail.name = kDetailName;
  detail.boxStyle = 1;
  detail.cardCentreHeight = 0.465f;
  detail.actionTextKey = " ";
  detail.backCallback = GenericCallback::ZeroParam<Self>::Make(&Self::CloseDetail, this);
  m_DetailPanel = AddPanelToScreen<CardDetailPanel>(detail);
}

// Swaps the detail panel for the hand. The flags of each panel are tested first, so that one
// already in the wanted state, or on its way there, is not hidden or shown a second time.
void RandomHandScreen::CloseDetail() {
  if (BasePanel* detail = GetPanel(m_DetailPanel); detail && detail->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing))
    HidePanel(m_DetailPanel);
  if (BasePanel* hand = GetPanel(m_HandPanel); hand && !hand->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing))
    ShowPanel(m_HandPanel);
}

void RandomHandScreen::Announce() {
  if (!TeamLogic::GetInstance()) return;
  const CommonGameData* data = CommonGameData::GetInstance();
  const XString name = data ? data->GetTeamName(PlayingTeam()) : XString();
  // The presentation generator: only the device that plays the team opens this screen, so a
  // draw from the match's generator would set the devices' sequences apart.
  char key[32];
  // The low two bits give 0 to 3, so the keys run from 1 to 4: a draw of 7 gives 3 + 1 = 4 and
  // "Com.CardsDealt.4". That takes 17 bytes with its terminator and fits the buffer.
  std::snprintf(key, sizeof key, "Com.CardsDealt.%u", (ZelLocalRand() & 3u) + 1u);
  TextMan* texts = TextMan::GetInstance();
  const XString text = texts ? texts->GetText(key) : XString(key);
  const XString line = TextMan::ReplaceToken(text.c_str(), "TeamName", name.c_str());
  if (HudMan* hud = HudMan::GetInstance()) {
    // Cleared first, so that the new line replaces what the commentary was still showing.
    hud->GetCommentary().Clear();
    hud->GetCommentary().PushLine(line, true);  // the name as it stands, "%" and all
  }
}

void RandomHandScreen::Initialize() {
  BaseHandScreen::Initialize();
  m_Revealed = 0;
  m_NextReveal = 0;
  m_Finish = 0;
  // Dealt before the panels are built, so that the generator's seed alone fixes the hand.
  const uint32_t team = PlayingTeam();
  // The team is compared too, so that a hand kept for one team is not shown to another.
  const bool again = s_Kept.kept && s_Kept.team == team;
  if (again) {
    for (uint32_t i = 0; i < kHandSize; ++i) m_Hand[i] = s_Kept.hand[i];
  } else {
    (void)Deal(m_Hand);
    // Stored even if the deal stopped early; the copy then holds the same -1 slots as m_Hand.
    s_Kept.kept = true;
    s_Kept.team = team;
    for (uint32_t i = 0; i < kHandSize; ++i) s_Kept.hand[i] = m_Hand[i];
  }
  BuildEdges();
  BuildPanels();
  ShowPanel(m_HandPanel);
  if (again) {
    // Shown again as it was left: every card face up, ready a short pause later.
    for (uint32_t slot = 0; slot < kHandSize; ++slot)
      if (auto* cell = Q7_CardGridItem::Cast(m_HandGrid ? m_HandGrid->FindItemById(slot) : nullptr))
        cell->Face().SetCard(IsCard(m_Hand[slot]) ? m_Hand[slot] : 0);
    // With the full count LogicUpdate skips the reveal and goes straight to the pause. m_Finish is
    // still 0, which tells it to start that pause.
    m_Revealed = kHandSize;
  } else {
    // Only a new deal is announced, so coming back from a covering screen does not repeat the
    // line.
    Announce();
  }
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->ShowCursor();
}

// The grid's item ids are the slot numbers. A slot without a valid card gets face 0.
void RandomHandScreen::TurnCard(uint32_t slot) {
  auto* cell = Q7_CardGridItem::Cast(m_HandGrid ? m_HandGrid->FindItemById(slot) : nullptr);
  if (!cell) return;
  cell->Face().SetCard(IsCard(m_Hand[slot]) ? m_Hand[slot] : 0);
  cell->Face().PlayIntro();
}

// Asks the pad record, the keyboard and the external pad in turn and stops at the first that
// answers, so the later ones are then not read in that update.
bool RandomHandScreen::TakeSkip() {
  if ((GetPadRecord().pressed & kSkipButton) != 0) return true;
  // The keyboard sets that pad button only in the hot seat: here Return (the front end's
  // select key) skips in its place.
  if (OSXKeyboard::TakeFrontEndKey(ControlNavigationMap::kKeySelect, true)) return true;
  const CommonGameData* data = CommonGameData::GetInstance();
  const uint32_t method = CommonGameData::GetInputMethod(data ? data->GetActivePad() : 0);
  ExternalPads* pads = ExternalPads::GetInstance();
  return pads && pads->TakeButton(method, 1, true);
}

// Runs in two phases, the reveal and then the pause. A time of 0 in m_NextReveal or m_Finish means
// not started, because the clock is known only here and not in Initialize.
uint32_t RandomHandScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  if (m_Revealed >= kHandSize) {
    // A hand shown again starts its pause at its first update.
    if (m_Finish == 0) m_Finish = timeMs + kFinishMs;
    if (timeMs >= m_Finish) m_Ready = true;
    return 20;
  }
  if (m_NextReveal == 0) m_NextReveal = timeMs + kRevealMs;
  // Catches up after a long update: if three intervals have passed, three cards turn. Adding the
  // interval to the due time, instead of to the current time, keeps the rhythm from drifting.
  while (timeMs >= m_NextReveal && m_Revealed < kHandSize) {
    TurnCard(m_Revealed);
    // The selection moves ahead to the next card to turn: turning slot 0 selects slot 1. At the
    // last card it stays on the last slot.
    if (m_HandGrid) m_HandGrid->SelectItemById(m_Revealed + 1 < kHandSize ? m_Revealed + 1 : kHandSize - 1);
    ++m_Revealed;
    PlaySound(kTurnedSound);
    m_NextReveal += kRevealMs;
  }
  if (!TakeSkip()) {
    // The last card has just turned without a skip, so the pause starts now.
    if (m_Revealed >= kHandSize) m_Finish = timeMs + kFinishMs;
    return 20;
  }
  if (m_Revealed == 0) return 20;  // nothing has turned yet: the press is ignored
  PlaySound(kTurnedSound);
  // A skip turns all the cards left in one update, with the single sound above instead of one for
  // each.
  for (; m_Revealed < kHandSize; ++m_Revealed) TurnCard(m_Revealed);
  m_Finish = timeMs + kFinishMs;
  return 20;
}

void RandomHandScreen::CleanUp() {
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->HideCursor();
  // The hand is kept only while another screen covers this one (its entry below the top);
  // closed or torn down with the match, it is forgotten.
  const FrontendMan* man = FrontendMan::GetInstance();
  const char* top = man ? man->GetTopScreenName() : nullptr;
  // While this screen's own name is on top, or there is no stack, nothing covers it and the hand
  // goes.
  if (!top || XString(top) == kRandomName) ForgetKeptHand();
  if (GetRandomHand() == this) SetRandomHand(nullptr);
  m_HandGrid.Reset();
  BaseHandScreen::CleanUp();
  m_Edges.clear();
}

void RandomHandScreen::Close() {
  // Forgotten before the base class closes the screen, so that the next opening for the same team
  // deals a new hand.
  ForgetKeptHand();
  BaseHandScreen::Close();
}
