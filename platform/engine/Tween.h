// Tweens: values eased over frame time, flat sequences with insertion times, and their manager.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

class Transform;
class Tweens;
struct TweenData;  // the manager's record of one tween

enum class Ease { Linear, OutQuad, OutCubic, InBack, OutSine };

// The easing curves: progress t in [0, 1] to eased progress (InBack dips below 0).
float Evaluate(Ease ease, float t);

// A handle to a tween or sequence kept by a Tweens manager. Copies name the same tween; a
// handle whose tween was killed (or a default one) answers "inactive" and ignores commands.
// Setters return the handle, so settings chain: `tweens.To(...).SetEase(Ease::OutCubic)`.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;   // not killed
  bool IsPlaying() const;  // active, not paused, not at its end (a pending delay counts as playing)
  bool IsComplete() const;
  bool IsBackwards() const;
  float Duration() const;  // one loop, without the delay
  float Elapsed() const;   // time into the tween (all loops so far), without the delay

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);  // before the first loop; ignored when playing backwards
  Tween& SetLoops(int loops);      // total number of plays; -1 restarts endlessly
  Tween& SetRelative(bool relative = true);  // the end value is an offset from the start value
  Tween& SetAutoKill(bool autoKill);         // default true: killed when it completes
  Tween& SetTarget(const void* target);      // for Tweens::Kill(target)
  Tween& SetIgnoreTimeScale(bool ignore = true);
  Tween& OnStart(std::function<void()> action);     // just before the start values are taken
  Tween& OnComplete(std::function<void()> action);  // each time it reaches its end going forward

  // Commands; on a tween inside a sequence they are ignored (the sequence drives it).
  Tween& Play();
  Tween& Pause();
  Tween& PlayForward();
  Tween& PlayBackwards();  // towards the start; stops there (no completion)
  Tween& Restart();        // from the start, forward, delay included
  Tween& Rewind();         // to the start and paused
  Tween& Complete();       // to the end now, with its completion callback
  void Kill(bool complete = false);

  bool operator==(const Tween& o) const { return owner_ == o.owner_ && id_ == o.id_; }

 protected:
  friend class Tweens;
  friend class Sequence;
  Tween(Tweens* owner, std::uint64_t id) : owner_(owner), id_(id) {}
  TweenData* data() const;      // any tween of the manager, nested ones too
  TweenData* topLevel() const;  // only one not inside a sequence
  Tweens* owner_ = nullptr;
  std::uint64_t id_ = 0;
};

// A flat list of steps, each a tween or a callback at an insertion time. Inserted tweens
// belong to the sequence from then on (their own delay moves their insertion time; an endless
// one plays once). The sequence's own time runs linearly: eases belong to its steps.
class Sequence : public Tween {
 public:
  Sequence() = default;
  Sequence& Insert(float time, Tween tween);
  Sequence& Append(Tween tween);  // at the current end
  Sequence& Join(Tween tween);    // at the insertion time of the last tween added
  Sequence& AppendInterval(float seconds);
  Sequence& InsertCallback(float time, std::function<void()> action);
  Sequence& AppendCallback(std::function<void()> action);

 private:
  friend class Tweens;
  using Tween::Tween;
};

// Owns the tweens of a scene; Scene::Step calls Update once per frame after the routines.
// New tweens play at once unless paused; they first advance in the next Update.
class Tweens {
 public:
  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // The ease of tweens created from now on, unless they set their own.
  Ease defaultEase = Ease::OutQuad;

  // A tween from the value `getter` answers when the tween starts to `end`. Give it a target
  // (SetTarget) when the getter or setter points into a component or object: the scene kills
  // tweens aimed at what it destroys, and nothing else knows what the functions point to.
  template <class T>
  Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
  Sequence CreateSequence();

  // Transform tweens, with the transform as their target.
  Tween Move(Transform& transform, Vector3 end, float duration);  // world position
  Tween LocalMove(Transform& transform, Vector3 end, float duration);
  Tween LocalMoveY(Transform& transform, float end, float duration);
  Tween Scale(Transform& transform, Vector3 end, float duration);  // local scale
  Tween LocalRotate(Transform& transform, float degrees, float duration);

  // Kills every tween whose target is `target`, or that holds a step with that target.
  // Returns how many top-level tweens were killed.
  int Kill(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  int playingCount() const;  // top-level tweens that are playing
  int activeCount() const;   // top-level tweens not yet killed

  void Update(float deltaTime, float unscaledDeltaTime);

 private:
  friend class Tween;
  friend class Sequence;
  using Data = TweenData;

  Tween Create(std::function<void(bool relative)> capture, std::function<void(float)> apply,
               float duration);
  Data* Find(std::uint64_t id) const;
  Data* FindTopLevel(std::uint64_t id) const;
  std::uint64_t Register(std::unique_ptr<Data> data);
  std::unique_ptr<Data> TakeTopLevel(std::uint64_t id);
  void Forget(Data& data);
  void Advance(Data& data, double delta);
  void Seek(Data& data, double elapsed);
  void SeekLocal(Data& data, double local, bool forward);
  void ResetSteps(Data& data);
  void Finish(Data& data);
  void MarkKilled(Data& data);
  void Sweep();

  std::vector<std::unique_ptr<Data>> tweens_;      // top level, in creation order; nulls swept
  std::unordered_map<std::uint64_t, Data*> byId_;  // every tween, nested ones too
  std::uint64_t nextId_ = 1;
  int updating_ = 0;
};

// The value types To<T> accepts: float, int (rounded), Vector2, Vector3, Color, Rect.
namespace TweenDetail {
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline int Lerp(int a, int b, float t) {
  return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(t)));
}
inline Rect Lerp(Rect a, Rect b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.width, b.width, t),
          Lerp(a.height, b.height, t)};
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * t;
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * t;
}
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline float Add(float a, float b) {
  return a + b;
}
inline int Add(int a, int b) {
  return a + b;
}
inline Rect Add(Rect a, Rect b) {
  return {a.x + b.x, a.y + b.y, a.width + b.width, a.height + b.height};
}
inline Vector2 Add(Vector2 a, Vector2 b) {
  return a + b;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
  return a + b;
}
inline Color Add(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
}  // namespace TweenDetail

template <class T>
Tween Tweens::To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  struct Values {
    T from{}, to{}, end{};
  };
  auto values = std::make_shared<Values>();
  values->end = end;
  auto capture = [values, getter = std::move(getter)](bool relative) {
    values->from = getter();
    values->to = relative ? TweenDetail::Add(values->from, values->end) : values->end;
  };
  auto apply = [values, setter = std::move(setter)](float t) {
    setter(TweenDetail::Lerp(values->from, values->to, t));
  };
  return Create(std::move(capture), std::move(apply), duration);
}

}  // namespace Engine
