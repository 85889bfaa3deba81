// The book row of the class pages: cover, title, author, the popularity
// line (or, with isGxClass, the age of the last update) with the badge,
// and the description. The comic row (KPClassficationCell) has a portrait
// cover and two description lines; the novel row (NVClassficationCell) a
// landscape cover, one line and the badge centred on the cover.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class ClassficationRecord;

class ClassficationCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "KPClassficationCell";

  bool isGxClass() const { return _isGxClass; }
  void setIsGxClass(bool on) { _isGxClass = on; }
  const std::shared_ptr<ClassficationRecord>& model() const { return _model; }
  void setModel(std::shared_ptr<ClassficationRecord> model);

  // length × screen width / 375.
  static double customGapSize(double length);
  // The third line: "%@人气" or the update age.
  static std::string thirdLine(const ClassficationRecord& model, bool isGxClass);

  const std::shared_ptr<ui::ImageView>& thumbImageView() const { return _thumbImageView; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::Label>& authorLabel() const { return _authorLabel; }
  const std::shared_ptr<ui::Label>& viewsLabel() const { return _viewsLabel; }
  const std::shared_ptr<ui::Label>& descriptionLabel() const { return _descriptionLabel; }
  const std::shared_ptr<ui::ImageView>& gxImageView() const { return _gxImageView; }

 protected:
  struct Shape {
    double rowHeight;
    double coverAspect;  // width over height
    bool novel;
  };
  ClassficationCell(std::string reuseIdentifier, Shape shape);
  void createUI();

 private:
  void layout();

  const Shape _shape;
  bool _isGxClass = false;
  std::shared_ptr<ClassficationRecord> _model;
  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _authorLabel;
  std::shared_ptr<ui::Label> _viewsLabel;
  std::shared_ptr<ui::Label> _descriptionLabel;
  std::shared_ptr<ui::ImageView> _gxImageView;
  std::shared_ptr<ui::View> _lineView;
};

class KPClassficationCell : public ClassficationCell {
 public:
  static std::shared_ptr<KPClassficationCell> create(std::string reuseIdentifier = kReuseIdentifier);
  static double rowHeight();

 protected:
  explicit KPClassficationCell(std::string reuseIdentifier);
};

class NVClassficationCell : public ClassficationCell {
 public:
  static std::shared_ptr<NVClassficationCell> create(std::string reuseIdentifier = kReuseIdentifier);
  static double rowHeight();

 protected:
  explicit NVClassficationCell(std::string reuseIdentifier);
};
