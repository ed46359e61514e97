// The program's render surface and clock: the window's one GL context, the off-screen frame
// buffer the game is drawn into at the game resolution, the frame that the main thread draws
// and the logic thread on which every engine and game logic update runs.
//
// Threads and locks. Each frame the main thread takes logicLock, posts one logic update to the
// logic thread without waiting, renders, releases logicLock and swaps; the logic thread runs
// the posted updates one at a time in posting order, each under logicLock. A frame starts only
// once the update posted by the previous frame has run, so frames and updates alternate
// strictly even when frames are drawn back to back. The GL context is handed between the two
// threads by the context lock: the thread that takes it makes the context current and releases
// it again before unlocking; no GL call is made outside it. The order is always logicLock, then
// the context lock; the main thread has released logicLock before it swaps.
//
// Headless (no window or no GL context) the same frames and order run; nothing is made current
// and no GL call is made. With inlineLogic (the headless program) no logic thread is started:
// each frame runs its logic update itself on the calling thread once the frame has finished,
// the point at which the logic thread would have taken it, so the order is the same without a
// hand-over between threads on every tick.
#pragma once
#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "VunksiPhoneZIZ/Classes/FrameBuffer.h"
#include "VunksiPhoneZIZ/Classes/FrameClock.h"

// Milliseconds of the last frame, written by the frame under logicLock and read by the logic
// update under it (and by the turn logic of network games).
extern int32_t LastFrameTimeMs;

class EAGLView {
 public:
  struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
  };
  struct Size {
    uint32_t width = 0, height = 0;
  };
  // The frame interval of the paced loop, and the logic time of a network game.
  static constexpr uint32_t kFrameIntervalMs = 32;
  static constexpr uint32_t kNetworkLogicMs = 42;
  // The frame time of headless and unpaced runs, so that a match plays the same everywhere.
  static constexpr int32_t kFixedFrameMs = 20;
  // Headless there is no display mode to ask: the game resolution when none is saved.
  static constexpr uint32_t kHeadlessWidth = 1024;
  static constexpr uint32_t kHeadlessHeight = 768;

  // What the frame and the logic update call of the layers around them. Unset entries are
  // skipped; the render passes and the tick default to the game application's.
  struct Calls {
    void (*renderPassScene)(uint32_t ms) = nullptr;
    void (*renderPassOverlay)(uint32_t ms) = nullptr;
    void (*logicTick)(uint32_t ms) = nullptr;
    // The text-entry synchronisation and the social-login tick, first in every frame.
    void (*textEntrySync)() = nullptr;
    void (*socialTick)() = nullptr;
    // The input's idle check (frame) and the software cursor (logic update).
    void (*inputIdle)() = nullptr;
    void (*updateCursor)() = nullptr;
    // Re-rasterises the fonts for the new display size (the game's font manager).
    void (*fontsResized)() = nullptr;
    // Run on the logic thread after every logic tick, still under both locks.
    void (*afterLogicUpdate)() = nullptr;
    // The font interface's per-frame debug draw of its glyph textures, in the window.
    void (*fontDebugDraw)() = nullptr;
  };
  static Calls DefaultCalls();

  struct Options {
    // The window and its GL context (both null: headless), its display and that display's
    // modes (from which the game resolution is chosen when none is saved).
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int32_t display = 0;
    std::vector<Size> modes;
    // Every frame gets kFixedFrameMs instead of the measured time.
    bool fixedFrameTime = false;
    FrameClock::NowFn clock = nullptr;
    Calls calls = DefaultCalls();
    // Each frame's logic update runs on the thread that draws the frame, at the frame's end.
    bool inlineLogic = false;
  };

  // Creation: stores the global view pointer, chooses the platform language, takes the game's
  // resolution requests and starts the logic thread ("** Logic update started **"), which
  // waits for posted updates (with inlineLogic only the line is printed).
  explicit EAGLView(const Options& options);
  // Waits for the posted updates to finish, then ends the logic thread.
  ~EAGLView();
  EAGLView(const EAGLView&) = delete;
  EAGLView& operator=(const EAGLView&) = delete;

  // Null while none exists.
  static EAGLView* GetInstance();

  // GL preparation, once: the swap interval 1 and the first frame buffer, under the locks.
  void PrepareOpenGL();
  bool IsPrepared() const { return !m_FirstSetUp; }
  // Chooses the game resolution and (with a context) makes m_frameBuffer; on the first call
  // also fixes the display and touch sizes and the full-screen wish.
  bool CreateFramebuffer();
  // The widest mode, with the height of the first mode of that width; 0 x 0 without modes.
  static Size GetBestDisplay(const std::vector<Size>& modes);
  // The main display's modes from SDL.
  static std::vector<Size> ListDisplayModes(int32_t display);

  void StartTimer();
  void StopTimer();
  bool IsTimerRunning() const { return m_TimerRunning; }
  // An expose: a frame only once the launch has finished.
  void DrawRect();
  // One frame.
  void DrawView();

  // Any thread (also from inside a logic update): the content size the next logic update
  // applies; a later request before it replaces an earlier one.
  void RequestContentResizeWithFrame(const Rect& frame);
  void ResizeFont();
  Rect GetRequestedSize();

  // Blocks until every posted logic update has run.
  void WaitForLogicIdle();
  uint64_t GetLogicUpdateCount() const { return m_UpdatesDone.load(); }
  uint64_t GetFrameCount() const { return m_Frames.load(); }
  // Runs fn under logicLock: a consistent look at what the logic thread writes.
  template <class F>
  void WithLogicLock(F&& fn) {
    LockLogic();
    fn();
    UnlockLogic();
  }

  SDL_Window* GetWindow() const { return m_Window; }
  SDL_GLContext GetContext() const { return m_eaglContext; }
  int32_t GetDisplay() const { return m_Display; }
  const FrameBuffer& GetFrameBuffer() const { return m_frameBuffer; }
  const FrameBuffer& GetRenderTexture() const { return m_renderTexture; }
  bool GetFullscreenWish() const { return m_FullscreenWish; }
  // Times the context lock was taken by a thread not holding logicLock, or the main thread
  // swapped while holding logicLock: both stay 0 unless the lock order is broken.
  uint32_t GetLockOrderFaults() const { return m_LockOrderFaults.load(); }

  // The context lock with the hand-over of the context; for the launch, which makes GL calls
  // on the main thread before the first frame. Take logicLock first.
  void LockLogic();
  void UnlockLogic();
  void LockContext();
  void UnlockContext();

 private:
  void LogicThreadEntry();
  void LogicThreadUpdate();
  static void PrintLogicStarted();
  void ResizeContents(const Rect& frame);
  void PostLogicUpdate();
  void WaitForPreviousUpdate();

  Options m_Options;
  SDL_Window* m_Window = nullptr;
  SDL_GLContext m_eaglContext = nullptr;
  int32_t m_Display = 0;
  std::vector<Size> m_Modes;
  FrameBuffer m_frameBuffer;
  // Never created: carries the window's size in pixels, so that binding it selects the window.
  FrameBuffer m_renderTexture;
  bool m_FirstSetUp = true;
  bool m_FullscreenWish = false;
  bool m_TimerRunning = false;
  FrameClock m_Clock;

  std::recursive_mutex logicLock;
  std::mutex m_ContextLock;
  // Guarded by logicLock.
  Rect m_requestedSize;
  bool m_bResizeFont = false;
  bool m_bResizeContents = false;

  std::thread m_LogicThread;
  std::mutex m_PostLock;
  std::condition_variable m_PostSignal;
  uint32_t m_Posted = 0;  // posted updates not yet finished
  bool m_Stopping = false;
  std::atomic<uint64_t> m_UpdatesDone{0};
  std::atomic<uint64_t> m_Frames{0};
  std::atomic<uint32_t> m_LockOrderFaults{0};
};
