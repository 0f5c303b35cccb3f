// What the page shows in a Chromium started by web_cpu_share.sh: the way its
// frames reach the canvas (webgl2 or 2d), the canvas's size and the ticks
// since its start, and the page's clock in milliseconds, as one line
// "webgl2 1920x1080 1234 56789.0".
//   node bench/web_page_state.mjs <Chromium's profile folder>
import {ConnectChromium} from "../web/tests/chromium.mjs";

const browser = await ConnectChromium(process.argv[2]);
try {
  const [page] = (await browser.pages()).filter((p) => p.url().startsWith("file:"));
  console.log(await page.evaluate(() => {
    const canvas = document.getElementById("cloth");
    return `${canvas.dataset.display} ${canvas.width}x${canvas.height} ${canvas.dataset.ticks} ${performance.now()}`;
  }));
} finally {
  browser.disconnect();
}
