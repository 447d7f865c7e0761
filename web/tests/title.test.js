// The title screen with its own glyphs, then the main screen, compared
// whole with the same core on the headless host.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  use_browser, open_site, wait_for_screen, screen_of, headless, row, site,
} from './support.js';

const session = use_browser();

const glyph_rows = bytes => bytes.map(b => [...Array(8)].map((_, x) => (b & (0x80 >> x) ? '#' : '.')).join(''));

test('the title screen shows the logo and the picture in the program\'s own glyphs, then the font again', async () => {
  const { context, page, errors } = await open_site(session.browser, session.server);
  const title = await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  assert.equal(await page.textContent('#status'), '', 'a message beside the screen');
  const expected = headless('screen');
  assert.deepEqual(title.rows, expected.rows);
  assert.deepEqual(title.attrs, expected.attrs);

  // Every cell of the logo (rows 4-6) and the picture (rows 3-8, columns
  // 70-73) that holds a title glyph is drawn with the program's shape,
  // and those shapes differ from the font's.
  const shapes = headless('glyphs');
  const codes = await page.evaluate(() => window.zirpo_test.codes());
  let checked = 0;
  let differing = 0;
  for (let r = 3; r <= 8; r++) {
    for (let c = 1; c <= 80; c++) {
      const code = codes[(r - 1) * 80 + c - 1];
      if (code < 0xa0 || code > 0xc8) continue;
      const drawn = await page.evaluate(([c, r]) => window.zirpo_test.cell_pixels(c, r), [c, r]);
      assert.deepEqual(drawn, glyph_rows(shapes[code - 0xa0]), `cell ${c},${r} (code ${code.toString(16)})`);
      const font = glyph_rows(await page.evaluate(b => window.zirpo_test.font_glyph(b), code));
      if (font.join() !== drawn.join()) differing++;
      checked++;
    }
  }
  assert.ok(checked >= 24 + 10, `only ${checked} title glyph cells found`);
  assert.ok(differing >= checked - 2, 'the cells show the font\'s glyphs, not the program\'s');

  // A key: the main screen, as the headless host shows it after the same key.
  await page.keyboard.press('Space');
  const main = await wait_for_screen(page, s => row(s, 1).includes('HOVEDMENU'), 'the main screen');
  const golden = headless('screen', 'k:32');
  assert.equal(golden.rows[0].includes('HOVEDMENU'), true);
  assert.deepEqual(main.rows, golden.rows);
  assert.deepEqual(main.attrs, golden.attrs);
  assert.deepEqual(main.cursor, golden.cursor);

  // The character set is back: the memory panel's │ (code 0xB3, a tile of
  // the picture while the title was up) is the font's glyph again.
  const column = main.rows[5].indexOf('│') + 1;
  assert.ok(column > 0);
  assert.deepEqual(await page.evaluate(([c, r]) => window.zirpo_test.cell_pixels(c, r), [column, 6]),
    glyph_rows(await page.evaluate(() => window.zirpo_test.font_glyph(0xb3))));
  // So is every other title code on the main screen (the frames' ┐ └ ─ among them).
  const main_codes = await page.evaluate(() => window.zirpo_test.codes());
  const redefined = new Set();
  for (let i = 0; i < main_codes.length; i++) {
    const code = main_codes[i];
    if (code < 0xa0 || code > 0xc8) continue;
    const [c, r] = [i % 80 + 1, Math.floor(i / 80) + 1];
    const drawn = await page.evaluate(([c, r]) => window.zirpo_test.cell_pixels(c, r), [c, r]);
    assert.deepEqual(drawn, glyph_rows(await page.evaluate(b => window.zirpo_test.font_glyph(b), code)), `cell ${c},${r}`);
    redefined.add(code);
  }
  assert.ok(redefined.size >= 3, `only the codes ${[...redefined]} checked`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('an extended key on the title screen leaves nothing for the first menu', async () => {
  const { context, page } = await open_site(session.browser, session.server);
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  await page.keyboard.press('ArrowRight');
  const main = await wait_for_screen(page, s => row(s, 1).includes('HOVEDMENU'), 'the main screen');
  assert.deepEqual(main.rows, headless('screen', 'x:77').rows);
  assert.deepEqual(main.attrs, headless('screen', 'k:32').attrs);  // Edit still highlighted
  await context.close();
});

test('opened as a file from the disk, the page says where to open it from', async () => {
  const context = await session.browser.newContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(path.join(site, 'index.html')).href);
  assert.match(await page.textContent('#status'), /ZIRPO kan ikke åbnes som en fil fra disken: .*webserver/);
  await context.close();
});
