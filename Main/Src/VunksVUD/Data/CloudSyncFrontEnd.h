// What the cloud sync asks of the front end: the current screen, pop-ups with one or two
// buttons, and a panel of controls laid out on named edges, whose texts, graphics and enabled
// state it changes. The front end stands above the data library and implements this; the
// game hands the sync the one that is running (none: there is no screen).
#pragma once
#include <cstdint>
#include <functional>

class ICloudSyncFrontEnd {
 public:
  using Action = std::function<void()>;
  static constexpr uint32_t kNoPanel = 99999;
  // Window flag 4: disabled (with its children).
  static constexpr uint32_t kFlagDisabled = 4;

  // A pop-up button: pressing it closes the pop-up, then runs the action (none: only closes).
  struct Button {
    const char* textKey;
    Action onPress;
  };
  // A named edge at base + fraction x distance(from, to) on the axis (1 vertical, 2
  // horizontal), made once.
  struct Edge {
    const char* name;
    const char* base;
    const char* from;
    const char* to;
    float fraction;
    uint32_t axis;
  };
  struct Bounds {
    const char* top;
    const char* bottom;
    const char* left;
    const char* right;
  };
  enum ControlKind : uint32_t { kStaticText, kButton, kStaticGraphic };
  struct Control {
    const char* name;
    ControlKind kind;
    const char* font;     // null for a graphic
    const char* textKey;  // null for a graphic
    uint32_t graphicId;   // a graphic's front-end graphic
    Bounds edges;
    bool disabled;
    Action onPress;  // a button's
  };

  virtual ~ICloudSyncFrontEnd() = default;
  // The screen shown now, as an identity to compare; null when there is none.
  virtual const void* GetCurrentScreen() = 0;
  // On the current screen: no title, the message, the first button and maybe a second, the
  // font (null: the default).
  virtual void PopUp(const char* messageKey, const Button& first, const Button* second, const char* font) = 0;
  virtual void CreateEdge(const Edge& edge) = 0;
  // A panel on the current screen between the edges; its slot, kNoPanel when none is free.
  // onClosed runs when the front end closes the panel itself.
  virtual uint32_t AddPanel(const char* name, const Bounds& edges, Action onClosed) = 0;
  // The operations below act on the current screen's panel in that slot.
  virtual void AddControl(uint32_t panel, const Control& control) = 0;
  virtual void ShowPanel(uint32_t panel) = 0;
  virtual void HidePanel(uint32_t panel) = 0;
  virtual void SetText(uint32_t panel, const char* control, const char* textKey) = 0;
  virtual void SetGraphic(uint32_t panel, const char* control, uint32_t graphicId) = 0;
  virtual void SetFlag(uint32_t panel, const char* control, uint32_t flag, bool on) = 0;
  virtual void ReleaseControls(uint32_t panel) = 0;
};
