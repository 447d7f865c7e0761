// One drive C: in every tab of the site: a file saved in one tab is seen
// by the others at their next Dir or Load, a Save over it asks first, a
// store that would replace another tab's newer file is refused, and the
// browser is asked at the first Save to keep the storage.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  use_browser, at_main_menu, open_site, wait_for_screen, row, contains, Keys, past_title, downloaded,
} from './support.js';

const session = use_browser();

async function open_tab(context) {
  const { page, errors } = await open_site(session.browser, session.server, { context });
  await past_title(page);
  const keys = new Keys(page);
  await keys.press('Space');
  await wait_for_screen(page, at_main_menu, 'the main menu');
  return { page, keys, errors };
}

async function edit(tab, text) {
  await tab.keys.text('e');
  await tab.keys.press('Control+y');
  await tab.keys.text(text);
  await tab.keys.press('Escape');
  await wait_for_screen(tab.page, at_main_menu, 'back at the main menu');
}

async function save(tab, name) {
  await tab.keys.text('fs');
  await tab.keys.text(name);
  await tab.keys.press('Enter');
}

test('two tabs: a file saved in one is listed, loaded and asked about in the other', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1000, height: 760 }, acceptDownloads: true });
  const a = await open_tab(context);
  const b = await open_tab(context);

  // B has looked at the drive before A saves.
  await b.keys.text('fd');
  await b.keys.press('Enter');
  await wait_for_screen(b.page, s => contains(s, 'Ingen filer'), 'B: no files yet');
  await b.keys.press('Escape');

  await edit(a, 'FRA A');
  await save(a, 'opg1');
  await wait_for_screen(a.page, s => row(s, 4).includes('OPG1.ZPA'), 'A saved OPG1');

  // B's next Dir lists it.
  await b.keys.text('d');
  await b.keys.press('Enter');
  await wait_for_screen(b.page, s => contains(s, 'OPG1.ZPA'), 'B: OPG1.ZPA listed');
  await b.keys.press('Escape');
  await b.keys.press('Escape');

  // B's Save under the same name asks; no keeps A's file.
  await edit(b, 'FRA B');
  await save(b, 'opg1');
  await wait_for_screen(b.page, s => contains(s, 'Filen eksisterer allerede') && contains(s, 'overskrives (j/n)?'), 'B: the question');
  await b.keys.text('n');
  await b.keys.press('Escape');
  await wait_for_screen(b.page, s => row(s, 1).includes('FILE') && !contains(s, 'Save filnavn:'), 'B: Save left');
  await a.keys.press('Escape');
  await a.keys.text('e');
  await a.keys.press('Control+y');
  await a.keys.press('Escape');
  await a.keys.text('fl');
  await a.keys.text('opg1');
  await a.keys.press('Enter');
  let loaded = await wait_for_screen(a.page, at_main_menu, 'A: OPG1 loaded');
  assert.ok(row(loaded, 6, 1, 28).startsWith('FRA A'));

  // Yes replaces it, and A's next Load and Download have B's text.
  await save(b, 'opg1');
  await wait_for_screen(b.page, s => contains(s, 'Filen eksisterer allerede'), 'B: the question again');
  await b.keys.text('j');
  await wait_for_screen(b.page, s => row(s, 4).includes('OPG1.ZPA') && !contains(s, 'Filen eksisterer'), 'B saved OPG1');
  assert.ok((await downloaded(a.page)).bytes.toString('latin1').startsWith('FRA B'), 'A downloads what is stored now');
  await a.keys.text('fl');
  await a.keys.text('opg1');
  await a.keys.press('Enter');
  loaded = await wait_for_screen(a.page, at_main_menu, 'A: OPG1 loaded again');
  assert.ok(row(loaded, 6, 1, 28).startsWith('FRA B'));

  // A file B saves now is in A's picker at once, and A's Save of a new
  // name goes on without a question.
  await b.keys.press('Escape');
  await edit(b, 'NY');
  await save(b, 'opg2');
  await wait_for_screen(b.page, s => row(s, 4).includes('OPG2.ZPA'), 'B saved OPG2');
  await a.keys.text('fl');
  await a.keys.press('Enter');
  await wait_for_screen(a.page, s => contains(s, 'OPG1.ZPA') && contains(s, 'OPG2.ZPA'), 'A: both in the picker');
  assert.deepEqual([...a.errors, ...b.errors], []);
  await context.close();
});

test('a store that would replace a file another tab stored since is refused, and the newer file comes in', async () => {
  const context = await session.browser.newContext();
  const { page } = await open_site(session.browser, session.server, { context });
  const outcome = await page.evaluate(async () => {
    const { DriveStore } = await import('./storage.js');
    const FS = window.zirpo_test.FS;
    const text = path => new TextDecoder().decode(FS.readFile(path));
    // Two tabs' drives over the one storage.
    const one = new DriveStore(FS, '/tab-one');
    const two = new DriveStore(FS, '/tab-two');
    await one.load();
    await two.load();
    FS.writeFile('/tab-one/RACE.ZPA', 'ONE');
    const first = await one.store();
    FS.writeFile('/tab-two/RACE.ZPA', 'TWO');  // without a look at the drive since
    const over = await two.store();
    const named = two.stored_elsewhere;
    const after = text('/tab-two/RACE.ZPA');
    FS.writeFile('/tab-two/RACE.ZPA', 'TWO');  // now that it has seen ONE
    const again = await two.store();
    FS.writeFile('/tab-one/OTHER.ZPA', 'X');  // one has not seen TWO, but stores only OTHER
    const other = await one.store();
    await one.sync();
    return { first, over, named, after, again, other, synced: text('/tab-one/RACE.ZPA') };
  });
  assert.deepEqual(outcome, { first: true, over: false, named: 'RACE.ZPA', after: 'ONE', again: true, other: true, synced: 'TWO' });
  await context.close();
});

// What the browser answers when the page asks to keep its storage.
const KEEPING = [
  { answer: 'refused', install: () => { StorageManager.prototype.persist = async () => { window.persist_calls = (window.persist_calls || 0) + 1; return false; }; }, note: true, calls: 1 },
  { answer: 'granted', install: () => { StorageManager.prototype.persist = async () => { window.persist_calls = (window.persist_calls || 0) + 1; return true; }; }, note: false, calls: 1 },
  { answer: 'kept already', install: () => {
    StorageManager.prototype.persisted = async () => true;
    StorageManager.prototype.persist = async () => { window.persist_calls = (window.persist_calls || 0) + 1; return true; };
  }, note: false, calls: 0 },
  { answer: 'not asked (no API)', install: () => { delete StorageManager.prototype.persist; }, note: false, calls: 0 },
];

for (const c of KEEPING) {
  test(`lasting storage, ${c.answer}: asked at the first Save, the note on Download shown ${c.note ? 'once' : 'never'}`, async () => {
    const context = await session.browser.newContext({ viewport: { width: 1000, height: 760 } });
    await context.addInitScript(c.install);
    const tab = await open_tab(context);
    assert.equal(await tab.page.isVisible('#storage-note'), false);
    assert.equal(await tab.page.evaluate(() => window.persist_calls || 0), 0, 'not asked before a Save');
    for (const name of ['en', 'to']) {
      await edit(tab, name.toUpperCase());
      await save(tab, name);
      await wait_for_screen(tab.page, s => row(s, 4).includes(`${name.toUpperCase()}.ZPA`), `saved ${name}`);
      await tab.keys.press('Escape');
      await tab.page.waitForFunction(() => window.zirpo_test.waiting);
    }
    assert.equal(await tab.page.evaluate(() => window.persist_calls || 0), c.calls);
    assert.equal(await tab.page.isVisible('#storage-note'), c.note);
    if (c.note) {
      assert.match(await tab.page.textContent('#storage-note'), /Download gemmer en kopi/);
      // Beside the 80 x 25 screen, never on it.
      const screen = await tab.page.locator('#screen').boundingBox();
      const note = await tab.page.locator('#storage-note').boundingBox();
      assert.ok(note.y >= screen.y + screen.height || note.y + note.height <= screen.y, JSON.stringify({ screen, note }));
    }
    assert.deepEqual(tab.errors, []);
    await context.close();
  });
}
