// The review client stand-in: answers posted to the main-thread queue.
#include "services/rating/ReviewClient.h"

#include <utility>

#include "platform/system/MainQueue.h"

namespace Tamsel::Utils {

// Imitates an asynchronous review flow: a request or launch counts itself, returns a pending
// operation and posts the task that completes it. The task shares ownership of the operation, so
// the caller may drop its own pointer early. The behaviour switches are read during the call, so
// changing them later does not alter an answer already posted.
void ReviewOperation::Complete(std::optional<ReviewError> error, std::optional<ReviewInfo> info) {
  _error = std::move(error);
  _info = _error ? std::nullopt : info;
  _done = true;
}

ReviewManager::ReviewManager(Behaviour initial) : behaviour(initial) {}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
  ++_requests;
  auto operation = std::make_shared<ReviewOperation>();
  if (behaviour.neverAnswer) return operation;
  if (behaviour.failRequest) {
    Engine::MainQueue::Post([operation] {
      operation->Complete(ReviewError{-1, "Review flow request failed"});
    });
  } else {
    // Ids start at 1, which leaves the 0 of a default ReviewInfo recognisable as not handed out.
    const ReviewInfo info{++_lastInfo};
    Engine::MainQueue::Post([operation, info] { operation->Complete(std::nullopt, info); });
  }
  return operation;
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
  ++_launches;
  auto operation = std::make_shared<ReviewOperation>();
  if (behaviour.neverAnswer) return operation;
  std::optional<ReviewError> error;
  // The forced failure wins over the id check. After two successful requests, ids 1 and 2 pass,
  // while 0 and 3 are unknown.
  if (behaviour.failLaunch)
    error = ReviewError{-2, "Review flow launch failed"};
  else if (info.id == 0 || info.id > _lastInfo)
    error = ReviewError{-3, "Unknown review info"};
  Engine::MainQueue::Post([operation, error] { operation->Complete(error); });
  return operation;
}

}  // namespace Tamsel::Utils
