// The page: the cloth on a canvas at device pixels, drawn by the module, and
// the configuration dialog's five sliders beside it. The settings come from
// the address, then from the last visit, then from the module's defaults;
// every change is written back to both.

const kTick = 33;              // milliseconds of cloth time per step and paint
const kMostTicksPerFrame = 2;  // after a stall the cloth resumes, it does not race
const kIdleHide = 3000;        // full screen: panel and cursor hide after this long without the mouse
const kStoreKey = "corvaplexine.settings";
const kLargestSeed = 4294967295;

const canvas = document.getElementById("cloth");
const context = canvas.getContext("2d");
const panel = document.getElementById("panel");
const playButton = document.getElementById("play");

let cloth = null;     // the module, once it has started
let settings = null;  // {values: {speed: 50, ...}, seed, frames}; the one settings object
let image = null;     // ImageData over the module's pixels
let ticks = 0;        // steps since the latest start
let starts = 0;       // starts since the page opened
let running = false;  // whether animation frames step the cloth
let frameRequested = false;  // an animation frame is asked for and not yet run
let lastTime = null;  // time of the previous animation frame; null after a pause
let owed = 0;         // elapsed milliseconds not yet stepped

function ShowFailure(text) {
  const failure = document.getElementById("failure");
  failure.textContent = text;
  failure.hidden = false;
  canvas.hidden = true;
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

// The settings from the address, then the stored ones, then the defaults.
// Values out of range are clamped as a loaded settings file is; other text
// keeps the default with a warning; a repeated or unknown key is ignored.
function ReadSettings(table) {
  const read = {values: {}, seed: null, frames: null};
  let stored = {};
  try {
    stored = JSON.parse(localStorage.getItem(kStoreKey) || "{}") || {};
  } catch (error) {
    stored = {};
  }
  for (const row of table) {
    const kept = WholeNumber(String(stored[row.name]), row.minimum, row.maximum);
    read.values[row.name] = kept === null ? row.defaultValue : kept;
  }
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
      continue;
    }
    if (row) read.values[key] = value;
    else read[key] = value;
  }
  return read;
}

// The settings into the address (for sharing) and into storage (for the next visit).
function WriteSettings() {
  const query = new URLSearchParams(settings.values);
  if (settings.seed !== null) query.set("seed", settings.seed);
  if (settings.frames !== null) query.set("frames", settings.frames);
  history.replaceState(null, "", `${location.pathname}?${query}`);
  try {
    localStorage.setItem(kStoreKey, JSON.stringify(settings.values));
  } catch (error) {
    // Storage may be off (private windows, file pages in some browsers); the address still has them.
  }
  document.getElementById("program-line").textContent = cloth.UTF8ToString(cloth._ProgramLineText());
}

function ApplySettings(table) {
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

// Shows the module's pixels; a view is made anew when the module's memory
// has grown, which replaces its buffer.
function Show() {
  if (image.data.buffer !== cloth.HEAPU8.buffer) {
    const pixels = new Uint8ClampedArray(cloth.HEAPU8.buffer, image.pixels, image.width * image.height * 4);
    image = Object.assign(new ImageData(pixels, image.width, image.height), {pixels: image.pixels});
  }
  context.putImageData(image, 0, 0);
  canvas.dataset.ticks = ticks;
}

// Starts the cloth afresh at the canvas's size with the settings as they
// stand, and shows its first frame.
function StartCloth() {
  const [width, height] = DeviceSize();
  canvas.width = width;
  canvas.height = height;
  const seed = settings.seed !== null ? settings.seed : cloth._CurrentClockSeed();
  let pixels = 0;
  try {
    pixels = cloth._StartCloth(seed, width, height);
  } catch (error) {
    pixels = 0;
  }
  if (!pixels) {
    running = false;
    ShowFailure(`无法启动：内存不足，画不下 ${width} × ${height} 像素的画面。`);
    return false;
  }
  const view = new Uint8ClampedArray(cloth.HEAPU8.buffer, pixels, width * height * 4);
  image = Object.assign(new ImageData(view, width, height), {pixels});
  ticks = 0;
  owed = 0;
  lastTime = null;
  // What a start was made with, for whoever inspects the page.
  canvas.dataset.seed = seed >>> 0;
  canvas.dataset.starts = ++starts;
  Show();
  return true;
}

function RequestFrame() {
  if (frameRequested || !running || document.hidden) return;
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
  requestAnimationFrame(() => {
    restartPending = false;
    const wasRunning = running;
    running = false;
    if (StartCloth() && wasRunning) Run();
  });
}

function BindSliders(table) {
  const rows = panel.querySelectorAll(".setting");
  table.forEach((row, i) => {
    const [label, input, output] = rows[i].children;
    input.id = input.name = row.name;
    label.htmlFor = output.htmlFor = row.name;
    input.min = row.minimum;
    input.max = row.maximum;
    input.value = output.value = settings.values[row.name];
    input.addEventListener("input", () => {
      settings.values[row.name] = Number(input.value);
      output.value = input.value;
      cloth._SetSetting(row.index, settings.values[row.name]);
      WriteSettings();
      Restart();
    });
  });
}

function SaveSettingsFile() {
  const text = cloth.UTF8ToString(cloth._WindowsSettingsText());
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([text], {type: "application/octet-stream"}));
  link.download = "Corvaplexine";
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

async function CopyProgramLine() {
  const line = document.getElementById("program-line");
  try {
    await navigator.clipboard.writeText(line.textContent);
  } catch (error) {
    getSelection().selectAllChildren(line);
    document.execCommand("copy");
  }
}

// Full screen: the panel and the cursor hide after a while without the mouse.
let idleTimer = 0;
function OnMouseMove() {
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
  document.addEventListener("fullscreenchange", OnMouseMove);
  document.addEventListener("mousemove", OnMouseMove);
  document.getElementById("save").addEventListener("click", SaveSettingsFile);
  document.getElementById("copy").addEventListener("click", CopyProgramLine);
  playButton.addEventListener("click", () => {
    playButton.hidden = true;
    Run();
  });
}

// A new window size or a new device pixel ratio starts the cloth afresh.
function WatchSize() {
  window.addEventListener("resize", () => {
    const [width, height] = DeviceSize();
    if (width !== canvas.width || height !== canvas.height) Restart();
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
  try {
    cloth = await CorvaplexineModule();
  } catch (error) {
    ShowFailure(`无法启动：${error && error.message ? error.message : error}`);
    return;
  }
  const table = ReadTable();
  settings = ReadSettings(table);
  ApplySettings(table);
  BindSliders(table);
  BindButtons();
  WriteSettings();
  if (!StartCloth()) return;
  WatchSize();
  if (matchMedia("(prefers-reduced-motion: reduce)").matches) playButton.hidden = false;
  else Run();
}

Main();
