/*
 * Sets up the application around the engine's task base and ties it to the platform.
 * CreateGameApplication makes the one app object and runs it; Initialize mounts the storage names,
 * prepares scenes, resource callbacks and cameras, and adds StartUp, which brings up the rest of
 * the game. From then on the platform drives a logic update and two render passes, the second
 * drawing its scenes over the first. The view sizes computed in SetupCameras are shared with the
 * conversions between world and screen, so both must change together. Two atomic flags carry
 * one-time events between the platform, the logic tick and the frame.
 */
#include "VunksVUD/App/VunksVUDApp.h"

#include <atomic>
#include <cstdio>
#include <iterator>

#include "Landscape/OglTileUploader.h"
#include "Landscape/iPhoneLandscape.h"
#include "VunksVUD/App/ResourceNames.h"
#include "VunksVUD/App/StartUp.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/MiscSoundTable.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/CustomDraw.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/HostMemory.h"
#include "XInput/DisplayMetrics.h"
#include "XApp/TaskManager.h"
#include "XBase/IXStorage.h"
#include "XBase/XLog.h"
#include "XBase/XString.h"
#include "XBase/Zelmo.h"
#include "XMath/XValueTypes.h"
#include "XRender/XRenderIds.h"
#include "XS/XCamera.h"
#include "XSPx/ParticleService.h"
#include "XSound/IXAudioMan.h"
#include "XSound/SoundInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "ZelHelp/CommandLineArgs.h"

namespace {
// Set by the constructor, so the app can be found while it is still initializing; it owns nothing.
VunksVUDApp* g_App = nullptr;
std::atomic<bool> g_PauseMenuRequest{false};  // raised by the platform, consumed on the logic tick
std::atomic<bool> g_GameFlowStarted{false};   // raised on the logic tick, consumed by the next frame

// The settings reach the disk only when the store is saved. A store never made holds nothing
// to save.
void SaveSettings(const char* why) {
  SaveDictionaryStore* store = SaveDictionaryStore::FindInstance();
  if (store && ZelFailed(store->Save()))
    ZelLogPrint(kZelLogUnit, kZelLogError, "VunksVUDApp: the settings could not be saved (%s)\n", why);
}

// The bundle's resources folder, below the bundle path.
constexpr const char* kResourceFolder = "/Contents/Resources/";

// Each folder is appended to the bundle path. Several names may share a folder:
// "bundles:/Startup.bdl" and "preload:/NormalPreLoad.bdl" are both looked up in the Bundles
// folder.
const VunksVUDApp::StorageMount kMounts[] = {
    {"ROOT", "/Contents/Resources/"},      {"common", "/Contents/Resources/"},
    {"data", "/Contents/Resources/"},      {"update", "/Contents/Resources/"},
    {"bundles", "/Contents/Resources/Bundles"}, {"preload", "/Contents/Resources/Bundles"},
    {"audio", "/Contents/Resources/Audio"}, {"video", "/Contents/Resources/Movie"},
};

// "ConvertMesh": meshes need no conversion here.
ZelResult ConvertMesh() { return ZEL_OK; }
}  // namespace

VunksVUDApp::VunksVUDApp() { g_App = this; }

VunksVUDApp::~VunksVUDApp() {
  // Does nothing after Shutdown, which has already released StartUp and set the pointer to null;
  // it covers an app deleted without that call.
  if (m_StartUp) {
    m_StartUp->Release();
    m_StartUp = nullptr;
  }
  m_Camera2D.Reset();
  if (g_App == this) g_App = nullptr;
}

VunksVUDApp* VunksVUDApp::GetInstance() { return g_App; }

const VunksVUDApp::SceneName* VunksVUDApp::GetSceneNames(uint32_t& count) {
  count = static_cast<uint32_t>(sizeof(kGameSceneNames) / sizeof(kGameSceneNames[0]));
  return kGameSceneNames;
}

const VunksVUDApp::StorageMount* VunksVUDApp::GetStorageMounts(uint32_t& count) {
  count = static_cast<uint32_t>(sizeof(kMounts) / sizeof(kMounts[0]));
  return kMounts;
}

// The order carries dependencies: the base makes the managers used below, the storage names must
// be mounted before a bundle path can be resolved, and the scenes and creators are set before the
// preload bundle is loaded. A negative result of the base ends the start at once, while a missing
// StartUp is only logged.
int32_t VunksVUDApp::Initialize(uint32_t splitMode) {
  s_ShuttingDown = false;
  m_Width = static_cast<uint32_t>(GetDisplayWidth());
  m_Height = static_cast<uint32_t>(GetDisplayHeight());
  if (IsDisplayFullscreen())
    m_DisplayFlags |= ZelHelp::kDisplayFullScreen;
  else
    m_DisplayFlags &= static_cast<uint8_t>(~ZelHelp::kDisplayFullScreen);
  m_AudioSwitches[0] = 0;
  m_AudioSwitches[1] = 0;

  const int32_t result = ZelHelp::ZelTaskAppBase::Initialize(splitMode);
  if (result < 0) return result;
  // The audio manager exists only once the base has made it.
  if (m_AudioManager) m_AudioManager->SetDataPath("Data/Audio/");

  MountStorages();
  XGraphicalResourceManager* grm = ::GetGraphicalResourceManager();
  // Until the bundle builder writes the tables, the load and the bindings below fail and the
  // start goes on.
  if (grm) grm->LoadBundleStringTables("bundles:/BundleStrings.zel");
  SetupScenes();
  RegisterResourceCreators();
  SetupCameras();
  FetchHostMemoryInfo();
  GrmLoadBundle(CommonGameData::UseLargeScreenBundles() ? "preload:/IPadPreLoad.bdl" : "preload:/NormalPreLoad.bdl");
  // The local-notification component checks its availability here.
  LocalNotifications::CheckAvailability();

  if (ZelIUnknown* obj = ZelCreateInstance(CLSID_StartUp)) {
    m_StartUp = static_cast<StartUp*>(static_cast<IXSerializable*>(obj));
    // The app's own reference, separate from the task tree's. It is kept even if AddTask fails and
    // is given back in Shutdown or the destructor.
    m_StartUp->AddRef();
    if (TaskManager::AddTask(m_StartUp, kRootTaskId) == kTaskNoId)
      ZelLogText(kZelLogUnit, kZelLogError, "VunksVUDApp: StartUp could not be added\n");
  } else {
    ZelLogText(kZelLogUnit, kZelLogError, "VunksVUDApp: StartUp could not be created\n");
  }
  if (m_AudioManager) {
    // The same levels as SetAudioVolumes(1, 1) gives, so a full music setting does not change the
    // loudness.
    m_AudioManager->SetMusicVolume(0.8f);
    m_AudioManager->SetEffectsVolume(1.0f);
  }
  return result;
}

int32_t VunksVUDApp::Shutdown() {
  // Raised before anything is released, so code that runs during the teardown can already see it.
  s_ShuttingDown = true;
  if (m_StartUp) {
    m_StartUp->Release();
    m_StartUp = nullptr;
  }
  return ZelHelp::ZelTaskAppBase::Shutdown();
}

void VunksVUDApp::MountStorages() {
  IXStorage* storage = GetDefaultStorage();
  if (!storage) return;
  // Holds the storage for the length of this function; the Release at the end is its counterpart.
  storage->AddRef();
  const char* bundle = AppBundlePath();
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "\nGame Path is %s", bundle);
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "\nPath is %s\n", bundle);
  for (const StorageMount& m : kMounts) {
    XString path(bundle);
    path.Append(m.folder);
    storage->InsertMappedPath(m.name, path.c_str(), nullptr);
  }
  // Level pictures ("Levels/<name>.png") are read from the bundle's resources.
  XString resources(bundle);
  resources.Append(kResourceFolder);
  iPhoneLandscape::SetResourcePath(resources.c_str());
  storage->EnableLafMode(true);
  storage->Release();
}

// Gives each named scene its number and the culling value 0. Without a resource manager the names
// are skipped, but the scene count is still set.
void VunksVUDApp::SetupScenes() {
  if (XGraphicalResourceManager* grm = ::GetGraphicalResourceManager()) {
    for (const SceneName& s : kGameSceneNames) {
      grm->SetSceneNumber(s.name, static_cast<uint8_t>(s.bin));
      grm->SetSceneCulling(static_cast<uint8_t>(s.bin), 0);
    }
  }
  SetSceneCount(kSceneCount);
}

const char* const* VunksVUDApp::GetResourceCreatorNames(uint32_t& count) {
  count = static_cast<uint32_t>(std::size(kGameCallbackNames));
  return kGameCallbackNames;
}

// A null action means no GL, and the uploader is then removed. The textures are forgotten after
// the uploader has changed, so that the landscape does not go on with those from before the
// switch.
void VunksVUDApp::UseLandscapeRenderer(IXDrawAction* action) {
  iPhoneLandscape::SetTextureUploader(action ? OglTileUploader::Get() : nullptr);
  iPhoneLandscape::ForgetTextures();
  (void)iPhoneLandscape::RegisterDrawNode(action);
}

void VunksVUDApp::RegisterResourceCreators() {
  // The custom-draw nodes the resources below hang into the scene are drawn by their entities.
  if (IXRenderManager* rm = GetRenderManager()) (void)CustomDraw::RegisterDrawNode(rm->GetRenderTargetDrawAction(0));
  // The land's tiles go through GL where there is a GL draw action; headless they are only
  // named.
  UseLandscapeRenderer(GetRenderManager() ? GetRenderManager()->GetRenderTargetDrawAction(0) : nullptr);
  XGraphicalResourceManager* grm = ::GetGraphicalResourceManager();
  // The draw nodes above do not need the resource manager; only the named callbacks are left out
  // without it.
  if (!grm) return;
  // Callbacks are bound by position in kGameCallbackNames, so reordering that table would silently
  // bind a name to the wrong function.
  grm->SetCallbackFunction(kGameCallbackNames[0], &ConvertMesh);
  grm->SetCallbackFunction(kGameCallbackNames[1], &iPhoneLandscape::BuildDescriptorGraph);
  grm->SetCallbackFunction(kGameCallbackNames[2], &iPhoneLandscape::BuildInstanceGraph);
  grm->SetCallbackFunction(kGameCallbackNames[3], &CustomDraw::BuildDescriptorGraph);
  grm->SetCallbackFunction(kGameCallbackNames[4], &CustomDraw::BuildInstanceGraph);
  // The particle atlases, in the order of their names.
  const XDescriptorCallback particleCreators[] = {
      &ParticleService::Create1x1CustomResource, &ParticleService::Create1x1AdditiveCustomResource,
      &ParticleService::Create2x2CustomResource, &ParticleService::Create2x2AdditiveCustomResource,
      &ParticleService::Create4x4CustomResource, &ParticleService::Create4x4AdditiveCustomResource};
  // Stops the build when a particle name is added without a creator or the other way round. It
  // compares only the counts, not the order.
  static_assert(std::size(particleCreators) == std::size(kGameCallbackNames) - kFirstGameParticleCreator);
  for (size_t i = kFirstGameParticleCreator; i < std::size(kGameCallbackNames); ++i)
    grm->SetCallbackFunction(kGameCallbackNames[i], particleCreators[i - kFirstGameParticleCreator]);
}

// Runs at the start and again after each resize. The height of the view is fixed and the width
// follows the display: at 1024 x 768 the aspect is 1.333, so the half width is 1.333 times
// kHalfViewHeight. A height of 0 gives an aspect of 1 instead of a division by zero.
void VunksVUDApp::SetupCameras() {
  m_Aspect = m_Height ? static_cast<float>(m_Width) / static_cast<float>(m_Height) : 1.0f;
  m_HalfViewWidth = kHalfViewHeight * m_Aspect;
  m_HalfViewHeight = kHalfViewHeight;
  const XVector3 up = {0, 1, 0};
  if (m_Camera) {
    m_Camera->SetUpVector(&up);
    const XCameraFrustum frustum = {-kHalfViewHeight * m_Aspect, kHalfViewHeight * m_Aspect, -kHalfViewHeight,
                                    kHalfViewHeight, 20.0f, 21000.0f, false};
    m_Camera->SetFrustum(&frustum);
  }
  // Made only once; a resize keeps the camera and just sets its values again.
  if (!m_Camera2D) {
    if (ZelIUnknown* obj = ZelCreateInstance(CLSID_XCamera))
      m_Camera2D = static_cast<XCamera*>(static_cast<IXTypedObject*>(obj));
  }
  if (m_Camera2D) {
    const XVector3 position = {0, 0, 700}, target = {0, 0, 0};
    m_Camera2D->SetPosition(&position);
    m_Camera2D->SetTarget(&target);
    m_Camera2D->SetUpVector(&up);
    // Spans the display size in pixels, with the origin at one corner. Seen from z = 700, the
    // planes at 10 and 1000 enclose z from 690 down to -300.
    const XCameraFrustum frustum = {0, static_cast<float>(m_Width), 0, static_cast<float>(m_Height), 10.0f, 1000.0f,
                                    true};
    m_Camera2D->SetFrustum(&frustum);
  }
  for (int32_t bin = 0; bin < kSceneCount; ++bin)
    SetSceneCamera(bin, bin < kFirst2DScene ? m_Camera.Get() : m_Camera2D.Get());
}

void VunksVUDApp::OnResize() {
  m_Width = static_cast<uint32_t>(GetDisplayWidth());
  m_Height = static_cast<uint32_t>(GetDisplayHeight());
  SetupCameras();
}

void VunksVUDApp::SetAudioVolumes(float music, float effects) {
  // There is no audio manager if the base could not make one; the volumes are then dropped, not
  // remembered.
  if (!m_AudioManager) return;
  m_AudioManager->SetMusicVolume(music * 0.8f);
  m_AudioManager->SetEffectsVolume(effects);
}

// ---- Projection ---------------------------------------------------------------------------

void VunksVUDApp::PlaySound(uint32_t bank, uint32_t index) {
  IXAudioMan* audio = GetAudioManager();
  SoundInstance* sound = nullptr;
  // Checked before the name is looked up, since the index comes from the caller and the table has
  // only kNumMiscSounds names.
  if (index >= kNumMiscSounds) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "VunksVUDApp: sound %u is not in the Misc table\n", index);
    return;
  }
  if (!audio || audio->CreateSound(bank, GetMiscSoundName(index), &sound) < 0 || !sound) return;
  // Takes over the reference from CreateSound. Only the latest sound is held here; the next call
  // replaces it.
  m_OneShotSound.Attach(sound);
  sound->Play();
}

// Projects a point of the plane z = 0; world[2] is not read. With the camera at x = 0 and z =
// 1000, a half view width of 0.5 and a display 1024 wide, x = 250 gives 250 / 1000 / 0.5 = 0.5 and
// so 512 * 0.5 + 512 = 768. A camera z of 0, or no camera, counts as 1 to avoid dividing by zero.
void VunksVUDApp::WorldToScreen(const float* world, float* out) const {
  const XVector3* c = m_Camera ? m_Camera->GetPosition() : nullptr;
  const float cx = c ? c->x : 0, cy = c ? c->y : 0, cz = c && c->z != 0 ? c->z : 1;
  const float hw = static_cast<float>(m_Width) / 2, hh = static_cast<float>(m_Height) / 2;
  out[0] = hw * ((world[0] - cx) / cz / m_HalfViewWidth) + hw;
  out[1] = hh * ((world[1] - cy) / cz / m_HalfViewHeight) + hh;
  out[2] = 0;
}

// Tests the point alone, with the display edges included; an object whose centre is outside fails
// even if part of it would be visible.
bool VunksVUDApp::IsOnScreen(const float* world) const {
  float p[3];
  WorldToScreen(world, p);
  return p[0] >= 0 && p[0] <= static_cast<float>(m_Width) && p[1] >= 0 && p[1] <= static_cast<float>(m_Height);
}

// The inverse of WorldToScreen for x, converting n values in place. In the example there, 768
// becomes 1000 * 0.5 / 512 * 256 = 250. Without a camera, each value becomes 0.
void VunksVUDApp::ScreenToWorldX(float* values, uint32_t n) const {
  const XVector3* c = m_Camera ? m_Camera->GetPosition() : nullptr;
  const float cx = c ? c->x : 0, cz = c ? c->z : 0;
  const float hw = static_cast<float>(m_Width) / 2;
  for (uint32_t i = 0; i < n; ++i) values[i] = cz * m_HalfViewWidth / hw * (values[i] - hw) + cx;
}

void VunksVUDApp::ScreenToWorldY(float* values, uint32_t n) const {
  const XVector3* c = m_Camera ? m_Camera->GetPosition() : nullptr;
  const float cy = c ? c->y : 0, cz = c ? c->z : 0;
  const float hh = static_cast<float>(m_Height) / 2;
  for (uint32_t i = 0; i < n; ++i) values[i] = cz * m_HalfViewHeight / hh * (values[i] - hh) + cy;
}

// ---- Platform entry points ----------------------------------------------------------------

void VunksVUDApp::AppLogicUpdate(uint32_t ms) { LogicTick(ms); }

// Clears colour and depth, then draws the scenes up to kLastPass1Scene. It has to come before pass
// 2, which keeps the colour buffer.
void VunksVUDApp::AppRenderPass1(uint32_t ms) {
  if (m_RenderManager) {
    const XColor4f black = {0, 0, 0, 1};
    m_RenderManager->SetClearColorBuffer(true, &black);
    m_RenderManager->SetClearDepthBuffer(true, 1.0f);
  }
  if (XGraphicalResourceManager* grm = ::GetGraphicalResourceManager())
    grm->SetRenderedRange(0, kLastPass1Scene);
  RenderTick(ms);
}

void VunksVUDApp::AppRenderPass2(uint32_t ms) {
  if (m_RenderManager) {
    const XColor4f black = {0, 0, 0, 1};
    // Clearing here would wipe out the picture of the first pass.
    m_RenderManager->SetClearColorBuffer(false, &black);
  }
  if (XGraphicalResourceManager* grm = ::GetGraphicalResourceManager())
    grm->SetRenderedRange(kLastPass1Scene + 1, kSceneCount - 1);
  // No 150 ms clamp in this pass.
  float scaled = static_cast<float>(ms) * m_TimeScale;
  // Written as a negated test so that NaN ends up as 1 as well. A step of 16 ms at a time scale of
  // 0.01 gives 0.16 and is raised to 1.
  if (!(scaled >= 1.0f)) scaled = 1.0f;
  // Keeps the value below 4294967296, since converting a float outside the range of uint32_t is
  // undefined.
  if (scaled > 4.0e9f) scaled = 4.0e9f;
  // While the tasks are paused the scenes are still drawn, but with a step of 0.
  const uint32_t step = AreTasksPaused() ? 0 : static_cast<uint32_t>(scaled);
  if (m_RenderManager) m_RenderManager->RenderFrame(step, true);
}

// ---- Launch -------------------------------------------------------------------------------

int32_t CreateGameApplication() {
  // The argument list is made current before the app exists, so that it can be read during the
  // start. It is taken out of use again before it is destroyed, which leaves no pointer to freed
  // memory. The app itself is not deleted here; DestroyGameApplication finds it through
  // GetInstance.
  CommandLineArgs* args = ZelHelp::CreateArgumentList("/CONFIG:DataZirov\\Default.cfg");
  ZelHelp::SetCurrentArgumentList(args);
  VunksVUDApp* app = new VunksVUDApp();
  const int32_t result = app->Create("VunksVUDApp", 1);
  app->Run();
  ZelHelp::SetCurrentArgumentList(nullptr);
  ZelHelp::DestroyArgumentList(args);
  return result;
}

// Settings are saved while the app is still whole. The destructor clears the instance pointer, so
// a second call returns early.
void DestroyGameApplication() {
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  if (!app) return;
  SaveSettings("on leaving");
  app->Shutdown();
  delete app;
}

void RequestPauseMenu() { g_PauseMenuRequest.store(true); }

// Reads and clears the flag in one atomic step, so a request raised at the same moment is not
// lost. Several requests before one call count as a single one.
bool ConsumePauseMenuRequest() { return g_PauseMenuRequest.exchange(false); }

void RaiseGameFlowStarted() { g_GameFlowStarted.store(true); }

// Returns at once unless the flag was raised since the last call, so it can be called every frame
// and writes to disk once for each raise.
void RecordResetPromptShownOnce() {
  if (!g_GameFlowStarted.exchange(false)) return;
  SaveDictionaryStore::GetInstance()->SetBool(SaveDictionaryStore::kSettingsDictionary, kShownResetPromptKey, true,
                                              false);
  SaveSettings("after the game flow started");
}
