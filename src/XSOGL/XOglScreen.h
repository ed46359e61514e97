// The screen a window sits on: an SDL display index, its size, and the list of its display
// modes, widest first, one entry per size.
#pragma once
#include <vector>

#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XSOGL/IXRenderTarget.h"

class XOglDisplayMode;

class IXOglScreen : public IXScreen {
 public:
  // The SDL display index; kNoScreen for none.
  static constexpr int32_t kNoScreen = -1;
  virtual ZelResult SetNativeScreen(int32_t display) = 0;
  virtual int32_t GetNativeScreen() = 0;
};

class XOglScreen : public ZelObject<IXOglScreen, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XOglScreen)
  ZEL_DECLARE_CLASS(XOglScreen, ZelClass)

 public:
  XOglScreen() = default;
  ~XOglScreen() override;

  ZelResult GetSize(int32_t* width, int32_t* height) override;
  IXDisplayMode* const* GetCurrentDisplayModes(int32_t* count) override;
  IXDisplayMode* const* GetDisplayModes(int32_t* count) override;
  ZelResult ScreenReservedA() override { return ZEL_OK; }
  ZelResult ScreenReservedB() override { return ZEL_OK; }
  ZelResult RestoreDisplayMode() override { return ZEL_OK; }
  ZelResult ScreenReservedC() override { return ZEL_E_NOTIMPL; }
  ZelResult ScreenReservedD() override { return ZEL_E_NOTIMPL; }
  ZelResult SetNativeScreen(int32_t display) override {
    m_Display = display;
    return ZEL_OK;
  }
  int32_t GetNativeScreen() override { return m_Display; }

 private:
  int32_t m_Display = kNoScreen;
  std::vector<IXDisplayMode*> m_Modes;  // one reference each
  bool m_ModesRead = false;
};
