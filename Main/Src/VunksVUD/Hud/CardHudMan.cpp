/*
 * Fills a three-slot card plate from the played-card list and turns clicks on it into the
 * cards-in-play overlay. The manager holds the plate mesh and creates one element per slot as a
 * child task, its face attached to a locator of that mesh. Each logic tick sets the faces' alpha
 * and hands cards to the elements, which pass them on to the Q7_DrawCard part that draws them in
 * the graphics update. The elements are plain pointers that may be null, so each use tests them.
 */
#include "VunksVUD/Hud/CardHudMan.h"

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudButton.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/CardsInPlayOverlay.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(CardHudElement, "CardHudElement", CLSID_CardHudElement, &g_VunksVUDUnit, 0);
XEntityClass CardHudElement::s_Class(&s_CardHudElement_Record, BaseEntity::StaticClass(),
                                     &ZelFactory<CardHudElement>);
ZEL_CLASS_RECORD(CardHudMan, "CardHudMan", CLSID_CardHudMan, &g_VunksVUDUnit, 0);
XEntityClass CardHudMan::s_Class(&s_CardHudMan_Record, BaseManager::StaticClass(), &ZelFactory<CardHudMan>);

namespace {

constexpr const char* kLocators[CardHudMan::kSlots] = {"Card01", "Card02", "Card03"};
// A face's width against its height.
constexpr float kFaceAspect = 0.79296875f;

// A signed pointer byte of the pad to a display point along a side of size.
float PointerAt(uint8_t byte, float size) {
  // The byte is read as signed, so -127 maps to 0 and 127 to just short of the far side: on a side
  // of 640, 0 gives 317.5 and 127 gives 635.
  return (static_cast<float>(static_cast<int8_t>(byte)) + 127.0f) * size / 256.0f;
}

}  // namespace

// ---- One slot -------------------------------------------------------------------------------------

void CardHudElement::Initialize() {
  BaseEntity::Initialize();
  m_SlotCard = -1;
  m_Team = -1;
  m_SlotFinished = 0;
}

uint32_t CardHudElement::LogicUpdate(uint32_t timeMs) { return BaseEntity::LogicUpdate(timeMs); }

uint32_t CardHudElement::GraphicUpdate(uint32_t timeMs) {
  // The base's answer is the one returned; the face's update has no say in it.
  const uint32_t next = BaseEntity::GraphicUpdate(timeMs);
  Q7_DrawCard::Update(timeMs);
  return next;
}

void CardHudElement::CleanUp() {
  Q7_DrawCard::CleanUp();
  BaseEntity::CleanUp();
}

// Keeps the values for the getters and passes the card to the face, where finished becomes the
// opposite, enabled.
void CardHudElement::SetCard(int32_t card, int32_t team, bool finished) {
  m_SlotCard = card;
  m_Team = team;
  m_SlotFinished = finished ? 1 : 0;
  Q7_DrawCard::SetCard(card);
  Q7_DrawCard::SetEnabled(!finished);
}

void CardHudElement::ClearCard() {
  m_SlotFinished = 0;
  // The getter reports kCardNoCard while the face itself gets kNoFace.
  m_SlotCard = kCardNoCard;
  // An empty slot shows no face: the plate's socket. Card 0's own face is the unknown-card
  // picture, which the screens that list cards show for a card not known.
  Q7_DrawCard::SetCard(kNoFace);
  // Undoes the disabled look that a finished card may have left on this slot.
  Q7_DrawCard::SetEnabled(true);
}

void CardHudElement::SetupCardDrawing(IXResourceInstance* parent, const char* locator, float height) {
  DrawCardStruct record;
  record.card = kCardNoCard;
  record.parent = parent;
  record.attach = locator;
  record.height = height;
  // A height of 80 gives a width of 63.4375.
  record.width = kFaceAspect * height;
  record.view = 1;
  record.sceneBin = 20;
  record.visible = 1;
  record.enabled = 1;  // not finished
  record.blocked = 1;
  record.used = 0;
  (void)Setup(&record);
  // Until a card comes into effect the slot stays empty (a face is set up with a card).
  Q7_DrawCard::SetCard(kNoFace);
  Q7_DrawCard::Update(0);
}

// ---- The plate ------------------------------------------------------------------------------------

CardHudMan::CardHudMan() { s_Instance = this; }

CardHudMan::~CardHudMan() {
  // A manager created later may have taken the pointer over; it must then stay.
  if (s_Instance == this) s_Instance = nullptr;
}

void CardHudMan::Initialize() {
  BaseManager::Initialize();
  PadState::Clear(m_Pad);
  for (CardHudElement*& e : m_Elements) e = nullptr;
  // Zero sizes make IsOnPlate false for every point until a plate has been placed.
  m_AreaWidth = m_AreaHeight = 0.0f;
  m_Plate = CreateHudResource<XMeshInstance>(kPlateResource, kSceneBin, kResourceTypeMesh);
  if (XMeshInstance* plate = m_Plate.Get()) {
    m_PlateX = 0.015f * GetDisplayWidth();
    m_PlateY = GetDisplayHeight() - 6.0f;
    m_PlateZ = 0.0f;
    m_PlateScale = 1.3f * ScaleToDisplayY(0.528f);
    plate->SetPosition(m_PlateX, m_PlateY, m_PlateZ, false);
    plate->SetScale(m_PlateScale, m_PlateScale, m_PlateScale, false);
    plate->SetVisible(false);
    for (uint32_t slot = 0; slot < kSlots; ++slot) {
      auto* element = static_cast<CardHudElement*>(
          TaskMan::CreateChildTask(this, CLSID_CardHudElement, "CardHudElement", "CardHudMan"));
      // A slot whose element could not be created stays null and the others are still set up.
      if (!element) continue;
      m_Elements[slot] = element;
      element->SetupCardDrawing(plate, kLocators[slot], kFaceHeight);
      element->SetVisible(false);
    }
    // The area runs right from m_PlateX and from m_PlateY towards smaller y. On a 640 by 480
    // display it spans x 9.6 to 201.12 and y 373.2 to 474.
    m_AreaHeight = 0.21f * GetDisplayHeight();
    m_AreaWidth = 1.9f * m_AreaHeight;
  }
  SetVisible(false);
}

uint32_t CardHudMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  // A Vunk behind the plate thins the faces out (the HUD buttons' covering test).
  bool covered = false;
  // One Vunk on the plate settles the matter, so the loop stops there. Only the projected position
  // counts, not the Vunk's size.
  if (const VunkMan* vunks = VunkMan::GetInstance(); vunks)
    for (uint32_t i = 0; i < vunks->GetNumVunks() && !covered; ++i) {
      const Vunk* v = vunks->GetVunk(i);
      // Without the last test the faces would thin out for a Vunk that the local player is not
      // shown.
      if (!v || !v->IsInPlay() || !v->IsDrawnForLocalPlayer()) continue;
      const XVector3 at = HudMan::Project(v->GetPosition());
      covered = IsOnPlate(at.x, at.y);
    }
  // Set on every tick in both directions, so the faces turn solid again once the plate is clear.
  for (CardHudElement* e : m_Elements)
    if (e) e->SetAlpha(covered ? kCoveredAlpha : kClearAlpha);
  RefreshCards();
  return 20;
}

void CardHudMan::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  BaseManager::InputUpdate(timeMs, flags, player);
  // While hidden, the pad record is not updated either.
  if (!m_Visible) return;
  if (PlayerMan* players = PlayerMan::GetInstance())
    players->FillPadStateForPlayer(m_Pad, flags, player);
  else
    m_Pad.UpdateFrom(nullptr, flags, m_Pad.frameStamp);
  HandleInput(m_Pad);
}

void CardHudMan::HandleInput(const PadState& pad) {
  // Tested again because this method is public and can be called without InputUpdate.
  if (!m_Visible) return;
  const RawInputTranslator* translator = RawInputTranslator::GetInstance();
  // With the overlay already open the key is ignored and the click test below still runs.
  if (translator && translator->GetCardsKeyFlag() && !CardsInPlayOverlay::IsOpen()) {
    CardsInPlayOverlay::ScreenStackPush();
    return;
  }
  // A click counts when the button is released, since only then are both of its ends known.
  if ((pad.released & kPointerButton) == 0) return;
  // Where the press began and where it ended: both on the plate.
  const float w = GetDisplayWidth(), h = GetDisplayHeight();
  // Bytes 15 and 16 hold the point where the press began, 4 and 5 the point where it ended; a drag
  // that only starts or only ends on the plate does nothing.
  const bool startOn = IsOnPlate(PointerAt(pad.analogue[15], w), PointerAt(pad.analogue[16], h));
  const bool endOn = IsOnPlate(PointerAt(pad.analogue[4], w), PointerAt(pad.analogue[5], h));
  if (startOn && endOn) CardsInPlayOverlay::ScreenStackPush();
}

bool CardHudMan::IsOnPlate(float x, float y) const {
  // The width test comes first because a zero-sized area would otherwise still contain its own
  // corner point.
  return m_AreaWidth > 0.0f && x >= m_PlateX && x <= m_PlateX + m_AreaWidth && y >= m_PlateY - m_AreaHeight &&
         y <= m_PlateY;
}

void CardHudMan::CleanUp() {
  m_Plate.Reset();
  for (CardHudElement*& e : m_Elements) e = nullptr;
  BaseManager::CleanUp();
}

void CardHudMan::SetVisible(bool on) {
  m_Visible = on ? 1 : 0;
  if (XMeshInstance* plate = m_Plate.Get()) plate->SetVisible(on);
  for (CardHudElement* e : m_Elements)
    if (e) e->SetVisible(on);
}

// Packs the current team's active cards into the slots in list order. If team 1 is in play and the
// list holds card 5 of team 0, then active 7, inactive 9 and active 4 of team 1, the slots show 7,
// 4 and nothing. Without a TeamLogic, team 0 is taken.
void CardHudMan::RefreshCards() {
  const TeamLogic* teams = TeamLogic::GetInstance();
  const int32_t team = teams ? static_cast<int32_t>(teams->GetCurrentTeam()) : 0;
  uint32_t slot = 0;
  if (CardsMan* cards = CardsMan::GetInstance()) {
    const uint32_t count = cards->GetNumPlayedCards();
    const CardsMan::PlayedCardEntry* list = cards->CopyPlayedCardList();
    for (uint32_t i = 0; i < count && i < CardsMan::kMaxPlayedCards && slot < kSlots; ++i) {
      const CardsMan::PlayedCardEntry& entry = list[i];
      // Negative cards are dropped before the casts to unsigned below.
      if (entry.team != team || entry.card < 0) continue;
      const auto card = static_cast<uint32_t>(entry.card), owner = static_cast<uint32_t>(entry.team);
      if (!cards->IsCardActive(card, owner)) continue;
      if (CardHudElement* e = m_Elements[slot]) e->SetCard(entry.card, entry.team, cards->IsCardFinished(card, owner));
      // Advances even when the slot has no element, so a missing element does not shift the cards
      // after it.
      ++slot;
    }
  }
  // Clears what earlier ticks left in the unused slots; without a CardsMan that is all of them.
  for (; slot < kSlots; ++slot)
    if (CardHudElement* e = m_Elements[slot]) e->ClearCard();
}

void CardHudMan::RefreshNow() {
  RefreshCards();
  // Updates the faces directly instead of leaving them to the next graphics update.
  for (CardHudElement* e : m_Elements)
    if (e) e->Q7_DrawCard::Update(0);
}
