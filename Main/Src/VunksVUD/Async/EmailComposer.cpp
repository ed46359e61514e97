/*
 * Gathers a message into Params and passes it to the registered controller through its presenter.
 * SendInvite builds the invitation from localised text and goes through ShowComposer like any
 * other message.
 */
#include "VunksVUD/Async/EmailComposer.h"

#include "VunksVUD/Framework/TextMan.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"

EmailComposer* EmailComposer::GetInstance() {
  static EmailComposer composer;
  return &composer;
}

void EmailComposer::SetViewController(VunksViewController* controller, Presenter presenter) {
  m_Controller = controller;
  // Without a controller the presenter is dropped too, so none outlives its target.
  m_Presenter = controller ? presenter : nullptr;
}

bool EmailComposer::ShowComposer(const char* email, const char* subject, const char* body, bool bodyIsHtml) {
  Params params;
  // Null leaves a field out; an empty string still counts as given.
  if (email) {
    params.hasEmail = true;
    params.email = email;
  }
  if (subject) {
    params.hasSubject = true;
    params.subject = subject;
  }
  if (body) {
    params.hasBody = params.hasBodyIsHtml = true;
    params.body = body;
    params.bodyIsHtml = bodyIsHtml;
  }
  if (m_Controller && m_Presenter) m_Presenter(m_Controller, params);
  return true;
}

XString EmailComposer::InviteBody() {
  return TextMan::ReplaceToken(TextMan::Localise(kInviteMessageKey).c_str(), "AppLink",
                               GetOnlineServiceConfig().storeLink.c_str());
}

bool EmailComposer::SendInvite(const char* email) {
  // Both strings are held in locals so that their c_str pointers stay valid throughout the call.
  const XString body = InviteBody();
  const XString subject = TextMan::Localise(kInviteSubjectKey);
  return ShowComposer(email, subject.c_str(), body.c_str(), true);
}
