// The offline worker: every file of one version of the site in one cache,
// silkhand-VERSION. The page puts the content's parts and the program in as
// they come; the worker keeps the page, the script, the manifest, the icons and
// the logo from its install on.
//
// The page itself is asked of the network first (the cached one when there is
// none, or it takes over 4 s), so a visit after the site has changed opens the
// new site. Everything it loads is named by its bytes (the program, the parts)
// or belongs to its version, so an old page and a new one never share a file.
// The new site's worker installs from the new page, takes over at once and drops
// the old version's cache; files are answered from the cache first, then the
// network (what comes is kept).
//
// Until it has taken over, this worker answers the new page: it keeps the page
// in the new version's cache and marks that version as the one the network
// gave last, and from then on keeps and looks up files in that cache, and
// opens that page when the network is gone. So a visit after an update that
// goes offline before the new worker is in (it is registered once the title
// shows) opens the new version again, never the old page or an old file.
var VERSION = '@SITE_VERSION@';
var CACHE = 'silkhand-' + VERSION;
var SCRIPT = '@SCRIPT@';
var SHELL = ['./', SCRIPT, 'silkhand.webmanifest', 'icon-192.png', 'icon-512.png', 'favicon.png', 'logo.webp'];

function fetched(url) {
  return fetch(url, {cache: 'no-cache'}).then(function (response) {
    if (!response.ok) throw new Error(url + ': ' + response.status);
    return response;
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(SHELL.map(function (url) {
      // The script is the same file in any cache that has it; the rest comes from the network.
      var kept = url === SCRIPT ? caches.match(url) : Promise.resolve(null);
      return kept.then(function (hit) { return hit || fetched(url); }).then(function (response) {
        if (url !== './') return cache.put(url, response);
        // A page of another version (the site changed again meanwhile) is not this worker's.
        return response.clone().text().then(function (text) {
          if (text.indexOf(VERSION) < 0) throw new Error('the site has changed since this worker');
          return cache.put(url, response);
        });
      });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return /^silkhand-/.test(n) && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The version of the page the network gave last, when it is not this worker's.
var NEWEST = 'sw-newest-version';

// The cache of the version whose page the network gave last: this worker's
// own, or a newer site's whose worker has not taken over yet. Null once a
// newer worker has dropped this one's cache.
function currentCache() {
  return caches.has(CACHE).then(function (mine) {
    if (!mine) return null;
    return caches.open(CACHE).then(function (own) {
      return own.match(NEWEST).then(function (hit) { return hit ? hit.text() : VERSION; });
    }).then(function (version) { return caches.open('silkhand-' + version); });
  });
}

// A page from the network of another version than this worker's is kept in
// that version's cache, which becomes the one this worker answers from; its
// own version's page makes its own cache the one again.
function notePage(response) {
  return response.text().then(function (text) {
    var m = /silkhandSiteVersion = '([0-9a-zA-Z]+)'/.exec(text);
    if (!m) return;
    return caches.has(CACHE).then(function (mine) {
      if (!mine) return;
      return caches.open(CACHE).then(function (own) {
        if (m[1] === VERSION) return own.delete(NEWEST);
        var page = new Response(text, {headers: {'Content-Type': 'text/html'}});
        return caches.open('silkhand-' + m[1]).then(function (c) { return c.put('./', page); }).then(function () {
          return own.put(NEWEST, new Response(m[1]));
        });
      });
    });
  }).catch(function () {});
}

function fromCache(key) {
  return currentCache().then(function (cache) {
    if (!cache) return null;
    return cache.match(key, {ignoreSearch: true}).then(function (hit) {
      // The newest version without its page yet: the worker's own.
      return hit || caches.open(CACHE).then(function (own) { return own.match(key, {ignoreSearch: true}); });
    });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request, url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page under any of its addresses in the folder: the network's, else the kept one.
    event.respondWith(new Promise(function (resolve) {
      var done = false;
      function cached() {
        if (done) return;
        done = true;
        resolve(fromCache('./').then(function (hit) { return hit || Response.error(); }));
      }
      var timer = setTimeout(cached, 4000);
      fetch(request).then(function (response) {
        if (done) return;
        done = true;
        clearTimeout(timer);
        if (response.ok) event.waitUntil(notePage(response.clone()));
        resolve(response);
      }, cached);
    }));
    return;
  }
  // A worker whose cache a newer one has dropped keeps nothing more.
  event.respondWith(currentCache().then(function (cache) {
    if (!cache) return fetch(request);
    return cache.match(request, {ignoreSearch: true}).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (response.ok && url.pathname.indexOf('/sw.js') < 0) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
