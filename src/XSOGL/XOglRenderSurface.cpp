/*
 * Holds the screen, pixel format and size handed to Create and gives the screen and size back on
 * request.
 */
#include "XSOGL/XOglRenderSurface.h"

#include "XSOGL/XOglQuery.h"
#include "XSOGL/XOglScreen.h"
#include "XSOGL/XSOglUnit.h"

ZEL_CLASS_RECORD(XOglRenderSurface, "XOglRenderSurface", CLSID_XOglRenderSurface, &g_XSOglUnit, 0);
ZelClass XOglRenderSurface::s_Class(&s_XOglRenderSurface_Record, nullptr, &ZelFactory<XOglRenderSurface>,
                                    kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XOglRenderSurface)
ZEL_INTERFACE_ENTRY(IXOglRenderSurface)
ZEL_INTERFACE_ENTRY(IXRenderSurface)
ZEL_INTERFACE_ENTRY(IXRenderTarget)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()


XOglRenderSurface::XOglRenderSurface() = default;
// Defined here, where XOglScreen.h is included, because the header only forward-declares
// IXOglScreen and the counted pointer needs the full type to release it.
XOglRenderSurface::~XOglRenderSurface() = default;

// Null before Create, and also after it when the object passed as screen did not offer
// IXOglScreen.
IXScreen* XOglRenderSurface::GetScreen() { return m_Screen.Get(); }

ZelResult XOglRenderSurface::GetSize(int32_t* width, int32_t* height) {
  if (width) *width = m_Width;
  if (height) *height = m_Height;
  return ZEL_OK;
}

ZelResult XOglRenderSurface::Create(ZelIUnknown* screen, int32_t width, int32_t height, ZelIUnknown* pixelFormat) {
  // An object that is null or refuses the interface leaves the member empty, and Create still
  // returns ZEL_OK. Calling Create again replaces what was held.
  m_Screen = XOglQuery<IXOglScreen>(screen, IID_IXOglScreen);
  m_PixelFormat = XOglQuery<IXOglPixelFormat>(pixelFormat, IID_IXOglPixelFormat);
  m_Width = width;
  m_Height = height;
  return ZEL_OK;
}
