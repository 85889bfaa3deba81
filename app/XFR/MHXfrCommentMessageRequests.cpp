/*
 * Sends the requests for comments, replies, reports, praise and notice states, both for books and
 * for the plaza. A constant row describes each request by its server, URL rule, path, HTTP method
 * and ordered parameter keys. Each public method picks one row and hands it to
 * MHXfrRequestBuilder::send with the values, the two blocks and the HUD flag. The methods return
 * nothing and check nothing, so results come back through the blocks. The two halves are joined by
 * position alone: the values must follow the order of the row's keys, which often differs from the
 * order of the method's parameters.
 */
#include "app/XFR/MHXfrCommentMessageRequests.h"

#include <utility>

#include "app/XFR/MHXfrRequestBuilder.h"

namespace {

using K = MHXfrKey;

// The opening string follows the method's signature, so it is no guide to the order of the values;
// the key list is. Here chapterid comes last, although the signature has it before ui.
// filledUserId takes the first value like a plain argument does, as eight keys face eight values.
// The empty braces hold the place of one member so that the debug-line setting lands in the next;
// without them it would shift.
const MHXfrRequestRow kGetCommentByUserid{
    "getCommentByUserid:bid:start:type:commentid:chapterid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Comment&a=get_comment_list270", MHXfrMethod::GET,
    {K::filledUserId(), K::arg("bid"), K::arg("start"), K::arg("type"), K::arg("commentid"), K::arg("ui"),
     K::arg("ui_id"), K::arg("chapterid")},
    {}, MHXfrDebugLine::urlWhenDefault};

// The path is the same as in kGetCommentByUserid, but commentid is no key here. That leaves seven
// keys, so a value list copied from the other request would put the comment id under ui and push
// the rest along by one.
const MHXfrRequestRow kGetChapterCommentByUserid{
    "getChapterCommentByUserid:bid:start:type:chapterid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Comment&a=get_comment_list270", MHXfrMethod::GET,
    {K::filledUserId(), K::arg("bid"), K::arg("start"), K::arg("type"), K::arg("ui"), K::arg("ui_id"),
     K::arg("chapterid")},
    {}, MHXfrDebugLine::urlWhenDefault};

// This row alone goes to the novel server, and its path alone starts with a slash. Its keys match
// kGetCommentByUserid in number and order, so the server, the path and the opening string are what
// tell the two apart.
const MHXfrRequestRow kGetCommentComicByUserid{
    "getCommentComicByUserid:bid:start:type:commentid:chapterid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::novel, MHXfrUrlRule::defaultUrl, "/app/?c=BookComment&a=get_comment", MHXfrMethod::GET,
    {K::filledUserId(), K::arg("bid"), K::arg("start"), K::arg("type"), K::arg("commentid"), K::arg("ui"),
     K::arg("ui_id"), K::arg("chapterid")},
    {}, MHXfrDebugLine::urlWhenDefault};

// The two trailing members are left out from this row on and take their defaults, so
// urlWhenDefault applies to the three rows above only.
const MHXfrRequestRow kGetCommentReplyByUserid{
    "getCommentReplyByUserid:Id:start:type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Comment&a=get_comment_reply", MHXfrMethod::GET,
    {K::filledUserId(), K::arg("id"), K::arg("start"), K::arg("type"), K::arg("ui"), K::arg("ui_id")}};

// POST is used by the rows that write, delete, report or praise, and GET by those that read. From
// here on a user id is a plain argument instead of filledUserId, so keep that difference when a
// row is copied.
const MHXfrRequestRow kWriteCommentByUserid{
    "writeCommentByUserid:bookid:chapterid:content:city:device:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Comment&a=write_comment", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("chapterid"), K::arg("content"), K::arg("city"), K::arg("device"),
     K::arg("ui"), K::arg("ui_id")}};

// mid stands before city, while the signature and kPlazaWriteReplyByUserid have city first.
// Reordering the keys here means reordering the values in writeReplyByUserid in the same change.
const MHXfrRequestRow kWriteReplyByUserid{
    "writeReplyByUserid:cid:content:city:mid:device:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Comment&a=write_reply", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("cid"), K::arg("content"), K::arg("mid"), K::arg("city"), K::arg("device"),
     K::arg("ui"), K::arg("ui_id")}};

// No book or chapter is among the keys, so commentid alone has to tell which comment is meant.
const MHXfrRequestRow kDelCommentByUserid{
    "delCommentByUserid:commentid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Comment&a=del_comment", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("commentid"), K::arg("ui"), K::arg("ui_id")}};

// This is the last row with the defaultUrl rule. The rows below use the caller rule, except
// kGetTMCommentSimpleByUserID, whose rule is fixed.
const MHXfrRequestRow kReportCommentByUserid{
    "reportCommentByUserid:type:commentid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Comment&a=report_comment", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("type"), K::arg("commentid"), K::arg("ui"), K::arg("ui_id")}};

// A path is given here although the method also passes on the caller's requestUrl. The URL rule
// governs how the builder treats the two, so look at the rule as well before changing the path.
const MHXfrRequestRow kGetAuthorCommentByUserid{
    "getAuthorCommentByUserid:bookid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Comment&a=get_author_comment", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("bid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// The book id goes out as bookid, where the other rows of this group that carry a book use bid.
// Both ids come after ui_id, the chapter first, which reverses their order in the signature.
const MHXfrRequestRow kGetTiaomanChapterCommentCountByUserid{
    "getTiaomanChapterCommentCountByUserid:bookID:chapterID:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Comment&a=get_chapter_comment_num", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("chapterid"), K::arg("bookid")}};

// A fixed key carries its own value and takes none from the method, so four keys face three
// values. With the values {userID, ui_id, bookID} the request gets userid, then ui=0 from the row,
// then ui_id and bid. Turning ui into a plain argument without adding a value would move ui_id
// into ui and the book id into ui_id.
const MHXfrRequestRow kGetTMCommentSimpleByUserID{
    "getTMCommentSimpleByUserID:bookID:ui:ui_id:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::fixed, "app/?c=Comment&a=get_comment_simple", MHXfrMethod::GET,
    {K::arg("userid"), K::fixed("ui", "0"), K::arg("ui_id"), K::arg("bid")}};

// The server, rule, method and keys are the same as in kGetSystemNoticeNewStateByUserid and
// kPlazaGetCommentNewStateByUserid. Only the path tells the three requests apart, so a mixed-up
// row would still accept the values.
const MHXfrRequestRow kGetCommentNewStateByUserid{
    "getCommentNewStateByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Comment&a=get_comment_new_state", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// start is the last key, whereas kPlazaGetCommentReplyUserByUserid has it second. The value lists
// of the two methods are therefore not interchangeable, although both hold four values.
const MHXfrRequestRow kGetCommentReplyUserByUserid{
    "getCommentReplyUserByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Comment&a=get_comment_reply_user", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("start")}};

// The keys and their order equal those of kGetCommentReplyUserByUserid; the action in the path
// makes the difference.
const MHXfrRequestRow kGetCommentuserByUserid{
    "getCommentuserByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Comment&a=get_comment_user", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("start")}};

// The path names SystemNotice as its c parameter, not Comment as the rows around it do.
const MHXfrRequestRow kGetSystemNoticeNewStateByUserid{
    "getSystemNoticeNewStateByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=SystemNotice&a=get_system_notice_new_state", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// This is the longest key list, with nine entries. start, ui and ui_id move up behind userid, and
// the values that select and sort the comments follow, so nearly every position differs from the
// signature.
const MHXfrRequestRow kPlazaGetCommentUserByUserid{
    "plazaGetCommentUserByUserid:bid:commentid:type:start:author:sort:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaComment&a=plaza_get_comment", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id"), K::arg("bid"), K::arg("commentid"),
     K::arg("type"), K::arg("author"), K::arg("sort")}};

// id leads and userid closes the list, while the signature has them next to each other at the
// front.
const MHXfrRequestRow kPlazaGetCommentReplyById{
    "plazaGetCommentReplyById:userid:start:type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaComment&a=plaza_get_comment_reply", MHXfrMethod::GET,
    {K::arg("id"), K::arg("start"), K::arg("type"), K::arg("ui"), K::arg("ui_id"), K::arg("userid")}};

// Unlike kWriteCommentByUserid this row has neither chapterid nor device, so content is the third
// value and not the fourth.
const MHXfrRequestRow kPlazaWriteCommentByUserid{
    "plazaWriteCommentByUserid:bookid:content:city:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaComment&a=plaza_write_comment", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("content"), K::arg("city"), K::arg("ui"), K::arg("ui_id")}};

// The keys keep the signature's order, city before mid, and there is no device key.
const MHXfrRequestRow kPlazaWriteReplyByUserid{
    "plazaWriteReplyByUserid:cid:content:city:mid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaComment&a=plaza_write_reply", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("cid"), K::arg("content"), K::arg("city"), K::arg("mid"), K::arg("ui"),
     K::arg("ui_id")}};

// The keys equal those of kDelCommentByUserid, but the path and the URL rule differ. Passing the
// wrong one of the two rows would compile and ask the other comment service to delete.
const MHXfrRequestRow kPlazaDelCommentByUserid{
    "plazaDelCommentByUserid:commentid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaComment&a=plaza_del_comment", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("commentid"), K::arg("ui"), K::arg("ui_id")}};

// bid is the last key, though the signature has it right after commentid.
const MHXfrRequestRow kPlazaCommentPraiseByUserid{
    "plazaCommentPraiseByUserid:commentid:bid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaComment&a=plaza_comment_praise", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("commentid"), K::arg("ui"), K::arg("ui_id"), K::arg("bid")}};

// The keys are in signature order, so the method can list its values as it receives them.
const MHXfrRequestRow kPlazaGetCommentNewStateByUserid{
    "plazaGetCommentNewStateByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaComment&a=plaza_get_comment_new_state", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// The order is userid, start, ui, ui_id, the same as in kPlazaMessageGetCommentByUserid below.
const MHXfrRequestRow kPlazaGetCommentReplyUserByUserid{
    "plazaGetCommentReplyUserByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaComment&a=plaza_get_comment_reply_user", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// The action in the path is plaza_get_comment_user, which the name of the row does not show. Look
// here when that action has to be traced back to its method.
const MHXfrRequestRow kPlazaMessageGetCommentByUserid{
    "plazaMessageGetCommentByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaComment&a=plaza_get_comment_user", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// This is the one row without a userid key: the first value is the book id.
const MHXfrRequestRow kPlazaGetCommentByBid{
    "plazaGetCommentByBid:start:type:commentid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::GET,
    {K::arg("bid"), K::arg("start"), K::arg("type"), K::arg("commentid"), K::arg("ui"), K::arg("ui_id")}};

// The keys and their order are those of kReportCommentByUserid, with type ahead of commentid.
const MHXfrRequestRow kPlazaReportCommentByUserid{
    "plazaReportCommentByUserid:type:commentid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("type"), K::arg("commentid"), K::arg("ui"), K::arg("ui_id")}};

// There is no commentid key here, so the praise is addressed by bid, whereas
// kPlazaCommentPraiseByUserid sends both.
const MHXfrRequestRow kPlazaTopPraiseByUserid{
    "plazaTopPraiseByUserid:bid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("ui"), K::arg("ui_id")}};

}  // namespace

// The methods below share this pattern. The blocks arrive by value and are moved into send, so
// code added after the call must not use them. The values are forwarded as they come, and
// requestUrl goes along even when it is empty; what happens then is up to the row and the builder.
void MHXfrCommentMessageRequests::getCommentByUserid(const Value& userid, const Value& bid, const Value& start,
                                                     const Value& type, const Value& commentid, const Value& chapterid,
                                                     const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD) {
  // chapterid moves behind ui_id to match the row. With commentid 9, chapterid 12 and ui 3, the
  // request carries commentid=9, ui=3 and chapterid=12. In signature order 12 would go out as ui
  // and 3 as ui_id, and the compiler would not object, since all the values have one type.
  MHXfrRequestBuilder::send(kGetCommentByUserid, {userid, bid, start, type, commentid, ui, ui_id, chapterid},
                            requestUrl, std::move(successBlock), std::move(failureBlock), showHUD);
}

// Takes no commentid, as the row has no key for it; use getCommentByUserid when a comment id has
// to be sent.
void MHXfrCommentMessageRequests::getChapterCommentByUserid(const Value& userid, const Value& bid, const Value& start,
                                                            const Value& type, const Value& chapterid, const Value& ui,
                                                            const Value& ui_id, const std::string& requestUrl,
                                                            MHXfrSuccessBlock successBlock,
                                                            MHXfrFailureBlock failureBlock, bool showHUD) {
  // Seven values face seven keys: ui is the fifth here, while it is the sixth in
  // getCommentByUserid.
  MHXfrRequestBuilder::send(kGetChapterCommentByUserid, {userid, bid, start, type, ui, ui_id, chapterid}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// The parameters are those of getCommentByUserid, so a caller can mix the two up unnoticed. The
// row chosen below is what directs the request to the novel server.
void MHXfrCommentMessageRequests::getCommentComicByUserid(const Value& userid, const Value& bid, const Value& start,
                                                          const Value& type, const Value& commentid,
                                                          const Value& chapterid, const Value& ui, const Value& ui_id,
                                                          const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // chapterid again goes last to match the row.
  MHXfrRequestBuilder::send(kGetCommentComicByUserid, {userid, bid, start, type, commentid, ui, ui_id, chapterid},
                            requestUrl, std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::getCommentReplyByUserid(const Value& userid, const Value& Id, const Value& start,
                                                          const Value& type, const Value& ui, const Value& ui_id,
                                                          const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // The value of Id is sent under the lower-case key id; the spelling in the row counts, not that
  // of the parameter.
  MHXfrRequestBuilder::send(kGetCommentReplyByUserid, {userid, Id, start, type, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// The text in content is passed on without a check for length or emptiness, so a caller that wants
// such limits has to apply them first.
void MHXfrCommentMessageRequests::writeCommentByUserid(const Value& userid, const Value& bookid, const Value& chapterid,
                                                       const Value& content, const Value& city, const Value& device,
                                                       const Value& ui, const Value& ui_id,
                                                       const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                       MHXfrFailureBlock failureBlock, bool showHUD) {
  // The values are in signature order, and bookid fills the key bid.
  MHXfrRequestBuilder::send(kWriteCommentByUserid, {userid, bookid, chapterid, content, city, device, ui, ui_id},
                            requestUrl, std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::writeReplyByUserid(const Value& userid, const Value& cid, const Value& content,
                                                     const Value& city, const Value& mid, const Value& device,
                                                     const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD) {
  // mid and city change places against the signature. With city "Rome" and mid 7 the list ends its
  // first half as mid=7, city=Rome; left in signature order, the reply would go out with mid=Rome
  // and city=7.
  MHXfrRequestBuilder::send(kWriteReplyByUserid, {userid, cid, content, mid, city, device, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::delCommentByUserid(const Value& userid, const Value& commentid, const Value& ui,
                                                     const Value& ui_id, const std::string& requestUrl,
                                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD) {
  // Nothing here asks for confirmation or updates a list, so the caller has to do both around the
  // request, the latter from its success block.
  MHXfrRequestBuilder::send(kDelCommentByUserid, {userid, commentid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::reportCommentByUserid(const Value& userid, const Value& type, const Value& commentid,
                                                        const Value& ui, const Value& ui_id,
                                                        const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                        MHXfrFailureBlock failureBlock, bool showHUD) {
  // type is the second value and commentid the third. Swapped, they would still be accepted here,
  // and the report would name the wrong comment.
  MHXfrRequestBuilder::send(kReportCommentByUserid, {userid, type, commentid, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::getAuthorCommentByUserid(const Value& userid, const Value& bookid, const Value& start,
                                                           const Value& ui, const Value& ui_id,
                                                           const std::string& requestUrl,
                                                           MHXfrSuccessBlock successBlock,
                                                           MHXfrFailureBlock failureBlock, bool showHUD) {
  // bookid fills the key bid, and start goes along unchanged, so the caller keeps count of its own
  // position in the list.
  MHXfrRequestBuilder::send(kGetAuthorCommentByUserid, {userid, bookid, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::getTiaomanChapterCommentCountByUserid(const Value& userid, const Value& bookID,
                                                                        const Value& chapterID, const Value& ui,
                                                                        const Value& ui_id,
                                                                        const std::string& requestUrl,
                                                                        MHXfrSuccessBlock SuccessBlock,
                                                                        MHXfrFailureBlock failureBlock, bool showHUD) {
  // Only userid keeps its place. With bookID 5 and chapterID 12 the last two values are 12 and 5,
  // giving chapterid=12 and bookid=5.
  MHXfrRequestBuilder::send(kGetTiaomanChapterCommentCountByUserid, {userid, ui, ui_id, chapterID, bookID}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// The ui parameter has no name because it is not used: the row sends ui=0 whatever the caller
// passes, so a 3 given here has no effect. There is no requestUrl parameter either, as the row's
// URL rule is fixed.
void MHXfrCommentMessageRequests::getTMCommentSimpleByUserID(const Value& userID, const Value& bookID,
                                                             const Value& /*ui*/, const Value& ui_id,
                                                             MHXfrSuccessBlock SuccessBlock,
                                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // The empty braces stand for requestUrl. The value list leaves out ui, since the fixed key takes
  // no value; adding it would give four values for three open keys.
  MHXfrRequestBuilder::send(kGetTMCommentSimpleByUserID, {userID, ui_id, bookID}, {}, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::getCommentNewStateByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                             const std::string& requestUrl,
                                                             MHXfrSuccessBlock successBlock,
                                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // With only three values in signature order, the row is the sole thing that makes this a request
  // about comments and not about system notices or the plaza.
  MHXfrRequestBuilder::send(kGetCommentNewStateByUserid, {userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::getCommentReplyUserByUserid(const Value& userid, const Value& start, const Value& ui,
                                                              const Value& ui_id, const std::string& requestUrl,
                                                              MHXfrSuccessBlock successBlock,
                                                              MHXfrFailureBlock failureBlock, bool showHUD) {
  // start goes to the end to match the row. With start 20, ui 1 and ui_id 4 the values after
  // userid are 1, 4, 20; in signature order ui would receive 20.
  MHXfrRequestBuilder::send(kGetCommentReplyUserByUserid, {userid, ui, ui_id, start}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::getCommentuserByUserid(const Value& userid, const Value& start, const Value& ui,
                                                         const Value& ui_id, const std::string& requestUrl,
                                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                         bool showHUD) {
  // This is the same order as in getCommentReplyUserByUserid, so a change to the keys of one row
  // does not carry over to the other and has to be made in both the row and this list.
  MHXfrRequestBuilder::send(kGetCommentuserByUserid, {userid, ui, ui_id, start}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::getSystemNoticeNewStateByUserid(const Value& userid, const Value& ui,
                                                                  const Value& ui_id, const std::string& requestUrl,
                                                                  MHXfrSuccessBlock successBlock,
                                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  // The values equal those of getCommentNewStateByUserid, so only the row passed here leads to the
  // system notices.
  MHXfrRequestBuilder::send(kGetSystemNoticeNewStateByUserid, {userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::plazaGetCommentUserByUserid(const Value& userid, const Value& bid,
                                                              const Value& commentid, const Value& type,
                                                              const Value& start, const Value& author,
                                                              const Value& sort, const Value& ui, const Value& ui_id,
                                                              const std::string& requestUrl,
                                                              MHXfrSuccessBlock successBlock,
                                                              MHXfrFailureBlock failureBlock, bool showHUD) {
  // The fifth parameter, start, becomes the second value, and ui and ui_id follow it. bid,
  // commentid and type then take places five to seven, and author and sort close the list. When a
  // parameter is added, append its key and its value at the same place in both lists.
  MHXfrRequestBuilder::send(kPlazaGetCommentUserByUserid,
                            {userid, start, ui, ui_id, bid, commentid, type, author, sort}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// id comes before userid in this signature, unlike the other methods that take a user id, which
// have it first. Both have the same type, so swapped arguments compile.
void MHXfrCommentMessageRequests::plazaGetCommentReplyById(const Value& id, const Value& userid, const Value& start,
                                                           const Value& type, const Value& ui, const Value& ui_id,
                                                           const std::string& requestUrl,
                                                           MHXfrSuccessBlock successBlock,
                                                           MHXfrFailureBlock failureBlock, bool showHUD) {
  // userid travels from second parameter to last value, which leaves start, type, ui and ui_id one
  // place further forward.
  MHXfrRequestBuilder::send(kPlazaGetCommentReplyById, {id, start, type, ui, ui_id, userid}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::plazaWriteCommentByUserid(const Value& userid, const Value& bookid,
                                                            const Value& content, const Value& city, const Value& ui,
                                                            const Value& ui_id, const std::string& requestUrl,
                                                            MHXfrSuccessBlock successBlock,
                                                            MHXfrFailureBlock failureBlock, bool showHUD) {
  // bookid fills the key bid, and content is forwarded without a check, as in
  // writeCommentByUserid.
  MHXfrRequestBuilder::send(kPlazaWriteCommentByUserid, {userid, bookid, content, city, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::plazaWriteReplyByUserid(const Value& userid, const Value& cid, const Value& content,
                                                          const Value& city, const Value& mid, const Value& ui,
                                                          const Value& ui_id, const std::string& requestUrl,
                                                          MHXfrSuccessBlock successBlock,
                                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // city goes before mid here, the reverse of writeReplyByUserid, because the two rows differ in
  // the same way. Do not copy the value list from one method to the other.
  MHXfrRequestBuilder::send(kPlazaWriteReplyByUserid, {userid, cid, content, city, mid, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::plazaDelCommentByUserid(const Value& userid, const Value& commentid, const Value& ui,
                                                          const Value& ui_id, const std::string& requestUrl,
                                                          MHXfrSuccessBlock successBlock,
                                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // The four values are the same as in delCommentByUserid; the row makes this the plaza's delete
  // request.
  MHXfrRequestBuilder::send(kPlazaDelCommentByUserid, {userid, commentid, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::plazaCommentPraiseByUserid(const Value& userid, const Value& commentid,
                                                             const Value& bid, const Value& ui, const Value& ui_id,
                                                             const std::string& requestUrl,
                                                             MHXfrSuccessBlock successBlock,
                                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // bid moves from third parameter to fifth value. With commentid 9, bid 5, ui 1 and ui_id 4 the
  // values after userid are 9, 1, 4, 5.
  MHXfrRequestBuilder::send(kPlazaCommentPraiseByUserid, {userid, commentid, ui, ui_id, bid}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::plazaGetCommentNewStateByUserid(const Value& userid, const Value& ui,
                                                                  const Value& ui_id, const std::string& requestUrl,
                                                                  MHXfrSuccessBlock successBlock,
                                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  // The order matches the signature, so no value is moved.
  MHXfrRequestBuilder::send(kPlazaGetCommentNewStateByUserid, {userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::plazaGetCommentReplyUserByUserid(const Value& userid, const Value& start,
                                                                   const Value& ui, const Value& ui_id,
                                                                   const std::string& requestUrl,
                                                                   MHXfrSuccessBlock successBlock,
                                                                   MHXfrFailureBlock failureBlock, bool showHUD) {
  // start stays second, since the plaza row has it there; getCommentReplyUserByUserid has to put
  // it last.
  MHXfrRequestBuilder::send(kPlazaGetCommentReplyUserByUserid, {userid, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::plazaMessageGetCommentByUserid(const Value& userid, const Value& start,
                                                                 const Value& ui, const Value& ui_id,
                                                                 const std::string& requestUrl,
                                                                 MHXfrSuccessBlock successBlock,
                                                                 MHXfrFailureBlock failureBlock, bool showHUD) {
  // The list is identical to the one in plazaGetCommentReplyUserByUserid, and the row alone
  // selects which plaza list is asked for.
  MHXfrRequestBuilder::send(kPlazaMessageGetCommentByUserid, {userid, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// No user id is taken or sent, so the request does not tell the server who is reading.
void MHXfrCommentMessageRequests::plazaGetCommentByBid(const Value& bid, const Value& start, const Value& type,
                                                       const Value& commentid, const Value& ui, const Value& ui_id,
                                                       const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                       MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kPlazaGetCommentByBid, {bid, start, type, commentid, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::plazaReportCommentByUserid(const Value& userid, const Value& type,
                                                             const Value& commentid, const Value& ui,
                                                             const Value& ui_id, const std::string& requestUrl,
                                                             MHXfrSuccessBlock successBlock,
                                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // As in reportCommentByUserid, type comes before commentid in both the signature and the row.
  MHXfrRequestBuilder::send(kPlazaReportCommentByUserid, {userid, type, commentid, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCommentMessageRequests::plazaTopPraiseByUserid(const Value& userid, const Value& bid, const Value& ui,
                                                         const Value& ui_id, const std::string& requestUrl,
                                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                         bool showHUD) {
  // The second value is a book id, where plazaDelCommentByUserid has a comment id in the same
  // place. Both calls pass four values, so check the row when one is modelled on the other.
  MHXfrRequestBuilder::send(kPlazaTopPraiseByUserid, {userid, bid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}
