// The social network's login and requests: the view that runs the network's login dialog and
// its requests as a state machine polled once per frame, and the glue through which the rest
// of the program starts them with a success and a failure callback. Main thread, except where
// a function says otherwise; the callbacks given a sender are posted to the front end's
// queue under logicLock and run in its next update on the logic thread.
//
// The pages come from a page loader. This platform embeds no web view and its loader reaches
// no network: a login fails at once, and no page, request, token or cookie comes into being.
// Any other loader (the tests' scripted one) runs the whole flow:
// - the login dialog's redirect is read only from the configured redirect page (scheme, host
//   and path equal), and a dialog ends only on its redirect target itself;
// - the access token travels in a form body (the token check) or an "Authorization: Bearer"
//   header (the network's API), never in an address, and it is never logged nor stored
//   outside memory.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "XBase/ZelPtr.h"

class FrontEndCallback;

// Where the network lives: settings of the project's configuration file ("/Social…:" keys).
struct SocialNetworkConfig {
  std::string webHost;             // the login and dialog pages
  std::string graphHost;           // the network's API
  std::string reachabilityDomain;  // tested before a login
  std::string redirectHost;        // the dialogs' redirect page "/temp"
  std::string gameServerHost;      // the token check
  std::string appId;               // the game's application id at the network (decimal)
  std::string storeLink;           // sent with invitations
  std::string feedLink, feedName, feedDescription;  // the wall post's
};
// The "/SocialWebHost:", "/SocialGraphHost:", "/SocialReachabilityDomain:",
// "/SocialRedirectHost:", "/SocialGameServerHost:", "/SocialAppId:", "/SocialStoreLink:",
// "/SocialFeedLink:", "/SocialFeedName:" and "/SocialFeedDescription:" lines of a
// configuration text; other lines are left alone, keys not given keep their value.
void ReadSocialNetworkConfig(const std::string& text, SocialNetworkConfig& config);
void SetSocialNetworkConfig(const SocialNetworkConfig& config);
const SocialNetworkConfig& GetSocialNetworkConfig();
inline constexpr const char* kProjectConfigFile = "Contents/Resources/Project.cfg";

// One page request.
struct SocialRequest {
  std::string method;  // "GET", "POST", …
  std::string url;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

class SocialPageLoader {
 public:
  virtual ~SocialPageLoader() = default;
  virtual bool IsReachable(const std::string& domain) = 0;
  // Starts loading; the page arrives later through SocialNetworkViewManager::PageLoaded.
  virtual void Load(const SocialRequest& request) = 0;
  virtual void LoadEmpty() = 0;
  virtual bool IsLoading() = 0;
  // The network's cookies: those whose domain holds domainPart deleted; whether one of them
  // lives only for the session.
  virtual void DeleteCookies(const std::string& domainPart) = 0;
  virtual bool HasSessionOnlyCookie(const std::string& domainPart) = 0;
};

// This platform's loader: no network is reachable and nothing is ever loaded.
class UnreachablePageLoader : public SocialPageLoader {
 public:
  bool IsReachable(const std::string&) override { return false; }
  void Load(const SocialRequest&) override {}
  void LoadEmpty() override {}
  bool IsLoading() override { return false; }
  void DeleteCookies(const std::string&) override {}
  bool HasSessionOnlyCookie(const std::string&) override { return false; }
};

// The stored login values: the access token apart (memory only) and the other values by key.
class SocialLoginValues {
 public:
  void SetToken(const std::string& token) { m_Token = token; }
  const std::string& GetToken() const { return m_Token; }
  bool HasToken() const { return !m_Token.empty(); }
  void RemoveToken() { m_Token.clear(); }
  void Set(const std::string& key, nlohmann::json value) { m_Values[key] = std::move(value); }
  bool Has(const std::string& key) const { return m_Values.contains(key); }
  const nlohmann::json& Get(const std::string& key) const;
  void Remove(const std::string& key) { m_Values.erase(key); }
  const nlohmann::json& All() const { return m_Values; }

 private:
  std::string m_Token;
  nlohmann::json m_Values = nlohmann::json::object();
};

class SocialNetworkViewManager {
 public:
  enum State : uint32_t {
    kIdle = 0,
    kLoginRequested = 1,
    kDialogShown = 2,
    kRedirectReceived = 3,
    kTokenCheckRequested = 4,
    kTokenCheckAnswered = 5,
    kPermissionsRequested = 6,
    kPermissionsAnswered = 7,
    kProfileRequested = 8,
    kProfileAnswered = 9,
    kOperationRunning = 10,
    kOperationFinished = 11,
    kLoginCompleted = 12,
    kLoginFailed = 13,
  };
  // Seconds since 1970.
  using ClockFn = int64_t (*)();

  SocialNetworkViewManager(std::unique_ptr<SocialPageLoader> loader, ClockFn clock = nullptr);
  ~SocialNetworkViewManager();
  SocialNetworkViewManager(const SocialNetworkViewManager&) = delete;
  SocialNetworkViewManager& operator=(const SocialNetworkViewManager&) = delete;

  // The social view; null while none exists (the glue then does nothing).
  static SocialNetworkViewManager* GetInstance();
  // The program's: this platform's loader and the system clock.
  static void CreateForPlatform();
  static void DestroyInstance();

  // A page finished loading: its parameters, its text and its JSON into the session data,
  // then the state's page-loaded step.
  void PageLoaded(const std::string& url, const std::string& data);
  // Once per frame.
  void Update();
  void LoadLoginSequence(uint32_t network);
  void LoadLogoutSequence(uint32_t network);
  void PerformOperation(uint32_t network, const std::string& action, const std::string& method,
                        const nlohmann::json& parameters);
  void ClearState(uint32_t network);
  // Whether a flow runs, or one finished since the last question.
  bool IsActive();
  // A page's script alert: shown with the page's host in its title.
  void ScriptAlert(const std::string& pageUrl, const std::string& message);

  uint32_t GetState() const { return m_State; }
  bool IsShown() const { return m_Shown; }
  void SetShown(bool shown) { m_Shown = shown; }
  bool IsGameViewHidden() const { return m_GameViewHidden; }
  void SetGameViewHidden(bool hidden) { m_GameViewHidden = hidden; }
  SocialLoginValues& GetStoredValues() { return m_Stored; }
  const nlohmann::json& GetSessionData() const { return m_SessionData; }
  SocialPageLoader& GetLoader() { return *m_Loader; }

  // The glue's program-wide values.
  void SetCallbacks(const ZelPtr<FrontEndCallback>& success, const ZelPtr<FrontEndCallback>& failure);
  void SetFailureCallback(const ZelPtr<FrontEndCallback>& failure);
  void DropCallbacks();
  // Runs the failure callback at once (where the caller is) and drops both.
  void RunFailureNow();
  const nlohmann::json* GetLastResponse() const { return m_HasLastResponse ? &m_LastResponse : nullptr; }
  void ReleaseLastResponse() {
    m_HasLastResponse = false;
    m_LastResponse = nullptr;
  }
  bool IsPersistent() const { return m_Persistent; }
  void SetPersistent(bool persistent) { m_Persistent = persistent; }

  bool IsSessionValid();
  void ClearStoredSession();
  bool HasPermission(const std::string& name) const;
  bool IsReachable();

  // The login page's address for the scope ("email" when empty).
  std::string BuildLoginUrl(const std::string& scope) const;

 private:
  uint32_t PerformRequest(const std::string& action, const std::string& method, const nlohmann::json& parameters);
  uint32_t UpdateState(uint32_t state);
  uint32_t UpdateRedirect();
  uint32_t UpdateTokenCheck();
  uint32_t UpdatePermissions();
  uint32_t UpdateProfile();
  uint32_t FinishOperation();
  uint32_t FinishLogin();
  uint32_t FailLogin();
  void LoadLoginUrl(const std::string& scope);
  void LoadGraph(const std::string& path);
  void Post(ZelPtr<FrontEndCallback>& callback, const char* sender);
  void NoteUnreachable();
  int64_t Now() const;

  std::unique_ptr<SocialPageLoader> m_Loader;
  ClockFn m_Clock;
  nlohmann::json m_SessionData = nlohmann::json::object();
  uint32_t m_PageNetwork = 0;
  uint32_t m_State = kIdle;
  bool m_Shown = false;
  bool m_GameViewHidden = false;
  std::string m_LoadedUrl;
  bool m_LoadedData = false;

  ZelPtr<FrontEndCallback> m_Success;
  ZelPtr<FrontEndCallback> m_Failure;
  struct Pending {
    std::string action, method;
    nlohmann::json parameters;
  };
  std::unique_ptr<Pending> m_Pending;
  std::string m_RedirectTarget;
  nlohmann::json m_LastResponse;
  bool m_HasLastResponse = false;
  bool m_Finished = false;
  bool m_Persistent = true;
  SocialLoginValues m_Stored;
};

// ---- The glue --------------------------------------------------------------------------------

// Once per frame (the view's frame start).
void SocialNetworkTick();
// Whether the social network's view is shown; whether a flow runs (or has just finished).
bool SocialNetworkIsViewVisible();
bool SocialNetworkIsViewActive();
void SocialNetworkShowView();
void SocialNetworkHideView();
void SocialNetworkLogin(const ZelPtr<FrontEndCallback>& success, const ZelPtr<FrontEndCallback>& failure);
void SocialNetworkLogout(const ZelPtr<FrontEndCallback>& callback);
void SocialNetworkPerformOperation(const std::string& action, const std::string& method,
                                   const nlohmann::json& parameters, const ZelPtr<FrontEndCallback>& success,
                                   const ZelPtr<FrontEndCallback>& failure);
// The last operation's session data (null when none), kept until released.
const nlohmann::json* SocialNetworkGetLastResponse();
void SocialNetworkReleaseLastResponse();
// The back action while the view is shown (logic thread, in the front end's update): the
// failure callback runs there, both callbacks are dropped, and the mouse capture and the
// state's reset are queued on the main thread.
void SocialNetworkCancel(uint32_t network);
// At termination: a session the player did not keep is cleared.
void SocialNetworkLogOutUnlessPersistent();
void SocialNetworkClearStoredSession();
bool SocialNetworkIsSessionValid();
bool SocialNetworkIsReachable();
bool SocialNetworkHasPermission(const std::string& name);

// Parameters as "key=value" pairs joined by "&", each side percent-escaped in UTF-8 with
// ! * ' ( ) ; : @ & + $ , / ? % # [ ], the double quote, the space, control characters and
// every byte above 127 escaped.
std::string SocialNetworkEscape(const std::string& text);
std::string SocialNetworkParameterPairs(const nlohmann::json& parameters);
