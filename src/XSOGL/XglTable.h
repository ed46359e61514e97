// The one table of OpenGL entry points every GL call of the program goes through. It is
// filled through SDL's GL loader when a context is attached; until then the table in force is
// one whose entries do nothing and answer 0, so no code path can call GL without a context.
// Tests put a table of their own in force (one recording each call, or one counting the calls
// of the real table), which the loader then leaves in force.
#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

// Every entry point: X(return type, name without the "gl" prefix, parameter list).
#define XGL_FUNCTIONS(X)                                                                          \
  X(void, Enable, (GLenum cap))                                                                   \
  X(void, Disable, (GLenum cap))                                                                  \
  X(GLboolean, IsEnabled, (GLenum cap))                                                           \
  X(void, EnableClientState, (GLenum array))                                                      \
  X(void, DisableClientState, (GLenum array))                                                     \
  X(void, GetIntegerv, (GLenum name, GLint * out))                                                \
  X(void, GetFloatv, (GLenum name, GLfloat * out))                                                \
  X(void, GetBooleanv, (GLenum name, GLboolean * out))                                            \
  X(const GLubyte*, GetString, (GLenum name))                                                     \
  X(GLenum, GetError, ())                                                                         \
  X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height))                            \
  X(void, Clear, (GLbitfield mask))                                                               \
  X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                               \
  X(void, ClearDepth, (GLdouble depth))                                                           \
  X(void, ClearStencil, (GLint value))                                                            \
  X(void, DepthMask, (GLboolean on))                                                              \
  X(void, DepthFunc, (GLenum function))                                                           \
  X(void, DepthRange, (GLdouble nearZ, GLdouble farZ))                                            \
  X(void, MatrixMode, (GLenum mode))                                                              \
  X(void, LoadMatrixf, (const GLfloat* m))                                                        \
  X(void, LoadIdentity, ())                                                                       \
  X(void, PushMatrix, ())                                                                         \
  X(void, PopMatrix, ())                                                                          \
  X(void, Scalef, (GLfloat x, GLfloat y, GLfloat z))                                              \
  X(void, Ortho, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f))        \
  X(void, Color4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                                  \
  X(void, VertexPointer, (GLint size, GLenum type, GLsizei stride, const void* data))             \
  X(void, NormalPointer, (GLenum type, GLsizei stride, const void* data))                         \
  X(void, ColorPointer, (GLint size, GLenum type, GLsizei stride, const void* data))              \
  X(void, TexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* data))           \
  X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                                  \
  X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices))           \
  X(void, GenTextures, (GLsizei n, GLuint * names))                                               \
  X(void, DeleteTextures, (GLsizei n, const GLuint* names))                                       \
  X(void, BindTexture, (GLenum target, GLuint name))                                              \
  X(void, TexParameteri, (GLenum target, GLenum name, GLint value))                               \
  X(void, TexParameterf, (GLenum target, GLenum name, GLfloat value))                             \
  X(void, TexImage2D, (GLenum target, GLint level, GLint internalFormat, GLsizei width,           \
                       GLsizei height, GLint border, GLenum format, GLenum type, const void* data)) \
  X(void, TexSubImage2D, (GLenum target, GLint level, GLint x, GLint y, GLsizei width,            \
                          GLsizei height, GLenum format, GLenum type, const void* data))            \
  X(void, CompressedTexImage2D, (GLenum target, GLint level, GLenum internalFormat,              \
                                 GLsizei width, GLsizei height, GLint border, GLsizei size,        \
                                 const void* data))                                                \
  X(void, TexEnvi, (GLenum target, GLenum name, GLint value))                                     \
  X(void, TexEnvfv, (GLenum target, GLenum name, const GLfloat* values))                          \
  X(void, PixelStorei, (GLenum name, GLint value))                                                \
  X(void, CopyTexImage2D, (GLenum target, GLint level, GLenum internalFormat, GLint x, GLint y,   \
                           GLsizei width, GLsizei height, GLint border))                           \
  X(void, ReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,            \
                       GLenum type, void* data))                                                   \
  X(void, ReadBuffer, (GLenum buffer))                                                            \
  X(GLuint, GenLists, (GLsizei range))                                                            \
  X(void, NewList, (GLuint list, GLenum mode))                                                    \
  X(void, EndList, ())                                                                            \
  X(void, CallList, (GLuint list))                                                                \
  X(void, DeleteLists, (GLuint list, GLsizei range))                                              \
  X(void, Materialf, (GLenum face, GLenum name, GLfloat value))                                   \
  X(void, Materialfv, (GLenum face, GLenum name, const GLfloat* values))                          \
  X(void, ColorMaterial, (GLenum face, GLenum mode))                                              \
  X(void, AlphaFunc, (GLenum function, GLfloat reference))                                        \
  X(void, StencilFunc, (GLenum function, GLint reference, GLuint mask))                           \
  X(void, StencilOp, (GLenum fail, GLenum depthFail, GLenum depthPass))                           \
  X(void, ShadeModel, (GLenum mode))                                                              \
  X(void, CullFace, (GLenum face))                                                                \
  X(void, PolygonMode, (GLenum face, GLenum mode))                                                \
  X(void, PointSize, (GLfloat size))                                                              \
  X(void, LineWidth, (GLfloat width))                                                             \
  X(void, LineStipple, (GLint factor, GLushort pattern))                                          \
  X(void, BlendFunc, (GLenum source, GLenum destination))                                         \
  X(void, BlendEquation, (GLenum mode))                                                           \
  X(void, PolygonOffset, (GLfloat factor, GLfloat units))                                         \
  X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height))                             \
  X(void, LightModeli, (GLenum name, GLint value))                                                \
  X(void, Begin, (GLenum mode))                                                                   \
  X(void, End, ())                                                                                \
  X(void, TexCoord2f, (GLfloat s, GLfloat t))                                                     \
  X(void, Vertex2f, (GLfloat x, GLfloat y))                                                       \
  X(void, ActiveTexture, (GLenum unit))                                                           \
  X(void, ClientActiveTexture, (GLenum unit))                                                     \
  X(void, Finish, ())                                                                             \
  X(void, Flush, ())                                                                              \
  X(void, GenFramebuffers, (GLsizei n, GLuint * names))                                           \
  X(void, DeleteFramebuffers, (GLsizei n, const GLuint* names))                                   \
  X(void, BindFramebuffer, (GLenum target, GLuint name))                                          \
  X(void, FramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textureTarget,          \
                                 GLuint texture, GLint level))                                     \
  X(GLenum, CheckFramebufferStatus, (GLenum target))                                              \
  X(void, GenRenderbuffers, (GLsizei n, GLuint * names))                                          \
  X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* names))                                  \
  X(void, BindRenderbuffer, (GLenum target, GLuint name))                                         \
  X(void, RenderbufferStorage, (GLenum target, GLenum format, GLsizei width, GLsizei height))     \
  X(void, FramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum renderbufferTarget,  \
                                    GLuint renderbuffer))

struct XglTable {
#define XGL_TABLE_ENTRY(ret, name, params) ret(*name) params;
  XGL_FUNCTIONS(XGL_TABLE_ENTRY)
#undef XGL_TABLE_ENTRY
};

// The entry points by number, in the table's order (for tables that record or count calls).
enum class XglFunction : unsigned {
#define XGL_FUNCTION_ID(ret, name, params) name,
  XGL_FUNCTIONS(XGL_FUNCTION_ID)
#undef XGL_FUNCTION_ID
      Count
};
// "Enable", "DrawArrays", ...
const char* XglFunctionName(XglFunction function);

// The table in force (the do-nothing table before any other); never null.
extern const XglTable* g_XglActive;
inline const XglTable& Xgl() { return *g_XglActive; }
// The table whose entries do nothing and answer 0.
const XglTable& XglNullTable();
// The table of GL's own entry points (do-nothing entries until XglLoadTable filled them).
const XglTable& XglRealTable();
// Puts a table in force (null: the do-nothing table). The caller keeps it alive.
void XglUseTable(const XglTable* table);

// Looks every entry point up through getProc ("glEnable" ...) into the real table. When every
// entry was found and the table in force is still the do-nothing one, the real table goes in
// force. False, with a log line naming it, when an entry point is missing (the table in force
// is then left as it was).
using XglProcLoader = void* (*)(const char* name);
bool XglLoadTable(XglProcLoader getProc);
