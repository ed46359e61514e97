/*
 * Turns start arguments into a list of texts and keeps one process-wide pointer to a current list.
 * Both fill methods replace the earlier content, and the pointer does not own its list.
 */
#include "ZelHelp/CommandLineArgs.h"

#include <cctype>

namespace {
CommandLineArgs* g_CurrentArgs = nullptr;
const XString& EmptyText() {
  static const XString empty;
  return empty;
}
}  // namespace

// A quote opens a quoted token only at a token's start: -w "my dir" "" gives -w and my dir, while
// a"b c" gives a"b and c". An unclosed quote runs to the end of the text.
void CommandLineArgs::FromText(const char* text) {
  m_Args.clear();
  if (!text) return;
  const char* p = text;
  while (*p) {
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (!*p) break;
    const char* start;
    const char* end;
    if (*p == '"') {
      start = ++p;
      while (*p && *p != '"') ++p;
      end = p;
      if (*p) ++p;  // past the closing quote
    } else {
      start = p;
      while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
      end = p;
    }
    if (end > start) m_Args.emplace_back(start, static_cast<uint32_t>(end - start));
  }
}

void CommandLineArgs::FromArgv(int argc, const char* const* argv) {
  m_Args.clear();
  for (int i = 0; i < argc && argv; ++i) m_Args.emplace_back(argv[i]);
}

const XString& CommandLineArgs::At(uint32_t index) const {
  return index < m_Args.size() ? m_Args[index] : EmptyText();
}

namespace ZelHelp {
void SetCurrentArgumentList(CommandLineArgs* list) { g_CurrentArgs = list; }
CommandLineArgs* GetCurrentArgumentList() { return g_CurrentArgs; }
CommandLineArgs* CreateArgumentList(const char* text) {
  CommandLineArgs* list = new CommandLineArgs();
  list->FromText(text);
  return list;
}
void DestroyArgumentList(CommandLineArgs* list) {
  // Cleared before the delete, so the current pointer never outlives its list.
  if (g_CurrentArgs == list) g_CurrentArgs = nullptr;
  delete list;
}
}  // namespace ZelHelp
