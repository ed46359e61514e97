#include "VunksVUD/Ui/BaseScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/Zelmo.h"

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

ZelPtr<BaseWindow> BaseScreen::CreateControl(BaseScreenControlStruct& desc, BaseScreen* screen) {
  const _ZELGUID* clsid = GetScreenControlClass(desc.typeCode);
  if (!clsid) return {};
  // A card window needs a parent and a card record.
  if (desc.typeCode == kControl_Card && (!desc.parent || !desc.IsOfType(kControl_Card))) return {};
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(*clsid) : nullptr;
  ZelIUnknown* made = cls && cls->IsKindOf(BaseWindow::StaticClass()) ? cls->CreateInstance() : nullptr;
  if (!made) return {};
  ZelPtr<BaseWindow> control(static_cast<BaseWindow*>(static_cast<IXSerializable*>(made)));
  control->Setup(desc);
  if (desc.parent) desc.parent->AddChild(control.Get());
  control->SetParentScreen(screen);
  return control;
}
