// brimel: the app. With a display it opens a desktop window; with --headless
// (or without a display) it follows a script and writes shots. The options
// are in app/Runner/RunnerOptions.h; "brimel --help" lists them.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Routes/ScreenOpenings.h"
#include "app/Shell/AppScreenRegistry.h"
#include "app/Shell/Runner/AppSession.h"
#include "app/Shell/Runner/AppTime.h"
#include "app/Shell/Runner/LaunchHeap.h"
#include "app/Shell/Runner/RunnerOptions.h"
#include "app/Shell/Runner/RunnerScript.h"
#include "app/Shell/Runner/ScriptRunner.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/TextWarmUp.h"
#include "platform/foundation/WarmUpThread.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontWarmUp.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/testing/AllowedFindings.h"

#if BRIMEL_DESKTOP_WINDOW
#include "platform/ui/WindowCompositor.h"
#include "tools/desktop/DesktopWindow.h"
#endif

namespace {

// The fonts the first screens and the screens users open most (the tabs,
// details, readers, the wallet) lay their text out in: the system font at
// these sizes. Each size costs its own warm-up (the glyphs of the sample
// text Pango works a font's metrics out with), so the sizes only other
// screens use load where they are first used.
std::vector<graphics::Font> mostUsedFonts() {
  std::vector<graphics::Font> fonts;
  for (const double size : {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20}) fonts.push_back(graphics::Font::systemFont(size));
  for (const double size : {12, 13, 14, 16, 20}) fonts.push_back(graphics::Font::boldSystemFont(size));
  return fonts;
}

// Those of them whose text has Latin runs ("Back", "QQ", "600Zibb币"),
// which Pango lays out in a language of their own.
std::vector<graphics::Font> mostUsedLatinFonts() {
  std::vector<graphics::Font> fonts;
  for (const double size : {11, 12, 13, 16, 17}) fonts.push_back(graphics::Font::systemFont(size));
  return fonts;
}

bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// BRIMEL_SAMPLE_PHOTOS=N (scripts/run sets it) puts N drawn pictures into
// the stand-in photo library of the app's home, so there are photos to pick.
void fillSamplePhotos() {
  const char* count = std::getenv("BRIMEL_SAMPLE_PHOTOS");
  if (!count || std::atoi(count) <= 0) return;
  sdk::PhotoLibrary::fillWithSamplePictures(sdk::PhotoLibrary::shared().folder(), std::atoi(count));
}

int runHeadless(const RunnerOptions& options, const RunnerScript& script,
                ui::testing::AllowedFindings allowed) {
  // App time moves only as the script lets it.
  foundation::RunLoop::resetMain(std::make_shared<foundation::ManualClock>(foundation::SystemClock().now()));
  AppSession::configure(options);
  fillSamplePhotos();
  const std::filesystem::path shots =
      options.shotsDirectory.empty() ? foundation::Sandbox::homeDirectory() / "shots" : options.shotsDirectory;

  AppSession session;
  AppTime time;
  time.setDrawsFrames(options.deviceFrames);
  time.setFreeFrames(options.freeFrames);
  session.launch(options);
  time.settle();
  session.deliver(options);
  ScriptRunner runner(time, shots, std::cout);
  runner.setAllowedFindings(std::move(allowed));
  runner.setScreenSamples(options.samples);
  const bool passed = runner.run(script);
  session.terminate();
  time.settle();
  std::cout << (passed ? "script passed" : "script failed") << "; shots in " << shots.string() << std::endl;
  return passed ? 0 : 1;
}

#if BRIMEL_DESKTOP_WINDOW
// False when no desktop window could be opened.
bool runDesktop(const RunnerOptions& options) {
  AppSession::configure(options);
  fillSamplePhotos();
  auto window = desktop::DesktopWindow::open(
      {options.scale, "Brimel", [](double scale) { return ui::WindowCompositor::shared().drawFrame(scale); }});
  if (!window) return false;
  AppSession session;
  session.launch(options);
  session.deliver(options);
  window->run();
  session.terminate();
  return true;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  LaunchHeap::prepare();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  std::optional<RunnerOptions> options = RunnerOptions::parse(arguments, error);
  if (!options) {
    std::cerr << "brimel: " << error << "\n" << RunnerOptions::usage();
    return 2;
  }
  if (options->help) {
    std::cout << RunnerOptions::usage();
    return 0;
  }
  if (options->listScreens) {
    AppScreenRegistry::install();
    for (const std::string& name : ScreenOpenings::registeredNames()) std::cout << name << "\n";
    return 0;
  }
  std::optional<RunnerScript> script =
      options->scriptPath.empty() ? RunnerScript::defaultScript() : RunnerScript::load(options->scriptPath, error);
  if (!script) {
    std::cerr << "brimel: " << error << "\n";
    return 2;
  }
  std::optional<ui::testing::AllowedFindings> allowed = ui::testing::AllowedFindings();
  if (!options->allowPath.empty()) allowed = ui::testing::AllowedFindings::load(options->allowPath, error);
  if (!allowed) {
    std::cerr << "brimel: --allow: " << error << "\n";
    return 2;
  }

  // Fonts open, and the text tables are built, while the app launches.
  const foundation::WarmUpThread warmUp([] {
    graphics::warmUpFonts();
    graphics::warmUpFontsInUse(mostUsedFonts());
    graphics::warmUpLatinFontsInUse(mostUsedLatinFonts());
    foundation::warmUpText();
  });

  if (!options->headless) {
#if BRIMEL_DESKTOP_WINDOW
    if (hasDisplay() && runDesktop(*options)) return 0;
    std::cerr << "brimel: no display to open a window on; running headless\n";
#else
    std::cerr << "brimel: built without SDL2, so no window; running headless\n";
#endif
  }
  return runHeadless(*options, *script, std::move(*allowed));
}
