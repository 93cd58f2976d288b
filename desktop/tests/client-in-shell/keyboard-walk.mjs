// The keyboard walks in the real window, with key events on its display and never a click, since
// the program's engine moves the focus and draws dialogs in its own way:
// - a mechanic signs in, puts a first call aside with Escape, opens a job of theirs from the board,
//   opens its chat, sends a message, and goes back;
// - a desk user signs in, opens a job from the open requests, asks to cancel it and closes the
//   question with Escape, nothing cancelled.
// After every screen change the focus must be where the screen puts it, and at every stop the
// focused control must be seen: inside the window and under no fixed layer. The program embeds the
// client with a probe script that reports each change of the focus to the fake service.
//   node keyboard-walk.mjs --program <path> --client <client dir> [--out <dir>]
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { makeHome, startDisplay, startProgram, findWindow, waitForNoOtherInstance, x } from "../whole-program/harness.mjs";
import { roadArgs, roadChecks, SEED_PASSWORD, startFakeService } from "./session.mjs";

const values = roadArgs();
const { failures, check, finish } = roadChecks("keyboard walk");

const MECHANIC = "mia.mechanic@quorvel.test";
const ADMIN = "ada.admin@quorvel.test";
const MESSAGE = "On my way, 40 minutes out.";

// What the focus rests on, for a failure.
const said = (focus) =>
  focus ? `${focus.role} "${focus.name}"${focus.hidden ? `, which ${focus.hidden}` : ""}` : "the page itself";

// Predicates on a focus report.
const heading = (name) => (f) =>
  f.tag === "h1" && (typeof name === "string" ? f.name === name : name.test(f.name));
const button = (name) => (f) =>
  f.tag === "button" && (typeof name === "string" ? f.name === name : name.test(f.name));
const field = (name) => (f) => ["input", "textarea"].includes(f.tag) && f.name.startsWith(name);
// Whether the focus lies in a region or dialog ("role:name", or "role" for any name) or an element
// with an id ("#id").
const within = (f, what) => f.around.some((a) => a === what || a.startsWith(`${what}:`));

// One walk: the program on a display, in a home of its own, against the shared service. `steps`
// gets the walk's keyboard and its probe.
async function walk(service, name, steps) {
  await waitForNoOtherInstance();
  // Only this walk's reports count: those the service records from here on.
  const before = (await service.requests()).length;
  const display = await startDisplay();
  const home = makeHome();
  const started = Date.now();
  const program = startProgram(values.program, { display: display.display, home });
  const shot = async (file) => {
    if (!values.out) return;
    mkdirSync(values.out, { recursive: true });
    await x(display.display, "import", ["-window", "root", join(values.out, `keyboard-walk-${file}.png`)]).catch(() => {});
  };
  // The probe's latest report for this walk.
  const latest = async () => {
    const reports = (await service.requests()).slice(before).filter((r) => r.path === "/__focus-probe");
    return reports.length ? JSON.parse(reports.at(-1).query.state) : { focus: null, title: "", tabs: 0, marks: [] };
  };
  // Waits until the focus is on what `wanted` accepts and can be seen; answers the report.
  const focusOn = async (where, wanted, ms = 15000) => {
    let last = null;
    try {
      return await service.waitUntil(
        where,
        async () => {
          last = await latest();
          return last.focus && wanted(last.focus) && last.focus.hidden === null ? last : null;
        },
        ms,
        50,
      );
    } catch {
      await shot(`stuck-${where.replace(/\W+/g, "-").slice(0, 40)}`);
      throw new Error(`${where}: the focus is on ${said(last?.focus)}`);
    }
  };
  const key = (...keys) => x(display.display, "xdotool", ["key", "--delay", "30", ...keys]);
  const type = (text) => x(display.display, "xdotool", ["type", "--delay", "20", text]);
  // Presses Tab (or Shift+Tab) until `wanted` has the focus, waiting at each stop until the page
  // has seen the key and checking that the focus can be seen there.
  const tabTo = async (what, wanted, { back = false, max = 60 } = {}) => {
    const began = Date.now();
    let now = await latest();
    for (let presses = 0; presses <= max; presses += 1) {
      if (now.focus && wanted(now.focus)) {
        console.log(`${what}: ${presses} presses, ${Date.now() - began} ms`);
        return focusOn(`${what} reached`, wanted, 5000);
      }
      await key(back ? "shift+Tab" : "Tab");
      const from = now;
      now = await service
        .waitUntil(`the page to see Tab`, async () => {
          const report = await latest();
          return report.tabs > from.tabs ? report : null;
        }, 10000, 50)
        .catch(async () => {
          const { lastKey } = await latest();
          throw new Error(`tabbing to ${what}: the page saw no Tab at ${said(from.focus)} (its last key: ${lastKey})`);
        });
      const stop = now.focus;
      if (stop) now = await focusOn(`tabbing to ${what}, at ${said(stop)}`, (f) => f.id === stop.id, 5000);
    }
    throw new Error(`${what} was not reached with ${back ? "Shift+Tab" : "Tab"}: the focus is on ${said(now.focus)}`);
  };
  const screen = { latest, focusOn, key, type, tabTo, shot };
  try {
    const windowId = await findWindow(display.display, "Quorvel", 30000);
    await x(display.display, "xdotool", ["windowactivate", "--sync", windowId]).catch(() => {});
    const began = Date.now();
    await steps(screen);
    console.log(`${name}: walked in ${Date.now() - began} ms, ${Date.now() - started} ms with the start`);
  } catch (error) {
    failures.push(`${name}: ${error.message}`);
    await shot(`${name}-failed`);
    if (program.child.exitCode !== null) failures.push(program.output());
  } finally {
    await program.stop();
    await display.stop();
    home.remove();
  }
}

// Signs in from the keyboard: the e-mail field has the focus when the page opens; after signing in
// the role's first screen has it on its heading, and the window's title names the screen.
async function signIn(screen, email, first) {
  await screen.focusOn("the sign-in page", field("Email"), 30000);
  await screen.type(email);
  await screen.tabTo("the password field", field("Password"), { max: 3 });
  await screen.type(SEED_PASSWORD);
  await screen.key("Return");
  const landed = await screen.focusOn(`after signing in as ${email}`, heading(first));
  check(`${email}'s first title`, landed.title === `${first} · Quorvel`, landed.title);
}

const service = await startFakeService(values.client);
try {
  await walk(service, "mechanic", async (screen) => {
    await signIn(screen, MECHANIC, "Open jobs");
    await service.waitUntil("the board on duty", async () => (await screen.latest()).marks.includes("On duty"), 15000);

    // A call while the mechanic reads the board takes the focus; Escape puts it aside and gives
    // the focus back to the board.
    const offer = (f) => f.role === "alertdialog" && f.name === "A job offered to you first";
    await service.control("POST", "first-call", { mechanic: MECHANIC, job: { tail: "N650KB" }, seconds: 300 });
    await screen.focusOn("a first call arriving", offer);
    await screen.shot("first-call");
    await screen.key("Escape");
    await screen.focusOn("the first call put aside", heading("Open jobs"));

    // The mechanic's own job, from its card on the board.
    await screen.tabTo("the card of the job N3141M", (f) => ["a", "button"].includes(f.tag) && /N3141M/.test(f.name));
    await screen.key("Return");
    await screen.focusOn("opening the job", heading(/^N3141M/));

    await screen.tabTo("the chat", (f) => f.tag === "button" && within(f, "region:Chat"));
    await screen.key("Return");
    await screen.focusOn("opening the chat", (f) => f.tag === "h1");
    await screen.tabTo("the message field", field("Write a message"));
    await screen.type(MESSAGE);
    await screen.tabTo("Send", button("Send"), { max: 5 });
    await screen.key("Return");
    await service.waitUntil(
      "the message sent",
      async () =>
        (await service.requests()).some(
          (r) => r.method === "POST" && /^\/api\/v1\/jobs\/[^/]+\/messages$/.test(r.path) && r.body?.body === MESSAGE,
        ),
      15000,
    );
    await service.waitUntil("the message shown as sent", async () => !(await screen.latest()).marks.includes("Waiting to send"), 15000);
    const sent = await screen.latest();
    check("the focus after sending is seen", sent.focus !== null && sent.focus.hidden === null, said(sent.focus));
    await screen.shot("chat");

    await screen.tabTo("Back", (f) => f.tag === "button" && f.classes.includes("back"), { back: true });
    await screen.key("Return");
    await screen.focusOn("going back to the job", heading(/^N3141M/));
  });

  await walk(service, "desk", async (screen) => {
    await signIn(screen, ADMIN, "Dispatch desk");
    const job = await screen.tabTo(
      "a job in the open requests",
      (f) => f.tag === "button" && f.classes.includes("tail") && within(f, "#requests"),
      { max: 120 },
    );
    const tail = job.focus.name;
    await screen.key("Return");
    await screen.focusOn("opening a job from the desk", heading(new RegExp(`^${tail}`)));

    // The cancel question is the client's own dialog: it takes the focus on its safe answer, and
    // Escape closes it, puts the focus back on the button that asked, and cancels nothing.
    const statusCalls = async () =>
      (await service.requests()).filter((r) => r.method !== "GET" && /\/status$/.test(r.path)).length;
    const calls = await statusCalls();
    await screen.tabTo("Cancel request", button("Cancel request"));
    await screen.key("Return");
    const asked = await screen.focusOn(
      "the cancel question",
      (f) => button("Keep the job")(f) && within(f, `dialog:Cancel ${tail}?`),
    );
    check("the question is a dialog of the page", asked.focus.around.some((a) => a.startsWith("dialog:")), JSON.stringify(asked));
    await screen.shot("cancel-question");
    // The focus stays inside the question both ways round.
    const inQuestion = (f) => within(f, `dialog:Cancel ${tail}?`);
    await screen.key("shift+Tab");
    await screen.focusOn("Shift+Tab in the question", (f) => inQuestion(f) && button(`Cancel ${tail}`)(f), 5000);
    await screen.key("Tab");
    await screen.focusOn("Tab in the question", (f) => inQuestion(f) && button("Keep the job")(f), 5000);
    await screen.key("Escape");
    const back = await screen.focusOn("the question closed", (f) => button("Cancel request")(f) && !within(f, "dialog"));
    check("the window's title is the job's", back.title.startsWith(tail), back.title);
    check("nothing was cancelled", (await statusCalls()) === calls, `${(await statusCalls()) - calls} status change(s)`);
  });
} finally {
  await service.stop();
}

finish();
