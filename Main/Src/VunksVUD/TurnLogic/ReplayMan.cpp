#include "VunksVUD/TurnLogic/ReplayMan.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/AI/AIPadPresses.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/TurnLogic/Player.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XInput/DisplayMetrics.h"
#include "XBase/XLog.h"
#include "XSound/IXAudioMan.h"
#include "Xrm/XMeshInstance.h"
#include "ZelHelp/IXApplication.h"

ZEL_CLASS_RECORD(ReplayMan, "ReplayMan", CLSID_ReplayMan, &g_VunksVUDUnit, 0);
XEntityClass ReplayMan::s_Class(&s_ReplayMan_Record, BaseManager::StaticClass(), &ZelFactory<ReplayMan>);

namespace {
ReplayMan* g_ReplayMan = nullptr;

// Stands in for every sample of the computer player: no buttons, no analogue input.
const RawPadRecord kNeutralSample = [] {
  RawPadRecord s;
  s.playerSlot = 0;
  s.inputKind = PadSource::kInputUnassigned;
  return s;
}();

// The emblem's place and size by the display.
constexpr float kEmblemLeft = 0.05f, kEmblemTop = 0.95f, kEmblemInset = 0.065f, kEmblemScale = 0.13f;
// The manager's tick, by which the prompt moves.
constexpr uint32_t kTickMs = 20;

}  // namespace

ReplayMan::ReplayMan() { g_ReplayMan = this; }

ReplayMan::~ReplayMan() {
  if (g_ReplayMan == this) g_ReplayMan = nullptr;
}

ReplayMan* ReplayMan::GetInstance() { return g_ReplayMan; }

// --- Set-up -------------------------------------------------------------------------------------

void ReplayMan::Initialize() {
  BaseManager::Initialize();
  m_Frames = std::make_unique<ReplayFrame[]>(kMaxFrames);
  m_FrameCount = 0;
  m_PlayIndex = 0;
  m_TickStart = 0;
  m_LastRecordTime = kNoRecordTime;
  m_State = kStateIdle;
  CreateEmblem();
  CreatePrompt();
}

void ReplayMan::CleanUp() {
  m_Frames.reset();
  m_FrameCount = 0;
  m_PlayIndex = 0;
  m_Emblem.Reset();
  m_Prompt.Reset();
  m_PromptBox.Reset();
  BaseManager::CleanUp();
}

void ReplayMan::CreateEmblem() {
  m_Emblem = ZelPtr<BaseMesh>(
      static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, kEmblemName, "ReplayMan")));
  if (!m_Emblem) return;
  m_Emblem->SetMeshName(kEmblemName);
  m_Emblem->LoadMesh(kEmblemSceneBin);
  m_Emblem->SetTickClock(true);
  m_EmblemAnim = m_Emblem->FindAnimation(kEmblemName);
  m_Emblem->SetScaleToDisplayHeight(kEmblemScale);
  m_Emblem->UnloadMesh();
  m_Emblem->SetSnapshotMask(static_cast<uint8_t>(m_Emblem->GetSnapshotMask() & ~kSnapshotGroupNetwork));
}

float ReplayMan::PromptBottomFraction(float margin, float height) {
  // Without laid-out edges the span is 0: the margin then adds nothing.
  const float margins = height != 0.0f ? 2.0f * margin / height : 0.0f;
  return -margins + kPromptHidden;
}

void ReplayMan::AppendPromptControl(TaskObject* owner, BaseWindow* control) {
  control->Initialize();
  control->PostInitialize();
  if (TaskMan* tasks = TaskMan::GetInstance()) {
    tasks->AddChild(owner, control);
    tasks->SetTreeChanged();
  }
}

void ReplayMan::CreatePromptEdges(PromptEdges& edges, const char* left, const char* right, const char* top,
                                  const char* bottom, float leftFraction, float hidden) {
  using Edges = ScreenEdgeManager;
  const EdgeId screenTop(Edges::FindEdge("TOP")), screenBottom(Edges::FindEdge("BOTTOM"));
  const EdgeId screenLeft(Edges::FindEdge("LEFT")), screenRight(Edges::FindEdge("RIGHT"));
  edges.left.CreateBetween(left, screenLeft, screenLeft, screenRight, leftFraction, 1.0f, kEdgeAxis_Horizontal, false);
  edges.right.CreateBetween(right, screenRight, screenLeft, screenRight, -0.25f, 1.0f, kEdgeAxis_Horizontal, false);
  // The bottom sits a prompt's height above the top while hidden; its multiplier slides it.
  edges.bottom.CreateBetween(bottom, screenTop, screenTop, screenBottom, ScreenPromptBottomFraction(), hidden,
                             kEdgeAxis_Vertical, false);
  edges.top.CreateBetween(top, EdgeId(edges.bottom), screenTop, screenBottom, 0.15f, 1.0f, kEdgeAxis_Vertical, false);
}

float ReplayMan::ScreenPromptBottomFraction() {
  bool hasBottom = false;
  const float margin = std::fabs(ScreenEdgeManager::FindEdgePosition("MarginHeight"));
  const float top = ScreenEdgeManager::FindEdgePosition("TOP");
  const float bottom = ScreenEdgeManager::FindEdgePosition("BOTTOM", &hasBottom);
  return PromptBottomFraction(margin, std::fabs(hasBottom ? top - bottom : top));
}

void ReplayMan::CreatePrompt() {
  CreatePromptEdges(m_PromptEdges, kPromptLeftEdge, kPromptRightEdge, kPromptTopEdge, kPromptBottomEdge, 0.25f,
                    kPromptHidden);
  // The text in the tiny font and its box, both within the four edges, appended under the
  // manager.
  ScreenControlStruct_MultiLineText text;
  text.name = kPromptName;
  text.topEdge = kPromptTopEdge;
  text.bottomEdge = kPromptBottomEdge;
  text.leftEdge = kPromptLeftEdge;
  text.rightEdge = kPromptRightEdge;
  text.textSizeEdge = kPromptFont;
  text.text = kPromptTextKey;
  if (Q7_MultiLineText::Create(m_Prompt, text)) {
    // The prompt shows the localised text, else the key itself.
    TextMan* texts = TextMan::GetInstance();
    XString shown = texts ? texts->GetTextOrEmpty(kPromptTextKey) : XString();
    if (shown.IsEmpty()) shown.AssignText(kPromptTextKey);
    m_Prompt->SetText(shown.c_str(), false);
    AppendPromptControl(this, m_Prompt.Get());
  }
  ScreenControlStruct_Box box;
  box.name = kPromptBoxName;
  box.topEdge = text.topEdge;
  box.bottomEdge = text.bottomEdge;
  box.leftEdge = text.leftEdge;
  box.rightEdge = text.rightEdge;
  if (Q7_Box::Create(m_PromptBox, box)) AppendPromptControl(this, m_PromptBox.Get());
  m_PromptAnimator.SetEdge(EdgeId(m_PromptEdges.bottom));
  m_PromptAnimator.SetRange(kPromptHidden, kPromptShown);
  m_PromptAnimator.SetDuration(kPromptSlideMs);
}

// --- Recording ----------------------------------------------------------------------------------

void ReplayMan::StartRecording(uint32_t) {
  m_TickStart = 0;
  m_LastRecordTime = kNoRecordTime;
  m_FrameCount = 0;
  m_PlayIndex = 0;
  m_State = kStateRecording;
}

void ReplayMan::RecordPad(uint32_t timeMs, const RawPadRecord& sample) {
  if (m_State != kStateRecording || !m_Frames) return;
  if (m_FrameCount >= kMaxFrames) {
    m_State = kStateIdle;
    return;
  }
  // A tick's count is one byte: a tick that would pass it goes on under a new head, rather than
  // wrapping to a head that plays nothing.
  if (timeMs != m_LastRecordTime || m_Frames[m_TickStart].samplesInTick == 0xFF) {
    m_TickStart = m_FrameCount;
    m_Frames[m_TickStart].samplesInTick = 0;
  }
  ++m_Frames[m_TickStart].samplesInTick;
  ReplayFrame& frame = m_Frames[m_FrameCount];
  frame.sample = sample.inputKind == PadSource::kInputComputer ? kNeutralSample : sample;
  frame.sample.inputKind = PadSource::kInputReplay;
  ++m_FrameCount;
  m_LastRecordTime = timeMs;
}

// --- Snapshots ----------------------------------------------------------------------------------

void ReplayMan::TakeSnapshot(uint32_t slot) {
  if (slot == kSlotRestart)
    m_Snapshots[slot].Take(DataSnapshot::kTurnGroup, true, true, kRestartSnapName);
  else if (slot == kSlotShot)
    m_Snapshots[slot].Take(DataSnapshot::kTurnGroup);
}

bool ReplayMan::RestoreSnapshot(uint32_t slot) {
  if (slot == kSlotRestart) {
    // What cannot be read keeps what the snapshot held.
    if (!SaveData::ReadAsyncSnapshotFiles(m_Snapshots[slot], kRestartSnapName))
      ZelLogText(kZelLogUnit, kZelLogWarning, "ReplayMan: the match start cannot be read back from its files\n");
    const bool taken = m_Snapshots[slot].Restore(DataSnapshot::kTurnGroup);
    SetPlaybackSpeed(1.0f, 1.0f);
    return taken;
  }
  if (slot != kSlotShot) return false;
  // The land swaps its stored tiles in: the image after the shot stays among them, for the
  // restore that ends the replay.
  const bool taken = m_Snapshots[slot].Restore(DataSnapshot::kTurnGroup, true, true);
  if (IsShowingReplay()) SetPlaybackSpeed(1.0f, 1.0f);
  return taken;
}

bool ReplayMan::IsSnapshotComplete(uint32_t slot) const { return slot < kSlots && m_Snapshots[slot].IsComplete(); }

// --- Playback -----------------------------------------------------------------------------------

void ReplayMan::SetReplayMarkers(bool on) {
  PlayerMan* players = PlayerMan::GetInstance();
  if (!players) return;
  for (uint32_t i = 0; i < PlayerMan::kGamePlayers; ++i) {
    Player* p = players->GetGamePlayer(i);
    if (!p) continue;
    if (on)
      p->flags |= Player::kFlagRecordedInput;
    else
      p->flags &= ~Player::kFlagRecordedInput;
  }
}

void ReplayMan::StartPlayback() {
  m_State = kStateReplaying;
  m_PlayIndex = 0;
  m_LastRecordTime = kNoRecordTime;
  m_EmblemAsked = false;
  SetReplayMarkers(true);
  m_PromptAnimator.AnimateOut();
}

void ReplayMan::EndPlayback() {
  m_State = kStateIdle;
  SetReplayMarkers(false);
  // The computer player raised its pad flags for what it replayed: none stays down after.
  AIPadPresses::ClearAll();
  if (m_Emblem) m_Emblem->UnloadMesh();
  m_PromptAnimator.AnimateIn();
}

void ReplayMan::ShowEmblem() {
  if (!m_Emblem || m_Emblem->IsLoaded() || m_EmblemAsked) return;
  m_EmblemAsked = true;
  m_Emblem->LoadMesh(kEmblemSceneBin);
  XMeshInstance* mesh = m_Emblem->GetMeshInstance();
  if (!mesh) return;
  const float width = GetDisplayWidth(), height = GetDisplayHeight();
  mesh->SetPosition(kEmblemLeft * width + kEmblemInset * height, kEmblemTop * height - kEmblemInset * height, 0.0f,
                    false);
  mesh->SetOrientation(0.0f, 0.0f, 0.0f, false);
  m_Emblem->PlayAnimation(m_EmblemAnim, true, kEmblemAnimSpeed, 0.0f);
}

uint32_t ReplayMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  if (m_State == kStateReplaying) {
    ShowEmblem();
    PlayerMan* players = PlayerMan::GetInstance();
    if (m_PlayIndex < m_FrameCount) {
      const uint32_t n = std::max<uint32_t>(m_Frames[m_PlayIndex].samplesInTick, 1);
      for (uint32_t i = 0; i < n; ++i) {
        RawPadRecord sample = m_Frames[m_PlayIndex].sample;
        if (players) players->InputPad(PlayerMan::kAnyPad, sample);
        if (++m_PlayIndex >= m_FrameCount) {
          EndPlayback();
          break;
        }
      }
    }
    // Also a playback of nothing ends here, on its first tick.
    if (m_State == kStateReplaying && m_PlayIndex >= m_FrameCount) EndPlayback();
  }
  m_PromptAnimator.Update(TaskMan::CurrentGameTime());
  return kTickMs;
}

void ReplayMan::SetPlaybackSpeed(float timeScale, float pitch) {
  s_TimeScale = timeScale;
  s_Pitch = pitch;
  if (IXApplication* app = ZelGetApp()) app->SetTimeScale(timeScale);
  if (IXAudioMan* audio = SoundBankMan::GetAudioManager()) audio->SetGlobalPitchAdjust(pitch);
}
