// The frame clock, advanced only by the frame step, and the frame rate requested of the backend.
#pragma once

#include <cstdint>

namespace Engine {

// Read anywhere on the main thread; Scene::Step advances it once per frame with the frame time
// the backend measured. While the application is paused the clock stands still.
class Time {
 public:
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float deltaTime() { return deltaTime_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static std::int64_t frameCount() { return frameCount_; }
  static bool paused() { return paused_; }
  // The measured frame time (capped at maximumDeltaTime) and its sum, advancing while the
  // application is paused too: what a view of another activity, such as a full-screen ad that
  // sent the game to the background, counts with.
  static float realDeltaTime() { return realDeltaTime_; }
  static double realtimeSinceStartup() { return realtime_; }

  // Frame times are floats summed in double: a due time counts as reached this close to it.
  static constexpr double kDueTolerance = 1e-5;

  // Scales deltaTime (not unscaledDeltaTime). 0 freezes scaled time.
  static inline float timeScale = 1;
  // A longer frame (a stall, a debugger) counts as this long, so nothing jumps.
  static inline float maximumDeltaTime = 1.0f / 3;

  // Frame-loop side. Starts a frame that lasted `unscaledDelta` seconds.
  static void BeginFrame(float unscaledDelta);
  // The frame that follows a resume counts as zero length: its measured time spans the pause.
  static void SetPaused(bool paused);
  static void Reset();  // back to the state before the first frame (tests)

 private:
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double realtime_ = 0;
  static inline float realDeltaTime_ = 0;
  static inline std::int64_t frameCount_ = 0;
  static inline bool paused_ = false;
  static inline bool skipNextDelta_ = false;
};

// The frame rate the game asks for; the backend paces its frames to it. 0 or less: as fast as
// the display allows (vsync) or the backend's default.
class FrameRate {
 public:
  static int target() { return target_; }
  static void SetTarget(int framesPerSecond) { target_ = framesPerSecond; }

 private:
  static inline int target_ = 60;
};

}  // namespace Engine
