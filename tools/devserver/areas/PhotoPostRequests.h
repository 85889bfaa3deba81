// The circle photo posts written in the composer, as the stand-in servers
// received them: what "prepare_plaza_works" announced and the pictures the
// storage service stored for it, in the order posted.
#pragma once

#include <vector>

#include "platform/foundation/Value.h"

namespace devserver {

// Each post: "works_id", "userid", "thid", "content", "arr_tag", "page_count",
// "pages" (object keys, in page order), "complete" ("1" once every page is
// stored), "time".
std::vector<foundation::Value> postedPhotoPosts();
void clearPostedPhotoPosts();

}  // namespace devserver
