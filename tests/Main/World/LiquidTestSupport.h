// Support for the tests of the liquid surfaces, the bubbles, the background emitters and the
// backdrop: the resources they name for the themes "Island" (water) and "Lava", the
// "CustomDraw" resource with its two creators bound, and a draw action that records, in order,
// the shapes applied, the geometries drawn and the GL blending switched off.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Landscape/ThemeMan.h"
#include "XBase/ZelPtr.h"
#include "XSOGL/XglTable.h"

class IXDrawAction;
class XActionBase;
class XContainer;

namespace LiquidTest {

// The bitmaps, sprite sets and meshes (loaded once): "Island_WaterFront", "Island_WaterBack",
// "Island_WaterTop1", "Island_WaterMultiply", "Lava_LavaBase", "Lava_LavaGradientTop", the
// sprite sets "Island_Bubble" and "Spark", the backdrop mesh "Farm" (clips "Sway" 1 s,
// "Fidget", "Shake" and "Storm" 0.5 s; locators "Loc_Left" at (10, 20, 0) and "Loc_Sky" at
// (300, 200, -50)), the further meshes "Windmill" and "Birds" (the same clips) and the wind
// streaks "wind01" to "wind05" (one clip of 0.5 s).
void AddResources();

// Adds the lava theme "Lava" to the list.
void AddLavaTheme(ThemeMan& themes);

// The "CustomDraw" resource, loaded while this lives.
class CustomDrawResource {
 public:
  CustomDrawResource();
  ~CustomDrawResource();
};

// A draw action whose shape and strip handlers record "apply <name>" and "draw <name>" for
// the objects named ("plain" for any other, such as the node handler's reset shape), and whose GL table records "blend off" (the previous table comes back
// when it goes).
class RecordingDraw {
 public:
  RecordingDraw();
  ~RecordingDraw();
  void Name(XContainer* object, const std::string& name) { names()[object] = name; }
  XActionBase* Action() const;
  std::vector<std::string> Take();

  static std::map<XContainer*, std::string>& names();
  static std::vector<std::string>& log();

 private:
  ZelPtr<IXDrawAction> m_Action;
  const XglTable* m_Previous;
  XglTable m_Table;
};

}  // namespace LiquidTest
