// The page's texts, one table per language: Simplified Chinese (the
// configuration dialog's own labels), Traditional Chinese, and English. The
// page shows one of them, chosen once when it opens.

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
    playTitle: "播放动画（P）",
    pause: "暂停",
    pauseTitle: "暂停动画（P）",
    fullscreen: "全屏",
    fullscreenTitle: "全屏（按 Esc 退出）",
    exitFullscreen: "退出全屏",
    exitFullscreenTitle: "退出全屏（Esc）",
    save: "保存设置文件",
    saveTitle: "下载 Windows 屏幕保护程序的设置文件",
    copy: "复制",
    copyTitle: "复制 xscreensaver 的程序行",
    copyLink: "复制链接",
    copyLinkTitle: "复制带有当前设置的网页地址",
    fold: "收起",
    foldTitle: "收起面板",
    unfold: "设置",
    unfoldTitle: "展开面板",
    windowsPlace: "Windows：把下载的文件放到 ",
    programPlace: "xscreensaver：",
    copied: "已复制",
    copyFailed: "无法复制，已选中该行，请手动复制",
    linkCopied: "链接已复制",
    copyLinkFailed: "无法复制，请从地址栏复制网址",
    saved: "设置文件已下载",
    noModule: (why) => `无法启动：${why}`,
    noSimd: "无法启动：这个浏览器的 WebAssembly 不支持 SIMD。请使用 Chrome 或 Edge 91、Firefox 89、Safari 16.4 或更新的版本。",
    noMemory: (width, height) => `无法启动：内存不足，画不下 ${width} × ${height} 像素的画面。`,
  },
  "zh-Hant": {
    lang: "zh-Hant",
    title: "Corvaplexine 彩色布面",
    canvas: "彩色布面動畫",
    speed: "形變速度:",
    color: "顏色速度:",
    size: "網格數量:",
    line: "漸變程度:",
    roll: "漸變旋轉:",
    play: "播放",
    playTitle: "播放動畫（P）",
    pause: "暫停",
    pauseTitle: "暫停動畫（P）",
    fullscreen: "全螢幕",
    fullscreenTitle: "全螢幕（按 Esc 離開）",
    exitFullscreen: "離開全螢幕",
    exitFullscreenTitle: "離開全螢幕（Esc）",
    save: "儲存設定檔",
    saveTitle: "下載 Windows 螢幕保護程式的設定檔",
    copy: "複製",
    copyTitle: "複製 xscreensaver 的程式行",
    copyLink: "複製連結",
    copyLinkTitle: "複製帶有目前設定的網頁網址",
    fold: "收起",
    foldTitle: "收起面板",
    unfold: "設定",
    unfoldTitle: "展開面板",
    windowsPlace: "Windows：把下載的檔案放到 ",
    programPlace: "xscreensaver：",
    copied: "已複製",
    copyFailed: "無法複製，已選取該行，請手動複製",
    linkCopied: "連結已複製",
    copyLinkFailed: "無法複製，請從網址列複製網址",
    saved: "設定檔已下載",
    noModule: (why) => `無法啟動：${why}`,
    noSimd: "無法啟動：這個瀏覽器的 WebAssembly 不支援 SIMD。請使用 Chrome 或 Edge 91、Firefox 89、Safari 16.4 或更新的版本。",
    noMemory: (width, height) => `無法啟動：記憶體不足，畫不下 ${width} × ${height} 像素的畫面。`,
  },
  en: {
    lang: "en",
    title: "Corvaplexine, the colored cloth",
    canvas: "The colored cloth, moving",
    speed: "Deformation speed",
    color: "Color speed",
    size: "Grid cells",
    line: "Gradient extent",
    roll: "Gradient rotation",
    play: "Play",
    playTitle: "Set the cloth moving (P)",
    pause: "Pause",
    pauseTitle: "Hold the cloth still (P)",
    fullscreen: "Full screen",
    fullscreenTitle: "Full screen (Esc leaves)",
    exitFullscreen: "Exit full screen",
    exitFullscreenTitle: "Leave full screen (Esc)",
    save: "Save settings file",
    saveTitle: "Download the Windows saver's settings file",
    copy: "Copy",
    copyTitle: "Copy the xscreensaver program line",
    copyLink: "Copy link",
    copyLinkTitle: "Copy the page's address with the settings as they stand",
    fold: "Hide",
    foldTitle: "Fold the panel away",
    unfold: "Settings",
    unfoldTitle: "Show the panel",
    windowsPlace: "Windows: put the downloaded file at ",
    programPlace: "xscreensaver: ",
    copied: "Copied",
    copyFailed: "Could not copy: the line is selected, copy it by hand",
    linkCopied: "Link copied",
    copyLinkFailed: "Could not copy: copy the address from the address bar",
    saved: "Settings file downloaded",
    noModule: (why) => `Cannot start: ${why}`,
    noSimd: "Cannot start: this browser runs WebAssembly without SIMD. Chrome or Edge 91, Firefox 89, Safari 16.4 or later show the cloth.",
    noMemory: (width, height) => `Cannot start: not enough memory for a picture of ${width} × ${height} pixels.`,
  },
};

// The table for a BCP 47 language tag, matched by its language, script and
// region: any English tag gives "en"; a Chinese one gives "zh-Hant" when it
// names the Traditional script, or no script and Taiwan, Hong Kong or Macao,
// else "zh". Null for any other tag.
export function MatchLanguage(tag) {
  const [language, ...subtags] = tag.toLowerCase().split(/[-_]/);
  if (language === "en") return "en";
  if (language !== "zh") return null;
  if (subtags.includes("hant")) return "zh-Hant";
  if (subtags.includes("hans")) return "zh";
  return subtags.some((region) => ["tw", "hk", "mo"].includes(region)) ? "zh-Hant" : "zh";
}

// The language: the address's lang= when the page has a table for it, else
// the browser's first preferred language when it has one, else English.
// Returns [table's key, whether the address chose it].
export function ChooseLanguage() {
  const asked = new URLSearchParams(location.search).get("lang");
  if (asked !== null) {
    const key = MatchLanguage(asked);
    if (key) return [key, true];
    console.warn(`Corvaplexine: lang=${JSON.stringify(asked)} is not a language of the page; ignored`);
  }
  const preferred = navigator.languages && navigator.languages.length ? navigator.languages[0] : navigator.language;
  return [MatchLanguage(preferred || "") || "en", false];
}
