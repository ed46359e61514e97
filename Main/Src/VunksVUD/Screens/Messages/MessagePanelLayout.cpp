/*
 * Builds the edges and controls that message panels share, with the edge names derived from a
 * caller's prefix. Names::Of supplies one lasting set of names per prefix. PanelEdges uses it to
 * make the panel's sides, and InnerEdges hangs the rows and columns on those sides by name.
 * AddText and AddButton then place controls between the named edges, so the edges and the controls
 * must be built with the same prefix.
 */
#include "VunksVUD/Screens/Messages/MessagePanelLayout.h"

#include <map>

#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace MessagePanelLayout {

using TeamEditor::Relative;

Names::Names(const char* prefix) {
  const std::string p(prefix);
  top = p + "PanelTop";
  bottom = p + "PanelBottom";
  left = p + "PanelLeft";
  right = p + "PanelRight";
  titleTop = p + "TitleTop";
  titleBottom = p + "TitleBottom";
  buttonsTop = p + "ButtonsTop";
  buttonsBottom = p + "ButtonsBottom";
  innerLeft = p + "InnerLeft";
  innerRight = p + "InnerRight";
  leftButtonLeft = p + "LeftButtonLeft";
  leftButtonRight = p + "LeftButtonRight";
  rightButtonLeft = p + "RightButtonLeft";
  rightButtonRight = p + "RightButtonRight";
}

// try_emplace builds a Names only for a prefix not met before, and later calls get the same
// object. A std::map never moves its nodes and nothing here alters the strings, so c_str()
// pointers taken from them stay good as more prefixes arrive.
const Names& Names::Of(const char* prefix) {
  static std::map<std::string, Names> names;
  return names.try_emplace(prefix, prefix).first->second;
}

std::vector<EdgeId> PanelEdges(BasePanelStruct& record, const char* prefix) {
  // A record that already names its sides is left untouched and no edge is made for it.
  if (record.HasSides()) return {};
  const Names& n = Names::Of(prefix);
  return TeamEditor::LeftSlidingPanel(record, n.top.c_str(), n.bottom.c_str(), n.left.c_str(), n.right.c_str());
}

void InnerEdges(const char* prefix, std::vector<EdgeId>& edges) {
  const Names& n = Names::Of(prefix);
  const uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
  const char *t = n.top.c_str(), *b = n.bottom.c_str(), *l = n.left.c_str(), *r = n.right.c_str();
  edges.push_back(Relative(n.titleTop.c_str(), t, "MarginHeight", nullptr, -1.0f, kV));
  // Negative vertical fractions go down: the title row is 0.2 of the panel's height, starting one
  // margin below the top.
  edges.push_back(Relative(n.titleBottom.c_str(), n.titleTop.c_str(), t, b, -0.2f, kV));
  // The buttons straddle the bottom side: half above it, half below.
  edges.push_back(Relative(n.buttonsTop.c_str(), b, t, b, 0.1f, kV));
  // With the top 0.1 above the panel's bottom and a row height of 0.2, this lands 0.1 below it.
  edges.push_back(Relative(n.buttonsBottom.c_str(), n.buttonsTop.c_str(), t, b, -0.2f, kV));
  edges.push_back(Relative(n.innerLeft.c_str(), l, "MarginHeight", nullptr, 1.0f, kH));
  edges.push_back(Relative(n.innerRight.c_str(), r, "MarginHeight", nullptr, -1.0f, kH));
  // Across the panel's width the buttons span 0.08 to 0.42 and 0.58 to 0.92, equal widths with a
  // gap of 0.16 between them.
  edges.push_back(Relative(n.leftButtonLeft.c_str(), l, l, r, 0.08f, kH));
  edges.push_back(Relative(n.leftButtonRight.c_str(), l, l, r, 0.42f, kH));
  edges.push_back(Relative(n.rightButtonLeft.c_str(), r, l, r, -0.42f, kH));
  edges.push_back(Relative(n.rightButtonRight.c_str(), r, l, r, -0.08f, kH));
}

ZelPtr<BaseWindow> AddText(BaseScreen& screen, int32_t panelIndex, const Names& n, const char* name, const char* top,
                           const char* bottom, const char* font, uint32_t fitMode) {
  ScreenControlStruct_StaticText text;
  text.name = name;
  text.screenIndex = panelIndex;
  text.topEdge = top;
  text.bottomEdge = bottom;
  text.leftEdge = n.innerLeft.c_str();
  text.rightEdge = n.innerRight.c_str();
  text.text = " ";
  text.lookUp = 0;
  text.textSizeEdge = font;
  text.fitMode = fitMode;
  // The fit mode also picks the look: mode 2 takes justification 1 and colour set 19, any other
  // mode 0 and 18.
  text.justification = fitMode == 2 ? 1u : 0u;
  text.colourSet = fitMode == 2 ? 19u : 18u;
  text.sceneBin = 28;
  return screen.AddControl(&text);
}

ZelPtr<BaseWindow> AddButton(BaseScreen& screen, int32_t panelIndex, const Names& n, const char* name,
                             const char* key, const char* left, const char* right, uint32_t boxStyle,
                             const ZelPtr<FrontEndCallback>& press) {
  ScreenControlStruct_StaticText button;
  button.name = name;
  button.screenIndex = panelIndex;
  button.topEdge = n.buttonsTop.c_str();
  button.bottomEdge = n.buttonsBottom.c_str();
  button.leftEdge = left;
  button.rightEdge = right;
  button.text = key;
  button.lookUp = 1;
  button.textSizeEdge = "SmallFont";
  button.boxStyle = boxStyle;
  button.sceneBin = 28;
  button.callback = press;
  return screen.AddControl(&button);
}

}  // namespace MessagePanelLayout
