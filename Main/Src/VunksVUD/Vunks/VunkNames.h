// Random member names for new teams and the team editor, from the localised comma-separated
// list "FEText.NewRandomVNames" (each name followed by a comma). They are drawn with the local
// generator, not the game-state generator, so they never change a match and are not
// reproducible. Inline so that the set-up object below the match fills its teams with them.
#pragma once
#include <cstdint>
#include <cstring>

#include "VunksVUD/Framework/TextMan.h"
#include "XBase/XRandom.h"
#include "XBase/XString.h"

// The text key of the name list; the data test of the string tables checks it through this.
inline constexpr const char* kRandomVunkNamesKey = "FEText.NewRandomVNames";

// Name r of the list: past r commas from its start, up to the next comma or the end (the
// first character is taken even when it is a comma). The count of names is the count of
// commas; a list without one, or an empty pick, gives "Mr Blank".
inline XString PickVunkName(const char* list, uint32_t r) {
  uint32_t count = 0;
  for (const char* c = list; c && *c; ++c)
    if (*c == ',') ++count;
  if (count == 0) return XString("Mr Blank");
  const char* p = list;
  for (uint32_t skipped = 0, n = r % count; skipped < n; ++p)
    if (*p == ',') ++skipped;
  const char* end = *p ? p + 1 : p;
  while (*end && *end != ',') ++end;
  if (end == p) return XString("Mr Blank");
  return XString(p, static_cast<uint32_t>(end - p));
}

inline XString GetRandomVunkName() {
  static XString s_List;
  if (s_List.IsEmpty()) {
    // Kept once loaded; while the string tables are not, every call looks again.
    if (TextMan* text = TextMan::GetInstance()) s_List = text->GetTextOrEmpty(kRandomVunkNamesKey);
  }
  // From the local generator: picking a name never moves a match's draws.
  return PickVunkName(s_List.c_str(), ZelLocalRand());
}
