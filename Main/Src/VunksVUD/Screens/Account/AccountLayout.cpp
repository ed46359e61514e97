#include "VunksVUD/Screens/Account/AccountLayout.h"

#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace AccountLayout {

void MakeEdges(const EdgeRow* rows, size_t count, std::vector<EdgeId>& held) {
  for (size_t i = 0; i < count; ++i) {
    const EdgeRow& row = rows[i];
    if (row.axis != kLength) {
      held.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(row.name, row.base, row.from, row.to, row.fraction,
                                                                   row.multiplier, row.axis));
      continue;
    }
    const int32_t live = ScreenEdgeManager::FindEdge(row.name);
    if (live >= 0) {
      held.emplace_back(live);
      continue;
    }
    EdgeRelativeOffset handle;
    held.push_back(handle.CreateLength(row.name, EdgeId(ScreenEdgeManager::FindEdge(row.from)),
                                       EdgeId(ScreenEdgeManager::FindEdge(row.to)), false, row.fraction,
                                       row.multiplier));
  }
}

int32_t AddConnectingBox(BaseScreen& screen, const EdgeRow* edges, uint32_t transitionMs) {
  BasePanelStruct record;
  record.name = kConnectingPanelName;
  record.SetSides(edges[0].name, edges[1].name, edges[2].name, edges[3].name, edges[0].name);
  record.transitionMs = transitionMs;
  record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = 0;
  record.fadeColour[3] = 230;
  record.boxStyle = 1;
  record.typeCode = kPanel_Base;
  return screen.AddPanelToScreen<BasePanel>(record);
}

int32_t AddConnectingPanel(BaseScreen& screen, const ConnectingLook& look) {
  const EdgeRow* edges = look.edges;
  const int32_t panel = AddConnectingBox(screen, edges, look.transitionMs);
  if (panel == kScreenIndex_None) return panel;

  ScreenControlStruct_IconTextButton text;
  text.name = look.textName;
  text.screenIndex = panel;
  text.SetEdges(edges[4].name, edges[5].name, edges[6].name, edges[7].name);
  text.text = kContactingKey;
  text.lookUp = 1;
  text.textSizeEdge = "SmallFont";
  text.colourSet = 2;  // the text buttons' colour set
  text.sceneBin = 28;
  text.iconGraphicId = kLoadingGraphic;
  text.iconPlacement = 3;
  text.boxStyle = 0;
  (void)screen.AddControl(&text);
  return panel;
}

}  // namespace AccountLayout
