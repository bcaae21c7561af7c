// What the page reads from curveplot's command and its screen: the range it plotted and the
// brackets of its roots. A root's bracket is taken from the zerofind command that curveplot
// prints for it (": zerofind 'F' low high" at the end of a line): first those of the proof
// section's "EXACTLY ONE ROOT BETWEEN" lines (proven), then those of the search's lines that
// lie in no proven bracket.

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

// [{command, low, high, proven}] of the zerofind commands on curveplot's screen: the proven
// ones and the search's others, from left to right.
export function rootBrackets(screen) {
  const proven = [];
  const found = [];
  for (const match of screen.matchAll(/^(.*): (zerofind '[^']*' (\S+) (\S+))\r?$/gm)) {
    const low = Number(match[3]);
    const high = Number(match[4]);
    if (Number.isFinite(low) && Number.isFinite(high)) {
      const isProven = match[1].startsWith('EXACTLY ONE ROOT BETWEEN');
      (isProven ? proven : found).push({ command: match[2], low, high, proven: isProven });
    }
  }
  const inProven = ({ low, high }) =>
    proven.some((bracket) => bracket.low <= high && low <= bracket.high);
  return [...proven, ...found.filter((bracket) => !inProven(bracket))].sort(
    (a, b) => a.low - b.low,
  );
}
