// FirstPuzzleHint: its texts per interface language, when it shows, and its fitted width.
#include "game/screen/FirstPuzzleHint.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"
#include "game/grid/WordGrid.h"
#include "game/screen/SettingsLabels.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"

// Shows a single line of help over the first puzzle and retires it for good once a word has been
// found. Awake picks the text for the current language and hides the pill; Update then decides
// every frame whether it should be visible, switches it only on a change, and calls Fit while it
// shows. Done caches the stored answer, so the preferences are consulted once per component.
const std::string& FirstPuzzleHint::TextFor(const Loc& loc) {
  static const std::array<std::pair<SystemLanguage, std::string>, 8> texts{{
      {SystemLanguage::English, "Drag across the letters to find a word"},
      {SystemLanguage::French, "Glissez sur les lettres pour trouver un mot"},
      {SystemLanguage::German, "Über die Buchstaben ziehen, um Wörter zu finden"},
      {SystemLanguage::Spanish, "Deslice sobre las letras para hallar una palabra"},
      {SystemLanguage::Italian, "Trascinate sulle lettere per trovare una parola"},
      {SystemLanguage::Dutch, "Sleep over de letters om een woord te vinden"},
      {SystemLanguage::Polish, "Przeciągnij po literach, aby znaleźć słowo"},
      {SystemLanguage::Portuguese, "Arraste pelas letras para encontrar uma palavra"},
  }};
  for (const auto& [language, text] : texts) {
    if (&Loc::GetLocalization(SystemLanguages::Number(language)) == &loc) return text;
  }
  return texts[0].second;
}

// The copy's own state starts from the member initialisers, so it reads the store and fits its
// width for itself.
FirstPuzzleHint::FirstPuzzleHint(const FirstPuzzleHint& other)
    : Engine::Component(other), FirstPuzzleHintSettings(other) {}

void FirstPuzzleHint::Awake() {
  if (label) {
    label->text = TextFor(Loc::current());
    // Kept before Fit can shrink the label, as the size to start from at each new fit.
    _baseFontSize = label->fontSize;
  }
  if (pill) pill->SetActive(false);
}

bool FirstPuzzleHint::Done() {
  if (!_doneRead) {
    // Set before the lookup, so without a data holder the answer stays false and is not asked for
    // again.
    _doneRead = true;
    if (DataManager* data = DataManager::Instance()) {
      _done = data->Prefs().Get<bool>(KeyDone, false) || data->totalGridsSolved().Value() > 0;
    }
  }
  return _done;
}

void FirstPuzzleHint::Update() {
  bool show = false;
  // The store is read when the first puzzle shows, long after the data holder woke.
  if (wordGrid && wordGrid->gameObject().activeInHierarchy() && wordGrid->puzzle() && !Done()) {
    const auto& words = wordGrid->puzzle()->Words();
    const bool anyFound =
        std::any_of(words.begin(), words.end(), [](const auto& w) { return w && w->Found(); });
    if (anyFound) {
      // The cached answer changes too, so from the next frame Done() ends the check before the
      // words are searched.
      _done = true;
      if (DataManager* data = DataManager::Instance()) data->Prefs().Set<bool>(KeyDone, true);
    } else {
      show = true;
    }
  }
  // `show` starts false each frame, so hiding the grid or losing its puzzle also hides the pill.
  if (show != _shown) {
    _shown = show;
    if (pill) pill->SetActive(show);
  }
  if (_shown) Fit();
}

void FirstPuzzleHint::Fit() {
  if (!pill || !label) return;
  auto* rect = pill->GetComponent<Engine::RectTransform>();
  auto* parent = pill->transform().parent();
  auto* parentRect = parent ? parent->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
  if (!rect || !parentRect) return;
  const float room = parentRect->rect().width - 2 * screenMargin;
  // Fit runs every frame while the hint shows; text layout is repeated only when the parent's
  // width changed. The initial -1 lets the first fit through.
  if (room == _fittedWidth) return;
  _fittedWidth = room;
  // Back to the full size first, or text shrunk for a narrow window would stay small in a wider
  // one.
  label->fontSize = _baseFontSize;
  const std::string text = label->text;
  FitLabelText(*label, text, room - 2 * padding, minFontSize);
  Engine::TextLayoutOptions options;
  options.font = label->font;
  options.pixelSize = label->fontSize;
  const float textWidth = Engine::LayoutText(label->Runs(), options).size.x;
  // With padding 12 and room 300, text 200 wide gives a pill of 224; text 290 wide would need 314
  // and is held at 300.
  rect->sizeDelta.edit()->x = std::min(room, textWidth + 2 * padding);
}
