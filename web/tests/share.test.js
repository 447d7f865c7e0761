// Programs by link: Del puts the program and its name in the address's
// fragment; opening the link starts ZIRPO with the program in the editor
// as unsaved text under its name, the stored file of that name untouched
// until Save's question. Also without CompressionStream, a broken link,
// and the length of the link of a program of 201 lines.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  use_browser, at_main_menu, open_site, wait_for_screen, row, contains, Keys, same_as_headless, past_title,
} from './support.js';

const session = use_browser();

const cp865 = text => Buffer.from([...text].map(ch => ({ Æ: 0x92, Ø: 0x9D, Å: 0x8F }[ch] ?? ch.charCodeAt(0))));

async function new_context(install) {
  const context = await session.browser.newContext({ viewport: { width: 1000, height: 760 } });
  if (install) await context.addInitScript(install);
  return context;
}

async function upload(page, name, bytes) {
  await page.setInputFiles('#upload-files', [{ name, mimeType: 'application/octet-stream', buffer: bytes }]);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Lagt i'));
}

// Loads a file that is on the drive, and shares it: the link.
async function share_file(page, name, bytes) {
  await past_title(page);
  await upload(page, name, bytes);
  const keys = new Keys(page);
  await keys.press('Space');
  await keys.text('fl');
  await keys.text(name);
  await keys.press('Enter');
  await wait_for_screen(page, at_main_menu, `${name} loaded`);
  await page.click('#share-button');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Linket'));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  return page.inputValue('#share-link');
}

const PROGRAM = cp865('VAR ÆBLE : INTEGER;\r\nBEGIN\r\nÆBLE := 7;\r\nWRITE(ÆBLE)\r\nEND.\r\n');

// How a browser makes the link.
const MAKERS = {
  'deflate': { install: null, field: '&z=' },
  'no CompressionStream': { install: () => { delete window.CompressionStream; }, field: '&b=' },
};

for (const [maker, { install, field }] of Object.entries(MAKERS)) {
  test(`a link made with ${maker} opens the program as unsaved text; the stored file waits for Save's question`, async () => {
    const sharer = await new_context(install);
    const { page, errors } = await open_site(session.browser, session.server, { context: sharer, query: '?mono' });
    const link = await share_file(page, 'DELT.ZPA', PROGRAM);
    assert.ok(link.startsWith(`${session.server.url}#navn=DELT.ZPA${field}`), link);
    assert.match(await page.textContent('#status'), new RegExp(`^Linket til DELT.ZPA \\(${link.length} tegn\\) `));
    await sharer.close();

    // Elsewhere: a drive that has a DELT.ZPA of its own.
    const other = await new_context();
    const { page: opened, errors: opened_errors } = await open_site(session.browser, session.server, { context: other });
    const OLD = Buffer.from('GAMMEL\r\n');
    await upload(opened, 'DELT.ZPA', OLD);
    await opened.goto('about:blank');  // a link opened in a new tab
    await opened.goto(link);
    await opened.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
    assert.equal(await opened.textContent('#status'), 'Programmet DELT.ZPA fra linket står i editoren, men er ikke gemt: brug Save');
    assert.equal(new URL(opened.url()).hash, '', 'the link leaves the address');
    await past_title(opened);
    const keys = new Keys(opened, [['DELT.ZPA', OLD]]);
    keys.also(`s:DELT.ZPA=${PROGRAM.toString('hex')}`);
    await keys.press('Space');
    const start = await same_as_headless(keys, at_main_menu, 'the shared program in the editor');
    assert.equal(row(start.state, 6, 1, 19), 'VAR ÆBLE : INTEGER;');
    assert.equal(await opened.evaluate(() => window.zirpo_test.text_modified), true);
    assert.equal(await opened.evaluate(() => window.zirpo_test.program_text()), PROGRAM.toString('hex'));
    await keys.text('fs');
    await keys.press('Enter');
    await same_as_headless(keys, s => contains(s, 'Filen eksisterer allerede'), 'Save asks before it replaces DELT.ZPA');
    await keys.text('n');
    await keys.press('Escape');
    await wait_for_screen(opened, s => !contains(s, 'Save filnavn:'), 'Save left');
    // A reload starts as usual: the stored DELT.ZPA is the old one.
    opened.on('dialog', dialog => dialog.accept());
    await opened.reload();
    await opened.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
    await past_title(opened);
    const again = new Keys(opened);
    await again.press('Space');
    const fresh = await wait_for_screen(opened, at_main_menu, 'the main menu after the reload');
    assert.equal(row(fresh, 6, 1, 28).trim(), '');
    await again.text('fldelt');
    await again.press('Enter');
    const loaded = await wait_for_screen(opened, at_main_menu, 'the old DELT.ZPA');
    assert.equal(row(loaded, 6, 1, 6), 'GAMMEL');
    assert.deepEqual([...errors, ...opened_errors], []);
    await other.close();
  });
}

// Links that cannot be opened: the page says so and ZIRPO starts empty.
const BROKEN = {
  'a damaged compressed program': { hash: '#navn=X.ZPA&z=AAAA', says: 'Linket er ødelagt: programmet i det kan ikke læses' },
  'characters outside base64url': { hash: '#navn=X.ZPA&b=ab*c', says: 'Linket er ødelagt: programmet i det kan ikke læses' },
  'no DecompressionStream': { hash: '#navn=X.ZPA&z=C3MMUpjk5OOqYKXg6Rfi6u4aZK0AA7xcAA', install: () => { delete window.DecompressionStream; },
    says: 'Denne browser kan ikke pakke programmet i linket ud: brug en nyere browser' },
};

for (const [what, { hash, install, says }] of Object.entries(BROKEN)) {
  test(`a link with ${what}: the page says so, and ZIRPO starts with an empty text`, async () => {
    const context = await new_context(install);
    const { page, errors } = await open_site(session.browser, session.server, { context, query: hash });
    assert.equal(await page.textContent('#status'), says);
    await past_title(page);
    await page.keyboard.press('Space');
    const state = await wait_for_screen(page, at_main_menu, 'the main menu');
    assert.equal(row(state, 6, 1, 28).trim(), '');
    assert.equal(await page.evaluate(() => window.zirpo_test.text_modified), false);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('a link holds no more than Load would read', async () => {
  const context = await new_context();
  const { page } = await open_site(session.browser, session.server, { context });
  const refused = await page.evaluate(async () => {
    const { read_fragment, MAX_SHARED_BYTES } = await import('./share.js');
    // Deflate packs a long run of blanks into a short link.
    const packed = await new Response(new Blob([new Uint8Array(MAX_SHARED_BYTES + 1).fill(32)]).stream()
      .pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer();
    const { to_base64url } = await import('./share.js');
    try {
      await read_fragment(`#z=${to_base64url(new Uint8Array(packed))}`);
      return null;
    } catch (e) {
      return e.message;
    }
  });
  assert.equal(refused, 'Linket er ødelagt: programmet i det kan ikke læses');
  await context.close();
});

// A pupil's program of 201 lines, typed in the editor (each line 28
// characters, blanks at the end): statements of many kinds, names and
// numbers varied as a long program has them.
function long_program() {
  const names = ['TAL', 'SUM', 'MAKS', 'MIN', 'ANTAL', 'ÆBLE', 'PÆRE', 'BØDE', 'SÅ', 'X', 'Y', 'Z'];
  let seed = 20270102;
  const pick = n => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
  const name = () => names[pick(names.length)];
  const statement = [
    () => `READ(${name()});`,
    () => `WRITE(${name()});`,
    () => `${name()} := ${name()} + ${pick(500)};`,
    () => `${name()} := ${name()} * ${name()};`,
    () => `${name()} := (${name()} - ${pick(99)}) / ${pick(9) + 1};`,
    () => `IF ${name()} > ${pick(1000)} THEN`,
    () => `WHILE ${name()} < ${name()} DO`,
    () => 'BEGIN',
    () => 'END;',
    () => `${name()} := -${pick(9999)};`,
  ];
  const lines = ['VAR TAL, SUM, MAKS, MIN,', 'ANTAL, ÆBLE, PÆRE, BØDE,', 'SÅ, X, Y, Z : INTEGER;', 'BEGIN'];
  while (lines.length < 200) lines.push(statement[pick(statement.length)]());
  lines.push('END.');
  return cp865(lines.map(l => `${l.padEnd(28)}\r\n`).join(''));
}

test('the link of a 201-line program, and its round trip', async (t) => {
  const program = long_program();
  assert.equal(program.length, 201 * 30);
  const context = await new_context();
  const { page } = await open_site(session.browser, session.server, { context });
  const link = await share_file(page, 'LANG.ZPA', program);
  t.diagnostic(`the link of a 201-line program (${program.length} bytes): ${link.length} characters`);
  // Within what mail programs, chat and learning platforms keep whole.
  assert.ok(link.length < 2000, `${link.length} characters`);
  await context.close();

  const other = await new_context();
  const { page: opened } = await open_site(session.browser, session.server, { context: other, query: link.slice(link.indexOf('#')) });
  await past_title(opened);
  await opened.keyboard.press('Space');
  await wait_for_screen(opened, at_main_menu, 'the long program');
  assert.equal(await opened.evaluate(() => window.zirpo_test.program_text()), program.toString('hex'));
  await other.close();
});

test('Del without a program says there is nothing to share', async () => {
  const context = await new_context();
  const { page } = await open_site(session.browser, session.server, { context });
  await past_title(page);
  await page.keyboard.press('Space');
  await wait_for_screen(page, at_main_menu, 'the main menu');
  await page.click('#share-button');
  assert.equal(await page.textContent('#status'), 'Der er intet program at dele: skriv det i Edit først');
  assert.equal(await page.isVisible('#share'), false);
  await context.close();
});
