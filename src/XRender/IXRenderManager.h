// The renderer's entry point: set-up and shut-down of the display, one frame over the scene
// bins of the rendered range, the scenes and their cameras, the render target registry, the
// debug overlay and lines, and screenshots. Operations in table order.
#pragma once
#include <cstdint>

#include "XBase/ZelUnknown.h"
#include "XRender/DisplaySettings.h"

class IXCamera;
class IXCullSortAction;
class IXDrawAction;
class IXRenderContext;
class IXRenderTarget;
class IXStorage;
class XSceneFunc;
class XTextStream;
struct XColor4f;
struct XVector3;

// Told of a display change around the rebuilding of the display objects; results are ignored.
class IXRenderEventHandler : public IXTypedObject {
 public:
  virtual ZelResult DisplayChanging(const XRender::DisplaySettings* settings) = 0;
  virtual ZelResult DisplayChanged(const XRender::DisplaySettings* settings) = 0;
  virtual ZelResult DisplayReleased() = 0;
};

class IXRenderManager : public IXTypedObject {
 public:
  virtual ZelResult Initialize() = 0;
  virtual ZelResult Shutdown() = 0;
  virtual ZelResult ChangeDisplay(bool fullScreen) = 0;
  // Null name: the first free "Screen%03d.bmp"; null storage: the default storage.
  virtual ZelResult SaveScreenShot(const char* name, IXStorage* storage) = 0;
  virtual ZelResult RenderFrame(uint32_t ms, bool updateResources) = 0;
  virtual ZelResult RenderFrameThenUpdate(uint32_t ms) = 0;
  virtual ZelResult FlipBuffers() = 0;
  virtual ZelResult SetClearColorBuffer(bool on, const XColor4f* color) = 0;
  virtual ZelResult SetClearDepthBuffer(bool on, float depth) = 0;
  virtual bool GetClearColorBuffer() = 0;
  // The manager copies the record.
  virtual ZelResult SetDisplaySettings(const XRender::DisplaySettings* settings) = 0;
  virtual const XRender::DisplaySettings* GetDisplaySettings() = 0;
  virtual ZelResult SetRenderEventHandler(IXRenderEventHandler* handler) = 0;
  // The graphical resource manager service (no reference added).
  virtual ZelIUnknown* GetGraphicalResourceManager() = 0;
  virtual ZelResult SetSceneCount(int32_t count) = 0;
  virtual int32_t GetSceneCount() = 0;
  virtual ZelResult SetSceneCamera(int32_t scene, IXCamera* camera) = 0;
  virtual ZelResult SetDebugLineCenter(float x, float y) = 0;
  // No reference added.
  virtual IXCamera* GetSceneCamera(int32_t scene) = 0;
  virtual ZelResult InvalidateScene(int32_t scene) = 0;
  // The render target registry; indices are the caller's to keep in range.
  virtual ZelResult SetRenderTargetCount(int32_t count) = 0;
  virtual int32_t GetRenderTargetCount() = 0;
  virtual ZelResult SetRenderTargetSceneCamera(int32_t target, int32_t scene, IXCamera* camera) = 0;
  virtual IXCamera* GetRenderTargetSceneCamera(int32_t target, int32_t scene) = 0;
  virtual ZelResult SetRenderTarget(int32_t target, IXRenderTarget* renderTarget) = 0;
  virtual IXRenderTarget* GetRenderTarget(int32_t target) = 0;
  virtual ZelResult SetRenderTargetDrawAction(int32_t target, IXDrawAction* action) = 0;
  // Target 0 answers the manager's own draw action.
  virtual IXDrawAction* GetRenderTargetDrawAction(int32_t target) = 0;
  virtual ZelResult SetRenderTargetCullSortAction(int32_t target, IXCullSortAction* action) = 0;
  virtual IXCullSortAction* GetRenderTargetCullSortAction(int32_t target) = 0;
  // The stream whose text appears over the frame, owned by the manager.
  virtual XTextStream* CreateOverlayWithFont(const char* fontImage) = 0;
  virtual ZelResult SetOverlayEnable(bool on) = 0;
  virtual ZelResult GetOverlayEnable() = 0;
  virtual ZelResult SetSkipRendering(bool on) = 0;
  virtual bool GetSkipRendering() = 0;
  // false holds the finished frames back while long loads run (kept only).
  virtual ZelResult SetSwapBuffers(bool on) = 0;
  virtual bool GetSwapBuffers() = 0;
  virtual void SetDepthOfField(bool on) = 0;
  virtual ZelResult GetFrameBuffer() = 0;
  virtual ZelResult Reset() = 0;
  virtual void DrawDebugLine(uint8_t scene, const XVector3& from, const XVector3& to, uint8_t red,
                             uint8_t green, uint8_t blue, bool persistent) = 0;
  virtual void DrawDebugSquare(uint8_t scene, const XVector3& centre, float width, float height,
                               uint8_t red, uint8_t green, uint8_t blue, bool persistent) = 0;
  virtual void ClearDebugLines() = 0;
  virtual bool GetWidescreen() = 0;
  virtual ZelResult SetScenePrepCallback(uint32_t scene, XSceneFunc* func) = 0;
  virtual ZelResult SetSceneCleanupCallback(uint32_t scene, XSceneFunc* func) = 0;
  virtual void SetWaitForRetrace(bool on) = 0;
};

// What only the OpenGL manager has: three debug options of its own, the draw action's four
// display switches, the context and the draw call count.
class IXOpenGLRenderManager : public IXRenderManager {
 public:
  virtual ZelResult SetDebugOptionA(bool on) = 0;
  virtual bool GetDebugOptionA() = 0;
  virtual ZelResult SetDebugOptionB(bool on) = 0;
  virtual bool GetDebugOptionB() = 0;
  virtual ZelResult SetDebugOptionC(bool on) = 0;
  virtual bool GetDebugOptionC() = 0;
  virtual ZelResult SetDisplayFakeMips(bool on) = 0;
  virtual bool GetDisplayFakeMips() = 0;
  virtual ZelResult SetDisplayShaders(bool on) = 0;
  virtual bool GetDisplayShaders() = 0;
  virtual ZelResult SetDisplayDrawCalls(bool on) = 0;
  virtual bool GetDisplayDrawCalls() = 0;
  virtual ZelResult SetDisplayBounds(bool on) = 0;
  virtual bool GetDisplayBounds() = 0;
  // None before Initialize and without a display.
  virtual IXRenderContext* GetRenderContext() = 0;
  virtual uint32_t GetDrawCallCount() = 0;
};

// The process-wide render manager: the newest one constructed (no reference added).
IXRenderManager* GetRenderManager();
// The platform's native display objects, handed over once before Initialize. Without a GL
// context the manager makes no display objects and renders headless.
void SetPlatformHandles(void* screen, void* window, void* view, void* glContext);
// Called with the OpenGL manager's new draw action each time it makes its display objects (at
// Initialize and again after every display change, which replaces the draw action and so drops
// every handler bound into its dispatch table): the game binds its own node handlers here.
// Null: nothing is called.
// Whether a frame without a display still bounds, culls and sorts the rendered scenes into a
// display list that nothing draws (on by default). Headless runs that never read the list (the
// computer-only matches) turn it off; the resource update and the frame's bookkeeping happen
// either way, and a frame with a display always culls.
void SetHeadlessCullSort(bool on);
bool GetHeadlessCullSort();
using DrawActionCreatedFn = void (*)(IXDrawAction* action);
void SetDrawActionCreatedHook(DrawActionCreatedFn hook);
DrawActionCreatedFn GetDrawActionCreatedHook();
// The display modes of the OpenGL manager's screen (none without a display).
class IXDisplayMode;
IXDisplayMode* const* GetDisplayModes(int32_t* count);
