// The holder of the window controller's mail composer: the invitation screens hand it the
// recipient, subject and body of an invitation, and the platform shell, which installs the
// composer at start-up, opens the mail client with them on the main thread. Without one
// installed nothing is sent.
#pragma once
#include <string>

class InviteMailComposer {
 public:
  struct Mail {
    std::string email;
    std::string subject;
    std::string body;
    bool bodyIsHtml = false;  // ignored: the mail client takes plain text
  };
  // Queues the mail on the main thread without waiting.
  using Composer = void (*)(const Mail& mail);

  static InviteMailComposer* GetInstance() {
    static InviteMailComposer instance;
    return &instance;
  }

  void SetComposer(Composer composer) { m_Composer = composer; }
  bool HasComposer() const { return m_Composer != nullptr; }
  // The controller's showEmailComposerWithParams: with the mail; false without a composer.
  bool ShowEmailComposer(const Mail& mail) const {
    if (!m_Composer) return false;
    m_Composer(mail);
    return true;
  }

 private:
  InviteMailComposer() = default;
  Composer m_Composer = nullptr;
};
