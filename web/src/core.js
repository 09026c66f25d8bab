// The puzzle core (lettergrove.wasm) for the page and for Node: loads the module with the four
// system calls it imports, hands bytes in and reads puzzles back.

const textEncoder = new TextEncoder();
const textDecoder = new TextDecoder();

// Statuses of the C boundary.
export const Status = Object.freeze({ Ok: 0, BadArgument: 1, NoLexicon: 2, Failed: 3 });

export class CoreError extends Error {
  constructor(status, message) {
    super(message);
    this.name = 'CoreError';
    this.status = status;
  }
}

// The system calls the module imports: a clock, and writes to standard error for diagnostics.
function systemImports(getMemory, log) {
  const ENOSYS = 52;
  const EBADF = 8;
  return {
    clock_time_get(_id, _precision, out) {
      const view = new DataView(getMemory().buffer);
      const nanoseconds = BigInt(Math.round(Date.now() * 1e6));
      view.setBigUint64(out, nanoseconds, true);
      return 0;
    },
    fd_close() {
      return EBADF;
    },
    fd_seek() {
      return ENOSYS;
    },
    fd_write(fd, iovs, count, written) {
      const memory = getMemory();
      const view = new DataView(memory.buffer);
      let total = 0;
      let text = '';
      for (let i = 0; i < count; ++i) {
        const base = view.getUint32(iovs + i * 8, true);
        const length = view.getUint32(iovs + i * 8 + 4, true);
        text += textDecoder.decode(new Uint8Array(memory.buffer, base, length));
        total += length;
      }
      view.setUint32(written, total, true);
      if (fd === 1 || fd === 2) log(text);
      return fd === 1 || fd === 2 ? 0 : EBADF;
    },
  };
}

export class PuzzleCore {
  // `wasm`: the module's bytes (ArrayBuffer or typed array) or a Response for it.
  static async load(wasm, { log = (text) => console.warn(text) } = {}) {
    let memory = null;
    const imports = { wasi_snapshot_preview1: systemImports(() => memory, log) };
    let instance;
    if (typeof Response !== 'undefined' && wasm instanceof Response) {
      if (!wasm.ok) throw new CoreError(Status.Failed, `the puzzle core did not load (${wasm.status})`);
      const bytes = await wasm.arrayBuffer();
      ({ instance } = await WebAssembly.instantiate(bytes, imports));
    } else {
      ({ instance } = await WebAssembly.instantiate(wasm, imports));
    }
    memory = instance.exports.memory;
    instance.exports._initialize();
    return new PuzzleCore(instance.exports);
  }

  constructor(exports) {
    this._x = exports;
  }

  // Copies `bytes` into the module for the length of `body(pointer, length)`.
  _withBytes(bytes, body) {
    const pointer = this._x.lg_alloc(bytes.length);
    new Uint8Array(this._x.memory.buffer, pointer, bytes.length).set(bytes);
    try {
      return body(pointer, bytes.length);
    } finally {
      this._x.lg_free(pointer);
    }
  }

  _withText(text, body) {
    return this._withBytes(textEncoder.encode(text), body);
  }

  _string(pointer) {
    const bytes = new Uint8Array(this._x.memory.buffer);
    let end = pointer;
    while (bytes[end] !== 0) ++end;
    return textDecoder.decode(bytes.subarray(pointer, end));
  }

  _check(status) {
    if (status !== Status.Ok) throw new CoreError(status, this._string(this._x.lg_error()));
  }

  _puzzle() {
    return JSON.parse(this._string(this._x.lg_puzzle_json()));
  }

  loadLexicon(language, bytes) {
    this._withText(language, (l, ln) =>
      this._withBytes(bytes, (b, bn) => this._check(this._x.lg_load_lexicon(l, ln, b, bn))));
  }

  loadLetters(language, text) {
    this._withText(language, (l, ln) =>
      this._withText(text, (t, tn) => this._check(this._x.lg_load_letters(l, ln, t, tn))));
  }

  // Each build returns the puzzle ({language, width, height, seed, code, letters, raw, words}) or
  // throws a CoreError; a failed build leaves the core's previous puzzle.
  build(language, width, height, seed) {
    this._withText(language, (l, ln) => this._check(this._x.lg_build(l, ln, width, height, seed)));
    return this._puzzle();
  }

  buildCode(code) {
    this._withText(code, (c, cn) => this._check(this._x.lg_build_code(c, cn)));
    return this._puzzle();
  }

  // The daily puzzle of a UTC date (month 1-12).
  buildDaily(year, month, day, language) {
    this._withText(language, (l, ln) =>
      this._check(this._x.lg_build_daily(year, month, day, l, ln)));
    return this._puzzle();
  }

  buildWithLexiconSeed(language, width, height, lexiconSeed, seed) {
    this._withText(language, (l, ln) =>
      this._check(this._x.lg_build_with_lexicon_seed(l, ln, width, height, lexiconSeed, seed)));
    return this._puzzle();
  }

  nextSample() {
    return this._x.lg_next_sample();
  }

  // The key ({language, width, height, seed}) a code names, or a CoreError with the reason.
  decodeCode(code) {
    const json = this._withText(code, (c, cn) => this._string(this._x.lg_decode_code(c, cn)));
    if (!json) throw new CoreError(Status.BadArgument, this._string(this._x.lg_error()));
    return JSON.parse(json);
  }

  encodeCode(language, width, height, seed) {
    const code = this._withText(language, (l, ln) =>
      this._string(this._x.lg_encode_code(l, ln, width, height, seed)));
    if (!code) throw new CoreError(Status.BadArgument, this._string(this._x.lg_error()));
    return code;
  }
}
