// Debian's Chromium, headless, driven by puppeteer-core: one way to launch it
// for the page's tests and its benchmark. WebGL2 runs there on SwiftShader,
// which newer Chromium only offers when asked.
import fs from "node:fs";

let puppeteer;
try {
  puppeteer = (await import("puppeteer-core")).default;
} catch (error) {
  if (error.code !== "ERR_MODULE_NOT_FOUND") throw error;
  console.error("puppeteer-core is not installed in web/tests: run tools/setup.sh");
  process.exit(1);
}

// More arguments may follow, such as --js-flags=--expose-gc.
export function LaunchChromium(more = []) {
  return puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--headless=new", "--no-sandbox", "--disable-gpu", "--enable-unsafe-swiftshader", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
           ...more],
  });
}

// The Chromium that runs with this profile folder and --remote-debugging-port=0.
export function ConnectChromium(profile) {
  const [port, path] = fs.readFileSync(`${profile}/DevToolsActivePort`, "utf8").split("\n");
  return puppeteer.connect({browserWSEndpoint: `ws://127.0.0.1:${port}${path}`, defaultViewport: null});
}
