/*
 * Keeps one table that pairs a maker's name with a function opening its screen from sample data.
 * The table is built on first use, tab roots first, and names, registeredNames and make all read
 * that same table, so their order and spelling agree. Building it opens no screen: the samples are
 * read and AppScreens::shared() is asked for the page only when an entry's function runs. Values a
 * sample does not supply, such as flags, callbacks and empty titles, are fixed in the entries
 * themselves.
 */
#include "app/Routes/ScreenOpenings.h"

#include <algorithm>
#include <set>

namespace {

using foundation::Value;
using Screen = ScreenOpenings::Screen;
using Samples = ScreenOpenings::Samples;

// Looked up again on each call, so an entry holds no reference to the route table and needs no
// capture for it.
const AppScreens& screens() { return AppScreens::shared(); }

// A sample book's "id", "title" or "chapterID"; kind "comic", "verticalComic" or "novel".
std::string book(const Samples& samples, const char* kind, const char* key = "id") {
  // Two steps down: the kind picks the book's dictionary in the samples, the key picks a string in
  // it. book(s, "novel", "title") reads samples["novel"]["title"].
  return foundation::stringValue(foundation::dictValue(samples, kind), key);
}
// Gives the comment's whole dictionary, for the makers that take the comment itself; commentID is
// for those that take only its id. It is handed on as a reference, so use it within the opening's
// call and do not store it.
const Value& comment(const Samples& samples, const char* kind) { return foundation::dictValue(samples, kind); }
std::string commentID(const Samples& samples, const char* kind) {
  return foundation::stringValue(comment(samples, kind), "id");
}
// Some makers return a ShelfPicks rather than a bare screen. An opening has to return a Screen, so
// only that member is kept and the rest of the result is dropped.
Screen page(const AppScreens::ShelfPicks& picks) { return picks.screen; }

// The names are keys: registeredNames compares them with those in AppScreens::makers(), and make
// looks them up by exact match. A misspelt name still opens its page through make but is left out
// of registeredNames.
std::vector<ScreenOpenings::Opening> makeOpenings() {
  std::vector<ScreenOpenings::Opening> all;
  for (std::size_t tab = 0; tab < AppScreens::tabCount; ++tab) {
    // The tab is captured by value because the function runs long after the loop variable is gone.
    // The title in the name is read once, while the table is built.
    all.push_back({"tabRoots[" + AppScreens::tabTitle(tab) + "]",
                   [tab](const Samples&) { return screens().makeTabRoot(tab); }});
  }
  // These functions capture nothing; all that varies comes in through the samples. An entry can
  // therefore be called repeatedly, with different samples each time.
  std::vector<ScreenOpenings::Opening> made = {
      {"comicDetail", [](const Samples& s) { return screens().comicDetail(book(s, "comic")); }},
      {"verticalComicDetail", [](const Samples& s) { return screens().verticalComicDetail(book(s, "verticalComic")); }},
      {"novelDetail", [](const Samples& s) { return screens().novelDetail(book(s, "novel")); }},
      {"postDetail", [](const Samples& s) { return screens().postDetail(foundation::stringValue(s, "post")); }},
      {"comicReader",
       [](const Samples& s) {
         // The braces fill the argument by position, so the order must follow the struct's fields:
         // flag, book id, chapter id, title and a last text left empty. The "comic" sample has to
         // carry "chapterID" and "title" besides "id".
         return screens().comicReader(
             {false, book(s, "comic"), book(s, "comic", "chapterID"), book(s, "comic", "title"), ""});
       }},
      {"novelReader",
       [](const Samples& s) {
         // The novel goes over as a small dictionary made here with just "id" and "title", not as
         // the sample's own dictionary.
         return screens().novelReader(Value{{"id", book(s, "novel")}, {"title", book(s, "novel", "title")}}, nullptr);
       }},
      {"comicComments",
       [](const Samples& s) {
         // Only the book is set; the other fields keep the defaults of the struct. The openings
         // below that name their fields work the same way.
         AppScreens::ComicCommentsOpening opening;
         opening.bookID = book(s, "comic");
         return screens().comicComments(opening);
       }},
      {"authorComments",
       [](const Samples& s) {
         AppScreens::AuthorCommentsOpening opening;
         opening.bookID = book(s, "comic");
         return screens().authorComments(opening);
       }},
      {"commentReplies",
       [](const Samples& s) {
         return screens().commentReplies({book(s, "comic"), comment(s, "comicComment"), nullptr});
       }},
      {"authorCommentThread",
       [](const Samples& s) { return screens().authorCommentThread(comment(s, "comicComment"), "0"); }},
      {"verticalComments",
       [](const Samples& s) {
         AppScreens::VerticalCommentsOpening opening;
         opening.bookID = book(s, "verticalComic");
         opening.bookTitle = book(s, "verticalComic", "title");
         return screens().verticalComments(opening);
       }},
      {"verticalCommentThread",
       [](const Samples& s) {
         AppScreens::VerticalCommentThreadOpening opening;
         opening.bookID = book(s, "verticalComic");
         // The book and the comment come from two separate samples, "verticalComic" and
         // "verticalComment".
         opening.commentID = commentID(s, "verticalComment");
         return screens().verticalCommentThread(opening);
       }},
      {"chapterComments",
       [](const Samples& s) {
         return screens().chapterComments(
             {book(s, "comic"), book(s, "comic", "chapterID"), book(s, "comic", "title"), ""});
       }},
      {"novelComments",
       [](const Samples& s) {
         AppScreens::NovelCommentsOpening opening;
         opening.bookID = book(s, "novel");
         return screens().novelComments(opening);
       }},
      {"novelAuthorComments", [](const Samples& s) { return screens().novelAuthorComments(book(s, "novel"), {}, ""); }},
      {"novelAuthorReply", [](const Samples& s) { return screens().novelAuthorReply(comment(s, "novelComment"), "0"); }},
      {"novelCommentReplies",
       [](const Samples& s) { return screens().novelCommentReplies(comment(s, "novelComment"), [](bool) {}); }},
      {"messageCenter", [](const Samples&) { return screens().messageCenter(); }},
      {"messageCommentThread",
       [](const Samples& s) {
         // Both the id and the whole comment are passed, and both are read from the same
         // "comicComment" sample so that they match.
         return screens().messageCommentThread(
             {true, commentID(s, "comicComment"), comment(s, "comicComment"), nullptr});
       }},
      {"praisedComment",
       [](const Samples& s) {
         return screens().praisedComment({false, book(s, "novel"), commentID(s, "novelComment"), nullptr});
       }},
      {"plazaCommentDetail",
       [](const Samples& s) {
         // This sample has its own keys, "cid", "commentid", "works_id" and "replyUserName", so
         // the book and commentID helpers, which read "id" by default, do not fit it.
         const Value& reply = foundation::dictValue(s, "plazaComment");
         return screens().plazaCommentDetail({foundation::stringValue(reply, "cid"),
                                              foundation::stringValue(reply, "commentid"),
                                              foundation::stringValue(reply, "works_id"),
                                              foundation::stringValue(reply, "replyUserName"), false, nullptr});
       }},
      {"login", [](const Samples&) { return screens().login(); }},
      {"personalHomePage",
       [](const Samples& s) { return screens().personalHomePage(foundation::stringValue(s, "person")); }},
      {"bindPhone", [](const Samples&) { return screens().bindPhone(); }},
      {"myWorks", [](const Samples&) { return screens().myWorks(); }},
      {"recharge", [](const Samples&) { return screens().recharge(0, {}); }},
      {"coinBills", [](const Samples&) { return screens().coinBills(); }},
      {"pointBills", [](const Samples&) { return screens().pointBills(); }},
      {"taskList", [](const Samples&) { return screens().taskList(); }},
      {"autoUnlock", [](const Samples&) { return screens().autoUnlock(); }},
      {"downloadBookcase", [](const Samples&) { return screens().downloadBookcase(); }},
      {"novelDownloads",
       [](const Samples& s) {
         return screens().novelDownloads(book(s, "novel"), book(s, "novel", "title"), Value::object());
       }},
      {"comicShelfPicks", [](const Samples&) { return page(screens().comicShelfPicks()); }},
      {"novelShelfPicks", [](const Samples&) { return page(screens().novelShelfPicks()); }},
      {"comicClassGrid", [](const Samples&) { return page(screens().comicClassGrid()); }},
      {"comicRankHome", [](const Samples&) { return page(screens().comicRankHome()); }},
      {"classPage", [](const Samples&) { return screens().classPage({"热血", "1", true, false}); }},
      {"search", [](const Samples&) { return screens().search(false); }},
      {"novelRank", [](const Samples&) { return screens().novelRank({"1", "人气榜", "", "", false}); }},
      {"coinRank", [](const Samples&) { return screens().coinRank(true); }},
      {"authorComics", [](const Samples& s) { return screens().authorComics(book(s, "comic")); }},
      {"authorNovels", [](const Samples& s) { return screens().authorNovels(book(s, "novel"), "TA的作品"); }},
      {"fansContribution",
       [](const Samples& s) {
         return screens().fansContribution({false, book(s, "comic"), book(s, "comic", "title")});
       }},
      {"rewardList", [](const Samples& s) { return screens().rewardList(book(s, "comic"), "0"); }},
      {"novelRecommend", [](const Samples& s) { return screens().novelRecommend(book(s, "novel"), Value::object()); }},
      {"workDetail",
       [](const Samples& s) {
         AppScreens::WorkDetailOpening opening;
         // "work" is a plain string at the top of the samples, like "post" and "person", not a
         // dictionary with an "id".
         opening.worksID = foundation::stringValue(s, "work");
         return screens().workDetail(opening);
       }},
      {"plazaHome", [](const Samples&) { return screens().plazaHome(); }},
      {"sendFailures", [](const Samples&) { return screens().sendFailures(); }},
      {"circles", [](const Samples&) { return screens().circles(); }},
      {"imageEditor", [](const Samples&) { return screens().imageEditor(); }},
      {"materialDetail",
       [](const Samples& s) {
         return screens().materialDetail({book(s, "comic"), book(s, "comic", "title"), "", "0", nullptr});
       }},
      {"materialSearch", [](const Samples&) { return screens().materialSearch([](const auto&) {}); }},
  };
  // Appending keeps the tab roots in front, in tab order, which is the order names() reports.
  all.insert(all.end(), made.begin(), made.end());
  return all;
}

}  // namespace

// The static is set up once, on the first call, and the vector is not deleted. References to it,
// and to its entries, thus stay valid until the program ends, even for code that runs during
// shutdown.
const std::vector<ScreenOpenings::Opening>& ScreenOpenings::all() {
  static const auto* const openings = new std::vector<Opening>(makeOpenings());
  return *openings;
}

std::vector<std::string> ScreenOpenings::names() {
  std::vector<std::string> names;
  for (const Opening& opening : all()) names.push_back(opening.maker);
  return names;
}

std::vector<std::string> ScreenOpenings::registeredNames() {
  std::set<std::string> registered;
  // The registrations are read on every call, so a maker registered after the table was built is
  // still found.
  for (const auto& [name, isRegistered] : screens().makers()) {
    if (isRegistered) registered.insert(name);
  }
  std::vector<std::string> names;
  // Walking the table instead of the set keeps the order of all(); the set would give the names
  // sorted. A registered maker without an opening here does not appear.
  for (const Opening& opening : all()) {
    if (registered.count(opening.maker)) names.push_back(opening.maker);
  }
  return names;
}

Screen ScreenOpenings::make(const std::string& maker, const Samples& samples) {
  const auto& openings = all();
  // Takes the first entry with exactly this name. Registration is not checked here: the entry's
  // function is called either way, and its result is returned as it comes.
  const auto found = std::find_if(openings.begin(), openings.end(),
                                  [&](const Opening& opening) { return opening.maker == maker; });
  return found == openings.end() ? nullptr : found->make(samples);
}
