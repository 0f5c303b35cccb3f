// The panel: its texts, sliders and buttons, folding it away to a small
// button, short signs after an action, and hiding it in full screen while
// nobody moves. The page (page.js) hands it the texts, the settings table
// and values, and callbacks for what the panel asks of the cloth.

const kIdleHide = 3000;   // full screen: panel and cursor hide after this long without the visitor
const kSignShown = 2500;  // how long a sign such as "Copied" stays; a failure stays until the next action
const kPanelKey = "corvaplexine.panel";
const kSmallScreen = "(max-width: 600px), (max-height: 500px)";  // the panel starts folded here

const panel = document.getElementById("panel");
const corner = document.getElementById("corner");
const unfoldButton = document.getElementById("unfold");
const playButton = document.getElementById("play");
// The buttons whose texts stand, by id and key in the texts; Play/Pause and
// Full screen change theirs as they act.
const kButtonTexts = [["fullscreen", "fullscreen"], ["save", "save"], ["copy", "copy"], ["copy-link", "copyLink"],
                      ["fold", "fold"], ["unfold", "unfold"]];
let texts = null;  // the visitor's language's texts; ShowTexts sets them

export function ShowTexts(chosen, canvas) {
  texts = chosen;
  document.documentElement.lang = texts.lang;
  document.title = texts.title;
  canvas.setAttribute("aria-label", texts.canvas);
  for (const [id, key] of kButtonTexts) {
    const button = document.getElementById(id);
    button.textContent = texts[key];
    button.title = texts[`${key}Title`] || "";
  }
  document.getElementById("windows-place").textContent = texts.windowsPlace;
  document.getElementById("program-place").textContent = texts.programPlace;
}

export function ShowFailure(text) {
  const failure = document.getElementById("failure");
  failure.textContent = text;
  failure.hidden = false;
  document.body.classList.add("failed");
}

export function ClearFailure() {
  document.getElementById("failure").hidden = true;
  document.body.classList.remove("failed");
}

// The sliders of the table's settings at these values; a move calls
// onChange(row, value).
export function BindSliders(table, values, onChange) {
  const rows = panel.querySelectorAll(".setting");
  table.forEach((row, i) => {
    const [label, input, output] = rows[i].children;
    label.textContent = texts[row.name];
    input.id = input.name = row.name;
    label.htmlFor = output.htmlFor = row.name;
    input.min = row.minimum;
    input.max = row.maximum;
    input.value = output.value = values[row.name];
    input.addEventListener("input", () => {
      output.value = input.value;
      onChange(row, Number(input.value));
    });
  });
}

// A short sign in the panel after an action that shows nothing by itself;
// a failure is shown as one, and stays until the next action.
let signTimer = 0;
function Sign(text, failed = false) {
  const sign = document.getElementById("sign");
  sign.textContent = text;
  sign.classList.toggle("failed", failed);
  clearTimeout(signTimer);
  if (!failed) signTimer = setTimeout(ClearSign, kSignShown);
}

function ClearSign() {
  Sign("");
}

// The program line for ~/.xscreensaver, each option ("--speed 50") in a
// span of its own, so that the line breaks between options only.
export function ShowProgramLine(line) {
  const parts = line.split(/ (?=--)/).map((option) => {
    const span = document.createElement("span");
    span.textContent = option;
    return span;
  });
  document.getElementById("program-line").replaceChildren(...parts.flatMap((span, i) => (i ? [" ", span] : [span])));
}

function SaveSettingsFile(text) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([text], {type: "application/octet-stream"}));
  link.download = "Corvaplexine";
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  Sign(texts.saved);
}

// Puts the text on the clipboard: through the clipboard API or, where that
// is refused (a page from a file, in some browsers), through a copy event.
// True once it is there; false where both refuse, or throw (a copy command
// the browser forbids raises a SecurityError).
async function CopyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch (error) {
    const put = (event) => {
      event.clipboardData.setData("text/plain", text);
      event.preventDefault();
    };
    document.addEventListener("copy", put);
    try {
      return document.execCommand("copy");
    } catch (refused) {
      return false;
    } finally {
      document.removeEventListener("copy", put);
    }
  }
}

// A line that could not be copied is left selected, to be copied by hand.
async function CopyProgramLine() {
  const line = document.getElementById("program-line");
  if (await CopyText(line.textContent)) {
    Sign(texts.copied);
  } else {
    getSelection().selectAllChildren(line);
    Sign(texts.copyFailed, true);
  }
}

// The address of the cloth on screen, with the settings as they stand.
async function CopyLink(address) {
  if (await CopyText(address)) Sign(texts.linkCopied);
  else Sign(texts.copyLinkFailed, true);
}

// The full-screen button says what it does: enter, or leave.
function ShowFullScreen() {
  const button = document.getElementById("fullscreen");
  const id = document.fullscreenElement ? "exitFullscreen" : "fullscreen";
  button.textContent = texts[id];
  button.title = texts[`${id}Title`];
}

// Folds the panel away to the small button, or opens it again; the
// visitor's choice is kept for the next visit.
export function Fold(folded, remember) {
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
export function StartsFolded() {
  let kept = null;
  try {
    kept = localStorage.getItem(kPanelKey);
  } catch (error) {
    kept = null;
  }
  return kept === "folded" || (kept !== "open" && matchMedia(kSmallScreen).matches);
}

// Full screen: the panel and the cursor hide after a while without the
// mouse or the keyboard; a mouse move or press, a key or the focus entering
// the panel brings them back.
let idleTimer = 0;
function OnActivity() {
  document.body.classList.remove("idle");
  clearTimeout(idleTimer);
  if (document.fullscreenElement)
    idleTimer = setTimeout(() => document.body.classList.add("idle"), kIdleHide);
}

// While the panel is hidden, the first key only brings it back: neither its
// press nor its release reaches the hidden control that kept the focus (a
// button clicks when Space is released), nor the page's own keys.
let swallowedKey = null;  // the code of the key that only brought the panel back
function Swallow(event) {
  event.preventDefault();
  event.stopImmediatePropagation();
}

function OnKeyDownWhileHidden(event) {
  if (!document.body.classList.contains("idle")) return;
  Swallow(event);
  swallowedKey = event.code;
  OnActivity();
}

function OnKeyUpWhileHidden(event) {
  if (event.code !== swallowedKey) return;
  Swallow(event);
  swallowedKey = null;
}

// The one Play/Pause button, shown once there is a cloth: Pause while it
// moves, Play while it stands.
export function ShowPlaying(playing) {
  playButton.hidden = false;
  playButton.textContent = playing ? texts.pause : texts.play;
  playButton.title = playing ? texts.pauseTitle : texts.playTitle;
}

// P, alone, plays or pauses wherever the focus is.
function IsPlayKey(event) {
  return (event.key === "p" || event.key === "P") && !event.ctrlKey && !event.altKey && !event.metaKey;
}

// The buttons: settingsFileText() gives the Windows settings file's text
// that Save downloads, shareAddress() the address Copy link copies;
// onPlayPause() runs when Play/Pause or its key is pressed.
export function BindButtons(settingsFileText, shareAddress, onPlayPause) {
  document.getElementById("fullscreen").addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });
  for (const event of ["fullscreenchange", "mousemove", "pointerdown", "keydown"])
    document.addEventListener(event, OnActivity);
  window.addEventListener("keydown", OnKeyDownWhileHidden, {capture: true});
  window.addEventListener("keyup", OnKeyUpWhileHidden, {capture: true});
  panel.addEventListener("focusin", OnActivity);
  corner.addEventListener("focusin", OnActivity);
  document.getElementById("save").addEventListener("click", () => SaveSettingsFile(settingsFileText()));
  document.getElementById("copy").addEventListener("click", CopyProgramLine);
  document.getElementById("copy-link").addEventListener("click", () => CopyLink(shareAddress()));
  document.addEventListener("fullscreenchange", ShowFullScreen);
  // Any press of a button or move of a slider is the next action, which ends a failure's sign.
  document.addEventListener("click", (event) => {
    if (event.target.closest("button")) ClearSign();
  }, {capture: true});
  panel.addEventListener("input", ClearSign);
  document.getElementById("fold").addEventListener("click", () => {
    Fold(true, true);
    unfoldButton.focus();
  });
  unfoldButton.addEventListener("click", () => {
    Fold(false, true);
    document.getElementById("fold").focus();
  });
  playButton.addEventListener("click", onPlayPause);
  document.addEventListener("keydown", (event) => {
    if (!IsPlayKey(event) || event.repeat) return;
    event.preventDefault();
    onPlayPause();
  });
}
