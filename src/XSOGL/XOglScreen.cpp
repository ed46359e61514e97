/*
 * Answers for one SDL display: its size is asked of SDL at each call, while the mode list is built
 * once, on the first GetDisplayModes, and then kept. The list owns a reference to each mode, given
 * back in the destructor. Because it does not change after that first read, the array handed out
 * stays valid as long as the screen lives.
 */
#include "XSOGL/XOglScreen.h"

#include "XSOGL/XOglDisplayMode.h"
#include "XSOGL/XOglPlatform.h"
#include "XSOGL/XSOglUnit.h"

ZEL_CLASS_RECORD(XOglScreen, "XOglScreen", CLSID_XOglScreen, &g_XSOglUnit, 0);
ZelClass XOglScreen::s_Class(&s_XOglScreen_Record, nullptr, &ZelFactory<XOglScreen>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XOglScreen)
ZEL_INTERFACE_ENTRY(IXOglScreen)
ZEL_INTERFACE_ENTRY(IXScreen)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XOglScreen::~XOglScreen() {
  // Balances the AddRef made when the mode was put in the list.
  for (IXDisplayMode* mode : m_Modes) mode->Release();
}

ZelResult XOglScreen::GetSize(int32_t* width, int32_t* height) {
  SDL_Rect bounds = {0, 0, 0, 0};
  // The test for kNoScreen comes first so that -1 is not passed to SDL as a display index. Without
  // a display, or when SDL fails, the size reads (0, 0) and the result is still ZEL_OK.
  if (m_Display == kNoScreen || XOglPlatformCalls().GetDisplayBounds(m_Display, &bounds) != 0)
    bounds.w = bounds.h = 0;
  if (width) *width = bounds.w;
  if (height) *height = bounds.h;
  return ZEL_OK;
}

IXDisplayMode* const* XOglScreen::GetCurrentDisplayModes(int32_t* count) {
  if (count) *count = 0;
  return nullptr;
}

IXDisplayMode* const* XOglScreen::GetDisplayModes(int32_t* count) {
  // A flag and not a test for an empty list, so a display that yields no usable mode is not
  // queried again.
  if (!m_ModesRead) {
    m_ModesRead = true;
    // The modes of the main display, in SDL's order, kept widest first, then tallest first;
    // a size already listed is dropped.
    const XOglPlatform& sdl = XOglPlatformCalls();
    const int n = sdl.GetNumDisplayModes(0);
    // SDL reports failure as a negative count, which skips the loop and leaves the list empty.
    for (int i = 0; i < n; ++i) {
      SDL_DisplayMode mode;
      // Sizes above 0xFFFF would be cut by the uint16_t casts below.
      if (sdl.GetDisplayMode(0, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0 || mode.w > 0xFFFF ||
          mode.h > 0xFFFF)
        continue;
      auto at = m_Modes.begin();
      bool duplicate = false;
      // Finds the insertion point in the sorted list. With 1920x1080 and 1280x720 listed,
      // 1920x1200 stops at the first entry, being taller at equal width, and goes in front. A
      // second 1920x1080 then passes 1920x1200 and meets its equal, so it is dropped.
      for (; at != m_Modes.end(); ++at) {
        int32_t w = 0, h = 0;
        (*at)->GetSize(&w, &h);
        if (w == mode.w && h == mode.h) {
          duplicate = true;
          break;
        }
        if (mode.w > w || (mode.w == w && mode.h > h)) break;
      }
      if (duplicate) continue;
      // The index stored is SDL's own, which differs from the position in the sorted list.
      XOglDisplayMode* made =
          XOglDisplayMode::CreateInstance(i, static_cast<uint16_t>(mode.w), static_cast<uint16_t>(mode.h));
      made->AddRef();
      m_Modes.insert(at, made);
    }
  }
  if (count) *count = static_cast<int32_t>(m_Modes.size());
  return m_Modes.empty() ? nullptr : m_Modes.data();
}
