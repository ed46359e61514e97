// The off-screen frame buffer the game is drawn into at the game resolution, and the one quad
// that stretches it over the window. A plain record of GL names and a size, all 0 until made;
// name 0 stands for the window's own frame buffer. Every GL call goes through the Xgl table and
// is made by the thread that holds the view's context lock.
#pragma once
#include <cstdint>

class IXDrawAction;

struct FrameBuffer {
  uint32_t m_frameBufferHandle = 0;
  uint32_t m_colorBufferHandle = 0;
  uint32_t m_depthBufferHandle = 0;
  uint32_t m_textureBufferHandle = 0;
  int32_t m_width = 0;
  int32_t m_height = 0;

  // A frame buffer rendering into an RGB 5-6-5 texture (clamped, nearest filtering) with a 24/8
  // depth-stencil render buffer when withDepth. When GL calls that incomplete, the status is
  // logged ("failed to make complete framebuffer object %x") and an 8-bit RGB texture is tried;
  // when that is incomplete too, every name is given back and false returned: the frame is
  // then drawn straight into the window. The frame buffer stays bound.
  static bool CreateTextureTarget(FrameBuffer& record, bool withDepth, int32_t width, int32_t height);
  // Deletes every name (name 0 is ignored by GL) and sets it to 0; the size is kept.
  static void Destroy(FrameBuffer& record);
  // Binds the frame buffer and its colour render buffer, viewport (0, 0, width, height).
  static void Bind(const FrameBuffer& record);
  // Draws the record's texture over the whole viewport of the bound target (texture row 0 at
  // the bottom) through the renderer's state cache; drawAction (the render manager's draw
  // action of target 0, may be null) re-applies its attribute state afterwards. Nothing
  // without a texture.
  static void DrawFullScreenQuad(const FrameBuffer& record, IXDrawAction* drawAction);

  bool IsCreated() const { return m_frameBufferHandle != 0; }
};
