// The descriptor of a sprite-set resource: the size of its texture. Headless stand-in: the size
// is given in memory (no archive form of its own yet), and its instances come from the
// sprite-set pool.
#pragma once
#include <cstdint>

#include "Xrm/XPooledDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"

class XSpriteSetDescriptor : public XPooledDescriptor<XSpriteSetInstance, kResourceTypeSpriteSet> {
  ZEL_DECLARE_CLASS(XSpriteSetDescriptor, ZelClass)

 public:
  const char* GetTypeName() const override { return "SpriteSet"; }

  uint32_t GetTextureWidth() const { return m_TextureWidth; }
  uint32_t GetTextureHeight() const { return m_TextureHeight; }
  void SetTextureSize(uint32_t width, uint32_t height) {
    m_TextureWidth = width;
    m_TextureHeight = height;
  }

 private:
  uint32_t m_TextureWidth = 0;
  uint32_t m_TextureHeight = 0;
};
