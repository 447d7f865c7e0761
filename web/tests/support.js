// What the browser tests share: a static server for the built site on
// 127.0.0.1, Debian's chromium driven through playwright-core, and waits
// on the page's test hook (the cells, the cursor, whether the program
// waits for a key), never on the clock.

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const source_root = path.resolve(here, '../..');
export const site = path.resolve(process.env.ZIRPO_SITE || path.join(source_root, 'build-web/site'));

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.txt': 'text/plain; charset=utf-8', '.psf': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
};

// Serves the site folder as any static web server would.
export async function start_server(root = site) {
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, 'http://localhost');
      let file = path.join(root, decodeURIComponent(url.pathname));
      if (!file.startsWith(root)) throw new Error('outside the site');
      if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(body);
    } catch (e) {
      response.writeHead(404);
      response.end('not found');
    }
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    // Open connections too, so that a browser finds the server gone at once.
    close: () => new Promise(r => {
      server.close(r);
      server.closeAllConnections();
    }),
  };
}

// Debian's chromium: ZIRPO_CHROMIUM, else chromium on PATH.
export function chromium_path() {
  if (process.env.ZIRPO_CHROMIUM) return process.env.ZIRPO_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  return '/usr/bin/chromium';
}

function browser_arguments() {
  const args = ['--disable-gpu', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  return args;
}

export async function launch_browser() {
  return chromium.launch({ executablePath: chromium_path(), headless: true, args: browser_arguments() });
}

// A browser with a profile in `folder`, as a user's own (not a private window).
export async function launch_persistent(folder) {
  return chromium.launchPersistentContext(folder, { executablePath: chromium_path(), headless: true, args: browser_arguments() });
}

// A test file's site server and browser, started before its first test
// and closed after its last: the session's fields are set in before().
export function use_browser() {
  const session = { server: null, browser: null };
  before(async () => {
    session.server = await start_server();
    session.browser = await launch_browser();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}

// One browser context with the site open; every page of it shares the
// browser's storage, as tabs of one profile do.
export async function open_site(browser, server, options = {}) {
  const context = options.context || await browser.newContext({
    viewport: options.viewport || { width: 1000, height: 760 },
    acceptDownloads: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e));
  await page.goto(server.url + (options.query || ''));
  await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
  return { context, page, errors };
}

export async function screen_of(page) {
  return page.evaluate(() => window.zirpo_test.screen());
}

// Waits until the program waits for a key and the screen passes `test`.
export async function wait_for_screen(page, test, what = 'the expected screen', timeout = 15000) {
  const start = Date.now();
  let last = null;
  for (;;) {
    const state = await page.evaluate(() => ({ waiting: window.zirpo_test.waiting, ...window.zirpo_test.screen() }));
    last = state;
    if (state.waiting && test(state)) return state;
    if (Date.now() - start > timeout) {
      throw new Error(`timed out waiting for ${what}; the screen:\n${state.rows.map(r => `|${r}|`).join('\n')}\n` +
        `cursor ${JSON.stringify(state.cursor)} waiting ${state.waiting}`);
    }
    await new Promise(r => setTimeout(r, 10));
  }
}

export function row(state, n, first = 1, last = 80) { return state.rows[n - 1].slice(first - 1, last); }
export function attr(state, column, n) { return parseInt(state.attrs[n - 1].substr(2 * (column - 1), 2), 16); }
// The main menu, as every journey reaches it between commands.
export const at_main_menu = s => row(s, 1).includes('HOVEDMENU') && row(s, 3).includes('Afslut');
export function contains(state, text) { return state.rows.some(r => r.includes(text)); }

export async function past_title(page) {
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
}

// Clicks a download button and gives what the browser saved.
export async function downloaded(page, button = '#download') {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  return { name: download.suggestedFilename(), bytes: Buffer.concat(chunks) };
}

// The native helper that runs the same core on the headless host.
export function headless(...steps) {
  const helper = process.env.ZIRPO_HEADLESS_HELPER || path.join(source_root, 'build/tests/zirpo_web_golden');
  return JSON.parse(execFileSync(helper, steps, { encoding: 'utf8' }));
}

// Types text through the keyboard, a character at a time. Characters a
// US layout lacks (æ, ø, å ...) come as a Danish keyboard sends them: a
// trusted keydown with that key, through the browser's input protocol.
const sessions = new WeakMap();
export async function type(page, text) {
  for (const ch of text) {
    if (ch >= ' ' && ch <= '~') {
      await page.keyboard.type(ch);
      continue;
    }
    if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
    const cdp = sessions.get(page);
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
  }
}

// Keys as the page presses them and as the headless helper replays them.
const STEPS = {
  Enter: 'k:13', Escape: 'k:27', Space: 'k:32', Backspace: 'k:8', Tab: 'k:9',
  F1: 'x:59', Home: 'x:71', ArrowUp: 'x:72', PageUp: 'x:73', ArrowLeft: 'x:75', ArrowRight: 'x:77',
  End: 'x:79', ArrowDown: 'x:80', PageDown: 'x:81', Insert: 'x:82', Delete: 'x:83',
  'Control+PageDown': 'x:118', 'Control+PageUp': 'x:132', 'Control+Home': 'x:132', 'Control+End': 'x:118',
  'Control+n': 'k:14', 'Control+y': 'k:25', 'Control+k': 'k:11',
};

// A session that keeps every key it sends, so that the headless host can
// be run on the same keys for the screen to compare with.
export class Keys {
  constructor(page, files = []) {
    this.page = page;
    this.steps = files.map(([name, bytes]) => `f:${name}=${Buffer.from(bytes).toString('hex')}`);
  }
  async text(text) {
    await type(this.page, text);
    this.steps.push(`t:${text}`);
  }
  async press(...names) {
    for (const name of names) {
      if (!(name in STEPS)) throw new Error(`no headless step for ${name}`);
      await this.page.keyboard.press(name);
      this.steps.push(STEPS[name]);
    }
  }
  // Marks keys the page got some other way (a button, a reload).
  also(...steps) { this.steps.push(...steps); }
  headless() { return headless('screen', ...this.steps); }
}

// Waits for the program to wait for a key, then compares the whole screen
// (characters, attributes, cursor) with the headless host's after the same keys.
export async function same_as_headless(keys, ready = () => true, what = 'the screen') {
  const golden = keys.headless();
  const state = await wait_for_screen(keys.page, s => ready(s) && s.rows.join() === golden.rows.join(), what)
    .catch(e => { throw new Error(`${e.message}\nthe headless host shows:\n${golden.rows.map(r => `|${r}|`).join('\n')}`); });
  const { deepEqual } = await import('node:assert/strict');
  deepEqual(state.attrs, golden.attrs, `${what}: the attributes`);
  deepEqual(state.cursor, golden.cursor, `${what}: the cursor`);
  return { state, golden };
}
