#include "VunksiPhoneZIZ/Classes/WindowOpener.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "XBase/XLog.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace {
using GetStringFn = const unsigned char* (*)(unsigned int);
constexpr unsigned int kGlVersion = 0x1F02;  // GL_VERSION

// Closing the window and shutting SDL's video down unload the GL driver SDL opened and the
// libraries that driver pulled in. In the sanitizer build every library loaded by then stays
// mapped to the end instead, so that the leak check at exit still sees the blocks those libraries
// keep in their own data as reachable, and can name the ones they drop (tests/lsan.supp leaves
// them out) rather than report them from unknown code. Elsewhere this does nothing.
void KeepLoadedLibrariesForLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}
}  // namespace

bool WindowOpener::DisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return std::strcmp(driver, "dummy") != 0;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

int WindowOpener::CurrentGlVersion() {
  auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlVersion) : nullptr;
  int major = 0, minor = 0;
  if (!text || std::sscanf(reinterpret_cast<const char*>(text), "%d.%d", &major, &minor) != 2) return 0;
  return major * 10 + minor;
}

bool WindowOpener::Open(bool forceHeadless) {
  if (!forceHeadless && DisplayAvailable() && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
    m_SdlUp = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    m_Window = SDL_CreateWindow("Vunks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kInitialWidth,
                                kInitialHeight,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (m_Window) m_Context = SDL_GL_CreateContext(m_Window);
    KeepLoadedLibrariesForLeakCheck();
    if (m_Context && CurrentGlVersion() < 21) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "The GL context offers less than GL 2.1\n");
      CloseWindow();
    }
    if (m_Context) {
      const int display = SDL_GetWindowDisplayIndex(m_Window);
      m_Display = display < 0 ? 0 : display;
      // The view hands the context between its threads; it starts current on none.
      SDL_GL_MakeCurrent(m_Window, nullptr);
      return true;
    }
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "No window with a GL context: %s\n", SDL_GetError());
    CloseWindow();
    KeepLoadedLibrariesForLeakCheck();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (!m_SdlUp) m_SdlUp = SDL_Init(SDL_INIT_EVENTS) == 0;
  std::printf("%s\n", kHeadlessLine);
  std::fflush(stdout);
  return false;
}

void WindowOpener::CloseWindow() {
  if (m_Context) SDL_GL_DeleteContext(m_Context);
  if (m_Window) SDL_DestroyWindow(m_Window);
  m_Context = nullptr;
  m_Window = nullptr;
}

WindowOpener::~WindowOpener() {
  CloseWindow();
  if (!m_SdlUp) return;
  KeepLoadedLibrariesForLeakCheck();
  SDL_Quit();
}
