// Feeds arbitrary datagrams to the advert client's reply handling in every state (the first
// byte picks the state, the rest is the datagram), then runs one update: the client stays in
// one of its six states, and every text of the record it keeps lies within the string area and
// holds no zero byte.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Classes/DownloadHelper.h"
#include "VunksiPhoneZIZ/Classes/JovAdServerClientImpl.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  JovAdServerClientImpl* client = JovAdServerClientImpl::theInstance();
  // Each input starts from the client as the program starts it, with no download running.
  DownloadHelper::theInstance().cleanup();
  client->ResetForTests();
  const int32_t state = data[0] % 6;
  client->SetRequestLocation(3);
  if (state != JovAdServerClientImpl::eAdServerIdle) client->setAdServerState(state);
  // On the heap and exactly as long as the datagram, so that a read past it is caught.
  std::vector<uint8_t> datagram(data + 1, data + size);
  client->onUdpSocketDidReceiveData(datagram.data(), datagram.size());
  client->Update();
  Check(client->GetState() >= 0 && client->GetState() <= 5);
  for (size_t field = JovAdServerClientImpl::kBodyField; field <= 40; field += 2) {
    const std::string text = client->LatestText(field);
    Check(text.size() < JovAdServerClientImpl::kStringAreaSize);
    Check(text.find('\0') == std::string::npos);
  }
  return 0;
}
