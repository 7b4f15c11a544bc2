// Page glue inside the module: the IndexedDB save folder, its syncs, and the test hook of the automation commands.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency */
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The save folder is loaded from IndexedDB before main opens the settings store in it.
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('zentaro-save');
  FS.syncfs(true, function (err) {
    if (err) console.warn('zentaro: the saved settings could not be loaded (' + err + '); starting with none');
    removeRunDependency('zentaro-save');
  });
});

(function () {
  var running = false, again = false, lastStamp = 0;
  var waiters = [];
  function settle(err) {
    var w = waiters; waiters = [];
    w.forEach(function (fn) { fn(err); });
  }
  function run() {
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('zentaro: settings not saved to IndexedDB yet (' + err + '); trying with the next change');
      if (again) { again = false; run(); } else { settle(err); }
    });
  }
  // IndexedDB sync copies files whose time stamp differs from the stored one, so each changed file
  // gets a new, strictly later stamp first (two writes in the same millisecond would look alike).
  Module['zentaroSyncStore'] = function (list) {
    var now = Date.now();
    lastStamp = Math.max(now, lastStamp + 1);
    list.split('\n').forEach(function (path) {
      try {
        if (FS.analyzePath(path).exists) FS.utime(path, lastStamp, lastStamp);
      } catch (e) { /* deleted meanwhile: the sync removes it */ }
    });
    if (running) again = true; else run();
  };
  // Resolves when every change so far is in IndexedDB (tests, and a page about to close).
  Module['zentaroSaved'] = function () {
    return new Promise(function (resolve) {
      if (!running) { resolve(null); return; }
      waiters.push(resolve);
    });
  };
  Module['zentaroSaving'] = function () { return running; };
})();

// The automation protocol's commands (docs/AUTOMATION.md) on the running page: the object in, the answer out.
Module['zentaroCommand'] = function (request) {
  var answer = Module.ccall('zentaro_web_command', 'string', ['string'], [JSON.stringify(request)]);
  return JSON.parse(answer);
};
// A GET through the engine's HTTP client (fetch); its outcome arrives as an "http" event.
Module['zentaroHttpGet'] = function (url) {
  Module.ccall('zentaro_web_http_get', null, ['string'], [url]);
};
// Frame figures: draw every frame (true) or only changed ones (false, the game's own way).
Module['zentaroRedrawEveryFrame'] = function (on) {
  Module.ccall('zentaro_web_redraw_every_frame', null, ['number'], [on ? 1 : 0]);
};
Module['zentaroEvents'] = [];
Module['zentaroEvent'] = function (name, value) {
  var e = { name: name, value: value, t: performance.now() };
  Module['zentaroEvents'].push(e);
  if (Module['onZentaroEvent']) Module['onZentaroEvent'](e);
};
