#include "VunksVUD/Ui/PopUp.h"

#include <array>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XLog.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(PopUp, "PopUp", CLSID_PopUp, &g_VunksVUDUnit, 0);
XEntityClass PopUp::s_Class(&s_PopUp_Record, BaseEntity::StaticClass(), &ZelFactory<PopUp>);

namespace {

// How many live messages hold each layer pair. A pair is free at 0; a message takes the lowest
// free one, and when all are taken it shares the top pair rather than draw past the scene bins.
std::array<uint32_t, PopUp::kLayerPairs> g_LayerPairUsers{};

int32_t TakeLayerPair() {
  for (uint32_t k = 0; k < PopUp::kLayerPairs; ++k)
    if (g_LayerPairUsers[k] == 0) {
      g_LayerPairUsers[k] = 1;
      return static_cast<int32_t>(k);
    }
  const uint32_t top = PopUp::kLayerPairs - 1;
  ++g_LayerPairUsers[top];
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "PopUp: more than %u messages live: this one shares layers %d/%d\n",
              PopUp::kLayerPairs, PopUp::kFirstLayer + 2 * static_cast<int32_t>(top),
              PopUp::kFirstLayer + 2 * static_cast<int32_t>(top) + 1);
  return static_cast<int32_t>(top);
}

constexpr float kDotHalfWidth = 7.0f, kDotHalfHeight = 6.3f;
constexpr float kDotsHeight = 24.0f;
constexpr float kDotsGap = 8.0f;
constexpr float kTitleGap = 10.0f;
constexpr float kBoxExtraHeight = 20.0f;

}  // namespace

uint32_t PopUp::GetLayerPairUsers(uint32_t k) { return k < kLayerPairs ? g_LayerPairUsers[k] : 0; }

PopUp::PopUp() = default;

// The dots, the text block's lines, the text and last the box go, in that order.
PopUp::~PopUp() {
  ReleaseLayer();
  if (m_Dots)
    if (IXResourceInstance* parent = m_Dots->GetParent()) parent->DetachChild(m_Dots.Get());
  m_Dots.Reset();
}

ZelPtr<PopUp> PopUp::Create(const XVector3& position, const char* text, TaskObject* parent, uint8_t entityFlag,
                            bool dots, float textSize, float bottomReserve, float topReserve, float areaHeight) {
  ZelPtr<PopUp> popUp = CreateByClassId<PopUp>(CLSID_PopUp);
  if (!popUp) return {};
  // A message of this machine's screens, which stays out of the game's snapshots: one shown on
  // one machine of a network game alone would otherwise give the trees of the machines
  // different sizes, and a transfer of the game's state between them would be refused.
  popUp->SetSnapshotMask(0);
  popUp->m_Position = position;
  popUp->m_Text = text ? text : "";
  popUp->m_EntityFlag = entityFlag;
  popUp->m_WithDots = dots;
  popUp->m_TextSize = textSize;
  popUp->m_BottomReserve = bottomReserve;
  popUp->m_TopReserve = topReserve;
  popUp->m_AreaHeight = areaHeight;
  popUp->Initialize();
  popUp->PostInitialize();
  if (TaskMan* tasks = TaskMan::GetInstance(); tasks && parent) {
    tasks->AddChild(parent, popUp.Get());
    tasks->SetTreeChanged();
  }
  return popUp;
}

IXResourceInstance* PopUp::GetBoxNode() const { return m_Box ? m_Box->GetNode() : nullptr; }

void PopUp::ReleaseLayer() {
  if (m_LayerPair < 0) return;
  uint32_t& users = g_LayerPairUsers[static_cast<uint32_t>(m_LayerPair)];
  if (users) --users;
  m_LayerPair = -1;
}

void PopUp::Initialize() {
  BaseEntity::Initialize();
  if (m_LayerPair < 0) m_LayerPair = TakeLayerPair();
  m_Layer = 2 * m_LayerPair;
  const uint8_t boxLayer = static_cast<uint8_t>(m_Layer + kFirstLayer);
  const uint8_t textLayer = static_cast<uint8_t>(m_Layer + kFirstLayer + 1);

  m_Box = MenuBox::Create(1);
  if (m_Box) {
    m_Box->SetSnapshotMask(0);  // a part of the message, which stays out of the game's snapshots
    m_Box->SetLayer(boxLayer);
    m_Box->SetPosition(0, 0, 0);
    m_Box->SetVisible(true);
    m_Box->Initialize();
    m_Box->PostInitialize();
    if (TaskMan* tasks = TaskMan::GetInstance()) {
      tasks->AddChild(this, m_Box.Get());
      tasks->SetTreeChanged();
    }
  }
  m_TextBlock.Setup(0, 0, textLayer, true, true, XColor4ub{255, 255, 255, 255}, m_TextSize, 0,
                    m_AreaHeight - m_TopReserve - m_BottomReserve, XColor4ub{0, 0, 0, 255}, false, 0, true);
  m_TextBlock.SetScroller(GetBoxNode(), nullptr);

  if (m_WithDots) {
    IXResourceInstance* made = nullptr;
    if (GrmCreateInstance("feSlider", &made, textLayer, 0) >= 0 && made) {
      if (made->GetType() == kResourceTypeSpriteSet) m_Dots = static_cast<XSpriteSetInstance*>(made);
      made->Release();
    }
    if (!m_Dots) {
      ZelLogText(kZelLogUnit, kZelLogWarning, "PopUp: no \"feSlider\" sprite set: the busy dots are not shown\n");
    } else {
      if (IXResourceInstance* node = GetBoxNode()) node->AttachChild(m_Dots.Get());
      XSpriteSetInstance* dots = m_Dots.Get();
      dots->SetNumSprites(kDots);
      dots->SetNumFrames(1);
      dots->EditFrameCoords()[0] = {0.0f, 0.15625f};
      dots->EditFrameSizes()[0] = {0.4375f, 0.84375f};
      for (uint32_t k = 0; k < kDots; ++k) {
        dots->EditEnables()[k] = 1;
        dots->EditFrameNumbers()[k] = 0;
        dots->EditRotations()[k] = 0;
        dots->EditSizes()[k] = {kDotHalfWidth, kDotHalfHeight};
        dots->EditPositions()[k] = {(static_cast<float>(k) - 3.5f) * kDotSpacing, 0, 0};
      }
    }
  }
  Layout();
  PlaceBox();
  m_LayoutChanged = false;
}

void PopUp::CleanUp() {
  ReleaseLayer();
  // The box's node hangs under the owner's node: it leaves the scene with the message.
  if (IXResourceInstance* node = GetBoxNode())
    if (IXResourceInstance* parent = node->GetParent()) parent->DetachChild(node);
  BaseEntity::CleanUp();
}

void PopUp::PlaceBox() {
  if (!m_Box) return;
  m_Box->SetPosition(m_Position.x, m_Position.y, m_Position.z);
  m_Box->SetSize(m_BoxWidth, m_BoxHeight + kBoxExtraHeight);
}

void PopUp::SetTextSize(float size) {
  if (size == m_TextSize) return;
  m_TextSize = size;
  m_LayoutChanged = true;
  m_TextBlock.SetLineHeight(size, false);
}

float PopUp::SetMinWidth(float width) {
  if (width != m_MinWidth) {
    m_MinWidth = width;
    m_LayoutChanged = true;
  }
  return width;
}

void PopUp::SetBottomReserve(float height) {
  if (height == m_BottomReserve) return;
  m_BottomReserve = height;
  m_LayoutChanged = true;
}

void PopUp::Layout() {
  // No time yet: the next update starts the block's clock at the graphic time.
  m_TextBlock.SetText(m_Text.c_str(), 0, true, kWrapWidth - m_TextSize);
  m_TextWidth = m_TextBlock.GetWidestLine();
  if (m_TextWidth < m_MinWidth) m_TextWidth = m_MinWidth;
  m_BoxWidth = 2 * kBorder + m_TextWidth + m_TextSize;
  const float lines = static_cast<float>(m_TextBlock.GetShownLines()) * m_TextBlock.GetPitch();
  m_BoxHeight = 2 * kBorder + lines + 0.6f * m_TextSize + m_BottomReserve + m_TopReserve;
  if (m_WithDots) m_BoxHeight += kDotsHeight;
  PlaceText();
}

void PopUp::PlaceText() {
  const float x = kBorder + 14.0f / 2;
  float y = m_BoxHeight / 2 + 14.0f / 2 - m_TextSize - kBorder - m_TopReserve;
  if (m_TopReserve != 0) y -= kTitleGap;
  m_TextBlock.SetPosition(x, y);
  if (m_Dots) {
    const float lines = static_cast<float>(m_TextBlock.GetShownLines()) * m_TextBlock.GetPitch();
    m_Dots->SetPosition({x - (14.0f / 2 + kBorder), y - (lines + kDotsGap), 0}, false);
  }
}

uint32_t PopUp::GraphicUpdate(uint32_t timeMs) {
  UpdateVisibility(timeMs);
  if (m_LayoutChanged) {
    m_LayoutChanged = false;
    Layout();
    PlaceBox();
    PlaceText();
  } else {
    m_TextBlock.Update(timeMs, false);
  }
  return 0;
}

void PopUp::UpdateVisibility(uint32_t timeMs) {
  m_TextBlock.SetVisible(m_Visible);
  // The box follows the switch too: a hidden message leaves no empty box behind.
  if (m_Box) m_Box->SetVisible(m_Visible);
  if (!m_Dots) return;
  m_Dots->SetVisibility(m_Visible);
  // A bright crest runs along the row, one dot 64 ms after the other, every 1024 ms.
  XColor4ub* colours = m_Dots->EditColors();
  for (uint32_t k = 0; k < kDots; ++k) {
    const uint32_t p = (timeMs / 2 - 32 * k) % 512;
    const uint32_t t = p <= 255 ? p : 511 - p;
    colours[k] = {255, 255, 255, static_cast<uint8_t>(t < 32 ? 32 : t)};
  }
}
