// The page's saves: the settings store's folder is emscripten's IndexedDB file
// system, read once before the game starts and written back after each flush
// (one write at a time; a flush during a write is written right after it).
var silkhandStore = {
  off: false,
  busy: false,
  again: false,
  load: function (dir) {
    function start(err) {
      Module.ccall('silkhand_start', null, ['string'], [err ? String(err.message || err) : '']);
    }
    FS.mkdir(dir);
    // No IndexedDB at all (some private modes): the folder stays in memory.
    // (Mounting without it would abort the whole program.)
    var idb = null;
    try {
      idb = window.indexedDB;
    } catch (e) {}
    if (!idb) {
      this.off = true;
      start('this browser has no IndexedDB');
      return;
    }
    try {
      FS.mount(IDBFS, {}, dir);
      FS.syncfs(true, start);
    } catch (e) {
      start(e);
    }
  },
  sync: function () {
    if (this.off) return;
    if (this.busy) {
      this.again = true;
      return;
    }
    this.busy = true;
    var self = this;
    FS.syncfs(false, function (err) {
      self.busy = false;
      if (err) Module.ccall('silkhand_store_failed', null, ['string'], [String(err.message || err)]);
      if (self.again) {
        self.again = false;
        self.sync();
      }
    });
  }
};
