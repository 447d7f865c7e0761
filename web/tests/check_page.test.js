// The teacher's page check.html on the class folder of the command line's
// tests: the same summary and CSV as `zirpo check` for that folder, the
// class checked on several workers; a faulty cases file is reported.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile, writeFile, mkdtemp } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { use_browser, source_root } from './support.js';

const session = use_browser();
const fixtures = path.join(source_root, 'tests/cli/fixtures');
const zirpo = process.env.ZIRPO_BINARY || path.join(source_root, 'build/zirpo');

function zirpo_check(...args) {
  try {
    return execFileSync(zirpo, ['check', ...args], { cwd: fixtures, encoding: 'utf8' });
  } catch (e) {
    return e.stdout;  // a failed check exits 1 with its report on standard output
  }
}

async function open_check_page() {
  const context = await session.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e));
  await page.goto(`${session.server.url}check.html`);
  return { context, page, errors };
}

async function run_check(page) {
  await page.waitForFunction(() => !document.getElementById('check').disabled);
  const before = await page.evaluate(() => window.zirpo_check_test.checks);
  await page.click('#check');
  await page.waitForFunction(n => window.zirpo_check_test.checks > n && window.zirpo_check_test.done, before,
    { timeout: 30000 });
  return page.evaluate(() => window.zirpo_check_test.summary);
}

test('a class folder gives the summary and the CSV of zirpo check', async () => {
  const { context, page, errors } = await open_check_page();
  await page.setInputFiles('#folder', path.join(fixtures, 'klassemappe'));
  await page.setInputFiles('#cases', path.join(fixtures, 'opg1.cases'));

  // A folder per pupil, one exercise.
  await page.selectOption('#pupils', 'folder');
  await page.fill('#name', 'opg1');
  const per_folder = await run_check(page);
  assert.equal(per_folder, zirpo_check('--pupils', 'klassemappe', '--name', 'opg1', 'opg1.cases'));
  assert.match(per_folder, /^Anna {6}opg1\.zpa/m);
  assert.match(await page.locator('#summary').textContent(), /14 pupils, 3 passed every case/);
  assert.ok(await page.evaluate(() => window.zirpo_check_test.workers) >= 1);

  const download = page.waitForEvent('download');
  await page.click('#csv');
  const csv = await readFile(await (await download).path(), 'utf8');
  assert.equal(csv, zirpo_check('--pupils', 'klassemappe', '--name', 'opg1', '--csv', 'opg1.cases'));
  const excel_download = page.waitForEvent('download');
  await page.check('#excel');
  await page.click('#csv-cases');
  const excel = await readFile(await (await excel_download).path(), 'utf8');
  assert.equal(excel, zirpo_check('--pupils', 'klassemappe', '--name', 'opg1', '--csv-cases', '--excel', 'opg1.cases'));

  // Each file a pupil: the paths as the command line shows them from the fixtures' folder.
  await page.selectOption('#pupils', 'file');
  await page.fill('#name', '');
  assert.equal(await run_check(page), zirpo_check('opg1.cases', 'klassemappe'));
  assert.deepEqual(errors, []);
  await context.close();
});

test('a cases file with a fault is reported and nothing is checked', async () => {
  const { context, page, errors } = await open_check_page();
  const dir = await mkdtemp(path.join(os.tmpdir(), 'zirpo-check-'));
  const bad = path.join(dir, 'fejl.cases');
  await writeFile(bad, 'input: 3 4\noutput: syv\n');
  await page.setInputFiles('#folder', path.join(fixtures, 'klassemappe'));
  await page.setInputFiles('#cases', bad);
  await page.waitForFunction(() => !document.getElementById('check').disabled);
  await page.click('#check');
  await page.waitForFunction(() => document.getElementById('check-message').textContent.startsWith('Testfilen har en fejl'));
  assert.match(await page.locator('#check-message').textContent(), /line 2/);
  assert.equal(await page.evaluate(() => window.zirpo_check_test.checks), 0);
  assert.deepEqual(errors, []);
  await context.close();
});

// What an offline single file does: the core's script, the worker's and
// the WebAssembly given inline, and the site's own copies never fetched.
test('the check runs from inline parts without fetching the worker or the WebAssembly', async () => {
  const site_dir = path.join(source_root, 'build-web/site');
  const parts = {
    core_js: await readFile(path.join(site_dir, 'zirpo_check.js'), 'utf8'),
    worker_js: await readFile(path.join(site_dir, 'check_worker.js'), 'utf8'),
    wasm: (await readFile(path.join(site_dir, 'zirpo_check.wasm'))).toString('base64'),
  };
  const context = await session.browser.newContext();
  const fetched = [];
  await context.route(/check_worker\.js|zirpo_check\.wasm/, route => {
    fetched.push(route.request().url());
    return route.abort();
  });
  await context.addInitScript(p => {
    const bytes = Uint8Array.from(atob(p.wasm), c => c.charCodeAt(0));
    window.zirpo_inline_check = { core_js: p.core_js, worker_js: p.worker_js, wasm: bytes };
  }, parts);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e));
  await page.goto(`${session.server.url}check.html`);
  await page.setInputFiles('#folder', path.join(fixtures, 'klassemappe'));
  await page.setInputFiles('#cases', path.join(fixtures, 'opg1.cases'));
  await page.selectOption('#pupils', 'folder');
  await page.fill('#name', 'opg1');
  assert.equal(await run_check(page), zirpo_check('--pupils', 'klassemappe', '--name', 'opg1', 'opg1.cases'));
  assert.deepEqual(fetched, []);
  assert.deepEqual(errors, []);
  await context.close();
});
