/*
 * Answers questions about a person by laying the changes recorded since the start over the
 * fixtures. Names, pictures and sex are looked up in the changes first and fall back to the
 * fixtures or a drawn picture, while a level starts from the fixtures and adds earned experience.
 * The mutex guards the changes and the account counter and is not recursive, so methods release it
 * before calling another that locks.
 */
#include "tools/devserver/People.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/TaskRewards.h"

namespace devserver {

namespace {

// The level pictures run from 1 to 20.
constexpr int kHighestLevel = 20;
// How far a fixture person has come towards the next level.
constexpr int kStartProgress = 40;

}  // namespace

// Fixtures and rewards are held by reference and must outlive this object.
People::People(const FixtureData& fixtures, const TaskRewards& rewards, ImageURL imageURL)
    : _fixtures(fixtures), _rewards(rewards), _imageURL(std::move(imageURL)) {}

// The caller must hold the lock, and keep it while using the pointer, which leads straight into
// the map.
const People::Changes* People::changesOf(std::string_view id) const {
  const auto found = _changes.find(id);
  return found == _changes.end() ? nullptr : &found->second;
}

bool People::knows(std::string_view id) const {
  if (_fixtures.person(id)) return true;
  std::lock_guard lock(_mutex);
  const Changes* changes = changesOf(id);
  // An entry alone is not enough: rename() or a setter creates one for whatever id it is given,
  // and only openAccount() sets the account flag.
  return changes && changes->account;
}

bool People::isAccount(std::string_view id) const {
  if (_fixtures.user(id)) return true;
  std::lock_guard lock(_mutex);
  const Changes* changes = changesOf(id);
  return changes && changes->account;
}

std::string People::nickname(std::string_view id) const {
  {
    std::lock_guard lock(_mutex);
    const Changes* changes = changesOf(id);
    if (changes && !changes->names.empty()) return changes->names.back();
  }
  const auto person = _fixtures.person(id);
  return person ? person->nickname : std::string();
}

int People::nameNumberLocked(std::string_view id) const {
  const Changes* changes = changesOf(id);
  // An entry without names, as setHead() can leave for a fixture person, also gives -1. The size
  // is cast before the subtraction so that it goes below zero instead of wrapping.
  return changes ? static_cast<int>(changes->names.size()) - 1 : -1;
}

std::string People::drawnAvatarPath(std::string_view id, int nameNumber) {
  return std::string(kDrawnAvatarPrefix) + std::string(id) + "/" + std::to_string(nameNumber) + ".png";
}

std::optional<std::string> People::drawnAvatarName(std::string_view id, int nameNumber) const {
  std::lock_guard lock(_mutex);
  const Changes* changes = changesOf(id);
  // Names are only ever appended, so the numbers of earlier names stay valid and an old picture
  // address still finds the name it was drawn from.
  if (!changes || nameNumber < 0 || nameNumber >= static_cast<int>(changes->names.size())) return std::nullopt;
  return changes->names[static_cast<std::size_t>(nameNumber)];
}

std::string People::drawnHead(std::string_view id) const {
  int nameNumber = -1;
  {
    std::lock_guard lock(_mutex);
    nameNumber = nameNumberLocked(id);
  }
  if (nameNumber < 0) return _imageURL(FixturePictures::avatarPath(id));
  return _imageURL(drawnAvatarPath(id, nameNumber));
}

std::string People::head(std::string_view id) const {
  {
    std::lock_guard lock(_mutex);
    const Changes* changes = changesOf(id);
    // A stored but empty address counts as no upload, so setting an empty head brings the drawn
    // picture back.
    if (changes && changes->head && !changes->head->empty()) return *changes->head;
  }
  return drawnHead(id);
}

std::string People::sex(std::string_view id) const {
  {
    std::lock_guard lock(_mutex);
    const Changes* changes = changesOf(id);
    // Unlike head(), an empty value that was set is returned as it is and hides the fixture's.
    if (changes && changes->sex) return *changes->sex;
  }
  const auto person = _fixtures.person(id);
  return person ? person->sex : std::string();
}

PersonLevel People::level(std::string_view id) const {
  int startLevel = 1;
  if (const auto person = _fixtures.person(id)) {
    startLevel = person->level;
  } else {
    std::lock_guard lock(_mutex);
    if (const Changes* changes = changesOf(id)) startLevel = changes->startLevel;
  }
  PersonLevel shown;
  // A fixture person of level 3 with nothing earned has 3 * 100 + 40 = 340, which is level 3
  // between 300 and 400. Earning 60 makes it 400 and level 4.
  shown.experience = startLevel * kExperiencePerLevel + kStartProgress + _rewards.experience(std::string(id));
  // Only the level is capped; experience keeps growing after level 20.
  shown.level = std::clamp(shown.experience / kExperiencePerLevel, 1, kHighestLevel);
  shown.levelStart = shown.level * kExperiencePerLevel;
  shown.nextLevel = (shown.level + 1) * kExperiencePerLevel;
  return shown;
}

foundation::Value People::levelTitle(std::string_view id) const {
  return foundation::Value{{"exp_lv_id", std::to_string(level(id).level)}};
}

foundation::Value People::title(std::string_view id) const {
  static const char* const kTitles[] = {"铁杆粉丝", "", "资深书友", "", "", "漫画达人"};
  std::string title;
  if (knows(id)) {
    const std::size_t number = static_cast<std::size_t>(std::atol(std::string(id).c_str()));
    // The title depends on the id alone: 1002 % 6 is 0 and gives the first title, 1000 % 6 is 4
    // and gives an empty one.
    title = kTitles[number % std::size(kTitles)];
  }
  return foundation::Value{{"cur_title", title}};
}

std::string People::openAccount(const std::string& nickname, const std::string& head, const std::string& sex) {
  std::lock_guard lock(_mutex);
  const std::string id = std::to_string(_nextAccountId++);
  Changes& opened = _changes[id];
  opened.account = true;
  opened.names.push_back(nickname);
  // An empty head stays unset, so head() goes on to the picture drawn for name number 0.
  if (!head.empty()) opened.head = head;
  if (!sex.empty()) opened.sex = sex;
  return id;
}

void People::rename(std::string_view id, const std::string& nickname) {
  std::lock_guard lock(_mutex);
  std::vector<std::string>& names = _changes[std::string(id)].names;
  // Repeating the current name adds nothing, so the drawn picture keeps its address. Going from A
  // to B and back to A does add an entry, and the picture gets number 2.
  if (names.empty() || names.back() != nickname) names.push_back(nickname);
}

void People::setHead(std::string_view id, const std::string& url) {
  std::lock_guard lock(_mutex);
  // The first change to a fixture person creates the entry here, with no names, so the nickname
  // still comes from the fixtures.
  _changes[std::string(id)].head = url;
}

void People::setSex(std::string_view id, const std::string& sex) {
  std::lock_guard lock(_mutex);
  _changes[std::string(id)].sex = sex;
}

}  // namespace devserver
