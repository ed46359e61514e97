#include "Xrm/XSpriteSetInstance.h"

#include "Xrm/XSpriteSetDescriptor.h"

ZelResult XSpriteSetInstance::Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) {
  if (!descriptor) return ZEL_E_POINTER;
  XGraphBasedInstance::Initialize(descriptor, scene, realtime);
  const XSpriteSetDescriptor* set =
      descriptor->GetType() == kResourceTypeSpriteSet ? static_cast<XSpriteSetDescriptor*>(descriptor) : nullptr;
  m_TextureWidth = set ? set->GetTextureWidth() : 0;
  m_TextureHeight = set ? set->GetTextureHeight() : 0;
  m_Sprites.clear();
  m_Frames.clear();
  return BuildGraph(descriptor, false);
}

ZelResult XSpriteSetInstance::Cleanup() {
  m_Sprites.clear();
  m_Frames.clear();
  return CleanupToDescriptor();
}
