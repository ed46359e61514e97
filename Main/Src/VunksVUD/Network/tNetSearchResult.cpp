/*
 * Refreshes one found game in place and answers questions about it. Fill stores everything it is
 * given, whatever transport is in use; the getters then choose between those stored values and the
 * platform record. Texts from the record pass through buffers in the object, so a later call to
 * the same getter overwrites what its earlier pointer shows.
 */
#include "VunksVUD/Network/tNetSearchResult.h"

#include <cstring>

#include "VunksVUD/Network/NetiPhoneAbstract.h"

// Null text gives an empty string; size 0 writes nothing, not even the zero.
void tNetCopyName(char* field, uint32_t size, const char* text) {
  if (size == 0) return;
  uint32_t n = 0;
  if (text)
    while (n + 1 < size && text[n] != '\0') ++n;
  if (n) std::memcpy(field, text, n);
  field[n] = '\0';
}

bool tNetSearchResult::Fill(const Source& source, uint32_t nowMs) {
  char name[kNameBytes];
  tNetCopyName(name, kNameBytes, source.name);
  // Compared before m_Name is overwritten, and after truncation, so names differing only past byte
  // 127 count as equal.
  bool nameChanged = std::strcmp(name, m_Name) != 0;
  std::memcpy(m_Name, name, kNameBytes);
  m_GameId = source.gameId;
  m_Record = source.record;
  m_MaxPlayers = source.maxPlayers;
  m_PlayerCount = source.playerCount;
  m_SchemeId = source.schemeId;
  tNetCopyName(m_Description, kNameBytes, source.description);
  const bool addressChanged = m_Address != source.address;
  m_Address = source.address;
  m_Expiry = nowMs + kExpiryMs;
  m_Age = source.age;

  bool dataChanged = false;
  if (source.data && source.dataLength) {
    // The size test comes first, so memcmp runs only over equal lengths.
    const bool differs = m_Data.size() != source.dataLength ||
                         std::memcmp(m_Data.data(), source.data, source.dataLength) != 0;
    if (nameChanged || addressChanged || differs) {
      dataChanged = differs;
      m_Data.assign(source.data, source.data + source.dataLength);
    }
  } else if (!m_Data.empty()) {
    m_Data.clear();
    m_Data.shrink_to_fit();
    dataChanged = true;
  }
  // A new description, player count or age is stored but does not give true.
  return nameChanged || addressChanged || dataChanged;
}

const char* tNetSearchResult::GetName() const {
  if (m_Record && NetiPhoneAbstract::IsPeerToPeer()) {
    tNetCopyName(m_RecordName, kNameBytes, m_Record->GetPeerId().c_str());
    return m_RecordName;
  }
  return m_Name;
}

const char* tNetSearchResult::GetDescription() const {
  if (m_Record && NetiPhoneAbstract::IsPeerToPeer()) {
    tNetCopyName(m_RecordDescription, kNameBytes, m_Record->GetPeerDescription().c_str());
    return m_RecordDescription;
  }
  return m_Description;
}

// The cast keeps the low 8 bits: 256 would read as 0.
uint8_t tNetSearchResult::GetMaxPlayers() const {
  return m_Record && NetiPhoneAbstract::IsPeerToPeer() ? static_cast<uint8_t>(m_Record->uMaxPlayers) : m_MaxPlayers;
}

uint8_t tNetSearchResult::GetSchemeId() const {
  return m_Record && NetiPhoneAbstract::IsPeerToPeer() ? static_cast<uint8_t>(m_Record->uSchemeId) : m_SchemeId;
}
