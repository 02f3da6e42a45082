// Runs before the game starts (--pre-js): mounts the player's data from IndexedDB, asks for
// persistent storage, and wires the page's lifecycle to the game.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('crossword-data');
  FS.syncfs(true, function(err) {
    if (err) console.error('crossword: reading the saved data failed', err);
    removeRunDependency('crossword-data');
  });
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function(granted) { Module.persistentStorage = granted; });
  }
});
Module['onRuntimeInitialized'] = function() {
  document.addEventListener('visibilitychange', function() {
    var visible = document.visibilityState === 'visible';
    Module['_crossword_page_visibility'](visible ? 1 : 0);
  });
  window.addEventListener('pagehide', function() {
    Module['_crossword_page_leave']();
  });
  // The game's own back (Escape) stays in the game; nothing else to do for the keyboard.
};
