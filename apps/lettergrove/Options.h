// The lettergrove command line: one parser for the backend's options and the game's.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/scene/GameOptions.h"
#include "platform/engine/Backend.h"

// Everything one run of the program was asked for.
struct LaunchOptions {
  Engine::BackendOptions backend;
  GameOptions game;
  bool demo = false;     // the engine demonstration scene instead of the game
  bool gallery = false;  // the interface component gallery instead of the game
  bool help = false;
  bool version = false;  // print "lettergrove VERSION" and exit
};

// Parses the arguments (without the program name). An option with a value takes it as the next
// argument or as `--name=VALUE`; a repeated option keeps its last value. Returns nothing, with
// `error` set, on a malformed value, an option without its value, a value given to a switch,
// `--autoplay` without `--headless`, or, unless `--help` or `--version` is among them, an unknown
// argument.
std::optional<LaunchOptions> ParseOptions(std::span<const std::string_view> args,
                                          std::string& error);

// The `--help` text: every option, one entry each.
std::string OptionsUsage(std::string_view program);
