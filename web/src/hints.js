// Hints at the formula language's traps, shown as one line after a program's own output: from
// the command line typed (the formula) and the lines of the program's end (its fault
// message, areacalc's result). Each gives the way to write what was most likely meant.

// The programs whose first argument is a formula.
const FORMULA_PROGRAMS = ['zerofind', 'areacalc', 'curveplot'];
// An areacalc result at least this large, from a formula that can have a pole, is read as
// the sum across a pole.
const HUGE_AREA = 1e6;

// A sign before x that ^ follows, at the formula's start or after a parenthesis: the sign
// binds first, so -x^2 is (-x)^2.
const SIGN_BEFORE_POWER = /(^|\()(\s*)-(\s*x\s*\^)/gi;
// A sign before x at the formula's start or after a parenthesis (where x's text, put in for
// a negative x, gives two signs in a row).
const SIGN_BEFORE_X = /(^|\()(\s*)-(\s*x)(?![a-z])/gi;
// Two minus signs and a digit in the formula's text as the program shows it at a fault.
const DOUBLED_MINUS = /--\d/;
// A number text whose exponent has no digits (1E, 2.5e+): the reader takes it as 0.
const UNREAD_NUMBER = /(?:\d+\.?\d*|\.\d+)e(?![+-]?\d)[+-]?(?![a-z(])/i;
// A formula that can have a pole: a division, or the tangent.
const MAY_HAVE_POLE = /\/|tan\s*\(/i;
const AREA_RESULT = /^result = +(-?[0-9.]+)\r?$/m;

// The formula with a 0 put before each minus sign that the pattern (start, blanks, minus,
// rest) finds.
const withZero = (formula, pattern) =>
  formula.replace(pattern, (all, start, blanks, rest) => `${start}${blanks}0-${rest}`);

const HINTS = [
  {
    // -x^2 read as (-x)^2.
    applies: ({ formula }) => new RegExp(SIGN_BEFORE_POWER.source, 'i').test(formula),
    text: ({ formula }) =>
      `a sign before x binds tighter than ^ (-x^2 is (-x)^2, which is x^2); ` +
      `for -(x^2) write 0-x^2: '${withZero(formula, SIGN_BEFORE_POWER)}'`,
  },
  {
    // x's text put into the formula after a minus: SIN(--1.0E+00).
    applies: ({ formula, output }) =>
      DOUBLED_MINUS.test(output) && new RegExp(SIGN_BEFORE_X.source, 'i').test(formula),
    text: ({ formula }) =>
      `x's value goes into the formula as text, so -x at a negative x becomes --1.0, ` +
      `which the reader refuses; write 0-x: '${withZero(formula, SIGN_BEFORE_X)}'`,
  },
  {
    applies: ({ formula }) => UNREAD_NUMBER.test(formula),
    text: ({ formula }) => {
      const number = UNREAD_NUMBER.exec(formula)[0];
      return (
        `the reader cannot read the number ${number} (no digits after its E) and takes it ` +
        `as 0; write ${number.replace(/e[+-]?$/i, '')} or ${number.replace(/[+-]?$/, '')}0`
      );
    },
  },
  {
    applies: ({ program, formula, output }) => {
      const result = AREA_RESULT.exec(output);
      return (
        program === 'areacalc' &&
        result !== null &&
        Math.abs(Number(result[1])) >= HUGE_AREA &&
        MAY_HAVE_POLE.test(formula)
      );
    },
    text: ({ formula, args: [, from, to] }) =>
      `this huge sum likely spans a pole of f between ${from} and ${to}, where the area is ` +
      `not finite; see where with curveplot '${formula}' ${from} ${to}, and sum up to the ` +
      `pole from either side`,
  },
];

// The hint for a program's run, or null: program its name, args its arguments, output what
// it wrote (as text).
export function hintFor(program, args, output) {
  if (!FORMULA_PROGRAMS.includes(program) || args.length === 0) {
    return null;
  }
  const run = { program, args, formula: args[0], output };
  const hint = HINTS.find(({ applies }) => applies(run));
  return hint ? `hint: ${hint.text(run)}` : null;
}
