// The card-pack definitions of the shop: which cards, and how many copies of each, a pack
// holds.
// Stand-in until the shop exists: the packs a test adds, by row and by name, behind the
// global pointer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CardPackParserMan {
 public:
  struct Pack {
    std::string name;
    std::vector<uint32_t> cards;
    std::vector<uint32_t> counts;  // copies of the card at the same place
  };

  CardPackParserMan() { s_Instance = this; }
  ~CardPackParserMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  CardPackParserMan(const CardPackParserMan&) = delete;
  CardPackParserMan& operator=(const CardPackParserMan&) = delete;

  // Null while none exists.
  static CardPackParserMan* GetInstance() { return s_Instance; }

  // The pack's row.
  uint32_t AddPack(const Pack& pack) {
    m_Packs.push_back(pack);
    return static_cast<uint32_t>(m_Packs.size() - 1);
  }

  // The pack of that row, or of that name (exact comparison); an unknown one gives two empty
  // lists.
  void GetPackContents(uint32_t row, std::vector<uint32_t>& cards, std::vector<uint32_t>& counts) const {
    Fill(row < m_Packs.size() ? &m_Packs[row] : nullptr, cards, counts);
  }
  void GetPackContents(const char* name, std::vector<uint32_t>& cards, std::vector<uint32_t>& counts) const {
    const Pack* found = nullptr;
    for (const Pack& pack : m_Packs)
      if (name && pack.name == name) {
        found = &pack;
        break;
      }
    Fill(found, cards, counts);
  }

 private:
  static void Fill(const Pack* pack, std::vector<uint32_t>& cards, std::vector<uint32_t>& counts) {
    cards = pack ? pack->cards : std::vector<uint32_t>();
    counts = pack ? pack->counts : std::vector<uint32_t>();
  }

  static inline CardPackParserMan* s_Instance = nullptr;
  std::vector<Pack> m_Packs;
};
