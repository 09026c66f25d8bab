// The in-app review client: a stand-in of our own for the store's review flow, answering later on
// the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Tamsel::Utils {

// A prepared review flow, handed back to LaunchReviewFlow.
struct ReviewInfo {
  std::uint64_t id = 0;
};

struct ReviewError {
  int code = 0;
  std::string message;
};

// One asynchronous answer: not done until the client answers; then an error or success.
class ReviewOperation {
 public:
  bool IsDone() const { return _done; }
  const std::optional<ReviewError>& Error() const { return _error; }
  // The prepared flow of a successful request.
  const std::optional<ReviewInfo>& Info() const { return _info; }

  void Complete(std::optional<ReviewError> error, std::optional<ReviewInfo> info = std::nullopt);

 private:
  bool _done = false;
  std::optional<ReviewError> _error;
  std::optional<ReviewInfo> _info;
};

// What the stand-in answers.
struct ReviewBehaviour {
  bool failRequest = false;
  bool failLaunch = false;
  bool neverAnswer = false;  // the operations stay pending
};

// Requests and launches answer through the engine's main-thread queue, never inside the call.
// What they answer is switchable, so the failures of the real service can be produced.
class ReviewManager {
 public:
  using Behaviour = ReviewBehaviour;

  explicit ReviewManager(Behaviour behaviour = {});

  Behaviour behaviour;

  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  // A launch with an info this client did not hand out fails.
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

  int requestCount() const { return _requests; }
  int launchCount() const { return _launches; }

 private:
  std::uint64_t _lastInfo = 0;
  int _requests = 0;
  int _launches = 0;
};

}  // namespace Tamsel::Utils
