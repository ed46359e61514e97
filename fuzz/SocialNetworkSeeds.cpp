// Writes the seed inputs of SocialNetworkFuzz into the folder given on the command line: the
// project's configuration file of the game's data with a friend list, and a whole login (the
// dialog, its redirect, the token check, the permissions and the profile), with near misses.
#include <filesystem>
#include <string>

#include "SeedTree.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const std::string project = FuzzSeeds::ReadFile(std::filesystem::path(VUNKS_DATA_SOURCE) / "Project.cfg");
  const std::string z(1, '\0');
  const std::string friends =
      R"({"data":[{"name":"Zed","id":"3"},{"name":"\u00c9mile","id":"1"},{"name":"","id":"2"},{"id":"4"},7]})";
  const std::string redirect = "https://www.social.test/connect/login_success.html#access_token=TOKEN&expires_in=5183999";
  const std::string check = R"({"data":{"app_id":"1234","user_id":"42"},"access_token":"LONG","expires":5183999})";
  const std::string permissions = R"({"data":[{"email":1,"public_profile":1}]})";
  const std::string profile = R"({"id":"42","name":"Player","email":"p@example.org"})";
  const std::string login = z + friends + z + "https://www.social.test/dialog" + z + "<html></html>" + z + redirect +
                            z + "" + z + "https://game.vunks.test/check" + z + check + z +
                            "https://graph.social.test/me/permissions" + z + permissions + z +
                            "https://graph.social.test/me" + z + profile;
  bool ok = FuzzSeeds::Save(folder, "data-project", project + z + friends);
  ok = FuzzSeeds::Save(folder, "login", login) && ok;
  ok = FuzzSeeds::Save(folder, "token-with-fields",
                       z + "[]" + z + "x" + z + "" + z +
                           "https://www.social.test/connect/login_success.html?access_token=A%26b=c&b=1&expires_in=60" + z + "") && ok;
  ok = FuzzSeeds::Save(folder, "long-expiry",
                       "/SocialAppId:999999999999999999\n" + z + "{}" + z + "x" + z + "" + z + redirect + z + "" + z +
                           "x" + z +
                           R"({"data":{"app_id":999999999999999999,"user_id":1},"access_token":"L","expires":9223372036854775807})") && ok;
  return ok ? 0 : 1;
}
