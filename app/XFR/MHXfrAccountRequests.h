// Registration, login, passwords, phone and e-mail binding, the nickname,
// the user's area and attribute tags: mostly the older account scripts of the
// comic server. Requests that take ui, ui_id and a URL after their account
// values are signed; their older unsigned forms stand beside them.
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

class MHXfrAccountRequests {
 public:
  using Value = foundation::Value;

  // Asks for a text-message code for a phone number and a purpose; signed.
  static void phoneMessageByMobile(const Value& mobile, const Value& area, const Value& type,
                                   MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Registers an account; signed.
  static void registByAccountUi(const Value& account, const Value& password, const Value& p_area, const Value& p_code,
                                const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Registers an account, unsigned. No URL of its own.
  static void registByAccountRequestUrl(const Value& account, const Value& password, const Value& p_area,
                                        const Value& p_code, const std::string& requestUrl,
                                        MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Binds an e-mail account and password to the logged-in platform user; signed.
  static void registByAccountUserid(const Value& account, const Value& password, const Value& userid, const Value& ui,
                                    const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                    MHXfrFailureBlock failureBlock, bool showHUD);
  // Binds an account and password to a platform user, unsigned. No URL of its own.
  static void registPlatformByUserid(const Value& userid, const Value& account, const Value& password,
                                     const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);
  // Logs in by user name and password; signed. No URL of its own.
  static void loginByUsername(const Value& username, const Value& pwd, const Value& ui, const Value& ui_id,
                              const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                              MHXfrFailureBlock failureBlock, bool showHUD);
  // Logs in by a social platform account; signed. No URL of its own.
  static void loginPlatformByPlatform(const Value& platform, const Value& uid, const Value& head, const Value& name,
                                      const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                      MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Changes the password of an account.
  static void changePwdByUsername(const Value& username, const Value& pwd, const Value& newPwd, const Value& userid,
                                  MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Changes the password of an account opened by a social platform.
  static void changePwdByPlatform(const Value& platform, const Value& uid, const Value& username, const Value& userid,
                                  const Value& pwd, const Value& newPwd, MHXfrSuccessBlock SuccessBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  // Verifies the user's password; signed.
  static void verifyPwdByUseridUi(const Value& userid, const Value& pwd, const Value& ui, const Value& ui_id,
                                  const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  // Verifies the password, unsigned. No URL of its own.
  static void verifyPwdByUseridRequestUrl(const Value& userid, const Value& pwd, const std::string& requestUrl,
                                          MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Sets a new password after a phone code; signed.
  static void forgetPwdPhoneByMobileUi(const Value& mobile, const Value& p_area, const Value& password,
                                       const Value& userid, const Value& p_code, const Value& ui, const Value& ui_id,
                                       const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  // Sets a new password after a phone code, unsigned.
  static void forgetPwdPhoneByMobileSuccessBlock(const Value& mobile, const Value& p_area, const Value& password,
                                                 const Value& userid, const Value& p_code,
                                                 MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                 bool showHUD);
  // Password recovery by user name.
  static void forgetPwdPhoneByUserNameSuccessBlock(const Value& userName, MHXfrSuccessBlock SuccessBlock,
                                                   MHXfrFailureBlock failureBlock, bool showHUD);
  // Password recovery by user name; signed. No URL of its own.
  static void forgetPwdPhoneByUserNameUi(const Value& userName, const Value& ui, const Value& ui_id,
                                         const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD);
  // Binds a phone number with its code to the user; signed.
  static void registPlatformPhoneByMobileUi(const Value& mobile, const Value& p_area, const Value& password,
                                            const Value& userid, const Value& p_code, const Value& ui,
                                            const Value& ui_id, const std::string& requestUrl,
                                            MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                            bool showHUD);
  // Binds a phone to a platform account, unsigned. No URL of its own.
  static void registPlatformPhoneByMobileRequestUrl(const Value& mobile, const Value& p_area, const Value& password,
                                                    const Value& userid, const Value& p_code,
                                                    const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                    MHXfrFailureBlock failureBlock, bool showHUD);
  // Changes the nickname.
  static void changeNickByNickName(const Value& nickName, const Value& userName, const Value& pwd, const Value& userid,
                                   MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Reports the device of a user.
  static void getUserDeviceByDevice(const Value& device, const Value& userid, const Value& ui_id, const Value& ui,
                                    MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // The area list of the area picker.
  static void getCityListByUserId(const Value& userId, const Value& ui_id, const Value& ui,
                                  const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  // Stores the user's area in three levels; the URL argument is ignored.
  static void chooseSelfCityByUserid(const Value& userid, const Value& area_id, const Value& area_id_name,
                                     const Value& area_id1, const Value& area_id1_name, const Value& area_id2,
                                     const Value& area_id2_name, const Value& ui_id, const Value& ui,
                                     const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);
  // The attribute tags of the user or of a target.
  static void getSelfTagListByUserid(const Value& userid, const Value& selfValue, const Value& type,
                                     const Value& target_id, const Value& ui_id, const Value& ui,
                                     const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);
  // Stores the chosen attribute tags.
  static void chooseSelfTagByUserid(const Value& userid, const Value& type, const Value& choose, const Value& ui_id,
                                    const Value& ui, const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                    MHXfrFailureBlock failureBlock, bool showHUD);
};
