// What the whole-program update tests stand on: the update host and the archive host served over
// https with a certificate made here and trusted only inside the test's own mount namespace
// (isolated.sh), where a copy of the system's certificate bundle with it added is mounted over the
// bundle; signatures made the way the release process makes them; and the fake service.
import { execFile } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:https";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { startFakeService } from "./session.mjs";

const exec = promisify(execFile);
const SYSTEM_BUNDLE = "/etc/ssl/certs/ca-certificates.crt";
export const ARCHIVE_PORT = 47803;

// The release process's name of a version's archive for this platform.
export const archiveName = (version) => `quorvel-${version}-linux-x86_64`;

// Exits with the skip code (77) outside a namespace of the test's own, or fails in CI, where the
// only end-to-end tests of signed updates never quietly go missing.
export function requireIsolation(test) {
  if (process.env.QUORVEL_ISOLATED === "1") return;
  const reason = "it needs a network and mount namespace of its own (run the tests as root)";
  if (process.env.CI === "true") {
    console.error(`${test}: FAILED: cannot run: ${reason}`);
    process.exit(1);
  }
  console.log(`${test}: skipped; ${reason}`);
  process.exit(77);
}

export async function startUpdateFixture(clientDir) {
  const work = mkdtempSync(join(tmpdir(), "quorvel-update-"));
  const file = (name) => join(work, name);

  // A certificate for 127.0.0.1, added to the system's bundle in this namespace only.
  await exec("openssl", [
    "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-days", "1",
    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
    "-keyout", file("key.pem"), "-out", file("cert.pem"),
  ]);
  writeFileSync(file("bundle.crt"), readFileSync(SYSTEM_BUNDLE, "utf8") + readFileSync(file("cert.pem"), "utf8"));
  await exec("mount", ["--bind", file("bundle.crt"), SYSTEM_BUNDLE]);

  // The archives, served over https as the release record names them.
  const archives = new Map();
  const downloads = [];
  const archiveServer = createServer(
    { cert: readFileSync(file("cert.pem")), key: readFileSync(file("key.pem")) },
    (req, res) => {
      downloads.push(req.url);
      const body = archives.get(req.url);
      if (!body) return res.writeHead(404).end();
      res.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Length": body.length }).end(body);
    },
  );
  await new Promise((resolve) => archiveServer.listen(ARCHIVE_PORT, "127.0.0.1", resolve));
  const service = await startFakeService(clientDir, { tls: { cert: file("cert.pem"), key: file("key.pem") } });

  return {
    work,
    file,
    archives,
    downloads,
    service,
    archiveUrl: (path) => `https://127.0.0.1:${ARCHIVE_PORT}${path}`,
    // The program's update checks the service has answered.
    updateChecks: async () =>
      (await service.requests()).filter((r) => r.method === "GET" && r.path === "/api/updates/windows"),
    // Signs `bytes` as the file `name`, the way the release process does: with minisign's own
    // trusted comment, which names the file ("timestamp:…\tfile:<name>…").
    async signature(name, bytes, key) {
      const signed = join(mkdtempSync(join(work, "signed-")), name);
      writeFileSync(signed, bytes);
      await exec("minisign", ["-S", "-s", key, "-m", signed, "-x", `${signed}.minisig`]);
      return readFileSync(`${signed}.minisig`).toString("base64");
    },
    async stop() {
      await service.stop();
      archiveServer.close();
      rmSync(work, { recursive: true, force: true });
    },
  };
}
