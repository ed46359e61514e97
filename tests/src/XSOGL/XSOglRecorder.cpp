/*
 * Replaces the GL function table with entries that log each call, its arguments turned into
 * numbers, and keep a small model of GL state in the current Recorder. Draw calls also copy the
 * vertex data they would read, and queries such as GetIntegerv or IsEnabled are answered from the
 * model. The constructor installs the table and a fresh Xgl state, and the destructor puts the
 * former ones back, so the code under test runs unchanged between the two.
 */
#include "XSOglRecorder.h"

#include <cstring>
#include <tuple>
#include <type_traits>

namespace XSOglTest {

namespace {
// Table entries are plain function pointers with no room for an object, so they find their
// recorder here. They may be called only while one is installed.
Recorder* g_Recorder = nullptr;

// Puts every argument into one type so that a call's arguments fit one list. A double holds 32-bit
// integers exactly, so names and enums can be compared with ==.
template <class T>
double AsNumber(T v) {
  if constexpr (std::is_pointer_v<T>)
    return static_cast<double>(reinterpret_cast<uintptr_t>(v));
  else
    return static_cast<double>(v);
}

std::array<float, 16> Identity() {
  std::array<float, 16> m{};
  m[0] = m[5] = m[10] = m[15] = 1.0f;
  return m;
}

// The default covers the four-byte types: GL_INT, GL_UNSIGNED_INT and GL_FLOAT.
uint32_t TypeSize(GLenum type) {
  switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
      return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
      return 2;
    default:
      return 4;
  }
}

// Values keep their stored scale: an unsigned byte of 255 reads as 255, not 1. The wider types go
// through memcpy because an element inside an interleaved array need not be aligned.
float Read(GLenum type, const uint8_t* p) {
  switch (type) {
    case GL_BYTE:
      return static_cast<float>(*reinterpret_cast<const int8_t*>(p));
    case GL_UNSIGNED_BYTE:
      return static_cast<float>(*p);
    case GL_SHORT: {
      int16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case GL_UNSIGNED_SHORT: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case GL_INT: {
      int32_t v;
      std::memcpy(&v, p, 4);
      return static_cast<float>(v);
    }
    default: {
      float v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

// Fetches element i as GL would, with absent components left at (0, 0, 0, 1). A stride of 0 means
// tightly packed: three floats give 12 bytes, so element 2 starts at byte 24. The default size
// applies only when the pointer carries none.
std::array<float, 4> Element(const Recorder::Pointer& ptr, uint32_t i, int defaultSize) {
  std::array<float, 4> out = {0, 0, 0, 1};
  const int size = ptr.size ? ptr.size : defaultSize;
  const uint32_t elem = TypeSize(ptr.type);
  const uint32_t stride = ptr.stride ? static_cast<uint32_t>(ptr.stride) : elem * static_cast<uint32_t>(size);
  const auto* base = static_cast<const uint8_t*>(ptr.data) + size_t{stride} * i;
  for (int k = 0; k < size && k < 4; ++k) out[static_cast<size_t>(k)] = Read(ptr.type, base + elem * static_cast<uint32_t>(k));
  return out;
}

// Copies the values at the time of the draw, since the caller may rewrite its arrays afterwards.
// There is one entry per index, repeats included: indices 0 1 2 0 2 3 give six vertices. Texture
// coordinates come from unit 0 alone, while texCoordArrays keeps the enable bits of all units.
void Snapshot(Recorder& r, Call& call, const std::vector<uint32_t>& which) {
  call.vertexStride = static_cast<uint32_t>(r.vertex.stride);
  call.normalArray = r.normalOn;
  call.texCoordArrays = r.texOn;
  for (uint32_t i : which) {
    if (r.vertexOn && r.vertex.data) call.vertices.push_back(Element(r.vertex, i, 3));
    if ((r.texOn & 1) && r.tex[0].data) call.texCoords.push_back(Element(r.tex[0], i, 2));
    if (r.colorOn && r.color.data) call.colors.push_back(Element(r.color, i, 4));
  }
}

// One texture matrix serves all units, and a mode other than projection or texture selects the
// model-view matrix.
std::array<float, 16>& CurrentMatrix(Recorder& r) {
  if (r.matrixMode == GL_PROJECTION) return r.projection;
  if (r.matrixMode == GL_TEXTURE) return r.texture;
  return r.modelView;
}

template <XglFunction F, class Fn>
struct Entry;
// Splits the table member's pointer type into result and parameters, so one body serves every GL
// function. The if constexpr chains must stay: a branch for another function would not compile
// against these arguments.
template <XglFunction F, class R, class... A>
struct Entry<F, R (*)(A...)> {
  static R Call(A... a) {
    Recorder& r = *g_Recorder;
    XSOglTest::Call call{F, {AsNumber(a)...}, {}, {}, {}, {}, {}, 0, false, 0};
    auto args = std::forward_as_tuple(a...);
    (void)args;
    using enum XglFunction;
    if constexpr (F == Enable) {
      r.enabled.insert(std::get<0>(args));
    } else if constexpr (F == Disable) {
      r.enabled.erase(std::get<0>(args));
    } else if constexpr (F == EnableClientState || F == DisableClientState) {
      const bool on = F == EnableClientState;
      switch (std::get<0>(args)) {
        case GL_VERTEX_ARRAY:
          r.vertexOn = on;
          break;
        case GL_COLOR_ARRAY:
          r.colorOn = on;
          break;
        case GL_NORMAL_ARRAY:
          r.normalOn = on;
          break;
        case GL_TEXTURE_COORD_ARRAY:
          // The enable belongs to the client unit selected last: with unit 1 selected, enabling
          // sets bit 1 and leaves unit 0 alone.
          r.texOn = on ? (r.texOn | 1u << r.clientUnit) : (r.texOn & ~(1u << r.clientUnit));
          break;
        default:
          break;
      }
    } else if constexpr (F == ActiveTexture) {
      r.activeUnit = std::get<0>(args) - GL_TEXTURE0;
    } else if constexpr (F == ClientActiveTexture) {
      r.clientUnit = std::get<0>(args) - GL_TEXTURE0;
    } else if constexpr (F == VertexPointer) {
      r.vertex = {std::get<0>(args), std::get<1>(args), std::get<2>(args), std::get<3>(args)};
    } else if constexpr (F == ColorPointer) {
      r.color = {std::get<0>(args), std::get<1>(args), std::get<2>(args), std::get<3>(args)};
    } else if constexpr (F == NormalPointer) {
      // NormalPointer has no size parameter, as normals have three components.
      r.normal = {3, std::get<0>(args), std::get<1>(args), std::get<2>(args)};
    } else if constexpr (F == TexCoordPointer) {
      if (r.clientUnit < 8) r.tex[r.clientUnit] = {std::get<0>(args), std::get<1>(args), std::get<2>(args), std::get<3>(args)};
    } else if constexpr (F == DrawArrays) {
      std::vector<uint32_t> which;
      // A first vertex of 4 and a count of 3 give elements 4, 5 and 6.
      for (GLint i = 0; i < std::get<2>(args); ++i) which.push_back(static_cast<uint32_t>(std::get<1>(args) + i));
      Snapshot(r, call, which);
    } else if constexpr (F == DrawElements) {
      const auto* p = static_cast<const uint8_t*>(std::get<3>(args));
      const uint32_t elem = TypeSize(std::get<2>(args));
      for (GLsizei i = 0; i < std::get<1>(args); ++i) {
        uint32_t v = 0;
        // Indices of one, two or four bytes are all widened to 32 bits, so tests compare them the
        // same way.
        if (elem == 1) v = p[i];
        else if (elem == 2) v = static_cast<uint32_t>(Read(GL_UNSIGNED_SHORT, p + 2 * i));
        else std::memcpy(&v, p + 4 * i, 4);
        call.indices.push_back(v);
      }
      Snapshot(r, call, call.indices);
    } else if constexpr (F == MatrixMode) {
      r.matrixMode = std::get<0>(args);
    } else if constexpr (F == LoadMatrixf) {
      const float* m = std::get<0>(args);
      // The matrix is kept twice: with the call as history, and in the model for later queries.
      call.floats.assign(m, m + 16);
      std::memcpy(CurrentMatrix(r).data(), m, 64);
    } else if constexpr (F == LoadIdentity) {
      CurrentMatrix(r) = Identity();
    } else if constexpr (F == DepthMask) {
      r.depthMask = std::get<0>(args) != 0;
    } else if constexpr (F == Viewport) {
      r.viewport[0] = std::get<0>(args), r.viewport[1] = std::get<1>(args);
      r.viewport[2] = std::get<2>(args), r.viewport[3] = std::get<3>(args);
    } else if constexpr (F == TexImage2D) {
      // The first texel of byte uploads.
      const auto* data = static_cast<const uint8_t*>(std::get<8>(args));
      if (data && std::get<7>(args) == GL_UNSIGNED_BYTE) call.floats.assign(data, data + 4);
      // The texels of level 0 are kept for 8-bit RGBA uploads only: four bytes a texel. A packed
      // 16-bit upload (1-5-5-5, 4-4-4-4) has half as many bytes.
      if (data && std::get<1>(args) == 0 && std::get<7>(args) == GL_UNSIGNED_BYTE &&
          (std::get<6>(args) == GL_RGBA || std::get<6>(args) == GL_BGRA)) {
        r.level0Width = static_cast<uint32_t>(std::get<3>(args));
        r.level0Height = static_cast<uint32_t>(std::get<4>(args));
        r.level0.assign(data, data + size_t{r.level0Width} * r.level0Height * 4);
      }
    } else if constexpr (F == TexSubImage2D) {
      const auto* data = static_cast<const uint8_t*>(std::get<8>(args));
      const auto x = static_cast<uint32_t>(std::get<2>(args)), y = static_cast<uint32_t>(std::get<3>(args));
      const auto w = static_cast<uint32_t>(std::get<4>(args)), h = static_cast<uint32_t>(std::get<5>(args));
      // An update is applied only if it fits the stored level. In a level 4 texels wide, a row
      // starting at (1, 1) lands at byte (1 * 4 + 1) * 4 = 20.
      if (data && std::get<1>(args) == 0 && std::get<7>(args) == GL_UNSIGNED_BYTE && x + w <= r.level0Width &&
          y + h <= r.level0Height)
        for (uint32_t row = 0; row < h; ++row)
          std::memcpy(r.level0.data() + (size_t{y + row} * r.level0Width + x) * 4, data + size_t{row} * w * 4,
                      size_t{w} * 4);
    } else if constexpr (F == GenTextures) {
      // Names count upwards and are not reused, so a deleted texture's name can't be mistaken for
      // a new one.
      for (GLsizei i = 0; i < std::get<0>(args); ++i) std::get<1>(args)[i] = r.nextTexture++;
    }
    // The call is logged before its answer is worked out, so queries appear in the log too. Its
    // contents are moved away here and must not be read below.
    r.calls.push_back(std::move(call));

    if constexpr (F == GenLists) {
      // Returns the first name of a consecutive block: if the next name is 1, asking for 3 returns
      // 1 and leaves 4 as the next.
      const GLuint first = r.nextList;
      r.nextList += static_cast<GLuint>(std::get<0>(args));
      return first;
    } else if constexpr (F == IsEnabled) {
      return r.enabled.count(std::get<0>(args)) ? GL_TRUE : GL_FALSE;
    } else if constexpr (F == GetString) {
      return reinterpret_cast<const GLubyte*>(std::get<0>(args) == GL_EXTENSIONS ? r.extensions.c_str() : "recorder");
    } else if constexpr (F == GetIntegerv) {
      GLint* out = std::get<1>(args);
      switch (std::get<0>(args)) {
        case GL_MAX_TEXTURE_UNITS:
          *out = r.maxTextureUnits;
          break;
        case GL_VIEWPORT:
          std::memcpy(out, r.viewport, sizeof(r.viewport));
          break;
        case GL_MATRIX_MODE:
          *out = static_cast<GLint>(r.matrixMode);
          break;
        case GL_DRAW_BUFFER:
          *out = GL_BACK;
          break;
        default:
          *out = 0;
      }
    } else if constexpr (F == GetFloatv) {
      GLfloat* out = std::get<1>(args);
      switch (std::get<0>(args)) {
        case GL_MODELVIEW_MATRIX:
          std::memcpy(out, r.modelView.data(), 64);
          break;
        case GL_PROJECTION_MATRIX:
          std::memcpy(out, r.projection.data(), 64);
          break;
        case GL_COLOR_CLEAR_VALUE:
          std::memset(out, 0, 16);
          break;
        default:
          *out = 0;
      }
    } else if constexpr (F == GetError) {
      // Queued errors come out oldest first, one per call, so a loop that reads until GL_NO_ERROR
      // ends.
      if (r.errors.empty()) return GLenum{GL_NO_ERROR};
      const GLenum e = r.errors.front();
      r.errors.erase(r.errors.begin());
      return e;
    } else if constexpr (F == GetBooleanv) {
      if (std::get<0>(args) == GL_DEPTH_WRITEMASK) *std::get<1>(args) = r.depthMask ? GL_TRUE : GL_FALSE;
      else *std::get<1>(args) = GL_FALSE;
    } else if constexpr (!std::is_void_v<R>) {
      // Other functions with a result answer zero or null.
      return R{};
    }
  }
};

// The macro list visits every GL function, and decltype takes each signature from the table
// itself, so a function added to the list gets a recording entry without further code here.
XglTable MakeTable() {
  XglTable t{};
#define XSOGL_RECORD_ENTRY(ret, name, params) t.name = &Entry<XglFunction::name, decltype(t.name)>::Call;
  XGL_FUNCTIONS(XSOGL_RECORD_ENTRY)
#undef XSOGL_RECORD_ENTRY
  return t;
}
}  // namespace

// The order matters: the global is set before the table goes live, and the former table and state
// are saved before they are replaced. XglInit then runs against the recorder, and whatever it
// called is dropped so that tests start from an empty log.
Recorder::Recorder(int units, const char* ext) : maxTextureUnits(units), extensions(ext), m_Table(MakeTable()) {
  modelView = projection = texture = Identity();
  g_Recorder = this;
  m_Previous = &Xgl();
  XglUseTable(&m_Table);
  m_PreviousState = XglCurrentState();
  XglResetState(&m_State);
  XglSetCurrentState(&m_State);
  XglInit();
  calls.clear();
}

Recorder::~Recorder() {
  // If the saved state is this object's own member, null is set instead, because that member is
  // about to be destroyed.
  XglSetCurrentState(m_PreviousState == &m_State ? nullptr : m_PreviousState);
  XglUseTable(m_Previous);
  g_Recorder = nullptr;
}

Recorder* Recorder::Current() { return g_Recorder; }

size_t Recorder::Count(XglFunction f) const {
  size_t n = 0;
  for (const Call& c : calls) n += c.function == f;
  return n;
}

// The pointers lead into the call log, so they last only until another call is recorded or the log
// is cleared.
std::vector<const Call*> Recorder::Of(XglFunction f) const {
  std::vector<const Call*> out;
  for (const Call& c : calls)
    if (c.function == f) out.push_back(&c);
  return out;
}

// Compares the first argument exactly; calls without arguments never match.
size_t Recorder::CountWith(XglFunction f, double a) const {
  size_t n = 0;
  for (const Call& c : calls) n += c.function == f && !c.args.empty() && c.args[0] == a;
  return n;
}

std::string Recorder::Names() const {
  std::string out;
  for (const Call& c : calls) {
    if (!out.empty()) out += ' ';
    out += XglFunctionName(c.function);
  }
  return out;
}

// Both kinds of draw in the order they were made, with pointers as short-lived as those from Of.
std::vector<const Call*> Recorder::Draws() const {
  std::vector<const Call*> out;
  for (const Call& c : calls)
    if (c.function == XglFunction::DrawArrays || c.function == XglFunction::DrawElements) out.push_back(&c);
  return out;
}

}  // namespace XSOglTest
