// ZIRPO without a web server and without the network: zirpo.html opened
// from the disk with drive C: kept in the browser, the teacher's check as
// one file too, the served site started
// again offline through its service worker and updated when a new version
// is served, and Chromium's criteria for installing it as an app.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  use_browser, open_site, start_server, wait_for_screen, row, contains, at_main_menu, Keys, same_as_headless, headless, site, source_root, launch_persistent,
} from './support.js';

const session = use_browser();
const single_file = pathToFileURL(path.join(site, 'zirpo.html')).href;

async function past_title(page) {
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  const keys = new Keys(page);
  await keys.press('Space');
  await same_as_headless(keys, at_main_menu, 'the main menu');
  return keys;
}

// The requests that left the page for anything but itself.
function outside_requests(context) {
  const requests = [];
  context.on('request', request => {
    if (!/^(file|data|blob):/.test(request.url())) requests.push(request.url());
  });
  return requests;
}

test('zirpo.html from the disk: the program starts with nothing fetched, and keeps drive C: over a reload', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 800 } });
  const requests = outside_requests(context);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e));
  await page.goto(single_file);
  await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
  const title = await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  const golden = headless('screen');
  assert.deepEqual(title.rows, golden.rows);
  assert.deepEqual(title.attrs, golden.attrs);
  assert.equal(await page.textContent('#status'), '', 'the storage works from the disk');

  const keys = new Keys(page);
  await keys.press('Space');
  await same_as_headless(keys, at_main_menu, 'the main menu');
  await keys.text('e');
  await keys.text('BEGIN');
  await keys.press('Enter');
  await keys.text('END.');
  await keys.press('Escape');
  await keys.text('fs');
  await keys.text('DISK1');
  await keys.press('Enter');
  await same_as_headless(keys, s => row(s, 4).startsWith(' C:DISK1.ZPA'), 'saved');

  await page.reload();
  await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
  const again = await past_title(page);
  await again.text('fl');
  await again.press('Enter');
  await wait_for_screen(page, s => contains(s, 'DISK1.ZPA'), 'the saved program listed after the reload');
  await page.keyboard.press('Enter');
  await wait_for_screen(page, s => at_main_menu(s) && row(s, 6, 1, 5) === 'BEGIN' && row(s, 7, 1, 4) === 'END.',
    'the program loaded after the reload');

  // A link made from the disk names this computer's file: the page says so.
  await page.click('#share-button');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Linket'));
  assert.ok((await page.inputValue('#share-link')).startsWith(`${single_file}#`));
  assert.match(await page.textContent('#status'),
    /^Linket til DISK1\.ZPA \(\d+ tegn\) (er kopieret|står i feltet: kopier det derfra); det åbner kun programmet, hvor zirpo\.html ligger samme sted som her$/);

  // The font's notice and licence are in the file, and its link leads there.
  assert.equal(await page.getAttribute('#notice a', 'href'), '#font-licence');
  const licence = await page.textContent('#font-licence');
  assert.match(licence, /cp865-8x16\.psf/);
  assert.match(licence, /console-data/);
  assert.match(licence, /GNU GENERAL PUBLIC LICENSE\s+Version 2/);
  assert.deepEqual(requests, []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('zirpo.html where the browser gives no storage: Save reports the write error, Download still gives the text', async () => {
  const context = await session.browser.newContext({ acceptDownloads: true });
  await context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('no storage for files', 'SecurityError'); } });
  });
  const page = await context.newPage();
  await page.goto(single_file);
  await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  assert.equal(await page.textContent('#status'), 'Browseren kan ikke gemme filer her: Save vil ikke lykkes');
  const keys = await past_title(page);
  await keys.text('e');
  await keys.text('BEGIN END.');
  await keys.press('Escape');
  await keys.text('fs');
  await keys.text('OPG1');
  await keys.press('Enter');
  await wait_for_screen(page, s => contains(s, 'Fejl under skrivning på fil'), 'the write error');
  await page.keyboard.press('Escape');
  await wait_for_screen(page, s => row(s, 4).startsWith(' C:OPG1.ZPA'), 'the FILE menu');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  assert.equal(download.suggestedFilename(), 'OPG1.ZPA');
  assert.match(Buffer.concat(chunks).toString('latin1'), /^BEGIN END\. *\r\n$/, 'the bytes Save would have stored');
  await context.close();
});

test('zirpo-check.html from the disk checks a class folder as zirpo check does, with nothing fetched', async () => {
  const fixtures = path.join(source_root, 'tests/cli/fixtures');
  const zirpo = process.env.ZIRPO_BINARY || path.join(source_root, 'build/zirpo');
  let expected;
  try {
    expected = execFileSync(zirpo, ['check', '--pupils', 'klassemappe', '--name', 'opg1', 'opg1.cases'], { cwd: fixtures, encoding: 'utf8' });
  } catch (e) {
    expected = e.stdout;  // a failed check exits 1 with its report
  }
  const context = await session.browser.newContext();
  const requests = outside_requests(context);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e));
  await page.goto(pathToFileURL(path.join(site, 'zirpo-check.html')).href);
  await page.setInputFiles('#folder', path.join(fixtures, 'klassemappe'));
  await page.setInputFiles('#cases', path.join(fixtures, 'opg1.cases'));
  await page.selectOption('#pupils', 'folder');
  await page.fill('#name', 'opg1');
  await page.waitForFunction(() => !document.getElementById('check').disabled);
  await page.click('#check');
  await page.waitForFunction(() => window.zirpo_check_test.done, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.zirpo_check_test.summary), expected);
  assert.deepEqual(requests, []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the served site installs as an app: Chromium finds no installability error, and the manifest has the icons', async () => {
  // A profile of its own: Chromium installs no app from a private window.
  const profile = mkdtempSync(path.join(tmpdir(), 'zirpo-profile-'));
  const context = await launch_persistent(profile);
  try {
    const page = await context.newPage();
    await page.goto(session.server.url);
    await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
  const manifest = JSON.parse(readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.short_name, 'ZIRPO');
  for (const size of [192, 512]) {
    const icon = manifest.icons.find(i => i.sizes === `${size}x${size}`);
    const png = readFileSync(path.join(site, icon.src));
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], `${icon.src} is ${size} px`);
  }
});

test('after the first visit the site starts offline, and a new version served replaces the old one', async () => {
  const copy = mkdtempSync(path.join(tmpdir(), 'zirpo-site-'));
  cpSync(site, copy, { recursive: true });
  const server = await start_server(copy);
  const context = await session.browser.newContext();
  try {
    const { page } = await open_site(session.browser, server, { context });
    // The worker takes over the open page as soon as it has the site.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const first_caches = await page.evaluate(() => caches.keys());
    assert.equal(first_caches.length, 1);

    await context.setOffline(true);
    await page.goto(server.url);
    await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
    await past_title(page);
    await page.goto(`${server.url}?mono`);  // the start page's copy, also with a query
    await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
    await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen, monochrome');
    await context.setOffline(false);

    // A new version on the server: its worker takes over, with a cache of its own.
    const index = path.join(copy, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('</body>', '<p id="new-version"></p>\n</body>'));
    const worker = path.join(copy, 'service_worker.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '(\w+)'/, "const VERSION = '$1-new'"));
    await page.goto(server.url);
    await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('En ny udgave af ZIRPO'));
    await page.waitForFunction(old => caches.keys().then(names => names.length === 1 && names[0] !== old), first_caches[0]);
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
    assert.equal(await page.locator('#new-version').count(), 1, 'offline, the new version starts');
  } finally {
    await context.close();
    await server.close();
    rmSync(copy, { recursive: true, force: true });
  }
});
