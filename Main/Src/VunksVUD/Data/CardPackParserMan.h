// The card-pack definitions: what each pack the player can buy or be given is called, what it
// costs, its picture, and which cards it holds. They are read from "CardPacks.txt" (file 204 of
// ParserMan's packed text files) when the front end is built. Opening a pack draws its cards:
// its fixed cards plus a number of random ones under a cap per rarity, returned as two parallel
// lists (card index ascending, copies of each).
//
// The random cards come from the local generator (ZelLocalRand), never from the game-state
// generator: opening a pack is not part of a match, not recorded and not shared with peers.
// Tests replace the source with SetDrawSource.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "XBase/XString.h"

class CardPackParserMan : public BaseManager {
  ZEL_DECLARE_CLASS(CardPackParserMan, XEntityClass)

 public:
  // One pack definition. The caps are compared unsigned; all bits set means no limit.
  struct CardPackInfo {
    XString ID;
    XString Name;  // text key of the display name
    XString Desc;  // text key of the description
    int32_t Cost = 0;  // coins; negative: never sold for coins, only given
    XString Graphic;   // name of a front-end graphic
    int32_t NumRandomCards = 0;
    uint32_t MaxRandomBronze = 0xFFFFFFFFu;
    uint32_t MaxRandomSilver = 0xFFFFFFFFu;
    uint32_t MaxRandomGold = 0xFFFFFFFFu;
    std::vector<ePlayingCard> Cards;  // fixed cards, in file order

    CardPackInfo() { Reset(); }
    void Reset();
    bool operator==(const CardPackInfo& other) const;
  };

  static constexpr uint32_t kNotFound = 0xFFFFFFFFu;
  static constexpr uint32_t kNoCap = 0xFFFFFFFFu;
  static constexpr uint32_t kMaxPacks = 999;          // 999 is the shop's explanation cell
  static constexpr uint32_t kMaxIDLength = 64;        // bytes
  static constexpr uint32_t kMaxLineLength = 4096;    // bytes; longer lines are cut
  static constexpr int32_t kMaxRandomCards = 100;
  static constexpr uint32_t kDrawAttempts = 1000;     // per random card
  static constexpr uint32_t kNumCards = 47;           // card indexes 0-46
  static constexpr int32_t kFileIndex = 204;          // "CardPacks.txt" in ParserMan's table

  CardPackParserMan();
  ~CardPackParserMan() override;
  // Null while none exists.
  static CardPackParserMan* GetInstance() { return s_Instance; }

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  // Loads the definitions from ParserMan's "CardPacks.txt" (the list is emptied first).
  void Initialize() override;
  void CleanUp() override;

  // Loads the definitions from a text of size bytes (null or 0: no packs).
  void LoadText(const char* text, uint32_t size);

  uint32_t GetNumPacks() const { return static_cast<uint32_t>(m_Packs.size()); }
  // Past the end: the empty text, cost 0.
  XString GetPackID(uint32_t index) const;
  XString GetPackName(uint32_t index) const;
  XString GetPackDesc(uint32_t index) const;
  XString GetPackGraphic(uint32_t index) const;
  int32_t GetPackCost(uint32_t index) const;
  // The first pack whose ID is exactly id, or kNotFound.
  uint32_t FindPackIndex(const char* id) const;
  // The record of a pack, null past the end.
  const CardPackInfo* GetPack(uint32_t index) const;

  // Draws the pack's cards: both lists are emptied first (and stay empty past the end).
  void OpenPack(uint32_t index, std::vector<ePlayingCard>& cards, std::vector<uint32_t>& counts) const;
  // Opens the first pack whose ID is exactly id; with none, the lists are left as they were.
  void OpenPackByID(const char* id, std::vector<ePlayingCard>& cards, std::vector<uint32_t>& counts) const;

  // The source of the random draw: one value a call. Null restores the local generator.
  using DrawSource = uint32_t (*)(void* context);
  static void SetDrawSource(DrawSource source, void* context = nullptr);

 private:
  static inline CardPackParserMan* s_Instance = nullptr;
  static inline DrawSource s_DrawSource = nullptr;
  static inline void* s_DrawContext = nullptr;
  std::vector<CardPackInfo> m_Packs;
};
