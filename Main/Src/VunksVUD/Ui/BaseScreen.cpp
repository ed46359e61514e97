#include "VunksVUD/Ui/BaseScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendMan.h"

ZEL_CLASS_RECORD(BaseScreen, "BaseScreen", CLSID_BaseScreen, &g_VunksVUDUnit, 0);
XEntityClass BaseScreen::s_Class(&s_BaseScreen_Record, BaseEntity::StaticClass(), &ZelFactory<BaseScreen>);

BaseScreen::BaseScreen() {
  SetSnapshotMask(0);
  FrontendMan::OnScreenConstructed(true);
}

BaseScreen::~BaseScreen() { FrontendMan::OnScreenConstructed(false); }

void BaseScreen::PostInitialize() {
  BaseEntity::PostInitialize();
  if (FrontendMan* man = FrontendMan::GetInstance()) man->SetCurrentScreen(this);
}

void BaseScreen::CleanUp() {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ClearCurrentScreen(this);
  BaseEntity::CleanUp();
}

void BaseScreen::InputUpdate(uint32_t, uint32_t, uint32_t) {}

bool BaseScreen::IsOfClass(ZelClass* cls) {
  ZelClass* own = ZelGetObjectClass();
  return cls && own && own->IsKindOf(cls);
}
