// The one profile of every person the stand-in servers name: the readers,
// the members of the community (authors among them) and the accounts opened
// since the server started. Every reply that names a person reads the
// nickname, the picture and the level here, so a change shows everywhere at
// once and stays across logins.
//
// A person's level comes from experience: the level the fixtures give, 40 on
// the way to the next, plus what the daily tasks earned. New accounts take
// ids from kFirstAccountId, above every fixture person.
//
// A person without an uploaded picture shows one drawn from the nickname: a
// fixture person's under FixturePictures::avatarPath until a rename, then
// (and an account's from the start) under drawnAvatarPath with the number of
// the name, so a new name gets a new address and no cache keeps the old one.
// Thread-safe: every function takes the lock.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace devserver {

class FixtureData;
class TaskRewards;

struct PersonLevel {
  int level = 1;
  int experience = 0;  // in all
  int levelStart = 0;  // experience where the level begins
  int nextLevel = 0;   // experience where the next begins
};

class People {
 public:
  static constexpr int kExperiencePerLevel = 100;
  static constexpr int kFirstAccountId = 1000;
  // Where the drawn pictures of accounts and renamed people lie under the
  // image server: "<prefix><id>/<name number>.png".
  static constexpr const char* kDrawnAvatarPrefix = "avatars/drawn/";

  using ImageURL = std::function<std::string(std::string_view path)>;

  People(const FixtureData& fixtures, const TaskRewards& rewards, ImageURL imageURL);

  // A reader, a member of the community or an opened account.
  bool knows(std::string_view id) const;
  // A reader or an opened account: someone who logs in.
  bool isAccount(std::string_view id) const;

  // Empty for an unknown id.
  std::string nickname(std::string_view id) const;
  // The picture's address: the one uploaded last, else the drawn one.
  std::string head(std::string_view id) const;
  // The drawn picture's path for the person's name of that number (0 the
  // first), under the image server.
  static std::string drawnAvatarPath(std::string_view id, int nameNumber);
  // The nickname a drawn picture's path names; nullopt when the person never
  // had a name of that number there.
  std::optional<std::string> drawnAvatarName(std::string_view id, int nameNumber) const;
  // "1" male, "2" female, empty when unknown.
  std::string sex(std::string_view id) const;
  PersonLevel level(std::string_view id) const;
  // {"exp_lv_id": level} as replies name a level.
  foundation::Value levelTitle(std::string_view id) const;
  // {"cur_title": title}, the reader's title beside the name on comments
  // ("铁杆粉丝"...), empty for most and for an unknown id.
  foundation::Value title(std::string_view id) const;

  // Opens an account; an empty head is the drawn one. Returns its id.
  std::string openAccount(const std::string& nickname, const std::string& head, const std::string& sex = "");
  void rename(std::string_view id, const std::string& nickname);
  void setHead(std::string_view id, const std::string& url);
  void setSex(std::string_view id, const std::string& sex);

 private:
  struct Changes {
    // Every nickname given since the start, the latest last: an account's
    // first is the one it opened with.
    std::vector<std::string> names;
    std::optional<std::string> head;
    std::optional<std::string> sex;
    int startLevel = 1;
    bool account = false;
  };

  const Changes* changesOf(std::string_view id) const;
  // The number of the current name among a drawn picture's paths; -1 for
  // a fixture person never renamed.
  int nameNumberLocked(std::string_view id) const;
  std::string drawnHead(std::string_view id) const;

  const FixtureData& _fixtures;
  const TaskRewards& _rewards;
  const ImageURL _imageURL;
  mutable std::mutex _mutex;
  std::map<std::string, Changes, std::less<>> _changes;
  int _nextAccountId = kFirstAccountId;
};

}  // namespace devserver
