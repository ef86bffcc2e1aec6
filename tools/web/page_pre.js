// The page's start-up, before main: the settings store's folder lives in IndexedDB. It is read
// in before main runs, handed back after each committed write (the program calls
// Module.moxelPersistFiles) and when the page is hidden or closed, so progress survives a
// reload and a closed tab.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/store');
  FS.mount(IDBFS, {}, '/store');
  addRunDependency('moxel-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('moxel: the saved settings could not be read: ' + err);
    removeRunDependency('moxel-store');
  });
});

(function () {
  let busy = false, again = false;
  // One hand-over at a time; writes during one are handed over right after it.
  Module['moxelPersistFiles'] = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('moxel: the settings could not be saved: ' + err);
      if (again) {
        again = false;
        Module['moxelPersistFiles']();
      }
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['moxelPersistFiles']();
  });
  window.addEventListener('pagehide', function () { Module['moxelPersistFiles'](); });
})();
