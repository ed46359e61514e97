#include "VunksVUD/Screens/Online/ClashvalesEditTeamScreen.h"

#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(ClashvalesEditTeamScreen, "ClashvalesEditTeamScreen", CLSID_ClashvalesEditTeamScreen, &g_VunksVUDUnit,
                 0);
XEntityClass ClashvalesEditTeamScreen::s_Class(&s_ClashvalesEditTeamScreen_Record, BaseScreen::StaticClass(),
                                               &ZelFactory<ClashvalesEditTeamScreen>);

namespace {
using Self = ClashvalesEditTeamScreen;
constexpr float kPi = 3.14159265f;
constexpr int32_t kPreviewBin = 30;
constexpr float kPreviewScale = 12;
constexpr float kBreathStagger = 0.35f;  // seconds between the previews' breaths
constexpr float kOptionWidth = 280, kLabelFraction = 0.35f, kValueFraction = 0.65f, kArrowFactor = 0.8f;

std::unique_ptr<TextIdList> Options(const char* none, const char* pattern, int32_t count) {
  auto list = std::make_unique<TextIdList>();
  list->Add(none, 0);
  char text[24];
  for (int32_t id = 1; id <= count; ++id) {
    std::snprintf(text, sizeof text, pattern, id);
    list->Add(text, id);
  }
  return list;
}
}  // namespace

void ClashvalesEditTeamScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<ClashvalesEditTeamScreen>(CLSID_ClashvalesEditTeamScreen, kName, true);
}

BaseVunkMesh* ClashvalesEditTeamScreen::GetPreview(uint32_t classIndex) const {
  return classIndex < kClasses ? dynamic_cast<BaseVunkMesh*>(m_Meshes[classIndex].Get()) : nullptr;
}

void ClashvalesEditTeamScreen::MakePreviews() {
  RootWindow* root = GetRootWindow();
  for (uint32_t i = 0; i < kClasses; ++i) {
    m_Meshes[i] = ZelPtr<TaskObject>(TaskMan::CreateChildTask(this, CLSID_BaseVunkMesh, "ClashvalesVunk", kName));
    BaseVunkMesh* mesh = GetPreview(i);
    if (!mesh) continue;
    mesh->SetClass(i, kPreviewBin);
    XMeshInstance* node = mesh->GetMeshInstance();
    if (!node) continue;
    if (root && root->GetRootNode()) root->GetRootNode()->AttachChild(node);
    const float x = (i == 0 || i == 2) ? -185.0f : -90.0f;
    const float y = i < 2 ? 90.0f : -45.0f;
    node->SetPosition(XVector3{ScaleToDisplayX(x), ScaleToDisplayX(y), 0}, false);
    node->SetOrientation(XVector3{0, kPi, 0}, false);
    node->SetVisibility(true);
    mesh->SetScale(kPreviewScale);
    // Each starts its breath further in, so the four do not breathe in step.
    mesh->PlayAnimation(mesh->FindAnimation("Breathe"), true, 1.0f, static_cast<float>(i) * kBreathStagger);
  }
}

void ClashvalesEditTeamScreen::Initialize() {
  BaseScreen::Initialize();
  m_HatChoice = m_GlassesChoice = m_MoustacheChoice = 0;
  MakePreviews();
  m_HatTexts = Options("No Hat", "Hat%03d", kHats);
  m_GlassesTexts = Options("No Glasses", "Glasses%03d", kGlasses);
  m_MoustacheTexts = Options("No Tash", "Moustache%03d", kMoustaches);
  m_Box = OnlineScreenParts::AddMenuBox(*this, kBoxName, XVector3{130, 45, 0}, 290, 200,
                                        OnlineScreenParts::Rgba(5, 15, 61, 255));
  if (ScrolledMenu* menu = m_Box ? m_Box->GetMenu() : nullptr) {
    const auto option = [&](const char* name, const char* label, const TextIdList& texts, int32_t* choice,
                            float height, void (Self::*changed)()) {
      OptionMenuItem* item = menu->AddOptionItem(name, label, texts.GetTexts(), texts.GetCount(), choice, kOptionWidth,
                                                 height, kLabelFraction, kValueFraction, kArrowFactor,
                                                 GenericCallback::ZeroParam<Self>::Make(changed, this), 0, false);
      if (item) {
        // The names are the accessories' own, not text keys.
        item->SetLiteralValues(true);
        item->RefreshValueText();
      }
      return item;
    };
    m_HatItem = option("Hats", "Hat", *m_HatTexts, &m_HatChoice, 18, &Self::OnHatChanged);
    menu->AddBlankItem("Padding", 15);
    m_GlassesItem = option("Glasses", "Glasses", *m_GlassesTexts, &m_GlassesChoice, 19, &Self::OnGlassesChanged);
    menu->AddBlankItem("Padding", 15);
    m_MoustacheItem =
        option("Moustaches", "Tash", *m_MoustacheTexts, &m_MoustacheChoice, 19, &Self::OnMoustacheChanged);
  }
  OnHatChanged();
  OnGlassesChanged();
  OnMoustacheChanged();
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
}

uint32_t ClashvalesEditTeamScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  // A row's arrows step its choice without its callback: a choice changed since it was last
  // applied is applied now.
  if (m_HatChoice != m_Applied[BaseVunkMesh::kSlotHat]) OnHatChanged();
  if (m_GlassesChoice != m_Applied[BaseVunkMesh::kSlotGlasses]) OnGlassesChanged();
  if (m_MoustacheChoice != m_Applied[BaseVunkMesh::kSlotMoustache]) OnMoustacheChanged();
  return 20;
}

void ClashvalesEditTeamScreen::Apply(uint32_t slot, const TextIdList* texts, int32_t choice, const char* pattern) {
  m_Applied[slot] = choice;
  const int32_t id = texts && choice >= 0 ? texts->GetId(static_cast<uint32_t>(choice)) : 0;
  char name[24];
  std::snprintf(name, sizeof name, pattern, id > 0 ? id : 0);
  for (uint32_t i = 0; i < kClasses; ++i) {
    BaseVunkMesh* mesh = GetPreview(i);
    if (!mesh) continue;
    mesh->RemoveAccessory(slot);
    if (id > 0) mesh->AttachAccessory(slot, name);
  }
}

void ClashvalesEditTeamScreen::OnHatChanged() {
  Apply(BaseVunkMesh::kSlotHat, m_HatTexts.get(), m_HatChoice, "Hat%03d");
}

void ClashvalesEditTeamScreen::OnGlassesChanged() {
  Apply(BaseVunkMesh::kSlotGlasses, m_GlassesTexts.get(), m_GlassesChoice, "Glasses%03d");
}

void ClashvalesEditTeamScreen::OnMoustacheChanged() {
  Apply(BaseVunkMesh::kSlotMoustache, m_MoustacheTexts.get(), m_MoustacheChoice, "Moustache%03d");
}

void ClashvalesEditTeamScreen::CleanUp() {
  m_HatItem = m_GlassesItem = m_MoustacheItem = nullptr;
  m_Box = nullptr;
  BaseScreen::CleanUp();
  // The option rows went with the windows; their texts may go now.
  m_HatTexts.reset();
  m_GlassesTexts.reset();
  m_MoustacheTexts.reset();
  for (ZelPtr<TaskObject>& mesh : m_Meshes) mesh.Reset();
}
