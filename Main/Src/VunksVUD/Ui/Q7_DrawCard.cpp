/*
 * Builds a card's face out of picture and text layers and animates it. The card's layout string
 * names rows of a constant element table, and BuildFace turns the drawable ones into layers under
 * a common anchor, which hangs from a locator on the parent or the owner window. After Setup the
 * setters record changes as bits in m_State, and nothing shows until Update does the marked work,
 * so the owner has to keep calling it. m_Blend, from 0 (mini) to 1 (normal), drives the places,
 * scales and frames of the layers.
 */
#include "VunksVUD/Ui/Q7_DrawCard.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "XBase/XLog.h"
#include "XBase/ZelTime.h"
#include "Xrm/XGraphBasedInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

// The card picture's width over its height, and its inverse.
constexpr float kCardAspect = 0.79296875f;
constexpr float kCardInverseAspect = 1.2610837f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kPi = 3.14159265f;
// Colour sets of the pictures: at creation, and when the colours are applied.
constexpr int32_t kCreationColourSet = 9;
constexpr int32_t kPictureColourSet = 10;

// The graphic of the picture of card 1-46.
constexpr int32_t CardPictureGraphic(int32_t card) {
  // Cards 1 to 41 map to 154 to 194, and 42 to 46 take the five entries of kLast5, so 43 gives
  // 333. A card past 46 would index beyond the array, which fails to compile because the table is
  // a constant expression.
  constexpr int32_t kLast5[] = {332, 333, 334, 338, 339};
  return card <= 41 ? 153 + card : kLast5[card - 42];
}

constexpr CardFaceElement Row(const char* name, int32_t id, int32_t kind, float x0, float y0, float x1, float y1,
                              float s0, float s1, int32_t offset, uint8_t skip, int32_t graphic, const char* text,
                              int32_t colourSet) {
  return {name, id, kind, x0, y0, x1, y1, s0, s1, 0.0f, 0.0f, offset, skip, graphic, text, colourSet};
}

// A row's id must equal its index, since FindCardFaceElement returns the id and BuildFace uses it
// as an index. The start values belong to the mini view and the end values to the normal one:
// "Text_10" goes from y 0.05 and scale 0.35 to y 0 and scale 0.3. Places are fractions of the
// face's width and height. Scene offsets put texts one bin above the pictures and the bullets two
// above.
constexpr std::array<CardFaceElement, kNumCardFaceElements> MakeTable() {
  std::array<CardFaceElement, kNumCardFaceElements> t{};
  t[0] = Row("NAME", 0, 4, 0, 0.4f, 0, 0.4f, 0.15f, 0.15f, 1, 1, 0, nullptr, 2);
  t[1] = Row("WIP", 1, 6, -0.4f, -0.4f, -0.4f, -0.4f, 0.1f, 0.1f, 0, 1, 0, nullptr, 0);
  t[2] = Row("TurnValue_Std", 2, 2, 0.29f, -0.31f, 0.29f, -0.31f, 0.6f, 0.6f, 1, 0, 0, "N", 33);
  t[3] = Row("Text_10", 3, 3, 0, 0.05f, 0, 0, 0.35f, 0.3f, 1, 0, 0, "10", 34);
  t[4] = Row("Text_Pos_10", 4, 3, 0, 0.05f, 0, 0, 0.35f, 0.3f, 1, 0, 0, "+10", 35);
  t[5] = Row("Text_Pos_3", 5, 3, 0, 0.05f, 0, 0, 0.35f, 0.3f, 1, 0, 0, "+3", 35);
  t[6] = Row("Text_Times_2", 6, 3, 0, 0.05f, 0, 0, 0.35f, 0.3f, 1, 0, 0, "x2", 35);
  t[7] = Row("Text_Times_5", 7, 3, 0, 0.05f, 0, 0, 0.35f, 0.3f, 1, 0, 0, "x5", 35);
  t[8] = Row("Text_OwnedCount", 8, 5, -0.4f, -0.4f, -0.4f, -0.4f, 0.4f, 0.4f, 1, 0, 0, nullptr, 36);
  t[9] = Row("UnknownCard", 9, 6, 0, 0, 0, 0, 1, 1, 0, 0, 7, nullptr, 0);
  t[10] = Row("BronzeCardMini", 10, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, nullptr, 0);
  t[11] = Row("BronzeCard", 11, 1, 0, 0, 0, 0, 1, 1, 0, 0, 2, nullptr, 0);
  t[12] = Row("SilverCardMini", 12, 0, 0, 0, 0, 0, 1, 1, 0, 0, 3, nullptr, 0);
  t[13] = Row("SilverCard", 13, 1, 0, 0, 0, 0, 1, 1, 0, 0, 4, nullptr, 0);
  t[14] = Row("GoldCardMini", 14, 0, 0, 0, 0, 0, 1, 1, 0, 0, 5, nullptr, 0);
  t[15] = Row("GoldCard", 15, 1, 0, 0, 0, 0, 1, 1, 0, 0, 6, nullptr, 0);
  t[16] = Row("RuleIcon", 16, 6, 0, 0.05f, 0, 0, 0.8f, 0.7f, 0, 0, 8, nullptr, 0);
  t[17] = Row("HealthIcon", 17, 6, 0, 0.05f, 0, 0, 0.5f, 0.4f, 0, 0, 9, nullptr, 0);
  t[18] = Row("PadlockIcon", 18, 6, -0.09f, -0.11f, -0.08f, -0.128f, 0.25f, 0.2f, 0, 0, 10, nullptr, 0);
  t[19] = Row("Text_Pos_25", 19, 3, 0, 0.05f, 0, 0, 0.35f, 0.3f, 1, 0, 0, "+25", 35);
  t[20] = Row("BronzeBullet", 20, 7, 0, 0, 0, 0, 0.6f, 0.6f, 2, 0, 11, nullptr, 0);
  t[21] = Row("SilverBullet", 21, 7, 0, 0, 0, 0, 0.6f, 0.6f, 2, 0, 12, nullptr, 0);
  t[22] = Row("GoldBullet", 22, 7, 0, 0, 0, 0, 0.6f, 0.6f, 2, 0, 13, nullptr, 0);
  // The card pictures follow the fixed rows, card 1 at kFirstCardFaceRow. They go by the card's
  // own name, so a layout string shows a picture by naming the card.
  for (int32_t card = 1; card < static_cast<int32_t>(kNumCardIds); ++card) {
    const int32_t row = kFirstCardFaceRow - 1 + card;
    t[row] = Row(PlayingCardTable[card].name, row, 6, 0, 0, 0, 0, 1, 1, 0, 0, CardPictureGraphic(card), nullptr, 0);
  }
  return t;
}

constexpr std::array<CardFaceElement, kNumCardFaceElements> CardFaceElementTable = MakeTable();

bool IsTextKind(int32_t kind) { return kind >= 2 && kind <= 5; }
bool IsGraphicKind(int32_t kind) { return kind == 0 || kind == 1 || kind == 6 || kind == 7; }

template <class T>
ZelPtr<T> MakeInstance(const char* name, uint8_t bin, uint32_t type) {
  ZelPtr<T> out;
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance(name, &made, bin, 0) >= 0 && made) {
    // The smart pointer takes its own reference before the one from the creation is released. An
    // instance of another type gets no owner here, so the release gives it up and the caller sees
    // null.
    if (made->GetType() == type) out = static_cast<T*>(made);
    made->Release();
  }
  return out;
}

ZelPtr<IXResourceInstance> MakeAnyInstance(const char* name, uint8_t bin) {
  ZelPtr<IXResourceInstance> out;
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance(name, &made, bin, 0) >= 0 && made) out.Attach(made);
  return out;
}

void Detach(IXResourceInstance* child) {
  if (!child) return;
  // The parent has to let go of the child as well; resetting a layer's pointer alone would leave
  // the instance hanging in the scene.
  if (IXResourceInstance* parent = child->GetParent()) parent->DetachChild(child);
}

void MoveToBin(IXResourceInstance* instance, uint8_t bin) {
  if (auto* graph = dynamic_cast<XGraphBasedInstance*>(instance)) graph->SetSceneIndex(bin);
}

XColor4ub WithAlpha(const XColor4ub* colour, uint8_t alpha) {
  // The given alpha replaces the colour's own instead of scaling it, and a missing colour becomes
  // white.
  XColor4ub c = colour ? *colour : XColor4ub{255, 255, 255, 255};
  c.a = alpha;
  return c;
}

}  // namespace

// ---- The element table ----------------------------------------------------------------------------

int32_t FindCardFaceElement(const char* name) {
  if (!name || !*name) return -1;
  for (const CardFaceElement& row : CardFaceElementTable)
    if (std::strcmp(row.name, name) == 0) return row.id;
  return -1;
}

const CardFaceElement* GetCardFaceElement(int32_t row) {
  return row >= 0 && row < kNumCardFaceElements ? &CardFaceElementTable[static_cast<size_t>(row)] : nullptr;
}

int32_t GetCardFaceElementGraphic(int32_t row) {
  const CardFaceElement* e = GetCardFaceElement(row);
  return !e || IsTextKind(e->kind) ? 0 : e->graphicId;
}

const char* GetCardFaceElementText(int32_t row) {
  const CardFaceElement* e = GetCardFaceElement(row);
  return e && IsTextKind(e->kind) ? e->text : nullptr;
}

int32_t GetCardFaceElementColourSet(int32_t row) {
  const CardFaceElement* e = GetCardFaceElement(row);
  return e && IsTextKind(e->kind) ? e->colourSet : kPictureColourSet;
}

bool IsCardFaceElementSkipped(int32_t row) {
  const CardFaceElement* e = GetCardFaceElement(row);
  return e && e->skip != 0;
}

// ---- Life -----------------------------------------------------------------------------------------

Q7_DrawCard::~Q7_DrawCard() {
  ClearFace();
  ReleaseOwners();
}

void Q7_DrawCard::ReleaseOwners() {
  m_Owner.Reset();
  m_Parent.Reset();
}

ZelResult Q7_DrawCard::Setup(const DrawCardStruct* desc) {
  // Card -1 is refused here, although SetCard accepts it as the empty face. A refused description
  // still clears the old face, so no earlier card stays on display.
  if (!desc || desc->card < 0 || desc->card >= static_cast<int32_t>(kNumCardIds) || desc->view > 1 ||
      desc->view < 0 || desc->sceneBin < kMinSceneBin) {
    ClearFace();
    return ZEL_E_FAIL;
  }
  ClearFace();
  m_Card = desc->card;
  m_OwnedCount = desc->ownedCount;
  // Pressed and selected start off, as do all pending bits. The bits set below must be in place
  // before BuildFace, because the new layers take their first colours and visibility from them.
  m_State = 0;
  SetBit(kVisible, desc->visible != 0);
  SetBit(kEnabled, desc->enabled != 0);
  SetBit(kBlocked, desc->blocked != 0);
  SetBit(kUsed, desc->used != 0);
  m_Width = desc->width;
  m_Height = desc->height;
  m_Owner = desc->ownerWindow;
  m_Parent = desc->parent;
  m_Attach = XString(desc->attach ? desc->attach : "");
  m_SceneBin = desc->sceneBin;
  m_Blend = m_BlendTarget = desc->view == 1 ? 1.0f : 0.0f;
  // The passes run right here instead of at the next Update, so the face has its colours,
  // visibility and layout when Setup returns.
  BuildFace();
  ApplyColours();
  ApplyVisibility();
  ApplyLayout();
  m_State &= ~kPendingBits;
  return ZEL_OK;
}

void Q7_DrawCard::CleanUp() {
  ClearFace();
  ReleaseOwners();
}

// ---- Setters --------------------------------------------------------------------------------------

void Q7_DrawCard::SetCard(int32_t card) {
  if (card < -1 || card >= static_cast<int32_t>(kNumCardIds)) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Q7_DrawCard: card %d is no card; the face is left empty\n",
                static_cast<int>(card));
    card = -1;
  }
  if (card == m_Card) return;
  m_Card = card;
  // The build waits for Update, so several card changes between two updates cost one build.
  m_State |= kRebuild;
}

void Q7_DrawCard::SetOwnedCount(int32_t count) {
  if (count == m_OwnedCount) return;
  m_OwnedCount = count;
  // The visibility pass also rewrites the count's text and hides it at 0, so no rebuild is needed.
  m_State |= kApplyVisibility;
}

void Q7_DrawCard::SetVisible(bool visible) {
  if (visible == HasState(kVisible)) return;
  SetBit(kVisible, visible);
  m_State |= kApplyVisibility;
}

void Q7_DrawCard::SetUsed(bool used) {
  if (used == HasState(kUsed)) return;
  SetBit(kUsed, used);
  m_State |= kApplyVisibility;
}

void Q7_DrawCard::SetEnabled(bool enabled) {
  if (enabled == HasState(kEnabled)) return;
  SetBit(kEnabled, enabled);
  m_State |= kApplyColours;
}

void Q7_DrawCard::SetPressed(bool pressed) {
  if (pressed == HasState(kPressed)) return;
  SetBit(kPressed, pressed);
  m_State |= kApplyColours;
}

void Q7_DrawCard::SetSelected(bool selected) {
  if (selected == HasState(kSelected)) return;
  SetBit(kSelected, selected);
  m_State |= kApplyColours;
}

void Q7_DrawCard::SetAlpha(uint8_t alpha) {
  if (alpha == m_Alpha) return;
  m_Alpha = alpha;
  m_State |= kApplyColours;
}

void Q7_DrawCard::SetSize(float width, float height) {
  m_Width = width;
  m_Height = height;
  m_State |= kApplyLayout;
}

void Q7_DrawCard::SetPosition(float x, float y, float z) {
  if (x == m_X && y == m_Y && z == m_Z) return;
  m_X = x;
  m_Y = y;
  m_Z = z;
  m_State |= kApplyLayout;
}

void Q7_DrawCard::SetSceneBin(uint8_t bin) {
  if (bin == m_SceneBin) return;
  m_SceneBin = bin;
  m_State |= kApplySceneBins;
}

void Q7_DrawCard::SetView(int32_t view, uint32_t durationMs) {
  if (view != 0 && view != 1) return;
  const float target = view == 1 ? 1.0f : 0.0f;
  // Compared with the target, not with the current blend: asking again for the view already on its
  // way does not disturb the transition, while asking for the other one turns it round from where
  // it stands.
  if (target == m_BlendTarget) return;
  m_BlendTarget = target;
  m_BlendDuration = durationMs;
  m_State |= kBlending;
}

void Q7_DrawCard::StartShake(uint32_t periodMs, int32_t repeats) {
  m_ShakePeriod = periodMs;
  m_ShakeRepeats = repeats;
  // The clock starts at the first RunShake, so the wait for the next Update does not eat into the
  // shake.
  m_ShakeStart = 0;
  m_ShakeStarted = false;
  m_State |= kShaking;
}

void Q7_DrawCard::PlayIntro() {
  m_SparkleHandle = -1;
  m_SparkleStarted = false;
  m_State |= kSparkling | kPlayEntry;
  // RunEntryClip handles both bits in one call, so a leftover snap would throw the clip to its end
  // right after starting it.
  m_State &= ~kSnapEntry;
}

void Q7_DrawCard::SetBlocked(bool blocked) { SetBit(kBlocked, blocked); }

// ---- Reading the face -----------------------------------------------------------------------------

uint32_t Q7_DrawCard::CountLayersInUse() const {
  uint32_t n = 0;
  for (const Layer& layer : m_Layers) n += layer.inUse ? 1u : 0u;
  return n;
}

IXResourceInstance* Q7_DrawCard::GetLayerInstance(uint32_t slot) const {
  if (slot >= kLayers) return nullptr;
  const Layer& layer = m_Layers[slot];
  if (layer.sprites) return layer.sprites.Get();
  return layer.text.Get();
}

// ---- Building -------------------------------------------------------------------------------------

const char* Q7_DrawCard::GetFaceLayout(int32_t card) const {
  const PlayingCardInfo* info = GetPlayingCardInfo(card);
  return info ? info->faceLayout : nullptr;
}

// Takes the face apart from the layers up to the locator but keeps the card, size, owners and
// flags, so that BuildFace can start from them. A shake ends because the anchor it turns is gone.
// A requested sparkle or entry clip stays marked and plays on the next face that is built.
void Q7_DrawCard::ClearFace() {
  for (Layer& layer : m_Layers) {
    if (!layer.inUse) continue;
    Detach(layer.sprites.Get());
    Detach(layer.text.Get());
    layer = Layer{};
  }
  Detach(m_Stars.Get());
  m_Stars.Reset();
  m_SparkleHandle = -1;
  m_SparkleStarted = false;
  Detach(m_Anchor.Get());
  m_Anchor.Reset();
  Detach(m_Locator.Get());
  m_Locator.Reset();
  m_ShakePeriod = 0;
  m_State &= ~kShaking;
}

void Q7_DrawCard::BuildFace() {
  ClearFace();
  // Cleared before anything can fail, so a card that cannot be built is not tried again at each
  // Update. The bin bit goes too, as the new instances are created in the current bin.
  m_State &= ~(kRebuild | kApplySceneBins);
  const PlayingCardInfo* info = GetPlayingCardInfo(m_Card);
  if (!info) return;
  // A new locator has not played its entry clip. Unless the intro is about to play it, the clip is
  // set to its end so that the face appears in its final pose.
  if (!HasState(kPlayEntry)) m_State |= kSnapEntry;
  const char* layout = GetFaceLayout(m_Card);
  const size_t length = layout ? std::strlen(layout) : 0;
  if (length == 0 || length > kMaxLayoutLength) return;

  // Tokens: spaces and commas separate them; a run longer than 31 characters goes on as the next.
  int32_t rows[kLayers];
  uint32_t found = 0, drawn = 0;
  for (size_t at = 0; at < length && found < kLayers;) {
    if (layout[at] == ' ' || layout[at] == ',') {
      ++at;
      continue;
    }
    char token[kMaxTokenLength + 1];
    size_t n = 0;
    while (at < length && layout[at] != ' ' && layout[at] != ',' && n < kMaxTokenLength) token[n++] = layout[at++];
    token[n] = '\0';
    const int32_t row = FindCardFaceElement(token);
    if (row < 0) continue;
    // Skipped rows count towards the kLayers names read here, though they take no layer later.
    // "BronzeCard, Text_10" gives rows 11 and 3, and their order in the string becomes their order
    // in depth. Unknown names are passed over.
    rows[found++] = row;
    if (!IsCardFaceElementSkipped(row)) ++drawn;
  }
  // Nothing that draws: no instance is made at all.
  if (drawn == 0) return;

  // The entry clip plays on the locator and the shake turns the anchor below it, so neither
  // overwrites the other and the layers follow both. A parent takes precedence over the owner
  // window; with neither, the face is built but hangs from nothing. The locator and the anchor are
  // required, while the stars may be missing.
  m_Locator = MakeInstance<XMeshInstance>(kLocatorResource, m_SceneBin, kResourceTypeMesh);
  if (!m_Locator) return;
  const char* attach = m_Attach.IsEmpty() ? nullptr : m_Attach.c_str();
  if (m_Parent)
    m_Parent->AttachChild(m_Locator.Get(), attach);
  else if (IXResourceInstance* own = m_Owner ? m_Owner->pResource() : nullptr)
    own->AttachChild(m_Locator.Get());
  m_Anchor = MakeAnyInstance(kAnchorResource, m_SceneBin);
  if (!m_Anchor) {
    ClearFace();
    return;
  }
  m_Locator->AttachChild(m_Anchor.Get(), kLocatorNode);
  // One bin above the highest offset in the table, which is 2, so the sparkle lies over the
  // bullets too.
  const auto starsBin = static_cast<uint8_t>(m_SceneBin + 3);
  m_Stars = MakeInstance<XMeshInstance>(kStarsResource, starsBin, kResourceTypeMesh);
  if (XMeshInstance* stars = m_Stars.Get()) {
    stars->SetPosition(XVector3{0, 0, static_cast<float>(starsBin)}, false);
    stars->SetScale(XVector3{1, 1, 1}, false);
    stars->SetOrientation(XVector3{0, kPi, 0}, false);
    stars->SetVisibility(false);
    m_Anchor->AttachChild(stars);
  }

  bool any = false;
  for (uint32_t t = 0; t < found; ++t) {
    Layer* slot = nullptr;
    for (Layer& layer : m_Layers)
      if (!layer.inUse) {
        slot = &layer;
        break;
      }
    if (!slot) break;
    const CardFaceElement& row = CardFaceElementTable[static_cast<size_t>(rows[t])];
    if (row.skip) continue;
    slot->row = row.id;
    slot->kind = row.kind;
    slot->startX = row.startX;
    slot->startY = row.startY;
    slot->endX = row.endX;
    slot->endY = row.endY;
    slot->startScale = row.startScale;
    slot->endScale = row.endScale;
    slot->startRotation = row.startRotation;
    slot->endRotation = row.endRotation;
    slot->sceneOffset = row.sceneOffset;
    bool made = false;
    if (row.kind > 7) {
      made = true;
    } else if (IsGraphicKind(row.kind)) {
      made = MakeGraphicLayer(*slot, row);
    } else if (IsTextKind(row.kind)) {
      made = MakeTextLayer(*slot, row);
    }
    // A layer that could not be made gives its slot back and the next one takes it, so the depths
    // close up: if the second of three fails, the third gets slot 1 and depth 10 instead of 20.
    if (made) {
      slot->inUse = 1;
      any = true;
    } else {
      *slot = Layer{};
    }
  }
  if (any) m_State |= kApplyColours | kApplyVisibility | kApplyLayout;
}

bool Q7_DrawCard::MakeGraphicLayer(Layer& layer, const CardFaceElement& row) {
  layer.type = kLayerGraphic;
  const FrontEndGraphic* graphic = GetFrontEndGraphic(row.graphicId);
  if (!graphic || !graphic->resourceName || !*graphic->resourceName) return false;
  const auto bin = static_cast<uint8_t>(m_SceneBin + row.sceneOffset);
  ZelPtr<XSpriteSetInstance> sprites =
      MakeInstance<XSpriteSetInstance>(graphic->resourceName, bin, kResourceTypeSpriteSet);
  if (!sprites) return false;
  layer.sprites = sprites;
  layer.content = graphic->resourceName;
  m_Anchor->AttachChild(sprites.Get());
  sprites->SetNumSprites(1);
  sprites->SetNumFrames(1);
  // A left of -1 keeps the frame the instance came with; otherwise the rectangle's first two
  // values are the frame's corner and the last two its size.
  if (graphic->left != -1) {
    sprites->EditFrameCoords()[0] = XCoord2f{graphic->frameRect.uv[0], graphic->frameRect.uv[1]};
    sprites->EditFrameSizes()[0] = XVector2f{graphic->frameRect.uv[2], graphic->frameRect.uv[3]};
  }
  sprites->EditPositions()[0] = XCoord3f{0, 0, 0};
  // The sprite is 1 high and as wide as its proportion, so 203 by 256 pixels give 0.793 by 1;
  // ApplyLayout scales from there. Without a height it is square, which avoids a division by zero.
  const float aspect = graphic->pixelHeight > 0 ? graphic->pixelWidth / graphic->pixelHeight : 1.0f;
  sprites->EditSizes()[0] = XVector2f{aspect, 1.0f};
  sprites->EditEnables()[0] = 1;
  sprites->EditFrameNumbers()[0] = 0;
  sprites->EditRotations()[0] = 0;
  // This colour and the visibility below are provisional. BuildFace marks both passes, which bring
  // in the picture colour set, the alpha and the rules for each kind.
  sprites->EditColors()[0] = *GetColourSetColour(kCreationColourSet, 0, HasState(kEnabled), HasState(kPressed),
                                                 HasState(kSelected));
  sprites->SetVisibility(HasState(kVisible));
  layer.visible = HasState(kVisible) ? 1 : 0;
  return true;
}

bool Q7_DrawCard::MakeTextLayer(Layer& layer, const CardFaceElement& row) {
  layer.type = kLayerText;
  layer.colourSet = row.colourSet;
  const auto bin = static_cast<uint8_t>(m_SceneBin + row.sceneOffset);
  ZelPtr<XTextInstance> text = MakeInstance<XTextInstance>(kFontResource, bin, kResourceTypeText);
  if (!text) return false;
  layer.text = text;
  XString shown;
  uint32_t justification = XTextInstance::kCentred;
  // The owned count is left justified, so it grows to the right from its place as digits are
  // added. Other texts are centred, and a row without a text of its own shows the card's name, or
  // the name's key when no text is found.
  if (row.kind == 5) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "x%d", static_cast<int>(m_OwnedCount));
    shown = buffer;
    justification = XTextInstance::kLeft;
  } else if (row.text) {
    shown = row.text;
  } else if (const PlayingCardInfo* info = GetPlayingCardInfo(m_Card)) {
    TextMan* texts = TextMan::GetInstance();
    shown = texts ? texts->GetTextOrEmpty(info->nameKey) : XString();
    if (shown.IsEmpty()) shown = info->nameKey;
  }
  // Kept so that ApplyVisibility can tell whether the count on display is out of date.
  layer.content = shown;
  text->SetJustification(justification);
  text->SetText(shown.c_str());
  text->SetForegroundColour(
      *GetColourSetColour(row.colourSet, 0, HasState(kEnabled), HasState(kPressed), HasState(kSelected)));
  text->SetBackgroundColour(XColor4ub{0, 0, 0, 255});
  text->SetScale(XVector3{1, 1, 1}, false);
  m_Anchor->AttachChild(text.Get());
  text->SetVisibility(HasState(kVisible));
  layer.visible = HasState(kVisible) ? 1 : 0;
  return true;
}

// ---- Applying -------------------------------------------------------------------------------------

void Q7_DrawCard::ApplySceneBins() {
  for (const Layer& layer : m_Layers) {
    if (!layer.inUse) continue;
    const auto bin = static_cast<uint8_t>(m_SceneBin + layer.sceneOffset);
    MoveToBin(layer.sprites.Get(), bin);
    MoveToBin(layer.text.Get(), bin);
  }
  m_State &= ~kApplySceneBins;
  // A text's depth follows its bin.
  m_State |= kApplyLayout;
}

void Q7_DrawCard::ApplyColours() {
  const bool enabled = HasState(kEnabled), pressed = HasState(kPressed), selected = HasState(kSelected);
  for (const Layer& layer : m_Layers) {
    if (!layer.inUse) continue;
    if (XTextInstance* text = layer.text.Get()) {
      text->SetForegroundColour(WithAlpha(GetColourSetColour(layer.colourSet, 0, enabled, pressed, selected), m_Alpha));
    } else if (XSpriteSetInstance* sprites = layer.sprites.Get()) {
      XColor4ub c = WithAlpha(GetColourSetColour(kPictureColourSet, 0, enabled, pressed, selected), m_Alpha);
      // The normal frame fades in with the view: a blend of 0.5 gives alpha 127. The mini frame
      // does not fade and stays beneath until the blend reaches 1, so the face never loses its
      // background on the way.
      if (layer.kind == 1 && m_Blend != 0.0f) c.a = static_cast<uint8_t>(m_Blend * 255.0f);
      sprites->EditColors()[0] = c;
    }
  }
  m_State &= ~kApplyColours;
}

void Q7_DrawCard::ApplyVisibility() {
  const bool visible = HasState(kVisible);
  for (Layer& layer : m_Layers) {
    if (!layer.inUse) continue;
    bool shown = visible;
    // At either end of the blend just one of the two frames is shown, and in between both are. The
    // bullets need the used flag, and the count needs a number other than 0.
    switch (layer.kind) {
      case 0: shown = shown && m_Blend != 1.0f; break;
      case 1: shown = shown && m_Blend != 0.0f; break;
      case 5:
        if (m_OwnedCount == 0) {
          shown = false;
        } else if (XTextInstance* text = layer.text.Get()) {
          char buffer[24];
          std::snprintf(buffer, sizeof buffer, "x%d", static_cast<int>(m_OwnedCount));
          // The text is set only when it differs, because this pass also runs at every step of a
          // blend.
          if (!(layer.content == buffer)) {
            layer.content = buffer;
            text->SetText(buffer);
          }
        }
        break;
      case 7: shown = shown && HasState(kUsed); break;
      default:
        if (layer.kind > 7) shown = false;
        break;
    }
    layer.visible = shown ? 1 : 0;
    if (layer.sprites) layer.sprites->SetVisibility(shown);
    if (layer.text) layer.text->SetVisibility(shown);
  }
  m_State &= ~kApplyVisibility;
}

void Q7_DrawCard::ApplyLayout() {
  const float W = m_Width, H = m_Height, t = m_Blend;
  // A face without height or width gets a text factor of 0, so its texts shrink to nothing instead
  // of dividing by zero.
  const float ratio = H != 0.0f ? W / H : 0.0f;
  const float textFactor = ratio != 0.0f ? kCardAspect / ratio : 0.0f;
  if (XMeshInstance* stars = m_Stars.Get()) {
    const float s = W / 25.0f;
    stars->SetScale(XVector3{s, s, s}, false);
  }
  for (uint32_t i = 0; i < kLayers; ++i) {
    const Layer& layer = m_Layers[i];
    if (!layer.inUse) continue;
    IXResourceInstance* instance = GetLayerInstance(i);
    if (!instance) continue;
    // Each value runs straight from the mini view to the normal one. For "Text_10" on a face 200
    // high, a blend of 0.5 gives y 0.025 * 200 = 5 and scale 0.325.
    const float x = m_X + (layer.startX + (layer.endX - layer.startX) * t) * W;
    const float y = m_Y + (layer.startY + (layer.endY - layer.startY) * t) * H;
    // Later layers come 10 further forward each. With bin 28 and m_Z 0, a text of offset 1 in slot
    // 2 is raised from 20 to 29, while one in slot 3 stays at 30.
    float z = m_Z + 10.0f * static_cast<float>(i);
    // A text is drawn with the depth test, and the boxes behind a face (the grid's, the cell's)
    // stand at their own bins' depths: a text nearer the back than its own bin would fail the
    // test under them, so it is brought forward to its bin. The pictures draw without the test.
    if (layer.type == kLayerText) z = std::fmax(z, static_cast<float>(m_SceneBin + layer.sceneOffset));
    const float s = layer.startScale + (layer.endScale - layer.startScale) * t;
    // The inverse proportion cancels the width of a card-shaped sprite: at 79.3 by 100 and scale 1
    // both factors are 50, so the picture is not distorted. Another face shape stretches the
    // pictures with it. For texts, textFactor turns sx into H * s * 0.5, the same as sy, so
    // letters keep their shape on any face.
    float sx = W * s * kCardInverseAspect * 0.5f;
    const float sy = H * s * 0.5f;
    if (layer.type == kLayerText) sx *= textFactor;
    const float r = layer.startRotation + (layer.endRotation - layer.startRotation) * t;
    instance->SetPosition(XVector3{x, y, z}, false);
    instance->SetScale(XVector3{sx, sy, 1.0f}, false);
    instance->SetOrientation(XVector3{0, 0, r}, false);
  }
  m_State &= ~kApplyLayout;
}

// ---- The update -----------------------------------------------------------------------------------

void Q7_DrawCard::Update(uint32_t now) {
  uint32_t elapsed = 0;
  if (now != 0) {
    // The first call and a clock that went back count as no time. A time of 0 applies pending work
    // without moving the blend or the stored time.
    elapsed = m_LastUpdate == 0 || now < m_LastUpdate ? 0 : now - m_LastUpdate;
    m_LastUpdate = now;
  }
  if (HasState(kBlending)) RunBlend(elapsed);
  if (HasState(kShaking)) RunShake();
  if (HasState(kRebuild)) BuildFace();
  if (HasState(kApplySceneBins)) ApplySceneBins();
  if (HasState(kApplyColours)) ApplyColours();
  if (HasState(kApplyVisibility)) ApplyVisibility();
  if (HasState(kApplyLayout)) ApplyLayout();
  if (HasState(kSparkling)) RunSparkle();
  RunEntryClip();
}

void Q7_DrawCard::RunBlend(uint32_t elapsed) {
  if (m_Blend == m_BlendTarget) {
    m_State &= ~kBlending;
    if (m_BlendDuration == 0) m_State |= kApplyColours | kApplyVisibility | kApplyLayout;
    return;
  }
  if (m_BlendDuration == 0) {
    m_Blend = m_BlendTarget;
  } else {
    const float step = static_cast<float>(elapsed) / static_cast<float>(m_BlendDuration);
    // The duration is for the whole way from 0 to 1: with 400 ms, 100 ms move the blend by 0.25,
    // and turning back from there takes 100 ms. The clamp lands exactly on the target, which the
    // equality tests depend on.
    m_Blend = m_BlendTarget > m_Blend ? std::fmin(m_Blend + step, m_BlendTarget) : std::fmax(m_Blend - step, m_BlendTarget);
  }
  if (m_Blend == m_BlendTarget) m_State &= ~kBlending;
  m_State |= kApplyColours | kApplyVisibility | kApplyLayout;
}

void Q7_DrawCard::RunShake() {
  if (!m_ShakeStarted) {
    m_ShakeStart = ZelGetTimeMs();
    m_ShakeStarted = true;
  }
  const uint32_t e = ZelGetTimeMs() - m_ShakeStart;
  float angle = 0.0f;
  // With a period of 500 the face shakes for 500 ms, rests until 900 and then starts again.
  // Repeats of 0 end after one run, 2 make three runs, and a negative number goes on until the
  // face is cleared.
  if (e > m_ShakePeriod) {
    if (m_ShakeRepeats == 0) {
      m_State &= ~kShaking;
    } else if (static_cast<float>(e) > 1.8f * static_cast<float>(m_ShakePeriod)) {
      if (m_ShakeRepeats > 0) --m_ShakeRepeats;
      m_ShakeStarted = false;
    }
  } else {
    // Within each 40 ms the angle climbs from 0 to 20 and then runs from -1 to -19, so 10 ms give
    // 10 and 30 ms give -10. The anchor gets the sine of that many degrees, at most about 0.34.
    const uint32_t k = e % 40;
    angle = k <= 20 ? static_cast<float>(k) : 20.0f - static_cast<float>(k);
  }
  if (m_Anchor) m_Anchor->SetOrientation(XVector3{0, 0, std::sin(angle * kDegreesToRadians)}, false);
}

void Q7_DrawCard::RunSparkle() {
  XMeshInstance* stars = m_Stars.Get();
  const PlayingCardInfo* info = GetPlayingCardInfo(m_Card);
  // The bit stays set, so the sparkle starts once a later build supplies the stars and a card.
  if (!stars || !info) return;
  if (!m_SparkleStarted) {
    const char* clip = info->rarity == kCardSilver ? "Silver" : info->rarity == kCardGold ? "Gold" : "Bronze";
    stars->SetVisibility(true);
    m_SparkleStarted = true;
    if (stars->PlayAnim(clip, &m_SparkleHandle, false, false, kSparklePlayRate) < 0) {
      // No such clip: nothing to show.
      stars->SetVisibility(false);
      m_State &= ~kSparkling;
    }
    // Whether the clip still plays is first asked at the next Update; when it has ended, the stars
    // are hidden again.
    return;
  }
  if (!stars->IsAnimPlaying(m_SparkleHandle)) {
    stars->SetVisibility(false);
    m_State &= ~kSparkling;
  }
}

void Q7_DrawCard::RunEntryClip() {
  XMeshInstance* locator = m_Locator.Get();
  if (!locator) return;
  // Each bit is cleared only when the clip is found, so a request made before there is a locator
  // waits for it. The time is set to 0 before playing, because an earlier snap may have left the
  // clip at its end.
  if (HasState(kPlayEntry)) {
    const int32_t clip = locator->FindOptionalAnim(kEntryClip);
    if (clip >= 0) {
      locator->SetAnimTime(static_cast<uint32_t>(clip), 0.0f, 1.0f);
      locator->PlayAnimByIndex(static_cast<uint32_t>(clip), nullptr, false, false, kEntryPlayRate);
      m_State &= ~kPlayEntry;
    }
  }
  if (HasState(kSnapEntry)) {
    const int32_t clip = locator->FindOptionalAnim(kEntryClip);
    if (clip >= 0) {
      locator->SetAnimTime(static_cast<uint32_t>(clip), locator->GetAnimLength(static_cast<uint32_t>(clip)), 1.0f);
      m_State &= ~kSnapEntry;
    }
  }
}
