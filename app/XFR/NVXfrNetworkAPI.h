// The request facade of the novel API: one class method per request.
//
// Every request goes to the novel API base followed by its own path.
// Values are texts or numbers; a null Value is nil and leaves its key out
// (except where a method says it needs the value: then nothing is sent and
// the failure block is called). Blocks reach the handler unchanged.
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

// Sends the novel service's requests, from home page and search through ranks, books and bookcase
// to comments. The class declares no data and its methods are static, so callers need no instance,
// and no state kept here ties one call to another. Each method takes its request values first and
// ends with the success block, the failure block and the HUD flag. The return type is void
// throughout, so a result reaches the caller through the blocks, not from the call itself. Nearly
// all the values share one type, so their position alone tells them apart: two swapped arguments
// still compile.
class NVXfrNetworkAPI {
 public:
  using Value = foundation::Value;

  // Home, tags and search.
  static void getMainAdvertiseByUserid(const Value& userid, const Value& ui, const Value& ui_id, const Value& type,
                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Takes the same argument types in the same order as getTopicInfoByUserid, so calling one in
  // place of the other compiles and shows up only in the answer.
  static void getMainRecommendByUserid(const Value& userid, const Value& ui, const Value& ui_id, const Value& type,
                                       const Value& start, MHXfrSuccessBlock successBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  // No request handle is returned. A caller that issues one request with start 0 and another with
  // start 20 should let each block capture its own start to tell the two results apart.
  static void getTopicInfoByUserid(const Value& userid, const Value& ui, const Value& ui_id, const Value& type,
                                   const Value& start, MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                   bool showHUD);
  // Has no type, so start is the fourth value here but the fifth in getMainRecommendByUserid. A
  // call copied from there must drop the type argument; with five values it no longer matches this
  // parameter list.
  static void getMainUpdateByUserid(const Value& userid, const Value& ui, const Value& ui_id, const Value& start,
                                    MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Takes neither type nor start, so a caller can't narrow or page the result through this
  // signature.
  static void getMainRecommendTitleByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                            MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                            bool showHUD);
  // The fourth value is type, while in getMainUpdateByUserid the fourth is start. The parameter
  // types are equal, so the compiler accepts a start passed here and it is taken as the type.
  static void getTagListByUserid(const Value& userid, const Value& ui, const Value& ui_id, const Value& type,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // start comes before tag here, and two separate type values follow it: type first, then
  // label_type. To leave out just one of them, pass a null Value in its place, since the
  // parameters have no defaults and later arguments would otherwise shift.
  static void getTagBookByUserid(const Value& userid, const Value& ui, const Value& ui_id, const Value& start,
                                 const Value& tag, const Value& type, const Value& label_type,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Its parameter list equals that of searchFictionTipsByUserid, yet the two are separate methods.
  // Keep track of which one a screen uses, because exchanging them gives no compile error.
  static void getSearchFictionTipByUserid(const Value& userid, const Value& content, const Value& ui,
                                          const Value& ui_id, MHXfrSuccessBlock successBlock,
                                          MHXfrFailureBlock failureBlock, bool showHUD);
  // Writes the URL and the parameters to the debug log.
  static void getSearchFictionListByUserid(const Value& userid, const Value& content, const Value& start,
                                           const Value& click, const Value& hot_id, const Value& ui, const Value& ui_id,
                                           MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                           bool showHUD);
  // Matches getFictionSearchRecommendByUserid in all its parameters; only the order of the words
  // in the name differs, so check the name closely when adding a call.
  static void getSearchFictionRecommendByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                bool showHUD);
  // content is the second value, ahead of ui and ui_id. Most list requests of the home group have
  // ui in that place, so arguments can't be carried over by position.
  static void searchFictionTipsByUserid(const Value& userid, const Value& content, const Value& ui, const Value& ui_id,
                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Differs from getSearchFictionListByUserid by having no hot_id between click and ui. Moving a
  // call from that method to this one means removing the fifth value, not the last.
  static void searchFictionListByUserid(const Value& userid, const Value& content, const Value& start,
                                        const Value& click, const Value& ui, const Value& ui_id,
                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // With no content value, the request can't depend on a text the user is typing unless that is
  // put into one of the other values.
  static void getFictionSearchRecommendByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                bool showHUD);
  // The user is the first value here, while getSrcServerByType, which spells the parameter the
  // same way, takes it as the fourth.
  static void getHotTagByUserID(const Value& userID, const Value& ui, const Value& ui_id,
                                MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Needs `userID`.
  static void getSrcServerByType(const Value& type, const Value& ui, const Value& ui_id, const Value& userID,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);

  // Ranks.
  static void getLabelRankPicByUserid(const Value& userid, const Value& type, const Value& ui, const Value& ui_id,
                                      MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // The order is get_type, then start; getBookContributeRankByUserid has start, then get_type. For
  // example, a caller that passes 2 as get_type and 0 as start in this order to the other method
  // hands it start 2 and get_type 0, with no compile error.
  static void getLabelRankByUserid(const Value& userid, const Value& label, const Value& get_type, const Value& start,
                                   const Value& home, const Value& ui, const Value& ui_id,
                                   MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // start precedes get_type, the reverse of getLabelRankByUserid, and there is no label or home
  // value to set.
  static void getBookContributeRankByUserid(const Value& userid, const Value& start, const Value& get_type,
                                            const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                            MHXfrFailureBlock failureBlock, bool showHUD);
  // `sign` is a ready value of the caller.
  static void getUserCoinRankByUserid(const Value& userid, const Value& start, const Value& sign, const Value& ui,
                                      const Value& ui_id, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);

  // Book detail and reading.
  static void getBookInfoByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                  MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Has the same four value parameters as getBookInfoByUserid and no start, so the caller can't
  // ask for a later part of the chapter list through this call.
  static void getChapterListByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Here bid comes before start. Some comment requests below take them the other way round, so
  // follow this declaration and not a neighbouring call.
  static void getBookPicByUserid(const Value& userid, const Value& bid, const Value& start, const Value& ui,
                                 const Value& ui_id, MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                 bool showHUD);
  // Three values stand between bid and ui: except, type and start, in that order. To set only
  // start, the caller still has to fill the two before it, with a null Value where nothing is
  // meant to be sent.
  static void getAuthorBooksByUserid(const Value& userid, const Value& bid, const Value& except, const Value& type,
                                     const Value& start, const Value& ui, const Value& ui_id,
                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Unlike getAuthorBooksByUserid it has no except, type or start, so the caller picks the book
  // and nothing more about which books come back.
  static void getSameBooksByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                   MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Always requests its own path; `requestUrl` is not used.
  static void getBookCoinRankByUserid(const Value& userid, const Value& book_id, const Value& start, const Value& ui,
                                      const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // Signed.
  static void bookShareSuccessByUserid(const Value& userid, const Value& Id, const Value& platform, const Value& ui,
                                       const Value& ui_id, MHXfrSuccessBlock successBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  // `sign` is a ready value of the caller.
  static void viewBookByUserid(const Value& userid, const Value& bid, const Value& sign, const Value& ui,
                               const Value& ui_id, MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                               bool showHUD);
  // The read counter: the book as "id", the device as "code".
  static void getApiByBookid(const Value& bookid, const Value& device, MHXfrSuccessBlock successBlock,
                             MHXfrFailureBlock failureBlock, bool showHUD);

  // Bookcase and collections.
  static void addCollectByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Shares its parameter list with addCollectByUserid and hitCollectByUserid. A mix-up of these
  // three compiles, and here it would ask for the opposite change to the bookcase.
  static void delCollectByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Separate from addCollectByUserid although the arguments are the same; the class itself
  // enforces no order between the two calls.
  static void hitCollectByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // target_id sits between start and ui. The two collection requests that follow lack it, so ui is
  // the fourth value here and the third there.
  static void getCollectByUserid(const Value& userid, const Value& start, const Value& target_id, const Value& ui,
                                 const Value& ui_id, MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                 bool showHUD);
  // Identical in parameters to getCollectRecommendByUserid. There is no bid, so the request is
  // made for the user and not for one chosen book.
  static void getCollectUpdateByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Takes start as its second value, where the add, delete and hit requests above take bid; a book
  // id passed here by habit would be taken as the start.
  static void getCollectRecommendByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                          MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // push comes before list. By the rule at the top, values are texts or numbers, so despite its
  // name list has to be given as one such value, with several entries already joined by the
  // caller.
  static void changeBookPushByUserid(const Value& userid, const Value& push, const Value& list, const Value& ui,
                                     const Value& ui_id, MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                     bool showHUD);
  // Takes one bid per call and returns nothing, so a caller that needs to know whether the entry
  // was recorded has to act in the blocks.
  static void addViewHistoryByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Has a type between bid and ui that addViewHistoryByUserid lacks, so the two calls can't share
  // one argument list.
  static void delViewHistoryByUserid(const Value& userid, const Value& bid, const Value& type, const Value& ui,
                                     const Value& ui_id, MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                     bool showHUD);
  // Has no start, unlike getCollectByUserid, so a screen that pages its bookcase can't page the
  // history in the same way through this method.
  static void getViewHistoryByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);

  // Comments.
  static void getCommentByBid(const Value& bid, const Value& userid, const Value& start, const Value& type,
                              const Value& commentid, const Value& ui, const Value& ui_id,
                              MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // start is before bid here, while getAuthorCommentByUserid has bid before start. Passing book 57
  // and start 0 in that other order would be taken as start 57 of book 0.
  static void getStoreHotCommentUserid(const Value& userid, const Value& start, const Value& bid, const Value& ui,
                                       const Value& ui_id, MHXfrSuccessBlock successBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  // Drops the start of getStoreHotCommentUserid, so bid moves up from third to second value.
  static void getStoreHotCommentNumByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                            MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                            bool showHUD);
  // Lists the same values as getStoreHotCommentUserid with bid and start exchanged, so a call
  // can't be switched between the two by changing the name alone.
  static void getAuthorCommentByUserid(const Value& userid, const Value& bid, const Value& start, const Value& ui,
                                       const Value& ui_id, MHXfrSuccessBlock successBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  // The id leads and userid is second, as in getCommentByBid; most other methods begin with the
  // user.
  static void getCommentReplyById(const Value& id, const Value& userid, const Value& start, const Value& type,
                                  const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  // content and city are adjacent values of one type. Pass a null Value for city when there is
  // none, so that ui doesn't move into its place.
  static void writeCommentByUserid(const Value& userid, const Value& bid, const Value& content, const Value& city,
                                   const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                   MHXfrFailureBlock failureBlock, bool showHUD);
  // Names its target twice over, with cid before the content and mid after the city. Both are
  // plain values, so exchanging them passes the compiler unnoticed.
  static void writeReplyByUserid(const Value& userid, const Value& cid, const Value& content, const Value& city,
                                 const Value& mid, const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                 MHXfrFailureBlock failureBlock, bool showHUD);
  // commentid precedes type; reportCommentByUserid takes type first. The order has to be checked
  // when one call is written from the other.
  static void postGive_comment_praiseByUserid(const Value& userid, const Value& commentid, const Value& type,
                                              const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                              MHXfrFailureBlock failureBlock, bool showHUD);
  // Its value types are the same as those of the bookcase calls that take a bid, but the second
  // value is a comment id, so a book id passed here would be accepted by the compiler.
  static void delCommentByUserid(const Value& userid, const Value& commentid, const Value& ui, const Value& ui_id,
                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // type is second and commentid third, the reverse of postGive_comment_praiseByUserid.
  static void reportCommentByUserid(const Value& userid, const Value& type, const Value& commentid, const Value& ui,
                                    const Value& ui_id, MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                    bool showHUD);
  // Names no comment or book, so the request concerns the user as a whole.
  static void getCommentNewStateByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Has the same parameters as getCommentUserByUserid. Code that serves both lists should keep a
  // separate start for each, since the class holds none.
  static void getCommentReplyUserByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                          MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // As in getCommentReplyUserByUserid, neither a bid nor a commentid can be given; start is the
  // one value that sets successive calls for the same user and screen apart.
  static void getCommentUserByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
};
