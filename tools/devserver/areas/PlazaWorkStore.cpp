/*
 * Builds a repeatable set of plaza works in memory and answers lookups on them. The first lock()
 * fills the themes and works under the mutex; the other members take no lock themselves and rely
 * on the caller holding the returned guard. Comment floors are costlier, so a work carries just a
 * planned number until floors() builds its list, and floorCount() answers from the plan or the
 * list accordingly. Works sit in one vector with an index by id, so pointers and references to
 * them last until the next work is added.
 */
#include "tools/devserver/areas/PlazaWorkStore.h"

#include <algorithm>
#include <cstdlib>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/areas/PlazaFixtureWorks.h"

namespace devserver {

namespace {

constexpr int kOlderWorkCount = 12;
// The first older work, before the reference time.
constexpr long long kFirstWorkAge = 250'000'000;

const char* const kFloorTexts[] = {"画得真好，期待下一部[喵-开心]", "这个配色太棒了！", "楼主加油，已关注",
                                   "第二页的表情好可爱", "求教程～是用什么笔刷画的？"};

// The floors of an older work: none for work 5, a long list for work 1, a
// few for the others; floor 1 of work 1 has pictures.
int olderFloorCount(int work) {
  if (work == 5) return 0;
  if (work == 1) return 23;
  // Gives three to six floors: work 4 has 3 + 0 = 3, work 3 has 3 + 3 = 6.
  return 3 + work % 4;
}

// Replies of a floor: 9 and 5 on the first two floors of work 1, else
// floor % 3; the owner's floors of the plaza's works have one or two, so
// their owners have replies to read among their messages.
int repliesOfFloor(int work, int floor) {
  if (work == 1 && floor <= 2) return floor == 1 ? 9 : 5;
  // The plain floor % 3 would leave the owner's floors without replies. Here floor 3 gets 1 + 1 %
  // 2 = 2 and floor 6 gets 1 + 2 % 2 = 1.
  if (work > kOlderWorkCount && floor % 3 == 0) return 1 + floor / 3 % 2;
  return floor % 3;
}

// Floor and reply ids: the older works keep short ids ("1001"); the plaza's
// many-floored works need room for tens of thousands of floors.
std::string floorID(int work, int floor) {
  // Work 5001, floor 3 becomes 500100003. The product is taken as long long because an int would
  // overflow from work 21475 on.
  return work <= kOlderWorkCount ? std::to_string(work * 1000 + floor)
                                 : std::to_string(static_cast<long long>(work) * 100000 + floor);
}
std::string replyID(int work, int floor, int reply) {
  // Work 1, floor 2, reply 5 is 100205; work 5001, floor 3, reply 2 is 5001000032. The long form
  // leaves one digit for the reply, which is enough as repliesOfFloor gives those works at most
  // two.
  return work <= kOlderWorkCount ? std::to_string(work * 100000 + floor * 100 + reply)
                                 : std::to_string((static_cast<long long>(work) * 100000 + floor) * 10 + reply);
}

}  // namespace

std::string PlazaWorkStore::workPicturePath(const std::string& workID, int page) {
  return "plaza/" + workID + "/" + std::to_string(page) + ".jpg";
}

std::string PlazaWorkStore::uploadedPagePath(const std::string& workID, int page, bool small) {
  return "plazawork/" + workID + "_" + std::to_string(page) + (small ? "_s.jpg" : ".jpg");
}

std::string PlazaWorkStore::commentPicturePath(const std::string& pictureID) {
  return "plazacomment/" + pictureID + ".jpg";
}

PlazaPicture PlazaWorkStore::workPicture(const std::string& workID, int page) {
  static const int sizes[][2] = {{720, 1280}, {720, 540}, {600, 600}};
  // Work 3, page 1 gives 4 % 3 = 1, so 720 x 540. The size depends on the id and page alone, so
  // repeated calls agree.
  const int number = std::atoi(workID.c_str()) + page;
  return {workPicturePath(workID, page), sizes[number % 3][0], sizes[number % 3][1]};
}

std::unique_lock<std::mutex> PlazaWorkStore::lock(const FixtureData& data) {
  // Generation runs inside the guard, so two first requests cannot both fill the store. The mutex
  // is not recursive: a thread that still holds the guard must not call lock() again.
  std::unique_lock guard(_mutex);
  if (!_generated) {
    _generated = true;
    generate(data);
  }
  return guard;
}

void PlazaWorkStore::generate(const FixtureData& data) {
  _presentTime = data.presentTime();
  // The themes must be loaded before any work is made, since themeTitle() searches them.
  _themes = PlazaFixtureWorks::themes(data);
  for (int n = 1; n <= kOlderWorkCount; ++n) {
    PlazaWork work;
    work.id = std::to_string(n);
    work.userid = n == 2 ? kOwnerOfWorkTwo : std::to_string(100 + n);
    work.author = FixtureData::nickname(work.userid);
    work.content = "第" + std::to_string(n) + "号作品：今天画了一张新图，大家看看～";
    // Works take the themes in turn, wrapping at the end. The remainder needs at least one theme
    // in the list.
    work.themeID = foundation::stringValue(_themes[static_cast<std::size_t>(n) % _themes.size()], "id");
    work.theme = themeTitle(work.themeID);
    // An hour apart and rising with the id, so among the older works 12 is the newest, 11 hours
    // after work 1.
    work.time = data.referenceTime() - kFirstWorkAge + n * 3600;
    const int pages = 1 + n % 3;
    for (int page = 1; page <= pages; ++page) work.pictures.push_back(workPicture(work.id, page));
    for (int p = 0; p < n % 4; ++p) work.praisers.push_back(std::to_string(200 + p));
    work.sharedCount = n * 3;
    // Only the number is kept here; generateFloors() makes the floors when they are asked for.
    work.plannedFloors = olderFloorCount(n) * data.dataScale();
    // Work 2 has three tags, one praised twice.
    if (n == 2) {
      const char* const names[] = {"好看", "配色", "治愈"};
      for (int t = 0; t < 3; ++t) {
        PlazaTag tag{std::to_string(900 + t), names[t], std::to_string(210 + t), {}, work.time + 60 * t};
        if (t == 1) tag.praisedBy = {"220", "221"};
        work.tags.push_back(std::move(tag));
      }
    }
    add(std::move(work));
  }
  // At a data scale of N the plaza's works make the whole list N times as long.
  const int scale = data.dataScale();
  // With K for kWorkCount and a scale of 3 this is 3K + 24; the 12 older works bring the total to
  // 3 (K + 12).
  const int plazaWorks = PlazaFixtureWorks::kWorkCount * scale + kOlderWorkCount * (scale - 1);
  for (PlazaWork& work : PlazaFixtureWorks::works(data, plazaWorks)) {
    work.theme = themeTitle(work.themeID);
    // Keeps nextWorkID() above the ids generated here, even when a large scale takes them past the
    // starting value.
    _lastWorkID = std::max(_lastWorkID, std::atoi(work.id.c_str()));
    add(std::move(work));
  }
}

void PlazaWorkStore::generateFloors(const PlazaWork& work) {
  const int n = std::atoi(work.id.c_str());
  std::vector<PlazaFloor>& list = _floors[work.id];
  // Ten minutes apart, closer for a long list, so the last floor and its
  // replies stay an hour before the servers' present.
  const long long room = _presentTime - 3600 - work.time;
  // With 6000 seconds of room, 23 floors stand 6000 / 24 = 250 seconds apart; with ample room the
  // step stays at 600. The added one also keeps the division valid for a work with no floors, and
  // the lower bound keeps the times rising.
  const long long step = std::max(1LL, std::min(600LL, room / (work.plannedFloors + 1LL)));
  for (int f = 1; f <= work.plannedFloors; ++f) {
    PlazaFloor floor;
    floor.id = floorID(n, f);
    floor.workID = work.id;
    floor.number = f;
    // Every third floor is the owner's.
    floor.userid = f % 3 == 0 ? work.userid : std::to_string(300 + f % 100);
    floor.username = f % 3 == 0 ? work.author : FixtureData::nickname(floor.userid);
    // Floor 4 is written by an editor (user type "1").
    if (f == 4) floor.userType = "1";
    floor.content = kFloorTexts[(n + f) % 5];
    floor.time = work.time + f * step;
    floor.support = f % 4;
    if (n == 1 && f == 1) {
      floor.pictures.push_back({workPicturePath("1", 1), 720, 1280});
      floor.pictures.push_back({workPicturePath("1", 2), 720, 540});
    }
    const int replies = repliesOfFloor(n, f);
    for (int r = 1; r <= replies; ++r) {
      PlazaReply reply;
      reply.id = replyID(n, f, r);
      reply.floorID = floor.id;
      reply.userid = std::to_string(400 + r);
      reply.username = FixtureData::nickname(reply.userid);
      reply.targetUserid = floor.userid;
      reply.targetUsername = floor.username;
      reply.content = "回复" + std::to_string(r) + "：同意！";
      reply.time = floor.time + r * 60;
      floor.replies.push_back(std::move(reply));
    }
    list.push_back(std::move(floor));
  }
}

// The first work of an id is the one found by it.
void PlazaWorkStore::add(PlazaWork work) {
  // The index is the size before the append, so this must come before push_back.
  _workIndex.try_emplace(work.id, _works.size());
  _works.push_back(std::move(work));
}

PlazaWork* PlazaWorkStore::work(const std::string& id) {
  const auto found = _workIndex.find(id);
  // Deleted works are found too; only works() leaves them out.
  return found == _workIndex.end() ? nullptr : &_works[found->second];
}

std::vector<PlazaWork*> PlazaWorkStore::works() {
  std::vector<PlazaWork*> all;
  for (PlazaWork& w : _works) {
    if (!w.deleted) all.push_back(&w);
  }
  // A stable sort keeps works of equal time in the order they were added, so lists do not shuffle
  // between requests.
  std::stable_sort(all.begin(), all.end(), [](const PlazaWork* a, const PlazaWork* b) { return a->time > b->time; });
  return all;
}

std::vector<PlazaWork*> PlazaWorkStore::worksOfTheme(const std::string& themeID) {
  std::vector<PlazaWork*> inTheme;
  for (PlazaWork* w : works()) {
    if (w->themeID == themeID) inTheme.push_back(w);
  }
  return inTheme;
}

std::string PlazaWorkStore::themeTitle(const std::string& themeID) const {
  for (const foundation::Value& theme : _themes) {
    if (foundation::stringValue(theme, "id") == themeID) return foundation::stringValue(theme, "title");
  }
  return "";
}

std::vector<PlazaFloor>& PlazaWorkStore::floors(const std::string& workID) {
  // The insert succeeds once per id, so floors are generated a single time and later additions to
  // the list survive. An unknown id is marked as well and gets an empty list.
  if (_floorsMade.insert(workID).second) {
    if (const PlazaWork* w = work(workID)) generateFloors(*w);
  }
  return _floors[workID];
}

long long PlazaWorkStore::floorCount(const std::string& workID) const {
  if (_floorsMade.count(workID)) {
    const auto found = _floors.find(workID);
    return found == _floors.end() ? 0 : static_cast<long long>(found->second.size());
  }
  const auto found = _workIndex.find(workID);
  return found == _workIndex.end() ? 0 : _works[found->second].plannedFloors;
}

PlazaFloor* PlazaWorkStore::floor(const std::string& id) {
  // A floor id is not traced back to its work, so every work's floors have to exist before the
  // search. The first call is therefore the expensive one.
  for (const PlazaWork& w : _works) floors(w.id);
  for (auto& [workID, list] : _floors) {
    for (PlazaFloor& f : list) {
      if (f.id == id) return &f;
    }
  }
  return nullptr;
}

PlazaFloor* PlazaWorkStore::floorOfReply(const std::string& replyID) {
  for (const PlazaWork& w : _works) floors(w.id);
  for (auto& [workID, list] : _floors) {
    for (PlazaFloor& f : list) {
      for (const PlazaReply& r : f.replies) {
        if (r.id == replyID) return &f;
      }
    }
  }
  return nullptr;
}

PlazaWork& PlazaWorkStore::publish(PlazaWork work, long long time) {
  work.time = time;
  work.theme = themeTitle(work.themeID);
  // Marks the floors as made, so a published work starts with an empty list and counts 0. It has
  // to happen before the move below, which takes the id away.
  _floorsMade.insert(work.id);
  add(std::move(work));
  return _works.back();
}

bool PlazaWorkStore::follows(const std::string& userid, const std::string& type, const std::string& id) const {
  return _follows.count({userid, type, id}) > 0;
}

void PlazaWorkStore::setFollow(const std::string& userid, const std::string& type, const std::string& id,
                               bool follow) {
  if (follow) {
    _follows.insert({userid, type, id});
  } else {
    _follows.erase({userid, type, id});
  }
}

std::map<std::string, std::string>& PlazaWorkStore::collections(const std::string& userid) {
  auto [entry, added] = _collections.try_emplace(userid);
  // Only the first request for a user adds the starting entries; someone who removes them all does
  // not get them back.
  if (added) {
    for (const char* workID : {"3", "5"}) entry->second[nextID()] = workID;
  }
  return entry->second;
}

std::optional<std::string> PlazaWorkStore::collectionOf(const std::string& userid, const std::string& workID) {
  for (const auto& [entry, work] : collections(userid)) {
    if (work == workID) return entry;
  }
  return std::nullopt;
}

}  // namespace devserver
