// Debian's Chromium, headless, driven by puppeteer-core: one way to launch it
// for the page's tests and its benchmark. WebGL2 runs there on SwiftShader,
// which newer Chromium only offers when asked.
let puppeteer;
try {
  puppeteer = (await import("puppeteer-core")).default;
} catch (error) {
  if (error.code !== "ERR_MODULE_NOT_FOUND") throw error;
  console.error("puppeteer-core is not installed in web/tests: run tools/setup.sh");
  process.exit(1);
}

export function LaunchChromium() {
  return puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--headless=new", "--no-sandbox", "--disable-gpu", "--enable-unsafe-swiftshader", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic"],
  });
}
