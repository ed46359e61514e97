/*
 * Keeps one flag per known extension, filled from GL's extension string and then answered from
 * memory without further GL calls. XOglReadExtensions rewrites all flags, so a value forced with
 * XOglSetExtension lasts only if it is set afterwards.
 */
#include "XSOGL/XOglExtensions.h"

#include <cstring>
#include <iterator>

#include "XSOGL/XglTable.h"

namespace {
// Indexed by XOglExtension, so the order must match the enum; a swapped pair would report the
// wrong extension.
const char* const kNames[kExtCount] = {
    "WGL_ARB_pbuffer",
    "WGL_ARB_pixel_format",
    "WGL_ARB_render_texture",
    "GL_ARB_multisample",
    "GL_NV_fence",
    "GL_NV_vertex_array_range",
    "GL_NV_pixel_data_range",
    "GL_EXT_stencil_wrap",
    "GL_ARB_transpose_matrix",
    "GL_EXT_compiled_vertex_array",
    "GL_EXT_texture_filter_anisotropic",
    "GL_EXT_blend_minmax",
    "GL_EXT_blend_subtract",
    "GL_ARB_texture_cube_map",
    "GL_ARB_texture_compression",
    "GL_EXT_texture_compression_s3tc",
    "GL_IMG_texture_compression_pvrtc",
    "GL_AMD_compressed_ATC_texture",
    "GL_EXT_texture3D",
    "GL_EXT_paletted_texture",
    "GL_EXT_point_parameters",
    "GL_EXT_fog_coord",
    "GL_NV_register_combiners",
    "GL_NV_occlusion_query",
    "GL_ARB_texture_border_clamp",
    "GL_NV_vertex_program",
    "GL_ARB_multitexture",
};
bool g_Supported[kExtCount] = {};
}  // namespace

const char* XOglExtensionName(XOglExtension extension) {
  return extension < kExtCount ? kNames[extension] : "";
}

bool XOglExtensionListHas(const char* list, const char* name) {
  // An empty name would match anywhere, and one with a space could span two entries.
  if (!list || !name || !*name || std::strchr(name, ' ')) return false;
  const size_t n = std::strlen(name);
  for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
    // Only whole words count: searching "GL_EXT_texture" finds the start of "GL_EXT_texture3D",
    // but the next character is '3', so the search moves on.
    const bool starts = at == list || at[-1] == ' ';
    const bool ends = at[n] == ' ' || at[n] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

void XOglReadExtensions() {
  // Needs a current GL context; a null string turns all flags off.
  const char* list = reinterpret_cast<const char*>(Xgl().GetString(GL_EXTENSIONS));
  for (uint32_t i = 0; i < kExtCount; ++i) g_Supported[i] = XOglExtensionListHas(list, kNames[i]);
}

bool XOglHasExtension(XOglExtension extension) { return extension < kExtCount && g_Supported[extension]; }

void XOglSetExtension(XOglExtension extension, bool on) {
  if (extension < kExtCount) g_Supported[extension] = on;
}
