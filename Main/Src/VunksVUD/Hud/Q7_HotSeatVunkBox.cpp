/*
 * Lays out a card for one creature from named screen edges and fills it from the creature and its
 * team. Initialize makes the edges first and then the controls that bind to them by name. SetVunk
 * writes the texts, dresses the figure and picks the controller picture, while SetFlag chooses the
 * flag on its own. The figure's top is not set by a number on the figure: SetVunk changes the
 * fraction of an edge, and the figure is bound to that edge. Parts that could not be made stay
 * null, and the setters pass over them.
 */
#include "VunksVUD/Hud/Q7_HotSeatVunkBox.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/Q7_HotSeatTextBox.h"
#include "VunksVUD/Hud/TeamHealth.h"
#include "VunksVUD/Ui/DeferredFlag.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/Vunks/Vunk.h"

ZEL_CLASS_RECORD(Q7_HotSeatVunkBox, "Q7_HotSeatVunkBox", CLSID_Q7_HotSeatVunkBox, &g_VunksVUDUnit, 0);
XEntityClass Q7_HotSeatVunkBox::s_Class(&s_Q7_HotSeatVunkBox_Record, BaseWindow::StaticClass(),
                                        &ZelFactory<Q7_HotSeatVunkBox>);

namespace {
using Edges = ScreenEdgeManager;
constexpr uint32_t kV = kEdgeAxis_Vertical;
constexpr uint32_t kH = kEdgeAxis_Horizontal;
constexpr const char* kTop = "edge_VunkBox_TOP";
constexpr const char* kBottom = "edge_VunkBox_BOTTOM";
constexpr const char* kLeft = "edge_VunkBox_LEFT";
constexpr const char* kRight = "edge_VunkBox_RIGHT";
constexpr uint32_t kJustifyCentre = 0;
// Named objects rather than literals, because a descriptor's graphicIds takes the address of the
// first id, with graphicCount giving the number of ids there.
const int32_t kGraphicBlankFlag = Q7_RecyclableStaticGraphic::kGraphicBlank;
const int32_t kGraphicNone = 0;

// The window's edges over the four Vunk box edges (the 3-D figure's top comes after the
// background box, whose top it stands on): name, base, from, to, fraction, axis.
struct EdgeRow {
  // The new edge starts from base; from and to give the span whose length the fraction multiplies.
  // All three are names, looked up when the row is made.
  const char *name, *base, *from, *to;
  float fraction;
  uint32_t axis;
};
// The order of the rows matters: MakeEdge looks up base, from and to by name, so a row can use the
// four Vunk box edges or a row above it, not one below. With fraction 0 an edge lies on its base,
// which is how the health box starts at the name box's bottom and the background at the health
// box's bottom. For a background 80 high, the left edge lies 40 from the centre line and the right
// edge 80 from the left one, so 40 on the other side.
constexpr EdgeRow kEdges[] = {
    {"edge_VunkName_TOP", kTop, kTop, kBottom, -0.049999997f, kV},
    {"edge_VunkName_BOTTOM", kTop, kTop, kBottom, -0.15f, kV},
    {"edge_VunkName_RIGHT", kRight, kLeft, kRight, 0.01f, kH},
    {"edge_VunkName_LEFT", kLeft, kLeft, kRight, -0.01f, kH},
    {"edge_VunkHealth_TOP", "edge_VunkName_BOTTOM", kTop, kBottom, 0, kV},
    {"edge_VunkHealth_BOTTOM", "edge_VunkName_BOTTOM", kTop, kBottom, -0.15f, kV},
    {"edge_VunkMeshBack_BOTTOM", kBottom, kTop, kBottom, 0.14f, kV},
    {"edge_VunkMeshBack_TOP", "edge_VunkHealth_BOTTOM", kLeft, kRight, 0, kV},
    {"edge_VunkMeshBack_Center", kLeft, kLeft, kRight, 0.5f, kH},
    // Half the background's height either side of the centre line: a square.
    {"edge_VunkMeshBack_LEFT", "edge_VunkMeshBack_Center", "edge_VunkMeshBack_BOTTOM", "edge_VunkMeshBack_TOP", -0.5f,
     kH},
    {"edge_VunkMeshBack_RIGHT", "edge_VunkMeshBack_LEFT", "edge_VunkMeshBack_BOTTOM", "edge_VunkMeshBack_TOP", 1, kH},
    {"edge_Flag_BOTTOM", kBottom, kTop, kBottom, 0, kV},
    {"edge_Flag_TOP", kTop, kTop, kBottom, 0, kV},
    {"edge_Flag_LEFT", kLeft, kLeft, kRight, 0, kH},
    {"edge_Flag_RIGHT", kRight, kLeft, kRight, 0, kH},
    {"HotSeatControllerBox_Top", kTop, kTop, kBottom, -0.5f, kV},
    {"HotSeatControllerBox_Bottom", kTop, kTop, kBottom, -0.5f, kV},
    {"HotSeatControllerBox_Left", kRight, kLeft, kRight, 0.1f, kH},
    {"HotSeatControllerBox_Right", "HotSeatControllerBox_Left", kLeft, kRight, 0.5f, kH},
    {"HotSeatControllerGfx_Top", kTop, kTop, "HotSeatControllerBox_Bottom", -0.1f, kV},
    {"HotSeatControllerGfx_Bottom", "HotSeatControllerBox_Bottom", kTop, "HotSeatControllerBox_Bottom", 0.1f, kV},
    {"HotSeatControllerGfx_Left", "HotSeatControllerBox_Left", "HotSeatControllerBox_Left",
     "HotSeatControllerBox_Right", 0.1f, kH},
    {"HotSeatControllerGfx_Right", "HotSeatControllerBox_Right", "HotSeatControllerBox_Left",
     "HotSeatControllerBox_Right", -0.1f, kH},
};

// Stores the pointers, not copies of the text. The names passed in this file are literals or
// constants, so they outlive the descriptor.
void BindEdges(BaseScreenControlStruct& desc, const char* top, const char* bottom, const char* left,
               const char* right) {
  desc.topEdge = top;
  desc.bottomEdge = bottom;
  desc.leftEdge = left;
  desc.rightEdge = right;
}
}  // namespace

Q7_HotSeatVunkBox::Q7_HotSeatVunkBox() = default;

// The controls are child tasks and go with the tree; the references and edge ids let go here.
Q7_HotSeatVunkBox::~Q7_HotSeatVunkBox() = default;

// SetVunk makes the result the fraction of the class-top edge: in a window 200 high a Scout's
// figure starts 100 over the background box's top and a Scientist's 50. Numbers past the known
// classes share the default, which puts the figure's top level with the box.
float Q7_HotSeatVunkBox::ClassTopFraction(uint32_t vunkClass) {
  switch (vunkClass) {
    case 0: return 0.3f;   // Soldier
    case 1: return 0.5f;   // Scout
    case 2: return 0.25f;  // Scientist
    default: return 0.0f;  // Heavy
  }
}

// Turns the names into edge ids and records the result in m_Edges, which holds the edge for as
// long as the window lives. An edge already live under the name is taken over instead of made
// twice, so windows alive together share it. Nothing is recorded when no edge comes back.
void Q7_HotSeatVunkBox::MakeEdge(const char* name, const char* base, const char* from, const char* to, float fraction,
                                 uint32_t axis) {
  EdgeId made = EdgeRelativeOffset::FindOrCreateBetween(name, EdgeId(Edges::FindEdge(base)), EdgeId(Edges::FindEdge(from)),
                                                        EdgeId(Edges::FindEdge(to)), fraction, 1.0f, axis);
  if (!made.IsNone()) m_Edges.push_back(made);
}

void Q7_HotSeatVunkBox::MakeEdges() {
  for (const EdgeRow& row : kEdges) MakeEdge(row.name, row.base, row.from, row.to, row.fraction, row.axis);
}

// Both boxes use the same left and right edges, so they line up as a column and differ only in top
// and bottom. The text control is made by the box's SetText, hence the test before the
// justification is set. An empty pointer comes back when the class could not be created;
// SetTextBox, Show and Hide allow for that.
ZelPtr<Q7_HotSeatTextBox> Q7_HotSeatVunkBox::MakeTextBox(const char* name, const char* top, const char* bottom) {
  ZelPtr<Q7_HotSeatTextBox> box = CreateByClassId<Q7_HotSeatTextBox>(CLSID_Q7_HotSeatTextBox);
  if (!box) return box;
  box->SetName(name);
  box->SetParentScreen(GetParentScreen());
  AddChild(box.Get());
  box->m_Anchor.SetTopEdge(top);
  box->m_Anchor.SetBottomEdge(bottom);
  box->m_Anchor.SetRightEdge("edge_VunkName_RIGHT");
  box->m_Anchor.SetLeftEdge("edge_VunkName_LEFT");
  if (Q7_StaticText* text = box->GetText()) text->SetJustification(kJustifyCentre);
  box->Show();
  return box;
}

void Q7_HotSeatVunkBox::Initialize() {
  BaseWindow::Initialize();
  if (m_Background) return;  // built once
  MakeEdges();
  m_NameBox = MakeTextBox("VunkName", "edge_VunkName_TOP", "edge_VunkName_BOTTOM");
  m_HealthBox = MakeTextBox("VunkHealth", "edge_VunkHealth_TOP", "edge_VunkHealth_BOTTOM");

  // The background also marks the window as built: the test above and the one in GraphicUpdate
  // both go by it.
  ScreenControlStruct_Box back;
  back.name = "HotSeatVunkBox";
  back.sceneBin = kBoxLayer;
  BindEdges(back, "edge_VunkMeshBack_TOP", "edge_VunkMeshBack_BOTTOM", "edge_VunkMeshBack_LEFT",
            "edge_VunkMeshBack_RIGHT");
  back.parent = this;
  Q7_Box::Create(m_Background, back);

  // The figure's top, on the background box's top edge, measured in the window's height.
  const int32_t backTop = m_Background ? m_Background->m_Anchor.GetTopEdge() : -1;
  // Made apart from the kEdges table because its base is the background box's own top edge, which
  // is known only once that box exists; without a box the id is -1. It starts with fraction 0,
  // level with the box, until SetVunk gives it the class's share. It must come before the figure,
  // which binds to it by name.
  m_ClassTop = EdgeRelativeOffset::FindOrCreateBetween(kClassTopEdge, EdgeId(backTop), EdgeId(Edges::FindEdge(kTop)),
                                                       EdgeId(Edges::FindEdge(kBottom)), 0, 1.0f, kV);

  ScreenControlStruct_Vunk figure;
  figure.name = "VunkControlData";
  figure.sceneBin = kVunkLayer;
  figure.width = figure.height = 100;
  BindEdges(figure, kClassTopEdge, "edge_VunkMeshBack_BOTTOM", "edge_VunkMeshBack_LEFT", "edge_VunkMeshBack_RIGHT");
  m_Vunk = ZelPtr<Q7_VunkControl>(Q7_VunkControl::Cast(AddControl(figure, GetParentScreen()).Get()));
  if (m_Vunk) m_Vunk->SetAbsolutePositioning(true);

  ScreenControlStruct_RecyclableGraphic flag;
  flag.name = "FlagIcon";
  flag.sceneBin = kFlagLayer;
  flag.graphicIds = &kGraphicBlankFlag;
  flag.graphicCount = 1;
  BindEdges(flag, "edge_Flag_TOP", "edge_Flag_BOTTOM", "edge_Flag_LEFT", "edge_Flag_RIGHT");
  m_Flag = ZelPtr<Q7_RecyclableStaticGraphic>(Q7_RecyclableStaticGraphic::Cast(AddControl(flag, GetParentScreen()).Get()));

  ScreenControlStruct_Box controllerBox;
  controllerBox.name = "ControllerBox";
  controllerBox.sceneBin = kBoxLayer;
  BindEdges(controllerBox, kTop, "HotSeatControllerBox_Bottom", "HotSeatControllerBox_Left", "HotSeatControllerBox_Right");
  m_ControllerBox = ZelPtr<Q7_Box>(dynamic_cast<Q7_Box*>(AddControl(controllerBox, GetParentScreen()).Get()));

  // Starts with kGraphicNone; SetVunk puts in the picture once it knows the team's control number.
  ScreenControlStruct_StaticGraphic controller;
  controller.name = "ControllerGfx";
  controller.sceneBin = kFlagLayer;
  controller.graphicIds = &kGraphicNone;
  controller.graphicCount = 1;
  BindEdges(controller, "HotSeatControllerGfx_Top", "HotSeatControllerGfx_Bottom", "HotSeatControllerGfx_Left",
            "HotSeatControllerGfx_Right");
  m_ControllerGraphic = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(AddControl(controller, GetParentScreen()).Get()));

  // No picture yet: the flag shows its blank frame until a country is set.
  if (m_Flag) m_Flag->SetImagePath("");
}

// The base's result is dropped, and the return is 20 whatever the base asks for.
uint32_t Q7_HotSeatVunkBox::LogicUpdate(uint32_t timeMs) {
  BaseWindow::LogicUpdate(timeMs);
  return 20;
}

uint32_t Q7_HotSeatVunkBox::GraphicUpdate(uint32_t timeMs) {
  BaseWindow::GraphicUpdate(timeMs);
  if (!m_Background) return 0;
  // Size and place are tested apart, so a plain move leaves the box's size alone.
  if (m_Anchor.TakeSizeChange()) m_Background->SetSize(GetSize().x, GetSize().y);
  if (m_Anchor.TakePositionChange()) {
    const XVector3& at = GetPosition();
    m_Background->SetPosition(at.x, at.y, at.z);
  }
  return 0;
}

// Serves the name and the health alike. Flag id 0 keeps a flag from appearing beside either text,
// since the flag is a control of its own in this window. The colour goes to the text control and
// is skipped when there is none, while the text is set in any case.
void Q7_HotSeatVunkBox::SetTextBox(Q7_HotSeatTextBox* box, const char* text, int32_t colourSet) {
  if (!box) return;
  if (Q7_StaticText* control = box->GetText()) control->SetColourSet(colourSet);
  box->SetText(text, 0);
}

void Q7_HotSeatVunkBox::SetVunk(const Vunk& vunk, const TeamData& team) {
  SetVunk(vunk.GetName().c_str(), vunk.GetHealth(), vunk.GetClassIndex(), team);
}

void Q7_HotSeatVunkBox::SetVunk(const char* name, int32_t health, uint32_t vunkClass, const TeamData& team) {
  // A colour past the four (a peer's team list) shows as the other teams' white.
  const int32_t colourSet = TeamHealth::ColourSetOf(team.GetAlliedGroup());
  // A null name becomes empty text. The health below is printed as it stands, with no lower bound,
  // so -5 shows as "-5".
  SetTextBox(m_NameBox.Get(), name ? name : "", colourSet);
  XString healthText;
  healthText.Format("%d", health);
  SetTextBox(m_HealthBox.Get(), healthText.c_str(), colourSet);

  if (m_Vunk) {
    m_Vunk->SetVunkClass(vunkClass);
    // The team's own accessories, each shown off as it is put on.
    m_Vunk->SetAccessory(Q7_VunkControl::kSlotHat, team.GetHat().c_str(), true);
    m_Vunk->SetAccessory(Q7_VunkControl::kSlotGlasses, team.GetGlasses().c_str(), true);
    m_Vunk->SetAccessory(Q7_VunkControl::kSlotMouth, team.GetMoustache().c_str(), true);
  }
  // This has to run for each creature shown: the edge keeps its last fraction, so a Soldier (0.3)
  // following a Scout (0.5) would otherwise stand at the Scout's height.
  Edges::SetEdgeValue(m_ClassTop, ClassTopFraction(vunkClass));
  if (m_Vunk) m_Vunk->m_Anchor.SetTopEdge(kClassTopEdge);

  if (!m_ControllerGraphic) return;
  const uint32_t controller = team.GetControl();
  // Control numbers 1 to 5 map onto consecutive graphics: 1 gives 241, 3 gives 241 + 3 - 1 = 243,
  // and 5 gives 245. A number past 5 takes neither branch and leaves the picture and its box as
  // they were.
  if (controller >= 1 && controller <= kComputerCharacters) {
    const int32_t character = kGraphicFirstComputer + static_cast<int32_t>(controller) - 1;
    m_ControllerGraphic->SetFrameIds(&character, 1);
    m_ControllerGraphic->SetShown(true);
    if (m_ControllerBox) m_ControllerBox->SetShown(true);
  } else if (controller == 0) {
    // For control number 0 the picture follows the player's input method, but the graphic and its
    // box are hidden.
    const int32_t input = static_cast<int32_t>(CommonGameData::GetInputMethodDisplayId(team.GetPlayerID()));
    m_ControllerGraphic->SetFrameIds(&input, 1);
    m_ControllerGraphic->SetShown(false);
    if (m_ControllerBox) m_ControllerBox->SetShown(false);
  }
}

// HeldCountry turns a number past the table into 0 before the texture name is looked up, and 0
// then hides the control.
void Q7_HotSeatVunkBox::SetFlag(uint32_t country) {
  if (!m_Flag) return;
  const uint32_t held = DeferredFlag::HeldCountry(country);
  m_Flag->SetImagePath(CommonGameData::GetFlagTextureName(held).c_str());
  m_Flag->SetShown(held != 0);
}

// The background, the flag and the controller parts are left alone. SetFlag and SetVunk decide
// whether the last two are seen, and showing them here would override that choice.
void Q7_HotSeatVunkBox::Show() {
  if (m_HealthBox) m_HealthBox->Show();
  if (m_NameBox) m_NameBox->Show();
  if (m_Vunk) m_Vunk->SetVisible(true);
}

// Covers the same three parts as Show. The texts, class and accessories stay set, so a later Show
// brings the same creature back.
void Q7_HotSeatVunkBox::Hide() {
  if (m_HealthBox) m_HealthBox->Hide();
  if (m_NameBox) m_NameBox->Hide();
  if (m_Vunk) m_Vunk->SetVisible(false);
}
