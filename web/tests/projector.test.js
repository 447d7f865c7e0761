// The screen on a projector: the sizes of school projectors and laptops,
// and full screen with the keyboard locked so that the keys a browser tab
// keeps reach the program.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { use_browser, open_site, wait_for_screen, row, at_main_menu, Keys, same_as_headless } from './support.js';

const session = use_browser();

const screen_box = page => page.evaluate(() => {
  const canvas = document.getElementById('screen');
  const r = canvas.getBoundingClientRect();
  const controls = document.getElementById('controls').getBoundingClientRect();
  return {
    x: r.x, y: r.y, width: r.width, height: r.height, smooth: canvas.classList.contains('smooth'),
    rendering: getComputedStyle(canvas).imageRendering, controls_bottom: controls.bottom,
  };
});

test('at 1024 x 768, 1280 x 800, 1366 x 768 and 1920 x 1080 the screen fills the window, sharp, with the controls in view', async () => {
  for (const [width, height] of [[1024, 768], [1280, 800], [1366, 768], [1920, 1080]]) {
    const { context, page, errors } = await open_site(session.browser, session.server, { viewport: { width, height } });
    await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
    const b = await screen_box(page);
    const where = `${width} x ${height}: ${JSON.stringify(b)}`;
    assert.ok(b.width >= 0.9 * width || b.height >= 0.9 * height, `the screen fills at least 90 %, ${where}`);
    assert.ok(b.x >= 0 && b.x + b.width <= width && b.y >= 0 && b.controls_bottom <= height, `all in the window, ${where}`);
    assert.ok(Math.abs(b.width / b.height - 1.6) < 0.01, `the screen keeps its shape, ${where}`);
    assert.equal(b.smooth, false, where);
    assert.ok(['pixelated', 'crisp-edges'].includes(b.rendering), `pixels as blocks, ${where}`);
    assert.equal(Number.isInteger(b.width) && Number.isInteger(b.height), true, `whole pixels, ${where}`);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('full screen locks the keyboard, so Ctrl-N reaches the editor; leaving it unlocks', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1366, height: 768 } });
  await context.addInitScript(() => {
    window.keyboard_locks = [];
    const keyboard = navigator.keyboard;
    if (!keyboard) return;
    const lock = keyboard.lock.bind(keyboard);
    const unlock = keyboard.unlock.bind(keyboard);
    keyboard.lock = async keys => {
      await lock(keys);
      window.keyboard_locks.push(keys === undefined ? 'all' : keys);
    };
    keyboard.unlock = () => {
      window.keyboard_locks.push('unlocked');
      unlock();
    };
  });
  const { page } = await open_site(session.browser, session.server, { context });
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  const keys = new Keys(page);
  await keys.press('Space');
  await same_as_headless(keys, at_main_menu, 'the main menu');

  const button = page.locator('#full-screen');
  assert.equal(await button.textContent(), 'Fuld skærm');
  await button.click();
  await page.waitForFunction(() => document.fullscreenElement !== null && window.keyboard_locks.length > 0);
  assert.equal(await page.evaluate(() => document.fullscreenElement.id), 'frame');
  assert.deepEqual(await page.evaluate(() => window.keyboard_locks), ['all'], 'every key locked, Esc too (held, it leaves)');
  assert.equal(await button.textContent(), 'Afslut fuld skærm');
  assert.equal(await button.getAttribute('aria-pressed'), 'true');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the keys go to the program');

  await keys.text('e');
  await keys.text('AB');
  await keys.press('ArrowLeft', 'Control+n');
  await same_as_headless(keys, s => row(s, 7, 1, 1) === 'B', 'Ctrl-N split the line in full screen');

  await button.click();
  await page.waitForFunction(() => document.fullscreenElement === null && window.keyboard_locks.includes('unlocked'));
  assert.equal(await button.textContent(), 'Fuld skærm');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await context.close();
});
