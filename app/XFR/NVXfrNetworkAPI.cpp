/*
 * Describes the novel server's calls as constant rows and sends them. A row holds the selector
 * text, the server, a path with its query already begun, GET or POST, and the parameter keys in
 * order. Each method passes its row to MHXfrRequestBuilder::send with the values in that key
 * order, an empty third argument, the two blocks and showHUD. Keys and values correspond by place,
 * so a key added, dropped or moved in a row needs the same edit in the method's value list. The
 * methods keep no state between calls.
 */
#include "app/XFR/NVXfrNetworkAPI.h"

#include <utility>

#include "app/XFR/MHXfrRequestBuilder.h"

namespace {

using K = MHXfrKey;
using S = MHXfrServer;
using U = MHXfrUrlRule;
using M = MHXfrMethod;

// The path opens with "/", which fits a novel base kept without its final slash: "novel" gives
// "novel/app/?c=MainRecommend&a=get_main_advertise". As the path already contains "?", further
// query parameters have to join with "&".
const MHXfrRequestRow kGetMainAdvertiseByUserid{
    "getMainAdvertiseByUserid:ui:ui_id:type:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRecommend&a=get_main_advertise", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("type")}};

// Has the advertisement row's four keys in the same places and adds start as the fifth, so the
// value list of one does not fit the other.
const MHXfrRequestRow kGetMainRecommendByUserid{
    "getMainRecommendByUserid:ui:ui_id:type:start:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRecommend&a=get_main_recommend", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("type"), K::arg("start")}};

// Only selector and action differ from the recommend row. Passing the wrong one of the two would
// still compile and send a well-formed request to the other action.
const MHXfrRequestRow kGetTopicInfoByUserid{
    "getTopicInfoByUserid:ui:ui_id:type:start:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRecommend&a=get_topic_info", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("type"), K::arg("start")}};

// There is no type key: start stands fourth, the place that type has in the three rows above. A
// value list copied from them would put type under start.
const MHXfrRequestRow kGetMainUpdateByUserid{
    "getMainUpdateByUserid:ui:ui_id:start:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRecommend&a=get_main_update", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("start")}};

// The action sits under c=LogicCommon, not under MainRecommend as the name suggests. Only the
// get_src_server row shares that group.
const MHXfrRequestRow kGetMainRecommendTitleByUserid{
    "getMainRecommendTitleByUserid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=LogicCommon&a=get_main_recommend_title", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// Has the advertisement row's keys, but under c=MainCategory, so the path alone decides that tags
// are meant.
const MHXfrRequestRow kGetTagListByUserid{
    "getTagListByUserid:ui:ui_id:type:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainCategory&a=get_tag_list", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("type")}};

// The selector names type before label_type, while the keys run label_type, type. The method's
// value list follows the keys, so neither order can be changed alone.
const MHXfrRequestRow kGetTagBookByUserid{
    "getTagBookByUserid:ui:ui_id:start:tag:type:label_type:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainCategory&a=get_tag_book", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("start"), K::arg("tag"), K::arg("label_type"),
     K::arg("type")}};

// Shares its action with kSearchFictionTipsByUserid but has content second instead of last. With
// the value lists exchanged, this row would send ui under content.
const MHXfrRequestRow kGetSearchFictionTipByUserid{
    "getSearchFictionTipByUserid:content:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRecommend&a=search_fiction_tips", M::GET,
    {K::arg("userid"), K::arg("content"), K::arg("ui"), K::arg("ui_id")}};

// The only row that goes on after its keys. The empty braces fill the entry in between, so that
// the debug line setting lands in the one behind it; the other rows leave both at their defaults.
const MHXfrRequestRow kGetSearchFictionListByUserid{
    "getSearchFictionListByUserid:content:start:click:hot_id:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRecommend&a=search_fiction_list", M::GET,
    {K::arg("userid"), K::arg("content"), K::arg("start"), K::arg("click"), K::arg("hot_id"), K::arg("ui"),
     K::arg("ui_id")}, {}, MHXfrDebugLine::urlAndParameters};

// Has the same action and keys as kGetFictionSearchRecommendByUserid. If the action is ever
// renamed, both rows have to change.
const MHXfrRequestRow kGetSearchFictionRecommendByUserid{
    "getSearchFictionRecommendByUserid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRecommend&a=get_fiction_search_recommend", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// content comes last although the selector names it second, so the method has to reorder its
// arguments.
const MHXfrRequestRow kSearchFictionTipsByUserid{
    "searchFictionTipsByUserid:content:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRecommend&a=search_fiction_tips", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("content")}};

// Calls the action of kGetSearchFictionListByUserid without hot_id, which moves ui and ui_id up to
// the fifth and sixth places. The debug line setting of that row is not repeated here.
const MHXfrRequestRow kSearchFictionListByUserid{
    "searchFictionListByUserid:content:start:click:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRecommend&a=search_fiction_list", M::GET,
    {K::arg("userid"), K::arg("content"), K::arg("start"), K::arg("click"), K::arg("ui"), K::arg("ui_id")}};

// Differs from kGetSearchFictionRecommendByUserid in its selector alone, so each of the two
// methods has a row carrying its own name.
const MHXfrRequestRow kGetFictionSearchRecommendByUserid{
    "getFictionSearchRecommendByUserid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRecommend&a=get_fiction_search_recommend", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// The selector spells userID but the key is userid. The key text names the parameter, so the two
// spellings must not be made alike by changing the key.
const MHXfrRequestRow kGetHotTagByUserID{
    "getHotTagByUserID:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRecommend&a=get_hot_tag", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// userid stands last and is marked with K::required, the only key in these rows that is. Writing
// K::arg instead would lose that distinction.
const MHXfrRequestRow kGetSrcServerByType{
    "getSrcServerByType:ui:ui_id:userID:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=LogicCommon&a=get_src_server", M::GET,
    {K::arg("type"), K::arg("ui"), K::arg("ui_id"), K::required("userid")}};

// type precedes ui here, whereas the main page rows that have it put it after ui_id.
const MHXfrRequestRow kGetLabelRankPicByUserid{
    "getLabelRankPicByUserid:type:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRank&a=get_label_rank_pic", M::GET,
    {K::arg("userid"), K::arg("type"), K::arg("ui"), K::arg("ui_id")}};

// Four keys, label, get_type, start and home, stand between userid and ui. A new one among them
// shifts every later key, so the value list has to shift with it.
const MHXfrRequestRow kGetLabelRankByUserid{
    "getLabelRankByUserid:label:get_type:start:home:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=MainRank&a=get_label_rank", M::GET,
    {K::arg("userid"), K::arg("label"), K::arg("get_type"), K::arg("start"), K::arg("home"), K::arg("ui"),
     K::arg("ui_id")}};

// start comes before get_type, the reverse of the label rank row. The Novel in the constant's name
// is not part of the selector text.
const MHXfrRequestRow kNovelGetBookContributeRankByUserid{
    "getBookContributeRankByUserid:start:get_type:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=PayRank&a=get_book_contribute_rank", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("get_type"), K::arg("ui"), K::arg("ui_id")}};

// sign is an ordinary argument, not the K::sign() entry of the share row, so it takes up a place
// in the value list.
const MHXfrRequestRow kNovelGetUserCoinRankByUserid{
    "getUserCoinRankByUserid:start:sign:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=PayRank&a=get_user_coin_rank", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("sign"), K::arg("ui"), K::arg("ui_id")}};

// The selector says bid but the parameter is named id. Other rows, such as kGetSameBooksByUserid,
// do send bid, so the two names are not interchangeable.
const MHXfrRequestRow kGetBookInfoByUserid{
    "getBookInfoByUserid:bid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookDetail&a=get_book_info", M::GET,
    {K::arg("userid"), K::arg("id"), K::arg("ui"), K::arg("ui_id")}};

// Names the book id, as the book info row does: for book 42 the parameter is id=42, not bid=42.
const MHXfrRequestRow kGetChapterListByUserid{
    "getChapterListByUserid:bid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookDetail&a=get_chapter_list", M::GET,
    {K::arg("userid"), K::arg("id"), K::arg("ui"), K::arg("ui_id")}};

// id and start are neighbours and both are plain values, so the compiler would not notice an
// exchange of the two.
const MHXfrRequestRow kGetBookPicByUserid{
    "getBookPicByUserid:bid:start:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookDetail&a=get_book_pic", M::GET,
    {K::arg("userid"), K::arg("id"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// Unlike the three rows above, this one names the book bid. except, type and start follow in that
// order ahead of ui.
const MHXfrRequestRow kGetAuthorBooksByUserid{
    "getAuthorBooksByUserid:bid:except:type:start:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookDetail&a=get_author_books", M::GET,
    {K::arg("userid"), K::arg("bid"), K::arg("except"), K::arg("type"), K::arg("start"), K::arg("ui"),
     K::arg("ui_id")}};

// Has no start key, so a starting position cannot be passed through this row.
const MHXfrRequestRow kGetSameBooksByUserid{
    "getSameBooksByUserid:bid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookDetail&a=get_same_books", M::GET,
    {K::arg("userid"), K::arg("bid"), K::arg("ui"), K::arg("ui_id")}};

// The selector includes requestUrl but no key does, so that argument has no place in the request.
// The book goes under book_id, a spelling used by no other row here.
const MHXfrRequestRow kNovelGetBookCoinRankByUserid{
    "getBookCoinRankByUserid:book_id:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookDetail&a=get_book_coin_rank", M::GET,
    {K::arg("userid"), K::arg("book_id"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// K::sign() has no caller value of its own: six keys stand against five values. As it is last, the
// five before it keep their places.
const MHXfrRequestRow kBookShareSuccessByUserid{
    "bookShareSuccessByUserid:Id:platform:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookDetail&a=share_success", M::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("platform"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Here sign is a K::arg filled by the caller in third place. With K::sign() in its stead, the
// value list would be one too long.
const MHXfrRequestRow kNovelViewBookByUserid{
    "viewBookByUserid:bid:sign:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookDetail&a=view_book", M::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("sign"), K::arg("ui"), K::arg("ui_id")}};

// The only row outside "/app/". op and modelid are fixed in the path, and it alone has no userid,
// ui or ui_id.
const MHXfrRequestRow kGetApiByBookid{
    "getApiByBookid:device:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/api.php?op=rgcount&modelid=12", M::GET,
    {K::arg("id"), K::arg("code")}};

// The shelf and history rows that change something use POST, and those that read use GET. HTTP
// treats GET as a request without side effects, so a new row should keep to that split.
const MHXfrRequestRow kAddCollectByUserid{
    "addCollectByUserid:bid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookShelf&a=add_collect", M::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("ui"), K::arg("ui_id")}};

// Matches the add row except in selector and action, so a mix-up would compile and send the
// opposite request.
const MHXfrRequestRow kDelCollectByUserid{
    "delCollectByUserid:bid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookShelf&a=del_collect", M::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("ui"), K::arg("ui_id")}};

// The third row with these four keys in this order; only the value of a tells the server whether
// add, delete or hit is meant.
const MHXfrRequestRow kNovelHitCollectByUserid{
    "hitCollectByUserid:bid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookShelf&a=hit_collect", M::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("ui"), K::arg("ui_id")}};

// target_id stands between start and ui. The update and recommend rows below lack it, so their ui
// is third rather than fourth.
const MHXfrRequestRow kGetCollectByUserid{
    "getCollectByUserid:start:target_id:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookShelf&a=get_collect", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("target_id"), K::arg("ui"), K::arg("ui_id")}};

// Updates have an action of their own instead of a flag on get_collect, so the two lists take
// separate requests.
const MHXfrRequestRow kGetCollectUpdateByUserid{
    "getCollectUpdateByUserid:start:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookShelf&a=get_collect_update", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// The action ends in "_list", which the selector does not show. The keys equal those of the update
// row.
const MHXfrRequestRow kGetCollectRecommendByUserid{
    "getCollectRecommendByUserid:start:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookShelf&a=get_collect_recommend_list", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// list is one key with one Value, so several items have to travel inside that Value and not as
// extra entries of the value list.
const MHXfrRequestRow kChangeBookPushByUserid{
    "changeBookPushByUserid:push:list:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookShelf&a=change_book_push", M::POST,
    {K::arg("userid"), K::arg("push"), K::arg("list"), K::arg("ui"), K::arg("ui_id")}};

// Has the keys of add_collect but its own action, so adding to the shelf and adding to the history
// are two separate requests.
const MHXfrRequestRow kAddViewHistoryByUserid{
    "addViewHistoryByUserid:bid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookShelf&a=add_view_history", M::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("ui"), K::arg("ui_id")}};

// Compared with the add row, type is an extra key between bid and ui. With only four values, ui
// would fall under type.
const MHXfrRequestRow kDelViewHistoryByUserid{
    "delViewHistoryByUserid:bid:type:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookShelf&a=del_view_history", M::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("type"), K::arg("ui"), K::arg("ui_id")}};

// Unlike get_collect, this takes no start, so the request names the user but no position in the
// history.
const MHXfrRequestRow kGetViewHistoryByUserid{
    "getViewHistoryByUserid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookShelf&a=get_view_history", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// bid leads and userid follows, the reverse of kGetAuthorCommentByUserid. Both are plain values,
// so nothing but the order tells them apart.
const MHXfrRequestRow kGetCommentByBid{
    "getCommentByBid:userid:start:type:commentid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=get_comment", M::GET,
    {K::arg("bid"), K::arg("userid"), K::arg("start"), K::arg("type"), K::arg("commentid"), K::arg("ui"),
     K::arg("ui_id")}};

// start comes ahead of bid here, while the author comment row has bid ahead of start. A value list
// copied between them would exchange book and position.
const MHXfrRequestRow kGetStoreHotCommentUserid{
    "getStoreHotCommentUserid:start:bid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=get_hot_comment", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("bid"), K::arg("ui"), K::arg("ui_id")}};

// The book's parameter is bookid in this row alone. The selector writes SuccessBlock with a
// capital S, so an exact comparison with the text needs that spelling.
const MHXfrRequestRow kGetStoreHotCommentNumByUserid{
    "getStoreHotCommentNumByUserid:bid:ui:ui_id:SuccessBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=get_hot_comment_num", M::GET,
    {K::arg("userid"), K::arg("bookid"), K::arg("ui"), K::arg("ui_id")}};

// Takes no commentid and no type, so the choice of author comments lies in the action and not in a
// parameter.
const MHXfrRequestRow kGetAuthorCommentByUserid{
    "getAuthorCommentByUserid:bid:start:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=get_author_comment", M::GET,
    {K::arg("userid"), K::arg("bid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// The first key is id, whereas the rows that praise, delete or report a comment use commentid.
const MHXfrRequestRow kGetCommentReplyById{
    "getCommentReplyById:userid:start:type:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=get_comment_reply", M::GET,
    {K::arg("id"), K::arg("userid"), K::arg("start"), K::arg("type"), K::arg("ui"), K::arg("ui_id")}};

// city is a parameter of its own next to content, so it is sent apart from the comment's text.
const MHXfrRequestRow kWriteCommentByUserid{
    "writeCommentByUserid:bid:content:city:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=write_comment", M::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("content"), K::arg("city"), K::arg("ui"), K::arg("ui_id")}};

// cid and mid stand second and fifth, on either side of content and city. No bid is sent, unlike
// when a comment is written.
const MHXfrRequestRow kWriteReplyByUserid{
    "writeReplyByUserid:cid:content:city:mid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=write_reply", M::POST,
    {K::arg("userid"), K::arg("cid"), K::arg("content"), K::arg("city"), K::arg("mid"), K::arg("ui"), K::arg("ui_id")}};

// One action takes every kind of praise request; type carries the difference, and it stands after
// commentid, not before it as in the report row.
const MHXfrRequestRow kPostGive_comment_praiseByUserid{
    "postGive_comment_praiseByUserid:commentid:type:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=give_comment_praise", M::POST,
    {K::arg("userid"), K::arg("commentid"), K::arg("type"), K::arg("ui"), K::arg("ui_id")}};

// The comment is named by commentid and the user by userid; neither a bid nor a type goes with
// them.
const MHXfrRequestRow kDelCommentByUserid{
    "delCommentByUserid:commentid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=del_comment", M::POST,
    {K::arg("userid"), K::arg("commentid"), K::arg("ui"), K::arg("ui_id")}};

// type comes before commentid. For type 2 and comment 15 the value list has to begin userid, 2,
// 15.
const MHXfrRequestRow kReportCommentByUserid{
    "reportCommentByUserid:type:commentid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=report_comment", M::POST,
    {K::arg("userid"), K::arg("type"), K::arg("commentid"), K::arg("ui"), K::arg("ui_id")}};

// Names nothing but the user and the ui pair, so the state cannot be asked for a single book or
// comment.
const MHXfrRequestRow kGetCommentNewStateByUserid{
    "getCommentNewStateByUserid:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=get_comment_new_state", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// The keys equal those of the next row, and the actions differ only by "reply_", so the path has
// to be read with care when either is edited.
const MHXfrRequestRow kGetCommentReplyUserByUserid{
    "getCommentReplyUserByUserid:start:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=get_comment_reply_user", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// A key added to this row does not reach its twin above; each has its own value list to extend.
const MHXfrRequestRow kGetCommentUserByUserid{
    "getCommentUserByUserid:start:ui:ui_id:successBlock:failureBlock:showHUD:",
    S::novel, U::fixed, "/app/?c=BookComment&a=get_comment_user", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

}  // namespace

// Returns nothing, so an outcome can reach the caller only through the two blocks.
void NVXfrNetworkAPI::getMainAdvertiseByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                               const Value& type, MHXfrSuccessBlock successBlock,
                                               MHXfrFailureBlock failureBlock, bool showHUD) {
  // The blocks are parameters held by value and are moved on here, so they must not be used after
  // this statement. The same holds in the methods below.
  MHXfrRequestBuilder::send(kGetMainAdvertiseByUserid, {userid, ui, ui_id, type}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getMainRecommendByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                               const Value& type, const Value& start, MHXfrSuccessBlock successBlock,
                                               MHXfrFailureBlock failureBlock, bool showHUD) {
  // type is fourth and start fifth: type 1 with start 20 gives type=1 and start=20. The other
  // order would give type=20 and start=1.
  MHXfrRequestBuilder::send(kGetMainRecommendByUserid, {userid, ui, ui_id, type, start}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getTopicInfoByUserid(const Value& userid, const Value& ui, const Value& ui_id, const Value& type,
                                           const Value& start, MHXfrSuccessBlock successBlock,
                                           MHXfrFailureBlock failureBlock, bool showHUD) {
  // The row constant is all that separates this call from the one in getMainRecommendByUserid.
  MHXfrRequestBuilder::send(kGetTopicInfoByUserid, {userid, ui, ui_id, type, start}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getMainUpdateByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                            const Value& start, MHXfrSuccessBlock successBlock,
                                            MHXfrFailureBlock failureBlock, bool showHUD) {
  // start follows ui_id directly, as this call has no type to pass.
  MHXfrRequestBuilder::send(kGetMainUpdateByUserid, {userid, ui, ui_id, start}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getMainRecommendTitleByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                    MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                    bool showHUD) {
  // Three values for three keys; a fourth would have no key to go under.
  MHXfrRequestBuilder::send(kGetMainRecommendTitleByUserid, {userid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getTagListByUserid(const Value& userid, const Value& ui, const Value& ui_id, const Value& type,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // type closes the list, although tags are further narrowed only in getTagBookByUserid, which
  // takes tag and label_type as well.
  MHXfrRequestBuilder::send(kGetTagListByUserid, {userid, ui, ui_id, type}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getTagBookByUserid(const Value& userid, const Value& ui, const Value& ui_id, const Value& start,
                                         const Value& tag, const Value& type, const Value& label_type,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // label_type is passed before type, against the parameter order, because the row lists its keys
  // that way. For type 1 and label_type 2 the list ends 2, 1, which gives label_type=2 and type=1.
  MHXfrRequestBuilder::send(kGetTagBookByUserid, {userid, ui, ui_id, start, tag, label_type, type}, {},
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getSearchFictionTipByUserid(const Value& userid, const Value& content, const Value& ui,
                                                  const Value& ui_id, MHXfrSuccessBlock successBlock,
                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  // content goes second, straight after userid; the similar searchFictionTipsByUserid passes it
  // last.
  MHXfrRequestBuilder::send(kGetSearchFictionTipByUserid, {userid, content, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getSearchFictionListByUserid(const Value& userid, const Value& content, const Value& start,
                                                   const Value& click, const Value& hot_id, const Value& ui,
                                                   const Value& ui_id, MHXfrSuccessBlock successBlock,
                                                   MHXfrFailureBlock failureBlock, bool showHUD) {
  // Seven values, with hot_id fifth. Without it, ui would fall under hot_id and ui_id under ui.
  MHXfrRequestBuilder::send(kGetSearchFictionListByUserid, {userid, content, start, click, hot_id, ui, ui_id}, {},
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// Reaches the same action with the same three values as getFictionSearchRecommendByUserid, so a
// caller gains nothing by sending both.
void NVXfrNetworkAPI::getSearchFictionRecommendByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                        bool showHUD) {
  MHXfrRequestBuilder::send(kGetSearchFictionRecommendByUserid, {userid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::searchFictionTipsByUserid(const Value& userid, const Value& content, const Value& ui,
                                                const Value& ui_id, MHXfrSuccessBlock successBlock,
                                                MHXfrFailureBlock failureBlock, bool showHUD) {
  // content moves from second parameter to last value to follow the row: for content "moon" the
  // fourth pair is content=moon.
  MHXfrRequestBuilder::send(kSearchFictionTipsByUserid, {userid, ui, ui_id, content}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::searchFictionListByUserid(const Value& userid, const Value& content, const Value& start,
                                                const Value& click, const Value& ui, const Value& ui_id,
                                                MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                bool showHUD) {
  // click is directly followed by ui. A caller that has a hot_id to report needs
  // getSearchFictionListByUserid instead.
  MHXfrRequestBuilder::send(kSearchFictionListByUserid, {userid, content, start, click, ui, ui_id}, {},
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getFictionSearchRecommendByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                        bool showHUD) {
  // Uses its own row even though the twin row would give the same path and keys, which keeps the
  // selector true to this method.
  MHXfrRequestBuilder::send(kGetFictionSearchRecommendByUserid, {userid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getHotTagByUserID(const Value& userID, const Value& ui, const Value& ui_id,
                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // userID takes the first place and so goes out as userid.
  MHXfrRequestBuilder::send(kGetHotTagByUserID, {userID, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getSrcServerByType(const Value& type, const Value& ui, const Value& ui_id, const Value& userID,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // type is first and userID last, and the list keeps that order; userID lands on the row's
  // required entry.
  MHXfrRequestBuilder::send(kGetSrcServerByType, {type, ui, ui_id, userID}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getLabelRankPicByUserid(const Value& userid, const Value& type, const Value& ui,
                                              const Value& ui_id, MHXfrSuccessBlock successBlock,
                                              MHXfrFailureBlock failureBlock, bool showHUD) {
  // type is second here. In getTagListByUserid it is last, so calls to the two cannot share an
  // argument order.
  MHXfrRequestBuilder::send(kGetLabelRankPicByUserid, {userid, type, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getLabelRankByUserid(const Value& userid, const Value& label, const Value& get_type,
                                           const Value& start, const Value& home, const Value& ui, const Value& ui_id,
                                           MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                           bool showHUD) {
  // For label 3, get_type 1, start 0 and home 1 the values after userid are 3, 1, 0, 1. All are of
  // type Value, so only their order keeps them right.
  MHXfrRequestBuilder::send(kGetLabelRankByUserid, {userid, label, get_type, start, home, ui, ui_id}, {},
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getBookContributeRankByUserid(const Value& userid, const Value& start, const Value& get_type,
                                                    const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                                    MHXfrFailureBlock failureBlock, bool showHUD) {
  // A start of 20 and a get_type of 1 go in as 20, 1 after userid.
  MHXfrRequestBuilder::send(kNovelGetBookContributeRankByUserid, {userid, start, get_type, ui, ui_id}, {},
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getUserCoinRankByUserid(const Value& userid, const Value& start, const Value& sign,
                                              const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                              MHXfrFailureBlock failureBlock, bool showHUD) {
  // The caller's sign is sent as given; nothing here computes or checks it.
  MHXfrRequestBuilder::send(kNovelGetUserCoinRankByUserid, {userid, start, sign, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getBookInfoByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                          MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                          bool showHUD) {
  // bid is passed second, where the row has id.
  MHXfrRequestBuilder::send(kGetBookInfoByUserid, {userid, bid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getChapterListByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                             MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD) {
  // The list equals that of getBookInfoByUserid, so the row alone selects the chapters.
  MHXfrRequestBuilder::send(kGetChapterListByUserid, {userid, bid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getBookPicByUserid(const Value& userid, const Value& bid, const Value& start, const Value& ui,
                                         const Value& ui_id, MHXfrSuccessBlock successBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD) {
  // The book goes before the position: book 42 from start 10 is passed as 42, 10 and goes out as
  // id=42 and start=10.
  MHXfrRequestBuilder::send(kGetBookPicByUserid, {userid, bid, start, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getAuthorBooksByUserid(const Value& userid, const Value& bid, const Value& except,
                                             const Value& type, const Value& start, const Value& ui, const Value& ui_id,
                                             MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD) {
  // A caller with nothing to exclude still has to supply a Value for except, since type and start
  // depend on it for their places.
  MHXfrRequestBuilder::send(kGetAuthorBooksByUserid, {userid, bid, except, type, start, ui, ui_id}, {},
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getSameBooksByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                           MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                           bool showHUD) {
  // Two values name the user and the book; the ui pair closes the list as usual.
  MHXfrRequestBuilder::send(kGetSameBooksByUserid, {userid, bid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

// The last text parameter has its name commented out because the body does not use it. Callers
// must still pass it, but it cannot redirect the request.
void NVXfrNetworkAPI::getBookCoinRankByUserid(const Value& userid, const Value& book_id, const Value& start,
                                              const Value& ui, const Value& ui_id, const std::string& /*requestUrl*/,
                                              MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                              bool showHUD) {
  MHXfrRequestBuilder::send(kNovelGetBookCoinRankByUserid, {userid, book_id, start, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::bookShareSuccessByUserid(const Value& userid, const Value& Id, const Value& platform,
                                               const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                               MHXfrFailureBlock failureBlock, bool showHUD) {
  // Passes five values and leaves the row's closing sign entry without one. Id stands second and
  // therefore goes out as bid.
  MHXfrRequestBuilder::send(kBookShareSuccessByUserid, {userid, Id, platform, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::viewBookByUserid(const Value& userid, const Value& bid, const Value& sign, const Value& ui,
                                       const Value& ui_id, MHXfrSuccessBlock successBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD) {
  // sign is passed third, between the book and the ui pair. The caller has to obtain it first,
  // unlike in bookShareSuccessByUserid, which takes none.
  MHXfrRequestBuilder::send(kNovelViewBookByUserid, {userid, bid, sign, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getApiByBookid(const Value& bookid, const Value& device, MHXfrSuccessBlock successBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD) {
  // The parameter names change on the way: bookid goes out as id and device as code.
  MHXfrRequestBuilder::send(kGetApiByBookid, {bookid, device}, {}, std::move(successBlock), std::move(failureBlock),
                            showHUD);
}

void NVXfrNetworkAPI::addCollectByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // Only the row separates this from the delete and hit calls below, which pass the same four
  // values.
  MHXfrRequestBuilder::send(kAddCollectByUserid, {userid, bid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::delCollectByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // The book is named by bid alone, one Value for each call.
  MHXfrRequestBuilder::send(kDelCollectByUserid, {userid, bid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::hitCollectByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // Sends to hit_collect only; it neither adds nor deletes through the other two rows.
  MHXfrRequestBuilder::send(kNovelHitCollectByUserid, {userid, bid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getCollectByUserid(const Value& userid, const Value& start, const Value& target_id,
                                         const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD) {
  // target_id is always in the list, so a caller that has none must pass an empty Value to keep ui
  // in its place.
  MHXfrRequestBuilder::send(kGetCollectByUserid, {userid, start, target_id, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getCollectUpdateByUserid(const Value& userid, const Value& start, const Value& ui,
                                               const Value& ui_id, MHXfrSuccessBlock successBlock,
                                               MHXfrFailureBlock failureBlock, bool showHUD) {
  // start is second and ui third, one place earlier than in getCollectByUserid.
  MHXfrRequestBuilder::send(kGetCollectUpdateByUserid, {userid, start, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getCollectRecommendByUserid(const Value& userid, const Value& start, const Value& ui,
                                                  const Value& ui_id, MHXfrSuccessBlock successBlock,
                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  // Advancing through the list is the caller's task: start is passed on unchanged and nothing
  // remembers the last one.
  MHXfrRequestBuilder::send(kGetCollectRecommendByUserid, {userid, start, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::changeBookPushByUserid(const Value& userid, const Value& push, const Value& list, const Value& ui,
                                             const Value& ui_id, MHXfrSuccessBlock successBlock,
                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // push goes before list. The setting applies to the whole list Value, so items needing different
  // settings take separate calls.
  MHXfrRequestBuilder::send(kChangeBookPushByUserid, {userid, push, list, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::addViewHistoryByUserid(const Value& userid, const Value& bid, const Value& ui, const Value& ui_id,
                                             MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD) {
  // Keeps no local record: the view is reported to the server and nowhere else from here.
  MHXfrRequestBuilder::send(kAddViewHistoryByUserid, {userid, bid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::delViewHistoryByUserid(const Value& userid, const Value& bid, const Value& type, const Value& ui,
                                             const Value& ui_id, MHXfrSuccessBlock successBlock,
                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // type is third, between bid and the ui pair, and is passed on without being checked.
  MHXfrRequestBuilder::send(kDelViewHistoryByUserid, {userid, bid, type, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getViewHistoryByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                             MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD) {
  // The shortest shape used for a user's data: userid and the ui pair.
  MHXfrRequestBuilder::send(kGetViewHistoryByUserid, {userid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getCommentByBid(const Value& bid, const Value& userid, const Value& start, const Value& type,
                                      const Value& commentid, const Value& ui, const Value& ui_id,
                                      MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // bid comes before userid, as in the parameters. For book 42 and user 7 the list begins 42, 7.
  MHXfrRequestBuilder::send(kGetCommentByBid, {bid, userid, start, type, commentid, ui, ui_id}, {},
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getStoreHotCommentUserid(const Value& userid, const Value& start, const Value& bid,
                                               const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                               MHXfrFailureBlock failureBlock, bool showHUD) {
  // start is second and bid third: start 0 for book 42 is passed as 0, 42.
  MHXfrRequestBuilder::send(kGetStoreHotCommentUserid, {userid, start, bid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getStoreHotCommentNumByUserid(const Value& userid, const Value& bid, const Value& ui,
                                                    const Value& ui_id, MHXfrSuccessBlock successBlock,
                                                    MHXfrFailureBlock failureBlock, bool showHUD) {
  // bid fills the row's bookid entry. The count is fetched by this separate request, not by
  // getStoreHotCommentUserid.
  MHXfrRequestBuilder::send(kGetStoreHotCommentNumByUserid, {userid, bid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getAuthorCommentByUserid(const Value& userid, const Value& bid, const Value& start,
                                               const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                               MHXfrFailureBlock failureBlock, bool showHUD) {
  // For book 42 and start 0 the values after userid are 42, 0, the reverse of the hot comment
  // call.
  MHXfrRequestBuilder::send(kGetAuthorCommentByUserid, {userid, bid, start, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getCommentReplyById(const Value& id, const Value& userid, const Value& start, const Value& type,
                                          const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // id leads the list and userid is second, so a list begun with userid, as in the neighbouring
  // methods, would exchange the two.
  MHXfrRequestBuilder::send(kGetCommentReplyById, {id, userid, start, type, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::writeCommentByUserid(const Value& userid, const Value& bid, const Value& content,
                                           const Value& city, const Value& ui, const Value& ui_id,
                                           MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                           bool showHUD) {
  // content and city are passed as received; no length check or trimming happens here, so a caller
  // that wants either has to do it first.
  MHXfrRequestBuilder::send(kWriteCommentByUserid, {userid, bid, content, city, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::writeReplyByUserid(const Value& userid, const Value& cid, const Value& content, const Value& city,
                                         const Value& mid, const Value& ui, const Value& ui_id,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // mid comes after city, not next to cid. Placed beside cid it would be sent as content and push
  // the text under city.
  MHXfrRequestBuilder::send(kWriteReplyByUserid, {userid, cid, content, city, mid, ui, ui_id}, {},
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::postGive_comment_praiseByUserid(const Value& userid, const Value& commentid, const Value& type,
                                                      const Value& ui, const Value& ui_id,
                                                      MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                      bool showHUD) {
  // Passes commentid, then type: comment 15 with type 1 is 15, 1.
  MHXfrRequestBuilder::send(kPostGive_comment_praiseByUserid, {userid, commentid, type, ui, ui_id}, {},
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::delCommentByUserid(const Value& userid, const Value& commentid, const Value& ui,
                                         const Value& ui_id, MHXfrSuccessBlock successBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD) {
  // No confirmation is asked for here; the request is sent at once, so a caller that wants one
  // must ask before calling.
  MHXfrRequestBuilder::send(kDelCommentByUserid, {userid, commentid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::reportCommentByUserid(const Value& userid, const Value& type, const Value& commentid,
                                            const Value& ui, const Value& ui_id, MHXfrSuccessBlock successBlock,
                                            MHXfrFailureBlock failureBlock, bool showHUD) {
  // Passes type, then commentid, the reverse of the praise call above.
  MHXfrRequestBuilder::send(kReportCommentByUserid, {userid, type, commentid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getCommentNewStateByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                 bool showHUD) {
  // Each call makes a new request, as no earlier answer is kept here.
  MHXfrRequestBuilder::send(kGetCommentNewStateByUserid, {userid, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getCommentReplyUserByUserid(const Value& userid, const Value& start, const Value& ui,
                                                  const Value& ui_id, MHXfrSuccessBlock successBlock,
                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  // A repeated call with the same start asks for the same position again, so the caller has to
  // move start on.
  MHXfrRequestBuilder::send(kGetCommentReplyUserByUserid, {userid, start, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void NVXfrNetworkAPI::getCommentUserByUserid(const Value& userid, const Value& start, const Value& ui,
                                             const Value& ui_id, MHXfrSuccessBlock successBlock,
                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // Uses the row without "reply" in its action. The values equal those of the method above, so a
  // wrong row would show only in the answer.
  MHXfrRequestBuilder::send(kGetCommentUserByUserid, {userid, start, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}
