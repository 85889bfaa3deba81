// The novel info block of the detail page: title with the serial status
// (or update rhythm), author (tappable when linked to an account),
// illustrator, popularity and a two-line introduction that unfolds and
// folds again with a tap anywhere on the block.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Label;
}
class NovelInfoModel;

class NovelInfoView : public ui::View {
 public:
  static std::shared_ptr<NovelInfoView> create(const ui::Rect& frame);

  // The label of a serial status and update rhythm: "每日更新", "连载中", "已停载", "已完结".
  static std::string statusText(const std::optional<std::string>& status_bz,
                                const std::optional<std::string>& gx_type);

  void setModel(const std::shared_ptr<NovelInfoModel>& model);
  const std::shared_ptr<NovelInfoModel>& model() const { return _model; }

  bool isShowDetail() const { return _isShowDetail; }
  // Called with the new isShowDetail after each tap on the block.
  std::function<void(bool isShowDetail)> showDetailBlock;
  // Called with the author's name when the underlined author label is tapped.
  std::function<void(const std::optional<std::string>& author)> authorNameClickBlock;

  void tapToShowDetail();
  void authorLabelClick();

  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Label> status_bzLabel() const { return _status_bzLabel.lock(); }
  std::shared_ptr<ui::Label> authorLabel() const { return _authorLabel.lock(); }
  std::shared_ptr<ui::Label> chatuAuthorLabel() const { return _chatuAuthorLabel.lock(); }
  std::shared_ptr<ui::Label> hotNumbLabel() const { return _hotNumbLabel.lock(); }
  std::shared_ptr<ui::Label> introduceLabel() const { return _introduceLabel.lock(); }

  void layoutSubviews() override;

 protected:
  explicit NovelInfoView(const ui::Rect& frame);

 private:
  void addSubviews();

  std::shared_ptr<NovelInfoModel> _model;
  bool _isShowDetail = false;
  bool _narrowTitle = false;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Label> _status_bzLabel;
  std::weak_ptr<ui::Label> _authorLabel;
  std::weak_ptr<ui::Label> _chatuAuthorLabel;
  std::weak_ptr<ui::Label> _hotNumbLabel;
  std::weak_ptr<ui::Label> _introduceLabel;
};
