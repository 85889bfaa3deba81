// Feeds any bytes to the web view's page path as a served page would take
// it: the limits first, then parsing, layout at a phone's width, the page's
// text, the pictures it asks for and the sizes it gives them, and a tap at a
// few points. Whatever the bytes, the prepared page stays within the byte
// limit and every picture asked for is an http or https address.
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"
#include "platform/web/PageDocument.h"
#include "platform/web/PageLimits.h"
#include "platform/web/PageSource.h"

void fuzz::webPage(std::string_view bytes) {
  web::PreparedPage page = web::PageSource::prepare(std::string(bytes));
  if (page.html.size() > web::kMaximumPageBytes) std::abort();
  auto document = web::PageDocument::create(page.html, "http://127.0.0.1/page/");
  document->layout(320, 480);
  for (const std::string& url : document->takeWantedPictures()) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) std::abort();
    // The size a picture is decoded for is one the page lays out.
    if (const auto size = document->pictureSize(url); size && !(size->width >= 1 && size->height >= 1)) std::abort();
    document->setPicture(url, nullptr);
  }
  document->layout(375, 600);
  (void)document->text();
  (void)document->title();
  for (const foundation::Point point : {foundation::Point{5, 5}, foundation::Point{100, 40}, foundation::Point{200, 300}}) {
    (void)document->actionAt(point);
  }
}
