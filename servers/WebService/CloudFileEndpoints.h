// The web service's cloud files: "file_man.php" stores an account's cloud save (a raw body),
// answers it back with its save version, and deletes it. WebService.h lists the requests and
// the replies.
#pragma once
#include <cstddef>

namespace WebService {

class WebServiceCore;

void AddCloudFileEndpoints(WebServiceCore& core);

constexpr size_t kMaxCloudSaveBytes = 131072;
constexpr size_t kMaxCloudDeviceBytes = 123;  // what the client's reply record keeps
// The one file set_save2 stores and get_save2 answers.
constexpr const char* kCloudSaveName = "savegame";

}  // namespace WebService
