// A window presenting one creature for a turn hand-over: its name and health in two name boxes
// in its team's colour, its 3-D figure with its class and the team's accessories on a square
// background box, the team's flag and, for a computer team, the computer character's picture in
// a small box beside it. Its layout hangs on the four edges "edge_VunkBox_TOP", "_BOTTOM",
// "_LEFT" and "_RIGHT" that its owner makes; the 3-D figure's top is the edge
// "VunkClassTopEdge", raised over the background box's top by a class's share of the box's
// height so that every class fills the box alike. The match's hand-over shows the front end's
// creature box instead; this class is made by class id only.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class Q7_Box;
class Q7_HotSeatTextBox;
class Q7_RecyclableStaticGraphic;
class Q7_StaticGraphic;
class Q7_VunkControl;
class TeamData;
class Vunk;

class Q7_HotSeatVunkBox : public BaseWindow {
  ZEL_DECLARE_CLASS(Q7_HotSeatVunkBox, XEntityClass)

 public:
  static constexpr const char* kClassTopEdge = "VunkClassTopEdge";
  static constexpr uint8_t kBoxLayer = 21, kFlagLayer = 22, kVunkLayer = 23;
  static constexpr int32_t kGraphicFirstComputer = 241;  // characters 1-5: graphics 241-245
  static constexpr uint32_t kComputerCharacters = 5;

  Q7_HotSeatVunkBox();
  ~Q7_HotSeatVunkBox() override;
  static Q7_HotSeatVunkBox* Cast(BaseWindow* window) { return dynamic_cast<Q7_HotSeatVunkBox*>(window); }

  // The edges, then the name and health boxes, the background box, the 3-D figure, the flag,
  // the controller box and its graphic.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The background box follows the window's size and place.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }

  // The creature's name, health and class, and its team's colour, accessories and controller.
  void SetVunk(const Vunk& vunk, const TeamData& team);
  void SetVunk(const char* name, int32_t health, uint32_t vunkClass, const TeamData& team);
  // The country's flag (one past the table: none, and the flag hidden).
  void SetFlag(uint32_t country);
  // The two boxes and the 3-D figure.
  void Show() override;
  void Hide();

  // How far the 3-D figure's top stands over the background box's top, as a share of the
  // window's height: 0.3 Soldier, 0.5 Scout, 0.25 Scientist, 0 Heavy (and any other class).
  static float ClassTopFraction(uint32_t vunkClass);

  Q7_Box* GetBackground() const { return m_Background.Get(); }
  Q7_VunkControl* GetVunkControl() const { return m_Vunk.Get(); }
  Q7_HotSeatTextBox* GetNameBox() const { return m_NameBox.Get(); }
  Q7_HotSeatTextBox* GetHealthBox() const { return m_HealthBox.Get(); }
  Q7_RecyclableStaticGraphic* GetFlag() const { return m_Flag.Get(); }
  Q7_Box* GetControllerBox() const { return m_ControllerBox.Get(); }
  Q7_StaticGraphic* GetControllerGraphic() const { return m_ControllerGraphic.Get(); }

 private:
  void MakeEdges();
  ZelPtr<Q7_HotSeatTextBox> MakeTextBox(const char* name, const char* top, const char* bottom);
  void SetTextBox(Q7_HotSeatTextBox* box, const char* text, int32_t colourSet);
  // Makes (or adopts the live) edge of the name from the named base, from and to edges.
  void MakeEdge(const char* name, const char* base, const char* from, const char* to, float fraction, uint32_t axis);

  ZelPtr<Q7_Box> m_Background;
  ZelPtr<Q7_VunkControl> m_Vunk;
  ZelPtr<Q7_HotSeatTextBox> m_NameBox, m_HealthBox;
  ZelPtr<Q7_RecyclableStaticGraphic> m_Flag;
  ZelPtr<Q7_Box> m_ControllerBox;
  ZelPtr<Q7_StaticGraphic> m_ControllerGraphic;
  std::vector<EdgeId> m_Edges;  // the window's own edges, held while it lives
  EdgeId m_ClassTop;
};
