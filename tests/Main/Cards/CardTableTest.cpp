// The card table: its 47 records, the class ids the cards are created by, the counts that the
// card screens and the starter deck rely on, the derived keys and face layouts, and the look-up
// by name.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Framework/GameIds.h"

namespace {

// Each card's name and class id as published, in table order.
struct Published {
  const char* name;
  const char* classId;
};
// The row number is the card id: the test below compares row i with record i of the card table, so
// a card added in the middle needs its row at the same place. The array is sized by kNumCardIds,
// so a row too many does not compile, while a missing one leaves null pointers in the last row.
const Published kPublished[kNumCardIds] = {
    {"NoCard", "{955197AF-4FDB-4F41-97C3-0C285BF0DF1C}"},
    {"HealthRations", "{D4EDD0D8-760A-438A-B4B6-803078C7A929}"},
    {"HealthBoost", "{316FEB16-E159-40FD-9B4F-8FD48FE8042E}"},
    {"RetreatBoost", "{C852543D-6FDF-44C2-9289-ED7C36B5A9A2}"},
    {"NoRetreat", "{C3121C37-70C8-461D-995D-74895546C87C}"},
    {"EasyMines", "{C9054F94-FC0E-42FB-935D-E55044494F7C}"},
    {"SocialEngineering", "{4110D243-AAEB-40DC-9A3C-BA458866762B}"},
    {"BioFuel", "{7BE464D4-3A6C-4221-83C9-DCE71D82D4BD}"},
    {"SetWind", "{50BD8483-2FF5-495C-A2B2-C9C32C5CB31C}"},
    {"FastWalk", "{25E64F2B-1E69-439B-BD70-1C1853162C6D}"},
    {"NoCollect", "{858CCE71-164E-40A1-BD30-143925FAAD7A}"},
    {"ReducedDamage", "{ECFBF050-0501-4003-B642-BFCF579D7520}"},
    {"HalfDamage", "{833F4E13-913D-4A98-8D43-1521CD83CC6D}"},
    {"EmergencyTeleport", "{4672C862-C7D0-430E-A8AB-B54637CF7F82}"},
    {"SuperNoWind", "{49019979-D612-40EE-B129-68EA4FFE88EA}"},
    {"SuperWind", "{FA09BA8C-2290-4FA7-8BAE-3A4F731A41B9}"},
    {"SlippyMode", "{EF3647D8-0C13-4E13-82F4-20291E749738}"},
    {"StickyMode", "{259F9888-1C78-4E14-A49D-38D6402E83B8}"},
    {"DoubleClusters", "{EB2E47FD-0B25-456E-B789-C4B9173D9B27}"},
    {"LowGravity", "{F16183BC-D797-4A6F-AAA6-C476A5FE5970}"},
    {"PowerTools", "{65A34C6C-4322-4533-9583-60D7B3B5B15F}"},
    {"SuperFallDamage", "{8744B930-9DD0-4D45-834A-A73D91913C03}"},
    {"StuckFast", "{8B4E5037-B195-4091-85CC-A226913D686B}"},
    {"GaleForce", "{A298835A-0250-4654-8687-FA95156E2384}"},
    {"AdrenalineBoost", "{3DC8A283-ACB7-4961-903C-D79EA2F209B9}"},
    {"BonusDamage", "{83647749-6572-4055-9C59-E2EFE9249BD9}"},
    {"DoubleDamage", "{7DAE507B-ACE5-4F2A-9064-DD54ED140ECE}"},
    {"MemoryLoss", "{A08C5891-2F4B-42C0-8DDC-CBA6E7D66290}"},
    {"CrateShower", "{673BEEF2-5C01-4DDD-991A-EC5F3C6B4940}"},
    {"BigCrates", "{385CF0B4-30AC-4319-BCC3-F6DFB8163171}"},
    {"HQSystemsFailure", "{764B23E2-11A1-4ECD-A3E3-BE6815FF4310}"},
    {"SheepTrick", "{403B3B3F-10E7-42EA-A044-E668FB046C56}"},
    {"Contagious", "{19F0E4A3-86EE-46A4-938A-9912ED52F9EA}"},
    {"Earthquake", "{841B8634-3DCC-40C3-8E36-9F4109296B1A}"},
    {"Flood", "{7BF70F7B-3629-48EE-8FAC-6AD5E148F548}"},
    {"SolarFlare", "{EBABAAC4-9FB8-4BC9-99C8-159D4B720E81}"},
    {"CrateSpy", "{9BA6E933-B09A-4624-A1D4-D4EEE08F3672}"},
    {"Invisibility", "{1E968943-5184-4258-8E6E-66737BA92E07}"},
    {"NoSecrets", "{6642C215-A391-49E9-B6CA-FF2653F1C845}"},
    {"ScrapTurn", "{7E5B743E-7968-44C0-9441-243E4C704B5E}"},
    {"BonusWeapon", "{DDCAA0BD-FDB1-41DC-A810-91F0CB7B2BC0}"},
    {"CardBlock", "{A5760246-279C-4852-A42B-879480141C9F}"},
    {"VunkTorch", "{756CB5AF-DEF3-483B-801B-EF96AB6E55F5}"},
    {"WickerVunk", "{1B762B65-8AA1-4C5F-80F4-34F10ADD4C27}"},
    {"PowerOilDrums", "{A2A3DA58-9889-4098-9704-612B2BC246E4}"},
    {"SuperBoggyB", "{426CEC00-9057-448B-9B93-9B94074D5947}"},
    {"PyroManiac", "{CC47FCCC-BCC7-4A91-AB46-CCFBA89B2C97}"},
};

std::string Upper(const _ZELGUID& id) {
  // The braced text form is 32 hex digits, four hyphens and two braces, 38 characters, and the
  // 39th holds the terminator.
  char text[39];
  ZelGuidToText(id, text);
  std::string s(text);
  // The cast to unsigned char comes first because toupper is undefined for negative values, which
  // a plain char can hold. Digits, hyphens and braces pass through unchanged.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Starts at record 0, unlike the loops of the next two tests, so the NoCard record is compared
// too.
TEST(CardTableTest, EveryRecordHasItsPublishedNameAndClassId) {
  for (uint32_t i = 0; i < kNumCardIds; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(PlayingCardTable[i].name, kPublished[i].name);
    // Raised to upper case because the published ids are written that way, so the letter case
    // ZelGuidToText writes does not matter.
    EXPECT_EQ(Upper(PlayingCardTable[i].classId), kPublished[i].classId);
  }
  // The text form's parts: the 32-bit part, the two 16-bit parts, then the eight bytes.
  EXPECT_EQ(CLSID_CardsMan.Data1, 0x15BBF421u);
  EXPECT_EQ(CLSID_CardsMan.Data2, 0x8672u);
  EXPECT_EQ(CLSID_CardsMan.Data3, 0x444Bu);
  // The last two groups of the text, B21A and 9CD299584F8D, are stored byte by byte in reading
  // order, so they can be compared as memory, while the first three parts are compared as numbers.
  const uint8_t bytes[8] = {0xB2, 0x1A, 0x9C, 0xD2, 0x99, 0x58, 0x4F, 0x8D};
  EXPECT_EQ(std::memcmp(CLSID_CardsMan.Data4, bytes, 8), 0);
  // The base card's id is that of record 0, NoCard, and the health ration's that of record 1,
  // which ties the named constants to the table.
  EXPECT_EQ(Upper(CLSID_BaseCard), "{955197AF-4FDB-4F41-97C3-0C285BF0DF1C}");
  EXPECT_EQ(Upper(CLSID_HealthRationCard), "{D4EDD0D8-760A-438A-B4B6-803078C7A929}");
}

TEST(CardTableTest, CountsByCategoryRarityAndRule) {
  // Category and rarity index these arrays directly, so a new value in either enumeration needs a
  // larger array here. Counting starts at 1 because NoCard is no playable card, and its duration
  // of -1 would raise lasting from 15 to 16.
  uint32_t categories[4] = {}, rarities[3] = {}, down = 0, lasting = 0;
  for (uint32_t i = 1; i < kNumCardIds; ++i) {
    const PlayingCardInfo& c = PlayingCardTable[i];
    ++categories[c.category];
    ++rarities[c.rarity];
    down += c.allowWhenVunkDown;
    // The Rule cards are exactly those playable in both phases, and last the whole match.
    EXPECT_EQ(c.category == kCardRule, c.phaseMask == 3) << c.name;
    // Checked in one direction only: a card lasting the whole match need not be a Rule card, as
    // the crate spy shows.
    if (c.category == kCardRule) {
      EXPECT_EQ(c.duration, -1) << c.name;
    }
    if (c.duration == -1) ++lasting;
    EXPECT_TRUE(c.duration == 1 || c.duration == -1) << c.name;
  }
  // Each group of counts must add up to the 46 cards after NoCard: 14 + 15 + 16 + 1 by category
  // and 13 + 15 + 18 by rarity. A card added or moved changes one count in both groups or two in
  // one.
  EXPECT_EQ(categories[kCardRule], 14u);
  EXPECT_EQ(categories[kCardAttack], 15u);
  EXPECT_EQ(categories[kCardDefence], 16u);
  EXPECT_EQ(categories[kCardJoker], 1u);
  EXPECT_EQ(rarities[kCardBronze], 13u);
  EXPECT_EQ(rarities[kCardSilver], 15u);
  EXPECT_EQ(rarities[kCardGold], 18u);
  // The flags are summed, so a total of 1 together with the next check means that scrap turn alone
  // has it set.
  EXPECT_EQ(down, 1u);
  EXPECT_EQ(PlayingCardTable[kCardScrapTurn].allowWhenVunkDown, 1u);
  EXPECT_EQ(lasting, 15u);  // the 14 Rule cards and the crate spy
  EXPECT_EQ(PlayingCardTable[kCardCrateSpy].duration, -1);
}

TEST(CardTableTest, KeysAndFaceLayoutsFollowTheNameAndRarity) {
  // Indexed by the card's rarity, so the order must follow the values of the rarity enumeration.
  const char* bullets[3] = {"BronzeBullet", "SilverBullet", "GoldBullet"};
  for (uint32_t i = 1; i < kNumCardIds; ++i) {
    const PlayingCardInfo& c = PlayingCardTable[i];
    // The text keys of SuperBoggyB drop the final B, giving FEText.SuperBoggyName, but its face
    // layout keeps the full name, which is why the layout check below uses c.name and not stem.
    const std::string stem = i == kCardSuperBoggyB ? "SuperBoggy" : c.name;
    EXPECT_EQ(std::string(c.nameKey), "FEText." + stem + "Name");
    EXPECT_EQ(std::string(c.descKey), "FEText." + stem + "Desc");
    EXPECT_STREQ(c.commentaryKey, "Team.PlayCard1");
    EXPECT_EQ(std::string(c.faceLayout), std::string(c.name) + ",NAME,Text_OwnedCount," + bullets[c.rarity]);
  }
  EXPECT_STREQ(PlayingCardTable[kCardGaleForce].faceLayout, "GaleForce,NAME,Text_OwnedCount,GoldBullet");
  EXPECT_STREQ(PlayingCardTable[kCardSuperBoggyB].nameKey, "FEText.SuperBoggyName");
  // The loop above skips this record because it follows none of the naming rules: its keys are a
  // single space, neither empty nor null, and its phase mask has no bit set.
  const PlayingCardInfo& none = PlayingCardTable[kCardNoCard];
  EXPECT_STREQ(none.faceLayout, "UnknownCard");
  EXPECT_STREQ(none.nameKey, " ");
  EXPECT_STREQ(none.descKey, " ");
  EXPECT_STREQ(none.commentaryKey, " ");
  EXPECT_EQ(none.phaseMask, 0);
  EXPECT_EQ(none.duration, -1);
}

TEST(CardTableTest, FindCardByNameIsExactAndCaseSensitive) {
  // A miss is -1 because 0 is a valid answer, the NoCard record. HealthRation, one letter short of
  // a real name, shows that a prefix does not match, and an empty or null name is a miss as well.
  const struct {
    const char* name;
    int32_t index;
  } cases[] = {{"NoCard", 0}, {"HealthRations", 1}, {"PyroManiac", 46}, {"SuperBoggyB", 45},
               {"healthrations", -1}, {"HealthRation", -1}, {"", -1}, {"Nothing", -1}, {nullptr, -1}};
  for (const auto& c : cases) EXPECT_EQ(FindCardByName(c.name), c.index) << (c.name ? c.name : "(null)");
  // With 47 records the last index is 46, so 47 is the first one past the end. The -1 is what a
  // failed look-up by name returns, so passing it straight on yields null and no record.
  EXPECT_EQ(GetPlayingCardInfo(47), nullptr);
  EXPECT_EQ(GetPlayingCardInfo(-1), nullptr);
}

}  // namespace
