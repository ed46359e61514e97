// Feeds arbitrary bytes to a searching network session as they reach it from other machines:
// session channel datagrams into ProcessPacket and the transport's list of games into search
// results. The input is a list of records {u8 kind, u16 length, bytes}: an even kind is a
// datagram (each in an allocation of exactly its size; with bit 1 its key field is given the
// session's key, so adverts get past the key check), an odd kind a listed game whose peer id
// and description texts share the bytes and whose players and scheme come from the kind.
// The session must hold at most 25 results, each named within its field.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Main/Network/NetBusTransport.h"
#include "VunksVUD/Network/tNetSession.h"
#include "XBase/ZelTime.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
uint64_t FixedClock() { return 100000; }

void CheckResults(const tNetSession& s) {
  Check(s.GetNumResults() <= tNetSession::kMaxResults);
  for (uint32_t i = 0; i < s.GetNumResults(); ++i) {
    const tNetSearchResult* r = s.GetResult(i);
    Check(r != nullptr);
    Check(strnlen(r->GetName(), tNetSearchResult::kNameBytes) < tNetSearchResult::kNameBytes);
    Check(strnlen(r->GetDescription(), tNetSearchResult::kNameBytes) < tNetSearchResult::kNameBytes);
  }
  Check(s.GetResult(s.GetNumResults()) == nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetClockOverride(&FixedClock);
  std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);  // the session's notes are many
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tNetRandom::ResetStir();
  NetBus bus;
  NetBusTransport wire(bus, 2);
  tNetSession session(&wire);
  session.Search();
  for (int i = 0; i < 5; ++i) session.Update();
  Check(session.IsFlagSet(tNetSession::kFlagSearching));

  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t kind = data[at];
    const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    const uint8_t* bytes = data + at + 3;
    at += 3 + length;
    if (kind & 1) {
      const size_t split = length / 2;
      const char* text = reinterpret_cast<const char*>(bytes);
      bus.ListRecord(std::make_shared<PeerInformationImpl>(
          std::string(text, split), std::string(text + split, length - split),
          (kind & 2) ? PeerInformationImpl::kStateConnected : PeerInformationImpl::kStateUnavailable, kind >> 4,
          (kind >> 2) & 3));
      session.Update();
    } else if (length >= 2) {
      std::unique_ptr<uint8_t[]> datagram(new uint8_t[length]);
      std::memcpy(datagram.get(), bytes, length);
      if ((kind & 2) && length >= 6) {
        const uint32_t key = session.GetKey();
        for (int i = 0; i < 4; ++i) datagram[2 + i] = static_cast<uint8_t>(key >> (8 * i));
      }
      session.ProcessPacket(datagram.get(), tNetAddress(kind), static_cast<uint32_t>(length - 2));
    }
    CheckResults(session);
  }
  if (session.GetNumResults() > 0) {
    const std::string name = session.GetResult(0)->GetName();
    session.Join(name.c_str());
    Check(session.GetNumResults() >= 1);
  }
  session.Kill();
  for (int i = 0; i < 5; ++i) session.Update();
  Check(session.IsFlagSet(tNetSession::kFlagIdle));
  return 0;
}
