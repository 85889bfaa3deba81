// Requests of circle post comments, reports and moderation.
//
// Values are texts or numbers; a null Value is nil and leaves its key out.
// Every request goes to requestUrl, or to its own path when that is "".
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

// Stateless set of static calls; the only data it declares are two notification names. In each
// method userid comes first, ui and ui_id stand directly before requestUrl, and showHUD comes
// last. The arguments before requestUrl all share the type Value, so the compiler accepts them in
// the wrong order. The order does vary: the comment list takes start, sort, type, while the reply
// list takes start, type, sort. The methods return void, so a caller gets its answer through the
// two blocks.
class MHXfrCircleCommentRequests {
 public:
  using Value = foundation::Value;

  // Compare this name by its text, since equal C strings may have different addresses.
  static constexpr const char* kWriteCommentNotification = "circlePostsDetailWriteComment";
  // The name of the comment notification is a prefix of this one. An observer that matched on the
  // beginning of the name would take replies for comments, so the whole text has to be compared.
  static constexpr const char* kWriteCommentReplyNotification = "circlePostsDetailWriteCommentReply";

  // Comments.
  static void getPlazaCommentListByUserid(const Value& userid, const Value& worksId, const Value& start,
                                          const Value& sort, const Value& type, const Value& ui, const Value& ui_id,
                                          const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                          MHXfrFailureBlock failureBlock, bool showHUD);
  // Asks by one commentID and therefore has none of the start, sort and type values that the list
  // request takes.
  static void getPlazaCommentByUserid(const Value& userid, const Value& commentID, const Value& ui,
                                      const Value& ui_id, const std::string& requestUrl,
                                      MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // getCommentReplyByUserid:commentID:... (another request has the first keyword).
  static void getCommentReplyByUseridCommentID(const Value& userid, const Value& commentID, const Value& start,
                                               const Value& type, const Value& sort, const Value& ui,
                                               const Value& ui_id, const std::string& requestUrl,
                                               MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD);
  // plazaWriteCommentByUserid:worksId:... After a reply with code 0 posts
  // kWriteCommentNotification with the reply's data plus "work_id".
  static void plazaWriteCommentByUseridWorksId(const Value& userid, const Value& worksId, const Value& content,
                                               const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                               MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD);
  // After a reply with code 0 posts kWriteCommentReplyNotification with the
  // reply's data.
  static void writePlazaCommentReplyByUserid(const Value& userid, const Value& commentID, const Value& content,
                                             const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                             MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD);
  // Has exactly the same parameter types and order as getPlazaCommentByUserid, so calling one in
  // place of the other compiles and turns a read into a delete. A posted notification is described
  // only for the two write requests; after a delete, rely on the blocks.
  static void plazaCommentDeleteByUserid(const Value& userid, const Value& commentID, const Value& ui,
                                         const Value& ui_id, const std::string& requestUrl,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                         bool showHUD);
  // getCommentReplyUserCricleByUserid:start:... : the user's circle messages.
  static void getCommentReplyUserCricleByUseridStart(const Value& userid, const Value& start, const Value& ui,
                                                     const Value& ui_id, const std::string& requestUrl,
                                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD);
  // Needs nothing but the user: there is no circle, comment or start value to narrow the question.
  static void getCircleCommentNewStateByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                               const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                               MHXfrFailureBlock failureBlock, bool showHUD);

  // Reports and moderation.
  static void plazaReportByUserid(const Value& userid, const Value& targetType, const Value& targetID,
                                  const Value& causeType, const Value& ui, const Value& ui_id,
                                  const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  // Takes the same values in the same order as plazaReportByUserid, and only the spelling of the
  // parameter names differs (targetType there, target_type here). They are two separate entry
  // points, not overloads, so the method name alone decides which request goes out.
  static void plazaAddReportByUserid(const Value& userid, const Value& target_type, const Value& target_id,
                                     const Value& cause_type, const Value& ui, const Value& ui_id,
                                     const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);
  // Works on one circle at a time, with start coming after circleid. Both are Values, so swapping
  // them is not caught when compiling.
  static void plazaGetReportWaitListByUserid(const Value& userid, const Value& circleid, const Value& start,
                                             const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                             MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD);
  // Shares its signature with plazaGetReportWaitListByUserid; a caller can page through either
  // list with the same arguments, but a start value belongs to the list it was used with.
  static void plazaGetReportDelListByUserid(const Value& userid, const Value& circleid, const Value& start,
                                            const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                            MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                            bool showHUD);
  // getCommentReplyUserCricleByUserid:target_type:... : the reports on one target.
  static void getCommentReplyUserCricleByUseridTarget_type(const Value& userid, const Value& target_type,
                                                           const Value& target_id, const Value& ui,
                                                           const Value& ui_id, const std::string& requestUrl,
                                                           MHXfrSuccessBlock successBlock,
                                                           MHXfrFailureBlock failureBlock, bool showHUD);
  // The report is named by report_id alone, without its circle or target. plazaPassReportByUserid
  // has the same signature, so check the method name with care when wiring up buttons.
  static void plazaApplyReportByUserid(const Value& userid, const Value& report_id, const Value& ui,
                                       const Value& ui_id, const std::string& requestUrl,
                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Counterpart of plazaApplyReportByUserid for the same kind of id; the two differ in name only,
  // not in what the caller supplies.
  static void plazaPassReportByUserid(const Value& userid, const Value& report_id, const Value& ui,
                                      const Value& ui_id, const std::string& requestUrl,
                                      MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Expects a delete_id where the two methods above expect a report_id. Both are plain Values, so
  // handing over the wrong id compiles without a warning.
  static void plazaRecReportByUserid(const Value& userid, const Value& delete_id, const Value& ui, const Value& ui_id,
                                     const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);
  // Names its target with the same target_type and target_id pair as the report methods, but the
  // fourth value is day where those have the cause. Code copied from a report call therefore still
  // compiles while sending a cause as the day.
  static void addProhibitByUserid(const Value& userid, const Value& target_type, const Value& target_id,
                                  const Value& day, const Value& ui, const Value& ui_id,
                                  const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
};
