/*
 * Reads card packs from text and opens a pack into cards with their counts. Initialize fetches the
 * file from ParserMan, and LoadText cuts it into lines, fills a pack from the key lines between a
 * header and its closing brace, bounds its random count and stores it. OpenPack adds the pack's
 * fixed cards to random ones drawn under a cap for each rarity, using the installed draw source or
 * else the local generator. The getters look packs up by index and give empty values for an index
 * out of range.
 */
#include "VunksVUD/Data/CardPackParserMan.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(CardPackParserMan, "CardPackParserMan", CLSID_CardPackParserMan, &g_VunksVUDUnit, 0);
XEntityClass CardPackParserMan::s_Class(&s_CardPackParserMan_Record, BaseManager::StaticClass(),
                                        &ZelFactory<CardPackParserMan>);

namespace {

// The format may hold one %lld at most, since value is the single argument passed to it.
void Log(ZelLogKind kind, const char* format, const char* pack, long long value) {
  char text[160];
  std::snprintf(text, sizeof(text), format, value);
  ZelLogPrint(kZelLogUnit, kind, "CardPackParserMan: pack \"%.64s\": %s\n", pack, text);
}

// Splits text into its non-empty lines: a line ends at the first CR or LF byte, and the run of
// CR and LF bytes after it is passed over. Lines longer than the limit are cut.
void SplitLines(const char* text, uint32_t size, std::vector<std::string_view>& lines) {
  uint32_t pos = 0;
  while (pos < size) {
    uint32_t end = pos;
    while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
    uint32_t length = end - pos;
    if (length > CardPackParserMan::kMaxLineLength) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "CardPackParserMan: line %u of %u bytes cut to %u\n",
                  static_cast<unsigned>(lines.size() + 1), static_cast<unsigned>(length),
                  static_cast<unsigned>(CardPackParserMan::kMaxLineLength));
      // Only the stored view is shortened. The scan goes on from the real end of the line, so the
      // cut part does not turn up as a line of its own.
      length = CardPackParserMan::kMaxLineLength;
    }
    if (length) lines.emplace_back(text + pos, length);
    while (end < size && (text[end] == '\n' || text[end] == '\r')) ++end;
    pos = end;
  }
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The number at the start of text as atoi reads it (blanks skipped, a sign, digits), held at
// the ends of the 32-bit range.
int32_t ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Holding the value at each digit keeps the next multiplication far inside 64 bits, however
    // long the number is. The limit is one above the largest positive result because -2147483648
    // is valid: "-9999999999" gives that value, while "9999999999" is lowered to 2147483647 below.
    if (value > 2147483648LL) value = 2147483648LL;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) value = 2147483647LL;
  // Text without digits gives 0.
  return static_cast<int32_t>(value);
}

XString MakeText(std::string_view text) { return XString(text.data(), static_cast<uint32_t>(text.size())); }

// Reads one key line into the pack; a key that is none of the ten is passed over.
void ReadKeyLine(std::string_view line, CardPackParserMan::CardPackInfo& pack) {
  // The first equals sign divides the line, so a value may contain more of them: "Desc = a=b"
  // gives "a=b".
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = Trim(line.substr(0, equals));
  const std::string_view value = Trim(line.substr(equals + 1));
  // Keys must match exactly, including case. A repeated key replaces the earlier value, except
  // Card, which adds one more card each time.
  if (key == "ID") {
    std::string_view id = value;
    if (id.size() > CardPackParserMan::kMaxIDLength) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "CardPackParserMan: an ID of %u bytes cut to %u\n",
                  static_cast<unsigned>(id.size()), static_cast<unsigned>(CardPackParserMan::kMaxIDLength));
      id = id.substr(0, CardPackParserMan::kMaxIDLength);
    }
    pack.ID = MakeText(id);
  } else if (key == "Name") {
    pack.Name = MakeText(value);
  } else if (key == "Desc") {
    pack.Desc = MakeText(value);
  } else if (key == "Cost") {
    pack.Cost = ReadNumber(value);
  } else if (key == "Graphic") {
    pack.Graphic = MakeText(value);
  } else if (key == "NumRandomCards") {
    pack.NumRandomCards = ReadNumber(value);
  } else if (key == "MaxRandomBronze") {
    // A negative number wraps to a very large cap: -1 becomes 4294967295.
    pack.MaxRandomBronze = static_cast<uint32_t>(ReadNumber(value));
  } else if (key == "MaxRandomSilver") {
    pack.MaxRandomSilver = static_cast<uint32_t>(ReadNumber(value));
  } else if (key == "MaxRandomGold") {
    pack.MaxRandomGold = static_cast<uint32_t>(ReadNumber(value));
  } else if (key == "Card") {
    const std::string name(value);
    // FindCardByName takes a zero-terminated string, so a name with a zero byte inside would be
    // looked up by its first part alone. It is treated as no card instead.
    const int32_t card = name.find('\0') == std::string::npos ? FindCardByName(name.c_str()) : -1;
    if (card >= 0)
      pack.Cards.push_back(static_cast<ePlayingCard>(card));
    else
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "CardPackParserMan: pack \"%.64s\": a card name of %u bytes is no card\n",
                  pack.ID.c_str(), static_cast<unsigned>(value.size()));
  }
}

// Bounds the number of random cards so that the draw can always meet it: never negative, never
// more than the caps allow together, never more than kMaxRandomCards.
void CheckPack(CardPackParserMan::CardPackInfo& pack) {
  const char* id = pack.ID.c_str();
  // Must come before the comparison with the caps, where a negative number cast to unsigned would
  // look huge and be replaced by their sum.
  if (pack.NumRandomCards < 0) {
    Log(kZelLogWarning, "NumRandomCards %lld is negative, 0 taken", id, pack.NumRandomCards);
    pack.NumRandomCards = 0;
  }
  const uint32_t caps[3] = {pack.MaxRandomBronze, pack.MaxRandomSilver, pack.MaxRandomGold};
  bool unlimited = false;
  // 64 bits wide, so that three 32-bit caps cannot overflow it.
  uint64_t sum = 0;
  for (uint32_t cap : caps) {
    if (cap == CardPackParserMan::kNoCap) unlimited = true;
    sum += cap;
  }
  // A single rarity without a cap can supply the whole number, so the sum is then not a limit.
  // With caps 2, 1 and 0 and a number of 5, 3 is taken.
  if (!unlimited && static_cast<uint64_t>(pack.NumRandomCards) > sum) {
    Log(kZelLogWarning, "NumRandomCards is more than the caps allow, %lld taken", id, static_cast<long long>(sum));
    pack.NumRandomCards = static_cast<int32_t>(sum);
  }
  if (pack.NumRandomCards > CardPackParserMan::kMaxRandomCards) {
    Log(kZelLogWarning, "NumRandomCards is more than %lld, that many taken", id, CardPackParserMan::kMaxRandomCards);
    pack.NumRandomCards = CardPackParserMan::kMaxRandomCards;
  }
}

uint32_t LocalDraw(void*) { return ZelLocalRand(); }

}  // namespace

void CardPackParserMan::CardPackInfo::Reset() {
  ID = XString();
  Name = XString();
  Desc = XString();
  Cost = 0;
  Graphic = XString();
  NumRandomCards = 0;
  // A cap of 0 would shut the rarity out of the draw, so the cleared state is kNoCap.
  MaxRandomBronze = kNoCap;
  MaxRandomSilver = kNoCap;
  MaxRandomGold = kNoCap;
  Cards.clear();
}

bool CardPackParserMan::CardPackInfo::operator==(const CardPackInfo& other) const {
  // Cards are compared in order, so the same cards listed in another order make a different pack.
  return ID == other.ID && Name == other.Name && Desc == other.Desc && Cost == other.Cost &&
         Graphic == other.Graphic && NumRandomCards == other.NumRandomCards &&
         MaxRandomBronze == other.MaxRandomBronze && MaxRandomSilver == other.MaxRandomSilver &&
         MaxRandomGold == other.MaxRandomGold && Cards == other.Cards;
}

CardPackParserMan::CardPackParserMan() { s_Instance = this; }
CardPackParserMan::~CardPackParserMan() {
  if (s_Instance == this) s_Instance = nullptr;
}

uint32_t CardPackParserMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  return 20;
}

uint32_t CardPackParserMan::GetUpdateType() { return 6; }

void CardPackParserMan::Initialize() {
  const ParserMan* parser = ParserMan::GetInstance();
  // A missing parser or file leads to LoadText with null, which leaves the manager with no packs.
  const uint8_t* data = parser ? parser->GetFileData(kFileIndex) : nullptr;
  const uint32_t size = data ? parser->GetFileSize(kFileIndex) : 0;
  LoadText(reinterpret_cast<const char*>(data), size);
}

void CardPackParserMan::CleanUp() {}

void CardPackParserMan::LoadText(const char* text, uint32_t size) {
  // The old packs go first, so pointers handed out by GetPack must not be kept across a load.
  m_Packs.clear();
  if (!text) size = 0;
  std::vector<std::string_view> lines;
  SplitLines(text, size, lines);
  uint32_t dropped = 0;
  size_t i = 0;
  while (i < lines.size()) {
    // The word may stand anywhere in the line. Lines outside a pack that lack it are passed over.
    if (lines[i].find("CardPack") == std::string_view::npos) {
      ++i;
      continue;
    }
    CardPackInfo pack;
    // A header with fewer than two lines after it has no room for a body: no key is read, the pack
    // is still added, and the step of 2 ends the loop.
    const size_t remaining = lines.size() - i;
    if (remaining < 3) {
      i += 2;
    } else {
      // A different line here only brings a warning. It is skipped either way, so a key placed on
      // it is not read.
      if (lines[i + 1] != "{")
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "CardPackParserMan: line %u after a pack's header is not \"{\"\n",
                    static_cast<unsigned>(i + 2));
      size_t line = i + 2;
      for (; line < lines.size(); ++line) {
        // A closing brace anywhere in the line ends the pack, and a key on that line is not read.
        // Without a brace the pack runs to the end of the text and takes in later headers as well.
        if (lines[line].find('}') != std::string_view::npos) break;
        ReadKeyLine(lines[line], pack);
      }
      i = line + 1;
    }
    // Packs over the limit are still parsed, so that the scan moves past their bodies and the
    // warning can give their number.
    if (m_Packs.size() >= kMaxPacks) {
      ++dropped;
      continue;
    }
    CheckPack(pack);
    m_Packs.push_back(std::move(pack));
  }
  if (dropped)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "CardPackParserMan: %u packs past the first %u left out\n",
                static_cast<unsigned>(dropped), static_cast<unsigned>(kMaxPacks));
}

const CardPackParserMan::CardPackInfo* CardPackParserMan::GetPack(uint32_t index) const {
  return index < m_Packs.size() ? &m_Packs[index] : nullptr;
}

XString CardPackParserMan::GetPackID(uint32_t index) const {
  const CardPackInfo* pack = GetPack(index);
  return pack ? pack->ID : XString();
}

XString CardPackParserMan::GetPackName(uint32_t index) const {
  const CardPackInfo* pack = GetPack(index);
  return pack ? pack->Name : XString();
}

XString CardPackParserMan::GetPackDesc(uint32_t index) const {
  const CardPackInfo* pack = GetPack(index);
  return pack ? pack->Desc : XString();
}

XString CardPackParserMan::GetPackGraphic(uint32_t index) const {
  const CardPackInfo* pack = GetPack(index);
  return pack ? pack->Graphic : XString();
}

int32_t CardPackParserMan::GetPackCost(uint32_t index) const {
  const CardPackInfo* pack = GetPack(index);
  // An unknown index and a pack that costs nothing both give 0, so check the index where the
  // difference matters.
  return pack ? pack->Cost : 0;
}

uint32_t CardPackParserMan::FindPackIndex(const char* id) const {
  if (!id) return kNotFound;
  // If two packs share an ID, the first one loaded is found.
  for (size_t i = 0; i < m_Packs.size(); ++i)
    if (m_Packs[i].ID == id) return static_cast<uint32_t>(i);
  return kNotFound;
}

void CardPackParserMan::SetDrawSource(DrawSource source, void* context) {
  s_DrawSource = source;
  // A null source restores the local generator and drops the old context with it.
  s_DrawContext = source ? context : nullptr;
}

void CardPackParserMan::OpenPack(uint32_t index, std::vector<ePlayingCard>& cards,
                                 std::vector<uint32_t>& counts) const {
  // Cleared before the index is checked, so an invalid index gives two empty lists.
  cards.clear();
  counts.clear();
  const CardPackInfo* pack = GetPack(index);
  if (!pack) return;
  uint32_t counters[kNumCards] = {};
  // Fixed cards go straight into the counters. They do not count towards the rarity caps, which
  // apply to the draw alone.
  for (ePlayingCard card : pack->Cards)
    if (card >= 1 && card < static_cast<int32_t>(kNumCards)) ++counters[card];
  const uint32_t caps[3] = {pack->MaxRandomBronze, pack->MaxRandomSilver, pack->MaxRandomGold};
  uint32_t drawn[3] = {};
  const DrawSource source = s_DrawSource ? s_DrawSource : &LocalDraw;
  for (int32_t taken = 0; taken < pack->NumRandomCards; ++taken) {
    bool took = false;
    // Draws are repeated until one is allowed. The number of attempts is bounded because the cards
    // that are still allowed may be few or none, and the loop might otherwise never end.
    for (uint32_t attempt = 0; attempt < kDrawAttempts && !took; ++attempt) {
      const uint32_t card = source(s_DrawContext) % kNumCards;
      if (card == kCardNoCard || card == kCardScrapTurn) continue;
      const uint32_t rarity = GetCardRarity(card);
      // The range test has to come first, as the rarity indexes both three-element arrays.
      if (rarity > 2 || drawn[rarity] >= caps[rarity]) continue;
      ++counters[card];
      ++drawn[rarity];
      took = true;
    }
    if (!took) {
      Log(kZelLogWarning, "no random card after %lld attempts, the draw ends", pack->ID.c_str(), kDrawAttempts);
      // The pack is still opened, with the fixed cards and those drawn so far.
      break;
    }
  }
  // Each card appears once, in ascending order, and its count stands at the same position in the
  // other list. Card 5 fixed twice and drawn once, with card 3 drawn once, gives cards 3, 5 and
  // counts 1, 3.
  for (uint32_t card = 0; card < kNumCards; ++card)
    if (counters[card]) {
      cards.push_back(static_cast<ePlayingCard>(card));
      counts.push_back(counters[card]);
    }
}

void CardPackParserMan::OpenPackByID(const char* id, std::vector<ePlayingCard>& cards,
                                     std::vector<uint32_t>& counts) const {
  const uint32_t index = FindPackIndex(id);
  // For an unknown ID OpenPack is not called, so both lists keep what the caller had in them.
  if (index != kNotFound) OpenPack(index, cards, counts);
}
