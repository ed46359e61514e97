// The card-pack definitions: the loader (keys, line ends, blocks, bounds and the load checks),
// the lookups, and the draw, as properties over many seeds of the local generator and with a
// scripted source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CardPackFixture.h"
#include "SaveTestSupport.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "XBase/XRandom.h"

using namespace DataTest;

namespace {

using Info = CardPackParserMan::CardPackInfo;

// Feeds small pack texts through the real parser and checks what comes out at three levels: the
// loaded definitions, the lookups by ID or index, and the cards dealt. Most texts are put together
// line by line, so a case can vary the line end or leave a brace out, and a CardPackFile loads
// each of them. The draw is tested in two ways. Seeding the local generator checks rules that must
// hold for any outcome, and a scripted source fixes the exact values and counts the calls. That
// source is static on the parser, so it is installed only for the life of a scoped object.
std::string Lines(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// A scripted draw source: the values in turn, then the last one for ever.
struct Script {
  std::vector<uint32_t> values;
  size_t next = 0;
  uint32_t calls = 0;
  static uint32_t Draw(void* context) {
    Script& s = *static_cast<Script*>(context);
    ++s.calls;
    // The index stops at the end of the list, so the last value is then repeated. The list must
    // not be empty, as size() - 1 would wrap around. Repeated values are counted as calls too.
    const uint32_t v = s.values[s.next < s.values.size() ? s.next : s.values.size() - 1];
    if (s.next < s.values.size()) ++s.next;
    return v;
  }
};

// Installs a scripted source for as long as the object lives. The parser is given the address of
// the member script, so the object has to stay where it is until its destructor clears the source.
class ScriptedDraw {
 public:
  explicit ScriptedDraw(std::vector<uint32_t> values) {
    m_Script.values = std::move(values);
    CardPackParserMan::SetDrawSource(&Script::Draw, &m_Script);
  }
  ~ScriptedDraw() { CardPackParserMan::SetDrawSource(nullptr); }
  const Script& Get() const { return m_Script; }

 private:
  Script m_Script;
};

// One text to load and the check on its result. The check also receives the log, as some cases are
// about what gets reported.
struct LoaderCase {
  const char* what;
  std::string text;
  std::function<void(const CardPackParserMan&, const LogCapture&)> check;
};

TEST(CardPackLoader, FixtureFilesGiveTheirPacks) {
  const std::vector<LoaderCase> cases = {
      {"the ID line first", ReadCardPackFixture("GraphicAfterID.txt"),
       [](const CardPackParserMan& p, const LogCapture&) {
         ASSERT_EQ(p.GetNumPacks(), 1u);
         EXPECT_EQ(p.GetPackID(0), "CardPackBronze");
         EXPECT_EQ(p.GetPackGraphic(0), "kGraphicID_BronzeNormal");
         EXPECT_EQ(p.GetPackCost(0), 100);
       }},
      {"the Graphic line first (its value holds \"ID\")", ReadCardPackFixture("GraphicBeforeID.txt"),
       [](const CardPackParserMan& p, const LogCapture&) {
         // The key has to be compared before the \"=\": a search for \"ID\" in the whole line
         // would take the graphic's value for the pack's ID.
         ASSERT_EQ(p.GetNumPacks(), 1u);
         EXPECT_EQ(p.GetPackID(0), "CardPackBronze");
         EXPECT_EQ(p.GetPackGraphic(0), "kGraphicID_BronzeNormal");
       }},
      {"blanks around keys and values", Lines({"CardPackSilver", "{", "ID = CardPackSilver", "Cost= 250",
                                               "\tName\t=FEText.A=B", "Desc=", "}"}),
       [](const CardPackParserMan& p, const LogCapture&) {
         // A line is split at its first \"=\", so the later one in \"FEText.A=B\" belongs to the
         // value. Blanks are trimmed on both sides of the key and the value.
         ASSERT_EQ(p.GetNumPacks(), 1u);
         EXPECT_EQ(p.GetPackID(0), "CardPackSilver");
         EXPECT_EQ(p.GetPackCost(0), 250);
         EXPECT_EQ(p.GetPackName(0), "FEText.A=B");
         EXPECT_EQ(p.FindPackIndex("CardPackSilver"), 0u);
       }},
      {"unknown keys and lines without \"=\"", Lines({"CardPackX", "{", "ID=CardPackX", "IDs=Other", "Price=5",
                                                    "Cost 7", "MyCard=HealthRations", "}"}),
       [](const CardPackParserMan& p, const LogCapture&) {
         // Keys must match whole, so \"IDs\" is not \"ID\" and \"MyCard\" is not \"Card\". \"Cost
         // 7\" has no \"=\" and leaves the cost at 0.
         ASSERT_EQ(p.GetNumPacks(), 1u);
         EXPECT_EQ(p.GetPack(0)->ID, "CardPackX");
         EXPECT_EQ(p.GetPack(0)->Cost, 0);
         EXPECT_TRUE(p.GetPack(0)->Cards.empty());
       }},
      {"cards accumulate, names compare exactly, a key given twice keeps its last value",
       Lines({"CardPackX", "{", "Card=HealthRations", "NumRandomCards=2", "Card=healthrations", "Card=HealthRations",
              "Cost=5", "Cost=9", "}"}),
       [](const CardPackParserMan& p, const LogCapture& log) {
         ASSERT_EQ(p.GetNumPacks(), 1u);
         const Info& pack = *p.GetPack(0);
         // The misspelt card is skipped and logged once, while the two correct ones both stay,
         // duplicates included. A rarity limit that the text does not give stays at 0xFFFFFFFF,
         // which leaves that rarity unlimited.
         EXPECT_EQ(pack.Cards, (std::vector<ePlayingCard>{kCardHealthRations, kCardHealthRations}));
         EXPECT_EQ(pack.NumRandomCards, 2);
         EXPECT_EQ(pack.MaxRandomBronze, 0xFFFFFFFFu);
         EXPECT_EQ(pack.Cost, 9);
         EXPECT_EQ(log.Count("is no card"), 1u);
       }},
      {"numbers as atoi reads them, held at the 32-bit ends",
       Lines({"CardPackX", "{", "Cost=  -12abc", "NumRandomCards=x", "MaxRandomBronze=-1", "MaxRandomSilver=99999999999",
              "MaxRandomGold=+7", "}", "CardPackY", "{", "Cost=-99999999999", "}"}),
       [](const CardPackParserMan& p, const LogCapture&) {
         ASSERT_EQ(p.GetNumPacks(), 2u);
         const Info& pack = *p.GetPack(0);
         // Leading blanks are skipped and reading stops at the first character that is no digit,
         // so \"  -12abc\" gives -12 and \"x\" gives 0. A limit of -1 becomes 0xFFFFFFFF in its
         // unsigned field.
         EXPECT_EQ(pack.Cost, -12);
         EXPECT_EQ(pack.NumRandomCards, 0);
         EXPECT_EQ(pack.MaxRandomBronze, 0xFFFFFFFFu);
         EXPECT_EQ(pack.MaxRandomSilver, 2147483647u);
         EXPECT_EQ(pack.MaxRandomGold, 7u);
         // The lowest 32-bit value is written as a difference because 2147483648 itself does not
         // fit an int.
         EXPECT_EQ(p.GetPackCost(1), -2147483647 - 1);
       }},
      {"a header, \"{\" and \"}\" make three lines of defaults", Lines({"CardPackA", "{", "}", "ID=Outside", "CardPackB",
                                                                       "{", "ID=B", "}"}),
       [](const CardPackParserMan& p, const LogCapture&) {
         // The line between the two blocks belongs to neither pack, so the first one keeps its
         // defaults.
         ASSERT_EQ(p.GetNumPacks(), 2u);
         EXPECT_EQ(*p.GetPack(0), Info());
         EXPECT_EQ(p.GetPack(0)->MaxRandomGold, 0xFFFFFFFFu);
         EXPECT_EQ(p.GetPackID(1), "B");
       }},
      {"a header on the last line, or among the last two", Lines({"CardPackA", "{", "ID=A", "}", "CardPackB", "{"}),
       [](const CardPackParserMan& p, const LogCapture&) {
         ASSERT_EQ(p.GetNumPacks(), 2u);
         EXPECT_EQ(*p.GetPack(1), Info());
       }},
      {"a header on the very last line", Lines({"CardPackA", "{", "ID=A", "}", "CardPackB"}),
       [](const CardPackParserMan& p, const LogCapture&) {
         ASSERT_EQ(p.GetNumPacks(), 2u);
         EXPECT_EQ(*p.GetPack(1), Info());
       }},
      {"a block without \"}\" takes every line to the end",
       Lines({"CardPackA", "{", "ID=A", "CardPackB", "Cost=3", "Card=FastWalk"}),
       [](const CardPackParserMan& p, const LogCapture&) {
         // Inside an open block a header is just another line without \"=\", so the cost and the
         // card below it go to pack A.
         ASSERT_EQ(p.GetNumPacks(), 1u);
         EXPECT_EQ(p.GetPackID(0), "A");
         EXPECT_EQ(p.GetPackCost(0), 3);
         EXPECT_EQ(p.GetPack(0)->Cards.size(), 1u);
       }},
      {"a comment that mentions a pack opens a block; a line after the header that is not \"{\" is logged",
       Lines({"// the CardPack blocks", "ID=Skipped", "ID=Comment", "}", "CardPackA", "ID=Lost", "Cost=4", "}"}),
       [](const CardPackParserMan& p, const LogCapture& log) {
         // The header word is found anywhere in a line, even in a comment. The line after it is
         // used up whether or not it is \"{\", which is how \"ID=Skipped\" and \"ID=Lost\" vanish
         // while the lines below them are still read.
         ASSERT_EQ(p.GetNumPacks(), 2u);
         EXPECT_EQ(p.GetPackID(0), "Comment");
         EXPECT_EQ(p.GetPackID(1), "");
         EXPECT_EQ(p.GetPackCost(1), 4);
         EXPECT_EQ(log.Count("is not \"{\""), 2u);
       }},
      {"an ID longer than 64 bytes is cut", Lines({"CardPackA", "{", "ID=" + std::string(80, 'i'), "}"}),
       [](const CardPackParserMan& p, const LogCapture& log) {
         EXPECT_EQ(std::string(p.GetPackID(0).c_str()), std::string(64, 'i'));
         EXPECT_EQ(log.Count("cut to 64"), 1u);
       }},
      {"a line over 4,096 bytes is cut", Lines({"CardPackA", "{", "Name=" + std::string(5000, 'n'), "}"}),
       [](const CardPackParserMan& p, const LogCapture& log) {
         // The limit applies to the whole line. \"Name=\" takes 5 of the 4,096 bytes and leaves
         // 4,091 for the value.
         EXPECT_EQ(p.GetPackName(0).GetLength(), 4096u - 5u);
         EXPECT_EQ(log.Count("cut to 4096"), 1u);
       }},
      {"1,500 non-empty lines are read whole",
       [] {
         // Built by a lambda that is called on the spot: 1500 / 4 = 375 blocks of four lines, the
         // last with the ID P374.
         std::string text;
         for (int i = 0; i < 1500 / 4; ++i) text += "CardPack\n{\nID=P" + std::to_string(i) + "\n}\n";
         return text;
       }(),
       [](const CardPackParserMan& p, const LogCapture&) {
         ASSERT_EQ(p.GetNumPacks(), 375u);
         EXPECT_EQ(p.GetPackID(374), "P374");
       }},
      {"an empty file", "",
       [](const CardPackParserMan& p, const LogCapture&) { EXPECT_EQ(p.GetNumPacks(), 0u); }},
  };
  for (const LoaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The capture has to exist before the file object, whose constructor does the loading and so
    // writes the log. Each case gets a new one, which keeps the counts apart.
    LogCapture log;
    CardPackFile file(c.text);
    c.check(file.Packs(), log);
  }
}

// The same pack with every kind of line end, and with blank lines between the keys.
TEST(CardPackLoader, LineEndsSplitAlike) {
  const std::vector<std::string> lines = {"CardPackGold", "{", "ID=CardPackGold", "Name=FEText.GoldPackName",
                                          "Cost=500", "Card=GaleForce", "Card=GaleForce", "MaxRandomBronze=0",
                                          "NumRandomCards=4", "}"};
  CardPackFile reference(Lines(lines));
  ASSERT_EQ(reference.Packs().GetNumPacks(), 1u);
  const Info expected = *reference.Packs().GetPack(0);
  EXPECT_EQ(expected.ID, "CardPackGold");
  EXPECT_EQ(expected.Cards.size(), 2u);
  // Besides the Windows and the lone carriage return ends, the longer strings put blank lines
  // between the keys. All of them must load the same pack as the plain newline text.
  for (const std::string end : {"\r\n", "\r", "\n\r", "\n\n\r\n", "\r\n\r\n\r\n"}) {
    CardPackFile file(Lines(lines, end));
    ASSERT_EQ(file.Packs().GetNumPacks(), 1u) << testing::PrintToString(end);
    EXPECT_TRUE(*file.Packs().GetPack(0) == expected) << testing::PrintToString(end);
  }
}

TEST(CardPackLoader, LoadingTwiceOrWithoutTheFile) {
  {
    CardPackFile file(ReadCardPackFixture("Fixture.txt"));
    EXPECT_EQ(file.Packs().GetNumPacks(), 6u);
    // A second load replaces the packs of the first, giving 6 and not 12.
    file.Packs().Initialize();
    EXPECT_EQ(file.Packs().GetNumPacks(), 6u);
  }
  CardPackFile missing(ReadCardPackFixture("Fixture.txt"), false);
  EXPECT_EQ(missing.Packs().GetNumPacks(), 0u);
}

// What the draw needs of a definition is checked at load, each change logged with the pack.
TEST(CardPackLoader, DefinitionsAreBoundedAtLoad) {
  // The limits come as \"bronze,silver,gold\", and an empty string means the text gives none. The
  // two numbers are the random cards asked for and those left after loading.
  struct Case {
    const char* caps;
    int32_t requested;
    int32_t kept;
  };
  // A negative number becomes 0. The sum of the limits holds the number down, so 1 + 1 + 0 lets 2
  // of 5 through, and 100 is the most in any case, even where the limits would allow 150.
  for (const Case& c : std::vector<Case>{{"", -3, 0},
                                         {"0,0,0", 3, 0},
                                         {"1,1,0", 5, 2},
                                         {"", 150, 100},
                                         {"200,0,0", 150, 100},
                                         {"", 100, 100},
                                         {"2,2,2", 6, 6}}) {
    SCOPED_TRACE(std::string(c.caps) + " " + std::to_string(c.requested));
    std::vector<std::string> lines = {"CardPackChecked", "{", "ID=CardPackChecked",
                                      "NumRandomCards=" + std::to_string(c.requested)};
    if (*c.caps) {
      const std::string caps = c.caps;
      const std::vector<std::string> keys = {"MaxRandomBronze=", "MaxRandomSilver=", "MaxRandomGold="};
      size_t from = 0;
      for (const std::string& key : keys) {
        // For \"1,1,0\" the cuts start at 0, 2 and 4. The last search finds no comma, and the huge
        // length that results makes substr take the rest of the string.
        const size_t comma = caps.find(',', from);
        lines.push_back(key + caps.substr(from, comma - from));
        from = comma + 1;
      }
    }
    lines.push_back("}");
    LogCapture log;
    CardPackFile file(Lines(lines));
    ASSERT_EQ(file.Packs().GetNumPacks(), 1u);
    EXPECT_EQ(file.Packs().GetPack(0)->NumRandomCards, c.kept);
    // A changed number is logged once, even when both the limits and the maximum of 100 apply. An
    // unchanged one is not logged.
    EXPECT_EQ(log.Count("pack \"CardPackChecked\""), c.kept == c.requested ? 0u : 1u) << log.Text();
  }
}

TEST(CardPackLoader, AtMost999PacksAreKept) {
  std::string text;
  for (int i = 0; i < 1200; ++i) text += "CardPack" + std::to_string(i) + "\n{\nID=P" + std::to_string(i) + "\n}\n";
  LogCapture log;
  CardPackFile file(text);
  // Of 1,200 packs the first 999 stay, with 998 as the last index, and the other 201 are reported
  // in a single line.
  EXPECT_EQ(file.Packs().GetNumPacks(), 999u);
  EXPECT_EQ(file.Packs().GetPackID(998), "P998");
  EXPECT_EQ(log.Count("201 packs past the first 999"), 1u);
}

TEST(CardPackLookups, DuplicatesUnknownIDsAndIndexesPastTheEnd) {
  CardPackFile file(Lines({"CardPackX", "{", "ID=CardPackX", "Cost=1", "Card=FastWalk", "}", "CardPackX", "{",
                           "ID=CardPackX", "Cost=2", "Card=HealthRations", "}"}));
  CardPackParserMan& packs = file.Packs();
  // Of two packs with the same ID the first is found, so opening by that ID deals the fast walk
  // and never the rations.
  EXPECT_EQ(packs.FindPackIndex("CardPackX"), 0u);
  EXPECT_EQ(packs.FindPackIndex("cardpackx"), 0xFFFFFFFFu);
  EXPECT_EQ(packs.FindPackIndex(nullptr), 0xFFFFFFFFu);
  // The outputs are filled beforehand, so it shows whether a call replaces, clears or leaves them.
  // An unknown ID leaves them alone, while an index past the end further down empties them.
  std::vector<ePlayingCard> cards = {kCardFlood};
  std::vector<uint32_t> counts = {7, 8};
  packs.OpenPackByID("CardPackX", cards, counts);
  EXPECT_EQ(cards, std::vector<ePlayingCard>{kCardFastWalk});
  cards = {kCardFlood};
  counts = {7, 8};
  packs.OpenPackByID("NoSuchPack", cards, counts);
  EXPECT_EQ(cards, std::vector<ePlayingCard>{kCardFlood});
  EXPECT_EQ(counts, (std::vector<uint32_t>{7, 8}));

  CardPackFile empty("");
  // The parser without packs is included because there even index 0 is past the end.
  for (CardPackParserMan* p : {&packs, &empty.Packs()}) {
    for (uint32_t index : {p->GetNumPacks(), p->GetNumPacks() + 1, 0xFFFFFFFFu}) {
      EXPECT_EQ(p->GetPackID(index), "");
      EXPECT_EQ(p->GetPackName(index), "");
      EXPECT_EQ(p->GetPackDesc(index), "");
      EXPECT_EQ(p->GetPackGraphic(index), "");
      EXPECT_EQ(p->GetPackCost(index), 0);
      EXPECT_EQ(p->GetPack(index), nullptr);
      cards = {kCardFlood};
      counts = {1};
      p->OpenPack(index, cards, counts);
      EXPECT_TRUE(cards.empty());
      EXPECT_TRUE(counts.empty());
    }
  }
}

// The properties every draw keeps, over 1,000 seeds of the local generator.
void CheckDraws(CardPackParserMan& packs) {
  for (uint32_t index = 0; index < packs.GetNumPacks(); ++index) {
    const Info& pack = *packs.GetPack(index);
    SCOPED_TRACE(pack.ID.c_str());
    uint32_t fixed[CardPackParserMan::kNumCards] = {};
    uint32_t numFixed = 0;
    // Only cards 1 to 46 count as fixed, so a \"NoCard\" line in a definition adds nothing to the
    // expected total.
    for (ePlayingCard card : pack.Cards)
      if (card >= 1 && card <= 46) ++fixed[card], ++numFixed;
    const uint32_t caps[3] = {pack.MaxRandomBronze, pack.MaxRandomSilver, pack.MaxRandomGold};
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
      ZelLocalRandSeed(seed);
      std::vector<ePlayingCard> cards;
      std::vector<uint32_t> counts;
      packs.OpenPack(index, cards, counts);
      ASSERT_EQ(cards.size(), counts.size());
      uint32_t total = 0;
      uint32_t perRarity[3] = {};
      for (size_t i = 0; i < cards.size(); ++i) {
        // Strictly rising card numbers prove both the order and that no card has two entries.
        if (i) {
          ASSERT_LT(cards[i - 1], cards[i]);
        }
        ASSERT_GE(counts[i], 1u);
        // This must hold before the subtraction below, as the unsigned difference would otherwise
        // wrap.
        ASSERT_GE(counts[i], fixed[cards[i]]);
        const uint32_t random = counts[i] - fixed[cards[i]];
        // These two cards may come from the fixed list but must not be drawn at random.
        ASSERT_TRUE(random == 0 || (cards[i] != kCardNoCard && cards[i] != kCardScrapTurn)) << cards[i];
        perRarity[GetCardRarity(cards[i])] += random;
        total += counts[i];
      }
      // The pack is dealt in full. This can be met because loading has already lowered
      // NumRandomCards to what the limits allow.
      ASSERT_EQ(total, numFixed + static_cast<uint32_t>(pack.NumRandomCards)) << seed;
      for (uint32_t r = 0; r < 3; ++r) ASSERT_LE(perRarity[r], caps[r]) << r;
    }
  }
}

TEST(CardPackDraw, PropertiesHoldOverManySeeds) {
  {
    CardPackFile file(ReadCardPackFixture("Fixture.txt"));
    ASSERT_EQ(file.Packs().GetNumPacks(), 6u);
    CheckDraws(file.Packs());
  }
  // The same properties are checked on the game's own pack file, which holds 12 packs.
  CardPackFile authored(ReadText(VUNKS_DATA_SOURCE "/common/CardPacks.txt"));
  ASSERT_EQ(authored.Packs().GetNumPacks(), 12u);
  CheckDraws(authored.Packs());
}

TEST(CardPackDraw, FixedCardsCapsAndTheSameSeed) {
  CardPackFile file(ReadCardPackFixture("Fixture.txt"));
  CardPackParserMan& packs = file.Packs();
  std::vector<ePlayingCard> cards, again;
  std::vector<uint32_t> counts, againCounts;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    ZelLocalRandSeed(seed);
    // The seed is set once for the three openings by ID, so each goes on from where the one before
    // left the generator.
    packs.OpenPackByID("CardPackScrap", cards, counts);
    ASSERT_FALSE(cards.empty());
    // This counts entries and not copies: however many are dealt, the card takes one entry.
    EXPECT_EQ(std::count(cards.begin(), cards.end(), kCardScrapTurn), 1);
    packs.OpenPackByID("CardPackNoGold", cards, counts);
    for (ePlayingCard card : cards) EXPECT_NE(GetCardRarity(card), 2u) << card;
    packs.OpenPackByID("CardPackTwoGold", cards, counts);
    uint32_t gold = 0;
    // Two gold cards may be one entry with a count of 2, so the counts are added up rather than
    // the entries.
    for (size_t i = 0; i < cards.size(); ++i) {
      EXPECT_EQ(GetCardRarity(cards[i]), 2u);
      gold += counts[i];
    }
    EXPECT_EQ(gold, 2u);
    // The same seed deals the same pack.
    ZelLocalRandSeed(seed);
    packs.OpenPack(0, cards, counts);
    ZelLocalRandSeed(seed);
    packs.OpenPack(0, again, againCounts);
    EXPECT_EQ(cards, again);
    EXPECT_EQ(counts, againCounts);
  }
  // The fixed cards of the first pack: two rations merged into one entry, the random ones added.
  CardPackFile fixedOnly(Lines({"CardPackF", "{", "Card=HealthRations", "Card=FastWalk", "Card=HealthRations",
                                "Card=NoCard", "}"}));
  // Without a NumRandomCards line nothing is drawn. The pack has no ID and is opened by index, and
  // its \"NoCard\" line leaves no entry.
  fixedOnly.Packs().OpenPack(0, cards, counts);
  EXPECT_EQ(cards, (std::vector<ePlayingCard>{kCardHealthRations, kCardFastWalk}));
  EXPECT_EQ(counts, (std::vector<uint32_t>{2, 1}));
}

TEST(CardPackDraw, AScriptedSourceAndItsAttemptLimit) {
  CardPackFile file(Lines({"CardPackA", "{", "ID=CardPackA", "NumRandomCards=2", "}"}));
  std::vector<ePlayingCard> cards;
  std::vector<uint32_t> counts;
  {
    // 47 and 39 are refused and cost a call each. 5 gives the easy mines, and 52, which is 47
    // higher, gives the same card, so four calls make one entry with a count of 2.
    ScriptedDraw script({47, 39, 5, 52});
    file.Packs().OpenPack(0, cards, counts);
    EXPECT_EQ(cards, std::vector<ePlayingCard>{kCardEasyMines});
    EXPECT_EQ(counts, std::vector<uint32_t>{2});
    EXPECT_EQ(script.Get().calls, 4u);
  }
  {
    CardPackFile withFixed(Lines({"CardPackA", "{", "Card=Flood", "NumRandomCards=3", "}"}));
    // The 5 is accepted and every 0 after it is refused. When the second card has used up its
    // attempts the whole draw ends, so only one of the three random cards is dealt beside the
    // fixed flood.
    ScriptedDraw script({5, 0});
    LogCapture log;
    withFixed.Packs().OpenPack(0, cards, counts);
    EXPECT_EQ(cards, (std::vector<ePlayingCard>{kCardEasyMines, kCardFlood}));
    EXPECT_EQ(counts, (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(script.Get().calls, 1u + CardPackParserMan::kDrawAttempts);
    EXPECT_EQ(log.Count("the draw ends"), 1u);
  }
}

// Opening a pack reads the local generator only: the game-state generator is untouched.
TEST(CardPackDraw, TheGameStateGeneratorIsUntouched) {
  CardPackFile file(ReadCardPackFixture("Fixture.txt"));
  ZelRandSeed(1234);
  // The state is copied by value, since the pointer leads to the live generator and would show the
  // same bytes in both reads.
  const XRandom::State_t before = *ZelRandGetState();
  std::vector<ePlayingCard> cards;
  std::vector<uint32_t> counts;
  for (uint32_t i = 0; i < file.Packs().GetNumPacks(); ++i) file.Packs().OpenPack(i, cards, counts);
  EXPECT_EQ(std::memcmp(&before, ZelRandGetState(), sizeof(before)), 0);
}

}  // namespace
