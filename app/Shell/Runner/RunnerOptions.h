// The command line of the brimel program.
//
//   brimel [--home DIR] [--headless] [--script FILE] [--shots DIR] [--allow FILE]
//          [--server ROOT] [--comic-api URL] [--pay-api URL] [--novel-api URL]
//          [--network none|mobile|wifi|unknown] [--resources DIR]
//          [--launch-push JSON] [--push JSON] [--open-url URL] [--open SCREEN] [--scale N]
//          [--device-frames [--free-frames]] [--list-screens] [--samples FILE]
//
// Options take their value as the next argument or after "=".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

struct RunnerOptions {
  // The sandbox home; empty: BRIMEL_HOME, else the platform's default.
  std::filesystem::path home;
  bool headless = false;
  // Headless: a frame drawn every 1/60 s of app time as on a device (AppTime::
  // setDrawsFrames), not only for shots.
  bool deviceFrames = false;
  // With deviceFrames: frames do not wait for background work (AppTime::
  // setFreeFrames), and the log tells the placeholders they showed.
  bool freeFrames = false;
  std::filesystem::path scriptPath;
  // Where shots go; empty: "shots" inside the home folder.
  std::filesystem::path shotsDirectory;
  // Findings the script's "check" steps let pass (ui::testing::AllowedFindings).
  std::filesystem::path allowPath;
  std::filesystem::path resourceDirectory;
  // "--server", "--comic-api", "--pay-api", "--novel-api" with their values,
  // as the request layer's settings read them.
  std::vector<std::string> serverArguments;
  // The reachability the app sees instead of the machine's ("none",
  // "mobile", "wifi", "unknown").
  std::optional<std::string> network;
  // A payload that started the app, and payloads arriving once it runs.
  std::optional<foundation::Value> launchPush;
  std::vector<foundation::Value> pushes;
  // Links opened from other apps once it runs.
  std::vector<std::string> openURLs;
  // Screens of the route table pushed once it runs, by maker name
  // (ScreenOpenings), with what a row hands them from the samples.
  std::vector<std::string> openScreens;
  foundation::Value samples = foundation::Value::object();
  // Print the names of the screens that open, and stop.
  bool listScreens = false;
  // Pixels per point of the desktop window.
  double scale = 2;
  bool help = false;

  // nullopt, with error set, for an unknown option, a missing value or a
  // value that does not parse.
  static std::optional<RunnerOptions> parse(const std::vector<std::string>& arguments, std::string& error);
  static std::string usage();
};
