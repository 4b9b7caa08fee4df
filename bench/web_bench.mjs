// The web pages against a page that only clears a canvas of the same size,
// in one run of headless Chromium, alternated over several rounds: frames
// per second while animating (both paced by the browser's frame clock); the
// time from navigation to the start of the first frame (its first clear)
// and to its end (the end of the animation frame's callbacks that drew it);
// and, while animating, the main thread's time in each frame's callbacks at
// the 95th percentile, and its busy time (every task's, from the browser's
// own count) per frame. The window program's page and the explorer's. Also
// the size of each page's code, gzipped (the explorer's with its HTML and
// its plotting library). Prints one line per measure, as the other
// benchmarks do; the spread of each page's figures over the rounds on a
// line of its own.
// Usage: node bench/web_bench.mjs WEB_BUILD_DIR [ROUNDS] [SECONDS]
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { ProgramPage, startBrowser } from '../tests/web/browser.mjs';

const folder = process.argv[2];
const rounds = Number(process.argv[3] ?? 5);
const seconds = Number(process.argv[4] ?? 3);

// Runs in the page before any of its scripts: every animation frame's
// callbacks timed, summed by the frame they belong to (the frame's
// timestamp), and the end of the callbacks of the first frame that drew.
function frameTimer() {
  const timing = { frames: new Map(), firstFrameEnd: null };
  window.frameTiming = timing;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((stamp) => {
    const began = performance.now();
    try {
      return callback(stamp);
    } finally {
      const end = performance.now();
      timing.frames.set(stamp, (timing.frames.get(stamp) ?? 0) + end - began);
      if (timing.firstFrameEnd === null && window.webglFrames && window.webglFrames.frames >= 1) {
        timing.firstFrameEnd = end;
      }
    }
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const taskSeconds = async (page) => (await page.page.metrics()).TaskDuration;

async function measure(session, path) {
  const page = await ProgramPage.open(session, path, (p) => p.evaluateOnNewDocument(frameTimer));
  await page.page.waitForFunction(() => window.frameTiming.firstFrameEnd !== null);
  const { firstFrameMs, firstFrameEndMs } = await page.page.evaluate(() => {
    window.webglFrames.capture = false;
    return { firstFrameMs: window.webglFrames.firstFrameAt, firstFrameEndMs: window.frameTiming.firstFrameEnd };
  });
  await page.moveToCanvas();
  await page.key('z');
  await sleep(500);
  const from = await page.frames();
  const busyFrom = await taskSeconds(page);
  await page.page.evaluate(() => window.frameTiming.frames.clear());
  await sleep(seconds * 1000);
  const frames = (await page.frames()) - from;
  const busyMsPerFrame = ((await taskSeconds(page)) - busyFrom) * 1000 / frames;
  const spans = await page.page.evaluate(() => [...window.frameTiming.frames.values()]);
  await page.close();
  return { fps: frames / seconds, firstFrameMs, firstFrameEndMs, frameMs95: percentile(spans, 0.95), busyMsPerFrame };
}

const percentile = (values, share) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
};

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const session = await startBrowser(folder);
const pages = [
  { prefix: 'web', page: '', baseline: 'baseline.html' },
  { prefix: 'web-explorer', page: 'explorer.html', baseline: 'baseline.html?width=900&height=640' },
];
for (const p of pages) {
  p.ours = [];
  p.limit = [];
}
for (let round = 0; round < rounds; round += 1) {
  for (const p of pages) {
    p.ours.push(await measure(session, p.page));
    p.limit.push(await measure(session, p.baseline));
  }
}
await session.close();

const measures = [
  ['frames-per-second', 'fps'],
  ['first-frame-ms', 'firstFrameMs'],
  ['first-frame-end-ms', 'firstFrameEndMs'],
  ['frame-main-thread-ms-p95', 'frameMs95'],
  ['busy-ms-per-frame', 'busyMsPerFrame'],
];
const range = (values) => `${Math.min(...values).toFixed(2)}..${Math.max(...values).toFixed(2)}`;
for (const p of pages) {
  for (const [name, key] of measures) {
    const a = median(p.ours.map((m) => m[key]));
    const b = median(p.limit.map((m) => m[key]));
    // Each round's ratio, ours against the baseline opened right after it.
    const ratios = p.ours.map((m, i) => m[key] / p.limit[i][key]);
    console.log(`${p.prefix}-${name} ours=${a.toFixed(2)} limit=${b.toFixed(2)} ratio=${(a / b).toFixed(3)}`
                + ` ours-range=${range(p.ours.map((m) => m[key]))} ratio-range=${range(ratios)}`);
  }
}
const gzippedKb = (files) => files
  .map((file) => gzipSync(readFileSync(`${folder}/${file}`), { level: 9 }).length)
  .reduce((a, b) => a + b, 0) / 1024;
console.log(`web-gzipped-kb ours=${gzippedKb(['index.js', 'index.wasm']).toFixed(1)}`);
const explorerFiles = ['explorer.js', 'explorer.wasm', 'explorer.html', 'uPlot.iife.min.js', 'uPlot.min.css'];
console.log(`web-explorer-gzipped-kb ours=${gzippedKb(explorerFiles).toFixed(1)}`);
