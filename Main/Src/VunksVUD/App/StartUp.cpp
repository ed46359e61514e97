/*
 * Takes the game from its first engine task message to a running task tree. The birth message
 * leads to Begin, which puts up the logo and starts a tick counter; LogicUpdate then runs LoadStep
 * and ServicesStep when the counter reaches their ticks. Services are made by class id through
 * CreateEngineTask and hang below this task, so the death message can take them down together. The
 * order of the steps matters: the text manager has to exist before the language is loaded, and
 * TaskMan before GameFlow can become its root.
 */
#include "VunksVUD/App/StartUp.h"

#include "Landscape/RandomLandscape.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/GameHooks.h"
#include "VunksVUD/App/MatchAchievements.h"
#include "VunksVUD/App/SaveGameUI.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XApp/TaskManager.h"
#include "XBase/IXStorage.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"
#include "XBase/Zelmo.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(StartUp, "StartUp", CLSID_StartUp, &g_VunksVUDUnit, 0);
XServiceClass StartUp::s_Class(&s_StartUp_Record, Service::StaticClass(), &ZelFactory<StartUp>);

namespace {
// Set by the constructor and cleared by the destructor of the same object; it holds no reference.
StartUp* g_StartUp = nullptr;

struct ServiceEntry {
  const _ZELGUID* clsid;
  const char* name;
};

// The game services, in the order they are created.
const ServiceEntry kServices[] = {
    {&CLSID_TaskMan, "TaskMan"},
    {&CLSID_RawInputTranslator, "RawInputTranslator"},
    {&CLSID_ParserMan, "ParserMan"},
    {&CLSID_ParticleMan, "ParticleMan"},
    {&CLSID_NetworkMan, "NetworkMan"},
    {&CLSID_ParticleService, "ParticleService"},
    {&CLSID_SoundBankMan, "SoundBankMan"},
    {&CLSID_CallbackPool, "CallbackPool"},
    {&CLSID_SaveGameUI, "SaveGameUI"},
    {&CLSID_AutoSaveMan, "AutoSaveMan"},
    {&CLSID_RandomLandscape, "RandomLandscape"},
    {&CLSID_FadeMan, "FadeMan"},
    {&CLSID_ServerMan, "ServerMan"},
    {&CLSID_CloudFileMan, "CloudFileMan"},
    {&CLSID_Q7_FriendsMan, "Q7_FriendsMan"},
    {&CLSID_LeaderboardsMan, "LeaderboardsMan"},
    {&CLSID_Q7_ExternalControlsManager, "Q7_ExternalControlsManager"},
};
}  // namespace

StartUp::StartUp() { g_StartUp = this; }

StartUp::~StartUp() {
  // The test keeps the pointer intact if a later instance has already taken it over.
  if (g_StartUp == this) g_StartUp = nullptr;
}

StartUp* StartUp::GetInstance() { return g_StartUp; }

uint32_t StartUp::GetUpdateType() { return kTaskWantsLogic | kTaskWantsGraphic; }

// The pointer returned is borrowed: hold gives up its reference on return, which leaves the task
// to the tree. Failures are logged and give null, so callers can go on without the service.
BaseTask* StartUp::CreateEngineTask(const _ZELGUID& clsid, const char* name, uint32_t parentId) {
  ZelClass* cls = Zelmo::GetInstance()->FindClass(clsid);
  // The casts below are unchecked, so this test is what makes them valid.
  if (!cls || !cls->IsKindOf(BaseTask::StaticClass())) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "StartUp: %s is not available\n", name);
    return nullptr;
  }
  ZelIUnknown* obj = cls->CreateInstance();
  if (!obj) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "StartUp: %s could not be created\n", name);
    return nullptr;
  }
  BaseTask* task = static_cast<BaseTask*>(static_cast<IXSerializable*>(obj));
  ZelPtr<BaseTask> hold(task);  // the tree takes its own reference
  if (TaskManager::AddTask(task, parentId) == kTaskNoId) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "StartUp: %s could not be added\n", name);
    return nullptr;
  }
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "StartUp: created %s\n", name);
  return task;
}

// On birth the base class goes first, and a failure there keeps Begin from running. On death the
// order is reversed: the children are shut down before the base class handles the removal.
int32_t StartUp::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskBirth) {
    if (Service::HandleMessage(msg) < 0) return ZEL_E_FAIL;
    Begin();
    return 0;
  }
  if (msg && msg->type == kMsgTaskDeath) Shutdown();
  return Service::HandleMessage(msg);
}

void StartUp::Begin() {
  const float w = GetDisplayWidth();
  const float h = GetDisplayHeight();
  // The common game data's aspect scale is cached here once it exists.
  if (VunksVUDApp* app = VunksVUDApp::GetInstance())
    if (IXRenderManager* rm = app->GetRenderManager()) rm->SetDebugLineCenter(w * 0.5f, h * 0.5f);
  CreateLogo();
  // The input translator, created with the services, loads the player's key mappings.
  InstallGameHooks();
  InstallMatchAchievements();
  m_TickCount = 0;
  // Ticks are counted only from here on; until then LogicUpdate leaves the counter at 0.
  m_Begun = 1;
  ZelLogText(kZelLogUnit, kZelLogInfo, "StartUp: begun\n");
}

void StartUp::CreateLogo() {
  IXResourceInstance* created = nullptr;
  GrmCreateInstance("JovLogo", &created, kLogoSceneBin, 0);
  XSpriteSetInstance* logo = created && created->GetType() == kResourceTypeSpriteSet
                                 ? static_cast<XSpriteSetInstance*>(created)
                                 : nullptr;
  // An instance of another type counts as missing too, and its reference has to be given back here
  // because m_Logo never takes it.
  if (!logo) {
    if (created) created->Release();
    ZelLogText(kZelLogUnit, kZelLogWarning, "StartUp: the logo resource \"JovLogo\" is missing; going on without it\n");
    return;
  }
  m_Logo.Attach(logo);
  logo->SetNumSprites(1);
  logo->SetNumFrames(1);
  const float w = GetDisplayWidth();
  const float h = GetDisplayHeight();
  uint32_t textureWidth = 0, textureHeight = 0;
  logo->GetTextureSize(&textureWidth, &textureHeight);
  const float r = textureHeight ? static_cast<float>(textureWidth) / static_cast<float>(textureHeight) : 1.0f;
  // The logo is 0.4 of the display height, its width following from the texture's aspect. If that
  // is too wide, it becomes half the display width instead. With a 320 x 480 display and r = 2,
  // height is 192 and width 384, which exceeds 320, so they become 160 and 80, stored as half
  // extents 80 and 40.
  float height = 0.4f * h;
  float width = r * height;
  if (width > w) {
    width = w / 2;
    height = w / (2 * r);
  }
  // Default colour, rotation and frame 0 from SetNumSprites; sizes are half extents.
  logo->EditSizes()[0] = XVector2f{width / 2, height / 2};
  logo->EditPositions()[0] = XCoord3f{w / 2, 0.6f * h, 0.0f};
  logo->EditEnables()[0] = 0;  // shown once the start-up bundle is in
  logo->EditFrameCoords()[0] = XCoord2f{0.0f, 0.0f};
  logo->EditFrameSizes()[0] = XVector2f{1.0f, 1.0f};
}

// The counter is compared before it is raised, so the first update after Begin sees 0 and the load
// step runs in the 26th. A start time of 0 means that the legal text timer is not running. Loaded
// at 2000 ms, the text is done at the first update at 7000 ms or later.
uint32_t StartUp::LogicUpdate(uint32_t timeMs) {
  if (!m_Finished) {
    if (m_TickCount == kLoadTick)
      LoadStep(timeMs);
    else if (m_TickCount == kServicesTick)
      ServicesStep();
    if (!m_LegalTextDone && m_LegalTextStart != 0 && timeMs >= m_LegalTextStart + kLegalTextMs) {
      m_LegalTextDone = 1;
      ZelLogText(kZelLogUnit, kZelLogInfo, "StartUp: legal text shown long enough\n");
    }
  }
  if (m_Begun) ++m_TickCount;
  return 20;
}

void StartUp::LoadStep(uint32_t timeMs) {
  ZelLogText(kZelLogUnit, kZelLogInfo, "StartUp: loading the start-up and language bundles\n");
  // One frame now, so the screen is up to date before the long loads.
  if (VunksVUDApp* app = VunksVUDApp::GetInstance())
    if (IXRenderManager* rm = app->GetRenderManager()) rm->RenderFrame(0, false);
  // This bundle comes before the two managers, and the language bundle before LoadLanguage, which
  // works on the TextMan just created.
  GrmLoadBundle("bundles:/Startup.bdl");
  CreateEngineTask(CLSID_LoadMan, "LoadMan", GetTaskId());
  CreateEngineTask(CLSID_TextMan, "TextMan", GetTaskId());
  GrmLoadBundle("bundles:/Lang_EU.bdl");
  if (TextMan* text = TextMan::GetInstance()) text->LoadLanguage();
  if (CommonGameData::IsDesktop()) {
    IXBaseResourceDescriptor* font = GrmFindDescriptor("Font");
    if (font && font->GetType() == kResourceTypeText) {
      static_cast<XTextDescriptor*>(font)->SetShadowX(0.6f);
      static_cast<XTextDescriptor*>(font)->SetShadowY(0.7f);
    }
  }
  // The legal text window ("LegalText", text key kLegalTextKey) is built here by the front
  // end's multi-line text; its timer below runs either way.
  if (m_Logo && m_Logo->GetNumSprites() > 0) m_Logo->EditEnables()[0] = 1;
  m_LegalTextStart = timeMs;
  m_LegalTextDone = 0;
}

// A service that cannot be made is logged and skipped, and the loop goes on with the next.
void StartUp::ServicesStep() {
  ZelLogText(kZelLogUnit, kZelLogInfo, "StartUp: creating the game services\n");
  const uint32_t parent = GetTaskId();
  for (const ServiceEntry& e : kServices) {
    BaseTask* task = CreateEngineTask(*e.clsid, e.name, parent);
    // Comparing addresses is enough, since the table stores the address of this same id object.
    if (task && e.clsid == &CLSID_SaveGameUI)
      if (SaveGameUI* ui = SaveGameUI::GetInstance()) ui->Reset();
    if (task && e.clsid == &CLSID_RandomLandscape)
      if (RandomLandscape* generator = RandomLandscape::GetInstance()) generator->Initialize();
  }

  // Keeps GameFlow referenced until it has been handed to TaskMan as the root; without a TaskMan
  // it is dropped at the end of this function.
  ZelPtr<GameFlow> flow;
  ZelClass* flowClass = Zelmo::GetInstance()->FindClass(CLSID_GameFlow);
  if (flowClass && flowClass->IsKindOf(TaskObject::StaticClass())) {
    if (ZelIUnknown* obj = flowClass->CreateInstance())
      flow = static_cast<GameFlow*>(static_cast<IXSerializable*>(obj));
  }
  if (!flow) ZelLogText(kZelLogUnit, kZelLogError, "StartUp: GameFlow could not be created\n");

  CreateEngineTask(CLSID_ScreenEdgeManageriPhone, "ScreenEdgeManageriPhone", parent);
  if (ScreenEdgeManager* edges = ScreenEdgeManager::GetInstance()) edges->InitEdgeTable(kScreenEdgeCount);

  if (TaskMan* man = TaskMan::GetInstance()) {
    if (flow) {
      man->SetRootTask(flow.Get());
      ZelLogText(kZelLogUnit, kZelLogInfo, "StartUp: GameFlow is the root of the game task tree\n");
    }
  } else {
    ZelLogText(kZelLogUnit, kZelLogError, "StartUp: no TaskMan: the game task tree is not started\n");
  }
  m_CommonGameData.LoadGameOptions();
  m_CommonGameData.LoadChallenges();
  // The saved data containers are registered with the container stream here, before any
  // save is read.
  SaveData::RegisterContainerClasses();
  ZelRandSeed(ZelGetTimeMs());
  // Ends the mode that VunksVUDApp::MountStorages switched on, after the start-up bundles have
  // been loaded under it.
  if (IXStorage* storage = GetDefaultStorage()) storage->EnableLafMode(false);
}

// Ticks are still counted afterwards, but a step whose tick has not come is skipped for good: a
// call before tick 30 means that no game services are created.
void StartUp::Finish() {
  m_Logo.Reset();
  m_Finished = 1;
  ZelLogText(kZelLogUnit, kZelLogInfo, "StartUp: finished\n");
}

uint32_t StartUp::GraphicUpdate(uint32_t) { return 0; }

// The order matters: SaveGameUI and TaskMan are children of this task, so the prompt window and
// the game tree have to go while both still exist. The children are killed last, inside the idle
// phase.
void StartUp::Shutdown() {
  if (SaveGameUI* ui = SaveGameUI::GetInstance()) ui->ReleasePromptWindow();
  if (TaskMan* man = TaskMan::GetInstance()) man->KillTree();
  EnterIdlePhase();
  if (m_TaskId != kTaskNoId) TaskManager::KillAllChildren(m_TaskId);
  LeaveIdlePhase();
}
