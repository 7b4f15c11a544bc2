// Page glue inside the module: asset files fetched into /assets when the game asks, and ahead of it in the background.
/* global Module, FS */
(function () {
  // Filled in by the shell: the served folder of the asset files ('assets-HASH/').
  var base = (Module['zentaroFiles'] && Module['zentaroFiles'].assets) || 'assets/';
  var kParallel = 4;
  // Before the service worker is in charge, a synchronous request cannot be given a time limit (a
  // window refuses one) and could block the page until the browser gives up on a server that accepts
  // and never answers. So a file the game asks for is not fetched synchronously when its background
  // request has gone kStallMs without an answer or was given up: it fails at once (the game's
  // missing-picture behaviour) and is asked for again in the background, first. Otherwise (a younger
  // background request, or none) it is asked for synchronously: the pictures of every puzzle the
  // landing screen can open are fetched ahead from the first frame, so that path is left to files a
  // stalled server has not yet had kStallMs to show it ignores. Background requests with no answer
  // (not even headers) after kNoAnswerMs are given up. The service worker, once in charge, bounds
  // every request itself.
  var kNoAnswerMs = 8000, kStallMs = 4000;
  var queue = [], queued = {}, active = 0, slots = 0, started = false;
  var waiting = {}, unanswered = {};

  function present(name) { return FS.analyzePath('/assets/' + name).exists; }
  function place(name, bytes) {
    if (present(name)) return;
    var full = '/assets/' + name;
    FS.mkdirTree(full.slice(0, full.lastIndexOf('/')));
    FS.writeFile(full, bytes);
  }
  function event(name, value) { if (Module['zentaroEvent']) Module['zentaroEvent'](name, value); }

  function stalled(name) {
    if (navigator.serviceWorker && navigator.serviceWorker.controller) return false;
    return !!unanswered[name] || (waiting[name] !== undefined && performance.now() - waiting[name] > kStallMs);
  }
  // The file layer's question, answered before it goes on: the file is fetched now (the game waits
  // for it), through the service worker's cache when there is one. 1 when it is in place.
  Module['zentaroFetchNow'] = function (name) {
    var xhr = new XMLHttpRequest(), why;
    if (stalled(name)) {
      why = 'no answer from the server';
      // Asked for again in the background: a server that recovers still delivers it for next time.
      if (waiting[name] === undefined) {
        delete queued[name];
        queue = queue.filter(function (n) { return n !== name; });
        prefetch([name], true);
      }
      console.log('web: ' + name + ' could not be fetched (' + why + ')');
      event('fetch-failed', { name: name, error: why });
      return 0;
    }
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

  // One background request; inSlot: it takes one of the kParallel places of the queue.
  function send(n, inSlot) {
    ++active;
    if (inSlot) ++slots;
    var abort = typeof AbortController === 'function' ? new AbortController() : null;
    var timer = setTimeout(function () {
      if (waiting[n] === undefined) return;
      unanswered[n] = true;
      if (abort) abort.abort();
    }, kNoAnswerMs);
    waiting[n] = performance.now();
    fetch(base + n, abort ? { signal: abort.signal } : {}).then(function (r) {
      // An answer: a slow body is not a stalled server.
      clearTimeout(timer);
      delete waiting[n];
      delete unanswered[n];
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.arrayBuffer();
    }).then(function (b) {
      place(n, new Uint8Array(b));
      event('fetched', { name: n, ahead: true });
    }, function (e) {
      // Not tried ahead again this visit (unless the game asks for it after no answer came): the
      // game asks for the file itself when it needs it.
      console.log('web: ' + n + ' not fetched ahead (' + e.message + ')');
    }).then(function () {
      clearTimeout(timer);
      delete waiting[n];
      --active;
      if (inSlot) --slots;
      pump();
    });
  }
  function pump() {
    while (slots < kParallel && queue.length) {
      var name = queue.shift();
      if (!present(name) && waiting[name] === undefined) send(name, true);
    }
  }
  // Files to fetch in the background. first=true: sent at once, beside the queue's places, so that
  // each has its own request (and answer, or none) by the time the game asks for it; otherwise
  // queued kParallel at a time.
  function prefetch(names, first) {
    var fresh = names.filter(function (n) { return n && !queued[n] && !present(n); });
    fresh.forEach(function (n) { queued[n] = true; });
    if (first) {
      fresh.forEach(function (n) { if (waiting[n] === undefined) send(n, false); });
    } else {
      queue = queue.concat(fresh);
      pump();
    }
  }
  function wanted() {
    var list = Module.ccall('zentaro_web_wanted_files', 'string', [], []);
    prefetch(list ? list.split('\n') : [], true);
  }
  Module['zentaroPrefetch'] = prefetch;
  // True once the background fetching has started and nothing is waiting or on its way (tests).
  Module['zentaroPrefetchIdle'] = function () { return started && active === 0 && queue.length === 0; };

  // After the first frame: the pictures of the puzzles the landing screen can open (the next one,
  // the daily challenge's, the mystery picture), then the other screens' files; then those puzzles'
  // again whenever the game's choice of them changes.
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
