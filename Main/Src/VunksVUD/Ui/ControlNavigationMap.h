// Keyboard and pad focus over a screen's or a panel's windows: entries by window name with an
// ordered list of neighbour names for each direction, the focused name and a selection still
// waiting for a usable window. Once per input update the owner hands it the five front-end key
// flags: a direction moves the focus along the links, select activates the focused window.
// Windows are looked up by name in the root trees every time, never held. The key flags are
// the platform keyboard's: reading one clears it, so the first live map of a frame takes it.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/XString.h"

class BaseWindow;

struct structControlNavigation {
  structControlNavigation() { Reset(); }
  // The links and the two values; the name stays.
  void Reset() {
    shortcutButton = -1;
    option = -1;
    for (std::vector<XString>* list : {&up, &down, &left, &right}) list->clear();
  }
  XString name;
  int32_t shortcutButton;  // a controller button; the screen's pointer pass reads it, not the map
  int32_t option;
  std::vector<XString> up, down, left, right;  // directions 0 up, 1 down, 2 left, 3 right
};

class ControlNavigationMap {
 public:
  enum Direction : int32_t { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };
  // The front-end key flags.
  enum Key : uint32_t { kKeyUp = 0, kKeyDown = 1, kKeyRight = 2, kKeyLeft = 3, kKeySelect = 4 };

  // A root whose tree is searched for names; null and repeats are ignored.
  void AddWindow(BaseWindow* window);
  // Entries and roots go; the selection and the pending list stay.
  void Clear();
  int32_t FindEntry(const char* name) const;
  int32_t AddEntry(const char* name);
  // Letters U, D, L and R each take the next name of the list for that direction; other
  // letters take none. SetLinks(name, letters, names...) with C texts.
  void SetLinks(const char* name, const char* letters, ...);
  void SetShortcutButton(const char* name, int32_t button);
  void SetEntryOption(const char* name, int32_t value);
  // Focuses the first usable name of a comma-separated list; none usable: retried at every
  // update. An empty text leaves no selection and the map inactive.
  void SetSelected(const char* text);
  // Whether a key was used. While suspended the five key flags are dropped unused: no focus
  // moves and nothing is activated.
  bool Update(bool active);
  // A screen waiting on something outside the front end (a system picker) stops its keys.
  void SetSuspended(bool suspended) { m_Suspended = suspended; }
  bool IsSuspended() const { return m_Suspended; }
  void SetHighlightVisible(bool on);
  bool IsNavigable(const char* name) const;
  void Activate(const char* name) const;
  void RefreshFocus() const;

  BaseWindow* FindWindow(const char* name) const;
  const XString& GetSelected() const { return m_Selected; }
  const XString& GetPending() const { return m_Pending; }
  bool IsActive() const { return m_Active; }
  bool IsHighlightVisible() const { return m_HighlightVisible; }
  const structControlNavigation* GetEntry(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < m_Entries.size() ? &m_Entries[static_cast<size_t>(index)] : nullptr;
  }
  uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_Entries.size()); }

 private:
  void Focus(const XString& name, bool focused) const;

  std::vector<structControlNavigation> m_Entries;
  XString m_Selected;
  XString m_Pending;
  bool m_Active = false;
  bool m_HighlightVisible = true;
  bool m_Suspended = false;
  std::vector<BaseWindow*> m_Roots;  // not owned
};
