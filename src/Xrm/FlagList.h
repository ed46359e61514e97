// A growable list of flags, one bit each, with two hints that let a search skip what is known:
// no flag below the first-clear hint is clear, none below the first-set hint is set. Bitmap
// descriptors keep one per scene batch to record which sprite slots are taken.
#pragma once
#include <cstdint>
#include <vector>

class FlagList {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  FlagList() = default;
  FlagList(const FlagList& other) { *this = other; }
  // Copies the words, the count and the first-set hint; this list's first-clear hint stays.
  FlagList& operator=(const FlagList& other);

  // The first flag equal to value, starting at the hint of that value (which moves on to what
  // is found): true with its index; false with kNone when there is none.
  bool FindFirstFlag(bool value, uint32_t& out);
  // The next flag after index equal to value: true with its index in index; false with kNone
  // in index, or index left as it was when it is at or past the count.
  bool FindNextFlag(bool value, uint32_t& index) const;
  // Appends a flag of that value; its index.
  uint32_t AddFlag(bool value);
  // Holds count clear flags and nothing else, both hints at 0: what count AddFlag(false) calls
  // give a new list, in one step.
  void ResetClear(uint32_t count);
  // Sets or clears flag index (below the count), lowering the hint of that value when needed.
  void SetFlag(uint32_t index, bool value);
  bool GetFlag(uint32_t index) const { return index < m_Count && ((m_Words[index / 32] >> (index % 32)) & 1u) != 0; }

  uint32_t GetCount() const { return m_Count; }
  uint32_t GetWordCount() const { return static_cast<uint32_t>(m_Words.size()); }
  uint32_t GetFirstClearHint() const { return m_FirstClear; }
  uint32_t GetFirstSetHint() const { return m_FirstSet; }

 private:
  std::vector<uint32_t> m_Words;  // flag i is bit i % 32 of word i / 32
  uint32_t m_Count = 0;
  uint32_t m_FirstClear = 0;
  uint32_t m_FirstSet = 0;
};
