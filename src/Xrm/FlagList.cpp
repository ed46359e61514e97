/*
 * Keeps flags packed 32 to a word and finds set or clear ones quickly. m_FirstSet and m_FirstClear
 * are hints for where a search may begin: SetFlag lowers them, and FindFirstFlag moves them on
 * through FindNextFlag.
 */
#include "Xrm/FlagList.h"

FlagList& FlagList::operator=(const FlagList& other) {
  if (this == &other) return *this;
  m_Words = other.m_Words;
  m_Count = other.m_Count;
  m_FirstSet = other.m_FirstSet;
  return *this;
}

void FlagList::SetFlag(uint32_t index, bool value) {
  if (index >= m_Words.size() * 32u) return;
  const uint32_t bit = 1u << (index % 32);
  if (value) {
    m_Words[index / 32] |= bit;
    if (index < m_FirstSet) m_FirstSet = index;
  } else {
    m_Words[index / 32] &= ~bit;
    if (index < m_FirstClear) m_FirstClear = index;
  }
}

uint32_t FlagList::AddFlag(bool value) {
  // Adds a word only when the present ones are full, as for flag 33; the 64-bit sum cannot wrap.
  if (m_Words.size() * 32u < uint64_t{m_Count} + 1) m_Words.push_back(0);
  const uint32_t index = m_Count++;
  SetFlag(index, value);
  return index;
}

void FlagList::ResetClear(uint32_t count) {
  m_Words.assign((uint64_t{count} + 31) / 32, 0);
  m_Count = count;
  m_FirstClear = 0;
  m_FirstSet = 0;
}

// Searches strictly after index. With index 5 and bits 5 and 9 set, the scan starts at 6, the
// shifted word's lowest set bit is 3, and 6 + 3 gives 9.
bool FlagList::FindNextFlag(bool value, uint32_t& index) const {
  if (index >= m_Count) return false;
  for (uint32_t i = index + 1; i < m_Count;) {
    // A word without a bit of the wanted value is skipped whole.
    const uint32_t word = value ? m_Words[i / 32] : ~m_Words[i / 32];
    const uint32_t rest = word >> (i % 32);
    if (rest == 0) {
      i = (i / 32 + 1) * 32;
      continue;
    }
    const uint32_t found = i + static_cast<uint32_t>(__builtin_ctz(rest));
    // Unused bits in the last word can match, above all when clear flags are sought, so a hit past
    // the count means none.
    if (found >= m_Count) break;
    index = found;
    return true;
  }
  index = kNone;
  return false;
}

bool FlagList::FindFirstFlag(bool value, uint32_t& out) {
  if (m_Count == 0) return false;
  uint32_t& hint = value ? m_FirstSet : m_FirstClear;
  if (hint < m_Count && GetFlag(hint) == value) {
    out = hint;
    return true;
  }
  // The hint is passed by reference, so it takes the index found, and the next search starts
  // there.
  if (FindNextFlag(value, hint)) {
    out = hint;
    return true;
  }
  out = kNone;
  return false;
}
