// Serves the page's folder to this machine only, as any static file server would, with the
// page's Content-Security-Policy also as a header (the worker that runs the module gets it
// only that way). For scripts/web.sh and the browser tests.
//   node web/serve.js FOLDER [PORT]      (port 0: any free one; the address is printed)
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.png': 'image/png',
};

// Everything from this server only; the one allowance is compiling WebAssembly, which
// Chromium forbids under a policy without 'wasm-unsafe-eval' (the module is a file of this
// server too; eval and inline scripts stay forbidden). The same as the page's <meta>.
const contentSecurityPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

function serve(folder, port = 8080) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Security-Policy': contentSecurityPolicy,
      'Cache-Control': 'no-cache',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  serve(folder, Number(port ?? 8080)).then((server) => {
    console.log(`Tandelo's web page: http://127.0.0.1:${server.address().port}/  (Ctrl+C stops it)`);
  });
}

module.exports = { serve };
