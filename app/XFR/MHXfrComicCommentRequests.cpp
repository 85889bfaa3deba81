/*
 * Turns comment, praise, score, advice and notice calls into HTTP requests. The constant rows
 * describe the requests: server, path, GET or POST, and the parameter keys. Each public method
 * only lines up its arguments with the keys of its row and hands them, with the URL and the
 * callbacks, to MHXfrRequestBuilder::send. Keys and values meet by position, so a row and the
 * value list of its method have to change together; a swapped pair still compiles, because the
 * values share one type. Nothing is kept between calls, so the methods need no particular order.
 */
#include "app/XFR/MHXfrComicCommentRequests.h"

#include <utility>

#include "app/XFR/MHXfrRequestBuilder.h"

namespace {

using K = MHXfrKey;
using S = MHXfrServer;
using U = MHXfrUrlRule;
using M = MHXfrMethod;

// U::fixed goes with a method that has no requestUrl parameter, as here; rows whose method takes
// one use U::caller or U::defaultUrl. With K::arg a null value drops that key and the request
// still goes out.
const MHXfrRequestRow kGiveCommentPraise{
    "postGive_comment_praiseByUserid:commentid:type:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::comic, U::fixed, "app/?c=Comment&a=give_comment_praise", M::POST,
    {K::arg("userid"), K::arg("commentid"), K::arg("type"), K::arg("ui"), K::arg("ui_id")}};

// The empty braces hold the place of the wrapper, which has to be filled to reach the debug line
// behind it, since braced initialisation goes by position. The other rows in this group stop at
// the keys and leave both fields at their defaults.
const MHXfrRequestRow kPraisedList{
    "getPraisedAboutFictionAndComicByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    S::comic, U::caller, "app/?c=Comment&a=get_comment_praise_list", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")},
    {}, MHXfrDebugLine::urlAndParameters};

// Has the same keys, method and action name as the fiction count row below. Only the server and
// the c= part of the path separate the two requests.
const MHXfrRequestRow kPraisedCountComic{
    "getPraisedCountAboutComicByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    S::comic, U::caller, "app/?c=Comment&a=get_comment_prais_new_state", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// The one row in this group on S::novel, and the one whose path begins with a slash. Keep both in
// mind when copying it for a comic request.
const MHXfrRequestRow kPraisedCountFiction{
    "getPraisedCountAboutFictionByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    S::novel, U::caller, "/app/?c=BookComment&a=get_comment_prais_new_state", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// The key order is not the caller's order: start is the second parameter of the method but the
// last key here. The selector text above the keys follows the parameters, so it is no guide to the
// value list.
const MHXfrRequestRow kHotComment{
    "getHotCommentByUserid:start:bid:chapterid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Comment&a=get_hot_comment", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("bid"), K::arg("chapterid"), K::arg("start")}};

// K::required on each key means that one null value stops the request and runs the failure block,
// where kHotComment would leave the key out. The book goes under "bookid" here, but under "bid" in
// the hot comment rows above and below.
const MHXfrRequestRow kHotCommentNum260{
    "getHotCommentNum260ByUserid:bookid:chapterid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Comment&a=get_hot_comment_num", M::GET,
    {K::required("bookid"), K::required("userid"), K::required("chapterid"), K::required("ui"),
     K::required("ui_id")}};

// Here start comes before chapterid, the reverse of the method's parameters, and bid comes before
// userid.
const MHXfrRequestRow kHotCommentList260{
    "getHotCommentList260ByUserid:bid:chapterid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Comment&a=get_hot_comment_list260", M::GET,
    {K::required("bid"), K::required("userid"), K::required("start"), K::required("chapterid"), K::required("ui"),
     K::required("ui_id")}};

// The keys are K::arg, so a reply with a null city, for instance, is still posted, just without
// the city key.
const MHXfrRequestRow kComicWriteReply{
    "writeReplybyUserid:cid:content:city:mid:device:ui:ui_id:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::fixed, "app/?c=Comment&a=write_reply", M::POST,
    {K::arg("userid"), K::arg("cid"), K::arg("content"), K::arg("city"), K::arg("mid"), K::arg("device"),
     K::arg("ui"), K::arg("ui_id")}};

// Shares its key list, in the same order, with kMyScore; the two differ in the script they call. A
// key added to one does not reach the other.
const MHXfrRequestRow kBookScore{
    "getBookScoreByUserid:bid:device:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::fixed, "get_book_score.php", M::GET,
    {K::required("bid"), K::required("userid"), K::required("device")}};

const MHXfrRequestRow kMyScore{
    "getMyScoreByUserid:bid:device:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::fixed, "get_self_book_score.php", M::GET,
    {K::required("bid"), K::required("userid"), K::required("device")}};

// The star key comes last although stars is the method's first parameter. K::decimalText marks the
// one value that starts as an integer and not as a Value from the caller.
const MHXfrRequestRow kPostMyScore{
    "postMyScore:userid:bid:device:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::fixed, "grade_book.php", M::POST,
    {K::required("bid"), K::required("userid"), K::required("device"), K::decimalText("star")}};

// Two of the four keys bring their own value through K::fixed, so the method supplies just two. A
// further K::arg or K::required key needs an entry at the same place in the method's list; a
// further K::fixed key needs none.
const MHXfrRequestRow kBookAuthorInfo{
    "getBookAuthorInfoByBookID:userID:successBlock:failureBlock:showHUD:",
    S::comic, U::fixed, "app/?c=BookDetail&a=get_book_author", M::GET,
    {K::required("bid"), K::required("userid"), K::fixed("ui", "0"), K::fixed("ui_id", "0")}};

// Being K::arg keys, start, targetid and type may each be null; the request then goes out with
// fewer parameters and does not fail.
const MHXfrRequestRow kAdviceReplyNew{
    "getAdviceReplyNewByUserId:start:targetid:type:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::caller, "get_advice_reply_new.php", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("targetid"), K::arg("type")}};

const MHXfrRequestRow kWriteAdvice{
    "writeAdviceByUserId:content:targetid:device:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::caller, "write_advice.php", M::POST,
    {K::arg("userid"), K::arg("content"), K::arg("targetid"), K::arg("device")}};

// ui_id stands before ui, the reverse of the other rows here that have both. The method takes and
// passes them in this order too, so changing one place alone would send each value under the
// other's name.
const MHXfrRequestRow kSystemNotice{
    "getSystemNoticeByUserid:start:ui_id:ui:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::caller, "app/?c=SystemNotice&a=get_system_notice", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui_id"), K::arg("ui")}};

}  // namespace

// The callbacks arrive by value and are moved into send, so they must not be used after that call.
// The other methods here follow the same pattern.
void MHXfrComicCommentRequests::postGive_comment_praiseByUserid(const Value& userid, const Value& commentid,
                                                                const Value& type, const Value& ui,
                                                                const Value& ui_id, MHXfrSuccessBlock successBlock,
                                                                MHXfrFailureBlock failureBlock, bool showHUD) {
  // The {} fills the requestUrl slot with an empty text, which counts as nil. The row is U::fixed,
  // so there is no caller's URL to pass.
  MHXfrRequestBuilder::send(kGiveCommentPraise, {userid, commentid, type, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicCommentRequests::getPraisedAboutFictionAndComicByUserid(
    const Value& userid, const Value& start, const Value& ui, const Value& ui_id, const std::string& requestUrl,
    MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // One row serves both the comic and the novel list, because the caller's requestUrl is what
  // names the list.
  MHXfrRequestBuilder::send(kPraisedList, {userid, start, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicCommentRequests::getPraisedCountAboutComicByUserid(const Value& userid, const Value& ui,
                                                                  const Value& ui_id, const std::string& requestUrl,
                                                                  MHXfrSuccessBlock successBlock,
                                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  // Both count methods have the same parameter types, so naming the fiction row here by mistake
  // would compile and ask the novel server.
  MHXfrRequestBuilder::send(kPraisedCountComic, {userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicCommentRequests::getPraisedCountAboutFictionByUserid(const Value& userid, const Value& ui,
                                                                    const Value& ui_id, const std::string& requestUrl,
                                                                    MHXfrSuccessBlock successBlock,
                                                                    MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kPraisedCountFiction, {userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicCommentRequests::getHotCommentByUserid(const Value& userid, const Value& start, const Value& bid,
                                                      const Value& chapterid, const Value& ui, const Value& ui_id,
                                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                      MHXfrFailureBlock failureBlock, bool showHUD) {
  // Reordered to fit the row. With userid 7, start 20, bid 55, chapterid 3, ui 1 and ui_id 2 the
  // list is {7, 1, 2, 55, 3, 20}, which pairs up as userid=7, ui=1, ui_id=2, bid=55, chapterid=3,
  // start=20.
  MHXfrRequestBuilder::send(kHotComment, {userid, ui, ui_id, bid, chapterid, start}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrComicCommentRequests::getHotCommentNum260ByUserid(const Value& userid, const Value& bookid,
                                                            const Value& chapterid, const Value& ui,
                                                            const Value& ui_id, const std::string& requestUrl,
                                                            MHXfrSuccessBlock successBlock,
                                                            MHXfrFailureBlock failureBlock, bool showHUD) {
  // bookid moves ahead of userid to meet the row's first key. Null values are not tested here; the
  // row's K::required keys leave that to the builder.
  MHXfrRequestBuilder::send(kHotCommentNum260, {bookid, userid, chapterid, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrComicCommentRequests::getHotCommentList260ByUserid(const Value& userid, const Value& bid,
                                                             const Value& chapterid, const Value& start,
                                                             const Value& ui, const Value& ui_id,
                                                             const std::string& requestUrl,
                                                             MHXfrSuccessBlock successBlock,
                                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // Two pairs change places against the parameters. With chapterid 3 and start 20 the list holds
  // 20 and then 3; left in parameter order it would send start=3 and chapterid=20.
  MHXfrRequestBuilder::send(kHotCommentList260, {bid, userid, start, chapterid, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrComicCommentRequests::writeReplybyUserid(const Value& userid, const Value& cid, const Value& content,
                                                   const Value& city, const Value& mid, const Value& device,
                                                   const Value& ui, const Value& ui_id,
                                                   MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                   bool showHUD) {
  MHXfrRequestBuilder::send(kComicWriteReply, {userid, cid, content, city, mid, device, ui, ui_id}, {},
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrComicCommentRequests::getBookScoreByUserid(const Value& userid, const Value& bid, const Value& device,
                                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD) {
  // bid goes first although userid is the first parameter. In parameter order the user's id would
  // be sent as the book's.
  MHXfrRequestBuilder::send(kBookScore, {bid, userid, device}, {}, std::move(successBlock), std::move(failureBlock),
                            showHUD);
}

void MHXfrComicCommentRequests::getMyScoreByUserid(const Value& userid, const Value& bid, const Value& device,
                                                   MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                   bool showHUD) {
  // Same value order as in getBookScoreByUserid, so the row alone tells the two requests apart.
  MHXfrRequestBuilder::send(kMyScore, {bid, userid, device}, {}, std::move(successBlock), std::move(failureBlock),
                            showHUD);
}

void MHXfrComicCommentRequests::postMyScore(unsigned long stars, const Value& userid, const Value& bid,
                                            const Value& device, MHXfrSuccessBlock successBlock,
                                            MHXfrFailureBlock failureBlock, bool showHUD) {
  // The count is wrapped in a Value and moved to the end. For stars 4, userid 7, bid 55 and device
  // "d" the list is {55, 7, "d", 4}, giving bid=55, userid=7, device=d, star=4. As stars is a
  // plain number it can't be null, unlike the other three.
  MHXfrRequestBuilder::send(kPostMyScore, {bid, userid, device, Value(stars)}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicCommentRequests::getBookAuthorInfoByBookID(const Value& bookID, const Value& userID,
                                                          MHXfrSuccessBlock successBlock,
                                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // ui and ui_id are absent because the row holds them as fixed values; listing them here would
  // give more values than there are keys waiting for one.
  MHXfrRequestBuilder::send(kBookAuthorInfo, {bookID, userID}, {}, std::move(successBlock), std::move(failureBlock),
                            showHUD);
}

void MHXfrComicCommentRequests::getAdviceReplyNewByUserId(const Value& userid, const Value& start,
                                                          const Value& targetid, const Value& type,
                                                          const std::string& requestUrl,
                                                          MHXfrSuccessBlock successBlock,
                                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // requestUrl is passed on unchecked, even when empty; the row's URL rule governs how the builder
  // treats it.
  MHXfrRequestBuilder::send(kAdviceReplyNew, {userid, start, targetid, type}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicCommentRequests::writeAdviceByUserId(const Value& userid, const Value& content, const Value& targetid,
                                                    const Value& device, const std::string& requestUrl,
                                                    MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                    bool showHUD) {
  MHXfrRequestBuilder::send(kWriteAdvice, {userid, content, targetid, device}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicCommentRequests::getSystemNoticeByUserid(const Value& userid, const Value& start, const Value& ui_id,
                                                        const Value& ui, const std::string& requestUrl,
                                                        MHXfrSuccessBlock successBlock,
                                                        MHXfrFailureBlock failureBlock, bool showHUD) {
  // For ui_id 9 and ui 4 the list ends in 9, 4 and pairs up as ui_id=9, ui=4. Callers have to mind
  // the order as well, since this method takes ui_id first.
  MHXfrRequestBuilder::send(kSystemNotice, {userid, start, ui_id, ui}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}
