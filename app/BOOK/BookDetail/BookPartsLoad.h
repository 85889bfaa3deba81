// Which of a detail page's two first requests (the book's information and
// its chapter list) failed, and whether the page shows that failure: the
// page is shown again once every failed part has come.
#pragma once

class BookPartsLoad {
 public:
  enum class Part { information, chapters };

  void partFailed(Part part) { failed(part) = true; }
  // The page shows the failure instead of the book.
  void failureShown() { _failureShown = true; }
  // Marks part as come. True when it was the last one missing while the
  // failure showed: the page shows the book again.
  bool partArrived(Part part);
  bool hasFailed(Part part) const { return part == Part::information ? _informationFailed : _chaptersFailed; }
  bool showsFailure() const { return _failureShown; }

 private:
  bool& failed(Part part) { return part == Part::information ? _informationFailed : _chaptersFailed; }

  bool _informationFailed = false;
  bool _chaptersFailed = false;
  bool _failureShown = false;
};
