/*
 * Recognises one fixed form of script by matching text; no script is run. parse trims the script,
 * peels off the prefix and closing parenthesis, splits handler name from argument, and reads the
 * argument as JSON. A mismatch at any step gives nullopt.
 */
#include "platform/web/BridgeCall.h"

#include <cctype>

#include "platform/foundation/JSONReader.h"

namespace web {

namespace {

constexpr std::string_view kBridgePrefix = "window.webkit.messageHandlers.";
constexpr std::string_view kPostMessage = ".postMessage(";

std::string_view trimmedScript(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool isHandlerName(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$') return false;
  }
  return true;
}

}  // namespace

std::optional<BridgeCall> BridgeCall::parse(std::string_view script) {
  std::string_view text = trimmedScript(script);
  // One semicolon is dropped and the rest trimmed again, so "(1) ; " ends in ")" while "(1);;" is
  // refused.
  if (text.ends_with(';')) text = trimmedScript(text.substr(0, text.size() - 1));
  if (!text.starts_with(kBridgePrefix) || !text.ends_with(')')) return std::nullopt;
  text.remove_prefix(kBridgePrefix.size());
  text.remove_suffix(1);
  // The first match splits, so the same characters inside a JSON string stay in the body.
  const std::size_t call = text.find(kPostMessage);
  if (call == std::string_view::npos) return std::nullopt;
  const std::string_view name = text.substr(0, call);
  if (!isHandlerName(name)) return std::nullopt;
  std::optional<foundation::Value> body = foundation::JSONReader::read(text.substr(call + kPostMessage.size()));
  if (!body) return std::nullopt;
  return BridgeCall{std::string(name), std::move(*body)};
}

}  // namespace web
