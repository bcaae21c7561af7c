// The command line of the page's shell, split into words as a POSIX shell splits a simple
// command: blanks and tabs separate words; single quotes keep everything up to the next
// single quote; double quotes keep everything up to the next double quote, where a backslash
// keeps only " \ $ and ` literally; a backslash outside quotes keeps the next character. $?
// outside single quotes becomes the last exit code. No globbing, no other expansion.

// Gives {words} or {error} (an unclosed quote).
export function splitWords(line, lastExitCode = 0) {
  const words = [];
  let word = '';
  let inWord = false;
  let inDoubleQuotes = false;
  let at = 0;
  while (at < line.length) {
    const c = line[at];
    if (!inDoubleQuotes && (c === ' ' || c === '\t')) {
      if (inWord) {
        words.push(word);
        word = '';
        inWord = false;
      }
      at++;
      continue;
    }
    inWord = true;
    if (line.startsWith('$?', at)) {
      word += String(lastExitCode);
      at += 2;
    } else if (c === '"') {
      inDoubleQuotes = !inDoubleQuotes;
      at++;
    } else if (c === '\\' && (!inDoubleQuotes || '"\\$`'.includes(line[at + 1] ?? ' '))) {
      word += line[at + 1] ?? '';
      at += 2;
    } else if (c === "'" && !inDoubleQuotes) {
      const end = line.indexOf("'", at + 1);
      if (end < 0) {
        return { error: 'unmatched single quote' };
      }
      word += line.slice(at + 1, end);
      at = end + 1;
    } else {
      word += c;
      at++;
    }
  }
  if (inDoubleQuotes) {
    return { error: 'unmatched double quote' };
  }
  if (inWord) {
    words.push(word);
  }
  return { words };
}

// The program that a command's first word names (in either case, with or without .exe), or
// null.
export function programName(word, programs) {
  const name = word.toLowerCase().replace(/\.exe$/, '');
  return programs.includes(name) ? name : null;
}

// The characters that phone keyboards and word processors put for quotes and minus signs,
// and the plain ones a command means by them.
const PLAIN = {
  '\u2018': "'", // ‘
  '\u2019': "'", // ’
  '\u201a': "'", // ‚
  '\u2032': "'", // ′
  '\u201c': '"', // “
  '\u201d': '"', // ”
  '\u201e': '"', // „
  '\u2013': '-', // –
  '\u2014': '-', // —
  '\u2212': '-', // −
};
const CURLED = new RegExp(`[${Object.keys(PLAIN).join('')}]`, 'g');

// The text with curled quotes, primes and dashes made plain.
export function plainCharacters(text) {
  return text.replace(CURLED, (character) => PLAIN[character]);
}
