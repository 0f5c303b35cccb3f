// The page: the cloth on a canvas at device pixels, drawn by the module, and
// the configuration dialog's five sliders beside it (page_panel.js), in the
// visitor's language (page_texts.js), with the settings of page_settings.js.
// Here: the cloth's starts, its animation frames, and the canvas with the
// display that brings each frame to it (page_display.js).
// CorvaplexineModule, the module's factory, is the emscripten build's: its
// classic script comes before this one in the page.
import {ChooseLanguage, kTexts} from "./page_texts.js";
import {CanvasDisplay, WebGLDisplay} from "./page_display.js";
import {ApplySettings, ReadSettings, ReadTable, ShareAddress, WriteSettings} from "./page_settings.js";
import {BindButtons, BindSliders, ClearFailure, Fold, ShowFailure, ShowPlaying, ShowProgramLine, ShowTexts,
        StartsFolded} from "./page_panel.js";

const kMostTicksPerFrame = 2;  // after a stall the cloth resumes, it does not race
const kSpareMemory = 32 << 20; // module memory beyond what a start needs that is let go by a new instance
const kBytesPerPixel = 4;      // the module's pixels are RGBA, a byte each
// A start needs one frame of pixels; the instance is kept while its memory
// holds at most four frames of the next start beyond kSpareMemory, so a
// window whose sides were both halved (a quarter of the pixels) keeps it.
const kFramesKept = 4;

// The module is built for WebAssembly SIMD, which a browser without it
// refuses with a compile error of its own. This module, one function that
// drops an i32x4.splat of 0, is valid exactly where SIMD is there.
const kSimdProbe = new Uint8Array([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,  // "\0asm", version 1
  0x01, 0x04, 0x01, 0x60, 0x00, 0x00,              // types: one, () -> ()
  0x03, 0x02, 0x01, 0x00,                          // functions: one, of that type
  0x0a, 0x09, 0x01, 0x07, 0x00,                    // code: one body of 7 bytes, no locals
  0x41, 0x00, 0xfd, 0x11, 0x1a, 0x0b,              // i32.const 0, i32x4.splat, drop, end
]);

const [language, languageFromAddress] = ChooseLanguage();
const texts = kTexts[language];

let canvas = document.getElementById("cloth");  // replaced when WebGL gives way to the 2D canvas
let display = null;   // how frames reach the canvas (page_display.js)
let webglUsable = true;  // false once the browser gave no WebGL2
// The WebGL canvas whose context was lost, kept here until the browser gives
// the context back: nothing else holds it, and a collected canvas is never
// restored. Let go once another canvas takes the 2D stand-in's place.
let lostCanvas = null;
let cloth = null;     // the module, once it has loaded
let clothBroken = false;  // the module threw: a new instance is needed
let table = null;     // the settings table as the module has it
let settings = null;  // {values, stored, seed, frames}: the one settings object
let pixels = 0;       // the latest start's pixels in the module's memory; 0 when it failed
let seed = null;      // the seed of the cloth on screen; null while there is none
let ticks = 0;        // steps since the latest start
let limit = null;     // the ticks at which this start stands (frames=N), until Play goes past them
let starts = 0;       // starts since the page opened
let playing = true;   // whether the visitor wants motion: Play/Pause, and the reduced-motion setting
// Whether the cloth stands because the reduced-motion setting came on (or
// was on at the start), so that turning it off plays again; a pause of the
// visitor's own stays until they press Play.
let pausedForReducedMotion = false;
let running = false;  // whether animation frames step the cloth
let frameRequested = false;  // an animation frame is asked for and not yet run
let lastTime = null;  // time of the previous animation frame; null after a pause
let owed = 0;         // elapsed milliseconds not yet stepped

// The canvas's size in device pixels, each side within what the module draws.
function DeviceSize() {
  const ratio = window.devicePixelRatio || 1;
  return [
    cloth._DrawnSide(Math.max(1, Math.round(canvas.clientWidth * ratio))),
    cloth._DrawnSide(Math.max(1, Math.round(canvas.clientHeight * ratio))),
  ];
}

// The display of the canvas: WebGL2 when allowed and the browser has it,
// else the 2D canvas. A canvas whose WebGL2 context came but failed (its
// program did not link) gives no 2D context: a fresh canvas takes over.
function AttachDisplay(allowWebGL) {
  display = allowWebGL ? WebGLDisplay(canvas) : CanvasDisplay(canvas);
  if (!display) {
    webglUsable = false;
    ReplaceCanvas(false);
    return;
  }
  canvas.dataset.display = display.kind;
  if (display.kind === "webgl2") {
    canvas.addEventListener("webglcontextlost", OnContextLost);
    canvas.addEventListener("webglcontextrestored", OnContextRestored);
  }
}

// Puts this canvas in the shown one's place, with its size and attributes.
function UseCanvas(target, allowWebGL) {
  target.width = canvas.width;
  target.height = canvas.height;
  Object.assign(target.dataset, canvas.dataset);
  canvas.replaceWith(target);
  canvas = target;
  lostCanvas = null;
  AttachDisplay(allowWebGL && webglUsable);
}

// A canvas keeps the kind of context it first gave: another kind needs a
// new canvas.
function ReplaceCanvas(allowWebGL) {
  UseCanvas(canvas.cloneNode(false), allowWebGL);
}

// A lost WebGL context: the 2D canvas takes over at once, so the page is
// never blank, and the WebGL canvas comes back if the browser restores it.
function OnContextLost(event) {
  const lost = event.target;
  if (lost !== canvas) return;  // one replaced already
  event.preventDefault();  // asks for the context back
  ReplaceCanvas(false);
  lostCanvas = lost;
  ShowAgain();
}

function OnContextRestored(event) {
  if (event.target !== lostCanvas) return;  // a canvas given up on
  UseCanvas(lostCanvas, true);
  ShowAgain();
}

// The latest frame on a new display.
function ShowAgain() {
  display.Resize(canvas.width, canvas.height);
  if (pixels) Show();
}

function Show() {
  display.Show(cloth.HEAPU8, pixels, canvas.width, canvas.height);
  canvas.dataset.ticks = ticks;
}

// Starts the cloth afresh at the canvas's size with the settings as they
// stand, shows its first frame and, when the visitor wants motion, runs it.
function StartCloth() {
  running = false;
  const [width, height] = DeviceSize();
  canvas.width = width;
  canvas.height = height;
  seed = (settings.seed !== null ? settings.seed : cloth._CurrentClockSeed()) >>> 0;
  try {
    pixels = cloth._StartCloth(seed, width, height);
  } catch (error) {
    pixels = 0;
    clothBroken = true;
  }
  // What a start was made with, for whoever inspects the page.
  canvas.dataset.starts = ++starts;
  canvas.dataset.memory = cloth.HEAPU8.length;
  if (!pixels) {
    seed = null;
    ShowFailure(texts.noMemory(width, height));
    return;
  }
  ClearFailure();
  // A canvas too large for WebGL drew through the 2D canvas; a smaller one may fit again.
  if (display.kind !== "webgl2" && webglUsable) ReplaceCanvas(true);
  if (!display.Resize(width, height)) {
    ReplaceCanvas(false);
    display.Resize(width, height);
  }
  ticks = 0;
  limit = settings.frames;
  owed = 0;
  lastTime = null;
  canvas.dataset.seed = seed;
  Show();
  ShowPlaying(playing && !Finished());
  if (playing) Run();
}

// The module's memory only grows. When it holds far more than the next start
// needs (after a very large canvas, or a start that failed for want of it),
// or when it threw, a new instance takes its place and the old one's memory
// goes with it.
async function LetMemoryGo() {
  const [width, height] = DeviceSize();
  if (!clothBroken && cloth.HEAPU8.length <= kSpareMemory + kFramesKept * width * height * kBytesPerPixel) return;
  let fresh;
  try {
    fresh = await CorvaplexineModule();
  } catch (error) {
    return;  // the old instance stays
  }
  running = false;
  pixels = 0;
  cloth = fresh;
  clothBroken = false;
  ApplySettings(cloth, table, settings.values);
}

// The start's frames=N are done: the cloth stands, and Play says so.
function Finished() {
  return limit !== null && ticks >= limit;
}

function RequestFrame() {
  if (frameRequested || !running || document.hidden || Finished()) return;
  frameRequested = true;
  requestAnimationFrame(OnAnimationFrame);
}

// One animation frame: a step and a paint per tick that passed, at most two.
// A hidden page takes no steps, and resumes where it was when shown again.
function OnAnimationFrame(now) {
  frameRequested = false;
  if (!running || document.hidden) {
    lastTime = null;
    return;
  }
  if (lastTime !== null) owed += now - lastTime;
  lastTime = now;
  const tick = cloth._TickMilliseconds();  // milliseconds of cloth time per step and paint
  let due = Math.floor(owed / tick);
  owed -= due * tick;
  if (due > kMostTicksPerFrame) {
    due = kMostTicksPerFrame;
    owed = 0;
  }
  if (limit !== null) due = Math.min(due, limit - ticks);
  for (let i = 0; i < due; ++i) {
    cloth._TickCloth();
    ++ticks;
  }
  if (due > 0) Show();
  if (Finished()) ShowPlaying(false);
  RequestFrame();
}

function Run() {
  running = true;
  lastTime = null;
  RequestFrame();
}

// A new size or a new value: the cloth starts afresh, once per animation frame at most.
let restartPending = false;
function Restart() {
  if (restartPending) return;
  restartPending = true;
  requestAnimationFrame(async () => {
    await LetMemoryGo();
    restartPending = false;
    StartCloth();
  });
}

// A new window size or a new device pixel ratio starts the cloth afresh.
function WatchSize() {
  window.addEventListener("resize", () => {
    const [width, height] = DeviceSize();
    if (width !== canvas.width || height !== canvas.height || !pixels) Restart();
  });
  const watchRatio = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
      Restart();
      watchRatio();
    }, {once: true});
  };
  watchRatio();
  document.addEventListener("visibilitychange", () => {
    lastTime = null;
    RequestFrame();
  });
}

// The settings into the address and storage, and the program line that carries them.
function WriteAndShowSettings() {
  WriteSettings(settings, languageFromAddress ? language : null);
  ShowProgramLine(cloth.UTF8ToString(cloth._ProgramLineText()));
}

// A slider's new value: kept, handed to the module, and the cloth starts afresh.
function OnSettingChanged(row, value) {
  settings.values[row.name] = settings.stored[row.name] = value;
  cloth._SetSetting(row.index, value);
  WriteAndShowSettings();
  Restart();
}

// Motion on or off; off, no animation frame is asked for.
function SetPlaying(on) {
  playing = on;
  ShowPlaying(playing && !Finished());
  if (!playing) running = false;
  else if (pixels) Run();
}

// The visitor's Play or Pause. Play on a cloth that reached its frames=N
// goes on from there.
function OnPlayPause() {
  pausedForReducedMotion = false;
  if (pixels && Finished()) {
    limit = null;
    SetPlaying(true);
  } else {
    SetPlaying(!playing);
  }
}

// The reduced-motion setting came on: the cloth pauses; it went off: the
// cloth plays again, unless the visitor paused it.
function OnReducedMotion(reduce) {
  if (reduce) {
    if (playing) pausedForReducedMotion = true;
    SetPlaying(false);
  } else if (pausedForReducedMotion) {
    pausedForReducedMotion = false;
    SetPlaying(true);
  }
}

async function Main() {
  ShowTexts(texts, canvas);
  Fold(StartsFolded(), false);
  if (!WebAssembly.validate(kSimdProbe)) {
    ShowFailure(texts.noSimd);
    return;
  }
  try {
    cloth = await CorvaplexineModule();
  } catch (error) {
    ShowFailure(texts.noModule(error && error.message ? error.message : error));
    return;
  }
  table = ReadTable(cloth);
  settings = ReadSettings(table);
  ApplySettings(cloth, table, settings.values);
  BindSliders(table, settings.values, OnSettingChanged);
  BindButtons(() => cloth.UTF8ToString(cloth._WindowsSettingsText()),
              () => ShareAddress(settings, seed, languageFromAddress ? language : null), OnPlayPause);
  WriteAndShowSettings();
  AttachDisplay(true);
  // Under reduced motion the first frame stands still until Play; a change
  // of the setting while the page is open pauses or plays.
  const reduced = matchMedia("(prefers-reduced-motion: reduce)");
  playing = !reduced.matches;
  pausedForReducedMotion = reduced.matches;
  ShowPlaying(playing);
  reduced.addEventListener("change", () => OnReducedMotion(reduced.matches));
  WatchSize();
  StartCloth();
}

Main();
