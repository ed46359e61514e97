/*
 * Keeps the focus of a screen as a window name and moves it when a key flag is taken. The owner
 * registers root windows and links, names a first selection, and then calls Update regularly,
 * which does its work in a fixed order: retry a pending selection, handle a change of the active
 * state, then directions, then select. SetSelected and Update share the selected name, the pending
 * list and the active and highlight flags. Since windows are found again by name each time, one
 * that is missing is simply skipped.
 */
#include "VunksVUD/Ui/ControlNavigationMap.h"

#include <algorithm>
#include <cstdarg>
#include <string>

#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace {
bool Empty(const char* text) { return !text || !*text; }
bool TakeKey(uint32_t key) { return OSXKeyboard::TakeFrontEndKey(key, true); }
}  // namespace

void ControlNavigationMap::AddWindow(BaseWindow* window) {
  if (window && std::find(m_Roots.begin(), m_Roots.end(), window) == m_Roots.end()) m_Roots.push_back(window);
}

void ControlNavigationMap::Clear() {
  m_Entries.clear();
  m_Roots.clear();
}

BaseWindow* ControlNavigationMap::FindWindow(const char* name) const {
  if (Empty(name)) return nullptr;
  // Roots are searched in the order they were added, so if two trees hold the same name the
  // earlier root wins.
  for (BaseWindow* root : m_Roots)
    if (root)
      if (BaseWindow* found = root->FindChild(name)) return found;
  return nullptr;
}

void ControlNavigationMap::Focus(const XString& name, bool focused) const {
  if (BaseWindow* window = FindWindow(name.c_str())) window->SetFocused(focused);
}

int32_t ControlNavigationMap::FindEntry(const char* name) const {
  if (Empty(name)) return -1;
  for (size_t i = 0; i < m_Entries.size(); ++i)
    if (m_Entries[i].name == name) return static_cast<int32_t>(i);
  return -1;
}

// Finds the entry or appends an empty one, so the setters may come in any order. Appending can
// move the whole vector: a pointer from GetEntry must not be kept across this call.
int32_t ControlNavigationMap::AddEntry(const char* name) {
  if (Empty(name)) return -1;
  const int32_t found = FindEntry(name);
  if (found >= 0) return found;
  m_Entries.emplace_back();
  m_Entries.back().name = name;
  return static_cast<int32_t>(m_Entries.size() - 1);
}

void ControlNavigationMap::SetLinks(const char* name, const char* letters, ...) {
  if (Empty(name) || Empty(letters)) return;
  structControlNavigation& entry = m_Entries[static_cast<size_t>(AddEntry(name))];
  va_list names;
  va_start(names, letters);
  for (const char* c = letters; *c; ++c) {
    std::vector<XString>* list = *c == 'U' ? &entry.up : *c == 'D' ? &entry.down : *c == 'L' ? &entry.left
                                 : *c == 'R' ? &entry.right : nullptr;
    // Skipped before va_arg, so an unknown letter uses up no name: "UXD" with two names sets one
    // up and one down link.
    if (!list) continue;
    const char* neighbour = va_arg(names, const char*);
    list->emplace_back(neighbour ? neighbour : "");
  }
  va_end(names);
}

void ControlNavigationMap::SetShortcutButton(const char* name, int32_t button) {
  if (Empty(name)) return;
  m_Entries[static_cast<size_t>(AddEntry(name))].shortcutButton = button;
}

void ControlNavigationMap::SetEntryOption(const char* name, int32_t value) {
  if (Empty(name)) return;
  m_Entries[static_cast<size_t>(AddEntry(name))].option = value;
}

void ControlNavigationMap::SetSelected(const char* text) {
  if (!text) text = "";
  if (m_Selected == text) return;
  if (m_Active && !m_Selected.IsEmpty()) Focus(m_Selected, false);
  m_Selected = "";
  if (!*text) {
    // With the map inactive, the next Update(true) counts as a fresh start and drops stored keys.
    m_Active = false;
    return;
  }
  const std::string list(text);
  size_t start = 0;
  while (start <= list.size()) {
    // Without a further comma, find gives npos and min turns it into the list's length. For "A,,B"
    // the parts are "A", an empty one that is skipped, and "B"; start then becomes 5, past the
    // size of 4, and the loop ends.
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string part = list.substr(start, comma - start);
    start = comma + 1;
    if (part.empty()) continue;
    BaseWindow* window = FindWindow(part.c_str());
    if (!window || !window->CanTakeFocus()) continue;
    m_Selected = part.c_str();
    m_Pending = "";
    // On an inactive map only the name is stored; Update gives the window its focus when the map
    // becomes active.
    if (m_Active && m_HighlightVisible) window->SetFocused(true);
    return;
  }
  // Copied first: text may be the pending list itself.
  const XString pending(text);
  m_Pending = pending;
}

bool ControlNavigationMap::Update(bool active) {
  if (!m_Pending.IsEmpty()) {
    const XString pending = m_Pending;
    SetSelected(pending.c_str());
  }
  if (active != m_Active) {
    m_Active = active;
    if (!active) {
      if (!m_Selected.IsEmpty()) Focus(m_Selected, false);
      return false;
    }
    // Keys pressed while the map was not live are dropped.
    OSXKeyboard::ClearFrontEndKeys();
    if (!m_Selected.IsEmpty() && m_HighlightVisible) Focus(m_Selected, true);
    return false;
  }
  if (!m_Active) return false;
  if (m_Suspended) {
    // Dropped rather than left for later: they would move the focus once the wait is over.
    OSXKeyboard::ClearFrontEndKeys();
    return false;
  }
  if (m_Selected.IsEmpty()) return false;
  int32_t direction = -1;
  // At most one direction is taken per update, up before down, left and right. Key and Direction
  // number left and right differently (kKeyLeft is 3, kLeft is 2), so one cannot be cast to the
  // other.
  if (TakeKey(kKeyUp))
    direction = kUp;
  else if (TakeKey(kKeyDown))
    direction = kDown;
  else if (TakeKey(kKeyLeft))
    direction = kLeft;
  else if (TakeKey(kKeyRight))
    direction = kRight;
  if (direction >= 0) {
    // While the highlight is hidden, the first key only brings it back, so the user sees where the
    // focus is before it moves.
    if (!m_HighlightVisible) {
      m_HighlightVisible = true;
      Focus(m_Selected, true);
      return true;
    }
    BaseWindow* selected = FindWindow(m_Selected.c_str());
    // A window that returns false has used the direction itself, so the links are not followed.
    if (selected && !selected->OnNavigate(direction)) return true;
    const int32_t index = FindEntry(m_Selected.c_str());
    if (index >= 0) {
      const structControlNavigation& entry = m_Entries[static_cast<size_t>(index)];
      const std::vector<XString>& links = direction == kUp     ? entry.up
                                          : direction == kDown ? entry.down
                                          : direction == kLeft ? entry.left
                                                               : entry.right;
      // The first link whose window can take the focus wins. The old window loses its focus only
      // once such a link is found; with none, the focus stays and select is still checked below.
      for (const XString& name : links) {
        if (name.IsEmpty()) continue;
        BaseWindow* next = FindWindow(name.c_str());
        if (!next || !next->CanTakeFocus()) continue;
        if (selected) selected->SetFocused(false);
        m_Selected = name;
        if (m_HighlightVisible) next->SetFocused(true);
        return true;
      }
    }
  }
  if (!TakeKey(kKeySelect)) return false;
  if (!m_HighlightVisible) {
    m_HighlightVisible = true;
    Focus(m_Selected, true);
    return true;
  }
  Activate(m_Selected.c_str());
  return true;
}

void ControlNavigationMap::Activate(const char* name) const {
  BaseWindow* window = FindWindow(name);
  if (window && !window->HasFlag(BaseWindow::kFlagDisabled, true) && window->IsVisible()) window->Activate();
}

void ControlNavigationMap::SetHighlightVisible(bool on) {
  if (on == m_HighlightVisible) return;
  m_HighlightVisible = on;
  if (m_Active && !m_Selected.IsEmpty()) Focus(m_Selected, on);
}

bool ControlNavigationMap::IsNavigable(const char* name) const {
  BaseWindow* window = FindWindow(name);
  return window && window->CanTakeFocus() && FindEntry(name) >= 0;
}

void ControlNavigationMap::RefreshFocus() const {
  if (m_Selected.IsEmpty()) return;
  Focus(m_Selected, false);
  if (m_HighlightVisible) Focus(m_Selected, true);
}
