// The page's texts in the game's eight interface languages. The end-of-puzzle texts are the
// game's own; the rest belong to the web edition.

const game = {
  en: { congrats: 'Congratulations!', solvedIn: 'You solved the puzzle in {0} seconds.', bestTimes: 'Best Times', seconds: '{0} seconds', newGame: 'New Game' },
  fr: { congrats: 'Félicitations !', solvedIn: 'Puzzle résolu en {0} secondes.', bestTimes: 'Meilleurs Temps', seconds: '{0} secondes', newGame: 'Nouvelle Partie' },
  de: { congrats: 'Gelöst!', solvedIn: 'Sie haben dieses Gitter in {0} Sekunden abgeschlossen.', bestTimes: 'Bestzeiten', seconds: '{0} Sekunden', newGame: 'Neues Spiel' },
  es: { congrats: '¡Bien hecho!', solvedIn: 'Ha completado esta partida en {0} segundos.', bestTimes: 'Mejores resultados', seconds: '{0} segundos', newGame: 'Nueva partida' },
  it: { congrats: 'Ben fatto!', solvedIn: 'Avete completato questa griglia in {0} secondi.', bestTimes: 'Migliori tempi', seconds: '{0} secondi', newGame: 'Nuova partita' },
  nl: { congrats: 'Goed gedaan!', solvedIn: 'Je hebt dit spel in {0} seconden opgelost.', bestTimes: 'Beste tijden', seconds: '{0} seconden', newGame: 'Nieuw spel' },
  pl: { congrats: 'Gratulacje!', solvedIn: 'Łamigłówka została ukończona w {0} sekund.', bestTimes: 'Najlepsze wyniki', seconds: '{0} sekund', newGame: 'Nowa gra' },
  pt: { congrats: 'Parabéns!', solvedIn: 'Você completou o jogo em {0} segundos.', bestTimes: 'Melhores tempos', seconds: '{0} segundos', newGame: 'Novo jogo' },
};

const web = {
  en: {
    language: 'Puzzle language', daily: 'Daily puzzle', share: 'Share', open: 'Open', code: 'Puzzle code',
    words: 'Words', grid: 'Puzzle letters', found: '{0} / {1}', loading: 'Loading…',
    copied: 'Link copied: {0}', copyThis: 'Copy this link:', dailyOf: 'Daily puzzle of {0}',
    badCode: 'The puzzle code “{0}” opens no puzzle: {1}.', failed: 'The puzzle could not be built: {0}.',
    restored: 'Your game in progress is back.', noBest: 'No times yet', help: 'Drag across a word, or click its first and last letters. Keyboard: arrows, Enter or Space, Escape.',
  },
  fr: {
    language: 'Langue du puzzle', daily: 'Puzzle du jour', share: 'Partager', open: 'Ouvrir', code: 'Code du puzzle',
    words: 'Mots', grid: 'Lettres du puzzle', found: '{0} / {1}', loading: 'Chargement…',
    copied: 'Lien copié : {0}', copyThis: 'Copiez ce lien :', dailyOf: 'Puzzle du {0}',
    badCode: 'Le code « {0} » n’ouvre aucun puzzle : {1}.', failed: 'Le puzzle n’a pas pu être construit : {0}.',
    restored: 'Votre partie en cours est de retour.', noBest: 'Aucun temps', help: 'Glissez sur un mot, ou cliquez sa première et sa dernière lettre. Clavier : flèches, Entrée ou Espace, Échap.',
  },
  de: {
    language: 'Rätselsprache', daily: 'Tagesrätsel', share: 'Teilen', open: 'Öffnen', code: 'Rätselcode',
    words: 'Wörter', grid: 'Buchstaben des Rätsels', found: '{0} / {1}', loading: 'Wird geladen…',
    copied: 'Link kopiert: {0}', copyThis: 'Diesen Link kopieren:', dailyOf: 'Tagesrätsel vom {0}',
    badCode: 'Der Code „{0}“ öffnet kein Rätsel: {1}.', failed: 'Das Rätsel ließ sich nicht erstellen: {0}.',
    restored: 'Ihr laufendes Spiel ist wieder da.', noBest: 'Noch keine Zeiten', help: 'Über ein Wort ziehen oder seinen ersten und letzten Buchstaben anklicken. Tastatur: Pfeile, Enter oder Leertaste, Esc.',
  },
  es: {
    language: 'Idioma del puzle', daily: 'Puzle del día', share: 'Compartir', open: 'Abrir', code: 'Código del puzle',
    words: 'Palabras', grid: 'Letras del puzle', found: '{0} / {1}', loading: 'Cargando…',
    copied: 'Enlace copiado: {0}', copyThis: 'Copie este enlace:', dailyOf: 'Puzle del {0}',
    badCode: 'El código «{0}» no abre ningún puzle: {1}.', failed: 'No se pudo crear el puzle: {0}.',
    restored: 'Su partida en curso ha vuelto.', noBest: 'Aún no hay tiempos', help: 'Arrastre sobre una palabra o pulse su primera y última letra. Teclado: flechas, Intro o Espacio, Esc.',
  },
  it: {
    language: 'Lingua del puzzle', daily: 'Puzzle del giorno', share: 'Condividi', open: 'Apri', code: 'Codice del puzzle',
    words: 'Parole', grid: 'Lettere del puzzle', found: '{0} / {1}', loading: 'Caricamento…',
    copied: 'Link copiato: {0}', copyThis: 'Copia questo link:', dailyOf: 'Puzzle del {0}',
    badCode: 'Il codice «{0}» non apre alcun puzzle: {1}.', failed: 'Impossibile creare il puzzle: {0}.',
    restored: 'La partita in corso è tornata.', noBest: 'Ancora nessun tempo', help: 'Trascina su una parola o fai clic sulla prima e sull’ultima lettera. Tastiera: frecce, Invio o Spazio, Esc.',
  },
  nl: {
    language: 'Puzzeltaal', daily: 'Dagpuzzel', share: 'Delen', open: 'Openen', code: 'Puzzelcode',
    words: 'Woorden', grid: 'Letters van de puzzel', found: '{0} / {1}', loading: 'Laden…',
    copied: 'Link gekopieerd: {0}', copyThis: 'Kopieer deze link:', dailyOf: 'Dagpuzzel van {0}',
    badCode: 'De code “{0}” opent geen puzzel: {1}.', failed: 'De puzzel kon niet worden gemaakt: {0}.',
    restored: 'Je lopende spel is terug.', noBest: 'Nog geen tijden', help: 'Sleep over een woord, of klik de eerste en laatste letter aan. Toetsenbord: pijlen, Enter of spatie, Esc.',
  },
  pl: {
    language: 'Język łamigłówki', daily: 'Łamigłówka dnia', share: 'Udostępnij', open: 'Otwórz', code: 'Kod łamigłówki',
    words: 'Słowa', grid: 'Litery łamigłówki', found: '{0} / {1}', loading: 'Ładowanie…',
    copied: 'Skopiowano link: {0}', copyThis: 'Skopiuj ten link:', dailyOf: 'Łamigłówka dnia {0}',
    badCode: 'Kod „{0}” nie otwiera żadnej łamigłówki: {1}.', failed: 'Nie udało się utworzyć łamigłówki: {0}.',
    restored: 'Wróciła rozpoczęta gra.', noBest: 'Brak wyników', help: 'Przeciągnij po słowie albo kliknij jego pierwszą i ostatnią literę. Klawiatura: strzałki, Enter lub spacja, Esc.',
  },
  pt: {
    language: 'Idioma do puzzle', daily: 'Puzzle do dia', share: 'Partilhar', open: 'Abrir', code: 'Código do puzzle',
    words: 'Palavras', grid: 'Letras do puzzle', found: '{0} / {1}', loading: 'A carregar…',
    copied: 'Ligação copiada: {0}', copyThis: 'Copie esta ligação:', dailyOf: 'Puzzle do dia {0}',
    badCode: 'O código «{0}» não abre nenhum puzzle: {1}.', failed: 'Não foi possível criar o puzzle: {0}.',
    restored: 'O seu jogo em curso voltou.', noBest: 'Ainda sem tempos', help: 'Arraste sobre uma palavra, ou clique na primeira e na última letra. Teclado: setas, Enter ou Espaço, Esc.',
  },
};

// Names of the puzzle languages in their own language.
export const LanguageNames = Object.freeze({
  en: 'English', fr: 'Français', de: 'Deutsch', es: 'Español',
  it: 'Italiano', pt: 'Português', nl: 'Nederlands', pl: 'Polski',
});

export const InterfaceLanguages = Object.freeze(Object.keys(web));

// The interface language for a list of the browser's preferences ("de-AT", "en"...).
export function interfaceLanguage(preferred) {
  for (const tag of preferred ?? []) {
    const code = String(tag).slice(0, 2).toLowerCase();
    if (code in web) return code;
  }
  return 'en';
}

// The texts of one language, with {0}, {1} ... filled by `format`.
export function textsFor(language) {
  const all = { ...web.en, ...game.en, ...(web[language] ?? {}), ...(game[language] ?? {}) };
  return {
    get: (key, ...args) => (all[key] ?? key).replace(/\{(\d)\}/g, (_, i) => String(args[+i] ?? '')),
  };
}
