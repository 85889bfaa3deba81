// The shell's part of the route table: the one place that knows every
// area's screens, and makes each one the way the route table promises.
#pragma once

class AppScreens;

class AppScreenRegistry {
 public:
  // Fills the table with every area's makers.
  static void registerScreens(AppScreens& screens);
  // Registers them in the shared table, and gives General its login screen
  // (at start-up; tests do it once).
  static void install();
};
