// Requests of comments, praise, book scores, feedback and system notices.
//
// Values are texts or numbers; a null Value is nil and leaves its key out,
// except in the methods marked "needs every value", which send nothing and
// call the failure block when one is nil. A requestUrl of "" is nil.
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

class MHXfrComicCommentRequests {
 public:
  using Value = foundation::Value;

  // Praises a comment of the kind `type` (every comment screen, novels too).
  static void postGive_comment_praiseByUserid(const Value& userid, const Value& commentid, const Value& type,
                                              const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                              MHXfrFailureBlock failureBlock, bool showHUD);
  // The praises of the user's comments; the URL names the comic or novel list.
  static void getPraisedAboutFictionAndComicByUserid(const Value& userid, const Value& start, const Value& ui,
                                                     const Value& ui_id, const std::string& requestUrl,
                                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD);
  static void getPraisedCountAboutComicByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                MHXfrFailureBlock failureBlock, bool showHUD);
  static void getPraisedCountAboutFictionByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                  const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                  MHXfrFailureBlock failureBlock, bool showHUD);
  static void getHotCommentByUserid(const Value& userid, const Value& start, const Value& bid, const Value& chapterid,
                                    const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                    MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Needs every value.
  static void getHotCommentNum260ByUserid(const Value& userid, const Value& bookid, const Value& chapterid,
                                          const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                          MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                          bool showHUD);
  // Needs every value.
  static void getHotCommentList260ByUserid(const Value& userid, const Value& bid, const Value& chapterid,
                                           const Value& start, const Value& ui, const Value& ui_id,
                                           const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                           MHXfrFailureBlock failureBlock, bool showHUD);
  static void writeReplybyUserid(const Value& userid, const Value& cid, const Value& content, const Value& city,
                                 const Value& mid, const Value& device, const Value& ui, const Value& ui_id,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);

  // The reader's chapter-end footer; all four need every value.
  static void getBookScoreByUserid(const Value& userid, const Value& bid, const Value& device,
                                   MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  static void getMyScoreByUserid(const Value& userid, const Value& bid, const Value& device,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Grades a book with `stars`, sent as "star".
  static void postMyScore(unsigned long stars, const Value& userid, const Value& bid, const Value& device,
                          MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Sends "0" for ui and ui_id.
  static void getBookAuthorInfoByBookID(const Value& bookID, const Value& userID, MHXfrSuccessBlock successBlock,
                                        MHXfrFailureBlock failureBlock, bool showHUD);

  static void getAdviceReplyNewByUserId(const Value& userid, const Value& start, const Value& targetid,
                                        const Value& type, const std::string& requestUrl,
                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  static void writeAdviceByUserId(const Value& userid, const Value& content, const Value& targetid,
                                  const Value& device, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  static void getSystemNoticeByUserid(const Value& userid, const Value& start, const Value& ui_id, const Value& ui,
                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
};
