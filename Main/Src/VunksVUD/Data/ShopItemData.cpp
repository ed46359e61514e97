#include "VunksVUD/Data/ShopItemData.h"

#include <array>
#include <cstdio>

namespace {

// Front-end graphic ids of the rows.
constexpr int32_t kGraphicWIP = 0;
constexpr int32_t kGraphicBlank = 14;
constexpr int32_t kGraphicGoldenDonkey = 19;
constexpr int32_t kGraphicFastWalkCard = 162;
constexpr int32_t kGraphicGoldenDonkeySecond = 209;  // the second Zozodo Vavozu picture

constexpr int32_t kSectionPowerUps = 1;
constexpr int32_t kSectionDorivazAndHats = 2;
constexpr int32_t kSectionCardPacks = 3;

using Table = std::array<ShopItemData::ShopItemInfo, ShopItemData::kNumRows>;

XString Numbered(const char* prefix, int32_t n) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%d", prefix, n);
  return XString(text);
}

Table BuildTable() {
  Table rows{};
  int32_t row = 0;
  auto add = [&](int32_t typeIndex, int32_t section, enumContentType type, XString itemId, XString extraText,
                 XString nameKey, XString descKey, int32_t kind, std::array<int32_t, 3> icons, XString hat) {
    ShopItemData::ShopItemInfo& info = rows[static_cast<size_t>(row)];
    info.Row = row;
    info.TypeIndex = typeIndex;
    info.Section = section;
    info.ContentType = type;
    info.ItemId = itemId;
    info.ExtraText = extraText;
    info.NameKey = nameKey;
    info.DescKey = descKey;
    info.Kind = kind;
    for (int32_t slot = 0; slot < ShopItemData::kNumIconGraphics; ++slot)
      info.IconGraphics[slot] = icons[static_cast<size_t>(slot)];
    info.HatGraphic = hat;
    info.ExtraGraphic = kGraphicGoldenDonkeySecond;
    ++row;
  };

  struct CardPack {
    const char* id;
    const char* name;
    const char* desc;
  };
  static constexpr CardPack kCardPacks[] = {
      {"CardPackBronze", "FEText.BronzePackName", "FEText.BronzePackDesc"},
      {"CardPackSilver", "FEText.SilverPackName", "FEText.SilverPackDesc"},
      {"CardPackGold", "FEText.GoldPackName", "FEText.GoldPackDesc"},
      {"CardPackPotLuck", "FEText.PotLuckPackName", "FEText.PotLuckPackDesc"},
      {"CardPackJoker", "FEText.JokerPackName", "FEText.JokerPackDesc"},
      {"CardPackCrates", "FEText.CratesPackName", "FEText.CratesPackDesc"},
      {"CardPackMagician", "FEText.MagicPackName", "FEText.MagicPackDesc"},
      {"CardPackPredator", "FEText.PredatorPackName", "FEText.PredatorPackDesc"},
      {"CardPackEnvironment", "FEText.EnvironmentPackName", "FEText.EnvironmentPackDesc"},
      {"CardPackUtility", "FEText.UtilityPackName", "FEText.UtilityPackDesc"},
      {"CardPackMovement", "FEText.MovementPackName", "FEText.MovementPackDesc"},
      {"CardPackFireFighter", "FEText.FFightPackName", "FEText.FFightPackDesc"},
  };
  int32_t typeIndex = 0;
  for (const CardPack& pack : kCardPacks)
    add(typeIndex++, kSectionCardPacks, kContentCardPack, pack.id, XString(), pack.name, pack.desc, 0,
        {kGraphicFastWalkCard, kGraphicFastWalkCard, kGraphicFastWalkCard}, XString());

  // The hat names are the catalogue's data as they stand, repeats included.
  struct Country {
    const char* word;
    const char* hat;
  };
  static constexpr Country kCountries[] = {
      {"UK", "Hat009"},          {"USA", "Hat011"},    {"Germany", "Hat012"},     {"Russia", "Hat013"},
      {"Australia", "Hat014"},   {"France", "Hat010"}, {"Canada", "Hat012"},      {"Italy", "Hat013"},
      {"Mexico", "Hat014"},      {"Netherlands", "Hat015"}, {"Brazil", "Hat010"}, {"Switzerland", "Hat012"},
      {"Sweden", "Hat013"},      {"Norway", "Hat014"}, {"Denmark", "Hat015"},     {"Austria", "Hat010"},
      {"Spain", "Hat012"},       {"Belgium", "Hat013"}, {"Turkey", "Hat014"},     {"China", "Hat015"},
  };
  typeIndex = 0;
  for (const Country& country : kCountries) {
    const int32_t n = typeIndex + 1;
    XString id("DorivazPack");
    id.Append(country.word);
    add(typeIndex++, kSectionDorivazAndHats, kContentDorivazPack, id, XString(),
        Numbered("FEText.DorivazPackName", n), Numbered("FEText.DorivazPackDesc", n), 1,
        {kGraphicBlank, kGraphicBlank, kGraphicBlank}, country.hat);
  }

  for (typeIndex = 0; typeIndex < 7; ++typeIndex) {
    const int32_t n = typeIndex + 1;
    add(typeIndex, kSectionDorivazAndHats, kContentHat, Numbered("Hat", n), XString(), Numbered("FEText.HatName", n),
        Numbered("FEText.HatDesc", n), 1, {kGraphicBlank, kGraphicBlank, kGraphicBlank}, Numbered("Hat00", n));
  }

  add(0, kSectionPowerUps, kContentPowerUp, "FEText.PowerUpName1", "FEText.PowerUpDesc1", "Zozodo Vavozu", XString(), 1,
      {kGraphicGoldenDonkey, kGraphicBlank, kGraphicBlank}, XString());
  add(1, kSectionPowerUps, kContentPowerUp, "FEText.PowerUpName2", "FEText.PowerUpDesc2", "Shield", XString(), 1,
      {kGraphicWIP, kGraphicBlank, kGraphicBlank}, XString());
  return rows;
}

const Table& Rows() {
  static const Table rows = BuildTable();
  return rows;
}

const ShopItemData::ShopItemInfo* Find(enumContentType type, int32_t typeIndex) {
  for (const ShopItemData::ShopItemInfo& info : Rows())
    if (info.ContentType == type && info.TypeIndex == typeIndex) return &info;
  return nullptr;
}

XString TextOf(const ShopItemData::ShopItemInfo* info, XString ShopItemData::ShopItemInfo::*field) {
  return info ? info->*field : XString();
}

int32_t IconOf(const ShopItemData::ShopItemInfo* info, int32_t slot) {
  if (!info || slot < 0 || slot >= ShopItemData::kNumIconGraphics) return -1;
  return info->IconGraphics[slot];
}

}  // namespace

const ShopItemData::ShopItemInfo* ShopItemData::GetRow(int32_t row) {
  if (row < 0 || row >= kNumRows) return nullptr;
  return &Rows()[static_cast<size_t>(row)];
}

XString ShopItemData::GetItemId(enumContentType type, int32_t typeIndex) {
  return TextOf(Find(type, typeIndex), &ShopItemInfo::ItemId);
}
XString ShopItemData::GetItemId(int32_t row) { return TextOf(GetRow(row), &ShopItemInfo::ItemId); }

XString ShopItemData::GetNameKey(enumContentType type, int32_t typeIndex) {
  return TextOf(Find(type, typeIndex), &ShopItemInfo::NameKey);
}
XString ShopItemData::GetNameKey(int32_t row) { return TextOf(GetRow(row), &ShopItemInfo::NameKey); }

XString ShopItemData::GetDescKey(enumContentType type, int32_t typeIndex) {
  return TextOf(Find(type, typeIndex), &ShopItemInfo::DescKey);
}
XString ShopItemData::GetDescKey(int32_t row) { return TextOf(GetRow(row), &ShopItemInfo::DescKey); }

XString ShopItemData::GetHatGraphic(enumContentType type, int32_t typeIndex) {
  return TextOf(Find(type, typeIndex), &ShopItemInfo::HatGraphic);
}
XString ShopItemData::GetHatGraphic(int32_t row) { return TextOf(GetRow(row), &ShopItemInfo::HatGraphic); }

int32_t ShopItemData::GetKind(enumContentType type, int32_t typeIndex) {
  const ShopItemInfo* info = Find(type, typeIndex);
  return info ? info->Kind : 0;
}
int32_t ShopItemData::GetKind(int32_t row) {
  const ShopItemInfo* info = GetRow(row);
  return info ? info->Kind : 0;
}

int32_t ShopItemData::GetIconGraphic(enumContentType type, int32_t typeIndex, int32_t slot) {
  return IconOf(Find(type, typeIndex), slot);
}
int32_t ShopItemData::GetIconGraphic(int32_t row, int32_t slot) { return IconOf(GetRow(row), slot); }

int32_t ShopItemData::GetExtraGraphic(enumContentType type, int32_t typeIndex) {
  const ShopItemInfo* info = Find(type, typeIndex);
  return info ? info->ExtraGraphic : -1;
}
int32_t ShopItemData::GetExtraGraphic(int32_t row) {
  const ShopItemInfo* info = GetRow(row);
  return info ? info->ExtraGraphic : -1;
}

int32_t ShopItemData::GetContentType(enumContentType type, int32_t typeIndex) {
  return Find(type, typeIndex) ? type : -1;
}
int32_t ShopItemData::GetContentType(int32_t row) {
  const ShopItemInfo* info = GetRow(row);
  return info ? info->ContentType : -1;
}

int32_t ShopItemData::FindRow(enumContentType type, int32_t typeIndex) {
  const ShopItemInfo* info = Find(type, typeIndex);
  return info ? info->Row : -1;
}

int32_t ShopItemData::CountItemsOfType(enumContentType type) {
  int32_t count = 0;
  for (const ShopItemInfo& info : Rows()) count += info.ContentType == type ? 1 : 0;
  return count;
}

int32_t ShopItemData::CountContentTypesInSection(int32_t section) {
  int32_t count = 0;
  while (GetContentTypeInSection(section, count) != -1) ++count;
  return count;
}

int32_t ShopItemData::GetContentTypeInSection(int32_t section, int32_t n) {
  if (n < 0) return -1;
  // The distinct types in order of first appearance; a section holds at most kNumRows.
  int32_t seen[kNumRows];
  int32_t count = 0;
  for (const ShopItemInfo& info : Rows()) {
    if (info.Section != section) continue;
    bool known = false;
    for (int32_t i = 0; i < count && !known; ++i) known = seen[i] == info.ContentType;
    if (known) continue;
    if (count == n) return info.ContentType;
    seen[count++] = info.ContentType;
  }
  return -1;
}
