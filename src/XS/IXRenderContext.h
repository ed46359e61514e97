// The render context a draw action issues its calls on: clearing, the viewport, the projection
// and model-view matrices, and the target it draws into. The OpenGL context implements it.
#pragma once
#include <cstdint>

#include "XBase/ZelUnknown.h"
#include "XS/XSIds.h"

class IXRenderTarget;
struct XColor4f;
struct XMatrix4;

class IXRenderContext : public IXTypedObject {
 public:
  // Bits of Clear's mask.
  static constexpr uint32_t kClearColor = 0x1;
  static constexpr uint32_t kClearDepth = 0x2;
  static constexpr uint32_t kClearStencil = 0x4;

  // The window or surface drawn into (held); 0x80000008 when it cannot be drawn into.
  virtual ZelResult AttachTarget(IXRenderTarget* target) = 0;
  virtual ZelResult MakeCurrent() = 0;
  virtual ZelResult ReleaseCurrent() = 0;
  virtual ZelResult SetSwapBuffers(bool on) = 0;
  // Not counted.
  virtual IXRenderTarget* GetTarget() = 0;
  virtual ZelResult BeginFrame() = 0;
  virtual ZelResult EndFrame() = 0;
  virtual bool IsContextLost() = 0;
  // Clears the buffers of the mask's bits; a depth clear writes depth whatever the depth write
  // mask in force, which it leaves as it was.
  virtual ZelResult Clear(uint32_t mask) = 0;
  virtual ZelResult SetClearColor(const XColor4f* color) = 0;
  virtual ZelResult GetClearColor(XColor4f* out) = 0;
  virtual ZelResult SetClearDepth(float depth) = 0;
  virtual float GetClearDepth() = 0;
  virtual ZelResult SetClearStencil(int32_t value) = 0;
  virtual int32_t GetClearStencil() = 0;
  // The context keeps the viewport it was given; the getter's pointers may be null.
  virtual ZelResult SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  virtual ZelResult GetViewport(int32_t* x, int32_t* y, int32_t* width, int32_t* height) = 0;
  // Loading the projection leaves the model-view matrix the one that later loads change.
  virtual ZelResult SetProjectionMatrix(const XMatrix4* matrix) = 0;
  virtual ZelResult GetProjectionMatrix(XMatrix4* out) = 0;
  virtual ZelResult SetModelViewMatrix(const XMatrix4* matrix) = 0;
  virtual ZelResult GetModelViewMatrix(XMatrix4* out) = 0;
  virtual ZelResult GetFrameBuffer() = 0;
  virtual ZelResult Reset() = 0;
};
