// The page: the cloth on a canvas at device pixels, drawn by the module, and
// the configuration dialog's five sliders beside it, in the visitor's
// language (page_texts.js). The settings come from the address, then from
// the last visit, then from the module's defaults; the address is kept up to
// date, and storage keeps only what the visitor chose and what the address
// gave that was accepted. Frames reach the canvas through page_display.js.

const kTick = 33;              // milliseconds of cloth time per step and paint
const kMostTicksPerFrame = 2;  // after a stall the cloth resumes, it does not race
const kIdleHide = 3000;        // full screen: panel and cursor hide after this long without the visitor
const kSignShown = 2500;       // how long a sign such as "Copied" stays
const kSpareMemory = 32 << 20; // module memory beyond what a start needs that is let go by a new instance
const kStoreKey = "corvaplexine.settings";
const kPanelKey = "corvaplexine.panel";
const kLargestSeed = 4294967295;
const kSmallScreen = "(max-width: 600px), (max-height: 500px)";  // the panel starts folded here

const [language, languageFromAddress] = ChooseLanguage();
const texts = kTexts[language];
const panel = document.getElementById("panel");
const unfoldButton = document.getElementById("unfold");
const playButton = document.getElementById("play");

let canvas = document.getElementById("cloth");  // replaced when WebGL gives way to the 2D canvas
let display = null;   // how frames reach the canvas (page_display.js)
let webglUsable = true;  // false once the browser gave no WebGL2
let cloth = null;     // the module, once it has loaded
let clothBroken = false;  // the module threw: a new instance is needed
let table = null;     // the settings table as the module has it
let settings = null;  // {values, stored, seed, frames}: the one settings object
let pixels = 0;       // the latest start's pixels in the module's memory; 0 when it failed
let ticks = 0;        // steps since the latest start
let starts = 0;       // starts since the page opened
let playing = true;   // whether the visitor wants motion; false under reduced motion until Play
let running = false;  // whether animation frames step the cloth
let frameRequested = false;  // an animation frame is asked for and not yet run
let lastTime = null;  // time of the previous animation frame; null after a pause
let owed = 0;         // elapsed milliseconds not yet stepped

function ShowTexts() {
  document.documentElement.lang = texts.lang;
  document.title = texts.title;
  canvas.setAttribute("aria-label", texts.canvas);
  for (const id of ["play", "fullscreen", "save", "copy", "fold", "unfold"]) {
    const button = document.getElementById(id);
    button.textContent = texts[id];
    button.title = texts[`${id}Title`] || "";
  }
  document.getElementById("windows-place").textContent = texts.windowsPlace;
  document.getElementById("program-place").textContent = texts.programPlace;
}

function ShowFailure(text) {
  const failure = document.getElementById("failure");
  failure.textContent = text;
  failure.hidden = false;
  document.body.classList.add("failed");
}

function ClearFailure() {
  document.getElementById("failure").hidden = true;
  document.body.classList.remove("failed");
}

// The settings table as the module has it: name, range and default per row.
function ReadTable() {
  const rows = [];
  for (let i = 0; i < cloth._SettingCount(); ++i) {
    rows.push({
      index: i,
      name: cloth.UTF8ToString(cloth._SettingName(i)),
      minimum: cloth._SettingMinimum(i),
      maximum: cloth._SettingMaximum(i),
      defaultValue: cloth._SettingDefault(i),
    });
  }
  return rows;
}

// A whole number brought into [minimum, maximum], or null for any other text.
function WholeNumber(text, minimum, maximum) {
  if (typeof text !== "string" || !/^-?[0-9]+$/.test(text)) return null;
  return Math.min(maximum, Math.max(minimum, Number(text)));
}

// The last visit's settings, as stored: {name: value}, each a whole number
// within its range. A value that is not one is dropped with a warning, as
// an address's is, and its setting keeps the default.
function ReadStored() {
  let stored = {};
  try {
    stored = JSON.parse(localStorage.getItem(kStoreKey) || "{}");
  } catch (error) {
    // Storage may be off (private windows, file pages in some browsers), or hold what is not JSON.
    console.warn("Corvaplexine: the stored settings are unreadable; the defaults are used");
    return {};
  }
  if (typeof stored !== "object" || stored === null) return {};
  const kept = {};
  for (const row of table) {
    if (!(row.name in stored)) continue;
    const value = WholeNumber(String(stored[row.name]), row.minimum, row.maximum);
    if (value === null)
      console.warn(`Corvaplexine: the stored ${row.name}=${JSON.stringify(stored[row.name])} is not a whole number; ignored`);
    else kept[row.name] = value;
  }
  return kept;
}

// The settings from the address, then the stored ones, then the defaults.
// Values out of range are clamped as a loaded settings file is; other text
// keeps the default with a warning, and leaves the stored value as it was;
// a repeated or unknown key is ignored.
function ReadSettings() {
  const read = {values: {}, stored: ReadStored(), seed: null, frames: null};
  for (const row of table)
    read.values[row.name] = row.name in read.stored ? read.stored[row.name] : row.defaultValue;
  const seen = new Set();
  for (const [key, text] of new URLSearchParams(location.search)) {
    if (seen.has(key)) continue;
    seen.add(key);
    const row = table.find((r) => r.name === key);
    const range = row ? [row.minimum, row.maximum] : key === "seed" ? [0, kLargestSeed]
                : key === "frames" ? [0, Number.MAX_SAFE_INTEGER] : null;
    if (!range) continue;
    const value = WholeNumber(text, range[0], range[1]);
    if (value === null) {
      console.warn(`Corvaplexine: ${key}=${JSON.stringify(text)} is not a whole number; ignored`);
      if (row) read.values[key] = row.defaultValue;
    } else if (row) {
      read.values[key] = read.stored[key] = value;
    } else {
      read[key] = value;
    }
  }
  return read;
}

// The program line for ~/.xscreensaver, each option ("--speed 50") in a
// span of its own, so that the line breaks between options only.
function ShowProgramLine(line) {
  const parts = line.split(/ (?=--)/).map((option) => {
    const span = document.createElement("span");
    span.textContent = option;
    return span;
  });
  document.getElementById("program-line").replaceChildren(...parts.flatMap((span, i) => (i ? [" ", span] : [span])));
}

// The settings into the address (for sharing) and the stored ones into
// storage (for the next visit).
function WriteSettings() {
  const query = new URLSearchParams(settings.values);
  if (settings.seed !== null) query.set("seed", settings.seed);
  if (settings.frames !== null) query.set("frames", settings.frames);
  if (languageFromAddress) query.set("lang", language);
  history.replaceState(null, "", `${location.pathname}?${query}`);
  try {
    localStorage.setItem(kStoreKey, JSON.stringify(settings.stored));
  } catch (error) {
    // Storage may be off; the address still has them.
  }
  ShowProgramLine(cloth.UTF8ToString(cloth._ProgramLineText()));
}

function ApplySettings() {
  for (const row of table) cloth._SetSetting(row.index, settings.values[row.name]);
}

// The canvas's size in device pixels, each side within what the module draws.
function DeviceSize() {
  const ratio = window.devicePixelRatio || 1;
  return [
    cloth._DrawnSide(Math.max(1, Math.round(canvas.clientWidth * ratio))),
    cloth._DrawnSide(Math.max(1, Math.round(canvas.clientHeight * ratio))),
  ];
}

// The display of the canvas: WebGL2 when allowed and the browser has it,
// else the 2D canvas.
function AttachDisplay(allowWebGL) {
  display = (allowWebGL && WebGLDisplay(canvas)) || CanvasDisplay(canvas);
  if (allowWebGL && display.kind !== "webgl2") webglUsable = false;
  canvas.dataset.display = display.kind;
  if (display.kind === "webgl2") canvas.addEventListener("webglcontextlost", OnContextLost);
}

// Puts this canvas in the shown one's place, with its size and attributes.
function UseCanvas(target, allowWebGL) {
  target.width = canvas.width;
  target.height = canvas.height;
  Object.assign(target.dataset, canvas.dataset);
  canvas.replaceWith(target);
  canvas = target;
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
  lost.addEventListener("webglcontextrestored", () => {
    if (canvas.dataset.display !== "2d" || !canvas.isConnected) return;
    UseCanvas(lost, true);
    ShowAgain();
  }, {once: true});
  ReplaceCanvas(false);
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
  const seed = settings.seed !== null ? settings.seed : cloth._CurrentClockSeed();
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
  owed = 0;
  lastTime = null;
  canvas.dataset.seed = seed >>> 0;
  Show();
  if (playing) Run();
}

// The module's memory only grows. When it holds far more than the next start
// needs (after a very large canvas, or a start that failed for want of it),
// or when it threw, a new instance takes its place and the old one's memory
// goes with it.
async function LetMemoryGo() {
  const [width, height] = DeviceSize();
  if (!clothBroken && cloth.HEAPU8.length <= kSpareMemory + 4 * width * height * 4) return;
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
  ApplySettings();
}

function Finished() {
  return settings.frames !== null && ticks >= settings.frames;
}

function RequestFrame() {
  if (frameRequested || !running || document.hidden || Finished()) return;
  frameRequested = true;
  requestAnimationFrame(OnAnimationFrame);
}

// One animation frame: a step and a paint per 33 ms that passed, at most two.
// A hidden page takes no steps, and resumes where it was when shown again.
function OnAnimationFrame(now) {
  frameRequested = false;
  if (!running || document.hidden) {
    lastTime = null;
    return;
  }
  if (lastTime !== null) owed += now - lastTime;
  lastTime = now;
  let due = Math.floor(owed / kTick);
  owed -= due * kTick;
  if (due > kMostTicksPerFrame) {
    due = kMostTicksPerFrame;
    owed = 0;
  }
  if (settings.frames !== null) due = Math.min(due, settings.frames - ticks);
  for (let i = 0; i < due; ++i) {
    cloth._TickCloth();
    ++ticks;
  }
  if (due > 0) Show();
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

function BindSliders() {
  const rows = panel.querySelectorAll(".setting");
  table.forEach((row, i) => {
    const [label, input, output] = rows[i].children;
    label.textContent = texts[row.name];
    input.id = input.name = row.name;
    label.htmlFor = output.htmlFor = row.name;
    input.min = row.minimum;
    input.max = row.maximum;
    input.value = output.value = settings.values[row.name];
    input.addEventListener("input", () => {
      settings.values[row.name] = settings.stored[row.name] = Number(input.value);
      output.value = input.value;
      cloth._SetSetting(row.index, settings.values[row.name]);
      WriteSettings();
      Restart();
    });
  });
}

// A short sign in the panel after an action that shows nothing by itself.
let signTimer = 0;
function Sign(text) {
  const sign = document.getElementById("sign");
  sign.textContent = text;
  clearTimeout(signTimer);
  signTimer = setTimeout(() => { sign.textContent = ""; }, kSignShown);
}

function SaveSettingsFile() {
  const text = cloth.UTF8ToString(cloth._WindowsSettingsText());
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([text], {type: "application/octet-stream"}));
  link.download = "Corvaplexine";
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  Sign(texts.saved);
}

async function CopyProgramLine() {
  const line = document.getElementById("program-line");
  let copied = true;
  try {
    await navigator.clipboard.writeText(line.textContent);
  } catch (error) {
    getSelection().selectAllChildren(line);
    copied = document.execCommand("copy");
  }
  Sign(copied ? texts.copied : texts.copyFailed);
}

// Folds the panel away to the small button, or opens it again; the
// visitor's choice is kept for the next visit.
function Fold(folded, remember) {
  panel.hidden = folded;
  unfoldButton.hidden = !folded;
  unfoldButton.setAttribute("aria-expanded", String(!folded));
  if (!remember) return;
  try {
    localStorage.setItem(kPanelKey, folded ? "folded" : "open");
  } catch (error) {
    // Storage may be off; the panel is as chosen for this visit.
  }
}

// Folded as the visitor left it, or, the first time, on a small screen.
function StartsFolded() {
  let kept = null;
  try {
    kept = localStorage.getItem(kPanelKey);
  } catch (error) {
    kept = null;
  }
  return kept === "folded" || (kept !== "open" && matchMedia(kSmallScreen).matches);
}

// Full screen: the panel and the cursor hide after a while without the
// mouse or the keyboard; a mouse move, a key or the focus entering the panel
// brings them back.
let idleTimer = 0;
function OnActivity() {
  document.body.classList.remove("idle");
  clearTimeout(idleTimer);
  if (document.fullscreenElement)
    idleTimer = setTimeout(() => document.body.classList.add("idle"), kIdleHide);
}

function BindButtons() {
  document.getElementById("fullscreen").addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });
  for (const event of ["fullscreenchange", "mousemove", "keydown"]) document.addEventListener(event, OnActivity);
  panel.addEventListener("focusin", OnActivity);
  unfoldButton.addEventListener("focus", OnActivity);
  document.getElementById("save").addEventListener("click", SaveSettingsFile);
  document.getElementById("copy").addEventListener("click", CopyProgramLine);
  document.getElementById("fold").addEventListener("click", () => {
    Fold(true, true);
    unfoldButton.focus();
  });
  unfoldButton.addEventListener("click", () => {
    Fold(false, true);
    document.getElementById("fold").focus();
  });
  playButton.addEventListener("click", () => {
    playButton.hidden = true;
    playing = true;
    if (pixels) Run();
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

async function Main() {
  ShowTexts();
  Fold(StartsFolded(), false);
  try {
    cloth = await CorvaplexineModule();
  } catch (error) {
    ShowFailure(texts.noModule(error && error.message ? error.message : error));
    return;
  }
  table = ReadTable();
  settings = ReadSettings();
  ApplySettings();
  BindSliders();
  BindButtons();
  WriteSettings();
  AttachDisplay(true);
  playing = !matchMedia("(prefers-reduced-motion: reduce)").matches;
  playButton.hidden = playing;
  WatchSize();
  StartCloth();
}

Main();
