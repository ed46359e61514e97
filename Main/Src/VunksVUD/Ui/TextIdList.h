// Owned texts, each with a 32-bit id, that front-end screens fill to feed list controls: the
// text array is one contiguous block, so its start and count can be handed on as C texts.
#pragma once
#include <cstdint>

class TextIdList {
 public:
  TextIdList() = default;
  ~TextIdList();
  TextIdList(const TextIdList&) = delete;
  TextIdList& operator=(const TextIdList&) = delete;

  // Appends a copy of the text (null counts as empty) and the id.
  void Add(const char* text, int32_t id);
  // The entry at an index below the count; past it, null and -1.
  const char* GetText(uint32_t index) const;
  int32_t GetId(uint32_t index) const;
  // Replaces the entry's text (with a copy) and id; an index past the count changes nothing.
  void SetAt(uint32_t index, const char* text, int32_t id);
  // First entry with the id, or null.
  const char* FindTextById(int32_t id) const;
  // Id of the first entry whose text is byte for byte the same; -1 for none or a null text.
  int32_t FindIdByText(const char* text) const;

  uint32_t GetCount() const { return static_cast<uint32_t>(m_TextsEnd - m_Texts); }
  uint32_t GetTextCapacity() const { return static_cast<uint32_t>(m_TextsCap - m_Texts); }
  uint32_t GetIdCapacity() const { return static_cast<uint32_t>(m_IdsCap - m_Ids); }
  // The texts as one array of GetCount() entries, for list controls.
  const char* const* GetTexts() const { return m_Texts; }

 private:
  bool Consistent() const { return (m_TextsEnd - m_Texts) == (m_IdsEnd - m_Ids); }

  char** m_Texts = nullptr;
  char** m_TextsEnd = nullptr;
  char** m_TextsCap = nullptr;
  int32_t* m_Ids = nullptr;
  int32_t* m_IdsEnd = nullptr;
  int32_t* m_IdsCap = nullptr;
};
