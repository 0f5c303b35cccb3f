// The page's texts, one row per language: Chinese (the configuration
// dialog's own labels) and English (the names the README gives the
// settings). The page shows one of them, chosen once when it opens.

export const kTexts = {
  zh: {
    lang: "zh-CN",
    title: "Corvaplexine 彩色布面",
    canvas: "彩色布面动画",
    speed: "形变速度:",
    color: "颜色速度:",
    size: "网格数量:",
    line: "渐变程度:",
    roll: "渐变旋转:",
    play: "播放",
    fullscreen: "全屏",
    fullscreenTitle: "全屏（按 Esc 退出）",
    save: "保存设置文件",
    saveTitle: "下载 Windows 屏幕保护程序的设置文件",
    copy: "复制",
    copyTitle: "复制 xscreensaver 的程序行",
    fold: "收起",
    foldTitle: "收起面板",
    unfold: "设置",
    unfoldTitle: "展开面板",
    windowsPlace: "Windows：把下载的文件放到 ",
    programPlace: "xscreensaver：",
    copied: "已复制",
    copyFailed: "无法复制，请手动选中复制",
    saved: "设置文件已下载",
    noModule: (why) => `无法启动：${why}`,
    noMemory: (width, height) => `无法启动：内存不足，画不下 ${width} × ${height} 像素的画面。`,
  },
  en: {
    lang: "en",
    title: "Corvaplexine, the colored cloth",
    canvas: "The colored cloth, moving",
    speed: "Speed",
    color: "Color",
    size: "Size",
    line: "Line",
    roll: "Roll",
    play: "Play",
    fullscreen: "Full screen",
    fullscreenTitle: "Full screen (Esc leaves)",
    save: "Save settings file",
    saveTitle: "Download the Windows saver's settings file",
    copy: "Copy",
    copyTitle: "Copy the xscreensaver program line",
    fold: "Hide",
    foldTitle: "Fold the panel away",
    unfold: "Settings",
    unfoldTitle: "Show the panel",
    windowsPlace: "Windows: put the downloaded file at ",
    programPlace: "xscreensaver: ",
    copied: "Copied",
    copyFailed: "Could not copy: select the line and copy it",
    saved: "Settings file downloaded",
    noModule: (why) => `Cannot start: ${why}`,
    noMemory: (width, height) => `Cannot start: not enough memory for a picture of ${width} × ${height} pixels.`,
  },
};

// The language: the address's lang=zh or lang=en when it has one, else
// Chinese when the browser's first preferred language is a Chinese one, else
// English. Returns [key, whether the address chose it].
export function ChooseLanguage() {
  const asked = new URLSearchParams(location.search).get("lang");
  if (asked !== null) {
    if (asked in kTexts) return [asked, true];
    console.warn(`Corvaplexine: lang=${JSON.stringify(asked)} is neither zh nor en; ignored`);
  }
  const preferred = navigator.languages && navigator.languages.length ? navigator.languages[0] : navigator.language;
  return [/^zh\b/i.test(preferred || "") ? "zh" : "en", false];
}
