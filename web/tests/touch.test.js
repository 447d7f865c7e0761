// A tablet: a tap on the screen brings up the on-screen keyboard (the
// hidden text field takes the focus), and what that keyboard types, single
// letters, Danish ones, composed words, Backspace and Enter, reaches the
// program as keys; the extra key buttons give what such keyboards lack.
// Chromium's touch emulation stands in for the tablet.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { use_browser, open_site, wait_for_screen, row, at_main_menu, Keys, same_as_headless } from './support.js';

const session = use_browser();

async function tablet() {
  const context = await session.browser.newContext({
    viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  const { page, errors } = await open_site(session.browser, session.server, { context });
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  return { context, page, errors, cdp: await context.newCDPSession(page) };
}

const focused = page => page.evaluate(() => document.activeElement.id);
const field_value = page => page.evaluate(() => document.getElementById('touch-field').value);

test('a tap brings the text field the focus; typed letters, Danish ones, words, Backspace and Enter reach the editor', async () => {
  const { context, page, errors, cdp } = await tablet();
  assert.equal(await page.evaluate(() => document.body.classList.contains('touch')), true);
  assert.equal(await page.isVisible('#touch-keys'), true);
  await page.tap('#screen');
  assert.equal(await focused(page), 'touch-field');

  const keys = new Keys(page);
  // An on-screen keyboard's letters come as text put into the field.
  const insert = async text => {
    await cdp.send('Input.insertText', { text });
    keys.also(`t:${text}`);
  };
  await insert(' ');  // past the title screen
  await same_as_headless(keys, at_main_menu, 'the main menu');
  await insert('e');
  await insert('VAR ');
  await insert('æøåÆØÅ');
  await same_as_headless(keys, s => row(s, 6, 1, 10) === 'VAR æøåÆØÅ', 'Danish letters in the editor');

  // A word the keyboard composed arrives once, when it is committed.
  await cdp.send('Input.imeSetComposition', { text: 'HE', selectionStart: 2, selectionEnd: 2 });
  await cdp.send('Input.imeSetComposition', { text: 'HEJ', selectionStart: 3, selectionEnd: 3 });
  await cdp.send('Input.insertText', { text: 'HEJ' });
  keys.also('t:HEJ');
  await same_as_headless(keys, s => row(s, 6, 1, 13) === 'VAR æøåÆØÅHEJ', 'the composed word');

  // Backspace as an on-screen keyboard sends it: a deletion in the field.
  for (let i = 0; i < 2; i++) {
    await page.evaluate(() => document.execCommand('delete'));
    keys.also('k:8');
  }
  await same_as_headless(keys, s => row(s, 6, 1, 12) === 'VAR æøåÆØÅH ', 'two characters deleted');
  // Enter in the field is a line break.
  await cdp.send('Input.insertText', { text: '\n' });
  keys.also('k:13');
  await insert('END.');
  await same_as_headless(keys, s => row(s, 7, 1, 4) === 'END.', 'Enter split the line');
  assert.equal(await field_value(page), ' ', 'the field is emptied back to its placeholder');
  assert.equal(await focused(page), 'touch-field');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the extra key buttons on a tablet: arrows, Home, End, Del, Tab, pages, Enter, with the keyboard kept up', async () => {
  const { context, page, cdp } = await tablet();
  await page.tap('#screen');
  const keys = new Keys(page);
  await cdp.send('Input.insertText', { text: ' ' });
  keys.also('t: ');
  await same_as_headless(keys, at_main_menu, 'the main menu');
  const tap = async (name, step) => {
    await page.tap(`[data-key="${name}"]`);
    keys.also(step);
    assert.equal(await focused(page), 'touch-field', `the field keeps the focus after ${name}`);
  };
  await tap('tab', 'k:9');
  await same_as_headless(keys, () => true, 'Tab: the memory panel shows instructions');
  await tap('tab', 'k:9');
  await tap('pgdn', 'x:81');
  await same_as_headless(keys, s => row(s, 6).includes('16:'), 'PgDn: the memory panel 16 cells on');
  await tap('pgup', 'x:73');
  await tap('down', 'x:80');
  await same_as_headless(keys, s => row(s, 6).includes(' 1:'), 'Down: one cell on');
  await tap('up', 'x:72');
  await cdp.send('Input.insertText', { text: 'eABCD' });
  keys.also('t:eABCD');
  for (const [name, step] of [['left', 'x:75'], ['left', 'x:75'], ['del', 'x:83'], ['home', 'x:71'], ['right', 'x:77'],
    ['enter', 'k:13'], ['end', 'x:79']]) await tap(name, step);
  await same_as_headless(keys, s => row(s, 6, 1, 1) === 'A' && row(s, 7, 1, 2) === 'BD', 'the editor after the key buttons');
  // A keyboard joined to the tablet types into the field as on the screen, each key once.
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.type('X');
  keys.also('x:75', 't:X');
  await same_as_headless(keys, s => row(s, 7, 1, 3) === 'BXD', 'a joined keyboard\'s keys');
  await context.close();
});

test('on a desktop the extra key buttons stay hidden and a click leaves the focus on the screen', async () => {
  const { context, page } = await open_site(session.browser, session.server);
  assert.equal(await page.isVisible('#touch-keys'), false);
  await page.click('#screen');
  assert.equal(await focused(page), 'screen');
  await context.close();
});
