// What the fuzz targets of the online requests share: a configuration with a fixed request key
// (the account file and the requests are enciphered under it), a save folder of their own (a
// fresh temporary folder, never the player's, removed when the target exits), and a copy of an input as a reply arrives: exactly
// its bytes and a terminating zero, so a read or write past the reply is caught.
#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ScratchFolder.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"

namespace OnlineFuzz {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

inline std::array<uint8_t, 32> Key() {
  std::array<uint8_t, 32> key{};
  for (size_t i = 0; i < key.size(); ++i) key[i] = uint8_t(0x3D * i + 11);
  return key;
}

// Once per process: the configuration in force and the save folder, a fresh folder under
// $TMPDIR (or /tmp); its path.
inline const std::string& SetUp() {
  static const std::string folder = [] {
    OnlineServiceConfig config;
    config.valid = true;
    config.webServiceHost = "127.0.0.1:1";
    config.requestKey = Key();
    config.challengeAnswer = 0x0BADF00Du;
    SetOnlineServiceConfig(config);
    const std::string pattern = FuzzScratch::MakeFolder("vunks-online-fuzz-");
    SaveManager::SetSaveRoot(pattern.c_str());
    // A throwaway folder: its saves skip the flushes to disk.
    SaveFileSystem::SetScratchFolder(pattern);
    SaveManager::SetGameDataHooks(nullptr, nullptr);
    Check(SaveManager::GetInstance()->Load() >= 0);
    return pattern;
  }();
  return folder;
}

// The reply as the request hands it over: its bytes and a zero after them.
class ReplyCopy {
 public:
  ReplyCopy(const uint8_t* data, size_t size) : m_Size(size), m_Bytes(static_cast<uint8_t*>(std::malloc(size + 1))) {
    if (size) std::memcpy(m_Bytes, data, size);
    m_Bytes[size] = 0;
  }
  ~ReplyCopy() { std::free(m_Bytes); }
  ReplyCopy(const ReplyCopy&) = delete;
  ReplyCopy& operator=(const ReplyCopy&) = delete;
  // Null for an empty reply, as the request hands one over.
  const uint8_t* Bytes() const { return m_Size ? m_Bytes : nullptr; }
  int32_t Length() const { return static_cast<int32_t>(m_Size); }

 private:
  size_t m_Size;
  uint8_t* m_Bytes;
};

// Whether a text field of size bytes holds its terminator.
inline bool Terminated(const char* field, size_t size) { return std::memchr(field, 0, size) != nullptr; }

// Every text field of an account record ends inside its field.
template <class Record>
inline void CheckTextsTerminated(const Record& r) {
  Check(Terminated(r.Guid, sizeof r.Guid));
  Check(Terminated(r.Email, sizeof r.Email));
  Check(Terminated(r.UserName, sizeof r.UserName));
  Check(Terminated(r.Phone, sizeof r.Phone));
  Check(Terminated(r.Password, sizeof r.Password));
  Check(Terminated(r.ExternalId, sizeof r.ExternalId));
}

}  // namespace OnlineFuzz
