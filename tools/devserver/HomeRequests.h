// The comic home's lists in the form the app's comic lists read: books with
// "bookid", "title", "author", "thumb", "description", "status_bz",
// "gx_type", "update_chapter_name", "updatetime", "view_type", "views" and
// "label" ({"label_id", "labelname"}); vertical comics add the latest
// chapter ("chapterid", "chapter_name"), "comment_num", "thumb_rank" under the
// page's "cdn", and "class_label" ({"class_id", "class_name"}). Pages are
// {"data": items, "start", "end": the next start, "0" at the end}.
//
// Registered after the comic home area, these routes take over its
// recommendation, topic, recent-update, vertical-comic, author-book and
// collect-recommend requests.
#pragma once

namespace devserver {

class RequestRouter;

void registerHomeRequests(RequestRouter& router);

}  // namespace devserver
