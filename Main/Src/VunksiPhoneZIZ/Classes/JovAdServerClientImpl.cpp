/*
 * Asks an advert server over UDP for the advert of a location and then has its image downloaded,
 * as a state machine stepped by Update. SetRequestLocation records what is wanted; an idle Update
 * that finds another location in the stored record sends a request, and the reply replaces that
 * record and moves on to the download. One state is current and one more can wait behind it, and
 * going idle promotes the waiting one. The tick counter drives the work: at 0 the current state's
 * action runs, so entering a state and resending both come down to resetting it.
 */
#include "VunksiPhoneZIZ/Classes/JovAdServerClientImpl.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/DownloadHelper.h"
#include "VunksiPhoneZIZ/Classes/DownloadResponse.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/ReachabilityMonitor.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"

namespace {

// Set for the whole process, apart from the instance, so they outlive a reset. Either function may
// be null and is tested before each call.
JovAdServerClientImpl::Hooks g_Hooks;
bool DownloaderBusy();
bool StartDownload(const std::string& url);
// Update compares the start pointer with StartDownload to tell whether the built-in helper needs
// pumping.
JovAdServerClientImpl::Downloader g_Downloader{&DownloaderBusy, &StartDownload};
std::string (*g_LanguageSource)() = nullptr;

// Numbers on the wire are little-endian and may be unaligned, so they are put together byte by
// byte: 0x34 0x12 reads as 0x1234.
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Twenty bytes: the tag at 0, the version at 8, the marker at 12 and the packet type at 16.
// onUdpSocketDidReceiveData tests the same places.
void PutHeader(uint8_t* p, int32_t type) {
  std::memcpy(p, "JOVADSE ", 8);
  Put32(p + 8, JovAdServerClientImpl::kVersion);
  Put32(p + 12, JovAdServerClientImpl::kMarker);
  Put32(p + 16, static_cast<uint32_t>(type));
}

// A text into a zero-padded field of the request; a text as long as the field fills it
// without a terminator, a longer one is cut.
void PutText(uint8_t* p, size_t size, const std::string& text) {
  // Writes no padding itself; BuildRequest has zeroed the buffer before.
  std::memcpy(p, text.data(), text.size() < size ? text.size() : size);
}

// The locale identifier as the environment names it ("fr_FR"), without encoding or modifier.
std::string LocaleIdentifier() {
  // The first variable that is set and not empty wins, LC_ALL before the others. "fr_FR.UTF-8"
  // gives "fr_FR".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string name = value;
    return name.substr(0, name.find_first_of(".@"));
  }
  return {};
}

// At a backing scale of 2, 2048 pixels make 1024 points. A scale of 0 or less leaves the pixels as
// they are.
uint16_t Points(float pixels) {
  const float scale = GetBackingScaleFactor();
  const float points = scale > 0 ? pixels / scale : pixels;
  // Written as a negation so that NaN also ends up as 0 instead of reaching the cast.
  if (!(points > 0)) return 0;
  return points >= 65535.0f ? 65535 : static_cast<uint16_t>(points);
}

// What the image receiver changes in the client.
class ReceiverClient final : public DownloadResponse::Client {
 public:
  void setAdServerState(int32_t state) override { JovAdServerClientImpl::theInstance()->setAdServerState(state); }
  void setImageFileSaved(bool saved) override { JovAdServerClientImpl::theInstance()->SetImageFileSaved(saved); }
  void ForgetAdvert() override { JovAdServerClientImpl::theInstance()->ForgetAdvert(); }
  std::string ImageFilePath() override { return g_Hooks.imageFilePath ? g_Hooks.imageFilePath() : std::string(); }
};

// The program's downloader: the shared download helper, on the configured advert host only and
// with the configured authorities, its events going to the image receiver.
bool DownloaderBusy() { return DownloadHelper::theInstance().isDownloading(); }
bool StartDownload(const std::string& url) {
  // Static because the response object is given its address and the download goes on after this
  // function returns.
  static ReceiverClient receiverClient;
  const OnlineServiceConfig& config = GetOnlineServiceConfig();
  DownloadHelper& helper = DownloadHelper::theInstance();
  // Configured at each start, so the host and authorities are those of the current configuration.
  helper.Configure(config.advertHost, config.trustedAuthorities);
  DownloadResponse::theInstance().SetClient(&receiverClient);
  return helper.StartImageDownload(url.c_str(), &DownloadResponse::theInstance());
}

}  // namespace

void JovAdServerClientImpl::SetHooks(const Hooks& hooks) { g_Hooks = hooks; }
void JovAdServerClientImpl::SetLanguageSource(std::string (*source)()) { g_LanguageSource = source; }
void JovAdServerClientImpl::SetDownloader(const Downloader& downloader) {
  // A downloader without a start function brings the built-in pair back. One without isBusy is
  // accepted and counts as not busy.
  g_Downloader = downloader.start ? downloader : Downloader{&DownloaderBusy, &StartDownload};
}

// The lock covers creation alone, not the use of the instance, which is kept until the process
// ends.
JovAdServerClientImpl* JovAdServerClientImpl::theInstance() {
  static std::mutex lock;
  static JovAdServerClientImpl* instance = nullptr;
  std::lock_guard<std::mutex> guard(lock);
  if (!instance) instance = new JovAdServerClientImpl();
  return instance;
}

JovAdServerClientImpl::JovAdServerClientImpl() { Init({}, 0); }

// Puts the client back to its first state. The old socket goes first because it is connected to
// the previous host; an empty host or a port of 0 or less takes the configured one.
void JovAdServerClientImpl::Init(const std::string& host, int32_t port) {
  disconnectAdvertSocket();
  const OnlineServiceConfig& config = GetOnlineServiceConfig();
  m_Host = host.empty() ? config.advertHost : host;
  m_Port = port > 0 ? port : config.advertPort;
  m_AdServerState = m_AdServerStateNext = eAdServerIdle;
  m_uNumServerResends = m_uTicksSinceLastServerRequest = 0;
  m_RequestLocation = m_AskedLocation = kNoLocation;
  std::memset(m_LatestAdvert, 0, sizeof m_LatestAdvert);
  // An empty record is a valid header with kNoLocation. That equals m_RequestLocation, so Update
  // asks for nothing until a location is set.
  PutHeader(m_LatestAdvert, eADPT_GET_ADVERT_ACK_SUCCESS);
  Put32(m_LatestAdvert + kLocationField, static_cast<uint32_t>(kNoLocation));
  m_AdvertFilename.clear();
  m_bImageFileSaved = false;
  // The advert host's own monitor: the web service's watches another host. With no advert host
  // there is nothing to watch and nothing is ever sent.
  m_pReachability.reset();
  if (m_Host.empty()) return;
  m_pReachability = std::make_unique<ReachabilityMonitor>(m_Host, nullptr);
  m_pReachability->Start();
}

// Tried again at each send until it succeeds. The reachability test comes before getaddrinfo,
// which can block the calling thread while it resolves the name.
void JovAdServerClientImpl::tryConnectAdvertSocket() {
  if (m_bSocketConnected) return;
  // Before its first report the host counts as unreachable.
  if (!m_pReachability || !m_pReachability->IsKnown() || !m_pReachability->IsReachable()) return;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(m_Port);
  if (getaddrinfo(m_Host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Advert server \"%s\" not found\n", m_Host.c_str());
    return;
  }
  // A socket left from a failed connect is used again. It must not block, because the receive pump
  // reads until recv has nothing more to give.
  if (m_pSocket < 0) m_pSocket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // On a datagram socket connect sends nothing: it fixes the peer, so that send needs no address
  // and datagrams from other addresses are not delivered.
  if (m_pSocket >= 0) m_bSocketConnected = connect(m_pSocket, found->ai_addr, found->ai_addrlen) == 0;
  freeaddrinfo(found);
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Advert socket %s\n", m_bSocketConnected ? "connected" : "not connected");
}

// May be called with no socket open.
void JovAdServerClientImpl::disconnectAdvertSocket() {
  if (m_pSocket >= 0) close(m_pSocket);
  m_pSocket = -1;
  m_bSocketConnected = false;
}

void JovAdServerClientImpl::sendSomeDataToAdServer(const uint8_t* bytes, size_t length) {
  // A send while not connected connects first and then sends the same datagram, so the first
  // request reaches the server at once rather than with the first resend.
  if (!m_bSocketConnected) tryConnectAdvertSocket();
  // Dropped without an error; a later resend makes another attempt.
  if (!m_bSocketConnected) return;
  if (send(m_pSocket, bytes, length, MSG_NOSIGNAL) < 0)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Advert request not sent (%s)\n", std::strerror(errno));
}

void JovAdServerClientImpl::socketReceivePump() {
  if (!m_bSocketConnected) return;
  uint8_t datagram[2048];
  // Every datagram waiting: the handling may close the socket.
  while (m_bSocketConnected) {
    // A negative result is mostly just an empty queue. A datagram longer than the buffer is cut to
    // 2048 bytes.
    const ssize_t got = recv(m_pSocket, datagram, sizeof datagram, 0);
    if (got < 0) return;
    onUdpSocketDidReceiveData(datagram, static_cast<size_t>(got));
  }
}

// A new state waits while another is current: DownloadFile asked for during GetAdvert becomes
// current at the next change to idle. A second one asked for meanwhile replaces the one waiting.
void JovAdServerClientImpl::setAdServerState(int32_t s) {
  // These two take over at once and drop whatever was waiting.
  if ((s == eAdServerClientVersionOld || s == eAdServerRequestTimedOut) && s != m_AdServerState) {
    m_AdServerState = s;
    m_AdServerStateNext = eAdServerIdle;
  }
  // Once in one of the two, nothing but the other one or Init changes the state, so a client that
  // was refused or got no answer stops asking.
  if (m_AdServerState == eAdServerClientVersionOld || m_AdServerState == eAdServerRequestTimedOut) return;
  if (s == eAdServerIdle) {
    if (m_AdServerState != eAdServerIdle) {
      m_AdServerState = eAdServerIdle;
      m_uNumServerResends = 0;
    }
    // The waiting state starts with a tick count of 0, so Update runs its action.
    if (m_AdServerStateNext != eAdServerIdle) {
      m_AdServerState = m_AdServerStateNext;
      m_AdServerStateNext = eAdServerIdle;
      m_uTicksSinceLastServerRequest = 0;
    }
    return;
  }
  // Asking again for a state that is current or waiting must not restart its ticks and resends.
  if (s == m_AdServerState || s == m_AdServerStateNext) return;
  if (m_AdServerState != eAdServerIdle) {
    m_AdServerStateNext = s;
    m_uNumServerResends = 0;
    return;
  }
  m_AdServerState = s;
  m_uTicksSinceLastServerRequest = 0;
  m_uNumServerResends = 0;
}

// False means there was no data at all; a datagram that is ignored still returns true.
bool JovAdServerClientImpl::onUdpSocketDidReceiveData(const uint8_t* data, size_t length) {
  if (!data || length == 0) return false;
  if (length < kHeaderSize) return true;
  // A datagram that does not carry the protocol's header is not a reply.
  if (std::memcmp(data, "JOVADSE ", 8) != 0 || Get32(data + 8) != kVersion || Get32(data + 12) != kMarker)
    return true;
  const int32_t type = static_cast<int32_t>(Get32(data + 16));
  switch (type) {
    case eADPT_GET_ADVERT_ACK_SUCCESS:
      // A late or repeated answer finds the client out of GetAdvert and is dropped, so it can't
      // replace the record whose image is being fetched.
      if (length < kRecordSize || m_AdServerState != eAdServerGetAdvert) break;
      // Idle first: while GetAdvert is current, DownloadFile would merely be put in the waiting
      // place.
      setAdServerState(eAdServerIdle);
      setAdServerState(eAdServerDownloadFile);
      std::memcpy(m_LatestAdvert, data, kRecordSize);
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "Advert received for location %d\n", LatestLocation());
      break;
    case eADPT_GET_ADVERT_ACK_FAIL:
    {
      // No advert for the location asked: forget it and go idle, so that the next location asks
      // again. A location a screen asked for while the request was on its way is kept, so that
      // it is requested next rather than lost to the answer about the one before.
      const int32_t wanted = m_RequestLocation;
      // Sets both the record's location and the wanted one to kNoLocation, so the idle check in
      // Update does not repeat the refused request. If 3 was asked for and 5 has been wanted
      // since, the next line puts 5 back.
      ForgetAdvert();
      if (wanted != m_AskedLocation) m_RequestLocation = wanted;
      if (m_AdServerState == eAdServerGetAdvert) setAdServerState(eAdServerIdle);
      break;
    }
    case eADPT_CLIENT_VERSION_OLD:
      ZelLogText(kZelLogUnit, kZelLogInfo, "Advert server: client version too old\n");
      setAdServerState(eAdServerClientVersionOld);
      break;
    default:
      break;
  }
  return true;
}

// Sends nothing itself; the next idle Update does. A failed download is cleared here because
// Update starts requests from idle alone.
void JovAdServerClientImpl::SetRequestLocation(int32_t location) {
  m_RequestLocation = location;
  if (m_AdServerState == eAdServerDownloadFileFailed) setAdServerState(eAdServerIdle);
}

// Counted in calls of Update, not in seconds.
uint32_t JovAdServerClientImpl::StateTimeout() const {
  return m_AdServerState == eAdServerGetAdvert ? kGetAdvertTimeout : kIdleTimeout;
}

void JovAdServerClientImpl::Update() {
  // Before the timeout test, so that an answer already waiting is taken rather than asked for
  // again.
  socketReceivePump();
  // The image download's events reach the receiver here, on the logic thread.
  if (g_Downloader.start == &StartDownload) DownloadHelper::theInstance().Update();
  // An advert already held for the wanted location is not asked for again.
  if (m_AdServerState == eAdServerIdle && m_RequestLocation != LatestLocation()) setAdServerState(eAdServerGetAdvert);
  // Relies on the numeric order of the states: those from eAdServerRequestTimedOut up are the ones
  // with ticks to count.
  if (m_AdServerState >= eAdServerRequestTimedOut) {
    if ((m_AdServerState == eAdServerRequestTimedOut || m_AdServerState == eAdServerGetAdvert) &&
        m_uTicksSinceLastServerRequest > StateTimeout()) {
      // The first request is followed by two resends, at counts 0 and 1; when the third wait runs
      // out the count is 2 and the client gives up.
      if (m_uNumServerResends > 1) {
        setAdServerState(eAdServerRequestTimedOut);
      } else {
        m_uTicksSinceLastServerRequest = 0;
        ++m_uNumServerResends;
      }
    }
    // Runs once on entering a state and once for each resend, since the count moves on right
    // after.
    if (m_uTicksSinceLastServerRequest == 0) ServerSetState();
    ++m_uTicksSinceLastServerRequest;
    return;
  }
  // Closing the socket loses nothing lasting: the next send connects again.
  if (m_RequestLocation != kNoLocation && g_Hooks.isAdvertDue && g_Hooks.isAdvertDue()) disconnectAdvertSocket();
}

void JovAdServerClientImpl::ServerSetState() {
  if (m_AdServerState == eAdServerGetAdvert) {
    uint8_t request[kRequestSize];
    BuildRequest(request);
    // Remembered so that a refusal can be told from a location set after the request went out.
    m_AskedLocation = m_RequestLocation;
    sendSomeDataToAdServer(request, sizeof request);
  } else if (m_AdServerState == eAdServerDownloadFile) {
    StartImageDownload();
  }
}

void JovAdServerClientImpl::StartImageDownload() {
  if (g_Downloader.isBusy && g_Downloader.isBusy()) return;
  const std::string url = LatestText(kImageField);
  // An advert without an image stays in the record, and the client goes idle.
  if (url.empty()) {
    setAdServerState(eAdServerIdle);
    return;
  }
  disconnectAdvertSocket();
  m_bImageFileSaved = false;
  m_AdvertFilename = g_Hooks.imageFilePath ? g_Hooks.imageFilePath() : std::string();
  // start comes last, so no download begins without a path for the image.
  if (!g_Downloader.start || m_AdvertFilename.empty() || !g_Downloader.start(url)) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "Advert image download not started\n");
    // The failed advert is forgotten first, so its location is not asked for again by itself.
    // Passing through idle makes DownloadFileFailed current instead of waiting, and it stays until
    // SetRequestLocation is called.
    ForgetAdvert();
    setAdServerState(eAdServerIdle);
    setAdServerState(eAdServerDownloadFileFailed);
  }
}

void JovAdServerClientImpl::ForgetAdvert() {
  m_AdvertFilename.clear();
  m_bImageFileSaved = false;
  // The record's other fields keep their bytes; the location alone marks it as empty.
  Put32(m_LatestAdvert + kLocationField, static_cast<uint32_t>(kNoLocation));
  m_RequestLocation = kNoLocation;
}

int32_t JovAdServerClientImpl::LatestLocation() const {
  return static_cast<int32_t>(Get32(m_LatestAdvert + kLocationField));
}

// The field holds a 16-bit offset into the string area, not the text. An offset past the area, or
// a text without a terminator inside it, gives an empty string, so a malformed record can't lead
// to a read beyond the area.
std::string JovAdServerClientImpl::RecordText(const uint8_t* record, size_t field) {
  const size_t offset = Get16(record + field);
  if (offset >= kStringAreaSize) return {};
  const auto* first = reinterpret_cast<const char*>(record + kStringArea + offset);
  // The search is held to what is left: from offset 10 it looks at kStringAreaSize - 10 bytes.
  const void* end = std::memchr(first, 0, kStringAreaSize - offset);
  if (!end) return {};
  return std::string(first, static_cast<size_t>(static_cast<const char*>(end) - first));
}

std::string JovAdServerClientImpl::LatestText(size_t field) const { return RecordText(m_LatestAdvert, field); }

// Fields lie at fixed byte offsets; the zero fill pads the texts and the gaps between fields.
void JovAdServerClientImpl::BuildRequest(uint8_t (&request)[kRequestSize]) const {
  std::memset(request, 0, sizeof request);
  PutHeader(request, eADPT_GET_ADVERT);
  PutText(request + 62, 64, GetBundleDisplayName());
  PutText(request + 126, 8, LocaleIdentifier());
  PutText(request + 134, 8, g_LanguageSource ? g_LanguageSource() : std::string());
  PutText(request + 142, 8, "ios");
  PutText(request + 150, 8, GetBundleVersion());
  Put16(request + 158, Points(GetDisplayWidth()));
  Put16(request + 160, Points(GetDisplayHeight()));
  Put32(request + 164, static_cast<uint32_t>(m_RequestLocation));
  // 1 only once the monitor has reported and found the host reachable.
  request[168] = m_pReachability && m_pReachability->IsKnown() && m_pReachability->IsReachable() ? 1 : 0;
  // Reads back the first four bytes of the tag, so PutHeader must have run before.
  Put32(request + 172, Get32(request) ^ GetOnlineServiceConfig().advertCheckWord);
}

// record must hold kRecordSize bytes. State and wanted location stay as they are, so an idle
// Update still sends a request if the two locations differ.
void JovAdServerClientImpl::SetAdvertForTests(const uint8_t* record, bool imageSaved) {
  std::memcpy(m_LatestAdvert, record, kRecordSize);
  m_bImageFileSaved = imageSaved;
  m_AdvertFilename = imageSaved && g_Hooks.imageFilePath ? g_Hooks.imageFilePath() : std::string();
}

// Hooks, language source and downloader are not reset.
void JovAdServerClientImpl::ResetForTests(const std::string& host, int32_t port) { Init(host, port); }
