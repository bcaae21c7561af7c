// The graph's values: the WASI reactor module of web/graph/graph.cpp (the library's prepared
// evaluation), called on the page's thread. Texts go in and out through the module's
// exchange buffer.
import { wasiImports } from './wasi.js';

const SAMPLE_DEFINED = 1;
const SAMPLE_JOINED = 2;

export function graphEngine(module) {
  const wasi = wasiImports({ args: ['graph'], channel: null, write: () => {} });
  const instance = new WebAssembly.Instance(module, wasi.importsFor(module));
  const calls = instance.exports;
  wasi.setMemory(calls.memory);
  calls._initialize();
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  const put = (text) => {
    const bytes = encoder.encode(text);
    new Uint8Array(calls.memory.buffer, calls.graph_buffer(), bytes.length).set(bytes);
    return bytes.length;
  };

  // The texts from and to one after the other in the buffer; the length of from's.
  const putRange = (from, to) => put(from + to) - encoder.encode(to).length;

  return {
    // 0 for a formula the programs take; otherwise the column of its fault (-1: unbalanced).
    prepare(formula) {
      return calls.graph_prepare(put(formula));
    },
    // Samples over the range of the texts from and to: the table's steps points, perStep
    // samples a step. Gives [{x, value (null: no value), joined (to the next)}] or null.
    sample(from, to, steps, perStep) {
      const fromLength = putRange(from, to);
      const count = calls.graph_sample(fromLength, encoder.encode(to).length, steps, perStep);
      if (count < 0) {
        return null;
      }
      const { buffer } = calls.memory;
      const xs = new Float64Array(buffer, calls.graph_xs(), count);
      const values = new Float64Array(buffer, calls.graph_values(), count);
      const flags = new Uint8Array(buffer, calls.graph_flags(), count);
      return Array.from(xs, (x, i) => ({
        x,
        value: flags[i] & SAMPLE_DEFINED ? values[i] : null,
        joined: (flags[i] & SAMPLE_JOINED) !== 0,
      }));
    },
    // Whether f goes from sample i to the next without a pole or a jump.
    joined(index) {
      return calls.graph_joined(index) === 1;
    },
    // The root lines of curveplot's findings for that plot (a bracket proven to hold one
    // root, or not decided), in x order: [{low, high (the printed ends), command (empty
    // without one), proven, exact}], or null when curveplot would plot nothing.
    roots(from, to, steps, decimals) {
      const fromLength = putRange(from, to);
      const length = calls.graph_roots(fromLength, encoder.encode(to).length, steps, decimals);
      if (length < 0) {
        return null;
      }
      const text = decoder.decode(
        new Uint8Array(calls.memory.buffer, calls.graph_roots_text(), length),
      );
      return text
        .split('\n')
        .filter((line) => line !== '')
        .map((line) => {
          const [proven, exact, low, high, command] = line.split('\t');
          return {
            low: Number(low),
            high: Number(high),
            command,
            proven: proven === '1',
            exact: exact === '1',
          };
        });
    },
    // [x, f(x)] of sample i as the suite writes them with these decimals ('no value' where f
    // has none).
    texts(index, decimals) {
      const length = calls.graph_text(index, decimals);
      const text = decoder.decode(
        new Uint8Array(calls.memory.buffer, calls.graph_buffer(), length),
      );
      return text.split('\t');
    },
  };
}
