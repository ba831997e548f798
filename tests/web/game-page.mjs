// What both browser tests need to read the game on a page and tap it: the
// page's dump, a search of its nodes, polling until the game gets somewhere,
// and design points turned into page pixels.
export const DESIGN_W = 720, DESIGN_H = 1136;
export const STEP_TIMEOUT = 20000;
export const launchOptions = {
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
};

export function fail(message) {
  throw new Error(message);
}

// Every debug line the dumps have carried, per page (each dump holds the lines since the last).
const logs = new WeakMap();
export const logOf = (page) => logs.get(page) || [];
export async function dump(page) {
  const d = JSON.parse(await page.evaluate(() => window.silkhand.dump()));
  logs.set(page, logOf(page).concat(d.log || []));
  return d;
}

// The first shown node (depth first) that matches.
export function findNode(node, match) {
  if (!node) return null;
  if (node.shown && match(node)) return node;
  for (const child of node.children || []) {
    const found = findNode(child, match);
    if (found) return found;
  }
  return null;
}
export const named = (name) => (n) => n.name === name;
export const typed = (type) => (n) => n.type === type;

// Polls the dump until check(dump) gives something truthy, and returns it.
export async function waitFor(page, what, check, timeout = STEP_TIMEOUT) {
  const end = Date.now() + timeout;
  for (;;) {
    const d = await dump(page);
    const got = check(d);
    if (got) return got;
    if (Date.now() > end) fail(`timed out waiting for ${what} (scene ${d.scene}, log ${JSON.stringify(d.log)})`);
    await page.waitForTimeout(100);
  }
}

// Where the game sits on the canvas: its own shape, as large as it fits, centred (as the game fits it).
export function designArea(box) {
  const scale = Math.min(box.width / DESIGN_W, box.height / DESIGN_H);
  let w = Math.round(DESIGN_W * scale), h = Math.round(DESIGN_H * scale);
  if (box.width - w <= 1) w = box.width;
  if (box.height - h <= 1) h = box.height;
  return { x: box.x + Math.floor((box.width - w) / 2), y: box.y + Math.floor((box.height - h) / 2), width: w, height: h };
}

// A design point (origin bottom left, y up) on the game in the canvas, in page pixels.
export async function pagePoint(page, x, y) {
  const box = designArea(await page.locator('#canvas').boundingBox());
  return [box.x + (x * box.width) / DESIGN_W, box.y + ((DESIGN_H - y) * box.height) / DESIGN_H];
}

// A click (or a finger's tap) at a design point.
export async function tap(page, x, y, finger = false) {
  const at = await pagePoint(page, x, y);
  if (finger) await page.touchscreen.tap(...at);
  else await page.mouse.click(...at);
}
export const centre = (n) => [n.x + n.w / 2, n.y + n.h / 2];
export async function tapNode(page, n) {
  await tap(page, ...centre(n));
}

// Opens the page and waits for the title itself, its logo gone.
export async function openPage(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.silkhand, null, { timeout: STEP_TIMEOUT });
  await page.evaluate(() => window.silkhand.ready);
}
