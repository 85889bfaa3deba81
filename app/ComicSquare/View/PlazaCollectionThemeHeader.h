// The theme waterfall's header: a search button for the theme's works.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/CollectionReusableView.h"

class PlazaSearchButton;

class PlazaCollectionThemeHeader : public ui::CollectionReusableView {
 public:
  static std::shared_ptr<PlazaCollectionThemeHeader> create(const ui::Rect& frame);

  // Replaces the earlier block; an empty one turns the button's action off.
  void setButtonBlock(std::function<void()> block) { _buttonBlock = std::move(block); }
  void layoutSubviews() override;

 protected:
  // Does not add the button. create runs build afterwards, once a shared_ptr owns the header and
  // weak_from_this can refer to it.
  explicit PlazaCollectionThemeHeader(const ui::Rect& frame);

 private:
  void build();
  std::shared_ptr<PlazaSearchButton> _searchButton;
  std::function<void()> _buttonBlock;
};
