/*
 * Merges the plaza works and circle posts of one person into a single list by time, and turns a
 * row of either kind into the other's shape. The plaza entries are pointers into the plaza store,
 * so a caller takes the lock first, then builds the list, and keeps the lock until its rows are
 * written. Circle posts travel inside the list as values and need no such lock. Counting takes the
 * lock by itself.
 */
#include "tools/devserver/areas/PersonWorks.h"

#include <algorithm>
#include <utility>

#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/PlazaWorkStore.h"

namespace devserver {

using foundation::Value;

PersonWorks::PersonWorks(std::shared_ptr<PlazaWorkStore> plaza, std::shared_ptr<CircleStore> circles)
    : _plaza(std::move(plaza)), _circles(std::move(circles)) {}

// The lock lasts as long as the returned object, so the caller must keep it in a variable.
std::unique_lock<std::mutex> PersonWorks::lock(const FixtureData& fixtures) const { return _plaza->lock(fixtures); }

// Filters both stores by user id, then sorts the joined list. Each entry has either its plaza
// pointer or its post set, so a reader tells the kinds apart by which one is there.
std::vector<PersonWork> PersonWorks::ofLocked(const std::string& userid) const {
  std::vector<PersonWork> works;
  for (const PlazaWork* work : _plaza->works()) {
    if (work->userid == userid) works.push_back({work, std::nullopt, work->time});
  }
  for (CirclePost& post : _circles->posts([&](const CirclePost& post) { return post.userid == userid; })) {
    // Read before the move, so nothing is taken from a post already moved from.
    const long long time = post.time;
    works.push_back({nullptr, std::move(post), time});
  }
  // The sort is stable, so on equal times plaza works stay ahead of circle posts: a plaza work at
  // 50 with posts at 70 and 50 comes out as post 70, work 50, post 50.
  std::stable_sort(works.begin(), works.end(), [](const PersonWork& a, const PersonWork& b) { return a.time > b.time; });
  return works;
}

// Builds the whole list just to measure it, so the number cannot drift from what the list shows.
// It must not be called while holding the lock, as the mutex is not recursive.
std::size_t PersonWorks::count(const std::string& userid, const FixtureData& fixtures) const {
  const auto locked = lock(fixtures);
  return ofLocked(userid).size();
}

Value PersonWorks::plazaRow(const CircleStore& circles, const CirclePost& post, const std::string& viewer,
                            const ServerContext& context) {
  // Every value as the circle lists send it, under the plaza's keys.
  const Value shown = circles.postJSON(post, viewer, context);
  // The pictures are copied so that each can also carry the id of its post.
  Value pictures = Value::array();
  for (Value picture : foundation::arrayValue(shown, "works_pic")) {
    picture["work_id"] = post.id;
    pictures.push_back(std::move(picture));
  }
  // The first picture also fills the row's own thumb and size; a post without pictures reads them
  // from an empty object.
  const Value first = pictures.empty() ? Value::object() : pictures[0];
  Value row{{"id", post.id},
            {"content", shown["content"]},
            {"title", shown["circle_name"]},
            {"thid", shown["thid"]},
            {"thumb", foundation::stringValue(first, "thumb")},
            {"src_server_id", "2015"},
            {"w", foundation::stringValue(first, "w")},
            {"h", foundation::stringValue(first, "h")},
            {"page_count", shown["page_count"]},
            {"comment_num", shown["comment_num"]},
            {"praise", shown["praise"]},
            {"share_count", shown["share_count"]},
            {"time", shown["time"]},
            {"praised", shown["is_praise"]},
            {"work_pic", pictures},
            {"userid", shown["userid"]},
            {"author", shown["author"]},
            {"head", shown["head"]}};
  return row;
}

// Reads the work in place and asks the plaza store for its comment count, hence the lock. The
// work's theme fills the circle's fields.
Value PersonWorks::circleRowLocked(const PlazaWork& work, const std::string& viewer,
                                   const ServerContext& context) const {
  Value pictures = Value::array();
  for (std::size_t index = 0; index < work.pictures.size(); ++index) {
    const PlazaPicture& picture = work.pictures[index];
    // The picture id is the work id with the position appended as text, not added: the second
    // picture of work "305" is "3052", on page "2".
    pictures.push_back({{"id", work.id + std::to_string(index + 1)},
                        {"page", std::to_string(index + 1)},
                        {"thumb", picture.path},
                        {"w", std::to_string(picture.width)},
                        {"h", std::to_string(picture.height)}});
  }
  // The praisers' list serves twice: its length is the praise count, and the viewer's presence in
  // it sets "is_praise".
  const bool praised = std::find(work.praisers.begin(), work.praisers.end(), viewer) != work.praisers.end();
  return Value{{"id", work.id},
               {"userid", work.userid},
               {"author", context.people().nickname(work.userid)},
               {"head", context.people().head(work.userid)},
               {"time", std::to_string(work.time)},
               {"content", work.content},
               {"thid", work.themeID},
               {"circle_name", work.theme},
               {"comment_num", std::to_string(_plaza->floorCount(work.id))},
               {"praise", std::to_string(work.praisers.size())},
               {"share_count", std::to_string(work.sharedCount)},
               {"page_count", std::to_string(work.pictures.size())},
               {"is_administer", CircleRole::kNone},
               {"is_notice", "0"},
               {"is_praise", praised ? "1" : "0"},
               {"works_pic_head", context.imageURL("")},
               {"works_pic", pictures},
               {"works_tag", Value::array()}};
}

}  // namespace devserver
