/*
 * Checks the requests of the novel facade, first against a table and then in single tests for
 * cases the table does not show. A row holds the expected path, method, keys and signature,
 * together with a lambda that makes the call. The arguments are mostly parameter names as text, so
 * a value under the wrong key stands out. The single tests call the facade directly with nil
 * values, a changed base or an answer to the recorded call. Requests collect in calls() in the
 * order they were made, so a loop clears it and an index picks the call.
 */
#include "app/XFR/NVXfrNetworkAPI.h"

#include <gtest/gtest.h>

#include "tests/app/XFR/MHXfrCatalogueRows.h"

namespace {

using catalogue::CatalogueCase;
using catalogue::CatalogueUrl;
using catalogue::Signature;
using foundation::Value;
using NovelAPI = NVXfrNetworkAPI;
using M = MHXfrMethod;
using S = MHXfrSuccessBlock;
using F = MHXfrFailureBlock;

// Every novel request goes to the novel base followed by its own path.
std::span<const CatalogueCase> novelCases() {
  // The rows live in static storage because the function returns a span that only points at them.
  // constinit makes the compiler insist that they are built without running code at start-up, so a
  // new row can hold nothing but constants. In a pair, the first text is the key sent and the
  // second is the value the lambda passes.
  static constinit const CatalogueCase rows[] = {
    {"GetMainAdvertiseByUserid", CatalogueUrl::fixed, "/app/?c=MainRecommend&a=get_main_advertise", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}, {"type", "type"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getMainAdvertiseByUserid("userid", "ui", "ui_id", "type", s, f, true); }},
    {"GetMainRecommendByUserid", CatalogueUrl::fixed, "/app/?c=MainRecommend&a=get_main_recommend", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}, {"type", "type"}, {"start", "start"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // The arguments repeat the parameter names. If the facade swapped type and start, the key
       // type would carry "start" and the row would fail, which the compiler cannot notice as both
       // are text.
       NovelAPI::getMainRecommendByUserid("userid", "ui", "ui_id", "type", "start", s, f, true);
     }},
    {"GetTopicInfoByUserid", CatalogueUrl::fixed, "/app/?c=MainRecommend&a=get_topic_info", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}, {"type", "type"}, {"start", "start"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // Sends the same five keys as the recommendation row above, so only the action in the path
       // tells the two requests apart.
       NovelAPI::getTopicInfoByUserid("userid", "ui", "ui_id", "type", "start", s, f, true);
     }},
    {"GetMainUpdateByUserid", CatalogueUrl::fixed, "/app/?c=MainRecommend&a=get_main_update", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}, {"start", "start"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getMainUpdateByUserid("userid", "ui", "ui_id", "start", s, f, true); }},
    {"GetMainRecommendTitleByUserid", CatalogueUrl::fixed, "/app/?c=LogicCommon&a=get_main_recommend_title", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getMainRecommendTitleByUserid("userid", "ui", "ui_id", s, f, true); }},
    {"GetTagListByUserid", CatalogueUrl::fixed, "/app/?c=MainCategory&a=get_tag_list", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}, {"type", "type"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getTagListByUserid("userid", "ui", "ui_id", "type", s, f, true); }},
    {"GetTagBookByUserid", CatalogueUrl::fixed, "/app/?c=MainCategory&a=get_tag_book", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}, {"start", "start"}, {"tag", "tag"},
      {"label_type", "label_type"}, {"type", "type"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // The method takes type before label_type, while the row lists label_type first. The texts
       // show which argument belongs under which key, so keep the call in the order of the method.
       NovelAPI::getTagBookByUserid("userid", "ui", "ui_id", "start", "tag", "type", "label_type", s, f, true);
     }},
    {"GetSearchFictionTipByUserid", CatalogueUrl::fixed, "/app/?c=MainRecommend&a=search_fiction_tips", M::GET,
     {{"userid", "userid"}, {"content", "content"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // The content comes right after the userid here, not after ui and ui_id as the extra values
       // of the rows above do.
       NovelAPI::getSearchFictionTipByUserid("userid", "content", "ui", "ui_id", s, f, true);
     }},
    {"GetSearchFictionListByUserid", CatalogueUrl::fixed, "/app/?c=MainRecommend&a=search_fiction_list", M::GET,
     {{"userid", "userid"}, {"content", "content"}, {"start", "start"}, {"click", "click"}, {"hot_id", "hot_id"},
      {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // Takes hot_id between click and ui. searchFictionListByUserid further down uses the same
       // path without it, so the two are told apart by this key.
       NovelAPI::getSearchFictionListByUserid("userid", "content", "start", "click", "hot_id", "ui", "ui_id", s, f, true);
     }},
    {"GetSearchFictionRecommendByUserid", CatalogueUrl::fixed, "/app/?c=MainRecommend&a=get_fiction_search_recommend",
     M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getSearchFictionRecommendByUserid("userid", "ui", "ui_id", s, f, true); }},
    {"SearchFictionTipsByUserid", CatalogueUrl::fixed, "/app/?c=MainRecommend&a=search_fiction_tips", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}, {"content", "content"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // A second method for the search_fiction_tips path: it sends the same four keys as
       // getSearchFictionTipByUserid, so a change to one request probably concerns both rows.
       NovelAPI::searchFictionTipsByUserid("userid", "content", "ui", "ui_id", s, f, true);
     }},
    {"SearchFictionListByUserid", CatalogueUrl::fixed, "/app/?c=MainRecommend&a=search_fiction_list", M::GET,
     {{"userid", "userid"}, {"content", "content"}, {"start", "start"}, {"click", "click"}, {"ui", "ui"},
      {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // One argument shorter than getSearchFictionListByUserid, with ui following click directly.
       // Copying a call from one to the other shifts the values after click.
       NovelAPI::searchFictionListByUserid("userid", "content", "start", "click", "ui", "ui_id", s, f, true);
     }},
    {"GetFictionSearchRecommendByUserid", CatalogueUrl::fixed, "/app/?c=MainRecommend&a=get_fiction_search_recommend",
     M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getFictionSearchRecommendByUserid("userid", "ui", "ui_id", s, f, true); }},
    {"GetHotTagByUserID", CatalogueUrl::fixed, "/app/?c=MainRecommend&a=get_hot_tag", M::GET,
     {{"userid", "userID"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getHotTagByUserID("userID", "ui", "ui_id", s, f, true); }},
    {"GetSrcServerByType", CatalogueUrl::fixed, "/app/?c=LogicCommon&a=get_src_server", M::GET,
     {{"type", "type"}, {"ui", "ui"}, {"ui_id", "ui_id"}, {"userid", "userID"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getSrcServerByType("type", "ui", "ui_id", "userID", s, f, true); }},
    {"GetLabelRankPicByUserid", CatalogueUrl::fixed, "/app/?c=MainRank&a=get_label_rank_pic", M::GET,
     {{"userid", "userid"}, {"type", "type"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getLabelRankPicByUserid("userid", "type", "ui", "ui_id", s, f, true); }},
    {"GetLabelRankByUserid", CatalogueUrl::fixed, "/app/?c=MainRank&a=get_label_rank", M::GET,
     {{"userid", "userid"}, {"label", "label"}, {"get_type", "get_type"}, {"start", "start"}, {"home", "home"},
      {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // get_type comes before start in this method. The contribution rank below takes them the
       // other way round.
       NovelAPI::getLabelRankByUserid("userid", "label", "get_type", "start", "home", "ui", "ui_id", s, f, true);
     }},
    {"GetBookContributeRankByUserid", CatalogueUrl::fixed, "/app/?c=PayRank&a=get_book_contribute_rank", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"get_type", "get_type"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // Here start comes before get_type, the reverse of the label rank above. Both are text, so
       // only the expected pairs reveal a swap.
       NovelAPI::getBookContributeRankByUserid("userid", "start", "get_type", "ui", "ui_id", s, f, true);
     }},
    {"GetUserCoinRankByUserid", CatalogueUrl::fixed, "/app/?c=PayRank&a=get_user_coin_rank", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"sign", "sign"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // The sign is an argument like the others: the caller has it ready, so the row lists it
       // among the keys and expects no computed signature.
       NovelAPI::getUserCoinRankByUserid("userid", "start", "sign", "ui", "ui_id", s, f, true);
     }},
    {"GetBookInfoByUserid", CatalogueUrl::fixed, "/app/?c=BookDetail&a=get_book_info", M::GET,
     {{"userid", "userid"}, {"id", "bid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getBookInfoByUserid("userid", "bid", "ui", "ui_id", s, f, true); }},
    {"GetChapterListByUserid", CatalogueUrl::fixed, "/app/?c=BookDetail&a=get_chapter_list", M::GET,
     {{"userid", "userid"}, {"id", "bid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getChapterListByUserid("userid", "bid", "ui", "ui_id", s, f, true); }},
    {"GetBookPicByUserid", CatalogueUrl::fixed, "/app/?c=BookDetail&a=get_book_pic", M::GET,
     {{"userid", "userid"}, {"id", "bid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // The book id is sent as "id", as in the two rows above, whereas the author and same-book
       // requests below send it as "bid".
       NovelAPI::getBookPicByUserid("userid", "bid", "start", "ui", "ui_id", s, f, true);
     }},
    {"GetAuthorBooksByUserid", CatalogueUrl::fixed, "/app/?c=BookDetail&a=get_author_books", M::GET,
     {{"userid", "userid"}, {"bid", "bid"}, {"except", "except"}, {"type", "type"}, {"start", "start"}, {"ui", "ui"},
      {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // The book id goes out as "bid", and except is a value of its own next to it. With seven
       // text arguments the order of the call matters most here.
       NovelAPI::getAuthorBooksByUserid("userid", "bid", "except", "type", "start", "ui", "ui_id", s, f, true);
     }},
    {"GetSameBooksByUserid", CatalogueUrl::fixed, "/app/?c=BookDetail&a=get_same_books", M::GET,
     {{"userid", "userid"}, {"bid", "bid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getSameBooksByUserid("userid", "bid", "ui", "ui_id", s, f, true); }},
    {"GetBookCoinRankByUserid", CatalogueUrl::fixed, "/app/?c=BookDetail&a=get_book_coin_rank", M::GET,
     {{"userid", "userid"}, {"book_id", "book_id"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       // The only row that hands on the URL from the catalogue. The method accepts one, but the
       // expected URL is still the fixed path.
       NovelAPI::getBookCoinRankByUserid("userid", "book_id", "start", "ui", "ui_id", url, s, f, true);
     }},
    {"BookShareSuccessByUserid", CatalogueUrl::fixed, "/app/?c=BookDetail&a=share_success", M::POST,
     {{"userid", "userid"}, {"bid", "Id"}, {"platform", "platform"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::plain(),
     [](const std::string&, S s, F f) {
       // The only row with a computed signature. It covers the parameters alone, without an added
       // text, and the argument written "Id" arrives under the key bid.
       NovelAPI::bookShareSuccessByUserid("userid", "Id", "platform", "ui", "ui_id", s, f, true);
     }},
    {"ViewBookByUserid", CatalogueUrl::fixed, "/app/?c=BookDetail&a=view_book", M::POST,
     {{"userid", "userid"}, {"bid", "bid"}, {"sign", "sign"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::viewBookByUserid("userid", "bid", "sign", "ui", "ui_id", s, f, true); }},
    {"GetApiByBookid", CatalogueUrl::fixed, "/api.php?op=rgcount&modelid=12", M::GET,
     {{"id", "bookid"}, {"code", "device"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getApiByBookid("bookid", "device", s, f, true); }},
    {"AddCollectByUserid", CatalogueUrl::fixed, "/app/?c=BookShelf&a=add_collect", M::POST,
     {{"userid", "userid"}, {"bid", "bid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::addCollectByUserid("userid", "bid", "ui", "ui_id", s, f, true); }},
    {"DelCollectByUserid", CatalogueUrl::fixed, "/app/?c=BookShelf&a=del_collect", M::POST,
     {{"userid", "userid"}, {"bid", "bid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::delCollectByUserid("userid", "bid", "ui", "ui_id", s, f, true); }},
    {"HitCollectByUserid", CatalogueUrl::fixed, "/app/?c=BookShelf&a=hit_collect", M::POST,
     {{"userid", "userid"}, {"bid", "bid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::hitCollectByUserid("userid", "bid", "ui", "ui_id", s, f, true); }},
    {"GetCollectByUserid", CatalogueUrl::fixed, "/app/?c=BookShelf&a=get_collect", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"target_id", "target_id"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // target_id is sent under its own name next to start, unlike the update and recommendation
       // lists below, which take start alone.
       NovelAPI::getCollectByUserid("userid", "start", "target_id", "ui", "ui_id", s, f, true);
     }},
    {"GetCollectUpdateByUserid", CatalogueUrl::fixed, "/app/?c=BookShelf&a=get_collect_update", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getCollectUpdateByUserid("userid", "start", "ui", "ui_id", s, f, true); }},
    {"GetCollectRecommendByUserid", CatalogueUrl::fixed, "/app/?c=BookShelf&a=get_collect_recommend_list", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // The action in the path ends in _list, which the method name does not show.
       NovelAPI::getCollectRecommendByUserid("userid", "start", "ui", "ui_id", s, f, true);
     }},
    {"ChangeBookPushByUserid", CatalogueUrl::fixed, "/app/?c=BookShelf&a=change_book_push", M::POST,
     {{"userid", "userid"}, {"push", "push"}, {"list", "list"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // The list is handed over as text and sent unchanged under "list", so the caller has to put
       // it into its final form first.
       NovelAPI::changeBookPushByUserid("userid", "push", "list", "ui", "ui_id", s, f, true);
     }},
    {"AddViewHistoryByUserid", CatalogueUrl::fixed, "/app/?c=BookShelf&a=add_view_history", M::POST,
     {{"userid", "userid"}, {"bid", "bid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::addViewHistoryByUserid("userid", "bid", "ui", "ui_id", s, f, true); }},
    {"DelViewHistoryByUserid", CatalogueUrl::fixed, "/app/?c=BookShelf&a=del_view_history", M::POST,
     {{"userid", "userid"}, {"bid", "bid"}, {"type", "type"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // Deleting takes a type that adding to the history does not, and it stands between the book
       // id and ui.
       NovelAPI::delViewHistoryByUserid("userid", "bid", "type", "ui", "ui_id", s, f, true);
     }},
    {"GetViewHistoryByUserid", CatalogueUrl::fixed, "/app/?c=BookShelf&a=get_view_history", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getViewHistoryByUserid("userid", "ui", "ui_id", s, f, true); }},
    {"GetCommentByBid", CatalogueUrl::fixed, "/app/?c=BookComment&a=get_comment", M::GET,
     {{"bid", "bid"}, {"userid", "userid"}, {"start", "start"}, {"type", "type"}, {"commentid", "commentid"},
      {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // The book id comes first and the userid second, the reverse of most methods here. Both are
       // ids, so a swap would otherwise go unnoticed.
       NovelAPI::getCommentByBid("bid", "userid", "start", "type", "commentid", "ui", "ui_id", s, f, true);
     }},
    {"GetStoreHotCommentUserid", CatalogueUrl::fixed, "/app/?c=BookComment&a=get_hot_comment", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"bid", "bid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // start comes before the book id in this method, while the author's comments below take the
       // book id first.
       NovelAPI::getStoreHotCommentUserid("userid", "start", "bid", "ui", "ui_id", s, f, true);
     }},
    {"GetStoreHotCommentNumByUserid", CatalogueUrl::fixed, "/app/?c=BookComment&a=get_hot_comment_num", M::GET,
     {{"userid", "userid"}, {"bookid", "bid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // This count sends the book id as "bookid", although the list of hot comments above uses
       // "bid".
       NovelAPI::getStoreHotCommentNumByUserid("userid", "bid", "ui", "ui_id", s, f, true);
     }},
    {"GetAuthorCommentByUserid", CatalogueUrl::fixed, "/app/?c=BookComment&a=get_author_comment", M::GET,
     {{"userid", "userid"}, {"bid", "bid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // The book id comes before start, the reverse of the hot comments above.
       NovelAPI::getAuthorCommentByUserid("userid", "bid", "start", "ui", "ui_id", s, f, true);
     }},
    {"GetCommentReplyById", CatalogueUrl::fixed, "/app/?c=BookComment&a=get_comment_reply", M::GET,
     {{"id", "id"}, {"userid", "userid"}, {"start", "start"}, {"type", "type"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // The id leads and the userid follows, as in getCommentByBid. It is sent under the plain
       // key "id".
       NovelAPI::getCommentReplyById("id", "userid", "start", "type", "ui", "ui_id", s, f, true);
     }},
    {"WriteCommentByUserid", CatalogueUrl::fixed, "/app/?c=BookComment&a=write_comment", M::POST,
     {{"userid", "userid"}, {"bid", "bid"}, {"content", "content"}, {"city", "city"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // The city is sent with the comment, right after the content and before ui.
       NovelAPI::writeCommentByUserid("userid", "bid", "content", "city", "ui", "ui_id", s, f, true);
     }},
    {"WriteReplyByUserid", CatalogueUrl::fixed, "/app/?c=BookComment&a=write_reply", M::POST,
     {{"userid", "userid"}, {"cid", "cid"}, {"content", "content"}, {"city", "city"}, {"mid", "mid"}, {"ui", "ui"},
      {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // Unlike a new comment, a reply names no book: it sends cid and mid, and mid comes after
       // the city.
       NovelAPI::writeReplyByUserid("userid", "cid", "content", "city", "mid", "ui", "ui_id", s, f, true);
     }},
    {"PostGive_comment_praiseByUserid", CatalogueUrl::fixed, "/app/?c=BookComment&a=give_comment_praise", M::POST,
     {{"userid", "userid"}, {"commentid", "commentid"}, {"type", "type"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // The comment id comes before the type. Reporting a comment, further down, takes the type
       // first.
       NovelAPI::postGive_comment_praiseByUserid("userid", "commentid", "type", "ui", "ui_id", s, f, true);
     }},
    {"DelCommentByUserid", CatalogueUrl::fixed, "/app/?c=BookComment&a=del_comment", M::POST,
     {{"userid", "userid"}, {"commentid", "commentid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::delCommentByUserid("userid", "commentid", "ui", "ui_id", s, f, true); }},
    {"ReportCommentByUserid", CatalogueUrl::fixed, "/app/?c=BookComment&a=report_comment", M::POST,
     {{"userid", "userid"}, {"type", "type"}, {"commentid", "commentid"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       // The type comes before the comment id, the reverse of the praise request above. Mixing up
       // the two would send the type as the comment id.
       NovelAPI::reportCommentByUserid("userid", "type", "commentid", "ui", "ui_id", s, f, true);
     }},
    {"GetCommentNewStateByUserid", CatalogueUrl::fixed, "/app/?c=BookComment&a=get_comment_new_state", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getCommentNewStateByUserid("userid", "ui", "ui_id", s, f, true); }},
    {"GetCommentReplyUserByUserid", CatalogueUrl::fixed, "/app/?c=BookComment&a=get_comment_reply_user", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) {
       // Takes the same four keys as getCommentUserByUserid below, so only the action in the path
       // tells the two apart.
       NovelAPI::getCommentReplyUserByUserid("userid", "start", "ui", "ui_id", s, f, true);
     }},
    {"GetCommentUserByUserid", CatalogueUrl::fixed, "/app/?c=BookComment&a=get_comment_user", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string&, S s, F f) { NovelAPI::getCommentUserByUserid("userid", "start", "ui", "ui_id", s, f, true); }},
  };
  // The span takes its length from the array, so a new row is picked up by both catalogue tests
  // without a count to update.
  return rows;
}

// Adds nothing to the shared fixture. Its own name keeps the table walks of the novel facade apart
// from the single tests below.
class NVXfrNetworkAPICatalogueTest : public catalogue::CatalogueFixture {};

// The base is passed separately because the rows hold only the part of the URL after it.
TEST_F(NVXfrNetworkAPICatalogueTest, BuildsTheRequestOfEveryRow) { walkAll(novelCases(), kNovelBase); }

// The base ends without a slash and the paths begin with one. A slash added at either side would
// double it, and one removed would glue two names together.
TEST_F(NVXfrNetworkAPICatalogueTest, JoinsTheBaseAndTheLeadingSlashOfEveryPath) {
  for (const CatalogueCase& row : novelCases()) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, so index 0 below is the request of this row and not of the first one.
    calls().clear();
    // Nothing is going to answer, so no blocks are needed. The empty URL matters to the coin rank
    // row alone, the one that passes it on.
    row.send("", nullptr, MHXfrFailureBlock::nothingWaits());
    // ASSERT, because reading index 0 of an empty list below would be undefined.
    ASSERT_EQ(calls().size(), 1u);
    // rfind with position 0 can match only at the very start, so a result of 0 means the URL
    // begins with the base and a slash.
    EXPECT_EQ(calls()[0].url.rfind(std::string(kNovelBase) + "/", 0), 0u) << calls()[0].url;
    EXPECT_EQ(calls()[0].url.find("//", std::string("http://").size()), std::string::npos) << calls()[0].url;
  }
}

class NVXfrNetworkAPITest : public catalogue::CatalogueFixture {
 protected:
  // As a member it exists before the test body runs, so it holds the lines of every request the
  // test makes.
  foundation::DebugLog::Capture _log;
};

TEST_F(NVXfrNetworkAPITest, PathsHangUnderTheNovelBaseWithOneSlash) {
  // The base is read when a request is built, so changing it here is enough to move the calls that
  // follow.
  MHXfrSettings::shared().setNovelBase("http://127.0.0.1:9000/novel");
  NovelAPI::getBookInfoByUserid("5", "12", "0", "0", nullptr, MHXfrFailureBlock::nothingWaits(), false);
  // This path starts at /api.php and not below /app/, so it shows that the base holds no /app
  // part.
  NovelAPI::getApiByBookid("12", "DEVICE", nullptr, MHXfrFailureBlock::nothingWaits(), false);
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[0].url, "http://127.0.0.1:9000/novel/app/?c=BookDetail&a=get_book_info");
  EXPECT_EQ(calls()[1].url, "http://127.0.0.1:9000/novel/api.php?op=rgcount&modelid=12");
}

TEST_F(NVXfrNetworkAPITest, TheBookIdTravelsUnderTheKeyOfEachRequest) {
  NovelAPI::getBookInfoByUserid("5", "12", "0", "0", nullptr, MHXfrFailureBlock::nothingWaits(), false);
  NovelAPI::getStoreHotCommentNumByUserid("5", "12", "0", "0", nullptr, MHXfrFailureBlock::nothingWaits(), false);
  NovelAPI::bookShareSuccessByUserid("5", "12", "weixin_hy", "0", "0", nullptr, MHXfrFailureBlock::nothingWaits(),
                                     false);
  NovelAPI::getBookCoinRankByUserid("5", "12", "0", "0", "0", "", nullptr, MHXfrFailureBlock::nothingWaits(), false);
  ASSERT_EQ(calls().size(), 4u);
  // Listed in the order of the four calls above, because the loop uses one index for both. A new
  // request needs its key at the same place.
  const char* keys[] = {"id", "bookid", "bid", "book_id"};
  for (std::size_t i = 0; i < 4; ++i) {
    // The same "12" is passed each time, so only the key differs from request to request.
    EXPECT_EQ(calls()[i].params[keys[i]], "12") << keys[i];
    for (const char* other : keys) {
      // Compares pointers, not text. That works because both sides come from the same array.
      if (other != keys[i]) {
        // A request that sent the book id under two keys would pass the check above, so the other
        // three keys have to be absent.
        EXPECT_FALSE(foundation::hasKey(calls()[i].params, other)) << keys[i] << " " << other;
      }
    }
  }
}

TEST_F(NVXfrNetworkAPITest, TheCoinRankIgnoresTheCallersUrl) {
  // The URL points to another host, which makes it plain if any part of it reaches the request.
  NovelAPI::getBookCoinRankByUserid("5", "12", "0", "0", "0", "http://elsewhere.test/x", nullptr,
                                    MHXfrFailureBlock::nothingWaits(), false);
  EXPECT_EQ(onlyCall().url, std::string(kNovelBase) + "/app/?c=BookDetail&a=get_book_coin_rank");
}

TEST_F(NVXfrNetworkAPITest, TheShareReportSignsOnlyTheKeysItSends) {
  // The platform is nil and is left out, so four pairs remain to be sent and signed.
  NovelAPI::bookShareSuccessByUserid("5", "12", Value(), "0", "0", nullptr, MHXfrFailureBlock::nothingWaits(), false);
  const Value sent = {{"userid", "5"}, {"bid", "12"}, {"ui", "0"}, {"ui_id", "0"}};
  Value expected = sent;
  // Computed from the four pairs before the sign is added. If the builder signed first and dropped
  // the nil platform afterwards, the two signs could differ.
  expected["sign"] = QuickAsy::getSign(sent);
  EXPECT_EQ(onlyCall().params, expected);
}

TEST_F(NVXfrNetworkAPITest, ReadySignsTravelAsOrdinaryValues) {
  NovelAPI::viewBookByUserid("5", "12", "abc", "0", "0", nullptr, MHXfrFailureBlock::nothingWaits(), false);
  // Without a sign from the caller the key is missing from the request. The builder does not
  // compute one in its place.
  NovelAPI::getUserCoinRankByUserid("5", "0", Value(), "0", "0", nullptr, MHXfrFailureBlock::nothingWaits(), false);
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[0].params["sign"], "abc");
  EXPECT_FALSE(foundation::hasKey(calls()[1].params, "sign"));
}

TEST_F(NVXfrNetworkAPITest, ANilTagLeavesOnlyTheTagOut) {
  // The values are chosen to tell the last two arguments apart: "1" is the type and "2" is the
  // label_type, which the expected pairs below confirm.
  NovelAPI::getTagBookByUserid("5", "0", "0", "20", Value(), "1", "2", nullptr, MHXfrFailureBlock::nothingWaits(),
                               false);
  // The remaining six pairs are compared as a whole, so the nil tag can neither be sent as null
  // nor take another key with it.
  EXPECT_EQ(onlyCall().params,
            Value({{"userid", "5"}, {"ui", "0"}, {"ui_id", "0"}, {"start", "20"}, {"label_type", "2"}, {"type", "1"}}));
}

// A nil userid is normally just left out of a request, but this one requires it, so the call fails
// and nothing is sent.
TEST_F(NVXfrNetworkAPITest, TheServerListNeedsItsUserId) {
  int failures = 0;
  NovelAPI::getSrcServerByType("1", "0", "0", Value(), nullptr, [&failures](const net::NetError&) { ++failures; }, false);
  // The failure is reported on a later turn. Without running the queue the count would still be 0.
  drain();
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(failures, 1);
}

TEST_F(NVXfrNetworkAPITest, SearchResultsWriteTheirUrlAndParametersToTheLog) {
  // The two searches share a path and differ in hot_id, which only this one sends.
  NovelAPI::getSearchFictionListByUserid("5", "剑", "0", "1", "9", "0", "0", nullptr, MHXfrFailureBlock::nothingWaits(),
                                         false);
  NovelAPI::searchFictionListByUserid("5", "剑", "0", "1", "0", "0", nullptr, MHXfrFailureBlock::nothingWaits(), false);
  // Two requests but one line: the second method does not log.
  ASSERT_EQ(_log.lines().size(), 1u);
  // The space belongs to the search text, since the parameters follow the URL after it.
  EXPECT_NE(_log.lines()[0].find(calls()[0].url + " "), std::string::npos);
  // The quoted key shows that the line comes from the first request, as the second has no hot_id.
  EXPECT_NE(_log.lines()[0].find("\"hot_id\""), std::string::npos);
}

TEST_F(NVXfrNetworkAPITest, BlocksReachTheHandlerUnwrapped) {
  int successes = 0;
  int failures = 0;
  // The success block adds the code plus one, so a call with code 0 would still change the sum and
  // cannot be mistaken for no call.
  NovelAPI::addCollectByUserid(
      "5", "12", "0", "0", [&successes](Value& reply) { successes += foundation::intValue(reply, "code") + 1; },
      [&failures](const net::NetError&) { ++failures; }, false);
  // Code 2 is no success, yet the reply goes to the success block: that block means an answer
  // arrived, and judging the code is left to the caller.
  onlyCall().reply({{"code", 2}});
  onlyCall().fail(net::NetError());
  // 2 + 1 from a single call. A block that ran twice would give 6.
  EXPECT_EQ(successes, 3);
  EXPECT_EQ(failures, 1);
}

}  // namespace
