// Requests of the image editor's materials and works, and of circle posts.
//
// Values are texts or numbers; a null Value is nil and leaves its key out.
// A requestUrl of "" is nil: the request then goes to its own path, or, for
// a request without one, is not sent and calls the failure block.
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

class MHXfrCirclePostRequests {
 public:
  using Value = foundation::Value;

  static constexpr const char* kPraiseNotification = "circlePraiseCancelPraise";

  // Editor materials; these three send ui "0" whatever `ui` holds.
  static void getMatrialChapterInfoByBookId(const Value& bookId, const Value& ui, const Value& ui_id,
                                            const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                            MHXfrFailureBlock failureBlock, bool showHUD);
  static void getMatrialChapterInfoByCid(const Value& cid, const Value& ui, const Value& ui_id,
                                         const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD);
  static void getMatrialByUserId(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                 const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                 MHXfrFailureBlock failureBlock, bool showHUD);
  static void searchMatrialsTipsByUserId(const Value& userid, const Value& content, const Value& ui,
                                         const Value& ui_id, const std::string& requestUrl,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                         bool showHUD);
  // Announces an editor work before its pictures are uploaded.
  static void prepareUpLoadByUserId(const Value& userid, const Value& page_count, const Value& content,
                                    const Value& thid, const Value& last_id, const Value& ui_id, const Value& ui,
                                    const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                    MHXfrFailureBlock failureBlock, bool showHUD);
  static void getPlazaMyWorksByUserId(const Value& userid, const Value& start, const Value& ui_id, const Value& ui,
                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);

  // Circle posts.
  static void getPlazaWorkListByUserid(const Value& userid, const Value& start, const Value& thid, const Value& type,
                                       const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  static void getPlazaWorksListByUserid(const Value& userid, const Value& start, const Value& thid,
                                        const Value& type, const Value& ui, const Value& ui_id,
                                        const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                        MHXfrFailureBlock failureBlock, bool showHUD);
  // Sends the logged-in user's id as userid.
  static void getTagWorksByTagID(const Value& tagID, const Value& start, const Value& ui, const Value& ui_id,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  static void getPlazaWorkInfoByUserid(const Value& userid, const Value& worksId, const Value& ui, const Value& ui_id,
                                       const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  static void getPlazaMainBannerByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                         const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD);
  // Prepares a photo post: adds the current time and signs time, userid,
  // page_count, thid, ui and ui_id; arr_tag and content travel unsigned.
  // The `sign` argument is not used.
  static void plaza_2_9_PrepareWorksByUserid(const Value& userid, const Value& page_count, const Value& content,
                                             const Value& thid, const Value& arr_tag, const Value& sign,
                                             const std::string& requestUrl, const Value& ui, const Value& ui_id,
                                             MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD);
  // Praises the post `tid`; after a reply with code 0 posts
  // kPraiseNotification with the reply's data plus "thid".
  static void plazaPraiseByUserid(const Value& userid, const Value& tid, const Value& ui, const Value& ui_id,
                                  const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  static void plazaDeleteWorksByUserid(const Value& userid, const Value& worksID, const Value& time, const Value& ui,
                                       const Value& ui_id, const std::string& requestUrl,
                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  static void getUserWorksNumByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
};
