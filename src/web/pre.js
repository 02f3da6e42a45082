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
    removeRunDependency('crossword-data');
  });
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function(granted) { Module.persistentStorage = granted; });
  }
  // The canvas gets the size SDL gives it (its CSS size at the device's pixel ratio) first:
  // a WebGL canvas resized after its context is made makes its buffers anew. (The context
  // itself is made by SDL; the page has warmed the browser's graphics up in a worker.)
  var canvas = Module['canvas'];
  if (canvas) {
    var box = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
    canvas.width = Math.floor(box.width * ratio);
    canvas.height = Math.floor(box.height * ratio);
  }
  performance.mark('preinit-done');
});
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
