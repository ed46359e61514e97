// The game's application object: the engine's task application with the game's set-up on
// top (storage names, bundle strings, the 91 scene bins and their cameras, the custom
// resource creators, the pre-load bundle, the StartUp service, the audio volumes), the
// screen projection that game code uses, and the entry points the platform layer drives.
#pragma once
#include <cstdint>

#include "VunksVUD/App/ResourceNames.h"
#include "XBase/ZelPtr.h"
#include "ZelHelp/ZelTaskAppBase.h"

class SoundInstance;
class StartUp;
class IXDrawAction;
class XCamera;

class VunksVUDApp : public ZelHelp::ZelTaskAppBase {
 public:
  static constexpr int32_t kSceneCount = 91;
  // Bins below this one are drawn through the default (perspective) camera.
  static constexpr int32_t kFirst2DScene = 18;
  // Bins of the first render pass (the second draws the rest).
  static constexpr int32_t kLastPass1Scene = 19;
  static constexpr float kHalfViewHeight = 0.48f;

  using SceneName = GameSceneName;
  struct StorageMount {
    const char* name;
    const char* folder;  // appended to the application bundle path
  };

  VunksVUDApp();
  ~VunksVUDApp() override;

  // Null while none exists.
  static VunksVUDApp* GetInstance();

  // The base's start, then the game's set-up (see the file head); returns the base's result.
  int32_t Initialize(uint32_t splitMode) override;
  int32_t Shutdown() override;
  // From the start of Shutdown until the next application is initialised.
  static bool IsShuttingDown() { return s_ShuttingDown; }
  // The platform drives the ticks; there is no frame loop of the application's own.
  void Run() override {}

  void SetAudioVolumes(float music, float effects);
  // Plays the "Misc" sound of that index once, in the bank (the audio manager's number of the
  // "Misc" bank); the instance is kept until the next such sound.
  void PlaySound(uint32_t bank, uint32_t index);
  // Projection between world points (default camera) and display points.
  void WorldToScreen(const float* world, float* out) const;
  bool IsOnScreen(const float* world) const;
  void ScreenToWorldX(float* values, uint32_t n) const;
  void ScreenToWorldY(float* values, uint32_t n) const;
  void OnResize();
  void SetupCameras();

  // The platform's per-frame calls (elapsed ms).
  void AppLogicUpdate(uint32_t ms);
  void AppRenderPass1(uint32_t ms);
  void AppRenderPass2(uint32_t ms);

  StartUp* GetStartUp() const { return m_StartUp; }
  XCamera* Get2DCamera() const { return m_Camera2D.Get(); }
  float GetAspect() const { return m_Aspect; }
  float GetHalfViewWidth() const { return m_HalfViewWidth; }
  float GetHalfViewHeight() const { return m_HalfViewHeight; }

  static const SceneName* GetSceneNames(uint32_t& count);
  static const StorageMount* GetStorageMounts(uint32_t& count);
  // The names of the resource creators RegisterResourceCreators binds, in its order.
  static const char* const* GetResourceCreatorNames(uint32_t& count);

  // The land's renderer for a draw action: with one, its tiles go through GL and its image
  // node's handler is bound in the action; without one (headless), the tiles are only named.
  static void UseLandscapeRenderer(IXDrawAction* action);

 private:
  void MountStorages();
  void SetupScenes();
  void RegisterResourceCreators();

  static inline bool s_ShuttingDown = false;
  StartUp* m_StartUp = nullptr;  // one reference
  ZelPtr<XCamera> m_Camera2D;
  ZelPtr<SoundInstance> m_OneShotSound;
  float m_Aspect = 1.0f;
  float m_HalfViewWidth = kHalfViewHeight;
  float m_HalfViewHeight = kHalfViewHeight;
};

// Launch: makes the argument list and the application object and starts it (the engine
// core must be running). Returns the application's start result.
int32_t CreateGameApplication();
// Ends the application made by CreateGameApplication: saves the settings dictionaries (the
// application is terminating), then its shutdown, then the object.
void DestroyGameApplication();
// Raised when the application stops being active; the game flow opens its pause menu on
// its next tick.
void RequestPauseMenu();
// Returns and clears the request.
bool ConsumePauseMenuRequest();
// Raised at the end of the game flow's initialisation; the platform's next frame records in
// the settings that the reset prompt has been shown and saves the settings dictionaries
// (RecordResetPromptShownOnce).
void RaiseGameFlowStarted();
// When the flag is raised: writes true under kShownResetPromptKey, saves the settings
// dictionaries and lowers it. The one place that writes the key; the frame calls it.
void RecordResetPromptShownOnce();
// The settings key that frame sets.
inline constexpr const char* kShownResetPromptKey = "Messages.bShownResetPrompt";
