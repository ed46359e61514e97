// A front-end screen: the window tree a screen-stack entry shows. The front-end manager
// creates it by class id, makes it its only child task and destroys it when another screen
// is shown; the screen makes itself the current screen when it has initialised.
// Stand-in for the rest: whether the screen was closed, the hook through which a pop-up lands
// on it, and the panels (up to ten slots) and controls added to it, recorded with their edges,
// shown, hidden, changed and pressed as a test asks.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XBase/ZelGuid.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class BaseScreenControlStruct;

// The edges a panel or control lies between, by name.
struct EdgeNames {
  std::string top, bottom, left, right;
};

// A panel description: its name, edges and the callback run when the front end closes it.
struct RecordedPanelStruct {
  std::string name;
  EdgeNames edges;
  std::function<void()> onClosed;
};

// A control description: its name, kind, font, text or graphic, edges, flags and the callback
// a button runs.
struct RecordedControlStruct {
  enum Kind : uint32_t { kStaticText, kButton, kStaticGraphic };
  std::string name;
  Kind kind = kStaticText;
  std::string font;
  std::string textKey;
  std::vector<uint32_t> frameIds;
  EdgeNames edges;
  uint32_t flags = 0;  // window flags: 4 disabled
  std::function<void()> onPress;
};

class BaseScreen : public BaseEntity {
  ZEL_DECLARE_CLASS(BaseScreen, XEntityClass)

 public:
  static constexpr uint32_t kMaxPanels = 10;
  static constexpr uint32_t kNoPanelSlot = 99999;
  static constexpr uint32_t kFlagDisabled = 4;

  struct Panel {
    RecordedPanelStruct desc;
    bool used = false;
    bool shown = false;
  };
  struct Control {
    uint32_t panel;
    RecordedControlStruct desc;
  };

  // Screens are front end, not game state: never in snapshots.
  BaseScreen();
  ~BaseScreen() override;

  // Makes this the front-end manager's current screen.
  void PostInitialize() override;
  // Clears the current screen when it is this one.
  void CleanUp() override;
  // The pointer handling comes with the screen's windows: nothing yet.
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;

  // The generic push of screen class T: an entry named name that creates a T from clsid,
  // shown at once when showNow (defined with FrontendMan).
  template <class T>
  static void ScreenStackPushT(const _ZELGUID& clsid, const char* name, bool showNow);

  // The control factory: the control of the record's type code made by class id, set up from
  // the record, added under the record's effective parent and told its screen. Null for a
  // code that makes nothing and for a class not built yet.
  static ZelPtr<BaseWindow> CreateControl(BaseScreenControlStruct& desc, BaseScreen* screen);
  // Whether a page swipe is under way.
  bool IsPageSwiping() const { return m_PageSwiping; }

  // Whether this screen is of class cls or of a class derived from it (the class chain).
  bool IsOfClass(ZelClass* cls);

  // Removes the back handler, pops the stack and destroys the screen without showing another.
  void CloseScreen() { m_Closed = 1; }
  bool IsClosed() const { return m_Closed != 0; }

  // A pop-up panel of the front end is shown on this screen; tag names it on the screen.
  virtual void OnPopUp(const char* tag) { (void)tag; }

  // The panel's slot, kNoPanelSlot when all ten are taken.
  uint32_t AddPanelToScreen(const RecordedPanelStruct& panel) {
    for (uint32_t i = 0; i < kMaxPanels; ++i)
      if (!m_Panels[i].used) {
        m_Panels[i] = Panel{panel, true, false};
        return i;
      }
    return kNoPanelSlot;
  }
  void AddControl(uint32_t panel, const RecordedControlStruct& control) { m_Controls.push_back({panel, control}); }
  void ShowPanel(uint32_t slot) {
    if (slot < kMaxPanels) m_Panels[slot].shown = true;
  }
  // Hiding frees the slot.
  void HidePanel(uint32_t slot) {
    if (slot < kMaxPanels) m_Panels[slot] = Panel();
  }
  // The front end closes the panel itself (its screen going away): its callback runs.
  void ClosePanel(uint32_t slot) {
    if (slot >= kMaxPanels || !m_Panels[slot].used) return;
    std::function<void()> closed = m_Panels[slot].desc.onClosed;
    m_Panels[slot] = Panel();
    if (closed) closed();
  }
  // The panel's controls go.
  void ReleaseControls(uint32_t panel) {
    std::erase_if(m_Controls, [panel](const Control& c) { return c.panel == panel; });
  }
  const Panel* GetPanel(uint32_t slot) const {
    return slot < kMaxPanels && m_Panels[slot].used ? &m_Panels[slot] : nullptr;
  }
  // A control of a panel by name, null when there is none.
  RecordedControlStruct* FindControl(uint32_t panel, const std::string& name) {
    for (Control& c : m_Controls)
      if (c.panel == panel && c.desc.name == name) return &c.desc;
    return nullptr;
  }
  size_t GetControlCount() const { return m_Controls.size(); }
  // Presses a button: its callback runs unless it is disabled; false when nothing ran.
  bool PressControl(uint32_t panel, const std::string& name) {
    RecordedControlStruct* control = FindControl(panel, name);
    if (!control || (control->flags & kFlagDisabled) || !control->onPress) return false;
    std::function<void()> press = control->onPress;
    press();
    return true;
  }

 private:
  unsigned char m_Closed = 0;
  bool m_PageSwiping = false;
  Panel m_Panels[kMaxPanels];
  std::vector<Control> m_Controls;
};
