// The screen for screen readers: what the mirror announces for a change of
// the screen (as a table), the rows and the announcements in Chromium's
// accessibility tree as assistive technology gets it along a short lesson,
// the screen's text on demand, and axe-core's rules on the page's markup.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { use_browser, open_site, wait_for_screen, row, at_main_menu, type } from './support.js';
import { screen_news, new_output_lines, output_lines, spoken } from '../screen_reader.js';

const session = use_browser();

// ---- The announcements as a function of two screens.
const blank = () => Array(25).fill(' '.repeat(80));
function put(rows, column, row_, text) {
  const line = rows[row_ - 1];
  rows[row_ - 1] = line.slice(0, column - 1) + text + line.slice(column - 1 + text.length);
  return rows;
}
function main_screen(output = []) {
  const rows = blank();
  put(rows, 1, 1, ' ZIRPO');
  put(rows, 39, 1, 'HOVEDMENU');
  put(rows, 2, 3, 'Edit    Run    Afslut');
  put(rows, 30, 13, '   Skærm:');
  put(rows, 32, 14, '▀'.repeat(17));
  for (let r = 0; r < 6; r++) put(rows, 32, 15 + r, `█${(output[r] || '').padEnd(14)}  █`);
  return rows;
}
function message_box(rows, lines) {
  put(rows, 7, 9, `╔${'═'.repeat(30)}╗`);
  put(rows, 7, 10, `║${' '.repeat(30)}║`);
  put(rows, 7, 11, `║${' '.repeat(30)}║`);
  put(rows, 7, 12, `╚${'═'.repeat(30)}╝`);
  lines.forEach((text, k) => { if (text) put(rows, Math.floor((33 - text.length) / 2) + 7, 9 + k, text); });
  return rows;
}

test('what a change of the screen announces', () => {
  const menu = main_screen();
  const cases = [
    ['nothing changed', menu, main_screen(), []],
    ['the place in the status line', menu, put(main_screen(), 39, 1, 'EDIT     '), ['EDIT']],
    ['a message on row 4', menu, put(main_screen(), 2, 4, 'Variabel ikke erklæret'), ['Variabel ikke erklæret']],
    ['Run\'s message in the menu bar', menu, put(main_screen(), 1, 3, ` Maskinkodeprogram afsluttet - Tryk på ESC${' '.repeat(40)}`),
      ['Maskinkodeprogram afsluttet - Tryk på ESC']],
    ['an error box, its frame unread', menu, message_box(main_screen(), [' FEJL ', 'Ikke plads til flere', 'linier i editoren', ' Tryk på ESC ']),
      ['FEJL Ikke plads til flere linier i editoren Tryk på ESC']],
    ['a question', menu, message_box(main_screen(), ['', 'Afslut ZIRPO? (j/n)', '', '']), ['Afslut ZIRPO? (j/n)']],
    ['an input box\'s title', menu, put(put(main_screen(), 4, 5, `┌${'─'.repeat(36)}┐`), 15, 5, ' Load filnavn: '), ['Load filnavn:']],
    ['a new line of the output screen', main_screen(['3']), main_screen(['3', '2']), ['2']],
    ['the output screen scrolled by one', main_screen(['6', '5', '4', '3', '2', '1']), main_screen(['5', '4', '3', '2', '1', '0']), ['0']],
  ];
  for (const [what, before, now, expected] of cases) {
    assert.deepEqual(screen_news(before, now, output_lines(before)), expected, what);
  }
  // The output screen as last seen makes its new lines news; covered, it says nothing.
  const seen = ['3', '', '', '', '', ''];
  assert.deepEqual(screen_news(main_screen(['3']), main_screen(['3', '2']), seen), ['2']);
  const covered = put(main_screen(['3', '2']), 30, 13, 'Load Save Dir  ');
  assert.deepEqual(screen_news(main_screen(['3']), covered, seen), []);
});

test('the new lines of the output screen, as it fills and scrolls', () => {
  const cases = [
    [['', '', '', '', '', ''], ['5', '', '', '', '', ''], ['5']],
    [['5', '', '', '', '', ''], ['5', '4', '3', '', '', ''], ['4', '3']],
    [['6', '5', '4', '3', '2', '1'], ['4', '3', '2', '1', '0', '9'], ['0', '9']],
    [['>>', '', '', '', '', ''], ['>>12', '', '', '', '', ''], ['>>12']],
    [['1', '1', '1', '1', '1', '1'], ['1', '1', '1', '1', '1', '1'], []],
    [['7', '', '', '', '', ''], ['', '', '', '', '', ''], []],  // cleared: nothing to read
  ];
  for (const [before, now, expected] of cases) assert.deepEqual(new_output_lines(before, now), expected, JSON.stringify([before, now]));
  assert.equal(spoken('════╦═══ A:│   0 │'), 'A: 0');
});

// ---- In the browser.
async function ax_tree(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const by_id = new Map(nodes.map(n => [n.nodeId, n]));
  const text_of = node => {
    if (node.role?.value === 'StaticText') return node.name?.value || '';
    return (node.childIds || []).map(id => by_id.get(id)).filter(Boolean).map(text_of).join('');
  };
  const find = (role, name) => nodes.find(n => n.role?.value === role && (name === undefined || n.name?.value === name));
  const children = (node, role) => (node.childIds || []).map(id => by_id.get(id)).filter(n => n && n.role?.value === role);
  return { nodes, find, children, text_of };
}

test('the accessibility tree: the 25 rows as text, announcements along a lesson, the controls named', async () => {
  const { context, page, errors } = await open_site(session.browser, session.server);
  const cdp = await context.newCDPSession(page);
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  await page.keyboard.press('Space');
  await wait_for_screen(page, at_main_menu, 'the main menu');

  const news = async () => {
    const tree = await ax_tree(cdp);
    const log = tree.find('log', 'Nyt på skærmen');
    assert.ok(log, 'a log region');
    assert.equal(log.properties.find(p => p.name === 'live')?.value.value, 'polite');
    return tree.children(log, 'paragraph').map(tree.text_of);
  };
  const announced = async (text, what) => {
    const start = Date.now();
    for (;;) {
      const heard = await news();
      if (heard.some(h => h.includes(text))) return heard;
      if (Date.now() - start > 15000) assert.fail(`${what}: "${text}" not announced; heard ${JSON.stringify(heard)}`);
      await new Promise(r => setTimeout(r, 50));
    }
  };

  // The rows.
  await announced('HOVEDMENU', 'the place');
  let tree = await ax_tree(cdp);
  const list = tree.nodes.find(n => n.role?.value === 'list' && tree.text_of(n).includes('HOVEDMENU'));
  const items = tree.children(list, 'listitem');
  assert.equal(items.length, 25);
  assert.equal(tree.text_of(items[0]), 'ZIRPO HOVEDMENU OVERSÆTTER');
  assert.match(tree.text_of(items[2]), /^Edit ZirpoOversætter Run Steprun Nulstil File Print Afslut$/);
  const canvas = tree.find('application', 'ZIRPO-skærmen, 80 x 25 tegn');
  assert.ok(canvas, 'the screen is an application for the keys');

  // The highlight moving in the menu bar is read.
  await page.keyboard.press('ArrowRight');
  await announced('ZirpoOversætter', 'the highlighted item');

  // A program with an output: the place, the translation's message, Run's output lines and its end.
  await type(page, 'e');
  await announced('EDIT', 'the editor');
  for (const line of ['VAR Y : INTEGER;', 'BEGIN', 'Y := 3;', 'WHILE Y > 0 DO', 'BEGIN', 'Y := Y - 1;', 'WRITE(Y)', 'END', 'END.']) {
    await type(page, line);
    await page.keyboard.press('Enter');
  }
  await page.keyboard.press('Escape');
  await type(page, 'zo');
  await announced('Oversættelse afsluttet uden fejl', 'the translation\'s message');
  await type(page, 'x');
  await wait_for_screen(page, at_main_menu, 'the main menu');
  await type(page, 'r');
  const heard = await announced('Maskinkodeprogram afsluttet', 'the end of Run');
  const outputs = heard.slice(heard.findIndex(h => h === 'RUN'));
  for (const n of ['2', '1', '0']) assert.ok(outputs.includes(n), `the output line ${n}: ${JSON.stringify(heard)}`);

  // The screen's text on demand: the button takes the focus there, Esc goes back.
  await page.click('#read-screen');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen-text');
  assert.ok((await page.textContent('#screen-rows')).includes('Skærm:'));
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  // Shift+Tab leaves the screen for the buttons, and Tab goes through them in order.
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.key), 'f1');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.key), 'ins');

  // Every control of the page has a name.
  tree = await ax_tree(cdp);
  const unnamed = tree.nodes.filter(n => ['button', 'combobox', 'textbox', 'link', 'spinbutton'].includes(n.role?.value)
    && !n.ignored && !(n.name?.value || '').trim());
  assert.deepEqual(unnamed.map(n => n.role.value), []);
  // Nothing of this shows: the canvas is the only thing drawn in the screen's place.
  const hidden = await page.evaluate(() => ['screen-text', 'screen-news'].map(id => {
    const r = document.getElementById(id).getBoundingClientRect();
    return r.width <= 1 && r.height <= 1;
  }));
  assert.deepEqual(hidden, [true, true]);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the title screen reads as its words: the logo drawn in the program\'s own glyphs is no text', async () => {
  const { context, page, errors } = await open_site(session.browser, session.server);
  const cdp = await context.newCDPSession(page);
  await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
  const rows_of = async () => {
    const tree = await ax_tree(cdp);
    const list = tree.nodes.find(n => n.role?.value === 'list' && tree.text_of(n).includes('TRYK PÅ EN TAST'));
    return list ? tree.children(list, 'listitem').map(tree.text_of) : [];
  };
  let rows = [];
  for (const start = Date.now(); rows.length === 0 && Date.now() - start < 5000;) {
    rows = await rows_of();
    if (rows.length === 0) await new Promise(r => setTimeout(r, 50));
  }
  assert.deepEqual(rows.map((text, i) => [i + 1, text]).filter(([, text]) => text !== ''),
    [[8, 'P R O G R A M M A S K I N E'], [24, 'TRYK PÅ EN TAST']]);
  const log = (await ax_tree(cdp)).find('log', 'Nyt på skærmen');
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#screen-news p')].map(p => p.textContent)), []);
  assert.ok(log, 'a log region');

  // Past the title the font is the program's again: the menu reads in full.
  await page.keyboard.press('Space');
  await wait_for_screen(page, at_main_menu, 'the main menu');
  await page.waitForFunction(() => document.querySelectorAll('#screen-rows li')[2].textContent.startsWith('Edit'));
  assert.equal(await page.textContent('#screen-rows li:nth-child(1)'), 'ZIRPO HOVEDMENU OVERSÆTTER');
  assert.deepEqual(errors, []);
  await context.close();
});

test('axe-core finds no violation of WCAG 2.1 A and AA on the page', async () => {
  const require = createRequire(import.meta.url);
  const axe_source = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  for (const [what, options] of [['a desktop', {}], ['a tablet', { hasTouch: true, isMobile: true, viewport: { width: 820, height: 1180 } }]]) {
    const context = await session.browser.newContext({ viewport: { width: 1280, height: 800 }, ...options });
    const { page } = await open_site(session.browser, session.server, { context });
    await wait_for_screen(page, s => row(s, 24).includes('TRYK PÅ EN TAST'), 'the title screen');
    await page.addScriptTag({ content: axe_source });
    const result = await page.evaluate(() => window.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] }));
    const violations = result.violations.map(v => `${v.id}: ${v.help} (${v.nodes.map(n => n.target.join(' ')).join(', ')})`);
    assert.deepEqual(violations, [], what);
    await context.close();
  }
});
