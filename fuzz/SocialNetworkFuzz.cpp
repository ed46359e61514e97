// Feeds arbitrary bytes to the social network's readers, in pieces cut at zero bytes: the
// project's configuration text read over the network's settings, a friend list reply, then
// pages (an address and its text in turn) handed to a login that starts afresh with every
// input. The friends kept are at most the list's most, in their order; a login only ever
// asks for https pages, sends the token only in the token check's form (escaped, so that no
// page adds a field) and the graph's header, and ends in a state of its flow.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "InputParts.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "XApp/Message.h"
#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/SocialNetworkViewManager.h"
#include "XBase/XLog.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

struct RecordingLoader : SocialPageLoader {
  std::vector<SocialRequest>* loads;
  explicit RecordingLoader(std::vector<SocialRequest>* to) : loads(to) {}
  bool IsReachable(const std::string&) override { return true; }
  void Load(const SocialRequest& request) override { loads->push_back(request); }
  void LoadEmpty() override {}
  bool IsLoading() override { return false; }
  void DeleteCookies(const std::string&) override {}
  bool HasSessionOnlyCookie(const std::string&) override { return false; }
};

int64_t Clock() { return 1700000000; }

SocialNetworkConfig BaseConfig() {
  SocialNetworkConfig c;
  c.webHost = "www.social.test";
  c.graphHost = "graph.social.test";
  c.reachabilityDomain = "social.test";
  c.redirectHost = "apps.social.test";
  c.gameServerHost = "game.vunks.test";
  c.appId = "1234";
  return c;
}

void CheckFriends(const std::string& text) {
  const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
  if (reply.is_discarded()) return;
  VunksOSXFacebookWrapper* wrapper = VunksOSXFacebookWrapper::GetInstance();
  wrapper->ParseFriendList(reply);
  const std::vector<FacebookFriendInfo>& friends = wrapper->GetFriends();
  Check(friends.size() <= VunksOSXFacebookWrapper::kMaxFriends);
  for (size_t i = 1; i < friends.size(); ++i)
    Check(!VunksOSXFacebookWrapper::CompareFriends(friends[i], friends[i - 1]));
  for (const FacebookFriendInfo& f : friends) Check(f.name.IsEmpty() == (f.firstCharacter == 0));
  wrapper->ResetForTests();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  MainThreadQueue::Get().SetMainThread(std::this_thread::get_id());
  OSXInput::SetWindowCalls({});
  static ZelPtr<CallbackPool> pool(static_cast<CallbackPool*>(CallbackPool::StaticClass()->CreateInstance()));
  TaskBirthMessage birth(1);
  Check(pool && pool->HandleMessage(&birth) == 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (64u << 10)) return 0;
  const std::vector<std::string> parts = SplitAtZeroBytes(data, size, 2);

  SocialNetworkConfig config = BaseConfig();
  ReadSocialNetworkConfig(parts[0], config);
  for (const std::string* field : {&config.webHost, &config.graphHost, &config.appId, &config.feedDescription})
    Check(field->find('\n') == std::string::npos);
  SetSocialNetworkConfig(config);

  CheckFriends(parts[1]);

  std::vector<SocialRequest> loads;
  {
    SocialNetworkViewManager view(std::make_unique<RecordingLoader>(&loads), &Clock);
    view.LoadLoginSequence(0);
    for (size_t p = 2; p < parts.size() && p < 18; p += 2) {
      view.PageLoaded(parts[p], p + 1 < parts.size() ? parts[p + 1] : std::string());
      view.Update();
      view.Update();
      Check(view.GetState() <= SocialNetworkViewManager::kLoginFailed);
    }
    const std::string token = view.GetStoredValues().GetToken();
    for (const SocialRequest& r : loads) {
      Check(r.url.compare(0, 8, "https://") == 0);
      if (token.empty()) continue;
      for (const auto& [name, value] : r.headers)
        if (value.find(token) != std::string::npos) Check(name == "Authorization");
    }
  }
  for (const SocialRequest& r : loads)
    if (r.method == "POST") {
      // The token check's form: its two fields and no more.
      size_t fields = 1;
      for (char c : r.body) fields += c == '&';
      Check(fields == 2);
    }
  SetSocialNetworkConfig(BaseConfig());
  return 0;
}
