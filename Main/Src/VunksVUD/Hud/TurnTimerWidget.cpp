#include "VunksVUD/Hud/TurnTimerWidget.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/World/MatchWind.h"
#include "XBase/XString.h"
#include "XInput/DisplayMetrics.h"
#include "XSound/IXAudioMan.h"
#include "XSound/SoundInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

constexpr uint8_t kGaugeBin = 18;
constexpr uint8_t kTextBin = 19;
constexpr uint32_t kTimeColour = 0xFFFAFAFAu;  // (250, 250, 250, 255)
constexpr XColor4ub kWhite{255, 255, 255, 255};
constexpr const char* kClipNames[9] = {"NoWind",      "WindLeft01",  "WindLeft02",  "WindLeft03", "WindLeft04",
                                       "WindRight01", "WindRight02", "WindRight03", "WindRight04"};
constexpr float kCalm = 0.05f;

// The instance of the resource when it is of that type, else null.
template <class T>
ZelPtr<T> Create(const char* name, uint8_t bin, uint32_t type) {
  ZelPtr<T> made;
  IXResourceInstance* created = nullptr;
  if (GrmCreateInstance(name, &created, bin, 0) >= 0 && created) {
    if (created->GetType() == type) made = static_cast<T*>(created);
    created->Release();
  }
  return made;
}

ZelPtr<XTextInstance> MakeNumber(const char* text, float scale, uint32_t colour) {
  ZelPtr<XTextInstance> made = Create<XTextInstance>("Font", kTextBin, kResourceTypeText);
  if (XTextInstance* t = made.Get()) {
    t->SetJustification(XTextInstance::kCentred);
    t->SetText(text);
    t->SetScale(scale, scale, scale, false);
    t->SetForegroundColour(colour);
    t->SetVisible(false);
    t->SetShadow(false);
  }
  return made;
}

const GameData* Game() {
  const CommonGameData* common = CommonGameData::GetInstance();
  return common ? common->GetGameData() : nullptr;
}

LogicType GameLogicType() {
  const GameData* game = Game();
  return game ? game->GetLogicType() : kLogicTypeTurn;
}

// The remaining turn time as the HUD shows it: seconds plus 1, 0 without a turn logic.
float TurnTimeLeft() {
  const BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
  return turn ? turn->GetTurnTimeSeconds() : 0.0f;
}

// A text's colour, set only when it differs: setting it lays the text out again.
void SetColour(XTextInstance& text, const XColor4ub& colour) {
  const uint32_t rgba = static_cast<uint32_t>(colour.r) | (static_cast<uint32_t>(colour.g) << 8) |
                        (static_cast<uint32_t>(colour.b) << 16) | (static_cast<uint32_t>(colour.a) << 24);
  if (text.GetForegroundColour() != rgba) text.SetForegroundColour(colour);
}
void SetColour(XTextInstance& text, uint32_t rgba) {
  if (text.GetForegroundColour() != rgba) text.SetForegroundColour(rgba);
}

}  // namespace

TurnTimerWidget::TurnTimerWidget() : m_Infinity(TextMan::Localise(kInfinityKey)) {
  for (int32_t& clip : m_Clips) clip = -1;
}

TurnTimerWidget::~TurnTimerWidget() = default;

void TurnTimerWidget::CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kInfinityKey); }

void TurnTimerWidget::Initialize() {
  const float w = GetDisplayWidth();
  const float h = GetDisplayHeight();
  m_Gauge = Create<XMeshInstance>("WindTime", kGaugeBin, kResourceTypeMesh);
  XMeshInstance* gauge = m_Gauge.Get();
  if (gauge) {
    gauge->SetPosition(w - 0.015f * w, h - 6.0f, 0.0f, false);
    const float s = ScaleToDisplayY(0.528f);
    gauge->SetScale(s, s, s, false);
    gauge->SetVisible(false);
    for (uint32_t i = 0; i < 9; ++i) m_Clips[i] = gauge->FindOptionalAnim(kClipNames[i]);
    m_PosedWind = -1;
  }
  m_TimeText = MakeNumber("0", kTimeTextScale, kTimeColour);
  m_ShowsInfinity = false;
  if (gauge && m_TimeText) gauge->AttachChild(m_TimeText.Get(), "Time");
  m_TurnsText = MakeNumber("0:00", kTurnsTextScale, kTurnsColour);
  m_TurnsShown = "0:00";
  m_TurnsCount = -1;
  if (gauge && m_TurnsText) gauge->AttachChild(m_TurnsText.Get(), "Turn");
  m_CalmCross = Create<XSpriteSetInstance>("RedCross", kTextBin, kResourceTypeSpriteSet);
  if (XSpriteSetInstance* cross = m_CalmCross.Get()) {
    cross->SetNumSprites(1);
    cross->SetNumFrames(1);
    cross->SetPosition(0.0f, 0.0f, 0.0f, false);
    cross->SetScale(0.25f, 0.25f, 0.25f, false);
    cross->SetVisible(false);
    cross->EditSizes()[0] = XVector2f{64.0f, 64.0f};
    cross->EditFrameCoords()[0] = XCoord2f{0.0f, 0.0f};
    cross->EditFrameSizes()[0] = XVector2f{1.0f, 1.0f};
    if (gauge) gauge->AttachChild(cross, "WindOff");
  }
  m_Tick = nullptr;
  if (IXAudioMan* audio = SoundBankMan::GetAudioManager()) {
    char name[64];
    std::snprintf(name, sizeof name, "Misc/%s", kTickSound);
    SoundInstance* made = nullptr;
    if (audio->CreateSound(audio->FindBank("Misc"), name, &made) >= 0 && made) m_Tick.Attach(made);
  }
}

void TurnTimerWidget::Update(uint32_t) {
  UpdateTurnTime();
  UpdateTurnsToSuddenDeath();
  UpdateWind();
}

void TurnTimerWidget::SetShown(bool shown) {
  m_TargetVisibility = shown ? 1.0f : 0.0f;
  if (XMeshInstance* gauge = m_Gauge.Get()) gauge->SetVisible(shown);
  if (XTextInstance* turns = m_TurnsText.Get()) {
    turns->SetVisible(shown);
    if (shown)
      turns->SetScale(kTurnsTextScale, kTurnsTextScale, kTurnsTextScale, false);
    else
      turns->SetScale(0.0f, 0.0f, 1.0f, false);
  }
  if (XTextInstance* time = m_TimeText.Get()) time->SetVisible(shown);
}

void TurnTimerWidget::OnRestored() {
  // A restore may have put back another pose of the gauge, or another text.
  m_PosedWind = -1;
  m_TurnsShown.clear();
  m_TurnsCount = -1;
  if (XTextInstance* time = m_TimeText.Get()) time->SetScale(0.0f, 0.0f, 1.0f, false);
  m_ShownSeconds = TurnTimeLeft();
}

bool TurnTimerWidget::IsVisible() const {
  const XMeshInstance* gauge = m_Gauge.Get();
  return gauge && gauge->IsVisible();
}

bool TurnTimerWidget::IsTimeInfinite() {
  const LogicType type = GameLogicType();
  bool infinite = type == kLogicTypeFireingRange;
  const BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
  if (!turn) return infinite;
  const uint32_t s = turn->GetMainState();
  if (IsAsyncMatchRunning()) {
    if (s == BaseTurnLogic::kStateTeleportIn || s == BaseTurnLogic::kStateAsyncObserve)
      infinite = true;
    else if (s == BaseTurnLogic::kStateHotSeat && TurnBasedMatchHelper::GetInstance()->IsLocalTeamTurn())
      infinite = true;
  }
  const GameData* game = Game();
  if (s == BaseTurnLogic::kStateHotSeat && game && game->GetCardsGameType() != kCardsGameType_None) infinite = true;
  if (type == kLogicTypeTutorial && s != BaseTurnLogic::kStateHotSeat && s != BaseTurnLogic::kStateRetreatTime)
    infinite = true;
  return infinite;
}

void TurnTimerWidget::Warn(int32_t n) {
  const BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
  const uint32_t s = turn ? turn->GetMainState() : 0;
  if (!turn || (s != BaseTurnLogic::kStateHotSeat && s != BaseTurnLogic::kStateInTurn &&
                s != BaseTurnLogic::kStateTargeting) || n == m_WarnedSecond)
    return;
  if (SoundInstance* tick = m_Tick.Get()) {
    tick->SetPitch(1.0f + static_cast<float>(5 - n) * 0.1f);
    if (s == BaseTurnLogic::kStateHotSeat) {
      if (IXAudioMan* audio = SoundBankMan::GetAudioManager()) {
        char name[64];
        std::snprintf(name, sizeof name, "Misc/%s", kHotSeatTickSound);
        SoundInstance* made = nullptr;
        if (audio->CreateSound(0, name, &made) >= 0 && made) {
          m_OneShot.Attach(made);
          made->Play();
        }
      }
    } else {
      tick->Play();
    }
  }
  m_WarnedSecond = n;
}

void TurnTimerWidget::UpdateTurnTime() {
  XTextInstance* text = m_TimeText.Get();
  if (!text) return;
  const bool infinite = IsTimeInfinite();
  const float t = TurnTimeLeft();
  if (infinite) {
    if (!m_ShowsInfinity) text->SetText(m_Infinity.c_str());
    m_ShowsInfinity = true;
  } else if (std::floor(t) != std::floor(m_ShownSeconds) || m_ShowsInfinity) {
    // Back from the infinity sign the number is written again, even in the same second.
    m_ShowsInfinity = false;
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int32_t>(t));
    text->SetText(number);
    m_ShownSeconds = t;
  }
  m_Visibility = m_TargetVisibility * 0.05f + m_Visibility * 0.95f;
  XColor4ub colour = kWhite;
  float factor = 1.0f;
  const int32_t n = static_cast<int32_t>(t);
  if (n <= 5 && !infinite) {
    Warn(n);
    float f = t;
    while (f > 1.0f) f -= 1.0f;
    const auto byte = [](float v) { return static_cast<uint8_t>(v <= 0.0f ? 0.0f : v >= 255.0f ? 255.0f : v); };
    colour.g = colour.b = byte((1.0f - f) * 255.0f);
    colour.a = byte(m_Visibility * 255.0f);
    factor = 0.75f + 0.25f * f;
  } else {
    m_WarnedSecond = 0;
  }
  // The size and colour are set again on every tick; a run that draws nothing leaves them.
  if (!TaskMan::IsGraphicsWalkOn()) return;
  const float s = kTimeTextScale * factor * m_Visibility;
  // Shrunk to nothing the text keeps a depth scale of 1: instances refuse a zero one with an
  // error line, which would otherwise come every tick the timer is hidden.
  text->SetScale(s, s, s > 0.0f ? s : 1.0f, false);
  SetColour(*text, colour);
}

void TurnTimerWidget::UpdateTurnsToSuddenDeath() {
  XTextInstance* text = m_TurnsText.Get();
  // Only drawing reads the count, its colour and its visibility: a run that draws nothing leaves
  // them, and the first tick that draws sets them from the match (the text only if it changed).
  if (!text || !TaskMan::IsGraphicsWalkOn()) return;
  const LogicType type = GameLogicType();
  const GameData* game = Game();
  const SchemeData* scheme = game ? game->GetScheme() : nullptr;
  const StringName* name = scheme ? scheme->GetSchemeName() : nullptr;
  const bool suddenDeathScheme = name && std::strcmp(name->GetName().c_str(), BaseTurnLogic::kSuddenDeathSchemeName) == 0;
  // The text is set (and so laid out again) only when it changes, not every tick.
  const auto show = [&](const char* shown) {
    if (m_TurnsShown == shown) return;
    m_TurnsShown = shown;
    text->SetText(shown);
  };
  if (type == kLogicTypeTutorial || type == kLogicTypeFireingRange || type == kLogicTypeSurvival || suddenDeathScheme) {
    show(m_Infinity.c_str());
    m_TurnsCount = -1;
  } else {
    const BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
    const int64_t left = static_cast<int64_t>(scheme ? scheme->GetTurnsToSuddenDeath() : 0) -
                         static_cast<int64_t>(turn ? turn->GetTurnNumber() : 0);
    const uint32_t count = static_cast<uint32_t>(left > 0 ? left : 0);
    if (m_TurnsCount != count) {
      char number[16];
      std::snprintf(number, sizeof number, "%u", count);
      show(number);
      m_TurnsCount = count;
    }
  }
  SetColour(*text, kTurnsColour);
  text->SetVisible(true);
}

void TurnTimerWidget::UpdateWind() {
  XMeshInstance* gauge = m_Gauge.Get();
  if (!gauge) return;
  // Only drawing reads the gauge's pose and the cross: a run that draws nothing leaves them, and
  // the gauge is posed afresh on the first tick that draws again.
  if (!TaskMan::IsGraphicsWalkOn()) {
    m_PosedWind = -1;
    return;
  }
  const float w = GetMatchWind();
  float a = std::fabs(w);
  if (a == 1.0f) a = 0.999f;
  // 0 calm, 1-4 the left clips, 5-8 the right ones.
  int32_t chosen = 0;
  if (a >= kCalm) chosen = (w >= 0.0f ? 5 : 1) + static_cast<int32_t>(4.0f * a);
  // The clips at weight 0 first, then the calm clip and the chosen one: a mesh that shows one
  // clip at a time shows the last one set. The pose stays until it is set again, so a wind
  // that keeps to its clip poses nothing.
  if (chosen != m_PosedWind) {
    m_PosedWind = chosen;
    for (int32_t i = 1; i < 9; ++i)
      if (i != chosen && m_Clips[i] >= 0) gauge->SetAnimTime(static_cast<uint32_t>(m_Clips[i]), 0.0f, 0.0f);
    if (m_Clips[0] >= 0) gauge->SetAnimTime(static_cast<uint32_t>(m_Clips[0]), 0.0f, 1.0f);
    if (chosen > 0 && m_Clips[chosen] >= 0) gauge->SetAnimTime(static_cast<uint32_t>(m_Clips[chosen]), 0.0f, 1.0f);
  }
  if (XSpriteSetInstance* cross = m_CalmCross.Get()) {
    cross->SetVisible(a < kCalm && gauge->IsVisible());
    cross->EditColors()[0] = kWhite;
  }
}
