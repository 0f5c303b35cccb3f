// The panel: its texts, sliders and buttons, folding it away to a small
// button, short signs after an action, and hiding it in full screen while
// nobody moves.

const kIdleHide = 3000;   // full screen: panel and cursor hide after this long without the visitor
const kSignShown = 2500;  // how long a sign such as "Copied" stays
const kPanelKey = "corvaplexine.panel";
const kSmallScreen = "(max-width: 600px), (max-height: 500px)";  // the panel starts folded here

const panel = document.getElementById("panel");
const unfoldButton = document.getElementById("unfold");
const playButton = document.getElementById("play");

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
