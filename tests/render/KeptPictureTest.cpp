// The kept picture: a frame redrawn only where its list differs equals the frame drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/SDLDrawRenderer.h"
#include "platform/sdl/SDLTextBackend.h"

namespace Engine {
namespace {

// Checks SDLDrawRenderer's partial redraw against its full one. DrawKept takes a new list and the
// list the kept picture was made from, redraws where they differ and copies the picture out, while
// Draw paints a whole list. The tests run both on separate software targets and compare pixels, so
// an area chosen too small shows as a difference; lastArea() guards against one too large. The
// earlier list must be the one last drawn on that target, or null for a first frame.
constexpr int kWidth = 160, kHeight = 120;

// A software renderer on a surface of its own.
struct Target {
  // Built from the bottom up: the surface, SDL's renderer on it, then the renderer under test. A
  // failure throws, so a finished Target has all three.
  explicit Target(SDLTextBackend& text) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) throw std::runtime_error(SDL_GetError());
    sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) throw std::runtime_error(SDL_GetError());
    renderer = std::make_unique<SDLDrawRenderer>(sdl, text);
  }
  ~Target() {
    // Torn down in reverse. Left to the member's own destructor, the draw renderer would go only
    // after the SDL renderer it was built on.
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  // Pixels differing from `other`'s.
  int Differences(const Target& other) const {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      // Pitch is in bytes, hence the division by 4. Both surfaces have the same size and format,
      // so one pitch serves both. The mask drops the top byte, which RGB888 does not use.
      const auto* a = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
      const auto* b = static_cast<const Uint32*>(other.surface->pixels) + y * surface->pitch / 4;
      for (int x = 0; x < kWidth; ++x) count += (a[x] & 0xffffff) != (b[x] & 0xffffff);
    }
    return count;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SDLDrawRenderer> renderer;
};

// A small game screen: background, a translucent panel under a clock, a grid of letters with a
// capsule across it, a rotated label and a clipped strip.
DrawList Screen(const std::string& clock) {
  // The cases below change commands by index: 4 is the capsule, 5 to 10 the letters, 11 the
  // rotated label and 12 the clip. Adding or moving a command here means changing those numbers.
  DrawList list;
  list.Add(DrawClear{{20, 30, 40, 255}});
  list.Add(DrawRect{{0, 0, 160, 24}, {200, 180, 90, 255}});
  // Being translucent, it would turn lighter if drawn again over itself, so a redraw has to start
  // from the background below it.
  list.Add(DrawRect{{50, 2, 60, 20}, {255, 255, 255, 120}});
  list.Add(DrawText{"Sans", 14, clock, {60, 4}, {10, 10, 10, 255}, 0});
  list.Add(DrawCapsule{{20, 50}, {100, 50}, 16, {90, 200, 120, 160}});
  for (int i = 0; i < 6; ++i) {
    list.Add(DrawText{"Sans Bold",
                      16,
                      std::string(1, static_cast<char>('A' + i)),
                      {20.0f + 16 * i, 42},
                      {250, 250, 250, 255},
                      0});
  }
  list.Add(DrawText{"Sans", 12, "side", {130, 60}, {255, 200, 0, 255}, 90});
  list.Add(DrawPushClip{{0, 90, 160, 30}});
  // Starts left of and above the clip, which cuts off 10 columns and 5 rows.
  list.Add(DrawRect{{-10, 85, 80, 20}, {40, 90, 200, 255}});
  list.Add(DrawPopClip{});
  return list;
}

DrawTriangles Triangle(Color32 color) {
  DrawTriangles t;
  t.vertices = {{{120, 30}, color}, {{150, 30}, color}, {{135, 55}, color}};
  return t;
}

TEST(KeptPictureTest, AFrameRedrawnWhereItChangedEqualsTheWholeFrame) {
  // Declared before the targets, which take it by reference, so it outlives them.
  SDLTextBackend text;
  struct Case {
    const char* name;
    DrawList before, after;
    bool whole;  // a clear or a clip among the changes: all of it is drawn again
  };
  std::vector<Case> cases;
  cases.push_back({"the clock ticks", Screen("0:41"), Screen("0:42"), false});
  {
    DrawList moved = Screen("0:41");
    // The end moves from (100, 50) to (120, 70), so both the old and the new shape have to be in
    // the redrawn area.
    std::get<DrawCapsule>(moved.commands[4]).b = {120, 70};
    cases.push_back({"a capsule follows the drag", Screen("0:41"), moved, false});
  }
  {
    DrawList found = Screen("0:41");
    // The insertion shifts the later commands by one place, yet they must not count as changed:
    // the clip among them would force a whole redraw.
    found.commands.insert(found.commands.begin() + 5,
                          DrawCapsule{{20, 70}, {60, 70}, 14, {200, 90, 90, 255}});
    cases.push_back({"a capsule is added among the letters", Screen("0:41"), found, false});
    cases.push_back({"and taken away again", found, Screen("0:41"), false});
  }
  {
    DrawList turned = Screen("0:41");
    std::get<DrawText>(turned.commands[11]).text = "sides";
    cases.push_back({"a rotated label changes", Screen("0:41"), turned, false});
  }
  {
    DrawList before = Screen("0:41"), after = Screen("0:41");
    before.Add(Triangle({255, 0, 0, 255}));
    // The new colour is translucent as well, so the old red must be cleared away beneath it.
    after.Add(Triangle({0, 255, 0, 200}));
    cases.push_back({"the last mesh changes colour", before, after, false});
  }
  {
    DrawList scrolled = Screen("0:41");
    // The rectangle inside stays the same, but rows 85 to 89 of it now come into view.
    std::get<DrawPushClip>(scrolled.commands[12]).rect = {0, 80, 160, 40};
    cases.push_back({"a clip moves", Screen("0:41"), scrolled, true});
  }
  {
    DrawList cleared = Screen("0:41");
    cleared.commands.front() = DrawClear{{0, 0, 0, 255}};
    cases.push_back({"the background changes", Screen("0:41"), cleared, true});
  }
  cases.push_back({"nothing changes", Screen("0:41"), Screen("0:41"), false});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target kept(text), whole(text);
    kept.renderer->DrawKept(c.before, nullptr);
    kept.renderer->DrawKept(c.after, &c.before);
    // Read now, because drawing back below sets it anew.
    const SDL_Rect area = kept.renderer->lastArea();
    whole.renderer->Draw(c.after);
    EXPECT_EQ(kept.Differences(whole), 0);
    if (c.whole) {
      EXPECT_EQ(area.w * area.h, kWidth * kHeight);
    } else {
      EXPECT_LT(area.w * area.h, kWidth * kHeight / 2);
    }
    // Drawn back, the first picture returns.
    kept.renderer->DrawKept(c.before, &c.after);
    // The list begins with a clear, so nothing of the picture drawn before stays on this target.
    whole.renderer->Draw(c.before);
    EXPECT_EQ(kept.Differences(whole), 0);
  }
}

TEST(KeptPictureTest, WhenNothingChangedThePictureIsOnlyCopiedOut) {
  SDLTextBackend text;
  Target kept(text);
  const DrawList list = Screen("1:00");
  kept.renderer->DrawKept(list, nullptr);
  EXPECT_EQ(kept.renderer->lastArea().w, kWidth);
  kept.renderer->DrawKept(list, &list);
  // The product is compared, so an area with either side at zero counts as empty.
  EXPECT_EQ(kept.renderer->lastArea().w * kept.renderer->lastArea().h, 0);
  Target whole(text);
  whole.renderer->Draw(list);
  EXPECT_EQ(kept.Differences(whole), 0) << "the kept picture is copied out whole";
}

}  // namespace
}  // namespace Engine
