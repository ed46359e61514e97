// The shop's catalogue: the card packs, country (dorivaz) packs, hats and power-ups it knows,
// each with its identifier, text keys and pictures, grouped by content type and shop section.
// The rows are constant; they are built on first use and never change afterwards.
#pragma once
#include <cstdint>

#include "XBase/XString.h"

// The content type of a catalogue row.
enum enumContentType : int32_t {
  kContentCardPack = 0,
  kContentDorivazPack = 1,
  kContentPowerUp = 2,
  kContentHat = 5,
};

class ShopItemData {
 public:
  // Shop sections: 1 power-ups, 2 dorivaz packs and hats, 3 card packs.
  static constexpr int32_t kNumRows = 41;
  static constexpr int32_t kNumIconGraphics = 3;

  struct ShopItemInfo {
    int32_t Row;        // the row's position in the table
    int32_t TypeIndex;  // position among the rows of its content type, from 0
    int32_t Section;
    enumContentType ContentType;
    XString ItemId;
    XString ExtraText;  // empty except in the power-up rows; nothing reads it
    XString NameKey;    // a text key; in the power-up rows a plain name
    XString DescKey;    // empty in the power-up rows
    int32_t Kind;       // 0 card packs, 1 every other row
    int32_t IconGraphics[kNumIconGraphics];  // front-end graphic ids
    XString HatGraphic;                      // empty where the item has no hat
    int32_t ExtraGraphic;                    // front-end graphic id
  };

  // The row, or null outside 0 to kNumRows - 1.
  static const ShopItemInfo* GetRow(int32_t row);

  // Every lookup has two forms: by content type and TypeIndex (the first row in table order
  // that has both), and by row number. Not found: "" for texts, 0 for GetKind, -1 for the
  // graphic ids and the content type.
  static XString GetItemId(enumContentType type, int32_t typeIndex);
  static XString GetItemId(int32_t row);
  static XString GetNameKey(enumContentType type, int32_t typeIndex);
  static XString GetNameKey(int32_t row);
  static XString GetDescKey(enumContentType type, int32_t typeIndex);
  static XString GetDescKey(int32_t row);
  static XString GetHatGraphic(enumContentType type, int32_t typeIndex);
  static XString GetHatGraphic(int32_t row);
  static int32_t GetKind(enumContentType type, int32_t typeIndex);
  static int32_t GetKind(int32_t row);
  // Slot 0 to 2; any other slot is not found too.
  static int32_t GetIconGraphic(enumContentType type, int32_t typeIndex, int32_t slot);
  static int32_t GetIconGraphic(int32_t row, int32_t slot);
  static int32_t GetExtraGraphic(enumContentType type, int32_t typeIndex);
  static int32_t GetExtraGraphic(int32_t row);
  // The first form answers the type asked for when a row has it.
  static int32_t GetContentType(enumContentType type, int32_t typeIndex);
  static int32_t GetContentType(int32_t row);

  // The row number of the first row with both, or -1.
  static int32_t FindRow(enumContentType type, int32_t typeIndex);
  // Rows of that type; 0 for a value no row has.
  static int32_t CountItemsOfType(enumContentType type);
  // Distinct content types among the section's rows; 0 for a section no row has.
  static int32_t CountContentTypesInSection(int32_t section);
  // The n-th distinct content type of the section, from 0 in order of first appearance; -1
  // when the section has fewer.
  static int32_t GetContentTypeInSection(int32_t section, int32_t n);
};
