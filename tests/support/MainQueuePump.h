// Draining the main-thread queue from a test while answers arrive from other threads.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/system/MainQueue.h"

namespace TestSupport {

// Drains the queue until `done` holds or `limit` passes; whether it held.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    Engine::MainQueue::Drain();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Engine::MainQueue::Drain();
  return done();
}

// Drains the queue for about `ms` milliseconds.
inline void PumpFor(int ms) {
  PumpUntil([] { return false; }, std::chrono::milliseconds(ms));
}

}  // namespace TestSupport
