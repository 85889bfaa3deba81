/*
 * Turns a form element into a network request. The form's subtree is walked for controls, each
 * control adds at most one name and value pair, and the pairs are joined into one encoded string.
 * The form's method then decides whether that string becomes the body of a POST or replaces the
 * query of the address. Nothing is kept between calls.
 */
#include "platform/web/FormSubmission.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "platform/net/QueryEncoding.h"
#include "platform/web/PageContainer.h"

namespace web {

namespace {

// A null attribute becomes an empty string, and "POST" or "Post" compares equal to "post".
std::string lowerText(const char* text) {
  std::string lower = text ? text : "";
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// A missing attribute and an empty one look alike here; callers that must tell them apart test
// get_attr themselves.
std::string attribute(const litehtml::element::ptr& element, const char* name) {
  const char* value = element->get_attr(name);
  return value ? value : "";
}

std::string elementText(const litehtml::element::ptr& element) {
  litehtml::tstring text;
  element->get_text(text);
  return text;
}

// The value a select sends: its first selected option, else its first.
std::optional<std::string> selectValue(const litehtml::element::ptr& select) {
  const litehtml::elements_vector options = select->select_all("option");
  // A select without options sends nothing, not even its name.
  if (options.empty()) return std::nullopt;
  auto chosen = std::find_if(options.begin(), options.end(),
                             [](const auto& option) { return option->get_attr("selected") != nullptr; });
  const litehtml::element::ptr& option = chosen == options.end() ? options.front() : *chosen;
  // An explicit value="" is sent as empty; the option's text stands in only when the attribute is
  // missing.
  return option->get_attr("value") ? attribute(option, "value") : elementText(option);
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// The form's fields in page order (nesting is bounded by PageLimits).
void collectFields(const litehtml::element::ptr& element, litehtml::elements_vector& fields) {
  for (std::size_t i = 0; i < element->get_children_count(); ++i) {
    litehtml::element::ptr child = element->get_child(static_cast<int>(i));
    if (!child) continue;
    const std::string tag = lowerText(child->get_tagName());
    // A control is not searched further, so its own children are not collected as fields.
    if (tag == "input" || tag == "textarea" || tag == "select" || tag == "button") {
      fields.push_back(child);
    } else {
      collectFields(child, fields);
    }
  }
}

// Decides whether a control is sent and with what value. Buttons count only when they are the
// submitter, so of two named buttons just the pressed one is sent.
void addField(Fields& fields, const litehtml::element::ptr& field, const litehtml::element::ptr& submitter) {
  const std::string name = attribute(field, "name");
  if (name.empty() || field->get_attr("disabled")) return;
  const std::string tag = lowerText(field->get_tagName());
  if (tag == "textarea") {
    fields.emplace_back(name, elementText(field));
  } else if (tag == "select") {
    if (auto value = selectValue(field)) fields.emplace_back(name, *value);
  } else if (tag == "button") {
    if (field == submitter) fields.emplace_back(name, attribute(field, "value"));
  } else {
    const std::string type = lowerText(field->get_attr("type", "text"));
    if (type == "submit" || type == "image" || type == "button" || type == "reset") {
      if (field == submitter) fields.emplace_back(name, attribute(field, "value"));
    } else if (type == "checkbox" || type == "radio") {
      // An unchecked box sends nothing; a checked one without a value attribute sends "on".
      if (field->get_attr("checked")) fields.emplace_back(name, field->get_attr("value") ? attribute(field, "value") : "on");
    } else if (type != "file") {
      // Types without a case above are sent like text; file inputs are left out.
      fields.emplace_back(name, attribute(field, "value"));
    }
  }
}

// Pairs {a, 1} and {b, 2} give "a=1&b=2". Testing for an empty string is enough to place the
// separators, because even an empty pair adds "=".
std::string encodedFields(const Fields& fields) {
  std::string encoded;
  for (const auto& [name, value] : fields) {
    if (!encoded.empty()) encoded += '&';
    encoded += net::QueryEncoding::percentEscape(name) + "=" + net::QueryEncoding::percentEscape(value);
  }
  return encoded;
}

}  // namespace

net::Request FormSubmission::request(const litehtml::element::ptr& form, const litehtml::element::ptr& submitter,
                                     const PageContainer& page) {
  Fields fields;
  litehtml::elements_vector formFields;
  collectFields(form, formFields);
  for (const auto& field : formFields) addField(fields, field, submitter);
  const std::string action = attribute(form, "action");
  // A form without an action is sent to the page's own base address.
  std::string url = page.resolve(action.empty() ? page.baseURL() : action);
  const std::string encoded = encodedFields(fields);
  // A method other than post, or none, is sent as a GET.
  if (lowerText(form->get_attr("method", "get")) == "post") {
    net::Request request(url, "POST");
    request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    request.body = encoded;
    return request;
  }
  // The fields replace the action's own query and fragment: "/s?x=1#top" with q=a becomes
  // "/s?q=a". When a mark is absent, find gives npos and substr keeps the whole address.
  url = url.substr(0, url.find('#'));
  url = url.substr(0, url.find('?'));
  return net::Request(encoded.empty() ? url : url + "?" + encoded);
}

}  // namespace web
