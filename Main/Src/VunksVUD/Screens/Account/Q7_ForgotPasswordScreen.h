// The forgotten-password screen of the online account, in two steps on one screen. In the
// e-mail step the player types the account's address and Next asks the web service for a
// confirmation code ("ConfCode"); the service answers every well-formed address alike, so the
// screen then moves to the code step whether or not the address has an account. In the code
// step the player types the code the service mailed and Next asks for the reset ("ResetPwd");
// an accepted code returns to the screen below with no message. Resend asks for a new code at
// most once in ten seconds of the task-tree clock. While a request runs the connecting panel
// shows and the back key does nothing; every failure is a one-button pop-up after which the
// current step shows again, and Next follows the current entry's text after every completion.
//
// The address and the code are the player's own: the screen logs neither, and both entries
// (with the platform keyboard's buffer, when it holds one of them) are emptied as it goes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_MultiLineText;
class Q7_TextEntry;

class Q7_ForgotPasswordScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(Q7_ForgotPasswordScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_ForgotPasswordScreen";
  // The steps.
  static constexpr int32_t kStateEmail = 0, kStateCode = 1;
  // The web service's answer that accepts a request.
  static constexpr int32_t kAccepted = 0;
  // Resend's guard, in ms of the task-tree clock.
  static constexpr uint32_t kResendGuardMs = 10000;
  // The shortest texts of the two entries and their longest.
  static constexpr int32_t kEmailMinLength = 3, kCodeMinLength = 13, kMaxLength = 256;
  // The entries' options: no "%" or "\", and the keyboard hints of an e-mail address.
  static constexpr uint32_t kEmailOptions = 0x70, kCodeOptions = 0x20;
  static constexpr int32_t kCrossGraphic = 134;  // kGraphicID_Q7_Cross

  // Window names.
  static constexpr const char* kBackingBoxName = "Backing Box";
  static constexpr const char* kCloseName = "Close Button";
  static constexpr const char* kLogoName = "Logo";
  static constexpr const char* kTitleName = "Title";
  static constexpr const char* kEmailTitleName = "Email title";
  static constexpr const char* kEmailEntryName = "Email Entry";
  static constexpr const char* kCodeTitleName = "Confirmation title";
  static constexpr const char* kCodeEntryName = "Confirmation Entry";
  static constexpr const char* kResendName = "Resend button";
  static constexpr const char* kBackName = "Back button";
  static constexpr const char* kNextName = "Next button";
  static constexpr const char* kPanelName = "Connecting Panel";
  static constexpr const char* kPanelTextName = "Connevting title";

  // Texts.
  static constexpr const char* kEnterEmailKey = "FEText.ForgotPwd.EnterEmail";
  static constexpr const char* kEnterCodeKey = "FEText.ForgotPwd.EnterConf";
  static constexpr const char* kCodeTitleKey = "FEText.ForgotPwd.ConfCode";
  static constexpr const char* kResendKey = "FEText.ForgotPwd.ResendConf";
  static constexpr const char* kNoEmailKey = "FEText.ForgotPwd.NoEmail";
  static constexpr const char* kWrongCodeKey = "FEText.ForgotPwd.WrongCode";
  static constexpr const char* kEmailRefusedKey = "FEText.ForgotPwd.EmailNotFound";
  static constexpr const char* kEmailTitleKey = "FEText.Login.Email";
  static constexpr const char* kEmailPromptKey = "FEText.Login.EmailEntry";
  static constexpr const char* kBackKey = "FEText.Account.Back";
  static constexpr const char* kNextKey = "FEText.Account.Next";
  static constexpr const char* kConnectionLostKey = "FEText.ConnectionLost.Message";
  static constexpr const char* kContactingKey = "FEText.ContactingServer";
  static constexpr const char* kOkKey = "FEText.Ok";
  // The token of the code step's title that the typed address replaces.
  static constexpr const char* kEmailToken = "email";

  Q7_ForgotPasswordScreen();
  ~Q7_ForgotPasswordScreen() override;

  // Pushes the entry "Q7_ForgotPasswordScreen" and shows it at once; nothing without a front end.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  // Whether text is an address the e-mail step sends: exactly one "@", with something before
  // it and something after it.
  static bool IsWellFormedEmail(const char* text);

  // The base's, the layout, then the navigation.
  void Initialize() override;
  // The base's, then Resend disabled while the clock is below the resend time; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The screen's web callbacks dropped first, its back handlers taken off the back stack, both
  // entries emptied, then the base's.
  void CleanUp() override;
  void SetupNavigation() override;

  // The current step shown (the connecting panel hidden), then Next set from the current
  // entry's text. Also what every pop-up's button runs.
  void RefreshForState();
  // Shows or hides the connecting panel (nothing without one) with the back key ignored while
  // it shows.
  void ShowConnecting(bool show);

  // ---- Handlers (each run from the front end's callback queue) -----------------------------
  void OnClose();
  void OnEmailEdited();
  void OnCodeEdited();
  void OnResend();
  void OnBackButton();
  void OnNext();
  void OnBackKey();
  void IgnoreBackKey() {}
  // The completions of the last request started (its id is the stored request id).
  void OnConfCodeReply();
  void OnResetPwdReply();

  // ---- Read-outs ---------------------------------------------------------------------------
  int32_t GetState() const { return m_State; }
  int32_t GetRequestId() const { return m_RequestId; }
  uint32_t GetResendTime() const { return m_ResendTime; }
  int32_t GetBackKeyHandlerId() const { return m_BackHandler; }
  int32_t GetConnectingBackHandlerId() const { return m_ConnectingBackHandler; }
  int32_t GetConnectingPanelIndex() const { return m_ConnectingPanel; }
  BaseWindow* GetNextButton() const { return m_NextButton.Get(); }
  BaseWindow* GetResendButton() const { return m_ResendButton.Get(); }
  Q7_MultiLineText* GetTitle() const;
  Q7_TextEntry* GetEmailEntry() const;
  Q7_TextEntry* GetCodeEntry() const;

 protected:
  // The edges and controls in order, the connecting panel, then the back key's handler.
  void BuildLayout();
  // The panel's edges, the panel in a free slot (none when every slot is taken) and its text.
  void CreateConnectingPanel();

 private:
  // A relative edge, kept while the screen lives.
  void Edge(const char* name, const char* base, const char* from, const char* to, float fraction, uint32_t axis,
            float multiplier = 1.0f);
  // A length edge, kept likewise.
  void Length(const char* name, const char* from, const char* to, float fraction);
  // The completion callback of a request: it carries its request id, set once the request has
  // started, and runs handler only for the last request started.
  ZelPtr<FrontEndCallback> MakeCompletion(void (Q7_ForgotPasswordScreen::*onEnd)(int32_t));
  void OnConfCodeEnded(int32_t requestId);
  void OnResetPwdEnded(int32_t requestId);
  // Stores the id of a request just asked for, gives it to its completion and shows the
  // connecting panel; without a free request slot nothing was started: the connection-lost
  // pop-up at once, no panel. Whether it started.
  bool Started(int32_t requestId, const ZelPtr<FrontEndCallback>& completion);
  // The current step's check on its entry's text: Next enabled when it passes.
  void UpdateNext();
  void SetNextEnabled(bool enabled);
  void PopUp(const char* messageKey);
  void StepBack();
  // Leaves for the screen below, the screen's back handlers taken off first.
  void Leave();
  void RemoveBackHandlers();
  static uint32_t Clock();

  // The fields of the screen, in order.
  int32_t m_State = kStateEmail;
  int32_t m_RequestId = -1;
  uint32_t m_ResendTime = 0;
  int32_t m_BackHandler = -1;
  int32_t m_ConnectingBackHandler = -1;
  ZelPtr<BaseWindow> m_BackingBox;
  ZelPtr<BaseWindow> m_CloseButton;
  ZelPtr<BaseWindow> m_Logo;
  ZelPtr<BaseWindow> m_BackControl;
  ZelPtr<BaseWindow> m_NextButton;
  ZelPtr<BaseWindow> m_Title;
  int32_t m_ConnectingPanel = 99999;
  ZelPtr<BaseWindow> m_EmailTitle;
  ZelPtr<BaseWindow> m_EmailEntry;
  ZelPtr<BaseWindow> m_CodeTitle;
  ZelPtr<BaseWindow> m_CodeEntry;
  ZelPtr<BaseWindow> m_ResendButton;
  // Beside them: the layout's edges, held while the screen lives.
  std::vector<EdgeId> m_Edges;
};
