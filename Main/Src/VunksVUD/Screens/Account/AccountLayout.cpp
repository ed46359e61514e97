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

int32_t AddConnectingPanel(BaseScreen& screen) {
  BasePanelStruct record;
  record.name = kConnectingPanelName;
  record.SetSides("Main_Connecting_Top2", "Main_Connecting_Bottom2", "Main_Connecting_Left2",
                  "Main_Connecting_Right2", "Main_Connecting_Top2");
  record.transitionMs = 0;
  record.boxStyle = 1;
  record.typeCode = kPanel_Base;
  const int32_t panel = screen.AddPanelToScreen<BasePanel>(record);
  if (panel == kScreenIndex_None) return panel;

  ScreenControlStruct_IconTextButton text;
  text.name = kConnectingTextName;
  text.screenIndex = panel;
  text.SetEdges("Main_Text_Top2", "Main_Text_Bottom2", "Main_Text_Left2", "Main_Text_Right2");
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
