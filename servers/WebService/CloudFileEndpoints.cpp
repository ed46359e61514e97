/*
 * Serves "file_man.php": FileRequest sorts "op" into store, delete or read, finds the account by
 * "guid" and then calls the store for the file. Account and cloud-saving checks come before any
 * file is touched. DeviceText prepares the device name before it is stored, and FileReply builds
 * the answer for both storing and reading, so the two share one layout.
 */
#include "WebService/CloudFileEndpoints.h"

#include "WebService/WebService.h"

namespace WebService {

namespace {

const std::string kEmpty;

const std::string& Param(const DecodedRequest& request, std::string_view name) {
  const std::string* value = request.Find(name);
  return value ? *value : kEmpty;
}

// The device name as the reply carries it: cut to what the client keeps, with reply separators
// and control characters replaced, so that it can never split the reply's fields.
std::string DeviceText(const std::string& device) {
  // The cut is in bytes and comes first; each replacement swaps one byte for one, so the text
  // stays within the limit.
  std::string text = device.substr(0, kMaxCloudDeviceBytes);
  for (char& c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '^' || c == '|' || u < 0x20 || u == 0x7f) c = '_';
  }
  return text;
}

// "0^NAME^SECONDS^VERSION^DEVICE^L^", and with data the L bytes.
std::string FileReply(const CloudFile& file, int64_t length, bool withData) {
  // The length stands before the data because the data are raw bytes and may contain "^"
  // themselves. Five bytes saved at second 90 as version 3 from "tab" give
  // "0^savegame^90^3^tab^5^" and then, with data, the bytes.
  std::string reply = "0^" + file.name + "^" + std::to_string(file.seconds) + "^" + std::to_string(file.version) +
                      "^" + file.device + "^" + std::to_string(length) + "^";
  if (withData) reply += file.data;
  return reply;
}

EndpointReply FileRequest(const DecodedRequest& request, EndpointContext& context) {
  const std::string& op = Param(request, "op");
  const bool store = op == "set_save2";
  const bool remove = op == "del_save";
  const bool read = op == "get_save2" || op == "get" || op == "get_save_ver2";
  // The three reads answer raw, everything else enciphered.
  const auto answer = [read](std::string payload) { return EndpointReply{std::move(payload), !read}; };
  if (!store && !remove && !read) return answer("-6^");
  AccountRow account;
  const StoreStatus found = context.storage.FindAccount(AccountKey::kGuid, Param(request, "guid"), account);
  // An unknown account is "-1^" for a read, the same as a missing file, but "-2^" for storing or
  // deleting. A store failure is "-2^" for all.
  if (found != StoreStatus::kOk) return answer(found == StoreStatus::kNotFound && read ? "-1^" : "-2^");
  if (!account.cloudSaving) return answer("-999^");
  if (store) {
    // The save is the request's raw body, so other request methods are refused. Exactly 131072
    // bytes still pass.
    if (request.method != kMethodData || request.rawBody.size() > kMaxCloudSaveBytes) return answer("-6^");
    CloudFile file;
    file.name = kCloudSaveName;
    file.seconds = context.nowMs / 1000;
    file.device = DeviceText(Param(request, "device"));
    file.data = request.rawBody;
    if (context.storage.StoreCloudFile(account.id, file) != StoreStatus::kOk) return answer("-2^");
    // Built after the store call: the version and length it reports are not set in this block.
    return answer(FileReply(file, file.length, false));
  }
  if (remove) return answer(context.storage.DeleteCloudFile(account.id, kCloudSaveName) == StoreStatus::kOk ? "0" : "-2^");
  // Only "get" takes the file's name from the request; the other two reads use the fixed save
  // name.
  const std::string name = op == "get" ? Param(request, "name") : std::string(kCloudSaveName);
  // get_save_ver2 asks the store to leave the data out, and its reply ends after the length field.
  const bool withData = op != "get_save_ver2";
  CloudFile file;
  const StoreStatus status = context.storage.FindCloudFile(account.id, name, withData, file);
  if (status == StoreStatus::kNotFound) return answer("-1^");
  if (status != StoreStatus::kOk) return answer("-2^");
  return answer(FileReply(file, file.length, withData));
}

}  // namespace

void AddCloudFileEndpoints(WebServiceCore& core) {
  core.AddEndpoint({"file_man.php", {"set_save2", "get_save2", "get", "get_save_ver2", "del_save"}, FileRequest});
}

}  // namespace WebService
