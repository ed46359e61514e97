// The face of one playing card, mixed into whatever shows a card (the card cells and windows of
// the card screens, the match's card HUD). A face is a small tree of resource instances: a
// "CardLocator" root (its clip "In" brings the card in), a "NULL" anchor at its node "Locator1"
// that every layer hangs from, a "CardStars" sparkle per rarity, and up to 11 layers (pictures,
// texts, bullet marks) named by the card's face-layout tokens in the card-face element table.
//
// Setters only store the change and mark it; Update applies the pending changes once a frame in a
// fixed order and runs the view blend, the shake, the sparkle and the entry clip. The owner gives
// Update its own current time (0: no time passes); the first update measures no time.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindow.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelResult.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"

// One row of the card-face element table: what a layout token draws.
struct CardFaceElement {
  const char* name;
  int32_t id;  // the row's index
  int32_t kind;
  float startX, startY, endX, endY;  // offsets in face widths and heights, view 0 and view 1
  float startScale, endScale;
  float startRotation, endRotation;
  int32_t sceneOffset;  // added to the face's scene bin
  uint8_t skip;         // recognised, but draws nothing and takes no layer
  int32_t graphicId;    // front-end graphic of the graphic kinds
  const char* text;     // literal of the text kinds, or null
  int32_t colourSet;    // colour set of the text kinds
};

inline constexpr int32_t kNumCardFaceElements = 69;
// The first card-picture row: row kFirstCardFaceRow - 1 + card shows card 1 to 46.
inline constexpr int32_t kFirstCardFaceRow = 23;

// The row of the exact, case-sensitive name; -1 for none, null or empty.
int32_t FindCardFaceElement(const char* name);
// The row itself, null outside 0..68.
const CardFaceElement* GetCardFaceElement(int32_t row);
// The graphic id, 0 for the text kinds 2-5 (and rows out of range).
int32_t GetCardFaceElementGraphic(int32_t row);
// The literal for kinds 2-5, null otherwise.
const char* GetCardFaceElementText(int32_t row);
// The row's colour set for kinds 2-5, 10 otherwise.
int32_t GetCardFaceElementColourSet(int32_t row);
bool IsCardFaceElementSkipped(int32_t row);

// What Q7_DrawCard::Setup takes.
struct DrawCardStruct {
  int32_t card = 0;  // 0-46
  int32_t ownedCount = 0;
  ZelPtr<BaseWindow> ownerWindow;          // the face hangs from its resource when there is no parent
  ZelPtr<IXResourceInstance> parent;       // where the face's root hangs
  const char* attach = nullptr;            // the parent's node to hang it at, or none
  float width = 10.0f, height = 10.0f;
  int32_t view = 0;  // 0 mini, 1 normal
  uint8_t sceneBin = 27;  // at least 20
  uint8_t visible = 1, enabled = 1, blocked = 0, used = 0;

  // What a card cell or window starts with before its record and its window fill it in: no
  // card, 1 x 1, view 1, scene bin 26.
  static DrawCardStruct ForControl() {
    DrawCardStruct d;
    d.card = -1;
    d.width = d.height = 1.0f;
    d.view = 1;
    d.sceneBin = 26;
    return d;
  }
};

class Q7_DrawCard {
 public:
  static constexpr const char* kLocatorResource = "CardLocator";
  static constexpr const char* kLocatorNode = "Locator1";
  static constexpr const char* kAnchorResource = "NULL";
  static constexpr const char* kStarsResource = "CardStars";
  static constexpr const char* kFontResource = "Font";
  static constexpr const char* kEntryClip = "In";
  static constexpr uint8_t kMinSceneBin = 20;
  static constexpr uint32_t kLayers = 11;
  static constexpr uint32_t kMaxTokenLength = 31;
  static constexpr uint32_t kMaxLayoutLength = 254;
  // Play-rate arguments of the entry clip and the sparkle.
  static constexpr float kEntryPlayRate = 3.0f;
  static constexpr float kSparklePlayRate = 1.0f;

  // State bits.
  static constexpr uint32_t kRebuild = 0x2, kApplyColours = 0x4, kApplyVisibility = 0x8, kApplySceneBins = 0x10,
                            kApplyLayout = 0x20, kShaking = 0x40, kBlocked = 0x80, kUsed = 0x100, kVisible = 0x200,
                            kEnabled = 0x400, kBlending = 0x800, kSparkling = 0x2000, kPlayEntry = 0x4000,
                            kSnapEntry = 0x8000, kPressed = 0x10000, kSelected = 0x20000;
  static constexpr uint32_t kPendingBits =
      kRebuild | kApplyColours | kApplyVisibility | kApplySceneBins | kApplyLayout;

  enum LayerType : int32_t { kLayerNone = -1, kLayerGraphic = 0, kLayerText = 1 };

  struct Layer {
    int32_t row = -1;
    int32_t kind = 0;
    ZelPtr<XSpriteSetInstance> sprites;
    ZelPtr<XTextInstance> text;
    XString content;  // the resource name or the text shown
    int32_t colourSet = 0;
    float startX = 0, startY = 0, endX = 0, endY = 0;
    float startScale = 0, endScale = 0;
    float startRotation = 0, endRotation = 0;
    int32_t sceneOffset = 0;
    uint8_t inUse = 0;
    int32_t type = kLayerNone;
    uint8_t visible = 0;
  };

  Q7_DrawCard() = default;
  virtual ~Q7_DrawCard();
  Q7_DrawCard(const Q7_DrawCard&) = delete;
  Q7_DrawCard& operator=(const Q7_DrawCard&) = delete;

  // Builds the face at once with colours, visibility and layout applied; 0x80000008 (the face
  // left empty) for no description, a card outside 0-46, a view above 1 or a bin below 20.
  ZelResult Setup(const DrawCardStruct* desc);
  // Applies the pending changes and runs the animations; now 0 lets no time pass.
  void Update(uint32_t now);
  // Every instance released, and the owner and parent let go.
  void CleanUp();

  // A card outside 0-46 (other than -1) counts as -1, no face, and is logged.
  void SetCard(int32_t card);
  void SetOwnedCount(int32_t count);
  void SetVisible(bool visible);
  void SetUsed(bool used);
  void SetEnabled(bool enabled);
  void SetPressed(bool pressed);
  void SetSelected(bool selected);
  void SetAlpha(uint8_t alpha);
  void SetSize(float width, float height);
  void SetPosition(float x, float y, float z);
  void SetSceneBin(uint8_t bin);
  // View 0 or 1 over duration milliseconds; other views are ignored.
  void SetView(int32_t view, uint32_t durationMs);
  // Repeats -1 shakes until the face is rebuilt or another shake starts.
  void StartShake(uint32_t periodMs, int32_t repeats);
  void PlayIntro();
  void SetBlocked(bool blocked);

  int32_t GetCard() const { return m_Card; }
  int32_t GetOwnedCount() const { return m_OwnedCount; }
  uint32_t GetStateBits() const { return m_State; }
  bool HasState(uint32_t bits) const { return (m_State & bits) != 0; }
  bool IsUsed() const { return HasState(kUsed); }
  bool IsFaceVisible() const { return HasState(kVisible); }
  bool IsFaceEnabled() const { return HasState(kEnabled); }
  bool IsBlocked() const { return HasState(kBlocked); }
  bool HasPendingChanges() const { return HasState(kPendingBits); }
  uint32_t GetShakePeriod() const { return m_ShakePeriod; }
  uint8_t GetAlpha() const { return m_Alpha; }
  float GetFaceWidth() const { return m_Width; }
  float GetFaceHeight() const { return m_Height; }
  XVector3 GetFacePosition() const { return {m_X, m_Y, m_Z}; }
  uint8_t GetSceneBin() const { return m_SceneBin; }
  float GetBlend() const { return m_Blend; }
  float GetBlendTarget() const { return m_BlendTarget; }
  int32_t GetView() const { return m_BlendTarget >= 1.0f ? 1 : 0; }
  const XString& GetAttach() const { return m_Attach; }
  const Layer& GetLayer(uint32_t slot) const { return m_Layers[slot < kLayers ? slot : 0]; }
  uint32_t CountLayersInUse() const;
  IXResourceInstance* GetLayerInstance(uint32_t slot) const;
  XMeshInstance* GetLocator() const { return m_Locator.Get(); }
  IXResourceInstance* GetAnchor() const { return m_Anchor.Get(); }
  XMeshInstance* GetStars() const { return m_Stars.Get(); }

 protected:
  // The face layout of a card: the card table's.
  virtual const char* GetFaceLayout(int32_t card) const;

 private:
  void BuildFace();
  void ClearFace();
  bool MakeGraphicLayer(Layer& layer, const CardFaceElement& row);
  bool MakeTextLayer(Layer& layer, const CardFaceElement& row);
  void ApplySceneBins();
  void ApplyColours();
  void ApplyVisibility();
  void ApplyLayout();
  void RunBlend(uint32_t elapsed);
  void RunShake();
  void RunSparkle();
  void RunEntryClip();
  void SetBit(uint32_t bit, bool on) { m_State = on ? m_State | bit : m_State & ~bit; }
  void ReleaseOwners();

  float m_Width = 10.0f, m_Height = 10.0f;
  float m_X = 0, m_Y = 0, m_Z = 0;
  ZelPtr<BaseWindow> m_Owner;
  ZelPtr<IXResourceInstance> m_Parent;
  XString m_Attach;
  ZelPtr<IXResourceInstance> m_Anchor;
  uint32_t m_State = kSnapEntry;
  float m_Blend = 1.0f, m_BlendTarget = 1.0f;
  uint32_t m_BlendDuration = 5000;
  uint32_t m_ShakePeriod = 500;
  uint32_t m_ShakeStart = 0;
  bool m_ShakeStarted = false;
  int32_t m_ShakeRepeats = 0;
  uint8_t m_SceneBin = 27;
  int32_t m_Card = -1;
  int32_t m_OwnedCount = 0;
  Layer m_Layers[kLayers];
  ZelPtr<XMeshInstance> m_Stars;
  int32_t m_SparkleHandle = -1;
  bool m_SparkleStarted = false;
  ZelPtr<XMeshInstance> m_Locator;
  uint8_t m_Alpha = 255;
  uint32_t m_LastUpdate = 0;
};
