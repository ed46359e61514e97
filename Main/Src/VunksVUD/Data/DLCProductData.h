// The game's content packs: the Zozodo Vavozu power-up, the twenty country packs (a national
// hat and gravestone each) and the five bundles of country packs. A row's index is the pack's
// identity. The rows are constant; they are built on first use and never change afterwards.
#pragma once
#include <cstdint>

#include "XBase/XString.h"

// The row index of each pack.
enum eDLCProduct : int32_t {
  kDLCProduct_GoldenDonkey = 0,
  kDLCProduct_UK,
  kDLCProduct_USA,
  kDLCProduct_Germany,
  kDLCProduct_Russian,
  kDLCProduct_Australia,
  kDLCProduct_France,
  kDLCProduct_Canada,
  kDLCProduct_Italy,
  kDLCProduct_Mexico,
  kDLCProduct_Netherlands,
  kDLCProduct_Brazil,
  kDLCProduct_Switzerland,
  kDLCProduct_Sweden,
  kDLCProduct_Norway,
  kDLCProduct_Denmark,
  kDLCProduct_Austria,
  kDLCProduct_Spain,
  kDLCProduct_Belgium,
  kDLCProduct_Turkey,
  kDLCProduct_China,
  kDLCProduct_BumperPack,
  kDLCProduct_BoosterPack1,
  kDLCProduct_BoosterPack2,
  kDLCProduct_BoosterPack3,
  kDLCProduct_BoosterPack4,
  kNumDLCProducts
};

class DLCProductData {
 public:
  // Pack types.
  static constexpr int32_t kTypePowerUp = 0;
  static constexpr int32_t kTypeCountryPack = 1;
  static constexpr int32_t kTypeBundle = 2;

  struct DLCProductInfo {
    XString DisplayName;  // English name of the pack
    XString Key;          // "kDLCProduct_" and a word; bundles list their contents by key
    int32_t Type;
    int32_t Country;      // the player's country number (1 to 20); 0 the power-up; -1 a bundle
    XString Contents;     // bundles: the keys they hold, separated by ","; empty otherwise
    XString Icon;         // only the power-up has one
    XString Image;        // a country pack's picture, a storage path without extension
    XString Hat;          // catalogue names of the hat and gravestone the pack brings
    XString Gravestone;
    XString PreviewHat;   // worn by the Vunk that previews the pack
  };

  // The row, or null outside 0 to kNumDLCProducts - 1.
  static const DLCProductInfo* GetRow(int32_t index);
  // The first row whose key equals key byte for byte, or -1.
  static int32_t FindByKey(const XString& key);
  // The index of the n-th pack the row grants, or -1: a bundle grants its contents in order,
  // any other row grants itself as component 0 and nothing else.
  static int32_t GetComponent(int32_t index, uint32_t n);
};
