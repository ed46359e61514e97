/*
 * Serves "friends.php" from a single handler, Friends, which first establishes the asker with
 * FindOwnAccount and only then looks at "op". The two list reads return early; the four changes
 * share one path that finds the named user, applies the refusals, updates one list and answers
 * with that user's Entry. CredentialKey maps the request's credential type to a store key.
 */
#include "WebService/FriendsEndpoints.h"

#include <optional>

#include "WebService/EndpointSupport.h"

namespace WebService {

namespace {

using namespace Support;

std::string Entry(const AccountRow& user) {
  std::string entry = user.guid + "^" + ReplyName(user.name);
  // The zero byte ends the name, which ReplyName has cleared of zero bytes, so a "^" in a name
  // can't be taken for a separator.
  entry += '\0';
  entry += std::to_string(user.avatars[0]) + "^" + std::to_string(user.avatars[1]) + "^" +
           std::to_string(user.avatars[2]) + "^";
  return entry;
}

std::optional<AccountKey> CredentialKey(const std::string& type) {
  if (type == "guid") return AccountKey::kGuid;
  if (type == "email") return AccountKey::kEmail;
  if (type == "name") return AccountKey::kName;
  if (type == "phone") return AccountKey::kPhone;
  if (type == "external_id") return AccountKey::kExternalId;
  return std::nullopt;
}

EndpointReply Friends(const DecodedRequest& request, EndpointContext& context) {
  AccountRow asker;
  if (!FindOwnAccount(request, context, asker)) return Forbidden();
  const std::string& op = Param(request, "op");
  if (op == "get_all_friends" || op == "get_all_blocked") {
    std::vector<AccountRow> users;
    if (context.storage.ReadList(asker.id, op == "get_all_friends" ? ListKind::kFriends : ListKind::kBlocked,
                                 users) != StoreStatus::kOk)
      return StoreFailed();
    // An empty list gives just "0^". Entries simply follow one another; appending std::string
    // objects keeps their zero bytes.
    std::string reply = "0^";
    for (const AccountRow& user : users) reply += Entry(user);
    return Enciphered(reply);
  }
  const bool add = op == "add_friend" || op == "add_blocked";
  const bool remove = op == "remove_friend" || op == "remove_blocked";
  if (!add && !remove) return Enciphered("-1^");
  const ListKind kind = op == "add_friend" || op == "remove_friend" ? ListKind::kFriends : ListKind::kBlocked;
  const std::optional<AccountKey> key = CredentialKey(Param(request, "CredentialsType"));
  const std::string& value = Param(request, "CredentialsValue");
  // 255 bytes is the largest bound among email, name, phone and external id, so a longer value
  // can't match one of those and needs no query.
  if (!key || value.size() > kMaxEmailBytes) return Enciphered("-1^");
  AccountRow user;
  const StoreStatus found = context.storage.FindAccount(*key, value, user);
  // The asker is recognised by id after the look-up, since they may name themselves by any
  // credential type.
  if (found == StoreStatus::kNotFound || (found == StoreStatus::kOk && user.id == asker.id)) return Enciphered("-1^");
  if (found != StoreStatus::kOk) return StoreFailed();
  // The user is the list's owner here, the asker the one looked for. Only add_friend asks this:
  // removing, or blocking someone who blocks the asker, stays possible.
  if (op == "add_friend" && context.storage.IsBlocked(user.id, asker.id)) return Enciphered("-2^");
  // One call changes the list; taking the user out of the other list is left to AddToList.
  const StoreStatus changed = add ? context.storage.AddToList(asker.id, kind, user.id)
                                  : context.storage.RemoveFromList(asker.id, kind, user.id);
  if (changed != StoreStatus::kOk) return StoreFailed();
  return Enciphered("0^" + Entry(user));
}

}  // namespace

// All six operations lead to Friends, which compares "op" with these same names.
void AddFriendsEndpoints(WebServiceCore& core) {
  core.AddEndpoint({"friends.php",
                    {"get_all_friends", "get_all_blocked", "add_friend", "remove_friend", "add_blocked",
                     "remove_blocked"},
                    Friends});
}

}  // namespace WebService
