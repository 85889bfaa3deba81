/*
 * Turns account actions into calls on one request builder. A constant row per request holds its
 * selector text, server, URL rule, script path, HTTP method and ordered keys, and a matching
 * method passes that row with its values, URL and callbacks to MHXfrRequestBuilder::send. The
 * values stand in the order of the row's arg keys, while fixed and sign keys take no value from
 * the method. Rows with the caller rule are sent with requestUrl, and rows with the fixed rule
 * with an empty one. No state is kept here between calls, so a change to a request means changing
 * its row and its method together.
 */
#include "app/XFR/MHXfrAccountRequests.h"

#include <utility>

#include "app/XFR/MHXfrRequestBuilder.h"

namespace {

using K = MHXfrKey;

// Three arg keys take the caller's values; ui and ui_id are constants in the row, so the method
// has no parameters for them. With mobile 555, area 86 and type 1 the keys read mobile=555,
// area=86, type=1, ui=0, ui_id=0, and the sign key closes the list.
const MHXfrRequestRow kPhoneMessageByMobile{
    "phoneMessageByMobile:area:type:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::fixed, "phone_msg.php", MHXfrMethod::POST,
    {K::arg("mobile"), K::arg("area"), K::arg("type"), K::fixed("ui", "0"), K::fixed("ui_id", "0"), K::sign()}};

// Six args and then the signature. The sign key stands last here, as in the other signed rows of
// this table, so a new argument belongs before it.
const MHXfrRequestRow kRegistByAccountUi{
    "registByAccount:password:p_area:p_code:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "regist.php", MHXfrMethod::POST,
    {K::arg("account"), K::arg("password"), K::arg("p_area"), K::arg("p_code"), K::arg("ui"), K::arg("ui_id"),
     K::sign()}};

// Same first four keys as the signed registration, in the same order, but without ui, ui_id and
// sign. A key renamed in one of the two rows has to be looked at in the other.
const MHXfrRequestRow kRegistByAccountRequestUrl{
    "registByAccount:password:p_area:p_code:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::POST,
    {K::arg("account"), K::arg("password"), K::arg("p_area"), K::arg("p_code")}};

// Here userid takes the place of p_area and p_code, so this form carries no phone code. Its third
// value is a user id where the other two registrations have an area, which matters when a call is
// moved from one form to another.
const MHXfrRequestRow kRegistByAccountUserid{
    "registByAccount:password:userid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "regist_platform.php?", MHXfrMethod::POST,
    {K::arg("account"), K::arg("password"), K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Sends the same account, password and userid keys as the signed binding, but with userid first.
// The two argument orders are not interchangeable.
const MHXfrRequestRow kRegistPlatformByUserid{
    "registPlatformByUserid:account:password:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("account"), K::arg("password")}};

// The selector says loginByUsername and pwd, and the keys are username and pwd; the password key
// is "password" in the registration rows, so the two spellings must not be unified on one side
// only.
const MHXfrRequestRow kLoginByUsername{
    "loginByUsername:pwd:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::POST,
    {K::arg("username"), K::arg("pwd"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// No password is among the keys: the account is identified by platform and uid, with head and name
// sent beside them.
const MHXfrRequestRow kLoginPlatformByPlatform{
    "loginPlatformByPlatform:uid:head:name:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::POST,
    {K::arg("platform"), K::arg("uid"), K::arg("head"), K::arg("name"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// The parameter newPwd goes out under the key new_pwd. The selector text keeps the camel-case
// form, so it is no guide to the names on the wire.
const MHXfrRequestRow kChangePwdByUsername{
    "changePwdByUsername:pwd:newPwd:userid:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::fixed, "change_pwd.php", MHXfrMethod::POST,
    {K::arg("username"), K::arg("pwd"), K::arg("new_pwd"), K::arg("userid")}};

// Posts to the same script as the change by user name, with platform and uid added in front. The
// userid key stands before the two passwords here and after them in the other row.
const MHXfrRequestRow kChangePwdByPlatform{
    "changePwdByPlatform:uid:username:userid:pwd:newPwd:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::fixed, "change_pwd.php", MHXfrMethod::POST,
    {K::arg("platform"), K::arg("uid"), K::arg("username"), K::arg("userid"), K::arg("pwd"), K::arg("new_pwd")}};

// Takes a caller's URL and also names a script of its own, unlike the unsigned verification below,
// and adds ui, ui_id and the signature to the same userid and pwd.
const MHXfrRequestRow kVerifyPwdByUseridUi{
    "verifyPwdByUserid:pwd:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "verify_pwd.php", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("pwd"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Only the user id and password are sent, so nothing in the request tells the server which ui it
// came from.
const MHXfrRequestRow kVerifyPwdByUseridRequestUrl{
    "verifyPwdByUserid:pwd:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("pwd")}};

// The phone number goes under mobile and its area under p_area, while the text-message request
// calls the area plain area. The code received by phone travels as p_code.
const MHXfrRequestRow kForgetPwdPhoneByMobileUi{
    "forgetPwdPhoneByMobile:p_area:password:userid:p_code:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "forget_pwd_phone.php", MHXfrMethod::POST,
    {K::arg("mobile"), K::arg("p_area"), K::arg("password"), K::arg("userid"), K::arg("p_code"), K::arg("ui"),
     K::arg("ui_id"), K::sign()}};

// Names the same script as the signed form and sends its first five keys in the same order. It
// differs by the fixed URL rule and by having no ui, ui_id or signature.
const MHXfrRequestRow kForgetPwdPhoneByMobileSuccessBlock{
    "forgetPwdPhoneByMobile:p_area:password:userid:p_code:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::fixed, "forget_pwd_phone.php", MHXfrMethod::POST,
    {K::arg("mobile"), K::arg("p_area"), K::arg("password"), K::arg("userid"), K::arg("p_code")}};

// The user name is the whole request; no code or new password goes with it, in contrast to
// recovery by phone, which carries both.
const MHXfrRequestRow kForgetPwdPhoneByUserNameSuccessBlock{
    "forgetPwdPhoneByUserName:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::fixed, "forget_pwd.php", MHXfrMethod::POST,
    {K::arg("username")}};

// Uses the caller's URL rather than the fixed script of the shorter form, and adds ui, ui_id and
// the signature after the user name.
const MHXfrRequestRow kForgetPwdPhoneByUserNameUi{
    "forgetPwdPhoneByUserName:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::POST,
    {K::arg("username"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// The seven args have the same names and order as signed password recovery by phone. Only the
// script and the selector tell the two rows apart, so passing the wrong row would still match in
// count and type.
const MHXfrRequestRow kRegistPlatformPhoneByMobileUi{
    "registPlatformPhoneByMobile:p_area:password:userid:p_code:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "regist_platform_phone.php", MHXfrMethod::POST,
    {K::arg("mobile"), K::arg("p_area"), K::arg("password"), K::arg("userid"), K::arg("p_code"), K::arg("ui"),
     K::arg("ui_id"), K::sign()}};

// The first five keys of the signed phone binding, left unsigned and sent to the URL the caller
// gives.
const MHXfrRequestRow kRegistPlatformPhoneByMobileRequestUrl{
    "registPlatformPhoneByMobile:p_area:password:userid:p_code:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::POST,
    {K::arg("mobile"), K::arg("p_area"), K::arg("password"), K::arg("userid"), K::arg("p_code")}};

// The keys are all lower case, nickname and username, although the parameters are nickName and
// userName. The user's password is sent along with the new name.
const MHXfrRequestRow kChangeNickByNickName{
    "changeNickByNickName:userName:pwd:userid:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::fixed, "change_nick.php", MHXfrMethod::POST,
    {K::arg("nickname"), K::arg("username"), K::arg("pwd"), K::arg("userid")}};

// The action is picked by the c and a parameters inside the path, so they are part of the address
// and not of the key list. From this row to the end of the table ui_id comes before ui, the
// reverse of the signed rows above.
const MHXfrRequestRow kGetUserDeviceByDevice{
    "getUserDeviceByDevice:userid:ui_id:ui:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::fixed, "app/?c=LogicCommon&a=get_user_device", MHXfrMethod::POST,
    {K::arg("device"), K::arg("userid"), K::arg("ui_id"), K::arg("ui")}};

// One of the two GET rows in this table. It takes ui, ui_id and a URL but has no sign key, so
// those parameters alone do not make a request signed.
const MHXfrRequestRow kGetCityListByUserId{
    "getCityListByUserId:ui_id:ui:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "get_city_list.php", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui_id"), K::arg("ui")}};

// The selector still lists requestUrl, yet the URL rule is fixed. Three id and name pairs follow
// the user id, the first without a number: area_id, then area_id1, then area_id2.
const MHXfrRequestRow kChooseSelfCityByUserid{
    "chooseSelfCityByUserid:area_id:area_id_name:area_id1:area_id1_name:area_id2:area_id2_name:ui_id:ui:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::fixed, "choose_self_city.php", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("area_id"), K::arg("area_id_name"), K::arg("area_id1"), K::arg("area_id1_name"),
     K::arg("area_id2"), K::arg("area_id2_name"), K::arg("ui_id"), K::arg("ui")}};

// The parameter selfValue is sent under the key self. The path already holds a query with c and a,
// and the method is GET, so the arguments come on top of an existing query string.
const MHXfrRequestRow kGetSelfTagListByUserid{
    "getSelfTagListByUserid:selfValue:type:target_id:ui_id:ui:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=LogicCommon&a=get_self_tag_list", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("self"), K::arg("type"), K::arg("target_id"), K::arg("ui_id"), K::arg("ui")}};

// The writing counterpart of the tag list: POST instead of GET, with choose in place of self and
// target_id.
const MHXfrRequestRow kChooseSelfTagByUserid{
    "chooseSelfTagByUserid:type:choose:ui_id:ui:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "choose_self_tag.php", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("type"), K::arg("choose"), K::arg("ui_id"), K::arg("ui")}};

}  // namespace

// The callbacks are taken by value and moved on, so send receives the caller's blocks without a
// further copy here. They must not be used in this method after the call.
void MHXfrAccountRequests::phoneMessageByMobile(const Value& mobile, const Value& area, const Value& type,
                                                MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                bool showHUD) {
  MHXfrRequestBuilder::send(kPhoneMessageByMobile, {mobile, area, type}, {}, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// All six values have one type, so the compiler accepts two swapped arguments; only the match with
// the row's key order keeps p_area and p_code apart.
void MHXfrAccountRequests::registByAccountUi(const Value& account, const Value& password, const Value& p_area,
                                             const Value& p_code, const Value& ui, const Value& ui_id,
                                             const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kRegistByAccountUi, {account, password, p_area, p_code, ui, ui_id}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// Passes four values for four arg keys. Adding ui here without a key in the row would leave the
// two lists unequal.
void MHXfrAccountRequests::registByAccountRequestUrl(const Value& account, const Value& password, const Value& p_area,
                                                     const Value& p_code, const std::string& requestUrl,
                                                     MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD) {
  MHXfrRequestBuilder::send(kRegistByAccountRequestUrl, {account, password, p_area, p_code}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// Calls the row with userid third, so a call such as ("a", "p", "7", ui, ui_id) gives account=a,
// password=p, userid=7.
void MHXfrAccountRequests::registByAccountUserid(const Value& account, const Value& password, const Value& userid,
                                                 const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                 MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                 bool showHUD) {
  MHXfrRequestBuilder::send(kRegistByAccountUserid, {account, password, userid, ui, ui_id}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// The user id leads both the parameters and the values, following its own row and not the signed
// binding.
void MHXfrAccountRequests::registPlatformByUserid(const Value& userid, const Value& account, const Value& password,
                                                  const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kRegistPlatformByUserid, {userid, account, password}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// Nothing is checked or stored here: the login result reaches the caller only through the blocks
// handed to send.
void MHXfrAccountRequests::loginByUsername(const Value& username, const Value& pwd, const Value& ui, const Value& ui_id,
                                           const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                           MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kLoginByUsername, {username, pwd, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// The six values go in parameter order, with name fourth, between head and ui.
void MHXfrAccountRequests::loginPlatformByPlatform(const Value& platform, const Value& uid, const Value& head,
                                                   const Value& name, const Value& ui, const Value& ui_id,
                                                   const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                   MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kLoginPlatformByPlatform, {platform, uid, head, name, ui, ui_id}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// With username "a", pwd "old", newPwd "new" and userid "7" the keys become username=a, pwd=old,
// new_pwd=new, userid=7. Swapping the two passwords would compile and send the old one as the new.
void MHXfrAccountRequests::changePwdByUsername(const Value& username, const Value& pwd, const Value& newPwd,
                                               const Value& userid, MHXfrSuccessBlock SuccessBlock,
                                               MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kChangePwdByUsername, {username, pwd, newPwd, userid}, {}, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// The order differs from the form by user name: userid comes fourth and the passwords last, so
// arguments cannot be copied across from one call to the other.
void MHXfrAccountRequests::changePwdByPlatform(const Value& platform, const Value& uid, const Value& username,
                                               const Value& userid, const Value& pwd, const Value& newPwd,
                                               MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD) {
  MHXfrRequestBuilder::send(kChangePwdByPlatform, {platform, uid, username, userid, pwd, newPwd}, {},
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// Returns nothing, so a caller that must wait for the verdict on the password has to continue from
// its blocks.
void MHXfrAccountRequests::verifyPwdByUseridUi(const Value& userid, const Value& pwd, const Value& ui,
                                               const Value& ui_id, const std::string& requestUrl,
                                               MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD) {
  MHXfrRequestBuilder::send(kVerifyPwdByUseridUi, {userid, pwd, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// The two verification methods have separate names and rows, since the choice between signed and
// unsigned is made by the caller and not by a flag.
void MHXfrAccountRequests::verifyPwdByUseridRequestUrl(const Value& userid, const Value& pwd,
                                                       const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                       MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kVerifyPwdByUseridRequestUrl, {userid, pwd}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// The area comes second and the code fifth, with password and userid between them, unlike
// registration by account, where the area and code stand together.
void MHXfrAccountRequests::forgetPwdPhoneByMobileUi(const Value& mobile, const Value& p_area, const Value& password,
                                                    const Value& userid, const Value& p_code, const Value& ui,
                                                    const Value& ui_id, const std::string& requestUrl,
                                                    MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                    bool showHUD) {
  MHXfrRequestBuilder::send(kForgetPwdPhoneByMobileUi, {mobile, p_area, password, userid, p_code, ui, ui_id},
                            requestUrl, std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// There is no requestUrl parameter; the empty braces fill the URL place in send, as the row's rule
// is fixed.
void MHXfrAccountRequests::forgetPwdPhoneByMobileSuccessBlock(const Value& mobile, const Value& p_area,
                                                              const Value& password, const Value& userid,
                                                              const Value& p_code, MHXfrSuccessBlock SuccessBlock,
                                                              MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kForgetPwdPhoneByMobileSuccessBlock, {mobile, p_area, password, userid, p_code}, {},
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// The braces around userName make a list of one value, to match the single key in the row.
void MHXfrAccountRequests::forgetPwdPhoneByUserNameSuccessBlock(const Value& userName, MHXfrSuccessBlock SuccessBlock,
                                                                MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kForgetPwdPhoneByUserNameSuccessBlock, {userName}, {}, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// Sends three values for four keys; the fourth key is the signature, which has no parameter here.
void MHXfrAccountRequests::forgetPwdPhoneByUserNameUi(const Value& userName, const Value& ui, const Value& ui_id,
                                                      const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                      MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kForgetPwdPhoneByUserNameUi, {userName, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// Shares its parameter list with signed password recovery by phone, so the row named in the call
// is what makes this a binding.
void MHXfrAccountRequests::registPlatformPhoneByMobileUi(const Value& mobile, const Value& p_area,
                                                         const Value& password, const Value& userid,
                                                         const Value& p_code, const Value& ui, const Value& ui_id,
                                                         const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                         MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kRegistPlatformPhoneByMobileUi, {mobile, p_area, password, userid, p_code, ui, ui_id},
                            requestUrl, std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// The same five leading values as the signed form; requestUrl follows p_code directly, with no ui
// values between.
void MHXfrAccountRequests::registPlatformPhoneByMobileRequestUrl(const Value& mobile, const Value& p_area,
                                                                 const Value& password, const Value& userid,
                                                                 const Value& p_code, const std::string& requestUrl,
                                                                 MHXfrSuccessBlock SuccessBlock,
                                                                 MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kRegistPlatformPhoneByMobileRequestUrl, {mobile, p_area, password, userid, p_code},
                            requestUrl, std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// The new nickname is the first value and the account's user name the second; reversing them would
// send the old login name as the nickname.
void MHXfrAccountRequests::changeNickByNickName(const Value& nickName, const Value& userName, const Value& pwd,
                                                const Value& userid, MHXfrSuccessBlock SuccessBlock,
                                                MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kChangeNickByNickName, {nickName, userName, pwd, userid}, {}, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// Despite the get in its name the row posts, and the device value is something the caller
// supplies.
void MHXfrAccountRequests::getUserDeviceByDevice(const Value& device, const Value& userid, const Value& ui_id,
                                                 const Value& ui, MHXfrSuccessBlock SuccessBlock,
                                                 MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetUserDeviceByDevice, {device, userid, ui_id, ui}, {}, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// The parameter userId is sent as userid, and ui_id comes before ui, so a caller used to the login
// order must turn the two round.
void MHXfrAccountRequests::getCityListByUserId(const Value& userId, const Value& ui_id, const Value& ui,
                                               const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                               MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetCityListByUserId, {userId, ui_id, ui}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// The parameter name is commented out because the value is not used; the argument stays in the
// signature, so callers still pass a string that has no effect on the request.
void MHXfrAccountRequests::chooseSelfCityByUserid(const Value& userid, const Value& area_id, const Value& area_id_name,
                                                  const Value& area_id1, const Value& area_id1_name,
                                                  const Value& area_id2, const Value& area_id2_name, const Value& ui_id,
                                                  const Value& ui, const std::string& /*requestUrl*/,
                                                  MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                  bool showHUD) {
  // Nine values in three groups: the user id, three id and name pairs, then ui_id and ui. A pair
  // left out would shift the later values onto the wrong keys, so a level without a choice still
  // needs its two places filled.
  MHXfrRequestBuilder::send(kChooseSelfCityByUserid,
                            {userid, area_id, area_id_name, area_id1, area_id1_name, area_id2, area_id2_name, ui_id, ui},
                            {}, std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// The values selfValue, type and target_id land on self, type and target_id, in that order; whose
// tags are meant is decided by what the caller puts there.
void MHXfrAccountRequests::getSelfTagListByUserid(const Value& userid, const Value& selfValue, const Value& type,
                                                  const Value& target_id, const Value& ui_id, const Value& ui,
                                                  const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetSelfTagListByUserid, {userid, selfValue, type, target_id, ui_id, ui}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// Here type is the second value, while in the tag list it is the third, after selfValue. The
// chosen tags travel in the single value choose, in whatever form the caller has given it.
void MHXfrAccountRequests::chooseSelfTagByUserid(const Value& userid, const Value& type, const Value& choose,
                                                 const Value& ui_id, const Value& ui, const std::string& requestUrl,
                                                 MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                 bool showHUD) {
  MHXfrRequestBuilder::send(kChooseSelfTagByUserid, {userid, type, choose, ui_id, ui}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}
