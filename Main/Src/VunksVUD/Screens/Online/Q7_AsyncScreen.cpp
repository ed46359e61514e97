#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/RequestAppVersion.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

ZEL_CLASS_RECORD(Q7_AsyncScreen, "Q7_AsyncScreen", CLSID_Q7_AsyncScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_AsyncScreen::s_Class(&s_Q7_AsyncScreen_Record, Q7_GenericScreen::StaticClass(),
                                     &ZelFactory<Q7_AsyncScreen>);

float Q7_AsyncScreen::s_TiltIndex[Q7_AsyncScreen::kTiltCount] = {};

Q7_AsyncScreen::Q7_AsyncScreen() = default;
Q7_AsyncScreen::~Q7_AsyncScreen() = default;

void Q7_AsyncScreen::ScreenStackPush() {}
void Q7_AsyncScreen::ScreenStackPush(unsigned int gameId) { (void)gameId; }
void Q7_AsyncScreen::CollectTextKeys(std::vector<std::string>& keys) { (void)keys; }
void Q7_AsyncScreen::SetGameId(uint32_t gameId) { m_GameIdToSelect = static_cast<int32_t>(gameId); }
void Q7_AsyncScreen::Initialize() { Q7_GenericScreen::Initialize(); }
uint32_t Q7_AsyncScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  return 20;
}
void Q7_AsyncScreen::CleanUp() { Q7_GenericScreen::CleanUp(); }
void Q7_AsyncScreen::ClearGameDetails() {}
void Q7_AsyncScreen::DisableButtons() {}
void Q7_AsyncScreen::EnableButtons() {}
void Q7_AsyncScreen::GetAndUpdateGames() {}
void Q7_AsyncScreen::OnViewGameButton(unsigned int cellId, bool force) {
  (void)cellId;
  (void)force;
}
void Q7_AsyncScreen::OnGoButton() {}
void Q7_AsyncScreen::OnPreviousGamesReceived() {}
Q7_AsyncScreen::LastMove Q7_AsyncScreen::TimeSinceLastMove(const char* first, const char* second, size_t size) {
  (void)first;
  (void)second;
  (void)size;
  return {};
}
Q7_AsyncScreen::TeamLook Q7_AsyncScreen::ReadTeamLook(const uint8_t* half) {
  (void)half;
  return {};
}
const CurrentGameEntry* Q7_AsyncScreen::FindListedGame(int32_t gameId) {
  (void)gameId;
  return nullptr;
}
bool Q7_AsyncScreen::IsVersionQueryPending() const { return m_AppVersionQuery && m_AppVersionQuery->IsPending(); }
void Q7_AsyncScreen::SetText(Q7_StaticText* control, const char* text, bool lookUp) {
  (void)control;
  (void)text;
  (void)lookUp;
}
XString Q7_AsyncScreen::LookUp(const char* key) const { return XString(key); }
XString Q7_AsyncScreen::TurnString(const char* key) const { return XString(key); }
void Q7_AsyncScreen::BindCross(void (Q7_AsyncScreen::*handler)(unsigned int)) { (void)handler; }
void Q7_AsyncScreen::CheckValidity(const CurrentGameEntry& entry, bool userToMove) {
  (void)entry;
  (void)userToMove;
}
void Q7_AsyncScreen::CreateLayout() {}
