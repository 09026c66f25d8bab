// The kept window placement: its record, damaged records, the fit to the displays, the store.
#include <gtest/gtest.h>

#include <map>

#include "platform/base/FileKeyValueStore.h"
#include "platform/system/WindowPlacement.h"
#include "tests/support/TempDir.h"

using Engine::DesktopRect;
using Engine::Vector2Int;
using Engine::WindowPlacement;

namespace {

TEST(WindowPlacement, RecordsRoundTripAndDamagedOnesAreRefused) {
  const WindowPlacement placed{{1000, 900}, Vector2Int{40, -12}, false};
  const WindowPlacement unplaced{{480, 800}, std::nullopt, true};
  EXPECT_EQ(placed.Encode(), "1 1000 900 40 -12 0");
  EXPECT_EQ(unplaced.Encode(), "1 480 800 - - 1");
  EXPECT_EQ(WindowPlacement::Decode(placed.Encode()), placed);
  EXPECT_EQ(WindowPlacement::Decode(unplaced.Encode()), unplaced);
  for (const char* text :
       {"", "1", "2 480 800 - - 0", "1 0 800 - - 0", "1 480 16385 - - 0", "1 480 800 - 5 0",
        "1 480 800 - - 2", "1 480 800 - - 0 ", "1 480 800 - - 0 7", "1  480 800 - - 0",
        "1 480x 800 - - 0", "1 480 800 99999999 0 0", "1 -480 800 - - 0"}) {
    EXPECT_FALSE(WindowPlacement::Decode(text).has_value()) << '"' << text << '"';
  }
}

TEST(WindowPlacement, FitsTheDisplayThatHoldsTheWindow) {
  const std::vector<DesktopRect> displays{{0, 0, 1920, 1040}, {1920, 0, 1280, 1000}};
  struct Case {
    WindowPlacement kept, expected;
  };
  const Case cases[] = {
      // Too small for the game: raised to the minimum, the position kept.
      {{{200, 80}, Vector2Int{100, 100}, false}, {{360, 560}, Vector2Int{100, 100}, false}},
      // On the second display, larger than it: its usable area, and the position no longer fits.
      {{{3000, 2000}, Vector2Int{1950, 10}, false}, {{1280, 1000}, std::nullopt, false}},
      // On no display any more (a display was removed): centred on the first one.
      {{{1000, 900}, Vector2Int{5000, 5000}, true}, {{1000, 900}, std::nullopt, true}},
      {{{1000, 900}, Vector2Int{2000, 50}, false}, {{1000, 900}, Vector2Int{2000, 50}, false}},
      {{{1000, 900}, std::nullopt, false}, {{1000, 900}, std::nullopt, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.kept.FitTo(displays), c.expected) << c.kept.Encode();
  EXPECT_EQ((WindowPlacement{{100, 100}, std::nullopt, false}.FitTo({})),
            (WindowPlacement{WindowPlacement::MinimumSize, std::nullopt, false}));
}

TEST(WindowPlacement, IsKeptInTheStoreFileAcrossStores) {
  TestSupport::TempDir dir;
  const std::string path = dir.Path() + "/engine_prefs";
  const WindowPlacement placed{{1000, 900}, Vector2Int{40, 30}, false};
  {
    Engine::FileKeyValueStore store(path);
    EXPECT_FALSE(WindowPlacement::Load(store).has_value());
    placed.Save(store);
  }
  Engine::FileKeyValueStore again(path);
  EXPECT_EQ(WindowPlacement::Load(again), placed);
  again.SetString(WindowPlacement::StoreKey, "1 1000 nine - - 0");
  EXPECT_FALSE(WindowPlacement::Load(again).has_value());
}

}  // namespace
