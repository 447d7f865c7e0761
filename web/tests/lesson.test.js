// A whole lesson in the browser, as a pupil takes it: type a program with
// Danish names and one mistake, translate, go to the error, correct it,
// translate again, step through a translation, run it with a number for
// READ, save it, print it; then reload the page and load the program back.
// At every stop the whole screen is compared with the headless host's
// after the same keys.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  use_browser, at_main_menu, open_site, wait_for_screen, row, Keys, same_as_headless, headless,
} from './support.js';

const session = use_browser();

// Line 4 says TÆLER for TÆLLER: a name that was never declared.
const TYPED = [
  'VAR TÆLLER, BØR : INTEGER;', 'BEGIN', 'READ(TÆLLER);', 'BØR := TÆLER * 2;', 'WHILE BØR > 0 DO',
  'BEGIN', 'WRITE(BØR);', 'BØR := BØR - 1', 'END', 'END.',
];

const DONE = 'Oversættelse afsluttet uden fejl. Tryk på en tast';

test('type, translate with an error, correct, step-translate, run with IND, save, print; reload and load', async () => {
  const { context, page, errors } = await open_site(session.browser, session.server);
  const keys = new Keys(page);
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  await keys.press('Space');
  await same_as_headless(keys, at_main_menu, 'the main menu');

  // Edit: the program, line by line.
  await keys.text('e');
  for (let i = 0; i < TYPED.length; i++) {
    await keys.text(TYPED[i]);
    if (i + 1 < TYPED.length) await keys.press('Enter');
  }
  const typed = await same_as_headless(keys, s => row(s, 15, 1, 4) === 'END.', 'the typed program');
  for (let i = 0; i < TYPED.length; i++) assert.equal(row(typed.state, 6 + i, 1, 28), TYPED[i].padEnd(28));
  assert.equal(await page.evaluate(() => window.zirpo_test.text_modified), true);

  // Oversætter stops at the undeclared name.
  await keys.press('Escape');
  await keys.text('zo');
  const error = await same_as_headless(keys, s => row(s, 4).startsWith(' Variabel ikke erklæret'), 'the error');
  assert.equal(row(error.state, 9, 27, 27), '◄');

  // Esc: into the editor at the error; the missing L; translate again.
  await keys.press('Escape', 'ArrowRight', 'ArrowRight', 'ArrowRight');
  await keys.text('L');
  await same_as_headless(keys, s => row(s, 9, 1, 28) === 'BØR := TÆLLER * 2;'.padEnd(28), 'the corrected line');
  await keys.press('Escape');
  await keys.text('zo');
  const translated = await same_as_headless(keys, s => row(s, 4).includes(DONE), 'the translation');
  assert.equal(row(translated.state, 6, 50, 62), '  0:│IND  31 ');
  assert.equal(row(translated.state, 21, 66, 79), ' 31:│(TÆLLER)│');

  // StepOversætter: one token per Space, 38 of them.
  await keys.text('x');
  await keys.text('zs');
  await same_as_headless(keys, s => row(s, 24).startsWith(' MELLEMRUM: Start oversættelse'), 'the first step');
  let steps = 0;
  for (;;) {
    await keys.press('Space');
    steps++;
    const s = await wait_for_screen(page, s => row(s, 24).startsWith(' MELLEMRUM: Fortsæt') || row(s, 4).includes(DONE),
      `step ${steps}`);
    if (row(s, 4).includes(DONE) || steps > 60) break;
  }
  assert.equal(steps, 38);
  await same_as_headless(keys, s => row(s, 4).includes(DONE), 'the end of the step translation');

  // Run: READ asks behind ">>"; 3 and Enter; the countdown; STOP.
  await keys.text('x');
  await keys.text('r');
  await same_as_headless(keys, s => row(s, 15, 33, 34) === '>>', 'IND waiting');
  await keys.text('3');
  await keys.press('Enter');
  const ran = await same_as_headless(keys, s => row(s, 3).includes('Tryk på ESC'), 'the end of the run');
  assert.ok(row(ran.state, 3).includes('Maskinkodeprogram afsluttet'));

  // Save as LEKTION: stored in the browser, the text no longer "changed".
  await keys.press('Escape');
  await keys.text('fs');
  await keys.text('lektion');
  await keys.press('Enter');
  const saved = await same_as_headless(keys, s => row(s, 1).includes('FILE'), 'after Save');
  assert.ok(saved.state.rows[3].includes('LEKTION.ZPA'), row(saved.state, 4));
  assert.equal(await page.evaluate(() => window.zirpo_test.text_modified), false);
  const stored_bytes = saved.golden.files['LEKTION.ZPA'];
  assert.ok(stored_bytes, 'the headless host saved the file too');

  // Print from the main menu: the listing is exactly what a printer gets.
  await keys.press('Escape');
  await keys.text('p');
  const printed = await same_as_headless(keys, s => at_main_menu(s) || row(s, 1).includes('PRINT'), 'after Print');
  const listings = await page.evaluate(() => window.zirpo_test.listings);
  assert.equal(listings.length, 1);
  assert.equal(listings[0].bytes, printed.golden.printed);
  assert.equal(listings[0].text, printed.golden.listing);
  assert.ok(listings[0].text.includes('      BØR := TÆLLER * 2;'));
  const frame_text = await page.frameLocator('#listing').locator('pre').textContent();
  assert.equal(frame_text, printed.golden.listing);

  // Reload: nothing unsaved, so no question; the file is still there.
  await page.reload();
  await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
  const again = new Keys(page, [['LEKTION.ZPA', Buffer.from(stored_bytes, 'hex')]]);
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen again');
  await again.press('Space');
  await again.text('fl');
  await again.press('Enter');  // the mask *.ZPA: the list of programs
  await same_as_headless(again, s => s.rows.join().includes('LEKTION'), 'the file list');
  await again.press('Enter');
  const loaded = await same_as_headless(again, at_main_menu, 'the loaded program');
  const corrected = [...TYPED];
  corrected[3] = 'BØR := TÆLLER * 2;';
  for (let i = 0; i < corrected.length; i++) assert.equal(row(loaded.state, 6 + i, 1, 28), corrected[i].padEnd(28));

  // The stored file is byte for byte what the headless host wrote.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  assert.equal(download.suggestedFilename(), 'LEKTION.ZPA');
  assert.equal(Buffer.concat(chunks).toString('hex'), stored_bytes);
  assert.deepEqual(errors, []);
  await context.close();
});
