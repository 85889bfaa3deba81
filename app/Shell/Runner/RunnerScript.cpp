/*
 * Turns script text into a list of RunnerStep values and back into log lines. Data runs from load,
 * which reads a file, to parse, which cuts the text into lines, to parseLine, which fills one step
 * from one line. Names, numbers and screens are checked here, before a step touches the app, so a
 * typo in the last line stops the run at the start. The first bad line ends the parse and no
 * partial script is returned.
 */
#include "app/Shell/Runner/RunnerScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Routes/ScreenOpenings.h"

namespace {

// The result is a view into the caller's text and must not outlive it. "\r" counts as blank so
// that files with "\r\n" line ends parse the same; "\n" is not in the set because parse has
// already cut there.
std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The argument without its quotes, when it has a pair.
std::string unquoted(std::string_view text) {
  // The size test keeps a lone quote from counting as both ends of a pair. Just the outer pair
  // goes and there are no escapes: "a"b" gives a"b.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return std::string(text);
}

// "#id" names an accessibility id, anything else a text.
void setTarget(RunnerStep& step, std::string_view target) {
  // A single "#" is too short to name an id and is taken as text. A quoted "#1" starts with the
  // quote, so it also ends up as text: that is how to look for a text beginning with "#".
  if (target.size() > 1 && target.front() == '#') {
    step.byIdentifier = true;
    step.text = std::string(target.substr(1));
  } else {
    step.text = unquoted(target);
  }
}

// A shot's name becomes a file name: letters, digits, "-", "_" and "." only,
// not starting with ".".
bool isPlainName(std::string_view name) {
  // The size is in bytes. With no slash allowed and no leading ".", a name can neither leave the
  // shots folder nor be "..".
  if (name.empty() || name.front() == '.' || name.size() > 100) return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    if (!plain) return false;
  }
  return true;
}

// The words are matched in lower case only. directionName is the way back, so a new direction
// needs a line in both.
std::optional<RunnerStep::Direction> directionNamed(std::string_view name) {
  if (name == "left") return RunnerStep::Direction::left;
  if (name == "right") return RunnerStep::Direction::right;
  if (name == "up") return RunnerStep::Direction::up;
  if (name == "down") return RunnerStep::Direction::down;
  return std::nullopt;
}

const char* directionName(RunnerStep::Direction direction) {
  switch (direction) {
    case RunnerStep::Direction::left: return "left";
    case RunnerStep::Direction::right: return "right";
    case RunnerStep::Direction::up: return "up";
    case RunnerStep::Direction::down: return "down";
  }
  return "";
}

// Parses one line that is not blank or a comment; an empty text when it
// parses, else what is wrong.
std::string parseLine(std::string_view line, RunnerStep& step) {
  // A word with nothing after it gives npos here: substr(0, npos) then takes the whole line, while
  // substr(npos) would throw, hence the test before rest is cut.
  const std::size_t space = line.find_first_of(" \t");
  const std::string_view word = line.substr(0, space);
  const std::string_view rest = space == std::string_view::npos ? std::string_view() : trimmed(line.substr(space));

  if (word == "tap" || word == "hold") {
    step.kind = word == "tap" ? RunnerStep::Kind::tap : RunnerStep::Kind::hold;
    if (rest.empty()) return std::string(word) + " needs a text or #id";
    setTarget(step, rest);
  } else if (word == "type") {
    step.kind = RunnerStep::Kind::type;
    step.text = unquoted(rest);
    if (step.text.empty()) return "type needs a text";
  } else if (word == "swipe") {
    step.kind = RunnerStep::Kind::swipe;
    const std::size_t gap = rest.find_first_of(" \t");
    // With "left on #banner" the gap is 4: "left" becomes the direction, "on #banner" loses its
    // first two characters, and "#banner" goes to setTarget. Without a gap the whole rest is the
    // direction and text stays empty, which ScriptRunner reads as a swipe on the window.
    const auto direction = directionNamed(rest.substr(0, gap));
    if (!direction) return "swipe needs left, right, up or down";
    step.direction = *direction;
    if (gap != std::string_view::npos) {
      std::string_view target = trimmed(rest.substr(gap));
      // The blank after "on" is part of the test, so that a target such as "onward" is not read as
      // "on" plus "ward".
      if (!target.starts_with("on ") && !target.starts_with("on\t")) return "write the target as \"on TEXT\" or \"on #id\"";
      target = trimmed(target.substr(2));
      if (target.empty()) return "swipe ... on needs a text or #id";
      setTarget(step, target);
    }
  } else if (word == "shake") {
    step.kind = RunnerStep::Kind::shake;
    if (!rest.empty()) return "shake takes nothing after it";
  } else if (word == "wait") {
    step.kind = RunnerStep::Kind::wait;
    // strtod needs a terminated string, which a view into the script is not.
    const std::string number(rest);
    char* end = nullptr;
    step.seconds = std::strtod(number.c_str(), &end);
    // strtod reads an empty text as 0 and stops at its end, so emptiness needs its own test. The
    // end test refuses "2s", and isfinite refuses "nan", which would pass both range comparisons.
    if (number.empty() || *end != '\0' || !std::isfinite(step.seconds) || step.seconds < 0 || step.seconds > 3600) {
      return "wait needs seconds from 0 to 3600";
    }
  } else if (word == "shot") {
    step.kind = RunnerStep::Kind::shot;
    step.text = unquoted(rest);
    // The suffix goes before the name is checked, as the runner adds ".png" itself: "home" and
    // "home.png" write the same file, and ".png" alone becomes empty and is refused.
    if (step.text.ends_with(".png")) step.text.resize(step.text.size() - 4);
    if (!isPlainName(step.text)) return "shot needs a plain name (letters, digits, - _ .)";
  } else if (word == "expect") {
    step.kind = RunnerStep::Kind::expect;
    step.text = unquoted(rest);
    if (step.text.empty()) return "expect needs a text";
  } else if (word == "open") {
    step.kind = RunnerStep::Kind::open;
    // The name is compared as written, without unquoting, so a screen in quotes is not found.
    step.text = std::string(rest);
    const std::vector<std::string> names = ScreenOpenings::names();
    if (std::find(names.begin(), names.end(), step.text) == names.end()) {
      return "open needs a screen of the route table (brimel --list-screens)";
    }
  } else if (word == "pictures") {
    step.kind = RunnerStep::Kind::pictures;
    if (!rest.empty()) return "pictures takes nothing after it";
  } else if (word == "check") {
    step.kind = RunnerStep::Kind::check;
    if (!rest.empty()) return "check takes nothing after it";
  } else {
    return "unknown step \"" + std::string(word) + "\"";
  }
  return "";
}

}  // namespace

std::string RunnerStep::describe() const {
  const std::string target = byIdentifier ? "#" + text : text;
  switch (kind) {
    // runStep cuts the first 4 characters of a tap's description and the first 5 of a hold's to
    // get the target with its "#", so these two prefixes must keep their lengths.
    case Kind::tap: return "tap " + target;
    case Kind::hold: return "hold " + target;
    case Kind::type: return "type " + text;
    case Kind::swipe: return std::string("swipe ") + directionName(direction) + (text.empty() ? "" : " on " + target);
    case Kind::shake: return "shake";
    case Kind::wait: {
      char number[32];
      // %g drops trailing zeros, so 2.5 is logged as "wait 2.5" and 6 as "wait 6".
      std::snprintf(number, sizeof number, "%g", seconds);
      return std::string("wait ") + number;
    }
    case Kind::shot: return "shot " + text;
    case Kind::expect: return "expect " + text;
    case Kind::open: return "open " + text;
    case Kind::pictures: return "pictures";
    case Kind::check: return "check";
  }
  return "";
}

std::optional<RunnerScript> RunnerScript::parse(std::string_view text, std::string& error) {
  RunnerScript script;
  int number = 0;
  // The position may equal the size, so a last line without "\n" is read and an empty text counts
  // as one blank line. Setting position to end + 1 after the last line moves it past the size and
  // ends the loop. A text without steps gives an empty script, not an error.
  for (std::size_t position = 0; position <= text.size();) {
    // Blank and comment lines are counted too, so the number in errors and logs matches the file.
    ++number;
    std::size_t end = text.find('\n', position);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(position, end - position));
    position = end + 1;
    // A "#" starts a comment only at the front of a line; after a step it belongs to that step's
    // text.
    if (line.empty() || line.front() == '#') continue;
    RunnerStep step;
    step.line = number;
    const std::string problem = parseLine(line, step);
    if (!problem.empty()) {
      error = "line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    script._steps.push_back(std::move(step));
  }
  return script;
}

std::optional<RunnerScript> RunnerScript::load(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::optional<RunnerScript> script = parse(text.str(), error);
  // A line that does not parse reads "FILE, line N: ..." with the file's name alone, while a file
  // that does not open is reported with its whole path.
  if (!script) error = path.filename().string() + ", " + error;
  return script;
}

// The result of parse is dereferenced without a test, so the text here must stay one that parses.
RunnerScript RunnerScript::defaultScript() {
  std::string error;
  // Long enough for the splash advert (its time plus the fade).
  return *parse("wait 6\nshot home\n", error);
}
