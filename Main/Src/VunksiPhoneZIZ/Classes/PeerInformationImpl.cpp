/*
 * Keeps one peer's texts behind a lock and derives a printed line, an equality test, a hash and a
 * number from them. The setters move their argument in and the getters return copies made under
 * m_Lock, so a caller never holds a reference into the record. The derived methods take no lock
 * themselves but go through the getters. m_Lock is a plain std::mutex, which a thread must not
 * lock twice, so code holding it must not call a getter.
 */
#include "PeerInformationImpl.h"

#include <cstdio>
#include <functional>
#include <limits>

PeerInformationImpl::PeerInformationImpl(std::string peerId, std::string description, int64_t state,
                                         uint32_t maxPlayers, uint32_t schemeId, std::string uuid)
    : pPeerConnectionState(state),
      uMaxPlayers(maxPlayers),
      uSchemeId(schemeId),
      pPeerId(std::move(peerId)),
      pPeerDescription(std::move(description)),
      pUUIDString(std::move(uuid)) {}

std::string PeerInformationImpl::GetPeerId() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return pPeerId;
}
void PeerInformationImpl::SetPeerId(std::string id) {
  std::lock_guard<std::mutex> lock(m_Lock);
  pPeerId = std::move(id);
}
std::string PeerInformationImpl::GetPeerDescription() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return pPeerDescription;
}
void PeerInformationImpl::SetPeerDescription(std::string description) {
  std::lock_guard<std::mutex> lock(m_Lock);
  pPeerDescription = std::move(description);
}
std::string PeerInformationImpl::GetUUIDString() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return pUUIDString;
}
void PeerInformationImpl::SetUUIDString(std::string uuid) {
  std::lock_guard<std::mutex> lock(m_Lock);
  pUUIDString = std::move(uuid);
}

std::string PeerInformationImpl::description() const {
  // Each text is copied under its own lock, so a setter running in between can pair an old text
  // with a new one.
  const std::string id = GetPeerId(), text = GetPeerDescription(), uuid = GetUUIDString();
  const int n = std::snprintf(nullptr, 0, "PeerID: %s, Description: %s, State: %d, UUID: %s", id.c_str(),
                              text.c_str(), static_cast<int>(pPeerConnectionState), uuid.c_str());
  // The first call only measured the text; a negative n, an encoding error, gives an empty string.
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  // The extra one leaves room for the terminator, which lands on the string's own; without it the
  // last character would be cut off.
  std::snprintf(out.data(), out.size() + 1, "PeerID: %s, Description: %s, State: %d, UUID: %s", id.c_str(),
                text.c_str(), static_cast<int>(pPeerConnectionState), uuid.c_str());
  return out;
}

bool PeerInformationImpl::isEqual(const PeerInformationImpl* other) const {
  if (other == this) return true;
  return other && other->GetPeerId() == GetPeerId();
}

// Built from the peer id alone, so records that isEqual calls equal hash alike; SetPeerId changes
// the hash.
size_t PeerInformationImpl::hash() const { return std::hash<std::string>()(GetPeerId()) * 31u; }

uint64_t PeerInformationImpl::PeerIdValue() const { return PeerIdTextValue(GetPeerId()); }

uint64_t PeerIdTextValue(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    // Tests before multiplying, since the product could wrap: at 1844674407370955161 a digit 5
    // still fits and gives the largest value exactly, while a digit 6 lowers the limit to
    // 1844674407370955160 and the text saturates.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::numeric_limits<uint64_t>::max();
    value = value * 10 + digit;
  }
  return value;
}
