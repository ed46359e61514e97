// Feeds arbitrary replies to the reply handler of the cloud-file requests, as the request
// channel calls it: the first byte chooses the request type (storing the save, getting it,
// asking its version, getting another named file), the next two the capacity of the caller's
// buffer (0 to 65,535 bytes, allocated to exactly that size so that a write past it is caught),
// the rest is the reply.
//
// After each reply: the stored length lies within the capacity and is 0 for the store and the
// version requests and for a refused reply, the name and the text end within their fields, and
// the buffer was not replaced.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "OnlineFuzzSetup.h"
#include "VunksVUD/Online/CloudFileRequests.h"
#include "VunksVUD/Online/ServerRequests.h"

namespace {

using OnlineFuzz::Check;
using OnlineFuzz::Terminated;

constexpr int32_t kTypes[] = {kRequestStoreCloudSave, kRequestGetCloudSave, kRequestCloudSaveVersion,
                              kRequestGetCloudFile};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  OnlineFuzz::SetUp();
  const int32_t type = kTypes[data[0] % 4];
  const int32_t capacity = data[1] | (data[2] << 8);
  OnlineFuzz::ReplyCopy reply(data + 3, size - 3);
  auto* buffer = static_cast<uint8_t*>(std::malloc(capacity > 0 ? static_cast<size_t>(capacity) : 1));

  // The channel's request of that type, as a cloud-file request begins it (never sent).
  Check(BeginChannelRequest(type, "/duzuz3/file_man.php", type == kRequestStoreCloudSave ? kMethodPostData
                                                                                       : kMethodPostForm,
                            true, type == kRequestStoreCloudSave, nullptr) != nullptr);
  CloudFileReply& record = EditCloudFileReply();
  record.buffer = buffer;
  record.length = capacity;
  std::memset(record.name, 'n', sizeof record.name);
  std::memset(record.text, 't', sizeof record.text);
  record.name[sizeof record.name - 1] = 0;
  record.text[sizeof record.text - 1] = 0;

  HandleCloudFileReply(reply.Bytes(), reply.Length());

  Check(record.buffer == buffer);
  Check(record.length >= 0 && record.length <= capacity);
  if (type == kRequestStoreCloudSave || type == kRequestCloudSaveVersion || record.resultCode < 0)
    Check(record.length == 0);
  Check(Terminated(record.name, sizeof record.name));
  Check(Terminated(record.text, sizeof record.text));
  ResetRequestChannel();
  record.buffer = nullptr;
  std::free(buffer);
  return 0;
}
