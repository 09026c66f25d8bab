// The five-star rate prompt: star selection, send and close.
#include "services/rating/StarRateDialog.h"

#include <utility>

#include "platform/engine/GameObject.h"

namespace Tamsel::Utils {

// Turns button clicks into a star count and that count into one prompt response. Awake wires the
// buttons to the same public methods that code can call, Show resets the state and arms a report,
// and Send or Close ends the round through Report.
void StarRateDialog::Awake() {
  for (int i = 0; i < StarCount; ++i) {
    if (!starButtons[i]) continue;
    // `i` is captured by value because the click comes after the loop; button 0 selects 1 star.
    _listeners.push_back(starButtons[i]->onClick.Subscribe([this, i] { SelectStars(i + 1); }));
  }
  if (sendButton) _listeners.push_back(sendButton->onClick.Subscribe([this] { Send(); }));
  if (closeButton) _listeners.push_back(closeButton->onClick.Subscribe([this] { Close(); }));
}

void StarRateDialog::OnDestroy() {
  _listeners.clear();
}

void StarRateDialog::Show(ResponseHandler onPromptResponse) {
  _handler = std::move(onPromptResponse);
  _reported = false;
  _selected = 0;
  ShowStars();
  gameObject().SetActive(true);
}

void StarRateDialog::SelectStars(int stars) {
  if (stars < 0 || stars > StarCount) return;
  _selected = stars;
  ShowStars();
}

void StarRateDialog::ShowStars() {
  for (int i = 0; i < StarCount; ++i) {
    if (starGraphics[i])
      starGraphics[i]->color = i < _selected ? selectedStarColor : plainStarColor;
  }
  if (sendButton) sendButton->SetInteractable(_selected > 0);
}

void StarRateDialog::Send() {
  if (_selected <= 0) return;
  Report(_selected == 5   ? Response::OK
         : _selected == 4 ? Response::Later
                          : Response::NoMorePrompts);
}

void StarRateDialog::Close() {
  Report(Response::Later);
}

void StarRateDialog::Report(Response response) {
  if (_reported) return;
  _reported = true;
  gameObject().SetActive(false);
  // The handler is moved out before it runs, so it may call Show again and the handler stored by
  // that call isn't cleared afterwards.
  auto handler = std::move(_handler);
  _handler = nullptr;
  if (handler) handler(response);
}

}  // namespace Tamsel::Utils
