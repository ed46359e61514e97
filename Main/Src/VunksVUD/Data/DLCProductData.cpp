/*
 * Keeps the content packs in one constant table and answers lookups by row index, by key and by
 * bundle component. BuildTable fills the rows in one pass, Rows holds the single finished copy,
 * and the three public methods read from that copy. Bundles name their contents by key, so
 * GetComponent goes from index to row, splits the key list and turns the chosen key back into an
 * index through FindByKey. Nothing stores a row number explicitly: the order of the add calls has
 * to follow eDLCProduct.
 */
#include "VunksVUD/Data/DLCProductData.h"

#include <array>
#include <vector>

namespace {

using Table = std::array<DLCProductData::DLCProductInfo, kNumDLCProducts>;

// Rows land in the order of the add calls: the power-up at 0, the country packs at 1 to 20, the
// bundles at 21 to 25. A pack inserted in the middle shifts every later index, so the enumeration
// must change in the same place.
Table BuildTable() {
  Table rows{};
  size_t index = 0;
  // Fills the next free row and moves index on. The array access is unchecked, so there must be no
  // more than kNumDLCProducts calls; with fewer, the last rows would stay without a key. The key
  // comes before the name here, the reverse of their order in DLCProductInfo.
  auto add = [&](const char* key, const char* name, int32_t type, int32_t country, const char* contents,
                 const char* icon, const char* image, const char* hat, const char* gravestone, const char* previewHat) {
    DLCProductData::DLCProductInfo& info = rows[index++];
    info.DisplayName = name;
    info.Key = key;
    info.Type = type;
    info.Country = country;
    info.Contents = contents;
    info.Icon = icon;
    info.Image = image;
    info.Hat = hat;
    info.Gravestone = gravestone;
    info.PreviewHat = previewHat;
  };
  constexpr int32_t kCountry = DLCProductData::kTypeCountryPack;
  constexpr int32_t kBundle = DLCProductData::kTypeBundle;

  // Must stay the first call, because kDLCProduct_GoldenDonkey is 0.
  add("kDLCProduct_GoldenDonkey", "Zozodo Vavozu", DLCProductData::kTypePowerUp, 0, "", "GoldenDonkeyIcon", "",
      "Hat009", "", "");
  // The image names are the stored pictures' names as they stand ("DorivazPacTurkey" too).
  struct Country {
    const char* key;
    const char* name;
    const char* image;
    const char* hat;
    const char* gravestone;
  };
  // The position in this list settles both the row index and the country number, so the entries
  // keep the order of the enumeration. UK at position 0 becomes row 1 and country 1; China at
  // position 19 becomes row 20 and country 20.
  static constexpr Country kCountries[] = {
      {"kDLCProduct_UK", "UK Dorivaz Pack", "common:/DorivazPackImages/DorivazPackBritan", "Hat040", "G14"},
      {"kDLCProduct_USA", "USA Dorivaz Pack", "common:/DorivazPackImages/DorivazPackAmerica", "Hat041", "G15"},
      {"kDLCProduct_Germany", "Germany Dorivaz Pack", "common:/DorivazPackImages/DorivazPackGermany", "Hat046", "G16"},
      {"kDLCProduct_Russian", "Russian Dorivaz Pack", "common:/DorivazPackImages/DorivazPackRussia", "Hat059", "G17"},
      {"kDLCProduct_Australia", "Australia Dorivaz Pack", "common:/DorivazPackImages/DorivazPackAustralia", "Hat043",
       "G18"},
      {"kDLCProduct_France", "France Dorivaz Pack", "common:/DorivazPackImages/DorivazPackFrance", "Hat045", "G19"},
      {"kDLCProduct_Canada", "Canada Dorivaz Pack", "common:/DorivazPackImages/DorivazPackCanada", "Hat070", "G20"},
      {"kDLCProduct_Italy", "Italy Dorivaz Pack", "common:/DorivazPackImages/DorivazPackItaly", "Hat068", "G21"},
      {"kDLCProduct_Mexico", "Mexico Dorivaz Pack", "common:/DorivazPackImages/DorivazPackMexico", "Hat069", "G22"},
      {"kDLCProduct_Netherlands", "Netherlands Dorivaz Pack", "common:/DorivazPackImages/DorivazPackDutch", "Hat044",
       "G23"},
      {"kDLCProduct_Brazil", "Brazil Dorivaz Pack", "common:/DorivazPackImages/DorivazPackBrazil", "Hat096", "G24"},
      {"kDLCProduct_Switzerland", "Switzerland Dorivaz Pack", "common:/DorivazPackImages/DorivazPackSwitzerland",
       "Hat042", "G25"},
      {"kDLCProduct_Sweden", "Sweden Dorivaz Pack", "common:/DorivazPackImages/DorivazPackSweden", "Hat093", "G26"},
      {"kDLCProduct_Norway", "Norway Dorivaz Pack", "common:/DorivazPackImages/DorivazPackNorway", "Hat078", "G27"},
      {"kDLCProduct_Denmark", "Denmark Dorivaz Pack", "common:/DorivazPackImages/DorivazPackDenmark", "Hat092", "G28"},
      {"kDLCProduct_Austria", "Austria Dorivaz Pack", "common:/DorivazPackImages/DorivazPackAustria", "Hat095", "G29"},
      {"kDLCProduct_Spain", "Spain Dorivaz Pack", "common:/DorivazPackImages/DorivazPackSpanish", "Hat094", "G30"},
      {"kDLCProduct_Belgium", "Belgium Dorivaz Pack", "common:/DorivazPackImages/DorivazPackBelgian", "Hat098", "G31"},
      {"kDLCProduct_Turkey", "Turkey Dorivaz Pack", "common:/DorivazPackImages/DorivazPacTurkey", "Hat097", "G32"},
      {"kDLCProduct_China", "China Dorivaz Pack", "common:/DorivazPackImages/DorivazPackChina", "Hat099", "G33"},
  };
  // Starts at 1 because 0 is the power-up's number. With one row ahead of the countries, each
  // country number equals its row index.
  int32_t country = 1;
  // The hat is passed twice: as the one the pack brings and as the one worn in the preview.
  for (const Country& c : kCountries)
    add(c.key, c.name, kCountry, country++, "", "", c.image, c.hat, c.gravestone, c.hat);

  // The adjacent literals join into one string, so the comma closing a line is what separates its
  // last key from the first key of the next. A misspelt key would still build, but GetComponent
  // would answer -1 for it.
  add("kDLCProduct_BumperPack", "Bumper Pack1", kBundle, -1,
      "kDLCProduct_UK,kDLCProduct_USA,kDLCProduct_Germany,kDLCProduct_Russian,kDLCProduct_Australia,"
      "kDLCProduct_France,kDLCProduct_Canada,kDLCProduct_Italy,kDLCProduct_Mexico,kDLCProduct_Netherlands,"
      "kDLCProduct_Brazil,kDLCProduct_Switzerland,kDLCProduct_Sweden,kDLCProduct_Norway,kDLCProduct_Denmark,"
      "kDLCProduct_Austria,kDLCProduct_Spain,kDLCProduct_Belgium,kDLCProduct_Turkey,kDLCProduct_China",
      "", "", "", "", "");
  // The four booster packs split the twenty country packs into groups of five with no overlap,
  // while the bumper pack above holds them all. The order within a list is the component order
  // that GetComponent reports.
  add("kDLCProduct_BoosterPack1", "Booster Pack1", kBundle, -1,
      "kDLCProduct_UK,kDLCProduct_Switzerland,kDLCProduct_Norway,kDLCProduct_Spain,kDLCProduct_Canada", "", "", "", "",
      "");
  add("kDLCProduct_BoosterPack2", "Booster Pack2", kBundle, -1,
      "kDLCProduct_USA,kDLCProduct_Italy,kDLCProduct_Australia,kDLCProduct_Sweden,kDLCProduct_Belgium", "", "", "", "",
      "");
  add("kDLCProduct_BoosterPack3", "Booster Pack3", kBundle, -1,
      "kDLCProduct_Germany,kDLCProduct_China,kDLCProduct_Netherlands,kDLCProduct_Denmark,kDLCProduct_Brazil", "", "",
      "", "", "");
  add("kDLCProduct_BoosterPack4", "Booster Pack4", kBundle, -1,
      "kDLCProduct_Russian,kDLCProduct_Austria,kDLCProduct_Turkey,kDLCProduct_Mexico,kDLCProduct_France", "", "", "",
      "", "");
  return rows;
}

// The local static is built on the first call, which C++ guarantees happens once even when threads
// race for it. Callers get references into it that stay valid until the program shuts down.
const Table& Rows() {
  static const Table rows = BuildTable();
  return rows;
}

}  // namespace

// The range is checked while the index is still signed; a negative value cast to size_t would
// become a huge index.
const DLCProductData::DLCProductInfo* DLCProductData::GetRow(int32_t index) {
  if (index < 0 || index >= kNumDLCProducts) return nullptr;
  return &Rows()[static_cast<size_t>(index)];
}

// A plain scan over the 26 rows. Each row has a key of its own, so at most one matches, and an
// empty key finds nothing.
int32_t DLCProductData::FindByKey(const XString& key) {
  const Table& rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Key == key) return static_cast<int32_t>(i);
  return -1;
}

// For example, index 22 (kDLCProduct_BoosterPack1) with n = 1 picks the second key,
// kDLCProduct_Switzerland, and returns 12. Callers can count n up from 0 until the answer is -1.
int32_t DLCProductData::GetComponent(int32_t index, uint32_t n) {
  const DLCProductInfo* info = GetRow(index);
  if (!info) return -1;
  if (!info->Contents.IsEmpty()) {
    std::vector<XString> keys;
    info->Contents.Split(',', keys);
    if (n < keys.size()) return FindByKey(keys[n]);
  }
  // Reached by rows without contents and by bundles when n is past their last key. A booster pack
  // asked for n = 5 ends here and gets -1, since n is not 0.
  return n == 0 ? index : -1;
}
