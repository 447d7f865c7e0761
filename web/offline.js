// The served site keeps working without the network: a service worker
// (service_worker.js) keeps a copy of every file of the site after the
// first visit, and takes a new version when the server has one. The open
// page keeps running the version it started with; the new one starts at
// the next visit, so no unsaved text is lost to an update.

export function keep_site_offline(say_once = () => {}) {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  const had_worker = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (had_worker) say_once('En ny udgave af ZIRPO er hentet: den starter, næste gang siden åbnes');
  });
  navigator.serviceWorker.register('service_worker.js').catch(e => {
    console.warn('ZIRPO: no offline copy of the site:', e);
  });
}
