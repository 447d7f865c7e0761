// The browser's figures beside the native ones, in one run:
// - Run in chromium, in instructions per second, on the counting program
//   that bench/typed_program_bench.cpp runs natively (typed in, translated,
//   run until Esc), and the native headless rates from build/bench/zirpo_bench;
// - the time from the page request to the first screen, on loopback;
// - the bytes shipped, gzip-compressed.
//
//   node web/bench/web_bench.js     (after cmake --build build and build-web)

import { gzipSync } from 'node:zlib';
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { start_server, launch_browser, open_site, wait_for_screen, row, type, site, source_root } from '../tests/support.js';

const RUN_SECONDS = Number(process.env.ZIRPO_BENCH_SECONDS || 3);
const PROGRAM = ['VAR X : INTEGER;', 'BEGIN', 'X := 0;', 'WHILE 1 > 0 DO', 'X := X + 1', 'END.'];
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function native_rates() {
  const bench = process.env.ZIRPO_NATIVE_BENCH || path.join(source_root, 'build/bench/zirpo_bench');
  if (!existsSync(bench)) return null;
  const out = execFileSync(bench, ['--benchmark_filter=BM_RunHeadless', '--benchmark_format=json',
    '--benchmark_repetitions=3', '--benchmark_report_aggregates_only=true'], { encoding: 'utf8' });
  const rates = {};
  for (const b of JSON.parse(out).benchmarks) {
    if (b.aggregate_name === 'median') rates[b.run_name] = b.items_per_second;
  }
  return rates;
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

function shipped() {
  const sizes = {};
  for (const name of readdirSync(site)) sizes[name] = gzipSync(readFileSync(path.join(site, name)), { level: 9 }).length;
  return sizes;
}

const server = await start_server();
const browser = await launch_browser();
try {
  const native = native_rates();
  const rates = await browser_run_rate(browser, server);
  const times = await first_screen(browser, server);
  const sizes = shipped();
  const core_bytes = sizes['zirpo.wasm'] + sizes['zirpo.js'] + sizes['cp865-8x16.psf'];
  const page_bytes = Object.entries(sizes).filter(([n]) => /\.(js|html|css)$/.test(n) && n !== 'zirpo.js')
    .reduce((sum, [, n]) => sum + n, 0);
  const browser_rate = median(rates);
  const typed_native = native?.['BM_RunHeadlessTypedCountingProgram/1000000/manual_time'];
  const kb = n => `${(n / 1024).toFixed(1)} KB`;
  console.log(`Run in chromium:            ${(browser_rate / 1e6).toFixed(2)} M instructions/s (median of ${rates.map(r => (r / 1e6).toFixed(2)).join(', ')})`);
  if (native) {
    for (const [name, rate] of Object.entries(native)) console.log(`native ${name}: ${(rate / 1e6).toFixed(2)} M/s`);
    if (typed_native) console.log(`browser / native, same program: ${(browser_rate / typed_native).toFixed(2)} (target >= 0.5)`);
  } else {
    console.log('native: build/bench/zirpo_bench not built (cmake --build build)');
  }
  console.log(`first screen after the page request: median ${median(times).toFixed(0)} ms, max ${Math.max(...times).toFixed(0)} ms (target <= 1000)`);
  console.log(`shipped, gzip -9: zirpo.wasm ${kb(sizes['zirpo.wasm'])} + zirpo.js ${kb(sizes['zirpo.js'])} + font ${kb(sizes['cp865-8x16.psf'])}` +
    ` = ${kb(core_bytes)} (target <= 200 KB); the page's own files ${kb(page_bytes)}`);
} finally {
  await browser.close();
  await server.close();
}
