// The titles and values of the personal information rows: the own values
// from the user record, another user's from the caller, and from the server
// the region (another user), the sex and the three label lists. Answers:
// "titles", "attrs", "city", "sex", "shuxing", "pianhao", "aihao".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/My/CenterList/ViewModelClass.h"

class UserSetViewModel : public ViewModelClass, public std::enable_shared_from_this<UserSetViewModel> {
 public:
  static std::shared_ptr<UserSetViewModel> create();

  // T absent: the logged-in user's own information.
  void loadingUserInfo(const std::optional<std::string>& targetID, const std::string& head, const std::string& name);
  void downloadUserSex(const std::string& userid);
  void downloadUserShuxing(const std::string& userid);
  void downloadUserPianhao(const std::string& userid);
  void downloadUserAihao(const std::string& userid);

  // Whether the account is an e-mail address.
  static bool isBindWithEmail(const std::string& text);
  static bool checkEmailIsValue(const std::string& text);

 protected:
  UserSetViewModel() = default;

 private:
  void downloadUserDataTitlesWithTargetID(bool own);
  // Builds the values on a background queue from a copy made here.
  void sendValues(foundation::Value copy, bool own);
  void downloadPersonalDataWithTargetID(const std::string& targetID);
  void downloadTagList(const std::string& targetID, const char* type, const char* key);

  std::string _targetID;
};
