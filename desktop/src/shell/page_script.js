// Evaluated by the shell in every page of its window, when a load starts and when it finishes.
// It makes the window behave like a program rather than a browser: no context menu, no reload or
// developer-tool keys, and links that leave the page go to the system's own handler instead of
// taking the window away. It installs itself once per document.
(function () {
  'use strict';
  if (window.__quorvelShell) return;
  window.__quorvelShell = true;

  // Schemes that the opener may hand to the system.
  var HANDED_OVER = { 'https:': true, 'mailto:': true, 'tel:': true };
  // Schemes that never leave the page.
  var STAYS = { 'about:': true, 'blob:': true };

  // No context menu anywhere in the page, text fields included.
  document.addEventListener(
    'contextmenu',
    function (event) {
      event.preventDefault();
    },
    true
  );

  // Reload, view-source and developer-tool keys do nothing. Only the Control key counts: the same
  // letters with Command are left to the page. The event still reaches the page's own handlers.
  document.addEventListener(
    'keydown',
    function (event) {
      var key = String(event.key || '').toLowerCase();
      var blocked =
        key === 'f12' ||
        key === 'f5' ||
        (event.ctrlKey && event.shiftKey && (key === 'i' || key === 'j' || key === 'c')) ||
        (event.ctrlKey && (key === 'r' || key === 'u'));
      if (blocked) event.preventDefault();
    },
    true
  );

  // A control that takes the keyboard focus is brought wholly into view. For a text field the
  // engine reveals only its text, which can leave the field's lower edge, and the button beside it,
  // past the window's edge. Checked a frame later, once the engine has scrolled as it would; an
  // element too large for the window is left where the engine put it.
  document.addEventListener(
    'focusin',
    function (event) {
      var target = event.target;
      if (!target || typeof target.getBoundingClientRect !== 'function') return;
      requestAnimationFrame(function () {
        if (document.activeElement !== target || !focusSeen(target)) return;
        var box = target.getBoundingClientRect();
        if (box.height > innerHeight || box.width > innerWidth) return;
        if (box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth) return;
        target.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      });
    },
    true
  );

  // Whether the engine shows the element's focus, as it does after a key press.
  function focusSeen(element) {
    try {
      return element.matches(':focus-visible');
    } catch (error) {
      return true;
    }
  }

  function linkOf(target) {
    try {
      return target && typeof target.closest === 'function' ? target.closest('a[href]') : null;
    } catch (error) {
      return null;
    }
  }

  function addressOf(link) {
    var href = typeof link.href === 'string' ? link.href : link.getAttribute('href');
    try {
      return new URL(href, location.href);
    } catch (error) {
      return null;
    }
  }

  function leavesPage(address) {
    if (address.protocol === 'http:' || address.protocol === 'https:') {
      return address.origin !== location.origin;
    }
    return !STAYS[address.protocol];
  }

  function openerOf() {
    var bridge = window.__shellBridge;
    var opener = bridge && bridge.opener;
    return opener && typeof opener.openUrl === 'function' ? opener : null;
  }

  // Links that leave the page and that the opener may open go to the system. A plain http link
  // to another origin goes nowhere: the opener never opens one, and the window never shows one.
  // Every other link proceeds in the window as in any page.
  document.addEventListener(
    'click',
    function (event) {
      var link = linkOf(event.target);
      if (!link) return;
      var address = addressOf(link);
      if (!address || !leavesPage(address)) return;
      if (address.protocol === 'http:') {
        event.preventDefault();
        return;
      }
      var opener = openerOf();
      if (!opener || !HANDED_OVER[address.protocol]) return;
      event.preventDefault();
      try {
        var pending = opener.openUrl(address.href);
        // A refused address leaves the click cancelled and shows nothing.
        if (pending && typeof pending.catch === 'function') pending.catch(function () {});
      } catch (error) {
        // Same as a refusal.
      }
    },
    true
  );
})();
