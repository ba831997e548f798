// The browser build's saves, in Debian's chromium through
// playwright-core: a read of IndexedDB that fails at first never costs the
// record; damaged records are kept aside; a browser that keeps nothing tells
// the player once, in the player's language; and two tabs never write over
// each other.
//
//   node tests/web/saves.mjs SITE_DIR [--screenshots DIR] [--figures] [PART]
//
// --screenshots also writes web-not-kept.png (the notice, in Japanese) and
// web-open-elsewhere.png; --figures is play.mjs's and changes nothing here; PART
// runs one part alone (failedFirstReads, twoTabs, ...).
//
// scripts/web.sh test runs it with playwright-core from its cache (NODE_PATH).
import { createRequire } from 'node:module';
import { serve } from '../../web/serve.mjs';
import { dump, fail, findNode, launchOptions, named, openPage, pagePoint, waitFor } from './game-page.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
const site = args[0];
const shotsDir = args.includes('--screenshots') ? args[args.indexOf('--screenshots') + 1] : '';
const only = args.slice(1).find((a, i, rest) => !a.startsWith('--') && rest[i - 1] !== '--screenshots');
if (!site) {
  console.error('usage: node tests/web/saves.mjs SITE_DIR [--screenshots DIR] [--figures] [PART]');
  process.exit(2);
}
const VIEW = { width: 360, height: 568 };
// What a player far into the game has in the page's IndexedDB.
const RECORD = { iUserCoin: 12345, iUserStage: 300, iUserSkillALv: 3 };

// Taps the node of that name, inside a node of that type or name when one is given.
async function tapNamed(page, name, inside) {
  const n = await waitFor(page, name, (d) => {
    const root = inside ? findNode(d.nodes, (m) => m.type === inside || m.name === inside) : d.nodes;
    return findNode(root, named(name));
  });
  await page.mouse.click(...(await pagePoint(page, n.x + n.w / 2, n.y + n.h / 2)));
}

// The saves in IndexedDB, read as emscripten's file system keeps them: path -> text.
function readRecords(page) {
  return page.evaluate(async () => {
    const idb = window.plainIndexedDB || indexedDB;
    const db = await new Promise((ok, no) => {
      const r = idb.open('/silkhand', 21);
      r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => no(r.error);
    });
    const out = {};
    await new Promise((ok, no) => {
      const tx = db.transaction(['FILE_DATA'], 'readonly');
      const req = tx.objectStore('FILE_DATA').getAll();
      const keys = tx.objectStore('FILE_DATA').getAllKeys();
      tx.oncomplete = () => {
        keys.result.forEach((k, i) => {
          const c = req.result[i] && req.result[i].contents;
          out[k] = ArrayBuffer.isView(c) ? new TextDecoder().decode(c) : JSON.stringify(req.result[i]);
        });
        ok();
      };
      tx.onerror = () => no(tx.error);
    });
    db.close();
    return out;
  });
}
const storedSettings = async (page) => {
  const text = (await readRecords(page))['/silkhand/settings.json'];
  return text ? JSON.parse(text) : {};
};

// Writes records (path -> text, or path -> raw value) before the game is opened.
async function seed(page, url, records) {
  await page.goto(`${url}no-game-here`);
  await page.evaluate(async (recs) => {
    const db = await new Promise((ok, no) => {
      const r = indexedDB.open('/silkhand', 21);
      r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => no(r.error);
    });
    await new Promise((ok, no) => {
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const files = tx.objectStore('FILE_DATA');
      const now = new Date();
      files.put({ timestamp: now, mode: 0o40777 }, '/silkhand');
      for (const [path, v] of Object.entries(recs))
        files.put(typeof v === 'string' ? { timestamp: now, mode: 0o100666, contents: new TextEncoder().encode(v) }
                                        : { timestamp: now, ...v }, path);
      tx.oncomplete = ok;
      tx.onerror = () => no(tx.error);
    });
    db.close();
  }, records);
}

// A flush: the music switch in the title's settings dialog.
async function switchMusic(page) {
  await tapNamed(page, 'settingButton');
  await tapNamed(page, 'musicButton', 'SettingLayer');
  await tapNamed(page, 'closeButton', 'SettingLayer');
  await waitFor(page, 'the title again', (d) => d.scene === 'StartScene' && !findNode(d.nodes, named('musicButton')));
}

// Waits for the notice that progress will not be kept and closes it; its text.
async function closeNotice(page) {
  const notice = await waitFor(page, 'the notice', (d) => findNode(d.nodes, named('notKeptNotice')));
  await tapNamed(page, 'closeButton', 'notKeptNotice');
  await waitFor(page, 'the notice closed', (d) => !findNode(d.nodes, named('notKeptNotice')));
  return findNode(notice, named('textLabel'))?.text || '';
}

// The ways a browser under storage pressure fails a first read, once or for a while.
const readFaults = {
  'the first indexedDB.open throws': () => {
    const openDb = IDBFactory.prototype.open;
    let thrown = false;
    IDBFactory.prototype.open = function (...a) {
      if (!thrown && a[0] === '/silkhand') {
        thrown = true;
        throw new DOMException('storage pressure', 'UnknownError');
      }
      return openDb.apply(this, a);
    };
  },
  'the first cursor throws': () => {
    for (const proto of [IDBObjectStore.prototype, IDBIndex.prototype]) {
      for (const method of ['openCursor', 'openKeyCursor']) {
        const cursor = proto[method];
        proto[method] = function (...a) {
          if (!window.cursorThrown) {
            window.cursorThrown = true;
            throw new DOMException('storage pressure', 'UnknownError');
          }
          return cursor.apply(this, a);
        };
      }
    }
  },
  // Every open fails until the test lets them through: the game plays and flushes meanwhile.
  'every open fails for a while': () => {
    const openDb = IDBFactory.prototype.open;
    window.plainIndexedDB = { open: (...a) => openDb.apply(indexedDB, a) };
    window.readsFail = !sessionStorage.getItem('reloaded');
    sessionStorage.setItem('reloaded', '1');
    IDBFactory.prototype.open = function (...a) {
      if (window.readsFail) throw new DOMException('storage pressure', 'UnknownError');
      return openDb.apply(this, a);
    };
  },
};

async function failedFirstReads(browser, url) {
  for (const [what, fault] of Object.entries(readFaults)) {
    const context = await browser.newContext({ viewport: VIEW });
    const page = await context.newPage();
    await seed(page, url, { '/silkhand/settings.json': JSON.stringify(RECORD) });
    await page.addInitScript(fault);
    await openPage(page, url);
    const lasting = what.includes('for a while');
    // Meanwhile progress is not kept, and the player is told so.
    if (lasting) await closeNotice(page);
    await switchMusic(page);
    if (lasting) {
      // Nothing written while the record could not be read; then it comes in.
      await page.waitForTimeout(700);
      const meanwhile = await storedSettings(page);
      if (meanwhile.iUserCoin !== 12345 || 'isMusicOn' in meanwhile)
        fail(`${what}: a flush while the record could not be read wrote ${JSON.stringify(meanwhile)}`);
      await page.evaluate(() => { window.readsFail = false; });
      await waitFor(page, 'the record after a retry', (d) => d.settings.iUserCoin === 12345, 10000);
    }
    await page.waitForTimeout(500);
    await page.reload();
    await page.evaluate(() => window.silkhand.ready);
    const s = (await dump(page)).settings;
    if (s.iUserCoin !== 12345 || s.iUserStage !== 300 || s.iUserSkillALv !== 3)
      fail(`${what}: after a flush and a reload the settings are ${JSON.stringify(s)}`);
    // Read at the first try or a retry, the record took the flush.
    if (!lasting && s.isMusicOn !== 0) fail(`${what}: the music switch was not kept: ${JSON.stringify(s)}`);
    console.log(`web saves: ${what}, then a flush and a reload: ${s.iUserCoin} coins at stage ${s.iUserStage}`);
    await context.close();
  }
}

// A damaged file keeps its good keys and is kept aside; a record that is not a
// file is kept aside whole; neither is ever written over or dropped.
async function damagedRecords(browser, url) {
  const cases = [
    { what: 'a settings file cut short', records: { '/silkhand/settings.json': '{"iUserCoin": 12345, "iUserStage": 300, "isSo' },
      coins: 12345, aside: (recs) => recs['/silkhand/settings.json.corrupt-1'] === '{"iUserCoin": 12345, "iUserStage": 300, "isSo' },
    { what: 'a settings record that is not a file', records: { '/silkhand/settings.json': { mode: 0o100666, contents: 12345 } },
      coins: undefined, aside: (recs) => Object.entries(recs).some(([k, v]) => k.startsWith('/silkhand/settings.json.unreadable-') &&
                                                                       JSON.parse(v).contents === 12345) },
  ];
  for (const c of cases) {
    const context = await browser.newContext({ viewport: VIEW });
    const page = await context.newPage();
    await seed(page, url, c.records);
    await openPage(page, url);
    await switchMusic(page);
    await page.waitForTimeout(500);
    await page.reload();
    await page.evaluate(() => window.silkhand.ready);
    const s = (await dump(page)).settings;
    const recs = await readRecords(page);
    if (s.iUserCoin !== c.coins || s.isMusicOn !== 0) fail(`${c.what}: the settings are ${JSON.stringify(s)}`);
    if (!c.aside(recs)) fail(`${c.what}: not kept aside: ${JSON.stringify(Object.keys(recs))}`);
    console.log(`web saves: ${c.what}: kept aside, coins ${s.iUserCoin ?? "at their default"}`);
    await context.close();
  }
}

// A browser that keeps nothing: one notice, in the player's language, and play goes on.
async function storageRefused(browser, url) {
  const cases = [
    { what: 'no IndexedDB', locale: 'en-US', words: 'will not be kept',
      refuse: () => Object.defineProperty(window, 'indexedDB', { value: undefined }) },
    { what: 'IndexedDB refusing to open', locale: 'ja-JP', words: '保存されません',
      refuse: () => { IDBFactory.prototype.open = () => { throw new DOMException('denied', 'SecurityError'); }; } },
    { what: 'IndexedDB refusing writes', locale: 'de-DE', words: 'nicht gespeichert', onWrite: true,
      refuse: () => { IDBObjectStore.prototype.put = () => { throw new DOMException('over quota', 'QuotaExceededError'); }; } },
  ];
  for (const c of cases) {
    const context = await browser.newContext({ viewport: VIEW, locale: c.locale });
    const page = await context.newPage();
    await page.addInitScript(c.refuse);
    await openPage(page, url);
    // Refused writes show at the first write: the music switch.
    if (c.onWrite) {
      await tapNamed(page, 'settingButton');
      await tapNamed(page, 'musicButton', 'SettingLayer');
    }
    await waitFor(page, 'the notice', (d) => findNode(d.nodes, named('notKeptNotice')));
    if (shotsDir && c.locale === 'ja-JP') await page.screenshot({ path: `${shotsDir}/web-not-kept.png` });
    const text = await closeNotice(page);
    if (!text.includes(c.words)) fail(`${c.what}: the notice says ${JSON.stringify(text)}`);
    if (c.onWrite) {
      await tapNamed(page, 'closeButton', 'SettingLayer');
      await waitFor(page, 'the title again', (d) => !findNode(d.nodes, named('musicButton')));
    }
    // Once: more flushes, no second notice; the game plays on.
    await switchMusic(page);
    await page.waitForTimeout(500);
    const d = await dump(page);
    if (findNode(d.nodes, named('notKeptNotice'))) fail(`${c.what}: the notice came again`);
    await tapNamed(page, 'startButton');
    await waitFor(page, 'the zone map', (e) => e.scene === 'ZoneScene');
    console.log(`web saves: ${c.what} (${c.locale}): "${text}", once`);
    await context.close();
  }
}

// Two tabs: the second says the game is open elsewhere; playing there stops
// the first. With Web Locks, and without them (plain http on a host other than
// localhost), where the tabs ask each other on a channel.
const lockings = {
  'Web Locks': null,
  'no Web Locks': () => { delete Navigator.prototype.locks; },
};
async function twoTabs(browser, url) {
  for (const [what, locking] of Object.entries(lockings)) await twoTabsWith(browser, url, what, locking);
}
async function twoTabsWith(browser, url, what, locking) {
  const context = await browser.newContext({ viewport: VIEW });
  if (locking) await context.addInitScript(locking);
  const first = await context.newPage();
  await seed(first, url, { '/silkhand/settings.json': JSON.stringify(RECORD) });
  await openPage(first, url);
  if (locking && await first.evaluate(() => 'locks' in navigator)) fail(`${what}: the page still has navigator.locks`);
  const second = await context.newPage();
  await openPage(second, url);
  await waitFor(second, 'the open-elsewhere notice', (d) => findNode(d.nodes, named('openElsewhereNotice')));
  if (shotsDir && !locking) await second.screenshot({ path: `${shotsDir}/web-open-elsewhere.png` });
  // The first tab writes after the second has read the saves.
  await switchMusic(first);
  // Nothing in the second tab beneath the notice takes a tap.
  const settings = await pagePoint(second, 50, 201);
  await second.mouse.click(...settings);
  await tapNamed(second, 'goButton');
  await waitFor(first, 'the notice in the first tab', (d) => findNode(d.nodes, named('openElsewhereNotice')));
  await waitFor(second, 'play in the second tab', (d) => !findNode(d.nodes, named('openElsewhereNotice')) &&
                                                        d.settings.isMusicOn === 0 && d.scene === 'StartScene');
  await tapNamed(second, 'settingButton');
  await tapNamed(second, 'soundButton', 'SettingLayer');
  await tapNamed(second, 'closeButton', 'SettingLayer');
  // The first tab takes no taps and writes nothing now.
  await first.mouse.click(...(await pagePoint(first, 50, 201)));
  await first.waitForTimeout(800);
  if (findNode((await dump(first)).nodes, named('soundButton'))) fail(`${what}: the first tab opened its settings`);
  const s = await storedSettings(second);
  if (s.iUserCoin !== 12345 || s.isMusicOn !== 0 || s.isSoundOn !== 0)
    fail(`${what}: after two tabs the saves are ${JSON.stringify(s)}`);
  console.log(`web saves: two tabs, ${what}: the second played after the first let go; ${JSON.stringify(s)}`);
  await context.close();
}

async function main() {
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch(launchOptions);
  try {
    for (const [name, run] of Object.entries({ failedFirstReads, damagedRecords, storageRefused, twoTabs }))
      if (!only || only === name) await run(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
}

const watchdog = setTimeout(() => {
  console.error('web saves: ran out of time');
  process.exit(1);
}, 280000);
main().then(
  () => {
    clearTimeout(watchdog);
    console.log('web saves: passed');
  },
  (e) => {
    console.error(`web saves: FAILED: ${e.message}`);
    process.exit(1);
  });
