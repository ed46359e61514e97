#include "VunksVUD/Screens/Cards/BaseHandScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendMan.h"

ZEL_CLASS_RECORD(BaseHandScreen, "BaseHandScreen", CLSID_BaseHandScreen, &g_VunksVUDUnit, 0);
XEntityClass BaseHandScreen::s_Class(&s_BaseHandScreen_Record, BaseScreen::StaticClass(),
                                     &ZelFactory<BaseHandScreen>);

BaseHandScreen::BaseHandScreen() {
  for (int32_t& slot : m_Hand) slot = -1;
}

BaseHandScreen::~BaseHandScreen() = default;

void BaseHandScreen::Initialize() {
  BaseScreen::Initialize();
  for (int32_t& slot : m_Hand) slot = -1;
  m_Ready = false;
}

uint32_t BaseHandScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void BaseHandScreen::CleanUp() { BaseScreen::CleanUp(); }

void BaseHandScreen::GetHand(int32_t hand[kHandSize]) const {
  for (uint32_t i = 0; i < kHandSize; ++i) hand[i] = m_Hand[i];
}

void BaseHandScreen::Close() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  man->DestroyCurrentScreen();
  man->PopScreenStack();
}
