// The page's own texts and what it reads from curveplot: wrapping at blanks, the plotted
// range of a command, the roots' brackets on a screen, and the numbers of a dragged range.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { hasTable, plotRequest, rootBrackets } from '../src/findings.js';
import { rangeText } from '../src/graph.js';
import { wrapWords } from '../src/text.js';
import { goldenCase } from './terminal.mjs';

test('texts wrap at blanks, no row wider than asked', () => {
  const cases = [
    // [text, width, indent, rows]
    ['a bb ccc', 4, 0, ['a bb', 'ccc']],
    ['a bb ccc', 8, 0, ['a bb ccc']],
    ['a bb ccc', 3, 0, ['a', 'bb', 'ccc']],
    ['  two  blanks ', 20, 0, ['two blanks']],
    [
      'zerofind find a root of f(x)',
      16,
      9,
      ['zerofind find a', '         root of', '         f(x)'],
    ],
    ['unbreakable-word here', 5, 0, ['unbreakable-word', 'here']],
    ['', 10, 0, ['']],
  ];
  for (const [text, width, indent, rows] of cases) {
    assert.deepEqual(wrapWords(text, width, indent), rows, text);
  }
});

test("curveplot's arguments as a plot's range, steps and decimals", () => {
  const cases = [
    [['sin(x)', '0', '10'], { formula: 'sin(x)', from: '0', to: '10', steps: 10, decimals: 5 }],
    [['x', '-1', '1', '20', '-1'], { formula: 'x', from: '-1', to: '1', steps: 20, decimals: -1 }],
    [['x', '0'], null],
    [['x', '0', '1', '2', '3', '4'], null],
    [['x', '0', '1', 'ten'], null],
  ];
  for (const [args, expected] of cases) {
    assert.deepEqual(plotRequest(args), expected && { ...expected, args }, args.join(' '));
  }
});

test("the roots' brackets are those of curveplot's zerofind commands", () => {
  const cases = [
    // The proof's brackets; the search's lie inside them.
    [
      'curveplot/example',
      [
        { command: "zerofind 'X^2-7*X+5' 0.807 0.81", low: 0.807, high: 0.81, proven: true },
        { command: "zerofind 'X^2-7*X+5' 6.19 6.194", low: 6.19, high: 6.194, proven: true },
      ],
    ],
    // A root at a table point, which the proof leaves open; the pole has no command.
    [
      'curveplot/pole_between_points',
      [{ command: "zerofind 'SIN(X)/COS(X)' 0 0", low: 0, high: 0, proven: false }],
    ],
  ];
  for (const [name, brackets] of cases) {
    const { text } = goldenCase(name);
    assert.equal(hasTable(text), true, name);
    assert.deepEqual(rootBrackets(text), brackets, name);
  }
  // A root without a command is no bracket.
  const without =
    'ROOT AT X = 81.68141: NO ZEROFIND COMMAND (NEIGHBOURING NUMBERS HERE LIE MORE THAN 1E-10 APART)\r\n' +
    "ROOT BETWEEN X = -1.50000 AND 1E-3: zerofind 'X' -1.5 1E-3\r\n";
  assert.deepEqual(rootBrackets(without), [
    { command: "zerofind 'X' -1.5 1E-3", low: -1.5, high: 0.001, proven: false },
  ]);
  assert.equal(hasTable(goldenCase('curveplot/range_empty').text), false);
});

test("a dragged range's numbers are rounded to a thousandth of its width", () => {
  const cases = [
    [2.00412, 3, '2.004'],
    [-1.23456, 0.5, '-1.2346'],
    [1234.5678, 2000, '1235'],
    [5, 3, '5'],
    [0.000123456, 0.0001, '0.0001235'],
  ];
  for (const [value, width, text] of cases) {
    assert.equal(rangeText(value, width), text, `${value} over ${width}`);
  }
});
