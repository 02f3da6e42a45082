// Runs before the game starts (--pre-js): mounts the player's data from IndexedDB, asks for
// persistent storage, and wires the page's lifecycle to the game.
//
// preInit runs as soon as this script has been evaluated, while the game's code is still being
// downloaded and compiled (in the background); the slow first steps of the browser's own
// machinery go there, so that they overlap the download instead of following it: opening the
// IndexedDB store, creating the WebGL context (the game's renderer takes the same one) and the
// audio context. The marks on the performance timeline are for bench/web-first-frame.js.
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
  // The attributes Emscripten asks for on SDL's behalf (a second getContext returns this
  // context whatever it asks), and the extensions it enables on a new context.
  // The canvas gets the size SDL gives it (its CSS size at the device's pixel ratio) first:
  // a WebGL context that is resized later spends as long again making its buffers anew.
  var canvas = Module['canvas'];
  if (canvas) {
    var box = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
    canvas.width = Math.floor(box.width * ratio);
    canvas.height = Math.floor(box.height * ratio);
  }
  var gl = canvas && canvas.getContext('webgl', { alpha: false, depth: true, stencil: false,
    antialias: false, premultipliedAlpha: true, preserveDrawingBuffer: false,
    powerPreference: 'default', failIfMajorPerformanceCaveat: false });
  if (gl) {
    (gl.getSupportedExtensions() || []).forEach(function(ext) {
      if (ext.indexOf('lose_context') < 0 && ext.indexOf('debug') < 0) gl.getExtension(ext);
    });
  }
  // SDL's audio takes an audio context that is already there; it starts on the first touch.
  var Audio = window.AudioContext || window.webkitAudioContext;
  if (Audio) {
    try {
      var audio = new Audio();
      Module['SDL2'] = Module['SDL2'] || {};
      Module['SDL2'].audioContext = audio;
      autoResumeAudioContext(audio);
    } catch (e) {
      // No audio device: SDL tries again itself and runs silent.
    }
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
