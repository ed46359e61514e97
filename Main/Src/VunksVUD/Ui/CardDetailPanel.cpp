/*
 * Builds a sliding panel from named edges and fills it with one card's face and texts. Setup
 * copies the record into members and creates the outer edges; CreateControls then hangs the
 * controls on them, so it needs Setup to have run. SetCard comes last, since it writes into
 * controls that must already exist. Exit, reached from the button, the back handler or the pad,
 * queues the back callback and gives up the handler. The stack entry at the end carries a card to
 * a new screen and hands it to the panel there.
 */
#include "VunksVUD/Ui/CardDetailPanel.h"

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_CardWindow.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XBase/XLog.h"

// The record ties the class id to the factory, and CreatePanel makes the panel through that id.
// The class names BasePanel's class as its parent.
ZEL_CLASS_RECORD(CardDetailPanel, "CardDetailPanel", CLSID_CardDetailPanel, &g_VunksVUDUnit, 0);
XEntityClass CardDetailPanel::s_Class(&s_CardDetailPanel_Record, BasePanel::StaticClass(),
                                      &ZelFactory<CardDetailPanel>);

namespace {

using Edges = ScreenEdgeManager;
using Self = GenericCallback::ZeroParam<CardDetailPanel>;

constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
// Half of 256 / 203: the card areas keep the card picture's proportion.
constexpr float kHalfCardHeight = 0.63054186f;
constexpr int32_t kCrossGraphic = 134;  // kGraphicID_Q7_Cross
// The game flow's state while a match runs.
constexpr uint32_t kGameStateInGame = 5;

void Place(BaseScreenControlStruct& desc, const char* top, const char* bottom, const char* left, const char* right) {
  desc.topEdge = top;
  desc.bottomEdge = bottom;
  desc.leftEdge = left;
  desc.rightEdge = right;
}

// Null for a null window as well as for one of another type, so callers can pass a control that
// was not made.
Q7_StaticText* AsText(BaseWindow* window) { return dynamic_cast<Q7_StaticText*>(window); }

}  // namespace

CardDetailPanel::CardDetailPanel() { ++s_Live; }

CardDetailPanel::~CardDetailPanel() {
  // Matches the increment in the constructor, so the count follows the panels alive. The edges are
  // let go last, after the controls laid out on them.
  --s_Live;
  m_ConfirmGrid.Reset();
  m_Card.Reset();
  m_Title.Reset();
  m_ActionButton.Reset();
  m_ExitButton.Reset();
  m_Info.Reset();
  m_ActionCallback.Reset();
  m_BackCallback.Reset();
  m_Edges.clear();
}

// ---- Edges ----------------------------------------------------------------------------------------

EdgeId CardDetailPanel::Edge(const char* name, const char* base, const char* from, const char* to, float fraction,
                             uint32_t axis) {
  // Places an edge at base plus fraction times the distance between from and to; a negative
  // fraction goes left or down. The three edges are found by name, so they must exist before this
  // call. The id is kept in m_Edges until the next Setup or the destructor.
  EdgeId id = EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis);
  m_Edges.push_back(id);
  return id;
}

EdgeId CardDetailPanel::Offset(const char* name, const char* base, float offset, uint32_t axis) {
  // An edge already live under this name is shared as it stands: base, offset and axis count only
  // when the edge is created here.
  const int32_t live = Edges::FindEdge(name);
  EdgeId id;
  if (live >= 0) {
    id = EdgeId(live);
  } else {
    EdgeFixedOffset handle;
    id = handle.Create(name, EdgeId(Edges::FindEdge(base)), axis, false, offset, 1.0f);
  }
  m_Edges.push_back(id);
  return id;
}

ZelResult CardDetailPanel::Setup(const BasePanelStruct& record) {
  // Both tests come before any member is changed, so a refused record leaves the panel as it was.
  const auto* d = dynamic_cast<const PanelStruct_CardDetail*>(&record);
  if (!d || !record.IsOfType(kPanel_CardDetail)) return ZEL_E_FAIL;
  TextMan* texts = TextMan::GetInstance();
  m_ActionText = "";
  // The text is looked up here once, which is why the button later gets it with lookUp 0. Without
  // a text manager the key itself is shown. A null or empty key leaves the text empty, and
  // CreateControls then makes no button.
  if (d->actionTextKey && *d->actionTextKey)
    m_ActionText = texts ? texts->GetText(d->actionTextKey) : XString(d->actionTextKey);
  m_ActionCallback = d->actionCallback;
  m_BackCallback = d->backCallback;
  m_CardCentre = d->cardCentreHeight;

  m_Edges.clear();
  // The right edge hangs on an offscreen edge and the left edge on the right one, so sliding the
  // right edge carries the whole panel and the card area with it. On a screen 1000 wide the panel
  // is 680 wide and the card area 0.34 - 0.04 = 0.30 of that, 204.
  Offset("Offscreen_Left", "LEFT", -5.0f, kH);
  Edge("DetailPanelEdge_Right", "Offscreen_Left", "LEFT", "RIGHT", 0.84f, kH);
  Edge("DetailPanelEdge_Left", "DetailPanelEdge_Right", "LEFT", "RIGHT", -0.68f, kH);
  Edge("CardEdge_Left", "DetailPanelEdge_Left", "DetailPanelEdge_Left", "DetailPanelEdge_Right", 0.04f, kH);
  Edge("CardEdge_Right", "DetailPanelEdge_Left", "DetailPanelEdge_Left", "DetailPanelEdge_Right", 0.34f, kH);
  Edge("CentralEdge", "BOTTOM", "TOP", "BOTTOM", m_CardCentre, kV);
  // The card's height comes from its width: half of it goes above the centre line and half below.
  // A width of 203 gives 128 each way, 256 in all.
  Edge("CardEdge_Top", "CentralEdge", "CardEdge_Left", "CardEdge_Right", kHalfCardHeight, kV);
  Edge("CardEdge_Bottom", "CentralEdge", "CardEdge_Left", "CardEdge_Right", -kHalfCardHeight, kV);
  // The panel is sized around the card, not the reverse. Above the card 12% of the screen height
  // is left, where the title goes; below it the margin is 4% of the panel's width, the same as at
  // the card's left.
  Edge("DetailPanelEdge_Top", "CardEdge_Top", "TOP", "BOTTOM", 0.12f, kV);
  Edge("DetailPanelEdge_Bottom", "CardEdge_Bottom", "DetailPanelEdge_Left", "DetailPanelEdge_Right", -0.04f, kV);

  // The caller's record is const, so the sides are set on a copy. They replace whatever sides the
  // record came with, and the last one names the edge the panel slides along.
  PanelStruct_CardDetail copy(*d);
  copy.SetSides("DetailPanelEdge_Top", "DetailPanelEdge_Bottom", "DetailPanelEdge_Left", "DetailPanelEdge_Right",
                "DetailPanelEdge_Right");
  return BasePanel::Setup(copy) == ZEL_OK ? ZEL_OK : ZEL_E_FAIL;
}

// ---- Controls -------------------------------------------------------------------------------------

void CardDetailPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  const int32_t index = GetScreenIndex();
  // A text without a callback, or a callback without a text, makes no button. m_ActionButton then
  // stays null, and the methods that use it test for that.
  const bool withAction = !m_ActionText.IsEmpty() && m_ActionCallback;

  // 1. The card.
  Edge("ActualCardGraphic_Left", "CardEdge_Left", "CardEdge_Left", "CardEdge_Right", 0.1f, kH);
  // The picture is inset by a tenth of the card area on each side, leaving 80% of its width. Its
  // height is worked out again from the narrower width to keep the proportion.
  Edge("ActualCardGraphic_Right", "CardEdge_Right", "CardEdge_Left", "CardEdge_Right", -0.1f, kH);
  Edge("ActualCardGraphic_Top", "CentralEdge", "ActualCardGraphic_Left", "ActualCardGraphic_Right", kHalfCardHeight,
       kV);
  Edge("ActualCardGraphic_Bottom", "CentralEdge", "ActualCardGraphic_Left", "ActualCardGraphic_Right",
       -kHalfCardHeight, kV);
  {
    ScreenControlStruct_Card desc;
    desc.name = "CardGraphic";
    desc.screenIndex = index;
    Place(desc, "ActualCardGraphic_Top", "ActualCardGraphic_Bottom", "ActualCardGraphic_Left",
          "ActualCardGraphic_Right");
    desc.sceneBin = kControlLayer;
    // Only a first value to build the control with; SetCard puts in the card to show.
    desc.card = kCardHealthBoost;
    desc.view = 1;
    m_Card = screen->AddControl(&desc);
  }

  // 2. The action button.
  Edge("ActionButtonEdge_Left", "CardEdge_Right", "DetailPanelEdge_Left", "DetailPanelEdge_Right", 0.04f, kH);
  // These edges are made even without a button, because the description takes its left and right
  // sides from them.
  Edge("ActionButtonEdge_Right", "DetailPanelEdge_Right", "DetailPanelEdge_Left", "DetailPanelEdge_Right", -0.04f,
       kH);
  Edge("ActionButtonEdge_Top", "CardEdge_Bottom", "DetailPanelEdge_Top", "DetailPanelEdge_Bottom", 0.18f, kV);
  Edge("m_ActionButtonEdge_Bottom", "CardEdge_Bottom", "DetailPanelEdge_Top", "DetailPanelEdge_Bottom", 0.02f, kV);
  if (withAction) {
    ScreenControlStruct_StaticText desc;
    desc.name = "PlayButton";
    desc.screenIndex = index;
    Place(desc, "ActionButtonEdge_Top", "m_ActionButtonEdge_Bottom", "ActionButtonEdge_Left",
          "ActionButtonEdge_Right");
    desc.sceneBin = kControlLayer;
    desc.textSizeEdge = "SmallFont";
    desc.text = m_ActionText.c_str();
    desc.lookUp = 0;
    desc.callback = m_ActionCallback;
    m_ActionButton = screen->AddControl(&desc);
  }

  // 3. The exit button.
  Edge("ExitEdge_Top", "DetailPanelEdge_Top", "DetailPanelEdge_Top", "DetailPanelEdge_Bottom", 0.04f, kV);
  // All four sides measure from the panel's top-left corner in fractions of its height, so the
  // button is square: 0.04 outside the corner plus 0.125 inside makes 0.165 of the height each
  // way.
  Edge("ExitEdge_Bottom", "DetailPanelEdge_Top", "DetailPanelEdge_Top", "DetailPanelEdge_Bottom", -0.125f, kV);
  Edge("ExitEdge_Left", "DetailPanelEdge_Left", "DetailPanelEdge_Top", "DetailPanelEdge_Bottom", -0.04f, kH);
  Edge("ExitEdge_Right", "DetailPanelEdge_Left", "DetailPanelEdge_Top", "DetailPanelEdge_Bottom", 0.125f, kH);
  {
    // Static, so the pointer given to the descriptor stays valid after this block ends.
    static const int32_t kCross[] = {kCrossGraphic};
    ScreenControlStruct_StaticGraphic desc;
    desc.name = "ExitButton";
    desc.screenIndex = index;
    Place(desc, "ExitEdge_Top", "ExitEdge_Bottom", "ExitEdge_Left", "ExitEdge_Right");
    desc.sceneBin = kControlLayer;
    desc.graphicIds = kCross;
    desc.graphicCount = 1;
    desc.callback = Self::Make(&CardDetailPanel::Exit, this);
    m_ExitButton = screen->AddControl(&desc);
  }

  // 4. The title.
  Edge("TitleEdge_Top", "DetailPanelEdge_Top", "DetailPanelEdge_Top", "CardEdge_Top", -0.15f, kV);
  // Top and bottom each give up 15% of the gap between the card and the panel's top, so the title
  // fills the middle 70%. Its left edge needs ExitEdge_Right, so the exit button's edges have to
  // come first.
  Edge("TitleEdge_Bottom", "CardEdge_Top", "DetailPanelEdge_Top", "CardEdge_Top", 0.15f, kV);
  Edge("TitleEdge_Left", "ExitEdge_Right", "DetailPanelEdge_Left", "DetailPanelEdge_Right", 0.05f, kH);
  // The title's left margin, measured from the panel's left edge, is repeated on the right. This
  // keeps the title centred on the panel although the exit button takes room on one side only.
  Edge("TitleEdge_Right", "DetailPanelEdge_Right", "TitleEdge_Left", "DetailPanelEdge_Left", -1.0f, kH);
  {
    ScreenControlStruct_StaticText desc;
    desc.name = "CardTitle";
    desc.screenIndex = index;
    Place(desc, "TitleEdge_Top", "TitleEdge_Bottom", "TitleEdge_Left", "TitleEdge_Right");
    desc.sceneBin = kControlLayer;
    desc.textSizeEdge = "MediumFont";
    desc.text = " ";
    desc.lookUp = 0;
    m_Title = screen->AddControl(&desc);
  }

  // 5. The description, against the action button when there is one, else against the card.
  if (withAction) {
    Edge("InfoEdge_Top", "CardEdge_Top", "ActionButtonEdge_Top", "CardEdge_Top", -0.1f, kV);
    Edge("InfoEdge_Bottom", "ActionButtonEdge_Top", "ActionButtonEdge_Top", "CardEdge_Top", 0.1f, kV);
  } else {
    Edge("InfoEdge_Top", "CardEdge_Top", "CardEdge_Bottom", "CardEdge_Top", -0.1f, kV);
    Edge("InfoEdge_Bottom", "CardEdge_Bottom", "CardEdge_Bottom", "CardEdge_Top", 0.1f, kV);
  }
  // These two are lengths, not positions: a third and an eighth of the description's height, used
  // below as its text size and its smaller text size. A description 240 high gives 80 and 30. They
  // can be made only once InfoEdge_Top and InfoEdge_Bottom exist.
  for (const auto& [name, fraction] : {std::pair{"InfoEdge_Font", 0.33333334f}, std::pair{"InfoEdge_MinFont", 0.125f}}) {
    const int32_t live = Edges::FindEdge(name);
    if (live >= 0) {
      m_Edges.emplace_back(live);
    } else {
      EdgeRelativeOffset handle;
      m_Edges.push_back(handle.CreateLength(name, EdgeId(Edges::FindEdge("InfoEdge_Bottom")),
                                            EdgeId(Edges::FindEdge("InfoEdge_Top")), false, fraction, 1.0f));
    }
  }
  {
    ScreenControlStruct_StaticText desc;
    desc.name = "Info";
    desc.screenIndex = index;
    Place(desc, "InfoEdge_Top", "InfoEdge_Bottom", "ActionButtonEdge_Left", "ActionButtonEdge_Right");
    desc.sceneBin = kControlLayer;
    desc.textSizeEdge = "InfoEdge_Font";
    desc.subTextSizeEdge = "InfoEdge_MinFont";
    desc.text = " ";
    desc.lookUp = 0;
    desc.textTiltMin = desc.textTiltMax = 0;
    desc.fitMode = 2;
    m_Info = screen->AddControl(&desc);
  }

  // 6. The confirmation.
  CreateConfirmation();

  // 7. Navigation.
  ControlNavigationMap& navigation = GetNavigation();
  navigation.AddEntry("ExitButton");
  navigation.SetShortcutButton("ExitButton", static_cast<int32_t>(kPadBackButton));
  // With an action, up and down move between the two buttons and the action starts selected;
  // without one, exit is the only entry.
  if (m_ActionButton) {
    navigation.AddEntry("PlayButton");
    navigation.SetLinks("ExitButton", "D", "PlayButton");
    navigation.SetLinks("PlayButton", "U", "ExitButton");
    navigation.SetSelected("PlayButton");
  } else {
    navigation.SetSelected("ExitButton");
  }
}

void CardDetailPanel::CreateConfirmation() {
  BaseScreen* screen = GetParentScreen();
  Offset("Offscreen_Right", "RIGHT", 5.0f, kH);
  // Both sides are measured in the gap between the panel's right edge and the screen's, so the box
  // takes 0.975 - 0.325 = 0.65 of that gap. It reaches from the panel's bottom to half its height.
  Edge("ConfirmPanelEdge_Left", "Offscreen_Right", "RIGHT", "DetailPanelEdge_Right", -0.975f, kH);
  Edge("ConfirmPanelEdge_Right", "Offscreen_Right", "RIGHT", "DetailPanelEdge_Right", -0.325f, kH);
  Edge("ConfirmPanelEdge_Top", "DetailPanelEdge_Bottom", "DetailPanelEdge_Top", "DetailPanelEdge_Bottom", 0.5f, kV);
  BasePanelStruct panel;
  panel.name = kConfirmPanel;
  panel.transitionMs = 150;
  panel.fadeColour[0] = 70;
  panel.fadeColour[1] = 90;
  panel.fadeColour[2] = 20;
  panel.fadeColour[3] = 0;
  panel.boxStyle = 1;
  panel.SetSides("ConfirmPanelEdge_Top", "DetailPanelEdge_Bottom", "ConfirmPanelEdge_Left", "ConfirmPanelEdge_Right",
                 "ConfirmPanelEdge_Left");
  m_ConfirmIndex = screen->AddPanelToScreen<BasePanel>(panel);
  // Without an index there is no confirmation, and the methods that show or hide it skip it by the
  // same test.
  if (m_ConfirmIndex == kScreenIndex_None) return;
  ScreenControlStruct_GridBox grid;
  grid.name = kConfirmGrid;
  grid.screenIndex = m_ConfirmIndex;
  Place(grid, "ConfirmPanelEdge_Top", "DetailPanelEdge_Bottom", "ConfirmPanelEdge_Left", "ConfirmPanelEdge_Right");
  grid.textSizeEdge = "SmallFont";
  grid.sizingMode = 0;
  grid.columns = 1;
  grid.rowsOrAspect = 2;
  grid.horizontalSpacing = grid.verticalSpacing = 8;
  ZelPtr<BaseWindow> made = screen->AddControl(&grid);
  m_ConfirmGrid = ZelPtr<GridList>(GridList::Cast(made.Get()));
  if (!m_ConfirmGrid) return;
  GridItemStruct_Text yes;
  yes.name = "YesOption";
  yes.text = "FEText.Yes";
  yes.lookUp = 1;
  // Yes runs the action callback held at this moment, so the record's callback has to be in place
  // before the controls are made.
  yes.tapCallback = m_ActionCallback;
  m_ConfirmGrid->CreateItem(&yes);
  GridItemStruct_Text no;
  no.name = "NoOption";
  no.text = "FEText.No";
  no.lookUp = 1;
  no.tapCallback = Self::Make(&CardDetailPanel::CloseConfirm, this);
  m_ConfirmGrid->CreateItem(&no);
}

// ---- Operations -----------------------------------------------------------------------------------

Q7_CardWindow* CardDetailPanel::GetCardWindow() const { return Q7_CardWindow::Cast(m_Card.Get()); }

void CardDetailPanel::SetCard(int32_t card, bool used) {
  const PlayingCardInfo* info = GetPlayingCardInfo(card);
  if (!info) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "CardDetailPanel: card %d is no card; the panel shows none\n",
                static_cast<int>(card));
    card = -1;
  }
  // A card that is none still goes through every step: the face gets -1 and the texts a single
  // space, so nothing of the card shown before remains. The look-up flag is set only for a real
  // card, whose texts are keys.
  if (Q7_CardWindow* window = GetCardWindow()) {
    window->Face().SetCard(card);
    window->Face().SetUsed(used);
  }
  if (Q7_StaticText* title = AsText(m_Title.Get())) title->SetText(info ? info->nameKey : " ", info != nullptr);
  if (Q7_StaticText* text = AsText(m_Info.Get())) text->SetText(info ? info->descKey : " ", info != nullptr);
  // Each new card starts with both buttons enabled and the confirmation hidden. A DisableAction
  // meant for this card must therefore come after SetCard.
  EnableButtons(true);
  if (BaseScreen* screen = GetParentScreen())
    if (m_ConfirmIndex != kScreenIndex_None) screen->HidePanel(m_ConfirmIndex);
}

void CardDetailPanel::SetAction(const char* textKey, const ZelPtr<FrontEndCallback>& callback) {
  TextMan* texts = TextMan::GetInstance();
  m_ActionText = !textKey || !*textKey ? XString() : texts ? texts->GetText(textKey) : XString(textKey);
  m_ActionCallback = callback;
  // No button is made here. On a panel built without one, only the stored text and callback
  // change.
  if (!m_ActionButton) return;
  if (Q7_StaticText* button = AsText(m_ActionButton.Get())) button->SetText(m_ActionText.c_str(), false);
  m_ActionButton->SetCallback(callback);
}

void CardDetailPanel::DisableAction() {
  if (m_ActionButton) m_ActionButton->SetFlag(kFlagDisabled, true);
}

void CardDetailPanel::EnableButtons(bool enabled) {
  if (m_ActionButton) m_ActionButton->SetFlag(kFlagDisabled, !enabled);
  if (m_ExitButton) m_ExitButton->SetFlag(kFlagDisabled, !enabled);
}

void CardDetailPanel::ShowConfirm() {
  BaseScreen* screen = GetParentScreen();
  if (screen && m_ConfirmIndex != kScreenIndex_None) screen->ShowPanel(m_ConfirmIndex);
  // Both buttons stay disabled while the question is open; CloseConfirm or the next SetCard
  // enables them again.
  EnableButtons(false);
}

void CardDetailPanel::CloseConfirm() {
  BaseScreen* screen = GetParentScreen();
  if (screen && m_ConfirmIndex != kScreenIndex_None) screen->HidePanel(m_ConfirmIndex);
  EnableButtons(true);
}

void CardDetailPanel::HideWithConfirm() {
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  screen->HidePanel(GetScreenIndex());
  // The confirmation is hidden only if it is shown or on its way in.
  BasePanel* confirm = m_ConfirmIndex != kScreenIndex_None ? screen->GetPanel(m_ConfirmIndex) : nullptr;
  if (confirm && (confirm->HasPanelFlag(kShown | kShowing))) screen->HidePanel(m_ConfirmIndex);
}

void CardDetailPanel::Exit() {
  if (m_BackCallback) m_BackCallback->Queue(GetName().c_str(), -1);
  DropBackHandler();
}

void CardDetailPanel::DropBackHandler() {
  if (FrontendMan* man = FrontendMan::GetInstance(); man && m_BackHandler >= 0)
    man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandler));
  // The id is forgotten at once, so a second call does nothing. Exit drops the handler, and when
  // the panel hides afterwards OnHiding finds -1.
  m_BackHandler = -1;
}

void CardDetailPanel::OnShowing() {
  FrontendMan* man = FrontendMan::GetInstance();
  // Showing twice without hiding in between would otherwise leave two handlers for one panel.
  if (man && m_BackHandler >= 0) man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandler));
  m_BackHandler = man ? man->PushBackHandler(Self::Make(&CardDetailPanel::Exit, this)) : -1;
}

void CardDetailPanel::OnHiding() { DropBackHandler(); }

uint32_t CardDetailPanel::LogicUpdate(uint32_t timeMs) {
  BasePanel::LogicUpdate(timeMs);
  // The external pads are read here only while a match runs; in other states this update leaves
  // the button alone.
  if (GetUiHooks().getGameFlowState() == kGameStateInGame) {
    ExternalPads* pads = ExternalPads::GetInstance();
    if (pads && pads->TakeButton(CommonGameData::GetInputMethod(), kPadBackButton, true)) Exit();
  }
  return 20;
}

// ---- The card detail screen's entry -----------------------------------------------------------------

void CardDetailScreenEntry::Create() {
  FrontendMan* man = FrontendMan::GetInstance();
  BaseScreen* screen = man ? man->CreateEntryScreen(*this) : nullptr;
  if (!screen) return;
  // The panel is found by name in the screen just made, so its controls can take the card. The
  // card and the used mark stay in the entry, and running Create again shows the same card.
  if (auto* panel = dynamic_cast<CardDetailPanel*>(screen->FindPanelByName(kPanelName))) panel->SetCard(m_Card, m_Used);
}

void CardDetailScreenEntry::Push(int32_t card, uint32_t team, bool used) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // The entry has to be on the stack before ShowTopScreen, which shows whatever is on top.
  man->PushScreenStack(new CardDetailScreenEntry(card, team, used));
  man->ShowTopScreen();
}
