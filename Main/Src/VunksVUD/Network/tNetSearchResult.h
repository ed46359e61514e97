// One game a search found: from the transport's list of games (with its platform record) or
// from a host's advert on the session channel (with the advert's data).
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Network/tNetAddress.h"
#include "VunksiPhoneZIZ/Classes/PeerInformationImpl.h"

class tNetSearchResult {
 public:
  static constexpr uint32_t kNameBytes = 128;
  // A result lives this long after the last advert that refreshed it (ms).
  static constexpr uint32_t kExpiryMs = 4000;

  // What a fill takes; the texts are read up to their zero byte and at most 127 bytes of them.
  struct Source {
    const char* name = "";
    const char* description = "";
    uint32_t gameId = 0;
    PeerInformationRef record;
    uint8_t maxPlayers = 0;
    uint8_t playerCount = 0;
    uint8_t schemeId = 0;
    tNetAddress address;
    uint32_t age = 0;
    const uint8_t* data = nullptr;
    uint32_t dataLength = 0;
  };

  // Copies the source in, the expiry becoming now + 4000. True when the name, the address or
  // the data changed.
  bool Fill(const Source& source, uint32_t nowMs);

  // While the peer-to-peer transport is in use, name, description, max players and scheme id
  // are read from the platform record afresh.
  const char* GetName() const;
  const char* GetDescription() const;
  uint32_t GetGameId() const { return m_GameId; }
  const PeerInformationRef& GetRecord() const { return m_Record; }
  uint8_t GetMaxPlayers() const;
  uint8_t GetPlayerCount() const { return m_PlayerCount; }
  uint8_t GetSchemeId() const;
  const tNetAddress& GetAddress() const { return m_Address; }
  void SetAddress(const tNetAddress& address) { m_Address = address; }
  uint32_t GetAge() const { return m_Age; }
  uint32_t GetExpiry() const { return m_Expiry; }
  uint32_t GetDataLength() const { return static_cast<uint32_t>(m_Data.size()); }
  const uint8_t* GetData() const { return m_Data.empty() ? nullptr : m_Data.data(); }
  // Whether the platform record still says the game is there (false without a record).
  bool IsAlive() const { return m_Record && m_Record->isAlive(); }

 private:
  char m_Name[kNameBytes] = {};
  char m_Description[kNameBytes] = {};
  uint32_t m_GameId = 0;
  PeerInformationRef m_Record;
  uint8_t m_MaxPlayers = 0;
  uint8_t m_PlayerCount = 0;
  uint8_t m_SchemeId = 0;
  tNetAddress m_Address;
  uint32_t m_Age = 0;
  uint32_t m_Expiry = 0;
  std::vector<uint8_t> m_Data;
  // Texts re-read from the record, kept so the pointers handed out stay valid.
  mutable char m_RecordName[kNameBytes] = {};
  mutable char m_RecordDescription[kNameBytes] = {};
};

// Copies text into a field of size bytes: at most size - 1 of them, always ended by a zero.
void tNetCopyName(char* field, uint32_t size, const char* text);
