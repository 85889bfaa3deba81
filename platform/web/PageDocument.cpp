/*
 * Wraps a litehtml document and the PageContainer it calls back into, and answers questions about
 * the parsed page. Parsing happens in create; layout then gives the elements their places, which
 * height, draw, pictureSize and actionAt rely on. Text takes a separate path: appendText walks the
 * element tree into a raw string and collapsedText tidies it. A missing document or root yields an
 * empty result instead of an error.
 */
#include "platform/web/PageDocument.h"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/web/BridgeCall.h"
#include "platform/web/DefaultStyle.h"
#include "platform/web/FormSubmission.h"
#include "platform/web/PageContainer.h"

namespace web {

namespace {

// The parsed default style, shared by every page.
litehtml::context& pageContext() {
  // Built on the first call, once even when several threads arrive together, and never deleted, so
  // the reference stays valid until the program exits.
  static litehtml::context* context = [] {
    auto* made = new litehtml::context;
    made->load_master_stylesheet(defaultStyleSheet());
    return made;
  }();
  return *context;
}

// Lower case, so callers can compare with literals such as "form"; an element without a tag name
// gives an empty string.
std::string tagName(const litehtml::element::ptr& element) {
  std::string name = element->get_tagName() ? element->get_tagName() : "";
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// Every display not listed here counts as a block. Table cells are listed because appendText parts
// them with a space, which keeps a row on one line.
bool isBlock(litehtml::style_display display) {
  return display != litehtml::display_inline && display != litehtml::display_inline_block &&
         display != litehtml::display_inline_text && display != litehtml::display_table_cell;
}

// Appends the text a reader sees; the nesting is bounded by PageSource.
void appendText(const litehtml::element::ptr& element, std::string& out) {
  const litehtml::style_display display = element->get_display();
  // Returning before the children are visited hides the whole subtree.
  if (display == litehtml::display_none) return;
  const std::size_t children = element->get_children_count();
  if (children == 0) {
    if (element->is_break()) {
      out += '\n';
    } else if (element->get_tagName() == nullptr || *element->get_tagName() == '\0') {
      // Only childless elements without a tag name add text, so an empty tagged element such as an
      // img adds nothing.
      litehtml::tstring text;
      element->get_text(text);
      out += text;
    }
    return;
  }
  const bool block = isBlock(display);
  // Nested blocks pile up newlines here; that does no harm, as collapsedText drops the empty
  // lines.
  if (block) out += '\n';
  for (std::size_t i = 0; i < children; ++i) {
    if (auto child = element->get_child(static_cast<int>(i))) appendText(child, out);
  }
  if (block) out += '\n';
  else if (display == litehtml::display_table_cell) out += ' ';
}

// Blanks collapsed to one space, lines trimmed, empty lines dropped.
std::string collapsedText(const std::string& raw) {
  std::string out;
  std::string line;
  bool blank = false;
  auto endLine = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // The newline goes in front of every line but the first, so the result neither starts nor ends
    // with one.
    if (!line.empty()) {
      if (!out.empty()) out += '\n';
      out += line;
    }
    line.clear();
    blank = false;
  };
  for (char c : raw) {
    if (c == '\n') {
      endLine();
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
      // A blank is only remembered here and written once another character follows, and blanks at
      // the start of a line are forgotten. For example, "  a \t b \n\n c" becomes "a b", a newline
      // and "c".
      blank = !line.empty();
    } else {
      if (blank) line += ' ';
      blank = false;
      line += c;
    }
  }
  // The last line may have no newline after it, so it is flushed here.
  endLine();
  return out;
}

litehtml::element::ptr enclosingForm(litehtml::element::ptr element) {
  for (; element; element = element->parent()) {
    if (tagName(element) == "form") return element;
  }
  return nullptr;
}

bool isSubmitButton(const litehtml::element::ptr& element) {
  const std::string tag = tagName(element);
  // The default differs by tag: a button without a type submits, an input without one is a text
  // field.
  std::string type = element->get_attr("type", tag == "button" ? "submit" : "text");
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (tag == "button") return type == "submit";
  return tag == "input" && (type == "submit" || type == "image");
}

}  // namespace

std::unique_ptr<PageDocument> PageDocument::create(const std::string& html, const std::string& baseURL) {
  std::unique_ptr<PageDocument> page(new PageDocument());
  // The container must exist first, because the document gets a plain pointer to it and calls it
  // while parsing.
  page->_container = std::make_unique<PageContainer>(baseURL);
  page->_document = litehtml::document::createFromUTF8(html.c_str(), page->_container.get(), &pageContext());
  return page;
}

PageDocument::~PageDocument() {
  // The document goes first: it hands its fonts back to the container.
  _document.reset();
}

const std::string& PageDocument::title() const { return _container->title(); }

const std::string& PageDocument::baseURL() const { return _container->baseURL(); }

std::vector<std::string> PageDocument::takeWantedPictures() { return _container->takeWantedPictures(); }

void PageDocument::setPicture(const std::string& url, std::shared_ptr<const graphics::Image> image) {
  _container->setPicture(url, std::move(image));
}

const graphics::Image* PageDocument::picture(const std::string& url) const { return _container->pictureOf(url); }

std::optional<foundation::Size> PageDocument::pictureSize(const std::string& url) const {
  if (!_document || !_document->root()) return std::nullopt;
  std::optional<foundation::Size> largest;
  for (const auto& element : _document->root()->select_all("img")) {
    const char* src = element->get_attr("src");
    // Compares url with what the container makes of src, not with the raw attribute, so a relative
    // src can match.
    if (!src || _container->pictureURL(src, nullptr) != url) continue;
    const litehtml::position box = element->get_placement();
    if (box.width < 1 || box.height < 1) continue;
    const foundation::Size size{static_cast<double>(box.width), static_cast<double>(box.height)};
    // Largest means by area: 60 by 90 (5400) replaces 100 by 50 (5000). On a tie the earlier
    // element stays.
    if (!largest || size.width * size.height > largest->width * largest->height) largest = size;
  }
  return largest;
}

void PageDocument::layout(int width, int viewportHeight) {
  // Set before render, so that layout works with the new viewport.
  _container->setViewport(width, viewportHeight);
  if (_document) _document->render(std::max(1, width));
}

int PageDocument::width() const { return _document ? _document->width() : 0; }

int PageDocument::height() const { return _document ? _document->height() : 0; }

void PageDocument::draw(cairo_t* cr, const foundation::Rect& clip) const {
  if (!_document) return;
  // The extra 1 makes up for flooring the origin. With x 10.9 and width 20 the clip ends at 30.9;
  // 10 + 20 would stop at 30, while 10 + 21 covers it.
  litehtml::position area(static_cast<int>(std::floor(clip.x())), static_cast<int>(std::floor(clip.y())),
                          static_cast<int>(std::ceil(clip.width())) + 1, static_cast<int>(std::ceil(clip.height())) + 1);
  cairo_save(cr);
  _container->setDrawingContext(cr);
  _document->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &area);
  // The context is lent for this one draw, so the container must not keep it afterwards.
  _container->setDrawingContext(nullptr);
  cairo_restore(cr);
}

void PageDocument::leaveThread() { _container->leaveThread(); }

std::string PageDocument::text() const {
  if (!_document || !_document->root()) return {};
  std::string raw;
  appendText(_document->root(), raw);
  return collapsedText(raw);
}

std::optional<PageAction> PageDocument::actionAt(foundation::Point point) const {
  if (!_document || !_document->root()) return std::nullopt;
  const int x = static_cast<int>(std::floor(point.x));
  const int y = static_cast<int>(std::floor(point.y));
  // Walks from the innermost element outwards, and the first one that decides wins. The point is
  // passed twice, as page and as window coordinates, since no scrolling is applied here.
  for (litehtml::element::ptr element = _document->root()->get_element_by_point(x, y, x, y); element;
       element = element->parent()) {
    if (const char* onclick = element->get_attr("onclick")) {
      // An onclick that does not parse as a bridge call is ignored, and the same element is still
      // tried as a link or button.
      if (auto call = BridgeCall::parse(onclick)) {
        PageAction action;
        action.kind = PageAction::Kind::scriptMessage;
        action.messageName = call->name;
        action.messageBody = std::move(call->body);
        return action;
      }
    }
    const std::string tag = tagName(element);
    if (tag == "a" && element->get_attr("href")) {
      const std::string href = element->get_attr("href");
      // Such a link ends the search with no action, even if an element around it would have one.
      if (href.empty() || href.starts_with("#")) return std::nullopt;
      PageAction action;
      action.request = net::Request(_container->resolve(href));
      return action;
    }
    if (isSubmitButton(element)) {
      litehtml::element::ptr form = enclosingForm(element);
      if (!form) return std::nullopt;
      PageAction action;
      action.kind = PageAction::Kind::formSubmission;
      action.request = FormSubmission::request(form, element, *_container);
      return action;
    }
  }
  return std::nullopt;
}

}  // namespace web
