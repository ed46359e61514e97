#include "VunksiPhoneZIZ/Server/OnlineService.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/TextCut.h"
#include "XBase/XLog.h"

namespace {

std::mutex g_Lock;
// The file /ONLINECONFIG named; empty: the runtime tree's (guarded by g_Lock).
std::string g_Path;
// Every configuration put in force, kept for the life of the process so that a reference
// handed out before a change stays valid on any thread (guarded by g_Lock; a few per run). One
// equal to a kept one is not kept again: the kept one is put in force, so that putting the same
// configuration in force again and again (as tests do) does not grow the list.
std::vector<std::unique_ptr<OnlineServiceConfig>> g_Kept;
// The configuration in force; null until the first read after a start or change. Published with
// release ordering once completely read, so a thread that sees it sees all of it.
std::atomic<const OnlineServiceConfig*> g_Current{nullptr};

const OnlineServiceConfig* Keep(OnlineServiceConfig config) {
  for (const std::unique_ptr<OnlineServiceConfig>& kept : g_Kept)
    if (*kept == config) return kept.get();
  g_Kept.push_back(std::make_unique<OnlineServiceConfig>(std::move(config)));
  return g_Kept.back().get();
}

// Reads the file in force and logs what the reader said; called with g_Lock held.
OnlineServiceConfig Read() {
  std::string path = g_Path;
  if (path.empty()) {
    const std::string bundle = AppBundlePath();
    if (!bundle.empty()) path = bundle + "/" + kOnlineServiceFile;
  }
  if (path.empty()) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Online: no runtime tree, so no online configuration: offline\n");
    return {};
  }
  std::vector<std::string> problems;
  OnlineServiceConfig config = LoadOnlineServiceConfig(path, OnlineDataFolder(), problems);
  for (const std::string& line : problems)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Online configuration: %s\n", PrintableText(line.c_str(), 400).c_str());
  const std::string shown = PrintableText(path.c_str(), 300);
  if (!config.valid)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Online: no configuration in %s: offline\n", shown.c_str());
  else if (config.HostName().empty())
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "Online: read the configuration %s: it names no web service: offline\n",
                shown.c_str());
  else
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "Online: read the configuration %s: web service %s\n", shown.c_str(),
                PrintableText(config.webServiceHost.c_str(), 300).c_str());
  return config;
}

}  // namespace

const OnlineServiceConfig& GetOnlineServiceConfig() {
  if (const OnlineServiceConfig* current = g_Current.load(std::memory_order_acquire)) return *current;
  std::lock_guard<std::mutex> hold(g_Lock);
  const OnlineServiceConfig* current = g_Current.load(std::memory_order_relaxed);
  if (!current) {
    current = Keep(Read());
    g_Current.store(current, std::memory_order_release);
  }
  return *current;
}

void SetOnlineServiceConfigPath(const std::string& path) {
  std::lock_guard<std::mutex> hold(g_Lock);
  g_Path = path;
  g_Current.store(nullptr, std::memory_order_release);
}

void SetOnlineServiceConfig(const OnlineServiceConfig& config) {
  std::lock_guard<std::mutex> hold(g_Lock);
  g_Current.store(Keep(config), std::memory_order_release);
}

void ResetOnlineServiceConfig() {
  std::lock_guard<std::mutex> hold(g_Lock);
  g_Path.clear();
  g_Current.store(nullptr, std::memory_order_release);
}
