// A window of every team's health that slides itself in and out on one named edge's multiplier
// (0 away, 1 in) and steps aside while a creature stands under it: once it has been fully in,
// it stays in only while showing is requested and no creature in play and drawn stands inside
// its test rectangle (centred on the window's x at a height fixed the first time it is in).
// The match's hand-over band shows the bars instead; this class is made by class id only.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "XBase/ZelPtr.h"

class MenuBox;

class Q7_TeamsHealthWindow : public BaseWindow {
  ZEL_DECLARE_CLASS(Q7_TeamsHealthWindow, XEntityClass)

 public:
  // The state word's bits.
  static constexpr uint32_t kNothingUnder = 0x1, kShowRequested = 0x2;
  static constexpr float kSlideRate = 0.099999994f;  // of the gap to the target, a tick
  static constexpr float kSnap = 0.01f;
  static constexpr uint8_t kBoxLayer = 20;
  static constexpr int32_t kBoxStyle = 1;
  // The edge whose position (with half the display's height) gives the test height.
  static constexpr const char* kTestEdge = "edge_TeamsHealth_BOTTOM";

  Q7_TeamsHealthWindow();
  ~Q7_TeamsHealthWindow() override;
  static Q7_TeamsHealthWindow* Cast(BaseWindow* window) { return dynamic_cast<Q7_TeamsHealthWindow*>(window); }

  void Initialize() override;
  // The slide stepped, then whether a creature stands under the window; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The box follows the window's place and size.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }

  // Slides in (target 1); Hide slides away (target 0).
  void Show() override;
  void Hide();
  // Sets or clears the request; true when it is requested and nothing stands under the window.
  bool SetShowRequested(bool requested);
  // The edge the window slides on, found by name (none when unknown): target 0, and the edge's
  // multiplier 0 at once. The previous edge is let go.
  void SetSlideEdge(const char* name);
  // Binds the window's top, bottom, left and right to the named edges.
  void SetEdges(const char* top, const char* bottom, const char* left, const char* right);

  uint32_t GetState() const { return m_State; }
  float GetTarget() const { return m_Target; }
  int32_t GetSlideEdge() const { return m_SlideEdge.Get(); }
  bool IsTestHeightKnown() const { return m_TestHeightKnown; }
  float GetTestHeight() const { return m_TestHeight; }
  MenuBox* GetBox() const { return m_Box.Get(); }

 private:
  // Whether a creature in play and drawn projects inside the rectangle of the window's size
  // centred at (window x, test height).
  bool IsAnyVunkUnder();

  ZelPtr<MenuBox> m_Box;
  uint32_t m_State = kNothingUnder;
  EdgeId m_SlideEdge;
  float m_Target = 0;
  bool m_TestHeightKnown = false;
  float m_TestHeight = 0;
};
