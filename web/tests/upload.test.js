// Upload from the computers of today: texts in UTF-8 or UTF-16 with LF or
// CR line ends become code page 865 with CR LF (the page says what it
// did), files that already are code page 865 with CR LF, and files that
// are no text, are stored byte for byte; names are reduced to their last
// part; a whole folder keeps its places below the current directory; a new
// folder is reached with ChangeDir; Download UTF-8 gives the text back for
// other programs.

import { test } from 'node:test';
import { mkdtemp, mkdir, writeFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import {
  use_browser, at_main_menu, open_site, wait_for_screen, row, contains, Keys, same_as_headless, past_title, downloaded,
} from './support.js';

const session = use_browser();

const cp865 = text => Buffer.from([...text].map(ch => ({ Æ: 0x92, Ø: 0x9D, Å: 0x8F, æ: 0x91, ø: 0x9B, å: 0x86 }[ch] ?? ch.charCodeAt(0))));
const utf16le = text => Buffer.concat([Buffer.from([0xFF, 0xFE]), Buffer.from(text, 'utf16le')]);

// Everything in the browser's storage of drive C:, path -> hex.
async function stored_files(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('zirpo');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('files').objectStore('files');
      const keys = store.getAllKeys();
      const values = store.getAll();
      values.onsuccess = () => {
        const out = {};
        keys.result.forEach((key, i) => {
          out[key] = values.result[i].directory ? 'directory'
            : [...values.result[i].data].map(b => b.toString(16).padStart(2, '0')).join('');
        });
        open.result.close();
        resolve(out);
      };
    };
  }));
}

async function upload(page, files, input = '#upload-files') {
  const before = await page.textContent('#status');
  await page.setInputFiles(input, files.map(([name, buffer]) => ({ name, mimeType: 'application/octet-stream', buffer })));
  await page.waitForFunction(old => document.getElementById('status').textContent !== old, before);
  return page.textContent('#status');
}

const PROGRAM = ['VAR ÆBLE : INTEGER;', 'BEGIN', 'ÆBLE := 7;', 'WRITE(ÆBLE)', 'END.'];
const STORED = cp865(PROGRAM.map(line => `${line}\r\n`).join(''));

// What a file from elsewhere becomes on drive C:, and what the page says of it.
const CONVERSIONS = [
  { name: 'MAC.ZPA', bytes: Buffer.from(PROGRAM.map(l => `${l}\n`).join(''), 'utf8'), stored: STORED,
    note: 'MAC.ZPA: omsat fra UTF-8 til tegntabel 865, linjeskift gjort til CR LF' },
  { name: 'NOTEPAD.ZPA', bytes: Buffer.concat([Buffer.from([0xEF, 0xBB, 0xBF]), Buffer.from(PROGRAM.map(l => `${l}\r\n`).join(''), 'utf8')]),
    stored: STORED, note: 'NOTEPAD.ZPA: omsat fra UTF-8 til tegntabel 865' },
  { name: 'UNICODE.ZPA', bytes: utf16le(PROGRAM.map(l => `${l}\r\n`).join('')), stored: STORED,
    note: 'UNICODE.ZPA: omsat fra UTF-16 til tegntabel 865' },
  { name: 'GAMMELMAC.ZPA', bytes: cp865(PROGRAM.map(l => `${l}\r`).join('')), stored: STORED,
    note: 'GAMMELMAC.ZPA: linjeskift gjort til CR LF' },
  // Å and Ö as macOS may write them: a letter and a combining mark.
  { name: 'SAMLET.ZPA', bytes: Buffer.from("WRITE('PA\u030A O\u0308')\n", 'utf8'), stored: Buffer.from([...Buffer.from("WRITE('P"), 0x8F, 0x20, 0x99, ...Buffer.from("')\r\n")]),
    note: 'SAMLET.ZPA: omsat fra UTF-8 til tegntabel 865, linjeskift gjort til CR LF' },
  { name: 'ASCII.ZPA', bytes: Buffer.from('BEGIN\nEND.'), stored: Buffer.from('BEGIN\r\nEND.'),
    note: 'ASCII.ZPA: linjeskift gjort til CR LF' },
  { name: 'PRIS.TXT', bytes: Buffer.from('PRIS 5 € ✓ ÆØÅ\n', 'utf8'), stored: Buffer.concat([Buffer.from('PRIS 5 ? ? '), cp865('ÆØÅ'), Buffer.from('\r\n')]),
    note: 'PRIS.TXT: omsat fra UTF-8 til tegntabel 865, linjeskift gjort til CR LF, "€" "✓" findes ikke i tegntabel 865 og er blevet til "?"' },
  // Already as the old machines wrote it, with a Ctrl-Z after the end: as it is.
  { name: 'OK.ZPA', bytes: Buffer.concat([STORED, Buffer.from([26, 10, 10])]), stored: Buffer.concat([STORED, Buffer.from([26, 10, 10])]), note: null },
  // No text at all (NUL, ESC, bare LF): as it is.
  { name: 'DATA.BIN', bytes: Buffer.from([0, 1, 10, 27, 0xC3, 0xA6, 13, 255]), stored: Buffer.from([0, 1, 10, 27, 0xC3, 0xA6, 13, 255]), note: null },
];

test('texts from today\'s computers are converted to code page 865 with CR LF, the rest stored byte for byte', async () => {
  const { context, page, errors } = await open_site(session.browser, session.server);
  await past_title(page);
  const status = await upload(page, CONVERSIONS.map(c => [c.name, c.bytes]));
  assert.ok(status.startsWith(`Lagt i C:\\: ${CONVERSIONS.map(c => c.name).join(', ')}. `), status);
  for (const c of CONVERSIONS) {
    if (c.note) assert.ok(status.includes(c.note), `${c.name} in: ${status}`);
    else assert.ok(!status.includes(`${c.name}:`), `nothing said of ${c.name}: ${status}`);
  }
  const stored = await stored_files(page);
  for (const c of CONVERSIONS) assert.equal(stored[c.name], c.stored.toString('hex'), c.name);

  // The program written on a Mac loads without a message, translates and runs.
  const keys = new Keys(page, [['MAC.ZPA', STORED]]);
  await keys.press('Space');
  await keys.text('flmac');
  await keys.press('Enter');
  const loaded = await same_as_headless(keys, at_main_menu, 'MAC.ZPA loaded');
  for (let i = 0; i < PROGRAM.length; i++) assert.equal(row(loaded.state, 6 + i, 1, 28).trimEnd(), PROGRAM[i]);
  await keys.text('zo');
  await same_as_headless(keys, s => row(s, 4).includes('Oversættelse afsluttet uden fejl'), 'translated');
  await keys.text('x');
  await keys.text('r');
  const ran = await same_as_headless(keys, s => row(s, 3).includes('Maskinkodeprogram afsluttet'), 'the run');
  assert.ok(row(ran.state, 15, 33, 48).trim().startsWith('7'), row(ran.state, 15));

  // Download gives the stored bytes; Download UTF-8 the text for other programs.
  assert.ok((await downloaded(page)).bytes.equals(STORED));
  const text = await downloaded(page, '#download-utf8');
  assert.equal(text.name, 'MAC.ZPA');
  assert.equal(text.bytes.toString('utf8'), PROGRAM.map(l => `${l}\n`).join(''));  // Linux: LF
  assert.deepEqual(errors, []);
  await context.close();
});

test('Download UTF-8 ends lines in CR LF on Windows and stops at Ctrl-Z', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1000, height: 760 }, acceptDownloads: true });
  await context.addInitScript(() => {
    Object.defineProperty(Navigator.prototype, 'platform', { get: () => 'Win32' });
    Object.defineProperty(Navigator.prototype, 'userAgentData', { get: () => ({ platform: 'Windows' }) });
  });
  const { page } = await open_site(session.browser, session.server, { context });
  await past_title(page);
  await upload(page, [['OK.ZPA', Buffer.concat([STORED, Buffer.from([26, 65, 66])])]]);
  const keys = new Keys(page);
  await keys.press('Space');
  await keys.text('flok');
  await keys.press('Enter');
  await wait_for_screen(page, at_main_menu, 'OK.ZPA loaded');
  const text = await downloaded(page, '#download-utf8');
  assert.equal(text.bytes.toString('utf8'), PROGRAM.map(l => `${l}\r\n`).join(''));
  await context.close();
});

// A name reaches no further than the current directory.
const NAMES = [
  { given: 'a/b.ZPA', stored: 'b.ZPA' },
  { given: '../UP.ZPA', stored: 'UP.ZPA' },
  { given: '..\\..\\WIN.ZPA', stored: 'WIN.ZPA' },
  { given: 'C:\\KURSUS\\DRV.ZPA', stored: 'DRV.ZPA' },
  { given: 'tab\there.zpa', stored: 'tab_here.zpa' },
  { given: 'smiley☺€.zpa', stored: 'smiley☺_.zpa' },
  { given: 'dots...', stored: 'dots' },
  { given: 'A\u030Ale.zpa', stored: 'Åle.zpa' },
  { given: '..', stored: null },
  { given: 'x/', stored: null },
];

test('an uploaded file\'s name is reduced to its last part, made safe, and never leaves the current directory', async () => {
  const { context, page, errors } = await open_site(session.browser, session.server);
  await past_title(page);
  const status = await upload(page, NAMES.map(n => [n.given, Buffer.from('BEGIN\r\nEND.\r\n')]));
  const names = NAMES.filter(n => n.stored).map(n => n.stored);
  assert.ok(status.startsWith(`Lagt i C:\\: ${names.join(', ')}`), status);
  assert.ok(!status.includes('..\\') && !status.includes('../'), status);
  for (const n of NAMES.filter(n => !n.stored)) assert.ok(status.includes(`"${n.given.replace(/\//g, '\\')}" er ikke et navn`), status);
  assert.deepEqual(Object.keys(await stored_files(page)).sort(), [...names].sort());
  // Nothing beside the drive's root in the program's file system either.
  assert.deepEqual(await page.evaluate(() => window.zirpo_test.host_entries('/').filter(n => /ZPA$/i.test(n))), []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a file larger than Load reads is left out, with a word, and the rest stored', async () => {
  const { context, page } = await open_site(session.browser, session.server);
  await past_title(page);
  const status = await upload(page, [['FILM.MP4', Buffer.alloc((1 << 20) + 1, 7)], ['LILLE.ZPA', Buffer.from('BEGIN\r\nEND.\r\n')],
    ['GRAENSE.ZPA', Buffer.alloc(1 << 20, 65)]]);
  assert.equal(status, 'Lagt i C:\\: LILLE.ZPA, GRAENSE.ZPA. FILM.MP4 er over 1 MB og er ikke lagt i drev C:');
  assert.deepEqual(Object.keys(await stored_files(page)).sort(), ['GRAENSE.ZPA', 'LILLE.ZPA']);
  await context.close();
});

test('the status line of a large Upload names the first files and counts the rest', async () => {
  const { context, page } = await open_site(session.browser, session.server);
  await past_title(page);
  const files = [...Array(30).keys()].map(i => [`F${String(i + 1).padStart(2, '0')}.ZPA`, Buffer.from('BEGIN\nEND.\n')]);
  const status = await upload(page, [...files, ...[...Array(10).keys()].map(i => [`..${'/'.repeat(i + 1)}`, Buffer.from('x')])]);
  const notes = files.slice(0, 8).map(([name]) => `${name}: linjeskift gjort til CR LF`);
  const problems = [...Array(8).keys()].map(i => `"..${'\\'.repeat(i + 1)}" er ikke et navn, en fil kan have`);
  assert.equal(status, [`Lagt i C:\\: ${files.slice(0, 12).map(([name]) => name).join(', ')} og 18 filer mere`,
    ...notes, '22 filer mere er omsat', ...problems, '2 filer mere er ikke lagt i drev C:'].join('. '));
  assert.equal(Object.keys(await stored_files(page)).length, 30);
  await context.close();
});

test('a whole folder keeps its places below the current directory, with ChangeDir and the picker reaching it', async () => {
  const { context, page, errors } = await open_site(session.browser, session.server);
  await past_title(page);
  const top = await mkdtemp(path.join(tmpdir(), 'zirpo-folder-'));
  const folder = {
    'OPGAVER/UGE1/OPG1.ZPA': Buffer.from('VAR X : INTEGER;\nBEGIN\nEND.\n'),
    'OPGAVER/UGE1/OPG2.ZPA': cp865('BEGIN\r\nWRITE(1)\r\nEND.\r\n'),
    'OPGAVER/LÆS MIG.TXT': Buffer.from('Hej\n'),
  };
  for (const [name, bytes] of Object.entries(folder)) {
    await mkdir(path.dirname(path.join(top, name)), { recursive: true });
    await writeFile(path.join(top, name), bytes);
  }
  const before = await page.textContent('#status');
  await page.setInputFiles('#upload-folder-files', path.join(top, 'OPGAVER'));
  await page.waitForFunction(old => document.getElementById('status').textContent !== old, before);
  const status = await page.textContent('#status');
  await rm(top, { recursive: true });
  assert.ok(status.startsWith('Lagt i C:\\: '), status);
  for (const name of Object.keys(folder)) assert.ok(status.includes(name.replace(/\//g, '\\')), `${name} in ${status}`);
  assert.ok(status.includes('OPGAVER\\UGE1\\OPG1.ZPA: linjeskift gjort til CR LF'), status);
  let stored = await stored_files(page);
  assert.deepEqual(Object.keys(stored).sort(), ['OPGAVER', ...Object.keys(folder), 'OPGAVER/UGE1'].sort());
  assert.equal(stored['OPGAVER/UGE1/OPG1.ZPA'], Buffer.from('VAR X : INTEGER;\r\nBEGIN\r\nEND.\r\n').toString('hex'));
  assert.equal(stored['OPGAVER/UGE1/OPG2.ZPA'], folder['OPGAVER/UGE1/OPG2.ZPA'].toString('hex'));

  // The picker lists the folder; ChangeDir goes into it; Load finds the files there.
  const keys = new Keys(page);
  await keys.press('Space');
  await keys.text('fl*.*');
  await keys.press('Enter');
  await wait_for_screen(page, s => contains(s, 'OPGAVER\\'), 'the folder in the picker');
  await keys.press('Escape', 'Escape');
  await keys.text('c');
  await wait_for_screen(page, s => contains(s, 'Ny directory:'), 'ChangeDir');
  await keys.text('opgaver\\uge1');
  await keys.press('Enter');
  await wait_for_screen(page, s => row(s, 1).includes('FILE') && !contains(s, 'Ny directory:'), 'after ChangeDir');
  await keys.text('l');
  await keys.press('Enter');
  await wait_for_screen(page, s => contains(s, 'OPG1.ZPA') && contains(s, 'OPG2.ZPA'), 'the files of UGE1');
  await keys.press('Escape');
  await keys.text('opg2');
  await keys.press('Enter');
  const loaded = await wait_for_screen(page, at_main_menu, 'OPG2.ZPA loaded');
  assert.equal(row(loaded, 7, 1, 8), 'WRITE(1)');

  // Uploads now land in the current directory; a path in a folder never
  // climbs out of it, whatever the browser reports.
  await page.evaluate(paths => {
    const input = document.getElementById('upload-folder-files');
    input.addEventListener('change', () => {
      for (const file of input.files) Object.defineProperty(file, 'webkitRelativePath', { value: paths[file.name] });
    }, { capture: true });
  }, { a: '../../UD.ZPA', b: 'NY/./x/../OPG3.ZPA', c: 'NY/../..' });
  const odd = await mkdtemp(path.join(tmpdir(), 'zirpo-folder-'));
  for (const name of ['a', 'b', 'c']) await writeFile(path.join(odd, name), 'BEGIN\r\nEND.\r\n');
  const old_status = await page.textContent('#status');
  await page.setInputFiles('#upload-folder-files', odd);
  await page.waitForFunction(old => document.getElementById('status').textContent !== old, old_status);
  await rm(odd, { recursive: true });
  const climbing = await page.textContent('#status');
  assert.ok(climbing.startsWith('Lagt i C:\\OPGAVER\\UGE1: '), climbing);
  assert.ok(climbing.includes('UD.ZPA') && climbing.includes('NY\\x\\OPG3.ZPA') && !climbing.includes('..\\UD'), climbing);
  assert.ok(climbing.includes('er ikke et navn'), climbing);
  stored = await stored_files(page);
  assert.ok('OPGAVER/UGE1/UD.ZPA' in stored && 'OPGAVER/UGE1/NY/x/OPG3.ZPA' in stored, Object.keys(stored).join(' '));
  assert.ok(!('UD.ZPA' in stored));
  assert.deepEqual(errors, []);
  await context.close();
});

test('"Ny mappe" makes a folder in the current directory that ChangeDir reaches, once', async () => {
  const { context, page, errors } = await open_site(session.browser, session.server);
  const answers = ['Uge 2', 'UGE 2', '..', 'uge 2'];
  const questions = [];
  page.on('dialog', dialog => {
    questions.push(dialog.message());
    dialog.accept(answers.shift());
  });
  await past_title(page);
  await page.click('#new-folder');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Mappen'));
  assert.equal(await page.textContent('#status'), 'Mappen UGE 2 er lavet i C:\\: ChangeDir går derind');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.click('#new-folder');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Der er allerede'));
  await page.click('#new-folder');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('kan ikke være navnet'));
  assert.deepEqual(questions, Array(3).fill('Navn på den nye mappe i C:\\:'));
  assert.equal((await stored_files(page))['UGE 2'], 'directory');

  const keys = new Keys(page);
  await keys.press('Space');
  await keys.text('fc');
  await wait_for_screen(page, s => contains(s, 'Ny directory:'), 'ChangeDir');
  await keys.text('uge 2');
  await keys.press('Enter');
  await wait_for_screen(page, s => row(s, 1).includes('FILE') && !contains(s, 'Ny directory:'), 'after ChangeDir');
  assert.ok(!contains(await page.evaluate(() => window.zirpo_test.screen()), 'Kan ikke finde directory'));
  await page.click('#new-folder');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Mappen'));
  assert.equal(await page.textContent('#status'), 'Mappen UGE 2 er lavet i C:\\UGE 2: ChangeDir går derind');
  assert.equal((await stored_files(page))['UGE 2/UGE 2'], 'directory');
  assert.deepEqual(errors, []);
  await context.close();
});
