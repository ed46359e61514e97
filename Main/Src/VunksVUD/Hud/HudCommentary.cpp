/*
 * Queues commentary lines and shows them one at a time in a single text instance. The Show calls
 * push into a ring; Update pops a line once the item is inactive, fills and fits it, and starts
 * its slide. The transition animator is given the item and the m_Moved flag, and Update uses both
 * to extend the display time and to move the text. The steps of Update depend on their order,
 * since the flag read by the first is cleared by the last.
 */
#include "VunksVUD/Hud/HudCommentary.h"

#include <algorithm>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XBase/XRandom.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextInstance.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr XColor4ub kShadowBlack{0, 0, 0, 255};

// Set up on first use and never reset: a match starts with the offset the last one found.
bool g_OffsetKnown = false;
// Already scaled to the display, so it is used without further scaling.
float g_Offset = 0.0f;

// Missing game data counts as no teams, which GetLineOffset treats as a single row.
uint32_t NumGameTeams() {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  return game ? game->m_Team.GetCount() : 0;
}

}  // namespace

HudCommentary::HudCommentary() = default;
HudCommentary::~HudCommentary() = default;

void HudCommentary::Initialize() {
  // An inactive item lets the first queued line come in at the next Update.
  m_Item.active = 0;
  m_Item.offsetY = 0.0f;
  m_HideTime = 0;
  m_Count = m_Head = m_Tail = 0;
  m_X = GetHalfDisplayWidth();
  m_BaseY = GetDisplayHeight() * 0.9f;
  m_Z = 0.0f;
  m_StartOffset = 1.0f;
  m_LineOffset = 0.0f;
  m_Moved = 0;
  IXResourceInstance* created = nullptr;
  if (GrmCreateInstance("Font", &created, kSceneBin, 0) >= 0 && created) {
    // An instance of another type is not kept; the reference from the creation is given back
    // either way.
    if (created->GetType() == kResourceTypeText) m_Text = static_cast<XTextInstance*>(created);
    created->Release();
  }
  XTextInstance* text = m_Text.Get();
  if (!text) return;
  text->SetJustification(XTextInstance::kCentred);
  text->SetPosition(m_X, m_BaseY, m_Z, false);
  text->SetForegroundColour(kWhite);
  const float s = ScaleToDisplayY(kTextScale);
  text->SetScale(s, s, s, false);
  text->SetText("");
  text->SetVisible(false);
  const HudMan* hud = HudMan::GetInstance();
  if (hud && !hud->HasHighQualityText()) text->SetShadow(false);
}

void HudCommentary::SlideTo(uint8_t visible, float y, float rate) {
  if (HudTransMan* trans = HudTransMan::GetInstance())
    trans->StartTransition(&m_Item, visible, &m_Moved, 0.0f, m_StartOffset, 0.0f, y, rate);
  // The target becomes the start of the next slide, whether or not this one has arrived by then.
  m_StartOffset = y;
}

void HudCommentary::Update(uint32_t now) {
  // 1. A line moving at or above its place keeps its time; a new line offset slides there.
  if (m_Moved && m_Item.offsetY <= 0.0f) {
    // Pushed forward on every tick that reports a move, so the time counts from the last one: a
    // move last seen at 5000 sets 7000, and the line leaves on the first tick after 7000.
    m_HideTime = now + kShowMs;
  } else {
    const float o = GetLineOffset();
    if (o != m_LineOffset) {
      m_LineOffset = o;
      SlideTo(1, o, kSlideRate);
    }
  }
  // 2. Its time is up: out.
  if (m_HideTime != 0 && m_HideTime < now) {
    SlideTo(0, ScaleToDisplayY(kHiddenOffset), kSlideRate);
    // 0 means no deadline, so the slide-out is not started again on the next tick.
    m_HideTime = 0;
  }
  // 3. The line gone: the next one comes in.
  if (m_Item.active == 0 && m_Count > 0) {
    bool filled = false;
    const XString line = PopLine(&filled);
    DisplayLine(line, filled);
    // Noted here so that the offset check of the next tick finds no difference and does not start
    // a second slide.
    m_LineOffset = GetLineOffset();
    SlideTo(1, m_LineOffset, kSlideRate);
  }
  // 4. The text follows the item.
  if (m_Moved) {
    // Cleared only now, because the first step needs it to see that the line is moving.
    m_Moved = 0;
    if (XTextInstance* text = m_Text.Get()) {
      text->SetVisible(m_Item.active != 0);
      text->SetPosition(m_X, m_BaseY + m_Item.offsetY, m_Z, false);
    }
  }
}

float HudCommentary::GetLineOffset() {
  if (!g_OffsetKnown) {
    g_Offset = ScaleToDisplayY(kOneRowOffset);
    g_OffsetKnown = true;
  }
  const HudMan* hud = HudMan::GetInstance();
  // With the bars hidden the last offset found still holds, so the line does not jump when they go
  // away.
  if (!hud || !hud->IsElementShown(kHealthBarsElement)) return g_Offset;
  const uint32_t teams = NumGameTeams();
  uint32_t rows = teams;
  if (const TeamLogic* logic = TeamLogic::GetInstance())
    for (uint32_t i = 0; i < teams; ++i) rows = std::max(rows, 1u + logic->GetTeamSlot(i));
  // A team's slot can ask for more rows than the number of teams: two teams in slots 0 and 1 give
  // 2 rows and -10, but in slots 0 and 2 they give 3 rows and -20 (before scaling).
  g_Offset = ScaleToDisplayY(rows > 2 ? kTwoRowsOffset : kOneRowOffset);
  return g_Offset;
}

void HudCommentary::ResetLineOffset() {
  g_OffsetKnown = false;
  g_Offset = 0.0f;
}

// The numbered ranges must match the draws in Show (5) and ShowDrownedVunk (19), or a line could
// be drawn whose key is not listed.
void HudCommentary::CollectTextKeys(std::vector<std::string>& keys) {
  for (int i = 1; i <= 5; ++i) keys.push_back("Com.Fuse" + std::to_string(i));
  keys.emplace_back("Com.MagnetMode.Attract");
  keys.emplace_back("Com.MagnetMode.Repel");
  keys.emplace_back("Com.Boomerang.Caught");
  for (int i = 1; i <= 19; ++i) keys.push_back("Com.WaterDeath." + std::to_string(i));
  keys.emplace_back("FEText.Comm.GoldenDonkey.Fired");
}

void HudCommentary::PushLine(const XString& line, bool filled) {
  // Head and tail are equal both when the ring is full and when it is empty, so m_Count decides.
  // With head and tail at 2 and four lines waiting, head moves to 3 and the new line overwrites
  // slot 2. The mask 3 relies on kSlots being 4.
  if (m_Count == kSlots) {
    m_Head = (m_Head + 1) & 3u;
    --m_Count;
  }
  m_Lines[m_Tail] = line;
  m_Filled[m_Tail] = filled;
  m_Tail = (m_Tail + 1) & 3u;
  ++m_Count;
}

// The queue must not be empty, as m_Count is unsigned and would wrap; Update checks it first.
XString HudCommentary::PopLine(bool* filled) {
  XString line = m_Lines[m_Head];
  *filled = m_Filled[m_Head];
  m_Head = (m_Head + 1) & 3u;
  --m_Count;
  return line;
}

void HudCommentary::Clear() {
  SlideTo(0, ScaleToDisplayY(kHiddenOffset), kQuickRate);
  // Moving head up to tail drops the waiting lines without touching their slots.
  m_Head = m_Tail;
  m_Count = 0;
  m_HideTime = 0;
}

// Waiting lines are kept, so the next one comes in once the item is inactive.
void HudCommentary::Hide(bool smooth) { SlideTo(0, ScaleToDisplayY(kHiddenOffset), smooth ? kSlideRate : kQuickRate); }

void HudCommentary::SetVisible(bool visible) {
  if (XTextInstance* text = m_Text.Get()) text->SetVisible(visible);
}

// The offset is in display pixels, unscaled, and lasts until Update next applies a move of the
// item.
void HudCommentary::SetYOffset(float offset) {
  if (XTextInstance* text = m_Text.Get()) text->SetPosition(m_X, m_BaseY + offset, m_Z, false);
}

void HudCommentary::Show(const char* key, bool clear, bool enabled) {
  // Drawn before the enabled check, so the random sequence advances alike whether or not the line
  // is shown. A draw of 2 with key "Com.Fuse" gives "Com.Fuse3".
  const uint32_t n = ZelRandRange(5, "HudCommentary::Show -- uStrChoice") + 1;
  if (!enabled) return;
  XString full;
  full.Format("%s%u", key ? key : "", n);
  // Clearing has to come before the push, or the new line would be emptied out with the old ones.
  if (clear) Clear();
  PushLine(TextMan::Localise(full.c_str()));
}

void HudCommentary::ShowDrownedVunk(const char* name, bool enabled) {
  const uint32_t n = ZelRandRange(19, "HudCommentary::ShowDrownedVunk -- uStrChoice") + 1;
  if (!enabled) return;
  XString key;
  key.Format("Com.WaterDeath.%u", n);
  // The name goes in now, because DisplayLine would fill in whichever creature is current when the
  // line's turn comes.
  PushLine(TextMan::ReplaceToken(TextMan::Localise(key.c_str()).c_str(), "VunkName", name ? name : ""));
}

void HudCommentary::ShowText(const char* key, bool clear) {
  if (clear) Clear();
  TextMan* texts = TextMan::GetInstance();
  XString text = texts && key ? texts->GetTextOrEmpty(key) : XString();
  // A key without text is shown as itself; a null key queues an empty line, which still takes its
  // turn.
  PushLine(text.IsEmpty() ? XString(key ? key : "") : text);
}

void HudCommentary::DisplayLine(const XString& line, bool filled) {
  XString text = line;
  if (!filled) {
    // Without a current creature both tokens become empty texts.
    XString vunkName;
    XString teamName;
    const VunkMan* vunks = VunkMan::GetInstance();
    if (const Vunk* v = vunks ? vunks->GetCurrentVunk() : nullptr) {
      const char* team = v->GetTeamName();
      teamName = XString(team ? team : "");
      vunkName = HudMan::GetVunkLabelName(*v, vunks->GetCurrentIndex());
    }
    const XString named = TextMan::ReplaceToken(line.c_str(), "VunkName", vunkName.c_str());
    text = TextMan::ReplaceToken(named.c_str(), "TeamName", teamName.c_str());
  }
  XTextInstance* t = m_Text.Get();
  if (!t) return;
  t->SetText(text.c_str());
  const float s = ScaleToDisplayY(kTextScale);
  // Back to full scale before measuring, since the line before may have been shrunk.
  t->SetScale(s, s, s, false);
  const float w = t->GetTextSize();
  const float m = ScaleToDisplayX(kMaxWidth);
  if (w > m) {
    const float fit = std::max(ScaleToDisplayY(kMinTextScale), s * m / w);
    t->SetScale(fit, fit, fit, false);
  }
  t->SetBackgroundColour(kShadowBlack);
  t->SetForegroundColour(kWhite);
}
