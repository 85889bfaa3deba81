// The plaza of picture works on the comic API: the plaza home, themes,
// authors and following, plaza search, a work's actions, the praise list, the
// on-screen comments of works and the picture uploads.
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

class MHXfrPlazaWorkRequests {
 public:
  using Value = foundation::Value;

  // Banner adverts of the plaza home.
  static void getPlazaAdvertiseByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                        const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                        MHXfrFailureBlock failureBlock, bool showHUD);
  // Plaza themes, paged; the full theme list sends home "0".
  static void getPlazaThemeHomeByUserid(const Value& userid, const Value& start, const Value& home, const Value& ui,
                                        const Value& ui_id, const std::string& requestUrl,
                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // The works of the plaza home's waterfall, paged.
  static void getPlazaWaterfallByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                        const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                        MHXfrFailureBlock failureBlock, bool showHUD);
  // Works of one theme (sent as id), paged; content is the search text.
  static void getPlazaThemeWorksByUserid(const Value& userid, const Value& start, const Value& theme_id,
                                         const Value& content, const Value& ui, const Value& ui_id,
                                         const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD);
  // Recommended authors of the plaza home.
  static void getPlazaStarHotHomeByUserid(const Value& userid, const Value& home, const Value& ui, const Value& ui_id,
                                          const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                          MHXfrFailureBlock failureBlock, bool showHUD);
  // Hot authors, paged; with content, the author search.
  static void getPlazaStarHotUserListByUserid(const Value& userid, const Value& start, const Value& content,
                                              const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                              MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                              bool showHUD);
  // Works of one author (dsid), paged.
  static void getPlazaDashenWorksByUserid(const Value& userid, const Value& dsid, const Value& content,
                                          const Value& start, const Value& ui, const Value& ui_id,
                                          const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                          MHXfrFailureBlock failureBlock, bool showHUD);
  // Follows a theme (type "0") or an author ("1").
  static void sendAddMyPlazaConcernByUserid(const Value& userid, const Value& sendid, const Value& type,
                                            const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                            MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                            bool showHUD);
  // Stops following a theme or an author.
  static void sendDelMyPlazaConcernByUserid(const Value& userid, const Value& sendid, const Value& type,
                                            const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                            MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                            bool showHUD);
  // Whether the user follows the theme or author.
  static void getMyPlazaIsConcernByUserid(const Value& userid, const Value& sendid, const Value& type,
                                          const Value& start, const Value& ui, const Value& ui_id,
                                          const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                          MHXfrFailureBlock failureBlock, bool showHUD);
  // Hot search words for works (type "1") or themes ("2").
  static void getPlazaHotSearchByUserid(const Value& userid, const Value& Type, const Value& ui, const Value& ui_id,
                                        const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                        MHXfrFailureBlock failureBlock, bool showHUD);
  // Theme suggestions for a typed text; no URL of its own.
  static void searchPlazaThemeTipsByUserid(const Value& userid, const Value& content, const Value& ui,
                                           const Value& ui_id, const std::string& requestUrl,
                                           MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                           bool showHUD);
  // Themes matching the search text, paged.
  static void searchPlazaThemeListByUserid(const Value& userid, const Value& content, const Value& start,
                                           const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                           MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                           bool showHUD);
  // Works matching the search text, paged.
  static void searchPlazaWorkByUserid(const Value& userid, const Value& content, const Value& start, const Value& ui,
                                      const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // Comic materials of the image editor matching the search text, paged.
  static void searchPlazaComicByUserid(const Value& userid, const Value& content, const Value& start, const Value& ui,
                                       const Value& ui_id, const std::string& requestUrl,
                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // One work's information for its detail page.
  static void getWorkInfoByUserid(const Value& userid, const Value& works_id, const Value& ui, const Value& ui_id,
                                  const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  // Collects a work.
  static void addWorkCollectByUserid(const Value& userid, const Value& works_id, const Value& ui, const Value& ui_id,
                                     const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);
  // Removes a work from the collection; id is the JSON text of a list of the one collect id. Without a collect id
  // nothing is sent and no block is called.
  static void deleteWorkCollectByUserid(const Value& userid, const Value& collectID, const Value& ui,
                                        const Value& ui_id, const std::string& requestUrl,
                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // The user's collected works; no URL of its own.
  static void getWorkCollectListByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                         const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD);
  // Deletes the user's own work.
  static void deleteWorkInfoByUserid(const Value& userid, const Value& works_id, const Value& ui, const Value& ui_id,
                                     const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);
  // Reports a work; type is the kind of report.
  static void reportPlazaWorkByUserid(const Value& userid, const Value& workid, const Value& type, const Value& ui,
                                      const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // Praises a work.
  static void worksPraiseByUserid(const Value& userid, const Value& works_id, const Value& ui, const Value& ui_id,
                                  const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  // Adds a mark text to a work.
  static void getWorksTagByUserid(const Value& userid, const Value& works_id, const Value& tag_name, const Value& ui,
                                  const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  // Deletes a mark of a work.
  static void deleteWorksTagInfoByUserid(const Value& userid, const Value& tag_id, const Value& ui, const Value& ui_id,
                                         const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD);
  // Praises a mark of a work.
  static void addWorkTagPraiseByUserid(const Value& userid, const Value& works_id, const Value& tag_id, const Value& ui,
                                       const Value& ui_id, const std::string& requestUrl,
                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Reports that a work (sent as works_id) was shared to a platform.
  static void shareSuccessByUserid(const Value& userid, const Value& bookid, const Value& platform, const Value& ui,
                                   const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                   MHXfrFailureBlock failureBlock, bool showHUD);
  // The users who praised a work, paged.
  static void checkAllPraiseMemberByWorks_id(const Value& works_id, const Value& userid, const Value& start,
                                             const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                             MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD);
  // On-screen comments of one picture, paged; a nil user id is sent as "0". No URL of its own.
  static void getPlazaWorkDanmuByUserid(const Value& userid, const Value& cid, const Value& start, const Value& ui,
                                        const Value& ui_id, const std::string& requestUrl,
                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // The number of on-screen comments of one picture. No URL of its own.
  static void getPlazaWorkDanmuCountByUserid(const Value& userid, const Value& cid, const Value& ui, const Value& ui_id,
                                             const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                             MHXfrFailureBlock failureBlock, bool showHUD);
  // Writes an on-screen comment in colour rgb. No URL of its own.
  static void writePlazaWorkDanmuByUserid(const Value& userid, const Value& cid, const Value& rgb, const Value& content,
                                          const Value& device, const Value& ui, const Value& ui_id,
                                          const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                          MHXfrFailureBlock failureBlock, bool showHUD);
  // Announces a picture comment on the work bid; the reply's data gives "up_server", "works_id", "test" and
  // "src_server_id" for the uploads.
  static void commentPrepareUploadByUserid(const Value& userid, const Value& page_count, const Value& content,
                                           const Value& bid, const Value& last_id, const Value& city, const Value& ui,
                                           const Value& ui_id, const std::string& requestUrl,
                                           MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                           bool showHUD);
  // Uploads one picture of a picture comment to the "up_server" of its preparation.
  static void uploadWorksByUserid(const Value& userid, const Value& page, const Value& works_id, const Value& key,
                                  MHXfrImageDictionary userhead, const Value& test, const Value& src_server_id,
                                  const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                  const void* delegate, MHXfrProgressBlock progressBlock,
                                  MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Uploads one page of a work made in the image editor to the "up_server" of its preparation.
  static void uploadImageByUI(const Value& ui, const Value& ui_id, const Value& userid, const Value& page,
                              const Value& works_id, MHXfrImageDictionary imageDic, const std::string& requestURL,
                              const void* delegate, const Value& key, const Value& test, const Value& src_server_id,
                              MHXfrProgressBlock progressBlock, MHXfrSuccessBlock successBlock,
                              MHXfrFailureBlock failureBlock, bool showHUD);
};
