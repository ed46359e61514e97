// The web service's friends: "friends.php" keeps the asker's friends and blocked lists, which
// never share a user. Every request acts on the asker's own account: its "guid" and, last, the
// "token" of a live sign-in of it, else the answer is 403 with an empty body. Replies are
// enciphered; an entry is "GUID^name" NUL "a1^a2^a3^" (the user's GUID, user name and avatars).
//
//   "get_all_friends", "get_all_blocked": "0^" and the list's entries in the order they were
//     added.
//   "add_friend", "remove_friend", "add_blocked", "remove_blocked": the user whom
//     "CredentialsType" ("guid", "email", "name", "phone" or "external_id") and
//     "CredentialsValue" name; "0^" and the user's entry. Adding to one list takes the user
//     out of the other. "-1^" for an unknown user (also for another type, or the asker
//     themselves), "-2^" for add_friend of a user whose blocked list holds the asker.
#pragma once

namespace WebService {

class WebServiceCore;

void AddFriendsEndpoints(WebServiceCore& core);

}  // namespace WebService
