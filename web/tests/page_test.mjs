// The page in headless Chromium: it loads from a file and over http, in the
// visitor's language, draws what the frame tool draws for the same seed,
// settings, size and ticks through WebGL2 and through the 2D canvas, moves,
// restarts on a new value or size, rests when hidden, finished or when motion
// is to be reduced, recovers, folds its panel, survives bad addresses and
// stored values, and offers the Windows settings file.
//
// Run by CTest (web/CMakeLists.txt), which names in the environment:
//   PAGE        the built index.html
//   FRAME_TOOL  the native frame tool, corvaplexine-frame
//   WEB_SH      tools/web.sh, which serves the page
//   SAVED_FILE  the settings file the Windows store wrote under Wine
//   RESOURCES   the saver's resource script, whose dialog has the labels
//   OUT         a folder for the runs' pictures: each run clears it and
//               writes the frame tool's pictures and the screenshots afresh
import {after, before, describe, test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync, spawn} from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import {pathToFileURL} from "node:url";
import {LaunchChromium} from "./chromium.mjs";

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
};
const pageUrl = pathToFileURL(env("PAGE")).href;
const kWait = 60000;  // a loaded machine gets this long for anything to happen
const kBuildWait = 600000;  // and this long to build the page
const kStoreKey = "corvaplexine.settings";

let browser;
let out;  // this run's own folder: no picture from an earlier build is ever compared

before(async () => {
  fs.rmSync(env("OUT"), {recursive: true, force: true});
  fs.mkdirSync(env("OUT"), {recursive: true});
  out = fs.mkdtempSync(path.join(env("OUT"), "run-"));
  browser = await LaunchChromium();
});

after(async () => {
  await browser?.close();
});

// Put into every page before its own script: the canvas's pixels as the
// visitor sees them, whichever way the page shows them. WebGL is drawn again
// and read back at once, since its drawing buffer is not kept once shown.
// Also counts the page's requests for animation frames and the module's
// instances, offers the test a way to wait for frames that asks through the
// browser's own function, and one to run the page's frames at given times.
function Instrument() {
  window.ReadCanvas = () => {
    const canvas = document.getElementById("cloth");
    const {width, height} = canvas;
    if (canvas.dataset.display !== "webgl2") return canvas.getContext("2d").getImageData(0, 0, width, height).data;
    const gl = canvas.getContext("webgl2");
    gl.drawArrays(gl.TRIANGLES, 0, 3);
    const bottomUp = new Uint8Array(width * height * 4);
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, bottomUp);
    const rows = new Uint8ClampedArray(bottomUp.length);
    for (let y = 0; y < height; ++y)
      rows.set(bottomUp.subarray((height - 1 - y) * width * 4, (height - y) * width * 4), y * width * 4);
    return rows;
  };
  const request = window.requestAnimationFrame.bind(window);
  // From HoldFrames on, the page's frames wait until RunHeldFrame runs them
  // at the time it is given.
  let held = null;
  window.frameRequests = 0;
  window.requestAnimationFrame = (callback) => {
    ++window.frameRequests;
    if (!held) return request(callback);
    held.push(callback);
    return 0;
  };
  window.AnimationFrames = (count) => new Promise((resolve) => {
    const next = () => (--count <= 0 ? resolve() : request(next));
    request(next);
  });
  window.HoldFrames = () => { held = []; };
  window.RunHeldFrame = (time) => {
    const callbacks = held;
    held = [];
    for (const callback of callbacks) callback(time);
  };
  // Counts the module's instances the page makes: the factory is the
  // emscripten script's global, declared after this runs.
  window.moduleInstances = 0;
  let factory;
  Object.defineProperty(window, "CorvaplexineModule", {
    configurable: true,
    get: () => (...args) => {
      ++window.moduleInstances;
      return factory(...args);
    },
    set: (value) => { factory = value; },
  });
}

// Hides WebGL2 from the page, as a browser without it would.
function HideWebGL2() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...options) {
    return kind === "webgl2" ? null : getContext.call(this, kind, ...options);
  };
}

// A new page of this size, in a browser context of its own (so with storage
// of its own), that records what the page logs and throws; the page's own
// warnings begin with "Corvaplexine:". Closing it closes its context.
// language is navigator.language, by default the first of languages.
async function OpenPage(width, height, {scale = 1, reducedMotion = false, languages = null, language = null,
                                        webgl2 = true, on = browser} = {}) {
  const context = await on.createBrowserContext();
  const page = await context.newPage();
  page.context = context;
  page.close = () => context.close();
  page.messages = {errors: [], warnings: []};
  page.on("console", (message) => {
    if (message.type() === "error") page.messages.errors.push(message.text());
    if ((message.type() === "warn" || message.type() === "warning") && message.text().startsWith("Corvaplexine:"))
      page.messages.warnings.push(message.text());
  });
  page.on("pageerror", (error) => page.messages.errors.push(String(error)));
  await page.setViewport({width, height, deviceScaleFactor: scale});
  if (reducedMotion) await page.emulateMediaFeatures([{name: "prefers-reduced-motion", value: "reduce"}]);
  await page.evaluateOnNewDocument(Instrument);
  if (!webgl2) await page.evaluateOnNewDocument(HideWebGL2);
  if (languages) {
    await page.evaluateOnNewDocument((list, first) => {
      Object.defineProperty(Navigator.prototype, "languages", {get: () => list, configurable: true});
      Object.defineProperty(Navigator.prototype, "language", {get: () => first, configurable: true});
    }, languages, language || languages[0]);
  }
  return page;
}

async function Cloth(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("cloth");
    return {width: canvas.width, height: canvas.height, ticks: Number(canvas.dataset.ticks),
            starts: Number(canvas.dataset.starts), seed: Number(canvas.dataset.seed), display: canvas.dataset.display};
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

// The frame tool's picture for these options, drawn once per run and set of options.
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
    const got = window.ReadCanvas();
    let differing = 0;
    for (let i = 0; i < want.length; i += 4)
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) ++differing;
    return differing;
  }, png);
}

async function PixelsOf(page) {
  return page.evaluate(() => Array.from(window.ReadCanvas()).join());
}

function Query(options) {
  return "?" + new URLSearchParams(Object.entries(options).map(([k, v]) => [k, String(v)]));
}

// Texts of the panel: the labels in order, then the buttons' texts.
async function PanelTexts(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    labels: [...document.querySelectorAll("#panel label")].map((label) => [label.textContent, label.htmlFor]),
    buttons: ["play", "fullscreen", "save", "copy"].map((id) => document.getElementById(id).textContent),
  }));
}

function WaitForStart(page, starts = 1) {
  return WaitFor(page, (s) => document.getElementById("cloth").dataset.starts === String(s), starts);
}

// The configuration dialog's labels, top to bottom, from the resource script.
function DialogLabels() {
  const script = fs.readFileSync(env("RESOURCES"), "utf8");
  const dialog = script.slice(script.indexOf("IDD_CONFIGURE DIALOGEX"), script.indexOf("IDD_ABOUT DIALOGEX"));
  return [...dialog.matchAll(/LTEXT "([^"]+)", IDC_STATIC, \d+, (\d+)/g)]
    .sort((a, b) => Number(a[2]) - Number(b[2])).map((m) => m[1]);
}

const kNames = ["speed", "color", "size", "line", "roll"];

describe("loading", () => {
  test("opens from a file with no error, draws through WebGL2 and moves", async () => {
    const page = await OpenPage(1280, 720, {languages: ["zh-CN"]});
    await page.goto(pageUrl + "?seed=20261215");
    await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 30);
    assert.equal((await Cloth(page)).display, "webgl2");
    const drawn = await page.evaluate(() => {
      const pixels = window.ReadCanvas();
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
      const url = `http://127.0.0.1:${port}/`;
      // tools/web.sh first brings the page up to date, a build that may take minutes on a busy machine.
      const built = Date.now() + kBuildWait;
      while (!printed.includes(url) && Date.now() < built) await new Promise((resolve) => setTimeout(resolve, 200));
      const page = await OpenPage(640, 360);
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

  test("_DrawnSide keeps a side within 16384, the largest the module draws", async () => {
    const page = await OpenPage(320, 180);
    await page.goto(pageUrl);
    await WaitForStart(page);
    const sides = await page.evaluate(async () => {
      const module = await CorvaplexineModule();
      return [1, 300, 16384, 16385, 20000].map((side) => module._DrawnSide(side));
    });
    assert.deepEqual(sides, [1, 300, 16384, 16384, 16384]);
    await page.close();
  });
});

describe("in the visitor's language", () => {
  const chinese = {lang: "zh-CN", labels: DialogLabels(), buttons: ["暂停", "全屏", "保存设置文件", "复制"]};
  const traditional = {lang: "zh-Hant", labels: ["形變速度:", "顏色速度:", "網格數量:", "漸變程度:", "漸變旋轉:"],
                       buttons: ["暫停", "全螢幕", "儲存設定檔", "複製"]};
  const english = {lang: "en", labels: ["Deformation speed", "Color speed", "Grid cells", "Gradient extent",
                                        "Gradient rotation"],
                   buttons: ["Pause", "Full screen", "Save settings file", "Copy"]};
  // address: the lang= the address keeps afterwards (null: none).
  const cases = [
    {what: "Chinese first", languages: ["zh-CN", "en-US"], query: "", texts: chinese},
    {what: "English first, Chinese second", languages: ["en-US", "zh-CN"], query: "", texts: english},
    // navigator.language may be another than the first the visitor ranks.
    {what: "English first, while navigator.language is Chinese", languages: ["en-US", "zh-CN"], language: "zh-CN",
     query: "", texts: english},
    {what: "plain Chinese first", languages: ["zh"], query: "", texts: chinese},
    {what: "German first", languages: ["de-DE"], query: "", texts: english},
    {what: "lang=en over a Chinese browser", languages: ["zh-CN"], query: "?lang=en", texts: english, address: "en"},
    {what: "lang=zh over an English browser", languages: ["en-US"], query: "?lang=zh", texts: chinese, address: "zh"},
    {what: "lang=fr, ignored with a warning", languages: ["zh-CN"], query: "?lang=fr", texts: chinese, warnings: 1},
    // Names an object inherits are no languages.
    ...["constructor", "__proto__", "toString", "valueOf", "hasOwnProperty"].map((name) => (
      {what: `lang=${name}, ignored with a warning`, languages: ["en-US"], query: `?lang=${name}`, texts: english,
       warnings: 1})),
    // Tags as the web writes them, matched by their language, script and region.
    {what: "lang=en-GB", languages: ["zh-CN"], query: "?lang=en-GB", texts: english, address: "en"},
    {what: "lang=zh-Hans", languages: ["en-US"], query: "?lang=zh-Hans", texts: chinese, address: "zh"},
    {what: "lang=zh-TW", languages: ["en-US"], query: "?lang=zh-TW", texts: traditional, address: "zh-Hant"},
    {what: "lang=zh-Hant-HK", languages: ["zh-CN"], query: "?lang=zh-Hant-HK", texts: traditional,
     address: "zh-Hant"},
    {what: "Chinese of Taiwan first", languages: ["zh-TW"], query: "", texts: traditional},
    {what: "Chinese of Hong Kong first", languages: ["zh-HK", "en"], query: "", texts: traditional},
    {what: "Chinese of Macao first", languages: ["zh-MO"], query: "", texts: traditional},
    {what: "Traditional Chinese of Singapore first", languages: ["zh-Hant-SG"], query: "", texts: traditional},
    {what: "Simplified Chinese of Hong Kong first", languages: ["zh-Hans-HK"], query: "", texts: chinese},
    {what: "Traditional Chinese of Taiwan, by script and region", languages: ["zh-Hant-TW"], query: "",
     texts: traditional},
    // Tags are case-insensitive.
    {what: "Chinese in capitals", languages: ["ZH-cn"], query: "", texts: chinese},
  ];
  for (const k of cases) {
    test(k.what, async () => {
      const page = await OpenPage(800, 600, {languages: k.languages, language: k.language});
      await page.goto(pageUrl + k.query);
      await WaitForStart(page);
      const shown = await PanelTexts(page);
      assert.deepEqual(shown, {lang: k.texts.lang, labels: k.texts.labels.map((label, i) => [label, kNames[i]]),
                               buttons: k.texts.buttons});
      assert.equal(page.messages.warnings.length, k.warnings || 0, page.messages.warnings.join("\n"));
      assert.equal(new URLSearchParams(await page.evaluate(() => location.search)).get("lang"), k.address || null);
      await page.close();
    });
  }

  test("every language has every text", async () => {
    const {kTexts} = await import("../page_texts.js");
    const [first, ...others] = Object.entries(kTexts).map(([key, texts]) => [key, Object.keys(texts).sort()]);
    for (const [key, names] of others) assert.deepEqual(names, first[1], `${key} against ${first[0]}`);
  });

  for (const [languages, failure] of [[["zh-CN"], /^无法启动：.*memory/], [["en-US"], /^Cannot start: .*memory/]]) {
    test(`a module that cannot start says so in text, in ${languages[0]}`, async () => {
      const page = await OpenPage(640, 360, {languages});
      await page.evaluateOnNewDocument(() => {
        WebAssembly.instantiate = () => Promise.reject(new RangeError("WebAssembly.Memory(): could not allocate memory"));
      });
      await page.goto(pageUrl);
      await WaitFor(page, () => !document.getElementById("failure").hidden);
      assert.match(await page.$eval("#failure", (p) => p.textContent), failure);
      assert.equal(await page.$eval("#cloth", (canvas) => getComputedStyle(canvas).visibility), "hidden");
      await page.close();
    });
  }

  // The module needs WebAssembly SIMD: where the browser has none, the page
  // names the browsers that show the cloth and never instantiates the module.
  for (const [languages, key] of [[["zh-CN"], "zh"], [["zh-TW"], "zh-Hant"], [["en-US"], "en"]]) {
    test(`a browser without WebAssembly SIMD is told which browsers it takes, in ${languages[0]}`, async () => {
      const {kTexts} = await import("../page_texts.js");
      const page = await OpenPage(640, 360, {languages});
      await page.evaluateOnNewDocument(() => {
        WebAssembly.validate = () => false;
        window.instantiated = 0;
        for (const name of ["instantiate", "instantiateStreaming"]) {
          const real = WebAssembly[name];
          WebAssembly[name] = (...args) => (++window.instantiated, real(...args));
        }
      });
      await page.goto(pageUrl);
      await WaitFor(page, () => !document.getElementById("failure").hidden);
      assert.equal(await page.$eval("#failure", (p) => p.textContent), kTexts[key].noSimd);
      assert.equal(await page.$eval("#cloth", (canvas) => getComputedStyle(canvas).visibility), "hidden");
      assert.equal(await page.evaluate(() => window.instantiated), 0);
      // Nothing to play or pause: the button stays hidden.
      assert.equal(await page.$eval("#play", (button) => button.hidden), true);
      await page.close();
    });
  }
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
  for (const display of ["webgl2", "2d"]) {
    for (const k of cases) {
      test(`${k.what}, through ${display}`, async () => {
        const page = await OpenPage(k.width, k.height, {webgl2: display === "webgl2"});
        await page.goto(pageUrl + Query({...k.settings, seed: k.seed, frames: k.frames}));
        await WaitForTicks(page, k.frames);
        assert.equal((await Cloth(page)).display, display);
        const picture = FrameToolPicture({width: k.width, height: k.height, seed: k.seed, frames: k.frames,
                                          ...k.settings});
        assert.equal(await DifferingPixels(page, picture), 0);
        assert.deepEqual(page.messages.errors, []);
        await page.close();
      });
    }
  }

  // Where WebGL2 cannot show the canvas, the 2D canvas does, on a canvas of
  // its own: one that gave a WebGL2 context gives no 2D one.
  const refusals = [
    {what: "a shader program that does not link", Patch: () => {
      const get = WebGL2RenderingContext.prototype.getProgramParameter;
      WebGL2RenderingContext.prototype.getProgramParameter = function (program, name) {
        return name === this.LINK_STATUS ? false : get.call(this, program, name);
      };
    }},
    {what: "textures at most 256 pixels wide", Patch: () => {
      const get = WebGL2RenderingContext.prototype.getParameter;
      WebGL2RenderingContext.prototype.getParameter = function (name) {
        return name === this.MAX_TEXTURE_SIZE ? 256 : get.call(this, name);
      };
    }},
    {what: "a drawing buffer the browser made a pixel narrower", Patch: () => {
      const width = Object.getOwnPropertyDescriptor(WebGL2RenderingContext.prototype, "drawingBufferWidth");
      Object.defineProperty(WebGL2RenderingContext.prototype, "drawingBufferWidth",
                            {get() { return width.get.call(this) - 1; }, configurable: true});
    }},
  ];
  for (const k of refusals) {
    test(`${k.what}: the 2D canvas draws the picture`, async () => {
      const page = await OpenPage(320, 200);
      await page.evaluateOnNewDocument(k.Patch);
      await page.goto(pageUrl + "?seed=17&frames=12");
      await WaitForTicks(page, 12);
      assert.equal((await Cloth(page)).display, "2d");
      assert.equal(await DifferingPixels(page, FrameToolPicture({width: 320, height: 200, seed: 17, frames: 12})), 0);
      assert.deepEqual(page.messages.errors, []);
      await page.close();
    });
  }

  test("a lost WebGL context gives way to the 2D canvas, which goes on with the same cloth until it is restored",
       async () => {
    const page = await OpenPage(320, 200);
    await page.goto(pageUrl + "?seed=17&frames=12");
    await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 2);
    await page.evaluate(() => {
      window.lostCanvas = document.getElementById("cloth");
      window.lostContext = window.lostCanvas.getContext("webgl2").getExtension("WEBGL_lose_context");
      window.lostContext.loseContext();
    });
    await WaitFor(page, () => document.getElementById("cloth") !== window.lostCanvas);
    await WaitForTicks(page, 12);
    const picture = FrameToolPicture({width: 320, height: 200, seed: 17, frames: 12});
    assert.equal((await Cloth(page)).display, "2d");
    assert.equal(await DifferingPixels(page, picture), 0);
    await page.evaluate(() => window.lostContext.restoreContext());
    await WaitFor(page, () => document.getElementById("cloth") === window.lostCanvas);
    assert.equal((await Cloth(page)).display, "webgl2");
    assert.equal(await DifferingPixels(page, picture), 0);
    assert.deepEqual(page.messages.errors, []);
    await page.close();
  });

  test("repeated lost WebGL contexts come back each time, with the garbage collected in between", async () => {
    const collecting = await LaunchChromium(["--js-flags=--expose-gc"]);
    try {
      const page = await OpenPage(320, 200, {on: collecting});
      await page.goto(pageUrl + "?seed=17&frames=12");
      await WaitForTicks(page, 12);
      for (let loss = 1; loss <= 8; ++loss) {
        // The test keeps only the extension, which does not keep the canvas alive.
        await page.evaluate(() => {
          window.loss = document.getElementById("cloth").getContext("webgl2").getExtension("WEBGL_lose_context");
          window.loss.loseContext();
        });
        await WaitFor(page, () => document.getElementById("cloth").dataset.display === "2d");
        await page.evaluate(() => window.gc());
        await page.evaluate(() => window.loss.restoreContext());
        await WaitFor(page, () => document.getElementById("cloth").dataset.display === "webgl2").catch((error) => {
          throw new Error(`still on the 2D canvas after loss ${loss}: ${error.message}`);
        });
      }
      assert.equal(await DifferingPixels(page, FrameToolPicture({width: 320, height: 200, seed: 17, frames: 12})), 0);
      assert.deepEqual(page.messages.errors, []);
    } finally {
      await collecting.close();
    }
  });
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

  test("a slider's new value updates the address and the program line, and starts afresh with the new grid", async () => {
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
    assert.equal(await page.$eval("#program-line", (code) => code.textContent),
                 "corvaplexine --speed 50 --color 50 --size 20 --line 50 --roll 10 --root");
    const picture = FrameToolPicture({width: 400, height: 300, seed: 9, frames: 4, size: 20});
    assert.equal(await DifferingPixels(page, picture), 0);
    await page.close();
  });

  for (const [width, height] of [[333, 222], [400, 222], [333, 300]]) {
    test(`a new window size, 400 x 300 to ${width} x ${height}, starts afresh at that size`, async () => {
      const page = await OpenPage(400, 300);
      await page.goto(pageUrl + "?seed=13&frames=3");
      await WaitForTicks(page, 3);
      await page.setViewport({width, height});
      await WaitForTicks(page, 3, 2);
      assert.equal(await DifferingPixels(page, FrameToolPicture({width, height, seed: 13, frames: 3})), 0);
      await page.close();
    });
  }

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
    await page.evaluate(() => window.AnimationFrames(20));
    assert.equal((await Cloth(page)).ticks, hiddenAt);
    await setHidden(false);
    await WaitFor(page, (t) => Number(document.getElementById("cloth").dataset.ticks) > t, hiddenAt);
    await page.close();
  });

  // After a stall (a busy page, a sleeping computer) the cloth takes at most
  // two steps and then keeps time again: it does not race to pay back what
  // it owes. The page's own clock, its animation frames' time, is the
  // test's: a second passes, then 20 frames 16 ms apart.
  test("after a stall of a second the cloth resumes at its pace", async () => {
    const page = await OpenPage(320, 180);
    await page.goto(pageUrl + "?seed=8");
    await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 2);
    const steps = await page.evaluate(async () => {
      window.HoldFrames();
      await window.AnimationFrames(3);  // the frame the page asked for before is run
      const ticksOf = () => Number(document.getElementById("cloth").dataset.ticks);
      const before = ticksOf();
      const stalled = performance.now() + 1000;
      window.RunHeldFrame(stalled);
      for (let i = 1; i <= 20; ++i) window.RunHeldFrame(stalled + 16 * i);
      return ticksOf() - before;
    });
    assert.equal(steps, 2 + Math.floor(20 * 16 / 33));
    await page.close();
  });

  // A start lets the previous one's pixels go: moving a slider again and
  // again neither grows the module's memory nor needs a new module.
  test("ten moves of a slider keep the module and its memory", async () => {
    const page = await OpenPage(800, 600);
    await page.goto(pageUrl + "?seed=9&frames=1");
    await WaitForTicks(page, 1);
    const memory = () => page.$eval("#cloth", (canvas) => Number(canvas.dataset.memory));
    const first = await memory();
    for (let move = 1; move <= 10; ++move) {
      await page.$eval("#size", (slider, value) => {
        slider.value = value;
        slider.dispatchEvent(new Event("input", {bubbles: true}));
      }, 10 + move);
      await WaitForTicks(page, 1, 1 + move);
      assert.equal(await memory(), first, `after move ${move}`);
    }
    assert.equal(await page.evaluate(() => window.moduleInstances), 1);
    await page.close();
  });

  test("once frames=N is reached, the page asks for no more animation frames", async () => {
    const page = await OpenPage(320, 180);
    await page.goto(pageUrl + "?seed=6&frames=5");
    await WaitForTicks(page, 5);
    const asked = await page.evaluate(() => window.frameRequests);
    await page.evaluate(() => window.AnimationFrames(20));
    assert.equal(await page.evaluate(() => window.frameRequests), asked);
    assert.equal((await Cloth(page)).ticks, 5);
    await page.close();
  });

  test("with reduced motion the first frame stands still, asking for no animation frame, until Play", async () => {
    const page = await OpenPage(800, 600, {reducedMotion: true});
    await page.goto(pageUrl + "?seed=8");
    await WaitForStart(page);
    await page.evaluate(() => window.AnimationFrames(20));
    assert.equal(await page.evaluate(() => window.frameRequests), 0);
    assert.equal((await Cloth(page)).ticks, 0);
    assert.equal(await DifferingPixels(page, FrameToolPicture({width: 800, height: 600, seed: 8, frames: 0})), 0);
    assert.equal(await page.$eval("#play", (button) => button.hidden), false);
    await page.click("#play");
    await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 2);
    await page.close();
  });
});

// Waits out 20 animation frames and says whether the cloth took no step and
// the page asked for no frame meanwhile.
async function StandsStill(page) {
  const before = await page.evaluate(() => [window.frameRequests, document.getElementById("cloth").dataset.ticks]);
  await page.evaluate(() => window.AnimationFrames(20));
  const after = await page.evaluate(() => [window.frameRequests, document.getElementById("cloth").dataset.ticks]);
  return after[0] === before[0] && after[1] === before[1];
}

function WaitForMotion(page) {
  return page.evaluate(() => Number(document.getElementById("cloth").dataset.ticks)).then((ticks) =>
    WaitFor(page, (t) => Number(document.getElementById("cloth").dataset.ticks) > t, ticks));
}

describe("pausing", () => {
  const playButton = (page) => page.$eval("#play", (button) => button.textContent);
  const cases = [
    {what: "the button, with the panel open", width: 1280, height: 720, Press: (page) => page.click("#play")},
    {what: "the button, with the panel folded", width: 375, height: 667, Press: (page) => page.click("#play")},
    {what: "its key, P", width: 1280, height: 720, Press: (page) => page.keyboard.press("p")},
  ];
  for (const k of cases) {
    test(`Pause and Play by ${k.what}`, async () => {
      const page = await OpenPage(k.width, k.height, {languages: ["en-US"]});
      await page.goto(pageUrl + "?seed=3");
      await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 2);
      assert.equal(await playButton(page), "Pause");
      await k.Press(page);
      await WaitFor(page, () => document.getElementById("play").textContent === "Play");
      assert.ok(await StandsStill(page), "the cloth goes on after Pause");
      await k.Press(page);
      await WaitForMotion(page);
      assert.equal(await playButton(page), "Pause");
      await page.close();
    });
  }

  // Control, Alt and Meta with P are the browser's (Ctrl+P prints): the
  // page neither pauses nor takes the key from it.
  for (const modifier of ["Control", "Alt", "Meta"]) {
    test(`${modifier}+P does not pause, and is left to the browser; P alone does`, async () => {
      const page = await OpenPage(800, 600, {languages: ["en-US"]});
      await page.goto(pageUrl + "?seed=3");
      await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 2);
      await page.evaluate(() => {
        window.keys = [];
        window.addEventListener("keydown", (event) => {
          if (event.code === "KeyP") window.keys.push(event.defaultPrevented);
        });
      });
      await page.keyboard.down(modifier);
      await page.keyboard.press("p");
      await page.keyboard.up(modifier);
      assert.deepEqual(await page.evaluate(() => window.keys), [false]);
      assert.equal(await playButton(page), "Pause");
      await WaitForMotion(page);
      await page.keyboard.press("p");
      await WaitFor(page, () => document.getElementById("play").textContent === "Play");
      assert.deepEqual(await page.evaluate(() => window.keys), [false, true]);
      await page.close();
    });
  }

  test("a change of the reduced-motion setting pauses, and back plays", async () => {
    const page = await OpenPage(800, 600, {languages: ["en-US"]});
    await page.goto(pageUrl + "?seed=4");
    await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 2);
    await page.emulateMediaFeatures([{name: "prefers-reduced-motion", value: "reduce"}]);
    await WaitFor(page, () => document.getElementById("play").textContent === "Play");
    assert.ok(await StandsStill(page), "the cloth goes on under reduced motion");
    await page.emulateMediaFeatures([{name: "prefers-reduced-motion", value: "no-preference"}]);
    await WaitForMotion(page);
    assert.equal(await playButton(page), "Pause");
    await page.close();
  });

  test("the visitor's Pause stays when reduced motion comes on and goes off, until Play", async () => {
    const page = await OpenPage(800, 600, {languages: ["en-US"]});
    await page.goto(pageUrl + "?seed=4");
    await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) >= 2);
    await page.click("#play");
    await WaitFor(page, () => document.getElementById("play").textContent === "Play");
    // The page hears each change before the test's own listener, made later.
    await page.evaluate(() => {
      window.reducedChanges = [];
      matchMedia("(prefers-reduced-motion: reduce)").addEventListener("change", (event) => {
        window.reducedChanges.push(event.matches);
      });
    });
    await page.emulateMediaFeatures([{name: "prefers-reduced-motion", value: "reduce"}]);
    await WaitFor(page, () => window.reducedChanges.length === 1);
    await page.emulateMediaFeatures([{name: "prefers-reduced-motion", value: "no-preference"}]);
    await WaitFor(page, () => window.reducedChanges.length === 2);
    assert.deepEqual(await page.evaluate(() => window.reducedChanges), [true, false]);
    assert.ok(await StandsStill(page), "the cloth plays again after reduced motion went off");
    assert.equal(await playButton(page), "Play");
    await page.click("#play");
    await WaitForMotion(page);
    assert.equal(await playButton(page), "Pause");
    await page.close();
  });

  // Reached, frames=N leaves the cloth standing: the button says Play, and
  // Play goes on from there.
  test("once frames=N is reached the button says Play, and Play goes on from there", async () => {
    const page = await OpenPage(800, 600, {languages: ["en-US"]});
    await page.goto(pageUrl + "?seed=6&frames=5");
    await WaitForTicks(page, 5);
    await WaitFor(page, () => document.getElementById("play").textContent === "Play");
    assert.ok(await StandsStill(page), "the cloth goes on past frames=5");
    await page.click("#play");
    await WaitFor(page, () => Number(document.getElementById("cloth").dataset.ticks) > 6);
    assert.equal(await playButton(page), "Pause");
    assert.equal((await Cloth(page)).starts, 1);
    await page.click("#play");
    await WaitFor(page, () => document.getElementById("play").textContent === "Play");
    assert.ok(await StandsStill(page), "the cloth goes on after Pause");
    await page.close();
  });
});

describe("it recovers", () => {
  test("after a start the browser refused the memory for, a smaller canvas starts and clears the message", async () => {
    const page = await OpenPage(2400, 2000, {languages: ["en-US"]});
    await page.evaluateOnNewDocument(() => {
      const grow = WebAssembly.Memory.prototype.grow;
      WebAssembly.Memory.prototype.grow = function (pages) {
        if (window.refuseMemory) throw new RangeError("WebAssembly.Memory.grow(): Maximum memory size exceeded");
        return grow.call(this, pages);
      };
      window.refuseMemory = true;
    });
    await page.goto(pageUrl + "?seed=21&frames=3");
    await WaitFor(page, () => !document.getElementById("failure").hidden);
    assert.match(await page.$eval("#failure", (p) => p.textContent), /not enough memory .* 2400 × 2000 pixels/);
    assert.equal(await page.$eval("#cloth", (canvas) => getComputedStyle(canvas).visibility), "hidden");
    await page.setViewport({width: 320, height: 180});
    await WaitForTicks(page, 3, 2);
    assert.equal(await page.$eval("#failure", (p) => p.hidden), true);
    assert.equal(await page.$eval("#cloth", (canvas) => getComputedStyle(canvas).visibility), "visible");
    assert.equal(await DifferingPixels(page, FrameToolPicture({width: 320, height: 180, seed: 21, frames: 3})), 0);
    await page.close();
  });

  test("after a very large canvas, a small one lets the module's memory go", async () => {
    const page = await OpenPage(3600, 2400);
    await page.goto(pageUrl + "?seed=22&frames=1");
    await WaitForTicks(page, 1);
    const large = Number(await page.$eval("#cloth", (canvas) => canvas.dataset.memory));
    assert.ok(large > 32 << 20, `the module holds only ${large} bytes at 3600 x 2400`);
    await page.setViewport({width: 320, height: 180});
    await WaitForTicks(page, 1, 2);
    const small = Number(await page.$eval("#cloth", (canvas) => canvas.dataset.memory));
    assert.ok(small <= 16 << 20, `the module still holds ${small} bytes at 320 x 180`);
    assert.equal(await DifferingPixels(page, FrameToolPicture({width: 320, height: 180, seed: 22, frames: 1})), 0);
    await page.close();
  });
});

// The clipboard refuses what it is given, until the test sets
// clipboardWorks; then it keeps it in window.copied. The copy command
// meanwhile refuses too, or, where it throws, raises a SecurityError.
function FakeClipboard(commandThrows = false) {
  window.clipboardWorks = false;
  Clipboard.prototype.writeText = function (text) {
    if (!window.clipboardWorks) return Promise.reject(new DOMException("refused", "NotAllowedError"));
    window.copied = text;
    return Promise.resolve();
  };
  document.execCommand = () => {
    if (commandThrows) throw new DOMException("copy is not allowed here", "SecurityError");
    return false;
  };
}

// The page's timers of a second or more, which RunLongTimers runs at once.
function EarlyTimers() {
  const setTimer = window.setTimeout;
  const clearTimer = window.clearTimeout;
  const long = new Map();
  window.setTimeout = (callback, delay, ...args) => {
    const id = setTimer(() => {
      long.delete(id);
      callback(...args);
    }, delay);
    if (delay >= 1000) long.set(id, () => callback(...args));
    return id;
  };
  window.clearTimeout = (id) => {
    long.delete(id);
    clearTimer(id);
  };
  window.RunLongTimers = () => {
    for (const [id, run] of [...long]) {
      window.clearTimeout(id);
      run();
    }
  };
}

describe("the panel", () => {
  const isFolded = (page) => page.evaluate(() => ({
    panel: document.getElementById("panel").hidden,
    button: !document.getElementById("unfold").hidden,
  }));

  for (const [width, height, folded] of [[375, 667, true], [667, 375, true], [1280, 720, false]]) {
    test(`at ${width} x ${height} it starts ${folded ? "folded to a small button" : "open"}`, async () => {
      const page = await OpenPage(width, height);
      await page.goto(pageUrl + "?seed=12");
      await WaitForStart(page);
      assert.deepEqual(await isFolded(page), {panel: folded, button: folded});
      if (folded) {
        const box = await page.$eval("#unfold", (button) => {
          const r = button.getBoundingClientRect();
          return r.width * r.height;
        });
        assert.ok(box < width * height * 0.02, `the folded panel covers ${box} px²`);
        await page.screenshot({path: path.join(out, `web-${width}x${height}-folded.png`)});
      }
      await page.close();
    });
  }

  test("folds and opens by its buttons and keeps the visitor's choice for the next visit", async () => {
    const page = await OpenPage(1280, 720);
    await page.goto(pageUrl);
    await WaitForStart(page);
    await page.click("#fold");
    assert.deepEqual(await isFolded(page), {panel: true, button: true});
    assert.equal(await page.evaluate(() => document.activeElement.id), "unfold");
    await page.reload();
    await WaitForStart(page);
    assert.deepEqual(await isFolded(page), {panel: true, button: true});
    await page.keyboard.press("Tab");  // the keyboard reaches the small button
    await page.keyboard.press("Enter");
    assert.deepEqual(await isFolded(page), {panel: false, button: false});
    await page.setViewport({width: 375, height: 667});
    await page.reload();
    await WaitForStart(page);
    assert.deepEqual(await isFolded(page), {panel: false, button: false});
    await page.close();
  });

  // Folded or open by the screen's size is no choice of the visitor's: the
  // next visit, on another screen, follows that screen.
  test("a first visit's fold state by size is not kept", async () => {
    const page = await OpenPage(1280, 720);
    await page.goto(pageUrl);
    await WaitForStart(page);
    assert.deepEqual(await isFolded(page), {panel: false, button: false});
    await page.setViewport({width: 375, height: 667});
    await page.reload();
    await WaitForStart(page);
    assert.deepEqual(await isFolded(page), {panel: true, button: true});
    await page.close();
  });

  test("the program line breaks between options only", async () => {
    const page = await OpenPage(375, 667);
    await page.goto(pageUrl + "?speed=100&color=100&size=100&line=100&roll=100");
    await WaitForStart(page);
    await page.click("#unfold");
    const lines = await page.$eval("#program-line", (code) => ({
      line: code.getClientRects().length,
      options: [...code.children].map((span) => [span.textContent, span.getClientRects().length]),
    }));
    assert.ok(lines.line > 1, "the line does not break at all at this width");
    assert.deepEqual(lines.options.filter(([, boxes]) => boxes !== 1), []);
    assert.equal(lines.options.map(([text]) => text).join(" "),
                 "corvaplexine --speed 100 --color 100 --size 100 --line 100 --roll 100 --root");
    await page.close();
  });

  for (const [languages, sign] of [[["zh-CN"], "已复制"], [["en-US"], "Copied"]]) {
    test(`Copy says so in the panel's language: ${sign}`, async () => {
      const page = await OpenPage(1280, 720, {languages});
      await page.goto(pageUrl);
      await WaitForStart(page);
      assert.equal(await page.$eval("#sign", (p) => p.textContent), "");
      await page.click("#copy");
      await WaitFor(page, (text) => document.getElementById("sign").textContent === text, sign);
      await page.close();
    });
  }

  const copies = [
    {button: "copy", failure: "Could not copy: the line is selected, copy it by hand", success: "Copied",
     Expected: () => document.getElementById("program-line").textContent},
    {button: "copy-link", failure: "Could not copy: copy the address from the address bar", success: "Link copied",
     Expected: () => location.href},
  ];
  for (const [k, commandThrows] of copies.flatMap((k) => [[k, false], [k, true]])) {
    const how = commandThrows ? "the copy command throws" : "the copy command refuses";
    test(`${k.button}: a failure (${how}) looks like one and stays until the next action`, async () => {
      const page = await OpenPage(1280, 720, {languages: ["en-US"]});
      await page.evaluateOnNewDocument(FakeClipboard, commandThrows);
      await page.evaluateOnNewDocument(EarlyTimers);
      await page.goto(pageUrl + "?seed=3");
      await WaitForStart(page);
      const sign = () => page.$eval("#sign", (p) => ({text: p.textContent, look: getComputedStyle(p).color}));
      await page.click(`#${k.button}`);
      await WaitFor(page, (text) => document.getElementById("sign").textContent === text, k.failure);
      const failed = await sign(page);
      await page.evaluate(() => window.RunLongTimers());
      assert.equal((await sign(page)).text, k.failure);
      await page.$eval("#speed", (slider) => {
        slider.value = 77;
        slider.dispatchEvent(new Event("input", {bubbles: true}));
      });
      assert.equal((await sign(page)).text, "");
      await page.evaluate(() => { window.clipboardWorks = true; });
      await page.click(`#${k.button}`);
      await WaitFor(page, (text) => document.getElementById("sign").textContent === text, k.success);
      assert.notEqual((await sign(page)).look, failed.look);
      assert.equal(await page.evaluate(() => window.copied), await page.evaluate(k.Expected));
      assert.match(await page.evaluate(() => window.copied), /speed[ =]77/);
      await page.evaluate(() => window.RunLongTimers());
      assert.equal((await sign(page)).text, "");
      assert.deepEqual(page.messages.errors, []);
      await page.close();
    });
  }

  // An address with no seed shows a cloth of the clock's; the link carries
  // that seed, and whoever opens it sees the same first frame.
  test("Copy link carries the seed of the cloth on screen, and the link shows that cloth", async () => {
    const page = await OpenPage(480, 270, {reducedMotion: true});
    await page.evaluateOnNewDocument(FakeClipboard);
    await page.goto(pageUrl + "?size=20");
    await WaitForStart(page);
    await page.click("#unfold");
    await page.evaluate(() => { window.clipboardWorks = true; });
    await page.click("#copy-link");
    await WaitFor(page, () => window.copied !== undefined);
    const link = new URL(await page.evaluate(() => window.copied));
    const shown = await Cloth(page);
    assert.equal(link.searchParams.get("seed"), String(shown.seed));
    assert.equal(link.searchParams.get("size"), "20");
    assert.equal(new URLSearchParams(await page.evaluate(() => location.search)).get("seed"), null);
    const opened = await OpenPage(480, 270, {reducedMotion: true});
    await opened.goto(link.href);
    await WaitForStart(opened);
    assert.equal((await Cloth(opened)).seed, shown.seed);
    assert.equal(await PixelsOf(opened), await PixelsOf(page));
    await opened.close();
    await page.close();
  });
});

describe("full screen", () => {
  const shown = (page) => page.evaluate(() => {
    const panel = getComputedStyle(document.getElementById("panel"));
    return {panel: panel.opacity !== "0", cursor: getComputedStyle(document.body).cursor !== "none"};
  });

  // The page's timers run in order, so one set after the mouse's runs after
  // any hide that the move would have set.
  test("outside full screen the panel and the cursor stay after the mouse rests", async () => {
    const page = await OpenPage(800, 600);
    await page.goto(pageUrl + "?seed=10");
    await WaitForStart(page);
    await page.mouse.move(100, 100);
    await page.mouse.move(120, 110);
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 4000)));
    assert.equal(await page.evaluate(() => document.body.classList.contains("idle")), false);
    assert.deepEqual(await shown(page), {panel: true, cursor: true});
    await page.close();
  });
  const idle = (page) => WaitFor(page, () => document.body.classList.contains("idle"));
  const back = (page) => WaitFor(page, () => !document.body.classList.contains("idle"));

  test("the panel and the cursor hide after 3 s; a mouse move, a key or the focus in the panel brings them back",
       async () => {
    const page = await OpenPage(800, 600);
    await page.goto(pageUrl + "?seed=10");
    await WaitForStart(page);
    await page.click("#fullscreen");
    await WaitFor(page, () => document.fullscreenElement !== null);
    assert.deepEqual(await shown(page), {panel: true, cursor: true});
    await idle(page);
    await WaitFor(page, () => getComputedStyle(document.getElementById("panel")).opacity === "0");
    assert.deepEqual(await shown(page), {panel: false, cursor: false});
    await page.mouse.move(100, 100);
    await page.mouse.move(120, 110);
    await back(page);
    await idle(page);
    await page.keyboard.press("Shift");
    await back(page);
    await idle(page);
    await page.evaluate(() => document.getElementById("speed").focus());
    await back(page);
    await page.keyboard.press("Escape");
    await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
    await WaitFor(page, () => document.fullscreenElement === null);
    await page.close();
  });

  // What the page does, as a key or a press might change it.
  const State = (page) => page.evaluate(() => ({
    clicks: window.clicks, speed: document.getElementById("speed").value,
    play: document.getElementById("play").textContent, fullscreen: document.fullscreenElement !== null,
  }));
  // In full screen with the panel faded and the focus on a control.
  async function Hidden(focus) {
    const page = await OpenPage(800, 600, {languages: ["en-US"]});
    await page.goto(pageUrl + "?seed=10");
    await WaitForStart(page);
    await page.click("#fullscreen");
    await WaitFor(page, () => document.fullscreenElement !== null);
    await page.evaluate((id) => {
      window.clicks = [];
      document.addEventListener("click", (event) => {
        const button = event.target.closest("button");
        if (button) window.clicks.push(button.id);
      }, true);
      document.getElementById(id).focus();
    }, focus);
    await idle(page);
    return page;
  }

  const keys = [
    {what: "Space on Full screen", focus: "fullscreen", key: "Space", acted: (s) => s.clicks[0] === "fullscreen"},
    {what: "Space on Save", focus: "save", key: "Space", acted: (s) => s.clicks[0] === "save"},
    {what: "Enter on Save", focus: "save", key: "Enter", acted: (s) => s.clicks[0] === "save"},
    {what: "an arrow on Speed", focus: "speed", key: "ArrowRight", acted: (s) => s.speed === "51"},
    {what: "P", focus: "speed", key: "p", acted: (s) => s.play === "Play"},
  ];
  for (const k of keys) {
    test(`the first key while the panel is hidden only shows it: ${k.what}`, async () => {
      const page = await Hidden(k.focus);
      const before = await State(page);
      await page.keyboard.press(k.key);
      await back(page);
      assert.deepEqual(await State(page), before);
      await page.keyboard.press(k.key);
      assert.ok(k.acted(await State(page)), "the second press does nothing");
      await page.close();
    });
  }

  test("a press of the mouse while the panel is hidden only shows it", async () => {
    const page = await Hidden("speed");
    const save = await page.$eval("#save", (button) => {
      const r = button.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2];
    });
    await page.mouse.move(...save);
    await idle(page);
    const before = await State(page);
    await page.mouse.down();
    await page.mouse.up();
    await back(page);
    assert.deepEqual(await State(page), before);
    await page.close();
  });

  test("Full screen says Exit full screen while in it", async () => {
    const page = await OpenPage(800, 600, {languages: ["en-US"]});
    await page.goto(pageUrl + "?seed=10");
    await WaitForStart(page);
    const label = (text) => WaitFor(page, (t) => document.getElementById("fullscreen").textContent === t, text);
    await label("Full screen");
    await page.click("#fullscreen");
    await label("Exit full screen");
    await page.click("#fullscreen");
    await label("Full screen");
    await page.close();
  });
});

describe("bad addresses and stored values", () => {
  const defaults = {speed: 50, color: 50, size: 6, line: 50, roll: 10};
  const Values = (page) => page.$$eval("#panel input[type=range]",
                                       (all) => Object.fromEntries(all.map((input) => [input.id, Number(input.value)])));
  const Stored = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key)), kStoreKey);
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
      await WaitForStart(page);
      assert.deepEqual(await Values(page), {...defaults, ...k.values});
      if (k.seed !== undefined) assert.equal((await Cloth(page)).seed, k.seed);
      assert.deepEqual(page.messages.errors, []);
      assert.equal(page.messages.warnings.length, k.warnings || 0, page.messages.warnings.join("\n"));
      await page.close();
    });
  }

  test("the address wins over the last visit's settings, which fill in the rest", async () => {
    const page = await OpenPage(320, 180);
    await page.goto(pageUrl + "?speed=10&roll=90");
    await WaitForStart(page);
    await page.goto(pageUrl + "?speed=20");
    await WaitForStart(page);
    assert.deepEqual(await Values(page), {...defaults, speed: 20, roll: 90});
    await page.close();
  });

  test("a refused address value shows the default and leaves the stored value alone", async () => {
    const page = await OpenPage(320, 180);
    await page.goto(pageUrl);
    await WaitForStart(page);
    await page.$eval("#speed", (slider) => {
      slider.value = 77;
      slider.dispatchEvent(new Event("input", {bubbles: true}));
    });
    assert.deepEqual(await Stored(page), {speed: 77});
    await page.goto(pageUrl + "?speed=abc&color=-3");
    await WaitForStart(page);
    assert.deepEqual(await Values(page), {...defaults, speed: 50, color: 0});
    assert.equal(page.messages.warnings.length, 1, page.messages.warnings.join("\n"));
    assert.deepEqual(await Stored(page), {speed: 77, color: 0});
    await page.goto(pageUrl);
    await WaitForStart(page);
    assert.deepEqual(await Values(page), {...defaults, speed: 77, color: 0});
    await page.close();
  });

  const stored = [
    {what: "a stored value that is not a number", text: '{"speed":"fast","color":70,"size":"12"}',
     values: {color: 70, size: 12}, warnings: 1},
    {what: "a stored fraction", text: '{"line":2.5,"roll":500}', values: {roll: 100}, warnings: 1},
    {what: "storage that is not JSON", text: "{speed: 7", values: {}, warnings: 1},
  ];
  for (const k of stored) {
    test(`${k.what} gives the default with one warning`, async () => {
      const page = await OpenPage(320, 180);
      await page.goto(pageUrl);
      await WaitForStart(page);
      await page.evaluate((key, text) => localStorage.setItem(key, text), kStoreKey, k.text);
      page.messages.warnings.length = 0;
      await page.goto(pageUrl);
      await WaitForStart(page);
      assert.deepEqual(await Values(page), {...defaults, ...k.values});
      assert.equal(page.messages.warnings.length, k.warnings, page.messages.warnings.join("\n"));
      assert.deepEqual(page.messages.errors, []);
      await page.close();
    });
  }
});

describe("carrying the settings", () => {
  test("the downloaded file has the Windows store's bytes, and the panel says it was saved", async () => {
    const page = await OpenPage(640, 400, {languages: ["en-US"]});
    const downloads = fs.mkdtempSync(path.join(out, "download-"));
    try {
      const session = await browser.target().createCDPSession();
      await session.send("Browser.setDownloadBehavior",
                         {behavior: "allow", downloadPath: downloads, browserContextId: page.context.id});
      await page.goto(pageUrl + "?speed=0&color=100&size=37&line=1&roll=9");
      await WaitForStart(page);
      await page.click("#unfold");
      await page.click("#save");
      const file = path.join(downloads, "Corvaplexine");
      const deadline = Date.now() + kWait;
      while (!fs.existsSync(file) && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 100));
      assert.deepEqual(fs.readFileSync(file), fs.readFileSync(env("SAVED_FILE")));
      assert.equal(await page.$eval("#sign", (p) => p.textContent), "Settings file downloaded");
      assert.equal(await page.$eval("#program-line", (code) => code.textContent),
                   "corvaplexine --speed 0 --color 100 --size 37 --line 1 --roll 9 --root");
      await page.close();
    } finally {
      fs.rmSync(downloads, {recursive: true, force: true});
    }
  });
});
