// One interface to the player's external social accounts, chosen by an account type: type 1 is
// the social network, backed by the platform's login wrapper (VunksOSXFacebookWrapper); type 2
// is known only by its error text; every other type answers with neutral values. One instance
// lives embedded in ServerMan; its constructor makes it the one the sign-in screens reach.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XBase/XString.h"

class ExternalAccountsMan : public BaseEntity {
  ZEL_DECLARE_CLASS(ExternalAccountsMan, XEntityClass)

 public:
  enum AccountType : int32_t { kTypeNone = 0, kTypeSocialNetwork = 1, kTypeSecondService = 2 };
  // The login wrapper's connection states.
  enum State : int32_t { kSignedOut = 0, kConnecting = 1, kConnected = 2, kDisconnecting = 3, kFailed = 4 };

  ExternalAccountsMan();
  ~ExternalAccountsMan() override;
  // Null while none exists.
  static ExternalAccountsMan* GetInstance() { return s_Instance; }

  bool Connect(int32_t type);
  void Disconnect(int32_t type);
  int32_t GetState(int32_t type) const;
  bool IsConnected(int32_t type) const;
  bool IsSignedOut(int32_t type) const;
  XString GetErrorText(int32_t type) const;
  void SetUserDetails(int32_t type, uint32_t record, const XString& email, const XString& name, const XString& id);
  XString GetUserName(int32_t type, uint32_t record) const;
  XString GetUserEmail(int32_t type, uint32_t record) const;
  XString GetUserID(int32_t type, uint32_t record) const;

  // The entity's hooks: nothing to do (the state lives in the wrapper); 20 ms to the next update.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;

 private:
  static inline ExternalAccountsMan* s_Instance = nullptr;
};
