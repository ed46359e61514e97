/*
 * Shows one team as a button: a preview figure at one end, a line of text in the middle, an icon
 * at the other end and a box behind them. Setup stores the description, Initialize makes the
 * children through CreateControls, and GraphicUpdate then carries later changes to them. Most
 * setters only store a value and raise a bit in m_Dirty, which GraphicUpdate turns into calls on
 * the children. The functions that take a team, and those that show or hide the icon or the
 * preview, act on the children at once. Children may be absent, so they are tested before use.
 */
#include "VunksVUD/Screens/Q7_TeamButton.h"


#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/WidgetRecords.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

// Create asks for the class by this same CLSID, so the two must stay in step.
ZEL_CLASS_RECORD(Q7_TeamButton, "Q7_TeamButton", CLSID_Q7_TeamButton, &g_VunksVUDUnit, 0);
XEntityClass Q7_TeamButton::s_Class(&s_Q7_TeamButton_Record, BaseWindowSource::StaticClass(),
                                    &ZelFactory<Q7_TeamButton>);

namespace {
// A computer team's icon by its Control (1 to 5 the levels; 0, a human, is not looked up here):
// kGraphicID_Human, kGraphicID_AI_Level_1 .. kGraphicID_AI_Level_5.
constexpr int32_t kComputerIcons[] = {38, 241, 242, 243, 244, 245};
// A human team's icon by its pad's input method: touch, keyboard and mouse, a game pad, the
// four wireless pads.
constexpr int32_t kInputMethodIcons[] = {255, 356, 322, 323, 324, 325, 326};
// The preview has a fixed layer of its own: SetRenderLayer moves the box, the icon and the text,
// but not the preview.
constexpr uint32_t kPreviewLayer = 31;
constexpr uint32_t kPreviewAnimationSet = 4;

// The bound N is deduced from the table, so it follows when entries are added. An index past the
// end gives the blank graphic: Control 3 gives 243 from the computer table, while Control 6 is
// past its last index, 5, and gives kBlankGraphic.
template <size_t N>
int32_t Entry(const int32_t (&table)[N], uint32_t index) {
  return index < N ? table[index] : Q7_TeamButton::kBlankGraphic;
}
}  // namespace

Q7_TeamButton::Q7_TeamButton() = default;

Q7_TeamButton::~Q7_TeamButton() {
  m_Team.Reset();
  m_Preview.Reset();
  m_Icon.Reset();
  m_TextChild.Reset();
  m_Box.Reset();
  m_Text = XString();
}

// Returns an empty pointer when the control cannot be made, so callers must test the result.
ZelPtr<Q7_TeamButton> Q7_TeamButton::Create(ScreenControlStruct_TeamButton& desc) {
  ZelPtr<Q7_TeamButton> button;
  if (!CreateControlOfClass(button, desc, kControl_TeamButton, CLSID_Q7_TeamButton)) return {};
  return button;
}

void Q7_TeamButton::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  // This test is what makes the downcast below valid. A description of another type gets the base
  // class's setup and nothing more.
  if (!desc.IsOfType(kControl_TeamButton)) return;
  const auto& d = static_cast<const ScreenControlStruct_TeamButton&>(desc);
  // A provisional zone: it takes the button's size when the children are placed.
  const float textSize = GetTextSize();
  AddFingerPoints(kZoneMain, false, d.callback, 0, 0, textSize, textSize);
  SetCallback(d.callback);
  // No text is taken from the description: CreateControls starts the text child with kAddTeamKey
  // and copies the child's text back into m_Text.
  m_Text = "";
  m_Layer = d.sceneBin;
  m_Team = d.team;
  m_IconRotation = d.iconRotation;
  m_IconScale = d.iconScale;
  m_TextJustification = d.textJustification;
  m_BoxStyle = d.boxStyle;
  m_IconColourSet = d.iconColourSet;
  m_Dirty |= kTextChanged | kLooksChanged | kVisibilityChanged | kSizeChanged | kTextSizeChanged | kPositionChanged |
             kLayerChanged | kIconChanged;
  // Shown and selected before the parent initialises the button, so its children start so.
  m_Shown = d.shown != 0;
  // kShownState shares m_Dirty with the change bits, but here it mirrors m_Shown instead of
  // marking work to be done.
  m_Dirty = m_Shown ? (m_Dirty | kShownState) : (m_Dirty & ~kShownState);
  if ((d.selected != 0) != HasFlag(kFlagSelected, false)) ToggleFlag(kFlagSelected);
}

void Q7_TeamButton::Initialize() {
  BaseWindowSource::Initialize();
  CreateControls();
}

void Q7_TeamButton::ColourSetHasChanged() { m_Dirty |= kLooksChanged; }

void Q7_TeamButton::OnFlagsChanged(uint32_t changed) {
  BaseWindowSource::OnFlagsChanged(changed);
  if (changed & (kFlagSelected | kFlagPressed | kFlagDisabled)) m_Dirty |= kLooksChanged;
}

// ---- The team --------------------------------------------------------------------------------

int32_t Q7_TeamButton::IconGraphicFor(const TeamData& team, uint32_t pad) {
  // Teams from saves and peers may hold any Control, and a pad any stored method.
  if (team.GetControl() != 0) return Entry(kComputerIcons, team.GetControl());
  // Only a human team (Control 0) gets here, so the pad has no effect on a computer team's icon.
  return Entry(kInputMethodIcons, CommonGameData::GetInputMethod(pad));
}

// Lists the key that CreateControls has the text child look up. Keys that callers pass to SetText
// are not included.
void Q7_TeamButton::CollectTextKeys(std::vector<std::string>& keys) { keys.push_back(kAddTeamKey); }

// Changes the icon at once, without kIconChanged. m_IconGraphic is kept in step so that
// SetIconGraphic can ignore a repeat of the same id. m_IconFrame is a member because the icon is
// handed its address, here and in CreateControls.
void Q7_TeamButton::ShowIconGraphic(int32_t graphicId) {
  m_IconGraphic = graphicId;
  m_IconFrame = graphicId;
  if (m_Icon) m_Icon->SetFrameIds(&m_IconFrame, 1);
}

// Updates the preview only; the icon and the name have SetTeamIcon and SetTeamAndName. Null hides
// the preview but leaves m_Team as it was. Without a preview the team is just remembered, and
// CreateControls calls this again once it has made one.
void Q7_TeamButton::SetTeam(TeamData* team) {
  if (!team) {
    if (m_Preview) m_Preview->SetVisible(false);
    return;
  }
  m_Team = ZelPtr<TeamData>(team);
  if (!m_Preview) return;
  // A team without classes shows the first class.
  const uint32_t vunkClass = team->m_VunkClasses.GetCount() > 0 ? team->m_VunkClasses[0] : 0;
  m_Preview->SetVunkClass(vunkClass);
  // Slots 0 to 3 are hat, glasses, moustache and skin colour. SetAppearance uses the same
  // numbering, so a change here must be made there too.
  m_Preview->SetAccessory(0, team->GetHat().c_str(), true);
  m_Preview->SetAccessory(1, team->GetGlasses().c_str(), true);
  m_Preview->SetAccessory(2, team->GetMoustache().c_str(), true);
  m_Preview->SetAccessory(3, team->GetSkinColour().c_str(), true);
  m_Preview->SetVisible(true);
}

// The pad is not stored. CreateControls picks the icon for pad 0, so a human team on another pad
// needs this call once the icon exists.
void Q7_TeamButton::SetTeamIcon(TeamData* team, uint32_t pad) {
  if (!team) return;
  m_Team = ZelPtr<TeamData>(team);
  ShowIconGraphic(IconGraphicFor(*team, pad));
}

void Q7_TeamButton::SetTeamAndName(TeamData* team) {
  if (!team) return;
  m_Team = ZelPtr<TeamData>(team);
  m_Text = team->GetTeamName();
  if (m_TextChild) m_TextChild->SetText(m_Text.c_str(), false);
}

// ---- Setters -----------------------------------------------------------------------------------

void Q7_TeamButton::SetText(const char* text, bool lookUp) {
  // The resolved text is compared, not the key, so setting what is already shown costs nothing,
  // while a key that now resolves differently is taken.
  XString resolved = ControlParts::ResolveText(text, lookUp);
  if (resolved == m_Text) return;
  m_Text = resolved;
  // The size bit makes ApplyLayout run as well, which gives the text child its text sizes and area
  // again.
  m_Dirty |= kTextChanged | kSizeChanged;
}

void Q7_TeamButton::SetIconGraphic(int32_t graphicId) {
  if (graphicId == m_IconGraphic) return;
  m_IconGraphic = graphicId;
  m_Dirty |= kIconChanged;
}

// Dresses the preview without touching m_Team. Nothing is stored: the call has no effect before
// the preview exists, and a later SetTeam with a team replaces these looks.
void Q7_TeamButton::SetAppearance(const char* hat, const char* glasses, const char* moustache,
                                  const char* skinColour, uint8_t vunkClass) {
  if (!m_Preview) return;
  m_Preview->SetAccessory(0, hat, true);
  m_Preview->SetAccessory(1, glasses, true);
  m_Preview->SetAccessory(2, moustache, true);
  m_Preview->SetAccessory(3, skinColour, true);
  m_Preview->SetVunkClass(vunkClass);
}

// Lasts until the next kVisibilityChanged step in GraphicUpdate, which sets the icon to the
// button's own visibility.
void Q7_TeamButton::SetIconVisible(bool shown) {
  if (m_Icon) m_Icon->SetShown(shown);
}

// The visibility step in GraphicUpdate leaves the preview alone, so this setting stands until
// SetTeam shows or hides it.
void Q7_TeamButton::SetPreviewVisible(bool shown) {
  if (m_Preview) m_Preview->SetVisible(shown);
}

// A NaN is never equal to what is stored, so it is always taken.
void Q7_TeamButton::SetIconRotation(float radians) {
  if (radians == m_IconRotation) return;
  m_IconRotation = radians;
  m_Dirty |= kIconRotationChanged;
}

// The scale is the icon's side as a share of the button's height, so a larger icon also narrows
// the text area.
void Q7_TeamButton::SetIconScale(float scale) {
  if (scale == m_IconScale) return;
  m_IconScale = scale;
  m_Dirty |= kIconScaleChanged;
}

void Q7_TeamButton::SetBoxStyle(int32_t style) {
  if (style == m_BoxStyle) return;
  m_BoxStyle = style;
  m_Dirty |= kLooksChanged;
}

void Q7_TeamButton::SetTextJustification(uint32_t flags) {
  if (flags == m_TextJustification) return;
  m_TextJustification = flags;
  m_Dirty |= kJustificationChanged;
}

void Q7_TeamButton::SetSelected(bool selected) {
  // ToggleFlag flips whatever is there, so without this test selecting a selected button would
  // deselect it.
  if (selected == HasFlag(kFlagSelected, false)) return;
  ToggleFlag(kFlagSelected);
  m_Dirty |= kLooksChanged;
}

void Q7_TeamButton::SetRenderLayer(uint8_t layer) {
  if (layer == m_Layer) return;
  m_Layer = layer;
  m_Dirty |= kLayerChanged;
}

// ---- Children and layout -----------------------------------------------------------------------

void Q7_TeamButton::CreateControls() {
  // Each child is made only if it is missing, so this can be called again: ApplyLayout and
  // GraphicUpdate do so when there is no text child.
  const bool visible = IsVisible();
  if (!m_Preview) {
    ScreenControlStruct_Vunk desc;
    desc.name = "Vunk1";
    desc.screenIndex = kScreenIndex_Root;
    ControlParts::Place(desc, kPreviewLayer, m_PreviewPosition, m_PreviewSize, 0);
    desc.rotationMin = desc.rotationMax = 0;
    desc.vunkClass = 0;
    desc.idleGroup = kPreviewAnimationSet;
    desc.facing = 0;
    // Made shown whatever the button's visibility; the SetTeam call below hides it again if there
    // is no team.
    desc.shown = 1;
    desc.tapReaction = 0;
    ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
    // The cast gives null if the control is of another class, and m_Preview then stays empty.
    m_Preview = ZelPtr<Q7_VunkControl>(dynamic_cast<Q7_VunkControl*>(made.Get()));
    SetTeam(m_Team.Get());
  }
  if (!m_Icon) {
    ScreenControlStruct_RecyclableGraphic desc;
    desc.name = "IconGFX";
    desc.screenIndex = kScreenIndex_Root;
    m_IconFrame = kBlankGraphic;
    desc.graphicIds = &m_IconFrame;
    desc.graphicCount = 1;
    desc.startFrame = 0;
    desc.rotation = m_IconRotation;
    desc.shown = visible ? 1 : 0;
    ControlParts::Place(desc, static_cast<uint8_t>(m_Layer + 1), m_IconPosition, m_IconSize,
                        static_cast<uint32_t>(m_IconColourSet));
    desc.rotationMin = desc.rotationMax = 0;
    ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
    m_Icon = ZelPtr<Q7_RecyclableStaticGraphic>(Q7_RecyclableStaticGraphic::Cast(made.Get()));
    if (m_Team) ShowIconGraphic(IconGraphicFor(*m_Team, 0));
  }
  if (!m_TextChild) {
    ScreenControlStruct_StaticText desc;
    desc.name = "Text";
    desc.screenIndex = kScreenIndex_Root;
    desc.text = kAddTeamKey;
    desc.lookUp = 1;
    desc.justification = m_TextJustification;
    ControlParts::Place(desc, static_cast<uint8_t>(m_Layer + 2), m_TextPosition, m_TextAreaSize,
                        static_cast<uint32_t>(GetColourSet()));
    desc.textSize = GetTextSize();
    desc.subTextSize = GetSubTextSize();
    desc.rotationMin = desc.textTiltMin = -0.02f;
    desc.rotationMax = desc.textTiltMax = 0.02f;
    desc.boxStyle = 0;
    desc.boxRequested = 0;
    desc.fitMode = 2;
    desc.shown = visible ? 1 : 0;
    m_TextChild = ControlParts::AddText(*this, desc);
    if (m_TextChild) {
      // Keeps m_Text equal to what the child shows, so that SetText compares against the right
      // text. A team set earlier then replaces it with its name.
      m_Text = m_TextChild->GetText();
      if (m_Team) SetTeamAndName(m_Team.Get());
    }
  }
  if (!m_Box) {
    m_Box = ControlParts::MakeBox(*this, m_BoxStyle, ResolveSceneBin(m_Layer), visible);
    ApplyBoxLooks();
    if (m_Preview) {
      m_Preview->SetPosition(m_PreviewPosition.x, m_PreviewPosition.y, m_PreviewPosition.z);
      m_Preview->SetSize(m_PreviewSize.x, m_PreviewSize.y);
    }
  }
  SetFingerPointsOffset(kZoneMain, 0, 0);
  SetFingerPointsWidth(kZoneMain, GetSize().x);
  SetFingerPointsHeight(kZoneMain, GetSize().y);
  m_Dirty &= ~kAllChanges;
}

// Works out places measured from the button's centre; ApplyLayout hands them on. With W 400, H 100
// and scale 0.8, the preview is centred at -150 and the icon, 80 wide, at 160. The text is 400 -
// 20 - 100 - 80 = 200 wide, centred at 160 - 145 = 15, so it runs from -85 to 115 and leaves gaps
// of 15 and 5. W must exceed 1.2 * H plus the icon's side, here 200, for the text to have any
// width.
void Q7_TeamButton::LayoutChildren() {
  const XVector2f size = GetSize();
  const float W = size.x, H = size.y;
  const float iconSide = m_IconScale * H;
  const float c = 0.1f * H;
  m_PreviewSize = {H, H};
  m_PreviewPosition = {H / 2 - W / 2, 0, 0};
  m_IconSize = {iconSide, iconSide};
  m_IconPosition = {W / 2 - iconSide / 2, 0, 0};
  const float textWidth = W - 2 * c - H - iconSide;
  m_TextAreaSize = {textWidth, 0.9f * H};
  m_TextPosition = {(W / 2 - iconSide / 2) - (textWidth / 2 + iconSide / 2 + c / 2), 0, 0};
}

void Q7_TeamButton::ApplyLayout() {
  // The text child stands for the whole set: without it there is nothing to lay out yet.
  if (!m_TextChild) {
    CreateControls();
    return;
  }
  m_TextChild->SetTextSize(GetTextSize());
  m_TextChild->SetSubTextSize(GetSubTextSize());
  m_TextChild->SetPosition(m_TextPosition.x, m_TextPosition.y, m_TextPosition.z);
  m_TextChild->SetSize(m_TextAreaSize.x, m_TextAreaSize.y);
  m_TextChild->SetJustification(m_TextJustification);
  if (m_Icon) {
    m_Icon->SetPosition(m_IconPosition.x, m_IconPosition.y, m_IconPosition.z);
    m_Icon->SetSize(m_IconSize.x, m_IconSize.y);
  }
  if (m_Preview) {
    m_Preview->SetPosition(m_PreviewPosition.x, m_PreviewPosition.y, m_PreviewPosition.z);
    m_Preview->SetSize(m_PreviewSize.x, m_PreviewSize.y);
  }
  if (m_Box) m_Box->SetSize(GetSize().x, GetSize().y);
  SetFingerPointsWidth(kZoneMain, GetSize().x);
  SetFingerPointsHeight(kZoneMain, GetSize().y);
  m_Dirty &= ~(kSizeChanged | kTextSizeChanged);
  m_Dirty |= kPositionChanged;
}

void Q7_TeamButton::ApplyBoxLooks() { ControlParts::ApplyBoxLooks(m_Box.Get(), m_BoxStyle, *this); }

// ---- The graphic update ------------------------------------------------------------------------

uint32_t Q7_TeamButton::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  ControlParts::TrackWindow(*this, m_Dirty);
  // A new icon scale counts as a new size, because ApplyLayout below runs on the size bits and not
  // on the scale bit.
  if (m_Dirty & kIconScaleChanged) m_Dirty |= kSizeChanged | kPositionChanged;
  if (m_Dirty & (kSizeChanged | kIconScaleChanged)) {
    // Only the scale bit is cleared here. kSizeChanged must survive until ApplyLayout, which
    // passes the new numbers to the children and then clears it.
    m_Dirty &= ~kIconScaleChanged;
    LayoutChildren();
  }
  if (m_Dirty & kTextChanged) {
    if (m_TextChild) {
      // m_Text is already resolved, so the child is told not to look it up.
      m_TextChild->SetText(m_Text.c_str(), false);
      m_Dirty &= ~kTextChanged;
    } else {
      // CreateControls also clears the kAllChanges bits, so the later steps act only on what
      // remains.
      CreateControls();
    }
  }
  if ((m_Dirty & kIconChanged) && m_Icon) {
    m_Dirty &= ~kIconChanged;
    m_IconFrame = m_IconGraphic;
    m_Icon->SetFrameIds(&m_IconFrame, 1);
  }
  // A change of text size alone skips LayoutChildren, whose results depend only on the button's
  // size and the icon scale.
  if (m_Dirty & (kSizeChanged | kTextSizeChanged)) ApplyLayout();
  if (m_Dirty & kLooksChanged) {
    // In this step and those below, the bit is dropped even when the children are absent. Nothing
    // is lost, since CreateControls makes them from the current members.
    m_Dirty &= ~kLooksChanged;
    if (m_TextChild) {
      m_TextChild->SetColourSet(GetColourSet());
      if (m_Icon) m_Icon->SetColourSet(m_IconColourSet);
      ApplyBoxLooks();
    }
  }
  if (m_Dirty & kLayerChanged) {
    m_Dirty &= ~kLayerChanged;
    if (m_TextChild) {
      // The box, icon and text take three successive layers, such as 10, 11 and 12 before the
      // box's is resolved. The casts wrap at 256, so m_Layer must not exceed 253 for them to stay
      // in order.
      if (m_Box) m_Box->SetLayer(ResolveSceneBin(m_Layer));
      if (m_Icon) m_Icon->SetLayer(static_cast<uint8_t>(m_Layer + 1));
      m_TextChild->SetRenderLayer(static_cast<uint8_t>(m_Layer + 2));
    }
  }
  if (m_Dirty & kJustificationChanged) {
    m_Dirty &= ~kJustificationChanged;
    if (m_TextChild) m_TextChild->SetJustification(m_TextJustification);
  }
  if (m_Dirty & kIconRotationChanged) {
    m_Dirty &= ~kIconRotationChanged;
    if (m_Icon) m_Icon->SetRotation(m_IconRotation);
  }
  if (m_Dirty & kVisibilityChanged) {
    m_Dirty &= ~kVisibilityChanged;
    if (m_TextChild) {
      const bool visible = IsVisible();
      m_TextChild->SetShown(visible);
      if (m_Icon) m_Icon->SetShown(visible);
      if (m_Box) m_Box->SetVisible(visible);
    }
  }
  m_Dirty &= ~kPositionChanged;
  // Decided afresh on each update and not from a change bit, so a hidden or disabled button stops
  // taking touches without any setter having to say so.
  EnableFingerPoints(kZoneMain, IsVisible() && !HasFlag(kFlagDisabled, true));
  return 0;
}
