/*
 * Keeps texts and ids in two separately grown arrays, paired by index. Add appends to both, and
 * the searches first check that both have the same length, as they use one index for the two. Each
 * text is a heap copy the list owns.
 */
#include "VunksVUD/Ui/TextIdList.h"

#include <cstring>

#include "XBase/ZelAlloc.h"

namespace {

char* CopyText(const char* text) {
  // Null becomes a one-byte empty string, so entries can be compared without a null check.
  const size_t length = text ? std::strlen(text) : 0;
  char* copy = static_cast<char*>(ZelAllocBuffer(static_cast<int32_t>(length + 1)));
  if (length) std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

// Appends to a growable array (start, end, reserved end), growing a full one to
// max(count + 1, count + count / 2) elements: 1, 2, 3, 4, 6, 9, 13, 19 ...
template <typename T>
void Append(T*& start, T*& end, T*& cap, T value) {
  // A new list has three null pointers, which also counts as full, so the first Add allocates one
  // element.
  if (end == cap) {
    const size_t count = static_cast<size_t>(end - start);
    const size_t grown = count + count / 2 > count + 1 ? count + count / 2 : count + 1;
    T* block = static_cast<T*>(ZelAllocBuffer(static_cast<int32_t>(grown * sizeof(T))));
    if (count) std::memcpy(block, start, count * sizeof(T));
    // Growing moves the array, so a pointer taken from GetTexts before an Add may no longer hold;
    // the strings themselves stay where they are.
    ZelFree(start);
    start = block;
    end = block + count;
    cap = block + grown;
  }
  *end++ = value;
}

}  // namespace

TextIdList::~TextIdList() {
  // The strings go first, as their addresses are held only in the array freed below.
  for (char** p = m_Texts; p != m_TextsEnd; ++p) ZelFree(*p);
  ZelFree(m_Ids);
  ZelFree(m_Texts);
}

void TextIdList::Add(const char* text, int32_t id) {
  Append(m_Texts, m_TextsEnd, m_TextsCap, CopyText(text));
  Append(m_Ids, m_IdsEnd, m_IdsCap, id);
}

const char* TextIdList::GetText(uint32_t index) const {
  return index < GetCount() ? m_Texts[index] : nullptr;
}

int32_t TextIdList::GetId(uint32_t index) const {
  return index < static_cast<uint32_t>(m_IdsEnd - m_Ids) ? m_Ids[index] : -1;
}

void TextIdList::SetAt(uint32_t index, const char* text, int32_t id) {
  if (index >= GetCount() || index >= static_cast<uint32_t>(m_IdsEnd - m_Ids)) return;
  // A pointer got earlier from GetText for this entry ends here.
  ZelFree(m_Texts[index]);
  m_Texts[index] = CopyText(text);
  m_Ids[index] = id;
}

const char* TextIdList::FindTextById(int32_t id) const {
  if (!Consistent()) return nullptr;
  for (uint32_t i = 0; i < GetCount(); ++i)
    if (m_Ids[i] == id) return m_Texts[i];
  return nullptr;
}

int32_t TextIdList::FindIdByText(const char* text) const {
  if (!text || !Consistent()) return -1;
  for (uint32_t i = 0; i < GetCount(); ++i)
    if (std::strcmp(m_Texts[i], text) == 0) return m_Ids[i];
  return -1;
}
