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

function fromCache(key) {
  return caches.open(CACHE).then(function (cache) { return cache.match(key, {ignoreSearch: true}); });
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
        resolve(response);
      }, cached);
    }));
    return;
  }
  // A worker whose cache a newer one has dropped keeps nothing more.
  event.respondWith(caches.has(CACHE).then(function (mine) {
    if (!mine) return fetch(request);
    return caches.open(CACHE).then(function (cache) {
      return cache.match(request, {ignoreSearch: true}).then(function (hit) {
        if (hit) return hit;
        return fetch(request).then(function (response) {
          if (response.ok && url.pathname.indexOf('/sw.js') < 0) cache.put(request, response.clone());
          return response;
        });
      });
    });
  }));
});
