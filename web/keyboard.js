// Keys as the PC keyboard service delivers them: a character byte and a
// scan byte, packed as ch | scan << 8. Extended keys have ch 0 and their
// scan code; the break combination (Ctrl-C) is 0 and 0.

export const BREAK = 0;

export function extended(scan) { return scan << 8; }

const EXTENDED = {
  F1: 59, Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77,
  End: 79, ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
};

// Ctrl-PgUp and Ctrl-PgDn; a browser tab keeps them for itself, so
// Ctrl-Home and Ctrl-End stand for them too, as in the terminal.
const CTRL_EXTENDED = { PageUp: 132, PageDown: 118, Home: 132, End: 118 };

const CONTROL = { Backspace: 8, Tab: 9, Enter: 13, Escape: 27 };

// The key code for a KeyboardEvent, or null when the program has no use
// for the key (it is then left to the browser). `to_cp865` maps a Unicode
// code point to its code page 865 byte, or -1.
export function key_for_event(e, to_cp865) {
  if (e.metaKey) return null;  // the system's and the browser's own shortcuts
  const ctrl = e.ctrlKey && !e.altKey;  // Ctrl+Alt is AltGr on many keyboards
  if (ctrl && e.key in CTRL_EXTENDED) return extended(CTRL_EXTENDED[e.key]);
  if (e.key in EXTENDED) return extended(EXTENDED[e.key]);
  if (e.key in CONTROL) return CONTROL[e.key];
  if (ctrl) {
    const letter = control_letter(e);
    if (letter === null || letter === 'v') return null;  // Ctrl-V: the browser pastes, and the paste is typed
    return letter === 'c' ? BREAK : letter.charCodeAt(0) - 96;  // Ctrl-A is 1 ... Ctrl-Z is 26
  }
  const chars = [...e.key];
  if (chars.length !== 1) return null;  // Shift, Dead, F5 ...
  const code = to_cp865(chars[0].codePointAt(0));
  return code > 0 ? code : null;
}

// The letter of a Ctrl combination, from the key's character or, where
// the layout gives something else, from its position.
function control_letter(e) {
  const key = e.key.length === 1 ? e.key.toLowerCase() : '';
  if (key >= 'a' && key <= 'z') return key;
  const m = /^Key([A-Z])$/.exec(e.code || '');
  return m ? m[1].toLowerCase() : null;
}

// The keys typed, waiting for the program, and the program waiting for one.
export class KeyQueue {
  constructor() {
    this.keys = [];
    this.waiter = null;
    this.watcher = null;
  }

  push(key) {
    if (this.waiter) {
      const resolve = this.waiter;
      this.waiter = null;
      resolve(key);
    } else {
      this.keys.push(key);
      if (this.watcher) this.watcher();
    }
  }

  // The number of keys waiting, once one is there or the milliseconds
  // have passed (or end_timed_wait is called); the keys stay in the queue.
  wait_for(ms) {
    if (this.keys.length) return Promise.resolve(this.keys.length);
    return new Promise(resolve => {
      const done = () => {
        clearTimeout(timer);
        this.watcher = null;
        resolve(this.keys.length);
      };
      const timer = setTimeout(done, Math.max(0, ms));
      this.watcher = done;
    });
  }

  // Ends a wait_for at once, as if its time had passed.
  end_timed_wait() {
    if (this.watcher) this.watcher();
  }

  // The next key, or -1 when none is waiting.
  take() { return this.keys.length ? this.keys.shift() : -1; }

  next() {
    if (this.keys.length) return Promise.resolve(this.keys.shift());
    return new Promise(resolve => { this.waiter = resolve; });
  }

  get waiting() { return this.waiter !== null; }

  clear() { this.keys.length = 0; }
}
