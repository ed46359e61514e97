/*
 * Brings the engine up in a fixed order and feeds it time every frame. Initialize readies the
 * classes, then the resource and task managers, the command line, rendering, audio and input,
 * where later steps use what earlier ones made. Each logic tick then reaches UpdateTasks, which
 * adds the step to a running task time and passes that sum to the task manager. Pausing is
 * counted, so only the outermost Pause and Resume reach the task manager. Parts that could not be
 * created are skipped, and Initialize still returns 0.
 */
#include "ZelHelp/ZelTaskAppBase.h"

#include "XApp/TimerService.h"
#include "XApp/XAppIds.h"
#include "XBase/XActionRebuild.h"
#include "XBase/XLog.h"
#include "XBase/ZelDebug.h"
#include "XBase/Zelmo.h"
#include "XRender/IXRenderManager.h"
#include "XRender/XRenderIds.h"
#include "XS/XSIds.h"
#include "XSOGL/XSOglIds.h"
#include "XSound/XSoundIds.h"
#include "Xrm/XrmIds.h"
#include "ZelHelp/ZelHelpIds.h"
#include "ZelHelp/ZelHelpUnit.h"

namespace ZelHelp {

ZEL_CLASS_RECORD(ZelTaskAppBase, "ZelHelp::ZelTaskAppBase", CLSID_ZelTaskAppBase, &g_ZelHelpUnit, 0);
ZelClass ZelTaskAppBase::s_Class(&s_ZelTaskAppBase_Record, Zel3dAppBase::StaticClass(), nullptr,
                                 kZelCategoryPlain, nullptr);

namespace {
// The log level in force while the classes initialise.
constexpr uint32_t kClassInitLogLevel = 20;

template <class T>
T* AsTask(ZelIUnknown* obj) {
  return obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr;
}
}  // namespace

ZelTaskAppBase::ZelTaskAppBase() = default;
ZelTaskAppBase::~ZelTaskAppBase() = default;

void ZelTaskAppBase::ResetTime(uint32_t timeMs) {
  if (m_TaskManager) m_TaskManager->ResetTime(timeMs);
  // Restarts the sum that UpdateTasks adds to: after a reset to 0, an unpaused step of 16 hands 16
  // to the task manager.
  m_TaskTime = timeMs;
}

int32_t ZelTaskAppBase::Pause() {
  // Pause, Pause, Resume, Resume return 0, 1, 1, 0; the first and last calls reach the task
  // manager.
  if (m_PauseDepth++ == 0) {
    if (m_TaskManager) m_TaskManager->Pause();
    return 0;
  }
  return 1;
}

int32_t ZelTaskAppBase::Resume() {
  // A Resume without its Pause is ignored: the depth never goes below 0, so the next Pause
  // still reaches the task manager.
  if (m_PauseDepth <= 0) {
    m_PauseDepth = 0;
    return 1;
  }
  if (--m_PauseDepth == 0) {
    if (m_TaskManager) m_TaskManager->Resume();
    return 0;
  }
  return 1;
}

bool ZelTaskAppBase::AreTasksPaused() { return m_TaskManager && m_TaskManager->IsPaused(); }

int32_t ZelTaskAppBase::Initialize(uint32_t splitMode) {
  // 1. Classes, with the handler tables built once at the end.
  const uint32_t level = ZelGetLogLevel();
  ZelSetLogLevel(kClassInitLogLevel);
  ZelSetActionRebuild(false);
  ZelInitializeAllClasses();
  ZelSetActionRebuild(true);
  // Puts back the level that was in force before the classes were initialised.
  ZelSetLogLevel(level);

  // 2. Resource managers.
  IZelmo* mo = Zelmo::GetInstance();
  mo->GetService(CLSID_XResourceManager);
  if (ZelIUnknown* drm = ZelCreateInstance(CLSID_XDataResourceManager))
    m_DataResourceManager = static_cast<XDataResourceManager*>(static_cast<IXTypedObject*>(drm));

  // 3. The engine task manager.
  if (ZelIUnknown* tm = ZelCreateInstance(CLSID_TaskManager)) {
    m_TaskManager = static_cast<TaskManager*>(static_cast<IXTypedObject*>(tm));
    m_TaskManager->Initialize();
    m_TaskManager->SetSplitMode(splitMode != 0);
  }

  // 4. The timer service under the root.
  if (m_TaskManager) {
    if (TimerService* timer = AsTask<TimerService>(ZelCreateInstance(CLSID_TimerService))) {
      // Holds the timer only to the end of this block; unlike the input service, no member keeps
      // it afterwards.
      ZelPtr<TimerService> hold(timer);
      TaskManager::AddTask(timer, kRootTaskId);
    }
  }

  // 5. Command line and configuration: before the render manager, which takes the display
  // settings they set.
  ProcessCommandLine();

  // 6. Render manager and default camera.
  Zel3dAppBase::Initialize(splitMode);

  // 7. Rendering.
  InitializeRendering();

  // 8. The OpenGL manager's own options.
  if (m_RenderManager) {
    IXOpenGLRenderManager* gl = nullptr;
    // A render manager class set through SetRenderManagerClass may lack this interface; the
    // options are then skipped.
    if (m_RenderManager->QueryInterface(IID_IXOpenGLRenderManager, reinterpret_cast<void**>(&gl)) >= 0 && gl) {
      gl->SetDebugOptionA(0 != m_RenderOptions[0]);
      gl->SetDebugOptionB(0 != m_RenderOptions[1]);
      gl->SetDebugOptionC(0 != m_RenderOptions[2]);
      gl->SetDisplayFakeMips(0 != m_RenderOptions[3]);
      gl->SetDisplayShaders(0 != m_RenderOptions[4]);
      gl->SetDisplayDrawCalls(0 != m_RenderOptions[5]);
      gl->SetDisplayBounds(0 != m_RenderOptions[6]);
      // Balances the reference that QueryInterface added.
      gl->Release();
    }
  }

  // 9. Audio.
  IXAudioMan* audio = nullptr;
  if (ZelCreateInstance(CLSID_XAudioMan, IID_IXAudioMan, reinterpret_cast<void**>(&audio)) >= 0 && audio) {
    m_AudioManager.Attach(audio);
    m_AudioManager->Initialize(m_AudioSwitches[0], m_AudioSwitches[1], m_AudioSwitches[2]);
  }

  // 10. Input.
  if (m_TaskManager) {
    // Unlike the audio manager, input needs the task manager, because it runs as a task under the
    // root.
    if (InputService* input = AsTask<InputService>(ZelCreateInstance(CLSID_InputService))) {
      m_InputService = input;
      TaskManager::AddTask(input, kRootTaskId);
    }
  }
  return 0;
}

void ZelTaskAppBase::InitializeRendering() {
  // Fetched first, so that OnRenderInit already finds it set; that hook runs before the render
  // manager's own Initialize.
  if (m_RenderManager) m_GraphicalResourceManager = m_RenderManager->GetGraphicalResourceManager();
  OnRenderInit();
  if (m_RenderManager) m_RenderManager->Initialize();
  if (m_DataResourceManager) m_DataResourceManager->Initialize();
  // The scene has to exist before a camera is given to scene 0.
  SetSceneCount(1);
  SetSceneCamera(0, m_Camera.Get());
}

int32_t ZelTaskAppBase::Shutdown() {
  // Tasks end first, while the render manager they may use still exists.
  if (m_TaskManager) TaskManager::KillAllTasks();
  Zel3dAppBase::Shutdown();
  // Let go before the release below, which is meant for a service that is no longer in use.
  m_GraphicalResourceManager = nullptr;
  Zelmo::GetInstance()->ReleaseServiceIfUnused(CLSID_XGraphicalResourceManager);
  return 0;
}

void ZelTaskAppBase::UpdateTasks(uint32_t ms) {
  if (!m_SectionsMade) {
    m_SectionsMade = true;
    ZelProfileSection("Render.Update");
    ZelProfileSection("ARM.Update");
    ZelProfileSection("Task.Update");
  }
  if (m_TaskManager) {
    // At task time 1000, an unpaused step of 16 passes 1016 on. LogicTick sends a step of 0 while
    // the task manager is paused, so neither sum grows then, but Update is still called.
    const bool paused = m_TaskManager->IsPaused();
    if (paused)
      m_PausedTime += ms;
    else
      m_TaskTime += ms;
    uint32_t t = m_TaskTime + (paused ? m_PausedTime : 0);
    m_TaskManager->Update(t);
  }
  // Audio takes the step itself, not the summed time.
  if (m_AudioManager) m_AudioManager->Update(ms);
}

void ZelTaskAppBase::SetOverlayEnable(bool on) {
  if (m_RenderManager) m_RenderManager->SetOverlayEnable(on);
}

void ZelTaskAppBase::SetSceneCount(int32_t count) {
  if (m_RenderManager) m_RenderManager->SetSceneCount(count);
}

void ZelTaskAppBase::SetSceneCamera(int32_t scene, XCamera* camera) {
  if (m_RenderManager) m_RenderManager->SetSceneCamera(scene, camera);
}

}  // namespace ZelHelp
