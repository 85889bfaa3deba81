// One chapter of a comic as the chapter-access gate and the readers ask for
// it ("get_chapter": its pages, or the sale card "pop_data" when the user has
// not bought it), and the sale information of a book's locked chapters
// ("get_chapter_buyinfo"). A setting "get_chapter.code" makes the chapter
// request answer with that code instead.
#include <string>

#include "tools/devserver/ChapterShop.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

// Answers both an unknown chapter in getChapter() and an unknown book in chapterBuyInfo().
constexpr int kNoSuchChapter = 2;

// The sale card and the buy information both take their discount from here, so the two agree.
std::string autoUnlockDiscountText() { return "0.8"; }

// Builds the answer for a readable chapter. Each page has only its image path, and the image
// server's base URL is given once, in "cdn". Numbers go out as decimal text.
Value chapterPages(const FixtureChapter& chapter, const ServerContext& context) {
  Value pages = Value::array();
  for (int number = 1; number <= chapter.pageCount; ++number) {
    Value page = Value::object();
    // The offset of 100 keeps the suffix at three digits up to page 899: page 1 of chapter "57" is
    // "57101" and page 12 is "57112".
    page["id"] = chapter.id + std::to_string(100 + number);
    page["page"] = std::to_string(number);
    page["image"] = FixturePictures::namesWebpPages(chapter.bookId) ? FixturePictures::webpPagePath(chapter.id, number)
                                                                     : FixturePictures::pagePath(chapter.id, number);
    page["width"] = std::to_string(FixturePictures::pagePixelSize().width);
    page["height"] = std::to_string(FixturePictures::pagePixelSize().height);
    pages.push_back(page);
  }
  Value data = Value::object();
  data["cid"] = chapter.id;
  data["bid"] = chapter.bookId;
  data["name"] = chapter.name;
  // At this level "page" is the chapter's number in the book, not a count of its pages.
  data["page"] = std::to_string(chapter.number);
  data["cdn"] = context.baseURL(ServerRole::image);
  data["data"] = pages;
  return data;
}

// The forced code comes first, then the lookup of the chapter, and only then is the shop asked for
// access. A readable chapter answers with pages; otherwise the answer has "pop_data" and no page
// list.
DevReply getChapter(const DevRequest& request, ServerContext& context) {
  const std::string forced = context.setting("get_chapter.code");
  if (!forced.empty() && forced != "0") return DevReply::failure(std::stoi(forced), "章节暂时无法阅读");
  const FixtureChapter* chapter = context.fixtures().chapter(request.param("cid"));
  if (!chapter) return DevReply::failure(kNoSuchChapter, "章节不存在");

  const std::string userId = request.param("userid");
  ChapterShop& shop = context.chapterShop();
  const ChapterShop::Access access = shop.openChapter(userId, *chapter);
  if (access.readable) {
    Value data = chapterPages(*chapter, context);
    // Sent only for reduced access; the field is absent otherwise.
    if (access.reduced) data["is_reduce"] = "1";
    return DevReply::success(data);
  }
  // The clock is read once, so that "charge_end" minus "cur_tt" is exactly the waiting time.
  const std::int64_t now = context.clock().now();
  Value sale = Value::object();
  sale["cur_tt"] = std::to_string(now);
  // With now at 1000 and freeAfter at 3600 the end is 4600. A chapter that never becomes free by
  // waiting has freeAfter 0 and gets the current time, which leaves no time to count down.
  sale["charge_end"] = std::to_string(chapter->freeAfter > 0 ? now + chapter->freeAfter : now);
  sale["price"] = std::to_string(chapter->price);
  sale["coin"] = std::to_string(shop.coins(userId));
  sale["is_auto"] = shop.autoUnlock(userId, chapter->bookId) ? "1" : "0";
  sale["discount"] = autoUnlockDiscountText();
  Value data = Value::object();
  data["cid"] = chapter->id;
  data["pop_data"] = sale;
  return DevReply::success(data);
}

// Here "cid" is a book's id, while in getChapter() it is a chapter's. The answer is the sale
// card's book-wide part: coins, auto-unlock state and discount, without a price or times.
DevReply chapterBuyInfo(const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  const std::string bookId = request.param("cid");
  if (!context.fixtures().comic(bookId)) return DevReply::failure(kNoSuchChapter, "作品不存在");
  ChapterShop& shop = context.chapterShop();
  Value data = Value::object();
  data["coin"] = std::to_string(shop.coins(userId));
  data["is_auto"] = shop.autoUnlock(userId, bookId) ? "1" : "0";
  data["discount"] = autoUnlockDiscountText();
  return DevReply::success(data);
}

}  // namespace

void registerChapterRequests(RequestRouter& router) {
  // The signature is registered under a name of its own, which differs from the action's name. The
  // buy information below is registered without a signature.
  router.action(ServerRole::comic, "BookDetail", "get_chapter", getChapter)
      .method("GET")
      .signedRequest("get_chapter_240")
      .required({"userid", "cid"});
  router.action(ServerRole::comic, "BookDetail", "get_chapter_buyinfo", chapterBuyInfo)
      .method("GET")
      .required({"userid", "cid"});
}

}  // namespace devserver
