// The page around the program: the screen, the keyboard, the on-screen
// keys, the bell, the files (the browser's storage, and drive C:'s
// controls in drive_page.js), printing, the end of the program, and a
// small hook for the tests.

import { TextScreen, parse_psf, COLUMNS, ROWS } from './screen.js';
import { KeyQueue, key_for_event, extended } from './keyboard.js';
import { keep_screen_fitted, install_full_screen } from './scaling.js';
import { install_touch_input, is_touch_device } from './touch_input.js';
import { ScreenReaderMirror } from './screen_reader.js';
import { page_file, inline_file } from './page_files.js';
import { keep_site_offline } from './offline.js';
import { DriveStore } from './storage.js';
import { drive_controls } from './drive_page.js';
import { can_print, listing_text, print_listing } from './printing.js';
import { RunControls } from './run_controls.js';

const font_request = page_file('cp865-8x16.psf');

const canvas = document.getElementById('screen');
const status_line = document.getElementById('status');
const ended_panel = document.getElementById('ended');
const queue = new KeyQueue();
const settings = new URLSearchParams(location.search);

let module_ = null;
let screen = null;
let mirror = { changed() {} };  // the screen reader's copy, once there is a screen
let drive = null;
let to_cp865 = () => -1;
let from_cp865 = new Uint32Array(256);
let restart = null;
let first_picture_at = null;
let bells = 0;
let exit_code = null;
let listings = [];
let print_dialogs = 0;

function say(text) { status_line.textContent = text; }

// ---- The bell: Web Audio, which a browser allows after a user's gesture.
let audio = null;
function wake_audio() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  if (!audio) audio = new Context();
  if (audio.state === 'suspended') audio.resume();
}
function beep() {
  bells++;
  if (!audio || audio.state !== 'running') return;
  const t = audio.currentTime;
  const tone = audio.createOscillator();
  const gain = audio.createGain();
  tone.type = 'square';
  tone.frequency.value = 880;
  gain.gain.setValueAtTime(0.06, t);
  gain.gain.setValueAtTime(0, t + 0.12);
  tone.connect(gain).connect(audio.destination);
  tone.start(t);
  tone.stop(t + 0.13);
}
window.addEventListener('pointerdown', wake_audio, { capture: true });
window.addEventListener('keydown', wake_audio, { capture: true });

// ---- Keys.
function typed(key) {
  if (exit_code !== null) return;  // nothing to type into after the end
  queue.push(key);
}

const touch = is_touch_device();
document.body.classList.toggle('touch', touch);
document.getElementById('touch-keys').hidden = !touch;
const touch_field = document.getElementById('touch-field');

// Where the keys go after a button: back to the screen, unless the text
// field that keeps a tablet's on-screen keyboard up has them.
function focus_screen() {
  if (document.activeElement !== touch_field) canvas.focus({ preventScroll: true });
}

const screen_text = document.getElementById('screen-text');

// Keys typed anywhere on the page go to the program, except on a control
// that has the focus (a button reached with Tab), and after the end.
// Shift+Tab leaves the screen for the buttons under it, so a keyboard
// alone reaches them; in the screen's text Esc goes back to the screen.
window.addEventListener('keydown', e => {
  if (e.target instanceof HTMLInputElement || e.target instanceof HTMLButtonElement || exit_code !== null) return;
  if (e.target === screen_text || screen_text.contains(e.target)) {
    if (e.key === 'Escape') {
      e.preventDefault();
      canvas.focus({ preventScroll: true });
    }
    return;
  }
  if (e.key === 'Tab' && e.shiftKey && !e.ctrlKey && !e.altKey) {
    e.preventDefault();
    document.querySelector('#controls button:not([hidden])').focus();
    return;
  }
  const key = key_for_event(e, to_cp865);
  if (key === null) return;
  e.preventDefault();
  typed(key);
});

// Pasted text is typed: line ends as Enter, letters with combining marks
// composed, characters the code page lacks left out.
window.addEventListener('paste', e => {
  if (e.target instanceof HTMLInputElement) return;
  const text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
  if (!text) return;
  e.preventDefault();
  for (const ch of text.replace(/\r\n?/g, '\n').normalize('NFC')) {
    if (ch === '\n') typed(13);
    else if (ch === '\t') typed(9);
    else {
      const code = to_cp865(ch.codePointAt(0));
      if (code >= 32) typed(code);
    }
  }
});

// A turn of the event loop without setTimeout's clamping: keys, pictures
// and timers get their chance, and the program goes on at once.
const turn = new MessageChannel();
let turn_done = null;
turn.port1.onmessage = () => {
  const resolve = turn_done;
  turn_done = null;
  resolve(queue.keys.length);
};

// The on-screen keys: for keys a browser tab keeps for itself or that a
// laptop lacks. They never take the focus from the screen.
// On touch devices the keys an on-screen keyboard lacks come too.
const BUTTON_KEYS = {
  f1: extended(59), ins: extended(82), esc: 27, 'ctrl-n': 14, 'ctrl-y': 25, 'ctrl-k': 11,
  'ctrl-pgup': extended(132), 'ctrl-pgdn': extended(118),
  left: extended(75), up: extended(72), down: extended(80), right: extended(77), enter: 13, tab: 9,
  del: extended(83), home: extended(71), end: extended(79), pgup: extended(73), pgdn: extended(81),
};
for (const button of document.querySelectorAll('button')) {
  button.addEventListener('pointerdown', e => e.preventDefault());  // the focus stays on the screen
}
for (const button of document.querySelectorAll('[data-key]')) {
  button.addEventListener('click', () => {
    typed(BUTTON_KEYS[button.dataset.key]);
    focus_screen();
  });
}
install_touch_input(touch_field, canvas, typed, c => to_cp865(c), e => key_for_event(e, to_cp865));

// ---- Speed, step back and stops beside the screen (run_controls.js).
const run_controls = new RunControls({
  place: document.getElementById('run-controls'), canvas, push_key: typed,
  end_paced_wait: () => queue.end_timed_wait(),
  program: () => (exit_code === null ? module_ : null), columns: COLUMNS, rows: ROWS,
});

// ---- Scaling, and full screen for the projector.
const fit_screen = keep_screen_fitted(canvas, document.getElementById('frame'), document.getElementById('controls'),
  () => run_controls.draw_outlines());  // the stops' outlines follow the screen
install_full_screen(document.getElementById('full-screen'), document.getElementById('frame'), () => {
  fit_screen();
  focus_screen();
});

// ---- Files: drive C:'s controls (web/drive_page.js).
const files = drive_controls({
  module: () => module_,
  drive: () => drive,
  to_cp865: code => to_cp865(code),
  get from_cp865() { return from_cp865; },
  say,
  focus_screen,
});

// Leaving with unsaved text: the browser's own question.
window.addEventListener('beforeunload', e => {
  if (module_ && exit_code === null && module_._zirpo_web_text_modified()) {
    e.preventDefault();
    e.returnValue = '';
  }
});

// ---- What the program asks of the page (src/host/web/page_imports.js).
const page = {
  attach(heap, offset) { screen.attach(heap, offset); },
  present(column, row, visible) {
    screen.present(column, row, visible);
    mirror.changed();
    run_controls.presented();
    if (first_picture_at === null) first_picture_at = performance.now();  // since the page was requested
  },
  bell: beep,
  display_kind() { return settings.has('mono') ? 1 : 0; },
  take_key() { return queue.take(); },
  wait_key() { return queue.next(); },
  wait_key_for(ms) {
    run_controls.paced();
    return queue.wait_for(ms);
  },
  yield_turn() {
    return new Promise(resolve => {
      turn_done = resolve;
      turn.port2.postMessage(0);
    });
  },
  read_glyph(code, rows) { screen.read_glyph(code, rows); },
  define_glyph(code, rows) { screen.define_glyph(code, rows); },

  async load_files(root) {
    module_ = module_object;
    const font = parse_psf(await font_request);
    to_cp865 = c => module_object._zirpo_web_unicode_to_cp865(c);
    for (let b = 0; b < 256; b++) from_cp865[b] = module_object._zirpo_web_cp865_to_unicode(b);
    screen = new TextScreen(canvas, font);
    mirror = new ScreenReaderMirror(document.getElementById('screen-rows'), document.getElementById('screen-news'),
      () => screen_text_rows(screen.redefined_codes()), () => screen_attr_rows(), () => (screen.cursor.visible ? screen.cursor.row : 0));
    drive = new DriveStore(module_object.FS, root);
    const stored = await drive.load();
    say(stored ? '' : 'Browseren kan ikke gemme filer her: Save vil ikke lykkes');
    await files.take_shared_program();
    return stored;
  },
  async store_files() {
    try {
      const stored = await drive.store();
      if (stored) files.lasting_storage();
      else if (drive.stored_elsewhere) say(`${drive.stored_elsewhere.replace(/\//g, '\\')} blev gemt i en anden fane imens: Save igen, så spørges der først`);
      return stored;
    } catch (e) {
      console.error('ZIRPO: storing the files failed:', e);
      return false;
    }
  },
  async sync_files() {
    try {
      await drive.sync();
    } catch (e) {
      console.error('ZIRPO: reading the stored files failed:', e);
    }
  },

  print_ready() { return can_print(window); },
  print(bytes) {
    if (!can_print(window)) return false;
    const text = listing_text(bytes, from_cp865);
    listings.push({ text, bytes: [...bytes].map(b => b.toString(16).padStart(2, '0')).join('') });
    print_listing(document, text, () => {
      print_dialogs++;
      focus_screen();  // the keys go to the program again, not to the frame
    });
    return true;
  },

  ended(code) {
    exit_code = code;
    queue.clear();
    ended_panel.hidden = false;
    document.getElementById('restart').focus();
  },
  wait_restart() {
    return new Promise(resolve => { restart = resolve; });
  },
};

document.getElementById('restart').addEventListener('click', () => {
  if (!restart) return;
  ended_panel.hidden = true;
  exit_code = null;
  screen.reset_glyphs();
  queue.clear();
  run_controls.restarted();
  const resolve = restart;
  restart = null;
  focus_screen();
  resolve();
});

// The screen model's rows as text; the codes in `pictures` read as blanks.
function screen_text_rows(pictures = null) {
  const rows = [];
  for (let r = 0; r < ROWS; r++) {
    let text = '';
    for (let c = 0; c < COLUMNS; c++) {
      const code = screen.heap[screen.offset + 2 * (r * COLUMNS + c)];
      text += pictures && pictures.has(code) ? ' ' : String.fromCodePoint(from_cp865[code]);
    }
    rows.push(text);
  }
  return rows;
}

// Their attributes, two hex digits a cell.
function screen_attr_rows() {
  const attrs = [];
  for (let r = 0; r < ROWS; r++) {
    let attr = '';
    for (let c = 0; c < COLUMNS; c++) attr += screen.heap[screen.offset + 2 * (r * COLUMNS + c) + 1].toString(16).padStart(2, '0');
    attrs.push(attr);
  }
  return attrs;
}

// ---- The tests' view of the page: the cells, the cursor, and whether the
// program waits for a key.
window.zirpo_test = {
  get ready() { return screen !== null && first_picture_at !== null; },
  get waiting() { return queue.waiting; },
  get first_picture_ms() { return first_picture_at; },
  get bells() { return bells; },
  get audio_state() { return audio ? audio.state : 'none'; },
  get exit_code() { return exit_code; },
  get listings() { return listings; },
  get print_dialogs() { return print_dialogs; },
  get text_modified() { return module_object._zirpo_web_text_modified() === 1; },
  get polls() { return module_object._zirpo_web_polls(); },
  get cells_drawn() { return screen.cells_drawn; },
  get FS() { return module_object.FS; },
  get run_controls() { return run_controls.test_view(); },
  host_entries(path) { return module_object.FS.readdir(path); },
  // The text as Save would write it, in hex.
  program_text() {
    const at = module_object._zirpo_web_program_text();
    const bytes = module_object.HEAPU8.subarray(at, at + module_object._zirpo_web_answer_length());
    return [...bytes].map(b => b.toString(16).padStart(2, '0')).join('');
  },
  screen() { return { rows: screen_text_rows(), attrs: screen_attr_rows(), cursor: { ...screen.cursor } }; },
  codes() { return [...Array(COLUMNS * ROWS)].map((_, i) => screen.heap[screen.offset + 2 * i]); },
  cell_pixels(column, row) { return screen.cell_pixels(column, row); },
  font_glyph(code) { return [...screen.font.subarray(code * 16, code * 16 + 16)]; },
};

// ---- For screen readers: the screen's text on demand.
document.getElementById('read-screen').addEventListener('click', () => {
  if (mirror.update) mirror.update();
  screen_text.focus();
});

const module_object = {
  page,
  print: text => console.log(text),
  printErr: text => console.warn(text),
};
const wasm = inline_file('zirpo.wasm');
if (wasm) module_object.wasmBinary = wasm;
canvas.focus({ preventScroll: true });
createZirpo(module_object).catch(e => say(`ZIRPO kunne ikke starte: ${e}`));
font_request.catch(e => say(`ZIRPO kunne ikke starte: ${e.message}`));
keep_site_offline(say);
