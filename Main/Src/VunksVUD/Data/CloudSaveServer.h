// What the cloud sync asks of the online services: the saved account and the login state, the
// server's save record, the download and upload of the save blob, and the signed-in user's
// folder name. The online services stand above the data library and implement this; the
// game hands the sync the one that is running (none: there is no server).
//
// Everything an implementation answers comes from a server and is checked by the sync before
// it is used (lengths against the buffer, user ids against the folder-name rules).
#pragma once
#include <cstdint>
#include <functional>

// The reply record of the last cloud-save request.
struct CloudSaveReply {
  static constexpr uint32_t kNameBytes = 32;
  static constexpr uint32_t kTextBytes = 124;
  // Status values.
  static constexpr int32_t kStatusSaveExists = 0;
  static constexpr int32_t kStatusNoSave = -1;
  static constexpr int32_t kStatusDisabled = -999;

  char name[kNameBytes] = {};  // "savegame"
  const uint8_t* buffer = nullptr;
  uint32_t length = 0;         // bytes the download put into the buffer
  uint32_t serverVersion = 0;  // the server's save version
  uint32_t number = 0;         // a second number, kept with the record
  int32_t status = 0;
  char text[kTextBytes] = {};
};

class ICloudSaveServer {
 public:
  // Runs once when a request has completed (successfully or not).
  using Done = std::function<void()>;
  static constexpr uint32_t kLoginStateLoggedIn = 11;
  // Request results.
  static constexpr uint32_t kRequestRunning = 0;
  static constexpr uint32_t kRequestSucceeded = 1;
  static constexpr uint32_t kUserFolderBytes = 37;  // 36 characters and the terminator

  virtual ~ICloudSaveServer() = default;
  // Whether the saved account record marks an account.
  virtual bool HasSavedAccount() = 0;
  // 0 none, 3 an external sign-in pending, 11 logged in.
  virtual uint32_t GetLoginState() = 0;
  // True while the login state is 10 or below.
  virtual bool IsNotLoggedIn() = 0;
  virtual void RequestCloudSaveInfo(Done done) = 0;
  // The blob goes into buffer, at most capacity bytes; the reply's length says how many.
  virtual void DownloadCloudSave(uint8_t* buffer, uint32_t capacity, Done done) = 0;
  virtual void UploadCloudSave(const uint8_t* data, uint32_t size, Done done) = 0;
  // 0 while the request runs, 1 success, 2 or 3 failure.
  virtual uint32_t GetLastRequestResult() = 0;
  virtual CloudSaveReply GetCloudSaveReply() = 0;
  // The signed-in user's folder name and its terminator in kUserFolderBytes bytes; all zero
  // when nobody is signed in.
  virtual void MakeUserFolderName(char* buffer, uint32_t size) = 0;
};
