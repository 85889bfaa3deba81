// Money and standing: recharge orders, purchases with coins through the pay
// envelope, bills, auto-unlock settings, rewards, the snatch chest, ranks,
// level and tasks. The five order and purchase requests show the server's
// "error_line" in a 3-second toast before the caller's success block.
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

class MHXfrPayRequests {
 public:
  using Value = foundation::Value;

  // Opens a recharge order before an App Store purchase; signed.
  static void prepareToRecharge_userid(const Value& userid, const Value& buy_count, const Value& pay_type,
                                       const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Completes the prepared order preid; a missing store order or receipt is sent as an empty text. Signed.
  static void completeRecharge_userid(const Value& userid, const Value& preid, const Value& order,
                                      const Value& iosorder, const Value& receipt, const Value& pay_type,
                                      const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                      MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Cancels a prepared recharge order; signed.
  static void cancelToRecharge_userid(const Value& userid, const Value& preid, const Value& order,
                                      const Value& pay_type, const Value& ui, const Value& ui_id,
                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // The coin packs of the recharge screen.
  static void getChargeGoodsListByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                         const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD);
  // The order description of the recharge screen; signed.
  static void getOrderConnectDesByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                         const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD);
  // The user's coin and point balance.
  static void getUserCoinOrRechargeCount(const Value& userid, const Value& ui, const Value& ui_id,
                                         const std::string& requestUrl, const Value& type,
                                         MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Prepares a purchase with coins: en_secrt seals {"userid":...}; signed. ident_type is always "0".
  static void preparePayByUserid(const Value& userid, const Value& ident_type, const std::string& requestUrl,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Buys the listed chapters (cid is their JSON text) with the preparation's sealed "pay_ident", sealed again; signed
  // with "confirm_buy_chapter".
  static void confirmBuyChapterByUserid(const Value& userid, const Value& chapterIDs, const Value& en_secrt,
                                        const Value& autoUnlock, MHXfrSuccessBlock successBlock,
                                        MHXfrFailureBlock failureBlock, bool showHUD);
  // Buys buy_count of the prop goods_id for book_id with the preparation's sealed "pay_ident", sealed again; signed.
  static void confirmPayByUserid(const Value& userid, const Value& ident_type, const Value& en_secrt,
                                 const Value& goods_id, const Value& buy_count, const Value& book_id, long book_type,
                                 const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                 MHXfrFailureBlock failureBlock, bool showHUD);
  // The sale information of a comic's locked chapters (the book is sent as cid). Both values are required.
  static void getBookUnlockSaleInfo(const Value& bookID, const Value& userID, MHXfrSuccessBlock SuccessBlock,
                                    MHXfrFailureBlock failureBlock, bool showHUD);
  // The coin bill, paged (is_type "1" recharges, "0" spending); ui is always "0". Signed with
  // "get_user_coin_transaction_log".
  static void getMyZibbCoinRecordByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                          const Value& is_type, const std::string& requestUrl,
                                          MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // The points bill, paged; sign is the caller's ready signature.
  static void getMemberSocreRecordByUserid(const Value& userid, const Value& start, const Value& sign, const Value& ui,
                                           const Value& ui_id, const std::string& requestUrl,
                                           MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                           bool showHUD);
  // The fans list, or the coin bill details, paged: the caller's URL says which.
  static void getMineFansByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                  const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  // No URL of its own.
  static void getUserCoinCheckDetailByUserid(const Value& userid, const Value& start, const Value& ui,
                                             const Value& ui_id, const std::string& requestUrl,
                                             MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD);
  // The books with auto-unlock settings, paged; ui is always "0".
  static void getAutoUnlockChapterListByUserid(const Value& userid, const Value& start, const Value& ui,
                                               const Value& ui_id, const std::string& requestUrl,
                                               MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD);
  // Sets the auto-unlock of one book; ui is always "0". Signed with "set_user_cartoon_pay_setting".
  static void userSettingAutoUnlockChapterByUserid(const Value& userid, const Value& bookId, const Value& type,
                                                   const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                   MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                   bool showHUD);
  // A book's reward list, paged.
  static void getPayUserCartoonGiveByUserid(const Value& userid, const Value& bookid, const Value& book_type,
                                            const Value& start, const Value& home, const Value& ui, const Value& ui_id,
                                            const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                            MHXfrFailureBlock failureBlock, bool showHUD);
  // The props that can be given. No URL of its own.
  static void getGiveItemsListByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                       const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  // The snatch chest's items from start; a nil user id is sent as "0". Signed.
  static void getSnacthListByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                    const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                    MHXfrFailureBlock failureBlock, bool showHUD);
  // Takes one item of the snatch chest; signed.
  static void postSnacthByUserid(const Value& userid, const Value& indexID, const Value& bookType, const Value& ui,
                                 const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                 MHXfrFailureBlock failureBlock, bool showHUD);
  // The user's level and experience; signed.
  static void getUserLevelInfoByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                       const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  // The daily tasks; signed.
  static void getDaliyTaskInfoByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                       const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  // One comic rank board for one period, paged.
  static void getComicRankByUserid(const Value& userid, const Value& label, const Value& get_type, const Value& start,
                                   const Value& home, const Value& ui, const Value& ui_id,
                                   const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                   MHXfrFailureBlock failureBlock, bool showHUD);
  // Contribution rank of comics for one period, paged.
  static void getBookContributeRankByUserid(const Value& userid, const Value& start, const Value& get_type,
                                            const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                            MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                            bool showHUD);
  // The fans' coin rank of a book, paged.
  static void getBookCoinRankByUserid(const Value& userid, const Value& book_id, const Value& start, const Value& ui,
                                      const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // The users' coin-spending rank on the novel server; sign is the caller's ready signature.
  static void getUserCoinRankByUserid(const Value& userid, const Value& start, const Value& sign, const Value& ui,
                                      const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
};
