// The page's saves: the settings store's folder is emscripten's IndexedDB file
// system, read once before the game starts and written back after each flush
// (one write at a time; a flush during a write is written right after it).
var silkhandStore = {
  busy: false,
  again: false,
  load: function (dir) {
    function start(err) {
      Module.ccall('silkhand_start', null, ['string'], [err ? String(err.message || err) : '']);
    }
    try {
      FS.mkdir(dir);
      FS.mount(IDBFS, {}, dir);
      FS.syncfs(true, start);
    } catch (e) {
      // No IndexedDB at all (some private modes): the folder stays in memory.
      start(e);
    }
  },
  sync: function () {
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
