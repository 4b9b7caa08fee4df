// The explorer's page as its tests open and read it: a page whose updates
// of what it shows are counted, what it shows once it has caught up, the
// form typed into as a person types, and the trace tool's description of a
// start (the command line's side of a comparison).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { ProgramPage, waitFor } from './browser.mjs';

// Counts the page's updates of what it shows (window.explorerShown), so that
// a test can wait for one that comes after what it did.
function countUpdates() {
  let state;
  window.shownUpdates = 0;
  Object.defineProperty(window, 'explorerShown', {
    configurable: true,
    get: () => state,
    set: (value) => {
      state = value;
      window.shownUpdates += 1;
    },
  });
}

export async function openExplorer(session, path = 'explorer.html', setUp = null) {
  const page = await ProgramPage.open(session, path, async (p) => {
    await p.evaluateOnNewDocument(countUpdates);
    if (setUp) await setUp(p);
  });
  await page.page.waitForFunction(() => window.explorerShown !== undefined);
  return page;
}

export async function finish(page) {
  assert.deepEqual(page.errors, [], 'errors on the page');
  await page.close();
}

// What the page shows, once its readouts have caught up with what was done:
// from the second update after now (the first may have begun before), and,
// when the motion is stopped, once the state and the frames hold still from
// one update to the next. However slowly a loaded machine updates, for up
// to two minutes.
export async function shown(page) {
  const updates = () => page.page.evaluate(() => window.shownUpdates);
  const after = async (count) => {
    const seen = await updates();
    await waitFor(async () => (await updates()) >= seen + count, 'the page\'s readouts', 120000);
    return page.page.evaluate(() => [window.explorerShown, window.webglFrames.frames]);
  };
  let [state, frames] = await after(2);
  const end = Date.now() + 120000;
  while (!state.running && Date.now() < end) {
    const [next, nextFrames] = await after(1);
    if (JSON.stringify(next) === JSON.stringify(state) && nextFrames === frames) return next;
    [state, frames] = [next, nextFrames];
  }
  if (!state.running) throw new Error('the stopped page never held still');
  return state;
}

export async function typeInto(page, id, text) {
  await page.page.click(`#${id}`, { clickCount: 3 });
  await page.page.keyboard.press('Backspace');
  if (text) await page.page.type(`#${id}`, text);
}

// The trace tool's description of a start, name=value lines.
export function describe(...args) {
  const run = spawnSync(`${process.env.DESKTOP_BUILD}/spinning-box-trace`, [...args, '--describe'], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return Object.fromEntries(run.stdout.trim().split('\n').map((line) => line.split('=')));
}

// Where elements lie in the window (the viewport) as the page is now, by id:
// top, bottom, left and right in CSS pixels, and their text.
export function placesOf(page, ids) {
  return page.page.evaluate((all) => Object.fromEntries(all.map((id) => {
    const e = document.getElementById(id);
    const r = e.getBoundingClientRect();
    return [id, { top: r.top, bottom: r.bottom, left: r.left, right: r.right, text: e.textContent }];
  })), ids);
}

// The inset's side in the picture's pixels, measured along the picture's
// bottom row of background from the lower right corner, once the frames
// hold still; and the picture's width.
export async function insetSide(page) {
  await page.waitForStill(200);
  const { rgb, width, height } = await page.picture();
  const row = (height - 2) * width * 3;
  const corner = rgb.subarray(row + (width - 2) * 3, row + (width - 1) * 3);
  let px = width - 2;
  while (px > 0 && rgb.subarray(row + (px - 1) * 3, row + px * 3).equals(corner)) px -= 1;
  return { side: width - px, width };
}

// A touch screen for a Puppeteer page (before it loads, so that the page
// finds one as it starts): real touch events through the browser's input,
// each a list of points {x, y, id} in the page's CSS pixels.
export async function touchScreen(puppeteerPage) {
  const client = await puppeteerPage.target().createCDPSession();
  await client.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 2 });
  return (type, points) => client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

// Every console message of the page from now on, as "type: text".
export function consoleOf(page) {
  const messages = [];
  page.page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
  return messages;
}
