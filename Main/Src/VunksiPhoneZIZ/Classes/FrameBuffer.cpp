/*
 * Creates, binds, draws and deletes the off-screen render target held in a FrameBuffer record.
 * CreateTextureTarget generates the GL names once and lets Assemble give them storage, a second
 * time with another format if the first is not complete. Bind then directs drawing into the
 * target, and DrawFullScreenQuad later copies its texture to whichever frame buffer is bound at
 * that time, so the destination must be bound first. The calls need a current GL context.
 */
#include "VunksiPhoneZIZ/Classes/FrameBuffer.h"

#include "XBase/XLog.h"
#include "XS/XDrawAction.h"
#include "XSOGL/Xgl.h"

namespace {
// Makes the colour texture of the given format and attaches it and, withDepth, the depth and
// stencil render buffer; the frame buffer's completeness status.
GLenum Assemble(FrameBuffer& r, bool withDepth, GLint internalFormat, GLenum type) {
  const XglTable& gl = Xgl();
  gl.BindFramebuffer(GL_FRAMEBUFFER, r.m_frameBufferHandle);
  gl.BindTexture(GL_TEXTURE_2D, r.m_textureBufferHandle);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The default minifying filter reads mipmaps. This texture has level 0 only, so without a filter
  // such as GL_NEAREST it would be incomplete and could not be sampled.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // This allocates storage without uploading pixels, so the contents are undefined until something
  // is drawn. On a second call it replaces the storage of the same texture name, which is why the
  // retry needs no new names.
  gl.TexImage2D(GL_TEXTURE_2D, 0, internalFormat, r.m_width, r.m_height, 0, GL_RGB, type, nullptr);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r.m_textureBufferHandle, 0);
  if (withDepth) {
    gl.BindRenderbuffer(GL_RENDERBUFFER, r.m_depthBufferHandle);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, r.m_width, r.m_height);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, r.m_depthBufferHandle);
  }
  return gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
}
}  // namespace

bool FrameBuffer::CreateTextureTarget(FrameBuffer& r, bool withDepth, int32_t width, int32_t height) {
  const XglTable& gl = Xgl();
  r.m_width = width;
  r.m_height = height;
  gl.GenFramebuffers(1, &r.m_frameBufferHandle);
  gl.GenTextures(1, &r.m_textureBufferHandle);
  if (withDepth) gl.GenRenderbuffers(1, &r.m_depthBufferHandle);
  GLenum status = Assemble(r, withDepth, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  ZelLogPrint(kZelLogUnit, kZelLogError, "failed to make complete framebuffer object %x\n", static_cast<unsigned>(status));
  // Some drivers render into no 16-bit texture: the same target with 8 bits a channel.
  status = Assemble(r, withDepth, GL_RGB8, GL_UNSIGNED_BYTE);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  ZelLogPrint(kZelLogUnit, kZelLogError, "failed to make complete framebuffer object %x\n", static_cast<unsigned>(status));
  ZelLogText(kZelLogUnit, kZelLogError, "FrameBuffer: no off-screen target; the game is drawn straight into the window\n");
  // Destroy clears the names but leaves the requested size in the record. A later Bind of it
  // therefore selects the window's frame buffer with a viewport of that size.
  Destroy(r);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return false;
}

// Setting each name to 0 after deletion makes a second call harmless, and it makes IsCreated
// return false.
void FrameBuffer::Destroy(FrameBuffer& r) {
  const XglTable& gl = Xgl();
  gl.DeleteFramebuffers(1, &r.m_frameBufferHandle);
  r.m_frameBufferHandle = 0;
  gl.DeleteRenderbuffers(1, &r.m_colorBufferHandle);
  r.m_colorBufferHandle = 0;
  if (r.m_depthBufferHandle) gl.DeleteRenderbuffers(1, &r.m_depthBufferHandle);
  r.m_depthBufferHandle = 0;
  if (r.m_textureBufferHandle) gl.DeleteTextures(1, &r.m_textureBufferHandle);
  r.m_textureBufferHandle = 0;
}

void FrameBuffer::Bind(const FrameBuffer& r) {
  const XglTable& gl = Xgl();
  gl.BindFramebuffer(GL_FRAMEBUFFER, r.m_frameBufferHandle);
  gl.BindRenderbuffer(GL_RENDERBUFFER, r.m_colorBufferHandle);
  gl.Viewport(0, 0, r.m_width, r.m_height);
}

void FrameBuffer::DrawFullScreenQuad(const FrameBuffer& r, IXDrawAction* drawAction) {
  // Returning before the first push keeps the matrix stacks balanced.
  if (!r.m_textureBufferHandle) return;
  const XglTable& gl = Xgl();
  gl.MatrixMode(GL_PROJECTION);
  gl.PushMatrix();
  // With both matrices set to identity, the corner values -1 and 1 below are the edges of the
  // viewport, whatever its size in pixels.
  gl.LoadIdentity();
  gl.MatrixMode(GL_MODELVIEW);
  gl.PushMatrix();
  gl.LoadIdentity();

  XglDisable(kXglBlend);
  XglDisable(kXglAlphaTest);
  XglDisable(kXglDepthTest);
  XglSetUnitsInUse(1);
  XglSetActiveTexture(0);
  XglSetClientActiveTexture(0);
  XglSetTextureTarget(GL_TEXTURE_2D);
  XglResetTextureTransform();
  gl.BindTexture(GL_TEXTURE_2D, r.m_textureBufferHandle);
  // Modulating multiplies each texel by the vertex colour. The colours below are all 255, which
  // counts as 1.0, so the picture passes through unchanged.
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  XglSetDesiredArray(XglState::kVertex, true);
  XglSetDesiredArray(XglState::kColor, true);
  XglSetDesiredArray(XglState::kNormal, false);
  XglEnableTexCoordArray();
  XglFlush();

  // Corners and texture coordinates in strip order; texture row 0 lands at the bottom.
  static const GLfloat kVertices[] = {-1, -1, 1, -1, 1, 1, 1, -1, 1, 1, 1, 1};
  static const GLfloat kTexCoords[] = {0, 0, 0, 1, 1, 0, 1, 1};
  static const GLubyte kColours[] = {255, 255, 255, 255, 255, 255, 255, 255,
                                     255, 255, 255, 255, 255, 255, 255, 255};
  gl.VertexPointer(3, GL_FLOAT, 0, kVertices);
  gl.ColorPointer(4, GL_UNSIGNED_BYTE, 0, kColours);
  gl.TexCoordPointer(2, GL_FLOAT, 0, kTexCoords);
  gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);

  // Each matrix mode has its own stack, so each needs its own pop. The mode is left at
  // GL_MODELVIEW, whatever it was on entry.
  gl.MatrixMode(GL_PROJECTION);
  gl.PopMatrix();
  gl.MatrixMode(GL_MODELVIEW);
  gl.PopMatrix();
  if (drawAction)
    if (XStateManager* state = drawAction->GetStateManager()) (void)state->ForceApplyDefaults();
  // Blending ends up enabled whatever its state was on entry, also when drawAction is null and no
  // defaults are re-applied.
  XglEnable(kXglBlend);
  XglClearTextureTarget();
}
