// A live instance of a sprite-set resource: its sprites (position, size, colour, rotation,
// frame) drawn in one scene bin. Headless stand-in on the graph-based instance base: an
// unnamed root group in the scene bin; the sprites keep what they are given and draw nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "Xrm/XGraphBasedInstance.h"

class XSpriteSetInstance : public XGraphBasedInstance {
 public:
  struct Sprite {
    float position[3] = {0, 0, 0};
    float size[2] = {0, 0};  // half width and half height
    uint32_t colour = 0xFFFFFFFF;
    float rotation = 0;
    uint32_t frame = 0;
    uint8_t enable = 0;  // 1: drawn
  };
  struct Frame {
    float origin[2] = {0, 0};  // texture coordinates 0-1
    float size[2] = {1, 1};
  };

  uint32_t GetType() const override { return kResourceTypeSpriteSet; }
  const char* GetTypeName() const override { return "XSpriteSetInstance"; }
  // The graph in the scene bin and the descriptor's texture size; no sprites, no frames.
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override;
  ZelResult Update(float) override { return ZEL_OK; }
  ZelResult Cleanup() override;

  uint32_t GetTextureWidth() const { return m_TextureWidth; }
  uint32_t GetTextureHeight() const { return m_TextureHeight; }

  void SetSpriteCount(uint32_t count) { m_Sprites.resize(count); }
  void SetFrameCount(uint32_t count) { m_Frames.resize(count); }
  uint32_t GetSpriteCount() const { return static_cast<uint32_t>(m_Sprites.size()); }
  uint32_t GetFrameCount() const { return static_cast<uint32_t>(m_Frames.size()); }
  // Null past the end.
  Sprite* GetSprite(uint32_t i) { return i < m_Sprites.size() ? &m_Sprites[i] : nullptr; }
  Frame* GetFrame(uint32_t i) { return i < m_Frames.size() ? &m_Frames[i] : nullptr; }

 private:
  uint32_t m_TextureWidth = 0;
  uint32_t m_TextureHeight = 0;
  std::vector<Sprite> m_Sprites;
  std::vector<Frame> m_Frames;
};
