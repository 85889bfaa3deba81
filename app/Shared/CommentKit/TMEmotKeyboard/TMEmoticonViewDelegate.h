// What a keyboard page tells about a tap: an emoticon picked or the delete
// key pressed. Both optional.
#pragma once

#include <memory>

class TMEmoticon;
class TMEmoticonView;

class TMEmoticonViewDelegate {
 public:
  virtual ~TMEmoticonViewDelegate() = default;
  virtual void emoticonViewDidSelectEmoticon(TMEmoticonView& /*view*/, const std::shared_ptr<TMEmoticon>& /*emoticon*/) {}
  virtual void emoticonViewDidSelectDelete(TMEmoticonView& /*view*/) {}
};
