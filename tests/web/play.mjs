// Plays the browser build in Debian's chromium through playwright-core: the
// title, START, zone 1, stage 1, the tutorial by taps, a found target raising
// the coin label, the coins kept across a reload of the page, the page
// installable and playing zone 1 with the network off, a new version of the
// site replacing the old (and playing offline right after), a first visit on a throttled mobile link (its times
// and bytes printed; what must wait for the title does, and every part is
// fetched once), four screen shapes, the obstacles of a late stage taking taps,
// and a 7-page field dragged beside an empty page (the frame rates printed).
//
//   node tests/web/play.mjs SITE_DIR [--screenshots DIR] [--figures]
//
// scripts/web.sh test runs it with playwright-core from its cache (NODE_PATH).
// --screenshots also writes web-title.png, web-stage-827-seven-pages.png,
// web-skills.png (from a store that has reached stage 827), the four shapes
// (web-phone.png, web-tall-phone.png, web-landscape-phone.png, web-tablet.png)
// and web-zone-coming-in.png; --figures prints the time to the first title
// frame and the frame rate on that stage.
import { cpSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../web/serve.mjs';
import {
  DESIGN_H, DESIGN_W, STEP_TIMEOUT, centre, designArea, dump, fail, findNode, launchOptions, logOf, named, openPage, tap,
  tapNode, typed, waitFor,
} from './game-page.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
const site = args[0];
const shotsDir = args.includes('--screenshots') ? args[args.indexOf('--screenshots') + 1] : '';
const figures = args.includes('--figures');
if (!site) {
  console.error('usage: node tests/web/play.mjs SITE_DIR [--screenshots DIR] [--figures]');
  process.exit(2);
}

// The canvas fills the window; the game in it keeps its shape, as large as the window allows, centred.
async function checkFit(page) {
  const view = page.viewportSize();
  const canvas = await page.locator('#canvas').boundingBox();
  if (Math.abs(canvas.width - view.width) > 1 || Math.abs(canvas.height - view.height) > 1)
    fail(`the canvas (${canvas.width} x ${canvas.height}) does not fill ${view.width} x ${view.height}`);
  const box = designArea(canvas);
  const fitsWidth = view.width / view.height < DESIGN_W / DESIGN_H;
  const long = fitsWidth ? [box.width, view.width] : [box.height, view.height];
  if (Math.abs(long[0] - long[1]) > 1) fail(`the canvas (${box.width} x ${box.height}) does not fill ${view.width} x ${view.height}`);
  if (Math.abs(box.width / box.height - DESIGN_W / DESIGN_H) > 0.01) fail(`the canvas is ${box.width} x ${box.height}`);
  if (Math.abs(box.x * 2 + box.width - view.width) > 1 || Math.abs(box.y * 2 + box.height - view.height) > 1)
    fail('the canvas is not centred');
  const scrolls = await page.evaluate(() =>
    document.documentElement.scrollWidth > innerWidth || document.documentElement.scrollHeight > innerHeight);
  if (scrolls) fail('the page scrolls');
}

// The content part a URL fetches ("first", "zone2", ...), or "".
const partOf = (u) => (/\/parts\/([a-zA-Z0-9-]+?)-[0-9a-f]+\.pack$/.exec(u || '') || [])[1] || '';

// From the zone map into stage 1 of zone 1; a zone still coming in opens by itself once it is in.
async function zonesToFirstStage(page, zones, timeout = STEP_TIMEOUT) {
  await tapNode(page, findNode(zones.nodes, named('zoneButton1')));
  const stages = await waitFor(page, 'the stage map', (d) => d.scene === 'StageScene' && d, timeout);
  await tapNode(page, findNode(stages.nodes, named('stageButton1')));
  return waitFor(page, 'stage 1', (d) => d.scene === 'GameScene' && d.game.play && d, timeout);
}

// A first visit on a good 4G link (9 Mbit/s, 85 ms round trip), with no cache
// and a fresh profile: the title, then zone 1's first stage as fast as taps
// go, then the rest of the content in the background.
async function throttledFirstVisit(browser, url) {
  // No offline worker: its own fetches would pass beside the page's throttled link.
  const context = await browser.newContext({ viewport: { width: 450, height: 710 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 85, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
  const urls = new Map();
  const done = [], asked = [];
  cdp.on('Network.requestWillBeSent', (e) => {
    urls.set(e.requestId, e.request.url);
    asked.push({ url: e.request.url, at: Date.now() });
  });
  cdp.on('Network.loadingFinished', (e) => done.push({ url: urls.get(e.requestId), bytes: e.encodedDataLength, at: Date.now() }));
  const now = () => page.evaluate(() => performance.now());
  await page.goto(url);
  await page.waitForFunction(() => window.silkhand, null, { timeout: 30000 });
  await page.evaluate(() => window.silkhand.ready);
  const titleMs = await now(), titleAt = Date.now();
  const early = done.filter((r) => r.at <= titleAt);
  // Ready means the title itself, its logo gone.
  const start = await dump(page);
  if (start.scene !== 'StartScene' || findNode(start.nodes, named('logo')) || !findNode(start.nodes, named('startButton')))
    fail(`ready, but the title is not in view (scene ${start.scene}, the logo ${findNode(start.nodes, named('logo')) ? 'up' : 'gone'})`);
  // START at once: it waits under a ring for the maps when they are not in yet.
  await tap(page, ...centre(findNode(start.nodes, named('startButton'))));
  const zones = await waitFor(page, 'the zone map', (d) => d.scene === 'ZoneScene' && d, 30000);
  await zonesToFirstStage(page, zones, 30000);
  const stageMs = await now();
  await page.waitForFunction(() => silkhandLoad.allIn(), null, { timeout: 60000 });
  const allMs = await now();
  // Transfers that finish a moment after the last part is written.
  await page.waitForTimeout(300);
  const sum = (list) => list.reduce((n, r) => n + r.bytes, 0);
  const mb = (n) => (n / 1e6).toFixed(2);
  const mark = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, m.startTime])));
  console.log(`web: throttled first visit: the logo after ${(mark['silkhand-logo'] / 1000).toFixed(2)} s, ` +
              `the game's first frame after ${(mark['silkhand-first-frame'] / 1000).toFixed(2)} s`);
  console.log(`web: throttled first visit: the title on screen after ${(titleMs / 1000).toFixed(2)} s (${mb(sum(early))} MB), ` +
              `zone 1's first stage after ${(stageMs / 1000).toFixed(2)} s, all content after ${(allMs / 1000).toFixed(2)} s ` +
              `(${mb(sum(done))} MB in ${done.length} transfers)`);
  // What the game waits for at its start, with the page and the program, stays small.
  const firstNames = await page.evaluate(() => silkhandLoad.firstNames());
  const firstBytes = sum(done.filter((r) => !partOf(r.url) || firstNames.includes(partOf(r.url))));
  console.log(`web: the first part: ${mb(firstBytes)} MB with the page and the program (${firstNames.join(', ')})`);
  if (firstBytes > 2.5e6) fail(`the first part is ${mb(firstBytes)} MB, over 2.5 MB`);
  // The rest waits for the title; every part comes once.
  const late = asked.filter((r) => r.at <= titleAt).map((r) => partOf(r.url)).filter((p) => /^(zone|music|menus)/.test(p));
  if (late.length) fail(`asked for before the title: ${late.join(', ')}`);
  const parts = done.map((r) => partOf(r.url)).filter(Boolean);
  const expected = (await page.evaluate(() => silkhandLoad.urls())).map(partOf);
  if (parts.length !== expected.length || [...new Set(parts)].length !== expected.length)
    fail(`parts fetched: ${parts.sort().join(' ')}; the site has ${expected.sort().join(' ')}`);
  await context.close();
}

// The page's own names: its version, its script and its program.
const pageNames = (page) => page.evaluate(() => ({
  version: window.silkhandSiteVersion, script: document.querySelector('script[src]').getAttribute('src'),
  wasm: window.silkhandWasm, mark: self.silkhandBuildMark || '',
}));

// What zone 1 needs is kept once it has come: the program, the page and its parts.
const keptForOffline = (page) => page.waitForFunction(async () => {
  const cache = await caches.open('silkhand-' + window.silkhandSiteVersion);
  const kept = new Set((await cache.keys()).map((r) => new URL(r.url).pathname.replace(/^.*\//, '')));
  const script = document.querySelector('script[src]').getAttribute('src');
  return [window.silkhandWasm, script, ''].concat(silkhandLoad.urls().map((u) => u.replace(/^.*\//, '')))
    .every((f) => kept.has(f));
}, null, { timeout: STEP_TIMEOUT, polling: 250 });

// A new version of the site in DIR, as a host updates it: a new script (with a
// mark in it) under a new name in place of the old one, and the page and the
// worker naming it with a new version.
function publishNewVersion(dir, old) {
  const next = { version: `${old.version}n`, script: 'silkhand-next.js' };
  writeFileSync(join(dir, next.script), readFileSync(join(dir, old.script), 'utf8') + "\nself.silkhandBuildMark = 'next';\n");
  rmSync(join(dir, old.script));
  for (const f of ['index.html', 'sw.js'])
    writeFileSync(join(dir, f), readFileSync(join(dir, f), 'utf8').split(old.version).join(next.version)
      .split(old.script).join(next.script));
  return next;
}

// In a browser profile of its own (chromium installs nothing from a private
// one), on a copy of the site behind a server of its own: after zone 1 has
// been played the page is installable, and with the server gone and the
// network off it opens again and zone 1 plays. Then the site changes: the next
// visit opens the new version whole; played there and taken offline at once,
// before the new worker is in, the page opens that version again and zone 1
// plays with no file of the old one; once the new worker is in, it drops the
// old version's cache.
async function installableOfflineAndUpdated(site) {
  const dir = mkdtempSync(join(tmpdir(), 'silkhand-site-'));
  cpSync(site, dir, { recursive: true });
  let server = await serve(dir, 0);
  const port = server.address().port, url = `http://127.0.0.1:${port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'silkhand-web-'));
  const context = await chromium.launchPersistentContext(profile, { ...launchOptions, viewport: { width: 450, height: 710 } });
  const offline = async () => {
    await new Promise((ok) => { server.close(ok); server.closeAllConnections(); });
    await context.setOffline(true);
  };
  try {
    const page = context.pages()[0] || await context.newPage();
    await openPage(page, url);
    const coins = await playFirstStage(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) fail(`not installable: ${JSON.stringify(installabilityErrors)}`);
    await keptForOffline(page);
    const first = await pageNames(page);
    await offline();
    await page.reload();
    await page.evaluate(() => window.silkhand.ready);
    let zones = await titleToZones(page);
    if (coinsShown(zones) !== coins) fail(`offline, the zone map shows ${coinsShown(zones)} coins, not ${coins}`);
    await zonesToFirstStage(page, zones);
    await waitFor(page, 'stage 1 offline', (d) => findNode(d.nodes, typed('TrainingLayer')) || d.game.play.gameState === 7);
    console.log('web: installable; with the network off the page opens again and zone 1 plays');

    const next = publishNewVersion(dir, first);
    // The new worker not in yet (its script held back), as when the network goes
    // between the new page and its worker: the old worker answers the new page.
    renameSync(join(dir, 'sw.js'), join(dir, 'sw.js.held'));
    server = await serve(dir, port);
    await context.setOffline(false);
    await page.reload();
    await page.evaluate(() => window.silkhand.ready);
    const seen = await pageNames(page);
    if (seen.version !== next.version || seen.script !== next.script || seen.mark !== 'next')
      fail(`the visit after the update opened ${JSON.stringify(seen)}, not the new version ${JSON.stringify(next)}`);
    zones = await titleToZones(page);
    if (coinsShown(zones) !== coins) fail(`after the update the zone map shows ${coinsShown(zones)} coins, not ${coins}`);
    // Played in the new version, then offline at once: a reload opens the new version, whole.
    await zonesToFirstStage(page, zones);
    await waitFor(page, 'stage 1 of the new version', (d) => findNode(d.nodes, typed('TrainingLayer')) || d.game.play.gameState === 7);
    await keptForOffline(page);
    await offline();
    await page.reload();
    await page.evaluate(() => window.silkhand.ready);
    const again = await pageNames(page);
    if (again.version !== next.version || again.script !== next.script || again.mark !== 'next')
      fail(`offline right after the update the page opened ${JSON.stringify(again)}, not ${JSON.stringify(next)}`);
    zones = await titleToZones(page);
    await zonesToFirstStage(page, zones);
    await waitFor(page, 'stage 1 offline after the update', (d) => findNode(d.nodes, typed('TrainingLayer')) || d.game.play.gameState === 7);
    // Every file it loaded is the new site's: the old script is in none of them.
    const loaded = await page.evaluate(() => performance.getEntriesByType('resource').map((r) => new URL(r.name))
      .filter((u) => u.origin === location.origin).map((u) => u.pathname));
    const site = new Set(readdirSync(dir, { recursive: true }).map((f) => '/' + f.split('\\').join('/')));
    const foreign = loaded.filter((p) => !site.has(p));
    if (foreign.length) fail(`offline after the update the page loaded files the new site does not have: ${foreign.join(' ')}`);
    console.log('web: the visit after an update opens the new version whole, and offline right after it again, ' +
                'before its worker is in: zone 1 plays, no old file in it');

    // Online with the new worker there: it takes over and drops the old version's cache.
    renameSync(join(dir, 'sw.js.held'), join(dir, 'sw.js'));
    server = await serve(dir, port);
    await context.setOffline(false);
    await page.reload();
    await page.evaluate(() => window.silkhand.ready);
    await page.waitForFunction(async (v) => {
      const names = (await caches.keys()).filter((n) => n.startsWith('silkhand-'));
      return names.length === 1 && names[0] === 'silkhand-' + v;
    }, next.version, { timeout: STEP_TIMEOUT, polling: 250 });
    const keys = await page.evaluate(async (v) =>
      (await (await caches.open('silkhand-' + v)).keys()).map((r) => new URL(r.url).pathname), next.version);
    if (keys.some((k) => k.endsWith(first.script))) fail(`the new version's cache holds the old script: ${keys.join(' ')}`);
    if ((await pageNames(page)).version !== next.version) fail('with the new worker in, the page is not the new version');
    console.log('web: its worker takes over and drops the old cache');
  } finally {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
    rmSync(dir, { recursive: true, force: true });
  }
}

// A zone whose pictures are held back (zone 3, reached): its button shows a
// ring, a tap on it opens nothing yet, and the zone opens by itself once its
// part is in.
async function aZoneStillComingIn(browser, url) {
  // No offline worker: it fetches the zones in the background past the page's
  // routes, so the held part could come in before the zone map shows.
  const context = await browser.newContext({ viewport: { width: 450, height: 710 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  let release;
  const held = new Promise((ok) => { release = ok; });
  await page.route(/\/parts\/zone3-[0-9a-f]+\.pack$/, async (route) => { await held; await route.continue(); });
  // A player who has reached zone 3, so that it is not locked.
  await page.goto(url);
  await seedStore(page, { iUserCoin: 100, iUserStage: 201 });
  await openPage(page, url);
  const zones = await titleToZones(page);
  if (!findNode(zones.nodes, named('zoneRing3'))) fail('zone 3, still coming in, shows no ring on its button');
  // The map opens on the zone reached; the arrows bring zone 3 into view otherwise.
  for (let i = 0; i < 4; ++i) {
    const d = await dump(page);
    const z = findNode(d.nodes, named('zoneButton3'));
    if (z && Math.abs(z.x + z.w / 2 - DESIGN_W / 2) < 2) break;
    await tapNode(page, findNode(d.nodes, named(z && z.x + z.w / 2 < DESIGN_W / 2 ? 'leftArrow' : 'rightArrow')));
    await page.waitForTimeout(500);
  }
  const zone3 = await waitFor(page, 'zone 3 in view', (d) => {
    const z = findNode(d.nodes, named('zoneButton3'));
    return z && Math.abs(z.x + z.w / 2 - DESIGN_W / 2) < 2 && z;
  });
  if (shotsDir) await page.locator('#canvas').screenshot({ path: `${shotsDir}/web-zone-coming-in.png` });
  await tapNode(page, zone3);
  await page.waitForTimeout(600);
  if ((await dump(page)).scene !== 'ZoneScene') fail('zone 3 opened before its pictures were in');
  release();
  await waitFor(page, 'zone 3 opening once it is in', (d) => d.scene === 'StageScene' && d);
  console.log('web: a zone still coming in shows a ring and opens once it is in');
  await context.close();
}

// From the title (once its logo is gone) to the zone map.
async function titleToZones(page, finger = false) {
  const start = await waitFor(page, 'the title', (d) =>
    d.scene === 'StartScene' && !findNode(d.nodes, named('logo')) && findNode(d.nodes, named('startButton')));
  await tap(page, ...centre(start), finger);
  return waitFor(page, 'the zone map', (d) => d.scene === 'ZoneScene' && d);
}

const coinsShown = (d) => Number(findNode(d.nodes, named('coinLabel'))?.text);

async function playFirstStage(page) {
  await zonesToFirstStage(page, await titleToZones(page));
  await waitFor(page, 'the tutorial', (d) => d.scene === 'GameScene' && findNode(d.nodes, typed('TrainingLayer')));

  // The tutorial: "Tap to continue." until it closes itself.
  for (let i = 0; ; ++i) {
    const d = await dump(page);
    if (!findNode(d.nodes, typed('TrainingLayer'))) break;
    if (i === 30) fail('the tutorial did not close after 30 taps');
    await tap(page, 360, 284);
    await page.waitForTimeout(600);
  }
  const playing = await waitFor(page, 'play', (d) => d.game.play?.gameState === 7 && !d.game.play.clockStopped && d);
  const before = coinsShown(playing);
  if (!Number.isFinite(before)) fail('no coin label in the play scene');

  // Tap the round's targets where the dump shows them until the coins go up.
  const row = playing.game.play.stageRow;
  const targets = new Set([row[1], row[3], row[5]].filter((k) => k > 0));
  for (let attempt = 0; attempt < 10; ++attempt) {
    const d = await dump(page);
    const slot = d.game.play.slots.find((s) => s.shown && targets.has(s.kind) && s.x > 0 && s.x < DESIGN_W);
    if (!slot) fail('no target of the round on screen');
    await tap(page, slot.x, slot.y);
    const after = await waitFor(page, 'the coins', (e) => e, 1500).then(coinsShown);
    for (let t = 0; t < 15; ++t) {
      const now = coinsShown(await dump(page));
      if (now > before) return now;
      await page.waitForTimeout(100);
    }
    if (after > before) return after;
  }
  fail(`the coin label stayed at ${before} after tapping targets`);
}

// A store as a player who has reached stage 827 has it, written into the
// page's IndexedDB the way emscripten's file system keeps it.
async function seedStore(page, settings) {
  await page.evaluate(async (text) => {
    const db = await new Promise((ok, no) => {
      const r = indexedDB.open('/silkhand', 21);
      r.onupgradeneeded = () => {
        if (!r.result.objectStoreNames.contains('FILE_DATA'))
          r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      };
      r.onsuccess = () => ok(r.result);
      r.onerror = () => no(r.error);
    });
    await new Promise((ok, no) => {
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const files = tx.objectStore('FILE_DATA');
      const now = new Date();
      files.put({ timestamp: now, mode: 0o40777 }, '/silkhand');
      files.put({ timestamp: now, mode: 0o100666, contents: new TextEncoder().encode(text) }, '/silkhand/settings.json');
      tx.oncomplete = ok;
      tx.onerror = () => no(tx.error);
    });
    db.close();
  }, JSON.stringify(settings));
}

async function framesPerSecond(page, seconds) {
  const a = await dump(page);
  // Animation frames counted, with the gaps between them: a steady page has none much over 1/60 s.
  const [rafs, gaps] = await page.evaluate(
    (ms) => new Promise((ok) => {
      const times = [];
      const t0 = performance.now();
      const raf = window.plainAnimationFrame || requestAnimationFrame;
      const count = (t) => {
        times.push(t);
        if (performance.now() - t0 < ms) raf(count);
        else ok([times.length - 1, times.slice(1).map((x, i) => x - times[i])]);
      };
      raf(count);
    }),
    seconds * 1000);
  const b = await dump(page);
  const work = await page.evaluate((n) => window.frameWork.slice(-n).sort((x, y) => x - y), rafs);
  return { animationFrames: rafs / seconds, gameFrames: (b.frame - a.frame) / seconds,
           workMedian: work[Math.floor(work.length / 2)] || 0, late: gaps.filter((g) => g > 20).length,
           longestGap: Math.max(0, ...gaps) };
}

// The title, the skills tab and a 7-page stage (827) in a page of the design
// area's own size, from a store that has reached stage 827.
async function screensOfALaterGame(browser, url) {
  const context = await browser.newContext({ viewport: { width: DESIGN_W, height: DESIGN_H } });
  const page = await context.newPage();
  // How long the game's own work takes in each animation frame.
  if (figures) {
    await page.addInitScript(() => {
      const raf = window.requestAnimationFrame.bind(window);
      window.plainAnimationFrame = raf;
      window.frameWork = [];
      window.requestAnimationFrame = (f) => raf((t) => {
        const a = performance.now();
        f(t);
        window.frameWork.push(performance.now() - a);
      });
    });
  }
  await page.goto(url);
  await seedStore(page, { iUserCoin: 2000, iUserStage: 827, iUserSkillALv: 3, iUserSkillBLv: 7 });
  await openPage(page, url);
  const shot = async (name) => {
    await page.waitForTimeout(800);
    if (shotsDir) await page.locator('#canvas').screenshot({ path: `${shotsDir}/${name}` });
  };
  await waitFor(page, 'the title', (d) => d.scene === 'StartScene' && !findNode(d.nodes, named('logo')));
  await shot('web-title.png');

  let zones = await titleToZones(page);
  await tapNode(page, findNode(zones.nodes, named('skillButton')));
  const skills = await waitFor(page, 'the skill screen', (d) => findNode(d.nodes, named('skillTab')));
  await tapNode(page, skills);
  await shot('web-skills.png');
  await tapNode(page, await waitFor(page, 'its close button', (d) => findNode(d.nodes, named('closeButton'))));

  zones = await waitFor(page, 'the zone map', (d) => !findNode(d.nodes, named('skillTab')) && d);
  for (let i = 0; i < 8; ++i) {
    await tapNode(page, findNode(zones.nodes, named('rightArrow')));
    await page.waitForTimeout(500);
  }
  const zone9 = await waitFor(page, 'zone 9 in view', (d) => {
    const z = findNode(d.nodes, named('zoneButton9'));
    return z && Math.abs(z.x + z.w / 2 - DESIGN_W / 2) < 2 && z;
  });
  await tapNode(page, zone9);
  let map = await waitFor(page, 'the stage map of zone 9', (d) => d.scene === 'StageScene' && d);
  const button = () => findNode(map.nodes, (n) => /^stageButton(827|27)$/.test(n.name || ''));
  for (let i = 0; i < 5 && button() && button().x + button().w > DESIGN_W; ++i) {
    await tapNode(page, findNode(map.nodes, named('rightArrow')));
    await page.waitForTimeout(600);
    map = await dump(page);
  }
  if (!button()) fail('no button for stage 827 on the stage map');
  await tapNode(page, button());
  // Past the round's card, three seconds into play.
  await waitFor(page, 'stage 827 in play', (d) => d.game.play?.gameState === 7 && d.game.play.pages === 7 &&
                                                  d.game.play.timeLeft <= 57, 30000);
  await shot('web-stage-827-seven-pages.png');
  // Every obstacle takes taps: its tap area is as large as its picture. A picture
  // whose header the game could not read left them all 0 x 0, and a tap fell
  // through to the object beneath as a wrong one.
  const areas = [];
  const collect = (n) => {
    if (n.shown && n.name === 'hitArea') areas.push(n);
    (n.children || []).forEach(collect);
  };
  collect((await dump(page)).nodes);
  if (!areas.length || areas.some((a) => !(a.w > 0 && a.h > 0)))
    fail(`the obstacles' tap areas on stage 827: ${JSON.stringify(areas.map((a) => [a.w, a.h]))}`);
  await dragBesideAnEmptyPage(page, browser);
  if (figures) {
    const fps = await framesPerSecond(page, 5);
    console.log(`web: 7-page stage: ${fps.animationFrames.toFixed(1)} animation frames/s, ` +
                `${fps.gameFrames.toFixed(1)} game frames/s, ${fps.late} gaps over 20 ms (longest ${fps.longestGap.toFixed(0)} ms), ` +
                `the game's work ${fps.workMedian.toFixed(1)} ms a frame (median)`);
  }
  await context.close();
}

// The page on four screens, held as a player holds them, at the phone's own
// pixel density: the canvas has the screen's pixels (sharp at 3x), the game
// keeps its shape in the middle, and on a touch screen held sideways the title
// still takes a finger's tap.
const SHAPES = [
  { name: 'phone', width: 414, height: 736, scale: 3 },
  { name: 'tall-phone', width: 390, height: 844, scale: 3 },
  { name: 'landscape-phone', width: 844, height: 390, scale: 3 },
  { name: 'tablet', width: 1024, height: 768, scale: 2 },
];
async function anyScreenShape(browser, url) {
  for (const shape of SHAPES) {
    const context = await browser.newContext({ viewport: { width: shape.width, height: shape.height },
                                               deviceScaleFactor: shape.scale, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await openPage(page, url);
    await checkFit(page);
    const pixels = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, Math.round(innerWidth * devicePixelRatio), Math.round(innerHeight * devicePixelRatio)];
    });
    if (Math.abs(pixels[0] - pixels[2]) > 1 || Math.abs(pixels[1] - pixels[3]) > 1)
      fail(`${shape.name}: the canvas has ${pixels[0]} x ${pixels[1]} pixels for a screen of ${pixels[2]} x ${pixels[3]}`);
    await waitFor(page, 'the title', (d) => d.scene === 'StartScene' && !findNode(d.nodes, named('logo')));
    await page.waitForTimeout(500);
    if (shotsDir) await page.screenshot({ path: `${shotsDir}/web-${shape.name}.png` });
    await titleToZones(page, true);
    await context.close();
  }
  console.log(`web: ${SHAPES.map((s) => `${s.width} x ${s.height} at ${s.scale}x`).join(', ')}: the game in its shape, sharp, playable`);
}

// Animation frames a page gets in `ms`, counted in the page.
const countFrames = (page, ms) => page.evaluate((ms) => new Promise((ok) => {
  let n = 0;
  const t0 = performance.now();
  const raf = window.plainAnimationFrame || requestAnimationFrame;
  const count = () => {
    ++n;
    if (performance.now() - t0 < ms) raf(count);
    else ok(n / ((performance.now() - t0) / 1000));
  };
  raf(count);
}), ms);

// A finger dragging the field of a 7-page stage back and forth, beside an empty
// page in the same browser at the same moment: the frames each gets, as a ratio.
async function dragBesideAnEmptyPage(page, browser) {
  const empty = await (await browser.newContext({ viewport: { width: 450, height: 710 } })).newPage();
  await empty.setContent('<!doctype html><body style="background:#000"></body>');
  const box = designArea(await page.locator('#canvas').boundingBox());
  const y = box.y + box.height * 0.55;
  await page.mouse.move(box.x + box.width * 0.8, y);
  await page.mouse.down();
  let dragging = true;
  const drag = (async () => {
    for (let i = 0; dragging; ++i) {
      const t = (i % 40) / 40;
      await page.mouse.move(box.x + box.width * (0.2 + 0.6 * Math.abs(1 - 2 * t)), y);
    }
  })();
  const [game, plain] = await Promise.all([countFrames(page, 4000), countFrames(empty, 4000)]);
  dragging = false;
  await drag;
  await page.mouse.up();
  await empty.context().close();
  console.log(`web: dragging a 7-page field: ${game.toFixed(1)} frames/s beside an empty page's ` +
              `${plain.toFixed(1)}, a ratio of ${(game / plain).toFixed(3)}`);
}

async function main() {
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch(launchOptions);
  try {
    // One context: its IndexedDB is what a reload finds again.
    const context = await browser.newContext({ viewport: { width: 450, height: 710 }, hasTouch: true });
    const page = await context.newPage();
    page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
    await page.addInitScript(() => {
      addEventListener('DOMContentLoaded', () =>
        window.silkhand.ready.then(() => { window.titleDrawnAt = performance.now(); }));
    });
    await openPage(page, url);
    const titleMs = await page.evaluate(() => window.titleDrawnAt);
    const coins = await playFirstStage(page);
    console.log(`web: first title frame after ${Math.round(titleMs)} ms; a found target raised the coins to ${coins}`);

    // A hidden tab is the background: no frames, no music, no effects until it is shown again.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hidden = await dump(page);
    if (!hidden.music.suspended) fail('the music and the effects play on in a hidden tab');
    const hiddenAt = hidden.frame;
    await page.waitForTimeout(500);
    const hiddenLater = (await dump(page)).frame;
    if (hiddenLater !== hiddenAt) fail(`the game ran ${hiddenLater - hiddenAt} frames in a hidden tab`);
    await setHidden(false);
    await waitFor(page, 'frames and sound after the tab is shown again',
                  (d) => d.frame > hiddenAt + 10 && !d.music.suspended);
    console.log('web: a hidden tab stops the frames and the sound; shown again, they go on');

    // The flush is written to IndexedDB in the background; give it a moment.
    await page.waitForTimeout(1000);
    // The reloaded page in a window turned on its side, tapped with a finger.
    await page.reload();
    await page.evaluate(() => window.silkhand.ready);
    await checkFit(page);
    await page.setViewportSize({ width: 800, height: 500 });
    await page.waitForTimeout(300);
    await checkFit(page);
    const zones = await titleToZones(page, true);
    const kept = coinsShown(zones);
    if (kept !== coins) fail(`after a reload the zone map shows ${kept} coins, not ${coins}`);
    console.log(`web: ${kept} coins after a reload`);

    await context.close();

    await installableOfflineAndUpdated(site);
    await aZoneStillComingIn(browser, url);
    await throttledFirstVisit(browser, url);

    // A browser that keeps nothing: the first stage still plays, and the log says so once.
    const forgetful = {
      'no IndexedDB': () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
      'IndexedDB refusing writes': () => {
        IDBObjectStore.prototype.put = () => { throw new DOMException('over quota', 'QuotaExceededError'); };
      },
    };
    for (const [what, breakIt] of Object.entries(forgetful)) {
      const c = await browser.newContext({ viewport: { width: 450, height: 710 } });
      const p = await c.newPage();
      await p.addInitScript(breakIt);
      await openPage(p, url);
      // Without IndexedDB a box tells the player at once (once its pictures are
      // in), closed by its button (tests/web/saves.mjs); refused writes show it
      // on the screen after the stage.
      if (what === 'no IndexedDB') {
        const notice = await waitFor(p, 'the notice', (d) => findNode(d.nodes, named('notKeptNotice')));
        await tapNode(p, findNode(notice, named('closeButton')));
      }
      await playFirstStage(p);
      // The store is written to IndexedDB in the background after the flush.
      await p.waitForTimeout(1500);
      await dump(p);
      const said = logOf(p).filter((l) => l.includes('does not keep'));
      if (said.length !== 1) fail(`with ${what} the log says ${JSON.stringify(logOf(p))}`);
      await c.close();
      console.log(`web: with ${what} the game plays on and says so once`);
    }

    await anyScreenShape(browser, url);
    await screensOfALaterGame(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
}

const watchdog = setTimeout(() => {
  console.error('web: the browser test ran out of time');
  process.exit(1);
}, 280000);
main().then(
  () => {
    clearTimeout(watchdog);
    console.log('web: passed');
  },
  (e) => {
    console.error(`web: FAILED: ${e.message}`);
    process.exit(1);
  });
