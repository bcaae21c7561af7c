// A static file server for the built page, with the headers of cross-origin isolation that
// the programs' shared memory needs:
//
//     node web/serve.mjs SITE-FOLDER [PORT]      (port 8000 by default; 0: any free port)
//
// It prints "serving http://localhost:PORT/" once it listens. Only files inside the folder
// are served; nothing is cached by the browser, so that a rebuilt page shows at once.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// isolation: false leaves out the headers of cross-origin isolation, as many static hosts do.
export function serve(site, port, { isolation = true } = {}) {
  const root = resolve(site);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    const send = (status, type) =>
      response.writeHead(status, {
        'Content-Type': type,
        'Cache-Control': 'no-cache',
        ...(isolation && {
          'Cross-Origin-Opener-Policy': 'same-origin',
          'Cross-Origin-Embedder-Policy': 'require-corp',
          'Cross-Origin-Resource-Policy': 'same-origin',
        }),
      });
    try {
      if (!file.startsWith(root + sep) || !statSync(file).isFile()) {
        throw new Error('not a file');
      }
    } catch {
      send(404, 'text/plain; charset=utf-8');
      response.end('not found\n');
      return;
    }
    send(200, TYPES[extname(file)] ?? 'application/octet-stream');
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(file).pipe(response);
  });
  return new Promise((ready) =>
    server.listen(port, 'localhost', () => ready({ server, port: server.address().port })),
  );
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site, port = '8000'] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node web/serve.mjs SITE-FOLDER [PORT]');
    process.exit(2);
  }
  const { port: listening } = await serve(site, Number(port));
  console.log(`serving http://localhost:${listening}/`);
}
