/*
 * Builds the do-nothing table, the real table and the name list from the single XGL_FUNCTIONS
 * list, so their order cannot drift apart. Callers reach GL through g_XglActive, which starts at
 * the do-nothing table and moves to the real one after a complete load.
 */
#include "XSOGL/XglTable.h"

#include <iterator>
#include <string>
#include <type_traits>

#include "XBase/XLog.h"

namespace {

// A do-nothing entry of a given type: it answers the zero value of its return type.
template <class F>
struct NullEntry;
// Splits the function pointer type so that Call gets the same signature. GetError thus answers 0,
// which is GL_NO_ERROR, and GetString answers null.
template <class R, class... A>
struct NullEntry<R (*)(A...)> {
  static constexpr R Call(A...) {
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

constexpr XglTable MakeNullTable() {
  XglTable t{};
#define XGL_NULL_ENTRY(ret, name, params) t.name = &NullEntry<decltype(t.name)>::Call;
  XGL_FUNCTIONS(XGL_NULL_ENTRY)
#undef XGL_NULL_ENTRY
  return t;
}

// Built at compile time, so Xgl() already works while other globals are being constructed.
constexpr XglTable g_Null = MakeNullTable();
XglTable g_Real = g_Null;

const char* const kNames[] = {
#define XGL_NAME(ret, name, params) #name,
    XGL_FUNCTIONS(XGL_NAME)
#undef XGL_NAME
};
static_assert(std::size(kNames) == static_cast<size_t>(XglFunction::Count));
}  // namespace

const XglTable* g_XglActive = &g_Null;

// Count itself, or anything above it, gives an empty string, not null.
const char* XglFunctionName(XglFunction function) {
  const auto i = static_cast<size_t>(function);
  return i < std::size(kNames) ? kNames[i] : "";
}

const XglTable& XglNullTable() { return g_Null; }
const XglTable& XglRealTable() { return g_Real; }

void XglUseTable(const XglTable* table) { g_XglActive = table ? table : &g_Null; }

bool XglLoadTable(XglProcLoader getProc) {
  if (!getProc) return false;
  // Filled as a local copy, so a failed load leaves g_Real untouched. The lookups go on after a
  // miss, so every missing name is logged.
  XglTable loaded = g_Null;
  bool complete = true;
  std::string symbol;
#define XGL_LOAD(ret, name, params)                                   \
  symbol = "gl";                                                      \
  symbol += #name;                                                    \
  if (void* p = getProc(symbol.c_str()))                              \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(p);         \
  else {                                                              \
    ZelLogPrint(kZelLogEngine, kZelLogError, "OpenGL: no entry point %s\n", symbol.c_str()); \
    complete = false;                                                 \
  }
  XGL_FUNCTIONS(XGL_LOAD)
#undef XGL_LOAD
  if (!complete) return false;
  g_Real = loaded;
  // A table chosen through XglUseTable stays in force.
  if (g_XglActive == &g_Null) g_XglActive = &g_Real;
  return true;
}
