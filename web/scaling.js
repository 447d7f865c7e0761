// The screen's size in the window, for a projector as for a phone: the
// largest size that fits beside the page's controls, a whole multiple of
// the 640 x 400 pixels where that is nearly as large, else the fraction that
// fits; and full screen, with the keys a browser tab keeps for itself
// (Ctrl-N, Ctrl-W, Ctrl-T, Ctrl-PgUp ...) handed to the program where the
// browser can lock the keyboard.

import { WIDTH, HEIGHT } from './screen.js';

// A whole multiple is taken while it is at least this share of the fit.
const WHOLE_SHARE = 0.9;
// The least share of the window's height the screen keeps.
const MIN_HEIGHT_SHARE = 0.4;
// The controls beside the screen: their column's width (style.css), the
// space between, and how much larger the screen must be to put them there.
const SIDE_WIDTH = 200;
const CONTROLS_GAP = 6;
const SIDE_GAIN = 1.03;
// The screen's width in device pixels goes in steps of this, so that its
// height (5/8 of it) is whole too.
const WIDTH_STEP = 8;

// The factor from the screen's pixels to CSS pixels, for the space in CSS
// pixels. `sharp`: the pixels are drawn as blocks (nearest neighbour),
// which keeps every stroke crisp at any factor of one or more; below one a
// block drawing would drop whole strokes, so the browser smooths instead.
export function screen_scale(available_width, available_height, device_pixel_ratio) {
  const fit = Math.min(available_width * device_pixel_ratio / WIDTH, available_height * device_pixel_ratio / HEIGHT);
  const whole = Math.floor(fit);
  if (whole >= 1 && whole >= WHOLE_SHARE * fit) return { factor: whole / device_pixel_ratio, sharp: true, whole: true };
  const device_width = Math.max(Math.floor(fit * WIDTH / WIDTH_STEP), 1) * WIDTH_STEP;
  return { factor: device_width / WIDTH / device_pixel_ratio, sharp: fit >= 1, whole: false };
}

// Sizes the canvas to the window less the controls, now and whenever the
// window or the controls change. The controls go under the screen, or
// beside it (the frame's class "controls-beside") where the window is so
// wide that the screen is larger so. `changed()` is called after the
// screen took a new size.
export function keep_screen_fitted(canvas, frame, controls, changed = () => {}) {
  let below_height = null;  // the controls' height under the screen, as last seen there
  let shown = '';
  const fit = () => {
    const style = getComputedStyle(frame);
    const ratio = window.devicePixelRatio || 1;
    const beside = frame.classList.contains('controls-beside');
    if (!beside || below_height === null) below_height = controls.offsetHeight;
    const width = frame.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const height = window.innerHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    // In a window too small for the controls, the screen keeps a share of
    // the height and the page scrolls to the controls.
    const under = screen_scale(Math.max(width, 32),
      Math.max(height - below_height - CONTROLS_GAP, MIN_HEIGHT_SHARE * window.innerHeight), ratio);
    const side = screen_scale(Math.max(width - SIDE_WIDTH - CONTROLS_GAP, 32), Math.max(height, 20), ratio);
    const use_side = side.factor > under.factor * SIDE_GAIN;
    const { factor, sharp } = use_side ? side : under;
    frame.classList.toggle('controls-beside', use_side);
    canvas.style.width = `${WIDTH * factor}px`;
    canvas.style.height = `${HEIGHT * factor}px`;
    canvas.classList.toggle('smooth', !sharp);
    const now = `${factor} ${use_side}`;
    if (now !== shown) {
      shown = now;
      changed();
    }
  };
  window.addEventListener('resize', fit);
  // A message or a wrapped row of buttons changes the controls' height.
  if (window.ResizeObserver) new ResizeObserver(fit).observe(controls);
  fit();
  return fit;
}

// The full-screen button: the whole page (screen and controls) fills the
// display; while it does, the keyboard is locked where the browser allows
// it, so that the keys a tab keeps reach the program (holding Esc leaves
// full screen then). Hidden where the browser has no full screen.
export function install_full_screen(button, element, after_change) {
  if (!document.fullscreenEnabled || !element.requestFullscreen) {
    button.hidden = true;
    return;
  }
  const label = () => {
    const on = document.fullscreenElement !== null;
    button.textContent = on ? 'Afslut fuld skærm' : 'Fuld skærm';
    button.setAttribute('aria-pressed', on ? 'true' : 'false');
  };
  button.addEventListener('click', async () => {
    try {
      if (document.fullscreenElement) await document.exitFullscreen();
      else await element.requestFullscreen({ navigationUI: 'hide' });
    } catch (e) {
      console.warn('ZIRPO: full screen refused:', e);
    }
    after_change();
  });
  document.addEventListener('fullscreenchange', async () => {
    label();
    const keyboard = navigator.keyboard;
    if (keyboard && keyboard.lock) {
      if (document.fullscreenElement) {
        try {
          await keyboard.lock();
        } catch (e) {
          console.warn('ZIRPO: the keyboard cannot be locked:', e);
        }
      } else {
        keyboard.unlock();
      }
    }
    after_change();
  });
  label();
}
