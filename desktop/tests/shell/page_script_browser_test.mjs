// The shell's page script in a real engine: Debian's Chromium, driven through the client's
// playwright-core, on a page served from loopback with a fake `__shellBridge`. Trusted key presses
// and clicks go through the script's listeners; a listener of the test, the last one to see each
// event, notes whether the script cancelled it (and cancels clicks itself, so no test navigates).
//   node page_script_browser_test.mjs <page_script.js>
import { readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const scriptPath = process.argv[2] ?? path.join(here, '../../src/shell/page_script.js');
const pageScript = readFileSync(scriptPath, 'utf8');
const chromiumSettings = JSON.parse(
  readFileSync(path.join(here, '../../../client/e2e/chromium.json'), 'utf8'),
);
const require = createRequire(path.join(here, '../../../client/package.json'));
const { chromium } = require('playwright-core');

const page_html = `<!doctype html><html><body>
<input id="field" value="text">
<p id="plain">plain text</p>
<a id="https-other" href="https://example.com/jobs?id=1">https elsewhere</a>
<a id="https-child" href="https://example.org/help"><span id="child">inside a link</span></a>
<a id="http-other" href="http://example.com/">http elsewhere</a>
<a id="sms" href="sms:+15550100">sms</a>
<a id="javascript" href="javascript:void(0)">javascript</a>
<a id="same-origin" href="/jobs/42">same origin</a>
<a id="local-origin" href="quorvel://localhost/index.html">the shell's origin</a>
<a id="about" href="about:blank">about</a>
<a id="blob">blob</a>
<a id="mailto" href="mailto:ops@example.com?subject=Hi">mail</a>
<a id="tel" href="tel:+15550100">phone</a>
<a id="no-href">no address</a>
<script>
  document.getElementById('blob').href = URL.createObjectURL(new Blob(['x']));
  window.__seen = [];
  for (const type of ['keydown', 'click', 'contextmenu']) {
    window.addEventListener(type, (event) => {
      window.__seen.push({ type, cancelled: event.defaultPrevented });
      if (type !== 'keydown') event.preventDefault();
    });
  }
</script>
</body></html>`;

const server = createServer((request, response) => {
  response.writeHead(200, { 'content-type': 'text/html' });
  response.end(page_html);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = mkdtempSync(path.join(tmpdir(), 'quorvel-page-script-'));
const browser = await chromium.launch({
  executablePath: chromiumSettings.executable,
  headless: true,
  args: [...chromiumSettings.args, `--disk-cache-dir=${profile}`],
});

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) {
    passed += 1;
    console.log(`ok - ${name}`);
  } else {
    failed += 1;
    console.log(`not ok - ${name}${detail ? `: ${detail}` : ''}`);
  }
}

// A fresh page with the fake bridge (`openUrl` notes its address; `mode` says how it answers),
// the page script evaluated once, and the page's own errors collected.
async function freshPage({ bridge = 'resolves' } = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(`${origin}/index.html`);
  await page.evaluate((mode) => {
    window.__opened = [];
    window.__listeners = 0;
    const add = EventTarget.prototype.addEventListener;
    EventTarget.prototype.addEventListener = function (...args) {
      if (this === document) window.__listeners += 1;
      return add.apply(this, args);
    };
    if (mode === 'none') return;
    window.__shellBridge = {
      opener: {
        openUrl(url) {
          window.__opened.push(url);
          if (mode === 'rejects') return Promise.reject(new Error(`Not allowed to open url ${url}`));
          if (mode === 'throws') throw new Error('bridge is gone');
          return Promise.resolve();
        },
      },
    };
  }, bridge);
  await page.evaluate(pageScript);
  return { page, errors };
}

async function lastSeen(page, type) {
  return page.evaluate((t) => window.__seen.filter((seen) => seen.type === t).at(-1) ?? null, type);
}

async function clickAndSee(page, selector, options = {}) {
  await page.evaluate(() => {
    window.__opened = [];
  });
  await page.click(selector, options);
  const seen = await lastSeen(page, options.button === 'right' ? 'contextmenu' : 'click');
  const opened = await page.evaluate(() => window.__opened);
  return { cancelled: seen?.cancelled ?? null, opened };
}

// Waits for a marker that the page logs from a task queued now: whatever the page reported
// before that task (an uncaught error, an unhandled rejection) has reached the test by then.
async function afterPageTasks(page) {
  const marker = page.waitForEvent('console', (message) => message.text() === 'quorvel-test-marker');
  await page.evaluate(() => setTimeout(() => console.log('quorvel-test-marker'), 0));
  await marker;
}

try {
  // ---- Keys: only the Control key counts; the page still sees every key.
  {
    const { page } = await freshPage();
    await page.focus('#plain').catch(() => {});
    const keys = [
      ['F5', true],
      ['F12', true],
      ['Shift+F5', true],
      ['Control+R', true],
      ['Control+Shift+R', true],
      ['Control+U', true],
      ['Control+Shift+U', true],
      ['Control+Shift+I', true],
      ['Control+Shift+J', true],
      ['Control+Shift+C', true],
      ['Meta+R', false],
      ['Meta+U', false],
      ['Meta+Alt+I', false],
      ['Meta+Shift+R', false],
      ['Control+I', false],
      ['Control+J', false],
      ['Control+C', false],
      ['Shift+I', false],
      ['r', false],
      ['u', false],
      ['F6', false],
    ];
    for (const [key, cancelled] of keys) {
      await page.keyboard.press(key);
      const seen = await lastSeen(page, 'keydown');
      check(
        `key ${key} ${cancelled ? 'is cancelled' : 'is left alone'}`,
        seen?.cancelled === cancelled,
        `saw ${JSON.stringify(seen)}`,
      );
    }
    await page.close();
  }

  // ---- Context menu: never, text fields included.
  {
    const { page } = await freshPage();
    for (const selector of ['#plain', '#field', '#https-other']) {
      const { cancelled } = await clickAndSee(page, selector, { button: 'right' });
      check(`context menu on ${selector} is cancelled`, cancelled === true);
    }
    await page.close();
  }

  // ---- Links.
  {
    const { page, errors } = await freshPage();
    const links = [
      ['#https-other', true, 'https://example.com/jobs?id=1'],
      ['#child', true, 'https://example.org/help'],
      ['#mailto', true, 'mailto:ops@example.com?subject=Hi'],
      ['#tel', true, 'tel:+15550100'],
      ['#http-other', 'stopped'],
      ['#sms', false],
      ['#javascript', false],
      ['#same-origin', false],
      ['#local-origin', false],
      ['#about', false],
      ['#blob', false],
      ['#no-href', false],
      ['#plain', false],
    ];
    for (const [selector, handedOver, address] of links) {
      const { cancelled, opened } = await clickAndSee(page, selector);
      if (handedOver === 'stopped') {
        check(
          `link ${selector} neither leaves the window nor goes to the system`,
          cancelled === true && opened.length === 0,
          `cancelled ${cancelled}, opened ${JSON.stringify(opened)}`,
        );
      } else if (handedOver) {
        check(
          `link ${selector} goes to the system`,
          cancelled === true && opened.length === 1 && opened[0] === address,
          `cancelled ${cancelled}, opened ${JSON.stringify(opened)}`,
        );
      } else {
        check(
          `link ${selector} proceeds in the window`,
          cancelled === false && opened.length === 0,
          `cancelled ${cancelled}, opened ${JSON.stringify(opened)}`,
        );
      }
    }
    check('no page errors', errors.length === 0, errors.join('; '));
    await page.close();
  }

  // ---- Without the page global, or with an opener that fails.
  {
    const { page } = await freshPage({ bridge: 'none' });
    for (const selector of ['#https-other', '#mailto', '#tel']) {
      const { cancelled } = await clickAndSee(page, selector);
      check(`without __shellBridge ${selector} proceeds`, cancelled === false);
    }
    await page.evaluate(() => {
      window.__shellBridge = { opener: {} };
    });
    const { cancelled } = await clickAndSee(page, '#https-other');
    check('an opener without openUrl hands nothing over', cancelled === false);
    const http = await clickAndSee(page, '#http-other');
    check('an http link to elsewhere never proceeds, opener or not', http.cancelled === true);
    await page.close();
  }
  for (const mode of ['rejects', 'throws']) {
    const { page, errors } = await freshPage({ bridge: mode });
    const { cancelled, opened } = await clickAndSee(page, '#https-other');
    check(`an opener that ${mode} leaves the click cancelled`, cancelled === true && opened.length === 1);
    await afterPageTasks(page);
    check(`an opener that ${mode} shows no error`, errors.length === 0, errors.join('; '));
    await page.close();
  }

  // ---- A control that takes the focus from the keyboard is brought wholly into view, unless it is
  // larger than the window; one that is in view already, or focused with the pointer, stays put.
  {
    const { page, errors } = await freshPage();
    await page.setViewportSize({ width: 400, height: 300 });
    await page.evaluate(() => {
      document.body.insertAdjacentHTML(
        'beforeend',
        `<div style="height: 2000px"></div>
         <input id="low" style="position: absolute; top: 290px; left: 10px; height: 40px">
         <input id="seen" style="position: absolute; top: 100px; left: 10px">
         <textarea id="huge" style="position: absolute; top: 290px; left: 10px; height: 900px"></textarea>
         <button id="clicked" style="position: absolute; top: 280px; left: 200px; height: 40px">press</button>`,
      );
    });
    const focusAndSee = (selector, how = 'key') =>
      page.evaluate(
        async ([target, how]) => {
          scrollTo(0, 0);
          const element = document.querySelector(target);
          if (how === 'key') element.focus({ preventScroll: true });
          const frames = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
          await frames();
          const box = element.getBoundingClientRect();
          return { scrolled: scrollY, top: box.top, bottom: box.bottom };
        },
        [selector, how],
      );
    const low = await focusAndSee('#low');
    check(
      'a field reaching past the window is brought wholly into view',
      low.top >= 0 && low.bottom <= 300 && low.scrolled > 0,
      JSON.stringify(low),
    );
    const seen = await focusAndSee('#seen');
    check('a field in view is left where it is', seen.scrolled === 0, JSON.stringify(seen));
    const huge = await focusAndSee('#huge');
    check('a field larger than the window is left to the engine', huge.scrolled === 0, JSON.stringify(huge));
    await page.evaluate(() => {
      scrollTo(0, 0);
      document.activeElement.blur();
    });
    await page.mouse.click(210, 285);
    const clicked = await focusAndSee('#clicked', 'pointer');
    check('a button pressed with the pointer stays put', clicked.scrolled === 0, JSON.stringify(clicked));
    check('no page errors on focus', errors.length === 0, errors.join('; '));
    await page.close();
  }

  // ---- Once per document.
  {
    const { page } = await freshPage();
    check('the guard is set', await page.evaluate(() => window.__quorvelShell === true));
    const first = await page.evaluate(() => window.__listeners);
    await page.evaluate(pageScript);
    await page.evaluate(pageScript);
    const after = await page.evaluate(() => window.__listeners);
    check('first evaluation adds its four listeners', first === 4, `added ${first}`);
    check('later evaluations add none', after === first, `added ${after - first} more`);
    const { opened } = await clickAndSee(page, '#https-other');
    check('a link is handed over once', opened.length === 1, `opened ${opened.length} times`);

    await page.reload();
    check('a new document has no guard', await page.evaluate(() => window.__quorvelShell === undefined));
    await page.evaluate(() => {
      window.__opened = [];
      window.__shellBridge = { opener: { openUrl: (url) => window.__opened.push(url) } };
    });
    await page.evaluate(pageScript);
    const again = await clickAndSee(page, '#mailto');
    check('the script installs again in a new document', again.cancelled === true && again.opened.length === 1);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
