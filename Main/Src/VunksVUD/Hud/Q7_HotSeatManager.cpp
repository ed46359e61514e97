/*
 * Runs the turn hand-over display on two clocks: drawn frames move the band's bottom edge and note
 * its arrival, and logic ticks let the health panel play its queued changes only after that. The
 * hand-over calls just raise slide requests, which UpdateSlide consumes, a slide-out first. The
 * records in m_Teams hold the health as last compared, so the difference from the creatures gives
 * the changes to play, and the records are already final while the bars are still moving. Building
 * has a fixed order, because later parts stand on edges named by earlier ones.
 */
#include "VunksVUD/Hud/Q7_HotSeatManager.h"

#include <algorithm>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/Q7_HotSeatTextBox.h"
#include "VunksVUD/Hud/Q7_TeamHealthControl.h"
#include "VunksVUD/Hud/Q7_TeamHealthsControl.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/Q7_VunkBox.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "Xrm/XResourceInstance.h"

ZEL_CLASS_RECORD(Q7_HotSeatManager, "Q7_HotSeatManager", CLSID_Q7_HotSeatManager, &g_VunksVUDUnit, 0);
XEntityClass Q7_HotSeatManager::s_Class(&s_Q7_HotSeatManager_Record, BaseManager::StaticClass(),
                                        &ZelFactory<Q7_HotSeatManager>);

namespace {
using Edges = ScreenEdgeManager;
constexpr const char* kBandBottom = "TeamHealthsPromptBottom";
constexpr const char* kTurnTextTop = "edge_NewTurnText_TOP";

// Gives null without the common data, so callers test the result before they read teams or cards.
GameData* CurrentGame() {
  CommonGameData* common = CommonGameData::GetInstance();
  return common ? common->GetGameData() : nullptr;
}

EdgeId Named(const char* name) { return EdgeId(Edges::FindEdge(name)); }

// A relative edge as the band needs it: one already alive under that name (an earlier band's)
// is set to these values, so a band never stands on another match's team count.
EdgeId Between(const char* name, const EdgeId& base, const EdgeId& from, const EdgeId& to, float fraction,
               float multiplier, uint32_t axis) {
  // The lookup can return an edge that still holds an earlier band's numbers, so the fraction and
  // multiplier are written again even when the edge was only found.
  EdgeId edge = EdgeRelativeOffset::FindOrCreateBetween(name, base, from, to, fraction, multiplier, axis);
  Edges::SetEdgeValue(edge.Get(), fraction);
  Edges::SetEdgeMultiplier(edge.Get(), multiplier);
  return edge;
}

void AddUnder(TaskObject* parent, TaskObject* child) {
  if (TaskMan* tasks = TaskMan::GetInstance()) tasks->AddChild(parent, child);
}
}  // namespace

// The pointer is set before Initialize has built anything, which is one reason the methods test
// their windows for null before using them.
Q7_HotSeatManager::Q7_HotSeatManager() { s_Instance = this; }

// The pointer is cleared only if it still names this object, so destroying an old manager after a
// new one was constructed leaves the new one reachable.
Q7_HotSeatManager::~Q7_HotSeatManager() {
  if (s_Instance == this) s_Instance = nullptr;
}

void Q7_HotSeatManager::ClearRecords() {
  m_TeamCount = 0;
  for (TeamHealth& team : m_Teams) team = TeamHealth{};
}

// ---- Lifecycle -------------------------------------------------------------------------------

void Q7_HotSeatManager::Initialize() {
  BaseManager::Initialize();
  const GameData* game = CurrentGame();
  // Read once here and not again by ResetFromTeams; it decides only where a human team's new-turn
  // line stands.
  m_CardsInPlay = game && game->GetCardsGameType() != kCardsGameType_None ? 1 : 0;
  // Must come before BuildBand, which takes the band's height from m_TeamCount and copies m_Teams
  // into the panel.
  ReadTeams();
  // The hand-over's windows hang in a window tree of their own, laid out from the display's
  // centre as every front-end tree is.
  if (!m_Root) {
    m_Root = CreateByClassId<RootWindow>(CLSID_RootWindow);
    if (m_Root) {
      m_Root->SetName("HotSeatRoot");
      m_Root->Initialize();
      m_Root->PostInitialize();
      AddUnder(this, m_Root.Get());
    }
  }
  // The order matters: the creature box is laid out between the band's left and right edges, and
  // the new-turn line hangs from the creature box's bottom edge. Each part is looked up by name,
  // so its edges must exist by then.
  if (!m_Panel) BuildBand();
  if (!m_VunkBox) BuildVunkBox();
  if (!m_TextBox) BuildNewTurnText();
}

uint32_t Q7_HotSeatManager::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  UpdateHealthBars(timeMs);
  return 20;
}

uint32_t Q7_HotSeatManager::GraphicUpdate(uint32_t timeMs) {
  UpdateSlide(timeMs);
  return BaseManager::GraphicUpdate(timeMs);
}

// m_BandShown is set by UpdateSlide on drawn frames, so the bars wait for a slide that advances on
// the other clock.
void Q7_HotSeatManager::UpdateHealthBars(uint32_t timeMs) {
  if (!m_HandOverActive) return;
  if (m_BandShown && m_Panel) m_Panel->Update(timeMs - m_PreviousTime);
  // Kept current during the slide too, so that when the band arrives the panel is given one tick's
  // step and not the whole slide time at once.
  m_PreviousTime = timeMs;
}

// Takes one step a drawn frame: start a slide-out, or advance the running slide, or start a
// slide-in. A slide-out interrupts whatever is running, while a slide-in waits with its request
// still raised until the running slide has ended.
void Q7_HotSeatManager::UpdateSlide(uint32_t timeMs) {
  if (m_SlideOutRequested) {
    // A slide-out turns a slide-in back, so the band has not arrived when it ends.
    m_BandShown = 0;
    // Without this the arrival test below would take the end of the slide-out for the end of a
    // slide-in and let the bars play on a hidden band.
    m_SlidingIn = 0;
    // The animator's directions are the reverse of the band's: AnimateIn takes it back to the
    // hidden multiplier, and AnimateOut below brings it to the shown one.
    m_Slide.AnimateIn();
    m_SlideOutRequested = 0;
  } else if (!m_SlideInRequested || m_Slide.IsRunning()) {
    m_Slide.Update(timeMs);
  } else {
    m_SlidingIn = 1;
    m_Slide.AnimateOut();
    m_SlideInRequested = 0;
  }
  // The arrival is noted once: clearing m_SlidingIn keeps later idle frames from setting
  // m_BandShown again.
  if (m_SlidingIn && !m_Slide.IsRunning()) {
    m_SlidingIn = 0;
    m_BandShown = 1;
  }
}

// ---- Building --------------------------------------------------------------------------------

void Q7_HotSeatManager::BuildBand() {
  // The side edges leave 0.3 of the screen's width free on each side, so the band takes the middle
  // 40 percent.
  const EdgeId top = Named("TOP"), bottom = Named("BOTTOM"), left = Named("LEFT"), right = Named("RIGHT");
  const float n = static_cast<float>(m_TeamCount);
  m_BandEdges[0] = Between("TeamHealthsPromptLeft", left, left, right, 0.3f, 1.0f, kEdgeAxis_Horizontal);
  m_BandEdges[1] = Between("TeamHealthsPromptRight", right, left, right, -0.3f, 1.0f, kEdgeAxis_Horizontal);
  // With 4 teams the fraction is 4 x -0.065 - 0.02 = -0.28, so at multiplier 1 the band's bottom
  // lies 28 percent of the screen height below the top. At the hidden multiplier -0.15 it becomes
  // +0.042, which is above the top.
  m_BandEdges[2] = Between(kBandBottom, top, top, bottom, n * -kRowFraction - kBandGap, kBandHidden, kEdgeAxis_Vertical);
  // The top edge hangs from the bottom one, 4 x 0.065 = 0.26 above it for 4 teams. Animating the
  // bottom edge alone therefore moves the whole band at constant height and leaves the 0.02 gap
  // when shown.
  m_BandEdges[3] =
      Between("TeamHealthsPromptTop", m_BandEdges[2], top, bottom, n * kRowFraction, 1.0f, kEdgeAxis_Vertical);

  ScreenControlStruct_Box box;
  box.name = "HotSeatPromptBg";
  box.sceneBin = kBandLayer;
  box.topEdge = "TeamHealthsPromptTop";
  box.bottomEdge = kBandBottom;
  box.leftEdge = "TeamHealthsPromptLeft";
  box.rightEdge = "TeamHealthsPromptRight";
  box.introType = 0;
  box.rotationMin = 0;
  box.rotationMax = 0;
  box.parent = m_Root.Get();
  if (m_Root && Q7_Box::Create(m_Band, box)) {
    // Shown from the start: at its hidden multiplier the band lies wholly above the screen.
    m_Band->RestartIntroAnimation();

    ScreenControlStruct_TeamHealths panel;
    panel.name = "TeamHealths";
    panel.teamCount = m_TeamCount;
    // The panel's description gets its own copy of the records, so later changes to m_Teams reach
    // the bars only through the panel's calls.
    for (uint32_t i = 0; i < m_TeamCount; ++i) panel.teams[i] = m_Teams[i];
    panel.sceneBin = kPanelLayer;
    panel.topEdge = box.topEdge;
    panel.bottomEdge = box.bottomEdge;
    panel.leftEdge = box.leftEdge;
    panel.rightEdge = box.rightEdge;
    panel.boxStyle = 0;
    // Beside the background in the tree, not under its node: a window's node stands where its
    // edges put it, measured from the display's centre, so under the band's own node it would
    // stand the band's height too high.
    ZelPtr<BaseWindow> made = m_Root->AddControl(panel, nullptr);
    m_Panel = Q7_TeamHealthsControl::Cast(made.Get());
    if (m_Panel) {
      m_Panel->RestartIntroAnimation();
      // The bars are placed in display pixels (from the bottom left corner): their nodes stand
      // in the scene on their own.
      for (uint32_t i = 0; i < m_TeamCount; ++i)
        if (Q7_TeamHealthControl* bar = m_Panel->GetBar(i))
          if (IXResourceInstance* node = bar->GetNode(); node && node->GetParent()) node->GetParent()->DetachChild(node);
    }
  }

  // Set up even when the box or the panel could not be made, so slide requests are still consumed
  // and the flags still change.
  m_Slide.SetEdge(m_BandEdges[2]);
  m_Slide.SetRange(kBandHidden, kBandShown);
  m_Slide.SetDuration(kSlideMs);
}

void Q7_HotSeatManager::BuildVunkBox() {
  const EdgeId top = Named("TOP"), bottom = Named("BOTTOM");
  const EdgeId panelLeft = Named("TeamHealthsPromptLeft"), panelRight = Named("TeamHealthsPromptRight");
  m_VunkBoxEdges[0] = Between("edge_VunkBox_TOP", top, top, bottom, -0.33f, 1.0f, kEdgeAxis_Vertical);
  EdgeFixedOffset offscreen;
  // When Create gives no edge, the one already registered under that name is used instead.
  m_VunkBoxEdges[1] = offscreen.Create("edge_Offscreen_Bottom", bottom, kEdgeAxis_Vertical, false, -10.0f, 1.0f);
  if (m_VunkBoxEdges[1].IsNone()) m_VunkBoxEdges[1] = Named("edge_Offscreen_Bottom");
  m_VunkBoxEdges[2] =
      Between("edge_VunkBox_BOTTOM", m_VunkBoxEdges[1], top, bottom, 0.315f, 1.0f, kEdgeAxis_Vertical);
  // The insets are parts of the band's width: 1 - 2 x 0.22 = 0.56 of it remains, and as the band
  // is 0.4 of the screen, the box is about 22 percent of the screen wide.
  m_VunkBoxEdges[3] =
      Between("edge_VunkBox_LEFT", panelLeft, panelLeft, panelRight, 0.22f, 1.0f, kEdgeAxis_Horizontal);
  m_VunkBoxEdges[4] =
      Between("edge_VunkBox_RIGHT", panelRight, panelLeft, panelRight, -0.22f, 1.0f, kEdgeAxis_Horizontal);

  ScreenControlStruct_VunkBox desc;
  desc.name = "HotSeatVunkBox";
  desc.sceneBin = kVunkBoxLayer;
  desc.topEdge = "edge_VunkBox_TOP";
  desc.bottomEdge = "edge_VunkBox_BOTTOM";
  desc.leftEdge = "edge_VunkBox_LEFT";
  desc.rightEdge = "edge_VunkBox_RIGHT";
  desc.textSizeEdge = "SmallFont";
  // Starting values only: BeginHandOver replaces them through SetVunk before it shows the box.
  desc.vunkName = "VunkName";
  desc.health = 100;
  desc.vunkClass = 3;
  desc.introType = 0;
  desc.parent = m_Root.Get();
  if (!m_Root || !Q7_VunkBox::Create(m_VunkBox, desc)) return;
  m_VunkBox->RestartIntroAnimation();
  m_VunkBox->SetShown(false);
}

void Q7_HotSeatManager::BuildNewTurnText() {
  const EdgeId top = Named("TOP"), bottom = Named("BOTTOM"), boxBottom = Named("edge_VunkBox_BOTTOM");
  // The zero fraction is a starting value, rewritten by ShowNewTurnTextFor for each line shown.
  m_TextEdges[0] = Between(kTurnTextTop, boxBottom, boxBottom, bottom, 0.0f, 1.0f, kEdgeAxis_Vertical);
  // Hangs from the line's top edge, so when that moves the line keeps its height of 0.065 of the
  // screen.
  m_TextEdges[1] =
      Between("edge_NewTurnText_BOTTOM", m_TextEdges[0], top, bottom, -kRowFraction, 1.0f, kEdgeAxis_Vertical);

  if (!m_Root) return;
  // The box's parts hang from its parent's node: a holder on the same edges puts it there.
  m_TextHolder = CreateByClassId<BaseWindowSource>(CLSID_BaseWindowSource);
  if (!m_TextHolder) return;
  m_TextHolder->SetName("NewTurnLine");
  m_Root->AddChild(m_TextHolder.Get());
  m_TextHolder->m_Anchor.SetTopEdge(kTurnTextTop);
  m_TextHolder->m_Anchor.SetBottomEdge("edge_NewTurnText_BOTTOM");
  m_TextHolder->m_Anchor.SetRightEdge("RIGHT");
  m_TextHolder->m_Anchor.SetLeftEdge("LEFT");
  m_TextBox = CreateByClassId<Q7_HotSeatTextBox>(CLSID_Q7_HotSeatTextBox);
  if (!m_TextBox) return;
  m_TextBox->SetName("NewTurnText");
  m_TextHolder->AddChild(m_TextBox.Get());
  m_TextBox->m_Anchor.SetTopEdge(kTurnTextTop);
  m_TextBox->m_Anchor.SetBottomEdge("edge_NewTurnText_BOTTOM");
  m_TextBox->m_Anchor.SetRightEdge("RIGHT");
  m_TextBox->m_Anchor.SetLeftEdge("LEFT");
  if (Q7_StaticText* text = m_TextBox->GetText()) text->SetJustification(0);
  m_TextBox->SetText(" ", 0);
  // Both calls are needed: the box's own Hide switches off its parts but leaves the window's shown
  // state alone.
  m_TextBox->SetShown(false);
  m_TextBox->Hide();
}

// ---- The hand-over ---------------------------------------------------------------------------

void Q7_HotSeatManager::BeginHandOver() {
  // Queues the health changes since the last comparison. They do not play yet, as that also needs
  // the active flag set below and the band's arrival.
  SyncHealthFromVunks();
  if (m_Panel) m_Panel->HighlightCurrentTeam();
  m_HandOverActive = 1;
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* vunk = vunks ? vunks->GetCurrentVunk() : nullptr;
  const TeamData* team = vunk ? vunk->GetTeamData() : nullptr;
  if (m_VunkBox) {
    // Without a current creature or its team the box is still shown, with the contents it had
    // before.
    if (vunk && team) m_VunkBox->SetVunk(*vunk, *team);
    m_VunkBox->Show();
  }
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(ScreenGloomMan::kRequestFadeIn);
  m_SlideInRequested = 1;
  m_SlideOutRequested = 0;
  ShowNewTurnText();
}

void Q7_HotSeatManager::EndHandOver() {
  if (m_Panel) {
    // The records were brought up to date when the hand-over began, so this puts bars whose
    // changes were cut short straight to their final values.
    m_Panel->SetTeams(m_Teams, m_TeamCount);
    m_Panel->FitToLargestTeam();
  }
  m_HandOverActive = 0;
  if (m_VunkBox) m_VunkBox->SetShown(false);
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(ScreenGloomMan::kRequestFadeOut);
  m_SlideInRequested = 0;
  m_SlideOutRequested = 1;
  HideNewTurnText();
}

// Only raises the reset flag; the teams are read again when a caller that sees IsResetRequested
// calls ResetFromTeams, which clears it.
void Q7_HotSeatManager::EndHandOverAndReset() {
  EndHandOver();
  m_SlideOutRequested = 1;
  m_SlideInRequested = 0;
  m_ResetRequested = 1;
}

void Q7_HotSeatManager::RequestSlideIn() {
  m_SlideInRequested = 1;
  m_SlideOutRequested = 0;
}

void Q7_HotSeatManager::RequestSlideOut() {
  m_SlideInRequested = 0;
  m_SlideOutRequested = 1;
}

void Q7_HotSeatManager::ResetFromTeams() {
  m_ResetRequested = 0;
  // Clearing m_BandShown as well holds the bars' playing back until a new slide-in has arrived.
  m_SlideInRequested = m_SlideOutRequested = m_SlidingIn = m_BandShown = 0;
  ReadTeams();
  if (m_Panel) m_Panel->ResetTeams(m_Teams, m_TeamCount);
}

void Q7_HotSeatManager::SetHealthBarsShown(bool shown) {
  if (m_Panel) m_Panel->SetShown(shown);
}

void Q7_HotSeatManager::SetPromptShown(bool shown) {
  if (m_Band) m_Band->SetShown(shown);
  SetHealthBarsShown(shown);
}

// ---- The records -----------------------------------------------------------------------------

void Q7_HotSeatManager::ReadTeams() {
  ClearRecords();
  const GameData* game = CurrentGame();
  const CommonGameData* common = CommonGameData::GetInstance();
  const VunkMan* vunks = VunkMan::GetInstance();
  if (!game) return;
  // This count bounds the loops over m_Teams here and in the other methods, so it must stay within
  // kTeams.
  m_TeamCount = TeamHealth::HeldTeamCount(game->m_Team.GetCount());
  // Runs on across the teams, because the creature manager numbers creatures in one sequence here:
  // with teams of 4 and 3, the second team's entries get creatures 4, 5 and 6.
  uint32_t v = 0;
  for (uint32_t i = 0; i < m_TeamCount; ++i) {
    TeamHealth& record = m_Teams[i];
    record.teamIndex = i;
    // Teams start ranked in slot order until SetRanks replaces this.
    record.rank = i;
    const TeamData* team = DataElement<TeamData>(game->m_Team, i);
    if (!team) continue;
    record.colourIndex = team->GetAlliedGroup();
    record.teamName = common ? common->GetTeamName(i) : team->GetTeamName();
    record.flagId = team->GetAffiliation();
    // The raw count has to be stored first, since HeldVunkCount works on the record, and its
    // answer then limits the loop over the record's entries.
    record.vunkCount = team->GetNumVunks();
    record.vunkCount = record.HeldVunkCount();
    for (uint32_t j = 0; j < record.vunkCount; ++j, ++v) {
      TeamHealth::Vunk& entry = record.vunks[j];
      const Vunk* vunk = vunks ? vunks->GetVunk(v) : nullptr;
      entry.vunkIndex = v;
      entry.teamIndex = i;
      entry.name = vunk ? vunk->GetName() : XString();
      entry.health = vunk ? static_cast<float>(vunk->GetHealth()) : 0.0f;
      entry.dead = 0;
      record.totalHealth += entry.health;
    }
  }
}

void Q7_HotSeatManager::SyncHealthFromVunks() {
  const TeamLogic* logic = TeamLogic::GetInstance();
  const VunkMan* vunks = VunkMan::GetInstance();
  if (!logic || !vunks || m_TeamCount == 0) return;
  // The smaller of the two counts is used for teams and again for creatures, so neither the turn
  // logic's lists nor the records are read past their end.
  const uint32_t teams = std::min(logic->GetNumTeams(), m_TeamCount);
  for (uint32_t t = 0; t < teams; ++t) {
    const uint32_t count = std::min(logic->GetNumVunks(t), m_Teams[t].vunkCount);
    for (uint32_t e = 0; e < count; ++e) {
      const Vunk* vunk = vunks->GetVunk(logic->GetVunkId(t, e));
      if (vunk) SyncVunkHealth(t, e, static_cast<float>(vunk->GetHealth()));
    }
  }
}

// The record is updated before the panel is told, so the panel's event and the record agree. Equal
// health returns early, which makes repeated comparisons harmless and queues nothing twice.
void Q7_HotSeatManager::SyncVunkHealth(uint32_t t, uint32_t e, float h) {
  if (t >= m_TeamCount || e >= TeamHealth::kMaxVunks) return;
  TeamHealth& team = m_Teams[t];
  TeamHealth::Vunk& entry = team.vunks[e];
  const float g = entry.health;
  if (g == h) return;
  if (entry.dead) {
    entry.dead = 0;
    // A dead entry holds 0 and adds nothing to the total, so the full new health is added: a
    // revival at 40 raises the total by 40.
    team.totalHealth += h;
    entry.health = h;
    ApplyHealthEvent(kEventRevived, t, e, h);
  } else if (h <= 0) {
    // Must be set before the event is sent: AreAllVunksDead reads it to tell a single death from
    // the loss of the whole team.
    entry.dead = 1;
    // Takes off what the entry still held, not the size of the blow: from 30 to -5 the total drops
    // by 30 and the entry is stored as 0.
    team.totalHealth -= g;
    entry.health = 0;
    ApplyHealthEvent(kEventDied, t, e, 0);
  } else {
    // Positive for a loss, negative for a gain: from 100 to 55 gives 45, sent on as 0.45, while
    // from 100 to 120 gives -20, which SubtractHealth turns into an addition, sent on as -0.2.
    const float d = g - h;
    SubtractHealth(t, e, d);
    ApplyHealthEvent(kEventChanged, t, e, d / 100.0f);
  }
}

void Q7_HotSeatManager::ApplyHealthEvent(uint32_t event, uint32_t team, uint32_t entry, float value) {
  if (!m_Panel || team >= m_TeamCount) return;
  const auto j = static_cast<int32_t>(entry);
  switch (event) {
    case kEventRevived:
      m_Panel->OnVunkRevived(team, j, value);
      break;
    case kEventDied:
      // The last death in a team is reported as an elimination in place of the single death, not
      // in addition to it.
      if (AreAllVunksDead(team))
        m_Panel->OnTeamEliminated(team);
      else
        m_Panel->OnVunkDied(team, j);
      break;
    case kEventChanged:
      m_Panel->OnHealthChanged(team, j, value, value >= 0 ? 1.0f : -1.0f);
      break;
    default:
      break;
  }
}

// Returns a copy; an index past the slots gives the first team's record.
TeamHealth Q7_HotSeatManager::GetTeamHealth(uint32_t team) const { return m_Teams[team < kTeams ? team : 0]; }

// The array must hold at least m_TeamCount records. The panel is not told, so the bars change only
// at the next call that passes it the records.
void Q7_HotSeatManager::SetTeamHealths(const TeamHealth* teams) {
  if (!teams) return;
  for (uint32_t i = 0; i < m_TeamCount; ++i) m_Teams[i] = teams[i];
}

// Changes the entry and the team's total by the same amount so that the total stays the sum of the
// entries; nothing is clamped at 0.
void Q7_HotSeatManager::SubtractHealth(uint32_t team, uint32_t entry, float amount) {
  if (team >= kTeams || entry >= TeamHealth::kMaxVunks) return;
  m_Teams[team].totalHealth -= amount;
  m_Teams[team].vunks[entry].health -= amount;
}

void Q7_HotSeatManager::SetRanks(const uint32_t* ranks) {
  if (!ranks) return;
  for (uint32_t i = 0; i < m_TeamCount; ++i) m_Teams[i].rank = ranks[i];
}

bool Q7_HotSeatManager::AreAllVunksDead(uint32_t team) const {
  if (team >= kTeams) return true;
  const TeamHealth& record = m_Teams[team];
  for (uint32_t j = 0; j < record.vunkCount && j < TeamHealth::kMaxVunks; ++j)
    if (!record.vunks[j].dead) return false;
  return true;
}

// ---- The new-turn line ------------------------------------------------------------------------

void Q7_HotSeatManager::ShowNewTurnText() {
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* vunk = vunks ? vunks->GetCurrentVunk() : nullptr;
  const TeamData* team = vunk ? vunk->GetTeamData() : nullptr;
  // Without a current creature the line is made for an empty name, colour 0 and a human player.
  ShowNewTurnTextFor(vunk && vunk->GetTeamName() ? vunk->GetTeamName() : "", team ? team->GetAlliedGroup() : 0,
                     vunk && vunk->IsCPUControlled());
}

void Q7_HotSeatManager::ShowNewTurnTextFor(const char* teamName, uint32_t colourIndex, bool computer) {
  const char* name = teamName ? teamName : "";
  TextMan* texts = TextMan::GetInstance();
  XString text(" ");
  const int32_t top = Edges::FindEdge(kTurnTextTop);
  if (computer) {
    // A computer's line takes the low place whether or not cards are in play. The value is a share
    // of the distance from the creature box to the screen's bottom, so -0.45 is 45 percent of the
    // way down.
    Edges::SetEdgeValue(top, kTurnTextLow);
    const XString ready = texts ? texts->GetText(Q7_HotSeatTextBox::kComputerTurnText) : XString();
    text.Format("%s %s", name, ready.c_str());
  } else {
    Edges::SetEdgeValue(top, m_CardsInPlay ? kTurnTextUnderBox : kTurnTextLow);
    // In a network game a human team's line stays blank.
    if (!InNetworkGame() && texts)
      text = TextMan::ReplaceToken(texts->GetText(Q7_HotSeatTextBox::kPlayerTurnText).c_str(), "TeamName", name);
  }
  // Stored before the test for the box, so GetNewTurnText answers even when the box could not be
  // made.
  m_NewTurnText = text;
  if (!m_TextBox) return;
  if (Q7_StaticText* line = m_TextBox->GetText()) line->SetColourSet(TeamHealth::ColourSetOf(colourIndex));
  // Flag 0 means no country, so the line appears without a flag.
  m_TextBox->SetText(text.c_str(), 0);
  m_TextBox->SetShown(true);
  m_TextBox->Show();
}

void Q7_HotSeatManager::HideNewTurnText() {
  if (!m_TextBox) return;
  m_TextBox->SetShown(false);
  m_TextBox->Hide();
}
