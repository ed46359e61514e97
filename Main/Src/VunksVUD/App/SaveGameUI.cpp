/*
 * Runs one save, load, autosave or prompt request as a state machine. Request resets the
 * per-request flags, picks the first state and takes its step at once; Update then takes one step
 * per call until the idle flag is set. While the outstanding flag is set, Update polls SaveData
 * for a result instead of calling RunState. Each known kind ends through Finish, which records the
 * result one step before the request turns idle.
 */
#include "VunksVUD/App/SaveGameUI.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/PopupWindow.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(SaveGameUI, "SaveGameUI", CLSID_SaveGameUI, &g_VunksVUDUnit, 0);
XEntityClass SaveGameUI::s_Class(&s_SaveGameUI_Record, Service::StaticClass(), &ZelFactory<SaveGameUI>);

namespace {

SaveGameUI* g_SaveGameUI = nullptr;

// Prompt ids.
constexpr uint32_t kPromptDisableAutoSave = 0;
constexpr uint32_t kPromptEnableAutoSave = 1;
constexpr uint32_t kPromptAutoSaveDisabled = 2;
constexpr uint32_t kPromptAutoSaveNotice = 3;
constexpr uint32_t kPromptAskReset = 6;
constexpr uint32_t kPromptAccessError = 9;

constexpr const char* kPromptWindowName = "SaveGameUI";

// The prompts' texts: their messages, their buttons and the button hint of a notice.
constexpr const char* kTextDisableAutoSave = "FEText.MS.DisableAutosave";
constexpr const char* kTextEnableAutoSave = "FEText.MS.ReallyEnableAuto";
constexpr const char* kTextAutoSaveDisabled = "FEText.MS.AutosaveDisabled";
constexpr const char* kTextAutoSaveNotice = "Text.NT.AS";
constexpr const char* kTextAskReset = "FEText.MS.AskReset";
constexpr const char* kTextAccessError = "FEText.MS.AccessError";
constexpr const char* kTextYes = "Prompt.Yes";
constexpr const char* kTextNo = "Prompt.No";
constexpr const char* kTextOk = "Prompt.Ok";
constexpr const char* kTextButtonHint = "Text.ButtonX";
// CollectTextKeys hands out exactly this list, so a text key added above must be added here as
// well.
constexpr const char* kTextKeys[] = {kTextDisableAutoSave, kTextEnableAutoSave, kTextAutoSaveDisabled,
                                     kTextAutoSaveNotice,  kTextAskReset,        kTextAccessError,
                                     kTextYes,             kTextNo,              kTextOk,
                                     kTextButtonHint};

// A text shorter than the prefix fails at its terminator, which differs from the prefix character
// there, so nothing past its end is read.
bool StartsWith(const char* text, const char* prefix) {
  while (*prefix)
    if (*text++ != *prefix++) return false;
  return true;
}

CommonGameData* GameDataOrLog() {
  CommonGameData* data = CommonGameData::GetInstance();
  if (!data) ZelLogPrint(kZelLogUnit, kZelLogError, "SaveGameUI: there is no common game data to save or load\n");
  return data;
}

}  // namespace

SaveGameUI::SaveGameUI() { g_SaveGameUI = this; }

SaveGameUI::~SaveGameUI() {
  // Only the registered object clears the pointer; if a newer one has taken its place, that one
  // stays reachable.
  if (g_SaveGameUI == this) g_SaveGameUI = nullptr;
}

SaveGameUI* SaveGameUI::GetInstance() { return g_SaveGameUI; }

void SaveGameUI::Reset() {
  m_Flags = kResetFlags;
  m_Window = nullptr;
}

// Replaces whatever request was under way: window, kind, state and result are overwritten without
// a check that the last one had finished.
void SaveGameUI::Request(BaseWindow* window, uint32_t kind, bool flag) {
  m_Window = window;
  m_Kind = kind;
  SetFlag(kFlagIdle, false);
  SetFlag(kFlagAutoSaveCopy, TestFlag(kFlagAutoSave));
  SetFlag(kFlagOutstanding, false);
  SetFlag(kFlagFinished, false);
  SetFlag(kFlagRequestArg, flag);
  m_Result = kResultNone;
  switch (kind) {
    case kKindSave: m_State = kStateSaveStart; break;
    case kKindLoad: m_State = kStateLoadStart; break;
    case kKindAutoSave: m_State = kStateAutoSaveStart; break;
    case kKindAskReset: m_State = kStateAskReset; break;
    case kKindAutoSaveDisabled: m_State = kStateAutoSaveDisabled; break;
    case kKindAskDisableAutoSave:
      ShowQuestion(kPromptDisableAutoSave, kTextDisableAutoSave, kTextYes, kTextNo);
      break;
    case kKindAskEnableAutoSave:
      // "No" is the first button here, while the question about disabling has "Yes" first, so a
      // button's position alone does not tell the answer.
      ShowQuestion(kPromptEnableAutoSave, kTextEnableAutoSave, kTextNo, kTextYes);
      break;
    default:
      // Nothing to run: the request ends at once without a result.
      ZelLogPrint(kZelLogUnit, kZelLogError, "SaveGameUI: unknown request kind %u ignored\n", kind);
      // m_State still holds the previous request's state; the idle flag keeps Update from running
      // it.
      SetFlag(kFlagIdle, true);
      return;
  }
  RunState();
}

// Wipes the button texts, so ShowQuestion calls it before filling them in. Leaving an outstanding
// save or load also refreshes the volumes and clears the flag, which sends the next Update back to
// RunState.
void SaveGameUI::EnterState(uint32_t state) {
  m_FirstButton.AssignText(nullptr);
  m_SecondButton.AssignText(nullptr);
  if (TestFlag(kFlagOutstanding)) {
    if (CommonGameData* data = CommonGameData::GetInstance()) data->RefreshVolumes();
    SetFlag(kFlagOutstanding, false);
  }
  m_State = state;
}

void SaveGameUI::Finish(uint32_t result) {
  // EnterState leaves m_Result alone, so the order of these steps does not affect the result.
  EnterState(kStateFinishing);
  SetFlag(kFlagFinished, true);
  m_Result = result;
}

void SaveGameUI::RunState() {
  switch (m_State) {
    case kStateFinishing:
      // Runs one step after Finish: the finished flag and the result can be read before the idle
      // flag is set.
      if (TestFlag(kFlagPromptOpen)) {
        PopupWindow::CloseByName(kPromptWindowName, m_Window ? m_Window->GetParentScreen() : nullptr);
        m_PromptWindow.Reset();
        SetFlag(kFlagPromptOpen, false);
      }
      SetFlag(kFlagIdle, true);
      break;
    case kStateNoticeRecorded:
      // Assigned directly, because EnterState would clear the button texts. A prompt raised by
      // Request is recorded and moved to waiting in the same call; one raised during an Update
      // moves on at the next.
      m_State = kStateNoticeWaiting;
      break;
    case kStateQuestionRecorded:
      m_State = kStateQuestionWaiting;
      break;
    case kStateNoticeWaiting:
    case kStateQuestionWaiting:
      // Nothing can show the prompt or answer it: end the sequence as failed rather than
      // hold every later save behind it.
      ZelLogPrint(kZelLogUnit, kZelLogWarning,
                  "SaveGameUI: prompt %u (%s) cannot be shown; the request of kind %u ends unanswered\n",
                  m_PromptId, m_PromptKey.c_str(), m_Kind);
      Finish(kResultFailure);
      break;
    case kStateSaveStart:
      SaveData::BeginSave();
      if (CommonGameData* data = GameDataOrLog()) data->BuildProgressSummary(TestFlag(kFlagRequestArg));
      m_State = kStateSaveOutstanding;
      // Set even when there is no common game data, so that the next Update sees the failure and
      // ends the request instead of running this state again.
      SetFlag(kFlagOutstanding, true);
      break;
    case kStateLoadStart:
      if (CommonGameData* data = GameDataOrLog()) data->LoadSavedGame(TestFlag(kFlagRequestArg));
      m_State = kStateLoadOutstanding;
      SetFlag(kFlagOutstanding, true);
      break;
    case kStateAutoSaveStart:
      // The first autosave with the argument set raises the notice instead of saving. Both flags
      // are cleared, so a later request goes straight to the save below.
      if (TestFlag(kFlagConfirmAutoSave) && TestFlag(kFlagRequestArg)) {
        SetFlag(kFlagConfirmAutoSave, false);
        SetFlag(kFlagRequestArg, false);
        ShowNotice(kPromptAutoSaveNotice, kTextAutoSaveNotice, kTextOk);
        break;
      }
      if (!TestFlag(kFlagAutoSave)) SetFlag(kFlagConfirmAutoSave, false);
      if (CommonGameData* data = GameDataOrLog()) data->BuildProgressSummary(TestFlag(kFlagRequestArg));
      m_State = kStateAutoSaveOutstanding;
      SetFlag(kFlagOutstanding, true);
      break;
    case kStateAskReset:
      ShowQuestion(kPromptAskReset, kTextAskReset, kTextYes, kTextNo);
      break;
    case kStateAutoSaveDisabled:
      if (TestFlag(kFlagAutoSave)) {
        ShowNotice(kPromptAutoSaveDisabled, kTextAutoSaveDisabled, kTextOk);
        SetFlag(kFlagConfirmAutoSave, false);
      } else {
        // Autosave is already off, so there is nothing to tell the player and the request succeeds
        // without a prompt.
        Finish(kResultSuccess);
      }
      break;
    default:
      break;  // waiting states
  }
}

// Shared by saves and autosaves. A result that is neither success nor failure changes nothing, and
// the next Update polls again.
void SaveGameUI::EndSave(uint32_t result) {
  if (result == SaveData::kResultSuccess) {
    Finish(kResultSuccess);
  } else if (result == SaveData::kResultFailure) {
    // Recorded before the notice goes up, so the result already reads as failure while the prompt
    // is pending.
    m_Result = kResultFailure;
    ShowNotice(kPromptAccessError, kTextAccessError, kTextOk);
  }
}

void SaveGameUI::Update() {
  if (TestFlag(kFlagIdle)) return;
  if (!TestFlag(kFlagOutstanding)) {
    RunState();
    return;
  }
  // The writer sets its result before the save or load call returns. Without a common game
  // data nothing was called, which counts as a failure.
  const uint32_t result = CommonGameData::GetInstance() ? SaveData::PollLastResult() : SaveData::kResultFailure;
  switch (m_State) {
    case kStateSaveOutstanding:
    case kStateAutoSaveOutstanding:
      EndSave(result);
      break;
    case kStateLoadOutstanding:
      if (result == SaveData::kResultSuccess) {
        if (CommonGameData* data = CommonGameData::GetInstance()) data->RefreshVolumes();
      }
      // Results 1 to 3 end the load, and of these only success counts as one; any other value
      // leaves it outstanding for the next Update.
      if (result >= 1 && result <= 3) Finish(result == SaveData::kResultSuccess ? kResultSuccess : kResultFailure);
      break;
    default:
      break;
  }
}

void SaveGameUI::ReleasePromptWindow() { m_PromptWindow.Reset(); }

// A notice has no button texts of its own: the button hint and label become the last line of the
// message, after a blank line.
void SaveGameUI::ShowNotice(uint32_t promptId, const char* messageKey, const char* buttonKey) {
  EnterState(kStateNoticeRecorded);
  m_PromptId = promptId;
  m_PromptKey.AssignText(messageKey);
  // The "\n" of the text markup is the two characters backslash and "n".
  m_Message.Format("%s\\n\\n%s %s", LookUpText(messageKey).c_str(), LookUpText(kTextButtonHint).c_str(),
                   LookUpText(buttonKey).c_str());
}

void SaveGameUI::ShowQuestion(uint32_t promptId, const char* messageKey, const char* firstButtonKey,
                              const char* secondButtonKey) {
  EnterState(kStateQuestionRecorded);
  m_PromptId = promptId;
  // The key is kept beside the looked-up text so that the log can name the prompt whatever the
  // language.
  m_PromptKey.AssignText(messageKey);
  m_Message = LookUpText(messageKey);
  m_FirstButton = LookUpText(firstButtonKey);
  m_SecondButton = LookUpText(secondButtonKey);
}

void SaveGameUI::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : kTextKeys) keys.emplace_back(key);
}

// A missing text stays visible on screen: "Text.ButtonX" gives "<'Text.ButtonX' Not Found>", while
// a key without either prefix, such as "Prompt.Yes", is returned as it stands.
XString SaveGameUI::LookUpText(const char* key) {
  if (!key) key = "";
  XString text;
  if (TextMan* texts = TextMan::GetInstance()) text = texts->GetTextOrEmpty(key);
  if (!text.IsEmpty()) return text;
  if (StartsWith(key, "FEText.") || StartsWith(key, "Text.")) {
    text.Format("<'%s' Not Found>", key);
    return text;
  }
  return XString(key);
}
