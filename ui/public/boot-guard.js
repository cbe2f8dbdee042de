// Loaded before the interface's own module: any failure to load or start it
// shows on the boot card instead of a blank window. A file of its own, as the
// page's security policy allows no inline script.
(function () {
  function showBootError(message) {
    var title = document.getElementById('boot-title');
    var msg = document.getElementById('boot-msg');
    var box = document.getElementById('boot-error');
    if (!title || !msg || !box) return;
    // The built page hides the card behind its first screen until then.
    var boot = document.getElementById('boot');
    if (boot) boot.hidden = false;
    title.textContent = 'Erreur de chargement';
    msg.textContent = "Frameforge a détecté le problème au lieu d'afficher une page blanche.";
    box.textContent = String(message);
    box.style.display = 'block';
  }
  window.showBootError = showBootError;
  // A script or style sheet that fails to load reports on its own
  // element and the event does not bubble: only a capturing listener
  // on the window hears it.
  window.addEventListener(
    'error',
    function (event) {
      var target = event.target;
      if (target && target !== window && target.nodeType === 1) {
        if (target.tagName === 'SCRIPT' || target.tagName === 'LINK') {
          showBootError('Impossible de charger ' + (target.src || target.href));
        }
        return;
      }
      var text = String(event.message);
      if (event.filename) text += '\n' + event.filename + ':' + event.lineno;
      showBootError(text);
    },
    true,
  );
  window.addEventListener('unhandledrejection', function (event) {
    var reason = event.reason;
    showBootError(reason && reason.stack ? reason.stack : String(reason));
  });
  // The first frame drawn once the document holds the first screen (the
  // loading card on the development server). WebKit draws it only after the
  // deferred module ran, as for a page without script. Present only in
  // development builds asked to time the start-up.
  if (window.__NEROVA_REPORT__) {
    requestAnimationFrame(function () {
      setTimeout(function () {
        window.__NEROVA_REPORT__('paint');
      }, 0);
    });
  }
  window.__NEROVA_BOOT_OK__ = function () {
    var boot = document.getElementById('boot');
    if (boot && boot.parentNode) boot.parentNode.removeChild(boot);
  };
})();
