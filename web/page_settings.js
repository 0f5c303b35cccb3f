// The one settings object: read from the address, then from the last
// visit's storage, then from the module's settings table; written back to
// the address (for sharing) and to storage (for the next visit), which
// keeps only the visitor's own moves and the address values it accepted.
// The object is the page's (page.js); these functions read and write it.

const kStoreKey = "corvaplexine.settings";
const kLargestSeed = 4294967295;

// The settings table as the module has it: name, range and default per row.
export function ReadTable(cloth) {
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
function ReadStored(table) {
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
// a repeated or unknown key is ignored. Returns {values, stored, seed, frames}.
export function ReadSettings(table) {
  const read = {values: {}, stored: ReadStored(table), seed: null, frames: null};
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

// The page's address with these settings and seed (none when null), and
// lang= when the address chose the language.
function AddressOf(settings, seed, addressLanguage) {
  const query = new URLSearchParams(settings.values);
  if (seed !== null) query.set("seed", seed);
  if (settings.frames !== null) query.set("frames", settings.frames);
  if (addressLanguage !== null) query.set("lang", addressLanguage);
  return `${location.pathname}?${query}`;
}

// The address to share: the settings and the seed of the cloth on screen,
// so that whoever opens it sees this cloth, not another.
export function ShareAddress(settings, seed, addressLanguage) {
  return new URL(AddressOf(settings, seed, addressLanguage), location.href).href;
}

// The settings into the address (a seed only when the address gave one),
// and the stored ones into storage (for the next visit).
export function WriteSettings(settings, addressLanguage) {
  history.replaceState(null, "", AddressOf(settings, settings.seed, addressLanguage));
  try {
    localStorage.setItem(kStoreKey, JSON.stringify(settings.stored));
  } catch (error) {
    // Storage may be off; the address still has them.
  }
}

export function ApplySettings(cloth, table, values) {
  for (const row of table) cloth._SetSetting(row.index, values[row.name]);
}
