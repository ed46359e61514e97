/*
 * Builds and runs a panel that slides in from the right of the screen and edits one team in place.
 * Create lays down the outer edges, Setup copies the record, and CreateControls adds the title
 * first, because the layouts measure from its edges. The mode picks the layout: standard with four
 * option buttons, campaign with four human Vunks, or a single Vunk. Option presses write the new
 * value at once to the team or the game data, so closing undoes nothing. Outside the standard mode
 * the context button opens a team selection, and OnTeamChosen then puts another team under the
 * same controls.
 */
#include "VunksVUD/Screens/TeamEditor/Q7_TeamOptionPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/TeamEditor/Q7_BaseSettingsScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamStatsPanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

ZEL_CLASS_RECORD(Q7_TeamOptionPanel, "Q7_TeamOptionPanel", CLSID_Q7_TeamOptionPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_TeamOptionPanel::s_Class(&s_Q7_TeamOptionPanel_Record, BasePanel::StaticClass(),
                                         &ZelFactory<Q7_TeamOptionPanel>);

namespace {

using namespace TeamEditor;
using Self = Q7_TeamOptionPanel;
using Record = PanelStruct_TeamOption;

// Names of the panel's outer edges. The inner edges are placed relative to them by name, so these
// must exist before the controls are made.
constexpr const char* T = "TO_PanelOptionTop";
constexpr const char* B = "TO_PanelOptionBottom";
constexpr const char* L = "TO_PanelOptionLeft";
constexpr const char* R = "TO_PanelOptionRight";
constexpr const char* C = "TO_PanelOptionCenterX";
constexpr uint32_t kTitleColourSet = 18, kIconColourSet = 9;
// A control value is 0 for a human or 1 to kLevels for a computer level. Allied groups count from
// 1 to kGroups, so 0 is not a group.
constexpr uint32_t kHuman = 0, kLevels = 5, kGroups = 4;

// Builds the numbered names of controls and edges: ("Vunk", 2) gives "Vunk2" and ("TO_Vunk", 2,
// "Left") gives "TO_Vunk2Left". The string is returned by value, so a c_str() taken from the
// result lasts just to the end of that expression; keep it in a local if a record has to point at
// it.
std::string Numbered(const char* prefix, uint32_t number, const char* suffix = "") {
  return std::string(prefix) + std::to_string(number) + suffix;
}

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* panel) { return GenericCallback::ZeroParam<Self>::Make(fn, panel); }

// A name from a save or another player's record, shown as it stands (its "%" no colour).
XString Literal(const XString& text) { return TextMan::EscapeMarkup(text.c_str()); }

// Looks the team up by its name identifier, not by its address. Without game data or without a
// team the answer is kNoTeam.
uint32_t SavedIndexOf(const TeamData* team) {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data && team ? data->GetSaveTeamIndexByNameId(team->GetTeamNameId().c_str()) : kNoTeam;
}

// A stored class the game knows, or kSoldier.
uint32_t KnownClass(const TeamData& team, uint32_t slot) {
  // Classes 0 to 3 pass unchanged. A stored 7, or a slot past the end of the team's class list,
  // becomes 0, which keeps m_Classes within the range that OnVunkPressed cycles through.
  const uint32_t stored = slot < team.m_VunkClasses.GetCount() ? team.m_VunkClasses[slot] : 0;
  return stored <= 3 ? stored : 0;
}

// Puts the team's looks on a Vunk that already exists. The position in the array is the accessory
// slot (0 hat, 1 glasses, 2 moustache, 3 skin colour) and must match the order used in
// CreateVunkSlot. Each slot is cleared first, so a look the new team lacks doesn't stay on from
// the team before.
void Dress(Q7_VunkControl& vunk, const TeamData& team, bool react) {
  const XString* looks[4] = {&team.GetHat(), &team.GetGlasses(), &team.GetMoustache(), &team.GetSkinColour()};
  for (uint32_t slot = 0; slot < 4; ++slot) {
    vunk.ClearAccessory(slot, react);
    if (!looks[slot]->IsEmpty()) vunk.SetAccessory(slot, looks[slot]->c_str(), react);
  }
}

}  // namespace

void PanelStruct_TeamOption::Reset() {
  // The base goes first so that the panel's own type code, box style and timing below are the
  // values that stand.
  BasePanelStruct::Reset();
  onRemoved.Reset();
  onReplaced.Reset();
  team.Reset();
  typeCode = kPanel_TeamOption;
  boxStyle = 2;
  removeWhenHidden = 1;
  transitionMs = 150;
  mode = kStandard;
  closeButton = false;
  teamSlots.clear();
  // Optional: with null here OnTeamChosen skips writing the new index back.
  slotOut = nullptr;
  pad = 0;
}

Q7_TeamOptionPanel::Q7_TeamOptionPanel() = default;
Q7_TeamOptionPanel::~Q7_TeamOptionPanel() = default;

// Makes the outer edges before the panel, since the record refers to them by name. A record
// without a team gets past this check and is refused by Setup.
ZelPtr<Q7_TeamOptionPanel> Q7_TeamOptionPanel::Create(BasePanelStruct& record) {
  const auto* own = dynamic_cast<const Record*>(&record);
  if (!own || !record.IsOfType(kPanel_TeamOption)) return {};
  // The left edge lies 0.85 of the screen width in from the right and the panel is 0.7 wide, which
  // leaves 0.15 on both sides. For a single Vunk the figures are 0.7 and 0.4, leaving 0.3 on both
  // sides.
  const bool single = own->mode == Record::kSingleVunk;
  std::vector<EdgeId> edges;
  edges.push_back(Relative(T, "TOP", "BOTTOM", "TOP", -0.05f, kVertical));
  edges.push_back(Relative(B, "BOTTOM", "BOTTOM", "TOP", 0.2f, kVertical));
  // The slide edge: at multiplier 0 the panel lies just beyond the screen's right edge.
  edges.push_back(Relative(L, "RIGHT", "RIGHT", "LEFT", single ? -0.7f : -0.85f, kHorizontal, 0.0f));
  // The right edge and the centre are tied to the left edge, not to the screen, so moving the left
  // edge carries the whole panel along during the slide.
  edges.push_back(Relative(R, L, "RIGHT", "LEFT", single ? 0.4f : 0.7f, kHorizontal));
  edges.push_back(Relative(C, L, R, L, 0.5f, kHorizontal));
  // The left edge is passed twice: as the left side and, last, as the edge that slides.
  record.SetSides(T, B, L, R, L);
  record.centreXEdge = C;
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_Q7_TeamOptionPanel, kPanel_TeamOption, record);
  if (panel) panel->m_Edges = std::move(edges);
  return panel;
}

// Copies what the panel needs, as later presses work from the members and not from the record. It
// fails without a team, and the fields are filled once the base set-up has succeeded.
ZelResult Q7_TeamOptionPanel::Setup(const BasePanelStruct& record) {
  const auto* own = dynamic_cast<const Record*>(&record);
  if (!own || !record.IsOfType(kPanel_TeamOption) || !own->team) return ZEL_E_FAIL;
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  m_HasCloseButton = own->closeButton;
  m_Mode = own->mode;
  m_Team = own->team;
  m_TeamSlots = own->teamSlots;
  m_OnRemoved = own->onRemoved;
  m_OnReplaced = own->onReplaced;
  // A borrowed pointer to the caller's variable: OnTeamChosen writes through it, so the variable
  // must live as long as the panel can be used.
  m_SlotOut = own->slotOut;
  m_Pad = static_cast<uint32_t>(own->pad);
  // Working copies for the display and for stepping to the next value. The layouts may override
  // the first two before any control shows them.
  m_NumVunks = m_Team->GetNumVunks();
  m_Control = m_Team->GetControl();
  m_AlliedGroup = m_Team->GetAlliedGroup();
  return ZEL_OK;
}

void Q7_TeamOptionPanel::CreateControls() {
  BasePanel::CreateControls();
  if (GetParentScreen() && m_Team) {
    // The title must come first: both layouts hang from TO_TitleBottom, and PlaceInfoButton uses
    // the title's top, bottom and left edges.
    CreateTitle();
    if (m_Mode == Record::kSingleVunk)
      CreateSingleVunkLayout();
    else
      CreateStandardLayout();
    CreateContextButton();
    CreateAcceptButton();
    if (m_HasCloseButton) CreateCloseButton();
  }
  SetupNavigation();
}

void Q7_TeamOptionPanel::CleanUp() {
  // Covers a panel that is torn down without going through Close, whose back entry would otherwise
  // still call into it.
  m_Back.Remove();
  BasePanel::CleanUp();
}

// The back action is held while the panel is up and is given back in Close, in OnContextPressed
// when the team is removed, and in CleanUp.
void Q7_TeamOptionPanel::OnShowing() { m_Back.Replace(On(&Self::Close, this)); }

BaseWindow* Q7_TeamOptionPanel::Find(const char* name) { return FindChild(name); }

// Turns a group counted from 1 into a swatch: group 1 gives 34, group 3 gives 37 and group 4 gives
// 36. Group 0 or anything above 4 gives the blank graphic.
int32_t Q7_TeamOptionPanel::AlliedIcon(uint32_t group) {
  // Group 3 is green and 4 yellow.
  static const int32_t kSwatches[kGroups] = {34, 35, 37, 36};
  return group >= 1 && group <= kGroups ? kSwatches[group - 1] : kBlankGraphic;
}

// Levels 1 to 5 map to graphics 241 to 245, so level 3 shows 243. A value above 5 shows the blank
// graphic.
int32_t Q7_TeamOptionPanel::ComputerIcon(uint32_t control) {
  if (control == kHuman) return kHumanGraphic;
  return control <= kLevels ? static_cast<int32_t>(240 + control) : kBlankGraphic;
}

// For a human this is the input method now set for the panel's pad, read afresh at each call, so
// it must be asked for again after the method changes.
int32_t Q7_TeamOptionPanel::ControlIcon(uint32_t control) const {
  if (control == kHuman) return static_cast<int32_t>(CommonGameData::GetInputMethodDisplayId(m_Pad));
  return control <= kLevels ? kComputerGraphic : kBlankGraphic;
}

template <class Desc>
void Q7_TeamOptionPanel::PlaceInfoButton(Desc& info) {
  // A square as high as the title, inset from the right as the title is from the left.
  Keep(Relative("TO_InfoRight", R, "TO_TitleLeft", L, -1.0f, kHorizontal));
  // The width is taken from the title's height, which makes the button square. The callers set the
  // fields in which the two layouts differ, such as the text look-up and the scene bin.
  Keep(Relative("TO_InfoLeft", "TO_InfoRight", "TO_TitleTop", "TO_TitleBottom", -1.0f, kHorizontal));
  info.name = "InfoButton";
  info.screenIndex = GetScreenIndex();
  info.topEdge = "TO_TitleTop";
  info.bottomEdge = "TO_TitleBottom";
  info.leftEdge = "TO_InfoLeft";
  info.rightEdge = "TO_InfoRight";
  info.text = "i";
  info.textSizeEdge = "LargeFont";
  info.shown = 1;
  info.callback = On(&Self::OnInfoPressed, this);
}

// Places the title by fractions of the panel's height, across as well as down. The 0.2 kept free
// on the right holds the info button: an inset of 0.03 and a width of 0.14 take 0.17, which leaves
// a gap of 0.03.
void Q7_TeamOptionPanel::CreateTitle() {
  Keep(Relative("TO_TitleLeft", L, T, B, 0.03f, kHorizontal));
  Keep(Relative("TO_TitleRight", R, T, B, -0.2f, kHorizontal));
  Keep(Relative("TO_TitleTop", T, T, B, -0.03f, kVertical));
  Keep(Relative("TO_TitleBottom", "TO_TitleTop", T, B, -0.14f, kVertical));
  // Held in a local because title.text is a bare pointer that must stay valid until AddControl has
  // run.
  const XString name = Literal(m_Team->GetTeamName());
  ScreenControlStruct_StaticText title;
  title.name = "TeamName";
  title.screenIndex = GetScreenIndex();
  title.topEdge = "TO_TitleTop";
  title.bottomEdge = "TO_TitleBottom";
  title.leftEdge = "TO_TitleLeft";
  title.rightEdge = "TO_TitleRight";
  title.text = name.c_str();
  title.lookUp = 0;
  title.textSizeEdge = "MediumFont";
  title.sceneBin = 30;
  title.colourSet = kTitleColourSet;
  title.rotationMin = title.rotationMax = 0;
  title.textTiltMin = title.textTiltMax = 0;
  title.shown = 1;
  GetParentScreen()->AddControl(&title);
}

// Adds a preview, a pressable background and a name for one Vunk. Numbers 1 to 4 are the columns
// of the wide layouts. Number 0 is the single Vunk: it uses team slot 0 and the names "Vunk1" and
// "Name1", but its background is called "backVunk", which lets the navigation tell the two layouts
// apart.
void Q7_TeamOptionPanel::CreateVunkSlot(uint32_t number, const char* top, const char* bottom, const char* left,
                                        const char* right, const char* nameBottom) {
  BaseScreen* screen = GetParentScreen();
  const uint32_t slot = number == 0 ? 0 : number - 1;
  const uint32_t shownSlot = number == 0 ? 1 : number;
  // Slots above the count are still created, just hidden, so that OnNumVunksPressed can show them
  // later without building anything.
  const bool shown = shownSlot <= m_NumVunks;
  // Must be set before the preview is described, and is the value from which OnVunkPressed steps
  // on.
  m_Classes[slot] = KnownClass(*m_Team, slot);
  const XString* looks[4] = {&m_Team->GetHat(), &m_Team->GetGlasses(), &m_Team->GetMoustache(),
                             &m_Team->GetSkinColour()};

  // The names are locals because the records hold bare pointers to them until AddControl returns.
  const std::string vunkName = Numbered("Vunk", shownSlot);
  ScreenControlStruct_Vunk preview;
  preview.name = vunkName.c_str();
  preview.screenIndex = GetScreenIndex();
  preview.topEdge = top;
  preview.bottomEdge = bottom;
  preview.leftEdge = left;
  preview.rightEdge = right;
  preview.vunkClass = m_Classes[slot];
  for (uint32_t a = 0; a < 4; ++a) preview.accessories[a] = looks[a]->IsEmpty() ? nullptr : looks[a]->c_str();
  preview.sceneBin = number == 0 ? 30 : 29;
  preview.shown = shown ? 1 : 0;
  preview.idleGroup = 4;
  preview.facing = 0;
  preview.placement = Q7_VunkControl::kPlaceBottom;
  preview.tapReaction = 0;
  const ZelPtr<BaseWindow> made = screen->AddControl(&preview);
  // The preview is made before its background because the background's press callback carries this
  // pointer. OnVunkPressed checks it for null.
  Q7_VunkControl* vunk = Q7_VunkControl::Cast(made.Get());

  const std::string backName = number == 0 ? std::string("backVunk") : Numbered("backVunk", number);
  ScreenControlStruct_StaticText back;
  back.name = backName.c_str();
  back.screenIndex = GetScreenIndex();
  back.topEdge = top;
  back.bottomEdge = bottom;
  back.leftEdge = left;
  back.rightEdge = right;
  back.text = "";
  back.lookUp = 0;
  if (number == 0) back.textSizeEdge = "SmallFont";
  back.sceneBin = 28;
  back.boxStyle = 8;
  back.shown = 1;
  back.callback = GenericCallback::TwoParam<Self, Q7_VunkControl*, uint32_t>::Make(&Self::OnVunkPressed, this, vunk,
                                                                                   slot);
  const ZelPtr<BaseWindow> background = screen->AddControl(&back);
  // The background of an unused slot stays visible as an empty box but can't be pressed.
  if (background && !shown) background->SetFlag(BaseWindow::kFlagDisabled, true);

  const std::string nameName = Numbered("Name", shownSlot);
  // A team with fewer names than slots gets an empty name here instead of a read past the end of
  // the list.
  const XString vunkText = slot < m_Team->m_VunkNames.GetCount() ? Literal(m_Team->m_VunkNames[slot]) : XString();
  ScreenControlStruct_StaticText text;
  text.name = nameName.c_str();
  text.screenIndex = GetScreenIndex();
  text.topEdge = bottom;
  text.bottomEdge = nameBottom;
  text.leftEdge = left;
  text.rightEdge = right;
  text.text = vunkText.c_str();
  text.lookUp = 0;
  text.textSizeEdge = "SmallFont";
  text.sceneBin = 30;
  text.shown = shown ? 1 : 0;
  screen->AddControl(&text);
}

// Adds one button of the standard layout's bottom row. TO_ButtonsTop and TO_ButtonsBottom must
// already exist, and CreateStandardLayout is what makes them. A null text means an icon alone, so
// no text size is set.
void Q7_TeamOptionPanel::CreateOptionButton(const char* name, const char* left, const char* right, int32_t icon,
                                            const char* text, bool textIsKey, ZelPtr<FrontEndCallback> press,
                                            float iconScale) {
  ScreenControlStruct_IconTextButton button;
  button.name = name;
  button.screenIndex = GetScreenIndex();
  button.topEdge = "TO_ButtonsTop";
  button.bottomEdge = "TO_ButtonsBottom";
  button.leftEdge = left;
  button.rightEdge = right;
  button.iconGraphicId = icon;
  button.text = text;
  button.lookUp = textIsKey ? 1 : 0;
  if (text) button.textSizeEdge = "SmallFont";
  button.sceneBin = 28;
  button.iconSize = iconScale;
  button.iconPlacement = 5;
  button.boxStyle = 8;
  // The icon in the standard icon colours (a swatch keeps its own), the blink phase's text and icon.
  button.iconColourSet = kIconColourSet;
  button.blinkTextColourSet = 13;
  button.blinkIconColourSet = 11;
  button.blinkPeriodMs = 500;
  button.blinkMode = 0;
  button.shown = 1;
  button.callback = std::move(press);
  GetParentScreen()->AddControl(&button);
}

void Q7_TeamOptionPanel::CreateStandardLayout() {
  // s is the side of a slot as a fraction of H. With w = 1.4, H = 1 and M = 0.02, the margins and
  // gaps take 11 M = 0.22 and s is 0.25 * 1.18 = 0.295; four slots fill 1.18, and with 0.22 that
  // makes 1.4. A width or height of zero gives s = 0 instead of a division by zero.
  const float w = Distance(L, R);
  const float H = Distance("TO_TitleBottom", B);
  const float M = std::fabs(ScreenEdgeManager::GetEdgePosition(ScreenEdgeManager::FindEdge("MarginHeight")));
  // Four square slots with margins of 4 M and gaps of M fill the width exactly.
  const float s = H > 0 && w > 0 ? 0.25f * (1.0f - 11.0f * M / w) * (w / H) : 0.0f;
  // The campaign layout has no row of buttons below the names, so its Vunks can sit lower.
  const float k = m_Mode == Record::kCampaign ? 0.25f : 0.18f;
  Keep(Relative("TO_VunksTop", "TO_TitleBottom", "TO_TitleBottom", B, -k, kVertical));
  // The same s sets the height here and the width in the loop below, both measured against H,
  // which keeps the slots square.
  Keep(Relative("TO_VunksBottom", "TO_VunksTop", "TO_TitleBottom", B, -s, kVertical));
  Keep(Relative("TO_NamesBottom", "TO_VunksBottom", "TO_TitleBottom", B, -0.17f, kVertical));

  if (m_Mode == Record::kCampaign) {
    // A campaign mission is played by four human Vunks.
    m_NumVunks = 4;
    m_Control = kHuman;
    // Written to the team object itself, so the change outlasts the panel. The single-Vunk layout
    // leaves the team alone.
    m_Team->SetNumVunks(4);
    m_Team->SetControl(kHuman);
  }
  // A slot needs both a name and a class: three names and four classes give three slots.
  const uint32_t slots =
      std::min({m_Team->m_VunkNames.GetCount(), m_Team->m_VunkClasses.GetCount(), static_cast<uint32_t>(kSlots)});
  for (uint32_t n = 1; n <= slots; ++n) {
    const std::string left = Numbered("TO_Vunk", n, "Left"), right = Numbered("TO_Vunk", n, "Right");
    // The first slot starts 4 margins in from the panel; each later one starts one margin after
    // the slot before it, so the edges have to be made from left to right.
    if (n == 1)
      Keep(Relative(left.c_str(), L, "MarginHeight", nullptr, 4.0f, kHorizontal));
    else
      Keep(Relative(left.c_str(), Numbered("TO_Vunk", n - 1, "Right").c_str(), "MarginHeight", nullptr, 1.0f,
                    kHorizontal));
    Keep(Relative(right.c_str(), left.c_str(), "TO_TitleBottom", B, s, kHorizontal));
    CreateVunkSlot(n, "TO_VunksTop", "TO_VunksBottom", left.c_str(), right.c_str(), "TO_NamesBottom");
  }

  ScreenControlStruct_StaticText info;
  PlaceInfoButton(info);
  info.lookUp = 0;
  info.sceneBin = 30;
  GetParentScreen()->AddControl(&info);

  // The campaign layout ends here, because its count and control are fixed.
  if (m_Mode != Record::kStandard) return;
  Keep(Relative("TO_ButtonsTop", "TO_NamesBottom", "MarginHeight", nullptr, -1.0f, kVertical));
  Keep(Relative("TO_ButtonsBottom", B, T, "TO_TitleTop", 2.0f, kVertical));
  const char* columns[4][2] = {{"TO_AlliedLeft", "TO_AlliedRight"},
                               {"TO_NumVunksLeft", "TO_NumVunksRight"},
                               {"TO_CPULeft", "TO_CPURight"},
                               {"TO_ControlLeft", "TO_ControlRight"}};
  // The columns repeat the margins, gaps and width of the Vunk slots, so each button stands under
  // the slot of the same position.
  for (uint32_t i = 0; i < 4; ++i) {
    if (i == 0)
      Keep(Relative(columns[i][0], L, "MarginHeight", nullptr, 4.0f, kHorizontal));
    else
      Keep(Relative(columns[i][0], columns[i - 1][1], "MarginHeight", nullptr, 1.0f, kHorizontal));
    Keep(Relative(columns[i][1], columns[i][0], "TO_TitleBottom", B, s, kHorizontal));
  }
  const bool human = m_Control == kHuman;
  // A stored count outside 1 to kSlots is shown as it is, with a blank icon, until the first press
  // brings it back to 1.
  const bool countKnown = m_NumVunks >= 1 && m_NumVunks <= kSlots;
  const std::string count = std::to_string(m_NumVunks);
  CreateOptionButton("AlliedButton", columns[0][0], columns[0][1], AlliedIcon(m_AlliedGroup), nullptr, false,
                     On(&Self::OnAlliedPressed, this), kIconScale);
  CreateOptionButton("NumVunks", columns[1][0], columns[1][1], countKnown ? kVunkGraphic : kBlankGraphic,
                     count.c_str(), true, On(&Self::OnNumVunksPressed, this), kIconScale);
  CreateOptionButton("CPUButton", columns[2][0], columns[2][1], ComputerIcon(m_Control), "", true,
                     On(&Self::OnComputerLevelPressed, this), human ? kIconScale : kComputerIconScale);
  CreateOptionButton("ControlButton", columns[3][0], columns[3][1], ControlIcon(m_Control), nullptr, false,
                     On(&Self::OnControlPressed, this), kIconScale);
  // The input method matters for a human team alone. OnComputerLevelPressed switches this flag
  // when the control value changes.
  if (!human)
    if (BaseWindow* control = Find("ControlButton")) control->SetFlag(BaseWindow::kFlagDisabled, true);
}

void Q7_TeamOptionPanel::CreateSingleVunkLayout() {
  // Only the panel's copies change: the body count plays one human Vunk of the team.
  m_NumVunks = 1;
  m_Control = kHuman;
  // The preview takes 0.528 of the space below the title and is as wide as it is high, half on
  // each side of the centre. The name below takes a quarter of that, 0.132, so the block ends at
  // 0.17 + 0.528 + 0.132 = 0.83 of the space.
  Keep(Relative("TO_VunkTop", "TO_TitleBottom", "TO_TitleBottom", B, -0.17f, kVertical));
  Keep(Relative("TO_VunkBottom", "TO_VunkTop", "TO_TitleBottom", B, -0.528f, kVertical));
  Keep(Relative("TO_VunkLeft", C, "TO_VunkTop", "TO_VunkBottom", -0.5f, kHorizontal));
  Keep(Relative("TO_VunkRight", C, "TO_VunkTop", "TO_VunkBottom", 0.5f, kHorizontal));
  Keep(Relative("TO_VunkNameBottom", "TO_VunkBottom", "TO_VunkBottom", "TO_VunkTop", -0.25f, kVertical));
  // Number 0 reads the first name and class, so the slot is left out when the team has neither or
  // just one of them.
  if (m_Team->m_VunkNames.GetCount() > 0 && m_Team->m_VunkClasses.GetCount() > 0)
    CreateVunkSlot(0, "TO_VunkTop", "TO_VunkBottom", "TO_VunkLeft", "TO_VunkRight", "TO_VunkNameBottom");

  ScreenControlStruct_IconTextButton info;
  PlaceInfoButton(info);
  info.lookUp = 1;
  info.iconGraphicId = kBlankGraphic;
  info.sceneBin = 28;
  info.iconPlacement = 5;
  info.rotationMin = info.rotationMax = 0;
  GetParentScreen()->AddControl(&info);
}

void Q7_TeamOptionPanel::CreateContextButton() {
  // Each side is measured 0.8 of the width from the opposite side of the panel, which leaves the
  // middle 0.6. The button lies below the panel, between its bottom edge and that of the screen.
  Keep(Relative("TO_ContextLeft", R, L, R, -0.8f, kHorizontal));
  Keep(Relative("TO_ContextRight", L, L, R, 0.8f, kHorizontal));
  Keep(Relative("TO_ContextTop", B, T, B, -0.02f, kVertical));
  Keep(Relative("TO_ContextBottom", "BOTTOM", T, B, 0.02f, kVertical));
  ScreenControlStruct_StaticText context;
  context.name = "ContextButton";
  context.screenIndex = GetScreenIndex();
  context.topEdge = "TO_ContextTop";
  context.bottomEdge = "TO_ContextBottom";
  context.leftEdge = "TO_ContextLeft";
  context.rightEdge = "TO_ContextRight";
  context.text = m_Mode == Record::kStandard ? "FEText.Remove" : "FEText.Replace";
  context.lookUp = 1;
  context.textSizeEdge = "MediumFont";
  context.sceneBin = 27;
  context.shown = 1;
  // Halves the limits the record starts with, so this wide button tilts less than a text control
  // with the default values.
  context.rotationMin *= 0.5f;
  context.rotationMax *= 0.5f;
  context.textTiltMin *= 0.5f;
  context.textTiltMax *= 0.5f;
  context.callback = On(&Self::OnContextPressed, this);
  GetParentScreen()->AddControl(&context);
}

void Q7_TeamOptionPanel::CreateAcceptButton() {
  static const int32_t kFrames[] = {kBackGraphic};
  // Despite its name the button confirms nothing: it runs Close, since the option presses have
  // already stored their values.
  AddGraphicButton(*GetParentScreen(), "AcceptButton", GetScreenIndex(), kFrames, 27, On(&Self::Close, this));
}

void Q7_TeamOptionPanel::CreateCloseButton() {
  // A square of 0.1 of the panel's height on the top left corner, a quarter of it sticking out on
  // both sides: 0.025 outside and 0.075 inside.
  Keep(Relative("TO_CloseLeft", L, T, B, -0.025f, kHorizontal));
  Keep(Relative("TO_CloseRight", L, T, B, 0.075f, kHorizontal));
  Keep(Relative("TO_CloseTop", T, T, B, 0.025f, kVertical));
  Keep(Relative("TO_CloseBottom", T, T, B, -0.075f, kVertical));
  static const int32_t kFrames[] = {kCloseGraphic};
  const ZelPtr<BaseWindow> made = AddGraphicButton(*GetParentScreen(), "CloseButton", GetScreenIndex(), kFrames, 28,
                                                   On(&Self::Close, this), "TO_CloseTop", "TO_CloseBottom",
                                                   "TO_CloseLeft", "TO_CloseRight");
  // The close cross sounds like a cancel.
  if (made) made->SetClickSound(2);
}

// Links the controls for moving with a pad or keys. One table serves all layouts, so a list may
// name controls the current mode doesn't create: down from "CloseButton" is "backVunk" for a
// single Vunk and "backVunk1" in the wide layouts. A control that is renamed where it is created
// must be renamed here too.
void Q7_TeamOptionPanel::SetupNavigation() {
  struct Links {
    const char* name;
    std::vector<const char*> up, down, left, right;
  };
  static const Links kLinks[] = {
      {"CloseButton", {}, {"backVunk", "backVunk1"}, {"AcceptButton"}, {"InfoButton"}},
      {"backVunk", {"InfoButton", "CloseButton"}, {"ContextButton"}, {"AcceptButton"}, {}},
      {"InfoButton",
       {},
       {"backVunk", "backVunk4", "backVunk3", "backVunk2", "backVunk1"},
       {"CloseButton", "backVunk", "AcceptButton"},
       {}},
      {"ContextButton",
       {"NumVunks", "CPUButton", "AlliedButton", "ControlButton", "backVunk", "backVunk1"},
       {},
       {"AcceptButton"},
       {}},
      {"AcceptButton",
       {"AlliedButton", "backVunk1", "backVunk", "CloseButton"},
       {},
       {},
       {"ContextButton", "AlliedButton", "backVunk1", "backVunk"}},
      {"backVunk1",
       {"CloseButton", "InfoButton"},
       {"AlliedButton", "ContextButton", "AcceptButton"},
       {"AcceptButton"},
       {"backVunk2", "InfoButton"}},
      {"backVunk2",
       {"CloseButton", "InfoButton"},
       {"NumVunks", "ContextButton", "AcceptButton"},
       {"backVunk1"},
       {"backVunk3", "InfoButton"}},
      {"backVunk3",
       {"InfoButton", "CloseButton"},
       {"CPUButton", "ContextButton", "AcceptButton"},
       {"backVunk2"},
       {"backVunk4", "InfoButton"}},
      {"backVunk4",
       {"InfoButton", "CloseButton"},
       {"ControlButton", "ContextButton", "AcceptButton"},
       {"backVunk3"},
       {"InfoButton"}},
      {"AlliedButton", {"backVunk", "backVunk1"}, {"ContextButton", "AcceptButton"}, {"AcceptButton"}, {"NumVunks"}},
      {"NumVunks",
       {"backVunk", "backVunk2", "backVunk1"},
       {"ContextButton", "AcceptButton"},
       {"AlliedButton"},
       {"CPUButton"}},
      {"CPUButton",
       {"backVunk", "backVunk3", "backVunk2", "backVunk1"},
       {"ContextButton", "AcceptButton"},
       {"NumVunks"},
       {"ControlButton"}},
      {"ControlButton",
       {"backVunk", "backVunk4", "backVunk3", "backVunk2", "backVunk1"},
       {"ContextButton", "AcceptButton"},
       {"CPUButton"},
       {}},
  };
  ControlNavigationMap& nav = GetNavigation();
  // The entries are all added before the first link, because links point forward as well:
  // "CloseButton" links to "AcceptButton", which comes later in the list.
  for (const char* name : {"CloseButton", "backVunk", "InfoButton", "ContextButton", "AcceptButton", "backVunk1",
                           "backVunk2", "backVunk3", "backVunk4", "AlliedButton", "NumVunks", "CPUButton",
                           "ControlButton"})
    nav.AddEntry(name);
  for (const Links& links : kLinks) {
    for (const char* target : links.up) nav.SetLinks(links.name, "U", target);
    for (const char* target : links.down) nav.SetLinks(links.name, "D", target);
    for (const char* target : links.left) nav.SetLinks(links.name, "L", target);
    for (const char* target : links.right) nav.SetLinks(links.name, "R", target);
  }
  // "AcceptButton" is a sound starting point because CreateControls adds it in whichever mode the
  // panel has.
  nav.SetSelected("AcceptButton");
  nav.SetShortcutButton("AcceptButton", 2);
}

// ---- Actions ------------------------------------------------------------------------------------

void Q7_TeamOptionPanel::Close() {
  // The common exit for the back action, "AcceptButton" and the close cross.
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    m_Back.Remove();
    man->PlayNegativeSound();
  }
}

// Steps the class 0, 1, 2, 3 and back to 0, then passes it to the preview and to the team. The
// slot is checked first because it indexes m_Classes.
void Q7_TeamOptionPanel::OnVunkPressed(Q7_VunkControl* vunk, uint32_t slot) {
  if (slot >= kSlots) return;
  m_Classes[slot] = (m_Classes[slot] + 1) % 4;
  if (vunk) vunk->SetVunkClass(m_Classes[slot]);
  if (m_Team) Q7_BaseSettingsScreen::WriteVunkClass(m_Team.Get(), slot, m_Classes[slot]);
}

void Q7_TeamOptionPanel::OnInfoPressed() {
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  // The record is a local, but the closing callback is bound to this panel, which therefore has to
  // outlive the statistics panel.
  PanelStruct_TeamStats record;
  record.name = "TeamStats";
  record.modal = 1;
  record.removeWhenHidden = 1;
  record.teamIndex = SavedIndexOf(m_Team.Get());
  record.closeCallback = On(&Self::OnTeamStatsClosed, this);
  m_TeamStatsIndex = static_cast<uint32_t>(screen->AddPanelToScreen<Q7_TeamStatsPanel>(record));
  if (m_TeamStatsIndex != kNoPanel) screen->ShowPanel(static_cast<int32_t>(m_TeamStatsIndex));
}

void Q7_TeamOptionPanel::OnContextPressed() {
  BaseScreen* screen = GetParentScreen();
  if (m_Mode == Record::kStandard) {
    // The panel reports the removal and takes the team out of no list itself; that is left to
    // whoever supplied the callback.
    QueueFrom(m_OnRemoved, this);
    // The panel is released once hidden: its back-stack entry goes first, as a close does.
    m_Back.Remove();
    if (screen) screen->HidePanel(GetScreenIndex());
    return;
  }
  if (!screen) return;
  PanelStruct_TeamSelection record;
  record.name = "TeamsPanelOption";
  record.modal = 1;
  record.removeWhenHidden = 1;
  record.closeButton = 1;
  record.optionBits = PanelStruct_TeamSelection::kInMatch | PanelStruct_TeamSelection::kNotInMatch;
  record.title = "FEText.TSettingsTeamSelect";
  record.titleIsKey = 1;
  // Teams already in use are kept out of the choice. Slots {2, 5} give 2, 5 and then -1 for each
  // remaining place; entries beyond kExcluded are not passed on.
  for (uint32_t i = 0; i < PanelStruct_TeamSelection::kExcluded; ++i)
    record.excluded[i] = i < m_TeamSlots.size() ? static_cast<int32_t>(m_TeamSlots[i]) : -1;
  // Points at a member because the choice arrives after this function has returned and its locals
  // are gone.
  record.chosenIndex = &m_ChosenSlot;
  record.chosenCallback = On(&Self::OnTeamChosen, this);
  m_TeamSelectionIndex = static_cast<uint32_t>(screen->AddPanelToScreen<Q7_TeamSelectionPanel>(record));
  if (m_TeamSelectionIndex != kNoPanel) screen->ShowPanel(static_cast<int32_t>(m_TeamSelectionIndex));
}

// Swaps the panel to the chosen team, first in the data and then in the controls. It is reached
// from the campaign and single-Vunk modes, as OnContextPressed opens no selection in the standard
// one.
void Q7_TeamOptionPanel::OnTeamChosen() {
  TeamData* chosen = TeamAt(m_ChosenSlot);
  // An index that names no saved team changes nothing.
  if (!chosen) return;
  // Has to be read before m_Team changes, or it would name the new team.
  const uint32_t old = SavedIndexOf(m_Team.Get());
  // Keeps the exclusion list in step: with {2, 5} and team 5 replaced by 7 it becomes {2, 7}, so
  // the next selection offers 5 again and leaves out 7.
  if (auto it = std::find(m_TeamSlots.begin(), m_TeamSlots.end(), old); it != m_TeamSlots.end()) m_TeamSlots.erase(it);
  m_TeamSlots.push_back(m_ChosenSlot);
  m_Team = ZelPtr<TeamData>(chosen);
  if (m_SlotOut) *m_SlotOut = m_ChosenSlot;

  auto* title = Q7_StaticText::Cast(Find("TeamName"));
  if (!title) return;
  title->SetText(Literal(chosen->GetTeamName()).c_str(), false);
  // The single-Vunk layout has just "Vunk1" and "Name1", so the loop stops after one.
  const uint32_t slots = m_Mode == Record::kCampaign ? kSlots : 1;
  for (uint32_t n = 1; n <= slots; ++n) {
    const uint32_t slot = n - 1;
    auto* vunk = Q7_VunkControl::Cast(Find(Numbered("Vunk", n).c_str()));
    if (!vunk) return;
    m_Classes[slot] = KnownClass(*chosen, slot);
    vunk->SetVunkClass(m_Classes[slot]);
    Dress(*vunk, *chosen, true);
    auto* name = Q7_StaticText::Cast(Find(Numbered("Name", n).c_str()));
    if (!name) return;
    const XString text = slot < chosen->m_VunkNames.GetCount() ? Literal(chosen->m_VunkNames[slot]) : XString();
    name->SetText(text.c_str(), false);
  }
  // Queued last, so that the receiver finds the new index already written through m_SlotOut.
  QueueFrom(m_OnReplaced, this);
}

void Q7_TeamOptionPanel::OnAlliedPressed() {
  auto* button = Q7_IconTextButton::Cast(Find("AlliedButton"));
  if (!button) return;
  // Steps 1, 2, 3, 4 and back to 1. The remainder also brings in stray values: 0 becomes 1 and 6
  // becomes 3.
  m_AlliedGroup = m_AlliedGroup % kGroups + 1;
  m_Team->SetAlliedGroup(m_AlliedGroup);
  button->SetIconGraphicId(AlliedIcon(m_AlliedGroup));
}

void Q7_TeamOptionPanel::OnNumVunksPressed() {
  auto* button = Q7_IconTextButton::Cast(Find("NumVunks"));
  if (!button) return;
  // 1 follows 4, and a count out of range starts again at 1.
  m_NumVunks = m_NumVunks >= 1 && m_NumVunks < kSlots ? m_NumVunks + 1 : 1;
  button->SetText(std::to_string(m_NumVunks).c_str(), false);
  button->SetIconGraphicId(kVunkGraphic);
  m_Team->SetNumVunks(m_NumVunks);
  // Shows the first m_NumVunks previews and names and hides the rest. The backgrounds stay visible
  // and are just enabled or disabled, as CreateVunkSlot sets them up.
  for (uint32_t n = 1; n <= kSlots; ++n) {
    auto* vunk = Q7_VunkControl::Cast(Find(Numbered("Vunk", n).c_str()));
    BaseWindow* name = Find(Numbered("Name", n).c_str());
    BaseWindow* back = Find(Numbered("backVunk", n).c_str());
    if (!vunk || !name || !back) return;
    const bool shown = n <= m_NumVunks;
    vunk->SetVisible(shown);
    name->SetShown(shown);
    back->SetFlag(BaseWindow::kFlagDisabled, !shown);
  }
}

void Q7_TeamOptionPanel::OnComputerLevelPressed() {
  auto* cpu = Q7_IconTextButton::Cast(Find("CPUButton"));
  auto* control = Q7_IconTextButton::Cast(Find("ControlButton"));
  if (!cpu || !control) return;
  // Steps from human (0) through levels 1 to 5 and back: 5 + 1 = 6 leaves 0. Both buttons are
  // looked up beforehand, so the team isn't changed unless the display can follow.
  m_Control = (m_Control + 1) % (kLevels + 1);
  m_Team->SetControl(m_Control);
  cpu->SetIconGraphicId(ComputerIcon(m_Control));
  const bool human = m_Control == kHuman;
  cpu->SetIconSize(human ? kIconScale : kComputerIconScale);
  // Has to follow the control value, as a computer team has no input method to choose.
  control->SetFlag(BaseWindow::kFlagDisabled, !human);
  control->SetIconGraphicId(ControlIcon(m_Control));
}

// Moves the panel's pad on to the next available input method. The choice is stored in the game
// data for the pad, not in the team.
void Q7_TeamOptionPanel::OnControlPressed() {
  auto* control = Q7_IconTextButton::Cast(Find("ControlButton"));
  if (!control) return;
  ExternalPads* pads = ExternalPads::GetInstance();
  uint32_t method = CommonGameData::GetInputMethod(m_Pad);
  // Methods 0 and 1 are always there, so this ends within seven steps.
  do {
    // Steps before testing, so a press leaves the current method if another is available. From 4,
    // with 5 and 6 unavailable, it goes 5, 6, 0 and stops at 0. Without ExternalPads the next
    // method is taken untested.
    method = method >= 6 ? 0 : method + 1;
  } while (pads && !pads->IsInputMethodAvailable(method));
  if (CommonGameData* data = CommonGameData::GetInstance()) data->SetInputMethod(m_Pad, method);
  // The icon is read back from the game data after the store, so it shows the method that is
  // really set.
  control->SetIconGraphicId(static_cast<int32_t>(CommonGameData::GetInputMethodDisplayId(m_Pad)));
}
