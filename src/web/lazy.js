// Page glue inside the module: asset files fetched into /assets when the game asks, and ahead of it in the background.
/* global Module, FS */
(function () {
  // Filled in by the shell: the served folder of the asset files ('assets-HASH/').
  var base = (Module['zentaroFiles'] && Module['zentaroFiles'].assets) || 'assets/';
  var kParallel = 4;
  var queue = [], queued = {}, active = 0, started = false;

  function present(name) { return FS.analyzePath('/assets/' + name).exists; }
  function place(name, bytes) {
    if (present(name)) return;
    var full = '/assets/' + name;
    FS.mkdirTree(full.slice(0, full.lastIndexOf('/')));
    FS.writeFile(full, bytes);
  }
  function event(name, value) { if (Module['zentaroEvent']) Module['zentaroEvent'](name, value); }

  // The file layer's question, answered before it goes on: the file is fetched now (the game waits
  // for it), through the service worker's cache when there is one. 1 when it is in place.
  Module['zentaroFetchNow'] = function (name) {
    var xhr = new XMLHttpRequest(), why;
    try {
      xhr.open('GET', base + name, false);
      // A synchronous request cannot ask for bytes: each byte arrives as one character.
      xhr.overrideMimeType('text/plain; charset=x-user-defined');
      xhr.send(null);
      if (xhr.status === 200) {
        var text = xhr.responseText, bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
        place(name, bytes);
        event('fetched', { name: name, ahead: false });
        return 1;
      }
      why = 'HTTP ' + xhr.status;
    } catch (e) {
      why = String(e && e.message || e);
    }
    console.log('web: ' + name + ' could not be fetched (' + why + ')');
    event('fetch-failed', { name: name, error: why });
    return 0;
  };

  function pump() {
    while (active < kParallel && queue.length) {
      var name = queue.shift();
      if (present(name)) continue;
      ++active;
      (function (n) {
        fetch(base + n).then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        }).then(function (b) {
          place(n, new Uint8Array(b));
          event('fetched', { name: n, ahead: true });
        }, function (e) {
          // Not tried ahead again this visit: the game asks for the file itself when it needs it.
          console.log('web: ' + n + ' not fetched ahead (' + e.message + ')');
        }).then(function () { --active; pump(); });
      })(name);
    }
  }
  // Files to fetch in the background; first=true puts them before those already waiting.
  function prefetch(names, first) {
    var fresh = names.filter(function (n) { return n && !queued[n] && !present(n); });
    fresh.forEach(function (n) { queued[n] = true; });
    queue = first ? fresh.concat(queue) : queue.concat(fresh);
    pump();
  }
  function wanted() {
    var list = Module.ccall('zentaro_web_wanted_files', 'string', [], []);
    prefetch(list ? list.split('\n') : [], true);
  }
  Module['zentaroPrefetch'] = prefetch;
  // True once the background fetching has started and nothing is waiting or on its way (tests).
  Module['zentaroPrefetchIdle'] = function () { return started && active === 0 && queue.length === 0; };

  // After the first frame: the next puzzle's pictures, then the other screens' files; then the next
  // puzzle again whenever the game has chosen a new one.
  Module['zentaroStartPrefetch'] = function () {
    var all = [];
    try {
      all = FS.readFile('/assets/web-lazy.txt', { encoding: 'utf8' }).split('\n');
    } catch (e) {
      return;
    }
    started = true;
    wanted();
    prefetch(all.filter(function (n) { return n && n.indexOf('pics/') !== 0; }), false);
    setInterval(wanted, 1000);
  };
})();
