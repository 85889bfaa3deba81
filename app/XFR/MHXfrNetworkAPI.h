// The comic API facade: one class method per server request, gathered from
// the request catalogues, so screens write
//   MHXfrNetworkAPI::getBookInfoByBookID(bookID, userid, "0", "0", {}, onReply, onError, false);
// Values are foundation::Value (null for nil); an empty URL text is nil.
// Selectors whose first keyword is shared take the keyword where they part
// (registByAccountUi, registByAccountRequestUrl, registByAccountUserid).
#pragma once

#include "app/XFR/MHXfrAccountRequests.h"
#include "app/XFR/MHXfrBookRequests.h"
#include "app/XFR/MHXfrCircleCommentRequests.h"
#include "app/XFR/MHXfrCircleManageRequests.h"
#include "app/XFR/MHXfrCirclePostRequests.h"
#include "app/XFR/MHXfrComicCommentRequests.h"
#include "app/XFR/MHXfrComicHomeRequests.h"
#include "app/XFR/MHXfrCommentMessageRequests.h"
#include "app/XFR/MHXfrPayRequests.h"
#include "app/XFR/MHXfrPlazaWorkRequests.h"

class MHXfrNetworkAPI : public MHXfrPlazaWorkRequests,
                        public MHXfrCommentMessageRequests,
                        public MHXfrBookRequests,
                        public MHXfrPayRequests,
                        public MHXfrComicCommentRequests,
                        public MHXfrComicHomeRequests,
                        public MHXfrAccountRequests,
                        public MHXfrCirclePostRequests,
                        public MHXfrCircleCommentRequests,
                        public MHXfrCircleManageRequests {
 public:
  using Value = foundation::Value;
};
