// Random member names for new teams, drawn with the C library generator (not the game-state
// generator, so they never change a match). The names are one localised text,
// "FEText.NewRandomVNames": names separated by commas, as many names as commas (so the text
// ends in one).
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "VunksVUD/Framework/TextMan.h"
#include "XBase/XString.h"
#include "XBase/ZelTime.h"

// The text key of the name list; the data test of the string tables checks it through this.
inline constexpr const char* kRandomVunkNamesKey = "FEText.NewRandomVNames";

inline XString GetRandomVunkName() {
  static XString s_List;
  static uint32_t s_Count = 0;
  if (s_List.IsEmpty()) {
    // Kept once loaded; while the string tables are not, every call looks again.
    if (TextMan* texts = TextMan::GetInstance()) s_List = texts->GetTextOrEmpty(kRandomVunkNamesKey);
    s_Count = 0;
    for (const char* p = s_List.c_str(); *p; ++p)
      if (*p == ',') ++s_Count;
    if (!s_List.IsEmpty()) std::srand(ZelGetTimeMs());
  }
  XString name;
  if (s_Count > 0) {
    uint32_t skip = static_cast<uint32_t>(std::rand()) % s_Count;
    const char* p = s_List.c_str();
    while (skip > 0 && *p)
      if (*p++ == ',') --skip;
    // The first character is taken whatever it is; the name runs to the next comma.
    const char* end = *p ? p + 1 : p;
    while (*end && *end != ',') ++end;
    name.AppendN(p, static_cast<uint32_t>(end - p));
  }
  if (name.IsEmpty()) name.AssignText("Mr Blank");
  return name;
}
