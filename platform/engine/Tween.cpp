// Tween playback: eases, seeking of tweens and flat sequences, and the manager's frame update.
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>

#include "platform/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Engine {

namespace {
// Plays tweens and sequences from a list of heap records that handles reach by id. Update passes
// frame time to Advance, which handles delay, direction and the end, and Seek then turns elapsed
// time into a loop and a position within it. A plain tween applies its eased value there; a
// sequence passes the position to SeekLocal, which seeks child tweens and runs callbacks.
// Inserting a tween moves its record into the sequence, and from then on only the top-level record
// is advanced or controlled. Kills during an update only mark records, and the sweep at its end
// frees them.
float EaseLinear(float t) {
  return t;
}
float EaseOutQuad(float t) {
  return t * (2 - t);
}
float EaseOutCubic(float t) {
  const float u = 1 - t;
  return 1 - u * u * u;
}
float EaseInBack(float t) {
  constexpr float s = 1.70158f;
  // Dips below zero before rising: t = 0.5 gives about -0.088, so values first move away from the
  // end.
  return t * t * ((s + 1) * t - s);
}
float EaseOutSine(float t) {
  return std::sin(t * std::numbers::pi_v<float> / 2);
}

// Indexed by Ease.
constexpr float (*kEases[])(float) = {EaseLinear, EaseOutQuad, EaseOutCubic, EaseInBack,
                                      EaseOutSine};
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The enum value indexes the table unchecked, so a new Ease needs its function at the same
  // position.
  return kEases[static_cast<int>(ease)](t);
}

// One record serves both plain tweens and sequences. The manager's list owns it until Insert hands
// it to a step of the parent sequence.
struct TweenData {
  std::uint64_t id = 0;
  const void* target = nullptr;
  TweenData* parent = nullptr;  // the sequence that holds it
  bool isSequence = false;

  double duration = 0;  // one loop
  double delay = 0;
  int loops = 1;  // -1: endless
  Ease ease = Ease::OutQuad;
  bool relative = false;
  bool autoKill = true;
  bool ignoreTimeScale = false;
  std::function<void(bool)> capture;
  std::function<void(float)> apply;
  std::function<void()> onStart, onComplete;

  bool playing = true;
  bool backwards = false;
  bool complete = false;
  // A killed record is already gone from the id map, but its memory stays until Sweep.
  bool killed = false;
  bool started = false;
  double elapsed = 0;  // over all loops, without the delay
  double delayElapsed = 0;

  struct Step {
    double at = 0;
    std::unique_ptr<TweenData> tween;  // or else a callback
    std::function<void()> callback;
    // Keeps a callback to one run per forward pass; seeking back before its time clears it.
    bool fired = false;
  };
  std::vector<Step> steps;
  double lastInsert = 0;
  int loop = 0;  // sequences: the loop last applied

  // Infinity for endless tweens means the end test in Advance never succeeds.
  double Total() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
  }
  // Looks into nested tweens, so killing by a child's target kills the whole top-level sequence.
  bool Holds(const void* t) const {
    if (target == t) return true;
    for (const Step& s : steps) {
      if (s.tween && s.tween->Holds(t)) return true;
    }
    return false;
  }
};

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

// --- Manager ---

std::uint64_t Tweens::Register(std::unique_ptr<Data> data) {
  data->id = nextId_++;
  // The map keeps a raw pointer; it stays valid when the owning unique_ptr moves, because the
  // record itself does not.
  byId_[data->id] = data.get();
  tweens_.push_back(std::move(data));
  return tweens_.back()->id;
}

Tween Tweens::Create(std::function<void(bool)> capture, std::function<void(float)> apply,
                     float duration) {
  auto data = std::make_unique<Data>();
  data->capture = std::move(capture);
  data->apply = std::move(apply);
  data->duration = std::max(0.0f, duration);
  data->ease = defaultEase;
  return Tween(this, Register(std::move(data)));
}

Sequence Tweens::CreateSequence() {
  auto data = std::make_unique<Data>();
  data->isSequence = true;
  data->ease = Ease::Linear;
  return Sequence(this, Register(std::move(data)));
}

Tween Tweens::Move(Transform& t, Vector3 end, float duration) {
  // The lambdas refer to `t`, so it must outlive the tween. Setting it as target lets Kill(&t) end
  // the tween first.
  return To<Vector3>([&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, end,
                     duration)
      .SetTarget(&t);
}

Tween Tweens::LocalMove(Transform& t, Vector3 end, float duration) {
  return To<Vector3>([&t] { return t.localPosition; }, [&t](Vector3 v) { t.localPosition = v; },
                     end, duration)
      .SetTarget(&t);
}

Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
  // Writes y alone through an edit of the current position, so x and z can be changed by others
  // meanwhile.
  return To<float>([&t] { return t.localPosition->y; },
                   [&t](float y) { t.localPosition.edit()->y = y; }, end, duration)
      .SetTarget(&t);
}

Tween Tweens::Scale(Transform& t, Vector3 end, float duration) {
  return To<Vector3>([&t] { return t.localScale; }, [&t](Vector3 v) { t.localScale = v; }, end,
                     duration)
      .SetTarget(&t);
}

Tween Tweens::LocalRotate(Transform& t, float degrees, float duration) {
  return To<float>([&t] { return t.localRotation; }, [&t](float r) { t.localRotation = r; },
                   degrees, duration)
      .SetTarget(&t);
}

Tweens::Data* Tweens::Find(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

Tweens::Data* Tweens::FindTopLevel(std::uint64_t id) const {
  Data* d = Find(id);
  // Nested tweens give null, which turns the playback controls into no-ops for them.
  return d && !d->parent ? d : nullptr;
}

std::unique_ptr<Tweens::Data> Tweens::TakeTopLevel(std::uint64_t id) {
  for (auto& slot : tweens_) {
    // Leaves an empty slot instead of erasing it, so indices hold during an update; Sweep removes
    // it later.
    if (slot && slot->id == id && !slot->killed) return std::move(slot);
  }
  return nullptr;
}

void Tweens::Forget(Data& data) {
  byId_.erase(data.id);
  for (Data::Step& s : data.steps) {
    // Children have ids of their own, and their handles must go dead along with the sequence.
    if (s.tween) Forget(*s.tween);
  }
}

void Tweens::MarkKilled(Data& data) {
  if (data.killed) return;
  data.killed = true;
  data.playing = false;
  Forget(data);
  // Outside an update the record is freed here, so `data` must not be touched afterwards.
  if (updating_ == 0) Sweep();
}

void Tweens::Sweep() {
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& d) { return !d || d->killed; }),
      tweens_.end());
}

int Tweens::Kill(const void* target, bool complete) {
  // By id: a completion callback may kill or free others of the list.
  std::vector<std::uint64_t> doomed;
  for (auto& d : tweens_) {
    if (d && !d->killed && d->Holds(target)) doomed.push_back(d->id);
  }
  for (std::uint64_t id : doomed) Tween(this, id).Kill(complete);
  return static_cast<int>(doomed.size());
}

void Tweens::KillAll(bool complete) {
  std::vector<std::uint64_t> ids;
  for (auto& d : tweens_) {
    if (d && !d->killed) ids.push_back(d->id);
  }
  for (std::uint64_t id : ids) Tween(this, id).Kill(complete);
}

int Tweens::playingCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& d) {
    return d && !d->killed && d->playing && !d->complete;
  }));
}

int Tweens::activeCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& d) { return d && !d->killed; }));
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
  // While this is above zero MarkKilled postpones the sweep, so slots keep their places and the
  // record being advanced stays alive.
  ++updating_;
  const std::size_t n = tweens_.size();  // tweens made by callbacks start next frame
  for (std::size_t i = 0; i < n; ++i) {
    // Read through the index each time, because a callback that creates a tween may reallocate the
    // list.
    Data* d = tweens_[i].get();
    if (!d || d->killed || !d->playing || d->complete) continue;
    try {
      Advance(*d, d->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    } catch (const std::exception& e) {
      Log::Exception("TweenException",
                     std::string("A tween was killed by an exception: ") + e.what());
      // One throwing tween is dropped, a sequence as a whole, and the loop goes on with the
      // others.
      MarkKilled(*d);
    }
  }
  --updating_;
  Sweep();
}

// --- Playback ---

void Tweens::Advance(Data& d, double delta) {
  if (d.backwards) {
    const double e = d.elapsed - delta;
    // Playing back stops at the start without completing or running onComplete, and does not wait
    // out the delay again.
    if (e <= 0) {
      Seek(d, 0);
      d.playing = false;
    } else {
      Seek(d, e);
    }
    return;
  }
  if (d.delayElapsed < d.delay) {
    d.delayElapsed += delta;
    if (d.delayElapsed < d.delay - Time::kDueTolerance) return;
    // Time beyond the delay goes into the tween: with a 0.5 s delay, 0.48 s waited and a 0.05 s
    // frame, it starts 0.03 s in.
    delta = std::max(0.0, d.delayElapsed - d.delay);
    d.delayElapsed = d.delay;
  }
  const double e = d.elapsed + delta;
  if (e >= d.Total() - Time::kDueTolerance) {
    // Seeks to the exact total, so the end value is applied even when the frame falls short within
    // the tolerance or overshoots.
    Seek(d, d.Total());
    Finish(d);
  } else {
    Seek(d, e);
  }
}

void Tweens::Finish(Data& d) {
  // The flags are set before the callback so that it can restart the tween; `complete` is then
  // false again and the automatic kill below is skipped.
  d.complete = true;
  d.playing = false;
  if (d.onComplete) d.onComplete();
  if (d.autoKill && d.complete && !d.parent) MarkKilled(d);
}

// Moves `d` to `elapsed` (over all loops) and applies its values; a negative time means
// "before the start" (a zero-length tween then shows its start value).
void Tweens::Seek(Data& d, double elapsed) {
  const bool beforeStart = elapsed < 0;
  // Direction is taken before clamping and before d.elapsed is overwritten; -1 therefore always
  // counts as backwards.
  const bool forward = elapsed >= d.elapsed;
  elapsed = std::clamp(elapsed, 0.0, d.Total());
  d.elapsed = elapsed;
  // Runs once per record, so a restart reuses the start value captured the first time.
  if (!d.started) {
    // OnStart first, so a start action that places the target gives the start value.
    d.started = true;
    if (d.onStart) d.onStart();
    if (d.capture) d.capture(d.relative);
  }
  int loop = 0;
  double local = 0;
  if (d.duration <= 0) {
    local = beforeStart ? 0 : d.duration;
  } else if (elapsed >= d.Total()) {
    // The exact end belongs to the last loop: with duration 2 and 3 loops, 6 s is loop 2 at local
    // 2, not loop 3 at 0.
    loop = d.loops - 1;
    local = d.duration;
  } else {
    loop = static_cast<int>(std::floor(elapsed / d.duration));
    local = elapsed - loop * d.duration;
  }
  if (!d.isSequence) {
    const float t =
        d.duration <= 0 ? (beforeStart ? 0.0f : 1.0f) : static_cast<float>(local / d.duration);
    if (d.apply) d.apply(Evaluate(d.ease, t));
    return;
  }
  if (loop != d.loop) {
    // Each loop of a sequence plays from a rewound start.
    if (forward) {
      SeekLocal(d, d.duration, true);
      SeekLocal(d, -1, false);
    } else {
      // Going back, the steps are rewound and then run to their end, so the earlier loop can be
      // played backwards from there.
      SeekLocal(d, -1, false);
      SeekLocal(d, d.duration, true);
    }
    d.loop = loop;
  }
  // -1 rather than 0 puts even steps inserted at time 0 before their start, which rearms their
  // callbacks.
  SeekLocal(d, beforeStart ? -1 : local, forward);
}

void Tweens::SeekLocal(Data& d, double local, bool forward) {
  auto stepAt = [&](std::size_t i) {
    Data::Step& s = d.steps[i];
    const double at = local - s.at;
    if (!s.tween) {
      if (forward && !s.fired && at >= 0) {
        // Set before the call, so a callback that seeks this sequence again does not run twice.
        s.fired = true;
        s.callback();
      } else if (!forward && at < 0) {
        s.fired = false;
      }
      return;
    }
    Data& child = *s.tween;
    const double total = child.Total();
    if (forward) {
      // A finished child is left alone, so it does not overwrite a later step that drives the same
      // value.
      if (at < 0 || child.complete) return;
      Seek(child, std::min(at, total));
      if (at >= total) Finish(child);
    } else {
      // A child that never started has no captured value to return to, and one whose end still
      // lies behind the new time stays finished.
      if (!child.started || (child.complete && at >= total)) return;
      child.complete = false;
      Seek(child, at < 0 ? -1 : std::min(at, total));
    }
  };
  // Later steps win where they overlap going forward, earlier ones going back.
  if (forward) {
    for (std::size_t i = 0; i < d.steps.size(); ++i) stepAt(i);
  } else {
    for (std::size_t i = d.steps.size(); i-- > 0;) stepAt(i);
  }
}

// --- Handle ---

TweenData* Tween::data() const {
  // Looked up by id on each use, so a handle to a killed tween finds nothing and its calls do
  // nothing.
  return owner_ ? owner_->Find(id_) : nullptr;
}

TweenData* Tween::topLevel() const {
  return owner_ ? owner_->FindTopLevel(id_) : nullptr;
}

bool Tween::IsActive() const {
  return data() != nullptr;
}

bool Tween::IsPlaying() const {
  auto* d = data();
  return d && d->playing && !d->complete && !d->parent;
}

bool Tween::IsComplete() const {
  auto* d = data();
  return d && d->complete;
}

bool Tween::IsBackwards() const {
  auto* d = data();
  return d && d->backwards;
}

float Tween::Duration() const {
  auto* d = data();
  return d ? static_cast<float>(d->duration) : 0;
}

float Tween::Elapsed() const {
  auto* d = data();
  return d ? static_cast<float>(d->elapsed) : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* d = data()) d->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Only Advance and Insert read the delay, so it must be set before the tween joins a sequence.
  if (auto* d = data()) d->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops) {
  // Any negative count means endless, and 0 becomes 1.
  if (auto* d = data()) d->loops = loops < 0 ? -1 : std::max(1, loops);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto* d = data()) d->relative = relative;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto* d = data()) d->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (auto* d = data()) d->target = target;
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (auto* d = data()) d->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> action) {
  if (auto* d = data()) d->onStart = std::move(action);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  if (auto* d = data()) d->onComplete = std::move(action);
  return *this;
}

Tween& Tween::Play() {
  // Resumes in the current direction; a completed tween needs Restart or PlayBackwards instead.
  if (auto* d = topLevel(); d && (!d->complete || d->backwards)) d->playing = true;
  return *this;
}

Tween& Tween::Pause() {
  if (auto* d = topLevel()) d->playing = false;
  return *this;
}

Tween& Tween::PlayForward() {
  if (auto* d = topLevel()) {
    d->backwards = false;
    d->playing = !d->complete;
  }
  return *this;
}

Tween& Tween::PlayBackwards() {
  if (auto* d = topLevel()) {
    d->backwards = true;
    d->complete = false;
    // At elapsed 0 there is nothing to play back, so it stays stopped.
    d->playing = d->elapsed > 0;
  }
  return *this;
}

Tween& Tween::Restart() {
  if (auto* d = topLevel()) {
    // Seeking an unstarted tween would run OnStart and capture its start value now, ahead of the
    // delay.
    if (d->started) owner_->Seek(*d, -1);
    d->delayElapsed = 0;
    d->complete = false;
    d->backwards = false;
    d->playing = true;
  }
  return *this;
}

Tween& Tween::Rewind() {
  if (auto* d = topLevel()) {
    if (d->started) owner_->Seek(*d, -1);
    d->delayElapsed = 0;
    d->complete = false;
    d->playing = false;
  }
  return *this;
}

Tween& Tween::Complete() {
  auto* d = topLevel();
  if (!d || d->complete) return *this;
  d->delayElapsed = d->delay;
  d->backwards = false;
  // Makes the total finite for the seek below: duration 2 at 5 s elapsed gives 3 loops and an end
  // at 6 s. The tween stays finite afterwards.
  if (d->loops < 0) {
    // An endless tween completes at the end of the loop in progress.
    d->loops = 1 + (d->duration > 0 ? static_cast<int>(std::floor(d->elapsed / d->duration)) : 0);
  }
  owner_->Seek(*d, d->Total());
  owner_->Finish(*d);
  return *this;
}

void Tween::Kill(bool complete) {
  auto* d = topLevel();
  if (!d) return;
  if (complete) Complete();
  // Complete may already have killed and freed the record, so the id is looked up again before `d`
  // is used.
  if (owner_->Find(id_)) owner_->MarkKilled(*d);
}

// --- Sequence ---

Sequence& Sequence::Insert(float time, Tween tween) {
  auto* d = topLevel();
  if (!d || !d->isSequence || tween.owner_ != owner_ || tween.id_ == id_) {
    Log::Error("Sequence::Insert: not a sequence of this manager, or the sequence itself");
    return *this;
  }
  std::unique_ptr<Tweens::Data> child = owner_->TakeTopLevel(tween.id_);
  if (!child) {
    Log::Error("Sequence::Insert: the tween was killed or already belongs to a sequence");
    return *this;
  }
  if (child->loops < 0) {
    Log::Warning("Sequence::Insert: an endless tween plays once inside a sequence");
    // An infinite total would make the sequence's own duration infinite.
    child->loops = 1;
  }
  child->parent = d;
  // The child's delay becomes part of its start time: inserted at 1 with delay 0.5 and duration 2,
  // it starts at 1.5 and stretches the sequence to at least 3.5.
  const double at = std::max(0.0f, time) + child->delay;
  child->delay = 0;
  d->duration = std::max(d->duration, at + child->Total());
  d->lastInsert = at;
  d->steps.push_back(Tweens::Data::Step{at, std::move(child), {}, false});
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  auto* d = topLevel();
  return Insert(d ? static_cast<float>(d->duration) : 0, tween);
}

Sequence& Sequence::Join(Tween tween) {
  auto* d = topLevel();
  // Starts with the tween inserted last, its delay included, or at 0 if there is none.
  return Insert(d ? static_cast<float>(d->lastInsert) : 0, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* d = owner_ ? owner_->FindTopLevel(id_) : nullptr)
    d->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> action) {
  auto* d = topLevel();
  if (!d || !d->isSequence || !action) return *this;
  const double at = std::max(0.0f, time);
  // lastInsert stays unchanged, so a Join after a callback still lines up with the last tween.
  d->duration = std::max(d->duration, at);
  d->steps.push_back(Tweens::Data::Step{at, nullptr, std::move(action), false});
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
  auto* d = topLevel();
  return InsertCallback(d ? static_cast<float>(d->duration) : 0, std::move(action));
}

}  // namespace Engine
