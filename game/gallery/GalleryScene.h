// The component gallery: screens, popup, toggles, tween buttons, pager and procedural quads.
#pragma once

namespace Engine {
class Scene;
}

// Fills `scene` with two screens (a fading one with the widgets and a sliding one), a popup over
// a dimmed backdrop, and under the interface the procedural quads seen by an orthographic camera.
// A short tour runs on the frame clock: the second screen slides in at 0.4 s, the first fades
// back at 1.4 s and the popup opens at 2.4 s; after that the buttons drive it.
void BuildGalleryScene(Engine::Scene& scene);
