// The engine demonstration scene: a letter grid under an orthographic camera, a word list,
// capsules.
#pragma once

namespace Engine {
class Scene;
}

struct DemoSceneOptions {
  // The first two mark found words (one horizontal, one diagonal); more are spread over the grid.
  int capsules = 2;
  // Labels in the word list; the first eight are the words hidden in the grid.
  int labels = 8;
};

// Fills `scene` with a 12 x 16 grid of letters (3-D text under an orthographic camera) that
// hides eight words, a word list on a canvas with a found-words counter in colour mark-up, and
// the capsules. The grid refits itself when the screen changes size.
void BuildDemoScene(Engine::Scene& scene, const DemoSceneOptions& options = {});
