// The shadow of the GL state the drawing code changes most often: the five client vertex
// arrays, the enabled texture target and texture-coordinate array of every texture unit, the
// active and client-active units and the current colour. Drawing code writes the state it wants
// into the shadow and flushes it right before each draw call; only the differences reach GL.
// The platform layer's full-screen drawing uses the same operations, so they are public.
//
// The record in use is the current context's (XOglContext makes its own current); without a
// current context a process-wide record stands in.
#pragma once
#include <cstdint>

#include "XSOGL/XglTable.h"

struct XglState {
  // Client arrays, in this order.
  enum Array : uint8_t { kVertex = 0, kNormal = 1, kColor = 2, kIndex = 3, kTexCoord = 4, kArrayCount = 5 };
  // Unit state bits: the enabled target (one of the four) and the texture-coordinate array.
  static constexpr uint8_t kTarget1D = 0x1;
  static constexpr uint8_t kTarget2D = 0x2;
  static constexpr uint8_t kTarget3D = 0x4;
  static constexpr uint8_t kTargetCube = 0x8;
  static constexpr uint8_t kTargetMask = 0xF;
  static constexpr uint8_t kTexCoordArray = 0x10;
  static constexpr uint32_t kMaxUnits = 8;
  static constexpr uint32_t kCapabilityCount = 29;

  uint8_t currentArrays[kArrayCount];
  uint8_t currentUnits[kMaxUnits];
  uint8_t capabilities[kCapabilityCount];
  uint8_t desiredArrays[kArrayCount];
  uint8_t desiredUnits[kMaxUnits];
  float currentColor[4];
  // Bits 0-3 active unit, 4-7 client-active unit, 8-11 units GL offers (1 to 8), 12-15 units in
  // use by the next draws.
  uint16_t unitWord;
};

// Indices of the capability table of XglEnable and XglDisable.
enum XglCapability : uint32_t {
  kXglAlphaTest = 0,
  kXglBlend = 1,
  kXglColorLogicOp = 2,
  kXglClipPlane0 = 3,
  kXglColorMaterial = 7,
  kXglCullFace = 8,
  kXglDepthTest = 9,
  kXglDither = 10,
  kXglFog = 11,
  kXglLight0 = 12,
  kXglLighting = 16,
  kXglLineSmooth = 17,
  kXglMultisample = 18,
  kXglNormalize = 19,
  kXglPointSmooth = 20,
  kXglPointSprite = 21,
  kXglPolygonOffsetFill = 22,
  kXglRescaleNormal = 23,
  kXglSampleAlphaToOne = 24,
  kXglSampleCoverage = 25,
  kXglScissorTest = 26,
  kXglStencilTest = 27,
  kXglTexture2D = 28,
};
// The GL capability of a table index (0 past the table).
GLenum XglCapabilityEnum(uint32_t index);

// The record in use, and the one to use (null: the process-wide record).
XglState* XglCurrentState();
void XglSetCurrentState(XglState* state);
// A record as after XglForget with one texture unit.
void XglResetState(XglState* state);

void XglInit();
void XglForget();
void XglSetActiveTexture(uint32_t unit);
void XglSetClientActiveTexture(uint32_t unit);
void XglSetTextureTarget(GLenum target);
void XglClearTextureTarget();
void XglClearUnitTarget(uint32_t unit);
void XglSetUnitsInUse(uint32_t n);
void XglEnableTexCoordArray();
void XglDisableTexCoordArray();
void XglDisableTexCoordArrays();
void XglFlushUnitTargets(uint32_t unit);
void XglFlushTextureTargets();
void XglFlushClientArrays();
void XglFlushTexCoordArrays();
void XglFlush();
void XglResetTextureTransform();
void XglTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                   GLint border, GLenum format, GLenum type, const void* data);
void XglEnable(uint32_t capability);
void XglDisable(uint32_t capability);

// Reading the unit word.
uint32_t XglGetActiveTexture();
uint32_t XglGetClientActiveTexture();
uint32_t XglGetUnitCount();
uint32_t XglGetUnitsInUse();
// The desired state of one client array, and the current colour flushed with the next draw.
void XglSetDesiredArray(XglState::Array array, bool on);
void XglSetCurrentColor(float r, float g, float b, float a);

// While a display list is recorded the texture targets are not flushed: GL would record the
// switches into the list without making them, and the shadow would no longer mirror GL.
void XglSetCompiling(bool on);
bool XglIsCompiling();

// The thread that made a GL context current last: GL names are made and deleted there only.
// Until a context has been made current every thread counts as that thread.
void XglMarkContextThread();
void XglClearContextThread();
bool XglOnContextThread();

// After a group of GL calls: in the Debug build reads the GL error flag and logs the first
// error with its location tag ("src/XSOGL/XOglDrawGeom (89): "); in Release does nothing.
void XglCheckError(const char* where);
// The tag of the calling line.
#define XGL_WHERE_STRING2(line) #line
#define XGL_WHERE_STRING(line) XGL_WHERE_STRING2(line)
#define XGL_CHECK(unit) XglCheckError("src/XSOGL/" unit " (" XGL_WHERE_STRING(__LINE__) "): ")
// Errors XglCheckError has read since the process started (always 0 in Release).
uint32_t XglErrorCount();
