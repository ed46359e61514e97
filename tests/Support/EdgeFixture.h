// The smallest world of layout edges: the game's screen-edge manager with its standard edges
// on a display of a chosen size, the display put back as it was afterwards.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/ZelPtr.h"
#include "XInput/DisplayMetrics.h"

namespace EdgeTest {

// Sets the display for the scope and puts the previous size back after.
class DisplayScope {
 public:
  DisplayScope(float w, float h) : m_Width(GetDisplayWidth()), m_Height(GetDisplayHeight()) { Set(w, h); }
  ~DisplayScope() {
    Set(m_Width, m_Height);
    ClearDisplaySizeChanged();
  }
  DisplayScope(const DisplayScope&) = delete;
  DisplayScope& operator=(const DisplayScope&) = delete;
  // A size of 0 keeps the scale it had, so the design size goes first: the scale is then 1,
  // as before any size was set.
  static void Set(float w, float h) {
    SetDisplayWidth(w == 0.0f ? 480.0f : w);
    if (w == 0.0f) SetDisplayWidth(0.0f);
    SetDisplayHeight(h == 0.0f ? 320.0f : h);
    if (h == 0.0f) SetDisplayHeight(0.0f);
  }

 private:
  float m_Width, m_Height;
};

// The game's manager on a display of w x h (0 x 0: none set yet) with a table of capacity
// slots, for as long as it lives.
class EdgeTable {
 public:
  explicit EdgeTable(float w = 480.0f, float h = 320.0f, uint32_t capacity = 800) : m_Display(w, h) {
    ClearDisplaySizeChanged();
    if (ZelIUnknown* obj = ScreenEdgeManageriPhone::StaticClass()->CreateInstance()) m_Manager = ZelPtr<ZelIUnknown>(obj);
    ScreenEdgeManager::InitEdgeTable(capacity);
  }
  ~EdgeTable() { m_Manager.Reset(); }
  EdgeTable(const EdgeTable&) = delete;
  EdgeTable& operator=(const EdgeTable&) = delete;
  // One frame of the manager: the update pass, the debug view and the handles' hooks.
  static void Frame(uint32_t time = 0) { ScreenEdgeManager::GetInstance()->GraphicUpdate(time); }

 private:
  DisplayScope m_Display;
  ZelPtr<ZelIUnknown> m_Manager;
};

class EdgeWorld : public ::testing::Test {
 protected:
  void Make(float w = 480.0f, float h = 320.0f, uint32_t capacity = 800) {
    m_Table.reset();
    m_Table = std::make_unique<EdgeTable>(w, h, capacity);
  }
  void SetUp() override { Make(); }
  void TearDown() override { m_Table.reset(); }
  static void Frame(uint32_t time = 0) { EdgeTable::Frame(time); }
  static int32_t Find(const char* name) { return ScreenEdgeManager::FindEdge(name); }
  static float Pos(const char* name) { return ScreenEdgeManager::GetEdgePosition(Find(name)); }
  static uint32_t Refs(int32_t id) { return ScreenEdgeManager::GetEdgeRefCount(id); }
  static bool Moved(const char* name) { return ScreenEdgeManager::HasEdgeMoved(Find(name)); }

  std::unique_ptr<EdgeTable> m_Table;
};

}  // namespace EdgeTest
