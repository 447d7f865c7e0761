// Keys and scaling as pure functions: every key of the PC key table from
// the KeyboardEvent a browser gives for it, and the screen's scale.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { key_for_event, KeyQueue, extended, BREAK } from '../keyboard.js';
import { screen_scale } from '../scaling.js';
import { listing_text } from '../printing.js';

// The code page 865 bytes the tests need.
const CP865 = { 0xe6: 0x91, 0xc6: 0x92, 0xf8: 0x9b, 0xd8: 0x9d, 0xe5: 0x86, 0xc5: 0x8f, 0xe9: 0x82, 0xa7: 0x15 };
const to_cp865 = c => (c < 128 ? c : CP865[c] ?? -1);

const ev = (key, mods = {}) => ({ key, code: mods.code || '', ctrlKey: !!mods.ctrl, altKey: !!mods.alt, shiftKey: !!mods.shift, metaKey: !!mods.meta });

test('every key of the key table', () => {
  const table = [
    [ev('Backspace'), 8], [ev('Tab'), 9], [ev('k', { ctrl: true }), 11], [ev('Enter'), 13],
    [ev('n', { ctrl: true }), 14], [ev('y', { ctrl: true }), 25], [ev('Escape'), 27], [ev(' '), 32],
    [ev('F1'), extended(59)], [ev('Home'), extended(71)], [ev('ArrowUp'), extended(72)],
    [ev('PageUp'), extended(73)], [ev('ArrowLeft'), extended(75)], [ev('ArrowRight'), extended(77)],
    [ev('End'), extended(79)], [ev('ArrowDown'), extended(80)], [ev('PageDown'), extended(81)],
    [ev('Insert'), extended(82)], [ev('Delete'), extended(83)],
    [ev('PageDown', { ctrl: true }), extended(118)], [ev('PageUp', { ctrl: true }), extended(132)],
    // A tab keeps Ctrl-PgUp/PgDn: Ctrl-Home and Ctrl-End stand for them.
    [ev('End', { ctrl: true }), extended(118)], [ev('Home', { ctrl: true }), extended(132)],
    [ev('c', { ctrl: true }), BREAK], [ev('C', { ctrl: true, shift: true }), BREAK],
  ];
  for (const [event, code] of table) assert.equal(key_for_event(event, to_cp865), code, JSON.stringify(event));
});

test('characters through code page 865, Danish letters included', () => {
  const table = [
    ['a', 97], ['Z', 90], [';', 59], ['æ', 0x91], ['Æ', 0x92], ['ø', 0x9b], ['Ø', 0x9d], ['å', 0x86], ['Å', 0x8f],
    ['é', 0x82], ['§', 0x15],
    ['€', null], ['😀', null],  // not in the code page
  ];
  for (const [key, code] of table) assert.equal(key_for_event(ev(key), to_cp865), code, key);
  // AltGr (Ctrl+Alt) on a Danish Windows keyboard and Option (Alt) on a Mac give characters.
  assert.equal(key_for_event(ev('@', { ctrl: true, alt: true }), to_cp865), 64);
  assert.equal(key_for_event(ev('@', { alt: true }), to_cp865), 64);
});

test('keys the program has no use for are left to the browser', () => {
  for (const event of [ev('Shift'), ev('Control'), ev('Dead'), ev('F5'), ev('F12'), ev('r', { meta: true }),
    ev('1', { ctrl: true }), ev('Unidentified'), ev('v', { ctrl: true }), ev('V', { ctrl: true, shift: true })]) {
    assert.equal(key_for_event(event, to_cp865), null, JSON.stringify(event));
  }
});

test('Ctrl with a letter whose key gives another character (a non-Latin layout) goes by the key', () => {
  assert.equal(key_for_event(ev('л', { ctrl: true, code: 'KeyK' }), to_cp865), 11);
});

test('the key queue hands keys to a waiting program in order', async () => {
  const q = new KeyQueue();
  assert.equal(q.take(), -1);
  q.push(65);
  q.push(66);
  assert.equal(q.take(), 65);
  assert.equal(await q.next(), 66);
  const waiting = q.next();
  assert.equal(q.waiting, true);
  q.push(67);
  assert.equal(await waiting, 67);
  assert.equal(q.waiting, false);
});

test('a timed wait for a key ends at a key, at its time, or at once when woken', async () => {
  const q = new KeyQueue();
  const started = Date.now();
  assert.equal(await q.wait_for(20), 0);
  assert.ok(Date.now() - started >= 15);
  const keyed = q.wait_for(60000);
  q.push(65);
  assert.equal(await keyed, 1);
  assert.equal(q.take(), 65);
  const woken = q.wait_for(60000);
  q.end_timed_wait();
  assert.equal(await woken, 0);
  q.end_timed_wait();  // with no wait, nothing
});

test('the screen scales by whole multiples where they nearly fill the space, else by the fraction that fits', () => {
  const cases = [
    // width, height, device pixels per CSS pixel -> factor, sharp, whole
    [1920, 1000, 1, 2.5, true, false],       // 2 would fill only 80 %
    [1300, 900, 1, 2, true, true],           // 2 is 98 % of the fit
    [1279, 900, 1, 1.9875, true, false],     // one step of 8 device pixels below the fit
    [1000, 760, 2, 1.5, true, true],         // 3 device pixels a pixel
    [1016, 700, 1, 1.5875, true, false],     // a 1024 x 768 projector
    [640, 400, 1, 1, true, true],
    [320, 480, 1, 0.5, false, false],        // below one the browser smooths
    [213, 500, 3, 632 / 1920, false, false],  // 639 device pixels: 632, the step below
  ];
  for (const [width, height, ratio, factor, sharp, whole] of cases) {
    assert.deepEqual(screen_scale(width, height, ratio), { factor, sharp, whole }, `${width} x ${height} at ${ratio}`);
  }
  // The size in device pixels is whole, and the screen keeps its shape.
  for (let width = 100; width < 3000; width += 37) {
    const { factor } = screen_scale(width, 2000, 1.25);
    const device = 640 * factor * 1.25;
    assert.ok(Math.abs(device - Math.round(device)) < 1e-9 && Number.isInteger(Math.round(device) * 5 / 8), `${width}`);
    assert.ok(640 * factor <= width + 1e-9);
  }
});

test('a listing becomes text: line ends as new lines, bytes through the code page', () => {
  const table = new Uint32Array(256).map((_, b) => b);
  table[0xcd] = 0x2550;
  table[0x92] = 0xc6;
  assert.equal(listing_text(Uint8Array.from([0x41, 0x92, 13, 10, 0xcd, 13, 10]), table), 'AÆ\n═\n');
});
