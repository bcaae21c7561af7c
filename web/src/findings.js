// What the page reads from curveplot's command and its screen: the range to plot, and
// whether the run got as far as its table. The roots' brackets come from the graph's engine
// (curveplot's own findings), not from the screen.

// The program whose screens the graph follows.
export const PLOTTING_PROGRAM = 'curveplot';
const DEFAULT_STEPS = 10;
const DEFAULT_DECIMALS = 5;

// curveplot's arguments as the graph needs them, or null when they are not a plot's.
export function plotRequest(args) {
  const [formula, from, to, steps = String(DEFAULT_STEPS), decimals = String(DEFAULT_DECIMALS)] =
    args;
  if (
    args.length < 3 ||
    args.length > 5 ||
    !/^[0-9]+$/.test(steps) ||
    !/^-?[0-9]+$/.test(decimals)
  ) {
    return null;
  }
  return { formula, from, to, steps: Number(steps), decimals: Number(decimals), args };
}

// Whether the screen holds curveplot's table (so its arguments were taken).
export function hasTable(screen) {
  return /^ +X +F\(X\)\r?$/m.test(screen);
}
