// A grid cell that shows a card face (grid type 4): the cards of the collection, of a hand, of
// the cards in play. The face fills the cell, or, with the owner pip on, stands 0.8 of the cell
// high at the card's proportion with a small pip in the owner team's alliance colour above it.
// The cell's visibility, size and its disabled, pressed and selected flags become the face's.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/Q7_DrawCard.h"
#include "XBase/ZelPtr.h"

class Q7_StaticGraphic;

// Cell code 4: a card face.
class GridItemStruct_Card : public BaseGridStruct {
 public:
  GridItemStruct_Card() { typeCode = kGrid_Card; }
  bool IsOfType(uint32_t code) const override { return code == kGrid_Card || BaseGridStruct::IsOfType(code); }
  int32_t card = -1;
  int32_t ownerTeam = -1;
  int32_t ownedCount = 0;
  int32_t view = 1;  // 0 mini, 1 normal
  uint8_t blocked = 0, used = 0, enabled = 1, showOwnerPip = 0;
};

class Q7_CardGridItem : public BaseGridItem, public Q7_DrawCard {
  ZEL_DECLARE_CLASS(Q7_CardGridItem, XEntityClass)

 public:
  static constexpr int32_t kPipGraphic = 195;  // kGraphicID_TeamColourPip
  static constexpr const char* kPipName = "OwnerGraphic";

  Q7_CardGridItem();
  ~Q7_CardGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 4.
  static ZelPtr<Q7_CardGridItem> Create(const BaseGridStruct* desc);
  static Q7_CardGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_CardGridItem*>(window); }

  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The base's update, then the face's with the same time.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // The base's, then the face (in the cell's layer-28 bin, hung from the cell's node) and the
  // owner pip when asked for and the owner is a team of the game.
  void Initialize() override;
  void CleanUp() override;
  // A card record's fields, then the base's; another record leaves the card fields alone.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;

  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;

  // The window's own setters; the face's through Face().
  using BaseGridItem::SetPressed;
  using BaseGridItem::SetSelected;
  using BaseGridItem::SetSize;
  using BaseGridItem::SetVisible;
  using EdgeCollectionEntity::SetPosition;
  Q7_DrawCard& Face() { return *this; }
  const Q7_DrawCard& Face() const { return *this; }

  int32_t GetOwnerTeam() const { return m_OwnerTeam; }
  bool ShowsOwnerPip() const { return m_ShowOwnerPip != 0; }
  Q7_StaticGraphic* GetOwnerPip() const { return m_OwnerPip.Get(); }
  const DrawCardStruct& GetFaceDescription() const { return m_Face; }

 private:
  void CreateOwnerPip();

  DrawCardStruct m_Face = DrawCardStruct::ForControl();
  int32_t m_OwnerTeam = -1;
  uint8_t m_ShowOwnerPip = 0;
  ZelPtr<Q7_StaticGraphic> m_OwnerPip;
};
