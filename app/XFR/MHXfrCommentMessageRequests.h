// Comments: the comic comment lists, replies, writing, deleting and reporting,
// one comment request on the novel server, the message centre's new-state
// requests and the comment floors of plaza works.
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

class MHXfrCommentMessageRequests {
 public:
  using Value = foundation::Value;

  // A comic's comments, paged; with commentid one comment. A user id of 0 becomes the logged-in user's.
  static void getCommentByUserid(const Value& userid, const Value& bid, const Value& start, const Value& type,
                                 const Value& commentid, const Value& chapterid, const Value& ui, const Value& ui_id,
                                 const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                 MHXfrFailureBlock failureBlock, bool showHUD);
  // The comments of one chapter, paged. A user id of 0 becomes the logged-in user's.
  static void getChapterCommentByUserid(const Value& userid, const Value& bid, const Value& start, const Value& type,
                                        const Value& chapterid, const Value& ui, const Value& ui_id,
                                        const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                        MHXfrFailureBlock failureBlock, bool showHUD);
  // The same comment request on the novel server. A user id of 0 becomes the logged-in user's.
  static void getCommentComicByUserid(const Value& userid, const Value& bid, const Value& start, const Value& type,
                                      const Value& commentid, const Value& chapterid, const Value& ui,
                                      const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // The replies of one comment, paged. A user id of 0 becomes the logged-in user's.
  static void getCommentReplyByUserid(const Value& userid, const Value& Id, const Value& start, const Value& type,
                                      const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                      MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Posts a comment on a comic, or on one chapter.
  static void writeCommentByUserid(const Value& userid, const Value& bookid, const Value& chapterid,
                                   const Value& content, const Value& city, const Value& device, const Value& ui,
                                   const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                   MHXfrFailureBlock failureBlock, bool showHUD);
  // Posts a reply to the comment cid in the thread mid.
  static void writeReplyByUserid(const Value& userid, const Value& cid, const Value& content, const Value& city,
                                 const Value& mid, const Value& device, const Value& ui, const Value& ui_id,
                                 const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                 MHXfrFailureBlock failureBlock, bool showHUD);
  // Deletes the user's comment or reply.
  static void delCommentByUserid(const Value& userid, const Value& commentid, const Value& ui, const Value& ui_id,
                                 const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                 MHXfrFailureBlock failureBlock, bool showHUD);
  // Reports a comment.
  static void reportCommentByUserid(const Value& userid, const Value& type, const Value& commentid, const Value& ui,
                                    const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                    MHXfrFailureBlock failureBlock, bool showHUD);
  // The comments of a comic's author zone, paged.
  static void getAuthorCommentByUserid(const Value& userid, const Value& bookid, const Value& start, const Value& ui,
                                       const Value& ui_id, const std::string& requestUrl,
                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // The number of comments of one chapter.
  static void getTiaomanChapterCommentCountByUserid(const Value& userid, const Value& bookID, const Value& chapterID,
                                                    const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                    MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                    bool showHUD);
  // A short comment overview of a comic; ui is always "0".
  static void getTMCommentSimpleByUserID(const Value& userID, const Value& bookID, const Value& ui, const Value& ui_id,
                                         MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Whether new replies to the user's comic comments wait.
  static void getCommentNewStateByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                         const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD);
  // Replies that others wrote to the user's comments, paged.
  static void getCommentReplyUserByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                          const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                          MHXfrFailureBlock failureBlock, bool showHUD);
  // The comments that concern the user, paged.
  static void getCommentuserByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                     const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);
  // Whether new system notices wait.
  static void getSystemNoticeNewStateByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                              const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                              MHXfrFailureBlock failureBlock, bool showHUD);
  // The comment floors of a plaza work, paged; with commentid one floor.
  static void plazaGetCommentUserByUserid(const Value& userid, const Value& bid, const Value& commentid,
                                          const Value& type, const Value& start, const Value& author, const Value& sort,
                                          const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                          MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // The replies of one floor, paged.
  static void plazaGetCommentReplyById(const Value& id, const Value& userid, const Value& start, const Value& type,
                                       const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Writes a comment on a plaza work.
  static void plazaWriteCommentByUserid(const Value& userid, const Value& bookid, const Value& content,
                                        const Value& city, const Value& ui, const Value& ui_id,
                                        const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                        MHXfrFailureBlock failureBlock, bool showHUD);
  // Writes a reply to the comment cid on the floor mid.
  static void plazaWriteReplyByUserid(const Value& userid, const Value& cid, const Value& content, const Value& city,
                                      const Value& mid, const Value& ui, const Value& ui_id,
                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // Deletes a plaza comment or reply.
  static void plazaDelCommentByUserid(const Value& userid, const Value& commentid, const Value& ui, const Value& ui_id,
                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // Praises a plaza comment.
  static void plazaCommentPraiseByUserid(const Value& userid, const Value& commentid, const Value& bid, const Value& ui,
                                         const Value& ui_id, const std::string& requestUrl,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Whether new replies to the user's plaza comments wait.
  static void plazaGetCommentNewStateByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                              const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                              MHXfrFailureBlock failureBlock, bool showHUD);
  // Replies to the user's plaza comments, paged.
  static void plazaGetCommentReplyUserByUserid(const Value& userid, const Value& start, const Value& ui,
                                               const Value& ui_id, const std::string& requestUrl,
                                               MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD);
  // The plaza comments that concern the user, paged.
  static void plazaMessageGetCommentByUserid(const Value& userid, const Value& start, const Value& ui,
                                             const Value& ui_id, const std::string& requestUrl,
                                             MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD);
  // A work's comments without a user id. No URL of its own.
  static void plazaGetCommentByBid(const Value& bid, const Value& start, const Value& type, const Value& commentid,
                                   const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                   MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Reports a plaza comment. No URL of its own.
  static void plazaReportCommentByUserid(const Value& userid, const Value& type, const Value& commentid,
                                         const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // No URL of its own.
  static void plazaTopPraiseByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                     const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);
};
