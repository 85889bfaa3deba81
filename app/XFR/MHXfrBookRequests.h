// Requests around one comic: its information and chapters, one chapter's
// pages, similar works and tag searches, share and view counting, on-screen
// comments, the older collection scripts, the image-server list, the
// vertical-comic recommendations and the user's sex setting.
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

class MHXfrBookRequests {
 public:
  using Value = foundation::Value;

  // A comic's information (the book is sent as id).
  static void getBookInfoByBookID(const Value& bookID, const Value& userid, const Value& ui, const Value& ui_id,
                                  const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  // The chapter list of a comic for its reading form; signed with "get_chapter_list240".
  static void getChapterInfoByBookID(const Value& bookID, const Value& viewType, const Value& userid, const Value& ui,
                                     const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);
  // One chapter's pages and lock state; signed with "get_chapter_240".
  static void getChapterByRequestUrl(const std::string& requestUrl, const Value& userID, const Value& chapterID,
                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Similar comics.
  static void getSameWorksByUserid(const Value& userid, const Value& bookid, const Value& ui, const Value& ui_id,
                                   const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                   MHXfrFailureBlock failureBlock, bool showHUD);
  // Other works of a comic's author, leaving out except. No URL of its own.
  static void getAuthorWorksByBookID(const Value& bookID, const Value& start, const Value& type, const Value& except,
                                     const Value& userid, const Value& ui, const Value& ui_id,
                                     const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);
  // No URL of its own.
  static void getBookThemeRecommendByUserid(const Value& userid, const Value& bookid, const Value& ui,
                                            const Value& ui_id, const std::string& requestUrl,
                                            MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                            bool showHUD);
  // Comics of a tag (str); no user id.
  static void getFilterByType(const Value& type, const Value& str, const Value& start, const Value& click,
                              const Value& ui, const Value& ui_id, const std::string& requestUrl,
                              MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Reports that a comic was shared to a platform; signed.
  static void shareComicBookSuccessByUserid(const Value& userid, const Value& bookid, const Value& platform,
                                            const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                            MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                            bool showHUD);
  // Counts a view of a book; sign is the caller's ready signature.
  static void viewBookByUserid(const Value& userid, const Value& bid, const Value& sign, const Value& ui,
                               const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                               MHXfrFailureBlock failureBlock, bool showHUD);
  // Writes one on-screen comment on the page picture cid at x, y, w, h.
  static void writeDanmuByCid(const Value& cid, const Value& userid, const Value& bid, const Value& chapterID,
                              const Value& content, const Value& rgb, const Value& x, const Value& y, const Value& w,
                              const Value& h, const Value& device, const std::string& requestUrl,
                              MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Collects a comic; sends the device id, and no ui or ui_id.
  static void addComicCollectByUserid(const Value& userid, const Value& bookid, const Value& ui, const Value& ui_id,
                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // Removes a comic from the collection; sends the device id, and no ui or ui_id.
  static void delComicCollectByUserid(const Value& userid, const Value& bookid, const Value& ui, const Value& ui_id,
                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // Switches update notices and the automatic setting for the comics in list; no ui or ui_id.
  static void setUpdateTipComicCollectByUserid(const Value& userid, const Value& push, const Value& AUTO,
                                               const Value& list, const Value& ui, const Value& ui_id,
                                               const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                               MHXfrFailureBlock failureBlock, bool showHUD);
  // Records that the user opened a collected comic.
  static void hitCollectByUserid(const Value& userid, const Value& bid, const std::string& requestUrl,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // The image-server list.
  static void getSrcServerByRequestUrl(const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  // A GET of any URL.
  static void addApiClickByRequestUrl(const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // The vertical-comic recommendations, paged.
  static void getTiaomanRecommendByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                          const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                          MHXfrFailureBlock failureBlock, bool showHUD);
  // The user's sex setting.
  static void getUserSexByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                 const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                 MHXfrFailureBlock failureBlock, bool showHUD);
  // Changes the user's sex setting to id.
  static void changeUserSexByUserid(const Value& userid, const Value& ID, const Value& ui, const Value& ui_id,
                                    const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                    MHXfrFailureBlock failureBlock, bool showHUD);
};
