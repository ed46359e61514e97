// The hub of the front end. It shows the game's logo in the player's country version, a strip
// of picture buttons at the bottom left (options, shop, how to play, more games), three text
// buttons on the right (local play, online play, the team editor) and the country flag, which
// steps through the countries. It asks to create a team on the very first visit, detects
// external controllers once a run, asks the game server for the current version, keeps Online
// and Shop usable only while the game server is reachable, and keeps the front end's demo
// countdown armed while it is open. Every visit is a new screen object: what must last lives in
// the settings dictionaries and in managers.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_IconTextButton;
class Q7_Logo;
class Q7_RecyclableStaticGraphic;
class Q7_StaticGraphic;
class RequestAppVersionHelper;

class Q7_MainMenuScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_MainMenuScreen, XEntityClass)

 public:
  // The first reachability check comes on this call of UpdateServerReachability.
  static constexpr uint32_t kReachabilityInterval = 10;
  // The flag sparkle's period without and with a country chosen, in ms.
  static constexpr uint32_t kSparklePeriodNoCountry = 3000;
  static constexpr uint32_t kSparklePeriodCountry = 6000;
  // "Misc" entry 179, "Duzuz3Logo".
  static constexpr uint32_t kLogoSound = 179;
  static constexpr const char* kFirstRunKey = "NotFirstTimeEnterGame";
  static constexpr const char* kHubShownKey = "HubNotificationShown";

  Q7_MainMenuScreen();
  ~Q7_MainMenuScreen() override;

  // Pushes the main menu's entry and shows it at once.
  static void ScreenStackPush();
  // The first start of each program version deletes the suspended local match (its unplayed
  // cards refunded) and remembers under "alreadyDel<version>" that it did.
  static void DiscardSuspendedMatchOncePerVersion();

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  void SetupNavigation() override;

  // ---- What the screen is made of, in Initialize's order ----------------------------------
  void CreateLogo();
  void CreateIconisedButtons();
  void CreateTextButtons();
  void CreateFlagButton();
  // Every tenth call: Online and Shop enabled while the game server is reachable, disabled
  // while it is not; Online blinks while a new online turn waits.
  void UpdateServerReachability();
  void UpdateSparkles();

  // ---- The buttons' callbacks --------------------------------------------------------------
  void OnLocalPressed();
  void AskContinueSavedGame();
  void OnContinueAnswer(bool yes);
  void OnOnlinePressed();
  void GoOnline();
  void OnShopPressed();
  void OpenShop();
  void OnOptionsPressed();
  void OnHowToPlayPressed();
  void OnMoreGamesPressed();
  void OnFlagPressed();
  void OnCreateTeamYes();
  void MarkFirstRunDone();
  void OnNewVersionAvailable();
  // The new-version pop-up of the front-end manager.
  void ShowNewVersionPrompt();

  // The text keys the screen shows.
  static void CollectTextKeys(std::vector<std::string>& keys);
  // The More-games badge of a language (the text manager's number).
  static int32_t MoreGamesGraphicFor(uint32_t language);
  // Tests only: the next main menu detects controllers again, as at the start of a run.
  static void ResetControllerDetectionForTests() { s_ControllersDetected = false; }

  Q7_Logo* GetLogo() const { return m_Logo.Get(); }
  Q7_IconTextButton* GetLocalButton() const { return m_LocalButton.Get(); }
  Q7_IconTextButton* GetOnlineButton() const { return m_OnlineButton.Get(); }
  Q7_IconTextButton* GetKitButton() const { return m_KitButton.Get(); }
  Q7_StaticGraphic* GetShopButton() const { return m_ShopButton.Get(); }
  Q7_StaticGraphic* GetFlagButton() const { return m_FlagButton.Get(); }
  Q7_RecyclableStaticGraphic* GetFlagImage() const { return m_FlagImage.Get(); }
  Q7_StaticGraphic* GetFlagSparkle() const { return m_FlagSparkle.Get(); }
  Q7_RecyclableStaticGraphic* GetMoreGamesButton() const { return m_MoreGamesButton.Get(); }
  const XString& GetFlagTexturePath() const { return m_FlagTexturePath; }
  bool IsServerReachable() const { return m_ServerReachable; }
  bool IsVersionQueryPending() const;
  bool HasPlayedLogoSound() const { return m_LogoSoundPlayed; }
  float GetSparkleTimer() const { return m_SparkleTimer; }

 private:
  // A relative edge: base + fraction x dist(from, to), kept for the screen's life.
  void Edge(const char* name, uint32_t axis, const char* base, const char* from, const char* to, float fraction);
  void DetectControllers();
  // The first run's create-team question, once, when this menu is the current screen.
  void AskFirstRunQuestion();
  // The play menu, and the advert screen over it when one is due.
  void OpenPlayMenu();

  bool m_AdvertLocationSet = false;
  ZelPtr<Q7_StaticGraphic> m_OptionsButton;
  ZelPtr<Q7_StaticGraphic> m_ShopButton;
  ZelPtr<Q7_RecyclableStaticGraphic> m_MoreGamesButton;
  ZelPtr<Q7_StaticGraphic> m_HowToPlayButton;
  ZelPtr<Q7_Logo> m_Logo;
  ZelPtr<Q7_IconTextButton> m_LocalButton;
  ZelPtr<Q7_IconTextButton> m_OnlineButton;
  ZelPtr<Q7_IconTextButton> m_KitButton;
  float m_SparkleTimer = 0;
  ZelPtr<Q7_StaticGraphic> m_FlagButton;
  ZelPtr<Q7_RecyclableStaticGraphic> m_FlagImage;
  ZelPtr<Q7_StaticGraphic> m_FlagSparkle;
  XString m_FlagTexturePath;
  uint32_t m_ReachabilityCounter = 0;
  bool m_ServerReachable = false;
  bool m_LogoSoundPlayed = false;
  bool m_FirstRunQuestionDue = false;
  std::unique_ptr<RequestAppVersionHelper> m_VersionQuery;
  std::vector<EdgeId> m_Edges;

  static inline bool s_ControllersDetected = false;
};
