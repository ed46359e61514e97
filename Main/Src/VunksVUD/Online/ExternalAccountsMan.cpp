/*
 * Forwards account calls to the login wrapper, looked up afresh from the account type on each
 * call, so no connection state or user detail is held here. A type without a wrapper reads as
 * signed out with empty user texts, and requests for it do nothing. Connecting is a request
 * followed by polling: Connect starts it, and GetState, IsConnected or IsSignedOut tell how it
 * stands.
 */
#include "VunksVUD/Online/ExternalAccountsMan.h"

#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(ExternalAccountsMan, "ExternalAccountsMan", CLSID_ExternalAccountsMan, &g_VunksVUDUnit, 0);
XEntityClass ExternalAccountsMan::s_Class(&s_ExternalAccountsMan_Record, BaseEntity::StaticClass(),
                                          &ZelFactory<ExternalAccountsMan>);

namespace {

constexpr uint32_t kUpdateMs = 20;
constexpr const char* kSocialNetworkErrorKey = "FEText.ErrorConnectingToFB";
constexpr const char* kSecondServiceErrorKey = "FEText.NewSignIn.FailGP";

// The wrapper behind type 1; no other type has one.
VunksOSXFacebookWrapper* WrapperOf(int32_t type) {
  // Callers must test the result for null before using it.
  return type == ExternalAccountsMan::kTypeSocialNetwork ? VunksOSXFacebookWrapper::GetInstance() : nullptr;
}

}  // namespace

ExternalAccountsMan::ExternalAccountsMan() { s_Instance = this; }

// The test matters when a second instance has been constructed since: destroying the older one
// then leaves the newer one registered.
ExternalAccountsMan::~ExternalAccountsMan() {
  if (s_Instance == this) s_Instance = nullptr;
}

// True means only that a wrapper was asked to connect, not that the account is connected.
bool ExternalAccountsMan::Connect(int32_t type) {
  VunksOSXFacebookWrapper* wrapper = WrapperOf(type);
  if (!wrapper) return false;
  wrapper->Connect();
  return true;
}

void ExternalAccountsMan::Disconnect(int32_t type) {
  // The wrapper disconnects only a connected account (state 2).
  if (VunksOSXFacebookWrapper* wrapper = WrapperOf(type)) wrapper->Disconnect();
}

int32_t ExternalAccountsMan::GetState(int32_t type) const {
  const VunksOSXFacebookWrapper* wrapper = WrapperOf(type);
  // The cast needs the wrapper's states to keep the same numbers as State.
  return wrapper ? static_cast<int32_t>(wrapper->GetState()) : kSignedOut;
}

bool ExternalAccountsMan::IsConnected(int32_t type) const { return WrapperOf(type) && GetState(type) == kConnected; }

// Not the opposite of IsConnected: while connecting (1) or disconnecting (3) both return false,
// whereas a failed login (4) counts as signed out.
bool ExternalAccountsMan::IsSignedOut(int32_t type) const {
  if (!WrapperOf(type)) return true;
  const int32_t state = GetState(type);
  return state == kSignedOut || state == kFailed;
}

XString ExternalAccountsMan::GetErrorText(int32_t type) const {
  // Chosen by type alone, not by state or wrapper: type 2 gets its text although it has no
  // wrapper, and type 0 gets an empty string.
  const char* key = type == kTypeSocialNetwork    ? kSocialNetworkErrorKey
                    : type == kTypeSecondService ? kSecondServiceErrorKey
                                                 : nullptr;
  if (!key) return XString();
  return TextMan::Localise(key);
}

void ExternalAccountsMan::SetUserDetails(int32_t type, uint32_t record, const XString& email, const XString& name,
                                         const XString& id) {
  if (VunksOSXFacebookWrapper* wrapper = WrapperOf(type)) wrapper->SetUserDetails(record, email, name, id);
}

XString ExternalAccountsMan::GetUserName(int32_t type, uint32_t record) const {
  const VunksOSXFacebookWrapper* wrapper = WrapperOf(type);
  return wrapper ? wrapper->GetUserName(record) : XString();
}

XString ExternalAccountsMan::GetUserEmail(int32_t type, uint32_t record) const {
  const VunksOSXFacebookWrapper* wrapper = WrapperOf(type);
  return wrapper ? wrapper->GetUserEmail(record) : XString();
}

XString ExternalAccountsMan::GetUserID(int32_t type, uint32_t record) const {
  const VunksOSXFacebookWrapper* wrapper = WrapperOf(type);
  return wrapper ? wrapper->GetUserID(record) : XString();
}

uint32_t ExternalAccountsMan::LogicUpdate(uint32_t) { return kUpdateMs; }

void ExternalAccountsMan::Initialize() {}
void ExternalAccountsMan::CleanUp() {}
