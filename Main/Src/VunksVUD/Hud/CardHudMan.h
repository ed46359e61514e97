// The match's card HUD: in a game played with cards, a plate in the top-left corner ("CardHud",
// a mesh with the locators "Card01" to "Card03") shows the cards the team in play has in effect,
// one CardHudElement a slot. Every logic tick fills the slots from the played-card list and
// makes the faces translucent while a Vunk stands behind the plate; a click on the plate, or the
// show-cards key, opens the cards-in-play overlay. Hidden until SetVisible(true); the HUD hides
// it while the weapon screen is open. One manager behind a global pointer; without the plate
// resource it runs and finds nothing to change.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Ui/Q7_DrawCard.h"
#include "XBase/ZelPtr.h"

class XMeshInstance;

// One card slot of the plate: the card it shows for which team, and whether that card has
// finished its effect, drawn by the card face (a finished card in the face's disabled colours).
class CardHudElement : public BaseEntity, public Q7_DrawCard {
  ZEL_DECLARE_CLASS(CardHudElement, XEntityClass)

 public:
  CardHudElement() = default;
  ~CardHudElement() override = default;

  // Card and team -1, not finished.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The task's update, then the face's with the same time.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Logic and graphics updates: the face is drawn in the graphics pass.
  uint32_t GetUpdateType() override { return 6; }
  // The drawing's clean-up.
  void CleanUp() override;

  void SetCard(int32_t card, int32_t team, bool finished);
  // Card 0 (no card), not finished, and no face drawn; the team is kept.
  void ClearCard();
  void SetVisible(bool visible) { Q7_DrawCard::SetVisible(visible); }
  // The face at the parent's locator, height high and 0.79296875 of that wide, view 1, scene
  // bin 20, shown, enabled (not finished), blocked and not used; set up with card 0 and left
  // empty until a card is set.
  void SetupCardDrawing(IXResourceInstance* parent, const char* locator, float height);

  // The face's card of an empty slot: none drawn.
  static constexpr int32_t kNoFace = -1;

  int32_t GetSlotCard() const { return m_SlotCard; }
  int32_t GetTeam() const { return m_Team; }
  bool IsSlotFinished() const { return m_SlotFinished != 0; }

 private:
  int32_t m_SlotCard = -1;
  int32_t m_Team = -1;
  uint8_t m_SlotFinished = 0;
};

class CardHudMan : public BaseManager {
  ZEL_DECLARE_CLASS(CardHudMan, XEntityClass)

 public:
  static constexpr uint32_t kSlots = 3;
  static constexpr const char* kPlateResource = "CardHud";
  static constexpr uint8_t kSceneBin = 20;
  static constexpr float kFaceHeight = 80.0f;
  // The faces while a Vunk stands behind the plate, and otherwise.
  static constexpr uint8_t kCoveredAlpha = 80;
  static constexpr uint8_t kClearAlpha = 255;
  // The pad's pointer button.
  static constexpr uint32_t kPointerButton = 0x10000;

  CardHudMan();
  ~CardHudMan() override;
  CardHudMan(const CardHudMan&) = delete;
  CardHudMan& operator=(const CardHudMan&) = delete;

  // Null when the match has no card HUD.
  static CardHudMan* GetInstance() { return s_Instance; }

  // The plate and its three elements (when the plate resource exists), all hidden.
  void Initialize() override;
  // The base manager's update, the covering test, the slots; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Only while visible: the show-cards key, or a click that starts and ends on the plate, opens
  // the cards-in-play overlay.
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  uint32_t GetUpdateType() override { return 6; }
  // What an input pass does with the player's pad record, while visible.
  void HandleInput(const PadState& pad);
  // The plate released and the elements forgotten (they go with the task tree).
  void CleanUp() override;

  void SetVisible(bool on);
  bool IsVisible() const { return m_Visible != 0; }
  // The slots filled from the played-card list for the team in play.
  void RefreshCards();
  // RefreshCards, then every face drawn at once.
  void RefreshNow();

  CardHudElement* GetElement(uint32_t slot) const { return slot < kSlots ? m_Elements[slot] : nullptr; }
  XMeshInstance* GetPlate() const { return m_Plate.Get(); }
  float GetPlateX() const { return m_PlateX; }
  float GetPlateY() const { return m_PlateY; }
  float GetPlateScale() const { return m_PlateScale; }
  float GetAreaWidth() const { return m_AreaWidth; }
  float GetAreaHeight() const { return m_AreaHeight; }
  // Whether a display point lies on the plate area (bounds included).
  bool IsOnPlate(float x, float y) const;

 private:
  static inline CardHudMan* s_Instance = nullptr;
  CardHudElement* m_Elements[kSlots] = {};  // children in the task tree
  ZelPtr<XMeshInstance> m_Plate;
  PadState m_Pad;
  float m_PlateX = 0.0f, m_PlateY = 0.0f, m_PlateZ = 0.0f;
  float m_PlateScale = 0.0f;
  uint8_t m_Visible = 0;
  float m_AreaWidth = 0.0f, m_AreaHeight = 0.0f;
};
