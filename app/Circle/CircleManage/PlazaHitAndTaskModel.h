// The hit-list state of one circle for the logged-in user, from the "data"
// of the hit-list reply: the circle's place, tickets and gap to the circle
// above, the user's tickets, and today's task progress. Every field is the
// reply's value as text (a number as its digits); a missing key is empty.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class PlazaHitAndTaskModel {
 public:
  static std::shared_ptr<PlazaHitAndTaskModel> initDataWithDic(const foundation::Value& data);

  std::string signNum;     // "sign_num": today's sign-ins
  std::string worksNum;    // "works_num": today's posts
  std::string commentNum;  // "comment_num": today's comments
  std::string userTicket;  // "user_ticket": the tickets the user holds
  std::string rankId;      // "rank_num": the circle's place this week
  std::string circleName;  // "circle_name"
  std::string headUrl;     // "head_url": the circle's picture under cdn
  std::string ticketNum;   // "ticket_num": the circle's tickets this week
  std::string count;       // "count": tickets missing to the place above, "0" when first
  std::string cdn;         // "cdn": the picture host
};
