// The advert server's client: asks the advert server (UDP, the shared online configuration's
// advert host and port) for an advert for the screen location the front end announces, keeps
// the latest advert record, has its image downloaded and tells the facade when it is ready.
// Everything runs on the logic thread: the facade's Update drives it once per logic update.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ReachabilityMonitor;

class JovAdServerClientImpl {
 public:
  // States; the time-outs are in updates and count only while a state sends requests.
  enum State : int32_t {
    eAdServerIdle = 0,
    eAdServerClientVersionOld = 1,
    eAdServerRequestTimedOut = 2,
    eAdServerGetAdvert = 3,
    eAdServerDownloadFile = 4,
    eAdServerDownloadFileFailed = 5,
  };
  static constexpr uint32_t kIdleTimeout = 600, kGetAdvertTimeout = 240;

  // Packets: every one starts with the 20-byte header, numbers little-endian.
  static constexpr size_t kHeaderSize = 20, kRequestSize = 176, kRecordSize = 556;
  static constexpr size_t kStringArea = 44, kStringAreaSize = 512;
  static constexpr uint32_t kVersion = 0x110015, kMarker = 0x112233FF;
  enum PacketType : int32_t {
    eADPT_CLIENT_VERSION_OLD = 1,
    eADPT_GET_ADVERT = 2,
    eADPT_GET_ADVERT_ACK_SUCCESS = 3,
    eADPT_GET_ADVERT_ACK_FAIL = 4,
  };
  // Offsets in the advert record: the location, and the u16 offsets of the body and image URL.
  static constexpr size_t kLocationField = 20, kBodyField = 28, kImageField = 38;
  static constexpr int32_t kNoLocation = -1;

  // What the client reaches above the platform layer, installed by the game's facade: whether
  // the latest advert is due (ready and its show interval passed), and the one file a
  // downloaded image is stored as (empty: no save folder).
  struct Hooks {
    bool (*isAdvertDue)() = nullptr;
    std::string (*imageFilePath)() = nullptr;
  };
  static void SetHooks(const Hooks& hooks);
  // The first of the player's preferred languages (the shell installs its reader; without one
  // the request carries none).
  static void SetLanguageSource(std::string (*source)());
  // The image download: whether one is running, and the start of one for a URL (its receiver
  // later sets the state and the saved flag). The program's is the shared download helper with
  // the advert image receiver; an empty one puts it back.
  struct Downloader {
    bool (*isBusy)() = nullptr;
    bool (*start)(const std::string& url) = nullptr;
  };
  static void SetDownloader(const Downloader& downloader);

  // The one client, made on first use under a lock.
  static JovAdServerClientImpl* theInstance();

  void tryConnectAdvertSocket();
  void disconnectAdvertSocket();
  // Sends one datagram; when not connected it connects first and then sends the same bytes.
  void sendSomeDataToAdServer(const uint8_t* bytes, size_t length);
  // Hands every datagram waiting on the socket to the reply handling.
  void socketReceivePump();
  void setAdServerState(int32_t state);
  // The reply handling of one datagram; true when data was present.
  bool onUdpSocketDidReceiveData(const uint8_t* data, size_t length);

  // The facade's operations.
  void SetRequestLocation(int32_t location);
  void Update();
  // Drops the image and the advert: the record's location and the request location become -1.
  void ForgetAdvert();
  // The download's receiver: the image file is written (or not).
  void SetImageFileSaved(bool saved) { m_bImageFileSaved = saved; }

  int32_t GetState() const { return m_AdServerState; }
  int32_t GetQueuedState() const { return m_AdServerStateNext; }
  int32_t GetRequestLocation() const { return m_RequestLocation; }
  bool IsImageFileSaved() const { return m_bImageFileSaved; }
  bool IsSocketConnected() const { return m_bSocketConnected; }
  // The socket's descriptor (-1 when none), for a test that waits for a reply to arrive.
  int SocketForTests() const { return m_pSocket; }
  const uint8_t* LatestAdvert() const { return m_LatestAdvert; }
  int32_t LatestLocation() const;
  // A text of the latest record (one of the u16 offset fields at 28-40): empty when its offset
  // lies outside the string area or it has no zero byte inside it.
  std::string LatestText(size_t field) const;
  static std::string RecordText(const uint8_t* record, size_t field);
  // The 176-byte request for the current values.
  void BuildRequest(uint8_t (&request)[kRequestSize]) const;

  // Tests: the record as a download would leave it; the client as the program starts it (no
  // socket, idle, no location, no advert), pointed at host:port (empty host: the configuration's).
  void SetAdvertForTests(const uint8_t* record, bool imageSaved);
  void ResetForTests(const std::string& host = {}, int32_t port = 0);

 private:
  JovAdServerClientImpl();
  void Init(const std::string& host, int32_t port);
  void ServerSetState();
  void StartImageDownload();
  uint32_t StateTimeout() const;

  int m_pSocket = -1;
  bool m_bSocketConnected = false;
  std::string m_Host;
  int32_t m_Port = 0;
  std::unique_ptr<ReachabilityMonitor> m_pReachability;
  int32_t m_AdServerState = eAdServerIdle;
  int32_t m_AdServerStateNext = eAdServerIdle;
  uint32_t m_uNumServerResends = 0;
  uint32_t m_uTicksSinceLastServerRequest = 0;
  int32_t m_RequestLocation = kNoLocation;
  // The location the latest request asked for, which a "no advert" reply answers.
  int32_t m_AskedLocation = kNoLocation;
  uint8_t m_LatestAdvert[kRecordSize] = {};
  std::string m_AdvertFilename;
  bool m_bImageFileSaved = false;
};
