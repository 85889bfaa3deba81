// What the chapter list of a vertical comic carries beyond a paged comic's:
// the picture host ("cdn") and, per chapter, its wide cover under that host,
// date, comment count (the length of its comment list) and page count.
#pragma once

#include "platform/foundation/Value.h"

namespace devserver {

struct FixtureBook;
class ServerContext;

// data: the chapter list's "data", whose "data" holds the book's chapters
// in fixture order.
void addVerticalChapterFields(foundation::Value& data, const FixtureBook& book, ServerContext& context);

}  // namespace devserver
