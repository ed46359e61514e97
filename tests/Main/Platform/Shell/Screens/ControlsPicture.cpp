#include "ControlsPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "InProcessShell.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/PopupConfirmWindow.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_SelectorGridItem.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/Q7_XPbar.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "VunksVUD/Ui/SliderControl.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XApp/XEntityClass.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

namespace ControlsPicture = ShellTest::ControlsPicture;
using ShellTest::InProcessShell;

const _ZELGUID CLSID_ControlsScreen = {0x5eb1a001, 0x8a01, 0x4e01, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04}};

// The looks a box is drawn in, as the box's state bits.
constexpr uint32_t kLooks[4] = {0, MenuBox::kSelectedLook, MenuBox::kPressedLook, MenuBox::kDisabledLook};
// The scene bin everything is drawn in: one the front end draws unclipped (the bins from 33 to
// 56 are the clip regions' bands).
constexpr uint8_t kLayer = 28;
// The styles of the controls screen, a column each.
constexpr int32_t kStyles[8] = {1, 4, 6, 8, 11, 14, 18, 19};
// The front-end graphics of the icon controls (kGraphicID_Back, _Q7_Cross and _Q7_Tick).
constexpr int32_t kGraphicBack = 15, kGraphicCross = 134, kGraphicTick = 135;
// The frames the icon controls run after the text is typed before their picture is taken: the
// overlay has faded in, the experience bar is part-way through its count and the caret is in
// the shown half of its blink.
constexpr int kIconControlsFrames = 15;

// A style and look that choose the layout.
bool FindLook(int32_t layout, int32_t& style, uint32_t& state) {
  const uint32_t groups[3] = {0, MenuBox::kSelectedLook, MenuBox::kSpecialLook};
  const uint32_t variants[3] = {0, MenuBox::kDisabledLook, MenuBox::kPressedLook};
  for (style = 0; style < MenuBox::kStyleCount; ++style)
    for (uint32_t g : groups)
      for (uint32_t v : variants)
        if (MenuBox::GetLookLayoutId(style, g | v) == layout) {
          state = g | v;
          return true;
        }
  return false;
}

void SetLooks(MenuBox& box, uint32_t state) {
  box.SetSelected(state & MenuBox::kSelectedLook);
  box.SetSpecial(state & MenuBox::kSpecialLook);
  box.SetDisabled(state & MenuBox::kDisabledLook);
  box.SetPressed(state & MenuBox::kPressedLook);
}

class ControlsScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(ControlsScreen, XEntityClass)

 public:
  void CleanUp() override {
    Clear();
    BaseScreen::CleanUp();
  }
  // A finger held on the icon controls' first button, as a second touch beside the edit: its
  // zone stays pressed through every input pass.
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override {
    BaseScreen::InputUpdate(timeMs, flags, player);
    if (!m_Buttons.empty() && m_Buttons[0])
      if (FingerPoints* zone = m_Buttons[0]->GetFingerPoints(BaseWindow::kZoneMain)) zone->pressed = true;
  }
  uint32_t GraphicUpdate(uint32_t timeMs) override {
    const uint32_t next = BaseScreen::GraphicUpdate(timeMs);
    for (const ZelPtr<MenuBox>& box : m_Boxes) {
      box->Update();
      if (m_WidthUnposed) Unpose(*box);
    }
    if (m_Button && m_Button->GetBox() && m_WidthUnposed) Unpose(*m_Button->GetBox());
    if (m_Ticker) m_Ticker->GraphicUpdate(timeMs);
    return next;
  }

  // One box of the layout at each of the three places.
  bool ShowLayout(int32_t layout) {
    Clear();
    int32_t style = 0;
    uint32_t state = 0;
    if (!FindLook(layout, style, state)) return false;
    for (const ControlsPicture::BoxPlace& p : ControlsPicture::kBoxPlaces) {
      ZelPtr<MenuBox> box = AddBox(style, state, p.x, p.y, p.width, p.height);
      if (!box) return false;
    }
    return true;
  }

  // The boxes of eight styles in four looks, the button and the ticker.
  void ShowControls(bool widthUnposed) {
    Clear();
    m_WidthUnposed = widthUnposed;
    for (int column = 0; column < 8; ++column)
      for (int row = 0; row < 4; ++row)
        AddBox(kStyles[column], kLooks[row], -280.0f + 80.0f * column, 170.0f - 64.0f * row, 68, 44);
    m_Button = StaticText::Create("ControlsButton", "Prompt.Yes", {-150, -130, 0}, true, 0, 28, 120, 300,
                                  GetRootWindow(), kLayer, false);
    if (m_Button) m_Button->SetCallback(GenericCallback::ZeroParam<ControlsScreen>::Make(&ControlsScreen::Pressed, this));
    m_Ticker = ScrollingText::Create("A line of text far too wide for the slot it runs through", {60, -130, kLayer},
                                     {255, 255, 255, 255}, {0, 0, 0, 255}, kLayer, 200, 24, 15);
    if (m_Ticker) {
      m_Ticker->Initialize();
      m_Ticker->PostInitialize();
      if (IXResourceInstance* node = GetRootWindow()->pResource()) m_Ticker->AttachTo(node);
    }
  }

  // The list box of legacy rows and the prompt over it.
  void ShowLegacyMenu() {
    Clear();
    m_List = ListBox::Create("Settings", {0, 135, 0}, "Settings", {380, 200}, 0xFFFFFFFF, 0, 0, 0, false,
                             GetRootWindow(), -1);
    if (!m_List) return;
    ScrolledMenu* menu = m_List->GetMenu();
    menu->SetScaleToDisplay(false);
    using Call = GenericCallback::ZeroParam<ControlsScreen>;
    const auto call = [this] { return Call::Make(&ControlsScreen::Pressed, this); };
    static const char* const kWinds[] = {"Calm", "Breezy", "Gale"};
    menu->AddTextItem("Play", "Play a match", call(), 20);
    menu->AddEditItem("Name", "Name", "Vunky", call(), 360, 20);
    menu->AddOptionItem("Wind", "Wind", kWinds, 3, &m_Wind, 360, 20, 0.5f, 0.5f, 1, call(), 0, false);
    menu->AddOptionItem("Gusts", "Gusts", kWinds, 3, &m_Gusts, 360, 10, 0.5f, 0.5f, 1, call(), 0, false);
    // The volume row shows its label key's text, which must be in the language table.
    menu->AddVolumeItem("Music", "FEText.SetWindName", &m_Volume, call(), 360, 20);
    menu->AddRemoveTeamItem("Team", "Team", "The Blues", call(), false, 360, 20, 0.5f, 0.5f, 0);
    m_Prompt = PopupConfirmWindow::CreatePrompt("Quit", "Quit the match?\\nThe turn is saved.",
                                                PopupConfirmWindow::kYesNo, this, call(), call(), true);
  }

  // The front end's text controls: a clickable boxed static text, a three-line area text whose
  // first word is red (unless colourTag is clear), a multi-line text that scrolls and a box of
  // style 1 (unless withBox is clear).
  void ShowTextCore(bool colourTag, bool withBox) {
    Clear();
    // Drawn in the unclipped bin, upright, without intros: the same frame in every run.
    const auto place = [](BaseScreenControlStruct& r, const char* name, float x, float y, float w, float h,
                          float size) {
      r.name = name;
      r.x = x, r.y = y, r.width = w, r.height = h, r.textSize = size;
      r.sceneBin = kLayer;
      r.rotationMin = r.rotationMax = 0;
      r.introType = 0;
    };
    ScreenControlStruct_StaticText button;
    place(button, "TextButton", -170, 150, 180, 48, 26);
    button.text = "Prompt.Yes";
    button.lookUp = 1;
    button.fitMode = 0;
    button.textTiltMin = button.textTiltMax = 0;
    button.callback = GenericCallback::ZeroParam<ControlsScreen>::Make(&ControlsScreen::Pressed, this);
    m_Controls.push_back(AddControl(&button));
    ScreenControlStruct_StaticText area;
    place(area, "AreaText", 130, 140, 360, 150, 44);
    area.text = colourTag ? "%COL(255,0,0)%Scarlet%COL(DEF,DEF,DEF)% opens\\nthe second line\\nand the third"
                          : "Scarlet opens\\nthe second line\\nand the third";
    area.fitMode = 2;
    area.textTiltMin = area.textTiltMax = 0;
    m_Controls.push_back(AddControl(&area));
    ScreenControlStruct_MultiLineText lines;
    place(lines, "Scroller", -150, -80, 240, 120, 22);
    lines.text = "One\\nTwo\\nThree\\nFour\\nFive\\nSix\\nSeven\\nEight";
    lines.touchScrolling = 0;
    m_Controls.push_back(AddControl(&lines));
    if (withBox) {
      ScreenControlStruct_Box box;
      place(box, "Box", 160, -90, 220, 100, 20);
      box.boxStyle = 1;
      m_Controls.push_back(AddControl(&box));
    }
  }

  // Icon and text buttons in three arrangements (the first pressed, held by InputUpdate, the
  // second disabled, the third selected), a static graphic with its shadow and a recyclable
  // graphic showing a picture file on a box, an experience bar counting up and a text entry
  // (which the caller sets editing).
  void ShowIconControls() {
    Clear();
    const auto place = [](BaseScreenControlStruct& r, const char* name, float x, float y, float w, float h,
                          uint8_t bin = kLayer) {
      r.name = name;
      r.x = x, r.y = y, r.width = w, r.height = h;
      r.sceneBin = bin;
      r.rotationMin = r.rotationMax = 0;
      r.introType = 0;
    };
    struct Button {
      const char* name;
      const char* text;
      int32_t icon;
      uint32_t arrangement;
      float y, height;
    };
    static const Button kButtons[3] = {{"Pressed", "Play", kGraphicTick, Q7_IconTextButton::kIconInsideLeft, 170, 40},
                                       {"Disabled", "Quit", kGraphicCross, Q7_IconTextButton::kIconInsideRight, 110, 40},
                                       {"Selected", "Back", kGraphicBack, Q7_IconTextButton::kIconAbove, 20, 90}};
    for (const Button& b : kButtons) {
      ScreenControlStruct_IconTextButton button;
      place(button, b.name, -180, b.y, 200, b.height);
      button.textSize = 24;
      button.text = b.text;
      button.iconGraphicId = b.icon;
      button.iconPlacement = b.arrangement;
      button.selected = &b == &kButtons[2] ? 1 : 0;
      button.callback = GenericCallback::ZeroParam<ControlsScreen>::Make(&ControlsScreen::Pressed, this);
      ZelPtr<BaseWindow> made = AddControl(&button);
      m_Buttons.push_back(ZelPtr<Q7_IconTextButton>(Q7_IconTextButton::Cast(made.Get())));
      m_Controls.push_back(made);
    }
    if (m_Buttons[1]) m_Buttons[1]->SetFlag(BaseWindow::kFlagDisabled, true);
    // The two graphics on a box's plain face, where the shadow shows.
    ScreenControlStruct_Box box;
    place(box, "Backing", 150, 160, 240, 110);
    box.boxStyle = 1;
    m_Controls.push_back(AddControl(&box));
    static const int32_t kShadowed[1] = {kGraphicBack};
    ScreenControlStruct_StaticGraphic graphic;
    place(graphic, "Shadowed", 95, 160, 80, 80, kLayer + 2);
    graphic.graphicIds = kShadowed;
    graphic.graphicCount = 1;
    graphic.dropShadow = 1;
    ZelPtr<BaseWindow> shadowed = AddControl(&graphic);
    m_Graphic = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(shadowed.Get()));
    m_Controls.push_back(shadowed);
    ScreenControlStruct_RecyclableGraphic picture;
    place(picture, "Picture", 205, 160, 90, 90, kLayer + 2);
    picture.imagePath = ControlsPicture::kPictureFile;
    ZelPtr<BaseWindow> recycled = AddControl(&picture);
    m_Picture = ZelPtr<Q7_RecyclableStaticGraphic>(Q7_RecyclableStaticGraphic::Cast(recycled.Get()));
    m_Controls.push_back(recycled);
    ScreenControlStruct_XPbar bar;
    place(bar, "Experience", 150, 40, 300, 60);
    bar.textSize = 24;
    bar.iconGraphicId = kGraphicTick;
    bar.title = "Vunky";
    bar.maxPoints = 500;
    bar.startPoints = 100;
    bar.gainedPoints = 400;
    ZelPtr<BaseWindow> xp = AddControl(&bar);
    m_Bar = ZelPtr<Q7_XPbar>(Q7_XPbar::Cast(xp.Get()));
    m_Controls.push_back(xp);
    ScreenControlStruct_TextEntry entry;
    const ControlsPicture::BoxPlace& e = ControlsPicture::kEntryPlace;
    place(entry, "Entry", e.x, e.y, e.width, e.height);
    entry.textSize = 24;
    entry.textSizeEdge = nullptr;
    entry.boxStyle = 4;  // edited, a dark face: the white caret shows on it
    ZelPtr<BaseWindow> field = AddControl(&entry);
    m_Entry = ZelPtr<Q7_TextEntry>(Q7_TextEntry::Cast(field.Get()));
    m_Controls.push_back(field);
  }
  // Begins the entry's edit as the select key does.
  bool EditEntry() {
    if (!m_Entry) return false;
    m_Entry->Activate();
    return m_Entry->IsEditing();
  }
  // Hides the overlay's pieces' pictures (the pieces keep what the entry gives them).
  bool HideOverlay() {
    if (!m_Entry || m_Entry->GetOverlayPieceCount() == 0) return false;
    for (uint32_t i = 0; i < m_Entry->GetOverlayPieceCount(); ++i)
      if (IXResourceInstance* piece = m_Entry->GetOverlayPiece(i)->GetInstance()) piece->SetVisibility(false);
    return true;
  }
  std::string SeeIconControls(ControlsPicture::IconControlsSeen& seen) const {
    for (const ZelPtr<Q7_IconTextButton>& b : m_Buttons)
      if (!b || !b->GetBox()) return "an icon and text button is missing";
    if (!m_Graphic || !m_Picture || !m_Bar || !m_Entry) return "a control is missing";
    seen.pressed = m_Buttons[0]->GetBox()->GetFlags() & MenuBox::kPressedLook;
    seen.disabled = m_Buttons[1]->GetBox()->GetFlags() & MenuBox::kDisabledLook;
    seen.selected = m_Buttons[2]->GetBox()->GetFlags() & MenuBox::kSelectedLook;
    seen.shadow = m_Graphic->HasDropShadow();
    seen.pictureSlot = m_Picture->GetSlotName().c_str();
    seen.pictureGraphic = m_Picture->GetShownGraphicId();
    seen.xpShown = m_Bar->GetShownPoints();
    seen.xpTarget = m_Bar->GetTargetPoints();
    seen.xpStart = 100;
    seen.editing = m_Entry->IsEditing();
    seen.caretShown = m_Entry->IsCaretShown();
    seen.text = m_Entry->GetText().c_str();
    seen.overlayPieces = m_Entry->GetOverlayPieceCount();
    seen.overlayFade = m_Entry->GetOverlayFade();
    if (Q7_StaticGraphic* caret = m_Entry->GetCaret()) {
      const ControlsPicture::BoxPlace& e = ControlsPicture::kEntryPlace;
      seen.caretX = e.x + caret->GetPosition().x;
      seen.caretY = e.y + caret->GetPosition().y;
      seen.caretWidth = caret->GetSize().x;
      seen.caretHeight = caret->GetSize().y;
    }
    return "";
  }

  const std::vector<ZelPtr<MenuBox>>& Boxes() const { return m_Boxes; }

  // The grids on the root window and the panel on edges of its own (see Picture); the caller
  // scrolls the grid and shows the panel (StartGridsAndPanel).
  void ShowGridsAndPanel() {
    Clear();
    using Call = GenericCallback::ZeroParam<ControlsScreen>;
    GridList* grid = AddGrid("Grid", 3, 2, -120, 90, 340, 210);
    for (int i = 0; grid && i < 10; ++i) {
      const std::string name = "Cell" + std::to_string(i);
      GridItemStruct_Text cell;
      cell.name = name.c_str();
      cell.text = name.c_str();
      cell.lookUp = 0;
      cell.colourSet = 2;
      cell.textSize = 24;
      cell.rotationMin = cell.rotationMax = 0;
      cell.tapCallback = Call::Make(&ControlsScreen::Pressed, this);
      grid->CreateItem(&cell);
    }
    // The grid's slider at its right: five lines, three in view.
    ScreenControlStruct_SliderControl bar;
    bar.name = "GridBar";
    bar.x = 70, bar.y = 90, bar.width = 20, bar.height = 210;
    bar.introType = 0;
    m_Controls.push_back(AddControl(&bar));
    if (BaseSliderControl* slider = BaseSliderControl::Cast(m_Controls.back().Get()); slider && grid) {
      grid->Connect(slider, true);
      grid->SendSliderValues();
    }
    GridList* rows = AddGrid("Rows", 2, 1, -120, -130, 340, 130);
    if (rows) {
      GridItemStruct_Toggle toggle;
      toggle.name = "Toggle";
      toggle.title = "Sound";
      toggle.onText = "On";
      toggle.offText = "Off";
      toggle.initialState = 1;
      toggle.textSize = 24;
      toggle.rotationMin = toggle.rotationMax = 0;
      toggle.tapCallback = Call::Make(&ControlsScreen::Pressed, this);
      rows->CreateItem(&toggle);
      GridItemStruct_Selector selector;
      selector.name = "Selector";
      selector.nameText = "FEText.CrateShower";
      selector.kind = GridItemStruct_Selector::kLevel;
      selector.level = 2;
      selector.valueChangedCallback = Call::Make(&ControlsScreen::Pressed, this);
      selector.textSize = 24;
      selector.rotationMin = selector.rotationMax = 0;
      rows->CreateItem(&selector);
    }
    // The panel's left edge stands on the display's right edge at multiplier 0 and 40 % of the
    // width in from it at 1; its right edge keeps 40 % of the width to the right of it.
    using Edges = ScreenEdgeManager;
    const EdgeId left(Edges::FindEdge("LEFT")), right(Edges::FindEdge("RIGHT"));
    m_PanelLeft.CreateBetween(kPanelLeft, right, left, right, -0.4f, 0.0f, kEdgeAxis_Horizontal, false);
    m_PanelRight.CreateBetween(kPanelRight, EdgeId(Edges::FindEdge(kPanelLeft)), left, right, 0.4f, 1.0f,
                               kEdgeAxis_Horizontal, false);
    BasePanelStruct record;
    record.name = "SlidingPanel";
    record.topEdge = "TOP";
    record.bottomEdge = "BOTTOM";
    record.leftEdge = kPanelLeft;
    record.rightEdge = kPanelRight;
    record.slideEdge = kPanelLeft;
    record.transitionMs = 400;
    record.boxStyle = 1;
    record.fadeColour[3] = 120;
    m_Panel = AddPanelToScreen<BasePanel>(record);
  }
  // The grid's target half a line down, or the panel asked to show.
  bool StartGridsAndPanel(bool panel) {
    GridList* grid = GridList::Cast(GetRootWindow()->FindChild("Grid"));
    if (!grid || !GetPanel(m_Panel)) return false;
    if (panel) return ShowPanel(m_Panel) == ZEL_OK;
    grid->SetScrollTarget(0.5f);
    grid->SendSliderValues();
    return true;
  }
  // The grid focused by the navigation, the rows below it.
  bool FocusGrids() {
    if (!GridList::Cast(GetRootWindow()->FindChild("Grid"))) return false;
    ControlNavigationMap& navigation = GetNavigation();
    navigation.AddEntry("Grid");
    navigation.AddEntry("Rows");
    navigation.SetLinks("Grid", "D", "Rows");
    navigation.SetLinks("Rows", "U", "Grid");
    navigation.SetSelected("Grid");
    return true;
  }
  bool SeeGrids(ControlsPicture::GridsSeen& seen) {
    GridList* grid = GridList::Cast(GetRootWindow()->FindChild("Grid"));
    GridList* rows = GridList::Cast(GetRootWindow()->FindChild("Rows"));
    auto* selector = rows ? dynamic_cast<Q7_SelectorGridItem*>(rows->GetItem(1)) : nullptr;
    if (!grid || grid->GetItemCount() != 10 || !selector || !selector->GetValueTextControl()) return false;
    seen.selection = grid->GetSelectedIndex();
    seen.target = grid->GetScrollTarget();
    seen.focused = grid->IsFocused();
    seen.level = selector->GetValue();
    seen.presses = m_Presses;
    const XVector3 value = selector->GetValueTextControl()->GetAbsolutePosition();
    seen.valueX = value.x, seen.valueY = value.y;
    for (uint32_t i = 0; i < 10; ++i) {
      const XVector3 at = grid->GetItem(i)->GetAbsolutePosition();
      seen.cellX[i] = at.x, seen.cellY[i] = at.y;
    }
    return true;
  }
  // How far the grid is scrolled and the panel shown; false without them.
  bool SeeGridsAndPanel(float& offset, float& progress) {
    GridList* grid = GridList::Cast(GetRootWindow()->FindChild("Grid"));
    BasePanel* panel = GetPanel(m_Panel);
    if (!grid || !panel) return false;
    offset = grid->GetScrollOffset();
    progress = panel->GetShowProgress();
    return true;
  }
  GridList* AddGrid(const char* name, float rows, float columns, float x, float y, float width, float height) {
    ScreenControlStruct_GridBox desc;
    desc.name = name;
    desc.x = x, desc.y = y, desc.width = width, desc.height = height;
    desc.rowsOrAspect = rows;
    desc.columns = columns;
    desc.horizontalSpacing = desc.verticalSpacing = 6;
    desc.scrollDirection = 1;
    desc.rotationMin = desc.rotationMax = 0;
    desc.introType = 0;
    ZelPtr<BaseWindow> made = AddControl(&desc);
    m_Controls.push_back(made);
    return GridList::Cast(made.Get());
  }

 private:
  ZelPtr<MenuBox> AddBox(int32_t style, uint32_t state, float x, float y, float w, float h) {
    ZelPtr<MenuBox> box = MenuBox::Create(style);
    if (!box) return {};
    box->SetLayer(kLayer);
    SetLooks(*box, state);
    box->SetSkew(0);
    box->SetVisible(true);
    box->SetPosition(x, y, kLayer);
    box->SetSize(w, h);
    box->Initialize();
    if (IXResourceInstance* node = GetRootWindow()->pResource()) box->AttachTo(node);
    box->Update();
    m_Boxes.push_back(box);
    return box;
  }
  // The width clip out of the box's pose.
  static void Unpose(MenuBox& box) {
    auto* mesh = dynamic_cast<XMeshInstance*>(box.GetMesh());
    const BoxLayout* layout = MenuBox::FindBoxLayout(box.GetLayoutId());
    if (mesh && layout && layout->width.name && layout->width.ready)
      mesh->SetAnimWeight(layout->width.index, 0.0f);
  }
  void Pressed() { ++m_Presses; }
  void Clear() {
    IXResourceInstance* node = GetRootWindow() ? GetRootWindow()->pResource() : nullptr;
    for (const ZelPtr<MenuBox>& box : m_Boxes) {
      if (node && box->GetNode()) node->DetachChild(box->GetNode());
      box->CleanUp();
    }
    m_Boxes.clear();
    if (m_Ticker) {
      if (IXResourceInstance* parent = m_Ticker->GetParentNode())
        for (XTextInstance* t : {m_Ticker->GetLeftNode(), m_Ticker->GetMiddleNode(), m_Ticker->GetRightNode()})
          if (t) parent->DetachChild(t);
      m_Ticker->CleanUp();
    }
    m_Ticker.Reset();
    m_Button.Reset();
    m_List.Reset();
    m_Prompt.Reset();
    for (const ZelPtr<BaseWindow>& control : m_Controls)
      if (control) control->Close();
    m_Controls.clear();
    m_Buttons.clear();
    m_Graphic.Reset();
    m_Picture.Reset();
    m_Bar.Reset();
    m_Entry.Reset();
    m_WidthUnposed = false;
  }

  std::vector<ZelPtr<MenuBox>> m_Boxes;
  ZelPtr<ListBox> m_List;
  ZelPtr<PopupConfirmWindow> m_Prompt;
  std::vector<ZelPtr<BaseWindow>> m_Controls;
  int32_t m_Wind = 1, m_Gusts = 2, m_Volume = 3;
  ZelPtr<StaticText> m_Button;
  ZelPtr<ScrollingText> m_Ticker;
  bool m_WidthUnposed = false;
  std::vector<ZelPtr<Q7_IconTextButton>> m_Buttons;
  ZelPtr<Q7_StaticGraphic> m_Graphic;
  ZelPtr<Q7_RecyclableStaticGraphic> m_Picture;
  ZelPtr<Q7_XPbar> m_Bar;
  ZelPtr<Q7_TextEntry> m_Entry;
  static constexpr const char* kPanelLeft = "GridsPanelLeft";
  static constexpr const char* kPanelRight = "GridsPanelRight";
  EdgeRelativeOffset m_PanelLeft, m_PanelRight;
  int32_t m_Panel = -1;
  int m_Presses = 0;
};

ControlsScreen* Current() {
  FrontendMan* man = FrontendMan::GetInstance();
  return man ? dynamic_cast<ControlsScreen*>(man->GetCurrentScreen()) : nullptr;
}

// How bright a pixel is: above a few levels of the 5-6-5 target, something is drawn there.
int Brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }
bool Lit(const uint8_t* p) { return Brightness(p) > 24; }
bool NearColour(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) <= 12 && std::abs(a[1] - b[1]) <= 12 && std::abs(a[2] - b[2]) <= 12;
}

// The box about (cx, cy) in frame pixels, looked for within its place's rectangle and a margin.
ControlsPicture::BoxSeen Measure(const VunksTest::Frame& f, const ControlsPicture::BoxPlace& p) {
  const int cx = static_cast<int>(std::lround(p.x + f.width / 2.0f));
  const int cy = static_cast<int>(std::lround(p.y + f.height / 2.0f));
  const int mx = static_cast<int>(p.width / 2) + 24, my = static_cast<int>(p.height / 2) + 24;
  ControlsPicture::BoxSeen s{cx, cx - 1, cy, cy - 1, 0};
  for (int y = std::max(0, cy - my); y < std::min(f.height, cy + my); ++y)
    for (int x = std::max(0, cx - mx); x < std::min(f.width, cx + mx); ++x) {
      if (!Lit(f.At(x, y))) continue;
      s.left = std::min(s.left, x), s.right = std::max(s.right, x);
      s.bottom = std::min(s.bottom, y), s.top = std::max(s.top, y);
    }
  // The border: from the left edge along the middle row, up to where the face's colour (the
  // colour 12 pixels in, inside every border, where the camouflage's pattern leaves the plain
  // face) starts for good (a gap of face between the rim and the band is part of the border).
  int edge = s.left;  // a sheared box's middle row starts right of its bounds
  while (edge < cx && !Lit(f.At(edge, cy))) ++edge;
  const uint8_t* face = f.At(std::min(edge + 12, cx), cy);
  for (int x = edge; x + 3 < cx; ++x)
    if (NearColour(f.At(x, cy), face) && NearColour(f.At(x + 1, cy), face) && NearColour(f.At(x + 2, cy), face) &&
        NearColour(f.At(x + 3, cy), face)) {
      s.border = x - edge;
      break;
    }
  return s;
}

// Frames until every box stands as its last change asks (the updates run on the logic thread).
void Settle(InProcessShell& shell) { shell.Frames(3); }

// The icon controls once shown: the entry's edit begun as the select key begins it and "Vunk"
// typed through SDL's text input once the keyboard is in text mode (when edit), the frame read
// at a fixed frame of the counts, fades and blinks.
std::string DrawIconControls(InProcessShell& shell, bool edit, ShellTest::ScreenPicture::ReadFrom from,
                             VunksTest::Frame& frame) {
  Settle(shell);
  if (edit) {
    bool editing = false;
    shell.WithLogic([&] {
      if (ControlsScreen* screen = Current()) editing = screen->EditEntry();
    });
    if (!editing) return "the text entry did not begin its edit";
  }
  // The platform keyboard opens for text over the next frames.
  shell.Frames(4);
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Vunk");
  if (edit)
    shell.Push(typed, 3);
  else
    shell.Frames(3);
  shell.Frames(kIconControlsFrames);
  return ShellTest::ScreenPicture::ReadFrame(shell, from, frame);
}

// The grids once shown: the grid scrolled half a line until its scroll has settled, then the
// panel asked to show and the frame read in the frame that has it half way in.
std::string DrawGridsAndPanel(InProcessShell& shell, ShellTest::ScreenPicture::ReadFrom from,
                              VunksTest::Frame& frame) {
  Settle(shell);
  const auto start = [&](bool panel) {
    bool started = false;
    shell.WithLogic([&] {
      if (ControlsScreen* screen = Current()) started = screen->StartGridsAndPanel(panel);
    });
    return started;
  };
  if (!start(false)) return "the grids or the panel are missing";
  // The scroll covers a tenth of what is left every sixtieth of a second: settled well within.
  shell.Frames(60);
  if (!start(true)) return "the panel did not show";
  float offset = 0, progress = 0;
  const auto see = [&] {
    shell.WithLogic([&] {
      if (ControlsScreen* screen = Current()) screen->SeeGridsAndPanel(offset, progress);
    });
  };
  for (int i = 0; i < 60 && progress < 0.5f; ++i) {
    shell.Frame();
    see();
  }
  if (progress < 0.5f || progress > 0.6f) return "the panel is not half way in (" + std::to_string(progress) + ")";
  if (std::fabs(offset - 0.5f) > 0.05f) return "the grid is not scrolled half a line (" + std::to_string(offset) + ")";
  std::string error = ShellTest::ScreenPicture::ReadFrame(shell, from, frame);
  shell.WithLogic([] { ZelLocalRandSeed(static_cast<uint32_t>(std::time(nullptr))); });
  return error;
}

}  // namespace

ZEL_CLASS_RECORD(ControlsScreen, "ControlsScreen", CLSID_ControlsScreen, &g_VunksVUDUnit, 0);
XEntityClass ControlsScreen::s_Class(&s_ControlsScreen_Record, BaseScreen::StaticClass(), &ZelFactory<ControlsScreen>);

namespace ShellTest::ControlsPicture {

void Register() {
  ZelRegisterClass(ControlsScreen::StaticClass());
  ZelRegisterPendingClasses();
}

bool Rewrite() {
  const char* rewrite = std::getenv("VUNKS_CONTROLS_PICTURE_REWRITE");
  return rewrite && *rewrite == '1';
}

std::string Open(InProcessShell& shell) {
  shell.WithLogic([] {
    Register();
    OSXMouse::GetInstance()->HideCursor();
  });
  if (!shell.OpenScreen(CLSID_ControlsScreen, "ControlsScreen", 1)) return "the controls screen did not come up";
  return "";
}

bool HasFixedSkew(int32_t layout) {
  const BoxLayout* l = MenuBox::FindBoxLayout(layout);
  return l && l->fixedSkew != MenuBox::kUnset && l->fixedSkew != 0;
}

bool HasFixedBorder(int32_t layout) {
  const BoxLayout* l = MenuBox::FindBoxLayout(layout);
  return l && l->border.name && l->fixedBorderScale != MenuBox::kUnset;
}

std::string DrawLayout(InProcessShell& shell, int32_t layout, BoxSeen (&seen)[3], VunksTest::Frame* frame) {
  bool shown = false;
  shell.WithLogic([&] {
    if (ControlsScreen* screen = Current()) shown = screen->ShowLayout(layout);
  });
  if (!shown) return "layout " + std::to_string(layout) + " shows no box";
  Settle(shell);
  VunksTest::Frame f;
  if (std::string error = ScreenPicture::ReadFrame(shell, ScreenPicture::ReadFrom::kTarget, f); !error.empty())
    return error;
  for (int i = 0; i < 3; ++i) seen[i] = Measure(f, kBoxPlaces[i]);
  if (frame) *frame = std::move(f);
  return "";
}

std::string Draw(InProcessShell& shell, Picture picture, ScreenPicture::ReadFrom from, VunksTest::Frame& frame,
                 bool widthUnposed) {
  bool shown = false;
  shell.WithLogic([&] {
    if (ControlsScreen* screen = Current()) {
      switch (picture) {
        case Picture::kControls: screen->ShowControls(widthUnposed); break;
        case Picture::kLegacyMenu: screen->ShowLegacyMenu(); break;
        case Picture::kTextCore: screen->ShowTextCore(true, true); break;
        case Picture::kTextCoreUncoloured: screen->ShowTextCore(false, true); break;
        case Picture::kTextCoreWithoutBox: screen->ShowTextCore(true, false); break;
        case Picture::kIconControls:
        case Picture::kIconControlsResting: screen->ShowIconControls(); break;
        case Picture::kGridsAndPanel:
          // The cells' texts take their tilts from the local generator: seeded, the same frame
          // in every run (DrawGridsAndPanel seeds it from the clock again, as it starts).
          ZelLocalRandSeed(0x8D);
          screen->ShowGridsAndPanel();
          break;
      }
      shown = true;
    }
  });
  if (!shown) return "the controls screen is not the current screen";
  if (picture == Picture::kIconControls || picture == Picture::kIconControlsResting)
    return DrawIconControls(shell, picture == Picture::kIconControls, from, frame);
  if (picture == Picture::kGridsAndPanel) return DrawGridsAndPanel(shell, from, frame);
  // The ticker's first pause runs 2000 ms and the multi-line text's 4000 ms: a frame of their
  // runs, the same in every run.
  shell.Frames(picture == Picture::kControls || picture == Picture::kLegacyMenu ? 130 : 260);
  return ScreenPicture::ReadFrame(shell, from, frame);
}

std::string SeeIconControls(InProcessShell& shell, IconControlsSeen& seen) {
  std::string error = "the controls screen is not the current screen";
  shell.WithLogic([&] {
    if (ControlsScreen* screen = Current()) error = screen->SeeIconControls(seen);
  });
  return error;
}

std::string DrawWithoutOverlay(InProcessShell& shell, ScreenPicture::ReadFrom from, VunksTest::Frame& frame) {
  bool hidden = false;
  shell.WithLogic([&] {
    if (ControlsScreen* screen = Current()) hidden = screen->HideOverlay();
  });
  if (!hidden) return "no overlay to hide";
  shell.Frame();
  return ScreenPicture::ReadFrame(shell, from, frame);
}

std::string ShowGrids(InProcessShell& shell) {
  bool shown = false;
  shell.WithLogic([&] {
    if (ControlsScreen* screen = Current()) {
      screen->ShowGridsAndPanel();
      shown = screen->FocusGrids();
    }
  });
  if (!shown) return "the grids did not come up";
  Settle(shell);
  return "";
}

std::string SeeGrids(InProcessShell& shell, GridsSeen& seen) {
  bool found = false;
  shell.WithLogic([&] {
    if (ControlsScreen* screen = Current()) found = screen->SeeGrids(seen);
  });
  return found ? "" : "the grids are not there";
}

const char* ExpectedPath(Picture picture) {
  switch (picture) {
    case Picture::kControls: return VUNKS_CONTROLS_PICTURE;
    case Picture::kLegacyMenu: return VUNKS_LEGACY_MENU_PICTURE;
    case Picture::kIconControls:
    case Picture::kIconControlsResting: return VUNKS_ICON_CONTROLS_PICTURE;
    case Picture::kGridsAndPanel: return VUNKS_GRIDS_AND_PANEL_PICTURE;
    default: return VUNKS_TEXT_CORE_PICTURE;
  }
}

}  // namespace ShellTest::ControlsPicture
