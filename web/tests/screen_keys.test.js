// The screen and its keys in the browser: the on-screen key buttons (mouse
// and touch), the keyboard's keys, paste, Esc during Run, the window's
// size, Afslut with the restart button, and Ctrl-C on the title screen.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  use_browser, at_main_menu, open_site, wait_for_screen, row, contains, Keys, same_as_headless, headless,
} from './support.js';

const session = use_browser();

const BUTTON_STEPS = {
  f1: 'x:59', ins: 'x:82', esc: 'k:27', 'ctrl-n': 'k:14', 'ctrl-y': 'k:25', 'ctrl-k': 'k:11',
  'ctrl-pgup': 'x:132', 'ctrl-pgdn': 'x:118',
};

async function to_main_menu(page) {
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  const keys = new Keys(page);
  await keys.press('Space');
  await same_as_headless(keys, at_main_menu, 'the main menu');
  return keys;
}

test('the on-screen keys, by mouse and by touch, keep the keyboard on the screen', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1000, height: 760 }, hasTouch: true });
  const { page } = await open_site(session.browser, session.server, { context });
  const keys = await to_main_menu(page);
  const click = async (name, how = 'click') => {
    const button = page.locator(`[data-key="${name}"]`);
    if (how === 'tap') await button.tap();
    else await button.click();
    keys.also(BUTTON_STEPS[name]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', `focus after ${name}`);
  };

  await click('ctrl-pgdn');
  const last = await same_as_headless(keys, s => row(s, 6).includes('68:'), 'the memory panel at its last cells');
  await click('ctrl-pgup', 'tap');
  await same_as_headless(keys, s => row(s, 6).includes(' 0:'), 'the memory panel at its first cells');
  assert.ok(row(last.state, 21).includes('99:'));
  await click('f1');
  await same_as_headless(keys, () => true, 'the instruction help');
  await click('f1', 'tap');
  await same_as_headless(keys, at_main_menu, 'the help hidden');

  // The editor's keys.
  await keys.text('e');
  await keys.text('ABC');
  await keys.press('Enter');
  await keys.text('DEF');
  await keys.press('Home');
  await click('ins');
  await same_as_headless(keys, s => contains(s, 'Erstat'), 'overwrite mode');
  await keys.text('X');
  await click('ins', 'tap');
  await click('ctrl-n');
  await same_as_headless(keys, s => row(s, 7, 1, 1) === 'X', 'the line split, the cursor kept');
  await click('ctrl-y');
  await same_as_headless(keys, () => true, 'a line deleted');
  await click('ctrl-k');
  await keys.text('y');
  await same_as_headless(keys, s => contains(s, '(j/n)'), 'the question before the whole text goes');
  await keys.text('j');
  await same_as_headless(keys, s => row(s, 6, 1, 28).trim() === '', 'the text deleted');
  await click('f1');
  await same_as_headless(keys, () => true, 'the editor help');
  await click('esc', 'tap');
  await same_as_headless(keys, at_main_menu, 'out of the editor');
  await click('esc');
  await same_as_headless(keys, s => contains(s, 'ZIRPO? (j/n)'), 'Esc in the main menu: Afslut');
  await context.close();
});

test('the keyboard\'s keys: arrows, Home, End, pages, Ins, Del, Backspace, Tab, Ctrl combinations, paste', async () => {
  const { context, page } = await open_site(session.browser, session.server);
  const keys = await to_main_menu(page);
  await keys.press('Tab');
  await same_as_headless(keys, () => true, 'Tab: the instruction view');
  await keys.press('Tab', 'PageDown', 'ArrowDown', 'ArrowDown', 'PageUp', 'ArrowUp', 'Control+End');
  await same_as_headless(keys, s => row(s, 21).includes('99:'), 'Ctrl-End: the last cells');
  await keys.press('Control+Home', 'Control+PageDown', 'Control+PageUp', 'ArrowRight', 'ArrowRight', 'ArrowLeft');
  await same_as_headless(keys, at_main_menu, 'the menu moved by the arrows');

  await keys.press('ArrowLeft', 'Enter');  // Edit
  await keys.text('VAR ÆØÅ;æøå');
  await keys.press('Enter');
  await keys.text('ZYX');
  await keys.press('ArrowUp', 'End', 'Backspace', 'Home', 'Delete', 'ArrowDown', 'ArrowRight', 'Insert');
  await keys.text('Q');
  await keys.press('Insert', 'Tab', 'Control+n', 'Control+y', 'PageDown', 'PageUp', 'Control+PageDown');
  await same_as_headless(keys, () => true, 'the edited text');
  // After the title screen Ctrl-C is a key like the others: code 3.
  await page.keyboard.press('Control+c');
  keys.also('k:3');
  const edited = await same_as_headless(keys, () => true, 'Ctrl-C typed');
  assert.equal(row(edited.state, 6, 1, 12), 'AR ÆØÅ;æø'.padEnd(12));

  // Pasted text is typed, line ends as Enter.
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', 'BEGIN\r\nEND. PA\u030A\n€');  // Å as macOS may write it: A and a combining ring
    window.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  });
  keys.also('t:BEGIN', 'k:13', 't:END. PÅ', 'k:13');
  await same_as_headless(keys, s => contains(s, 'END. PÅ'), 'the pasted text');
  // Ctrl-V is the browser's paste, not a key of the program.
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(session.server.url).origin });
  await page.evaluate(() => navigator.clipboard.writeText('WRITE(ÆØÅ)'));
  await page.keyboard.press('Control+v');
  keys.also('t:WRITE(ÆØÅ)');
  await same_as_headless(keys, s => contains(s, 'WRITE(ÆØÅ)'), 'the text pasted with Ctrl-V');
  await context.close();
});

test('the block cursor blinks where the program shows it, and is not drawn where it hides it', async () => {
  const { context, page } = await open_site(session.browser, session.server);
  const keys = await to_main_menu(page);
  const cursor_cell = () => page.evaluate(() => {
    const { column, row } = window.zirpo_test.screen().cursor;
    return window.zirpo_test.cell_pixels(column, row).join('');
  });
  const block = '#'.repeat(8 * 16);
  const menu = await screen_of_cursor(page);
  assert.equal(menu.visible, false);
  for (let i = 0; i < 20; i++) {
    assert.notEqual(await cursor_cell(), block, 'a hidden cursor is drawn');
    await new Promise(r => setTimeout(r, 15));
  }
  await keys.text('eA');
  await same_as_headless(keys, s => s.cursor.visible && row(s, 6, 1, 1) === 'A', 'the editor with its cursor');
  const seen = new Set();
  const start = Date.now();
  while (seen.size < 2 && Date.now() - start < 15000) {  // a guard: the blink is a few times a second
    seen.add(await cursor_cell() === block ? 'block' : 'cell');
    await new Promise(r => setTimeout(r, 10));
  }
  assert.deepEqual([...seen].sort(), ['block', 'cell'], 'the cursor does not blink');
  await context.close();
});

async function screen_of_cursor(page) {
  return page.evaluate(() => window.zirpo_test.screen().cursor);
}

test('Esc stops a Run that never ends, and the screen changes while it runs', async () => {
  const { context, page } = await open_site(session.browser, session.server);
  const keys = await to_main_menu(page);
  await keys.text('e');
  for (const line of ['VAR X : INTEGER;', 'BEGIN', 'X := 0;', 'WHILE X < 1 DO', 'X := X * 1', 'END.']) {
    await keys.text(line);
    await keys.press('Enter');
  }
  await keys.press('Escape');
  await keys.text('zo');
  await same_as_headless(keys, s => contains(s, 'Oversættelse afsluttet uden fejl'), 'translated');
  await keys.text('x');
  await keys.text('r');
  // Running: the program does not wait, instructions go by, P changes on the screen.
  await page.waitForFunction(() => !window.zirpo_test.waiting && window.zirpo_test.polls > 200000);
  const p_shown = () => window.zirpo_test.screen().rows[9].slice(30, 40);
  const first_p = await page.evaluate(p_shown);
  await page.waitForFunction(`(${p_shown})() !== ${JSON.stringify(first_p)}`, null, { timeout: 15000 })
    .catch(() => assert.fail('the register P does not change on the screen during Run'));
  // Still running just before Esc: instructions go by after this count.
  const before = await page.evaluate(() => window.zirpo_test.polls);
  await page.waitForFunction(b => window.zirpo_test.polls > b, before, { timeout: 15000 });
  await page.keyboard.press('Escape');
  const stopped = await wait_for_screen(page, s => row(s, 3).includes('Maskinkodeprogram afbrudt'), 'Run stopped');
  assert.ok(row(stopped, 3).includes('Tryk på en tast'));
  const after_stop = await page.evaluate(() => window.zirpo_test.polls);
  assert.ok(after_stop > before);
  await new Promise(r => setTimeout(r, 50));
  assert.equal(await page.evaluate(() => window.zirpo_test.polls), after_stop, 'still running after Esc');
  await context.close();
});

test('the screen fits the window as it changes, and the program goes on', async () => {
  const { context, page } = await open_site(session.browser, session.server, { viewport: { width: 1500, height: 1100 } });
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  const box = () => page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    const controls = document.getElementById('controls').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, smooth: document.getElementById('screen').classList.contains('smooth'),
      controls_bottom: controls.bottom };
  });
  for (const [width, height] of [[1500, 1100], [800, 600], [500, 340], [320, 240], [1500, 1100]]) {
    await page.setViewportSize({ width, height });
    await page.waitForFunction(w => innerWidth === w, width);
    await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
    const b = await box();
    const where = `${width}x${height}: ${JSON.stringify(b)}`;
    assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.width <= width && b.y + b.height <= height, where);
    if (width >= 800) assert.ok(b.controls_bottom <= height, `the controls in the window, ${where}`);
    assert.ok(Math.abs(b.width / b.height - 1.6) < 0.01, `the screen keeps its shape, ${where}`);
    // In a small window the buttons take rows of their own.
    if (width >= 800) assert.ok(b.width >= 0.9 * width || b.height >= 0.75 * height, `the screen fills the window, ${where}`);
    assert.equal(b.smooth, b.width < 640, where);
  }
  // Nothing of the program's state went: the title screen is still up and answers.
  await page.keyboard.press('Space');
  await wait_for_screen(page, at_main_menu, 'the main menu after the resizes');
  await context.close();
});

test('Afslut: "ZIRPO afsluttet", and the button starts the program again', async () => {
  const { context, page } = await open_site(session.browser, session.server);
  const keys = await to_main_menu(page);
  await keys.text('eNOGET');
  const bells = await page.evaluate(() => window.zirpo_test.bells);
  await keys.press('Escape', 'Escape');
  await same_as_headless(keys, s => contains(s, 'ZIRPO? (j/n)'), 'the question');
  // The question's box beeps, through Web Audio woken by the first key.
  assert.equal(await page.evaluate(() => window.zirpo_test.bells), bells + 1);
  await page.waitForFunction(() => window.zirpo_test.audio_state === 'running', null, { timeout: 15000 });
  await keys.text('j');
  await page.waitForFunction(() => window.zirpo_test.exit_code === 0);
  const golden = keys.headless();
  assert.equal(golden.ended, true);
  const ended = await page.evaluate(() => window.zirpo_test.screen());
  assert.deepEqual(ended.rows, golden.rows);
  assert.equal(row(ended, 1, 1, 15), 'ZIRPO afsluttet');
  assert.equal(await page.isVisible('#ended'), true);
  assert.equal(await page.textContent('#ended span'), 'ZIRPO afsluttet');
  // Keys now go nowhere; the button starts a fresh program with its title screen.
  await page.keyboard.press('x');
  await page.click('#restart');
  const title = await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen again');
  assert.deepEqual(title.rows, headless('screen').rows);
  assert.equal(await page.isVisible('#ended'), false);
  const again = new Keys(page);
  await again.press('Space');
  const fresh = await same_as_headless(again, at_main_menu, 'a fresh main screen');
  assert.equal(row(fresh.state, 6, 1, 28).trim(), '');
  // Nothing to lose: leaving asks nothing.
  let asked = false;
  page.on('dialog', d => { asked = true; d.dismiss(); });
  await page.close({ runBeforeUnload: true });
  await page.waitForEvent('close');
  assert.equal(asked, false);
  await context.close();
});

test('in a small window the restart row after Afslut fits too, the screen shrinking for it', async () => {
  const { context, page } = await open_site(session.browser, session.server, { viewport: { width: 500, height: 400 } });
  const keys = await to_main_menu(page);
  const fits = () => document.documentElement.scrollHeight <= innerHeight &&
    document.getElementById('notice').getBoundingClientRect().bottom <= innerHeight;
  assert.equal(await page.evaluate(fits), true, 'the page fits before Afslut');
  const before = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().height);
  await keys.press('Escape');
  await same_as_headless(keys, s => contains(s, 'ZIRPO? (j/n)'), 'the question');
  await keys.text('j');
  await page.waitForFunction(() => window.zirpo_test.exit_code === 0);
  await page.waitForFunction(fits);
  assert.ok(await page.isVisible('#restart'));
  const after_end = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().height);
  assert.ok(after_end < before, `the screen kept its height ${before}`);
  await context.close();
});

test('Ctrl-C on the title screen ends the program with "^C", as the break key', async () => {
  const { context, page } = await open_site(session.browser, session.server);
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  await page.keyboard.press('Control+c');
  await page.waitForFunction(() => window.zirpo_test.exit_code === 255);
  const golden = headless('screen', 'k:0');
  assert.equal(golden.ended, true);
  assert.deepEqual((await page.evaluate(() => window.zirpo_test.screen())).rows, golden.rows);
  assert.ok(golden.rows.some(r => r.includes('^C')));
  await page.click('#restart');
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen again');
  await context.close();
});
