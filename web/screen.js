// The 80 x 25 text screen on a canvas: cells of 8 x 16 pixels drawn from
// the host's own glyph table (a code page 865 PSF font that the program may
// redefine), the 16 PC colours, a blinking block cursor and the blink
// attribute. Only cells that changed since the last picture are drawn.

export const COLUMNS = 80;
export const ROWS = 25;
export const CELL_WIDTH = 8;
export const CELL_HEIGHT = 16;
export const WIDTH = COLUMNS * CELL_WIDTH;
export const HEIGHT = ROWS * CELL_HEIGHT;

// The PC's 16 text colours.
const PALETTE = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

// A VGA text screen blinks the cursor every 8 and blinking text every 16
// frames at 70 Hz.
const CURSOR_BLINK_MS = 114;

// The glyphs of a PSF (version 1) font: 256 glyphs of 16 rows, one byte a
// row, bit 7 the leftmost pixel.
export function parse_psf(buffer) {
  const bytes = new Uint8Array(buffer);
  if (bytes.length < 4 || bytes[0] !== 0x36 || bytes[1] !== 0x04) throw new Error('not a PSF1 font');
  const height = bytes[3];
  if (height !== CELL_HEIGHT) throw new Error(`the font has ${height}-pixel rows, ${CELL_HEIGHT} needed`);
  if (bytes.length < 4 + 256 * height) throw new Error('the font is cut short');
  return bytes.slice(4, 4 + 256 * height);
}

export class TextScreen {
  constructor(canvas, font_glyphs) {
    this.canvas = canvas;
    canvas.width = WIDTH;
    canvas.height = HEIGHT;
    this.context = canvas.getContext('2d', { alpha: false });
    this.image = this.context.createImageData(WIDTH, HEIGHT);
    this.pixels = new Uint32Array(this.image.data.buffer);
    this.colours = new Uint32Array(PALETTE.map(rgb =>
      (0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff)) >>> 0));
    this.font = font_glyphs;
    this.glyphs = new Uint8Array(font_glyphs);
    this.cells = null;                    // the program's screen model, 2 bytes a cell
    this.drawn = new Int32Array(COLUMNS * ROWS).fill(-1);  // what each cell shows now
    this.changed_codes = new Set();       // codes whose glyph changed since the last picture
    this.cursor = { column: 1, row: 1, visible: false };
    this.drawn_cursor = null;             // the cell the cursor is drawn in, if any
    this.cursor_phase = true;
    this.blink_phase = true;
    this.blinking_cells = 0;
    this.dirty = null;                    // the rectangle to hand to the canvas
    this.cells_drawn = 0;
    this.timer = setInterval(() => this.tick(), CURSOR_BLINK_MS);
  }

  // The screen model lives in the program's memory: `heap` from `offset`.
  attach(heap, offset) {
    this.heap = heap;
    this.offset = offset;
    this.drawn.fill(-1);
  }

  // Puts back the font's own glyphs (a restarted program starts from them).
  reset_glyphs() {
    this.glyphs.set(this.font);
    for (let code = 0; code < 256; code++) this.changed_codes.add(code);
  }

  // A glyph as 16 words, bit 15 the leftmost pixel; the bits right of the
  // cell are set, as the program's own shapes have them.
  read_glyph(code, rows16) {
    for (let y = 0; y < CELL_HEIGHT; y++) rows16[y] = (this.glyphs[code * CELL_HEIGHT + y] << 8) | 0xff;
  }

  // The codes whose glyph the program has made a picture of: the font's
  // letter is not what the cell shows.
  redefined_codes() {
    const codes = new Set();
    for (let code = 0; code < 256; code++) {
      for (let y = 0; y < CELL_HEIGHT; y++) {
        if (this.glyphs[code * CELL_HEIGHT + y] !== this.font[code * CELL_HEIGHT + y]) {
          codes.add(code);
          break;
        }
      }
    }
    return codes;
  }

  define_glyph(code, rows16) {
    for (let y = 0; y < CELL_HEIGHT; y++) this.glyphs[code * CELL_HEIGHT + y] = rows16[y] >> 8;
    this.changed_codes.add(code);  // every cell showing it is drawn again at the next picture
  }

  // Draws what changed in the screen model, and the cursor.
  present(column, row, visible) {
    if (!this.heap) return;
    const heap = this.heap;
    const codes = this.changed_codes;
    for (let i = 0; i < COLUMNS * ROWS; i++) {
      const ch = heap[this.offset + 2 * i];
      const attr = heap[this.offset + 2 * i + 1];
      const value = ch | (attr << 8);
      if (value !== this.drawn[i] || (codes.size !== 0 && codes.has(ch))) this.draw_cell(i, ch, attr);
    }
    codes.clear();
    const moved = column !== this.cursor.column || row !== this.cursor.row || !!visible !== this.cursor.visible;
    this.cursor = { column, row, visible: !!visible };
    if (moved) {
      this.cursor_phase = true;  // a cursor that moves shows at once
      this.redraw_cursor_cells();
    } else if (this.drawn_cursor === null && this.cursor_should_show()) {
      this.redraw_cursor_cells();
    }
    this.flush();
  }

  cursor_cell() {
    const { column, row } = this.cursor;
    if (column < 1 || column > COLUMNS || row < 1 || row > ROWS) return null;
    return (row - 1) * COLUMNS + column - 1;
  }

  cursor_should_show() {
    return this.cursor.visible && this.cursor_phase && this.cursor_cell() !== null;
  }

  redraw_cursor_cells() {
    const old = this.drawn_cursor;
    this.drawn_cursor = null;
    if (old !== null) this.redraw(old);
    const now = this.cursor_cell();
    if (now !== null && now !== old) this.redraw(now);
  }

  redraw(i) {
    this.draw_cell(i, this.heap[this.offset + 2 * i], this.heap[this.offset + 2 * i + 1]);
  }

  draw_cell(i, ch, attr) {
    const previous = this.drawn[i];
    if (previous >= 0 && (previous >> 8) & 0x80) this.blinking_cells--;
    if (attr & 0x80) this.blinking_cells++;
    this.drawn[i] = ch | (attr << 8);
    this.cells_drawn++;

    const fg = this.colours[attr & 0x0f];
    const bg = this.colours[(attr >> 4) & 0x07];
    const hide_ink = (attr & 0x80) !== 0 && !this.blink_phase;
    const with_cursor = this.cursor_should_show() && i === this.cursor_cell();
    if (with_cursor) this.drawn_cursor = i;
    const x0 = (i % COLUMNS) * CELL_WIDTH;
    const y0 = Math.floor(i / COLUMNS) * CELL_HEIGHT;
    const pixels = this.pixels;
    for (let y = 0; y < CELL_HEIGHT; y++) {
      const bits = hide_ink ? 0 : this.glyphs[ch * CELL_HEIGHT + y];
      let p = (y0 + y) * WIDTH + x0;
      if (with_cursor) {
        for (let x = 0; x < CELL_WIDTH; x++) pixels[p++] = fg;  // the block cursor: every scan line
      } else {
        for (let x = 0; x < CELL_WIDTH; x++) pixels[p++] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
    this.add_dirty(x0, y0);
  }

  add_dirty(x, y) {
    const d = this.dirty;
    if (d === null) {
      this.dirty = { x0: x, y0: y, x1: x + CELL_WIDTH, y1: y + CELL_HEIGHT };
      return;
    }
    d.x0 = Math.min(d.x0, x);
    d.y0 = Math.min(d.y0, y);
    d.x1 = Math.max(d.x1, x + CELL_WIDTH);
    d.y1 = Math.max(d.y1, y + CELL_HEIGHT);
  }

  flush() {
    const d = this.dirty;
    if (d === null) return;
    this.dirty = null;
    this.context.putImageData(this.image, 0, 0, d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
  }

  tick() {
    if (!this.heap) return;
    this.cursor_phase = !this.cursor_phase;
    if (this.cursor_phase) this.blink_phase = !this.blink_phase;
    if (this.cursor.visible) this.redraw_cursor_cells();
    if (this.blinking_cells > 0 && this.cursor_phase) {
      for (let i = 0; i < COLUMNS * ROWS; i++) if ((this.drawn[i] >> 8) & 0x80) this.redraw(i);
    }
    this.flush();
  }

  // The pixels of one cell as drawn, one string of '#' and '.' per row,
  // for the page's test hook.
  cell_pixels(column, row) {
    const x0 = (column - 1) * CELL_WIDTH;
    const y0 = (row - 1) * CELL_HEIGHT;
    const data = this.context.getImageData(x0, y0, CELL_WIDTH, CELL_HEIGHT).data;
    const attr = this.drawn[(row - 1) * COLUMNS + column - 1] >> 8;
    const fg = this.colours[attr & 0x0f];
    const rows = [];
    for (let y = 0; y < CELL_HEIGHT; y++) {
      let line = '';
      for (let x = 0; x < CELL_WIDTH; x++) {
        const k = (y * CELL_WIDTH + x) * 4;
        const value = (0xff000000 | (data[k + 2] << 16) | (data[k + 1] << 8) | data[k]) >>> 0;
        line += value === fg ? '#' : '.';
      }
      rows.push(line);
    }
    return rows;
  }
}

// The largest whole multiple of the screen's pixels that fits the space in
// device pixels; below one, the screen shrinks to fit (never cut off).
export function screen_scale(available_width, available_height, device_pixel_ratio) {
  const fit = Math.min(available_width * device_pixel_ratio / WIDTH, available_height * device_pixel_ratio / HEIGHT);
  if (fit >= 1) return { factor: Math.floor(fit) / device_pixel_ratio, sharp: true };
  return { factor: Math.max(fit, 0.05) / device_pixel_ratio, sharp: false };
}
