// What the team editor's screens and panels share: named layout edges made or adopted by name,
// the saved team list read safely (an element may be null, and a null element is no team), the
// one back-stack entry a slide-in panel keeps while it is shown, and the owner's callbacks
// queued with the panel's name as sender.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BasePanel;
class BasePanelStruct;
class BaseScreen;
class BaseWindow;
class SaveGameData;
class TeamData;

namespace TeamEditor {

// Axis values of the edge table.
inline constexpr uint32_t kVertical = 1, kHorizontal = 2;
// The "no team" index (all bits set).
inline constexpr uint32_t kNoTeam = 0xFFFFFFFFu;

// The live edge of that name, or a new one at P(base) + fraction x multiplier x |P(from) - P(to)|
// (to null: P(from) alone). An unknown base or from gives none.
EdgeId Relative(const char* name, const char* base, const char* from, const char* to, float fraction,
                uint32_t axis, float multiplier = 1.0f);
// The live edge of that name, or a new one at P(base) + offset.
EdgeId FixedOffset(const char* name, const char* base, uint32_t axis, float offset);
// The live edge of that name, or a new length fraction x |P(from) - P(to)|.
EdgeId Length(const char* name, const char* from, const char* to, float fraction);
// |P(a) - P(b)| of two named edges (an unknown one at 0).
float Distance(const char* a, const char* b);
// A name made from a format ("%s%u", ...), at most 63 bytes.
XString Named(const char* format, const char* panel, uint32_t number = 0);

// The four edges of a panel that slides in from the screen's left edge onto 0.1 W to 0.9 W and
// 0.2 H to 0.8 H (its right edge the slide edge, hidden at multiplier 0), their names written into
// the record's sides and slide edge.
std::vector<EdgeId> LeftSlidingPanel(BasePanelStruct& record, const char* top, const char* bottom, const char* left,
                                     const char* right);
// The margin m (0.04 panel heights) and the width b of each of two buttons in a row with margins
// and a gap of m, as fractions of the width of the panel between those edges.
void ButtonRow(const char* top, const char* bottom, const char* left, const char* right, float& m, float& b);

// The save of the common game data, or null.
SaveGameData* Save();
// The entries of the saved team list (null ones included), 0 without a save.
uint32_t TeamSlots();
// The saved team at index i, null when out of range, null, or without a save.
TeamData* TeamAt(uint32_t i);
// The saved teams that are teams (null entries not counted).
uint32_t TeamCount();
// The index of the first saved team whose TeamName equals name byte for byte, kNoTeam when none.
uint32_t FindTeamByName(const char* name);

// Queues the callback, when set, with the window's name as sender and id -1.
void QueueFrom(const ZelPtr<FrontEndCallback>& callback, const BaseWindow* sender);

// The one back-stack entry of a panel: pushing replaces the one held before, removing lets
// it go; without a front-end manager the id stays -1.
class BackEntry {
 public:
  void Replace(const ZelPtr<FrontEndCallback>& handler);
  void Remove();
  int32_t Id() const { return m_Id; }

 private:
  int32_t m_Id = -1;
};

// A button of one front-end graphic (the array holds it and outlives the call) on four named
// edges of a panel's slot: the standard icon colours, aligned to the left, with the shadow the
// framework's back and close buttons have. Without an edge name given, the screen's bottom-left
// button guides, where the back arrow stands.
ZelPtr<BaseWindow> AddGraphicButton(BaseScreen& screen, const char* name, int32_t screenIndex, const int32_t* graphic,
                                    uint8_t layer, ZelPtr<FrontEndCallback> press, const char* top = nullptr,
                                    const char* bottom = nullptr, const char* left = nullptr,
                                    const char* right = nullptr);

// The end of a panel's confirming (positive) or cancelling action: the panel hidden on its
// screen, its back-stack entry let go and the cursor-select or the negative sound played.
void Conclude(BasePanel& panel, BackEntry& back, bool positive);

}  // namespace TeamEditor
