/*
 * Offers one picture on a picker screen and returns the user's answer through a completion.
 * Availability and authorisation per source sit in one process-wide state that the static setters
 * change and the static getters read; the screen itself does not consult it, so a caller has to
 * ask before presenting. Loading the view shows the offered picture and wires two buttons. Both
 * end in finish(), one with the cropped square and the other with nullptr, and finish() leaves
 * dismissing the screen to the completion.
 */
#include "platform/sdk/ImagePicker.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace sdk {

namespace {

// Equals the number of ImagePickerSource enumerators, whose values index both arrays below. A
// source added to the enum needs a larger count here and its own true in available, since elements
// left out of that list start as false.
constexpr std::size_t kPickerSourceCount = 3;

struct SourceState {
  std::array<MediaAuthorizationStatus, kPickerSourceCount> statuses{};
  std::array<bool, kPickerSourceCount> available{true, true, true};
};

SourceState& pickerState() {
  static SourceState sources;
  return sources;
}

std::size_t pickerIndexOf(ImagePickerSource source) { return static_cast<std::size_t>(source); }

// A drawn picture for a library with no files: warm stripes.
std::shared_ptr<const graphics::Image> pickerSamplePicture() {
  auto bitmap = graphics::BitmapContext::begin({240, 180}, true, 1);
  auto& context = bitmap->context();
  const graphics::Color colours[] = {graphics::Color::hex(0xffc107), graphics::Color::hex(0xff7d6f),
                                     graphics::Color::hex(0x51bef7)};
  for (int stripe = 0; stripe < 3; ++stripe) context.fillRect({0, stripe * 60.0, 240, 60}, colours[stripe]);
  return bitmap->finishImage();
}

std::shared_ptr<const graphics::Image> pickerLibraryPicture() {
  const auto folder = foundation::Sandbox::documentsDirectory() / "PhotoLibrary";
  // The first file in name order that decodes wins, and files that do not are skipped. With no
  // listing or no usable file the drawn sample is returned.
  if (const auto names = foundation::FileManager::contentsOfDirectory(folder, foundation::FileManager::Order::ByName)) {
    for (const std::string& name : *names) {
      if (auto image = graphics::Image::fromFile(folder / name)) return image;
    }
  }
  return pickerSamplePicture();
}

// The editing step: the middle square of the picture.
std::shared_ptr<const graphics::Image> pickerEdited(const std::shared_ptr<const graphics::Image>& image) {
  if (!image) return nullptr;
  const auto size = image->size();
  const double side = std::min(size.width, size.height);
  if (side <= 0) return image;
  auto bitmap = graphics::BitmapContext::begin({side, side}, true, image->scale());
  // The negative offset centres the crop: a 240 by 180 picture gives side 180 and is drawn at x
  // -30, y 0, so 30 units fall off the left and the right.
  bitmap->context().drawImage(*image, foundation::Point{-(size.width - side) / 2, -(size.height - side) / 2});
  return bitmap->finishImage();
}

}  // namespace

std::shared_ptr<ImagePicker> ImagePicker::create(ImagePickerSource source, Completion completion) {
  return std::shared_ptr<ImagePicker>(new ImagePicker(source, std::move(completion)));
}

ImagePicker::ImagePicker(ImagePickerSource source, Completion completion)
    : _source(source), _completion(std::move(completion)) {}

bool ImagePicker::isSourceTypeAvailable(ImagePickerSource source) { return pickerState().available[pickerIndexOf(source)]; }

MediaAuthorizationStatus ImagePicker::authorizationStatus(ImagePickerSource source) {
  return pickerState().statuses[pickerIndexOf(source)];
}

void ImagePicker::setAuthorizationStatus(ImagePickerSource source, MediaAuthorizationStatus status) {
  pickerState().statuses[pickerIndexOf(source)] = status;
}

void ImagePicker::setSourceAvailable(ImagePickerSource source, bool available) {
  pickerState().available[pickerIndexOf(source)] = available;
}

void ImagePicker::resetForTesting() { pickerState() = SourceState{}; }

// Reads the folder again on each call, so choose() crops what the library holds at that moment,
// not the image object viewDidLoad() put on the screen.
std::shared_ptr<const graphics::Image> ImagePicker::offeredImage() const { return pickerLibraryPicture(); }

void ImagePicker::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const auto root = view();
  const foundation::Rect bounds = ui::Screen::mainScreen().bounds();
  root->setBackgroundColor(graphics::Color::black());
  auto picture = ui::ImageView::create(foundation::Rect{0, 80, bounds.width(), bounds.width()});
  picture->setContentMode(ui::ContentMode::scaleAspectFit);
  picture->setImage(offeredImage());
  root->addSubview(picture);
  const double buttonTop = bounds.height() - 60;
  auto cancelButton = ui::Button::create(foundation::Rect{20, buttonTop, 80, 40});
  cancelButton->setTitle(std::string("取消"));
  cancelButton->setTitleColor(graphics::Color::whiteColor());
  cancelButton->setAccessibilityIdentifier("imagePicker.cancel");
  cancelButton->onClick = [this](ui::Control&) { cancel(); };
  root->addSubview(cancelButton);
  auto chooseButton = ui::Button::create(foundation::Rect{bounds.width() - 100, buttonTop, 80, 40});
  chooseButton->setTitle(std::string("选取"));
  chooseButton->setTitleColor(graphics::Color::whiteColor());
  chooseButton->setAccessibilityIdentifier("imagePicker.choose");
  chooseButton->onClick = [this](ui::Control&) { choose(); };
  root->addSubview(chooseButton);
}

void ImagePicker::choose() { finish(pickerEdited(offeredImage())); }

void ImagePicker::cancel() { finish(nullptr); }

void ImagePicker::finish(std::shared_ptr<const graphics::Image> image) {
  // The completion may release the last other reference to this controller, so this one keeps it
  // alive until the call returns.
  auto protector = sharedController();
  auto completion = std::move(_completion);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly. Doing this
  // before the call means a second tap, or a choose() or cancel() from inside the completion,
  // finds nothing to call.
  _completion = nullptr;
  if (completion) completion(std::move(image));
}

}  // namespace sdk
