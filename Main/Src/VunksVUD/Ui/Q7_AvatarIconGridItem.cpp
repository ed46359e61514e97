/*
 * Shows an avatar in a grid cell as three stacked recyclable graphics, each sized as the cell
 * times its own scale. Setup has to store the record's graphics, codes and scales before
 * Initialize runs, because the layers are made from those stored values. Afterwards a change of
 * the cell's size lays the layers out at once, while a new graphic marks them for the next graphic
 * update. Code that touches a layer first checks its reference, so a layer that could not be made
 * is passed over.
 */
#include "VunksVUD/Ui/Q7_AvatarIconGridItem.h"

#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_AvatarIconGridItem, "Q7_AvatarIconGridItem", CLSID_Q7_AvatarIconGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_AvatarIconGridItem::s_Class(&s_Q7_AvatarIconGridItem_Record, BaseGridItem::StaticClass(),
                                            &ZelFactory<Q7_AvatarIconGridItem>);

Q7_AvatarIconGridItem::Q7_AvatarIconGridItem() = default;

// The layers are child windows and go with the tree; the references let go of them here.
Q7_AvatarIconGridItem::~Q7_AvatarIconGridItem() {
  for (ZelPtr<Q7_RecyclableStaticGraphic>& layer : m_Layers) layer.Reset();
}

ZelPtr<Q7_AvatarIconGridItem> Q7_AvatarIconGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_AvatarIconGridItem, kGrid_AvatarIcon, desc);
  return ZelPtr<Q7_AvatarIconGridItem>(Cast(cell.Get()));
}

void Q7_AvatarIconGridItem::Setup(const BaseGridStruct* desc) {
  // The cast gives null for a null record as well as for one of another type, so the single test
  // below covers both.
  const auto* d = dynamic_cast<const GridItemStruct_AvatarIcon*>(desc);
  if (!d) return;
  for (uint32_t i = 0; i < kLayers; ++i) {
    m_Graphics[i] = d->layerGraphics[i];
    m_Alignments[i] = d->layerAlignments[i];
    m_Scales[i] = d->layerScales[i];
  }
  BaseGridItem::Setup(desc);
}

void Q7_AvatarIconGridItem::Initialize() {
  BaseGridItem::Initialize();
  CreateLayers();
}

void Q7_AvatarIconGridItem::CreateLayers() {
  const XVector2f size = GetSize();
  for (uint32_t i = 0; i < kLayers; ++i) {
    // A layer that already exists is kept, so a repeated call fills only the gaps.
    if (m_Layers[i]) continue;
    char name[32];
    std::snprintf(name, sizeof name, "AvatarIcon%u", i);
    ScreenControlStruct_RecyclableGraphic desc;  // no image path: the frame list shows
    desc.name = name;
    desc.screenIndex = kScreenIndex_Root;
    desc.width = size.x * m_Scales[i];
    desc.height = size.y * m_Scales[i];
    // The bins rise with the index: 29, 30 and 31 for layers 0, 1 and 2.
    desc.sceneBin = static_cast<uint8_t>(kFirstLayer + i);
    // Points into the cell's own array, which lives as long as the cell does, and not at a local.
    desc.graphicIds = &m_Graphics[i];
    desc.graphicCount = 1;
    ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
    m_Layers[i] = ZelPtr<Q7_RecyclableStaticGraphic>(Q7_RecyclableStaticGraphic::Cast(made.Get()));
  }
  SizeLayers();
  PlaceLayers();
}

void Q7_AvatarIconGridItem::SizeLayers() {
  const XVector2f size = GetSize();
  for (uint32_t i = 0; i < kLayers; ++i)
    if (m_Layers[i]) m_Layers[i]->SetSize(size.x * m_Scales[i], size.y * m_Scales[i]);
}

void Q7_AvatarIconGridItem::PlaceLayers() {
  const float h = GetSize().y;
  for (uint32_t i = 0; i < kLayers; ++i) {
    XVector3 at{0, 0, 0};
    if (i == 0) {
      // Layer 0 centres itself on an edge measured with half the cell's height.
      switch (m_Alignments[0]) {
        // Only the height counts, even sideways: in a cell 200 wide and 100 high, code 8 gives x =
        // 50.
        case 1: at.y = h / 2; break;
        case 2: at.y = -h / 2; break;
        case 4: at.x = -h / 2; break;
        case 8: at.x = h / 2; break;
        default: break;
      }
    } else {
      // With a height of 100 and scales of 0.8 and 0.5, the square is 80 and the part 50, so a
      // part aligned to one side has its centre 40 - 25 = 15 from the middle.
      const float square = m_Scales[0] * h, side = m_Scales[i] * h;
      at = Q7_AvatarIcon::Align(m_Alignments[i], square, square, side, side);
    }
    if (m_Layers[i]) m_Layers[i]->SetPosition(at.x, at.y, at.z);
  }
}

void Q7_AvatarIconGridItem::SetLayerGraphic(int32_t graphicId, uint32_t layer) {
  if (graphicId == -1 || layer >= kLayers) return;
  m_Graphics[layer] = graphicId;
  if (m_Layers[layer]) {
    // The new list goes in before frame 0 is picked, so the index refers to the new list.
    m_Layers[layer]->SetFrameIds(&m_Graphics[layer], 1);
    m_Layers[layer]->SetFrame(0);
  }
  m_ChangeBits |= kLayersChanged;
}

uint32_t Q7_AvatarIconGridItem::GraphicUpdate(uint32_t timeMs) {
  if (m_ChangeBits & kLayersChanged) {
    SizeLayers();
    PlaceLayers();
    // Cleared once both steps are done, so later frames skip the layout until a layer changes
    // again.
    m_ChangeBits &= ~kLayersChanged;
  }
  return BaseGridItem::GraphicUpdate(timeMs);
}

void Q7_AvatarIconGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  const bool visible = IsVisible();
  for (ZelPtr<Q7_RecyclableStaticGraphic>& layer : m_Layers)
    if (layer) layer->SetShown(visible);
}

void Q7_AvatarIconGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  SizeLayers();
  PlaceLayers();
}

void Q7_AvatarIconGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  OnScaleChanged();
}
