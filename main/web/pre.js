// Runs before the game starts: the save folder kept in IndexedDB, the command line from the
// page's address, and sound after the player's first touch.

Module.arguments = ['--data-dir', '/save'];
(function () {
  // ?lang=zh or ?lang=en overrides the browser's language (which the game reads from LANG).
  var match = /[?&]lang=(zh|en)\b/.exec(location.search);
  if (match) {
    Module.arguments.push('--lang', match[1]);
  }
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  // The game reads its save as it starts, so it waits for IndexedDB to fill the folder.
  Module.addRunDependency('saves');
  FS.syncfs(true, function (error) {
    if (error) {
      console.error('the saves could not be read from IndexedDB: ' + error);
    }
    Module.savesLoaded = true;
    Module.removeRunDependency('saves');
  });
});

// After every save the game flushes: copy the save folder into IndexedDB. One copy runs at a
// time; saves made meanwhile are taken by one more copy after it. The copies in flight are
// counted so a test can wait for them.
Module.savesInFlight = 0;
Module.savesSynced = 0;
Module.syncSaves = function () {
  if (Module.savesInFlight > 0) {
    Module.savesPending = true;
    return;
  }
  Module.savesInFlight = 1;
  Module.savesPending = false;
  FS.syncfs(false, function (error) {
    Module.savesInFlight = 0;
    if (error) {
      console.error('the save could not be written to IndexedDB: ' + error);
    } else {
      Module.savesSynced += 1;
    }
    if (Module.savesPending) {
      Module.syncSaves();
    }
  });
};

Module.onRuntimeInitialized = function () {
  Module.setStatus('');
};

// Browsers keep sound off until the page is touched: resume the game's audio then.
(function () {
  var events = ['pointerdown', 'touchend', 'mousedown', 'keydown'];
  function resume() {
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') {
      context.resume();
    }
    if (context && context.state !== 'suspended') {
      events.forEach(function (name) { document.removeEventListener(name, resume, true); });
    }
  }
  events.forEach(function (name) { document.addEventListener(name, resume, true); });
})();

// The game's state for the page's tests, as the desktop harness dumps it.
Module.gameState = function () {
  return JSON.parse(Module.ccall('engine_state_json', 'string', [], []));
};
Module.gameTree = function () {
  return JSON.parse(Module.ccall('engine_tree_json', 'string', [], []));
};
