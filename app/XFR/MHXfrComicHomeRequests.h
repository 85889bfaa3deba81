// The comic home, its "more" lists and ranks, the search list's tag and
// recommendation lists, adverts, two configuration requests, the reward props
// and the ad-conversion report. The ad-position request answers from the
// reply cache when the network fails.
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

class MHXfrComicHomeRequests {
 public:
  using Value = foundation::Value;

  // The advert of an ad position for a book. Every reply is stored in the reply cache under the URL and its
  // parameters; a failed transfer is answered from there when it can be.
  static void getMainAdvertisingPositionByUserid(const Value& userid, const Value& bookId, const Value& type_map,
                                                 const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                 MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                 bool showHUD);
  // The start-up advert picture.
  static void getMainGuideByUserid(const Value& userid, const Value& mid, const Value& ui, const Value& ui_id,
                                   const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                   MHXfrFailureBlock failureBlock, bool showHUD);
  // Configuration of the rate prompt.
  static void getIosEvaluateByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                     const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);
  // Configuration of the collect prompt and the push reminders.
  static void getRemindConfigByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                      const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // Reports the app's activation to the ad-conversion service.
  static void gdtApiByConv_type(const Value& conv_type, const Value& muid, const Value& ui, const Value& ui_id,
                                const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                MHXfrFailureBlock failureBlock, bool showHUD);
  // A complete URL with its query, sent unchanged with no parameters.
  static void getAdvertiseByRequestUrl(const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  // A "more" list of the comic home (a section or a topic), paged.
  static void getMainRecommendByUserId(const Value& userId, const Value& type, const Value& start, const Value& ui,
                                       const Value& ui_id, const std::string& requestUrl,
                                       MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // The recent-update list.
  static void getMainUpdateByUserId(const Value& userId, const Value& beginId, const Value& isall,
                                    const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                    MHXfrFailureBlock failureBlock, bool showHUD);
  // Other works of a book's author, leaving out except, paged.
  static void getAuthorBooksByBid(const Value& bid, const Value& except, const Value& type, const Value& start,
                                  const Value& userid, const Value& ui, const Value& ui_id,
                                  const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  // The collect-recommend list, paged.
  static void getCollectRecommendListByUserid(const Value& userid, const Value& start, const Value& ui,
                                              const Value& ui_id, const std::string& requestUrl,
                                              MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                              bool showHUD);
  // Pictures of the rank boards. Every value is required.
  static void getLabelRankPicByUserid(const Value& userid, const Value& type, const Value& ui, const Value& ui_id,
                                      const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // Books of a tag by type and label_type, paged.
  static void getTagBooKByTagLabel_type(const Value& tag, const Value& type, const Value& start,
                                        const Value& label_type, const std::string& requestUrl,
                                        MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Books of a tag by type, paged; the URL carries the tag's label (see typeLabelURL).
  static void getTagBooKByTagRequestUrl(const Value& tag, const Value& type, const Value& start,
                                        const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                        MHXfrFailureBlock failureBlock, bool showHUD);
  // Personal recommendations of the search list.
  static void getPrivateRecommendByUserId(const Value& userId, const Value& sex, const Value& check,
                                          const Value& bookId, const std::string& requestUrl,
                                          MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Books of interest for the readers of a book. Every value is required.
  static void getInterestBooksByBook(const Value& book, const Value& userid, const Value& sex, const Value& check,
                                     MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // The props offered in the reward sheet. Every value is required.
  static void getItemsPosListByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                      const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);

  // The URL of the tag-book list by type label: the comic base, "get_tag_book.php?type_label="
  // and the label, percent-encoded.
  static std::string typeLabelURL(const std::string& label);
};
