// Feeds any bytes as a login reply, taken as the user manager takes it. The
// user record holds the served texts and the province and city list; written
// back and read again it holds the same. A reply without a user id is
// refused and changes nothing: no user, no archive. An accepted one is
// archived, and the next start reads the same user back from the archive.
#include <cstdlib>
#include <string>
#include <system_error>

#include "FuzzReplyChecks.h"
#include "FuzzScratchFolder.h"
#include "FuzzTargets.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

// What an archive keeps of a text: a NUL becomes U+FFFD.
Value storable(const Value& value) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    for (std::size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at)) {
      text.replace(at, 1, "\xEF\xBF\xBD");
    }
    return text;
  }
  if (value.is_array() || value.is_object()) {
    Value copy = value;
    for (auto& element : copy) element = storable(element);
    return copy;
  }
  return value;
}

void checkRecord(const UserDataModel& user, const Value& data) {
  for (const std::string& key : UserDataModel::keys()) {
    if (key == "city") continue;
    const Value* served = foundation::find(data, key);
    const std::string taken = foundation::stringValue(user.valueForKey(key));
    if (served) {
      fuzz::checkServedText(taken, data, key);
    } else if (!taken.empty()) {
      std::abort();
    }
  }
  if (!user.city().is_null() && !user.city().is_array()) std::abort();

  const auto again = UserDataModel::modelWithDictionary(user.dictionaryRepresentation());
  if (again->dictionaryRepresentation() != user.dictionaryRepresentation()) std::abort();
}

}  // namespace

void fuzz::loginReply(std::string_view bytes) {
  static const bool sandboxSet = [] {
    foundation::Sandbox::setHomeDirectory(FuzzScratchFolder::path() / "loginReply");
    return true;
  }();
  (void)sandboxSet;

  const Value reply = replyObject(bytes);
  const Value& data = foundation::dictValue(reply, "data");
  const auto user = UserDataModel::modelWithDictionary(data);
  checkRecord(*user, data);

  auto& manager = UserManager::sharedManager();
  UserManager::resetForTesting();
  std::error_code error;
  std::filesystem::remove(UserManager::userArchivePath(), error);

  const bool accepted = manager.loginFinishWithReply(reply);
  if (accepted != (foundation::integerValue(Value(user->userid())) > 0)) std::abort();
  foundation::RunLoop::main().drain();
  if (!accepted) {
    if (manager.userModel() || foundation::FileManager::exists(UserManager::userArchivePath())) std::abort();
    return;
  }
  const Value kept = storable(user->dictionaryRepresentation());
  if (!manager.userModel() || manager.userModel()->dictionaryRepresentation() != user->dictionaryRepresentation()) {
    std::abort();
  }

  // The next start.
  UserManager::resetForTesting();
  if (!manager.loginUserArchiver()) std::abort();
  if (!manager.userModel() || manager.userModel()->dictionaryRepresentation() != kept) std::abort();
  UserManager::resetForTesting();
}
