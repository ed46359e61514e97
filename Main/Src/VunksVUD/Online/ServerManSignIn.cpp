// ServerMan's sign-in and what follows it: the account request, the cloud sync, the game check
// and the pending data with its daily bonus, coins and card packs, and the server messages
// these steps queue, shown one after the other over whatever screen is up.
//
// A pending entry is credited before its id is recorded as received: the coins or rewards
// first, then the save game written, then the id under its per-user key and the settings
// saved. A quit in between can at worst leave an entry credited and not yet recorded; the
// service counts an entry as delivered once it is read, so the other order would lose it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "XBase/XLog.h"

namespace {

// The pending-data entry types.
constexpr int32_t kEntryCoins = 0, kEntryDailyBonus = 1, kEntryGameUpdate = 2, kEntryMoreCoins = 3,
                  kEntryCardBonusPack = 4;

// The per-user keys of the ids received (spelled as the stored settings have them).
constexpr const char* kDailyBonusIdKey = "LastDailyBonusID";
constexpr const char* kCardPackIdKey = "Reward2ID";
constexpr const char* kCoinsIdKey = "recivedItemID";
// The global keys.
constexpr const char* kDailyBonusRecordKey = "DailyBonusRecord";
constexpr const char* kSeenCloudSaveKey = "SeenCloudSaveMsg";

// The sender of the callbacks ServerMan posts to itself.
constexpr const char* kSender = "ServerMan";

void Log(ZelLogKind kind, const char* text) { ZelLogPrint(kZelLogUnit, kind, "ServerMan: %s\n", text); }

SaveDictionaryStore* Settings() { return SaveDictionaryStore::GetInstance(); }
constexpr uint32_t kSettings = SaveDictionaryStore::kSettingsDictionary;

std::string Localised(const char* key) { return TextMan::Localise(key).c_str(); }

// A text from the server as shown: its colour markup escaped.
std::string Escaped(const char* text) { return TextMan::EscapeMarkup(text ? text : "").c_str(); }

std::string WithToken(const char* key, const char* token, const std::string& value) {
  return TextMan::ReplaceToken(Localised(key).c_str(), token, value.c_str()).c_str();
}

// The length of text's longest prefix of at most limit bytes that ends on a whole UTF-8 character.
size_t WholePrefix(const char* text, size_t length, size_t limit) {
  if (length <= limit) return length;
  size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ServerMan::SignInFrontEnd ServerMan::s_SignInFrontEnd;

void ServerMan::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key :
       {"FEText.GivenNewCoins", "FEText.ErrorUnknownUsername", "FEText.ErrorIncorrectPassword",
        "FEText.DuplicateEmailRetry", "FEText.DuplicateUsernameRetry", "FEText.ErrorLoggingIn", "FEText.CardBonusPack",
        "FEText.SuccessfulLogin", "FEText.UnsuccessfullLogin", "FEText.ErrorConnectingToFB", "FEText.NewSignIn.FailGP",
        "FEText.Ok", "FEText.Yes", "FEText.No"})
    keys.push_back(key);
}

// ---- The account request ---------------------------------------------------------------------------

bool ServerMan::SignIn() {
  m_LoginState = kLoginStateRequestSent;
  if (StartLogIn(m_Account, GenericCallback::ZeroParam<ServerMan>::Make(&ServerMan::OnSignInReply, this))) return true;
  // A sign-in that cannot start would leave the player waiting for a reply that never comes.
  Log(kZelLogWarning, "the sign-in request could not start");
  PopupQueueMessage(kMessageSignInFailed, "FEText.ErrorLoggingIn", Localised("FEText.ErrorLoggingIn").c_str(),
                    Localised("FEText.Ok").c_str(), 0);
  return false;
}

void ServerMan::AbandonSignIn() {
  // The request is closed unread: its reply can neither sign the player in nor be saved.
  if (g_pOnlineRequestHandler) g_pOnlineRequestHandler->Cancel(GetSignInSlot());
  OnSignInAbandoned();
}

void ServerMan::OnSignInAbandoned() {
  ClearAccountRecord();
  m_Account.Valid = 0;
  m_Account.Guid[0] = '\0';
  m_Account.ResultCode = kNoAccountResult;
  Wipe(m_Account.Password, sizeof m_Account.Password);
  m_LoginState = kLoginStateSignedOut;
}

void ServerMan::OnSignInReply() {
  // A sign-in withdrawn meanwhile (a screen wrote state 0) takes no reply.
  if (GetInstance() != this || m_LoginState != kLoginStateRequestSent) return;
  char password[sizeof m_Account.Password];
  std::memcpy(password, m_Account.Password, sizeof password);
  const bool valid = TakeChannelAccount();
  const SignInFrontEnd& frontEnd = s_SignInFrontEnd;
  if (valid) {
    Wipe(password, sizeof password);
    if (LocalNotifications* notices = LocalNotifications::GetInstance()) notices->CancelAll();
    if (SaveDictionaryStore* store = Settings(); store && !store->GetBool(kSettings, kSeenCloudSaveKey)) {
      store->SetBool(kSettings, kSeenCloudSaveKey, true, false);
      (void)store->Save();
    }
    m_LoginState = kLoginStateSyncing;
    if (CloudFileMan* cloud = CloudFileMan::GetInstance()) {
      ServerMan* self = this;
      cloud->Sync(
          [self](const char*, int32_t) {
            if (GetInstance() == self) self->OnCloudSyncDone();
          },
          true);
    } else {
      OnCloudSyncDone();
    }
    if (frontEnd.broadcast) frontEnd.broadcast(Localised("FEText.SuccessfulLogin").c_str(), kSignInBroadcastMs);
    return;
  }
  // The password stays for a retry under a changed name; the rest is the channel's reply.
  std::memcpy(m_Account.Password, password, sizeof password);
  Wipe(password, sizeof password);
  QueueAccountError(m_Account.ResultCode);
  if (frontEnd.broadcast) frontEnd.broadcast(Localised("FEText.UnsuccessfullLogin").c_str(), kSignInBroadcastMs);
}

// ---- The external account -------------------------------------------------------------------------

namespace {
// text into a record field of size bytes, cut on a whole character, zero-filled.
void CopyToField(char* field, size_t size, const XString& text) {
  std::memset(field, 0, size);
  const char* bytes = text.c_str();
  const size_t n = WholePrefix(bytes, std::strlen(bytes), size - 1);
  std::memcpy(field, bytes, n);
}
}  // namespace

void ServerMan::BeginExternalSignIn(int32_t type) {
  m_ExternalType = type;
  m_LoginState = kLoginStateExternalPending;
  m_ExternalAccounts.Connect(type);
}

void ServerMan::ExternalSignInStep() {
  const int32_t type = m_ExternalType;
  switch (m_ExternalAccounts.GetState(type)) {
    case ExternalAccountsMan::kSignedOut:
    case ExternalAccountsMan::kFailed:
      PopupQueueMessage(kMessageExternalFailed, "", m_ExternalAccounts.GetErrorText(type).c_str(),
                        Localised("FEText.Ok").c_str(), 0);
      m_LoginState = kLoginStateExternalFailed;
      break;
    case ExternalAccountsMan::kConnected: {
      CopyToField(m_Account.ExternalId, sizeof m_Account.ExternalId, m_ExternalAccounts.GetUserID(type, 0));
      CopyToField(m_Account.Email, sizeof m_Account.Email, m_ExternalAccounts.GetUserEmail(type, 0));
      CopyToField(m_Account.UserName, sizeof m_Account.UserName, m_ExternalAccounts.GetUserName(type, 0));
      Wipe(m_Account.Password, sizeof m_Account.Password);
      m_Account.ExternalType = type;
      m_LoginState = kLoginStateRequestSent;
      if (m_Account.ExternalId[0] != '\0') {
        m_ExternalLookupSlot = FindUserGuid(
            m_Account.ExternalId, kCredentialExternalId,
            GenericCallback::ZeroParam<ServerMan>::Make(&ServerMan::OnExternalUserFound, this));
        if (m_ExternalLookupSlot < 0) {
          Log(kZelLogWarning, "the external account's user could not be looked up");
          PopupQueueMessage(kMessageSignInFailed, "FEText.ErrorLoggingIn", Localised("FEText.ErrorLoggingIn").c_str(),
                            Localised("FEText.Ok").c_str(), 0);
        }
      } else {
        OpenUserNameScreen();
      }
      break;
    }
    default:
      break;  // still connecting (or disconnecting): wait
  }
}

void ServerMan::OnExternalUserFound() {
  if (GetInstance() != this || m_LoginState != kLoginStateRequestSent) return;
  const int32_t slot = m_ExternalLookupSlot;
  m_ExternalLookupSlot = -1;
  if (GetRequestResult(slot) == kPooledSucceeded && GetRequestReplyCode(slot) == 0)
    SignIn();
  else
    OpenUserNameScreen();
}

void ServerMan::OpenUserNameScreen() {
  if (s_SignInFrontEnd.openUserNameScreen)
    s_SignInFrontEnd.openUserNameScreen();
  else
    Log(kZelLogWarning, "no screen can ask for the new account's user name");
}

void ServerMan::QueueAccountError(int32_t code) {
  const std::string ok = Localised("FEText.Ok");
  switch (code) {
    case -5: {
      MakeNameUnique(m_Account.UserName, std::min(kUniqueUserNameBytes, sizeof m_Account.UserName));
      PopupQueueMessage(kMessageUserNameTaken, "FEText.DuplicateUsernameRetry",
                        WithToken("FEText.DuplicateUsernameRetry", "username", Escaped(m_Account.UserName)).c_str(),
                        ok.c_str(), 0, m_Account.UserName);
      break;
    }
    case -2:
      PopupQueueMessage(kMessageWrongPassword, "FEText.ErrorIncorrectPassword",
                        Localised("FEText.ErrorIncorrectPassword").c_str(), ok.c_str(), 0);
      break;
    case -1:
      PopupQueueMessage(kMessageUnknownUser, "FEText.ErrorUnknownUsername",
                        Localised("FEText.ErrorUnknownUsername").c_str(), ok.c_str(), 0);
      break;
    case -3:
    case -4:
      MakeNameUnique(m_Account.Email, std::min(kUniqueEmailBytes, sizeof m_Account.Email));
      PopupQueueMessage(kMessageEmailTaken, "FEText.DuplicateEmailRetry",
                        WithToken("FEText.DuplicateEmailRetry", "email", Escaped(m_Account.Email)).c_str(), ok.c_str(),
                        0, m_Account.Email);
      break;
    default:
      PopupQueueMessage(kMessageSignInFailed, "FEText.ErrorLoggingIn", Localised("FEText.ErrorLoggingIn").c_str(),
                        ok.c_str(), 0);
      break;
  }
}

void ServerMan::MakeNameUnique(char* text, size_t fieldSize) {
  if (!text || fieldSize < 2) return;
  const size_t length = strnlen(text, fieldSize);
  if (length == 0 || length >= fieldSize - 1) return;
  size_t start = length;
  while (start > 0 && IsDigit(text[start - 1])) --start;
  const bool digits = start < length;
  // Every character after the first a digit ("x99", "7"): not a name with a number on.
  if (digits && start <= 1) return;
  uint32_t number = 0;
  size_t cut = length;
  if (digits) {
    // Read as the unsigned 32-bit number it is stored as; one past the largest counts as 1.
    for (size_t i = start; i < length; ++i) number = number * 10u + static_cast<uint32_t>(text[i] - '0');
    cut = text[start - 1] == ' ' ? start - 1 : start;
  }
  uint32_t next = number + 1u;
  if (next == 0) next = 1;
  char suffix[16];
  const int written = std::snprintf(suffix, sizeof(suffix), " %u", static_cast<unsigned>(next));
  const size_t suffixSize = written > 0 ? static_cast<size_t>(written) : 0;
  // The number goes on whole: the name gives way, on a whole character, when the field is full.
  const size_t room = fieldSize - 1 > suffixSize ? fieldSize - 1 - suffixSize : 0;
  const size_t keep = WholePrefix(text, cut, room);
  std::string out(text, keep);
  out.append(suffix, suffixSize);
  out.resize(std::min(out.size(), fieldSize - 1));
  std::memset(text, 0, fieldSize);
  std::memcpy(text, out.data(), out.size());
}

// ---- After the sign-in -----------------------------------------------------------------------------

void ServerMan::OnCloudSyncDone() {
  if (m_LoginState != kLoginStateSyncing) return;
  StartCheckGames();
  m_LoginState = kLoginStatePendingRequested;
  RequestPendingData(GenericCallback::ZeroParam<ServerMan>::Make(&ServerMan::OnPendingDataReceived, this), -1);
  SaveDictionaryStore* store = Settings();
  if (!store) return;
  uint32_t turnState = 0;
  if (!store->TryGetUInt(kSettings, kAsyncTurnStateKey, &turnState)) {
    store->SetUInt(kSettings, kAsyncTurnStateKey, 0, false);
  } else if (turnState == kAsyncTurnBegun) {
    Analytics::GetInstance()->LogEvent("ClosedDuringAsyncTurn", false);
    store->SetUInt(kSettings, kAsyncTurnStateKey, 0, false);
    (void)store->Save();
  }
}

void ServerMan::OnPendingDataReceived() {
  // The sign-in's request, or a push notification's once signed in; a sign-in withdrawn
  // meanwhile takes nothing.
  if (GetInstance() != this || (m_LoginState != kLoginStatePendingRequested && m_LoginState != kLoginStateSignedIn))
    return;
  m_LoginState = kLoginStatePendingReceived;
  ProcessPendingData();
}

void ServerMan::ProcessPendingData() {
  const PendingDataList* list = nullptr;
  ProcessPendingData(GetPendingDataReply(&list) ? list : nullptr);
}

std::string ServerMan::UserKey(const char* name) const { return std::string(GetUserGuid()) + "_" + name; }

bool ServerMan::IsNewId(const char* name, uint32_t id) const {
  SaveDictionaryStore* store = Settings();
  if (!store) return false;
  uint32_t stored = 0;
  if (!store->TryGetUInt(kSettings, UserKey(name).c_str(), &stored)) stored = 0;
  return id > stored;
}

void ServerMan::RecordId(const char* name, uint32_t id) {
  SaveDictionaryStore* store = Settings();
  if (!store) return;
  store->SetUInt(kSettings, UserKey(name).c_str(), id, false);
  if (store->Save() < 0) Log(kZelLogError, "the settings holding a received item could not be saved");
}

bool ServerMan::WriteSaveGame() {
  CommonGameData* common = CommonGameData::GetInstance();
  if (!common || !common->ReadSaveGameData()) return false;
  // The progress summary goes with the save game, written at once (atomically).
  SaveData::ResetLastResult();
  common->BuildProgressSummary(false);
  return SaveData::GetLastResult() == SaveData::kResultSuccess;
}

void ServerMan::ProcessPendingData(const PendingDataList* list) {
  const auto postFinal = [this] {
    if (ZelPtr<FrontEndCallback> done =
            GenericCallback::ZeroParam<ServerMan>::Make(&ServerMan::OnPendingDataProcessed, this))
      done->Queue(kSender, 0);
  };
  if (!list || list->count <= 0) {
    postFinal();
    return;
  }
  const size_t queuedBefore = m_Messages.size();
  CommonGameData* common = CommonGameData::GetInstance();
  uint64_t coinsTotal = 0;
  const PendingDataEntry* bonus = nullptr;
  uint32_t bonusId = 0;  // the highest new daily-bonus id of this pass
  const int32_t count = std::min(list->count, PendingDataList::kMaxEntries);
  for (int32_t i = 0; i < count; ++i) {
    const PendingDataEntry& entry = list->entries[i];
    char text[PendingDataEntry::kTextBytes + 1] = {};
    std::memcpy(text, entry.text, PendingDataEntry::kTextBytes);
    const uint32_t id = static_cast<uint32_t>(entry.id);
    switch (entry.itemType) {
      case kEntryCoins:
      case kEntryMoreCoins: {
        if (!IsNewId(kCoinsIdKey, id) || !common || !common->ReadSaveGameData()) break;
        if (entry.number < 1 || static_cast<uint32_t>(entry.number) > CoinRewards::kMaxAwardCoins) {
          ZelLogPrint(kZelLogUnit, kZelLogWarning, "ServerMan: pending entry %u of %d coins is not credited\n", id,
                      static_cast<int>(entry.number));
          break;
        }
        common->AddCoins(static_cast<uint32_t>(entry.number));
        coinsTotal += static_cast<uint32_t>(entry.number);
        if (!WriteSaveGame()) {
          ZelLogPrint(kZelLogUnit, kZelLogError,
                      "ServerMan: the save game holding pending entry %u was not written; it is not recorded\n", id);
          break;
        }
        if (s_CreditStop && s_CreditStop()) return;
        RecordId(kCoinsIdKey, id);
        break;
      }
      case kEntryDailyBonus:
        if (!IsNewId(kDailyBonusIdKey, id)) break;
        bonusId = std::max(bonusId, id);
        if (bonus ? entry.number > bonus->number : entry.number >= 0) bonus = &entry;
        break;
      case kEntryGameUpdate:
        // The result of a game is applied once, however often the service sends it.
        RequestGameMeta(entry.number);
        break;
      case kEntryCardBonusPack: {
        if (!IsNewId(kCardPackIdKey, id)) break;
        CoinRewards::ApplyAwardText(text);
        PopupQueueMessage(kMessageCardBonusPack, "FEText.CardBonusPack", Escaped(text).c_str(), "", entry.number);
        if (!WriteSaveGame()) {
          ZelLogPrint(kZelLogUnit, kZelLogError,
                      "ServerMan: the save game holding card pack entry %u was not written; it is not recorded\n", id);
          break;
        }
        if (s_CreditStop && s_CreditStop()) return;
        RecordId(kCardPackIdKey, id);
        break;
      }
      default:
        break;
    }
  }
  if (bonus) {
    char text[PendingDataEntry::kTextBytes + 1] = {};
    std::memcpy(text, bonus->text, PendingDataEntry::kTextBytes);
    CoinRewards::ApplyAwardText(text);
    PopupQueueMessage(kMessageDailyBonus, "", Escaped(text).c_str(), "", bonus->number);
    if (WriteSaveGame()) {
      RecordId(kDailyBonusIdKey, bonusId);
    } else {
      Log(kZelLogError, "the save game holding the daily bonus was not written; it is not recorded");
    }
    if (SaveDictionaryStore* store = Settings()) {
      uint32_t record = 0;
      if (!store->TryGetUInt(kSettings, kDailyBonusRecordKey, &record)) record = 0;
      const uint32_t streak = static_cast<uint32_t>(bonus->number);
      if (streak > record) {
        store->SetUInt(kSettings, kDailyBonusRecordKey, streak, false);
        (void)store->Save();
        Analytics::GetInstance()->LogEventDetails("DailyBonus", "Streak", std::to_string(streak).c_str(), false);
      }
    }
  }
  if (coinsTotal > 0) {
    PopupQueueMessage(kMessageCoins, "FEText.GivenNewCoins",
                      WithToken("FEText.GivenNewCoins", "coins", std::to_string(coinsTotal)).c_str(), "", 0,
                      std::to_string(coinsTotal).c_str());
  }
  if (m_Messages.size() == queuedBefore) postFinal();
}

void ServerMan::OnPendingDataProcessed() {
  if (GetInstance() != this || m_LoginState != kLoginStatePendingReceived) return;
  if (s_SignInFrontEnd.refreshGames) s_SignInFrontEnd.refreshGames();
  m_LoginState = kLoginStateSignedIn;
}

// ---- The server messages ---------------------------------------------------------------------------

void ServerMan::PopupQueueMessage(int32_t type, const char* textKey, const char* text, const char* secondText,
                                  int32_t value, const char* token) {
  ServerMessage message;
  message.type = type;
  message.textKey = textKey ? textKey : "";
  message.text = text ? text : "";
  message.secondText = secondText ? secondText : "";
  message.value = value;
  message.token = token ? token : "";
  m_Messages.push_back(std::move(message));
}

namespace {
bool HoldsQueue(int32_t type) {
  return type == ServerMan::kMessageCoins || type == ServerMan::kMessageDailyBonus ||
         type == ServerMan::kMessageCardBonusPack;
}
bool IsShownType(int32_t type) {
  switch (type) {
    case ServerMan::kMessageCoins:
    case ServerMan::kMessageDailyBonus:
    case ServerMan::kMessageUnknownUser:
    case ServerMan::kMessageWrongPassword:
    case ServerMan::kMessageEmailTaken:
    case ServerMan::kMessageUserNameTaken:
    case ServerMan::kMessageExternalFailed:
    case ServerMan::kMessageSignInFailed:
    case ServerMan::kMessageCardBonusPack:
      return true;
    default:
      return false;
  }
}
}  // namespace

void ServerMan::ShowQueuedPopup() {
  const SignInFrontEnd& frontEnd = s_SignInFrontEnd;
  if (m_PopupShowing || m_Messages.empty() || !frontEnd.hasCurrentScreen || !frontEnd.hasCurrentScreen()) return;
  ServerMessage message = std::move(m_Messages.back());
  m_Messages.pop_back();
  if (!IsShownType(message.type)) {
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "ServerMan: a server message of type %d is dropped\n",
                static_cast<int>(message.type));
    return;
  }
  m_ShownMessage = message;
  const bool holds = HoldsQueue(message.type);
  if (holds) m_PopupShowing = true;
  if (frontEnd.showMessage && frontEnd.showMessage(message)) return;
  // Not shown (no panel to show it in): the flag stays clear, so that the queue goes on, and
  // the message is tried again at the next call, until it has failed three times.
  m_PopupShowing = false;
  if (++message.failedShows < kMaxMessageShows) {
    m_Messages.push_back(std::move(message));
    return;
  }
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "ServerMan: a server message of type %d could not be shown and is dropped\n",
              static_cast<int>(message.type));
  // What its dismissal would have done.
  if (holds) {
    if (m_Messages.empty()) OnPendingDataProcessed();
  } else {
    OnSignInAbandoned();
  }
}

void ServerMan::OnMessageButton(int32_t button, int32_t type) {
  switch (type < 0 ? m_ShownMessage.type : type) {
    case kMessageCoins:
    case kMessageDailyBonus:
    case kMessageCardBonusPack:
      OnPopupDismissed();
      break;
    case kMessageUserNameTaken:
      if (button == 0)
        SignIn();
      else
        OnSignInAbandoned();
      break;
    default:
      OnSignInAbandoned();
      break;
  }
}

void ServerMan::OnPopupDismissed() {
  m_PopupShowing = false;
  if (m_Messages.empty()) OnPendingDataProcessed();
}
