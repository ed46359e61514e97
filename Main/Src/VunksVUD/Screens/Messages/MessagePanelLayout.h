// The send-message panel's layout: a panel sliding in from the screen's left edge, its title row
// at the top, its body below, and two buttons straddling its bottom edge, on edges named after
// the panel's prefix. (The message viewer lays itself out on edges of its own.)
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "XBase/ZelPtr.h"

class BasePanelStruct;
class BaseScreen;
class BaseWindow;

namespace MessagePanelLayout {

struct Names {
  explicit Names(const char* prefix);
  // The names of a prefix, made once and kept (records and controls point at them).
  static const Names& Of(const char* prefix);
  std::string top, bottom, left, right;
  std::string titleTop, titleBottom, buttonsTop, buttonsBottom;
  std::string innerLeft, innerRight;
  std::string leftButtonLeft, leftButtonRight, rightButtonLeft, rightButtonRight;
};

// The panel's four sides (0.1 to 0.9 of the width, 0.2 to 0.8 of the height, its right side the
// slide edge, hidden at 0) written into the record unless it names its own.
std::vector<EdgeId> PanelEdges(BasePanelStruct& record, const char* prefix);
// The rows and the button columns inside the panel, added to edges.
void InnerEdges(const char* prefix, std::vector<EdgeId>& edges);
// A literal text between the inner left and right edges and the two given rows, parsed for
// colour markup (fit mode 1 one line fitted to the area, 2 wrapped lines): texts from outside
// are escaped before they are set.
ZelPtr<BaseWindow> AddText(BaseScreen& screen, int32_t panelIndex, const Names& n, const char* name, const char* top,
                           const char* bottom, const char* font, uint32_t fitMode);
// A text button (a looked-up key) on the button row between left and right.
ZelPtr<BaseWindow> AddButton(BaseScreen& screen, int32_t panelIndex, const Names& n, const char* name,
                             const char* key, const char* left, const char* right, uint32_t boxStyle,
                             const ZelPtr<FrontEndCallback>& press);

}  // namespace MessagePanelLayout
