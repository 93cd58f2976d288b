// A loopback HTTPS server for the updater's tests. It serves the files under a folder:
//   <path>          the answer's body (status 200 unless <path>.status says otherwise)
//   <path>.status   the answer's status code (alone: an answer without a body)
//   <path>.chunked  (with <path>) the body is sent in pieces, without a length, as a stream is
// Every request is appended to requests.log as "<url> <accept header>".
// Usage: node update_server.js ROOT KEY CERT; prints the port it listens on.
'use strict';
const fs = require('fs');
const https = require('https');
const path = require('path');

const [root, keyFile, certFile] = process.argv.slice(2);
const log = path.join(root, 'requests.log');

const server = https.createServer({ key: fs.readFileSync(keyFile), cert: fs.readFileSync(certFile) }, (req, res) => {
  fs.appendFileSync(log, `${req.url} ${req.headers.accept || ''}\n`);
  const file = path.join(root, decodeURIComponent(new URL(req.url, 'https://x').pathname));
  if (!file.startsWith(root + path.sep)) {
    res.writeHead(400).end();
    return;
  }
  if (fs.existsSync(file + '.chunked')) {
    res.writeHead(200, { 'Content-Type': 'application/octet-stream' });
    const body = fs.readFileSync(file);
    for (let at = 0; at < body.length; at += 16 * 1024) res.write(body.subarray(at, at + 16 * 1024));
    res.end();
    return;
  }
  const status = fs.existsSync(file + '.status') ? Number(fs.readFileSync(file + '.status', 'utf8')) : null;
  if (fs.existsSync(file) && fs.statSync(file).isFile()) {
    res.writeHead(status || 200).end(fs.readFileSync(file));
  } else {
    res.writeHead(status || 404).end();
  }
});
server.listen(0, '127.0.0.1', () => {
  process.stdout.write(`${server.address().port}\n`);
});
// Ends with the test that started it, even if that test dies.
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
