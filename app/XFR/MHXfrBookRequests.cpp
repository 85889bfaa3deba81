/*
 * Sends the comic requests from constant table rows. A row holds a selector-style name, a server,
 * a URL rule, a path, an HTTP method and the ordered request keys; each method pairs one row with
 * its own values and hands both to MHXfrRequestBuilder::send. The values carry no names, so the
 * n-th value belongs to the n-th K::arg key, while fixed, signature and device-id keys take none.
 * A row and the list in its method must therefore change together: the values share one type, so
 * the compiler can't notice a swap. Nothing is returned; replies reach the caller through the
 * blocks.
 */
#include "app/XFR/MHXfrBookRequests.h"

#include <utility>

#include "app/XFR/MHXfrRequestBuilder.h"

namespace {

using K = MHXfrKey;

// The first K::arg takes the book id under the plain key "id"; several other rows here send the
// book as "bid", so the key can't be copied from one row to another.
const MHXfrRequestRow kGetBookInfoByBookID{
    "getBookInfoByBookID:userid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=BookDetail&a=get_book_info", MHXfrMethod::GET,
    {K::arg("id"), K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// Six keys but five values: the signature entry at the end takes nothing from the method's list.
// Its text equals the action name in the path here, which is not so for kGetChapterByRequestUrl.
const MHXfrRequestRow kGetChapterInfoByBookID{
    "getChapterInfoByBookID:viewType:userid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=BookDetail&a=get_chapter_list240", MHXfrMethod::GET,
    {K::arg("id"), K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("view_type"),
     K::sign("get_chapter_list240")}};

// The two fixed entries always send "0" for ui and ui_id, so the method has no parameters for
// them. The signature text "get_chapter_240" differs from the action "get_chapter" in the path, so
// neither can be derived from the other.
const MHXfrRequestRow kGetChapterByRequestUrl{
    "getChapterByRequestUrl:userID:chapterID:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=BookDetail&a=get_chapter", MHXfrMethod::GET,
    {K::arg("userid"), K::fixed("ui", "0"), K::fixed("ui_id", "0"), K::arg("cid"), K::sign("get_chapter_240")}};

// The user comes last in this row, although the selector text names it first.
const MHXfrRequestRow kGetSameWorksByUserid{
    "getSameWorksByUserid:bookid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=BookDetail&a=get_same_books", MHXfrMethod::GET,
    {K::arg("bid"), K::arg("ui"), K::arg("ui_id"), K::arg("userid")}};

// The path is empty, so the address has to come from the caller's requestUrl. The key order also
// differs from the order of the selector's labels: type, except and start sit between ui_id and
// userid.
const MHXfrRequestRow kGetAuthorWorksByBookID{
    "getAuthorWorksByBookID:start:type:except:userid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::GET,
    {K::arg("bid"), K::arg("ui"), K::arg("ui_id"), K::arg("type"), K::arg("except"), K::arg("start"),
     K::arg("userid")}};

// This row too has an empty path and depends on requestUrl. Its keys are the same four as in
// kGetSameWorksByUserid, but with userid first and bid last, so the two value lists are not
// interchangeable.
const MHXfrRequestRow kGetBookThemeRecommendByUserid{
    "getBookThemeRecommendByUserid:bookid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("bid")}};

// The keys follow the selector's labels one for one, so the method can pass its parameters in
// their declared order.
const MHXfrRequestRow kGetFilterByType{
    "getFilterByType:str:start:click:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "get_filter.php", MHXfrMethod::GET,
    {K::arg("type"), K::arg("str"), K::arg("start"), K::arg("click"), K::arg("ui"), K::arg("ui_id")}};

// A POST with five caller values; the sixth key is a signature entry without a text of its own,
// unlike the two chapter rows, which name one.
const MHXfrRequestRow kShareComicBookSuccessByUserid{
    "shareComicBookSuccessByUserid:bookid:platform:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "/app/?c=BookDetail&a=share_success", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("platform"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Here "sign" is an ordinary K::arg key, not K::sign: the value is sent as the caller supplies it,
// and it must be counted in the value list.
const MHXfrRequestRow kViewBookByUserid{
    "viewBookByUserid:bid:sign:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=BookDetail&a=view_book", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("bid"), K::arg("sign"), K::arg("ui"), K::arg("ui_id")}};

// Mind "cid": in this row it is the picture the comment is placed on, and the chapter goes under
// "chapterid". In kGetChapterByRequestUrl the key "cid" carries the chapter instead.
const MHXfrRequestRow kWriteDanmuByCid{
    "writeDanmuByCid:userid:bid:chapterID:content:rgb:x:y:w:h:device:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "write_danmu.php", MHXfrMethod::POST,
    {K::arg("chapterid"), K::arg("userid"), K::arg("cid"), K::arg("bid"), K::arg("content"), K::arg("rgb"),
     K::arg("x"), K::arg("y"), K::arg("w"), K::arg("h"), K::arg("device")}};

// The device-id entry is filled without the caller, so the row needs just two values. The selector
// still lists ui and ui_id, though neither has a key here.
const MHXfrRequestRow kAddComicCollectByUserid{
    "addComicCollectByUserid:bookid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "add_collect.php?", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("bid"), K::deviceId()}};

// Same keys, method and URL rule as kAddComicCollectByUserid; the script in the path is what makes
// this a removal.
const MHXfrRequestRow kDelComicCollectByUserid{
    "delComicCollectByUserid:bookid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "del_collect.php?", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("bid"), K::deviceId()}};

// The device-id entry stands in the middle, so key and value positions drift apart after it: the
// third value, push, goes to the fourth key. The automatic setting is sent under the lower-case
// key "auto".
const MHXfrRequestRow kSetUpdateTipComicCollectByUserid{
    "setUpdateTipComicCollectByUserid:push:AUTO:list:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "change_book_push.php", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("list"), K::deviceId(), K::arg("push"), K::arg("auto")}};

// The book precedes the user here, the reverse of the selector's order. The request is a GET
// although it records something, so both values are query data.
const MHXfrRequestRow kHitCollectByUserid{
    "hitCollectByUserid:bid:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "hit_collect.php?", MHXfrMethod::GET,
    {K::arg("bid"), K::arg("userid")}};

// The one parameter, type=0, is written into the path itself, which is why the key list is empty.
const MHXfrRequestRow kGetSrcServerByRequestUrl{
    "getSrcServerByRequestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "get_src_server.php?type=0", MHXfrMethod::GET,
    {}};

// With no path and no keys, the row adds no address or parameter of its own; whatever the click
// report needs must already be in requestUrl.
const MHXfrRequestRow kAddApiClickByRequestUrl{
    "addApiClickByRequestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::GET,
    {}};

// The paging offset start is the last key, after ui and ui_id, whereas the selector puts it
// second.
const MHXfrRequestRow kGetTiaomanRecommendByUserid{
    "getTiaomanRecommendByUserid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=MainRecommend&a=get_tiaoman_recommend", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("start")}};

// A read with three keys; the matching write is kChangeUserSexByUserid, which adds "id" and uses
// POST.
const MHXfrRequestRow kGetUserSexByUserid{
    "getUserSexByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=LogicCommon&a=get_user_sex", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// The new setting travels as "id", in second place. That key means a book in kGetBookInfoByBookID,
// so its sense depends on the row.
const MHXfrRequestRow kChangeUserSexByUserid{
    "changeUserSexByUserid:ID:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=LogicCommon&a=change_user_sex", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("id"), K::arg("ui"), K::arg("ui_id")}};

}  // namespace

// Value needs no qualifier in the parameter list because the class name before the method name has
// already opened the class scope, where the alias is declared.
void MHXfrBookRequests::getBookInfoByBookID(const Value& bookID, const Value& userid, const Value& ui,
                                            const Value& ui_id, const std::string& requestUrl,
                                            MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                            bool showHUD) {
  // Both blocks are parameters taken by value and are moved on, which spares a copy of their
  // captured state. They must not be used after this call, and the same goes for the other
  // methods.
  MHXfrRequestBuilder::send(kGetBookInfoByBookID, {bookID, userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::getChapterInfoByBookID(const Value& bookID, const Value& viewType, const Value& userid,
                                               const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                               MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD) {
  // viewType is the second parameter but the fifth value, since "view_type" is the fifth K::arg
  // key. Passing the parameters in declared order would send the reading form as the user id.
  MHXfrRequestBuilder::send(kGetChapterInfoByBookID, {bookID, userid, ui, ui_id, viewType}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// requestUrl leads the parameters here instead of following the values, so a call can't be
// modelled on the neighbouring methods.
void MHXfrBookRequests::getChapterByRequestUrl(const std::string& requestUrl, const Value& userID,
                                               const Value& chapterID, MHXfrSuccessBlock successBlock,
                                               MHXfrFailureBlock failureBlock, bool showHUD) {
  // Two values for five keys: userID fills "userid", and chapterID passes over the two fixed
  // entries to fill "cid", the fourth key.
  MHXfrRequestBuilder::send(kGetChapterByRequestUrl, {userID, chapterID}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::getSameWorksByUserid(const Value& userid, const Value& bookid, const Value& ui,
                                             const Value& ui_id, const std::string& requestUrl,
                                             MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD) {
  // bookid is moved to the front and userid to the back to match the row.
  MHXfrRequestBuilder::send(kGetSameWorksByUserid, {bookid, ui, ui_id, userid}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::getAuthorWorksByBookID(const Value& bookID, const Value& start, const Value& type,
                                               const Value& except, const Value& userid, const Value& ui,
                                               const Value& ui_id, const std::string& requestUrl,
                                               MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD) {
  // Seven values in the row's order, not the parameters': start, the second parameter, becomes the
  // sixth value, and userid, the fifth, becomes the last.
  MHXfrRequestBuilder::send(kGetAuthorWorksByBookID, {bookID, ui, ui_id, type, except, start, userid}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::getBookThemeRecommendByUserid(const Value& userid, const Value& bookid, const Value& ui,
                                                      const Value& ui_id, const std::string& requestUrl,
                                                      MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                      bool showHUD) {
  // bookid, the second parameter, goes last because "bid" closes this row.
  MHXfrRequestBuilder::send(kGetBookThemeRecommendByUserid, {userid, ui, ui_id, bookid}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::getFilterByType(const Value& type, const Value& str, const Value& start, const Value& click,
                                        const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // The values are in parameter order, as the row follows the selector here.
  MHXfrRequestBuilder::send(kGetFilterByType, {type, str, start, click, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::shareComicBookSuccessByUserid(const Value& userid, const Value& bookid, const Value& platform,
                                                      const Value& ui, const Value& ui_id,
                                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                      MHXfrFailureBlock failureBlock, bool showHUD) {
  // No value is listed for the signature; a sixth one would have no K::arg key to go to.
  MHXfrRequestBuilder::send(kShareComicBookSuccessByUserid, {userid, bookid, platform, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::viewBookByUserid(const Value& userid, const Value& bid, const Value& sign, const Value& ui,
                                         const Value& ui_id, const std::string& requestUrl,
                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD) {
  // sign has to stay third in the list, between the book and ui, because the row treats it like
  // any other value.
  MHXfrRequestBuilder::send(kViewBookByUserid, {userid, bid, sign, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::writeDanmuByCid(const Value& cid, const Value& userid, const Value& bid, const Value& chapterID,
                                        const Value& content, const Value& rgb, const Value& x, const Value& y,
                                        const Value& w, const Value& h, const Value& device,
                                        const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                        MHXfrFailureBlock failureBlock, bool showHUD) {
  // chapterID, the fourth parameter, comes first, and cid moves from first to third. With these
  // two exchanged the code would still compile, but the comment would name the wrong picture and
  // chapter.
  MHXfrRequestBuilder::send(kWriteDanmuByCid, {chapterID, userid, cid, bid, content, rgb, x, y, w, h, device},
                            requestUrl, std::move(successBlock), std::move(failureBlock), showHUD);
}

// ui and ui_id are accepted so that the signature matches the similar calls, but are left unnamed
// because nothing is done with them. What a caller passes there has no effect.
void MHXfrBookRequests::addComicCollectByUserid(const Value& userid, const Value& bookid, const Value& /*ui*/,
                                                const Value& /*ui_id*/, const std::string& requestUrl,
                                                MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                bool showHUD) {
  MHXfrRequestBuilder::send(kAddComicCollectByUserid, {userid, bookid}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::delComicCollectByUserid(const Value& userid, const Value& bookid, const Value& /*ui*/,
                                                const Value& /*ui_id*/, const std::string& requestUrl,
                                                MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                bool showHUD) {
  // The list must stay at two values, as in addComicCollectByUserid: the device id is not the
  // caller's to pass.
  MHXfrRequestBuilder::send(kDelComicCollectByUserid, {userid, bookid}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

// The parameter order is push, AUTO, list, but the row wants list before both, so the call below
// reorders them. ui and ui_id are ignored.
void MHXfrBookRequests::setUpdateTipComicCollectByUserid(const Value& userid, const Value& push, const Value& AUTO,
                                                         const Value& list, const Value& /*ui*/, const Value& /*ui_id*/,
                                                         const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                         MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kSetUpdateTipComicCollectByUserid, {userid, list, push, AUTO}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::hitCollectByUserid(const Value& userid, const Value& bid, const std::string& requestUrl,
                                           MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                           bool showHUD) {
  // The two parameters are swapped to suit the row, which has "bid" first.
  MHXfrRequestBuilder::send(kHitCollectByUserid, {bid, userid}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::getSrcServerByRequestUrl(const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                 MHXfrFailureBlock failureBlock, bool showHUD) {
  // The empty braces are the value list: the row has no K::arg key to fill.
  MHXfrRequestBuilder::send(kGetSrcServerByRequestUrl, {}, requestUrl, std::move(successBlock), std::move(failureBlock),
                            showHUD);
}

void MHXfrBookRequests::addApiClickByRequestUrl(const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                MHXfrFailureBlock failureBlock, bool showHUD) {
  // An empty list again, but unlike getSrcServerByRequestUrl the row has no path to offer, so an
  // empty requestUrl would leave no address to call.
  MHXfrRequestBuilder::send(kAddApiClickByRequestUrl, {}, requestUrl, std::move(successBlock), std::move(failureBlock),
                            showHUD);
}

void MHXfrBookRequests::getTiaomanRecommendByUserid(const Value& userid, const Value& start, const Value& ui,
                                                    const Value& ui_id, const std::string& requestUrl,
                                                    MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                    bool showHUD) {
  // start moves from second to last place, behind ui and ui_id. In declared order it would be sent
  // as ui.
  MHXfrRequestBuilder::send(kGetTiaomanRecommendByUserid, {userid, ui, ui_id, start}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::getUserSexByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                           const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                           MHXfrFailureBlock failureBlock, bool showHUD) {
  // Parameter order and key order agree, so the list is passed straight through.
  MHXfrRequestBuilder::send(kGetUserSexByUserid, {userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrBookRequests::changeUserSexByUserid(const Value& userid, const Value& ID, const Value& ui, const Value& ui_id,
                                              const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                              MHXfrFailureBlock failureBlock, bool showHUD) {
  // ID stays in second place, where the row has "id"; in the row for reading the setting that
  // place belongs to ui.
  MHXfrRequestBuilder::send(kChangeUserSexByUserid, {userid, ID, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}
