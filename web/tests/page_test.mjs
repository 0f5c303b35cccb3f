// The page in headless Chromium: it loads from a file and over http, draws
// what the frame tool draws for the same seed, settings, size and ticks,
// moves, restarts on a new value or size, rests when hidden or when motion is
// to be reduced, survives bad addresses and offers the Windows settings file.
//
// Run by CTest (web/CMakeLists.txt), which names in the environment:
//   PAGE        the built index.html
//   FRAME_TOOL  the native frame tool, corvaplexine-frame
//   WEB_SH      tools/web.sh, which serves the page
//   SAVED_FILE  the settings file the Windows store wrote under Wine
//   RESOURCES   the saver's resource script, whose dialog has the labels
//   OUT         a folder for the frame tool's pictures and the screenshot
import {after, before, describe, test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync, spawn} from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import {pathToFileURL} from "node:url";
import puppeteer from "puppeteer-core";

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
};
const pageUrl = pathToFileURL(env("PAGE")).href;
const out = env("OUT");
const kWait = 60000;  // a loaded machine gets this long for anything to happen

let browser;

before(async () => {
  fs.mkdirSync(out, {recursive: true});
  browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--disable-quic"],
  });
});

after(async () => {
  await browser?.close();
});

// A new page of this size, in a browser context of its own (so with storage
// of its own), that records what the page logs and throws. Closing it closes
// its context.
async function OpenPage(width, height, {scale = 1, reducedMotion = false} = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.context = context;
  page.close = () => context.close();
  page.messages = {errors: [], warnings: []};
  page.on("console", (message) => {
    if (message.type() === "error") page.messages.errors.push(message.text());
    if (message.type() === "warn" || message.type() === "warning") page.messages.warnings.push(message.text());
  });
  page.on("pageerror", (error) => page.messages.errors.push(String(error)));
  await page.setViewport({width, height, deviceScaleFactor: scale});
  if (reducedMotion) await page.emulateMediaFeatures([{name: "prefers-reduced-motion", value: "reduce"}]);
  return page;
}

async function Cloth(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("cloth");
    return {width: canvas.width, height: canvas.height, ticks: Number(canvas.dataset.ticks),
            starts: Number(canvas.dataset.starts), seed: Number(canvas.dataset.seed)};
  });
}

function WaitFor(page, predicate, ...args) {
  return page.waitForFunction(predicate, {timeout: kWait, polling: 50}, ...args);
}

function WaitForTicks(page, ticks, starts = 1) {
  return WaitFor(page, (t, s) => {
    const canvas = document.getElementById("cloth");
    return canvas.dataset.ticks === String(t) && canvas.dataset.starts === String(s);
  }, ticks, starts);
}

// The frame tool's picture for these options, drawn once per set of options.
function FrameToolPicture(options) {
  const args = Object.entries(options).flatMap(([name, value]) => [`--${name}`, String(value)]);
  const file = path.join(out, `frame-${args.join("").replace(/[^0-9a-z]+/gi, "_")}.png`);
  if (!fs.existsSync(file)) execFileSync(env("FRAME_TOOL"), [...args, "--output", file]);
  return file;
}

// How many pixels of the canvas differ from the PNG in red, green or blue
// (the browser decodes the PNG), or the two sizes when they differ.
async function DifferingPixels(page, file) {
  const png = fs.readFileSync(file).toString("base64");
  return page.evaluate(async (data) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${data}`;
    await picture.decode();
    const canvas = document.getElementById("cloth");
    if (picture.width !== canvas.width || picture.height !== canvas.height)
      return `${canvas.width} x ${canvas.height} against ${picture.width} x ${picture.height}`;
    const scratch = new OffscreenCanvas(picture.width, picture.height).getContext("2d");
    scratch.drawImage(picture, 0, 0);
    const want = scratch.getImageData(0, 0, picture.width, picture.height).data;
    const got = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4)
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) ++differing;
    return differing;
  }, png);
}

async function PixelsOf(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("cloth");
    return Array.from(canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data).join();
  });
}

function Query(options) {
  return "?" + new URLSearchParams(Object.entries(options).map(([k, v]) => [k, String(v)]));
}

describe("loading", () => {
  test("opens from a file with no error, draws and moves", async () => {
    const page = await OpenPage(1280, 720);
    await page.goto(pageUrl + "?seed=20261215");
    await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 30);
    const drawn = await page.evaluate(() => {
      const canvas = document.getElementById("cloth");
      const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      let lit = 0;
      for (let i = 0; i < pixels.length; i += 4) lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 0;
      return lit / (pixels.length / 4);
    });
    assert.ok(drawn > 0.9, `only ${drawn} of the canvas is drawn`);
    assert.deepEqual(page.messages.errors, []);
    await page.screenshot({path: path.join(out, "web.png")});
    await page.close();
  });

  test("opens over http from tools/web.sh with no error", async () => {
    const port = await new Promise((resolve) => {
      const server = net.createServer().listen(0, "127.0.0.1", () => {
        const {port} = server.address();
        server.close(() => resolve(port));
      });
    });
    const server = spawn(env("WEB_SH"), [], {env: {...process.env, PORT: String(port)}, detached: true,
                                              stdio: ["ignore", "pipe", "inherit"]});
    try {
      let printed = "";
      server.stdout.on("data", (chunk) => { printed += chunk; });
      const page = await OpenPage(640, 360);
      const url = `http://127.0.0.1:${port}/`;
      const deadline = Date.now() + kWait;
      for (;;) {
        try {
          await page.goto(url + "?seed=3");
          break;
        } catch (error) {
          if (Date.now() > deadline) throw error;
          await new Promise((resolve) => setTimeout(resolve, 200));
        }
      }
      await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 3);
      assert.deepEqual(page.messages.errors, []);
      assert.match(printed, new RegExp(url.replace(/[.]/g, "\\.")));
      await page.close();
    } finally {
      process.kill(-server.pid, "SIGTERM");
    }
  });

  test("the sliders carry the configuration dialog's labels in its order", async () => {
    // The dialog's labels, top to bottom, from the resource script.
    const script = fs.readFileSync(env("RESOURCES"), "utf8");
    const dialog = script.slice(script.indexOf("IDD_CONFIGURE DIALOGEX"), script.indexOf("IDD_ABOUT DIALOGEX"));
    const labels = [...dialog.matchAll(/LTEXT "([^"]+)", IDC_STATIC, \d+, (\d+)/g)]
      .sort((a, b) => Number(a[2]) - Number(b[2])).map((m) => m[1]);
    const page = await OpenPage(800, 600);
    await page.goto(pageUrl);
    await WaitFor(page, () => document.getElementById("cloth").dataset.starts === "1");
    const shown = await page.$$eval("#panel label", (all) => all.map((label) => [label.textContent, label.htmlFor]));
    assert.deepEqual(shown, labels.map((label, i) => [label, ["speed", "color", "size", "line", "roll"][i]]));
    assert.equal(await page.$eval("html", (html) => html.lang), "zh-CN");
    const titles = await page.$$eval("#panel button", (all) => all.map((button) => button.title));
    assert.ok(titles.every((title) => /^[A-Z][a-z]/.test(title)), `titles: ${titles}`);
    await page.close();
  });

  test("a module that cannot start says so in text", async () => {
    const page = await OpenPage(640, 360);
    await page.evaluateOnNewDocument(() => {
      WebAssembly.instantiate = () => Promise.reject(new RangeError("WebAssembly.Memory(): could not allocate memory"));
    });
    await page.goto(pageUrl);
    await WaitFor(page, () => !document.getElementById("failure").hidden);
    const failure = await page.$eval("#failure", (p) => p.textContent);
    assert.match(failure, /无法启动.*memory/);
    assert.equal(await page.$eval("#cloth", (canvas) => canvas.hidden), true);
    await page.close();
  });
});

describe("pixel for pixel the frame tool's picture", () => {
  const cases = [
    {what: "an odd size", width: 301, height: 199, seed: 7, frames: 12, settings: {}},
    {what: "Size 6", width: 640, height: 360, seed: 11, frames: 20, settings: {size: 6}},
    {what: "Size 100", width: 640, height: 360, seed: 11, frames: 20, settings: {size: 100}},
    {what: "every slider at its low end", width: 480, height: 270, seed: 1, frames: 15,
     settings: {speed: 0, color: 0, size: 6, line: 0, roll: 0}},
    {what: "every slider at its high end", width: 480, height: 270, seed: 4294967295, frames: 15,
     settings: {speed: 100, color: 100, size: 100, line: 100, roll: 100}},
  ];
  for (const k of cases) {
    test(k.what, async () => {
      const page = await OpenPage(k.width, k.height);
      await page.goto(pageUrl + Query({...k.settings, seed: k.seed, frames: k.frames}));
      await WaitForTicks(page, k.frames);
      const picture = FrameToolPicture({width: k.width, height: k.height, seed: k.seed, frames: k.frames,
                                        ...k.settings});
      assert.equal(await DifferingPixels(page, picture), 0);
      assert.deepEqual(page.messages.errors, []);
      await page.close();
    });
  }
});

describe("motion and settings", () => {
  test("the picture changes over time", async () => {
    const page = await OpenPage(320, 180);
    await page.goto(pageUrl + "?seed=2");
    await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 2);
    const before = await PixelsOf(page);
    const ticks = (await Cloth(page)).ticks;
    await WaitFor(page, (t) => Number(document.getElementById("cloth").dataset.ticks) >= t + 10, ticks);
    assert.notEqual(await PixelsOf(page), before);
    await page.close();
  });

  test("a slider's new value updates the address and starts afresh with the new grid", async () => {
    const page = await OpenPage(400, 300);
    await page.goto(pageUrl + "?seed=9&frames=4");
    await WaitForTicks(page, 4);
    await page.$eval("#size", (slider) => {
      slider.value = 20;
      slider.dispatchEvent(new Event("input", {bubbles: true}));
    });
    await WaitForTicks(page, 4, 2);
    const query = new URLSearchParams(await page.evaluate(() => location.search));
    assert.equal(query.get("size"), "20");
    assert.equal(query.get("seed"), "9");
    const picture = FrameToolPicture({width: 400, height: 300, seed: 9, frames: 4, size: 20});
    assert.equal(await DifferingPixels(page, picture), 0);
    await page.close();
  });

  test("a new window size starts afresh at that size", async () => {
    const page = await OpenPage(400, 300);
    await page.goto(pageUrl + "?seed=13&frames=3");
    await WaitForTicks(page, 3);
    await page.setViewport({width: 333, height: 222});
    await WaitForTicks(page, 3, 2);
    assert.equal(await DifferingPixels(page, FrameToolPicture({width: 333, height: 222, seed: 13, frames: 3})), 0);
    await page.close();
  });

  test("at a device pixel ratio of 2 the canvas has device pixels", async () => {
    const page = await OpenPage(320, 200, {scale: 2});
    await page.goto(pageUrl + "?seed=5&frames=2");
    await WaitForTicks(page, 2);
    const cloth = await Cloth(page);
    assert.deepEqual([cloth.width, cloth.height], [640, 400]);
    assert.equal(await DifferingPixels(page, FrameToolPicture({width: 640, height: 400, seed: 5, frames: 2})), 0);
    await page.close();
  });

  test("a hidden page takes no steps, and goes on when shown", async () => {
    const page = await OpenPage(320, 180);
    await page.goto(pageUrl + "?seed=6");
    await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 2);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", {value: h, configurable: true});
      Object.defineProperty(document, "visibilityState", {value: h ? "hidden" : "visible", configurable: true});
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    const hiddenAt = (await Cloth(page)).ticks;
    await new Promise((resolve) => setTimeout(resolve, 700));
    assert.equal((await Cloth(page)).ticks, hiddenAt);
    await setHidden(false);
    await WaitFor(page, (t) => Number(document.getElementById("cloth").dataset.ticks) > t, hiddenAt);
    await page.close();
  });

  test("with reduced motion the first frame stands still until Play", async () => {
    const page = await OpenPage(640, 360, {reducedMotion: true});
    await page.goto(pageUrl + "?seed=8");
    await WaitFor(page, () => document.getElementById("cloth").dataset.starts === "1");
    await new Promise((resolve) => setTimeout(resolve, 700));
    assert.equal((await Cloth(page)).ticks, 0);
    assert.equal(await DifferingPixels(page, FrameToolPicture({width: 640, height: 360, seed: 8, frames: 0})), 0);
    assert.equal(await page.$eval("#play", (button) => button.hidden), false);
    await page.click("#play");
    await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 2);
    await page.close();
  });
});

describe("full screen", () => {
  test("the panel and the cursor hide after 3 s without the mouse, and a move brings them back", async () => {
    const page = await OpenPage(640, 360);
    await page.goto(pageUrl + "?seed=10");
    await WaitFor(page, () => document.getElementById("cloth").dataset.starts === "1");
    await page.click("#fullscreen");
    await WaitFor(page, () => document.fullscreenElement !== null);
    const shown = () => page.evaluate(() => {
      const panel = getComputedStyle(document.getElementById("panel"));
      return {panel: panel.opacity !== "0", cursor: getComputedStyle(document.body).cursor !== "none"};
    });
    assert.deepEqual(await shown(), {panel: true, cursor: true});
    await WaitFor(page, () => document.body.classList.contains("idle"));
    await new Promise((resolve) => setTimeout(resolve, 400));  // the panel fades out
    assert.deepEqual(await shown(), {panel: false, cursor: false});
    await page.mouse.move(100, 100);
    await page.mouse.move(120, 110);
    await WaitFor(page, () => !document.body.classList.contains("idle"));
    await page.keyboard.press("Escape");
    await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
    await WaitFor(page, () => document.fullscreenElement === null);
    await page.close();
  });
});

describe("bad addresses", () => {
  const defaults = {speed: 50, color: 50, size: 6, line: 50, roll: 10};
  const cases = [
    {query: "?size=9999", values: {size: 100}},
    {query: "?speed=-5", values: {speed: 0}},
    {query: "?speed=abc", values: {}, warnings: 1},
    {query: "?seed=-1", values: {}, seed: 0},
    {query: "?color=123456789012345678901234567890&seed=99999999999999999999", values: {color: 100},
     seed: 4294967295},
    {query: "?size=20&size=40", values: {size: 20}},
    {query: "?line=", values: {}, warnings: 1},
    {query: "?roll=7&unknown=1", values: {roll: 7}},
  ];
  for (const k of cases) {
    test(k.query, async () => {
      const page = await OpenPage(320, 180);
      await page.goto(pageUrl + k.query);
      await WaitFor(page, () => document.getElementById("cloth").dataset.starts === "1");
      const values = await page.$$eval("#panel input[type=range]",
                                       (all) => Object.fromEntries(all.map((input) => [input.id, Number(input.value)])));
      assert.deepEqual(values, {...defaults, ...k.values});
      if (k.seed !== undefined) assert.equal((await Cloth(page)).seed, k.seed);
      assert.deepEqual(page.messages.errors, []);
      assert.equal(page.messages.warnings.length, k.warnings || 0, page.messages.warnings.join("\n"));
      await page.close();
    });
  }

  test("the address wins over the last visit's settings, which fill in the rest", async () => {
    const page = await OpenPage(320, 180);
    await page.goto(pageUrl + "?speed=10&roll=90");
    await WaitFor(page, () => document.getElementById("cloth").dataset.starts === "1");
    await page.goto(pageUrl + "?speed=20");
    await WaitFor(page, () => document.getElementById("cloth").dataset.starts === "1");
    const values = await page.$$eval("#panel input[type=range]", (all) => all.map((input) => Number(input.value)));
    assert.deepEqual(values, [20, 50, 6, 50, 90]);
    await page.close();
  });
});

describe("carrying the settings", () => {
  test("the downloaded file has the Windows store's bytes", async () => {
    const page = await OpenPage(640, 400);
    const downloads = fs.mkdtempSync(path.join(out, "download-"));
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior",
                       {behavior: "allow", downloadPath: downloads, browserContextId: page.context.id});
    await page.goto(pageUrl + "?speed=0&color=100&size=37&line=1&roll=9");
    await WaitFor(page, () => document.getElementById("cloth").dataset.starts === "1");
    await page.click("#save");
    const file = path.join(downloads, "Corvaplexine");
    const deadline = Date.now() + kWait;
    while (!fs.existsSync(file) && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 100));
    assert.deepEqual(fs.readFileSync(file), fs.readFileSync(env("SAVED_FILE")));
    assert.equal(await page.$eval("#program-line", (code) => code.textContent),
                 "corvaplexine --speed 0 --color 100 --size 37 --line 1 --roll 9 --root");
    await page.close();
  });
});
