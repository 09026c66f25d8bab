// The rate prompts: the two-button prompt, the two-step (segmented) prompt and their answers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/ServiceEvent.h"

namespace Tamsel::Utils {

class IRatePrompt {
 public:
  enum class Response { Unknown = 0, OK = 1, NoMorePrompts = 2, Later = 3 };
  using ResponseHandler = std::function<void(Response)>;
  virtual ~IRatePrompt() = default;
  // Shows the prompt; `onPromptResponse` later receives one response.
  virtual void Show(ResponseHandler onPromptResponse) = 0;
};

// A native two-button confirmation: title, message, confirm, cancel and a callback that
// receives true for the confirm button.
using ConfirmDialog = std::function<void(std::string title, std::string message, std::string ok,
                                         std::string cancel, std::function<void(bool)> onResult)>;

// The NativePopup confirmation.
ConfirmDialog NativeConfirmDialog();

namespace RatePrompts {

// Confirm reports OK, cancel reports Later.
class Default final : public IRatePrompt {
 public:
  Default(std::string title, std::string message, std::string ok, std::string cancel,
          ConfirmDialog dialog = NativeConfirmDialog());
  void Show(ResponseHandler onPromptResponse) override;

  const std::string& title() const { return _title; }
  const std::string& message() const { return _message; }
  const std::string& ok() const { return _ok; }
  const std::string& cancel() const { return _cancel; }

 private:
  std::string _title, _message, _ok, _cancel;
  ConfirmDialog _dialog;
};

// The first question; OK leads to the second prompt, whose answer is reported; any other first
// answer reports NoMorePrompts.
class Segmented final : public IRatePrompt, public std::enable_shared_from_this<Segmented> {
 public:
  Segmented(std::shared_ptr<IRatePrompt> first, std::shared_ptr<IRatePrompt> second);
  void Show(ResponseHandler onPromptResponse) override;

  ServiceEvent<Response> FirstResponse;
  ServiceEvent<Response> SecondResponse;

  const IRatePrompt& first() const { return *_first; }
  const IRatePrompt& second() const { return *_second; }

 private:
  std::shared_ptr<IRatePrompt> _first;
  std::shared_ptr<IRatePrompt> _second;
};

}  // namespace RatePrompts

}  // namespace Tamsel::Utils
