// The teaching controls beside the screen: Run's speed, Steprun's step
// back ("Tilbage") and the stops at memory cells, marked by an outline over
// the screen and kept per program while the page is open. None of it draws
// into the 80 x 25 cells; the program learns of it through its exports.

import { extended } from './keyboard.js';

const STEP_BACK = extended(0xF0);  // no key of the keyboard: the program's step back
const SPEEDS = [[0, 'fuld fart'], [100, '100 ordrer/s'], [20, '20 ordrer/s'], [5, '5 ordrer/s'],
  [2, '2 ordrer/s'], [1, '1 ordre/s']];

// The memory panel on the screen: rows 6-21, a left and a right column of
// 16 cells each, from the address label to the field's right bar.
const PANEL_FIRST_ROW = 6;
const PANEL_ROWS = 16;
const PANEL_COLUMNS = [[50, 63], [66, 79]];
const CELLS = 100;

// The address a screen cell (column, row from 1) belongs to in the memory
// panel that starts at `start`, or -1 outside it.
export function address_at(column, row, start) {
  if (row < PANEL_FIRST_ROW || row >= PANEL_FIRST_ROW + PANEL_ROWS) return -1;
  const side = PANEL_COLUMNS.findIndex(([first, last]) => column >= first && column <= last);
  if (side < 0) return -1;
  const address = start + side * PANEL_ROWS + row - PANEL_FIRST_ROW;
  return address < CELLS ? address : -1;
}

// The screen rectangle (columns and row, from 1) of an address's panel row,
// or null when the panel does not show it.
export function cell_box(address, start) {
  const slot = address - start;
  if (slot < 0 || slot >= 2 * PANEL_ROWS) return null;
  const [first, last] = PANEL_COLUMNS[slot < PANEL_ROWS ? 0 : 1];
  return { first, last, row: PANEL_FIRST_ROW + (slot % PANEL_ROWS) };
}

function element(tag, attributes = {}, text = '') {
  const e = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, value);
  if (text) e.textContent = text;
  return e;
}

export class RunControls {
  // `place`: the element the controls go into; `canvas`: the screen;
  // `push_key`: types a key; `end_paced_wait`: ends Run's wait for its pace;
  // `program`: the module once it runs, or null.
  constructor({ place, canvas, push_key, end_paced_wait, program, columns, rows }) {
    this.canvas = canvas;
    this.push_key = push_key;
    this.end_paced_wait = end_paced_wait;
    this.program = program;
    this.columns = columns;
    this.rows = rows;
    this.speed = 0;
    this.stops_by_program = new Map();  // the current file's path ('' before any) -> Set of addresses
    this.program_key = '';
    this.synced = false;     // the program has the speed and the stops shown here
    this.paced_times = [];   // when the last paced waits began, for the tests
    this.shown = { back: null, reached: null, start: null, stops: '' };
    this.build(place);
    canvas.addEventListener('click', e => this.clicked(e));
    window.addEventListener('resize', () => this.draw_outlines());
  }

  get stops() {
    if (!this.stops_by_program.has(this.program_key)) this.stops_by_program.set(this.program_key, new Set());
    return this.stops_by_program.get(this.program_key);
  }

  build(place) {
    const speed_label = element('label', {}, 'Fart ');
    this.speed_choice = element('select', { id: 'speed', title: 'Hvor mange ordrer Run udfører i sekundet' });
    for (const [value, text] of SPEEDS) this.speed_choice.append(element('option', { value: String(value) }, text));
    speed_label.append(this.speed_choice);
    this.speed_choice.addEventListener('change', () => {
      this.set_speed(Number(this.speed_choice.value));
      this.canvas.focus({ preventScroll: true });
    });

    this.back_button = element('button', { type: 'button', id: 'step-back', title: 'Steprun: tag den sidste ordre tilbage' },
      'Tilbage');
    this.back_button.disabled = true;
    this.back_button.addEventListener('click', () => this.step_back());

    const stop_label = element('label', {}, 'Stop ved celle ');
    this.stop_field = element('input', { type: 'number', id: 'stop-address', min: '0', max: '99', size: '3',
      title: 'Adressen på en celle: Run holder pause, når P når den' });
    stop_label.append(this.stop_field);
    this.stop_button = element('button', { type: 'button', id: 'stop-toggle' }, 'Sæt/fjern');
    this.stop_button.addEventListener('click', () => this.toggle_typed_stop());
    this.stop_field.addEventListener('keydown', e => {
      if (e.key === 'Enter') this.toggle_typed_stop();
    });
    this.clear_button = element('button', { type: 'button', id: 'stops-clear' }, 'Fjern alle stop');
    this.clear_button.addEventListener('click', () => this.clear_stops());
    this.stop_list = element('span', { id: 'stops' });
    this.reached = element('span', { id: 'stop-reached', role: 'status', 'aria-live': 'polite' });

    for (const b of [this.back_button, this.stop_button, this.clear_button])
      b.addEventListener('pointerdown', e => e.preventDefault());  // the focus stays on the screen
    place.append(speed_label, this.back_button, stop_label, this.stop_button, this.clear_button, this.stop_list,
      this.reached);

    // The outlines of the stops, over the screen and letting clicks through.
    this.overlay = element('div', { id: 'stop-outlines', 'aria-hidden': 'true' });
    const holder = this.canvas.parentElement;
    if (getComputedStyle(holder).position === 'static') holder.style.position = 'relative';
    holder.append(this.overlay);
  }

  set_speed(speed) {
    this.speed = speed;
    this.speed_choice.value = String(speed);
    const m = this.program();
    if (!m) return;
    m._zirpo_web_set_speed(speed);
    this.end_paced_wait();  // the new speed from the next instruction, not after the old pause
  }

  step_back() {
    const m = this.program();
    if (m && m._zirpo_web_back_possible()) this.push_key(STEP_BACK);
    this.canvas.focus({ preventScroll: true });
  }

  toggle_stop(address) {
    if (!(address >= 0 && address < CELLS)) return;
    const stops = this.stops;
    if (stops.has(address)) stops.delete(address);
    else stops.add(address);
    const m = this.program();
    if (m) m._zirpo_web_set_stop(address, stops.has(address) ? 1 : 0);
    this.show_stops();
  }

  toggle_typed_stop() {
    const text = this.stop_field.value.trim();
    const address = /^\d{1,2}$/.test(text) ? Number(text) : -1;
    if (address < 0) {
      this.reached.textContent = 'Skriv en adresse fra 0 til 99';
      return;
    }
    this.toggle_stop(address);
    this.canvas.focus({ preventScroll: true });
  }

  clear_stops() {
    for (const address of [...this.stops]) this.toggle_stop(address);
    this.canvas.focus({ preventScroll: true });
  }

  // A click on a memory cell of the screen sets or removes its stop.
  clicked(e) {
    const m = this.program();
    if (!m) return;
    const rect = this.canvas.getBoundingClientRect();
    const column = Math.floor((e.clientX - rect.left) / (rect.width / this.columns)) + 1;
    const row = Math.floor((e.clientY - rect.top) / (rect.height / this.rows)) + 1;
    this.toggle_stop(address_at(column, row, m._zirpo_web_panel_start()));
  }

  // A fresh program (after Afslut and the restart) knows no speed and no stops.
  restarted() { this.synced = false; }

  // The program gives the page its picture: the controls follow its state.
  presented() {
    const m = this.program();
    if (!m) return;
    const key = m.UTF8ToString(m._zirpo_web_current_file_path());
    if (key !== this.program_key) {
      this.program_key = key;  // another program: its own stops
      this.synced = false;
    }
    if (!this.synced) {
      m._zirpo_web_set_speed(this.speed);
      for (let a = 0; a < CELLS; a++) m._zirpo_web_set_stop(a, this.stops.has(a) ? 1 : 0);
      this.synced = true;
      this.show_stops();
    }
    const back = m._zirpo_web_back_possible() === 1;
    if (back !== this.shown.back) this.back_button.disabled = !(this.shown.back = back);
    const reached = m._zirpo_web_stop_reached();
    if (reached !== this.shown.reached) {
      this.shown.reached = reached;
      this.reached.textContent = reached >= 0 ? `Run holder pause ved stop i celle ${reached}` : '';
    }
    const start = m._zirpo_web_panel_start();
    if (start !== this.shown.start) {
      this.shown.start = start;
      this.draw_outlines();
    }
  }

  show_stops() {
    const list = [...this.stops].sort((a, b) => a - b);
    this.stop_list.textContent = list.length ? `Stop: ${list.join(', ')}` : '';
    this.clear_button.hidden = list.length === 0;
    this.draw_outlines();
  }

  // One outline per stop the memory panel shows, over the screen's cells.
  draw_outlines() {
    const start = this.shown.start ?? 0;
    const width = this.canvas.offsetWidth / this.columns;
    const height = this.canvas.offsetHeight / this.rows;
    this.overlay.replaceChildren();
    Object.assign(this.overlay.style, {
      position: 'absolute', pointerEvents: 'none',
      left: `${this.canvas.offsetLeft}px`, top: `${this.canvas.offsetTop}px`,
      width: `${this.canvas.offsetWidth}px`, height: `${this.canvas.offsetHeight}px`,
    });
    for (const address of this.stops) {
      const box = cell_box(address, start);
      if (!box) continue;
      const outline = element('div', { class: 'stop-outline', 'data-address': String(address) });
      Object.assign(outline.style, {
        position: 'absolute', boxSizing: 'border-box',
        left: `${(box.first - 1) * width}px`, top: `${(box.row - 1) * height}px`,
        width: `${(box.last - box.first + 1) * width}px`, height: `${height}px`,
      });
      this.overlay.append(outline);
    }
  }

  // Run below full speed waits: the tests time the instructions by these.
  paced() {
    this.paced_times.push(performance.now());
    if (this.paced_times.length > 2000) this.paced_times.splice(0, 1000);
  }

  test_view() {
    return {
      speed: this.speed,
      paced_times: [...this.paced_times],
      stops: [...this.stops].sort((a, b) => a - b),
      outlines: [...this.overlay.children].map(o => Number(o.dataset.address)),
      back_enabled: !this.back_button.disabled,
      reached_text: this.reached.textContent,
    };
  }
}
