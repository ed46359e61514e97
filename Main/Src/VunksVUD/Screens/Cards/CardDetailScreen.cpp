/*
 * Puts a single card's detail panel over the match as an overlay. The stack entry carries the
 * card, team and used mark; Initialize enters the overlay state before it builds the panel, and
 * CleanUp leaves that state in two steps around the base's clean-up. The panel's back callback
 * leads to OnBack, which closes the overlay.
 */
#include "VunksVUD/Screens/Cards/CardDetailScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Cards/CardScreenParts.h"
#include "VunksVUD/Ui/CardDetailPanel.h"
#include "VunksVUD/Ui/FrontendMan.h"

ZEL_CLASS_RECORD(CardDetailScreen, "CardDetailScreen", CLSID_CardDetailScreen, &g_VunksVUDUnit, 0);
XEntityClass CardDetailScreen::s_Class(&s_CardDetailScreen_Record, BaseScreen::StaticClass(),
                                       &ZelFactory<CardDetailScreen>);

CardDetailScreen::CardDetailScreen() = default;
CardDetailScreen::~CardDetailScreen() = default;

void CardDetailScreen::ScreenStackPush(int32_t card, uint32_t team, bool used) {
  CardDetailScreenEntry::Push(card, team, used);
}

void CardDetailScreen::Initialize() {
  BaseScreen::Initialize();
  EnterMatchOverlay();
  HideMatchActionButtons();
  PanelStruct_CardDetail desc;
  desc.name = kPanelName;
  desc.fadeColour[0] = 70;
  desc.fadeColour[1] = 90;
  desc.fadeColour[2] = 20;
  desc.fadeColour[3] = 0;
  desc.boxStyle = 1;
  // Bound to this screen, so backing out of the panel ends the whole overlay and not just the
  // panel.
  desc.backCallback = GenericCallback::ZeroParam<CardDetailScreen>::Make(&CardDetailScreen::OnBack, this);
  m_Panel = AddPanelToScreen<CardDetailPanel>(desc);
  // 99999 is the index that stands for no panel, also m_Panel's starting value; nothing is shown
  // then.
  if (m_Panel != 99999) ShowPanel(m_Panel);
}

uint32_t CardDetailScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

// The three calls must keep this order, as the overlay's release is split into a part before the
// base's clean-up and a part after it.
void CardDetailScreen::CleanUp() {
  LeaveMatchOverlayBeforeCleanUp();
  BaseScreen::CleanUp();
  LeaveMatchOverlayAfterCleanUp();
}

CardDetailPanel* CardDetailScreen::GetDetailPanel() const { return CardDetailPanel::Cast(GetPanel(m_Panel)); }

void CardDetailScreen::OnBack() { CloseMatchOverlay(*this); }
