// The card-pack shop's cell of one pack: the pack's picture fanned out in three copies (the
// front one tilted, two behind it) and one line of text giving the price in coins, with the coin
// drawn as an image glyph, or the gold free marker, then the pack's name. The cell holds no
// purchase logic: activating it runs the record's main callback.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_StaticGraphic;
class Q7_StaticText;

// Cell code 5: a card pack.
class GridItemStruct_CardPack : public BaseGridStruct {
 public:
  GridItemStruct_CardPack();
  bool IsOfType(uint32_t code) const override { return code == kGrid_CardPack || BaseGridStruct::IsOfType(code); }
  XString packName;  // text key of the pack's name
  int32_t price;     // coins; 0 shows the free marker
  XString graphic;   // a front-end graphic's name
  int32_t spareCount;
};

class Q7_CardPackGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_CardPackGridItem, XEntityClass)

 public:
  static constexpr uint16_t kCoinGlyph = 0xE005;
  static constexpr const char* kFreeKey = "FEText.Freebie";
  // The front picture's tilt (-24 degrees) and the rear card's (35 degrees), radians.
  static constexpr float kPackTilt = -0.41887903f;
  static constexpr float kRearTilt = 0.61086524f;
  // The picture's width over its height (203 by 256).
  static constexpr float kPackAspect = 0.79296875f;
  // Layers from back to front.
  static constexpr uint8_t kSecondCardLayer = 28, kFirstCardLayer = 29, kBoxLayer = 30, kPackLayer = 31,
                           kTextLayer = 32;

  Q7_CardPackGridItem();
  ~Q7_CardPackGridItem() override;

  static Q7_CardPackGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_CardPackGridItem*>(window); }
  static void CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kFreeKey); }
  // The id of a front-end graphic name; -1 for an empty name or one the table does not know
  // (the table answers the stand-in picture 0 for those).
  static int32_t KnownGraphicId(const char* name);
  // The line a cell shows for a price and a name key.
  static XString PackLine(int32_t price, const char* packName);

  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;
  void OnScaleChanged() override;

  // Places every child that exists on the cell's size.
  void LayoutChildren();

  Q7_StaticGraphic* GetPackGraphic() const { return m_PackGraphic.Get(); }
  Q7_StaticText* GetPackText() const { return m_PackText.Get(); }
  Q7_StaticGraphic* GetBackgroundCard(uint32_t i) const { return i < 2 ? m_BackgroundCards[i].Get() : nullptr; }
  int32_t GetPrice() const { return m_Price; }
  const XString& GetPackName() const { return m_PackName; }
  uint32_t GetLayouts() const { return m_Layouts; }

 private:
  void CreateChildren();
  ZelPtr<Q7_StaticGraphic> MakePicture(const char* name, uint8_t layer);

  ZelPtr<Q7_StaticGraphic> m_PackGraphic;
  ZelPtr<Q7_StaticText> m_PackText;
  ZelPtr<Q7_StaticGraphic> m_BackgroundCards[2];
  XString m_PackName;
  int32_t m_Price = 0;
  XString m_Graphic;
  int32_t m_SpareCount = 0;  // carried from the record; nothing reads it
  int32_t m_GraphicId = -1;
  uint32_t m_Layouts = 0;
};
