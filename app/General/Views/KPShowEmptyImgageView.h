// A picture with a one-line caption hanging under it, centred in a host
// view: what list screens show over an empty list.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"

class KPShowEmptyImgageView : public ui::ImageView {
 public:
  static constexpr const char* kDefaultIcon = "icon_collect_empty";
  static constexpr const char* kDefaultTitle = "这里空空的";
  static constexpr long kTitleLabelTag = 1000;

  // The default picture and caption.
  static std::shared_ptr<KPShowEmptyImgageView> create();
  static std::shared_ptr<KPShowEmptyImgageView> create(const std::string& imageName, const std::string& title);

  // Adds a new view of class T to host with its picture centred there.
  template <class T = KPShowEmptyImgageView>
  static std::shared_ptr<T> showEmptyImageViewToView(const std::shared_ptr<ui::View>& host,
                                                     const std::string& imageName, const std::string& title) {
    auto view = T::create(imageName, title);
    place(host, view);
    return view;
  }
  template <class T = KPShowEmptyImgageView>
  static std::shared_ptr<T> showEmptyImageViewToView(const std::shared_ptr<ui::View>& host) {
    return showEmptyImageViewToView<T>(host, kDefaultIcon, kDefaultTitle);
  }

  // Store the value and change what is shown; a new picture resizes the view.
  void setTitle(const std::string& title);
  void setIcon(const std::string& icon);
  const std::optional<std::string>& title() const { return _title; }
  const std::optional<std::string>& icon() const { return _icon; }

  std::shared_ptr<ui::Label> titleLabel() const;

 protected:
  KPShowEmptyImgageView();
  void build(const std::string& imageName, const std::string& title);

 private:
  static void place(const std::shared_ptr<ui::View>& host, const std::shared_ptr<ui::View>& view);

  std::optional<std::string> _icon;
  std::optional<std::string> _title;
};
