// The page's command line: words split and quotes removed as a POSIX shell does for a simple
// command (the expected words are what sh gives for the same lines after (exit 3), except
// for $x, which the page keeps as it is: it has no variables).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { plainCharacters, programName, splitWords } from '../src/shell.js';

test('words, quotes and $? as a shell has them', () => {
  const cases = [
    ['zerofind x^2-7*x+5 0 5 5', ['zerofind', 'x^2-7*x+5', '0', '5', '5']],
    ["  zerofind\t'x^2-7*x+5'   0 5  ", ['zerofind', 'x^2-7*x+5', '0', '5']],
    ["a 'b c' \"d e\"", ['a', 'b c', 'd e']],
    ["'x+2E'\\''5' -1", ["x+2E'5", '-1']],
    ['"a\\"b\\\\c\\d"', ['a"b\\c\\d']],
    ['a\\ b \\\'', ['a b', "'"]],
    ["x''y \"\"", ['xy', '']],
    ['echo $? "$?" \'$?\' a$?b', ['echo', '3', '3', '$?', 'a3b']],
    ['echo $x', ['echo', '$x']],
    ['', []],
  ];
  for (const [line, words] of cases) {
    assert.deepEqual(splitWords(line, 3), { words }, line);
  }
  assert.deepEqual(splitWords("echo 'open"), { error: 'unmatched single quote' });
  assert.deepEqual(splitWords('echo "open\\"'), { error: 'unmatched double quote' });
});

test('program names in either case, with or without .exe', () => {
  const programs = ['zerofind', 'areacalc', 'linpair', 'curveplot'];
  const cases = [
    ['zerofind', 'zerofind'],
    ['ZEROFIND.EXE', 'zerofind'],
    ['CurvePlot.exe', 'curveplot'],
    ['linpair.exe.exe', null],
    ['areacalc.com', null],
    ['help', null],
  ];
  for (const [word, name] of cases) {
    assert.equal(programName(word, programs), name, word);
  }
});

test("curled quotes, primes and long dashes become ' \" and -", () => {
  const cases = [
    ['zerofind \u2018x^2\u20132\u2019 0 2', "zerofind 'x^2-2' 0 2"],
    ['\u201ax\u2032 \u201cx\u201d \u201ex\u201d', '\'x\' "x" "x"'],
    ['x\u2014x\u2212x', 'x-x-x'],
    ["zerofind 'x^2-2' 0 2", "zerofind 'x^2-2' 0 2"],
    ['\u00ab\u00bb', '\u00ab\u00bb'],
  ];
  for (const [typed, plain] of cases) {
    assert.equal(plainCharacters(typed), plain, typed);
  }
});
