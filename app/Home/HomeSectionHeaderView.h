// The head of a home section: a yellow mark, the title and a "更多" button
// whose tap runs onMore.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

class HomeSectionHeaderView : public ui::View {
 public:
  static constexpr double kHeight = 44;

  static std::shared_ptr<HomeSectionHeaderView> create(const std::string& title, int tag);

  std::function<void()> onMore;

  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::Button>& moreButton() const { return _moreButton; }

  void layoutSubviews() override;

 protected:
  HomeSectionHeaderView() = default;

 private:
  void build(const std::string& title, int tag);

  std::shared_ptr<ui::View> _markView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Button> _moreButton;
};
