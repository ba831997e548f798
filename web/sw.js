// The offline worker: every file of one version of the site in one cache,
// silkhand-VERSION. The page puts the content's parts and the program in as
// they come; the worker keeps the page, the script, the manifest and the icons
// from its install on. Requests are answered from that cache first, then the
// network (what comes is kept). A new site is a new worker with a new cache: it
// waits until no page of the old site is open, then takes over and drops the
// old cache, so a page never mixes two versions' files.
var VERSION = '@SITE_VERSION@';
var CACHE = 'silkhand-' + VERSION;
var SHELL = ['./', 'silkhand.js', 'silkhand.webmanifest', 'icon-192.png', 'icon-512.png', 'favicon.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(SHELL); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return /^silkhand-/.test(n) && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request, url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page itself under any of its addresses in the folder.
  var key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, {ignoreSearch: true}).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (response.ok && url.pathname.indexOf('/sw.js') < 0) cache.put(key, response.clone());
        return response;
      });
    });
  }));
});
