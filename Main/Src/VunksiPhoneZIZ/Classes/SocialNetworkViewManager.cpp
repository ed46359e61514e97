#include "VunksiPhoneZIZ/Classes/SocialNetworkViewManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <sstream>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/ResetMessage.h"
#include "VunksiPhoneZIZ/Classes/TextCut.h"
#include "VunksiPhoneZIZ/Classes/VunksViewController.h"
#include "VunksiPhoneZIZ/Classes/VunksViewControllerBackButtonWrap.h"
#include "XBase/XLog.h"

namespace {

SocialNetworkViewManager* g_View = nullptr;
std::unique_ptr<SocialNetworkViewManager> g_Owned;
SocialNetworkConfig g_Config;

// The network's cookies are those whose domain holds this.
constexpr const char* kNetworkCookieDomain = "facebook";
constexpr const char* kTokenCheckPath = "/duzuz3/facebookTokenCheck.php";
constexpr const char* kTokenCheckApp = "duzuz3";

// The stored login values' keys.
constexpr const char* kExpiration = "FacebookAccessTokenExpiration";
constexpr const char* kPermissions = "FacebookPermissions";
constexpr const char* kPersistent = "FacebookPersistantSession";
constexpr const char* kEmail = "FacebookEmail";
constexpr const char* kName = "FacebookName";
constexpr const char* kId = "FacebookID";
constexpr const char* kTokenUser = "TokenFacebookID";

int64_t SystemSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Scheme and host (lower case) and path of an address; empty scheme when it has none.
struct Page {
  std::string scheme, host, path;
};
Page PageOf(const std::string& url) {
  Page page;
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return page;
  page.scheme = Lower(url.substr(0, colon));
  const size_t hostEnd = url.find_first_of("/?#", colon + 3);
  page.host = Lower(url.substr(colon + 3, hostEnd == std::string::npos ? std::string::npos : hostEnd - colon - 3));
  if (hostEnd != std::string::npos && url[hostEnd] == '/') {
    const size_t pathEnd = url.find_first_of("?#", hostEnd);
    page.path = url.substr(hostEnd, pathEnd == std::string::npos ? std::string::npos : pathEnd - hostEnd);
  }
  return page;
}
bool SamePage(const std::string& a, const std::string& b) {
  const Page pa = PageOf(a), pb = PageOf(b);
  return !pa.scheme.empty() && pa.scheme == pb.scheme && pa.host == pb.host && pa.path == pb.path;
}

std::string LoginRedirectPage() { return "https://" + g_Config.webHost + "/connect/login_success.html"; }
std::string DialogRedirectPage() { return "https://" + g_Config.redirectHost + "/temp"; }

bool IsDecimal(const std::string& text) {
  return !text.empty() && text.size() <= 18 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A time some seconds from another, held to the range of the type: a reply's lifetime may be
// any whole number.
int64_t AddSeconds(int64_t at, int64_t seconds) {
  if (seconds > 0 && at > std::numeric_limits<int64_t>::max() - seconds) return std::numeric_limits<int64_t>::max();
  if (seconds < 0 && at < std::numeric_limits<int64_t>::min() - seconds) return std::numeric_limits<int64_t>::min();
  return at + seconds;
}

// A JSON value as an integer: a whole number, or a text of decimal digits.
bool ReadInteger(const nlohmann::json& value, int64_t& out) {
  if (value.is_number_integer()) {
    out = value.get<int64_t>();
    return true;
  }
  if (value.is_string() && IsDecimal(value.get<std::string>())) {
    out = std::stoll(value.get<std::string>());
    return true;
  }
  return false;
}

// A JSON value as text: texts as they are, whole numbers in decimal; false otherwise.
bool ReadText(const nlohmann::json& value, std::string& out) {
  if (value.is_string()) {
    out = value.get<std::string>();
    return true;
  }
  if (value.is_number_integer()) {
    out = std::to_string(value.get<int64_t>());
    return true;
  }
  return false;
}

const nlohmann::json* ResponseJson(const nlohmann::json& session) {
  const auto it = session.find("ResponseJSON");
  return it != session.end() && it->is_object() ? &*it : nullptr;
}

std::string Trim(const std::string& text) {
  const size_t a = text.find_first_not_of(" \t\r");
  if (a == std::string::npos) return std::string();
  return text.substr(a, text.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

// ---- Configuration ------------------------------------------------------------------------------

void ReadSocialNetworkConfig(const std::string& text, SocialNetworkConfig& config) {
  const std::pair<const char*, std::string SocialNetworkConfig::*> keys[] = {
      {"/SocialWebHost:", &SocialNetworkConfig::webHost},
      {"/SocialGraphHost:", &SocialNetworkConfig::graphHost},
      {"/SocialReachabilityDomain:", &SocialNetworkConfig::reachabilityDomain},
      {"/SocialRedirectHost:", &SocialNetworkConfig::redirectHost},
      {"/SocialGameServerHost:", &SocialNetworkConfig::gameServerHost},
      {"/SocialAppId:", &SocialNetworkConfig::appId},
      {"/SocialStoreLink:", &SocialNetworkConfig::storeLink},
      {"/SocialFeedLink:", &SocialNetworkConfig::feedLink},
      {"/SocialFeedName:", &SocialNetworkConfig::feedName},
      {"/SocialFeedDescription:", &SocialNetworkConfig::feedDescription},
  };
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    line = Trim(line);
    for (const auto& [key, field] : keys) {
      const size_t n = std::char_traits<char>::length(key);
      if (line.compare(0, n, key) == 0) config.*field = Trim(line.substr(n));
    }
  }
}

void SetSocialNetworkConfig(const SocialNetworkConfig& config) { g_Config = config; }
const SocialNetworkConfig& GetSocialNetworkConfig() { return g_Config; }

// ---- Stored values ------------------------------------------------------------------------------

const nlohmann::json& SocialLoginValues::Get(const std::string& key) const {
  static const nlohmann::json kNone;
  const auto it = m_Values.find(key);
  return it == m_Values.end() ? kNone : *it;
}

// ---- Escaping -----------------------------------------------------------------------------------

std::string SocialNetworkEscape(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  static constexpr const char* kEscaped = "!*'();:@&+$,/?%#[]\" ";
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x7F || std::strchr(kEscaped, ch)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string SocialNetworkParameterPairs(const nlohmann::json& parameters) {
  std::string pairs;
  if (!parameters.is_object()) return pairs;
  for (const auto& [key, value] : parameters.items()) {
    std::string text;
    if (!ReadText(value, text)) text = value.is_null() ? std::string() : value.dump();
    if (!pairs.empty()) pairs += '&';
    pairs += SocialNetworkEscape(key) + "=" + SocialNetworkEscape(text);
  }
  return pairs;
}

// ---- The view -----------------------------------------------------------------------------------

SocialNetworkViewManager::SocialNetworkViewManager(std::unique_ptr<SocialPageLoader> loader, ClockFn clock)
    : m_Loader(std::move(loader)), m_Clock(clock ? clock : &SystemSeconds) {
  g_View = this;
}

SocialNetworkViewManager::~SocialNetworkViewManager() {
  WithViewLogicLock([this] {
    m_Success.Reset();
    m_Failure.Reset();
  });
  if (g_View == this) g_View = nullptr;
}

SocialNetworkViewManager* SocialNetworkViewManager::GetInstance() { return g_View; }

void SocialNetworkViewManager::CreateForPlatform() {
  g_Owned = std::make_unique<SocialNetworkViewManager>(std::make_unique<UnreachablePageLoader>());
}

void SocialNetworkViewManager::DestroyInstance() { g_Owned.reset(); }

int64_t SocialNetworkViewManager::Now() const { return m_Clock(); }

bool SocialNetworkViewManager::IsReachable() { return m_Loader->IsReachable(g_Config.reachabilityDomain); }

void SocialNetworkViewManager::NoteUnreachable() {
  if (!IsReachable()) {
    ZelLogDebugLine("CAN NOT CONNECT TO FACEBOOK.\n");
    std::fflush(stdout);
  }
}

void SocialNetworkViewManager::SetCallbacks(const ZelPtr<FrontEndCallback>& success,
                                            const ZelPtr<FrontEndCallback>& failure) {
  WithViewLogicLock([&] {
    m_Success = success;
    m_Failure = failure;
  });
}

void SocialNetworkViewManager::SetFailureCallback(const ZelPtr<FrontEndCallback>& failure) {
  WithViewLogicLock([&] { m_Failure = failure; });
}

void SocialNetworkViewManager::DropCallbacks() {
  WithViewLogicLock([&] {
    m_Success.Reset();
    m_Failure.Reset();
  });
}

void SocialNetworkViewManager::RunFailureNow() {
  WithViewLogicLock([&] {
    ZelPtr<FrontEndCallback> failure = m_Failure;
    m_Success.Reset();
    m_Failure.Reset();
    if (failure) failure->execute();
  });
}

// Posting from the main thread holds logicLock, so it never overlaps a logic update.
void SocialNetworkViewManager::Post(ZelPtr<FrontEndCallback>& callback, const char* sender) {
  WithViewLogicLock([&] {
    if (callback) callback->Queue(sender, -1);
  });
}

std::string SocialNetworkViewManager::BuildLoginUrl(const std::string& scope) const {
  return "https://" + g_Config.webHost + "/dialog/oauth?client_id=" + SocialNetworkEscape(g_Config.appId) +
         "&response_type=token&redirect_uri=" + SocialNetworkEscape(LoginRedirectPage()) +
         "&scope=" + SocialNetworkEscape(scope.empty() ? std::string("email") : scope);
}

void SocialNetworkViewManager::LoadLoginUrl(const std::string& scope) {
  m_Loader->Load({"GET", BuildLoginUrl(scope), "", {}});
}

// The network's API with the token in a header of its own, never in the address.
void SocialNetworkViewManager::LoadGraph(const std::string& path) {
  m_Loader->Load(
      {"GET", "https://" + g_Config.graphHost + "/" + path, "", {{"Authorization", "Bearer " + m_Stored.GetToken()}}});
}

void SocialNetworkViewManager::PageLoaded(const std::string& url, const std::string& data) {
  m_LoadedUrl = url;
  m_LoadedData = !data.empty();
  // The address's parameters; the login's own only from the redirect page itself.
  const size_t start = url.find_first_of("?#");
  const bool redirectPage = SamePage(url, LoginRedirectPage());
  if (start != std::string::npos) {
    std::istringstream pieces(url.substr(start + 1));
    std::string piece;
    while (std::getline(pieces, piece, '&')) {
      const size_t eq = piece.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = piece.substr(0, eq);
      if (!redirectPage && (key == "access_token" || key == "expires_in" || key == "error")) continue;
      m_SessionData[key] = piece.substr(eq + 1);
    }
  }
  m_SessionData["ResponseHTML"] = data;
  try {
    nlohmann::json parsed = nlohmann::json::parse(data);
    m_SessionData["ResponseJSON"] = std::move(parsed);
  } catch (const nlohmann::json::parse_error& e) {
    // The error's position only: its message would quote the page.
    ZelLogPrint(kZelLogUnit, kZelLogInfo,
                "Error parsing JSON at Social Network Manager, error was: not JSON (byte %zu)\n",
                static_cast<size_t>(e.byte));
  } catch (const nlohmann::json::exception&) {
    // A number beyond a double's range ("1e400") is refused by the parser as out of range.
    ZelLogPrint(kZelLogUnit, kZelLogInfo,
                "Error parsing JSON at Social Network Manager, error was: not JSON (a number out of range)\n");
  }
  switch (m_State) {
    case kLoginRequested:
    case kTokenCheckRequested:
    case kPermissionsRequested:
    case kProfileRequested:
      ++m_State;
      break;
    case kOperationRunning:
      // A dialog ends on its redirect target itself; a request at its first page.
      if (m_RedirectTarget.empty() || SamePage(url, m_RedirectTarget)) m_State = kOperationFinished;
      break;
    default:
      break;
  }
}

void SocialNetworkViewManager::Update() { m_State = UpdateState(m_State); }

uint32_t SocialNetworkViewManager::UpdateState(uint32_t state) {
  switch (state) {
    case kIdle:
    case kLoginRequested:
    case kTokenCheckRequested:
    case kPermissionsRequested:
    case kProfileRequested:
    case kOperationRunning:
      NoteUnreachable();
      return state;
    case kDialogShown:
      if (m_SessionData.contains("access_token") || m_SessionData.contains("error")) return kRedirectReceived;
      return IsReachable() ? state : kOperationFinished;
    case kRedirectReceived:
      return UpdateRedirect();
    case kTokenCheckAnswered:
      return UpdateTokenCheck();
    case kPermissionsAnswered:
      return UpdatePermissions();
    case kProfileAnswered:
      return UpdateProfile();
    case kOperationFinished:
      return FinishOperation();
    case kLoginCompleted:
      return FinishLogin();
    case kLoginFailed:
      return FailLogin();
    default:
      return kIdle;
  }
}

uint32_t SocialNetworkViewManager::UpdateRedirect() {
  if (!IsReachable()) return kOperationFinished;
  const auto token = m_SessionData.find("access_token");
  const auto expires = m_SessionData.find("expires_in");
  if (token == m_SessionData.end() || expires == m_SessionData.end() || !token->is_string() || !expires->is_string())
    return kLoginFailed;
  if (token->get<std::string>().empty() || !IsDecimal(expires->get<std::string>())) return kLoginFailed;
  m_Stored.SetToken(token->get<std::string>());
  // The token check: the token in a form body, over TLS.
  m_Loader->Load({"POST", "https://" + g_Config.gameServerHost + kTokenCheckPath,
                  std::string("app_name=") + kTokenCheckApp + "&input_token=" + SocialNetworkEscape(m_Stored.GetToken()),
                  {{"Content-Type", "application/x-www-form-urlencoded"}}});
  SocialNetworkHideView();
  m_SessionData = nlohmann::json::object();
  return kTokenCheckRequested;
}

uint32_t SocialNetworkViewManager::UpdateTokenCheck() {
  const nlohmann::json* reply = ResponseJson(m_SessionData);
  if (!reply || !reply->contains("data") || !reply->contains("access_token") || !reply->contains("expires"))
    return kLoginFailed;
  int64_t expires = 0, appId = 0, ourAppId = 0;
  std::string userId;
  const nlohmann::json& data = (*reply)["data"];
  const nlohmann::json& token = (*reply)["access_token"];
  if (!ReadInteger((*reply)["expires"], expires) || !token.is_string() || token.get<std::string>().empty() ||
      !data.is_object() || !data.contains("app_id") || !data.contains("user_id"))
    return kLoginFailed;
  if (!ReadInteger(data["app_id"], appId) || !IsDecimal(g_Config.appId) || !ReadText(data["user_id"], userId))
    return kLoginFailed;
  ourAppId = std::stoll(g_Config.appId);
  if (appId != ourAppId) return kLoginFailed;
  m_Stored.SetToken(token.get<std::string>());
  m_Stored.Set(kExpiration, AddSeconds(Now(), expires));
  m_Stored.Set(kTokenUser, userId);
  m_SessionData = nlohmann::json::object();
  m_Persistent = !m_Loader->HasSessionOnlyCookie(kNetworkCookieDomain);
  m_Stored.Set(kPersistent, m_Persistent);
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Facebook: persistent session %s\n", m_Persistent ? "YES" : "NO");
  LoadGraph("me/permissions");
  return kPermissionsRequested;
}

uint32_t SocialNetworkViewManager::UpdatePermissions() {
  const nlohmann::json* reply = ResponseJson(m_SessionData);
  if (!reply) return kLoginFailed;
  const auto data = reply->find("data");
  if (data == reply->end() || !data->is_array() || data->empty() || !(*data)[0].is_object()) return kLoginFailed;
  nlohmann::json names = nlohmann::json::array();
  for (const auto& [name, value] : (*data)[0].items()) names.push_back(name);
  m_Stored.Set(kPermissions, names);
  m_SessionData = nlohmann::json::object();
  LoadGraph("me?fields=" + SocialNetworkEscape("id,name,email"));
  return kProfileRequested;
}

uint32_t SocialNetworkViewManager::UpdateProfile() {
  const nlohmann::json* reply = ResponseJson(m_SessionData);
  std::string id, name, email, tokenUser;
  const bool complete = reply && reply->contains("id") && reply->contains("name") && reply->contains("email") &&
                        ReadText((*reply)["id"], id) && (*reply)["name"].is_string() &&
                        (*reply)["email"].is_string() && ReadText(m_Stored.Get(kTokenUser), tokenUser);
  m_Stored.Remove(kTokenUser);
  if (!complete || id != tokenUser) return kLoginFailed;
  m_Stored.Set(kEmail, (*reply)["email"].get<std::string>());
  m_Stored.Set(kName, (*reply)["name"].get<std::string>());
  m_Stored.Set(kId, id);
  m_SessionData = nlohmann::json::object();
  return kLoginCompleted;
}

uint32_t SocialNetworkViewManager::FinishOperation() {
  SocialNetworkHideView();
  m_Loader->LoadEmpty();
  m_LastResponse = m_SessionData;
  m_HasLastResponse = true;
  const nlohmann::json* reply = ResponseJson(m_SessionData);
  if (reply && reply->contains("error"))
    Post(m_Failure, "facebookOperationFailure");
  else
    Post(m_Success, "facebookOperationSuccess");
  DropCallbacks();
  m_Finished = true;
  m_RedirectTarget.clear();
  return kIdle;
}

uint32_t SocialNetworkViewManager::FinishLogin() {
  m_SessionData = nlohmann::json::object();
  m_Loader->LoadEmpty();
  m_Finished = true;
  if (m_Pending) {
    // The operation the login was for runs now, with both of its callbacks: its result is
    // the caller's to hear, success or failure.
    const std::unique_ptr<Pending> pending = std::move(m_Pending);
    return PerformRequest(pending->action, pending->method, pending->parameters);
  }
  Post(m_Success, "facebookLoginCompleted");
  DropCallbacks();
  return kIdle;
}

uint32_t SocialNetworkViewManager::FailLogin() {
  m_SessionData = nlohmann::json::object();
  ClearStoredSession();
  m_Loader->LoadEmpty();
  Post(m_Failure, "facebookLoginFailed");
  DropCallbacks();
  m_Finished = true;
  m_Pending.reset();
  return kIdle;
}

void SocialNetworkViewManager::LoadLoginSequence(uint32_t network) {
  m_PageNetwork = network;
  if (!IsReachable()) {
    // The failure is the caller's at once; the state stays.
    ZelPtr<FrontEndCallback> failure;
    WithViewLogicLock([&] {
      failure = m_Failure;
      m_Failure.Reset();
      if (failure) failure->execute();
      failure.Reset();
    });
    return;
  }
  if (IsSessionValid()) {
    m_State = kLoginCompleted;
    return;
  }
  ServerMan* server = ServerMan::GetInstance();
  if (server && server->IsSilentSocialLogin()) {
    // A silent sign-in whose session has gone: the saved social account is let go and the
    // game server's sign-in abandoned, and the front end opens the account sign-in screen.
    server->ClearExternalAccount();
    server->SetLoginState(0);
    server->SetPendingSignIn(true);
  } else {
    LoadLoginUrl("");
  }
  m_State = kLoginRequested;
}

void SocialNetworkViewManager::LoadLogoutSequence(uint32_t) { m_State = kLoginFailed; }

void SocialNetworkViewManager::PerformOperation(uint32_t network, const std::string& action, const std::string& method,
                                                const nlohmann::json& parameters) {
  if (network == 0) {
    m_State = PerformRequest(action, method, parameters);
    return;
  }
  WithViewLogicLock([&] {
    if (m_Failure) m_Failure->Queue("failedSessionOnPerformOperation", -1);
  });
  DropCallbacks();
}

uint32_t SocialNetworkViewManager::PerformRequest(const std::string& action, const std::string& method,
                                                  const nlohmann::json& parameters) {
  m_RedirectTarget.clear();
  const bool dialog = action.rfind("dialog/feed", 0) == 0 || action.rfind("dialog/apprequests", 0) == 0;
  const bool get = Upper(method) == "GET";
  if (!dialog && !get && !HasPermission("publish_actions")) {
    m_Pending = std::make_unique<Pending>(Pending{action, method, parameters});
    LoadLoginUrl("publish_actions");
    return kLoginRequested;
  }
  const std::string pairs = SocialNetworkParameterPairs(parameters);
  SocialRequest request;
  if (dialog) {
    m_RedirectTarget = DialogRedirectPage();
    request.method = "GET";
    request.url = "https://" + g_Config.webHost + "/" + action + "?app_id=" + SocialNetworkEscape(g_Config.appId) +
                  "&display=page&redirect_uri=" + SocialNetworkEscape(m_RedirectTarget) +
                  (pairs.empty() ? std::string() : "&" + pairs);
    m_Shown = true;
  } else {
    request.method = get ? std::string("GET") : Upper(method);
    request.url = "https://" + g_Config.graphHost + "/" + action;
    if (!get) request.body = pairs;
    request.headers.push_back({"Authorization", "Bearer " + m_Stored.GetToken()});
    m_Shown = false;
  }
  m_Loader->Load(request);
  return kOperationRunning;
}

void SocialNetworkViewManager::ClearState(uint32_t) {
  m_State = kIdle;
  m_Finished = false;
  m_Loader->LoadEmpty();
}

bool SocialNetworkViewManager::IsActive() {
  const bool active = m_State != kIdle || m_Finished;
  m_Finished = false;
  return active;
}

void SocialNetworkViewManager::ScriptAlert(const std::string& pageUrl, const std::string& message) {
  const std::string title = "Page at " + PrintableText(PageOf(pageUrl).host.c_str(), 100);
  ShowAlert(nullptr, title.c_str(), message.c_str(), "OK");
}

bool SocialNetworkViewManager::IsSessionValid() {
  const char* keys[] = {kExpiration, kEmail, kName, kId, kPermissions, kPersistent};
  bool valid = m_Stored.HasToken();
  for (const char* key : keys) valid = valid && m_Stored.Has(key);
  int64_t expiry = 0;
  valid = valid && ReadInteger(m_Stored.Get(kExpiration), expiry) && Now() < expiry;
  valid = valid && m_Stored.Get(kPersistent).is_boolean() && m_Stored.Get(kPersistent).get<bool>();
  if (!valid) ClearStoredSession();
  return valid;
}

void SocialNetworkViewManager::ClearStoredSession() {
  m_Loader->DeleteCookies(kNetworkCookieDomain);
  m_Stored.RemoveToken();
  for (const char* key : {kExpiration, kPermissions, kPersistent, kEmail, kName, kId, kTokenUser}) m_Stored.Remove(key);
}

bool SocialNetworkViewManager::HasPermission(const std::string& name) const {
  const nlohmann::json& names = m_Stored.Get(kPermissions);
  return names.is_array() && std::find(names.begin(), names.end(), nlohmann::json(name)) != names.end();
}

// ---- The glue -----------------------------------------------------------------------------------

void SocialNetworkTick() {
  SocialNetworkViewManager* view = g_View;
  if (!view) return;
  // The flow's writes (the last response, the callbacks) are read by the logic thread.
  if (view->IsShown() || view->IsActive()) WithViewLogicLock([view] { view->Update(); });
}

bool SocialNetworkIsViewVisible() { return g_View && g_View->IsShown(); }

bool SocialNetworkIsViewActive() {
  if (!g_View) return false;
  return g_View->GetState() != SocialNetworkViewManager::kIdle;
}

void SocialNetworkShowView() {
  SocialNetworkViewManager* view = g_View;
  if (!view) return;
  view->SetShown(true);
  view->SetGameViewHidden(true);
  WithViewLogicLock([] { VunksViewControllerBackButtonWrap::GetInstance()->PushSocialViewBackHandler(0); });
  OSXInput::GetInstance()->ReleaseMouse();
  OSXInput::GetInstance()->EnableSpecialKeys();
}

void SocialNetworkHideView() {
  OSXInput::GetInstance()->CaptureMouse();
  if (SocialNetworkViewManager* view = g_View) {
    view->SetShown(false);
    view->SetGameViewHidden(false);
  }
}

void SocialNetworkLogin(const ZelPtr<FrontEndCallback>& success, const ZelPtr<FrontEndCallback>& failure) {
  ZelLogText(kZelLogUnit, kZelLogInfo, "Facebook: Social network manager: Login\n");
  SocialNetworkViewManager* view = g_View;
  if (!view) return;
  view->SetCallbacks(success, failure);
  view->LoadLoginSequence(0);
}

void SocialNetworkLogout(const ZelPtr<FrontEndCallback>& callback) {
  ZelLogText(kZelLogUnit, kZelLogInfo, "Facebook: SocialNetworkManager: Logout\n");
  SocialNetworkViewManager* view = g_View;
  if (!view) return;
  view->SetFailureCallback(callback);
  view->LoadLogoutSequence(0);
}

void SocialNetworkPerformOperation(const std::string& action, const std::string& method,
                                   const nlohmann::json& parameters, const ZelPtr<FrontEndCallback>& success,
                                   const ZelPtr<FrontEndCallback>& failure) {
  SocialNetworkViewManager* view = g_View;
  if (!view) return;
  view->SetCallbacks(success, failure);
  view->PerformOperation(0, action, method, parameters);
}

const nlohmann::json* SocialNetworkGetLastResponse() { return g_View ? g_View->GetLastResponse() : nullptr; }

void SocialNetworkReleaseLastResponse() {
  if (g_View) g_View->ReleaseLastResponse();
}

void SocialNetworkCancel(uint32_t network) {
  MainThreadQueue::Get().Post([] { OSXInput::GetInstance()->CaptureMouse(); });
  SocialNetworkViewManager* view = g_View;
  if (!view) return;
  view->RunFailureNow();
  MainThreadQueue::Get().Post([network] {
    if (SocialNetworkViewManager* v = SocialNetworkViewManager::GetInstance()) v->ClearState(network);
  });
}

void SocialNetworkLogOutUnlessPersistent() {
  SocialNetworkViewManager* view = g_View;
  SaveDictionaryStore* settings = SaveDictionaryStore::GetInstance();
  if (!view || !settings || !settings->GetBool("bFacebook")) return;
  const nlohmann::json& stored = view->GetStoredValues().Get(kPersistent);
  const bool kept = view->IsPersistent() && stored.is_boolean() && stored.get<bool>();
  if (kept) return;
  view->ClearStoredSession();
  ZelLogText(kZelLogUnit, kZelLogInfo, "Logging out of Facebook...\n");
}

void SocialNetworkClearStoredSession() {
  if (g_View) g_View->ClearStoredSession();
}

bool SocialNetworkIsSessionValid() { return g_View && g_View->IsSessionValid(); }

bool SocialNetworkIsReachable() { return g_View && g_View->IsReachable(); }

bool SocialNetworkHasPermission(const std::string& name) { return g_View && g_View->HasPermission(name); }
