// The page side of the browser game, linked into the generated JavaScript (--js-library).
//
// The player's data folder (/data) is an IndexedDB file system. A write the game syncs (the
// preference store syncs every commit) is written back to IndexedDB straight away, and
// everything is written back when the page is hidden or left, so a tab killed after a
// completed word still has it.
mergeInto(LibraryManager.library, {
  $CrosswordData: {
    busy: false,
    again: false,
    scheduled: false,
    // Written back once the current write-back (if any) is done; several requests in a row
    // make one write-back.
    persist: function() {
      if (CrosswordData.busy) { CrosswordData.again = true; return; }
      CrosswordData.busy = true;
      FS.syncfs(false, function(err) {
        CrosswordData.busy = false;
        if (err) console.error('crossword: saving to IndexedDB failed', err);
        if (Module.onPersisted) Module.onPersisted(err);
        if (CrosswordData.again) { CrosswordData.again = false; CrosswordData.persist(); }
      });
    },
    // After the C++ call that synced returns (a commit is more than one fsync).
    schedule: function() {
      if (CrosswordData.scheduled) return;
      CrosswordData.scheduled = true;
      Promise.resolve().then(function() {
        CrosswordData.scheduled = false;
        CrosswordData.persist();
      });
    },
  },

  // fsync and fdatasync do what they do on a disk: the data reaches storage.
  fd_sync__deps: ['$SYSCALLS', '$CrosswordData'],
  fd_sync: function(fd) {
    try {
      SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      return 8;  // EBADF
    }
    CrosswordData.schedule();
    return 0;
  },
  __syscall_fdatasync__deps: ['fd_sync'],
  __syscall_fdatasync: function(fd) { return -_fd_sync(fd); },

  // As the runtime's own, but for one request: SDL sizes the canvas to 1 x 1 to learn whether
  // the page's CSS sizes it. This page's CSS always does (shell.html), and a WebGL canvas made
  // 1 x 1 and then full size again makes its buffers anew twice (about 100 ms before the first
  // frame), so the probe is answered as if it had been done.
  emscripten_set_canvas_element_size__deps: ['$findCanvasEventTarget'],
  emscripten_set_canvas_element_size: function(target, width, height) {
    var canvas = findCanvasEventTarget(target);
    if (!canvas) return -4;  // EMSCRIPTEN_RESULT_UNKNOWN_TARGET
    if (width === 1 && height === 1 && canvas.width > 1 && canvas.height > 1) return 0;
    canvas.width = width;
    canvas.height = height;
    return 0;
  },

  // SDL's audio needs these two from the runtime: it resumes the audio context on the first
  // touch, click or key.
  crossword_persist_now__deps: ['$CrosswordData', '$autoResumeAudioContext', '$dynCall'],
  crossword_persist_now: function() { CrosswordData.persist(); },
});
