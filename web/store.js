// The page's saves. The settings store's folder lives in memory; this copies it
// in from IndexedDB before the game starts and out again after each flush. The
// records keep the layout emscripten's IDBFS gave them (a database named after
// the folder, object store FILE_DATA, one record per path holding timestamp,
// mode and contents), so saves written by earlier builds of the page load.
//
// - A read that fails (a browser under storage pressure throws from open or
//   from a cursor) is tried again. Until one succeeds the game plays from the
//   defaults and nothing is written, so the record is never replaced by a fresh
//   one; when a retry succeeds the record comes in and replaces the defaults.
// - Nothing is ever deleted from IndexedDB. A record that cannot be read as a
//   file is copied aside under a name of its own (PATH.unreadable-TIME) before
//   the game could write over it, and the other records load.
// - Two tabs: the tab holding the lock "silkhand-saves:FOLDER" (Web Locks)
//   writes; another one says the game is open elsewhere and writes nothing
//   until the player plays there, which makes the first tab finish its write,
//   stop saving and say the same. A browser without Web Locks (they need
//   https or localhost) asks on the channel of the same name instead: a tab
//   that writes, or that opened earlier and is still reading, answers, and the
//   tab asking stands by.
// - No IndexedDB, or one that refuses to open or to write: the game plays on
//   and the player is told once that progress will not be kept.
var silkhandStore = {
  dir: '',
  // loading | own (reads done, this tab writes) | waiting (a read failed; retrying)
  // | standby (another tab writes) | off (no storage)
  state: 'loading',
  db: null,
  busy: false,
  again: false,
  releasing: false,
  unlock: null,
  channel: null,
  written: {},
  started: false,
  retries: 0,
  retryTimer: 0,
  told: false,
  // Attempts before the game starts without the record, and the pause before each.
  firstTries: [0, 150, 600],

  load: function (dir) {
    var self = this;
    this.dir = dir;
    FS.mkdir(dir);
    var idb = null;
    try {
      idb = window.indexedDB;
    } catch (e) {}
    if (!idb) {
      this.state = 'off';
      this.start(true);
      this.refused('this browser has no IndexedDB');
      return;
    }
    try {
      this.channel = new BroadcastChannel('silkhand-saves:' + dir);
      this.channel.onmessage = function (e) { self.heard(e.data || {}); };
    } catch (e) {}
    this.lock(true, function (owned) {
      if (!owned) self.state = 'standby';
      self.readWithRetries(0);
    });
  },

  // Calls back with whether this tab holds the lock. A page that is reloaded
  // may ask before its old self has let go, so a lock held elsewhere is waited
  // for a moment (soon: true) or until it is free (soon: false).
  lock: function (soon, done) {
    var self = this;
    var locks = navigator.locks;
    if (!locks || !locks.request) return this.ask(soon, done);
    var options = {};
    var timer = 0;
    if (soon && window.AbortController) {
      var abort = new AbortController();
      options.signal = abort.signal;
      timer = setTimeout(function () { abort.abort(); }, 1500);
    }
    try {
      var answered = false;
      locks.request('silkhand-saves:' + this.dir, options, function () {
        clearTimeout(timer);
        answered = true;
        var held = new Promise(function (release) { self.unlock = release; });
        done(true);
        return held;
      }).catch(function () { if (!answered) done(false); });
    } catch (e) {
      done(true);
    }
    if (!this.letGoOnHide) {
      this.letGoOnHide = true;
      window.addEventListener('pagehide', function () { if (self.unlock) self.unlock(); });
      // Back from the page cache without the lock: start again from the saves.
      window.addEventListener('pageshow', function (e) { if (e.persisted) location.reload(); });
    }
  },

  // This tab's place among the tabs of the game: an earlier one opened first.
  opened: (window.performance && performance.timeOrigin) || Date.now(),
  asking: null,

  // Without Web Locks: done(true) when no other tab answers that it writes (or
  // opened earlier and is still reading) within a moment; after the player
  // asked to play here (soon: false), once the tab that wrote has let go, or
  // has not answered for a while (it was closed meanwhile).
  ask: function (soon, done) {
    var self = this;
    if (!this.channel) return done(true);
    var timer = setTimeout(function () { finish(true); }, soon ? 300 : 1500);
    var finish = function (owned) {
      if (!self.asking) return;
      clearTimeout(timer);
      self.asking = null;
      done(owned);
    };
    this.asking = {soon: soon, finish: finish};
    if (soon) this.channel.postMessage({kind: 'who', opened: this.opened});
    if (!this.letGoOnHide) {
      this.letGoOnHide = true;
      window.addEventListener('pagehide', function () { self.gone = true; });
      window.addEventListener('pageshow', function (e) { if (e.persisted) location.reload(); });
    }
  },

  // A message from another tab of the game.
  heard: function (m) {
    if (m.kind === 'take') return this.handOver();
    if (this.gone) return;
    if (m.kind === 'who') {
      var deciding = this.asking && this.asking.soon && this.opened < m.opened;
      // Reading after the answer (or after the other tab let go) counts as writing.
      var writing = this.dir && (this.state === 'own' || this.state === 'waiting' ||
                                 (this.state === 'loading' && !this.asking));
      if (deciding || writing) this.channel.postMessage({kind: 'here'});
    } else if (m.kind === 'here' && this.asking && this.asking.soon) {
      this.asking.finish(false);
    } else if (m.kind === 'released' && this.asking && !this.asking.soon) {
      this.asking.finish(true);
    }
  },

  readWithRetries: function (attempt) {
    var self = this;
    this.read(function (err) {
      if (!err) {
        if (self.state !== 'standby') self.state = 'own';
        self.start(true);
        if (self.state === 'standby') self.notice(2);
        return;
      }
      console.warn('settings: could not read the saves from IndexedDB (' + self.why(err) + ')');
      if (attempt + 1 < self.firstTries.length) {
        setTimeout(function () { self.readWithRetries(attempt + 1); }, self.firstTries[attempt + 1]);
        return;
      }
      // Play on from the defaults, writing nothing, and keep trying.
      if (self.state !== 'standby') self.state = 'waiting';
      self.start(false);
      self.refused('IndexedDB could not be read: ' + self.why(err));
      self.retryLater();
    });
  },

  retryLater: function () {
    var self = this;
    if (this.retryTimer || this.state !== 'waiting') return;
    var pause = Math.min(5000, 500 * Math.pow(2, Math.min(this.retries++, 4)));
    this.retryTimer = setTimeout(function () {
      self.retryTimer = 0;
      self.read(function (err) {
        if (self.state !== 'waiting') return;
        if (err) {
          self.retryLater();
          return;
        }
        self.state = 'own';
        console.warn('settings: the saves could be read from IndexedDB again');
        Module.ccall('silkhand_store_arrived', null, [], []);
      });
    }, pause);
  },

  start: function (readable) {
    if (this.started) return;
    this.started = true;
    Module.ccall('silkhand_start', null, ['number'], [readable ? 1 : 0]);
  },

  why: function (err) {
    return String((err && (err.name || err.message)) || err);
  },

  // The player is told once; the log says it once.
  refused: function (why) {
    if (this.told) return;
    this.told = true;
    Module.ccall('silkhand_store_failed', null, ['string'], [why]);
    this.notice(1);
  },

  // 1: progress is not kept; 2: the game is open elsewhere; 0: no notice.
  notice: function (kind) {
    Module.ccall('silkhand_notice', null, ['number'], [kind]);
  },

  open: function (done) {
    var self = this;
    if (this.db) return done(null, this.db);
    var req;
    try {
      req = indexedDB.open(this.dir, 21);
    } catch (e) {
      return done(e);
    }
    req.onupgradeneeded = function () {
      var db = req.result;
      var files = db.objectStoreNames.contains('FILE_DATA') ? req.transaction.objectStore('FILE_DATA')
                                                             : db.createObjectStore('FILE_DATA');
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onsuccess = function () {
      var db = req.result;
      db.onversionchange = function () { db.close(); self.db = null; };
      db.onclose = function () { self.db = null; };
      self.db = db;
      done(null, db);
    };
    req.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      done(req.error || new Error('open failed'));
    };
  },

  // The bytes of a record's contents, or null when they are not bytes.
  bytesOf: function (v) {
    if (!v || typeof v !== 'object' || typeof v.mode !== 'number') return null;
    var c = v.contents;
    if (c instanceof Uint8Array) return c;
    if (ArrayBuffer.isView(c)) return new Uint8Array(c.buffer, c.byteOffset, c.byteLength);
    if (c instanceof ArrayBuffer) return new Uint8Array(c);
    if (typeof c === 'string') return new TextEncoder().encode(c);
    return null;
  },

  // Every record of the folder into memory; done(err) when it could not be read.
  read: function (done) {
    var self = this;
    this.open(function (err, db) {
      if (err) return done(err);
      var records = [];
      var failed = null;
      try {
        var tx = db.transaction(['FILE_DATA'], 'readonly');
        var req = tx.objectStore('FILE_DATA').openCursor();
        req.onsuccess = function () {
          var cursor = req.result;
          if (!cursor) return;
          records.push({ key: cursor.primaryKey, value: cursor.value });
          cursor.continue();
        };
        tx.oncomplete = function () { self.take(records, done); };
        tx.onabort = tx.onerror = function (e) {
          if (e && e.preventDefault) e.preventDefault();
          if (!failed) done(failed = tx.error || req.error || new Error('read failed'));
        };
      } catch (e) {
        // A connection that went bad is opened again at the next try.
        self.db = null;
        try { db.close(); } catch (e2) {}
        done(e);
      }
    });
  },

  take: function (records, done) {
    var self = this;
    var prefix = this.dir + '/';
    var files = [], aside = [];
    records.forEach(function (r) {
      var key = r.key;
      if (typeof key !== 'string' || key.indexOf(prefix) !== 0 || key.indexOf('.unreadable-') >= 0) return;
      var name = key.slice(prefix.length);
      if (!name || name.indexOf('/') >= 0) return;
      if (r.value && typeof r.value.mode === 'number' && FS.isDir(r.value.mode)) return;
      var bytes = self.bytesOf(r.value);
      if (bytes) files.push({ key: key, bytes: bytes, mode: r.value.mode });
      else aside.push(r);
    });
    var finish = function () {
      files.forEach(function (f) {
        FS.writeFile(f.key, f.bytes);
        self.written[f.key] = f.bytes;
      });
      done(null);
    };
    if (!aside.length) return finish();
    // Copied aside first: the game may write a new file under the same name.
    try {
      var tx = this.db.transaction(['FILE_DATA'], 'readwrite');
      var store = tx.objectStore('FILE_DATA');
      var stamp = Date.now();
      aside.forEach(function (r, i) {
        var to = r.key + '.unreadable-' + stamp + (i ? '-' + i : '');
        store.put(r.value, to);
        console.warn('settings: ' + r.key + ' in IndexedDB is not a file; kept aside as ' + to);
      });
      tx.oncomplete = finish;
      tx.onabort = tx.onerror = function (e) {
        if (e && e.preventDefault) e.preventDefault();
        done(tx.error || new Error('could not keep an unreadable record aside'));
      };
    } catch (e) {
      done(e);
    }
  },

  same: function (a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i)
      if (a[i] !== b[i]) return false;
    return true;
  },

  // After each flush: the folder's changed files into IndexedDB, one write at a
  // time (a flush during a write is written right after it).
  sync: function () {
    var self = this;
    if (this.state !== 'own' || this.releasing) return;
    if (this.busy) {
      this.again = true;
      return;
    }
    var changed = [];
    FS.readdir(this.dir).forEach(function (name) {
      if (name === '.' || name === '..' || name.indexOf('settings.json.tmp') === 0) return;
      var path = self.dir + '/' + name;
      var stat = FS.stat(path);
      if (!FS.isFile(stat.mode)) return;
      var bytes = FS.readFile(path);
      if (!self.same(bytes, self.written[path])) changed.push({ path: path, bytes: bytes, mode: stat.mode });
    });
    if (!changed.length) return;
    this.busy = true;
    var done = function (err) {
      self.busy = false;
      if (err) self.refused(self.why(err));
      else changed.forEach(function (f) { self.written[f.path] = f.bytes; });
      if (self.again) {
        self.again = false;
        self.sync();
      }
      if (!self.busy && self.releasing) self.release();
    };
    this.open(function (err, db) {
      if (err) return done(err);
      try {
        var tx = db.transaction(['FILE_DATA'], 'readwrite');
        var store = tx.objectStore('FILE_DATA');
        var now = new Date();
        changed.forEach(function (f) { store.put({ timestamp: now, mode: f.mode, contents: f.bytes }, f.path); });
        tx.oncomplete = function () { done(null); };
        tx.onabort = tx.onerror = function (e) {
          if (e && e.preventDefault) e.preventDefault();
          done(tx.error || new Error('write failed'));
        };
      } catch (e) {
        self.db = null;
        done(e);
      }
    });
  },

  // Another tab asks to play: what is being written is finished, then this tab
  // stops saving and gives up the lock.
  handOver: function () {
    if (this.state === 'off' || this.state === 'standby' || this.releasing) return;
    this.releasing = true;
    if (!this.busy) this.release();
  },

  release: function () {
    this.releasing = false;
    this.again = false;
    this.state = 'standby';
    clearTimeout(this.retryTimer);
    this.retryTimer = 0;
    if (this.unlock) this.unlock();
    this.unlock = null;
    if (this.channel) this.channel.postMessage({kind: 'released'});
    this.notice(2);
  },

  // The player plays in this tab: once the other has let go, the saves are read
  // again (it wrote after this tab read them) and the game starts over from them.
  takeOver: function () {
    var self = this;
    if (this.state !== 'standby' || this.taking) return;
    this.taking = true;
    if (this.channel) this.channel.postMessage({kind: 'take'});
    this.lock(false, function () {
      self.state = 'loading';
      self.read(function (err) {
        self.taking = false;
        self.state = err ? 'waiting' : 'own';
        Module.ccall('silkhand_store_reopen', null, ['number'], [err ? 0 : 1]);
        if (err) self.retryLater();
      });
    });
  }
};
