// The request a form sends: its fields' names and values, URL-encoded, in
// the query of a GET or the body of a POST, to its action resolved against
// the page. Fields are sent with the values the page gave them.
#pragma once

#include <litehtml/litehtml.h>

#include <string>

#include "platform/net/Request.h"

namespace web {

class PageContainer;

class FormSubmission {
 public:
  // submitter: the button that sent the form (its name and value go too).
  static net::Request request(const litehtml::element::ptr& form, const litehtml::element::ptr& submitter,
                              const PageContainer& page);
};

}  // namespace web
