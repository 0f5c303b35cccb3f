// The page's own frame in headless Chromium: the time of each animation
// frame callback that showed a new picture (its steps and paints, then the
// texture upload of WebGL2 or the 2D canvas's putImageData), at 1920 x 1080
// device pixels and Size 100. The page runs as built; a script put in before
// it wraps requestAnimationFrame and the two ways of showing to time them. Prints, per run, the median and the 95th
// percentile over the frames, for all of them and for those with one step.
// Run by hand:
//   node bench/web_page_bench.mjs [index.html] [frames] [runs]
// (index.html of build/web by default; 300 frames; 3 runs, each in a fresh page)
import path from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";
import {LaunchChromium} from "../web/tests/chromium.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));

const page = path.resolve(process.argv[2] || path.join(here, "../build/web/web/index.html"));
const frames = Number(process.argv[3] || 300);
const runs = Number(process.argv[4] || 3);
const kWarmUp = 20;  // frames left out at the start, while the engine settles
const kWait = 10 * 60000;

// Put into the page before its own script: each animation frame callback
// in which a frame was shown is timed, with the steps it took (the canvas's
// tick count before and after).
function TimeFrames() {
  const times = [];
  window.benchFrames = times;
  let shown = false;
  for (const [kind, method] of [[CanvasRenderingContext2D, "putImageData"], [WebGL2RenderingContext, "texSubImage2D"]]) {
    const show = kind.prototype[method];
    kind.prototype[method] = function (...args) {
      shown = true;
      return show.apply(this, args);
    };
  }
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((now) => {
    const canvas = document.getElementById("cloth");
    const ticks = Number(canvas.dataset.ticks);
    shown = false;
    const start = performance.now();
    try {
      callback(now);
    } finally {
      if (shown) times.push({ms: performance.now() - start, steps: Number(canvas.dataset.ticks) - ticks});
    }
  });
}

function Percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

function Summary(times) {
  const sorted = times.map((t) => t.ms).sort((a, b) => a - b);
  if (!sorted.length) return "none";
  return `median ${Percentile(sorted, 0.5).toFixed(2)} ms, 95% ${Percentile(sorted, 0.95).toFixed(2)} ms (${sorted.length})`;
}

const browser = await LaunchChromium();
try {
  for (let run = 1; run <= runs; ++run) {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    await tab.setViewport({width: 1920, height: 1080, deviceScaleFactor: 1});
    await tab.evaluateOnNewDocument(TimeFrames);
    await tab.goto(`${pathToFileURL(page).href}?size=100`);
    await tab.waitForFunction((n) => window.benchFrames.length >= n, {timeout: kWait, polling: 500},
                              frames + kWarmUp);
    const {times, width, height, display} = await tab.evaluate(() => {
      const canvas = document.getElementById("cloth");
      return {times: window.benchFrames, width: canvas.width, height: canvas.height, display: canvas.dataset.display};
    });
    await context.close();
    const measured = times.slice(kWarmUp, kWarmUp + frames);
    console.log(`run ${run}: ${width} x ${height}, Size 100, ${display}, ${measured.length} frames shown: ` +
                `${Summary(measured)}; with one step: ${Summary(measured.filter((t) => t.steps === 1))}`);
  }
} finally {
  await browser.close();
}
