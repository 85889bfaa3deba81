// What a comment row's model gives FacingViewBaseCell: the main text and
// its width, and optionally a quoted reply with its own width.
#pragma once

#include <optional>
#include <string>

class FacingViewBaseDataModelProtocol {
 public:
  virtual ~FacingViewBaseDataModelProtocol() = default;

  virtual double maxWidth() const = 0;
  virtual void setMaxWidth(double maxWidth) = 0;
  virtual std::string mainCommentStr() const = 0;
  virtual void setMainCommentStr(const std::string& text) = 0;

  // Optional: nullopt when the model has no reply.
  virtual std::optional<std::string> replyCommentStr() const { return std::nullopt; }
  virtual void setReplyCommentStr(const std::optional<std::string>&) {}
  virtual std::optional<double> replyMaxWidth() const { return std::nullopt; }
  virtual void setReplyMaxWidth(double) {}
};
