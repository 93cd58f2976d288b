// The first-run tutorial: five slides over the whole window, swiped or stepped through with the
// buttons and the arrow keys; ending it marks it seen on this device.
import '../help.css';
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { Dialog } from '../../ui/Dialog';
import { SlideBody } from './SlideBody';
import { markTutorialSeenHere, type TutorialAudience } from './audiences';
import { TUTORIAL_END_BUTTONS, TUTORIAL_SLIDES } from './slides';
import { useLadder } from './useLadder';

export interface TutorialCarouselProps {
  api: ApiClient;
  audience: TutorialAudience;
  signedIn: boolean;
  /** Told whether the user finished with the end button. */
  onDone: (finished: boolean) => void;
}

/** The slide under the view for a scroll offset: the nearest whole, kept within the slides. */
export function slideUnderView(scrollLeft: number, width: number, count: number): number {
  const index = Math.round(scrollLeft / Math.max(1, width));
  return Math.min(count - 1, Math.max(0, index));
}

export function TutorialCarousel({ api, audience, signedIn, onDone }: TutorialCarouselProps) {
  const slides = TUTORIAL_SLIDES[audience];
  const levels = useLadder(api, audience === 'mechanic');
  const [index, setIndex] = useState(0);
  // Whether the slide has changed since the tutorial opened: the first one is read with the dialog.
  const [moved, setMoved] = useState(false);
  const show = (next: number) => {
    setIndex(next);
    setMoved(true);
  };
  const target = useRef<number | null>(null);
  const track = useRef<HTMLDivElement | null>(null);
  const last = index === slides.length - 1;
  const ends = TUTORIAL_END_BUTTONS[audience];

  // A window that changes width (a phone turned, a window resized) keeps the current slide in
  // view, rather than reading the old scroll offset as a swipe.
  const shown = useRef(index);
  useEffect(() => {
    shown.current = index;
  }, [index]);
  useEffect(() => {
    const realign = () => {
      const element = track.current;
      if (!element) return;
      target.current = shown.current;
      element.scrollTo?.({ left: shown.current * element.clientWidth, behavior: 'instant' });
    };
    window.addEventListener('resize', realign);
    return () => window.removeEventListener('resize', realign);
  }, []);

  function end(finished: boolean) {
    markTutorialSeenHere(audience);
    onDone(finished);
  }

  function go(next: number) {
    target.current = next;
    show(next);
    const element = track.current;
    element?.scrollTo?.({ left: next * element.clientWidth, behavior: 'smooth' });
  }

  function onScroll() {
    const element = track.current;
    if (!element) return;
    const under = slideUnderView(element.scrollLeft, element.clientWidth, slides.length);
    if (target.current === null) {
      if (under !== index) show(under);
    } else if (under === target.current) {
      target.current = null;
    }
  }

  function onKeyDown(event: KeyboardEvent) {
    if (event.key === 'ArrowRight' && !last) go(index + 1);
    else if (event.key === 'ArrowLeft' && index > 0) go(index - 1);
    else return;
    event.preventDefault();
  }

  return (
    <Dialog
      kind="full"
      className="tutorial"
      label={audience === 'mechanic' ? 'How Quorvel works for mechanics' : 'How Quorvel works'}
      onClose={() => end(false)}
      closeOnBackdrop={false}
      initialFocus="box"
      onKeyDown={onKeyDown}
    >
      <div className="tutorial-top">
        <span className="tutorial-count">{`${index + 1} of ${slides.length}`}</span>
        <button type="button" className="link-button" onClick={() => end(false)}>
          Skip
        </button>
      </div>
      {/* Each slide change is said aloud: the dots and the count only show it. */}
      <p className="visually-hidden" aria-live="polite">
        {moved ? `Slide ${index + 1} of ${slides.length}: ${slides[index].title}` : ''}
      </p>
      <div
        ref={track}
        className="tutorial-track"
        role="group"
        aria-label="Slides"
        tabIndex={0}
        onScroll={onScroll}
        onPointerDown={() => (target.current = null)}
        onTouchStart={() => (target.current = null)}
      >
        {slides.map((slide, i) => (
          <section key={slide.title} className="tutorial-slide" aria-hidden={i !== index}>
            <SlideBody slide={slide} levels={levels} active={i === index} />
          </section>
        ))}
      </div>
      <div className="tutorial-bottom">
        <div className="tutorial-dots" aria-hidden="true">
          {slides.map((slide, i) => (
            <span key={slide.title} className={i === index ? 'tutorial-dot on' : 'tutorial-dot'} />
          ))}
        </div>
        <div className="tutorial-buttons">
          {index > 0 && (
            <button type="button" className="secondary" onClick={() => go(index - 1)}>
              Back
            </button>
          )}
          <button type="button" onClick={() => (last ? end(true) : go(index + 1))}>
            {last ? (signedIn ? ends.signedIn : ends.signedOut) : 'Next'}
          </button>
        </div>
      </div>
    </Dialog>
  );
}

export default TutorialCarousel;
