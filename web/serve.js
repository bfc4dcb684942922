// Serves a folder (the built page) over HTTP on this machine, for a browser here or, with
// HOST=0.0.0.0, a phone on the same network. Only files under the folder are served.
//   node web/serve.js FOLDER [PORT]     (PORT 0: any free one; the address is printed)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
};

function serve(folder, port, host) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || request.method !== 'GET') {
      response.writeHead(request.method === 'GET' ? 404 : 405).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = {serve};

if (require.main === module) {
  const [folder, port = '8080'] = process.argv.slice(2);
  const host = process.env.HOST || '127.0.0.1';
  serve(folder, Number(port), host).then((server) => {
    console.log(`Formrun: http://${host === '0.0.0.0' ? 'localhost' : host}:` +
                `${server.address().port}/ (Ctrl+C stops)`);
  }, (error) => {
    console.error('formrun: cannot serve: ' + error.message);
    process.exit(1);
  });
}
