// Requests of circles: membership, ranks, sign-in, the hit list, bans,
// announcements and assistant moderators.
//
// Values are texts or numbers; a null Value is nil and leaves its key out.
// Every request goes to requestUrl, or to its own path when that is "".
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

// Offers the circle requests as static calls, so there is no object to create and no state kept
// between calls. A call takes userid first, then the values its request needs, then ui and ui_id,
// the address, the two blocks and the HUD flag. The methods return nothing, so a result can reach
// the caller only through the blocks. The leading parameters share the type Value, so the compiler
// can't catch two swapped arguments; callers must follow the declared order, which differs between
// some similar methods.
class MHXfrCircleManageRequests {
 public:
  using Value = foundation::Value;

  // Membership and circle information.
  static void getCircleUserByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                    const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                    MHXfrFailureBlock failureBlock, bool showHUD);
  // The circle goes second, as cid. getCircleUserByUserid has start in that place, so arguments
  // copied from one call to the other still compile but change meaning.
  static void getPlazaCircleInfoByUserid(const Value& userid, const Value& cid, const Value& ui, const Value& ui_id,
                                         const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                         MHXfrFailureBlock failureBlock, bool showHUD);
  // is_master stands between cid and ui and has no default. To leave it out of the request, pass a
  // null Value in its place; dropping the argument gives eight arguments for nine parameters and
  // does not compile.
  static void getCircleInfoMoreByUserid(const Value& userid, const Value& cid, const Value& is_master, const Value& ui,
                                        const Value& ui_id, const std::string& requestUrl,
                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // Has the same parameter list as outCircleByUserid, so a mix-up of the two compiles and asks for
  // the opposite.
  static void joinCircleByUserid(const Value& userid, const Value& cid, const Value& ui, const Value& ui_id,
                                 const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                 MHXfrFailureBlock failureBlock, bool showHUD);
  // Takes no second user id, so the one who leaves is userid. applyOutByUserid is the call that
  // names another user.
  static void outCircleByUserid(const Value& userid, const Value& cid, const Value& ui, const Value& ui_id,
                                const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                MHXfrFailureBlock failureBlock, bool showHUD);

  // Ranks, sign-in, the hit list and bans: the circle travels as "plazaid".
  static void getCircleRankByUserid(const Value& userid, const Value& start, const Value& map_type, const Value& ui,
                                    const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                    MHXfrFailureBlock failureBlock, bool showHUD);
  // Takes no map_type, unlike the rank calls around it; start follows userid directly.
  static void getJoinCircleListByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                        const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                        MHXfrFailureBlock failureBlock, bool showHUD);
  // getContributionRankByUserid:mapType:start:... and its twin
  // getContributionRankByUserid:start:map_type:...: the same request.
  static void getContributionRankByUseridMapType(const Value& userid, const Value& mapType, const Value& start,
                                                 const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                 bool showHUD);
  // Takes start before map_type, the reverse of the twin above. The values (7, 20, 1) mean start
  // 20 and map_type 1 here, but mapType 20 and start 1 there, and both calls compile.
  static void getContributionRankByUseridStart(const Value& userid, const Value& start, const Value& map_type,
                                               const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                               MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD);
  // No position in the list is remembered here, so the caller keeps start and passes it with each
  // call.
  static void getMyConcernListByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                       const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  // Differs by one letter from plazaHitRankingsByUserid and has the same parameter types, so a
  // slip between the two names goes unnoticed by the compiler.
  static void plazaHitRankingByUserid(const Value& userid, const Value& plazaid, const Value& ui, const Value& ui_id,
                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                      MHXfrFailureBlock failureBlock, bool showHUD);
  // Carries only the user and the circle: no amount and no target user can be passed.
  static void plazaCircleUseTicketByUserid(const Value& userid, const Value& plazaid, const Value& ui,
                                           const Value& ui_id, const std::string& requestUrl,
                                           MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                           bool showHUD);
  // Takes no start, so the caller has no way to ask for a later part of the list, unlike the
  // silence list below.
  static void plazaHitRankingsByUserid(const Value& userid, const Value& plazaid, const Value& ui, const Value& ui_id,
                                       const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                       MHXfrFailureBlock failureBlock, bool showHUD);
  // Banned users, paged by starttime.
  static void getCircleSilenceListByUserid(const Value& userid, const Value& starttime, const Value& plazaid,
                                           const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                           MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                           bool showHUD);
  // The banned user comes before the circle, while applyOutByUserid puts the circle first. For
  // user 7 acting on user 9 in circle 30, this call takes (7, 9, 30) and that one (7, 30, 9).
  static void delUserSilenceByUserid(const Value& userid, const Value& to_userid, const Value& plazaid, const Value& ui,
                                     const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                     MHXfrFailureBlock failureBlock, bool showHUD);

  // Announcements.
  static void setNoticeByUserid(const Value& userid, const Value& cid, const Value& tid, const Value& ui,
                                const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                MHXfrFailureBlock failureBlock, bool showHUD);
  // Takes the same cid and tid as setNoticeByUserid, so the caller must still know the post's tid
  // to withdraw its announcement.
  static void outNoticeByUserid(const Value& userid, const Value& cid, const Value& tid, const Value& ui,
                                const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                MHXfrFailureBlock failureBlock, bool showHUD);

  // Assistant moderators.
  static void applyCircleByUserid(const Value& userid, const Value& cid, const Value& content, const Value& ui,
                                  const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                  MHXfrFailureBlock failureBlock, bool showHUD);
  // start comes third, after cid, whereas the circle's rank and silence lists take their paging
  // value second.
  static void applyListByUserid(const Value& userid, const Value& cid, const Value& start, const Value& ui,
                                const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                MHXfrFailureBlock failureBlock, bool showHUD);
  // No circle is passed, so applyid alone has to point to the application. operation_type is a
  // plain Value and not an enum, so a wrong operation is not caught at compile time.
  static void applyOperationByUserid(const Value& userid, const Value& applyid, const Value& operation_type,
                                     const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
  // userid is the one who asks and to_userid the one who loses the post; swapping them compiles.
  static void applyOutByUserid(const Value& userid, const Value& cid, const Value& to_userid, const Value& ui,
                               const Value& ui_id, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                               MHXfrFailureBlock failureBlock, bool showHUD);
};
