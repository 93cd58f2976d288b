// The loopback test server: collects the fixture page's reports (with the user agent each came
// with) and serves the foreign frame from its own origin.
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { dirname, join } from "node:path";

const here = dirname(fileURLToPath(import.meta.url));

export function startServer(port = 47801) {
  const reports = [];
  const waiters = [];
  // What the fixture page should do besides its checks; a test sets it before the page asks.
  const instructions = {};
  const frame = readFileSync(join(here, "frame.html"));

  const handleRequest = (request, response) => {
    response.setHeader("Access-Control-Allow-Origin", "*");
    if (request.method === "OPTIONS") {
      response.setHeader("Access-Control-Allow-Headers", "Content-Type");
      response.end();
      return;
    }
    if (request.url === "/instructions") {
      response.setHeader("Content-Type", "application/json");
      response.end(JSON.stringify(instructions));
      return;
    }
    if (request.url === "/frame.html") {
      response.setHeader("Content-Type", "text/html; charset=utf-8");
      response.end(frame);
      return;
    }
    if (request.url === "/report" && request.method === "POST") {
      let body = "";
      request.on("data", (chunk) => (body += chunk));
      request.on("end", () => {
        try {
          const { name, value } = JSON.parse(body);
          const entry = { name, value, userAgent: request.headers["user-agent"], origin: request.headers.origin, at: Date.now() };
          reports.push(entry);
          for (const waiter of waiters.splice(0)) waiter();
        } catch {
          response.statusCode = 400;
        }
        response.end();
      });
      return;
    }
    response.statusCode = 404;
    response.end();
  };

  // Resolves with the `count`-th report named `name` (counting from 1), or rejects after `ms`.
  function waitFor(name, { ms = 30000, count = 1 } = {}) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no report "${name}" #${count} within ${ms} ms`)), ms);
      const check = () => {
        const found = reports.filter((r) => r.name === name);
        if (found.length >= count) {
          clearTimeout(timer);
          resolve(found[count - 1]);
        } else {
          waiters.push(check);
        }
      };
      check();
    });
  }

  const listen = () =>
    new Promise((resolve, reject) => {
      const server = createServer(handleRequest);
      server.once("error", reject);
      server.listen(port, "127.0.0.1", () => resolve(server));
    });

  // Another test run on this machine may hold the port for a while: wait for it.
  return (async () => {
    const deadline = Date.now() + 300000;
    for (;;) {
      try {
        const server = await listen();
        return { reports, instructions, waitFor, close: () => new Promise((r) => server.close(() => r())) };
      } catch (error) {
        if (error.code !== "EADDRINUSE" || Date.now() > deadline) throw error;
        await new Promise((r) => setTimeout(r, 500));
      }
    }
  })();
}
