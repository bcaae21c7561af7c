// What the page reads from curveplot's command and its screen: the range it plotted and the
// brackets of its roots. A root's bracket is taken from the zerofind command that curveplot
// prints for it (": zerofind 'F' low high" at the end of a line, or alone on the next line,
// indented, where the line would pass 80 columns). curveplot prints a command only for a
// root its proof has decided (EXACTLY ONE ROOT, ROOT EXACTLY AT), so every bracket is proven.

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

// [{command, low, high, proven}] of the zerofind commands on curveplot's screen, from left
// to right.
export function rootBrackets(screen) {
  const brackets = [];
  for (const match of screen.matchAll(/(?:: |^  )(zerofind '[^']*' (\S+) (\S+))\r?$/gm)) {
    const low = Number(match[2]);
    const high = Number(match[3]);
    if (Number.isFinite(low) && Number.isFinite(high)) {
      brackets.push({ command: match[1], low, high, proven: true });
    }
  }
  return brackets.sort((a, b) => a.low - b.low);
}
