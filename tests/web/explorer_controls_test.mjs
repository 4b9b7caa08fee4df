// The explorer page's own controls, in headless Chromium with real input:
// the step in a link (only when typed, and back as typed), each checkbox
// with its own toggle (by its key and by a click), the phone's inset and its
// taps (real touch events at 360 px), and the step after a slider.
// Environment: BUILD_WEB, DESKTOP_BUILD (for the trace tool's --describe).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from './browser.mjs';
import {
  consoleOf, describe, finish, insetSide, openExplorer as openPage, shown, touchScreen, typeInto,
} from './explorer_page.mjs';

let session;

before(async () => {
  session = await startBrowser(process.env.BUILD_WEB);
});

after(async () => {
  await session.close();
});

const openExplorer = (path, setUp) => openPage(session, path, setUp);

// The page's link, as "Copy link" would copy it.
const linkOf = async (page) => new URL(await page.page.$eval('#link', (e) => e.value));
const opened = (link) => openExplorer(link.pathname.replace(/^\//, '') + link.search);

// The step the command line chooses for this box and spin.
const chosenStep = (sides, omega) => {
  const described = describe('--sides', sides.join(','), '--omega', omega.join(','));
  assert.equal(described.step_chosen, 'yes');
  return Number(described.step);
};

test('a link carries the step only when one was typed, and a typed step comes back from it as typed', async () => {
  const page = await openExplorer('explorer.html?preset=2&run=0');
  await page.page.click('#stop');
  // A box of one's own with the step left empty: the command line's choice,
  // and no step in the link, here or in the page opened from it.
  await typeInto(page, 'sides', '1,2,3.5');
  await typeInto(page, 'omega', '0.1,1,0.1');
  await typeInto(page, 'step', '');
  await page.page.click('#apply');
  let state = await shown(page);
  assert.equal(state.stepChosen, true);
  assert.equal(state.step, chosenStep([1, 2, 3.5], [0.1, 1, 0.1]));
  let link = await linkOf(page);
  assert.equal(link.searchParams.get('sides'), '1,2,3.5');
  assert.equal(link.searchParams.has('step'), false, `a chosen step is not written as typed: ${link}`);
  let copy = await opened(link);
  let reopened = await shown(copy);
  assert.equal(reopened.stepChosen, true);
  assert.equal(reopened.step, state.step);
  assert.equal((await linkOf(copy)).searchParams.has('step'), false);
  await finish(copy);

  // A typed step: in the link, and the page opened from it has it as typed,
  // in its field and its own link.
  await typeInto(page, 'step', '0.004');
  await page.page.click('#apply');
  state = await shown(page);
  assert.equal(state.stepChosen, false);
  assert.equal(state.step, 0.004);
  link = await linkOf(page);
  assert.equal(link.searchParams.get('step'), '0.004', `the typed step: ${link}`);
  copy = await opened(link);
  reopened = await shown(copy);
  assert.equal(reopened.stepChosen, false);
  assert.equal(reopened.step, 0.004);
  assert.equal(await copy.page.$eval('#step', (e) => e.value), '0.004');
  assert.equal((await linkOf(copy)).searchParams.get('step'), '0.004');
  await finish(copy);
  await finish(page);
});

// The three checkboxes of the view, each with its key: g the outline, p
// Poinsot's construction, b the larger inset.
test('each checkbox follows its own toggle, by its key and by a click, and no other', async () => {
  const page = await openExplorer('explorer.html?preset=2&run=0');
  const toggles = [['ghost', 'g'], ['construction', 'p'], ['bigInset', 'b']];
  const ticked = () => page.page.evaluate((ids) => Object.fromEntries(
    ids.map((id) => [id, document.getElementById(id).checked])), toggles.map(([id]) => id));
  // What the view is, and each box ticked as it is.
  const view = async (what) => {
    const state = await shown(page);
    const boxes = await ticked();
    for (const [id] of toggles) assert.equal(boxes[id], state[id], `${what}: the box of ${id}`);
    return state;
  };
  let state = await view('at the start');
  assert.deepEqual([state.ghost, state.construction, state.bigInset], [true, false, false]);
  for (const [id, key] of toggles) {
    for (const how of [`key ${key}`, `a click on #${id}`]) {
      const before = state;
      if (how.startsWith('key')) {
        await page.page.focus('#canvas');
        await page.key(key);
      } else {
        await page.page.click(`#${id}`);
      }
      state = await view(how);
      for (const [other] of toggles) {
        assert.equal(state[other], other === id ? !before[other] : before[other], `${how}: ${other}`);
      }
    }
  }
  await finish(page);
});

// On a phone the inset is a target of its own: a tap anywhere on it, up to
// its rim, is the inset's and neither runs nor stops the box; a tap just
// beside it is the picture's and does. Both sizes of the inset, with real
// touch events, its place measured in the picture.
test('on a phone a tap on the inset up to its rim leaves the box be, and a tap just beside it runs or stops it', async () => {
  const page = await openExplorer('explorer.html?preset=2&run=0', (p) => p.setViewport({ width: 360, height: 740 }));
  const client = await page.page.target().createCDPSession();
  await client.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 2 });
  const tap = async (x, y) => {
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 0 }] });
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  for (const big of [true, false]) {
    let state = await shown(page);
    if (state.bigInset !== big) await page.page.click('#bigInset');
    // The box is far down a phone's page: the picture back in sight.
    await page.page.$eval('#canvas', (e) => e.scrollIntoView({ block: 'center' }));
    state = await shown(page);
    assert.equal(state.bigInset, big);
    const { side, width } = await insetSide(page);
    const box = await (await page.page.$('#canvas')).boundingBox();
    const scale = box.width / width;
    const left = box.x + box.width - side * scale;
    const top = box.y + box.height - side * scale;
    const middle = side * scale / 2;
    // 3 px of the page's inside the rim or outside it, on its left side and its top.
    for (const [x, y, onInset, where] of [
      [left + 3, top + middle, true, 'inside its left rim'],
      [left + middle, top + 3, true, 'inside its top rim'],
      [left - 3, top + middle, false, 'just left of it'],
      [left + middle, top - 3, false, 'just above it'],
    ]) {
      const before = await shown(page);
      await tap(x, y);
      const after = await shown(page);
      assert.equal(after.running, onInset ? before.running : !before.running,
                   `${big ? 'the larger' : 'the smaller'} inset (${side} px), a tap ${where}`);
    }
  }
  await finish(page);
});

// The sliders describe a new box: its step is the one chosen for it, not
// the step typed for the box before.
test('a slider starts its new box with the step chosen for it, not the step typed for the last one', async () => {
  const page = await openExplorer('explorer.html?sides=1,2,3&omega=0.1,1,0.1&step=0.002&run=0');
  let state = await shown(page);
  assert.equal(state.stepChosen, false);
  assert.equal(state.step, 0.002);
  await page.page.click('#sliders summary');
  await page.page.$eval('#sideC', (e) => { e.value = String(Math.log10(1.5)); e.dispatchEvent(new Event('change')); });
  state = await shown(page);
  assert.deepEqual(state.sides, [1, 2, 1.5]);
  assert.equal(state.steps, 0);
  const chosen = chosenStep(state.sides, state.omega0);
  assert.notEqual(chosen, 0.002);
  assert.equal(state.stepChosen, true, `the step ${state.step} after a slider`);
  assert.equal(state.step, chosen);
  assert.equal(await page.page.$eval('#step', (e) => e.value), '');
  assert.equal((await linkOf(page)).searchParams.has('step'), false);
  await finish(page);
});

// Two fingers pinch and do nothing else: both moving apart (and a little
// up and down, as fingers do) change only the distance, by the ratio of
// the fingers' spreads, and leave the camera's yaw and pitch as they were;
// one finger still turns the camera. No touch makes the browser warn.
test('a pinch only brings the camera nearer, one finger still turns it, and the browser warns of nothing', async () => {
  let touch;
  const page = await openExplorer('explorer.html?preset=2&run=0', async (p) => { touch = await touchScreen(p); });
  const messages = consoleOf(page);
  const { x, y } = page.canvas;
  let before = await shown(page);
  await touch('touchStart', [{ x, y, id: 0 }]);
  for (const dx of [20, 40, 60]) await touch('touchMove', [{ x: x + dx, y, id: 0 }]);
  await touch('touchEnd', []);
  let after = await shown(page);
  assert.notEqual(after.yaw, before.yaw, 'a drag of one finger turns the camera');
  assert.equal(after.distance, before.distance);

  before = after;
  await touch('touchStart', [{ x: x - 40, y, id: 0 }]);
  await touch('touchStart', [{ x: x - 40, y, id: 0 }, { x: x + 40, y, id: 1 }]);
  const reaches = [10, 25, 40];
  for (const k of reaches) {
    await touch('touchMove', [{ x: x - 40 - k, y: y - k / 2, id: 0 }, { x: x + 40 + k, y: y + k / 2, id: 1 }]);
  }
  await touch('touchEnd', []);
  after = await shown(page);
  const k = reaches[reaches.length - 1];
  const spread = Math.hypot(80 + 2 * k, k);
  assert.equal(after.yaw, before.yaw, 'the yaw');
  assert.equal(after.pitch, before.pitch, 'the pitch');
  assert.ok(Math.abs(after.distance - before.distance * 80 / spread) < 1e-9 * before.distance,
            `distance ${before.distance} to ${after.distance}, not ${before.distance * 80 / spread}`);
  assert.equal(after.running, false, 'a pinch is not a tap');
  assert.deepEqual(messages.filter((m) => /cancel|touch/i.test(m)), [], 'no warning about touches');
  await finish(page);
});

// A click on a button or a checkbox leaves the letter keys the program's:
// Stop, then z runs; the outline's box, then g toggles the outline back;
// while Tab still moves on from the button and Space presses it.
test('after a click on a button or a checkbox the keys work without a click on the picture', async () => {
  const page = await openExplorer('explorer.html?preset=2&run=1');
  await page.page.click('#stop');
  assert.equal((await shown(page)).running, false, 'Stop stops');
  await page.key('z');
  assert.equal((await shown(page)).running, true, 'z after Stop runs');
  await page.page.click('#ghost');
  assert.equal((await shown(page)).ghost, false, 'the box unticked hides the outline');
  await page.key('g');
  assert.equal((await shown(page)).ghost, true, 'g after the box shows it again');
  await page.key('x');
  assert.equal((await shown(page)).running, false, 'x stops');
  await page.page.focus('#one');
  const steps = (await shown(page)).steps;
  await page.key(' ');
  assert.equal((await shown(page)).steps, steps + 1, 'Space presses the button, once');
  await page.key('Tab');
  assert.equal(await page.page.evaluate(() => document.activeElement.id), 'reset', 'Tab moves on');
  await finish(page);
});
