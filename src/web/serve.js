// The page's server: sirv over Node's http, serving the build's pre-compressed files with cache headers.
'use strict';
// Usage: node serve.js SITE_DIR [PORT] [HOST]   (sirv is found through ZENTARO_NODE_MODULES or NODE_PATH)
//
// Files whose names carry their content's hash are kept by browsers for a year without asking again;
// the page, its service worker, its manifest and the promotion list (fixed names) are checked with
// the server on every load. A client that accepts brotli or gzip gets the .br or .gz file written
// at build time beside the original; the type is the original's (application/wasm for the engine,
// so browsers compile it while it downloads).
const http = require('http');
const path = require('path');

// Names that never change: the page and what it must find under the same name after an update.
const FIXED = /^\/(?:|index\.html|sw\.js|manifest\.webmanifest|crosspromo\.txt|[^/]*\.jpg)$/;

function loadSirv() {
  const modules = process.env.ZENTARO_NODE_MODULES;
  return require(modules ? path.resolve(modules, 'sirv') : 'sirv');
}

// The request handler for a built site folder.
function handler(site, sirv = loadSirv()) {
  return sirv(path.resolve(site), {
    brotli: true,
    gzip: true,
    etag: true,
    maxAge: 31536000,
    immutable: true,
    setHeaders(res, pathname) {
      if (FIXED.test(pathname)) res.setHeader('Cache-Control', 'no-cache');
      res.setHeader('X-Content-Type-Options', 'nosniff');
    },
  });
}

// A server listening on host:port (0: any free port); resolves once it listens.
function listen(site, port = 0, host = '127.0.0.1', sirv) {
  const serve = handler(site, sirv);
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' });
      res.end();
      return;
    }
    serve(req, res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { handler, listen };

if (require.main === module) {
  const [site, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node serve.js SITE_DIR [PORT] [HOST]');
    process.exit(2);
  }
  listen(site, Number(port), host).then((server) => {
    const a = server.address();
    console.log(`serve: ${path.resolve(site)} at http://${a.address}:${a.port}/ (Ctrl-C stops)`);
  }, (e) => {
    console.error(`serve: ${e.message}`);
    process.exit(1);
  });
}
