// Opens the player's mail program with a prepared message, and composes the game's standard
// invitation. The window controller registers itself when its window has loaded, with what
// hands the message to it on the main thread; until then nothing is opened.
#pragma once
#include <string>

#include "XBase/XString.h"

class VunksViewController;

class EmailComposer {
 public:
  static constexpr const char* kInviteMessageKey = "FEText.EmailInviteMessage";
  static constexpr const char* kInviteSubjectKey = "FEText.EmailInviteSubject";

  // What the controller is asked to show: the "Email", "Subject" and "Body" given, and
  // "BodyIsHTML", which comes only with a body.
  struct Params {
    bool hasEmail = false, hasSubject = false, hasBody = false, hasBodyIsHtml = false;
    std::string email, subject, body;
    bool bodyIsHtml = false;
  };
  // Queues the controller's composer with the message on the main thread, without waiting.
  using Presenter = void (*)(VunksViewController* controller, const Params& params);

  // Made on first use, with no controller.
  static EmailComposer* GetInstance();

  // The controller and its presenter (null: none, nothing is opened).
  void SetViewController(VunksViewController* controller, Presenter presenter);
  VunksViewController* GetViewController() const { return m_Controller; }
  // True unless a test has said otherwise (SetCanSendEmail): this platform can always hand a
  // message to the player's mail program.
  bool CanSendEmail() const { return m_CanSend; }
  void SetCanSendEmail(bool can) { m_CanSend = can; }
  // Hands the message to the controller; true also when none is registered (nothing opens).
  bool ShowComposer(const char* email, const char* subject, const char* body, bool bodyIsHtml);
  // The invitation (its body the text of the message key with %AppLink% replaced by the
  // configured store link) to email, or to no recipient for null.
  bool SendInvite(const char* email);
  // The invitation's body.
  static XString InviteBody();

 private:
  EmailComposer() = default;
  VunksViewController* m_Controller = nullptr;  // not owned
  Presenter m_Presenter = nullptr;
  bool m_CanSend = true;
};
