// What the browser tests share: the golden cases as screens, the browser and the server, and
// a person's actions at the page's terminal. The terminal's text is read from the DOM (the
// rows of xterm's DOM renderer), so the tests see what a person sees.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

export const web = dirname(fileURLToPath(import.meta.url)).replace(/\/test$/, '');
export const root = join(web, '..');
const golden = join(root, 'tests', 'golden');
export const site = process.env.SIXBYTE_SITE ?? join(root, 'build-web', 'site');
export const artefacts = process.env.SIXBYTE_ARTEFACTS ?? join(root, 'build-web', 'artefacts');
const browserPath = process.env.SIXBYTE_CHROMIUM ?? '/usr/bin/chromium';

// Writes a test file's timings (milliseconds) into the artefacts' file and shows them.
export function keepTimings(file, timings) {
  mkdirSync(artefacts, { recursive: true });
  writeFileSync(join(artefacts, file), `${JSON.stringify(timings, null, 2)}\n`);
  console.log('timings (ms):', JSON.stringify(timings));
}

export const launch = () =>
  chromium.launch({
    executablePath: browserPath,
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  });

// A golden case: its arguments, its input and exit code, and its screen as lines of text.
export function goldenCase(name) {
  const content = readFileSync(join(golden, `${name}.case`));
  const marker = content.indexOf('--- stdout\n');
  const header = content.subarray(0, marker).toString('latin1');
  const args = [];
  let code = null;
  for (const line of header.split('\n')) {
    const [key, ...rest] = line.split(': ');
    if (key === 'args') {
      args.push(
        ...rest
          .join(': ')
          .split(' ')
          .filter((word) => word !== ''),
      );
    } else if (key === 'code') {
      code = Number(rest[0]);
    }
  }
  const output = content.subarray(marker + '--- stdout\n'.length);
  const text = execFileSync('iconv', ['-f', 'CP437', '-t', 'UTF-8'], { input: output }).toString();
  return { args, code, text };
}

// Screen text as the terminal shows it: rows at each line feed, blanks at a row's end gone.
// The rows a text fills in the terminal's 80 columns: a longer line goes on in the next row.
export const COLUMNS = 80;
export const rowsOf = (text) =>
  text
    .replace(/\r\n/g, '\n')
    .split('\n')
    .flatMap((line) => {
      const rows = [line.slice(0, COLUMNS)];
      for (let start = COLUMNS; start < line.length; start += COLUMNS) {
        rows.push(line.slice(start, start + COLUMNS));
      }
      return rows;
    })
    .map((row) => row.trimEnd());

// A shell word: in single quotes, each single quote written as '\''.
export const quoted = (word) => `'${word.replace(/'/g, "'\\''")}'`;

// The terminal's rows as the DOM shows them, without the empty rows below the last text.
export async function screen(page) {
  const rows = await page.$$eval('.xterm-rows > div', (divs) =>
    divs.map((div) => div.textContent.replace(/\u00a0/g, ' ').trimEnd()),
  );
  while (rows.length > 0 && rows[rows.length - 1] === '') {
    rows.pop();
  }
  return rows;
}

// Waits until the last row of the screen is the prompt alone (the command has ended).
export async function prompt(page) {
  await page.waitForFunction(() => {
    const rows = [...document.querySelectorAll('.xterm-rows > div')]
      .map((div) => div.textContent.replace(/\u00a0/g, ' ').trimEnd())
      .filter((row, index, all) => row !== '' || all.slice(index).some((later) => later !== ''));
    return rows.length > 0 && rows[rows.length - 1] === '$';
  });
}

// Waits until a row of the screen is the text.
export async function shown(page, text) {
  await page.waitForFunction(
    (expected) =>
      [...document.querySelectorAll('.xterm-rows > div')].some(
        (div) => div.textContent.replace(/\u00a0/g, ' ').trimEnd() === expected,
      ),
    text,
  );
}

// Types the command at the prompt and waits until the terminal shows it (so that a wait for
// the next prompt cannot see the one before); enter() then presses Enter.
export async function typed(page, command) {
  await page.keyboard.type(command);
  await shown(page, `$ ${command}`);
}

export async function enter(page, command) {
  await typed(page, command);
  await page.keyboard.press('Enter');
}

// What the browser hands the terminal when a person pastes the text.
export const paste = (page, text) =>
  page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    document
      .querySelector('.xterm-helper-textarea')
      .dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  }, text);

// Waits until the first row shows the text (the terminal draws at its next frame).
export async function firstRow(page, text) {
  await page.waitForFunction(
    (expected) =>
      document
        .querySelector('.xterm-rows > div')
        ?.textContent.replace(/\u00a0/g, ' ')
        .trimEnd() === expected,
    text,
  );
}

export async function clearScreen(page) {
  await enter(page, 'clear');
  await firstRow(page, '$');
}

// Runs a command on a cleared screen; gives the rows between the command and the prompt.
export async function run(page, command) {
  await clearScreen(page);
  await enter(page, command);
  await prompt(page);
  const rows = await screen(page);
  assert.equal(rows[0], `$ ${command}`);
  return rows.slice(1, -1);
}

// The last command's exit code, by echo $? at the prompt where it ended.
export async function lastExitCode(page) {
  await enter(page, 'echo $?');
  await prompt(page);
  const rows = await screen(page);
  const echoed = rows[rows.lastIndexOf('$ echo $?') + 1];
  assert.match(echoed, /^[0-9]+$/);
  return Number(echoed);
}

// Waits until the terminal's text holds the text somewhere.
export async function showing(page, text) {
  await page.waitForFunction(
    (expected) => document.querySelector('.xterm-rows')?.textContent.includes(expected),
    text,
  );
}

// The areacalc run of 10000 intervals that a break can hit: x+ln(x) plus 0 times four powers,
// the same integral as the golden case, but each point costs some six times as much, so that
// the sum lasts long enough to be hit. (The command must fit one row of the terminal.)
// Gives what a run broken in the sum keeps: the rows before the sum.
export const slowFormula = 'x+ln(x)+0*(x^x^x+x^x^x+x^x^x+x^x^x)';
export const slowCommand = `areacalc '${slowFormula}' 1 2.7182818 10000 5`;
export function rowsBeforeSum() {
  const { text } = goldenCase('areacalc/ten_thousand_intervals');
  const beforeSum = rowsOf(
    text.slice(0, text.indexOf('result = ')).replace('X+LN(X)', slowFormula.toUpperCase()),
  ).slice(0, -2);
  assert.equal(beforeSum[beforeSum.length - 2], ` │${slowFormula.toUpperCase()}`);
  assert.equal(beforeSum[beforeSum.length - 1], ' ⌡2.71828');
  return beforeSum;
}

// A break that lands in the sum of slowCommand. The sum takes a few milliseconds to some tens
// here, less than the test's own round trip to the browser. So the page itself presses Enter
// and then, a few milliseconds later, the break (breakIn(delay) run in the page), a little
// later in each attempt until one lands in the sum. Every attempt must end either with the
// whole report and the break at the prompt (too late), or with exactly what was written
// before the sum and code 255. Gives the count of attempts.
export async function breakTheSum(page, pressBreak) {
  const beforeSum = rowsBeforeSum();
  let attempts = 0;
  const outcomes = [];
  for (let delay = 0; delay <= 200; delay += 2) {
    attempts++;
    await clearScreen(page);
    await typed(page, slowCommand);
    await page.evaluate(pressBreak, delay);
    await page.waitForTimeout(delay);
    await prompt(page);
    const rows = (await screen(page)).slice(1, -1);
    const code = await lastExitCode(page);
    if (code === 130 || rows.includes('result = 4.19453')) {
      // After the end, or at the last write of the report.
      assert.ok(rows.includes('result = 4.19453'), 'a run that ended has its result');
      outcomes.push(`${delay} ms: too late`);
      continue;
    }
    assert.equal(code, 255);
    // ^C shows where the cursor stood when the break came: before the output that the
    // program wrote out at the break, or after it.
    const text = rows.join('\n');
    assert.equal(text.split('^C').length, 2, 'one ^C');
    const kept = rowsOf(text.replace('^C', ''));
    if (kept[kept.length - 1] === '') {
      kept.pop();
    }
    // The break may land between two writes of one line: the last row kept is then the
    // start of the program's row.
    const last = kept.length - 1;
    const whole = Math.max(last, 0);
    assert.deepEqual(kept.slice(0, whole), beforeSum.slice(0, whole), 'the output kept');
    assert.ok(
      last < 0 || (beforeSum[last] ?? '').startsWith(kept[last]),
      `the output kept ends with the start of a row: ${JSON.stringify(kept[last])}`,
    );
    outcomes.push(`${delay} ms: ${kept.length} rows kept`);
    if (kept.length === beforeSum.length && kept[last] === beforeSum[last]) {
      return attempts;
    }
  }
  assert.fail(`no break landed while the sum was computed: ${outcomes.join(', ')}`);
}

// A touch drag as a finger makes it (Chrome's touch events, through the DevTools protocol):
// from and to in the page's pixels, in steps.
export async function touchDrag(page, from, to, steps = 8) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (x, y) => ({ type: 'touchMove', touchPoints: [{ x, y, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { ...touch(from.x, from.y), type: 'touchStart' });
  for (let step = 1; step <= steps; step++) {
    const x = from.x + ((to.x - from.x) * step) / steps;
    const y = from.y + ((to.y - from.y) * step) / steps;
    await cdp.send('Input.dispatchTouchEvent', touch(x, y));
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// A phone's page: touch, a small screen, the clipboard allowed; ready once ready(page) holds.
export async function phonePage(browser, url, { width, height }, ready = prompt) {
  const context = await browser.newContext({
    viewport: { width, height },
    isMobile: true,
    hasTouch: true,
    deviceScaleFactor: 2,
  });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await context.newPage();
  page.setDefaultTimeout(15000);
  page.on('pageerror', (error) => assert.fail(`error in the page: ${error}`));
  await page.goto(url);
  await ready(page);
  return page;
}
