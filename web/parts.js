// The page's content, fetched in parts (silkhandParts, made by silkhand-webpack)
// and written into /content. The first parts (the tables and the title with its
// language's lettering and face) hold back the game's start; the maps with the
// rest of the language's lettering, then the field ("play", all zone 1's first stages need),
// come right after them; the rest once the title is on screen (the effects and
// the obstacles first), two at a time,
// unless the game asks for one first (a button tapped before its screen is in).
// Each part that comes from the network is also put in the offline cache.
var silkhandLoad = (function () {
  var parts = silkhandParts;
  var state = {};  // name: {got, done, started}
  var waiting = [];  // names still to fetch in the background, in order
  var running = 0, background = false, runtimeReady = false, arrivedEarly = [];
  var kBackgroundAtOnce = 2;

  // The game's codes and the CJK face each one's text is drawn with (silkhandLanguages,
  // written by silkhand-webpack from the game's table of languages).
  var languages = silkhandLanguages.codes;
  function faceOf(code) {
    return languages[code].face;
  }
  // What the title needs in a language; its other lettering comes with the maps.
  function partsOfLanguage(code) {
    return ['title-' + code, 'face-' + faceOf(code)];
  }
  // The language the device asks for, as the game maps it (a stored choice is
  // known only once the saves are read; the game asks again then).
  function deviceCode() {
    var l = String((navigator.languages && navigator.languages[0]) || navigator.language || 'en').toLowerCase();
    l = l.split(/[-_.@]/)[0];
    for (var code in languages)
      if (languages[code].devices.indexOf(l) >= 0) return code;
    return silkhandLanguages.fallback;
  }

  function stateOf(name) {
    return state[name] || (state[name] = {got: 0, done: false, fetched: false, started: false, listeners: [],
                                          onFetched: []});
  }

  function keep(url, bytes, type) {
    try {
      if (!self.caches || !self.silkhandSiteVersion) return;
      caches.open('silkhand-' + self.silkhandSiteVersion).then(function (c) {
        return c.put(url, new Response(bytes, {headers: {'Content-Type': type || 'application/octet-stream'}}));
      }).catch(function () {});
    } catch (e) {}
  }

  // The program, compiled as it streams in and kept for offline play.
  Module.instantiateWasm = function (imports, receive) {
    var url = self.silkhandWasm || 'silkhand.wasm';
    fetch(url).then(function (res) {
      if (!res.ok) throw new Error(url + ': ' + res.status);
      res.clone().blob().then(function (b) { keep(url, b, 'application/wasm'); });
      return WebAssembly.instantiateStreaming(res, imports).catch(function () {
        return fetch(url).then(function (r) { return r.arrayBuffer(); }).then(function (b) {
          return WebAssembly.instantiate(b, imports);
        });
      });
    }).then(function (out) {
      receive(out.instance, out.module);
    }, function (err) {
      console.warn('the program could not be fetched: ' + err.message);
    });
    return {};
  };

  function write(name, data) {
    var part = parts[name];
    for (var i = 0; i < part.files.length; ++i) {
      var f = part.files[i], path = '/content/' + f[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(data, f[1], f[2]));
    }
    var st = stateOf(name);
    st.done = true;
    st.got = part.bytes;
    if (Module._silkhand_part_arrived) Module._silkhand_part_arrived();
    var l = st.listeners;
    st.listeners = [];
    l.forEach(function (f) { f(); });
  }

  function fetchPart(name) {
    var st = stateOf(name), part = parts[name];
    if (!part || st.started) return;
    st.started = true;
    ++running;
    var chunks = [];
    var counter = new TransformStream({
      transform: function (chunk, out) {
        st.got += chunk.byteLength;
        chunks.push(chunk);
        out.enqueue(chunk);
      }
    });
    fetch(part.url).then(function (res) {
      if (!res.ok) throw new Error(part.url + ': ' + res.status);
      var body = res.body.pipeThrough(counter).pipeThrough(new DecompressionStream('gzip'));
      return new Response(body).arrayBuffer();
    }).then(function (data) {
      --running;
      st.fetched = true;
      st.onFetched.splice(0).forEach(function (f) { f(); });
      keep(part.url, new Blob(chunks));
      if (runtimeReady) write(name, data);
      else arrivedEarly.push([name, data]);
      next();
    }, function (err) {
      // Offline or a failed fetch: tried again a little later.
      --running;
      st.started = false;
      st.got = 0;
      console.warn('content: ' + name + ' not fetched (' + err.message + '); trying again');
      setTimeout(function () { fetchPart(name); }, 3000);
    });
  }

  function next() {
    while (background && running < kBackgroundAtOnce && waiting.length) fetchPart(waiting.shift());
  }

  // Calls done once every named part has come (written into the content or not).
  function whenFetched(names, done) {
    var left = names.filter(function (n) { return parts[n] && !stateOf(n).fetched; });
    var count = left.length;
    if (!count) return done();
    left.forEach(function (n) {
      stateOf(n).onFetched.push(function () {
        if (--count === 0) done();
      });
    });
  }

  // Calls done once every named part is in the content.
  function whenIn(names, done) {
    var left = names.filter(function (n) { return parts[n] && !stateOf(n).done; });
    if (!left.length) {
      done();
      return;
    }
    var count = left.length;
    left.forEach(function (n) {
      stateOf(n).listeners.push(function () {
        if (--count === 0) done();
      });
      fetchPart(n);
    });
  }

  var firstParts = ['first'].concat(partsOfLanguage(deviceCode()));
  // The maps and zone 1 follow as soon as they are in (not beside them: the link
  // is shared), the first stage being a few taps away; the rest after them and the title.
  var titleShown = false, nextParts = ['maps', 'lang-' + deviceCode()];
  firstParts.forEach(fetchPart);
  whenFetched(firstParts, function () {
    nextParts.forEach(fetchPart);
    whenFetched(nextParts, function () {
      fetchPart('play');
      whenFetched(['play'], function () {
        background = titleShown;
        next();
      });
    });
  });

  // The program's start waits for the first parts.
  Module.preRun = (Module.preRun || []).concat(function () {
    addRunDependency('silkhand-first-parts');
    runtimeReady = true;
    FS.mkdirTree('/content');
    arrivedEarly.forEach(function (a) { write(a[0], a[1]); });
    arrivedEarly = [];
    whenIn(firstParts, function () { removeRunDependency('silkhand-first-parts'); });
  });

  return {
    // 0 … 1, 1 once the part's files are in /content; 1 for a name it does not know.
    progress: function (name) {
      var part = parts[name];
      if (!part) return 1;
      var st = stateOf(name);
      return st.done ? 1 : Math.min(0.99, st.got / Math.max(1, part.bytes));
    },
    request: function (name) {
      var i = waiting.indexOf(name);
      if (i >= 0) waiting.splice(i, 1);
      fetchPart(name);
    },
    // The game's language once its saves are read: done() once its title's parts are in.
    forLanguage: function (code, done) {
      if (!languages.hasOwnProperty(code)) code = silkhandLanguages.fallback;
      if (nextParts.indexOf('lang-' + code) < 0) nextParts.push('lang-' + code);
      whenIn(partsOfLanguage(code), done);
    },
    // Once the title is on screen: the rest, the effects and the obstacles first
    // (the first stage plays with the effects, stage 8 brings the first obstacle),
    // then the other screens, the zones in order, the music and the other languages.
    fetchTheRest: function () {
      if (titleShown) return;
      titleShown = true;
      background = stateOf('play').fetched;
      var rest = Object.keys(parts).filter(function (n) { return !stateOf(n).started; });
      var order = ['sounds', 'obstacles', 'menus'];
      var rank = function (n) {
        var i = order.indexOf(n);
        return i >= 0 ? i : /^zone/.test(n) ? 3 : n === 'music' ? 4 : 5;
      };
      rest.sort(function (a, b) { return rank(a) - rank(b) || (a < b ? -1 : a > b ? 1 : 0); });
      waiting = rest;
      next();
    },
    isIn: function (name) { return !parts[name] || stateOf(name).done; },
    allIn: function () {
      return Object.keys(parts).every(function (n) { return stateOf(n).done; });
    },
    // The parts the game waits for before it starts.
    firstNames: function () { return firstParts.slice(); },
    urls: function () {
      return Object.keys(parts).map(function (n) { return parts[n].url; });
    },
    // How much of what the game needs to start has come, 0 … 1.
    firstProgress: function () {
      var got = 0, all = 0;
      firstParts.forEach(function (n) {
        if (!parts[n]) return;
        got += stateOf(n).done ? parts[n].bytes : stateOf(n).got;
        all += parts[n].bytes;
      });
      return all ? got / all : 1;
    }
  };
})();
