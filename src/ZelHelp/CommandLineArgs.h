// An application's start arguments as a list of texts: from a command line text (quoted
// arguments may hold white space) or from the program's argv.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/XString.h"

class CommandLineArgs {
 public:
  CommandLineArgs() = default;

  // Clears the list, then splits text at white space; a double-quoted token runs to the
  // next double quote (quotes dropped); empty tokens are dropped.
  void FromText(const char* text);
  // Exactly argc arguments, argv[0] included.
  void FromArgv(int argc, const char* const* argv);
  uint32_t GetCount() const { return static_cast<uint32_t>(m_Args.size()); }
  // An empty text past the end.
  const XString& At(uint32_t index) const;

 private:
  std::vector<XString> m_Args;
};

namespace ZelHelp {
// The process's current argument list, not owned (null clears it).
void SetCurrentArgumentList(CommandLineArgs* list);
CommandLineArgs* GetCurrentArgumentList();
// A list on the heap, for the caller to give back with DestroyArgumentList.
CommandLineArgs* CreateArgumentList(const char* text);
// Deletes the list; clears the current list when it is that one.
void DestroyArgumentList(CommandLineArgs* list);
}  // namespace ZelHelp
