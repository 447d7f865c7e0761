// The second engine: Debian's firefox-esr, driven headless through
// WebDriver BiDi (puppeteer-core), with zirpo.html opened from the disk and
// the served site, which starts again from its service worker's copy when
// the server has gone.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, cpSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { start_server, headless, site } from './support.js';

const FIREFOX = process.env.ZIRPO_FIREFOX || '/usr/bin/firefox-esr';
let browser = null;

before(async () => {
  if (!existsSync(FIREFOX)) {
    throw new Error(`no firefox at ${FIREFOX}: install Debian's firefox-esr (scripts/install-deps --test --web) or set ZIRPO_FIREFOX`);
  }
  browser = await puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true, protocol: 'webDriverBiDi' });
});
after(async () => { await browser?.close(); });


async function wait_for(page, test_, what) {
  const start = Date.now();
  for (;;) {
    const s = await page.evaluate(() => (window.zirpo_test && window.zirpo_test.ready
      ? { waiting: window.zirpo_test.waiting, ...window.zirpo_test.screen() } : null));
    if (s && s.waiting && test_(s)) return s;
    if (Date.now() - start > 15000) throw new Error(`firefox: timed out waiting for ${what}:\n${s ? s.rows.join('\n') : 'not started'}`);
    await new Promise(r => setTimeout(r, 20));
  }
}
const title_up = s => s.rows[23].includes('TRYK PÅ EN TAST');
const main_menu = s => s.rows[0].includes('HOVEDMENU');

async function open(url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e));
  await page.goto(url);
  return { context, page, errors };
}

test('firefox: zirpo.html from the disk shows the screens of the headless host and keeps a saved program', async () => {
  const { context, page, errors } = await open(pathToFileURL(path.join(site, 'zirpo.html')).href);
  const title = await wait_for(page, title_up, 'the title screen');
  const golden = headless('screen');
  assert.deepEqual(title.rows, golden.rows);
  assert.deepEqual(title.attrs, golden.attrs);
  assert.equal(await page.$eval('#status', e => e.textContent), '', 'drive C: is kept in firefox from the disk');

  await page.keyboard.press(' ');
  await wait_for(page, main_menu, 'the main menu');
  await page.keyboard.type('eBEGIN');
  await page.keyboard.press('Enter');
  await page.keyboard.type('END.');
  await page.keyboard.press('Escape');
  await page.keyboard.type('fsFIREFOX');
  await page.keyboard.press('Enter');
  const saved = await wait_for(page, s => s.rows[3].startsWith(' C:FIREFOX.ZPA'), 'the program saved');
  const steps = ['k:32', 't:eBEGIN', 'k:13', 't:END.', 'k:27', 't:fsFIREFOX', 'k:13'];
  assert.deepEqual(saved.rows, headless('screen', ...steps).rows);

  await page.reload();
  await wait_for(page, title_up, 'the title screen after the reload');
  await page.keyboard.press(' ');
  await wait_for(page, main_menu, 'the main menu');
  await page.keyboard.type('fl');
  await page.keyboard.press('Enter');
  await wait_for(page, s => s.rows.some(r => r.includes('FIREFOX.ZPA')), 'the saved program listed after the reload');
  assert.deepEqual(errors, []);
  await context.close();
});

test('firefox: the served site starts, and starts again from its copy when the server has gone', async () => {
  const copy = mkdtempSync(path.join(tmpdir(), 'zirpo-site-'));
  cpSync(site, copy, { recursive: true });
  const server = await start_server(copy);
  const { context, page, errors } = await open(server.url);
  try {
    await wait_for(page, title_up, 'the title screen');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 });
    await page.keyboard.press(' ');
    const menu = await wait_for(page, main_menu, 'the main menu');
    assert.deepEqual(menu.rows, headless('screen', 'k:32').rows);

    await server.close();
    await page.reload();
    await wait_for(page, title_up, 'the title screen without the server');
    await page.keyboard.press(' ');
    await wait_for(page, main_menu, 'the main menu without the server');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await server.close().catch(() => {});
    rmSync(copy, { recursive: true, force: true });
  }
});
