#include "VunksVUD/Ui/Q7_StaticGraphic.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_StaticGraphic, "Q7_StaticGraphic", CLSID_Q7_StaticGraphic, &g_VunksVUDUnit, 0);
XEntityClass Q7_StaticGraphic::s_Class(&s_Q7_StaticGraphic_Record, BaseWindow::StaticClass(),
                                       &ZelFactory<Q7_StaticGraphic>);

void Q7_StaticGraphic::Setup(const BaseScreenControlStruct& desc) {
  BaseWindow::Setup(desc);
  m_SceneBin = ResolveSceneBin(desc.sceneBin);
  const auto* graphic = dynamic_cast<const ScreenControlStruct_StaticGraphic*>(&desc);
  if (!graphic) return;
  m_Frames.assign(graphic->graphicIds, graphic->graphicIds ? graphic->graphicIds + graphic->graphicCount : nullptr);
  m_Frame = 0;
  m_GraphicDirty = true;
  m_Alignment = graphic->alignment;
  m_AlignWithoutEdges = graphic->alignWithoutEdges != 0;
  m_Shown = graphic->shown != 0;
  if (graphic->callback) {
    if (m_ColourSet == 9) m_ColourSet = 10;
    const XVector2f size = GetSize();
    AddFingerPoints(kZoneMain, true, graphic->callback, 0, 0, size.x, size.y);
    SetCallback(graphic->callback);
  }
}

void Q7_StaticGraphic::SetFrame(uint32_t frame) {
  if (frame == m_Frame) return;
  m_Frame = frame < m_Frames.size() ? frame : 0;
  m_GraphicDirty = true;
}

void Q7_StaticGraphic::SetFrameIds(const int32_t* ids, uint32_t count) {
  if (!ids || count == 0) return;
  m_Frames.assign(ids, ids + count);
  if (m_Frame >= count) m_Frame = count - 1;
  m_GraphicDirty = true;
}

void Q7_StaticGraphic::SetAlignment(uint32_t code) {
  if (code == m_Alignment) return;
  m_Alignment = code;
  m_PlacementDirty = true;
}

uint32_t Q7_StaticGraphic::GraphicUpdate(uint32_t timeMs) {
  const uint32_t result = BaseWindow::GraphicUpdate(timeMs);
  m_GraphicDirty = false;  // nothing is drawn yet: the graphic is applied as it stands
  if (const FingerPoints* zone = GetFingerPoints(kZoneMain)) {
    const XVector2f& size = GetSize();
    if (zone->halfWidth * 2 != size.x || zone->halfHeight * 2 != size.y) {
      SetFingerPointsWidth(kZoneMain, size.x);
      SetFingerPointsHeight(kZoneMain, size.y);
    }
  }
  return result;
}
