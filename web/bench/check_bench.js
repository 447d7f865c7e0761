// The teacher's check page on a class of 1,000 pupils: the time from the
// click to the summary in chromium (the files checked in web workers on
// the browser's cores), beside `zirpo check` on the same folder, and the
// check that both give the same summary.
//
//   node web/bench/check_bench.js     (after cmake --build build and build-web)

import { mkdtempSync, mkdirSync, readdirSync, readFileSync, writeFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { start_server, launch_browser, source_root } from '../tests/support.js';

const PUPILS = Number(process.env.ZIRPO_BENCH_PUPILS || 1000);
const RUNS = 3;
const fixtures = path.join(source_root, 'tests/cli/fixtures');
const zirpo = process.env.ZIRPO_BINARY || path.join(source_root, 'build/zirpo');

// A class of PUPILS folders, each with one opg1.zpa taken in turn from the
// fixture class (passing, failing, not translating ...).
function make_class(root) {
  const samples = [];
  const walk = dir => {
    for (const name of readdirSync(dir)) {
      const p = path.join(dir, name);
      if (statSync(p).isDirectory()) walk(p);
      else if (/^opg1\.zpa$/i.test(name)) samples.push(readFileSync(p));
    }
  };
  walk(path.join(fixtures, 'klassemappe'));
  const klasse = path.join(root, 'klasse');
  for (let i = 0; i < PUPILS; i++) {
    const pupil = path.join(klasse, `elev${String(i + 1).padStart(4, '0')}`);
    mkdirSync(pupil, { recursive: true });
    writeFileSync(path.join(pupil, 'opg1.zpa'), samples[i % samples.length]);
  }
  return klasse;
}

function native(klasse) {
  const args = ['check', '--pupils', klasse, '--name', 'opg1', path.join(fixtures, 'opg1.cases')];
  const times = [];
  let out = '';
  for (let i = 0; i < RUNS; i++) {
    const start = process.hrtime.bigint();
    try {
      out = execFileSync(zirpo, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
    } catch (e) {
      out = e.stdout;
    }
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return { times, out };
}

const dir = mkdtempSync(path.join(tmpdir(), 'zirpo-check-bench-'));
const server = await start_server();
const browser = await launch_browser();
try {
  const klasse = make_class(dir);
  const page = await (await browser.newContext()).newPage();
  await page.goto(`${server.url}check.html`);
  await page.setInputFiles('#folder', klasse);
  await page.setInputFiles('#cases', path.join(fixtures, 'opg1.cases'));
  await page.fill('#name', 'opg1');
  const times = [];
  let summary = '';
  for (let i = 0; i < RUNS; i++) {
    await page.waitForFunction(() => !document.getElementById('check').disabled);
    await page.click('#check');
    await page.waitForFunction(n => window.zirpo_check_test.checks > n, i, { timeout: 600000 });
    const view = await page.evaluate(() => window.zirpo_check_test);
    times.push(view.ms);
    summary = view.summary;
  }
  const workers = await page.evaluate(() => window.zirpo_check_test.workers);
  const n = native(klasse);
  const best = xs => Math.min(...xs);
  console.log(`The check page on ${PUPILS} files, ${workers} workers: best ${best(times).toFixed(0)} ms ` +
    `(${(PUPILS / best(times) * 1000).toFixed(0)} files/s), runs ${times.map(t => t.toFixed(0)).join(', ')} ms`);
  console.log(`zirpo check on the same folder: best ${best(n.times).toFixed(0)} ms, runs ${n.times.map(t => t.toFixed(0)).join(', ')} ms`);
  const same = summary.replaceAll(klasse, '') === n.out.replaceAll(klasse, '');
  console.log(`the same summary as zirpo check: ${same ? 'yes' : 'NO'}`);
  if (!same) process.exitCode = 1;
} finally {
  await browser.close();
  await server.close();
  rmSync(dir, { recursive: true, force: true });
}
