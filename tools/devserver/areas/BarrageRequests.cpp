// The barrage of the page pictures: "get_danmu.php?cid=<image>&endid=0"
// answers a page's comments, "write_danmu.php" adds one. Each page starts
// with a few generated comments (every ninth page has none) and keeps what
// is written for the life of the server. Settings "get_danmu.code" and
// "write_danmu.code" make the requests answer with that code instead.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/Text.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/CommenterFields.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

// The only refusal the barrage handlers raise by themselves, for empty content. Other failure
// codes come from the settings.
constexpr int kBarrageFailure = 1;

// The generated comments walk through this list from a start that depends on the page. A page gets
// at most 12 of them and there are 12 phrases, so no phrase repeats within a page. A shorter list
// would bring repeats, and a longer or reordered one changes the text of the generated pages.
const char* const kBarragePhrases[] = {
    "前方高能", "哈哈哈哈", "画风好评", "这一话太燃了", "主角好帅", "追更中", "233333", "泪目",
    "作者加油", "名场面", "好看！", "期待下一话",
};

// Comments as the server keeps them: "content" percent-encoded.
class BarrageStore {
 public:
  // A read takes the lock like a write does, because the first request for a page generates it and
  // inserts it into the map.
  Value comments(const std::string& cid, const ServerContext& context) {
    std::lock_guard<std::mutex> locked(_mutex);
    return pageLocked(cid, context);
  }
  // The page is generated before the new comment is appended, even if nobody has read it yet, so a
  // written comment stands after the generated ones and has a higher id than they do.
  Value add(const std::string& cid, const std::string& userid, const std::string& content, const std::string& rgb,
            const std::string& chapterID, ServerContext& context) {
    std::lock_guard<std::mutex> locked(_mutex);
    Value& page = pageLocked(cid, context);
    Value comment = Value::object();
    comment["id"] = std::to_string(++_lastID);
    comment["imgid"] = cid;
    comment["userid"] = userid;
    comment["nickname"] = FixtureData::nickname(userid);
    // Encoded the same way as the generated comments, so a reader decodes one form for both.
    comment["content"] = foundation::text::percentEncode(content, "-_.~");
    comment["rgb"] = rgb.empty() ? Value("16777215") : Value(rgb);
    comment["time"] = std::to_string(context.clock().writeTime());
    // Only a comment sent with a chapter carries this field; generated comments have none.
    if (!chapterID.empty()) comment["chapterid"] = chapterID;
    page.push_back(comment);
    return comment;
  }

 private:
  // The caller must hold _mutex, and must keep it while using the returned reference. Adding other
  // pages does not move this one, since map entries stay in place.
  Value& pageLocked(const std::string& cid, const ServerContext& context) {
    auto found = _pages.find(cid);
    if (found != _pages.end()) return found->second;
    return _pages.emplace(cid, seededComments(cid, context.fixtures().referenceTime())).first->second;
  }

  // Everything but the ids follows from the page's cid, so a restarted server shows the same
  // comments again. For cid "12" the seed is 49 * 31 + 50 = 1569. 1569 % 9 is 3, which gives 7
  // comments, and 1569 % 12 is 9, so the first phrase is the one at index 9. The ids come from the
  // counter shared by all pages and so depend on which page is asked for first.
  Value seededComments(const std::string& cid, std::int64_t referenceTime) {
    Value list = Value::array();
    std::uint64_t seed = 0;
    // The cast keeps bytes above 127 positive, whatever the sign of char on the platform. The
    // unsigned sum may wrap around for long ids, which does no harm to a seed.
    for (const char c : cid) seed = seed * 31 + static_cast<unsigned char>(c);
    if (seed % 9 == 0) return list;
    // A remainder of 0 has already returned the empty list, so the count runs from 5 to 12.
    const std::size_t count = 4 + seed % 9;
    const std::size_t phraseCount = sizeof(kBarragePhrases) / sizeof(kBarragePhrases[0]);
    for (std::size_t index = 0; index < count; ++index) {
      Value comment = Value::object();
      comment["id"] = std::to_string(++_lastID);
      comment["imgid"] = cid;
      comment["nickname"] = "读者" + std::to_string(1000 + index);
      comment["content"] = foundation::text::percentEncode(kBarragePhrases[(seed + index) % phraseCount], "-_.~");
      // The colour comes as a number, as decimal digits or as "#" and hexadecimal digits.
      switch (index % 3) {
        case 0:
          comment["rgb"] = 16777215;
          break;
        case 1:
          comment["rgb"] = "16761095";
          break;
        default:
          comment["rgb"] = "#4dea00";
          break;
      }
      comment["time"] = std::to_string(referenceTime);
      list.push_back(comment);
    }
    return list;
  }

  std::mutex _mutex;
  std::map<std::string, Value> _pages;
  std::uint64_t _lastID = 0;
};

// Returns 0 for "do not force". A missing setting, "0" and text that does not start with a number
// all end up there.
int forcedBarrageCode(const ServerContext& context, const std::string& name) {
  const std::string forced = context.setting(name);
  return forced.empty() ? 0 : std::atoi(forced.c_str());
}

}  // namespace

void registerBarrageRequests(RequestRouter& router) {
  // Both handlers capture this one store, so a written comment shows in the next read. It lives as
  // long as the handlers do.
  auto store = std::make_shared<BarrageStore>();
  router
      .script(ServerRole::comic, "get_danmu.php",
              [store](const DevRequest& request, ServerContext& context) {
                if (const int code = forcedBarrageCode(context, "get_danmu.code")) {
                  return DevReply::failure(code, "弹幕暂时无法获取");
                }
                Value data = Value::object();
                data["data"] = store->comments(request.param("cid"), context);
                // Done for each answer, after the store has released its lock, because the stored
                // rows keep the nickname they were made with.
                for (Value& comment : data["data"]) refreshPersonFields(comment, context);
                return DevReply::success(data);
              })
      .method("GET")
      .required({"cid", "endid"});
  router
      .script(ServerRole::comic, "write_danmu.php",
              [store](const DevRequest& request, ServerContext& context) {
                if (const int code = forcedBarrageCode(context, "write_danmu.code")) {
                  return DevReply::failure(code, "发送失败");
                }
                if (request.param("content").empty()) return DevReply::failure(kBarrageFailure, "弹幕内容为空");
                return DevReply::success(store->add(request.param("cid"), request.param("userid"),
                                                    request.param("content"), request.param("rgb"),
                                                    request.param("chapterid"), context));
              })
      .method("POST")
      .required({"userid", "cid", "bid", "content"});
}

}  // namespace devserver
