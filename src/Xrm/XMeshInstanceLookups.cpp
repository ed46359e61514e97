// The count of clip and node look-ups by name that found nothing on a mesh instance: the content
// tests run the game and expect none, so that every name the code asks a mesh for is in it.
#include <atomic>
#include <mutex>

#include "Xrm/XMeshInstance.h"

namespace {

std::atomic<uint32_t> g_FailedLookups{0};
std::mutex g_KeptLock;
std::vector<std::string>& Kept() {
  static std::vector<std::string> kept;
  return kept;
}

}  // namespace

uint32_t XMeshInstance::GetFailedLookupCount() { return g_FailedLookups.load(); }

std::vector<std::string> XMeshInstance::GetFailedLookups() {
  std::lock_guard<std::mutex> lock(g_KeptLock);
  return Kept();
}

void XMeshInstance::ResetFailedLookups() {
  std::lock_guard<std::mutex> lock(g_KeptLock);
  g_FailedLookups = 0;
  Kept().clear();
}

void XMeshInstance::NoteFailedLookup(const char* kind, const char* name) const {
  ++g_FailedLookups;
  std::lock_guard<std::mutex> lock(g_KeptLock);
  if (Kept().size() >= kKeptFailedLookups) return;
  std::string line = GetResourceName().c_str();
  line += ' ';
  line += kind;
  line += ' ';
  line += name ? name : "(null)";
  Kept().push_back(std::move(line));
}
