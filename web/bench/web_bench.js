// The browser's figures beside the native ones, in one run:
// - Run in chromium, in instructions per second, on the nested loops of
//   bench/run_bench.cpp (typed in as their source, translated, run for a few
//   seconds, stopped with Esc), beside the native headless rate of the same
//   program from build/bench/zirpo_bench (BM_NestedLoopRunHeadless);
// - the time from the page request to the first screen, on loopback;
// - the bytes shipped, gzip-compressed;
// - zirpo.html, the single file: its size, plain and compressed, and its
//   first screen from file://; the served site's first screen offline,
//   from its service worker's copy.
//
//   node web/bench/web_bench.js     (after cmake --build build and build-web)

import { gzipSync } from 'node:zlib';
import { readFileSync, readdirSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { start_server, launch_browser, open_site, wait_for_screen, row, type, site, source_root } from '../tests/support.js';

const RUN_SECONDS = Number(process.env.ZIRPO_BENCH_SECONDS || 3);
// The source of bench/run_bench.cpp's nested loops, with 9999 outer turns
// (about 700 M instructions) so that Run is still going when measured.
const PROGRAM = [
  'VAR I, J : INTEGER;', 'BEGIN', 'I := 0;', 'WHILE I < 9999 DO', 'BEGIN', 'J := 0;',
  'WHILE J < 9999 DO', 'J := J + 1;', 'I := I + 1', 'END', 'END.',
];
const NATIVE = 'BM_NestedLoopRunHeadless/';
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function native_rate() {
  const bench = process.env.ZIRPO_NATIVE_BENCH || path.join(source_root, 'build/bench/zirpo_bench');
  if (!existsSync(bench)) return null;
  const dir = mkdtempSync(path.join(tmpdir(), 'zirpo-bench-'));
  try {
    const out = path.join(dir, 'native.json');
    execFileSync(bench, [`--benchmark_filter=${NATIVE}`, '--benchmark_repetitions=3', `--benchmark_out=${out}`,
      '--benchmark_out_format=json'], { stdio: 'ignore' });
    const rates = JSON.parse(readFileSync(out, 'utf8')).benchmarks
      .filter(b => b.run_type === 'iteration').map(b => b.instructions_per_second);
    return { median: median(rates), best: Math.max(...rates) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

async function first_screen(browser, server) {
  const times = [];
  for (let i = 0; i < 7; i++) {
    const { context, page } = await open_site(browser, server);
    times.push(await page.evaluate(() => window.zirpo_test.first_picture_ms));
    await context.close();
  }
  return times;
}

async function browser_run_rate(browser, server) {
  const { context, page } = await open_site(browser, server);
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  await page.keyboard.press('Space');
  await type(page, 'e');
  for (const line of PROGRAM) {
    await type(page, line);
    await page.keyboard.press('Enter');
  }
  await page.keyboard.press('Escape');
  await type(page, 'zo');
  await wait_for_screen(page, s => row(s, 4).includes('Oversættelse afsluttet uden fejl'), 'the translation');
  await type(page, 'x');
  await wait_for_screen(page, s => row(s, 1).includes('HOVEDMENU'), 'the main menu');
  const rates = [];
  for (let i = 0; i < 3; i++) {
    await type(page, 'r');
    await page.waitForFunction(() => !window.zirpo_test.waiting && window.zirpo_test.polls > 10000);
    const sample = () => page.evaluate(() => ({ polls: window.zirpo_test.polls, at: performance.now() }));
    const a = await sample();
    await new Promise(r => setTimeout(r, RUN_SECONDS * 1000));
    const b = await sample();
    rates.push((b.polls - a.polls) / ((b.at - a.at) / 1000));
    await page.keyboard.press('Escape');
    await wait_for_screen(page, s => row(s, 3).includes('afbrudt'), 'Run stopped');
    await type(page, 'x');
    await wait_for_screen(page, s => row(s, 1).includes('HOVEDMENU'), 'the main menu');
  }
  await context.close();
  return rates;
}

async function first_screen_from_disk(browser) {
  const times = [];
  for (let i = 0; i < 7; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(pathToFileURL(path.join(site, 'zirpo.html')).href);
    await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
    times.push(await page.evaluate(() => window.zirpo_test.first_picture_ms));
    await context.close();
  }
  return times;
}

async function first_screen_offline(browser, server) {
  const { context, page } = await open_site(browser, server);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  const times = [];
  for (let i = 0; i < 7; i++) {
    await page.reload();
    await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
    times.push(await page.evaluate(() => window.zirpo_test.first_picture_ms));
  }
  await context.close();
  return times;
}

// The same from the disk in firefox-esr, where it is installed.
async function firefox_first_screen_from_disk() {
  const firefox = process.env.ZIRPO_FIREFOX || '/usr/bin/firefox-esr';
  if (!existsSync(firefox)) return null;
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: firefox, headless: true, protocol: 'webDriverBiDi' });
  try {
    const times = [];
    for (let i = 0; i < 7; i++) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.goto(pathToFileURL(path.join(site, 'zirpo.html')).href);
      await page.waitForFunction(() => window.zirpo_test && window.zirpo_test.ready);
      times.push(await page.evaluate(() => window.zirpo_test.first_picture_ms));
      await context.close();
    }
    return times;
  } finally {
    await browser.close();
  }
}

function shipped() {
  const sizes = {};
  for (const name of readdirSync(site, { withFileTypes: true }).filter(e => e.isFile()).map(e => e.name)) {
    sizes[name] = gzipSync(readFileSync(path.join(site, name)), { level: 9 }).length;
  }
  return sizes;
}

const server = await start_server();
const browser = await launch_browser();
try {
  const native = native_rate();
  const rates = await browser_run_rate(browser, server);
  const times = await first_screen(browser, server);
  const sizes = shipped();
  const disk_times = await first_screen_from_disk(browser);
  const offline_times = await first_screen_offline(browser, server);
  const single_bytes = readFileSync(path.join(site, 'zirpo.html')).length;
  const firefox_times = await firefox_first_screen_from_disk();
  const core_bytes = sizes['zirpo.wasm'] + sizes['zirpo.js'] + sizes['cp865-8x16.psf'];
  // The page's own: not the programs' glue (zirpo.js, zirpo_check.js) nor the single files.
  const page_bytes = Object.entries(sizes).filter(([n]) => /\.(js|html|css)$/.test(n) && !n.startsWith('zirpo'))
    .reduce((sum, [, n]) => sum + n, 0);
  const browser_rate = median(rates);
  const browser_best = Math.max(...rates);
  const kb = n => `${(n / 1024).toFixed(1)} KB`;
  const m = r => `${(r / 1e6).toFixed(2)} M`;
  console.log(`Run in chromium: ${m(browser_rate)} instructions/s (median of ${rates.map(m).join(', ')})`);
  if (native) {
    console.log(`native headless Run (${NATIVE}): ${m(native.median)} instructions/s (median of 3; best ${m(native.best)})`);
    // On a busy machine either side may lose a sample: the best of each is the steadier comparison.
    console.log(`browser / native: ${(browser_rate / native.median).toFixed(2)} median to median, ` +
      `${(browser_best / native.best).toFixed(2)} best to best (target >= 0.5)`);
  } else {
    console.log('native: build/bench/zirpo_bench not built (cmake --build build)');
  }
  console.log(`first screen after the page request: median ${median(times).toFixed(0)} ms, max ${Math.max(...times).toFixed(0)} ms (target <= 1000)`);
  console.log(`shipped, gzip -9: zirpo.wasm ${kb(sizes['zirpo.wasm'])} + zirpo.js ${kb(sizes['zirpo.js'])} + font ${kb(sizes['cp865-8x16.psf'])}` +
    ` = ${kb(core_bytes)} (target <= 200 KB); the page's own files ${kb(page_bytes)}`);
  console.log(`zirpo.html: ${kb(single_bytes)}, gzip -9 ${kb(sizes['zirpo.html'])} (target <= 200 KB)`);
  console.log(`first screen of zirpo.html from file://: median ${median(disk_times).toFixed(0)} ms, max ${Math.max(...disk_times).toFixed(0)} ms (target <= 1000)`);
  if (firefox_times) {
    console.log(`first screen of zirpo.html from file:// in firefox: median ${median(firefox_times).toFixed(0)} ms, ` +
      `max ${Math.max(...firefox_times).toFixed(0)} ms (target <= 1000)`);
  }
  console.log(`first screen offline, from the service worker: median ${median(offline_times).toFixed(0)} ms, max ${Math.max(...offline_times).toFixed(0)} ms (target <= 1000)`);
} finally {
  await browser.close();
  await server.close();
}
