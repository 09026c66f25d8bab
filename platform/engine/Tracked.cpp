// The change counter behind Tracked fields, and the check of the marking.
#include "platform/engine/Tracked.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace Engine {

namespace {
// Holds the one counter that every mark moves, and the switch that decides whether an unmarked
// change is just logged or also ends the process.
std::uint64_t gStateVersion = 1;
bool gChecked = std::getenv("LG_CHECK_CHANGE_MARKS") != nullptr;
}  // namespace

std::uint64_t StateVersion() {
  return gStateVersion;
}

void MarkStateChanged() {
  ++gStateVersion;
}

bool ChangeMarksChecked() {
  return gChecked;
}

void SetChangeMarksChecked(bool checked) {
  gChecked = checked;
}

void ReportUnmarkedChange(const char* what) {
  const std::string message = std::string("The ") + what +
                              " changed with no change marked: a window would have kept a stale "
                              "picture";
  Log::Error(message);
  // The log comes first because abort ends the process without unwinding; stderr gets the text as
  // well.
  if (ChangeMarksChecked()) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
  }
}

}  // namespace Engine
