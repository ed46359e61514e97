// The cloud files of the signed-in user on the web service: storing the save, fetching it or
// another named file, asking for the stored save's version (all on the request channel), and
// deleting the save (a pool slot). The replies fill one cloud-file record.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

struct CloudFileReply {
  static constexpr int32_t kNameBytes = 32;
  static constexpr int32_t kTextBytes = 124;
  char name[kNameBytes] = {};  // at most 31 characters
  uint8_t* buffer = nullptr;   // the caller's buffer of a get
  int32_t length = 0;          // before a get its capacity; after the reply the bytes stored
  int32_t numberA = 0;         // the reply's fourth field (the save version)
  int32_t numberB = 0;         // the reply's third field
  int32_t resultCode = 0;      // the reply's first field (0 a file, -1 none, -999 disabled)
  char text[kTextBytes] = {};  // the fifth field, at most 123 characters
};

// The file name of the save.
constexpr const char* kCloudSaveFileName = "savegame";

// Channel requests (types 31 to 34); the caller keeps data and buffer alive until the request
// has ended. They start at once: the caller sees to it that the link is free.
void SendCloudSave(const uint8_t* data, int32_t length, const ZelPtr<FrontEndCallback>& callback);
void RequestCloudFile(const char* name, uint8_t* buffer, int32_t capacity, const ZelPtr<FrontEndCallback>& callback);
void RequestCloudSaveGame(uint8_t* buffer, int32_t capacity, const ZelPtr<FrontEndCallback>& callback);
void RequestCloudSaveVersion(const ZelPtr<FrontEndCallback>& callback);
// The record once its request has ended (state word 4); the second only when it names the save.
bool GetCloudFileReply(const CloudFileReply** out);
bool GetCloudSaveGameReply(const CloudFileReply** out);
// A pool slot (-1 when the pool is full); its success resets the cloud sync's record.
int32_t DeleteCloudSave(const ZelPtr<FrontEndCallback>& callback);

// The channel's reply handler of types 31 to 34 (exposed for the tests and the fuzz target). The
// gets copy at most the capacity their request gave; an empty reply fails the request (result
// 2, result code -99) rather than leave the last reply's code standing.
void HandleCloudFileReply(const uint8_t* text, int32_t length);
// The record itself, for the tests and the fuzz target.
CloudFileReply& EditCloudFileReply();
