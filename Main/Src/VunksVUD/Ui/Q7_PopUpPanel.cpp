/*
 * Turns a pop-up record into controls by way of named edges. Setup checks the record and keeps a
 * copy, CreateControls runs five layout steps over that copy and then drops it, and nothing
 * afterwards reads it. The steps hand results on through members (the two band edges, the aspect,
 * the button-icon flag) and through edge names that a later step looks up, so their order is
 * fixed. The button step also fills the navigation map and notes the button that the back key
 * presses. From then on showing and hiding just add and remove the entry on the back stack. On the
 * vertical axis a positive fraction goes up, on the horizontal one to the right.
 */
#include "VunksVUD/Ui/Q7_PopUpPanel.h"

#include <cmath>
#include <cstring>

#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_PopUpPanel, "Q7_PopUpPanel", CLSID_Q7_PopUpPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_PopUpPanel::s_Class(&s_Q7_PopUpPanel_Record, BasePanel::StaticClass(), &ZelFactory<Q7_PopUpPanel>);

using Edges = ScreenEdgeManager;

// ---- The record ----------------------------------------------------------------------------------

void PanelStruct_PopUp::Reset() {
  // The base goes first, so that the values below stand over whatever it sets, the type code
  // included.
  BasePanelStruct::Reset();
  Title = nullptr;
  // Heights and vertical offsets here are fractions of the panel's height, widths and horizontal
  // offsets fractions of its width: 0.15 is a band of 15% of the height.
  TitleBandHeight = 0.15f;
  TitleIndent = 0;
  TitleFont = "TinyFont";
  TitleColourSet = 2;
  IconWidth = 0.5f;
  IconHeight = 0.5f;
  IconOffsetX = IconOffsetY = 0;
  // -1 stands for no picture; 0 is a valid graphic, so a cleared field would not do.
  IconGraphic = LeftButtonIconGraphic = RightButtonIconGraphic = -1;
  MessageText = nullptr;
  MessageFont = "MinuteFont";
  MessageExtra = 0;
  IconPlacement = 0;
  for (uint32_t j = 0; j < kButtons; ++j) {
    ButtonText[j] = nullptr;
    ButtonCallback[j].Reset();
    // The first button's offset also widens a shared row: LayoutButtons adds twice its x to the
    // width that the buttons divide.
    ButtonOffset[j] = {0.05f, 0};
    ButtonSize[j] = {0.15f, 0.15f};
    ButtonBoxStyle[j] = 6;
  }
  ButtonFont = "MediumFont";
  Margin = 0.01f;
  Gap = 0.05f;
  ButtonSpacing = 0.02f;
  IconOwnHeight = FreeButtonPlacement = PerButtonSize = 0;
  ExtraFlag = 1;
  ButtonIcons = 0;
  typeCode = kPanel_PopUp;
}

// The count is the highest index with a callback, plus one, not the number of callbacks: with
// callbacks on 0 and 2 it is 3, and button 1 is laid out too. A text without a callback adds no
// button.
uint32_t PanelStruct_PopUp::GetButtonCount() const {
  for (uint32_t j = kButtons; j-- > 0;)
    if (ButtonCallback[j]) return j + 1;
  return 0;
}

// ---- The edges of one layout step -----------------------------------------------------------------

namespace {

// The edges one step makes, named by the panel's name and a suffix: each made once (an edge of
// that name already alive is used as it stands), the handles given up when the step ends, so
// that an edge lives on as long as something that stands on it.
class StepEdges {
 public:
  // The prefix is the panel's name, so two living panels of one name would share their edges: the
  // second gets the first one's edges and its own fractions are ignored.
  explicit StepEdges(const std::string& prefix) : m_Prefix(prefix) {}

  // base + fraction x dist(from, to), on the axis of the base.
  EdgeId Between(const char* suffix, const EdgeId& base, const EdgeId& from, const EdgeId& to, float fraction,
                 uint32_t axis) {
    const std::string name = m_Prefix + suffix;
    // Held by pointer, so that the edge objects stay where they are when the vector grows.
    m_Handles.push_back(std::make_unique<EdgeRelativeOffset>());
    EdgeId made = m_Handles.back()->CreateBetween(name.c_str(), base, from, to, fraction, 1.0f, axis, false);
    // No edge comes back when the name is already taken; the living edge is looked up instead, so
    // the caller can go on building on the answer.
    return made.IsNone() ? EdgeId(Edges::FindEdge(name.c_str())) : made;
  }
  // The length fraction x dist(from, to).
  EdgeId Length(const char* suffix, const EdgeId& from, const EdgeId& to, float fraction) {
    const std::string name = m_Prefix + suffix;
    m_Handles.push_back(std::make_unique<EdgeRelativeOffset>());
    EdgeId made = m_Handles.back()->CreateLength(name.c_str(), from, to, false, fraction, 1.0f);
    return made.IsNone() ? EdgeId(Edges::FindEdge(name.c_str())) : made;
  }
  // Finds edges of this step or an earlier one. An earlier step's edge is still there because a
  // control stands on it or a member holds it.
  EdgeId Find(const char* suffix) const { return EdgeId(Edges::FindEdge((m_Prefix + suffix).c_str())); }
  std::string Name(const char* suffix) const { return m_Prefix + suffix; }

 private:
  std::string m_Prefix;
  std::vector<std::unique_ptr<EdgeRelativeOffset>> m_Handles;
};

// The panel's four sides, held while a step runs.
struct Sides {
  explicit Sides(const EdgeAnchor& anchor)
      : top(anchor.GetTopEdge()), bottom(anchor.GetBottomEdge()), left(anchor.GetLeftEdge()),
        right(anchor.GetRightEdge()) {}
  EdgeId top, bottom, left, right;
};

constexpr uint32_t kVertical = kEdgeAxis_Vertical, kHorizontal = kEdgeAxis_Horizontal;
constexpr uint8_t kControlLayer = 28;
constexpr uint32_t kMessageColourSet = 19;
constexpr uint32_t kLoneButtonBoxStyle = 8;
constexpr uint32_t kJustifyLeft = 4;
// Fractions of the message's own height: a message 0.42 high gets text between 0.06 and 0.035.
constexpr float kMessageLargest = 1.0f / 7.0f, kMessageSmallest = 1.0f / 12.0f;
// The drop is a share of the panel's height, the reach a share of the way from the icon's top down
// to the button's top.
constexpr float kButtonIconDrop = 0.45f, kButtonIconReach = 0.95f;

// The four sides of a record.
void PlaceOn(BaseScreenControlStruct& desc, const std::string& top, const std::string& bottom,
             const std::string& left, const std::string& right) {
  // The text pointers come from the caller's strings, which therefore have to live until
  // AddControl has read the record.
  desc.topEdge = top.c_str();
  desc.bottomEdge = bottom.c_str();
  desc.leftEdge = left.c_str();
  desc.rightEdge = right.c_str();
}

}  // namespace

// ---- The panel -----------------------------------------------------------------------------------

Q7_PopUpPanel::Q7_PopUpPanel() = default;

Q7_PopUpPanel::~Q7_PopUpPanel() {
  // The back-stack entry calls into this object, so it goes before anything else; after a CleanUp
  // this does nothing.
  DropBackKey();
  m_ButtonBand.Release();
  m_TitleBand.Release();
  for (uint32_t j = PanelStruct_PopUp::kButtons; j-- > 0;) m_Buttons[j].Reset();
  m_Message.Reset();
  m_Icon.Reset();
  m_Title.Reset();
  m_Record.reset();
}

ZelPtr<Q7_PopUpPanel> Q7_PopUpPanel::Create(BasePanelStruct* record) {
  // Checked here because the next call takes a reference, which must not be made from a null
  // pointer.
  if (!record) return {};
  return BasePanel::Create<Q7_PopUpPanel>(CLSID_Q7_PopUpPanel, kPanel_PopUp, *record);
}

ZelResult Q7_PopUpPanel::Setup(const BasePanelStruct& record) {
  // Both the C++ type and the type code have to match: the copy below needs the derived fields,
  // and the code alone would not prove that they exist.
  const auto* popUp = dynamic_cast<const PanelStruct_PopUp*>(&record);
  if (!popUp || !record.IsOfType(kPanel_PopUp)) return ZEL_E_FAIL;
  // A missing name skips this check. 11 characters pass, 12 are refused before anything is copied
  // or set up.
  if (record.name && std::strlen(record.name) > kMaxNameLength) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning,
                "Q7_PopUpPanel: the name %s is longer than %u characters, too long for its edges: not made\n",
                record.name, kMaxNameLength);
    return ZEL_E_FAIL;
  }
  // Copied before the base's set-up, so the record is in place whenever CreateControls runs.
  // Should the base fail, the copy stays until CleanUp or the destructor.
  m_Record = std::make_unique<PanelStruct_PopUp>(*popUp);
  return BasePanel::Setup(record);
}

void Q7_PopUpPanel::CreateControls() {
  BasePanel::CreateControls();
  if (m_Record && GetParentScreen()) {
    // The title step yields the aspect and the title band, the button step the button band and the
    // button edges. The icon stands between the bands, the button icons on the button edges, and
    // the message on any of these, so moving a step up would leave it without its base.
    LayoutTitle();
    LayoutButtons();
    LayoutIcon();
    LayoutButtonIcons();
    LayoutMessage();
  }
  // With the copy gone a second call builds the base's controls and no second set of these.
  m_Record.reset();
}

void Q7_PopUpPanel::CleanUp() {
  m_Record.reset();
  DropBackKey();
  BasePanel::CleanUp();
}

Q7_StaticText* Q7_PopUpPanel::GetTitle() const { return Q7_StaticText::Cast(m_Title.Get()); }
Q7_StaticGraphic* Q7_PopUpPanel::GetIcon() const { return dynamic_cast<Q7_StaticGraphic*>(m_Icon.Get()); }
Q7_StaticText* Q7_PopUpPanel::GetMessage() const { return Q7_StaticText::Cast(m_Message.Get()); }
Q7_StaticText* Q7_PopUpPanel::GetButton(uint32_t index) const {
  return index < PanelStruct_PopUp::kButtons ? Q7_StaticText::Cast(m_Buttons[index].Get()) : nullptr;
}


// Appends to the list without clearing it or looking for duplicates.
void Q7_PopUpPanel::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {kYesKey, kNoKey, kOkKey, kExitKey, kContinueTitleKey, kContinueMessageKey,
                           kConnectionLostKey});
}

// ---- Step 1: the title band ---------------------------------------------------------------------

void Q7_PopUpPanel::LayoutTitle() {
  const PanelStruct_PopUp& r = *m_Record;
  const Sides s(m_Anchor);
  const float h = std::fabs(Edges::GetEdgePosition(s.top) - Edges::GetEdgePosition(s.bottom));
  const float w = std::fabs(Edges::GetEdgePosition(s.left) - Edges::GetEdgePosition(s.right));
  // A panel of no width has no ratio: its across-the-axis offsets come out as none.
  m_Aspect = w > 0 ? h / w : 0.0f;
  StepEdges edges(m_Name.c_str());
  const float m = r.Margin;
  // The band's lower edge; without a title it lies above the top, so that the message, a gap
  // below it, starts a margin below the top.
  m_TitleBand = edges.Between("TitleHeight", s.top, s.top, s.bottom, r.Title ? -(m + r.TitleBandHeight) : r.Gap - m,
                              kVertical);
  if (!r.Title) return;
  edges.Between("TitleTop", s.top, s.top, s.bottom, -m, kVertical);
  // The aspect turns a share of the height into one of the width, so the side margin is as wide as
  // the top one is high. For a panel 0.8 wide and 0.4 high the aspect is 0.5, and 0.01 x 0.5 x 0.8
  // = 0.004 = 0.01 x 0.4.
  edges.Between("TitleLeft", s.left, s.left, s.right, m * m_Aspect + r.TitleIndent, kHorizontal);
  // A margin of the height, measured across the axis.
  edges.Between("TitleRight", s.right, s.top, s.bottom, -m, kHorizontal);
  ScreenControlStruct_StaticText desc;
  // Named locals, because the record is given pointers into them and is read at the end of the
  // step.
  const std::string name = edges.Name("Title"), top = edges.Name("TitleTop"), bottom = edges.Name("TitleHeight"),
                    left = edges.Name("TitleLeft"), right = edges.Name("TitleRight");
  desc.name = name.c_str();
  desc.screenIndex = GetScreenIndex();
  PlaceOn(desc, top, bottom, left, right);
  desc.textSizeEdge = r.TitleFont;
  desc.text = r.Title;
  desc.lookUp = 1;
  desc.justification = 0;
  desc.sceneBin = kControlLayer;
  desc.colourSet = r.TitleColourSet;
  m_Title = GetParentScreen()->AddControl(&desc);
}

// ---- Step 2: the buttons ------------------------------------------------------------------------

void Q7_PopUpPanel::LayoutButtons() {
  const PanelStruct_PopUp& r = *m_Record;
  const Sides s(m_Anchor);
  StepEdges edges(m_Name.c_str());
  const uint32_t count = r.GetButtonCount();
  const float m = r.Margin, k = m_Aspect;
  const bool free = r.FreeButtonPlacement != 0, perButton = r.PerButtonSize != 0;
  // The band is the top of the button row. With no buttons, or with freely placed ones, it lies
  // 0.04 below the panel's bottom by default, so a message one gap above it ends a margin inside
  // the panel.
  m_ButtonBand = edges.Between("ButtonHeight", s.bottom, s.top, s.bottom,
                               count > 0 && !free ? m + r.ButtonSize[0].height + r.ButtonOffset[0].y : m - r.Gap,
                               kVertical);
  // Leaves the band made but no back button, so TakeBackKey adds no entry; it also keeps the
  // division by count below defined.
  if (count == 0) return;
  // The width left after two margins and the spacings, split evenly. By default two buttons get (1
  // - 0.02 - 0.02) / 2 = 0.48, plus 2 x 0.05 / 2 = 0.05 for the offset, so 0.53 each. At aspect 1
  // the row then runs from 0.04 beyond the right side to 0.04 beyond the left.
  const float shared = (1.0f - 2.0f * m - static_cast<float>(count - 1) * r.ButtonSpacing) / static_cast<float>(count) +
                       (!free && !perButton ? 2.0f * r.ButtonOffset[0].x / static_cast<float>(count) : 0.0f);
  ControlNavigationMap& navigation = GetNavigation();
  // Outlives the loop, because the links are set from these names after all buttons exist.
  std::string names[PanelStruct_PopUp::kButtons];
  for (uint32_t j = 0; j < count; ++j) {
    const std::string index = "Button" + std::to_string(j);
    const std::string right = edges.Name((index + "Right").c_str()), left = edges.Name((index + "Left").c_str()),
                      bottom = edges.Name((index + "Bottom").c_str()), top = edges.Name((index + "Top").c_str());
    names[j] = edges.Name(index.c_str());
    // The row is built from right to left: button 0 hangs from the panel's right side, each next
    // one a spacing left of its neighbour's left edge. Free placement measures every button from
    // the panel's right side with its own offset.
    const EdgeId rightEdge =
        free || j == 0 ? edges.Between((index + "Right").c_str(), s.right, s.left, s.right,
                                       (free ? r.ButtonOffset[j].x : r.ButtonOffset[0].x) - m * k, kHorizontal)
                       : edges.Between((index + "Right").c_str(), edges.Find(("Button" + std::to_string(j - 1) + "Left").c_str()),
                                       s.left, s.right, -r.ButtonSpacing, kHorizontal);
    // Made for a whole-screen button as well, since the next button in the row starts from this
    // edge.
    edges.Between((index + "Left").c_str(), rightEdge, s.left, s.right, -(perButton ? r.ButtonSize[j].width : shared),
                  kHorizontal);
    const EdgeId bottomEdge = edges.Between((index + "Bottom").c_str(), s.bottom, s.top, s.bottom,
                                            m + (free ? r.ButtonOffset[j].y : r.ButtonOffset[0].y), kVertical);
    edges.Between((index + "Top").c_str(), bottomEdge, s.top, s.bottom,
                  perButton ? r.ButtonSize[j].height : r.ButtonSize[0].height, kVertical);

    // A width and height of exactly 0 ask for a button over the whole screen, with or without
    // per-button sizes. It stands on the screen's own edges instead of those just made.
    const bool wholeScreen = r.ButtonSize[j].width == 0 && r.ButtonSize[j].height == 0;
    ScreenControlStruct_StaticText desc;
    desc.name = names[j].c_str();
    desc.screenIndex = GetScreenIndex();
    if (wholeScreen) {
      desc.topEdge = "TOP";
      desc.bottomEdge = "BOTTOM";
      desc.leftEdge = "LEFT";
      desc.rightEdge = "RIGHT";
    } else {
      PlaceOn(desc, top, bottom, left, right);
    }
    desc.textSizeEdge = r.ButtonFont;
    desc.text = r.ButtonText[j];
    desc.lookUp = 1;
    desc.boxStyle = r.ButtonBoxStyle[j];
    desc.justification = 0;
    desc.sceneBin = kControlLayer;
    // Empty for an index that was counted just because a higher one has a callback.
    desc.callback = r.ButtonCallback[j];
    if (count == 1 && !wholeScreen) {
      // A lone button stands upright in the second button look.
      desc.boxStyle = kLoneButtonBoxStyle;
      desc.textTiltMin = 0;
      desc.rotationMin = desc.rotationMax = 0;
    }
    m_Buttons[j] = GetParentScreen()->AddControl(&desc);
    navigation.AddEntry(names[j].c_str());
  }
  // A row: button 0 is the rightmost; the leftmost is selected and answers the back key.
  for (uint32_t j = 0; j < count; ++j) {
    // Links wait for this second loop because a button's left neighbour has the next index and is
    // not yet an entry when the button is added. For three buttons: 0 goes left to 1, 1 goes left
    // to 2 and right to 0, 2 goes right to 1. A lone button gets no links.
    if (j + 1 < count && j > 0)
      navigation.SetLinks(names[j].c_str(), "LR", names[j + 1].c_str(), names[j - 1].c_str());
    else if (j + 1 < count)
      navigation.SetLinks(names[j].c_str(), "L", names[j + 1].c_str());
    else if (j > 0)
      navigation.SetLinks(names[j].c_str(), "R", names[j - 1].c_str());
  }
  // Chosen by index: the last button is taken under free placement too, wherever its offsets put
  // it.
  const std::string& leftmost = names[count - 1];
  navigation.SetSelected(leftmost.c_str());
  navigation.SetShortcutButton(leftmost.c_str(), 2);
  // The name is what later lets TakeBackKey add an entry and PressBackButton find the button.
  m_BackButton = leftmost;
}

// ---- Step 3: the icon ---------------------------------------------------------------------------

void Q7_PopUpPanel::LayoutIcon() {
  const PanelStruct_PopUp& r = *m_Record;
  if (r.IconGraphic == -1) return;
  const Sides s(m_Anchor);
  StepEdges edges(m_Name.c_str());
  const float m = r.Margin, g = r.Gap;
  const EdgeId left =
      edges.Between("IconLeft", s.left, s.left, s.right, r.IconOffsetX + m * m_Aspect, kHorizontal);
  // Measured from the icon's left edge, so a horizontal offset moves the icon without changing its
  // width.
  edges.Between("IconRight", left, s.left, s.right, r.IconWidth, kHorizontal);
  // The vertical offset is added here and again to the bottom edge, so it shifts the icon and
  // keeps its height. By default, with a title and a row of buttons, the icon runs from 0.21 below
  // the top to 0.21 above the bottom.
  const EdgeId top = edges.Between("IconTop", m_TitleBand, s.top, s.bottom, r.IconOffsetY - g, kVertical);
  // With its own height the icon reaches that far down from its top.
  if (r.IconOwnHeight)
    edges.Between("IconBottom", top, s.top, s.bottom, -r.IconHeight, kVertical);
  else
    edges.Between("IconBottom", m_ButtonBand, s.top, s.bottom, g + r.IconOffsetY, kVertical);
  m_Icon = AddPicture(r.IconGraphic, edges.Name("Icon"), edges.Name("IconTop"), edges.Name("IconBottom"),
                      edges.Name("IconLeft"), edges.Name("IconRight"));
}

ZelPtr<BaseWindow> Q7_PopUpPanel::AddPicture(int32_t graphic, const std::string& name, const std::string& top,
                                            const std::string& bottom, const std::string& left,
                                            const std::string& right) {
  ScreenControlStruct_StaticGraphic desc;
  // A local array that the record refers to; it has to last until AddControl returns, and
  // graphicCount has to match its length.
  const int32_t frames[1] = {graphic};
  desc.name = name.c_str();
  desc.screenIndex = GetScreenIndex();
  PlaceOn(desc, top, bottom, left, right);
  desc.graphicIds = frames;
  desc.graphicCount = 1;
  desc.alignment = 0;
  desc.dropShadow = 1;
  desc.fitMode = 3;
  desc.shown = 1;
  return GetParentScreen()->AddControl(&desc);
}

// ---- Step 4: the icons over a pair of buttons -----------------------------------------------------

void Q7_PopUpPanel::LayoutButtonIcons() {
  const PanelStruct_PopUp& r = *m_Record;
  // A main icon rules these out, and exactly two buttons are needed, since the table below names
  // Button0 and Button1.
  if (r.IconGraphic != -1 || !r.ButtonIcons || r.GetButtonCount() != 2) return;
  const Sides s(m_Anchor);
  StepEdges edges(m_Name.c_str());
  const struct {
    int32_t graphic;
    const char* prefix;  // of the edges and the control
    // The left picture goes with Button1 because the row counts from the right.
    const char* button;  // the button it stands over
  } icons[] = {{r.LeftButtonIconGraphic, "LeftButtonIcon", "Button1"},
               {r.RightButtonIconGraphic, "RightButtonIcon", "Button0"}};
  for (const auto& icon : icons) {
    if (icon.graphic == -1) continue;
    const std::string prefix = icon.prefix, button = icon.button;
    // By default, with a title, heights above the panel's bottom are: band 0.84, icon top 0.39,
    // button top 0.16. The icon reaches 0.95 x 0.23 = 0.2185 down, to about 0.17, just short of
    // the button.
    const EdgeId top = edges.Between((prefix + "Top").c_str(), m_TitleBand, s.top, s.bottom, -kButtonIconDrop, kVertical);
    edges.Between((prefix + "Bottom").c_str(), top, top, edges.Find((button + "Top").c_str()), -kButtonIconReach,
                  kVertical);
    // Both pictures go through the one member, which keeps the last made: with two of them GetIcon
    // answers the right one.
    m_Icon = AddPicture(icon.graphic, edges.Name(icon.prefix), edges.Name((prefix + "Top").c_str()),
                        edges.Name((prefix + "Bottom").c_str()), edges.Name((button + "Left").c_str()),
                        edges.Name((button + "Right").c_str()));
    m_ButtonIconsMade = true;
  }
}

// ---- Step 5: the message ------------------------------------------------------------------------

void Q7_PopUpPanel::LayoutMessage() {
  const PanelStruct_PopUp& r = *m_Record;
  if (!r.MessageText) return;
  const Sides s(m_Anchor);
  StepEdges edges(m_Name.c_str());
  const float m = r.Margin, g = r.Gap;
  // Each side: its base edge, what it measures and the fraction; the side margins are a
  // margin of the height, measured across the axis.
  struct Side {
    EdgeId base, from, to;
    float fraction;
  };
  // The starting case, from band to band with a gap at each end; the branches below replace just
  // the sides that an icon takes up.
  Side left{s.left, s.top, s.bottom, m}, right{s.right, s.top, s.bottom, -m};
  Side top{m_TitleBand, s.top, s.bottom, -g}, bottom{m_ButtonBand, s.top, s.bottom, g};
  uint32_t justification = 0;
  if (r.IconGraphic == -1) {
    // Over the button icons when they were made; else (none asked for, or not made for this
    // count of buttons or with the option off) between the bands.
    if (m_ButtonIconsMade) {
      top = {m_TitleBand, s.top, s.bottom, g / 2};
      // Either icon's top would do, as both lie at the same height; the left one is asked for only
      // if it was made. With a title and the defaults the message runs from 0.865 down to 0.34
      // above the panel's bottom.
      bottom = {edges.Find(r.LeftButtonIconGraphic != -1 ? "LeftButtonIconTop" : "RightButtonIconTop"), s.top,
                s.bottom, -g};
    }
  } else if (r.IconPlacement == PanelStruct_PopUp::kMessageBelowIcon) {
    // The icon's edges are found by name, as the handles of the icon step are already given up.
    top = {edges.Find("IconBottom"), s.top, s.bottom, -g};
  } else if (r.IconPlacement == PanelStruct_PopUp::kMessageLeftOfIcon) {
    right = {edges.Find("IconLeft"), s.top, s.bottom, -g};
    justification = kJustifyLeft;
  } else if (r.IconPlacement == PanelStruct_PopUp::kMessageAboveIcon) {
    bottom = {edges.Find("IconTop"), s.top, s.bottom, g};
  } else {
    // Any other placement value puts the message to the right of the icon, three gaps away,
    // measured in the panel's height.
    left = {edges.Find("IconRight"), s.top, s.bottom, 3 * g};
    justification = kJustifyLeft;
  }
  edges.Between("MessageLeft", left.base, left.from, left.to, left.fraction, kHorizontal);
  edges.Between("MessageRight", right.base, right.from, right.to, right.fraction, kHorizontal);
  const EdgeId topEdge = edges.Between("MessageTop", top.base, top.from, top.to, top.fraction, kVertical);
  const EdgeId bottomEdge =
      edges.Between("MessageBottom", bottom.base, bottom.from, bottom.to, bottom.fraction, kVertical);
  // The text sizes are lengths tied to the message's own top and bottom, so they change with its
  // height, whichever branch chose the sides.
  edges.Length("Message_FMax", topEdge, bottomEdge, kMessageLargest);
  edges.Length("Message_FMin", topEdge, bottomEdge, kMessageSmallest);
  ScreenControlStruct_StaticText desc;
  const std::string name = edges.Name("Message"), topName = edges.Name("MessageTop"),
                    bottomName = edges.Name("MessageBottom"), leftName = edges.Name("MessageLeft"),
                    rightName = edges.Name("MessageRight"), largest = edges.Name("Message_FMax"),
                    smallest = edges.Name("Message_FMin");
  desc.name = name.c_str();
  desc.screenIndex = GetScreenIndex();
  PlaceOn(desc, topName, bottomName, leftName, rightName);
  desc.textSizeEdge = largest.c_str();
  desc.subTextSizeEdge = smallest.c_str();
  desc.text = r.MessageText;
  desc.lookUp = 1;
  desc.justification = justification;
  desc.sceneBin = kControlLayer;
  desc.colourSet = kMessageColourSet;
  // The message never tilts.
  desc.rotationMin = desc.rotationMax = 0;
  desc.textTiltMin = desc.textTiltMax = 0;
  m_Message = GetParentScreen()->AddControl(&desc);
}

// ---- The back key -------------------------------------------------------------------------------

void Q7_PopUpPanel::TakeBackKey() {
  // Called on showing and again on shown; the id check keeps the second call from pushing a second
  // entry. If there was no front end at the first call, the id is still -1 and the second one
  // tries again.
  if (!m_TakesBackKey || m_BackHandlerId >= 0 || m_BackButton.empty()) return;
  if (FrontendMan* man = FrontendMan::GetInstance())
    m_BackHandlerId = man->PushBackHandler(GenericCallback::ZeroParam<Q7_PopUpPanel>::Make(&Q7_PopUpPanel::PressBackButton, this));
}

void Q7_PopUpPanel::DropBackKey() {
  if (m_BackHandlerId < 0) return;
  if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandlerId));
  // Forgotten even when the front end is already gone, so the repeated calls from hiding, clean-up
  // and destructor find nothing left to remove.
  m_BackHandlerId = -1;
}

// Compares names and skips empty slots, so a button that was not made is passed over and the key
// then does nothing.
void Q7_PopUpPanel::PressBackButton() {
  for (const ZelPtr<BaseWindow>& button : m_Buttons)
    if (button && button->GetName() == m_BackButton.c_str()) {
      // Leaves right after the callback has run, reading nothing more of the panel, which the
      // callback may have changed.
      button->Activate();
      return;
    }
}
