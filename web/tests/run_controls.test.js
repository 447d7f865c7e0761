// The controls beside the screen, driven as a teacher drives them: Run's
// speed (instructions carried out in a second at every setting), Steprun's
// "Tilbage" (each instruction taken back, the screen as before cell for
// cell, then done again), and a stop set by a click on a memory cell.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { use_browser, at_main_menu, open_site, wait_for_screen, row, screen_of, type } from './support.js';

const session = use_browser();

const COUNTDOWN = [
  'VAR X, Y : INTEGER;', 'BEGIN', 'READ(X);', 'Y := X * 4;', 'Y := Y / 2;', 'Y := Y + 0;', 'WHILE Y > 0 DO',
  'BEGIN', 'Y := Y - 1;', 'WRITE(Y)', 'END', 'END.',
];
const DONE = 'Oversættelse afsluttet uden fejl. Tryk på en tast';

async function to_main_menu(page) {
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  await page.keyboard.press('Space');
  await wait_for_screen(page, at_main_menu, 'the main menu');
}

// Types the program and translates it; back at the main menu.
async function translated(page, lines) {
  await to_main_menu(page);
  await type(page, 'e');
  for (let i = 0; i < lines.length; i++) {
    await type(page, lines[i]);
    if (i + 1 < lines.length) await page.keyboard.press('Enter');
  }
  await page.keyboard.press('Escape');
  await type(page, 'zo');
  await wait_for_screen(page, s => row(s, 4).includes(DONE), 'the translation');
  await page.keyboard.press('Space');
  await wait_for_screen(page, at_main_menu, 'the main menu after the translation');
}

const same = (a, b) => a.rows.join('\n') === b.rows.join('\n') && a.attrs.join() === b.attrs.join();
const changed = before => s => !same(s, before);

// Waits for `done` to say true, on the test's own clock.
async function wait_until(done, what, timeout = 15000) {
  const start = Date.now();
  while (!(await done())) {
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}`);
    await new Promise(r => setTimeout(r, 10));
  }
}

// The cell's centre on the page, for a click.
async function cell_point(page, column, row_) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + (column - 0.5) * box.width / 80, y: box.y + (row_ - 0.5) * box.height / 25 };
}

// The page's clock is Playwright's, stopped while the paced instructions
// are counted and moved on by hand: the rate is the program's own pace,
// whatever else keeps the machine busy.
test('Run at each speed carries out that many instructions a second', async t => {
  const context = await session.browser.newContext({ viewport: { width: 1000, height: 760 } });
  await context.clock.install();
  const { page, errors } = await open_site(session.browser, session.server, { context });
  await to_main_menu(page);
  await type(page, 'r');  // Run on the empty memory: P counts on until Esc
  const paced_times = () => page.evaluate(() => window.zirpo_test.run_controls.paced_times);
  const polls = () => page.evaluate(() => window.zirpo_test.polls);
  const speeds = [100, 20, 5, 2, 1];
  // Paced first: at full speed the program takes the browser's turns by the clock.
  await page.selectOption('#speed', String(speeds[0]));
  await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
  for (const speed of speeds) {
    await page.selectOption('#speed', String(speed));
    const since = await page.evaluate(() => performance.now());
    const window_ms = Math.max(1000, 3000 / speed);  // at least three intervals
    await page.clock.runFor(window_ms + 1000 / speed);
    const times = (await paced_times()).filter(t => t > since);
    assert.ok(times.length >= 3, `${speed}/s: ${times.length} instructions seen`);
    const rate = (times.length - 1) * 1000 / (times[times.length - 1] - times[0]);
    t.diagnostic(`${speed} a second asked: ${rate.toFixed(2)} carried out`);
    assert.ok(Math.abs(rate - speed) <= 0.2 * speed, `${speed} a second asked, ${rate.toFixed(2)} carried out`);
  }
  // A faster speed takes over at once, not after the slower pause.
  const before = (await paced_times()).length;
  await page.selectOption('#speed', '100');
  await wait_until(async () => (await paced_times()).length > before, 'an instruction as soon as 100/s was chosen');
  // Full speed takes the browser's turns by the clock: it runs again.
  await page.clock.resume();
  await page.selectOption('#speed', '0');
  const paced = (await paced_times()).length;
  const at = await polls();
  await page.waitForFunction(p => window.zirpo_test.polls - p > 10000, at, { timeout: 60000 });
  assert.equal((await paced_times()).length, paced, 'full speed runs on without waits');
  // Space pauses at a slow speed as at full speed; Esc stops.
  await page.selectOption('#speed', '2');
  await page.keyboard.press('Space');
  await wait_for_screen(page, s => row(s, 1).includes('RUN - PAUSE'), 'the pause');
  await page.keyboard.press('Escape');
  await wait_for_screen(page, at_main_menu, 'the main menu after Esc in the pause');
  assert.deepEqual(errors, []);
});

test('Tilbage takes every step of a Steprun back, the screen as before; Space does it again', async () => {
  const { page, errors } = await open_site(session.browser, session.server);
  await translated(page, COUNTDOWN);
  await type(page, 's');
  let before = await wait_for_screen(page, s => row(s, 1).includes('STEPRUN'), 'Steprun');
  assert.equal(await page.evaluate(() => window.zirpo_test.run_controls.back_enabled), false);
  const back = async what => {
    await page.locator('#step-back').click();
    const s = await wait_for_screen(page, s => same(s, before), `${what} taken back`);
    assert.ok(same(s, before));
  };
  const ind = s => row(s, 4).includes('IND venter');
  let steps = 0;
  let scrolled = false;
  for (;;) {
    await page.keyboard.press('Space');
    let after = await wait_for_screen(page, changed(before), `step ${steps + 1}`);
    if (ind(after)) {
      await type(page, '4');
      await page.keyboard.press('Enter');
      after = await wait_for_screen(page, s => !ind(s) && row(s, 15, 33, 35) !== '>> ', 'the number read');
    }
    steps++;
    await page.waitForFunction(() => window.zirpo_test.run_controls.back_enabled);
    await back(`step ${steps}`);
    await page.keyboard.press('Space');
    let again = await wait_for_screen(page, changed(before), `step ${steps} again`);
    if (ind(again)) {  // IND asks again
      await type(page, '4');
      await page.keyboard.press('Enter');
      again = await wait_for_screen(page, s => !ind(s) && same(s, after), 'the number read again');
    }
    again = await wait_for_screen(page, s => same(s, after), `step ${steps} done again`);
    if (row(after, 15, 33, 33) === '6') scrolled = true;  // 7 went up and out of the output screen
    before = again;
    if (row(after, 3).includes('Maskinkodeprogram afsluttet') || steps > 200) break;
  }
  assert.ok(scrolled, 'the output screen scrolled during the run');
  assert.ok(steps > 70, `${steps} steps`);
  // After STOP the back button goes to before STOP; Esc there ends the Steprun.
  await page.keyboard.press('Escape');
  await wait_for_screen(page, at_main_menu, 'the main menu');
  assert.equal(await page.evaluate(() => window.zirpo_test.run_controls.back_enabled), false);
  assert.deepEqual(errors, []);
});

test('a stop set by a click pauses Run each time P reaches it; Space goes on', async () => {
  const { page, errors } = await open_site(session.browser, session.server);
  await translated(page, COUNTDOWN);
  // The WHILE's first cell: the memory shows it as "HENT" in the instruction view.
  const state = await screen_of(page);
  const loop = [...Array(16).keys()].find(a => row(state, 6 + a, 55, 58) === 'HENT' && a > 9);
  assert.ok(loop !== undefined, 'the loop\'s first instruction');
  const point = await cell_point(page, 58, 6 + loop);
  await page.mouse.click(point.x, point.y);
  const view = await page.evaluate(() => window.zirpo_test.run_controls);
  assert.deepEqual(view.stops, [loop]);
  assert.deepEqual(view.outlines, [loop]);
  assert.deepEqual((await screen_of(page)).rows, state.rows, 'the outline is not drawn into the cells');

  await type(page, 'r');
  await wait_for_screen(page, s => row(s, 4).includes('IND venter'), 'IND, before the loop');
  await type(page, '4');
  await page.keyboard.press('Enter');
  for (let round = 1; round <= 3; round++) {
    const paused = await wait_for_screen(page, s => row(s, 1).includes('RUN - PAUSE'), `stop ${round}`);
    assert.equal(row(paused, 10, 38, 41), String(loop).padStart(3) + ' ');
    assert.equal(row(paused, 24, 2, 25), ' MELLEMRUM: genoptag run');
    assert.match(await page.locator('#stop-reached').textContent(), new RegExp(`celle ${loop}\\b`));
    await page.keyboard.press('Space');
    await wait_for_screen(page, s => !same(s, paused), `going on after stop ${round}`);
  }
  await page.keyboard.press('Escape');
  // Removing the stop by the address field: Run then goes to the end.
  await wait_for_screen(page, at_main_menu, 'the main menu');
  await page.fill('#stop-address', String(loop));
  await page.locator('#stop-toggle').click();
  assert.deepEqual((await page.evaluate(() => window.zirpo_test.run_controls)).outlines, []);
  await type(page, 'r');
  await wait_for_screen(page, s => row(s, 4).includes('IND venter'), 'IND');
  await type(page, '1');
  await page.keyboard.press('Enter');
  await wait_for_screen(page, s => row(s, 3).includes('Maskinkodeprogram afsluttet'), 'the end without a stop');
  assert.deepEqual(errors, []);
});
