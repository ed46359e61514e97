/*
 * Offers one running card for removal from play and closes whichever way the player answers.
 * ScreenStackPush puts an Entry with the card, the team and the used mark on the front end's
 * stack, and the Entry's Create makes the screen and hands it those values. Initialize enters the
 * match overlay and builds the detail panel, whose two callbacks lead to OnScrap and OnCancel;
 * both finish in Close. CleanUp leaves the overlay in two steps, one on each side of the base
 * clean-up.
 */
#include "VunksVUD/Screens/Cards/ScrapCardScreen.h"

#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Screens/Cards/CardScreenParts.h"
#include "VunksVUD/Ui/CardDetailPanel.h"
#include "VunksVUD/Ui/UiHooks.h"

ZEL_CLASS_RECORD(ScrapCardScreen, "ScrapCardScreen", CLSID_ScrapCardScreen, &g_VunksVUDUnit, 0);
XEntityClass ScrapCardScreen::s_Class(&s_ScrapCardScreen_Record, BaseScreen::StaticClass(),
                                      &ZelFactory<ScrapCardScreen>);

namespace {
using Self = ScrapCardScreen;
constexpr uint32_t kScrappedSound = 162;
}  // namespace

ScrapCardScreen::Entry::Entry(int32_t card, uint32_t team, bool used)
    : ScreenStack(kName, CLSID_ScrapCardScreen), m_Card(card), m_Team(team), m_Used(used) {}

void ScrapCardScreen::Entry::Create() {
  FrontendMan* man = FrontendMan::GetInstance();
  auto* screen = dynamic_cast<ScrapCardScreen*>(man ? man->CreateEntryScreen(*this) : nullptr);
  if (!screen) return;
  if (CardDetailPanel* panel = screen->GetDetailPanel()) panel->SetCard(m_Card, m_Used);
  // Card and team are filled in only once the screen exists, because Initialize sets both back to
  // -1. Values written before it ran would be lost, and OnScrap, which needs both to be at least
  // 0, would remove nothing.
  screen->m_Card = m_Card;
  screen->m_Team = static_cast<int32_t>(m_Team);
}

void ScrapCardScreen::CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back("FEText.ScrapCard"); }

ScrapCardScreen::ScrapCardScreen() = default;
ScrapCardScreen::~ScrapCardScreen() = default;

void ScrapCardScreen::ScreenStackPush(int32_t card, uint32_t team, bool used) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  man->PushScreenStack(new Entry(card, team, used));
  man->ShowTopScreen();
}

void ScrapCardScreen::Initialize() {
  BaseScreen::Initialize();
  EnterMatchOverlay();
  m_Card = m_Team = -1;
  PanelStruct_CardDetail desc;
  desc.name = kPanelName;
  desc.boxStyle = 1;
  desc.fadeColour[0] = 70;
  desc.fadeColour[1] = 90;
  desc.fadeColour[2] = 20;
  desc.fadeColour[3] = 0;
  desc.actionTextKey = "FEText.ScrapCard";
  desc.actionCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnScrap, this);
  desc.backCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnCancel, this);
  m_Panel = AddPanelToScreen<CardDetailPanel>(desc);
  // The index 99999 stands for no panel, so a panel that could not be added is not shown.
  if (m_Panel != 99999) ShowPanel(m_Panel);
}

uint32_t ScrapCardScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void ScrapCardScreen::CleanUp() {
  LeaveMatchOverlayBeforeCleanUp();
  BaseScreen::CleanUp();
  LeaveMatchOverlayAfterCleanUp();
}

CardDetailPanel* ScrapCardScreen::GetDetailPanel() const { return CardDetailPanel::Cast(GetPanel(m_Panel)); }

void ScrapCardScreen::OnScrap() {
  if (const auto play = GetUiHooks().playMiscSound) play(kScrappedSound);
  // The cards manager leaves a card that is not in play, or already finished, as it is.
  if (CardsMan* cards = CardsMan::GetInstance(); cards && m_Card >= 0 && m_Team >= 0)
    cards->RemoveCardFromPlay(m_Card, static_cast<uint32_t>(m_Team));
  // The HUD is refreshed after the removal, so that it reads the cards as they now stand.
  if (CardHudMan* hud = CardHudMan::GetInstance()) hud->RefreshCards();
  Close();
}

void ScrapCardScreen::OnCancel() { Close(); }

void ScrapCardScreen::Close() { CloseMatchOverlay(*this); }
