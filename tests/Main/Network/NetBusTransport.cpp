/*
 * Passes frames between test machines in memory. A send goes through the bus, which copies the
 * frame into the queue of each other machine in a game, and the receiver takes it out later with
 * its own receive call. All machines share the bus's one random generator, so the same seed and
 * the same order of calls give the same faults. Transports attach themselves on construction and
 * detach on destruction, so the bus must outlive them.
 */
#include "NetBusTransport.h"

#include <algorithm>
#include <cstring>

void NetBus::ListGame(uint64_t gameId, std::string description, uint32_t maxPlayers, uint32_t schemeId) {
  m_Scripted.push_back(std::make_shared<PeerInformationImpl>(std::to_string(gameId), std::move(description),
                                                             PeerInformationImpl::kStateConnected, maxPlayers,
                                                             schemeId));
}

void NetBus::UnlistGame(uint64_t gameId) {
  const std::string id = std::to_string(gameId);
  // Removes each scripted record with this id, should it be listed twice. Machines that host are
  // not affected.
  std::erase_if(m_Scripted, [&](const PeerInformationRef& g) { return g->GetPeerId() == id; });
}

std::vector<PeerInformationRef> NetBus::Games() const {
  std::vector<PeerInformationRef> games = m_Scripted;
  // Hosting machines are listed afresh on each call, after the scripted games, so an index holds
  // only until a game is listed, withdrawn or starts hosting.
  for (const NetBusTransport* m : m_Machines)
    if (m->m_Hosting)
      games.push_back(std::make_shared<PeerInformationImpl>(std::to_string(m->m_PeerId), "bus game",
                                                            PeerInformationImpl::kStateConnected, 4, 0));
  return games;
}

void NetBus::Detach(NetBusTransport* machine) { std::erase(m_Machines, machine); }

void NetBus::Deliver(const NetBusTransport* from, const uint8_t* bytes, uint32_t length) {
  ++m_FramesSent;
  for (NetBusTransport* to : m_Machines) {
    if (to == from || !to->InGame()) continue;
    // Loss is rolled per receiver, so one machine can miss a frame that another gets.
    if (Roll(m_Faults.lossPercent)) continue;
    const uint32_t copies = Roll(m_Faults.duplicatePercent) ? 2 : 1;
    for (uint32_t c = 0; c < copies; ++c) {
      NetBusTransport::Frame frame{from->m_PeerId, std::vector<uint8_t>(bytes, bytes + length)};
      // An empty queue has nothing to overtake, and no reorder roll is made for it.
      if (!to->m_Queue.empty() && Roll(m_Faults.reorderPercent)) {
        // With three frames queued the position is 0 to 2, so the new frame always lands before at
        // least one older frame.
        const size_t at = std::uniform_int_distribution<size_t>(0, to->m_Queue.size() - 1)(m_Random);
        to->m_Queue.insert(to->m_Queue.begin() + static_cast<std::ptrdiff_t>(at), std::move(frame));
      } else {
        to->m_Queue.push_back(std::move(frame));
      }
    }
  }
}

NetBusTransport::NetBusTransport(NetBus& bus, uint64_t peerId) : m_Bus(bus), m_PeerId(peerId) { bus.Attach(this); }

NetBusTransport::~NetBusTransport() { m_Bus.Detach(this); }

void NetBusTransport::StartNetworkSearch(bool host) {
  m_Hosting = host;
  m_Searching = !host;
  m_Connected = true;
}

void NetBusTransport::DisconnectFromNetwork() {
  // Frames already queued stay and can still be received after leaving.
  m_Hosting = m_Searching = m_Connected = false;
  m_Joined.clear();
}

void NetBusTransport::SessionSendSomeData(const void* bytes, uint32_t length) {
  ++m_FramesSent;
  m_Bus.Deliver(this, static_cast<const uint8_t*>(bytes), length);
}

void NetBusTransport::SessionReceiveSomeData(void* buffer, uint32_t capacity, uint32_t* length, uint32_t* sender) {
  // An empty queue leaves the length untouched, so callers must set it to 0 beforehand to
  // recognise that nothing came.
  if (m_Queue.empty() || !length || !sender) return;
  Frame frame = std::move(m_Queue.front());
  m_Queue.pop_front();
  // The frame has already left the queue, so one too large for the buffer is counted and lost. To
  // the caller this looks like an empty queue.
  if (frame.bytes.size() > capacity) {
    ++m_ReceivedLost;
    return;
  }
  if (!frame.bytes.empty()) std::memcpy(buffer, frame.bytes.data(), frame.bytes.size());
  *length = static_cast<uint32_t>(frame.bytes.size());
  *sender = static_cast<uint32_t>(frame.from);
}

uint32_t NetBusTransport::GetNumGamesFound() const {
  return m_Searching ? static_cast<uint32_t>(m_Bus.Games().size()) : 0;
}

PeerInformationRef NetBusTransport::GetGameData(uint32_t index) {
  const std::vector<PeerInformationRef> games = m_Searching ? m_Bus.Games() : std::vector<PeerInformationRef>();
  return index < games.size() ? games[index] : nullptr;
}

void NetBusTransport::JoinGame(const char* peerId) {
  // A null id clears the joined game, which leaves a machine that is not hosting outside any game.
  m_Joined = peerId ? peerId : "";
  m_Searching = false;
}

void NetBusTransport::CleanUp() {
  ++m_CleanUps;
  NetiPhoneAbstract::CleanUp();
  DisconnectFromNetwork();
}

// An id that no machine on the bus has counts as not connected, and so does a machine that neither
// hosts nor has joined.
bool NetBusTransport::IsPeerConnected(uint64_t peerId) {
  for (const NetBusTransport* m : m_Bus.m_Machines)
    if (m->m_PeerId == peerId) return m->InGame();
  return false;
}
