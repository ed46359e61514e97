/*
 * Builds one weapon's help out of named screen edges and controls, and wraps it in a sliding modal
 * panel. ShowOn fills a record and gives it to the screen; CreatePanel makes the four outer edges
 * and writes their names into the record, Setup keeps the weapon, and CreateControls has
 * WeaponHelpContent::Build lay the content out between those edges. Build finds the outer edges by
 * name, so they must exist before it runs. The exit button and the back handler pushed in
 * OnShowing both end in ClosePanel.
 */
#include "VunksVUD/Hud/Q7_WeaponHelpPanel.h"

#include <utility>
#include <vector>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"

ZEL_CLASS_RECORD(Q7_WeaponHelpPanel, "Q7_WeaponHelpPanel", CLSID_Q7_WeaponHelpPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_WeaponHelpPanel::s_Class(&s_Q7_WeaponHelpPanel_Record, BasePanel::StaticClass(),
                                         &ZelFactory<Q7_WeaponHelpPanel>);

namespace {

using Edges = ScreenEdgeManager;
constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
constexpr uint32_t kIconColourSet = 9, kTitleColourSet = 18, kDescriptionColourSet = 19;
constexpr uint8_t kIconLayer = 27, kTextLayer = 28;
constexpr int32_t kBackGraphic = 15;
constexpr int32_t kBackButton = 2;
constexpr float kFontMax = 0.1998002f, kFontMin = 0.08329862f;

EdgeId Edge(const std::string& name) { return EdgeId(Edges::FindEdge(name.c_str())); }

// The record receives bare pointers into the four strings, so callers pass named strings that
// outlive their AddControl call; a temporary would leave the record pointing at freed text.
void OnEdges(BaseScreenControlStruct& desc, const std::string& top, const std::string& bottom,
             const std::string& left, const std::string& right) {
  desc.topEdge = top.c_str();
  desc.bottomEdge = bottom.c_str();
  desc.leftEdge = left.c_str();
  desc.rightEdge = right.c_str();
}

}  // namespace

// ---- The record -------------------------------------------------------------------------------

void PanelStruct_WeaponHelp::Reset() {
  BasePanelStruct::Reset();
  transitionMs = 150;
  screenIndex = kScreenIndex_None;
  fadeColour[0] = fadeColour[1] = fadeColour[2] = 0;
  fadeColour[3] = 230;
  weapon = 0;
  removeWhenHidden = 1;
  modal = 1;
  boxStyle = 1;
  typeCode = kPanel_WeaponHelp;
}

int32_t Q7_WeaponHelpPanel::ShowOn(BaseScreen& screen, int32_t weapon) {
  PanelStruct_WeaponHelp record;
  record.name = "WeaponHelp";
  record.weapon = weapon;
  const int32_t index = screen.AddPanelToScreen<Q7_WeaponHelpPanel>(record);
  screen.ShowPanel(index);
  return index;
}

// ---- The content ------------------------------------------------------------------------------

XString WeaponHelpContent::TitleText(int32_t weapon) { return ControlParts::ResolveText(GetWeaponTextKey(weapon), true); }

// The hint depends on the active pad's input method, pad 0 standing in when there is no common
// game data. The text is fixed when built, so a later change of input method does not alter a
// panel already made.
XString WeaponHelpContent::DescriptionText(int32_t weapon) {
  const CommonGameData* common = CommonGameData::GetInstance();
  const uint32_t method = CommonGameData::GetInputMethod(common ? common->GetActivePad() : 0);
  const XString key = GetWeaponControlHintKey(weapon, method);
  return ControlParts::ResolveText(key.c_str(), true);
}

// The prefix ties the content to its panel: "WHP" plus "InfoPanelEdge_Top" gives
// Q7_WeaponHelpPanel::kTopEdge. A host with another prefix must have made its own four
// InfoPanelEdge edges first.
void WeaponHelpContent::Build(BaseScreen& screen, int32_t screenIndex, const std::string& prefix, int32_t weapon,
                              const ZelPtr<FrontEndCallback>& exitCallback, ControlNavigationMap& navigation) {
  const auto name = [&prefix](const char* suffix) { return prefix + suffix; };
  const EdgeId top = Edge(name("InfoPanelEdge_Top")), bottom = Edge(name("InfoPanelEdge_Bottom"));
  const EdgeId left = Edge(name("InfoPanelEdge_Left")), right = Edge(name("InfoPanelEdge_Right"));
  // Every content edge measures the panel's height, across the axis too, so that the panel
  // keeps its proportions.
  // Every edge made is held until the controls standing on it hold it.
  std::vector<EdgeId> held;
  // Positive fractions move up or right, negative ones down or left. The edge is returned by
  // value, so later growth of the vector does not disturb copies such as titleBottom.
  const auto between = [&](const char* suffix, const EdgeId& base, float fraction, uint32_t axis) {
    held.push_back(
        EdgeRelativeOffset::FindOrCreateBetween(name(suffix).c_str(), base, top, bottom, fraction, 1.0f, axis));
    return held.back();
  };
  // Icons are square because both axes use the panel's height: from 0.05 to 0.22 is 0.17 of it
  // each way. On a panel 576 units high the icon starts 28.8 from the top and from the side, and
  // measures 97.92.
  between("IconEdge_Top", top, -0.05f, kV);
  between("IconEdge_Bottom", top, -0.22f, kV);
  between("IconEdge_Left_Outer", left, 0.05f, kH);
  const EdgeId leftInner = between("IconEdge_Left_Inner", left, 0.22f, kH);
  between("IconEdge_Right_Outer", right, -0.05f, kH);
  const EdgeId rightInner = between("IconEdge_Right_Inner", right, -0.22f, kH);
  between("TitleEdge_Top", top, -0.05f, kV);
  const EdgeId titleBottom = between("TitleEdge_Bottom", top, -0.22f, kV);
  // The title fills the gap between the two icons, 0.05 clear of each, so it starts 0.27 of the
  // panel's height in from either side.
  between("TitleEdge_Right", rightInner, -0.05f, kH);
  between("TitleEdge_Left", leftInner, 0.05f, kH);
  const EdgeId descTop = between("DescEdge_Top", titleBottom, -0.05f, kV);
  const EdgeId descBottom = between("DescEdge_Bottom", bottom, 0.05f, kV);
  between("DescEdge_Left", left, 0.05f, kH);
  between("DescEdge_Right", right, -0.05f, kH);
  // The font limits are lengths, not positions, taken from the height of the description's box.
  // That box runs from 0.27 below the panel's top to 0.05 above its bottom, 0.68 of the height:
  // with 576 units it is 391.68 high, and the limits come to about 78.3 and 32.6. An edge already
  // there under the name is reused, since CreateLength is called here without the find step the
  // other edges have.
  for (const auto& [suffix, fraction] : {std::pair{"DescEdge_FontMin", kFontMin}, std::pair{"DescEdge_FontMax", kFontMax}}) {
    if (Edges::FindEdge(name(suffix).c_str()) >= 0) continue;
    EdgeRelativeOffset length;
    held.push_back(length.CreateLength(name(suffix).c_str(), descTop, descBottom, false, fraction, 1.0f));
  }

  const int32_t icon[1] = {static_cast<int32_t>(GetWeaponIconId(weapon))};
  // Shared by the icons and the exit button. The control and edge names are copied into local
  // strings, which last until AddControl returns.
  const auto graphic = [&](const char* control, const int32_t* frames, const char* l, const char* r,
                           const std::string& t, const std::string& b, const ZelPtr<FrontEndCallback>& callback) {
    ScreenControlStruct_StaticGraphic desc;
    const std::string controlName = control, leftName = l, rightName = r;
    desc.name = controlName.c_str();
    desc.screenIndex = screenIndex;
    OnEdges(desc, t, b, leftName, rightName);
    desc.graphicIds = frames;
    desc.graphicCount = 1;
    desc.colourSet = kIconColourSet;
    desc.sceneBin = kIconLayer;
    desc.callback = callback;
    desc.shown = 1;
    return screen.AddControl(&desc);
  };
  const std::string iconTop = name("IconEdge_Top"), iconBottom = name("IconEdge_Bottom");
  leftIcon = graphic("LeftWeaponIcon", icon, name("IconEdge_Left_Outer").c_str(), name("IconEdge_Left_Inner").c_str(),
                     iconTop, iconBottom, {});
  // Inner means nearer the panel's middle, so on this side the inner edge is the icon's left one,
  // the reverse of the left icon.
  rightIcon = graphic("RightWeaponIcon", icon, name("IconEdge_Right_Inner").c_str(),
                      name("IconEdge_Right_Outer").c_str(), iconTop, iconBottom, {});

  const XString titleText = TitleText(weapon), descriptionText = DescriptionText(weapon);
  ScreenControlStruct_StaticText titleDesc;
  const std::string titleTop = name("TitleEdge_Top"), titleBottomName = name("TitleEdge_Bottom"),
                    titleLeft = name("TitleEdge_Left"), titleRight = name("TitleEdge_Right");
  titleDesc.name = "InfoTitle";
  titleDesc.screenIndex = screenIndex;
  OnEdges(titleDesc, titleTop, titleBottomName, titleLeft, titleRight);
  titleDesc.textSizeEdge = "MediumFont";
  titleDesc.text = titleText.c_str();
  // The text was already resolved by TitleText, so the control must not look it up again as a key;
  // the description does the same.
  titleDesc.lookUp = 0;
  titleDesc.boxStyle = 0;
  titleDesc.colourSet = kTitleColourSet;
  titleDesc.sceneBin = kTextLayer;
  titleDesc.rotationMin = titleDesc.rotationMax = 0;
  titleDesc.textTiltMin = titleDesc.textTiltMax = 0;
  title = screen.AddControl(&titleDesc);

  static constexpr int32_t kBack[1] = {kBackGraphic};
  // The exit button stands on the button guide's shared edges, whose names carry no prefix, so its
  // place does not follow the panel's edges.
  exitButton = graphic("ExitButton", kBack, "LeftButtonGuideLeft", "LeftButtonGuideRight", "BottomButtonGuideTop",
                       "BottomButtonGuideBottom", exitCallback);

  ScreenControlStruct_StaticText descDesc;
  const std::string descTopName = name("DescEdge_Top"), descBottomName = name("DescEdge_Bottom"),
                    descLeft = name("DescEdge_Left"), descRight = name("DescEdge_Right"),
                    largest = name("DescEdge_FontMax"), smallest = name("DescEdge_FontMin");
  descDesc.name = "InfoDesc";
  descDesc.screenIndex = screenIndex;
  OnEdges(descDesc, descTopName, descBottomName, descLeft, descRight);
  // The largest size goes in as the text size and the smallest as the sub-text size, the two
  // bounds for fitting the description; the title has one fixed size edge instead.
  descDesc.textSizeEdge = largest.c_str();
  descDesc.subTextSizeEdge = smallest.c_str();
  descDesc.text = descriptionText.c_str();
  descDesc.lookUp = 0;
  descDesc.boxStyle = 0;
  descDesc.colourSet = kDescriptionColourSet;
  descDesc.sceneBin = kTextLayer;
  descDesc.rotationMin = descDesc.rotationMax = 0;
  descDesc.textTiltMin = descDesc.textTiltMax = 0;
  description = screen.AddControl(&descDesc);

  // The map knows the control by name, so these three strings must match the name given to the
  // graphic above.
  navigation.AddEntry("ExitButton");
  navigation.SetSelected("ExitButton");
  navigation.SetShortcutButton("ExitButton", kBackButton);
}

// Lets go in the reverse of the building order. A second call finds the pointers empty, which lets
// CleanUp and the destructor both run it.
void WeaponHelpContent::Release() {
  description.Reset();
  exitButton.Reset();
  title.Reset();
  rightIcon.Reset();
  leftIcon.Reset();
}

// ---- The panel --------------------------------------------------------------------------------

Q7_WeaponHelpPanel::Q7_WeaponHelpPanel() = default;

Q7_WeaponHelpPanel::~Q7_WeaponHelpPanel() {
  RemoveBackHandler();
  m_Content.Release();
}

ZelPtr<BasePanel> Q7_WeaponHelpPanel::CreatePanel(BasePanelStruct& record) {
  if (!record.IsOfType(kPanel_WeaponHelp) || record.typeCode != kPanel_WeaponHelp) return {};
  // The panel is 0.8 of the display high and 0.7 wide, centred; its bottom slides from just
  // above the display (multiplier 0) to its place.
  const EdgeId top = Edge("TOP"), bottom = Edge("BOTTOM"), left = Edge("LEFT"), right = Edge("RIGHT");
  // Only this edge slides. With multiplier 0 it lies on TOP_OFF; with 1 it lies 0.9 of the
  // display's height below that.
  const EdgeId slide =
      EdgeRelativeOffset::FindOrCreateBetween(kBottomEdge, Edge("TOP_OFF"), top, bottom, -0.9f, 0.0f, kV);
  // Measured from the sliding edge, the top keeps 0.8 of the display's height above it and travels
  // along. The sides are fixed at 0.15 in from either border, leaving 0.7 of the width.
  const EdgeId panelTop = EdgeRelativeOffset::FindOrCreateBetween(kTopEdge, slide, top, bottom, 0.8f, 1.0f, kV);
  const EdgeId panelLeft = EdgeRelativeOffset::FindOrCreateBetween(kLeftEdge, left, left, right, 0.15f, 1.0f, kH);
  const EdgeId panelRight =
      EdgeRelativeOffset::FindOrCreateBetween(kRightEdge, right, left, right, -0.15f, 1.0f, kH);
  // The record gets the class's constant names, which stay valid for the whole run, while the
  // EdgeId locals hold the edges until the panel has been made.
  record.topEdge = kTopEdge;
  record.bottomEdge = kBottomEdge;
  record.leftEdge = kLeftEdge;
  record.rightEdge = kRightEdge;
  record.slideEdge = kBottomEdge;
  ZelPtr<Q7_WeaponHelpPanel> panel =
      BasePanel::Create<Q7_WeaponHelpPanel>(CLSID_Q7_WeaponHelpPanel, kPanel_WeaponHelp, record);
  return ZelPtr<BasePanel>(panel.Get());
}

// The cast gives null for any other record class, so the weapon is never read from a foreign
// record. It is stored only after the base set-up succeeds, and CreateControls needs it to choose
// icon and texts.
ZelResult Q7_WeaponHelpPanel::Setup(const BasePanelStruct& record) {
  const auto* help = dynamic_cast<const PanelStruct_WeaponHelp*>(&record);
  if (!help || !record.IsOfType(kPanel_WeaponHelp)) return ZEL_E_FAIL;
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  m_Weapon = help->weapon;
  return ZEL_OK;
}

void Q7_WeaponHelpPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  m_Content.Build(*screen, GetScreenIndex(), kEdgePrefix, m_Weapon,
                  GenericCallback::ZeroParam<Q7_WeaponHelpPanel>::Make(&Q7_WeaponHelpPanel::ClosePanel, this),
                  GetNavigation());
}

void Q7_WeaponHelpPanel::CleanUp() {
  RemoveBackHandler();
  m_Content.Release();
  BasePanel::CleanUp();
}

// Showing twice without this removal would overwrite the stored id, leaving the earlier handler on
// the back stack with nothing left to remove it by.
void Q7_WeaponHelpPanel::OnShowing() {
  RemoveBackHandler();
  if (FrontendMan* man = FrontendMan::GetInstance())
    m_BackHandlerId =
        man->PushBackHandler(GenericCallback::ZeroParam<Q7_WeaponHelpPanel>::Make(&Q7_WeaponHelpPanel::ClosePanel, this));
}

// Without a parent screen there is nothing to hide, but the back handler still goes, so the back
// key no longer leads here.
void Q7_WeaponHelpPanel::ClosePanel() {
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
  RemoveBackHandler();
}

// An id below 0 means no handler is held. The id is cleared even when the front end is already
// gone, so the calls from ClosePanel, CleanUp and the destructor remove a handler at most once.
void Q7_WeaponHelpPanel::RemoveBackHandler() {
  if (m_BackHandlerId < 0) return;
  if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandlerId));
  m_BackHandlerId = -1;
}
