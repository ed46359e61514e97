// The results screen's cell of a single-player mission's grade: three stars, earned or not,
// and the coin crate, collected or not, written as image glyphs into one localised line of
// text. The glyph images are registered with the font manager at private-use code points,
// with the coin of the coin texts beside the grade's own four.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_StaticText;

class Q7_GradeGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_GradeGridItem, XEntityClass)

 public:
  static constexpr uint16_t kStarOn = 0xE001, kStarOff = 0xE002, kCrateOn = 0xE003, kCrateOff = 0xE004;
  // The coin that prices show in their texts ("CoinIcon_BMP").
  static constexpr uint16_t kCoin = 0xE005;
  static constexpr const char* kGradeTextKey = "FEText.SinglePlayerGrade";

  Q7_GradeGridItem();
  ~Q7_GradeGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 18.
  static ZelPtr<Q7_GradeGridItem> Create(const BaseGridStruct* desc);
  static Q7_GradeGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_GradeGridItem*>(window); }
  // The base's; then the grade of a grade record, its glyphs registered and its text built.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;

  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;

  // The five image glyphs (stars, crates and the coin), at their code points, with the font
  // manager (made when missing).
  static void RegisterGlyphs();
  // The stars and the crate as glyph text: 0 to 3 stars (any more gives none), two spaces,
  // the crate's glyph.
  static XString GradeGlyphs(uint32_t stars, bool coinCrate);
  // The grade line's key.
  static void CollectTextKeys(std::vector<std::string>& keys) { keys.push_back(kGradeTextKey); }

  const XString& GetText() const { return m_Text; }
  uint8_t GetStars() const { return m_Stars; }
  bool HasCoinCrate() const { return m_CoinCrate; }
  Q7_StaticText* GetTextControl() const { return m_TextControl.Get(); }

 private:
  XString m_Text;
  uint8_t m_Stars = 0;
  bool m_CoinCrate = false;
  ZelPtr<Q7_StaticText> m_TextControl;
};
