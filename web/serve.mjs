// A static file server for the page on 127.0.0.1, for playing and testing
// locally: node web/serve.mjs DIR [PORT] (PORT 0 picks a free one). Any static
// web host serves the same folder just as well. Like most, it gzips the page,
// scripts, the program and JSON for a browser that takes gzip, and nothing else
// (the content's parts come compressed already).
import { createServer } from 'node:http';
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { resolve, sep, extname } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const gzipped = new Set(['.html', '.js', '.mjs', '.wasm', '.json', '.webmanifest']);
// Compressed once per file and version of it.
const packed = new Map();
function gzipOf(file, stat) {
  const key = `${file}:${stat.mtimeMs}:${stat.size}`;
  if (!packed.has(key)) packed.set(key, gzipSync(readFileSync(file), { level: 6 }));
  return packed.get(key);
}

// Resolves with the server once it listens; its address is server.address().
export function serve(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    // Only files inside the folder: a path that climbs out of it is not found.
    const file = resolve(root, '.' + path);
    let stat;
    if (!file.startsWith(root + sep) || !(stat = statSync(file, { throwIfNoEntry: false })) || !stat.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (gzipped.has(extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const body = gzipOf(file, stat);
      res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': body.length, Vary: 'Accept-Encoding' });
      res.end(req.method === 'HEAD' ? undefined : body);
      return;
    }
    res.writeHead(200, { ...headers, 'Content-Length': stat.size });
    if (req.method === 'HEAD') res.end();
    else createReadStream(file).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node web/serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(dir, Number(port || 0));
  console.log(`Silkhand is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops the server)`);
}
