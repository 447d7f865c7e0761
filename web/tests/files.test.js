// Drive C: in the browser: Upload and Download byte for byte, files kept
// over a reload, Save that keeps the old file when the browser's storage
// fails, the question before leaving with unsaved text, and a browser that
// cannot print.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  use_browser, at_main_menu, open_site, wait_for_screen, row, contains, Keys, same_as_headless, past_title, downloaded,
} from './support.js';

const session = use_browser();

// A program in code page 865 with CR LF, every byte value, and a Danish name.
const PROGRAM = Buffer.from('VAR \x92BLE : INTEGER;\r\nBEGIN\r\nWRITE(\x92BLE)\r\nEND.\r\n', 'latin1');
const EVERY_BYTE = Buffer.from([...Array(256).keys()].map(i => (i * 7 + 3) & 255).concat([13, 10, 26, 0]));
const DANISH = Buffer.from('BEGIN\r\nEND.\r\n', 'latin1');

test('several files uploaded at once into C:\\ come back byte for byte, also after a reload', async () => {
  const { context, page, errors } = await open_site(session.browser, session.server);
  const files = [['OPG1.ZPA', PROGRAM], ['DATA.BIN', EVERY_BYTE], ['Æble.zpa', DANISH]];
  await past_title(page);
  await page.setInputFiles('#upload-files', files.map(([name, buffer]) => ({ name, mimeType: 'application/octet-stream', buffer })));
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Lagt i C:\\'));
  assert.equal(await page.textContent('#status'), 'Lagt i C:\\: OPG1.ZPA, DATA.BIN, Æble.zpa');

  const keys = new Keys(page, files);
  await keys.press('Space');
  await keys.text('fl');
  await keys.press('Enter');  // *.ZPA: the programs among them
  const list = await same_as_headless(keys, s => contains(s, 'OPG1.ZPA'), 'the list of programs');
  assert.ok(contains(list.state, 'Æble.zpa') || contains(list.state, 'ÆBLE.ZPA'), 'the Danish name is listed');
  await keys.press('Enter');
  const loaded = await same_as_headless(keys, at_main_menu, 'OPG1.ZPA loaded');
  assert.equal(row(loaded.state, 6, 1, 17), 'VAR ÆBLE : INTEGER;'.slice(0, 17));
  let got = await downloaded(page);
  assert.equal(got.name, 'OPG1.ZPA');
  assert.ok(got.bytes.equals(PROGRAM));

  // Any file, by its name: the download is the stored bytes, not the text.
  await keys.text('fl');
  await keys.text('data.bin');
  await keys.press('Enter');
  await same_as_headless(keys, s => contains(s, 'Lange linier i filen er'), 'DATA.BIN read, with long lines');
  await keys.press('Escape');
  await same_as_headless(keys, at_main_menu, 'DATA.BIN loaded');
  got = await downloaded(page);
  assert.equal(got.name, 'DATA.BIN');
  assert.ok(got.bytes.equals(EVERY_BYTE));

  // The files are still there after a reload.
  await page.reload();
  await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
  await past_title(page);
  const again = new Keys(page, [...files].sort(([a], [b]) => (a < b ? -1 : 1)));
  await again.press('Space');
  await again.text('fl');
  await again.press('Enter');
  await same_as_headless(again, s => contains(s, 'OPG1.ZPA     Æble.zpa'), 'the programs after the reload');
  await again.press('ArrowRight', 'Enter');  // a name with Æ cannot be typed: it is picked
  const danish = await same_as_headless(again, at_main_menu, 'Æble.zpa loaded after the reload');
  assert.equal(row(danish.state, 6, 1, 5), 'BEGIN');
  got = await downloaded(page);
  assert.equal(got.name, 'Æble.zpa');
  assert.ok(got.bytes.equals(DANISH));
  assert.deepEqual(errors, []);
  await context.close();
});

test('Download before any Load or Save says there is no file', async () => {
  const { context, page } = await open_site(session.browser, session.server);
  await past_title(page);
  await page.click('#download');
  assert.match(await page.textContent('#status'), /Ingen fil/);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await context.close();
});

// Ways the browser's storage can refuse a Save.
const FAILURES = {
  'a write that throws (quota)': () => {
    IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
  },
  'a transaction that is aborted': () => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      this.transaction.abort();
      return request;
    };
  },
};

for (const [failure, install] of Object.entries(FAILURES)) {
  test(`Save with ${failure}: the write-error box, and the old file stays`, async () => {
    const { context, page, errors } = await open_site(session.browser, session.server);
    const questions = [];
    page.on('dialog', dialog => { questions.push(dialog.type()); dialog.accept(); });
    await past_title(page);
    const keys = new Keys(page);
    await keys.press('Space');
    await keys.text('eFØRSTE');
    await keys.press('Escape');
    await keys.text('fsa');
    await keys.press('Enter');
    const first = await same_as_headless(keys, s => row(s, 4).includes('A.ZPA'), 'the first Save');
    const old_bytes = Buffer.from(first.golden.files['A.ZPA'], 'hex');

    await keys.press('Escape');
    await keys.text('eANDEN');
    await keys.press('Escape');
    await keys.text('fs');
    await keys.press('Enter');  // A.ZPA again
    await same_as_headless(keys, s => contains(s, 'Filen eksisterer allerede'), 'the overwrite question');
    await page.evaluate(install);
    keys.also('o:commit-fails');
    await keys.text('j');
    const failed = await same_as_headless(keys, s => contains(s, 'Fejl under skrivning på fil'), 'the write-error box');
    assert.ok(contains(failed.state, 'FEJL '));
    await keys.press('Escape');
    await same_as_headless(keys, s => row(s, 1).includes('FILE'), 'back in the FILE menu');
    assert.equal(await page.evaluate(() => window.zirpo_test.text_modified), true);
    // In memory too the file is the old one, as stored.
    assert.ok((await downloaded(page)).bytes.equals(old_bytes));

    // Reload: the browser asks first (the text is not saved); A.ZPA is the old one.
    await page.reload();
    assert.deepEqual(questions, ['beforeunload']);
    await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
    await past_title(page);
    const again = new Keys(page, [['A.ZPA', old_bytes]]);
    await again.press('Space');
    await again.text('fla');
    await again.press('Enter');
    const loaded = await same_as_headless(again, at_main_menu, 'the old A.ZPA loaded');
    assert.ok(row(loaded.state, 6, 1, 28).startsWith('FØRSTE'));
    const got = await downloaded(page);
    assert.ok(got.bytes.equals(old_bytes));
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// Browsers where the page's storage cannot be opened at all.
const NO_STORAGE = {
  'no IndexedDB': () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
  'IndexedDB refused (cookies blocked)': () => {
    IDBFactory.prototype.open = () => { throw new DOMException('Access to storage is not allowed.', 'SecurityError'); };
  },
};

for (const [failure, install] of Object.entries(NO_STORAGE)) {
  test(`${failure}: the page says so, and Save gives the write-error box`, async () => {
    const context = await session.browser.newContext({ viewport: { width: 1000, height: 760 } });
    await context.addInitScript(install);
    const { page, errors } = await open_site(session.browser, session.server, { context });
    await past_title(page);
    assert.equal(await page.textContent('#status'), 'Browseren kan ikke gemme filer her: Save vil ikke lykkes');
    const keys = new Keys(page);
    await keys.press('Space');
    await keys.text('eHEJ');
    await keys.press('Escape');
    keys.also('o:commit-fails');
    await keys.text('fsa');
    await keys.press('Enter');
    await same_as_headless(keys, s => contains(s, 'Fejl under skrivning på fil'), 'the write-error box');
    assert.equal(await page.evaluate(() => window.zirpo_test.text_modified), true);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('closing the tab asks first only while the text is not saved', async () => {
  const { context, page } = await open_site(session.browser, session.server);
  await past_title(page);
  const keys = new Keys(page);
  await keys.press('Space');
  await keys.text('eHEJ');
  await keys.press('Escape');
  await same_as_headless(keys, at_main_menu, 'the main menu');
  const dialog = page.waitForEvent('dialog');
  await page.close({ runBeforeUnload: true });
  const question = await dialog;
  assert.equal(question.type(), 'beforeunload');
  await question.dismiss();  // stay
  assert.equal(page.isClosed(), false);

  await keys.text('fshej');
  await keys.press('Enter');
  await same_as_headless(keys, s => row(s, 4).includes('HEJ.ZPA'), 'saved');
  let asked = false;
  page.on('dialog', d => { asked = true; d.dismiss(); });
  await page.close({ runBeforeUnload: true });
  await page.waitForEvent('close');
  assert.equal(asked, false);
  await context.close();
});

test('a browser that cannot print is a printer that is not ready', async () => {
  const { context, page } = await open_site(session.browser, session.server);
  await past_title(page);
  await page.evaluate(() => { window.print = undefined; });
  const keys = new Keys(page);
  keys.also('o:printer-off');
  await keys.press('Space');
  await keys.text('p');
  const box = await same_as_headless(keys, s => contains(s, 'Printer ikke klar'), 'the printer box');
  assert.ok(contains(box.state, 'G)entag  eller  A)fbryd'));
  await keys.text('a');
  await same_as_headless(keys, s => !contains(s, 'Printer ikke klar'), 'Print given up');
  assert.deepEqual(await page.evaluate(() => window.zirpo_test.listings), []);
  await context.close();
});

test('each Print is one listing in the print frame, and the keys go to the screen again afterwards', async () => {
  const { context, page, errors } = await open_site(session.browser, session.server);
  await past_title(page);
  const keys = new Keys(page);
  await keys.press('Space');
  await keys.text('eVAR ÆBLE : INTEGER;');
  await keys.press('Escape');
  for (const n of [1, 2]) {
    await keys.text('p');
    await page.waitForFunction(count => window.zirpo_test.print_dialogs === count, n);
    await same_as_headless(keys, at_main_menu, `after Print ${n}`);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', `the focus after Print ${n}`);
  }
  const listings = await page.evaluate(() => window.zirpo_test.listings);
  assert.equal(listings.length, 2);
  assert.equal(await page.locator('iframe').count(), 1, 'one frame: the last listing');
  assert.equal(await page.frameLocator('#listing').locator('pre').textContent(), listings[1].text);
  // A key typed now reaches the program: Edit.
  await keys.text('e');
  await same_as_headless(keys, s => row(s, 1).includes('EDIT'), 'the editor after Print');
  assert.deepEqual(errors, []);
  await context.close();
});
