// Runs before the game starts (--pre-js): mounts the player's data from IndexedDB, asks for
// persistent storage, and wires the page's lifecycle to the game.
//
// preInit runs as soon as this script has been evaluated, while the game's code is still being
// downloaded and compiled (in the background); the slow first steps of the browser's own
// machinery start there, so that they overlap the download instead of following it: opening
// the IndexedDB store, sizing the canvas. The marks on the performance timeline are for
// bench/web-first-frame.js.
Module['preInit'] = Module['preInit'] || [];
Module['preInit'].push(function() {
  performance.mark('preinit');
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('crossword-data');
  FS.syncfs(true, function(err) {
    if (err) console.error('crossword: reading the saved data failed', err);
    performance.mark('data-mounted');
    // A player who has played here before may go back to any level list at once: the game
    // waits for them (from the service worker's cache, as a rule). A first start waits for
    // none; they come once the game is up.
    if (FS.readdir('/data').length > 2) {
      addRunDependency('crossword-levels');
      crosswordFetchLevels().then(function() { removeRunDependency('crossword-levels'); });
    }
    removeRunDependency('crossword-data');
  });
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function(granted) { Module.persistentStorage = granted; });
  }
  // The canvas gets the size SDL gives it (its CSS size at the device's pixel ratio) first:
  // a WebGL canvas resized after its context is made makes its buffers anew. (The context
  // itself is made by SDL. Warming the graphics up in a worker beforehand was tried: the second
  // context only competed with the page for the processor, and the first frame came later.)
  var canvas = Module['canvas'];
  if (canvas) {
    var box = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
    canvas.width = Math.floor(box.width * ratio);
    canvas.height = Math.floor(box.height * ratio);
  }
  performance.mark('preinit-done');
});
// The themes' level lists (Module.levelFiles, set by the page) are not in the package: they are
// fetched into /res, all together; a list that does not come is missing for this visit (the
// game says so when it is opened) and is asked for again on the next one.
var crosswordLevels = null;
function crosswordFetchLevels() {
  if (crosswordLevels) return crosswordLevels;
  FS.createPath('/', 'res', true, true);
  crosswordLevels = Promise.all((Module['levelFiles'] || []).map(function(name) {
    return fetch('levels/' + encodeURIComponent(name)).then(function(response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function(bytes) {
      FS.writeFile('/res/' + name, new Uint8Array(bytes));
    }).catch(function(e) {
      console.warn('crossword: the level list ' + name + ' did not come (' + e.message + ')');
    });
  })).then(function() { Module.levelsHere = true; });  // (for tests)
  return crosswordLevels;
}
// On a first visit: once the game is up, and through the service worker when it has taken the
// page (it keeps the lists), else after a few seconds straight from the server.
Module['crosswordFetchLevelsLater'] = function() {
  var sw = navigator.serviceWorker;
  if (!sw || sw.controller) return crosswordFetchLevels();
  var timer = setTimeout(crosswordFetchLevels, 5000);
  sw.addEventListener('controllerchange', function() {
    clearTimeout(timer);
    crosswordFetchLevels();
  });
};

// The pictures fetched when first drawn (Module.lazyFiles, paths under /res, set by the page):
// the game's picture loader asks through crossword_pending_file (main.cpp) whether one is still
// on its way, and to fetch it. The package holds each one's PNG header in its place; a picture
// that arrives replaces it, and the game draws it from the next frame on. A few at a time; one
// that does not come (offline and not kept by the service worker) is asked for again when next
// drawn, a little later.
var CrosswordLazy = { files: null, state: Object.create(null), queue: [], active: 0, arrived: 0 };
function crosswordLazyFetch() {
  while (CrosswordLazy.active < 6 && CrosswordLazy.queue.length) {
    (function(rel) {
      CrosswordLazy.active++;
      fetch('lazy/' + rel.split('/').map(encodeURIComponent).join('/')).then(function(response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function(bytes) {
        FS.writeFile('/res/' + rel, new Uint8Array(bytes));
        CrosswordLazy.state[rel] = 'here';
        Module.lazyArrived = ++CrosswordLazy.arrived;  // (for tests)
      }).catch(function(e) {
        console.warn('crossword: the picture ' + rel + ' did not come (' + e.message + ')');
        setTimeout(function() { delete CrosswordLazy.state[rel]; }, 3000);
      }).then(function() {
        CrosswordLazy.active--;
        crosswordLazyFetch();
      });
    })(CrosswordLazy.queue.shift());
  }
}
Module['crosswordPendingFile'] = function(path, fetchIt) {
  if (!CrosswordLazy.files) CrosswordLazy.files = new Set(Module['lazyFiles'] || []);
  path = path.replace(/\/(\.\/)+/g, '/').replace(/\/\/+/g, '/');
  if (path.indexOf('/res/') !== 0) return false;
  var rel = path.slice(5);
  if (!CrosswordLazy.files.has(rel)) return false;
  var state = CrosswordLazy.state[rel];
  if (state === 'here') return false;
  if (fetchIt && !state) {
    CrosswordLazy.state[rel] = 'asked';
    CrosswordLazy.queue.push(rel);
    crosswordLazyFetch();
  }
  return true;
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  performance.mark('prerun');
  // The files are in; without a status line the runtime starts now rather than a timer later.
  delete Module['setStatus'];
});
Module['onRuntimeInitialized'] = function() {
  performance.mark('runtime');
  document.addEventListener('visibilitychange', function() {
    var visible = document.visibilityState === 'visible';
    Module['_crossword_page_visibility'](visible ? 1 : 0);
  });
  window.addEventListener('pagehide', function() {
    Module['_crossword_page_leave']();
  });
  // The game's own back (Escape) stays in the game; nothing else to do for the keyboard.
};
