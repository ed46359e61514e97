/*
 * Fetches the zip manager from the service registry, lets it open the archive and drops the
 * manager's interface again, so the caller is left with the storage alone.
 */
#include "ZelHelp/ZipMount.h"

#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XZip/IXZipManager.h"

namespace ZelHelp {

ZelResult OpenZipArchiveStorage(const char* path, IXStorage** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  ZelIUnknown* service = Zelmo::GetInstance()->GetService(CLSID_XZipManager);
  IXZipManager* zip = nullptr;
  if (!service || service->QueryInterface(IID_IXZipManager, reinterpret_cast<void**>(&zip)) < 0 || !zip) {
    ZelLogPrint(kZelLogEngine, kZelLogError, "Cannot open the zip archive '%s': no zip manager\n", path ? path : "");
    return ZEL_E_FAIL;
  }
  ZelResult r = zip->OpenArchive(path, out);
  zip->Release();
  // Success without a storage is turned into a failure, so r >= 0 guarantees a non-null *out.
  if (r >= 0 && !*out) r = ZEL_E_FAIL;
  if (r < 0) {
    if (*out) (*out)->Release();
    *out = nullptr;
    ZelLogPrint(kZelLogEngine, kZelLogError, "Cannot open the zip archive '%s'\n", path ? path : "");
  }
  return r;
}

}  // namespace ZelHelp
