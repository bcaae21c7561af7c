// The page in a real browser: Debian's chromium, headless, driven by playwright-core (which
// downloads no browser). Commands are typed as a person types them, and the terminal's text
// is read from the DOM (the rows of xterm's DOM renderer), so the tests see what a person
// sees. The expected screens are golden cases' bytes converted from code page 437 by iconv.
//
//     node --test web/test/      (after scripts/web.sh --build-only, or with SIXBYTE_SITE)
//
// SIXBYTE_SITE: the built page (build-web/site); SIXBYTE_ARTEFACTS: where the screenshot and
// the timings go (build-web/artefacts); SIXBYTE_CHROMIUM: the browser (/usr/bin/chromium).
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../serve.mjs';
import { programList } from '../programs.mjs';
import {
  artefacts,
  breakTheSum,
  clearScreen as clearScreenOf,
  enter as enterOf,
  firstRow as firstRowOf,
  goldenCase,
  keepTimings,
  lastExitCode as lastExitCodeOf,
  launch,
  paste,
  prompt as promptOf,
  quoted,
  shown as shownOf,
  root,
  rowsOf,
  run as runOf,
  screen as screenOf,
  site,
  typed as typedOf,
} from './terminal.mjs';

// A word broken across rows: a full row that ends in a character and a next row that starts
// with one (the page's own texts leave the last column free).
export function assertNoBrokenWord(rows) {
  rows.forEach((row, index) => {
    const next = rows[index + 1] ?? '';
    assert.ok(
      !(row.length === 80 && row[79] !== ' ' && /^\S/.test(next)),
      `a word broken: ${row}|${next}`,
    );
  });
}

let server;
let browser;
let page;
const timings = {};

// The shared helpers, at this file's page.
const screen = () => screenOf(page);
const prompt = () => promptOf(page);
const typed = (command) => typedOf(page, command);
const enter = (command) => enterOf(page, command);
const firstRow = (text) => firstRowOf(page, text);
const clearScreen = () => clearScreenOf(page);
const run = (command) => runOf(page, command);
const lastExitCode = () => lastExitCodeOf(page);

before(async () => {
  ({ server } = await serve(site, 0));
  browser = await launch();
  // Tall enough that each screen below fits the terminal's rows without scrolling.
  page = await browser.newPage({ viewport: { width: 1000, height: 1500 } });
  page.setDefaultTimeout(10000);
  page.on('pageerror', (error) => assert.fail(`error in the page: ${error}`));
  await page.goto(`http://localhost:${server.address().port}/`);
  await prompt();
  timings.promptAfterMs = Math.round(await page.evaluate(() => performance.now()));
});

after(async () => {
  keepTimings('timings.json', timings);
  await browser?.close();
  server?.close();
});

test("the page opens with a greeting, each program's example and a prompt", async () => {
  assert.equal(await page.evaluate(() => crossOriginIsolated), true);
  const rows = await screen();
  const programs = programList(root);
  assert.deepEqual(
    programs.map(({ example }) => example),
    [
      "zerofind 'x^2-7*x+5' 0 5 5",
      "areacalc 'x+ln(x)' 1 2.7182818 100 5",
      'linpair 5 5 400 200 300 2100 5',
      "curveplot 'x^2-7*x+5' 0 10 10 5",
    ],
  );
  for (const { example } of programs) {
    assert.ok(rows.includes(`  ${example}`), `no example ${example}`);
  }
  assert.equal(rows[rows.length - 1], '$');
});

describe('golden cases typed into the page show their screens and exit codes', () => {
  // The case, and the program's name as typed: in either case, with or without .exe.
  const cases = [
    ['zerofind/example_ends_by_width', 'zerofind'],
    ['zerofind/caret_right_value', 'ZEROFIND'],
    ['zerofind/usage_no_arguments', 'zerofind.exe'],
    ['areacalc/example', 'AreaCalc.EXE'],
    ['areacalc/ten_thousand_intervals', 'areacalc'],
    ['linpair/report_example', 'linpair'],
    ['linpair/instructions', 'linpair'],
    ['curveplot/example', 'curveplot'],
    ['curveplot/shell_quote', 'curveplot'],
    ['curveplot/pole_between_points', 'curveplot'],
  ];
  for (const [name, typed] of cases) {
    test(name, async () => {
      const { args, code, text } = goldenCase(name);
      const rows = await run([typed, ...args.map(quoted)].join(' '));
      // The program's rows, then perhaps the page's hint (curveplot/shell_quote's 2E is one).
      const hint = rows.findIndex((row) => row.startsWith('hint: '));
      assert.deepEqual(hint < 0 ? rows : rows.slice(0, hint), rowsOf(text).slice(0, -1));
      assert.equal(await lastExitCode(), code);
    });
  }
});

test('the pause waits for Enter, then the second page follows', async () => {
  const { text, code } = goldenCase('zerofind/instructions_read_one_line');
  await clearScreen();
  await enter("zerofind '?'");
  await page.waitForFunction(() =>
    document.querySelector('.xterm-rows').textContent.includes('TO CONTINUE: PRESS'),
  );
  await page.waitForTimeout(300);
  const waiting = await screen();
  assert.equal(waiting[waiting.length - 1], 'TO CONTINUE: PRESS «═╝');
  await page.keyboard.press('Enter');
  await prompt();
  // The line typed at the pause (empty) is echoed: the line ends there on the screen.
  const pause = text.indexOf('«═╝ ') + '«═╝ '.length;
  const expected = rowsOf(`${text.slice(0, pause)}\n${text.slice(pause)}`).slice(0, -1);
  assert.deepEqual((await screen()).slice(1, -1), expected);
  assert.equal(await lastExitCode(), code);
});

test('Ctrl+C at the pause is a break: exit code 255, the output kept', async () => {
  const { text, code } = goldenCase('areacalc/instructions_break_at_pause');
  assert.equal(code, 255);
  await clearScreen();
  await enter('areacalc ?');
  await page.waitForFunction(() =>
    document.querySelector('.xterm-rows').textContent.includes('TO CONTINUE: PRESS'),
  );
  await page.keyboard.press('Control+C');
  await prompt();
  // The terminal echoes ^C after the pause's line.
  const expected = rowsOf(`${text}^C`);
  assert.deepEqual((await screen()).slice(1, -1), expected);
  assert.equal(await lastExitCode(), 255);
});

test('Ctrl+C while areacalc computes is a break: exit code 255, the output kept', async () => {
  timings.breakAttempts = await breakTheSum(page, (ctrlCAfter) => {
    const input = document.querySelector('.xterm-helper-textarea');
    const key = (init) =>
      input.dispatchEvent(
        new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }),
      );
    key({ key: 'Enter', code: 'Enter', keyCode: 13 });
    setTimeout(() => key({ key: 'c', code: 'KeyC', keyCode: 67, ctrlKey: true }), ctrlCAfter);
  });
});

test('a zerofind command that curveplot prints runs when clicked', async () => {
  await run("curveplot 'x^2-7*x+5' 0 10");
  const target = await page.evaluate(() => {
    const rows = [...document.querySelectorAll('.xterm-rows > div')].map((row) => ({
      row,
      text: row.textContent.replace(/\u00a0/g, ' ').trimEnd(),
    }));
    const { row, text } = rows.find(({ text: shown }) => shown.includes(': zerofind '));
    const screenBox = document.querySelector('.xterm-screen').getBoundingClientRect();
    const cell = screenBox.width / 80;
    const box = row.getBoundingClientRect();
    const column = text.indexOf('zerofind');
    return {
      command: text.slice(column),
      x: screenBox.left + (column + 3) * cell,
      y: box.top + box.height / 2,
    };
  });
  assert.equal(target.command, "zerofind 'X^2-7*X+5' 0.807 0.808");
  await page.mouse.move(target.x, target.y);
  await page.waitForTimeout(200);
  await page.mouse.click(target.x, target.y);
  await page.waitForFunction(
    (shown) =>
      [...document.querySelectorAll('.xterm-rows > div')].some(
        (div) => div.textContent.replace(/\u00a0/g, ' ').trimEnd() === shown,
      ),
    `$ ${target.command}`,
  );
  await prompt();
  const rows = await screen();
  const start = rows.lastIndexOf(`$ ${target.command}`);
  assert.ok(start > 0, 'the clicked command is not shown at a prompt');
  const clicked = rows.slice(start + 1);
  // The root of x^2-7x+5 in [0.807, 0.808] is (7 - sqrt(29))/2 = 0.8074175964...
  assert.ok(clicked.includes('Root by bisection - by the sixbyte team, (Ver. 1.1a) 3-Nov-88'));
  assert.ok(clicked.includes('X = 0.80742'));
  assert.equal(await lastExitCode(), 0);
});

test('the shell: quotes, history, help, unknown commands', async () => {
  // Double quotes and a backslash group a formula as single quotes do.
  const rows = await run('linpair "5" 5 400 200 300 2100 5');
  assert.ok(rows.includes('X1 = 219.00000'));
  const quotedRows = await run('zerofind "x^2-7*x+5" 0\\ 5 5');
  assert.ok(quotedRows.includes('X = 0.80742'));
  assert.deepEqual(await run("echo 'unclosed"), ['sixbyte: unmatched single quote']);
  assert.deepEqual(await run('nothing'), ['nothing: command not found (help lists the commands)']);
  assert.equal(await lastExitCode(), 127);
  // History, newest first: clear, echo $?, nothing, clear, echo 'unclosed.
  await clearScreen();
  for (let up = 0; up < 6; up++) {
    await page.keyboard.press('ArrowUp');
  }
  await page.keyboard.press('ArrowDown');
  await firstRow("$ echo 'unclosed");
  await page.keyboard.press('Home');
  await page.keyboard.press('Delete');
  await page.keyboard.type('ECHO');
  await firstRow("$ ECHOcho 'unclosed");
  await page.keyboard.press('Control+U');
  await page.keyboard.press('End');
  await page.keyboard.type(' x');
  await firstRow("$ cho 'unclosed x");
  await page.keyboard.press('Control+C');
  const help = await run('help');
  assertNoBrokenWord(help);
  for (const { name } of programList(root)) {
    assert.ok(help.includes(`  man ${name}`), `no manual for ${name}: ${help.join('\n')}`);
    const manual = await page.request.get(
      `http://localhost:${server.address().port}/man/${name}.html`,
    );
    assert.equal(manual.status(), 200);
    assert.match(await manual.text(), new RegExp(`<title>${name.toUpperCase()}</title>`));
  }
});

test('a pasted command runs; Ctrl+C with text selected copies it', async () => {
  await clearScreen();
  // What the browser hands the terminal when a person pastes a line from the README.
  await paste(page, "zerofind 'x^2-7*x+5' 0 5 5\n");
  // The prompt stands before the paste is taken too: first the command, then the next prompt.
  await shownOf(page, "$ zerofind 'x^2-7*x+5' 0 5 5");
  await prompt();
  const rows = await screen();
  assert.equal(rows[0], "$ zerofind 'x^2-7*x+5' 0 5 5");
  assert.ok(rows.includes('X = 0.80742'));

  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  const row = await page.evaluate(() =>
    [...document.querySelectorAll('.xterm-rows > div')]
      .find((div) => div.textContent.startsWith('X = '))
      .getBoundingClientRect(),
  );
  await page.mouse.dblclick(row.left + 40, row.top + row.height / 2);
  await page.keyboard.press('Control+C');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '0.80742');
  // The copy was no break and no command: the prompt is as it was.
  assert.equal((await screen()).pop(), '$');
});

test('on a host without the isolation headers the service worker supplies them', async () => {
  const { server: plain } = await serve(site, 0, { isolation: false });
  const context = await browser.newContext();
  const other = await context.newPage();
  other.setDefaultTimeout(15000);
  try {
    await other.goto(`http://localhost:${plain.address().port}/`);
    await other.waitForFunction(() => crossOriginIsolated && navigator.serviceWorker.controller);
    await other.waitForFunction(() =>
      document.querySelector('.xterm-rows')?.textContent.includes('$'),
    );
    await other.keyboard.type('linpair 5 5 400 200 300 2100 5');
    await other.keyboard.press('Enter');
    await other.waitForFunction(() =>
      document.querySelector('.xterm-rows').textContent.includes('X2 = -139.00000'),
    );
  } finally {
    await context.close();
    plain.close();
  }
});

test('timings and a picture of the page', async () => {
  // Enter to the result on the screen, measured in the page (reported, not asserted).
  await clearScreen();
  await typed("areacalc 'x+ln(x)' 1 2.7182818 10000 5");
  await page.evaluate(() => {
    const rows = document.querySelector('.xterm-rows');
    window.sixbyteTiming = new Promise((resolve) => {
      let entered = 0;
      document.addEventListener(
        'keydown',
        (event) => {
          if (event.key === 'Enter') entered = performance.now();
        },
        { capture: true, once: true },
      );
      new MutationObserver((changes, observer) => {
        if (rows.textContent.includes('result = 4.19453')) {
          observer.disconnect();
          resolve(performance.now() - entered);
        }
      }).observe(rows, { subtree: true, childList: true, characterData: true });
    });
  });
  await page.keyboard.press('Enter');
  timings.areacalc10000ResultAfterEnterMs = Math.round(
    await page.evaluate(() => window.sixbyteTiming),
  );
  await prompt();

  // The picture: a page of a person's size, the greeting, curveplot's example and its graph.
  const picture = await browser.newPage({ viewport: { width: 860, height: 1150 } });
  await picture.goto(page.url());
  await picture.waitForFunction(() =>
    document.querySelector('.xterm-rows').textContent.includes('$'),
  );
  await picture.keyboard.type("curveplot 'x^2-7*x+5' 0 10");
  await picture.keyboard.press('Enter');
  await picture.waitForFunction(
    () =>
      document.querySelector('.xterm-rows').textContent.includes('6.192 6.193') &&
      document.getElementById('graph').dataset.command,
  );
  mkdirSync(artefacts, { recursive: true });
  await picture.screenshot({ path: join(artefacts, 'page.png') });
  await picture.close();
});
