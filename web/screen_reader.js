// The screen for screen readers: the 25 rows mirrored as text (a list
// that is read row by row), and a live region that announces what a
// sighted pupil notices: the place in the status line, the menu bar (or
// Run's message there) and its highlighted item, the message line, a
// message box or the title of an input or list box, and new lines of the
// output screen. Nothing of it is visible.

const ROWS = 25;
const MENU_ROW = 3;
const MESSAGE_ROW = 4;

// The output screen "Skærm:": six lines of 14 columns from column 33, row
// 15, inside a frame whose top is row 14 from column 32.
const OUTPUT = { label_row: 13, frame_top: 14, frame_left: 32, first_column: 33, first_row: 15, rows: 6, width: 14 };
// The message box's double frame: columns 7-38, rows 9-12.
const MESSAGE_BOX = { left: 7, right: 38, top: 9, bottom: 12 };
// The single frames of the input box (row 5 from column 4) and the list box
// (row 7 from column 2); the title sits on the top border.
const TITLED_BOXES = [{ row: 5, left: 4, width: 38 }, { row: 7, left: 2, width: 42 }];

// Frame, block and rule characters say nothing when read aloud.
const FRAMES = /[\u2500-\u259f]+/g;

export function spoken(text) { return text.replace(FRAMES, ' ').replace(/\s+/g, ' ').trim(); }

const at = (rows, column, row) => rows[row - 1][column - 1];
const slice = (rows, row, first, width) => rows[row - 1].slice(first - 1, first - 1 + width);

// Where the pupil is: the middle of the status line (HOVEDMENU, EDIT, RUN ...).
export function status_place(rows) { return spoken(slice(rows, 1, 21, 40)); }

export function message_line(rows) { return spoken(rows[MESSAGE_ROW - 1]); }

export function menu_bar(rows) { return spoken(rows[MENU_ROW - 1]); }

// The menu bar's highlighted item: the cells whose colours differ from the
// row's most common ones. `attrs`: the rows' attribute bytes, two hex
// digits a cell.
export function highlighted_item(rows, attrs) {
  if (!attrs) return '';
  const line = attrs[MENU_ROW - 1];
  const cells = [];
  for (let c = 0; c < line.length / 2; c++) cells.push(line.substr(2 * c, 2));
  const counts = new Map();
  for (const a of cells) counts.set(a, (counts.get(a) || 0) + 1);
  const usual = [...counts].sort((a, b) => b[1] - a[1])[0][0];
  const first = cells.findIndex(a => a !== usual);
  if (first < 0) return '';
  let last = first;
  while (last + 1 < cells.length && cells[last + 1] === cells[first]) last++;
  return spoken(rows[MENU_ROW - 1].slice(first, last + 1));
}

// The message box's lines as one text, or null when no box is up.
export function message_box(rows) {
  const b = MESSAGE_BOX;
  if (at(rows, b.left, b.top) !== '╔' || at(rows, b.left, b.bottom) !== '╚') return null;
  const lines = [];
  for (let r = b.top; r <= b.bottom; r++) {
    const line = spoken(slice(rows, r, b.left, b.right - b.left + 1));
    if (line) lines.push(line);
  }
  return lines.join(' ');
}

// The title of an input box or a list box that is up, or null.
export function box_title(rows) {
  for (const b of TITLED_BOXES) {
    if (at(rows, b.left, b.row) === '┌') return spoken(slice(rows, b.row, b.left, b.width)) || null;
  }
  return null;
}

// The output screen's six lines, or null when something covers it.
export function output_lines(rows) {
  const o = OUTPUT;
  if (!rows[o.label_row - 1].includes('Skærm:') || at(rows, o.frame_left, o.frame_top) !== '▀'
      || at(rows, o.frame_left, o.first_row) !== '█') return null;
  const lines = [];
  for (let r = 0; r < o.rows; r++) lines.push(slice(rows, o.first_row + r, o.first_column, o.width).trimEnd());
  return lines;
}

// The lines of `now` that are new since `before`: the output screen may
// have scrolled up by some lines, so `now` is laid over `before` at the
// shift that matches the most written lines, and the lines that differ
// there are new.
export function new_output_lines(before, now) {
  let best = 0;
  let best_matches = -1;
  for (let shift = 0; shift < now.length; shift++) {
    let matches = 0;
    for (let i = 0; i + shift < before.length; i++) if (now[i] !== '' && now[i] === before[i + shift]) matches++;
    if (matches > best_matches) {
      best = shift;
      best_matches = matches;
    }
  }
  return now.filter((line, i) => line.trim() !== '' && line !== before[i + best]);
}

// What to announce when the screen went from `before` to `now`, with the
// output screen last seen as `output_before` (it may have been covered).
export function screen_news(before, now, output_before, attrs_before = null, attrs = null) {
  const news = [];
  const place = status_place(now);
  if (place && place !== status_place(before)) news.push(place);
  const menu = menu_bar(now);
  const menu_changed = menu !== menu_bar(before);
  if (menu && menu_changed) news.push(menu);
  const item = highlighted_item(now, attrs);
  if (item && (menu_changed || item !== highlighted_item(before, attrs_before))) news.push(item);
  const message = message_line(now);
  if (message && message !== message_line(before)) news.push(message);
  const box = message_box(now);
  if (box && box !== message_box(before)) news.push(box);
  const title = box_title(now);
  if (title && title !== box_title(before)) news.push(title);
  const output = output_lines(now);
  if (output && output_before) news.push(...new_output_lines(output_before, output));
  return news;
}

const LOG_LENGTH = 20;  // announcements kept in the live region

// Keeps the mirror and the live region up to date with the program's
// screen: `read_rows` gives the 25 rows as text, `read_attrs` their
// attributes, `cursor_row` the cursor's row (0 when hidden). Changes are gathered for a moment, so that Run's
// many pictures become a few announcements.
export class ScreenReaderMirror {
  constructor(list, log, read_rows, read_attrs, cursor_row) {
    this.list = list;
    this.log = log;
    this.read_rows = read_rows;
    this.read_attrs = read_attrs;
    this.attrs = null;
    this.cursor_row = cursor_row;
    this.rows = Array(ROWS).fill('');
    this.output = null;
    this.timer = null;
    this.items = [];
    for (let r = 0; r < ROWS; r++) {
      const item = document.createElement('li');
      list.appendChild(item);
      this.items.push(item);
    }
  }

  // The screen changed; the mirror follows within `delay` ms.
  changed(delay = 150) {
    if (this.timer !== null) return;
    this.timer = setTimeout(() => {
      this.timer = null;
      this.update();
    }, delay);
  }

  update() {
    const now = this.read_rows();
    const attrs = this.read_attrs();
    const news = screen_news(this.rows, now, this.output, this.attrs, attrs);
    this.attrs = attrs;
    const output = output_lines(now);
    if (output) this.output = output;
    const cursor = this.cursor_row();
    for (let r = 0; r < ROWS; r++) {
      const text = spoken(now[r]);
      if (this.items[r].textContent !== text) this.items[r].textContent = text;
      if (r + 1 === cursor) this.items[r].setAttribute('aria-current', 'true');
      else this.items[r].removeAttribute('aria-current');
    }
    this.rows = now;
    for (const text of news) this.announce(text);
  }

  announce(text) {
    const line = document.createElement('p');
    line.textContent = text;
    this.log.appendChild(line);
    while (this.log.childElementCount > LOG_LENGTH) this.log.firstElementChild.remove();
  }
}
