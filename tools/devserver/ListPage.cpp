/*
 * Turns a list's length, a start offset and a page size into the half-open range of one page, then
 * cuts that range out of the rows for a reply. The context's settings are read on every call and
 * override what the handler asked for. The reply data, the log record and the next start all come
 * from the one stored range and ending flag, so they agree.
 */
#include "tools/devserver/ListPage.h"

#include <algorithm>

#include "tools/devserver/ServerContext.h"

namespace devserver {

using foundation::Value;

ListPage ListPage::of(std::size_t total, std::int64_t start, std::size_t pageSize, const ServerContext& context,
                      EndForm form) {
  const std::string forced = context.setting(kEndSetting);
  if (forced == "rows") form = EndForm::lastRows;
  if (forced == "empty") form = EndForm::emptyPage;
  // With "half", 5 rows give (5 + 1) / 2 = 3, so the pages are [0, 3) and [3, 5).
  const std::string size = context.setting(kPageSizeSetting);
  // "half": two pages a list, so that a list of two rows pages too.
  const std::int64_t smaller = size == kHalfPages ? static_cast<std::int64_t>(std::max<std::size_t>(1, (total + 1) / 2))
                                                  : foundation::integerValue(Value(size));
  if (smaller > 0) pageSize = std::min(pageSize, static_cast<std::size_t>(smaller));
  // A negative start is raised to 0 before the cast, which would otherwise make it a huge offset.
  // A start past the end becomes total, giving an empty page.
  const std::size_t from = std::min(static_cast<std::size_t>(std::max<std::int64_t>(0, start)), total);
  const std::size_t to = std::min(total, from + pageSize);
  // With 5 rows and a page size of 5, lastRows ends on the first page, while emptyPage names 5 as
  // the next start and ends on the empty page there.
  const bool ends = form == EndForm::lastRows ? to >= total : from == to;
  return ListPage(from, to, ends);
}

ListPage ListPage::of(std::size_t total, const std::string& start, std::size_t pageSize, const ServerContext& context,
                      EndForm form) {
  return of(total, foundation::integerValue(Value(start)), pageSize, context, form);
}

Value ListPage::rowsOf(const std::vector<Value>& all) const {
  Value rows = Value::array();
  for (std::size_t i = _from; i < _to && i < all.size(); ++i) rows.push_back(all[i]);
  return rows;
}

Value ListPage::data(const std::vector<Value>& all) const {
  Value page = Value::object();
  page["data"] = rowsOf(all);
  page["start"] = std::to_string(_from);
  page["end"] = std::to_string(next());
  return page;
}

DevReply ListPage::reply(const Value& data, const char* rowsKey) const {
  DevReply reply = DevReply::success(data);
  reply.servedPage = served(foundation::arrayValue(data, rowsKey));
  return reply;
}

ServedPage ListPage::served(const Value& rows) const { return ServedPage{_from, rows, _ends}; }

}  // namespace devserver
