// The name index of the graphical resource manager: a fixed-size trie over a 37-symbol
// alphabet that files entries (not counted) by their name and allocates nothing after its
// construction. Letters fold their case and ".", " " and "_" are one symbol, so names that
// differ only there are one key. An entry lives at the shallowest node where its key is
// unique; the rest of its key is read back from the entry's name (T::GetName) when needed.
#pragma once
#include <cstdint>
#include <cstring>

#include "XBase/ZelResult.h"

namespace xtl {

template <class T, uint32_t N>
class XTrie {
 public:
  static constexpr uint32_t kSymbols = 37;       // 26 letters, 10 digits, one separator
  static constexpr uint8_t kEndMarker = 38;      // the terminating NUL
  static constexpr uint8_t kInvalid = 0xFF;      // a character outside the alphabet
  static constexpr uint16_t kNoNode = 0xFFFF;
  static constexpr uint32_t kMaxKeyLength = 255;  // the key buffer holds 256 symbols
  static constexpr ZelResult kNotFound = 1;
  static_assert(N >= 1 && N < kNoNode, "node indexes are 16 bits");

  XTrie() {
    InitialiseAlphabetMap();
    for (uint32_t i = 0; i < N; ++i) m_Free[i] = static_cast<uint16_t>(i);
    m_Top = static_cast<int32_t>(N) - 1;
    m_Root = TakeNode();
  }
  XTrie(const XTrie&) = delete;
  XTrie& operator=(const XTrie&) = delete;

  // 0 added; 0x80000008 when an entry of the same key is there (it stays) or no node is left
  // for the new key (nothing changes); 0x80000003 for a name with a character outside the
  // alphabet or longer than 255 characters.
  ZelResult AddEntry(T* entry) {
    if (!entry) return ZEL_E_POINTER;
    uint32_t length = 0;
    if (!Translate(entry->GetName(), m_Key, &length)) return ZEL_E_INVALIDARG;
    if (Find(m_Key, length)) return ZEL_E_FAIL;
    if (NodesNeeded(length) > GetFreeCount()) return ZEL_E_FAIL;
    Insert(entry, length);
    return ZEL_OK;
  }

  // 0 and the entry of the name's key; 1 and null when there is none; 0x80000003 (null) for a
  // name outside the alphabet or too long.
  ZelResult FindEntry(const char* name, T** out) {
    if (out) *out = nullptr;
    uint32_t length = 0;
    if (!Translate(name, m_Key, &length)) return ZEL_E_INVALIDARG;
    T* found = Find(m_Key, length);
    if (out) *out = found;
    return found ? ZEL_OK : kNotFound;
  }

  // 0 removed; 1 when no entry has the name's key; 0x80000003 as for FindEntry. Nodes left
  // without entry and children go back to the free stack; entries are not pulled up.
  ZelResult RemoveEntry(const char* name) {
    uint32_t length = 0;
    if (!Translate(name, m_Key, &length)) return ZEL_E_INVALIDARG;
    return RemoveTranslatedEntry(m_Key, length, 0, m_Root);
  }

  // Gives the node and every node below it back to the free stack (those below first).
  void FreeNode(uint16_t node) {
    Node& n = m_Nodes[node];
    for (uint32_t s = 0; s < kSymbols; ++s) {
      if (n.children[s] == kNoNode) continue;
      FreeNode(n.children[s]);
      n.children[s] = kNoNode;
    }
    n.childCount = 0;
    n.entry = nullptr;
    m_Free[++m_Top] = node;
  }

  uint32_t GetFreeCount() const { return static_cast<uint32_t>(m_Top + 1); }
  uint32_t GetPeakNodesInUse() const { return m_Peak; }

  // Inspection: the root, a node's entry, its child for a character (kNoNode when none or
  // the character is outside the alphabet) and its child count.
  uint16_t GetRoot() const { return m_Root; }
  T* GetNodeEntry(uint16_t node) const { return m_Nodes[node].entry; }
  uint16_t GetChild(uint16_t node, char c) const {
    const uint8_t s = m_Alphabet[static_cast<uint8_t>(c)];
    return s < kSymbols ? m_Nodes[node].children[s] : kNoNode;
  }
  uint8_t GetChildCount(uint16_t node) const { return m_Nodes[node].childCount; }

 private:
  struct Node {
    T* entry;
    uint16_t children[kSymbols];
    uint8_t childCount;
  };

  void InitialiseAlphabetMap() {
    std::memset(m_Alphabet, kInvalid, sizeof m_Alphabet);
    for (int c = 0; c < 26; ++c) {
      m_Alphabet['a' + c] = static_cast<uint8_t>(c);
      m_Alphabet['A' + c] = static_cast<uint8_t>(c);
    }
    for (int c = 0; c < 10; ++c) m_Alphabet['0' + c] = static_cast<uint8_t>(26 + c);
    m_Alphabet[static_cast<uint8_t>('.')] = 36;
    m_Alphabet[static_cast<uint8_t>(' ')] = 36;
    m_Alphabet[static_cast<uint8_t>('_')] = 36;
    m_Alphabet[0] = kEndMarker;
  }

  // The name's symbols into out, ended by the end marker; false for a null name, a character
  // outside the alphabet or a name too long for the key buffer.
  bool Translate(const char* name, uint8_t* out, uint32_t* length) const {
    if (!name) return false;
    uint32_t i = 0;
    for (;; ++i) {
      if (i > kMaxKeyLength) return false;
      const uint8_t s = m_Alphabet[static_cast<uint8_t>(name[i])];
      if (s == kInvalid) return false;
      out[i] = s;
      if (s == kEndMarker) break;
    }
    *length = i;
    return true;
  }

  // The symbol at position i of an entry's name (its names were valid when it was added).
  uint8_t SymbolOf(const T* entry, uint32_t i) const {
    return m_Alphabet[static_cast<uint8_t>(entry->GetName()[i])];
  }
  uint32_t LengthOf(const T* entry) const { return static_cast<uint32_t>(std::strlen(entry->GetName())); }
  // Whether the entry's name is the key, symbol by symbol.
  bool SameKey(const T* entry, const uint8_t* key, uint32_t length) const {
    for (uint32_t i = 0; i <= length; ++i)
      if (SymbolOf(entry, i) != key[i]) return false;
    return true;
  }

  uint16_t TakeNode() {
    const uint16_t index = m_Free[m_Top--];
    Node& n = m_Nodes[index];
    n.entry = nullptr;
    for (uint16_t& c : n.children) c = kNoNode;
    n.childCount = 0;
    const uint32_t used = N - GetFreeCount();
    if (used > m_Peak) m_Peak = used;
    return index;
  }

  void Link(uint16_t parent, uint8_t symbol, uint16_t child) {
    m_Nodes[parent].children[symbol] = child;
    ++m_Nodes[parent].childCount;
  }

  // The entry of the key: the walk follows the key's symbols while the nodes have children
  // for them, and the entry where it stops is the key's only when its whole name is the key.
  T* Find(const uint8_t* key, uint32_t length) const {
    uint16_t node = m_Root;
    for (uint32_t i = 0; i < length; ++i) {
      const uint16_t child = m_Nodes[node].children[key[i]];
      if (child == kNoNode) break;
      node = child;
    }
    T* entry = m_Nodes[node].entry;
    return entry && SameKey(entry, key, length) ? entry : nullptr;
  }

  // How many nodes Insert takes for the key (which no entry has), by the steps Insert goes.
  uint32_t NodesNeeded(uint32_t length) const {
    uint16_t node = m_Root;
    uint32_t i = 0;
    for (;;) {
      const Node& n = m_Nodes[node];
      if (i == length) return n.entry ? 1 : 0;  // the terminal node: a held entry moves down
      if (n.childCount == 0 && !n.entry) return 0;
      const uint16_t child = n.children[m_Key[i]];
      if (child != kNoNode) {
        node = child;
        ++i;
        continue;
      }
      const T* held = n.entry;
      if (!held || LengthOf(held) <= i) return 1;
      // The held entry moves down along the symbols the two keys share.
      uint32_t count = 0;
      for (uint32_t d = i;; ++d) {
        ++count;
        if (SymbolOf(held, d) != m_Key[d]) return count + 1;
        if (d + 1 == length || LengthOf(held) == d + 1) return count + 1;
      }
    }
  }

  // Moves the node's entry into a new child for the symbol of its name at position i.
  void PushDown(uint16_t node, uint32_t i) {
    T* held = m_Nodes[node].entry;
    const uint16_t child = TakeNode();
    m_Nodes[child].entry = held;
    Link(node, SymbolOf(held, i), child);
    m_Nodes[node].entry = nullptr;
  }

  void Insert(T* entry, uint32_t length) {
    uint16_t node = m_Root;
    uint32_t i = 0;
    for (;;) {
      Node& n = m_Nodes[node];
      if (i == length) {
        if (n.entry) PushDown(node, i);
        m_Nodes[node].entry = entry;
        return;
      }
      if (n.childCount == 0 && !n.entry) {
        n.entry = entry;
        return;
      }
      uint16_t child = n.children[m_Key[i]];
      if (child == kNoNode) {
        if (n.entry && LengthOf(n.entry) > i) {
          PushDown(node, i);
          continue;  // the same node and position: the pushed entry may share the symbol
        }
        child = TakeNode();
        Link(node, m_Key[i], child);
      }
      node = child;
      ++i;
    }
  }

  ZelResult RemoveTranslatedEntry(const uint8_t* key, uint32_t length, uint32_t i, uint16_t node) {
    Node& n = m_Nodes[node];
    if (n.childCount == 0 || i == length) {
      if (n.entry && SameKey(n.entry, key, length)) {
        n.entry = nullptr;
        return ZEL_OK;
      }
      return kNotFound;
    }
    const uint16_t child = n.children[key[i]];
    if (child == kNoNode) {
      // A key that ends above its terminal node sits in the node where the walk stops.
      if (n.entry && SameKey(n.entry, key, length)) {
        n.entry = nullptr;
        return ZEL_OK;
      }
      return kNotFound;
    }
    const ZelResult r = RemoveTranslatedEntry(key, length, i + 1, child);
    if (r != ZEL_OK) return r;
    if (m_Nodes[child].childCount == 0 && !m_Nodes[child].entry) {
      FreeNode(child);
      m_Nodes[node].children[key[i]] = kNoNode;
      --m_Nodes[node].childCount;
    }
    return ZEL_OK;
  }

  Node m_Nodes[N];
  uint16_t m_Free[N];
  int32_t m_Top = -1;
  uint16_t m_Root = 0;
  uint8_t m_Alphabet[256];
  uint8_t m_Key[kMaxKeyLength + 1];
  uint32_t m_Peak = 0;
};

}  // namespace xtl
