// The short comment section at the end of a chapter: at most three comments
// of the book (or of the chapter) and "查看更多评论 (n)". It sends its list
// and count requests once, when it is made; the host adds it as a child and
// places its view, and re-places it whenever frameAdjustBlock reports a new
// height.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

class TMCommentModel;

class TMCommentAlmostThreeViewController : public ui::ViewController {
 public:
  using SelectCellBlock = std::function<void(const std::shared_ptr<TMCommentModel>&)>;
  using FrameAdjustBlock = std::function<void()>;
  using SearchMoreBlock = std::function<void(const std::string& commentNum)>;

  static constexpr double kEmptyHeight = 120;
  static constexpr double kButtonAreaHeight = 60;

  // comicType: the row style, 0 for the paged reader, 1 for the vertical reader.
  static std::shared_ptr<TMCommentAlmostThreeViewController> VCWithBookId(
      const std::string& bookId, unsigned long comicType, const std::optional<std::string>& chapterId,
      SelectCellBlock selectCellBlock, FrameAdjustBlock frameAdjustBlock, SearchMoreBlock searchMoreBlock);

  const std::string& bookId() const { return _bookId; }
  const std::string& chapterId() const { return _chapterId; }
  const std::string& commentNum() const { return _commentNum; }
  const std::vector<std::shared_ptr<TMCommentModel>>& dataArray() const { return _dataArray; }

  void viewDidLoad() override;

 protected:
  TMCommentAlmostThreeViewController() = default;

 private:
  void createUIWithChapteridBookId();
  void layoutRows();

  unsigned long _type = 0;
  std::string _bookId;
  std::string _chapterId = "0";
  std::string _commentNum;
  std::vector<std::shared_ptr<TMCommentModel>> _dataArray;
  SelectCellBlock _selectCellBlock;
  FrameAdjustBlock _frameAdjustBlock;
  SearchMoreBlock _searchMoreBlock;
};
