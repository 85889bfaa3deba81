// One user's home page: the header data and four book lists (the user's
// comics, novels, comic collection and novel collection). A book is
// {"bookid", "title", "thumb", "view_type"}.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class PersonalModel {
 public:
  static constexpr std::size_t kListCount = 4;
  using Books = std::vector<foundation::Value>;

  // From the reply's "data": the user object, or a list holding it first;
  // nullopt for anything else, and for an object that is no user's (no
  // nickname as text or number, or a book list that is not a list).
  static std::optional<PersonalModel> fromReplyData(const foundation::Value& data);

  std::string nickname;
  std::string head;
  std::string is_concern;
  std::string exp_lv_id;
  std::array<Books, kListCount> dataArray;
};
