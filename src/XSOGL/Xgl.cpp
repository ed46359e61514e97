/*
 * Keeps two copies of each shadowed switch in the record that S() picks: the desired one, written
 * by the setters, and the current one, which says what GL was last told. The flush functions
 * compare the two, call GL through Xgl() where they differ and then store the desired value as
 * current. XglFlush runs these steps before a draw. The active and client-active units skip the
 * desired copy and go to GL as soon as they change. XglInit reads the unit count and capabilities
 * from GL, so it needs the context's record and a loaded table in force first.
 */
#include "XSOGL/Xgl.h"

#include <atomic>
#include <cstring>
#include <thread>

#include "XBase/XLog.h"

namespace {

// The order must match XglCapability, whose values index this table. Clip planes and lights take
// consecutive places, so kXglClipPlane0 + 2 is index 5, GL_CLIP_PLANE2.
constexpr GLenum kCapabilities[XglState::kCapabilityCount] = {
    GL_ALPHA_TEST,      GL_BLEND,          GL_COLOR_LOGIC_OP,       GL_CLIP_PLANE0,    GL_CLIP_PLANE1,
    GL_CLIP_PLANE2,     GL_CLIP_PLANE3,    GL_COLOR_MATERIAL,       GL_CULL_FACE,      GL_DEPTH_TEST,
    GL_DITHER,          GL_FOG,            GL_LIGHT0,               GL_LIGHT1,         GL_LIGHT2,
    GL_LIGHT3,          GL_LIGHTING,       GL_LINE_SMOOTH,          GL_MULTISAMPLE,    GL_NORMALIZE,
    GL_POINT_SMOOTH,    GL_POINT_SPRITE,   GL_POLYGON_OFFSET_FILL,  GL_RESCALE_NORMAL, GL_SAMPLE_ALPHA_TO_ONE,
    GL_SAMPLE_COVERAGE, GL_SCISSOR_TEST,   GL_STENCIL_TEST,         GL_TEXTURE_2D,
};

// Indexed by XglState::Array, so both must keep the same order.
constexpr GLenum kArrayEnums[XglState::kArrayCount] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY,
                                                       GL_INDEX_ARRAY, GL_TEXTURE_COORD_ARRAY};

XglState g_ProcessState = [] {
  XglState s;
  XglResetState(&s);
  return s;
}();
// Borrowed, not owned: a record has to be taken out of use before it is destroyed.
XglState* g_Current = nullptr;
bool g_Compiling = false;

// A default id names no thread: until a context is current, any thread may make GL names.
std::atomic<std::thread::id> g_ContextThread{std::thread::id()};
uint32_t g_ErrorCount = 0;

XglState& S() { return g_Current ? *g_Current : g_ProcessState; }

uint32_t Field(uint32_t shift) { return (S().unitWord >> shift) & 0xFu; }
// Replaces one four-bit field and keeps the other three. With the word at 0x0100, setting the
// in-use field to 2 gives 0x2100. Values above 15 lose their high bits.
void SetField(uint32_t shift, uint32_t value) {
  S().unitWord = static_cast<uint16_t>((S().unitWord & ~(0xFu << shift)) | ((value & 0xFu) << shift));
}
constexpr uint32_t kActiveShift = 0;
constexpr uint32_t kClientShift = 4;
constexpr uint32_t kCountShift = 8;
constexpr uint32_t kInUseShift = 12;

uint8_t TargetBit(GLenum target) {
  switch (target) {
    case GL_TEXTURE_1D:
      return XglState::kTarget1D;
    case GL_TEXTURE_2D:
      return XglState::kTarget2D;
    case GL_TEXTURE_3D:
      return XglState::kTarget3D;
    case GL_TEXTURE_CUBE_MAP:
      return XglState::kTargetCube;
    default:
      return 0;
  }
}

// Changes only the desired bit; XglFlushTexCoordArrays makes the GL call. The index is not
// checked, so unit must be below kMaxUnits.
void SetTexCoordArray(uint32_t unit, bool on) {
  uint8_t& d = S().desiredUnits[unit];
  d = static_cast<uint8_t>(on ? (d | XglState::kTexCoordArray) : (d & ~XglState::kTexCoordArray));
}
}  // namespace

GLenum XglCapabilityEnum(uint32_t index) { return index < XglState::kCapabilityCount ? kCapabilities[index] : 0; }

XglState* XglCurrentState() { return &S(); }
void XglSetCurrentState(XglState* state) { g_Current = state; }

// The word becomes 0x0100: units 0 active, one unit offered, none in use. The colour is white,
// which is GL's own initial colour.
void XglResetState(XglState* state) {
  std::memset(state, 0, sizeof(*state));
  for (float& c : state->currentColor) c = 1.0f;
  state->unitWord = static_cast<uint16_t>(1u << kCountShift);
}

void XglInit() {
  // Starts at 0 because the do-nothing table leaves it unwritten; the clamp below then gives one
  // unit.
  GLint units = 0;
  Xgl().GetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  if (units < 1) units = 1;
  // The per-unit arrays hold kMaxUnits entries, and the flush loops run up to this count.
  if (units > static_cast<GLint>(XglState::kMaxUnits)) units = XglState::kMaxUnits;
  SetField(kCountShift, static_cast<uint32_t>(units));
  for (uint32_t i = 0; i < XglState::kCapabilityCount; ++i)
    S().capabilities[i] = Xgl().IsEnabled(kCapabilities[i]) ? 1 : 0;
}

// Makes no GL call: it sets the record to GL's defaults, so GL itself must be in that state or
// later flushes will skip needed changes. Only the unit count and the capabilities survive; a word
// of 0x2813 becomes 0x0800.
void XglForget() {
  XglState& s = S();
  std::memset(s.currentArrays, 0, sizeof(s.currentArrays));
  std::memset(s.currentUnits, 0, sizeof(s.currentUnits));
  std::memset(s.desiredArrays, 0, sizeof(s.desiredArrays));
  std::memset(s.desiredUnits, 0, sizeof(s.desiredUnits));
  for (float& c : s.currentColor) c = 1.0f;
  s.unitWord = static_cast<uint16_t>(s.unitWord & (0xFu << kCountShift));
}

// The unit is a plain index, not a GL_TEXTURE enum. It must be below kMaxUnits, because
// XglSetTextureTarget indexes desiredUnits with it.
void XglSetActiveTexture(uint32_t unit) {
  if (unit == Field(kActiveShift)) return;
  SetField(kActiveShift, unit);
  Xgl().ActiveTexture(GL_TEXTURE0 + unit);
}

void XglSetClientActiveTexture(uint32_t unit) {
  if (unit == Field(kClientShift)) return;
  SetField(kClientShift, unit);
  Xgl().ClientActiveTexture(GL_TEXTURE0 + unit);
}

// Replaces the target the active unit wants and keeps its array bit: 0x12 (2D and array) becomes
// 0x18 for a cube map. An unlisted target changes nothing.
void XglSetTextureTarget(GLenum target) {
  const uint8_t bit = TargetBit(target);
  if (!bit) return;
  uint8_t& d = S().desiredUnits[Field(kActiveShift)];
  d = static_cast<uint8_t>((d & ~XglState::kTargetMask) | bit);
}

void XglClearTextureTarget() { XglClearUnitTarget(Field(kActiveShift)); }

void XglClearUnitTarget(uint32_t unit) {
  if (unit >= XglState::kMaxUnits) return;
  uint8_t& d = S().desiredUnits[unit];
  d = static_cast<uint8_t>(d & ~XglState::kTargetMask);
}

void XglSetUnitsInUse(uint32_t n) { SetField(kInUseShift, n > XglState::kMaxUnits ? XglState::kMaxUnits : n); }

void XglEnableTexCoordArray() { SetTexCoordArray(Field(kClientShift), true); }
void XglDisableTexCoordArray() { SetTexCoordArray(Field(kClientShift), false); }

// Acts at once instead of waiting for a flush, on the units whose array is on in GL.
void XglDisableTexCoordArrays() {
  XglState& s = S();
  for (uint32_t u = 0; u < XglState::kMaxUnits; ++u) {
    if (!(s.currentUnits[u] & XglState::kTexCoordArray)) continue;
    s.currentUnits[u] = static_cast<uint8_t>(s.currentUnits[u] & ~XglState::kTexCoordArray);
    // The desired bit goes too; otherwise the next flush would see a difference and turn the array
    // on again.
    s.desiredUnits[u] = static_cast<uint8_t>(s.desiredUnits[u] & ~XglState::kTexCoordArray);
    XglSetClientActiveTexture(u);
    Xgl().DisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  XglSetClientActiveTexture(0);
}

// glEnable and glDisable of a target act on GL's active unit, so the caller must make this unit
// active first, as XglFlushTextureTargets does.
void XglFlushUnitTargets(uint32_t unit) {
  if (unit >= XglState::kMaxUnits) return;
  XglState& s = S();
  const uint8_t c = s.currentUnits[unit] & XglState::kTargetMask;
  const uint8_t d = s.desiredUnits[unit] & XglState::kTargetMask;
  if (c == d) return;
  const XglTable& gl = Xgl();
  // Both helpers test the bits as they were on entry, so a switch already in the wanted position
  // costs no GL call.
  auto enable = [&](uint8_t bit, GLenum target) {
    if (!(c & bit)) gl.Enable(target);
  };
  auto disable = [&](uint8_t bit, GLenum target) {
    if (c & bit) gl.Disable(target);
  };
  if (d & XglState::kTargetCube) {
    enable(XglState::kTargetCube, GL_TEXTURE_CUBE_MAP);
    disable(XglState::kTarget1D, GL_TEXTURE_1D);
    disable(XglState::kTarget2D, GL_TEXTURE_2D);
    disable(XglState::kTarget3D, GL_TEXTURE_3D);
  } else if (d & XglState::kTarget3D) {
    enable(XglState::kTarget3D, GL_TEXTURE_3D);
  } else if (d & XglState::kTarget2D) {
    enable(XglState::kTarget2D, GL_TEXTURE_2D);
    disable(XglState::kTarget3D, GL_TEXTURE_3D);
  } else if (d & XglState::kTarget1D) {
    enable(XglState::kTarget1D, GL_TEXTURE_1D);
    disable(XglState::kTarget2D, GL_TEXTURE_2D);
    disable(XglState::kTarget3D, GL_TEXTURE_3D);
  } else {
    disable(XglState::kTarget1D, GL_TEXTURE_1D);
    disable(XglState::kTarget2D, GL_TEXTURE_2D);
    disable(XglState::kTarget3D, GL_TEXTURE_3D);
  }
  if (!(d & XglState::kTargetCube)) disable(XglState::kTargetCube, GL_TEXTURE_CUBE_MAP);
  s.currentUnits[unit] = static_cast<uint8_t>((s.currentUnits[unit] & ~XglState::kTargetMask) | d);
}

void XglFlushTextureTargets() {
  const uint32_t units = Field(kCountShift);
  const uint32_t inUse = Field(kInUseShift);
  XglState& s = S();
  for (uint32_t u = 0; u < units; ++u) {
    // Units past those in use lose their target: with four offered and two in use, units 2 and 3
    // are cleared.
    if (u >= inUse) XglClearUnitTarget(u);
    // A unit is made active only when its targets change: the switches are GL calls too.
    if ((s.currentUnits[u] & XglState::kTargetMask) == (s.desiredUnits[u] & XglState::kTargetMask)) continue;
    XglSetActiveTexture(u);
    XglFlushUnitTargets(u);
  }
  // Leaves unit 0 active, so texture calls after a flush act on a known unit.
  XglSetActiveTexture(0);
}

void XglFlushClientArrays() {
  XglState& s = S();
  for (uint32_t a = 0; a < XglState::kArrayCount; ++a) {
    if (s.desiredArrays[a] == s.currentArrays[a]) continue;
    s.currentArrays[a] = s.desiredArrays[a];
    if (s.desiredArrays[a])
      Xgl().EnableClientState(kArrayEnums[a]);
    else
      Xgl().DisableClientState(kArrayEnums[a]);
  }
}

void XglFlushTexCoordArrays() {
  XglState& s = S();
  const uint32_t units = Field(kCountShift);
  const uint32_t inUse = Field(kInUseShift);
  for (uint32_t u = 0; u < units; ++u) {
    // Dropping the wish here also turns off arrays left on by an earlier draw that used more
    // units.
    if (u >= inUse) SetTexCoordArray(u, false);
    const uint8_t d = s.desiredUnits[u] & XglState::kTexCoordArray;
    if (d == (s.currentUnits[u] & XglState::kTexCoordArray)) continue;
    // The client-state calls below act on the client-active unit, so this has to come first.
    XglSetClientActiveTexture(u);
    s.currentUnits[u] = static_cast<uint8_t>((s.currentUnits[u] & ~XglState::kTexCoordArray) | d);
    if (d)
      Xgl().EnableClientState(GL_TEXTURE_COORD_ARRAY);
    else
      Xgl().DisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  XglSetClientActiveTexture(0);
}

void XglFlush() {
  if (!g_Compiling) XglFlushTextureTargets();
  const float* c = S().currentColor;
  // Sent on every flush, without comparing: a draw with the colour array enabled leaves GL's
  // current colour undefined.
  Xgl().Color4f(c[0], c[1], c[2], c[3]);
  XglFlushClientArrays();
  XglFlushTexCoordArrays();
}

// Texture generation and the texture matrix belong to the active unit, so only that unit is reset.
// The matrix mode is left at GL_MODELVIEW, whatever it was before.
void XglResetTextureTransform() {
  const XglTable& gl = Xgl();
  gl.Disable(GL_TEXTURE_GEN_S);
  gl.Disable(GL_TEXTURE_GEN_T);
  gl.MatrixMode(GL_TEXTURE);
  gl.LoadIdentity();
  gl.MatrixMode(GL_MODELVIEW);
}

void XglTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                   GLint border, GLenum format, GLenum type, const void* data) {
  Xgl().TexImage2D(target, level, internalFormat, width, height, border, format, type, data);
}

// Goes straight to GL on every call and leaves the capabilities array as XglInit read it. An index
// past the table is ignored.
void XglEnable(uint32_t capability) {
  if (capability < XglState::kCapabilityCount) Xgl().Enable(kCapabilities[capability]);
}
void XglDisable(uint32_t capability) {
  if (capability < XglState::kCapabilityCount) Xgl().Disable(kCapabilities[capability]);
}

uint32_t XglGetActiveTexture() { return Field(kActiveShift); }
uint32_t XglGetClientActiveTexture() { return Field(kClientShift); }
uint32_t XglGetUnitCount() { return Field(kCountShift); }
uint32_t XglGetUnitsInUse() { return Field(kInUseShift); }

// Takes effect in GL only at the next XglFlushClientArrays.
void XglSetDesiredArray(XglState::Array array, bool on) {
  if (array < XglState::kArrayCount) S().desiredArrays[array] = on ? 1 : 0;
}

void XglSetCurrentColor(float r, float g, float b, float a) {
  float* c = S().currentColor;
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = a;
}

void XglSetCompiling(bool on) { g_Compiling = on; }
bool XglIsCompiling() { return g_Compiling; }

void XglMarkContextThread() { g_ContextThread.store(std::this_thread::get_id()); }
void XglClearContextThread() { g_ContextThread.store(std::thread::id()); }
bool XglOnContextThread() {
  // Loaded once, so both comparisons see the same owner even if another thread changes it.
  const std::thread::id owner = g_ContextThread.load();
  return owner == std::thread::id() || owner == std::this_thread::get_id();
}

void XglCheckError(const char* where) {
#ifdef NDEBUG
  (void)where;
#else
  // Every pending error is read, so none is blamed on a later call; the first is logged.
  GLenum first = GL_NO_ERROR;
  // The bound ends the loop even if GL keeps answering an error. Three pending errors add 3 to the
  // count but log one line.
  for (int i = 0; i < 16; ++i) {
    const GLenum e = Xgl().GetError();
    if (e == GL_NO_ERROR) break;
    ++g_ErrorCount;
    if (first == GL_NO_ERROR) first = e;
  }
  if (first != GL_NO_ERROR) ZelLogPrint(kZelLogEngine, kZelLogError, "%sGL error 0x%04x\n", where, first);
#endif
}

uint32_t XglErrorCount() { return g_ErrorCount; }
