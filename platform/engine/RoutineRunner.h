// Runs the started routines of a scene once per frame and ends them with their owners.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace Engine {

class Component;

class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // Runs the routine up to its first wait. Returns an empty handle when it ended there.
  RoutineHandle Start(const Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  int count() const;

  // Resumes every routine whose wait is over; called once per frame.
  void Tick();

 private:
  struct Entry {
    std::uint64_t id;
    const Component* owner;
    Routine::Handle handle;
    bool stopped = false;
  };
  // Resumes the entry's innermost awaited routine while its wait is over; true when it ended.
  bool Advance(Entry& entry);
  static bool Ready(const Routine::Wait& wait);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;  // stable addresses: routines start routines
  std::uint64_t nextId_ = 1;
  int running_ = 0;  // depth of Tick/Start currently resuming a routine
};

}  // namespace Engine
