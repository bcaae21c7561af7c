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
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';

const web = dirname(fileURLToPath(import.meta.url)).replace(/\/test$/, '');
const golden = join(web, '..', 'tests', 'golden');
const site = process.env.SIXBYTE_SITE ?? join(web, '..', 'build-web', 'site');
const artefacts = process.env.SIXBYTE_ARTEFACTS ?? join(web, '..', 'build-web', 'artefacts');
const browserPath = process.env.SIXBYTE_CHROMIUM ?? '/usr/bin/chromium';

// A golden case: its arguments, its input and exit code, and its screen as lines of text.
function goldenCase(name) {
  const content = readFileSync(join(golden, `${name}.case`));
  const marker = content.indexOf('--- stdout\n');
  const header = content.subarray(0, marker).toString('latin1');
  const args = [];
  let code = null;
  for (const line of header.split('\n')) {
    const [key, ...rest] = line.split(': ');
    if (key === 'args') {
      args.push(...rest.join(': ').split(' ').filter((word) => word !== ''));
    } else if (key === 'code') {
      code = Number(rest[0]);
    }
  }
  const output = content.subarray(marker + '--- stdout\n'.length);
  const text = execFileSync('iconv', ['-f', 'CP437', '-t', 'UTF-8'], { input: output }).toString();
  return { args, code, text };
}

// Screen text as the terminal shows it: rows at each line feed, blanks at a row's end gone.
const rowsOf = (text) => text.replace(/\r\n/g, '\n').split('\n').map((row) => row.trimEnd());

// A shell word: in single quotes, each single quote written as '\''.
const quoted = (word) => `'${word.replace(/'/g, "'\\''")}'`;

let server;
let browser;
let page;
const timings = {};

// The terminal's rows as the DOM shows them, without the empty rows below the last text.
async function screen() {
  const rows = await page.$$eval('.xterm-rows > div', (divs) =>
    divs.map((div) => div.textContent.replace(/\u00a0/g, ' ').trimEnd()),
  );
  while (rows.length > 0 && rows[rows.length - 1] === '') {
    rows.pop();
  }
  return rows;
}

// Waits until the last row of the screen is the prompt alone (the command has ended).
async function prompt() {
  await page.waitForFunction(() => {
    const rows = [...document.querySelectorAll('.xterm-rows > div')]
      .map((div) => div.textContent.replace(/\u00a0/g, ' ').trimEnd())
      .filter((row, index, all) => row !== '' || all.slice(index).some((later) => later !== ''));
    return rows.length > 0 && rows[rows.length - 1] === '$';
  });
}

// Types the command at the prompt and waits until the terminal shows it (so that a wait for
// the next prompt cannot see the one before); enter() then presses Enter.
async function typed(command) {
  await page.keyboard.type(command);
  await page.waitForFunction((shown) => {
    const rows = [...document.querySelectorAll('.xterm-rows > div')].map((div) =>
      div.textContent.replace(/\u00a0/g, ' ').trimEnd(),
    );
    return rows.includes(shown);
  }, `$ ${command}`);
}

async function enter(command) {
  await typed(command);
  await page.keyboard.press('Enter');
}

// Waits until the first row shows the text (the terminal draws at its next frame).
async function firstRow(text) {
  await page.waitForFunction(
    (expected) =>
      document.querySelector('.xterm-rows > div')?.textContent.replace(/\u00a0/g, ' ').trimEnd() ===
      expected,
    text,
  );
}

async function clearScreen() {
  await enter('clear');
  await firstRow('$');
}

// Runs a command on a cleared screen; gives the rows between the command and the prompt.
async function run(command) {
  await clearScreen();
  await enter(command);
  await prompt();
  const rows = await screen();
  assert.equal(rows[0], `$ ${command}`);
  return rows.slice(1, -1);
}

// The last command's exit code, by echo $? at the prompt where it ended.
async function lastExitCode() {
  await enter('echo $?');
  await prompt();
  const rows = await screen();
  const echoed = rows[rows.lastIndexOf('$ echo $?') + 1];
  assert.match(echoed, /^[0-9]+$/);
  return Number(echoed);
}

before(async () => {
  ({ server } = await serve(site, 0));
  browser = await chromium.launch({
    executablePath: browserPath,
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  });
  // Tall enough that each screen below fits the terminal's rows without scrolling.
  page = await browser.newPage({ viewport: { width: 1000, height: 1500 } });
  page.setDefaultTimeout(10000);
  page.on('pageerror', (error) => assert.fail(`error in the page: ${error}`));
  await page.goto(`http://localhost:${server.address().port}/`);
  await prompt();
  timings.promptAfterMs = Math.round(await page.evaluate(() => performance.now()));
});

after(async () => {
  mkdirSync(artefacts, { recursive: true });
  writeFileSync(join(artefacts, 'timings.json'), `${JSON.stringify(timings, null, 2)}\n`);
  console.log('timings (ms):', JSON.stringify(timings));
  await browser?.close();
  server?.close();
});

test('the page opens with a greeting, the four examples and a prompt', async () => {
  assert.equal(await page.evaluate(() => crossOriginIsolated), true);
  const rows = await screen();
  for (const example of [
    "zerofind 'x^2-7*x+5' 0 5 5",
    "areacalc 'x+ln(x)' 1 2.7182818 100 5",
    'linpair 5 5 400 200 300 2100 5',
    "curveplot 'x^2-7*x+5' 0 10",
  ]) {
    assert.ok(
      rows.some((row) => row.startsWith(`  ${example}  `)),
      `no example ${example}`,
    );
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
      assert.deepEqual(rows, rowsOf(text).slice(0, -1));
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
  // A sum of 10000 intervals takes a few milliseconds to some tens here, less than the test's
  // own round trip to the browser. So the page itself types Enter and then, a few
  // milliseconds later, Ctrl+C (key events to the terminal's input, as the keyboard sends
  // them), a little later in each attempt until one lands in the sum. Every attempt must end
  // either with the whole report and the break at the prompt (too late), or with exactly
  // what was written before the sum (the banner and the integral sign) and code 255.
  // x+ln(x) plus 0 times four powers: the same integral as the golden case, but each point
  // costs some six times as much, so that the sum lasts long enough to be hit. (The command
  // must fit one row of the terminal, and x written in thirteen times the substituted text.)
  const formula = 'x+ln(x)+0*(x^x^x+x^x^x+x^x^x+x^x^x)';
  const { text } = goldenCase('areacalc/ten_thousand_intervals');
  const beforeSum = rowsOf(
    text.slice(0, text.indexOf('result = ')).replace('X+LN(X)', formula.toUpperCase()),
  ).slice(0, -2);
  assert.equal(beforeSum[beforeSum.length - 2], ` │${formula.toUpperCase()}`);
  assert.equal(beforeSum[beforeSum.length - 1], ' ⌡2.71828');
  let attempts = 0;
  let caught = false;
  const outcomes = [];
  for (let delay = 0; delay <= 200 && !caught; delay += 2) {
    attempts++;
    await clearScreen();
    await typed(`areacalc '${formula}' 1 2.7182818 10000 5`);
    await page.evaluate((ctrlCAfter) => {
      const input = document.querySelector('.xterm-helper-textarea');
      const key = (init) =>
        input.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }));
      key({ key: 'Enter', code: 'Enter', keyCode: 13 });
      setTimeout(() => key({ key: 'c', code: 'KeyC', keyCode: 67, ctrlKey: true }), ctrlCAfter);
    }, delay);
    await page.waitForTimeout(delay);
    await prompt();
    const rows = (await screen()).slice(1, -1);
    const code = await lastExitCode();
    if (code === 130 || rows.includes('result = 4.19453')) {
      // After the end, or at the last write of the report.
      assert.ok(rows.includes('result = 4.19453'), 'a run that ended has its result');
      outcomes.push(`${delay} ms: too late`);
      continue;
    }
    assert.equal(code, 255);
    // ^C shows where the cursor stood when it was typed: before the output that the program
    // wrote out at the break, or after it.
    const shown = rows.join('\n');
    assert.equal(shown.split('^C').length, 2, 'one ^C');
    const kept = rowsOf(shown.replace('^C', ''));
    if (kept[kept.length - 1] === '') {
      kept.pop();
    }
    assert.deepEqual(kept, beforeSum.slice(0, kept.length), 'the output kept');
    outcomes.push(`${delay} ms: ${kept.length} rows kept`);
    caught = kept.length === beforeSum.length;
  }
  assert.ok(caught, `no Ctrl+C landed while the sum was computed: ${outcomes.join(', ')}`);
  timings.breakAttempts = attempts;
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
  assert.equal(target.command, "zerofind 'X^2-7*X+5' 0 1");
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
  // The root of x^2-7x+5 in [0, 1] is (7 - sqrt(29))/2 = 0.8074175964...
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
  for (const name of ['zerofind', 'areacalc', 'linpair', 'curveplot']) {
    assert.ok(help.some((row) => row.includes(`manual: ${name}(1)`)), `no manual for ${name}: ${help.join('\n')}`);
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
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', "zerofind 'x^2-7*x+5' 0 5 5\n");
    document
      .querySelector('.xterm-helper-textarea')
      .dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  });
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

  // The picture: a page of a person's size, the greeting and curveplot's example.
  const picture = await browser.newPage({ viewport: { width: 860, height: 1150 } });
  await picture.goto(page.url());
  await picture.waitForFunction(() =>
    document.querySelector('.xterm-rows').textContent.includes('$'),
  );
  await picture.keyboard.type("curveplot 'x^2-7*x+5' 0 10");
  await picture.keyboard.press('Enter');
  await picture.waitForFunction(() =>
    document.querySelector('.xterm-rows').textContent.includes('6 7'),
  );
  mkdirSync(artefacts, { recursive: true });
  await picture.screenshot({ path: join(artefacts, 'page.png') });
  await picture.close();
});
