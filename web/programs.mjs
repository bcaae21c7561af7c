// The programs of the suite as the page shows them: their names from cmake/programs.cmake,
// in its order, each with its purpose (its manual page's NAME line) and its usage example
// (the arguments of its golden case whose comment begins "The usage example"), written as a
// shell command.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

// A word as a shell reads it back: as it is when no character in it is special to a shell,
// else in single quotes (a single quote inside as '\'').
export function shellWord(word) {
  return /^[A-Za-z0-9_./+=:,-]+$/.test(word) ? word : `'${word.replace(/'/g, "'\\''")}'`;
}

export function programNames(root) {
  return execFileSync('cmake', ['-P', join(root, 'cmake', 'programs.cmake')], { encoding: 'utf8' })
    .split('\n')
    .filter((name) => name !== '');
}

function usageExample(root, name) {
  const folder = join(root, 'tests', 'golden', name);
  for (const file of readdirSync(folder).sort()) {
    const text = readFileSync(join(folder, file), 'latin1');
    if (/^# The usage example/.test(text)) {
      const args = /^args: (.*)$/m
        .exec(text)[1]
        .split(' ')
        .filter((word) => word !== '');
      return [name, ...args].map(shellWord).join(' ');
    }
  }
  throw new Error(`no golden case of ${name} is its usage example`);
}

function purpose(root, name) {
  const page = readFileSync(join(root, 'man', `${name}.1`), 'utf8');
  const line = /^\.SH NAME\n(.*)$/m.exec(page)[1];
  return line.replace(/^.*?\\- /, '');
}

// [{name, purpose, example}] in the list's order.
export function programList(root) {
  return programNames(root).map((name) => ({
    name,
    purpose: purpose(root, name),
    example: usageExample(root, name),
  }));
}
