#include "XSOGL/XOglDisplayMode.h"

#include <new>

#include "XBase/XBaseIds.h"

ZEL_BEGIN_INTERFACE_MAP(XOglDisplayMode)
ZEL_INTERFACE_ENTRY(IXOglDisplayMode)
ZEL_INTERFACE_ENTRY(IXDisplayMode)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XOglDisplayMode* XOglDisplayMode::CreateInstance(int32_t index, uint16_t width, uint16_t height) {
  // Freed by the last Release like every heap object: the memory comes from the engine's
  // allocator.
  return new (ZelAllocateObject(sizeof(XOglDisplayMode))) XOglDisplayMode(index, width, height);
}

ZelResult XOglDisplayMode::GetSize(int32_t* width, int32_t* height) {
  if (width) *width = m_Width;
  if (height) *height = m_Height;
  return ZEL_OK;
}
