#include "tools/devserver/areas/PlazaWorkStore.h"

#include <algorithm>

namespace devserver {

namespace {

constexpr int kWorkCount = 12;
constexpr long long kFirstWorkTime = 1450000000;

const char* const kThemes[] = {"同人绘", "日常涂鸦", "四格漫画"};
const char* const kFloorTexts[] = {"画得真好，期待下一部[微笑]", "这个配色太棒了！", "楼主加油，已关注",
                                   "第二页的表情好可爱", "求教程～是用什么笔刷画的？"};

// The floors of a work: none for work 5, a long list for work 1, a few for
// the others; floor 1 of work 1 has pictures and 9 replies, floor 2 five.
int floorCountOf(int work) {
  if (work == 5) return 0;
  if (work == 1) return 23;
  return 3 + work % 4;
}

}  // namespace

PlazaWorkStore::PlazaWorkStore() { generate(); }

std::string PlazaWorkStore::userName(const std::string& userid) { return "用户" + userid; }

std::string PlazaWorkStore::workPicturePath(const std::string& workID, int page) {
  return "plaza/" + workID + "/" + std::to_string(page) + ".jpg";
}

std::string PlazaWorkStore::commentPicturePath(const std::string& pictureID) {
  return "plazacomment/" + pictureID + ".jpg";
}

PlazaPicture PlazaWorkStore::workPicture(const std::string& workID, int page) {
  static const int sizes[][2] = {{720, 1280}, {720, 540}, {600, 600}};
  const int number = std::atoi(workID.c_str()) + page;
  return {workPicturePath(workID, page), sizes[number % 3][0], sizes[number % 3][1]};
}

void PlazaWorkStore::generate() {
  for (int n = 1; n <= kWorkCount; ++n) {
    PlazaWork work;
    work.id = std::to_string(n);
    work.userid = n == 2 ? kOwnerOfWorkTwo : std::to_string(100 + n);
    work.author = n == 2 ? userName(kOwnerOfWorkTwo) : "画手" + std::to_string(n);
    work.content = "第" + std::to_string(n) + "号作品：今天画了一张新图，大家看看～";
    work.theme = kThemes[n % 3];
    work.time = kFirstWorkTime + n * 3600;
    const int pages = 1 + n % 3;
    for (int page = 1; page <= pages; ++page) work.pictures.push_back(workPicture(work.id, page));
    for (int p = 0; p < n % 4; ++p) work.praisers.push_back(std::to_string(200 + p));
    work.sharedCount = n * 3;
    _works.push_back(work);

    std::vector<PlazaFloor>& list = _floors[work.id];
    for (int f = 1; f <= floorCountOf(n); ++f) {
      PlazaFloor floor;
      floor.id = std::to_string(n * 1000 + f);
      floor.workID = work.id;
      floor.number = f;
      // Every third floor is the owner's.
      floor.userid = f % 3 == 0 ? work.userid : std::to_string(300 + f);
      floor.username = f % 3 == 0 ? work.author : userName(floor.userid);
      // Floor 4 is written by an editor (user type "1").
      if (f == 4) floor.userType = "1";
      floor.content = kFloorTexts[(n + f) % 5];
      floor.time = work.time + f * 600;
      floor.support = f % 4;
      if (n == 1 && f == 1) {
        floor.pictures.push_back({workPicturePath("1", 1), 720, 1280});
        floor.pictures.push_back({workPicturePath("1", 2), 720, 540});
      }
      const int replies = n == 1 && f == 1 ? 9 : n == 1 && f == 2 ? 5 : f % 3;
      for (int r = 1; r <= replies; ++r) {
        PlazaReply reply;
        reply.id = std::to_string(n * 100000 + f * 100 + r);
        reply.floorID = floor.id;
        reply.userid = std::to_string(400 + r);
        reply.username = userName(reply.userid);
        reply.targetUserid = floor.userid;
        reply.targetUsername = floor.username;
        reply.content = "回复" + std::to_string(r) + "：同意！";
        reply.time = floor.time + r * 60;
        floor.replies.push_back(reply);
      }
      list.push_back(floor);
    }
  }
}

PlazaWork* PlazaWorkStore::work(const std::string& id) {
  auto it = std::find_if(_works.begin(), _works.end(), [&](const PlazaWork& w) { return w.id == id; });
  return it == _works.end() ? nullptr : &*it;
}

std::vector<PlazaWork*> PlazaWorkStore::works() {
  std::vector<PlazaWork*> all;
  for (PlazaWork& w : _works) {
    if (!w.deleted) all.push_back(&w);
  }
  return all;
}

PlazaFloor* PlazaWorkStore::floor(const std::string& id) {
  for (auto& [workID, list] : _floors) {
    for (PlazaFloor& f : list) {
      if (f.id == id) return &f;
    }
  }
  return nullptr;
}

PlazaFloor* PlazaWorkStore::floorOfReply(const std::string& replyID) {
  for (auto& [workID, list] : _floors) {
    for (PlazaFloor& f : list) {
      for (const PlazaReply& r : f.replies) {
        if (r.id == replyID) return &f;
      }
    }
  }
  return nullptr;
}

std::map<std::string, std::string>& PlazaWorkStore::collections(const std::string& userid) {
  auto [entry, added] = _collections.try_emplace(userid);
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
