/*
 * Sends the requests for circle comments, reports on them and their moderation. It is
 * table-driven: every row here uses the comic server and the default-URL rule, and adds its path,
 * HTTP method and keys; each method passes one row and a matching value list to
 * MHXfrRequestBuilder::send. Values meet K::arg keys by position, and signature entries take no
 * value, so a row and its method's list have to be edited together. Two writing rows also carry a
 * notify wrapper, which ties a notification to the request. Nothing is kept between calls, and
 * results come back through the caller's blocks.
 */
#include "app/XFR/MHXfrCircleCommentRequests.h"

#include <utility>

#include "app/XFR/MHXfrRequestBuilder.h"

namespace {

using K = MHXfrKey;
using S = MHXfrServer;
using U = MHXfrUrlRule;
using M = MHXfrMethod;

// sort comes before type in this row, while kCommentReply has them the other way round. The
// circle's work id is sent as "work_id".
const MHXfrRequestRow kCommentList{
    "getPlazaCommentListByUserid:worksId:start:sort:type:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaComment&a=get_comment_list", M::GET,
    {K::arg("userid"), K::arg("work_id"), K::arg("start"), K::arg("sort"), K::arg("type"), K::arg("ui"),
     K::arg("ui_id")}};

// The comment is sent as "cid". The path goes through "app/index.php", as in kCommentReply, where
// the other rows in this table use "app/".
const MHXfrRequestRow kComment{
    "getPlazaCommentByUserid:commentID:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/index.php?c=Plaza_2_9/PlazaComment&a=get_comment", M::GET,
    {K::arg("userid"), K::arg("cid"), K::arg("ui"), K::arg("ui_id")}};

// The parent comment goes under "id" here, not "cid" as in the rows that fetch, answer or delete a
// comment. type precedes sort, the reverse of kCommentList.
const MHXfrRequestRow kCommentReply{
    "getCommentReplyByUserid:commentID:start:type:sort:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/index.php?c=Plaza_2_9/PlazaComment&a=get_comment_reply", M::GET,
    {K::arg("userid"), K::arg("id"), K::arg("start"), K::arg("type"), K::arg("sort"), K::arg("ui"),
     K::arg("ui_id")}};

// Five values and a signature. The wrapper gets the notification's name and "work_id" twice; the
// text is the same as the row's second key, so renaming that key means checking the wrapper as
// well.
const MHXfrRequestRow kWriteComment{
    "plazaWriteCommentByUserid:worksId:content:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaComment&a=write_comment", M::POST,
    {K::arg("userid"), K::arg("work_id"), K::arg("content"), K::arg("ui"), K::arg("ui_id"), K::sign()},
    MHXfrWrapper::notify(MHXfrCircleCommentRequests::kWriteCommentNotification, "work_id", "work_id")};

// Like kWriteComment, but the text is attached to a comment, so "cid" replaces "work_id". The
// wrapper here is given a notification name only, with no key pair.
const MHXfrRequestRow kWriteReply{
    "writePlazaCommentReplyByUserid:commentID:content:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaComment&a=write_reply", M::POST,
    {K::arg("userid"), K::arg("cid"), K::arg("content"), K::arg("ui"), K::arg("ui_id"), K::sign()},
    MHXfrWrapper::notify(MHXfrCircleCommentRequests::kWriteCommentReplyNotification)};

// The keys are those of kComment plus a signature, and the request is a POST. There is no notify
// wrapper, unlike the two writing rows, so a screen that must react to a deletion has to do so
// from its success block.
const MHXfrRequestRow kDeleteComment{
    "plazaCommentDeleteByUserid:commentID:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaComment&a=del_comment", M::POST,
    {K::arg("userid"), K::arg("cid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// No comment or circle is named: the request is bound to the user and the paging offset alone. Its
// selector begins like that of kReported; the labels after the first colon tell the two apart.
const MHXfrRequestRow kCommentReplyUser{
    "getCommentReplyUserCricleByUserid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaComment&a=get_comment_reply_user", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// The shortest row of the table, with the user and the two ui keys; there is no offset, as nothing
// is paged.
const MHXfrRequestRow kCommentNewState{
    "getCircleCommentNewStateByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaComment&a=get_comment_new_state", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// Path, method and keys are identical to those of kAddReport; the two rows differ in their
// selector text. A change to what the server expects of a report has to be made in both.
const MHXfrRequestRow kReport{
    "plazaReportByUserid:targetType:targetID:causeType:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_add_report", M::POST,
    {K::arg("userid"), K::arg("target_type"), K::arg("target_id"), K::arg("cause_type"), K::arg("ui"),
     K::arg("ui_id")}};

// The selector is split over two literals, which the compiler joins without a separator, so the
// colon that ends the first one is needed before "showHUD:".
const MHXfrRequestRow kAddReport{
    "plazaAddReportByUserid:target_type:target_id:cause_type:ui:ui_id:requestUrl:SuccessBlock:failureBlock:"
    "showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_add_report", M::POST,
    {K::arg("userid"), K::arg("target_type"), K::arg("target_id"), K::arg("cause_type"), K::arg("ui"),
     K::arg("ui_id")}};

// Waiting reports are listed per circle and paged by start. The keys match kReportDelList exactly;
// only the action in the path selects the list.
const MHXfrRequestRow kReportWaitList{
    "plazaGetReportWaitListByUserid:circleid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_get_report_wait_list", M::GET,
    {K::arg("userid"), K::arg("circleid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// The counterpart for deleted items. An entry from this list is what kRecReport refers to by
// "delete_id", whereas the waiting list goes with "report_id".
const MHXfrRequestRow kReportDelList{
    "plazaGetReportDelListByUserid:circleid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_get_report_del_list", M::GET,
    {K::arg("userid"), K::arg("circleid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// Despite its selector, which speaks of comment replies, the row asks the report controller about
// one target, named by type and id as in the two reporting rows.
const MHXfrRequestRow kReported{
    "getCommentReplyUserCricleByUserid:target_type:target_id:ui:ui_id:requestUrl:SuccessBlock:failureBlock:"
    "showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_get_reported", M::GET,
    {K::arg("userid"), K::arg("target_type"), K::arg("target_id"), K::arg("ui"), K::arg("ui_id")}};

// A moderator's decision on one report, named by "report_id". It is signed, and the signature
// entry stays outside the value count: four values for five keys.
const MHXfrRequestRow kApplyReport{
    "plazaApplyReportByUserid:report_id:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_apply_report", M::POST,
    {K::arg("userid"), K::arg("report_id"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// The same keys as kApplyReport, with another action in the path. Because the value lists are
// interchangeable too, using the wrong row would compile and send the opposite kind of decision.
const MHXfrRequestRow kPassReport{
    "plazaPassReportByUserid:report_id:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_pass_report", M::POST,
    {K::arg("userid"), K::arg("report_id"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// The key here is "delete_id", not "report_id": the request points at a deletion, so an id meant
// for kApplyReport or kPassReport doesn't fit.
const MHXfrRequestRow kRecReport{
    "plazaRecReportByUserid:delete_id:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_rec_report", M::POST,
    {K::arg("userid"), K::arg("delete_id"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// The target is a type and id pair as in a report, followed by "day" before the ui keys. Six
// values are expected, and the signature makes the seventh key.
const MHXfrRequestRow kAddProhibit{
    "addProhibitByUserid:target_type:target_id:day:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=add_prohibit", M::POST,
    {K::arg("userid"), K::arg("target_type"), K::arg("target_id"), K::arg("day"), K::arg("ui"), K::arg("ui_id"),
     K::sign()}};

}  // namespace

// worksId is the parameter's spelling; on the wire the key is "work_id". The other parameters
// already stand in the row's order.
void MHXfrCircleCommentRequests::getPlazaCommentListByUserid(const Value& userid, const Value& worksId,
                                                             const Value& start, const Value& sort, const Value& type,
                                                             const Value& ui, const Value& ui_id,
                                                             const std::string& requestUrl,
                                                             MHXfrSuccessBlock successBlock,
                                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // sort is the fourth value and type the fifth. Copying this list to
  // getCommentReplyByUseridCommentID would exchange the two without a compile error.
  MHXfrRequestBuilder::send(kCommentList, {userid, worksId, start, sort, type, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCircleCommentRequests::getPlazaCommentByUserid(const Value& userid, const Value& commentID,
                                                         const Value& ui, const Value& ui_id,
                                                         const std::string& requestUrl,
                                                         MHXfrSuccessBlock successBlock,
                                                         MHXfrFailureBlock failureBlock, bool showHUD) {
  // The comment's id must be second, where the row has "cid"; ui and ui_id follow.
  MHXfrRequestBuilder::send(kComment, {userid, commentID, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

// The method name has the suffix CommentID, which the selector text in the row has only as a
// label. A search for the selector's first part alone therefore finds the row and the method under
// different endings.
void MHXfrCircleCommentRequests::getCommentReplyByUseridCommentID(const Value& userid, const Value& commentID,
                                                                  const Value& start, const Value& type,
                                                                  const Value& sort, const Value& ui,
                                                                  const Value& ui_id, const std::string& requestUrl,
                                                                  MHXfrSuccessBlock successBlock,
                                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  // type is passed before sort, matching this row. For example, a call with type 1 and sort 2
  // sends type=1 and sort=2; reversed, it would send type=2 and sort=1.
  MHXfrRequestBuilder::send(kCommentReply, {userid, commentID, start, type, sort, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCircleCommentRequests::plazaWriteCommentByUseridWorksId(const Value& userid, const Value& worksId,
                                                                  const Value& content, const Value& ui,
                                                                  const Value& ui_id, const std::string& requestUrl,
                                                                  MHXfrSuccessBlock successBlock,
                                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  // The work id needs to be the second value, both for the request key and because the row's
  // wrapper refers to "work_id".
  MHXfrRequestBuilder::send(kWriteComment, {userid, worksId, content, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// commentID is the comment being answered, not the new reply, which has no id yet when the request
// is made.
void MHXfrCircleCommentRequests::writePlazaCommentReplyByUserid(const Value& userid, const Value& commentID,
                                                                const Value& content, const Value& ui,
                                                                const Value& ui_id, const std::string& requestUrl,
                                                                MHXfrSuccessBlock successBlock,
                                                                MHXfrFailureBlock failureBlock, bool showHUD) {
  // content is third, as in the call that writes a comment; the two lists differ only in whether
  // the second value is a circle work or a comment.
  MHXfrRequestBuilder::send(kWriteReply, {userid, commentID, content, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCircleCommentRequests::plazaCommentDeleteByUserid(const Value& userid, const Value& commentID,
                                                            const Value& ui, const Value& ui_id,
                                                            const std::string& requestUrl,
                                                            MHXfrSuccessBlock successBlock,
                                                            MHXfrFailureBlock failureBlock, bool showHUD) {
  // Four values; the row's fifth key is the signature and must not be given one.
  MHXfrRequestBuilder::send(kDeleteComment, {userid, commentID, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

// The suffix Start sets this method apart from getCommentReplyUserCricleByUseridTarget_type. Their
// selectors share the same first part, and the C++ names take in the second label to stay
// distinct.
void MHXfrCircleCommentRequests::getCommentReplyUserCricleByUseridStart(const Value& userid, const Value& start,
                                                                        const Value& ui, const Value& ui_id,
                                                                        const std::string& requestUrl,
                                                                        MHXfrSuccessBlock successBlock,
                                                                        MHXfrFailureBlock failureBlock,
                                                                        bool showHUD) {
  // start is the second value and directly follows the user, so ui is third here but second in
  // getCircleCommentNewStateByUserid.
  MHXfrRequestBuilder::send(kCommentReplyUser, {userid, start, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleCommentRequests::getCircleCommentNewStateByUserid(const Value& userid, const Value& ui,
                                                                  const Value& ui_id, const std::string& requestUrl,
                                                                  MHXfrSuccessBlock successBlock,
                                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  // With no id or offset between them, ui comes straight after the user.
  MHXfrRequestBuilder::send(kCommentNewState, {userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

// Differs from plazaAddReportByUserid in its parameter names and its row, not in the keys or the
// path that are used.
void MHXfrCircleCommentRequests::plazaReportByUserid(const Value& userid, const Value& targetType,
                                                     const Value& targetID, const Value& causeType, const Value& ui,
                                                     const Value& ui_id, const std::string& requestUrl,
                                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD) {
  // The target's type goes before its id, and the cause comes after both. All three are of the
  // same type, so only this order keeps them apart.
  MHXfrRequestBuilder::send(kReport, {userid, targetType, targetID, causeType, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCircleCommentRequests::plazaAddReportByUserid(const Value& userid, const Value& target_type,
                                                        const Value& target_id, const Value& cause_type,
                                                        const Value& ui, const Value& ui_id,
                                                        const std::string& requestUrl,
                                                        MHXfrSuccessBlock successBlock,
                                                        MHXfrFailureBlock failureBlock, bool showHUD) {
  // The value order is the same as in plazaReportByUserid, because both rows list the same six
  // keys.
  MHXfrRequestBuilder::send(kAddReport, {userid, target_type, target_id, cause_type, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCircleCommentRequests::plazaGetReportWaitListByUserid(const Value& userid, const Value& circleid,
                                                                const Value& start, const Value& ui,
                                                                const Value& ui_id, const std::string& requestUrl,
                                                                MHXfrSuccessBlock successBlock,
                                                                MHXfrFailureBlock failureBlock, bool showHUD) {
  // circleid is second and start third; exchanging them would ask for another circle at a wrong
  // offset.
  MHXfrRequestBuilder::send(kReportWaitList, {userid, circleid, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCircleCommentRequests::plazaGetReportDelListByUserid(const Value& userid, const Value& circleid,
                                                               const Value& start, const Value& ui,
                                                               const Value& ui_id, const std::string& requestUrl,
                                                               MHXfrSuccessBlock successBlock,
                                                               MHXfrFailureBlock failureBlock, bool showHUD) {
  // The list is identical to the one for waiting reports, so the row passed as the first argument
  // is the only thing that decides which list is fetched.
  MHXfrRequestBuilder::send(kReportDelList, {userid, circleid, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCircleCommentRequests::getCommentReplyUserCricleByUseridTarget_type(
    const Value& userid, const Value& target_type, const Value& target_id, const Value& ui, const Value& ui_id,
    const std::string& requestUrl, MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // Five values: unlike the reporting calls there is no cause, so ui follows target_id directly.
  MHXfrRequestBuilder::send(kReported, {userid, target_type, target_id, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// report_id has to name a report, not the reported comment; the comment's id is what the reporting
// calls take as their target.
void MHXfrCircleCommentRequests::plazaApplyReportByUserid(const Value& userid, const Value& report_id,
                                                          const Value& ui, const Value& ui_id,
                                                          const std::string& requestUrl,
                                                          MHXfrSuccessBlock successBlock,
                                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // The row constant carries the decision. The values are the same as in plazaPassReportByUserid,
  // so check the row first when changing either method.
  MHXfrRequestBuilder::send(kApplyReport, {userid, report_id, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleCommentRequests::plazaPassReportByUserid(const Value& userid, const Value& report_id,
                                                         const Value& ui, const Value& ui_id,
                                                         const std::string& requestUrl,
                                                         MHXfrSuccessBlock successBlock,
                                                         MHXfrFailureBlock failureBlock, bool showHUD) {
  // The signature is left to the row's own entry, so the list ends with ui_id.
  MHXfrRequestBuilder::send(kPassReport, {userid, report_id, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleCommentRequests::plazaRecReportByUserid(const Value& userid, const Value& delete_id,
                                                        const Value& ui, const Value& ui_id,
                                                        const std::string& requestUrl,
                                                        MHXfrSuccessBlock successBlock,
                                                        MHXfrFailureBlock failureBlock, bool showHUD) {
  // delete_id takes the second place that report_id has in the two calls above.
  MHXfrRequestBuilder::send(kRecReport, {userid, delete_id, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

// day stands between the target and the ui values, both among the parameters and in the row, so no
// reordering is needed.
void MHXfrCircleCommentRequests::addProhibitByUserid(const Value& userid, const Value& target_type,
                                                     const Value& target_id, const Value& day, const Value& ui,
                                                     const Value& ui_id, const std::string& requestUrl,
                                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD) {
  // The first three values have the shape of a report, but the fourth is day where a report has
  // its cause; the lists are equally long, so a mix-up with kReport would go unnoticed by the
  // compiler.
  MHXfrRequestBuilder::send(kAddProhibit, {userid, target_type, target_id, day, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}
