/*
 * Turns the program's arguments into a RunnerOptions in one pass from left to right, and holds the
 * help text. Each argument is tried against the options in turn; for those with a value, takeValue
 * does the matching and moves the shared index past a value given as an argument of its own. The
 * first problem ends the pass with a message and no options. Samples, pushes, the network state,
 * screen names and the scale are checked during the pass, so a bad one is reported before the app
 * is configured.
 */
#include "app/Shell/Runner/RunnerOptions.h"

#include <algorithm>
#include <cstdlib>

#include "app/Routes/ScreenOpenings.h"
#include "platform/foundation/FileManager.h"
#include "platform/net/Reachability.h"

namespace {

// These are not interpreted here: parse collects them as name and value pairs, which
// AppSession::configure hands to MHXfrSettings. A name added to this list is accepted without a
// branch of its own.
constexpr const char* kServerOptions[] = {"--server", "--comic-api", "--pay-api", "--novel-api"};

// "--name=value" or "--name value"; false when the argument is not this option.
bool takeValue(const std::vector<std::string>& arguments, std::size_t& index, std::string_view name,
               std::optional<std::string>& value) {
  const std::string& argument = arguments[index];
  // The "=" must come right after the name, which keeps an option from matching a longer one:
  // "--open-url=x" is not "--open", since the character after "--open" is "-". With nothing after
  // the "=", the value is present but empty.
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
    value = argument.substr(name.size() + 1);
    return true;
  }
  if (argument != name) return false;
  // When the name is the last argument, value stays unset and the result is still true, so the
  // caller can tell a missing value from another option. Otherwise the next argument is taken
  // whatever it looks like, and index moves onto it so that the loop in parse does not read it
  // again.
  if (index + 1 < arguments.size()) value = arguments[++index];
  return true;
}

// The separator is left out while the text is still empty, so "a" and "b" give "a, b".
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

// The arguments must come without the program's name, which would be refused as an unknown option.
// On success error keeps what the caller had in it. An option given twice keeps its last value,
// except that pushes, links, screens and server arguments add up in the order given.
std::optional<RunnerOptions> RunnerOptions::parse(const std::vector<std::string>& arguments, std::string& error) {
  RunnerOptions options;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    std::optional<std::string> value;
    auto missing = [&](std::string_view name) {
      error = std::string(name) + " needs a value";
      return std::nullopt;
    };
    // Help does not end the pass: a bad argument after it still makes parse fail.
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--device-frames") {
      options.deviceFrames = true;
    } else if (argument == "--free-frames") {
      options.freeFrames = true;
    } else if (argument == "--list-screens") {
      options.listScreens = true;
    } else if (takeValue(arguments, index, "--samples", value)) {
      if (!value || value->empty()) return missing("--samples");
      const std::optional<std::string> bytes = foundation::FileManager::readFile(*value);
      std::optional<foundation::Value> samples = bytes ? foundation::parseJSON(*bytes) : std::nullopt;
      // An unreadable file, text that is not JSON and JSON that is not an object all end in this
      // one message.
      if (!samples || !samples->is_object()) {
        error = "--samples takes a file of samples as the stand-in writes them (brimel-devserver --samples)";
        return std::nullopt;
      }
      options.samples = std::move(*samples);
    } else if (takeValue(arguments, index, "--home", value)) {
      if (!value || value->empty()) return missing("--home");
      options.home = *value;
    } else if (takeValue(arguments, index, "--script", value)) {
      if (!value || value->empty()) return missing("--script");
      options.scriptPath = *value;
    } else if (takeValue(arguments, index, "--shots", value)) {
      if (!value || value->empty()) return missing("--shots");
      options.shotsDirectory = *value;
    } else if (takeValue(arguments, index, "--allow", value)) {
      if (!value || value->empty()) return missing("--allow");
      options.allowPath = *value;
    } else if (takeValue(arguments, index, "--resources", value)) {
      if (!value || value->empty()) return missing("--resources");
      options.resourceDirectory = *value;
    } else if (takeValue(arguments, index, "--network", value)) {
      if (!value) return missing("--network");
      // Only the name is stored; AppSession::configure looks the status up again from it.
      if (!net::Reachability::statusNamed(*value)) {
        error = "--network takes none, mobile, wifi or unknown, not \"" + *value + "\"";
        return std::nullopt;
      }
      options.network = *value;
    } else if (takeValue(arguments, index, "--launch-push", value) || takeValue(arguments, index, "--push", value)) {
      // The reference was bound before takeValue moved index, so it still names the option even
      // when the payload was the next argument.
      const bool atLaunch = argument.starts_with("--launch-push");
      if (!value) return missing(atLaunch ? "--launch-push" : "--push");
      std::optional<foundation::Value> payload = foundation::parseJSON(*value);
      if (!payload || !payload->is_object()) {
        error = std::string(atLaunch ? "--launch-push" : "--push") + " takes a JSON object";
        return std::nullopt;
      }
      if (atLaunch) {
        options.launchPush = *payload;
      } else {
        options.pushes.push_back(*payload);
      }
    } else if (takeValue(arguments, index, "--open-url", value)) {
      if (!value || value->empty()) return missing("--open-url");
      options.openURLs.push_back(*value);
    } else if (takeValue(arguments, index, "--open", value)) {
      if (!value || value->empty()) return missing("--open");
      const auto names = ScreenOpenings::names();
      if (std::find(names.begin(), names.end(), *value) == names.end()) {
        error = "--open takes a screen name: " + joined(names);
        return std::nullopt;
      }
      options.openScreens.push_back(*value);
    } else if (takeValue(arguments, index, "--scale", value)) {
      if (!value) return missing("--scale");
      char* end = nullptr;
      const double scale = std::strtod(value->c_str(), &end);
      // An end still at the start means no number was read, and text left after the number, as in
      // "2x", is refused too. The range is tested as a negation so that "nan", which strtod
      // accepts, fails as well: comparisons with it are false.
      if (end == value->c_str() || *end != '\0' || !(scale >= 1 && scale <= 4)) {
        error = "--scale takes a number from 1 to 4";
        return std::nullopt;
      }
      options.scale = scale;
    } else {
      bool server = false;
      for (const char* name : kServerOptions) {
        std::size_t at = index;
        if (takeValue(arguments, at, name, value)) {
          if (!value || value->empty()) return missing(name);
          // Name and value go in as two entries whichever way they were written, so "--server=URL"
          // and "--server URL" leave the same pair.
          options.serverArguments.push_back(name);
          options.serverArguments.push_back(*value);
          index = at;
          server = true;
          break;
        }
      }
      // A flag written with a value, such as "--headless=1", ends up here too, since flags must
      // match whole.
      if (!server) {
        error = "unknown option \"" + argument + "\"";
        return std::nullopt;
      }
    }
  }
  // Tested after the loop so that the two options may come in either order.
  if (options.freeFrames && !options.deviceFrames) {
    error = "--free-frames needs --device-frames";
    return std::nullopt;
  }
  return options;
}

// Nothing ties this text to parse, so an option added or changed there has to be changed here by
// hand. The script steps at the end are not read by parse, which only stores the script's path.
std::string RunnerOptions::usage() {
  return "usage: brimel [options]\n"
         "  --home DIR            the app's sandbox home (also BRIMEL_HOME)\n"
         "  --headless            no window: follow the script and write shots\n"
         "  --script FILE         steps to follow (headless)\n"
         "  --shots DIR           where shots are written (default: HOME/shots)\n"
         "  --allow FILE          findings that \"check\" lets pass, one a line (# reasons)\n"
         "  --server ROOT         the stand-in servers' root, e.g. http://127.0.0.1:8765/\n"
         "  --comic-api URL       the comic API base (ends in /rilo_app/)\n"
         "  --pay-api URL         the pay API base\n"
         "  --novel-api URL       the novel API base\n"
         "  --network STATE       none, mobile, wifi or unknown instead of the machine's\n"
         "  --resources DIR       the app bundle's resources folder\n"
         "  --launch-push JSON    a push payload that starts the app\n"
         "  --push JSON           a push payload arriving once the app runs\n"
         "  --open-url URL        a link from another app, once the app runs\n"
         "  --open SCREEN         push a screen of the route table once the app runs\n"
         "  --list-screens        print the screens \"--open\" and \"open\" take, one a line\n"
         "  --samples FILE        what a row hands the screens it opens (brimel-devserver --samples)\n"
         "  --scale N             pixels per point of the desktop window (default 2)\n"
         "  --device-frames       headless: draw a frame every 1/60 s of app time, as a device\n"
         "  --free-frames         with --device-frames: frames do not wait for background work\n"
         "                        (pictures, glyphs); each step logs the placeholders shown\n"
         "Script steps, one a line (# starts a comment):\n"
         "  tap TEXT | tap #ID    tap the view showing TEXT, or with accessibility id ID\n"
         "  type TEXT             type into the field being edited\n"
         "  swipe left|right|up|down [on TEXT|#ID]\n"
         "  shake                 shake the device\n"
         "  wait SECONDS          let app time pass\n"
         "  shot NAME             write NAME.png of the screen and list what check finds\n"
         "  expect TEXT           fail unless TEXT shows (waits up to 5 s of app time)\n"
         "  open SCREEN           push a screen of the route table over the top screen, as a row's tap\n"
         "  check                 fail on what looks wrong on the screen: cut or overlapping\n"
         "                        text, missing pictures, unnamed or same-id controls\n";
}
