// One page of the emoticon keyboard: a grid of emoticon pictures with the
// delete key in its last cell. A tap on a picture's cell picks that
// emoticon, a tap on the last cell the delete key; empty cells do nothing.
//
// The pictures are decoded off the main thread (FacePictureLoader): a page
// shows its keys at once and each picture once the workers have it.
//
// The grid follows emoticonType: 3 x 7 for the first package (0 or 1), 2 x 5
// for the others; cells are numbered row by row from the top left.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

class TMEmoticon;
class TMEmoticonViewDelegate;

class TMEmoticonView : public ui::View {
 public:
  static constexpr double kMaxPictureSide = 50;
  static constexpr double kDeleteKeySide = 30;
  // The delete key's picture in the bundle's emoticons folder.
  static constexpr const char* kDeleteKeyPicture = "icon_emoticon_delete.png";

  static std::shared_ptr<TMEmoticonView> initWithFrame(const ui::Rect& frame, long rows, long columns);

  long rows() const { return _rows; }
  long columns() const { return _columns; }
  unsigned long emoticonType() const { return _emoticonType; }
  void setEmoticonType(unsigned long type);
  const std::vector<std::shared_ptr<TMEmoticon>>& emoticons() const { return _emoticons; }
  void setEmoticons(std::vector<std::shared_ptr<TMEmoticon>> emoticons);
  std::shared_ptr<TMEmoticonViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TMEmoticonViewDelegate> delegate) { _delegate = std::move(delegate); }

  // The cell under a point of the view.
  long cellIndexAtPoint(ui::Point point) const;
  // Where a picture of that size sits in cell k.
  ui::Rect pictureFrame(long cell, ui::Size size) const;
  void handleTapAtPoint(ui::Point point);

  void layoutSubviews() override;

 protected:
  TMEmoticonView(const ui::Rect& frame, long rows, long columns);

 private:
  void redraw();

  long _rows;
  long _columns;
  unsigned long _emoticonType = 0;
  std::vector<std::shared_ptr<TMEmoticon>> _emoticons;
  std::weak_ptr<TMEmoticonViewDelegate> _delegate;
  ui::Size _drawnSize;
};
