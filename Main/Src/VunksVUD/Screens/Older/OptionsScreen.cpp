/*
 * Builds two framed boxes of menu entries whose callbacks lead into the front-end manager, and two
 * animated figures beside the upper box. Initialize makes the boxes, fills them, then hangs the
 * figures under the upper box's menu, looks up the clip indices and starts a first clip on each
 * figure. From then on LogicUpdate polls the figures and starts another clip whenever one has none
 * running. The clip table is shared: its indices are looked up on the left figure and used for
 * both.
 */
#include "VunksVUD/Screens/Older/OptionsScreen.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XBase/XRandom.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(OptionsScreen, "OptionsScreen", CLSID_OptionsScreen, &g_VunksVUDUnit, 0);
XEntityClass OptionsScreen::s_Class(&s_OptionsScreen_Record, BaseScreen::StaticClass(), &ZelFactory<OptionsScreen>);

namespace {

// Alpha is the top byte and red the lowest: in 0xBEFD9C32, 0x32 is red 50, 0x9C green 156, 0xFD
// blue 253 and 0xBE alpha 190.
constexpr uint32_t kFill = 0xBEFD9C32;    // (50, 156, 253, 190)
constexpr uint32_t kSecond = 0xFF64E014;  // (20, 224, 100, 255)
constexpr uint32_t kBlack = 0xFF000000;
constexpr float kBoxWidth = 500.0f, kBoxHeight = 130.0f;
constexpr float kItemHeight = 22.0f, kItemWidth = 280.0f;
constexpr float kPi = 3.14159265358979f;

constexpr const char* kTeamsKey = "FE.Text.TSettingsTitle";
constexpr const char* kStylesKey = "FE.Text.Style";
constexpr const char* kSettingsKey = "Text.Options";
constexpr const char* kHelpKey = "FEXText.HowToPlay";

// Gives null both for a box that could not be made and for a window that is no list box, so
// callers test one pointer for either case.
ZelPtr<ListBox> AsListBox(const ZelPtr<BaseWindow>& made) { return ZelPtr<ListBox>(dynamic_cast<ListBox*>(made.Get())); }

}  // namespace

OptionsScreen::OptionsScreen() {
  SetLayoutId(kLayoutText);
  // The array has no initialiser of its own; -1 stands for a clip not looked up yet, which is also
  // what GetClipIndex answers for an entry out of range.
  for (int32_t& clip : m_Clips) clip = -1;
}

OptionsScreen::~OptionsScreen() = default;

void OptionsScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<OptionsScreen>(CLSID_OptionsScreen, "OptionsScreen", true);
}

void OptionsScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTeamsKey, kStylesKey, kSettingsKey, kHelpKey}) keys.emplace_back(key);
}

void OptionsScreen::Initialize() {
  BaseScreen::Initialize();
  ZelPtr<ListBox> teams = AsListBox(
      AddTitledListBox(kRootIndex, kTeamsBox, {0, 85, 0}, kBoxWidth, kBoxHeight, kFill, kSecond, kBlack, false, -1));
  ZelPtr<ListBox> help = AsListBox(
      AddTitledListBox(kRootIndex, kHelpBox, {0, -8, 0}, kBoxWidth, kBoxHeight, kFill, kSecond, kBlack, false, -1));
  // Each box is filled on its own, so one that failed does not keep the other from working. The
  // figures depend on the upper box alone, since they hang on its menu.
  if (teams) FillTeamsBox(teams.Get());
  if (help) FillHelpBox(help.Get());
  if (teams) MakeVunks(teams.Get());
  if (BaseMesh* left = m_Vunks[0].Get()) {
    // The look-up has to come before the first PlayRandomClip, which draws from m_Clips. The right
    // figure can use the same indices because MakeVunks loads the same mesh name and bin for both
    // sides.
    for (uint32_t i = 0; i < kClipCount; ++i) m_Clips[i] = left->FindAnimation(kClipNames[i]);
    PlayRandomClip(left);
  }
  if (BaseMesh* right = m_Vunks[1].Get()) PlayRandomClip(right);
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
}

void OptionsScreen::FillTeamsBox(ListBox* box) {
  ScrolledMenu* menu = box->GetMenu();
  FrontendMan* man = FrontendMan::GetInstance();
  // Without a menu or a manager the box stays empty and is not made the active menu.
  if (!menu || !man) return;
  menu->AddBlankItem("Pad", 5);
  // Fixed while the screen stands: a team made elsewhere meanwhile changes it only when the
  // screen is made again.
  const CommonGameData* data = CommonGameData::GetInstance();
  // With a user team the entry opens the team settings; without one, or without game data, it
  // opens the prompt to create a team, which is also handed this screen.
  const ZelPtr<FrontEndCallback> teams =
      data && data->HasUserTeam()
          ? GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::ShowTeamSettings, man)
          : GenericCallback::OneParam<FrontendMan, BaseScreen*>::Make(&FrontendMan::ShowCreateTeamPrompt, man, this);
  TextMenuItem* manageTeams = menu->AddTextItemWithWidth("ManageTeams", kTeamsKey, teams, kItemHeight, kItemWidth);
  // The marker of new items beside the entry, while the golf hats are not all seen.
  FrontendBackground* backdrop = FrontendBackground::GetInstance();
  // The marker goes left of the entry, half its width plus 13 from the centre: a width of 280
  // gives -(140 + 13) = -153. It is placed only once the entry has its locator.
  if (data && !data->AreAllGolfHatsSeen() && backdrop && manageTeams)
    if (manageTeams->CreateLocator()) backdrop->PlaceNewItemMarker(-(manageTeams->GetWidth() * 0.5f + 13.0f), 4, 0);
  menu->AddBlankItem("Pad", 4);
  menu->AddTextItemWithWidth("ManageStyles", kStylesKey,
                             GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::ShowGameStyles, man),
                             kItemHeight, kItemWidth);
  // Only the upper box is made active; FillHelpBox leaves this choice alone, so the order of the
  // two fills does not matter.
  SetActiveMenu(box);
  menu->SetSelectedIndex(0);
}

void OptionsScreen::FillHelpBox(ListBox* box) {
  ScrolledMenu* menu = box->GetMenu();
  FrontendMan* man = FrontendMan::GetInstance();
  if (!menu || !man) return;
  menu->AddBlankItem("Pad", 5);
  menu->AddTextItem("Settings", kSettingsKey, GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::ShowOptions, man),
                    kItemHeight);
  menu->AddBlankItem("Pad", 4);
  menu->AddTextItem("Help", kHelpKey, GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::ShowHowToPlay, man),
                    kItemHeight);
}

// Makes each side separately: a side whose task or mesh instance is missing is skipped and the
// other is still tried. The left figure stands at x -180 turned by pi about the second axis, the
// right one at +180 unturned.
void OptionsScreen::MakeVunks(ListBox* box) {
  ScrolledMenu* menu = box->GetMenu();
  IXResourceInstance* node = menu ? menu->pResource() : nullptr;
  if (!node) return;
  for (uint32_t side = 0; side < 2; ++side) {
    TaskObject* task = TaskMan::CreateChildTask(this, CLSID_BaseMesh, "OptionsVunk", "OptionsScreen");
    auto* vunk = dynamic_cast<BaseMesh*>(task);
    if (!vunk) continue;
    // Stored before the mesh instance is checked, so a figure without an instance is still held
    // here and still released by CleanUp.
    m_Vunks[side] = vunk;
    vunk->SetMeshName(kVunkMesh);
    vunk->LoadMesh(kVunkBin);
    vunk->SetScale(kVunkScale);
    XMeshInstance* instance = vunk->GetMeshInstance();
    if (!instance) continue;
    const XVector3 facing = side == 0 ? XVector3{0, kPi, 0} : XVector3{0, 0, 0};
    const XVector3 at = {side == 0 ? -kVunkX : kVunkX, kVunkY, 0};
    instance->SetOrientation(facing, false);
    instance->SetScale({kVunkScale, kVunkScale, kVunkScale}, false);
    instance->SetVisibility(true);
    node->AttachChild(instance);
    instance->SetPosition(at, false);
  }
}

void OptionsScreen::PlayClip(BaseMesh* vunk, int32_t clip) { vunk->PlayAnimation(clip, false, 1.0f, 0.0f); }

void OptionsScreen::PlayRandomClip(BaseMesh* vunk) { PlayClip(vunk, m_Clips[ZelLocalRand() % kClipCount]); }

uint32_t OptionsScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  for (ZelPtr<BaseMesh>& vunk : m_Vunks) {
    // A figure whose clip is still running is left alone. Entry 0 is the breathing clip, and the
    // random draw can pick it too, so its share is about 2/3 + 1/3 x 1/14 = 29/42, or 69 in 100.
    if (!vunk || vunk->GetCurrentAnimation() != -1) continue;
    // After each clip a breath, two times in three; else any clip of the table.
    if (ZelLocalRand() % 3 != 0)
      PlayClip(vunk.Get(), m_Clips[0]);
    else
      PlayRandomClip(vunk.Get());
  }
  return 20;
}

uint32_t OptionsScreen::GraphicUpdate(uint32_t timeMs) {
  BaseScreen::GraphicUpdate(timeMs);
  return 0;
}

void OptionsScreen::CleanUp() {
  BaseScreen::CleanUp();
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->HideStars();
  // Dropping the handles makes GetVunk answer null once the screen has been cleaned up.
  for (ZelPtr<BaseMesh>& vunk : m_Vunks) vunk.Reset();
}
