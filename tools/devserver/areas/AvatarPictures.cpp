// The drawn pictures of the people whose name changed since the start, and
// of the accounts opened since: "avatars/drawn/<id>/<name number>.png", the
// first character of that name on the person's own colour.
#include <cstdlib>
#include <optional>
#include <string>

#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

namespace {

// "<id>/<n>.png" -> id and n.
std::optional<std::pair<std::string, int>> drawnAvatarName(const std::string& name) {
  const auto slash = name.find('/');
  if (slash == std::string::npos || slash == 0 || !name.ends_with(".png")) return std::nullopt;
  const std::string number = name.substr(slash + 1, name.size() - slash - 1 - 4);
  if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::pair{name.substr(0, slash), std::atoi(number.c_str())};
}

DevReply drawnAvatar(const DevRequest& request, ServerContext& context) {
  const std::string prefix = People::kDrawnAvatarPrefix;
  const auto named = drawnAvatarName(request.path.substr(std::min(request.path.size(), prefix.size())));
  const std::optional<std::string> nickname =
      named ? context.people().drawnAvatarName(named->first, named->second) : std::nullopt;
  if (!nickname) return DevReply::notFound("no such avatar");
  // Kept with the name: servers sharing the pictures may give one id other names.
  const auto picture = context.pictures().picture(request.path + "#" + *nickname,
                                                  [&] { return FixturePictures::badge(named->first, *nickname); });
  if (!picture) return DevReply::notFound("no such avatar");
  return DevReply::bytes(picture->bytes, picture->contentType);
}

}  // namespace

void registerAvatarPictures(RequestRouter& router) {
  router.files(ServerRole::image, People::kDrawnAvatarPrefix, drawnAvatar).method("GET");
}

}  // namespace devserver
