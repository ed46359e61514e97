// A GL table for the tests that records every call with its arguments, in order, and answers
// GL's queries from a small state of its own (enabled capabilities and client arrays, the
// matrices, the viewport, the depth write mask, texture and display-list names). At each draw
// call it copies the vertices drawn from the client arrays that are switched on, so that tests
// can read what reached GL after the stream buffer has been reused.
#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "XSOGL/Xgl.h"

namespace XSOglTest {

struct Call {
  XglFunction function;
  std::vector<double> args;  // numbers as given (pointers as their addresses)
  std::vector<float> floats;  // LoadMatrixf's sixteen values; the first texel of a byte TexImage2D
  // Draw calls: the vertices drawn, from the arrays switched on at the time.
  std::vector<std::array<float, 4>> vertices;
  std::vector<std::array<float, 4>> texCoords;  // unit 0
  std::vector<std::array<float, 4>> colors;     // as given (bytes stay 0-255)
  std::vector<uint32_t> indices;
  uint32_t vertexStride = 0;  // bytes, as set (0 for packed)
  bool normalArray = false;
  uint32_t texCoordArrays = 0;  // bit per unit
};

class Recorder {
 public:
  // Puts the recording table in force, with a fresh shadow state of `units` texture units.
  explicit Recorder(int units = 8, const char* extensions = "");
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  static Recorder* Current();

  std::vector<Call> calls;
  // What the queries answer.
  int maxTextureUnits = 8;
  std::string extensions;
  int viewport[4] = {0, 0, 640, 480};
  bool depthMask = true;
  std::set<GLenum> enabled;
  std::array<float, 16> modelView{}, projection{}, texture{};
  GLenum matrixMode = GL_MODELVIEW;
  uint32_t nextTexture = 1, nextList = 1;
  std::vector<GLenum> errors;  // GetError answers these first, in order
  // Level 0 of the texture last sent whole with four bytes a texel (rows bottom first, as sent),
  // with the rows sent into it since: what GL's texture holds.
  std::vector<uint8_t> level0;
  uint32_t level0Width = 0, level0Height = 0;

  void Clear() { calls.clear(); }
  size_t Count(XglFunction f) const;
  // The calls of one function, in order.
  std::vector<const Call*> Of(XglFunction f) const;
  // The calls of one function whose first argument is a.
  size_t CountWith(XglFunction f, double a) const;
  // The names of the calls, in order, joined by blanks (for failure messages).
  std::string Names() const;
  // The draw calls (DrawArrays and DrawElements).
  std::vector<const Call*> Draws() const;

  // Array pointers as last set (for the draw snapshots).
  struct Pointer {
    int size = 0;
    GLenum type = 0;
    int stride = 0;
    const void* data = nullptr;
  };
  Pointer vertex, color, normal;
  Pointer tex[8];
  uint32_t clientUnit = 0, activeUnit = 0;
  bool vertexOn = false, colorOn = false, normalOn = false;
  uint32_t texOn = 0;

 private:
  XglTable m_Table;
  const XglTable* m_Previous;
  XglState m_State;
  XglState* m_PreviousState;
};

}  // namespace XSOglTest
